#pragma once
// A HUD layout: named pieces of HUD art (texture regions) at fixed places, read
// from an XML file of "/gfx/hud" (root "hud", one element per child with
// "name", "x", "y", "src", "float" and "coords"). The AssetStore loads every
// file at start-up and keeps each under its file name; the HUD and the enemies'
// health bars draw them by element name, whole, scaled about the centre, as a
// part along the element's corner quad, or as a pie of a round element.
//
// Drawing happens between begin and end, which bind the layout to a batch and
// an alpha (mutable drawing state: the store hands out const layouts, and one
// caller draws a layout at a time). The store's shared empty layout, what an
// unknown name gives, binds nothing and draws nothing. A name the layout lacks
// draws nothing and is reported once per layout and name.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/MeterTrail.h"
#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/RenderTypes.h"

class SpriteBatch;

struct HudElement {
    std::string   name;
    Vec2          position;       // top-left, relative to the layout's origin
    TextureRegion region;         // looked up once at load
    float         width = 0.0f;   // the region's size in pixels: drawn one unit per pixel
    float         height = 0.0f;
    // The drawable quad in the region's pixels, relative to the top-left:
    // top-left, top-right, bottom-right, bottom-left (a slanted bar moves them).
    Vec2          corners[4];
};

class HudLayout {
public:
    static constexpr int kCorners = 4;

    // Reads one layout file; its regions come from theAssetStore. An unreadable
    // file or one without the root "hud" gives nothing; elements without "name"
    // or "src", or whose "src" names no region, are skipped. Each is logged.
    static std::optional<HudLayout> load(const std::string& path);
    static std::optional<HudLayout> parse(const std::string& xml, const std::string& label);
    // The one shared empty layout.
    static const HudLayout& none();

    // The first element of exactly that name, or null.
    const HudElement* element(std::string_view name) const;
    // Position and size in layout coordinates; the zero rect for a missing element.
    Rect              elementRect(std::string_view name) const;
    float             width() const { return width_; }
    float             height() const { return height_; }
    const std::vector<HudElement>& elements() const { return elements_; }
    const std::string&             label() const { return label_; }

    // Pushes the batch's transform and moves it to origin; alpha multiplies the
    // alpha of every colour until end, which pops the transform again.
    void begin(SpriteBatch& batch, Vec2 origin, float alpha) const;
    void end() const;
    // The whole element moved by offset, scaled about its centre.
    void drawElement(std::string_view name, Vec2 offset, Vec2 scale, Colour colour) const;
    // The part between the fractions from and to of the element's corner quad
    // (0 its left edge, 1 its right); nothing when to <= from.
    void drawElementPart(std::string_view name, float from, float to, Colour colour) const;
    // The pie of a round element between two fractions of a turn (0 straight
    // up, clockwise); nothing when less than 0.001 of a turn.
    void drawElementRadial(std::string_view name, float from, float to, Colour colour) const;
    // A meter of several elements: segment i is names[i] and covers sizes[i]
    // units, one after another from 0 (both lists the same length).
    void drawSegmentedMeter(const MeterTrail& trail, const std::vector<std::string>& names,
                            const std::vector<float>& sizes, const MeterColours& colours) const;

private:
    const HudElement* drawable(std::string_view name) const;
    Colour            faded(Colour colour) const;
    void              drawSpan(float a, float b, const std::vector<std::string>& names,
                               const std::vector<float>& sizes, Colour colour) const;

    std::string             label_;
    float                   width_ = 0.0f;
    float                   height_ = 0.0f;
    std::vector<HudElement> elements_;
    bool                    shared_ = false; // the store's empty default: never bound
    mutable SpriteBatch*    batch_ = nullptr;
    mutable float           alpha_ = 1.0f;
    mutable std::set<std::string, std::less<>> reported_; // missing names already logged
};
