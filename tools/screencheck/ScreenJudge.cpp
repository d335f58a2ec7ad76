#include "tools/screencheck/ScreenJudge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float   kCapBand = 0.15f;     // of the size: the top of a line, above its capitals
constexpr float   kDescentBand = 0.1f;  // of the size: the foot of a line, below most descenders
constexpr float   kShadowReach = 0.15f; // of the size: a copy of a text this close is its shadow
constexpr float   kMinShadowReach = 4.0f; // pixels
constexpr uint8_t kUnseenAlpha = 26;    // texts fainter than a tenth are not read
constexpr float   kUntoldChange = 16.0f; // levels: a smaller full-ink change cannot tell ink from backing
constexpr float   kInkCoverage = 0.5f;   // of the full change: a pixel this covered is ink
constexpr int     kCoverChange = 48;     // summed levels: an ink pixel changed this much was drawn over
constexpr float   kCoveredShare = 0.5f;  // of the ink: a text this much drawn over is hidden

// Calls visit with the offset into patch.rgb of each pixel of the patch inside area.
template <typename Visit>
void forEachPixel(const PixelPatch& patch, const Rect& area, Visit visit)
{
    const int x0 = std::max(patch.x, int(std::floor(area.x)));
    const int y0 = std::max(patch.y, int(std::floor(area.y)));
    const int x1 = std::min(patch.x + patch.width, int(std::ceil(area.right())));
    const int y1 = std::min(patch.y + patch.height, int(std::ceil(area.bottom())));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) visit((size_t(y - patch.y) * size_t(patch.width) + size_t(x - patch.x)) * 3);
    }
}

// The glyph band of a text: its layout quad without the band above its
// capitals (only accents reach it) and the foot below most descenders.
ScreenQuad glyphBand(const RecordedText& t)
{
    ScreenQuad  q = t.quad;
    const Vec2  down = q.p[3] - q.p[0];
    const float height = std::hypot(down.x, down.y);
    if (height < 1e-3f) return q;
    // The box is as high as the line; the size is what the line's height
    // scales with, so the bands are of the size on the screen.
    const Vec2 top = down * (kCapBand * t.size / height);
    const Vec2 foot = down * (kDescentBand * t.size / height);
    q.p[0] = q.p[0] + top;
    q.p[1] = q.p[1] + top;
    q.p[2] = q.p[2] - foot;
    q.p[3] = q.p[3] - foot;
    return q;
}

// How far the quad reaches out of a convex place (0 inside), along the
// place's own edges, so a turned panel is measured as drawn.
float overshoot(const ScreenQuad& q, const ScreenQuad& place)
{
    // The corners go round one way or the other: the centre tells inside.
    const Vec2 centre = (place.p[0] + place.p[2]) * 0.5f;
    float      out = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vec2  a = place.p[i], e = place.p[(i + 1) % 4] - a;
        const float len = std::hypot(e.x, e.y);
        if (len < 1e-3f) continue;
        Vec2 n{e.y / len, -e.x / len};
        if ((centre.x - a.x) * n.x + (centre.y - a.y) * n.y > 0.0f) n = Vec2{-n.x, -n.y};
        for (const Vec2& v : q.p) out = std::max(out, (v.x - a.x) * n.x + (v.y - a.y) * n.y);
    }
    return out;
}

std::string describe(const Rect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.w, r.h);
    return text;
}

float luminance(float r, float g, float b) { return relativeLuminance(Colour(uint8_t(r), uint8_t(g), uint8_t(b))); }

float ratioOf(float la, float lb) { return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f); }

// A text drawn as the backing of a later one: the same words a few pixels off.
bool isShadowOf(const RecordedText& shadow, const RecordedText& text)
{
    if (shadow.text != text.text) return false;
    const float reach = std::max(kMinShadowReach, kShadowReach * text.size);
    const Rect  a = shadow.quad.box(), b = text.quad.box();
    return std::fabs(a.x - b.x) <= reach && std::fabs(a.y - b.y) <= reach;
}

// Most of the text's ink looks otherwise in the finished frame than just after
// the text was drawn: something went over it.
bool isCovered(const RecordedText& t, const ScreenRecord& record)
{
    int ink = 0, changed = 0;
    forEachPixel(t.drawn, t.quad.box(), [&](size_t at) {
        const uint8_t* b = &t.behind.rgb[at];
        const uint8_t* a = &t.drawn.rgb[at];
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < kCoverChange) return;
        ++ink;
        const size_t   pixel = at / 3;
        const int      x = t.drawn.x + int(pixel % size_t(t.drawn.width));
        const int      y = t.drawn.y + int(pixel / size_t(t.drawn.width));
        const uint8_t* f = &record.frame[(size_t(y) * size_t(record.width) + size_t(x)) * 3];
        if (std::abs(f[0] - a[0]) + std::abs(f[1] - a[1]) + std::abs(f[2] - a[2]) >= kCoverChange) ++changed;
    });
    return ink > 0 && float(changed) >= kCoveredShare * float(ink);
}

