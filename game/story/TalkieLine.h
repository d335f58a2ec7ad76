#pragma once
// One line of the story's dialogue: who stands in the two portrait slots, who
// speaks, the text id of the words, the music mood the line asks for and its
// effect flags. The pre-boss scripts and the per-level one-liners are tables of
// these (game/story/TalkieScripts.h); the talkie view plays a copy of a script
// and the level-clear tally shows a one-liner.

#include <cstdint>
#include <string>

// Effect flags of a line; the talkie view gives them their look.
inline constexpr int32_t kTalkieFlagShake = 1;     // the scene shakes, with a sound
inline constexpr int32_t kTalkieFlagSmallText = 2; // mumbled: smaller text
inline constexpr int32_t kTalkieFlagCosmic = 4;    // the dark cosmic veil rises

// Speaker labels (text ids).
inline constexpr int kTextSpeakerDodov = 232;
inline constexpr int kTextSpeakerZid = 233;
inline constexpr int kTextSpeakerReruvu = 234;
inline constexpr int kTextSpeakerHidden = 235; // "???"

// One portrait slot. An empty name leaves the slot empty.
struct TalkieActor {
    std::string name;             // "dodov", "zid" or "reruvu"; a level id in a one-liner's slot 1
    std::string mood;             // portrait and voice variant
    bool        hideName = false; // the label reads "???" instead of the name

    TalkieActor() = default;
    TalkieActor(std::string name, std::string mood, bool hideName = false);

    // The speaker label in the current language.
    std::string displayName() const;
    bool        operator==(const TalkieActor& other) const;
};

struct TalkieLine {
    TalkieActor actors[2];          // slot 0 left, slot 1 right (drawn mirrored)
    int32_t     speaker = 0;        // the slot that speaks
    std::string englishLine;        // shown only when textId is 0
    int32_t     textId = 0;
    std::string musicMood = "none"; // "none", "normal", "cosmic" or "sad"; empty in one-liners
    int32_t     flags = 0;          // kTalkieFlag...

    // The words in the current language (englishLine when there is no text id).
    std::string text() const;
    bool        operator==(const TalkieLine& other) const;
};

TalkieLine makeTalkieLine(const TalkieActor& actor0, const TalkieActor& actor1, int32_t speaker,
                          std::string englishLine, int32_t textId, std::string musicMood, int32_t flags);
TalkieLine copyTalkieLine(const TalkieLine& line);
