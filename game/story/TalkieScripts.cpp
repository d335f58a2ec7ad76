/*
 * Builds the dialogue tables during static initialisation: four scenes before the bosses and one
 * list of one-liners for the levels. Small helpers keep the rows short by making the actors,
 * filling in the English text from its id and putting an empty line at both ends of a table. The
 * finished tables are constant, and lookups hand out pointers into them. Static initialisers in
 * other source files must not rely on these tables, as they may run first.
 */
#include "game/story/TalkieScripts.h"

#include "game/tables/TextTables.h"

namespace {

// The actor helpers fix the spelling of the names, which displayName compares exactly; a mistyped
// helper fails to compile, whereas a mistyped name would show the hidden label. hiddenZid keeps
// the name "zid" and sets only the flag, so code that goes by the name treats both alike, while
// operator== tells them apart.
TalkieActor dodov(const char* mood) { return TalkieActor("dodov", mood); }
TalkieActor zid(const char* mood) { return TalkieActor("zid", mood); }
// Zid before the first scene reveals who is behind the robots.
TalkieActor hiddenZid(const char* mood) { return TalkieActor("zid", mood, true); }
TalkieActor reruvu(const char* mood) { return TalkieActor("reruvu", mood); }
// Must stay above the tables: objects in one source file are initialised in order of definition,
// and the rows copy this one.
const TalkieActor nobody;

// The flags are separate bits (1, 2 and 4), so a row can combine them with |.
constexpr int32_t kNoFlags = 0;
constexpr int32_t kShake = kTalkieFlagShake;
constexpr int32_t kSmall = kTalkieFlagSmallText;
constexpr int32_t kCosmic = kTalkieFlagCosmic;

// The order differs from makeTalkieLine: the text id comes first and the speaker second. Both are
// int32_t, so swapping them would still compile. The row with id 237 and speaker 1 puts dodov in
// slot 0 and the hidden zid in slot 1, and slot 1 speaks. Each scene row must name a filled slot
// as its speaker, as all of them do now.
TalkieLine line(int32_t textId, int32_t speaker, const TalkieActor& left, const TalkieActor& right,
                const char* musicMood, int32_t flags)
{
    // The id indexes the English table directly and unchecked, so it must lie inside it. The
    // literal is stored in the line and counts in comparisons, but text() returns it only for id
    // 0, which no row uses.
    return makeTalkieLine(left, right, speaker, kUiTextEnLiterals[textId], textId, musicMood, flags);
}

// The dialogue between the two sentinels.
std::vector<TalkieLine> withSentinels(std::vector<TalkieLine> dialogue)
{
    // A default line has two empty slots and text id 0, so it shows nobody and says nothing. The
    // 12 rows of "preboss1" become 14 lines, with the spoken ones at indices 1 to 12; code that
    // walks a table by index must allow for this shift.
    dialogue.insert(dialogue.begin(), TalkieLine());
    dialogue.push_back(TalkieLine());
    return dialogue;
}

// Slot 0 holds the speaker, even when it is zid or reruvu, who stand in slot 1 in the scenes. Slot
// 1 carries the level id as its name, which is what findLevelOneLiner compares: "1_2" finds the
// row with id 291.
TalkieLine oneLiner(const char* levelId, int32_t textId, const TalkieActor& speaker)
{
    return makeTalkieLine(speaker, TalkieActor(levelId, ""), 0, kUiTextEnLiterals[textId], textId, "", kNoFlags);
}

} // namespace

