/*
 * Turns a HUD XML file into placed, textured elements and draws them by name. Parsing looks up
 * each src in theAssetStore, so the store must exist first; an element that fails is logged and
 * dropped, and the rest stay. Drawing happens between begin(), which keeps the batch and alpha and
 * pushes a transform, and end(), which pops it; outside that pair the draw calls do nothing. A
 * segmented meter is cut into spans, and each span into parts of the named elements.
 */
#include "engine/assets/HudLayout.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/CompositeDraw.h"
#include "engine/render/SpriteBatch.h"

namespace {

constexpr float kMinRadialTurn = 0.001f; // turns: a thinner pie draws nothing

// "float": an integer (non-zero is true) or the words "true" / "false";
// anything else keeps the default.
bool readFloating(const tinyxml2::XMLElement& element)
{
    const char* text = element.Attribute("float");
    if (!text) return false;
    if (std::strcmp(text, "true") == 0) return true;
    if (std::strcmp(text, "false") == 0) return false;
    char*      end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Text after the digits is ignored, so "1px" counts as true; without any digits end stays at
    // text and the answer is false.
    return end != text && value != 0;
}

// A decimal integer as atoi reads it, kept within int (a huge one is clamped).
int readInt(const std::string& text)
{
    // Reading stops at the first character that is no digit, so "12.7" gives 12, and text without
    // a number gives 0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// "x,y x,y x,y x,y" into the corners, in order. Pieces past the fourth and
// pieces that are not pairs are logged and leave their corner alone.
void readCorners(const char* text, Vec2 (&corners)[HudLayout::kCorners], const std::string& label,
                 const std::string& name)
{
    // Corners that get no valid pair stay at the element's own origin, not at the rectangle's
    // default corners.
    for (Vec2& c : corners) c = Vec2();
    std::vector<std::string> pieces;
    std::string              piece;
    // The loop also visits the closing null, so the last piece is stored without a space after it.
    // Runs of spaces produce no empty pieces.
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
            if (*p == '\0') break;
        } else {
            piece += *p;
        }
    }
    if (pieces.size() > size_t(HudLayout::kCorners))
        logError("HUD layout %s: element \"%s\" has %zu \"coords\" pairs; only the first %d are read", label.c_str(),
                 name.c_str(), pieces.size(), HudLayout::kCorners);
    // The piece's place in the text picks the corner, so a bad second piece leaves corner 1 at
    // zero and the third still goes to corner 2.
    for (size_t i = 0; i < pieces.size() && i < size_t(HudLayout::kCorners); ++i) {
        const size_t comma = pieces[i].find(',');
        if (comma == std::string::npos) {
            logError("HUD layout %s: element \"%s\" \"coords\" piece \"%s\" is no x,y pair", label.c_str(),
                     name.c_str(), pieces[i].c_str());
            continue;
        }
        corners[i] = Vec2(float(readInt(pieces[i].substr(0, comma))), float(readInt(pieces[i].substr(comma + 1))));
    }
}

} // namespace

std::optional<HudLayout> HudLayout::load(const std::string& path)
{
    if (!fileExists(path)) {
        logError("HUD layout %s cannot be read", path.c_str());
        return std::nullopt;
    }
    return parse(readFileToString(path), path);
}

