/*
 * Draws the characters' faces at any size, from a head alone to a portrait with body and raised
 * fists, out of a character name and a mood name. drawFaceShape reads both from the region's text,
 * places the head and calls drawBody before drawHead, so that the head overlaps the neck. drawHead
 * looks the mood up in kMoods and layers head mark, skull, eyes, brows, mouth and extras, later
 * ones covering earlier ones. Sizes are shares of the head's radius r, and y grows downwards.
 * isFaceLook and portraitHead read the same text without drawing, and portraitHead shares its
 * placement with the drawing.
 */
#include "tools/datagen/Faces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace datagen {
namespace {

constexpr Rgb   kBlush{255, 110, 130};
constexpr Rgb   kSweat{150, 210, 255};
constexpr Rgb   kScarf{214, 40, 48};
constexpr Rgb   kGold{255, 214, 64};
constexpr float kOutlineShare = 0.055f; // of the head's radius

// Open, Lidded, Roll and Down share the default case of drawEye, so a new value without a case of
// its own comes out as an open eye.
enum class Eyes { Open, Happy, Closed, Cross, Dizzy, Wink, Glow, Lidded, Roll, Down };
// drawMouth has no default case: a new value draws no mouth until it gets one there.
enum class Mouth { Smile, Grin, Frown, Flat, Open, Wavy, Teeth, Shout, Smirk };

// brow: + angry (inner ends down), - worried (inner ends up), 0 level.
struct Mood {
    // The word that selects the mood in a look's text, matched exactly and with case.
    const char* name;
    Eyes        eyes;
    float       brow;
    Mouth       mouth;
    // drawExtras draws the first five; oneBrowUp is for drawHead, which lifts the brow on the
    // picture's right.
    bool        blush, sweat, tear, stars, sparkles, oneBrowUp;
};

// "neutral" has to stay first, since moodOf falls back to entry 0. The entries are filled by
// position, so the six flags must keep the order in which Mood declares them.
constexpr Mood kMoods[] = {
    {"neutral", Eyes::Open, 0.0f, Mouth::Flat, false, false, false, false, false, false},
    {"happy", Eyes::Open, -0.15f, Mouth::Smile, false, false, false, false, false, false},
    {"celebrate", Eyes::Happy, -0.2f, Mouth::Grin, false, false, false, false, true, false},
    {"hit", Eyes::Cross, -0.6f, Mouth::Open, false, true, false, false, false, false},
    {"lowhp", Eyes::Lidded, -1.0f, Mouth::Frown, false, true, true, false, false, false},
    {"tough", Eyes::Open, 1.0f, Mouth::Teeth, false, false, false, false, false, false},
    {"stars", Eyes::Dizzy, 0.0f, Mouth::Wavy, false, false, false, true, false, false},
    {"angry", Eyes::Open, 1.0f, Mouth::Frown, false, false, false, false, false, false},
    {"angry2", Eyes::Open, 1.3f, Mouth::Shout, true, false, false, false, false, false},
    {"concerned", Eyes::Open, -0.6f, Mouth::Flat, false, false, false, false, false, false},
    {"confident", Eyes::Lidded, 0.4f, Mouth::Smirk, false, false, false, false, true, false},
    {"confused", Eyes::Open, 0.0f, Mouth::Wavy, false, false, false, false, false, true},
    {"exhausted", Eyes::Lidded, -0.5f, Mouth::Open, false, true, false, false, false, false},
    {"eyeroll", Eyes::Roll, 0.2f, Mouth::Flat, false, false, false, false, false, false},
    {"flirty", Eyes::Wink, -0.1f, Mouth::Smirk, true, false, false, false, false, false},
    {"worried", Eyes::Open, -1.0f, Mouth::Frown, false, true, false, false, false, false},
    {"bashful", Eyes::Closed, -0.5f, Mouth::Smile, true, false, false, false, false, false},
    {"cosmic", Eyes::Glow, 0.6f, Mouth::Grin, false, false, false, true, true, false},
    {"sad", Eyes::Down, -1.0f, Mouth::Frown, false, false, true, false, false, false},
};

// The reference points into the constant table, so it stays valid. An unknown name still yields a
// drawable mood; a caller that must tell the difference searches the table itself, as isFaceLook
// does.
const Mood& moodOf(const std::string& name)
{
    for (const Mood& m : kMoods)
        if (name == m.name) return m;
    std::fprintf(stderr, "datagen: no face mood \"%s\", drawn neutral\n", name.c_str());
    return kMoods[0];
}

// The drawing functions compare against the same names. A character added here also needs its
// branches there, or it passes the check and gets a bare head and the white coat.
bool knownCharacter(const std::string& c) { return c == "dodov" || c == "zid" || c == "reruvu"; }

// What sits on or behind the head: Dodov's spikes, Zid's horns, Reruvu's antenna.
void drawHeadMark(Sketch& s, Pt c, float r, Rgb fill, const std::string& character, float turn)
{
    // The mark shifts by 0.25r per unit of turn and the face by 0.3r, so in a turned head the mark
    // lags a little behind the features, as something further back would.
    const float o = turn * r * 0.25f;
    if (character == "dodov") {
        const Rgb hair = shade(fill, 0.45f);
        // One polygon along the hairline, from the left side of the head over the top to the
        // right. The skull is drawn afterwards and covers its lower part.
        std::vector<Pt> spikes = {{c.x - 0.95f * r, c.y - 0.1f * r}};
        for (int i = 0; i < 4; ++i) {
            // Angles between pi and 2 pi lie above the centre, because y grows downwards. The four
            // tips start from 202.5, 247.5, 292.5 and 337.5 degrees, each tilted back slightly,
            // and reach 1.45r and 1.35r in turn.
            const float a = kPi + (float(i) + 0.5f) * kPi / 4.0f;
            const float tip = 1.45f - 0.1f * float(i % 2);
            spikes.push_back({c.x + o + r * tip * std::cos(a - 0.12f), c.y + r * tip * std::sin(a - 0.12f)});
            // The valleys between the spikes lie at 0.82r, inside the skull's disc, so the spikes
            // look separate. With the portrait's turn of 0.6 the shift adds 0.15r, which still
            // keeps them inside.
            spikes.push_back({c.x + o + r * 0.82f * std::cos(a + 0.3f), c.y + r * 0.82f * std::sin(a + 0.3f)});
        }
        spikes.push_back({c.x + 0.95f * r, c.y - 0.1f * r});
        s.polygon(spikes, hair);
    } else if (character == "zid") {
        const Rgb horn = tint(fill, 0.75f);
        for (float side : {-1.0f, 1.0f}) {
            // side also sets the lean, so the horns spread: the roots are centred 0.55r from the
            // middle and the tips lie 0.9r from it.
            const float bx = c.x + o + side * 0.55f * r;
            s.polygon({{bx - 0.22f * r, c.y - 0.62f * r}, {bx + side * 0.35f * r, c.y - 1.45f * r},
                       {bx + 0.22f * r, c.y - 0.75f * r}},
                      horn);
        }
    } else if (character == "reruvu") {
        // The antenna starts at 0.9r, inside the skull, so its foot is hidden once the skull is
        // drawn.
        s.capsule({c.x + o, c.y - 0.9f * r}, {c.x + o + 0.25f * r, c.y - 1.4f * r}, 0.06f * r, shade(fill, 0.5f));
        s.disc({c.x + o + 0.25f * r, c.y - 1.45f * r}, 0.16f * r, kGold);
    }
}

// Marks drawn over the face after the features: Reruvu's goggles sit on the brow.
void drawHeadTop(Sketch& s, Pt c, float r, Rgb fill, const std::string& character, float turn)
{
    // Runs after the brows because the goggles cover them: a worried brow's inner end rises to
    // about 0.47r above the centre, while the lenses reach down to 0.38r.
    if (character != "reruvu") return;
    const float o = turn * r * 0.3f;
    // The strap shifts half as far as the lenses when the head turns, as it wraps around the
    // skull.
    s.capsule({c.x - 0.9f * r + o * 0.5f, c.y - 0.55f * r}, {c.x + 0.9f * r + o * 0.5f, c.y - 0.55f * r}, 0.07f * r,
              shade(fill, 0.55f));
    for (float side : {-1.0f, 1.0f}) {
        s.disc({c.x + o + side * 0.33f * r, c.y - 0.58f * r}, 0.2f * r, shade(fill, 0.55f));
        s.disc({c.x + o + side * 0.33f * r, c.y - 0.58f * r}, 0.13f * r, {170, 230, 255});
    }
}

// e is the eye's centre and r the head's radius, not the eye's. fill must be the skin colour of
// the head below, because the lids are painted with it. left means the picture's left and matters
// only for a wink.
void drawEye(Sketch& s, Pt e, float r, Eyes eyes, bool left, Rgb fill)
{
    // The lower limit keeps strokes visible on tiny heads: below r = 20 the share of 0.06 would
    // give less than 1.2. Arcs take the width whole, capsules half of it.
    const float er = 0.19f * r, line = std::max(1.2f, 0.06f * r);
    switch (eyes) {
    case Eyes::Happy:
        s.arc(e, er * 0.9f, line, kPi * 1.1f, kPi * 1.9f, kInk);
        break;
    case Eyes::Closed:
        s.arc({e.x, e.y - er * 0.5f}, er * 0.9f, line, kPi * 0.15f, kPi * 0.85f, kInk);
        break;
    case Eyes::Wink:
        if (left) {
            // Calls itself once with Open, which lands in the default case, so the recursion ends
            // there.
            drawEye(s, e, r, Eyes::Open, left, fill);
        } else {
            s.capsule({e.x - er, e.y}, {e.x + er, e.y - er * 0.2f}, line / 2.0f, kInk);
        }
        break;
    case Eyes::Cross:
        s.capsule({e.x - er * 0.8f, e.y - er * 0.8f}, {e.x + er * 0.8f, e.y + er * 0.8f}, line / 2.0f, kInk);
        s.capsule({e.x - er * 0.8f, e.y + er * 0.8f}, {e.x + er * 0.8f, e.y - er * 0.8f}, line / 2.0f, kInk);
        break;
    case Eyes::Dizzy:
        s.arc(e, er * 0.9f, line * 0.8f, 0.0f, kPi * 1.5f, kInk);
        s.arc(e, er * 0.45f, line * 0.8f, kPi, kPi * 2.4f, kInk);
        break;
    case Eyes::Glow:
        s.glow(e, er * 2.2f, {220, 160, 255});
        s.disc(e, er * 0.8f, {255, 240, 255});
        break;
    default: {
        s.disc(e, er, kWhite);
        // The pupil moves up for Roll and down for Down. At 0.45 of the eye's radius, a pupil of
        // 0.55 just touches the lower rim.
        float px = 0.0f, py = 0.0f;
        if (eyes == Eyes::Roll) py = -er * 0.5f;
        if (eyes == Eyes::Down) py = er * 0.45f;
        s.disc({e.x + px, e.y + py}, er * 0.55f, kInk);
        s.disc({e.x + px + er * 0.2f, e.y + py - er * 0.2f}, er * 0.16f, kWhite);
        // The lid has to follow the pupil to cover it. For Lidded it hides the upper half of the
        // eye; for Roll it stops 0.55 of the eye's radius above the middle, so the raised pupil
        // still shows below it. It is a little wider than the eye so that no white is left at its
        // sides.
        if (eyes == Eyes::Lidded || eyes == Eyes::Roll) {
            // The upper lid, in the skin's colour, down to the middle.
            s.box(e.x - er * 1.1f, e.y - er * 1.2f, e.x + er * 1.1f, e.y - (eyes == Eyes::Roll ? er * 0.55f : 0.0f),
                  0.0f, fill);
            // A dark line along the lid's lower edge, without which the lid would merge with the
            // skin.
            s.capsule({e.x - er, e.y - (eyes == Eyes::Roll ? er * 0.55f : 0.0f)},
                      {e.x + er, e.y - (eyes == Eyes::Roll ? er * 0.55f : 0.0f)}, line / 2.0f, kInk);
        }
        break;
    }
    }
}

// m is the middle of the mouth. wm is half the width of the widest mouth, the grin, and the other
// shapes take shares of it.
void drawMouth(Sketch& s, Pt m, float r, Mouth mouth)
{
    const float wm = 0.32f * r, line = std::max(1.2f, 0.06f * r);
    switch (mouth) {
    case Mouth::Smile: s.arc({m.x, m.y - wm * 0.6f}, wm, line, kPi * 0.2f, kPi * 0.8f, kInk); break;
    case Mouth::Frown: s.arc({m.x, m.y + wm * 0.75f}, wm * 0.85f, line, kPi * 1.25f, kPi * 1.75f, kInk); break;
    case Mouth::Flat: s.capsule({m.x - wm * 0.6f, m.y}, {m.x + wm * 0.6f, m.y}, line / 2.0f, kInk); break;
    case Mouth::Smirk:
        s.capsule({m.x - wm * 0.6f, m.y + wm * 0.05f}, {m.x + wm * 0.35f, m.y}, line / 2.0f, kInk);
        s.arc({m.x + wm * 0.35f, m.y - wm * 0.3f}, wm * 0.3f, line, 0.0f, kPi * 0.5f, kInk);
        break;
    case Mouth::Open: s.disc({m.x, m.y + wm * 0.1f}, wm * 0.38f, kInk); break;
    case Mouth::Grin:
        // The dark mouth comes first and the white strip of teeth lies on its upper part, leaving
        // a dark rim around it.
        s.polygon({{m.x - wm, m.y - wm * 0.25f}, {m.x + wm, m.y - wm * 0.25f}, {m.x + wm * 0.7f, m.y + wm * 0.45f},
                   {m.x, m.y + wm * 0.75f}, {m.x - wm * 0.7f, m.y + wm * 0.45f}},
                  kInk);
        s.box(m.x - wm * 0.8f, m.y - wm * 0.2f, m.x + wm * 0.8f, m.y + wm * 0.05f, 0.0f, kWhite);
        break;
    case Mouth::Teeth:
        s.box(m.x - wm * 0.8f, m.y - wm * 0.25f, m.x + wm * 0.8f, m.y + wm * 0.25f, wm * 0.1f, kInk);
        s.box(m.x - wm * 0.7f, m.y - wm * 0.16f, m.x + wm * 0.7f, m.y + wm * 0.16f, 0.0f, kWhite);
        // Three upright lines and the level one below divide the white box into two rows of four
        // teeth.
        for (float t : {-0.35f, 0.0f, 0.35f})
            s.capsule({m.x + t * wm, m.y - wm * 0.16f}, {m.x + t * wm, m.y + wm * 0.16f}, line * 0.3f, kInk);
        s.capsule({m.x - wm * 0.7f, m.y}, {m.x + wm * 0.7f, m.y}, line * 0.3f, kInk);
        break;
    case Mouth::Shout:
        s.box(m.x - wm * 0.75f, m.y - wm * 0.3f, m.x + wm * 0.75f, m.y + wm * 0.5f, wm * 0.3f, kInk);
        s.box(m.x - wm * 0.6f, m.y - wm * 0.22f, m.x + wm * 0.6f, m.y - wm * 0.02f, 0.0f, kWhite);
        break;
    case Mouth::Wavy: {
        std::vector<Pt> zig;
        // Five points from -0.7 to 0.7 of wm, the even ones low and the odd ones high, which makes
        // four strokes that start and end low.
        for (int i = 0; i <= 4; ++i) zig.push_back({m.x - wm * 0.7f + float(i) * wm * 0.35f, m.y + (i % 2 ? -1 : 1) * wm * 0.12f});
        for (size_t i = 1; i < zig.size(); ++i) s.capsule(zig[i - 1], zig[i], line / 2.0f, kInk);
        break;
    }
    }
}

// neck is the point where head and body meet, r the head's radius and bottom the picture's lower
// edge. Sets no outline of its own, so the caller chooses it first. The parts go from back to
// front: arms, neck, coat, then what the character wears on it.
void drawBody(Sketch& s, Pt neck, float r, float bottom, float width, Rgb fill, const std::string& character,
              bool raisedFists)
{
    // Dodov's navy coat, Zid's robe in his own colour, Reruvu's white coat.
    const Rgb coat = character == "dodov" ? Rgb{60, 70, 110} : character == "zid" ? fill : Rgb{232, 232, 240};
    const float half = width / 2.0f;
    // Each arm bends at an elbow outside the shoulder. The fist ends 1.4r above the neck; the neck
    // lies 0.95r below the head's centre, so the fists are held 0.45r above that centre, beside
    // the head.
    if (raisedFists) {
        for (float side : {-1.0f, 1.0f}) {
            const Pt shoulder{neck.x + side * half * 0.8f, neck.y + 0.5f * r};
            const Pt fist{neck.x + side * half * 1.05f, neck.y - 1.4f * r};
            s.capsule(shoulder, {neck.x + side * half * 1.15f, neck.y - 0.3f * r}, 0.2f * r, coat);
            s.capsule({neck.x + side * half * 1.15f, neck.y - 0.3f * r}, fist, 0.18f * r, coat);
            s.disc(fist, 0.26f * r, fill);
        }
    }
    // The neck reaches down to 0.4r while the coat starts at 0.25r, so the coat drawn next covers
    // its lower end.
    s.box(neck.x - 0.22f * r, neck.y - 0.3f * r, neck.x + 0.22f * r, neck.y + 0.4f * r, 0.0f, fill);
    // Runs a full r past the picture's lower edge, so the rounded lower corners and their outline
    // fall outside and the body looks cut off by the frame.
    s.box(neck.x - half, neck.y + 0.25f * r, neck.x + half, bottom + r, 0.45f * r, coat);
    if (character == "dodov") {
        s.box(neck.x - 0.55f * r, neck.y - 0.05f * r, neck.x + 0.55f * r, neck.y + 0.4f * r, 0.18f * r, kScarf);
        // The scarf's loose end points left, behind a figure that turns to the right.
        s.polygon({{neck.x - 0.4f * r, neck.y + 0.2f * r}, {neck.x - 1.15f * r, neck.y + 0.55f * r},
                   {neck.x - 1.05f * r, neck.y + 0.85f * r}, {neck.x - 0.2f * r, neck.y + 0.4f * r}},
                  kScarf);
    } else if (character == "zid") {
        // A raised collar: one pointed flap per side, its tip 0.45r above the neck point. As the
        // head is drawn later, it covers what reaches behind it.
        for (float side : {-1.0f, 1.0f})
            s.polygon({{neck.x + side * 0.2f * r, neck.y + 0.4f * r}, {neck.x + side * 0.85f * r, neck.y - 0.45f * r},
                       {neck.x + side * 0.95f * r, neck.y + 0.5f * r}},
                      tint(fill, 0.3f));
        s.star({neck.x, neck.y + 0.9f * r}, 0.2f * r, 0.09f * r, 5, kGold);
    } else if (character == "reruvu") {
        s.polygon({{neck.x - 0.3f * r, neck.y + 0.3f * r}, {neck.x, neck.y + 1.0f * r}, {neck.x + 0.3f * r, neck.y + 0.3f * r}},
                  fill);
    }
}

// turn shifts only the marks that belong to the skin, the blush and the tear. Sweat, stars and
// sparkles keep their places around the head.
void drawExtras(Sketch& s, Pt c, float r, const Mood& mood, float turn)
{
    const float o = turn * r * 0.25f;
    if (mood.blush)
        for (float side : {-1.0f, 1.0f}) s.disc({c.x + o + side * 0.5f * r, c.y + 0.25f * r}, 0.14f * r, kBlush, 0.6f);
    s.noOutline();
    if (mood.sweat) {
        // A drop at the left temple: a triangle for the point and a disc for the round end, nearly
        // equal in width so that they join into one shape.
        const Pt d{c.x - 0.85f * r, c.y - 0.35f * r};
        s.polygon({{d.x, d.y - 0.3f * r}, {d.x - 0.12f * r, d.y}, {d.x + 0.12f * r, d.y}}, kSweat);
        s.disc({d.x, d.y + 0.02f * r}, 0.125f * r, kSweat);
    }
    if (mood.tear) s.capsule({c.x + o - 0.35f * r, c.y + 0.1f * r}, {c.x + o - 0.38f * r, c.y + 0.45f * r}, 0.06f * r, kSweat);
    if (mood.stars)
        for (int i = 0; i < 3; ++i) {
            // Angles of 1.15, 1.5 and 1.85 pi put the stars at the upper left, the top and the
            // upper right; the middle one stands 1.1r above the centre.
            const float a = kPi * (1.15f + 0.35f * float(i));
            s.star({c.x + 1.15f * r * std::cos(a), c.y + 1.0f * r * std::sin(a) - 0.1f * r}, 0.2f * r, 0.08f * r, 5,
                   kGold);
        }
    if (mood.sparkles)
        for (float side : {-1.0f, 1.0f})
            s.star({c.x + side * 1.05f * r, c.y - 0.75f * r}, 0.16f * r, 0.05f * r, 4, {255, 250, 200});
}

} // namespace

