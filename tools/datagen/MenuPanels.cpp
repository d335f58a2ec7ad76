/*
 * Paints the flat surfaces of the menus, such as panels, bands, message boxes and speech bubbles,
 * along with a set of small pictorial marks. drawMenuPanel chooses the painter by shape name, and
 * the text argument matters only for "mark", where it names the picture. Painters work in
 * coordinates relative to the region and layer their shapes from back to front, so reordering
 * calls changes what is covered. An outline set on the Sketch applies to the shapes that follow
 * until noOutline, so painters that set one clear it before returning.
 */
#include "tools/datagen/MenuPanels.h"

#include <cmath>
#include <cstdio>

namespace datagen {
namespace {

constexpr Rgb   kPaper{244, 236, 216};
constexpr float kBandSlant = 0.6f;     // of the band's height
constexpr float kTitleSlant = 0.45f;   // of the banner's height
constexpr float kSpeechRadius = 30.0f; // pixels
constexpr float kTabLeft = 40.0f, kTabTop = 8.0f, kTabRight = 430.0f, kTabBottom = 66.0f; // pixels: the name's place

void drawPanel(Sketch& s, Rgb fill)
{
    // The panel's own colour all over (the title screen's tests look for it),
    // with faint diagonal stripes, so that it reads as a surface.
    s.box(0.0f, 0.0f, s.w(), s.h(), 0.0f, fill);
    // The sum x + y is constant along a diagonal, so 28 of every 90 pixels in a row are striped
    // and the pattern moves one pixel left per row. The blend writes to the image itself and
    // therefore needs the region's offset.
    const Rgb stripe = tint(fill, 0.2f);
    for (int y = 0; y < int(s.h()); ++y)
        for (int x = 0; x < int(s.w()); ++x)
            if ((x + y) % 90 < 28) s.image().blend(s.left() + x, s.top() + y, stripe, 0.18f);
    s.box(s.w() - 14.0f, 0.0f, s.w(), s.h(), 0.0f, tint(fill, 0.55f));
    s.box(s.w() - 24.0f, 0.0f, s.w() - 20.0f, s.h(), 0.0f, tint(fill, 0.35f));
}

void drawBand(Sketch& s, Rgb fill)
{
    const float w = s.w(), h = s.h(), slant = h * kBandSlant;
    s.polygon({{0.0f, 0.0f}, {w, 0.0f}, {w - slant, h}, {0.0f, h}}, tint(fill, 0.5f));
    // Insetting the fill by 4 pixels at top and foot lets the lighter polygon beneath show as a
    // border. The left side stays flush with the region.
    s.polygon({{0.0f, 4.0f}, {w - 6.0f, 4.0f}, {w - slant - 3.0f, h - 4.0f}, {0.0f, h - 4.0f}}, fill);
    // The sheen ends at 45% of the height, so its right edge moves in by 45% of the slant to run
    // along the band's own slope.
    s.polygon({{0.0f, 4.0f}, {w - 6.0f, 4.0f}, {w - 6.0f - slant * 0.45f, h * 0.45f}, {0.0f, h * 0.45f}},
              tint(fill, 0.15f), 0.6f);
}

void drawMsgbox(Sketch& s, Rgb fill)
{
    const float w = s.w(), h = s.h();
    s.outline(tint(fill, 0.6f), 4.0f);
    // The inset of 5 pixels leaves room for the outline of 4 inside the region.
    s.box(5.0f, 5.0f, w - 5.0f, h - 5.0f, 22.0f, fill, 0.95f);
    s.noOutline();
}

// The band a message box's title stands on: a lighter plate with a rule along
// its foot, the box's own colour (fill) lightened.
void drawMsgboxBand(Sketch& s, Rgb fill)
{
    const float w = s.w(), h = s.h();
    // The plate stops 8 pixels above the foot and the rule starts 4 above it, which leaves a clear
    // gap of 4 between them.
    s.box(0.0f, 0.0f, w, h - 8.0f, 16.0f, tint(fill, 0.18f), 0.9f);
    s.box(12.0f, h - 4.0f, w - 12.0f, h - 1.0f, 0.0f, tint(fill, 0.45f), 0.8f);
}

// A plate that keeps text readable over busy art: the colour (dark) at most of
// its strength, a faint light rim, rounded corners within its border of 24.
void drawPlate(Sketch& s, Rgb fill)
{
    const float w = s.w(), h = s.h();
    s.outline(tint(fill, 0.35f), 2.0f);
    s.box(2.0f, 2.0f, w - 2.0f, h - 2.0f, 18.0f, fill, 0.8f);
    s.noOutline();
}

void drawTitlebar(Sketch& s)
{
    // The slab is white whatever the region's colour. At a height of 100 its right edge runs from
    // w at the top to w - 45 at the foot.
    const float w = s.w(), h = s.h(), slant = h * kTitleSlant;
    s.polygon({{0.0f, 0.0f}, {w, 0.0f}, {w - slant, h}, {0.0f, h}}, {255, 255, 255});
}

void drawDivider(Sketch& s)
{
    for (int x = 0; x < int(s.w()); ++x) {
        const float u = (float(x) + 0.5f) / s.w();
        // Opacity rises over the first sixth of the width and falls over the last, measured at
        // column centres. In a region 120 wide, column 9 has u of about 0.079 and an opacity of
        // 0.475; the middle is solid.
        const float a = std::min(1.0f, std::min(u, 1.0f - u) * 6.0f);
        s.box(float(x), s.h() * 0.25f, float(x + 1), s.h() * 0.75f, 0.0f, kWhite, a);
    }
}

void drawSpeech(Sketch& s, Rgb world)
{
    const float w = s.w(), h = s.h();
    s.outline(shade(world, 0.35f), 4.0f);
    // The tail goes first, so that the bubble's body covers its base.
    s.polygon({{w - 90.0f, h * 0.45f}, {w - 2.0f, h * 0.5f}, {w - 90.0f, h * 0.7f}}, kPaper);
    s.box(6.0f, 6.0f, w - 40.0f, h - 8.0f, kSpeechRadius, kPaper);
    s.noOutline();
    // This patch without an outline paints over the body's right edge where the tail leaves it,
    // joining both into one shape. It has to come after the body.
    s.box(w - 96.0f, h * 0.47f, w - 30.0f, h * 0.68f, 0.0f, kPaper);
    s.outline(tint(world, 0.4f), 3.0f);
    // The name's tab sits at fixed pixels and does not scale with the region. Drawn last, it lies
    // over the bubble's top edge.
    s.box(kTabLeft, kTabTop, kTabRight, kTabBottom, 16.0f, shade(world, 0.45f));
    s.noOutline();
}

void drawMark(Sketch& s, Rgb fill, const std::string& kind)
{
    const float w = s.w(), h = s.h();
    const float side = std::min(w, h);
    s.outline(kInk, std::max(2.0f, side * 0.03f));
    if (kind == "maker" || kind == "makersmall") {
        // A ring with three rising bars inside, and three dots trailing to the right.
        const Pt    c{kind == "maker" ? w * 0.5f : h * 0.55f, h * 0.5f};
        const float r = side * 0.4f;
        s.ring(c, r, r * 0.22f, fill);
        for (int i = 0; i < 3; ++i) {
            const float x = c.x - r * 0.38f + float(i) * r * 0.38f;
            // The bars share a foot at 0.35 r below the centre, and their tops climb from 0.2 r
            // below it to 0.24 r above it.
            s.capsule({x, c.y + r * 0.35f}, {x, c.y + r * 0.2f - float(i) * r * 0.22f}, r * 0.1f, tint(fill, 0.4f));
        }
        // The small form has its ring near the left end and dots on one side; the large one is
        // centred, with dots mirrored on both. Their radii shrink outwards: 0.16, 0.12 and 0.08 of
        // r.
        const float dotsFrom = kind == "maker" ? c.x + r * 1.35f : c.x + r * 1.5f;
        for (int i = 0; i < 3; ++i)
            s.disc({dotsFrom + float(i) * r * 0.55f, c.y}, r * (0.16f - 0.04f * float(i)), fill);
        if (kind == "maker")
            for (int i = 0; i < 3; ++i) s.disc({c.x - r * 1.35f - float(i) * r * 0.55f, c.y}, r * (0.16f - 0.04f * float(i)), fill);
    } else if (kind == "sound") {
        const Pt c{h * 0.45f, h * 0.5f};
        s.polygon({{c.x - h * 0.3f, c.y - h * 0.12f}, {c.x - h * 0.12f, c.y - h * 0.12f}, {c.x + h * 0.08f, c.y - h * 0.3f},
                   {c.x + h * 0.08f, c.y + h * 0.3f}, {c.x - h * 0.12f, c.y + h * 0.12f}, {c.x - h * 0.3f, c.y + h * 0.12f}},
                  fill);
        // The arcs have radii of 0.22, 0.36 and 0.5 of h around x = 0.5 h, so the outermost
        // reaches about x = h, short of the bars that start at 1.2 h. The region must be wider
        // than 1.3 h for the bars to spread to the right.
        for (int i = 1; i <= 3; ++i)
            s.arc({c.x + h * 0.05f, c.y}, h * 0.14f * float(i) + h * 0.08f, h * 0.06f, -kPi * 0.3f, kPi * 0.3f, fill);
        for (int i = 0; i < 6; ++i) {
            const float x = h * 1.2f + float(i) * (w - h * 1.3f) / 6.0f;
            // The sine of the index gives uneven bars that come out the same on each run. k stays
            // between 0.15 and 0.45, so a bar's centre line fits within the height.
            const float k = 0.15f + 0.3f * std::fabs(std::sin(float(i) * 1.7f));
            s.capsule({x, c.y - h * k}, {x, c.y + h * k}, h * 0.05f, tint(fill, 0.3f));
        }
    } else if (kind == "support") {
        const Pt    c{w * 0.5f, h * 0.52f};
        const float r = h * 0.26f;
        s.disc({c.x - r * 0.7f, c.y - r * 0.3f}, r, fill);
        s.disc({c.x + r * 0.7f, c.y - r * 0.3f}, r, fill);
        // The triangle's point completes the heart begun by the two discs.
        s.polygon({{c.x - r * 1.6f, c.y - r * 0.05f}, {c.x + r * 1.6f, c.y - r * 0.05f}, {c.x, c.y + r * 1.55f}}, fill);
        s.noOutline();
        s.disc({c.x - r * 0.65f, c.y - r * 0.55f}, r * 0.3f, tint(fill, 0.6f), 0.8f);
        // The highlight above needed the outline off, so it is set again here, thinner, for the
        // stars.
        s.outline(kInk, 2.0f);
        for (float side2 : {-1.0f, 1.0f})
            s.star({c.x + side2 * w * 0.3f, c.y}, h * 0.2f, h * 0.08f, 5, {255, 214, 64});
    } else if (kind == "audio") {
        for (int i = 0; i < 11; ++i) {
            // Eleven bars run from 0.1 w to 0.9 w, evenly spaced about the middle.
            const float x = w * 0.1f + float(i) * w * 0.08f;
            const float k = 0.1f + 0.3f * std::fabs(std::sin(float(i) * 0.9f + 0.4f));
            s.capsule({x, h * (0.5f - k)}, {x, h * (0.5f + k)}, w * 0.018f, i % 2 ? tint(fill, 0.35f) : fill);
        }
    } else {
        // An unknown kind is reported and leaves the region without a mark, while the run goes on.
        std::fprintf(stderr, "datagen: no mark \"%s\"\n", kind.c_str());
    }
    s.noOutline();
}

} // namespace

bool isMarkKind(const std::string& kind)
{
    // Keep this list in step with the branches of drawMark.
    return kind == "maker" || kind == "makersmall" || kind == "sound" || kind == "support" || kind == "audio";
}

bool isMenuPanel(const std::string& shape)
{
    // A shape added here also needs a branch in drawMenuPanel, which otherwise draws nothing for
    // it and gives no message.
    return shape == "menupanel" || shape == "band" || shape == "msgbox" || shape == "msgboxband" || shape == "plate" ||
           shape == "titlebar" || shape == "divider" || shape == "speech" || shape == "cellfill" || shape == "mark";
}

void drawMenuPanel(Sketch& s, Rgb fill, const std::string& shape, const std::string& text)
{
    if (shape == "menupanel") drawPanel(s, fill);
    if (shape == "band") drawBand(s, fill);
    if (shape == "msgbox") drawMsgbox(s, fill);
    if (shape == "msgboxband") drawMsgboxBand(s, fill);
    if (shape == "plate") drawPlate(s, fill);
    if (shape == "titlebar") drawTitlebar(s);
    if (shape == "divider") drawDivider(s);
    if (shape == "speech") drawSpeech(s, fill);
    // The corner radius follows the width: a cell 100 wide gets corners of 12.
    if (shape == "cellfill") s.box(0.0f, 0.0f, s.w(), s.h(), s.w() * 0.12f, fill);
    if (shape == "mark") drawMark(s, fill, text);
}

} // namespace datagen