std::optional<HudLayout> HudLayout::parse(const std::string& xml, const std::string& label)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        logError("HUD layout %s is not readable XML: %s", label.c_str(), document.ErrorStr());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), "hud") != 0) {
        logError("HUD layout %s has no root \"hud\"", label.c_str());
        return std::nullopt;
    }

    HudLayout layout;
    layout.label_ = label;
    // The bounds start as the origin and grow to hold every element that does
    // not float, so they always hold the origin; the size is their right and
    // bottom edge.
    float right = 0.0f, bottom = 0.0f;
    // Counts from zero and includes skipped elements, so the number in the log matches the
    // element's place under the root.
    int   index = 0;
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement(), ++index) {
        const char* name = child->Attribute("name");
        const char* src = child->Attribute("src");
        if (!name || !src) {
            logError("HUD layout %s: element %d <%s> has no \"%s\"; skipped", label.c_str(), index, child->Name(),
                     name ? "src" : "name");
            continue;
        }
        // This lookup can load the atlas that holds the region, so parsing a layout may upload
        // textures. Without a store every element is skipped.
        const TextureRegion* region = theAssetStore ? theAssetStore->region(src) : nullptr;
        if (!region) {
            logError("HUD layout %s: element \"%s\": no region \"%s\"; skipped", label.c_str(), name, src);
            continue;
        }
        HudElement element;
        element.name = name;
        // A missing or malformed attribute leaves the coordinate at its default.
        child->QueryFloatAttribute("x", &element.position.x);
        child->QueryFloatAttribute("y", &element.position.y);
        element.region = *region;
        element.width = region->width;
        element.height = region->height;
        if (const char* coords = child->Attribute("coords")) {
            readCorners(coords, element.corners, label, element.name);
        } else {
            // The order is top left, top right, bottom right, bottom left, relative to the
            // element's position. drawElementPart() relies on it: 0 to 1 is the top edge and 3 to
            // 2 the bottom one.
            element.corners[0] = Vec2(0.0f, 0.0f);
            element.corners[1] = Vec2(element.width, 0.0f);
            element.corners[2] = Vec2(element.width, element.height);
            element.corners[3] = Vec2(0.0f, element.height);
        }
        if (!readFloating(*child)) {
            right = std::max(right, element.position.x + element.width);
            bottom = std::max(bottom, element.position.y + element.height);
        }
        layout.elements_.push_back(std::move(element));
    }
    layout.width_ = right;
    layout.height_ = bottom;
    return layout;
}

const HudLayout& HudLayout::none()
{
    // Built once, on the first call. Because shared_ is set, begin() leaves batch_ null, so every
    // draw on this layout returns early, and missing names are not logged.
    static const HudLayout empty = [] {
        HudLayout layout;
        layout.shared_ = true;
        layout.label_ = "(none)";
        return layout;
    }();
    return empty;
}

const HudElement* HudLayout::element(std::string_view name) const
{
    // When two elements share a name, the first in file order wins.
    for (const HudElement& e : elements_)
        if (e.name == name) return &e;
    return nullptr;
}

Rect HudLayout::elementRect(std::string_view name) const
{
    const HudElement* e = element(name);
    if (!e) {
        drawable(name); // reports it
        return Rect();
    }
    return Rect(e->position.x, e->position.y, e->width, e->height);
}

const HudElement* HudLayout::drawable(std::string_view name) const
{
    const HudElement* e = element(name);
    // Each missing name is remembered in reported_, so a draw repeated every frame logs it once
    // per layout.
    if (!e && !shared_ && reported_.find(name) == reported_.end()) {
        reported_.emplace(name);
        logError("HUD layout %s has no element \"%.*s\"; it is not drawn", label_.c_str(), int(name.size()),
                 name.data());
    }
    return e;
}

// Must be matched by one end() before the next begin(), or the pushed transform stays on the
// batch.
void HudLayout::begin(SpriteBatch& batch, Vec2 origin, float alpha) const
{
    if (shared_) return;
    batch_ = &batch;
    alpha_ = alpha;
    batch.pushTransform();
    batch.translate(origin);
}

void HudLayout::end() const
{
    // Reached without an open begin(), as on the shared empty layout, there is no transform to
    // pop.
    if (!batch_) return;
    batch_->popTransform();
    batch_ = nullptr;
}

Colour HudLayout::faded(Colour colour) const
{
    // Clamping comes before the narrowing cast, so an alpha_ above 1 saturates at 255 instead of
    // wrapping. An alpha of 200 at 0.5 becomes 100.
    colour.a = uint8_t(std::clamp(float(colour.a) * alpha_, 0.0f, 255.0f));
    return colour;
}

void HudLayout::drawElement(std::string_view name, Vec2 offset, Vec2 scale, Colour colour) const
{
    if (!batch_ || scale.x == 0.0f || scale.y == 0.0f) return;
    const HudElement* e = drawable(name);
    if (!e) return;
    // Half of the added size goes to each side, so the element scales about its centre: a width of
    // 100 at scale 1.2 gives growX 10, and the rectangle starts 10 further left and is 120 wide.
    const float growX = (scale.x - 1.0f) * e->width / 2.0f;
    const float growY = (scale.y - 1.0f) * e->height / 2.0f;
    const Rect  rect(e->position.x + offset.x - growX, e->position.y + offset.y - growY, e->width + 2.0f * growX,
                     e->height + 2.0f * growY);
    batch_->drawRegion(e->region, rect, faded(colour), 0);
}

