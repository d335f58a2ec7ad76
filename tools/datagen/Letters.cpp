/*
 * Draws the regions whose content is text: a badge, a bare letter, a head with a count, and a
 * title on a plate. drawLetterShape picks the painter by the shape's name. Each painter lays down
 * its backdrop through the Sketch, if it has one, then has the Labeller write on top, so the order
 * of calls matters. Sketch shapes use coordinates relative to the region, while the Labeller takes
 * image pixels, which is why left() and top() are added to text positions.
 */
#include "tools/datagen/Letters.h"

#include <cmath>

#include "tools/datagen/Faces.h"

namespace datagen {
namespace {

constexpr float kBadgeRim = 0.08f;      // of the badge's radius
constexpr float kBadgeLetter = 0.95f;   // letter height of the badge's radius

// Outline width grows with the letters and is at least one pixel: 42 gives 3, and 13 gives 1.
int edgeFor(float px) { return std::max(1, int(px / 14.0f)); }

void drawGrade(Sketch& s, Rgb fill, const std::string& text, Labeller& labeller)
{
    const float r = std::min(s.w(), s.h()) * 0.5f - 1.0f;
    const Pt    c{s.w() / 2.0f, s.h() / 2.0f};
    // In a 64 pixel square r is 31 and the rim 2.48. The floor of 1.5 keeps the rim visible on
    // small badges.
    const float rim = std::max(1.5f, kBadgeRim * r);
    s.disc(c, r, shade(fill, 0.55f));
    s.disc(c, r - rim, fill);
    // A lighter upper half, so the badge reads as a raised disc.
    s.disc({c.x, c.y - 0.2f * r}, r * 0.7f, tint(fill, 0.25f), 0.5f);
    s.ring(c, r - 2.2f * rim, std::max(1.0f, rim * 0.5f), tint(fill, 0.6f), 0.8f);
    // size() counts bytes, so a symbol whose UTF-8 form starts with E2 is several bytes long yet
    // one character, and keeps the full height. With r at 31, "A" asks for about 29 pixels and
    // "S+" for about 25.
    const float px = r * kBadgeLetter * (text.size() > 1 && text[0] != '\xE2' ? 0.85f : 1.0f);
    const Rgb   edge = shade(fill, 0.7f);
    labeller.drawCentred(s.image(), s.left(), s.top(), int(s.w()), int(s.h()), float(s.left()) + c.x,
                         float(s.top()) + c.y, text, px, r * 1.6f, kWhite, &edge, edgeFor(px));
}

void drawLetter(Sketch& s, Rgb fill, const std::string& text, Labeller& labeller)
{
    const float px = s.h() * 0.9f;
    const Rgb   edge = shade(fill, 0.75f);
    // The edge follows the requested height, so a text that has to shrink to the width keeps the
    // same edge.
    labeller.drawCentred(s.image(), s.left(), s.top(), int(s.w()), int(s.h()), float(s.left()) + s.w() / 2.0f,
                         float(s.top()) + s.h() / 2.0f, text, px, s.w() - 8.0f, fill, &edge, std::max(2, int(px / 12.0f)));
}

void drawLives(Sketch& s, Rgb fill, const std::string& text, Labeller& labeller)
{
    const float r = s.h() * 0.4f;
    drawHead(s, {r + 2.0f, s.h() * 0.55f}, r, fill, "dodov", "happy", 0.0f);
    // The count is centred in what the head leaves free. In a region of 120 by 50, r is 20 and
    // left is 44, so the text centres on 82 and may be 74 wide.
    const float left = 2.0f * r + 4.0f;
    labeller.drawCentred(s.image(), s.left(), s.top(), int(s.w()), int(s.h()),
                         float(s.left()) + (left + s.w()) / 2.0f, float(s.top()) + s.h() / 2.0f, text, s.h() * 0.85f,
                         s.w() - left - 2.0f, kWhite, &kInk, 2);
}

void drawLogo(Sketch& s, Rgb fill, const std::string& text, Labeller& labeller)
{
    const float w = s.w(), h = s.h(), slant = h * 0.18f;
    s.outline(kInk, 8.0f);
    s.polygon({{slant + 10.0f, h * 0.16f}, {w - 10.0f, h * 0.08f}, {w - slant - 10.0f, h * 0.84f}, {10.0f, h * 0.92f}},
              {52, 36, 96});
    s.noOutline();
    s.polygon({{slant + 24.0f, h * 0.2f}, {w - 26.0f, h * 0.13f}, {w - 30.0f, h * 0.3f}, {slant + 20.0f, h * 0.36f}},
              {92, 70, 160}, 0.8f);
    // A star over the first letter, the game's mark.
    s.outline(kInk, 5.0f);
    s.star({w * 0.1f, h * 0.2f}, h * 0.16f, h * 0.07f, 5, tint(fill, 0.5f));
    s.noOutline();
    // The width limit takes off the slant at both ends plus 60 pixels, which keeps the title on
    // the sloping plate.
    labeller.drawCentred(s.image(), s.left(), s.top(), int(w), int(h), float(s.left()) + w / 2.0f,
                         float(s.top()) + h * 0.52f, text, h * 0.62f, w - 2.0f * slant - 60.0f, fill, &kInk, 8);
}

} // namespace

bool isLetterShape(const std::string& shape)
{
    // These names must match the branches of drawLetterShape, which draws nothing for a name it
    // does not know.
    return shape == "grade" || shape == "letter" || shape == "lives" || shape == "logo";
}

void drawLetterShape(Sketch& s, Rgb fill, const std::string& shape, const std::string& text, Labeller& labeller)
{
    if (shape == "grade") drawGrade(s, fill, text, labeller);
    if (shape == "letter") drawLetter(s, fill, text, labeller);
    if (shape == "lives") drawLives(s, fill, text, labeller);
    if (shape == "logo") drawLogo(s, fill, text, labeller);
}

} // namespace datagen