// clang-format off
const std::vector<TalkieScript> kTalkieScripts = {
    {"preboss1", "talkie_bg_world1", withSentinels({
        line(236, 0, dodov("angry"),     nobody,              "normal", kNoFlags),
        line(237, 1, dodov("angry"),     hiddenZid("cosmic"), "cosmic", kShake),
        line(238, 0, dodov("confused"),  hiddenZid("cosmic"), "cosmic", kNoFlags),
        line(239, 1, dodov("confused"),  hiddenZid("cosmic"), "cosmic", kShake),
        line(240, 1, dodov("confused"),  hiddenZid("happy"),  "normal", kNoFlags),
        line(241, 0, dodov("angry"),     nobody,              "normal", kNoFlags),
        line(242, 1, dodov("angry"),     reruvu("worried"),   "normal", kNoFlags),
        line(243, 1, dodov("angry"),     zid("happy"),        "normal", kNoFlags),
        line(244, 1, dodov("angry"),     reruvu("happy"),     "normal", kNoFlags),
        line(245, 0, dodov("exhausted"), reruvu("happy"),     "normal", kNoFlags),
        line(246, 1, dodov("exhausted"), zid("angry2"),       "none",   kShake),
        line(247, 0, dodov("confused"),  nobody,              "none",   kNoFlags),
    })},
    {"preboss2", "talkie_bg_world2", withSentinels({
        line(248, 1, nobody,             zid("angry"),        "normal", kNoFlags),
        line(249, 0, dodov("confident"), zid("angry"),        "normal", kNoFlags),
        line(250, 1, dodov("confident"), zid("eyeroll"),      "normal", kNoFlags),
        line(251, 0, dodov("flirty"),    zid("eyeroll"),      "normal", kNoFlags),
        line(252, 1, dodov("flirty"),    zid("angry"),        "normal", kNoFlags),
        line(253, 1, nobody,             zid("cosmic"),       "cosmic", kCosmic),
        line(254, 1, nobody,             zid("cosmic"),       "cosmic", kCosmic),
        line(255, 1, nobody,             zid("cosmic"),       "cosmic", kCosmic),
        line(256, 0, dodov("eyeroll"),   zid("cosmic"),       "none",   kNoFlags),
        line(257, 1, dodov("eyeroll"),   zid("cosmic"),       "none",   kNoFlags),
        line(258, 1, dodov("neutral"),   zid("angry"),        "normal", kShake),
        line(259, 1, dodov("neutral"),   zid("angry"),        "normal", kNoFlags),
        line(260, 1, nobody,             zid("angry"),        "normal", kNoFlags),
        line(261, 1, nobody,             zid("bashful"),      "normal", kSmall),
    })},
    {"preboss3", "talkie_bg_world3", withSentinels({
        line(262, 0, dodov("angry"),     nobody,              "normal", kNoFlags),
        line(263, 1, dodov("angry"),     zid("happy"),        "normal", kNoFlags),
        line(264, 1, dodov("exhausted"), reruvu("happy"),     "normal", kNoFlags),
        line(265, 0, dodov("confused"),  nobody,              "normal", kNoFlags),
        line(266, 1, dodov("confused"),  zid("angry"),        "normal", kSmall),
        line(267, 0, dodov("neutral"),   zid("angry"),        "normal", kNoFlags),
        line(268, 1, dodov("neutral"),   zid("angry"),        "none",   kShake),
        line(269, 1, dodov("neutral"),   zid("angry"),        "none",   kShake),
        line(270, 0, dodov("concerned"), zid("angry"),        "none",   kNoFlags),
        line(271, 1, dodov("worried"),   zid("confident"),    "normal", kShake),
        line(272, 0, dodov("flirty"),    zid("confident"),    "normal", kNoFlags),
        line(273, 1, dodov("flirty"),    zid("bashful"),      "normal", kNoFlags),
        line(274, 1, dodov("flirty"),    zid("angry"),        "normal", kNoFlags),
        line(275, 1, dodov("flirty"),    zid("angry2"),       "none",   kShake),
        line(276, 0, dodov("eyeroll"),   nobody,              "none",   kSmall),
    })},
    {"preboss4", "talkie_bg_world4", withSentinels({
        line(277, 0, dodov("concerned"), nobody,              "sad",    kNoFlags),
        line(278, 1, dodov("concerned"), zid("sad"),          "sad",    kSmall),
        line(279, 1, nobody,             reruvu("worried"),   "sad",    kNoFlags),
        line(280, 1, dodov("concerned"), zid("sad"),          "sad",    kNoFlags),
        line(281, 1, dodov("concerned"), zid("sad"),          "sad",    kNoFlags),
        line(282, 0, dodov("confused"),  zid("sad"),          "sad",    kNoFlags),
        line(283, 0, dodov("confused"),  zid("sad"),          "sad",    kNoFlags),
        line(284, 0, dodov("neutral"),   zid("sad"),          "sad",    kNoFlags),
        line(285, 0, dodov("concerned"), zid("sad"),          "sad",    kNoFlags),
        line(286, 1, dodov("worried"),   zid("angry"),        "none",   kShake),
        line(287, 1, dodov("worried"),   zid("angry2"),       "none",   kShake),
        line(288, 0, dodov("exhausted"), nobody,              "none",   kNoFlags),
    })},
};

// The 21 rows become 23 entries with the two empty lines. The search takes the first match, so a
// second row for the same level would never be reached. Levels before "1_boss" use hiddenZid,
// because zid is first named in the "preboss1" scene.
const std::vector<TalkieLine> kLevelOneLiners = withSentinels({
    oneLiner("0_tutorial", 289, dodov("confident")),
    oneLiner("1_1",        290, dodov("angry")),
    oneLiner("1_2",        291, hiddenZid("angry")),
    oneLiner("1_3",        292, reruvu("worried")),
    oneLiner("1_4",        293, hiddenZid("confident")),
    oneLiner("1_boss",     294, dodov("worried")),
    oneLiner("2_1",        295, zid("angry2")),
    oneLiner("2_2",        296, dodov("angry")),
    oneLiner("2_3",        297, dodov("confident")),
    oneLiner("2_4",        298, dodov("confident")),
    oneLiner("2_boss",     299, dodov("confident")),
    oneLiner("3_1",        300, zid("angry")),
    oneLiner("3_2",        301, dodov("worried")),
    oneLiner("3_3",        302, zid("angry")),
    oneLiner("3_4",        303, dodov("exhausted")),
    oneLiner("3_boss",     304, dodov("exhausted")),
    oneLiner("4_1",        305, dodov("confident")),
    oneLiner("4_2",        306, dodov("confident")),
    oneLiner("4_3",        307, dodov("concerned")),
    oneLiner("4_4",        308, dodov("neutral")),
    oneLiner("4_boss",     309, dodov("neutral")),
});
// clang-format on

const TalkieScript* findTalkieScript(const std::string& name)
{
    // The loop variable must stay a reference: the address returned has to be that of the table's
    // entry, not of a copy that dies with the loop. Callers do not own the result and must handle
    // null for an unknown name.
    for (const TalkieScript& script : kTalkieScripts)
        if (script.name == name) return &script;
    return nullptr;
}