// c and r describe the skull only; spikes, horns and antenna rise to about 1.45r and more, so
// leave room above. turn is 0 for a face seen from the front and grows as it turns to the right.
// The outline set by the caller is replaced, and none is left on at the end.
void drawHead(Sketch& s, Pt c, float r, Rgb fill, const std::string& character, const std::string& moodName, float turn)
{
    const Mood& mood = moodOf(moodName);
    const Rgb   rim = shade(fill, 0.65f);
    s.outline(rim, std::max(1.0f, kOutlineShare * r));
    // Has to come before the skull, which hides the roots of the mark.
    drawHeadMark(s, c, r, fill, character, turn);
    s.disc(c, r, fill);
    // The nose shows where the face turns.
    if (turn > 0.05f) s.disc({c.x + r * 0.92f, c.y + 0.1f * r}, 0.17f * r, fill);
    s.noOutline();

    const float o = turn * r * 0.3f;
    // Turning moves both eyes to the right and closer together. At a turn of 0.6 the shift is
    // 0.18r and the half distance 0.306r, so the eyes stand at -0.126r and 0.486r instead of 0.36r
    // to each side.
    const float ex = 0.36f * r * (1.0f - 0.25f * turn), ey = -0.05f * r;
    for (float side : {-1.0f, 1.0f}) {
        const Pt e{c.x + o + side * ex, c.y + ey};
        drawEye(s, e, r, mood.eyes, side < 0.0f, fill);
        // Brows: the inner end lower when angry, higher when worried.
        const float lift = mood.oneBrowUp && side > 0.0f ? 0.15f * r : 0.0f;
        // With r = 100 and brow = 1 the inner end lies 18 above the eye's centre and the outer end
        // 37.8, a frown; with brow = -1 they lie 42 and 28.2 above it, a worried look.
        const float inner = 0.12f * r * mood.brow;
        const Pt    in{e.x - side * 0.05f * r, e.y - 0.3f * r + inner - lift};
        const Pt    out{e.x + side * 0.22f * r, e.y - 0.33f * r - inner * 0.4f - lift};
        // Glowing eyes go without brows, so the brow value of such a mood has no effect.
        if (mood.eyes != Eyes::Glow) s.capsule(in, out, std::max(1.0f, 0.045f * r), shade(fill, 0.6f));
    }
    drawMouth(s, {c.x + o * 1.1f, c.y + 0.45f * r}, r, mood.mouth);
    drawHeadTop(s, c, r, fill, character, turn);
    drawExtras(s, c, r, mood, turn);
}