// The point lies inside the convex quad (on its edge counts), whichever way its corners go round.
bool contains(const ScreenQuad& q, Vec2 p)
{
    bool left = false, right = false;
    for (int i = 0; i < 4; ++i) {
        const Vec2  a = q.p[i], e = q.p[(i + 1) % 4] - a;
        const float cross = e.x * (p.y - a.y) - e.y * (p.x - a.x);
        left = left || cross < 0.0f;
        right = right || cross > 0.0f;
    }
    return !(left && right);
}

// A panel drawn after what was drawn at order `under` and before the text
// holds the text wholly: there it hides what is under it, and the text stands
// on the panel, not on that (a speaker's body behind the dialogue box with its
// words, a message box over a menu's panel edge and its rows). The boxes alone
// cannot tell this, the art under reaching beneath the panel.
bool panelBetween(int under, const RecordedText& text, const ScreenQuad& band, const ScreenRecord& record)
{
    for (const RecordedPicture& p : record.pictures) {
        if (p.kind == PictureKind::Panel && p.order > under && p.order < text.order &&
            overshoot(band, p.quad) <= kOverlapTolerance)
            return true;
    }
    return false;
}

} // namespace

// How deep two convex quads run into each other (0 when apart): the smallest
// overlap of their projections over the edge normals of both.
float penetration(const ScreenQuad& a, const ScreenQuad& b)
{
    float depth = 1e9f;
    for (const ScreenQuad* q : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            const Vec2  e = q->p[(i + 1) % 4] - q->p[i];
            const float len = std::hypot(e.x, e.y);
            if (len < 1e-3f) continue;
            const Vec2 n{-e.y / len, e.x / len};
            float      a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
            for (const Vec2& v : a.p) {
                const float d = v.x * n.x + v.y * n.y;
                a0 = std::min(a0, d);
                a1 = std::max(a1, d);
            }
            for (const Vec2& v : b.p) {
                const float d = v.x * n.x + v.y * n.y;
                b0 = std::min(b0, d);
                b1 = std::max(b1, d);
            }
            depth = std::min(depth, std::min(a1, b1) - std::max(a0, b0));
            if (depth <= 0.0f) return 0.0f;
        }
    }
    return depth;
}

// How far the quad reaches out of the rectangle (0 inside).
float overshoot(const ScreenQuad& q, const Rect& place)
{
    float out = 0.0f;
    for (const Vec2& v : q.p) {
        out = std::max({out, place.x - v.x, v.x - place.right(), place.y - v.y, v.y - place.bottom()});
    }
    return out;
}

Rect ScreenQuad::box() const
{
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& v : p) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float backedContrast(Colour text, const PixelPatch& behind, const PixelPatch& drawn, const ScreenQuad& glyphs)
{
    const float alpha = float(text.a) / 255.0f;
    const float ink[3] = {float(text.r), float(text.g), float(text.b)};
    struct Sample {
        float ratio;
        bool  known; // else the backing is too near the text's colour to tell ink
    };
    std::vector<Sample> samples;
    int                 inkFound = 0, told = 0;
    forEachPixel(behind, glyphs.box(), [&](size_t at) {
        // Only the band itself: a turned text's upright box has corners beside its words.
        const size_t pixel = at / 3;
        const Vec2   centre{float(behind.x) + float(pixel % size_t(behind.width)) + 0.5f,
                          float(behind.y) + float(pixel / size_t(behind.width)) + 0.5f};
        if (!contains(glyphs, centre)) return;
        const uint8_t* b = &behind.rgb[at];
        const uint8_t* a = &drawn.rgb[at];
        // The channel the text moves most where its ink lies.
        int k = 0;
        for (int c = 1; c < 3; ++c) {
            if (std::fabs(ink[c] - b[c]) > std::fabs(ink[k] - b[k])) k = c;
        }
        const float full = alpha * (ink[k] - float(b[k]));
        float       blended[3];
        for (int c = 0; c < 3; ++c) blended[c] = alpha * ink[c] + (1.0f - alpha) * float(b[c]);
        const float ratio = ratioOf(luminance(blended[0], blended[1], blended[2]), luminance(b[0], b[1], b[2]));
        if (std::fabs(full) < kUntoldChange) {
            samples.push_back({ratio, false});
            return;
        }
        ++told;
        if ((float(a[k]) - float(b[k])) / full < kInkCoverage) return;
        ++inkFound;
        samples.push_back({ratio, true});
    });
    if (samples.empty()) return 21.0f;
    // Untold pixels weigh as much as the share of ink among the told ones.
    const float untoldWeight = told > 0 ? float(inkFound) / float(told) : 1.0f;
    std::sort(samples.begin(), samples.end(), [](const Sample& x, const Sample& y) { return x.ratio < y.ratio; });
    float total = 0.0f;
    for (const Sample& s : samples) total += s.known ? 1.0f : untoldWeight;
    if (total <= 0.0f) return 21.0f;
    float below = 0.0f;
    for (const Sample& s : samples) {
        below += s.known ? 1.0f : untoldWeight;
        if (below >= kContrastQuantile * total) return s.ratio;
    }
    return samples.back().ratio;
}

