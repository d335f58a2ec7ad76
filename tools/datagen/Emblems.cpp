/*
 * Draws the wordless emblems of the region list: a slanted alert banner or a caption strip, filled
 * in the region's colour, with small pictures on it. The shape and kind can be tested by name
 * first; drawEmblem then hands over to drawBanner or drawCaption, which build robots, fists and
 * bursts from the helpers here and take the characters' heads from Faces. The Sketch's current
 * outline is the state they all share: the helpers switch it off for inner details and leave it
 * off, so it has to be set again before the next outlined shape.
 */
#include "tools/datagen/Emblems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "tools/datagen/Faces.h"

namespace datagen {
namespace {

constexpr float kBannerSlant = 0.35f; // of the banner's height, per side
constexpr Rgb   kSkin{255, 200, 150};
constexpr Rgb   kRobot{150, 156, 170};
constexpr Rgb   kAlarm{255, 48, 48};
constexpr Rgb   kGold{255, 214, 64};
constexpr Rgb   kSun{255, 196, 64};
constexpr Rgb   kMoon{250, 244, 220};

// isEmblemKind answers from these two lists, while drawBanner and drawCaption choose by their own
// string comparisons. A new kind needs an entry here and a branch there; with the entry alone it
// passes the check but leaves the banner or strip empty.
const char* const kBannerKinds[] = {"fight", "final"};
const char* const kCaptionKinds[] = {"uprising", "freed", "giantdown", "signal", "quiet"};

// A fist at c, its knuckles towards dir (+1 right, -1 left), of half-size r.
void fist(Sketch& s, Pt c, float r, float dir, Rgb skin)
{
    s.box(c.x - r, c.y - r * 0.8f, c.x + r, c.y + r * 0.8f, r * 0.35f, skin);
    s.noOutline();
    // Three finger lines, half of r apart, on the dir side only: with r = 20 and dir = -1 they run
    // from c.x - 5 to c.x - 15.
    for (int i = 0; i < 3; ++i) {
        const float y = c.y - r * 0.5f + float(i) * r * 0.5f;
        s.capsule({c.x + dir * r * 0.25f, y}, {c.x + dir * r * 0.75f, y}, r * 0.06f, shade(skin, 0.35f));
    }
}

// A burst of hit: a star of eight points with a bright core.
void burst(Sketch& s, Pt c, float r, Rgb colour)
{
    s.star(c, r, r * 0.45f, 8, colour);
    s.noOutline();
    // The core has to come second, or the larger star would cover it.
    s.star(c, r * 0.55f, r * 0.25f, 8, kWhite);
}

// A robot's head at c of half-size r: eyes in eyes, crossed out when fallen.
void robotHead(Sketch& s, Pt c, float r, Rgb eyes, bool fallen, bool crowned)
{
    s.capsule({c.x, c.y - r}, {c.x, c.y - r * 1.35f}, r * 0.08f, shade(kRobot, 0.3f));
    s.box(c.x - r, c.y - r * 0.8f, c.x + r, c.y + r * 0.8f, r * 0.2f, kRobot);
    s.noOutline();
    s.box(c.x - r * 0.75f, c.y - r * 0.35f, c.x + r * 0.75f, c.y + r * 0.2f, r * 0.1f, kInk);
    // The eyes sit 0.38r to either side of the middle, on the dark visor drawn just before. A
    // fallen robot gets white crosses instead, and its eyes colour goes unused.
    for (float side : {-1.0f, 1.0f}) {
        const Pt e{c.x + side * r * 0.38f, c.y - r * 0.08f};
        if (fallen) {
            s.capsule({e.x - r * 0.15f, e.y - r * 0.15f}, {e.x + r * 0.15f, e.y + r * 0.15f}, r * 0.06f, kWhite);
            s.capsule({e.x - r * 0.15f, e.y + r * 0.15f}, {e.x + r * 0.15f, e.y - r * 0.15f}, r * 0.06f, kWhite);
        } else {
            s.disc(e, r * 0.17f, eyes);
        }
    }
    if (crowned) {
        // The visor and eyes were drawn without an outline, so the crown needs its own. Its middle
        // point rises to 1.6r above c and hides the antenna, which ends at about 1.43r.
        s.outline(kInk, std::max(1.0f, r * 0.06f));
        s.polygon({{c.x - r * 0.75f, c.y - r * 0.8f},
                   {c.x - r * 0.8f, c.y - r * 1.45f},
                   {c.x - r * 0.35f, c.y - r * 1.1f},
                   {c.x, c.y - r * 1.6f},
                   {c.x + r * 0.35f, c.y - r * 1.1f},
                   {c.x + r * 0.8f, c.y - r * 1.45f},
                   {c.x + r * 0.75f, c.y - r * 0.8f}},
                  kGold);
        s.noOutline();
    }
}

// A robot lying on its back at c: the body flat, the head at its end.
void fallenRobot(Sketch& s, Pt c, float r, Rgb body)
{
    // Body and head together reach 1.6r to each side of c: the body from -1.6r to 0.4r, the head
    // (half-size 0.55r around 1.05r) from 0.5r to 1.6r. The caller's outline serves for both.
    s.box(c.x - r * 1.6f, c.y - r * 0.35f, c.x + r * 0.4f, c.y + r * 0.45f, r * 0.15f, body);
    robotHead(s, {c.x + r * 1.05f, c.y}, r * 0.55f, kAlarm, true, false);
}

// The sides lean by the slant, so the top edge starts further right than the bottom one: at a
// height of 100 the slant is 35, and the left side runs from x = 39 at the top to x = 5 at the
// bottom. The emblem is sized from the height alone, so a wider banner gains empty room at its
// ends.
void drawBanner(Sketch& s, Rgb fill, const std::string& kind)
{
    const float w = s.w(), h = s.h(), slant = h * kBannerSlant;
    s.outline(kWhite, 4.0f);
    s.polygon({{slant + 4.0f, 5.0f}, {w - 5.0f, 5.0f}, {w - slant - 4.0f, h - 5.0f}, {5.0f, h - 5.0f}}, fill);
    s.noOutline();
    s.polygon({{slant + 12.0f, 12.0f}, {w - 20.0f, 12.0f}, {w - 21.0f, h * 0.4f}, {slant, h * 0.4f}}, tint(fill, 0.3f),
              0.45f);
    const Pt    c{w / 2.0f, h / 2.0f};
    const float r = h * 0.3f;
    s.outline(kInk, std::max(1.5f, r * 0.1f));
    if (kind == "fight") {
        burst(s, c, r * 1.2f, kGold);
        s.outline(kInk, std::max(1.5f, r * 0.1f));
        // The fists are drawn over the burst and overlap its points: their inner edges lie 0.8r
        // from the centre (1.6r less the half-size 0.8r), while the burst reaches 1.2r.
        fist(s, {c.x - r * 1.6f, c.y}, r * 0.8f, 1.0f, kSkin);
        s.outline(kInk, std::max(1.5f, r * 0.1f));
        fist(s, {c.x + r * 1.6f, c.y}, r * 0.8f, -1.0f, kRobot);
    } else if (kind == "final") {
        for (float side : {-1.0f, 1.0f}) {
            s.outline(kInk, std::max(1.5f, r * 0.1f));
            burst(s, {c.x + side * r * 2.4f, c.y}, r * 0.9f, kGold);
        }
        s.outline(kInk, std::max(1.5f, r * 0.1f));
        // Lowered by 0.25r to make up for the crown: the crown's top is then about 1.27r above the
        // banner's centre and the chin about 1.01r below it.
        robotHead(s, {c.x, c.y + r * 0.25f}, r * 0.95f, kAlarm, false, true);
    } else {
        std::fprintf(stderr, "datagen: no banner \"%s\"\n", kind.c_str());
    }
    s.noOutline();
}

// Each kind fills the five places from left to right. Pictures are sized from the height and
// places from the width, so the strip must be several times wider than high, or neighbours run
// into each other.
void drawCaption(Sketch& s, Rgb fill, const std::string& kind)
{
    const float w = s.w(), h = s.h();
    s.outline(tint(fill, 0.5f), 2.0f);
    s.box(2.0f, 2.0f, w - 2.0f, h - 2.0f, h * 0.25f, fill, 0.85f);
    s.noOutline();
    // Five places along the strip, each a picture of about its height.
    const float r = h * 0.32f, y = h / 2.0f;
    // Centres at 0.12, 0.31, 0.50, 0.69 and 0.88 of the width: on a strip 1000 wide they are x =
    // 120, 310, 500, 690 and 880.
    auto        at = [&](int i) { return Pt{w * (0.12f + 0.19f * float(i)), y}; };
    auto        arrowTo = [&](int i) {
        const Pt a = at(i);
        s.arrow({a.x - r * 0.9f, y}, {a.x + r * 0.9f, y}, r * 0.14f, kWhite);
    };
    const float rim = std::max(1.0f, r * 0.09f);
    s.outline(kInk, rim);
    if (kind == "uprising") {
        // The glow goes under the disc, so only its outer part shows as a halo.
        s.glow(at(0), r * 1.3f, kSun, 0.5f);
        s.outline(kInk, rim);
        s.disc(at(0), r * 0.7f, kSun);
        s.outline(kInk, rim);
        robotHead(s, {at(1).x, y + r * 0.2f}, r * 0.8f, kAlarm, false, false);
        arrowTo(2);
        s.outline(kInk, rim);
        drawHead(s, at(3), r * 0.85f, {255, 154, 60}, "dodov", "worried", 0.0f);
        s.outline(kInk, rim);
        drawHead(s, at(4), r * 0.75f, {60, 200, 180}, "reruvu", "worried", 0.0f);
    } else if (kind == "freed") {
        fallenRobot(s, {at(0).x + r * 0.3f, y + r * 0.3f}, r * 0.75f, {192, 57, 43});
        arrowTo(1);
        // Two small robots side by side, 0.5r left and 0.6r right of the third place.
        for (int i = 0; i < 2; ++i) {
            s.outline(kInk, rim);
            robotHead(s, {at(2).x + float(i) * r * 1.1f - r * 0.5f, y + r * 0.3f}, r * 0.45f, kAlarm, false, false);
        }
        arrowTo(3);
        s.outline(kInk, rim);
        s.star(at(4), r * 0.9f, r * 0.4f, 5, kGold);
    } else if (kind == "giantdown") {
        fallenRobot(s, {at(0).x + r * 0.3f, y + r * 0.3f}, r * 0.8f, {46, 139, 87});
        arrowTo(1);
        s.outline(kInk, rim);
        s.disc(at(2), r * 0.7f, {60, 50, 80});
        s.noOutline();
        s.disc({at(2).x, y + r * 0.05f}, r * 0.12f, kAlarm);
        s.outline(kInk, rim);
        // The hook of a question mark; the disc below is its dot.
        s.arc({at(3).x, y - r * 0.3f}, r * 0.45f, r * 0.18f, 3.1416f, 3.1416f * 2.4f, kWhite);
        s.disc({at(3).x, y + r * 0.75f}, r * 0.14f, kWhite);
        s.outline(kInk, rim);
        drawHead(s, at(4), r * 0.8f, {155, 89, 208}, "zid", "angry", 0.0f);
    } else if (kind == "signal") {
        s.noOutline();
        // Three arcs around one centre, at 0.35r, 0.7r and 1.05r, open towards the arrows that
        // lead to the tower.
        for (int i = 1; i <= 3; ++i)
            s.arc(at(0), r * 0.35f * float(i), r * 0.12f, -0.7f, 0.7f, kWhite);
        s.disc({at(0).x - r * 0.2f, y}, r * 0.15f, kAlarm);
        arrowTo(1);
        arrowTo(2);
        s.outline(kInk, rim);
        s.polygon({{at(3).x - r * 0.5f, y + r}, {at(3).x - r * 0.2f, y - r}, {at(3).x + r * 0.2f, y - r},
                   {at(3).x + r * 0.5f, y + r}},
                  {112, 120, 132});
        s.noOutline();
        s.disc({at(3).x, y - r * 1.05f}, r * 0.16f, kAlarm);
        s.outline(kInk, rim);
        drawHead(s, at(4), r * 0.8f, {255, 154, 60}, "dodov", "confident", 0.0f);
    } else if (kind == "quiet") {
        s.glow(at(0), r * 1.2f, kMoon, 0.4f);
        s.outline(kInk, rim);
        s.disc(at(0), r * 0.65f, kMoon);
        s.noOutline();
        // A row of three, the middle one raised by 0.3r because i % 2 is 1 only there.
        for (int i = 0; i < 3; ++i) s.star({at(1).x + float(i - 1) * r * 0.6f, y - r * 0.3f * float(i % 2)}, r * 0.22f, r * 0.09f, 4, kWhite);
        s.outline(kInk, rim);
        drawHead(s, at(2), r * 0.85f, {255, 154, 60}, "dodov", "happy", 0.0f);
        s.outline(kInk, rim);
        drawHead(s, at(3), r * 0.85f, {155, 89, 208}, "zid", "bashful", 0.0f);
        s.outline(kInk, rim);
        s.star(at(4), r * 0.6f, r * 0.25f, 5, kGold);
    } else {
        std::fprintf(stderr, "datagen: no caption \"%s\"\n", kind.c_str());
    }
    s.noOutline();
}

// Comparing with a std::string tests the characters, not the pointers. Returns false when the
// search runs to the end.
bool listed(const char* const* from, const char* const* to, const std::string& kind)
{
    return std::find_if(from, to, [&](const char* k) { return kind == k; }) != to;
}

} // namespace

bool isEmblemShape(const std::string& shape) { return shape == "banner" || shape == "caption"; }

// A shape other than the two has no kinds, so the answer is false whatever the kind.
bool isEmblemKind(const std::string& shape, const std::string& kind)
{
    if (shape == "banner") return listed(std::begin(kBannerKinds), std::end(kBannerKinds), kind);
    if (shape == "caption") return listed(std::begin(kCaptionKinds), std::end(kCaptionKinds), kind);
    return false;
}

// Any other shape draws nothing and reports nothing, so ask isEmblemShape first. The kind need not
// be checked: an unknown one is reported while drawing.
void drawEmblem(Sketch& s, Rgb fill, const std::string& shape, const std::string& kind)
{
    if (shape == "banner") drawBanner(s, fill, kind);
    if (shape == "caption") drawCaption(s, fill, kind);
}

} // namespace datagen