namespace {

// "<character> <mood> [room]": the look's words, and the pixels of room behind
// a portrait's figure (0 when the number is left out); false when a word is
// missing, or more follow, or the room is not a whole number below the width.
struct FaceLook {
    // Both stay empty when the text has too few words, which the drawing then reports as an
    // unknown character or mood.
    std::string character, mood;
    int         room = 0;
};
// Words read before a failure stay in look, and drawFaceShape draws from them even then. The room
// is only tested for being digits; comparing it with the width is left to the callers that know
// the width.
bool readFaceLook(const std::string& text, FaceLook& look)
{
    std::istringstream words(text);
    std::string        more;
    if (!(words >> look.character >> look.mood)) return false;
    if (words >> more) {
        if (more.find_first_not_of("0123456789") != std::string::npos) return false;
        look.room = std::atoi(more.c_str());
        if (words >> more) return false;
    }
    return true;
}

// Where a portrait of w x h pixels has its figure's head, the room left
// behind it (on the left: the figure turns to the right).
Pt portraitHeadCentre(float w, float h, float room, bool fists, float& r)
{
    const float figure = w - room;
    r = std::min(figure * 0.3f, h * (fists ? 0.17f : 0.19f));
    return {room + figure * 0.5f, h * (fists ? 0.33f : 0.04f) + r * (fists ? 0.0f : 1.45f)};
}

} // namespace

