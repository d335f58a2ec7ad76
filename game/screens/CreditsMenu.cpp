/*
 * Builds the credits as one flat list of text, gap and image entries and scrolls it up the screen.
 * update moves the scroll offset with time and held input; render places the column by it and
 * fadeAlpha sets its brightness. Entry heights are summed once in the constructor, and that total
 * decides where the column comes to rest, when it fades and when the menu closes itself.
 */
#include "game/screens/CreditsMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/input/GameInput.h"
#include "game/input/KeyGlyphs.h"
#include "game/screens/MenuArt.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuStack.h"
#include "game/screens/MenuTransition.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int   kContinueText = 1;
constexpr float kColourAlpha = 0.9f;    // the lines are a little see-through
constexpr int   kEndingWorld = 3;       // the backdrop after the ending
constexpr float kEndingScroll = 3.0f;

// Font slot and size of each kind of line.
constexpr int   kHeavy = 1;
constexpr int   kRegular = 2;
constexpr float kTitleSize = 100.0f;
constexpr float kLeadSize = 64.0f;
constexpr float kLineSize = 40.0f;

// The studio's, the supporters' and the audio layer's marks.
constexpr const char* kSupportMark = "credits_support_mark";
constexpr const char* kAudioMark = "fmod";

// Teams of this project: the name line's size and the role texts.
struct TeamBlock {
    const char*      name;
    float            nameSize;
    std::vector<int> roles;
};

// Rows appear on screen in this order. Role ids may repeat between teams, as 212 does.
const TeamBlock kTeams[] = {
    {"The Engine Crew", kLeadSize, {210, 211, 212}},
    {"The Picture Crew", kLeadSize, {213}},
    {"The Level Crew", kLeadSize, {215, 212}},
    {"The Audio Crew", kLeadSize, {216, 217}},
    {"The Story Crew", kLeadSize, {218, 219}},
    {"The Music Crew", kLeadSize, {214, 220}},
    {"The Test Crew", kLineSize, {221}},
    {"The Release Crew", kLineSize, {222}},
};

const char* const kLocalisationLines[] = {
    "French, Italian and German: the Quelvaro translators",
    "Spanish and Brazilian Portuguese: the Quelvaro translators",
    "Russian: the Quelvaro translators",
    "Japanese, Korean and Chinese: the Quelvaro translators",
};
const char* const kFontLines[] = {"DejaVu Sans, DejaVu Sans Mono", "Noto Sans, Noto Sans CJK"};
const char* const kFontSourceLine = "From the Debian font packages";
const char* const kVoicePerformers[] = {"Synthesised voice A", "Synthesised voice B", "Synthesised voice C"};
// Runs parallel to kVoicePerformers: id i is the text put in brackets after performer i. The loop
// counts performers, so one added without an id here would read past the end of this array.
const int         kVoiceSpeakers[] = {232, 233, 234};
const char* const kThanksLines[] = {
    "Everyone who played the early builds", "GLFW", "tinyxml2", "libpng and zlib", "utf8proc",
    "FreeType", "HarfBuzz", "OpenAL Soft", "GoogleTest", "Xvfb", "Debian",
};
const char* const kPetLine = "The office cat";

} // namespace

CreditsEntry CreditsEntry::text(const std::string& words, int32_t fontSlot, float size)
{
    CreditsEntry entry;
    entry.kind = kindText;
    entry.line = words;
    entry.fontSlot = fontSlot;
    entry.size = size;
    return entry;
}

// The words are looked up now and stored, so a list already built keeps its language if the
// setting changes.
CreditsEntry CreditsEntry::localisedText(int textId, int32_t fontSlot, float size)
{
    return text(getText(textId), fontSlot, size);
}

CreditsEntry CreditsEntry::spacer(float height)
{
    CreditsEntry entry;
    entry.kind = kindSpacer;
    entry.spacerHeight = height;
    return entry;
}

// The height is taken from the region now, because the total is summed before anything is drawn. A
// missing region is logged and the entry still returned, so the rest of the list is unaffected.
CreditsEntry CreditsEntry::image(const std::string& region)
{
    CreditsEntry entry;
    entry.kind = kindImage;
    entry.region = region;
    if (const TextureRegion* found = menuRegion(region)) {
        entry.imageHeight = found->height;
    } else {
        logError("Credits: no region \"%s\", its image is left out", region.c_str());
    }
    return entry;
}

// The constructor and render both use this height, so the summed total matches the layout; an
// unknown kind takes no room.
float CreditsEntry::height() const
{
    switch (kind) {
    case kindText: return size;
    case kindSpacer: return spacerHeight;
    case kindImage: return imageHeight;
    default: return 0.0f;
    }
}

