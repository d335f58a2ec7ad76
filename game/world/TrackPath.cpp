/*
 * Parses a step string into straight segments and finds the point at a distance along them.
 * parseTrackPath moves an integer tile cursor and gathers segments, bounds and length relative to
 * the origin. pointAt adds the origin last, so placeAt can move a path without rebuilding it, and
 * drawRail places its copies through pointAt.
 */
#include "game/world/TrackPath.h"

#include <cmath>

#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteBatch.h"

namespace {

constexpr float kRailSpacing = 20.0f;   // world units between rail copies
constexpr float kRailScale = 0.25f;     // rail copies at a quarter of the region's pixel size
constexpr float kEndTolerance = 0.01f;  // world units: rounding past the end still means the end

struct StepToken {
    char  letter;
    char  sign; // 0: the letter alone
    Vec2i step;
};

// Letters with their optional sign; a letter alone means "+".
constexpr StepToken kLetterSteps[] = {
    {'h', '+', {2, -1}},  {'h', '-', {2, 1}},  {'H', '+', {-2, -1}}, {'H', '-', {-2, 1}},
    {'q', '+', {4, -1}},  {'q', '-', {4, 1}},  {'Q', '+', {-4, -1}}, {'Q', '-', {-4, 1}},
};

// Digits 0..7: right, then clockwise (y grows downward).
constexpr Vec2i kDigitSteps[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

bool letterStep(char letter, char sign, Vec2i& step)
{
    for (const StepToken& t : kLetterSteps) {
        if (t.letter == letter && t.sign == sign) {
            step = t.step;
            return true;
        }
    }
    return false;
}

} // namespace

TrackPath parseTrackPath(Vec2 origin, const std::string& text)
{
    TrackPath path;
    path.origin_ = origin;
    Vec2i cursor;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        Vec2i      step;
        if (c >= '0' && c <= '7') {
            step = kDigitSteps[c - '0'];
        } else if (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-') &&
                   letterStep(c, text[i + 1], step)) {
            // The signed form is tried before the lone letter, so "h-" is one step of (2, 1) and
            // not a plain "h" with a skipped sign.
            ++i; // the sign belongs to this token
        } else if (!letterStep(c, '+', step)) {
            continue; // not a token
        }
        const Vec2i next = cursor + step;
        TrackSegment segment;
        segment.from = Vec2(float(cursor.x), float(cursor.y)) * kTrackTile;
        segment.to = Vec2(float(next.x), float(next.y)) * kTrackTile;
        // "h" spans 80 by 40 units, so its length is about 89.4.
        segment.length = (segment.to - segment.from).length();
        const Rect r = Rect::fromPoints(segment.from, segment.to);
        // The first segment replaces the default bounds, which would otherwise be joined into the
        // union.
        path.bounds_ = path.segments_.empty() ? r : Rect::united(path.bounds_, r);
        path.segments_.push_back(segment);
        path.length_ += segment.length;
        cursor = next;
    }
    // Compared in whole tiles, so rounding cannot leave a loop open; a text without tokens also
    // counts as closed.
    path.closed_ = cursor == Vec2i();
    return path;
}

Vec2 TrackPath::pointAt(float distance) const
{
    float d = distance;
    for (size_t i = 0; i < segments_.size(); ++i) {
        const TrackSegment& s = segments_[i];
        const bool last = i + 1 == segments_.size();
        // For "00", distance 60 passes the first 40-unit segment and leaves 20, so t = 0.5 in the
        // second and the point is 60 to the right of the origin. Only the last segment gets the
        // tolerance.
        if (d <= s.length || (last && d <= s.length + kEndTolerance)) {
            const float t = d >= s.length ? 1.0f : d / s.length;
            return origin_ + s.from + (s.to - s.from) * t;
        }
        d -= s.length;
    }
    return origin_;
}

void TrackPath::drawRail(SpriteBatch& batch, const TextureRegion& region, Colour colour) const
{
    if (length_ < kRailSpacing) return;
    // The extra copy keeps the spacing under kRailSpacing: length 160 gives n = 9, about 17.8
    // apart.
    const int   n = int(std::trunc(length_ / kRailSpacing)) + 1;
    const float spacing = length_ / float(n);
    const float w = region.width * kRailScale;
    const float h = region.height * kRailScale;
    for (int i = 0; i < n; ++i) batch.drawRegion(region, Rect::centredOn(pointAt(spacing * float(i)), w, h), colour);
    // On a closed path the end is the start, where the loop has already drawn a copy.
    if (!closed_) batch.drawRegion(region, Rect::centredOn(pointAt(length_), w, h), colour);
}