std::vector<Finding> judgeScreen(const ScreenRecord& record)
{
    std::vector<Finding> found;
    const Rect           screen{0.0f, 0.0f, float(record.width), float(record.height)};
    // Every screen a player meets shows something; one that drew nothing did
    // not open, or opened behind what should be over it.
    if (record.texts.empty() && record.pictures.empty())
        found.push_back({"blank", "", "", "the screen drew no text and no picture", screen});
    const auto&          texts = record.texts;
    // Shown: seen and no shadow; judged: shown and not hidden by what came later.
    std::vector<bool> shown(texts.size(), false), judged(texts.size(), false);
    for (size_t i = 0; i < texts.size(); ++i) {
        shown[i] = texts[i].colour.a >= kUnseenAlpha && texts[i].size > 0.0f;
        for (size_t j = i + 1; j < texts.size() && shown[i]; ++j) shown[i] = !isShadowOf(texts[i], texts[j]);
        judged[i] = shown[i] && !isCovered(texts[i], record);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!shown[i]) continue;
        const RecordedText& t = texts[i];
        // A text drawn over a hidden one runs into it all the same.
        for (size_t j = i + 1; j < texts.size() && !judged[i]; ++j) {
            if (judged[j] && penetration(glyphBand(t), glyphBand(texts[j])) > kOverlapTolerance &&
                !panelBetween(t.order, texts[j], glyphBand(texts[j]), record)) {
                found.push_back({"text", texts[j].text, t.text,
                                 describe(texts[j].quad.box()) + " runs into " + describe(t.quad.box()),
                                 texts[j].quad.box()});
            }
        }
        if (!judged[i]) continue;
        const ScreenQuad    band = glyphBand(t);
        const Rect          box = t.quad.box();
        auto add = [&](const char* kind, const std::string& other, const std::string& detail) {
            found.push_back({kind, t.text, other, detail, box});
        };
        // A text wholly off the screen is not shown (a page scrolled away).
        if (penetration(band, ScreenQuad{{screen.topLeft(), screen.topRight(), screen.bottomRight(),
                                          screen.bottomLeft()}}) <= 0.0f)
            continue;
        if (const float out = overshoot(band, screen); out > kOverlapTolerance) {
            add("off-screen", "", describe(box) + " leaves the screen by " + std::to_string(int(std::ceil(out))));
        }
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (!shown[j]) continue;
            if (penetration(band, glyphBand(texts[j])) > kOverlapTolerance &&
                !panelBetween(t.order, texts[j], glyphBand(texts[j]), record))
                add("text", texts[j].text, describe(box) + " runs into " + describe(texts[j].quad.box()));
        }
        for (const RecordedPicture& p : record.pictures) {
            if (p.kind == PictureKind::Backdrop || penetration(band, p.quad) <= kOverlapTolerance) continue;
            const std::string where = describe(box) + " and " + describe(p.quad.box());
            if (panelBetween(p.order, t, band, record)) continue;
            if (p.kind != PictureKind::Panel) {
                add(pictureKindName(p.kind), p.region, where);
            } else if (overshoot(band, p.quad) > kOverlapTolerance) {
                add("panel-edge", p.region, where);
            }
        }
        const float ratio = backedContrast(t.colour, t.behind, t.drawn, band);
        const float needed = t.size >= kLargeTextSize ? kLargeContrast : kNormalContrast;
        if (t.colour.a >= kDimmedAlpha && ratio < needed) {
            char detail[96];
            std::snprintf(detail, sizeof detail, "%.1f:1 where %.1f:1 is needed, at %.0f pixels", ratio, needed,
                          t.size);
            add("contrast", "", detail);
        }
    }
    return found;
}

const char* pictureKindName(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Panel: return "panel";
    case PictureKind::Portrait: return "portrait";
    case PictureKind::Icon: return "icon";
    case PictureKind::Backdrop: return "backdrop";
    }
    return "?";
}