std::vector<CreditsEntry> buildCreditsEntries()
{
    std::vector<CreditsEntry> e;
    e.push_back(CreditsEntry::text(gameTitle, kHeavy, kTitleSize));
    e.push_back(CreditsEntry::localisedText(209, kRegular, kLineSize));
    e.push_back(CreditsEntry::spacer(72.0f));
    for (size_t i = 0; i < std::size(kTeams); ++i) {
        e.push_back(CreditsEntry::text(kTeams[i].name, kHeavy, kTeams[i].nameSize));
        for (int role : kTeams[i].roles) e.push_back(CreditsEntry::localisedText(role, kRegular, kLineSize));
        // Teams 0 to 6 are followed by a gap of 36, the last one, team 7, by 72 to close the
        // block.
        e.push_back(CreditsEntry::spacer(i + 1 == std::size(kTeams) ? 72.0f : 36.0f));
    }
    e.push_back(CreditsEntry::localisedText(223, kRegular, kLineSize));
    e.push_back(CreditsEntry::spacer(18.0f));
    e.push_back(CreditsEntry::image(kSupportMark));
    e.push_back(CreditsEntry::spacer(72.0f));

    e.push_back(CreditsEntry::localisedText(224, kHeavy, kLineSize));
    for (const char* line : kLocalisationLines) e.push_back(CreditsEntry::text(line, kRegular, kLineSize));
    e.push_back(CreditsEntry::spacer(36.0f));

    e.push_back(CreditsEntry::localisedText(225, kHeavy, kLineSize));
    for (const char* line : kFontLines) e.push_back(CreditsEntry::text(line, kRegular, kLineSize));
    e.push_back(CreditsEntry::spacer(18.0f));
    e.push_back(CreditsEntry::text(kFontSourceLine, kRegular, kLineSize));
    e.push_back(CreditsEntry::spacer(18.0f));
    e.push_back(CreditsEntry::localisedText(226, kRegular, kLineSize));
    e.push_back(CreditsEntry::spacer(36.0f));

    e.push_back(CreditsEntry::localisedText(227, kHeavy, kLineSize));
    for (size_t i = 0; i < std::size(kVoicePerformers); ++i) {
        const std::string line = std::string(kVoicePerformers[i]) + " (" + getText(kVoiceSpeakers[i]) + ")";
        e.push_back(CreditsEntry::text(line, kRegular, kLineSize));
    }
    e.push_back(CreditsEntry::spacer(36.0f));

    e.push_back(CreditsEntry::localisedText(228, kHeavy, kLineSize));
    for (const char* line : kThanksLines) e.push_back(CreditsEntry::text(line, kRegular, kLineSize));
    e.push_back(CreditsEntry::spacer(36.0f));

    e.push_back(CreditsEntry::localisedText(229, kHeavy, kLineSize));
    e.push_back(CreditsEntry::text(kPetLine, kRegular, kLineSize));
    e.push_back(CreditsEntry::spacer(72.0f));

    e.push_back(CreditsEntry::localisedText(230, kRegular, kLineSize));
    e.push_back(CreditsEntry::spacer(18.0f));
    e.push_back(CreditsEntry::image(kAudioMark));
    e.push_back(CreditsEntry::spacer(72.0f));
    // With the 72 before it this leaves 504 units empty, setting the closing line apart.
    e.push_back(CreditsEntry::spacer(432.0f));
    e.push_back(CreditsEntry::localisedText(231, kRegular, kLineSize));
    return e;
}

CreditsMenu::CreditsMenu(bool afterEnding)
    : Menu(kId), entries_(buildCreditsEntries()), afterEnding_(afterEnding)
{
    for (const CreditsEntry& entry : entries_) totalHeight_ += entry.height();
}

CreditsMenu* createCreditsMenu(bool afterEnding) { return new CreditsMenu(afterEnding); }

// Brightness follows the scroll offset, not time, so scrolling back near either end retraces the
// fade. It reaches 0 at totalHeight_ + kRunOut, the point past which update closes the menu, so a
// list that runs out has already faded.
float CreditsMenu::fadeAlpha() const
{
    const float end = totalHeight_ + kRunOut;
    if (scroll_ < kFade) return inverseLerp(scroll_, 0.0f, kFade);
    if (scroll_ >= end) return 0.0f;
    if (scroll_ >= end - kFade) return 1.0f - inverseLerp(scroll_, end - kFade, end);
    return 1.0f;
}

void CreditsMenu::update(float dt, MenuInput& input)
{
    // Once closing, a further update must not pop again, which would take the menu below as well.
    if (closing_) return;
    scroll_ += dt * kScrollSpeed;
    const GameInput game = pollGameInput();
    scroll_ += game.direction.y * kHeldSpeed * dt;
    scroll_ = std::max(scroll_, 0.0f);
    if (input.confirm || scroll_ > totalHeight_ + kRunOut) {
        closing_ = true;
        owner()->pop(true);
        if (input.confirm) Audio::playUiSound(Audio::uiConfirm);
    }
}

void CreditsMenu::render(SpriteBatch& batch, const MenuTransition* transition)
{
    // The credits use the upper half of the transition: at 0.75, a is 0.5.
    const float a = inverseLerp(menuTransitionAlpha(this, transition, 1.0f), 0.5f, 1.0f);
    // The column moves up until its bottom edge reaches kRestBottom; from there the max holds it,
    // so the last line stands still while the offset runs on into the fade.
    const Vec2  origin{kLeft, std::round(std::max(kStartTop - scroll_, kRestBottom - totalHeight_))};
    const Colour colour = whiteAlpha(fadeAlpha() * a * kColourAlpha);
    float y = 0.0f;
    for (const CreditsEntry& entry : entries_) {
        const Vec2  p = origin + Vec2{0.0f, y};
        const float h = entry.height();
        y += h;
        if (p.y + h < 0.0f || p.y > kVirtualHeight) continue;
        if (entry.kind == CreditsEntry::kindText) {
            drawText(&batch, entry.line, p, entry.fontSlot, entry.size, 0, colour);
        } else if (entry.kind == CreditsEntry::kindImage) {
            if (const TextureRegion* region = menuRegion(entry.region)) batch.drawRegionAt(*region, p, colour);
        }
    }
    // The prompt takes a without the scroll fade, so it stays readable when the list is dark.
    drawCentredPrompt(batch, a, getText(kContinueText), promptConfirm);
}

void CreditsMenu::backgroundState(MenuBackdrop& out) const
{
    out.showCharacter = true;
    // Outside the ending, world and scroll stay as the caller passed them.
    if (afterEnding_) {
        out.world = kEndingWorld;
        out.scroll = kEndingScroll;
    }
}