void HudLayout::drawElementPart(std::string_view name, float from, float to, Colour colour) const
{
    if (!batch_ || to - from <= 0.0f) return;
    const HudElement* e = drawable(name);
    if (!e) return;
    const Vec2* c = e->corners;
    // from and to are fractions along the top and bottom edges, so slanted corners give a slanted
    // slice. For a plain 80 by 10 element, 0.25 to 0.5 covers x from 20 to 40.
    auto top = [c](float f) { return c[0] + (c[1] - c[0]) * f; };
    auto bottom = [c](float f) { return c[3] + (c[2] - c[3]) * f; };
    const Vec2   points[4] = {top(from), top(to), bottom(to), bottom(from)};
    const Colour tint = faded(colour);
    BatchVertex  corner[4];
    for (int i = 0; i < 4; ++i) {
        // Texture coordinates follow from the point's place in the full element, so a part shows
        // its own slice of the image, not the whole image squeezed. A zero size would otherwise
        // divide by zero.
        const Vec2 fraction(e->width > 0.0f ? points[i].x / e->width : 0.0f,
                            e->height > 0.0f ? points[i].y / e->height : 0.0f);
        makeBatchVertex(corner[i], e->position + points[i], tint, TextureRegion::uvAt(e->region, fraction));
    }
    // The four corners become two triangles that share the diagonal from corner 0 to corner 2.
    const BatchVertex triangles[6] = {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]};
    batch_->drawVertices(triangles, 6, &e->region, PrimitiveKind::Triangles);
}

void HudLayout::drawElementRadial(std::string_view name, float from, float to, Colour colour) const
{
    if (!batch_ || to - from <= kMinRadialTurn) return;
    const HudElement* e = drawable(name);
    if (!e) return;
    // The pie turns about the middle of the element's rectangle; its "coords" corners play no
    // part.
    const Vec2 centre = e->position + Vec2(e->width, e->height) * 0.5f;
    drawRadialFill(batch_, e->region, centre, from, to, faded(colour));
}

void HudLayout::drawSpan(float a, float b, const std::vector<std::string>& names, const std::vector<float>& sizes,
                         Colour colour) const
{
    float s = 0.0f;
    for (size_t i = 0; i < names.size() && i < sizes.size(); ++i) {
        // The segments lie end to end on one axis, in the units of sizes. With sizes 10 and 20 the
        // second runs from 10 to 30, so a span from 15 to 25 covers its fractions 0.25 to 0.75.
        const float e = s + sizes[i];
        drawElementPart(names[i], inverseLerp(a, s, e), inverseLerp(b, s, e), colour);
        s = e;
    }
}

void HudLayout::drawSegmentedMeter(const MeterTrail& trail, const std::vector<std::string>& names,
                                   const std::vector<float>& sizes, const MeterColours& colours) const
{
    float total = 0.0f, whole = 0.0f;
    for (size_t i = 0; i < sizes.size(); ++i) {
        total += sizes[i];
        // whole ends at the last segment the value fills completely. With three sizes of 10, value
        // 25 and pending 3, whole is 20, v is 25, p is 28 and total is 30. A value of exactly 20
        // also gives whole 20, and the half span is then empty.
        if (total <= trail.value) whole = total;
    }
    const float v = (trail.value - whole) + whole;
    const float p = v + trail.pending;
    const float t = p + trail.trail;
    drawSpan(0.0f, whole, names, sizes, colours.full);
    drawSpan(whole, v, names, sizes, colours.half);
    // Drawn before the pending span, which covers the same stretch from v and has to lie on top. A
    // warning colour with zero alpha switches this span off.
    if (colours.warning.a > 0) drawSpan(v, total, names, sizes, colours.warning);
    drawSpan(v, p, names, sizes, colours.active);
    drawSpan(p, t, names, sizes, colours.active);
}
