/*
 * Builds and compares dialogue lines and looks up their words. Labels and texts go through getText
 * on each call, so a stored line does not hold on to a label from an earlier lookup.
 */
#include "game/story/TalkieLine.h"

#include "game/text/TextLookup.h"

TalkieActor::TalkieActor(std::string name, std::string mood, bool hideName)
    : name(std::move(name)), mood(std::move(mood)), hideName(hideName)
{
}

std::string TalkieActor::displayName() const
{
    // The hidden label is also the fallback: a name other than the three below, such as a level id
    // in slot 1, gets it too.
    int id = kTextSpeakerHidden;
    if (!hideName) {
        if (name == "dodov") id = kTextSpeakerDodov;
        else if (name == "zid") id = kTextSpeakerZid;
        else if (name == "reruvu") id = kTextSpeakerReruvu;
    }
    return getText(id);
}

bool TalkieActor::operator==(const TalkieActor& other) const
{
    return name == other.name && mood == other.mood && hideName == other.hideName;
}

std::string TalkieLine::text() const { return textId != 0 ? getText(textId) : englishLine; }

// Compares every field, the silent slot included. A field added to the struct must be added here,
// or lines that differ only in it would count as equal.
bool TalkieLine::operator==(const TalkieLine& other) const
{
    return actors[0] == other.actors[0] && actors[1] == other.actors[1] && speaker == other.speaker &&
           englishLine == other.englishLine && textId == other.textId && musicMood == other.musicMood &&
           flags == other.flags;
}

TalkieLine makeTalkieLine(const TalkieActor& actor0, const TalkieActor& actor1, int32_t speaker,
                          std::string englishLine, int32_t textId, std::string musicMood, int32_t flags)
{
    TalkieLine line;
    line.actors[0] = actor0;
    line.actors[1] = actor1;
    line.speaker = speaker;
    line.englishLine = std::move(englishLine);
    line.textId = textId;
    line.musicMood = std::move(musicMood);
    line.flags = flags;
    return line;
}

TalkieLine copyTalkieLine(const TalkieLine& line) { return line; }
