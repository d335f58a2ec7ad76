#pragma once
// A path of straight segments on the 40-unit tile grid, written as a string of
// steps ("0000" runs four tiles right, "0246" is a closed square). Spike balls
// and wall beams follow one with a TrackMoverComponent; rails draw along it.
//
// Tokens, read left to right (y grows downward): digits 0..7 step one tile in
// the eight directions starting right and turning clockwise; "h"/"h+" (2, -1),
// "h-" (2, 1), "H"/"H+" (-2, -1), "H-" (-2, 1), "q"/"q+" (4, -1), "q-" (4, 1),
// "Q"/"Q+" (-4, -1), "Q-" (-4, 1). Any other character is skipped.

#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

class SpriteBatch;
struct TextureRegion;

inline constexpr float kTrackTile = 40.0f; // world units per grid step

struct TrackSegment {
    Vec2  from;   // relative to the path's origin
    Vec2  to;
    float length = 0.0f;
};

class TrackPath {
public:
    // The point at a distance along the path. The end of the path (or a hair
    // past it, from rounding) is the end point; further beyond is the origin.
    Vec2  pointAt(float distance) const;
    float length() const { return length_; }
    bool  isClosed() const { return closed_; }
    Rect  worldBounds() const { return bounds_.offsetBy(origin_); }
    Vec2  origin() const { return origin_; }
    void  placeAt(Vec2 origin) { origin_ = origin; }
    const std::vector<TrackSegment>& segments() const { return segments_; }
    // Copies of the region, at a quarter of its pixel size, every 20 units or
    // so along the path (and at the end point of an open path).
    void  drawRail(SpriteBatch& batch, const TextureRegion& region, Colour colour) const;

private:
    friend TrackPath parseTrackPath(Vec2 origin, const std::string& text);

    Vec2                      origin_;
    std::vector<TrackSegment> segments_;
    float                     length_ = 0.0f;
    bool                      closed_ = true; // ends where it began
    Rect                      bounds_;        // relative to the origin
};

TrackPath parseTrackPath(Vec2 origin, const std::string& text);