// Checks a look without drawing it: the words must parse, and both character and mood must be
// known.
bool isFaceLook(const std::string& text)
{
    FaceLook   look;
    const bool read = readFaceLook(text, look);
    const std::string& mood = look.mood;
    // Searches the table directly because moodOf would print a message and answer neutral for an
    // unknown name.
    const bool moodKnown = std::any_of(std::begin(kMoods), std::end(kMoods), [&](const Mood& m) { return mood == m.name; });
    return read && knownCharacter(look.character) && moodKnown;
}

// Gives the square around the skull that drawFaceShape will draw for the same size and text,
// without spikes, horns or nose. Returns false and leaves the four outputs untouched when the text
// does not parse or the room takes the whole width. Character and mood names are not checked.
bool portraitHead(float w, float h, const std::string& text, float& x0, float& y0, float& x1, float& y1)
{
    FaceLook look;
    if (!readFaceLook(text, look) || float(look.room) >= w) return false;
    float    r = 0.0f;
    const Pt c = portraitHeadCentre(w, h, float(look.room), look.mood == "celebrate", r);
    x0 = c.x - r;
    y0 = c.y - r;
    x1 = c.x + r;
    y1 = c.y + r;
    return true;
}

bool isFaceShape(const std::string& shape) { return shape == "face" || shape == "bust" || shape == "portrait"; }

// Draws even when the text is incomplete, after a message for an unknown character or mood. Any
// shape other than "face" and "bust" is laid out as a portrait, so isFaceShape should be asked
// first.
void drawFaceShape(Sketch& s, Rgb fill, const std::string& shape, const std::string& text)
{
    FaceLook look;
    readFaceLook(text, look);
    const std::string& character = look.character;
    const std::string& mood = look.mood;
    if (!knownCharacter(character)) std::fprintf(stderr, "datagen: no face look for \"%s\"\n", character.c_str());
    const float w = s.w(), h = s.h();
    if (shape == "face") {
        // The centre sits a little below the middle to make room for the head mark: in a 100 x 100
        // picture r is 36 and the centre is at 54, so horn tips at 1.45r end about 2 below the
        // top.
        const float r = std::min(w, h) * 0.36f;
        drawHead(s, {w * 0.5f, h * 0.54f}, r, fill, character, mood, 0.0f);
    } else if (shape == "bust") {
        const float r = std::min(w, h) * 0.27f;
        const Pt    c{w * 0.5f, h * 0.42f};
        s.outline(shade(fill, 0.65f), std::max(1.0f, kOutlineShare * r));
        drawBody(s, {c.x, c.y + 0.95f * r}, r, h, w * 0.72f, fill, character, false);
        drawHead(s, c, r, fill, character, mood, 0.0f);
    } else {
        // portraitHead makes the same test on the mood; the two must agree, or its square would
        // miss the drawn head.
        const bool  fists = mood == "celebrate";
        // Keeps at least one pixel of width for the figure, so the radius stays positive however
        // large the room is.
        const float room = std::min(float(look.room), w - 1.0f);
        float       r = 0.0f;
        const Pt    c = portraitHeadCentre(w, h, room, fists, r);
        s.outline(shade(fill, 0.65f), std::max(1.0f, kOutlineShare * r));
        // The body stands 0.1r behind the head, which leans it into the turn. Its width is limited
        // to 3.2r, so a wide picture with a small head does not get oversized shoulders.
        drawBody(s, {c.x - 0.1f * r, c.y + 0.95f * r}, r, h, std::min((w - room) * 0.8f, 3.2f * r), fill, character,
                 fists);
        drawHead(s, c, r, fill, character, mood, 0.6f);
    }
}

} // namespace datagen
