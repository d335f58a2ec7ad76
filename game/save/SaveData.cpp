/*
 * Reads the save file into a SaveData, keeps track of changes to it and writes it back as XML.
 * loadSaveFile fetches the bytes and passes them to fromText, which starts from the defaults,
 * overwrites what the text supplies and repairs values out of range. Setters raise a dirty level
 * when a value really changes, and flushSaveData writes through toText only when that level is
 * above 0. File-level pointers hold the game's rules, the target for notes and the current data,
 * so setSaveRules has to run before loading for the rule checks to apply.
 */
#include "game/save/SaveData.h"

#include <tinyxml2.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/save/LevelGrade.h"
#include "platform/os/SafeFile.h"

#include <unistd.h>

namespace fs = std::filesystem;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

constexpr int32_t kVolumeMax = 10;          // volume steps of the options menu
constexpr int32_t kScreenshakeMax = 10;     // screen-shake steps of the options menu
constexpr int32_t kMinWindowWidth = 640;    // pixels; smaller windows cannot show the menus
constexpr int32_t kMinWindowHeight = 360;   // pixels
constexpr int32_t kMaxWindowSide = 16384;   // pixels; beyond any monitor and GL texture size
constexpr int32_t kFallbackWindowWidth = 1280;  // pixels: the display menu's smallest mode
constexpr int32_t kFallbackWindowHeight = 720;  // pixels

// ---- what reading found ---------------------------------------------------------

// Where the lines about repaired values go while a text is read: the report's
// notes (the loader says them once per file text), else the log at once.
std::vector<std::string>* gNotes = nullptr;

// The format attribute makes the compiler check the arguments against the format string, as it
// does for printf, so a wrong type in a call below is reported at build time.
void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
void note(const char* format, ...)
{
    // vsnprintf cuts a longer message at 511 characters plus the zero byte, so a huge value quoted
    // from the file cannot overrun the buffer.
    char    line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // The finished line is passed to the log as an argument to "%s", because it may quote file
    // text that contains percent signs.
    if (gNotes)
        gNotes->push_back(line);
    else
        logError("%s", line);
}

// ---- text to numbers ------------------------------------------------------

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Decimal integer text, whitespace around it allowed, nothing else; false when
// it does not parse or does not fit 32 bits.
bool parseInt32(const char* text, int32_t& out)
{
    if (!text) return false;
    while (isSpace(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    if (*text < '0' || *text > '9') return false;
    int64_t value = 0;
    while (*text >= '0' && *text <= '9') {
        value = value * 10 + (*text++ - '0');
        // The bound is one above INT32_MAX so that the digits of "-2147483648" get through; the
        // sign is applied later and the final range check rejects the positive 2147483648.
        // Stopping here also keeps the 64-bit sum from overflowing on a long run of digits.
        if (value > int64_t(INT32_MAX) + 1) return false;
    }
    while (isSpace(*text)) ++text;
    if (*text != '\0') return false;
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return false;
    out = int32_t(value);
    return true;
}

// The C library's reading of a 64-bit decimal (leading spaces, a sign, digits up
// to the first other character, 0 when there are none), saturating instead of
// overflowing.
int64_t leadingInt64(const char* text)
{
    if (!text) return 0;
    while (isSpace(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    uint64_t value = 0;
    // The negative limit is one larger, since INT64_MIN lies one further from zero than INT64_MAX
    // does.
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    while (*text >= '0' && *text <= '9') {
        const unsigned digit = unsigned(*text++ - '0');
        // Tests value * 10 + digit > limit without computing the product, which could wrap. With
        // the positive limit 9223372036854775807 and value 922337203685477580, a digit 7 still
        // fits, but for a digit 8 the right side is 922337203685477579, so the result becomes the
        // limit.
        if (value > (limit - digit) / 10) {
            value = limit;
            while (*text >= '0' && *text <= '9') ++text;
            break;
        }
        value = value * 10 + digit;
    }
    // The magnitude of INT64_MIN does not fit in int64_t, so it is returned directly instead of
    // being converted and negated.
    if (negative) return value == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(value);
    return int64_t(value);
}

// "1"/"0" (any integer: non-zero is true) or "true"/"false".
bool parseBool(const char* text, bool& out)
{
    if (!text) return false;
    int32_t number = 0;
    if (parseInt32(text, number)) {
        out = number != 0;
        return true;
    }
    if (std::strcmp(text, "true") == 0) {
        out = true;
        return true;
    }
    if (std::strcmp(text, "false") == 0) {
        out = false;
        return true;
    }
    return false;
}

// A missing attribute and an empty one both come back as "", which spares callers the null pointer
// that Attribute returns for a missing name.
std::string attributeText(const XMLElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// A missing or unreadable flag counts as false, with no note and no repair.
bool attributeBool(const XMLElement* element, const char* name)
{
    bool value = false;
    return parseBool(element->Attribute(name), value) && value;
}

// The field must already hold its default, because it is changed only when the element exists and
// parses. A missing or empty element keeps the default silently; other text that does not parse
// keeps it with a note, but does not count as a repair.
void readInt(const XMLElement* root, const char* name, int32_t& field)
{
    const XMLElement* element = root->FirstChildElement(name);
    if (!element) return;
    int32_t value = 0;
    if (parseInt32(element->GetText(), value))
        field = value;
    else if (element->GetText())
        note("Save file: <%s> has \"%s\", not a number; using %d", name, element->GetText(), field);
}

// Follows readInt's rules for flags: the field keeps its default unless the element holds a
// readable flag, and only unreadable text is noted.
void readBool(const XMLElement* root, const char* name, bool& field)
{
    const XMLElement* element = root->FirstChildElement(name);
    if (!element) return;
    bool value = false;
    if (parseBool(element->GetText(), value))
        field = value;
    else if (element->GetText())
        note("Save file: <%s> has \"%s\", not a flag; using %d", name, element->GetText(), int(field));
}

// Adds to the map by each item's "name", whatever the item's tag is. When a name occurs twice the
// last item wins.
void readFlagMap(const XMLElement* root, const char* name, std::map<std::string, bool>& map)
{
    const XMLElement* list = root->FirstChildElement(name);
    if (!list) return;
    for (const XMLElement* item = list->FirstChildElement(); item; item = item->NextSiblingElement())
        map[attributeText(item, "name")] = attributeBool(item, "value");
}

// Stores flags as 1 and 0, which attributeBool reads back; false entries are written too, so the
// map returns with the same keys.
void writeFlagMap(XMLElement* root, const char* name, const std::map<std::string, bool>& map)
{
    XMLElement* list = root->InsertNewChildElement(name);
    for (const auto& [itemName, value] : map) {
        XMLElement* item = list->InsertNewChildElement("item");
        item->SetAttribute("name", itemName.c_str());
        item->SetAttribute("value", value ? 1 : 0);
    }
}

// One character per flag, in order: "101" gives true, false, true. A character other than '1'
// counts as false, so the length of the text is kept even when it holds something odd.
std::vector<bool> flagsFromText(const std::string& text)
{
    std::vector<bool> flags;
    for (char c : text) flags.push_back(c == '1');
    return flags;
}

std::string flagsToText(const std::vector<bool>& flags)
{
    std::string text;
    for (bool flag : flags) text += flag ? '1' : '0';
    return text;
}

// Keeps one value inside [low, high], logging the fix.
int32_t clampSetting(const char* name, int32_t value, int32_t low, int32_t high, int32_t& repairs)
{
    if (value >= low && value <= high) return value;
    const int32_t fixed = value < low ? low : high;
    note("Save file: %s %d is out of range %d..%d; using %d", name, value, low, high, fixed);
    ++repairs;
    return fixed;
}

const char* statusText(SaveTextStatus status)
{
    switch (status) {
    case SaveTextStatus::ok: return "ok";
    case SaveTextStatus::notXml: return "not well-formed XML";
    case SaveTextStatus::noRoot: return "no <savedata> element";
    case SaveTextStatus::noVersion: return "no usable <version>";
    case SaveTextStatus::oldVersion: return "a version older than this game reads";
    }
    return "unknown";
}

// ---- level records --------------------------------------------------------------

const SaveRules* gRules = nullptr;

// "0", "1", "true" or "false" only: any other text is damage, not a flag.
bool strictFlag(const char* text, bool& out)
{
    if (!text) return false;
    for (const char* word : {"0", "false"})
        if (std::strcmp(text, word) == 0) return !(out = false);
    for (const char* word : {"1", "true"})
        if (std::strcmp(text, word) == 0) return (out = true);
    return false;
}

} // namespace

// One "level" element into the data's records: a level of the list with each
// value in range, or (another id) kept aside as read.
void SaveData::readLevelRecord(const XMLElement* level, SaveData& data, int32_t& repairs)
{
    const std::string id = attributeText(level, "name");
    LevelRecord       record;
    record.score = leadingInt64(level->Attribute("score"));
    record.rank = rankFromText(attributeText(level, "rank"));
    int32_t frames = 0;
    // Text that is missing, not a number or too large for 32 bits leaves the record's initial
    // frames value in place, without a note or a repair.
    if (parseInt32(level->Attribute("frames"), frames)) record.frames = frames;
    record.perfectCombo = flagsFromText(attributeText(level, "perfectCombo"));
    const char* complete = level->Attribute("complete");
    // A missing attribute is acceptable and leaves the flag at its initial value; only text that
    // is present but unreadable is reported further down.
    const bool  completeOk = !complete || strictFlag(complete, record.complete);
    record.uploadScoreLaterHash = attributeText(level, "uploadScoreLaterHash");

    // Leaves before the range checks, so a record for an unknown id goes back into the file with
    // the values read here. No repair is counted, so such a record alone does not mark the data as
    // changed. Without an isLevel rule, every id is taken as a level.
    if (gRules && gRules->isLevel && !gRules->isLevel(id)) {
        note("Save file: \"%s\" is not a level of this game; its record stays in the file but is not used",
             id.c_str());
        data.otherLevels_[id] = record;
        return;
    }
    const char* name = id.c_str();
    // The fixed value has to be worked out before record.score is overwritten, since the note
    // shows both the old and the new number.
    if (record.score < 0 || record.score > kScoreCeiling) {
        const int64_t fixed = record.score < 0 ? 0 : kScoreCeiling;
        note("Save file: level %s score %lld is out of range 0..%lld; using %lld", name,
             static_cast<long long>(record.score), static_cast<long long>(kScoreCeiling), static_cast<long long>(fixed));
        record.score = fixed;
        ++repairs;
    }
    if (record.frames < 0) {
        note("Save file: level %s frames %d is below 0; using 0", name, record.frames);
        record.frames = 0;
        ++repairs;
    }
    if (!completeOk) {
        note("Save file: level %s complete \"%s\" is not a flag; using 0", name, complete);
        ++repairs;
    }
    // -1 stands for "no limit known" and skips the check. With a limit of 3 and the text "11011",
    // the first three flags stay and the record holds true, true, false.
    const int32_t arenas = gRules && gRules->arenaStages ? gRules->arenaStages(id) : -1;
    if (arenas >= 0 && record.perfectCombo.size() > size_t(arenas)) {
        note("Save file: level %s has %zu perfect-combo flags, more than its arena stages (%d); the rest dropped", name,
             record.perfectCombo.size(), arenas);
        record.perfectCombo.resize(size_t(arenas));
        ++repairs;
    }
    // Runs after the score has been brought into range, so the hash is compared with the score
    // that would actually be uploaded. Clearing the hash is enough to cancel the upload, because
    // pendingUploads picks records by a non-empty hash; the score itself stays.
    if (!record.uploadScoreLaterHash.empty() && gRules && gRules->isOwnHash &&
        !gRules->isOwnHash(id, record.score, record.uploadScoreLaterHash)) {
        note("Save file: level %s pending score %lld does not match its hash; it will not be uploaded", name,
             static_cast<long long>(record.score));
        record.uploadScoreLaterHash.clear();
        ++repairs;
    }
    // A level listed twice in the file ends with its last record, since assignment replaces the
    // earlier one.
    data.levels_[id] = record;
}

void setSaveRules(const SaveRules* rules) { gRules = rules; }

namespace {

// ---- files ----------------------------------------------------------------

// Whether the last save failed: a run of failures is logged once, at its first.
bool failingWrites = false;

// The flag is cleared by writeSaveFile on its next success, so a later run of failures gets a log
// line of its own.
void reportWriteFailure(const std::string& message)
{
    if (failingWrites) return;
    failingWrites = true;
    logError("%s; tried again until it succeeds", message.c_str());
}

// Moves a save file the game cannot use aside to a free "savedata.xml.bad"
// name before the next save replaces it, so the player's progress can be
// recovered. Moving (not copying) means a second load in the same start finds
// no file and takes the defaults without another copy; a kept file is never
// overwritten.
SaveFileNotice gNotice; // of the last load that found the file unreadable

void moveUnreadableAside(const std::string& path, const char* why)
{
    std::string error;
    const std::string aside = os::moveAside(path, error);
    gNotice.damaged = true;
    // Keeps only the file name. When the path has no slash, find_last_of gives npos and adding 1
    // wraps to 0, so the whole text is taken; an empty path, meaning the move failed, therefore
    // stays empty.
    gNotice.keptAs  = aside.substr(aside.find_last_of('/') + 1);
    if (aside.empty())
        logError("Save file %s cannot be read (%s), and it could not be kept aside (%s); it will be replaced by the "
                 "next save",
                 path.c_str(), why, error.c_str());
    else
        logError("Save file %s cannot be read (%s); starting from the defaults, the old file is kept as %s",
                 path.c_str(), why, aside.c_str());
}

} // namespace

// ---- LevelRecord ------------------------------------------------------------

LevelRecord LevelRecord::withValues(int64_t score, int32_t rank, int32_t frames, const std::vector<bool>& perfectCombo,
                                    bool complete, const std::string& hash)
{
    LevelRecord record;
    record.score = score;
    record.rank = rank;
    record.frames = frames;
    record.perfectCombo = perfectCombo;
    record.complete = complete;
    record.uploadScoreLaterHash = hash;
    return record;
}

// A completed run beats an uncompleted one whatever the scores are. In the other cases the score
// must be strictly higher, so an equal score does not count as better.
bool LevelRecord::isBetterThan(const LevelRecord& other) const
{
    if (complete && !other.complete) return true;
    return score > other.score;
}

bool LevelRecord::operator==(const LevelRecord& o) const
{
    return score == o.score && rank == o.rank && frames == o.frames && perfectCombo == o.perfectCombo &&
           complete == o.complete && uploadScoreLaterHash == o.uploadScoreLaterHash;
}

// ---- SaveData ---------------------------------------------------------------

SaveData::SaveData() { setDefaults(); }

// fromText relies on these values for whatever the text does not supply, so a new field needs its
// default here. A width and height of 0 mean that no size has been chosen, which is why fullscreen
// starts as true. The dirty level is not touched.
void SaveData::setDefaults()
{
    version_ = kSaveDataVersion;
    showTips_ = true;
    screenshake_ = 10;
    flashingEffects_ = true;
    screenWidth_ = 0;
    screenHeight_ = 0;
    fullscreen_ = true;
    language_.clear();
    inputScheme_ = defaultPadBindings();
    inputKeyMap_ = defaultKeyBindings();
    controllerVibration_ = true;
    soundVolume_ = 10;
    musicVolume_ = 10;
    hasPlayedIntro_ = false;
    levels_.clear();
    otherLevels_.clear();
    playerAbility_.clear();
    hasSeenTutorialView_.clear();
    uslHasShownMsgbox_ = false;
}

// Always returns usable data: when the text is rejected, the caller gets plain defaults and learns
// the reason only from the report's status. A report passed in is reset first, so nothing from an
// earlier call stays in it.
SaveData SaveData::fromText(const std::string& text, SaveTextReport* report)
{
    SaveTextReport local;
    SaveTextReport& out = report ? *report : local;
    out = SaveTextReport();
    SaveData data;
    // Repairs go to the caller's report when it takes them, else to the log.
    struct NotesTo {
        // The destructor clears gNotes on every way out, including the early returns below.
        // Otherwise the pointer would still refer to the caller's report after that is gone, and
        // the next note would write into it.
        explicit NotesTo(std::vector<std::string>* notes) { gNotes = notes; }
        ~NotesTo() { gNotes = nullptr; }
    } notesTo(report ? &out.notes : nullptr);

    XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        out.status = SaveTextStatus::notXml;
        return data;
    }
    const XMLElement* root = doc.FirstChildElement("savedata");
    if (!root) {
        out.status = SaveTextStatus::noRoot;
        return data;
    }
    const XMLElement* versionElement = root->FirstChildElement("version");
    int32_t version = 0;
    if (!versionElement || !parseInt32(versionElement->GetText(), version)) {
        out.status = SaveTextStatus::noVersion;
        return data;
    }
    // An older version is rejected as a whole, before any setting is read. A newer one up to
    // kHighestPlausibleVersion is read with the same code and keeps its number, so toText writes
    // that number back.
    if (version < kSaveDataVersion) {
        out.status = SaveTextStatus::oldVersion;
        return data;
    }
    data.version_ = version;
    if (version > kHighestPlausibleVersion) {
        note("Save file: version %d is no version a game writes; using %d", version, kSaveDataVersion);
        data.version_ = kSaveDataVersion;
        ++out.repairs;
    }

    readBool(root, "showTips", data.showTips_);
    readInt(root, "screenshake", data.screenshake_);
    readBool(root, "flashingEffects", data.flashingEffects_);
    readInt(root, "screenWidth", data.screenWidth_);
    readInt(root, "screenHeight", data.screenHeight_);
    readBool(root, "fullscreen", data.fullscreen_);
    // An empty element has no text and GetText returns null, so it is turned into "" here; toText
    // writes an empty language in just that form.
    if (const XMLElement* language = root->FirstChildElement("language"))
        data.language_ = language->GetText() ? language->GetText() : "";
    readBool(root, "controllerVibration", data.controllerVibration_);
    readInt(root, "soundVolume", data.soundVolume_);
    readInt(root, "musicVolume", data.musicVolume_);
    readBool(root, "hasPlayedIntro", data.hasPlayedIntro_);
    readBool(root, "usl_hasShownMsgbox", data.uslHasShownMsgbox_);

    int32_t& repairs = out.repairs;
    if (const XMLElement* levels = root->FirstChildElement("levels")) {
        for (const XMLElement* level = levels->FirstChildElement(); level; level = level->NextSiblingElement())
            readLevelRecord(level, data, repairs);
    }
    readFlagMap(root, "playerAbility", data.playerAbility_);
    readFlagMap(root, "hasSeenTutorialView", data.hasSeenTutorialView_);
    // Runs after the whole map has been read. The iterator advances only past a name that stays;
    // after a removal, erase supplies the next valid position, since the old one may no longer be
    // used.
    if (gRules && gRules->isAbility) {
        for (auto it = data.playerAbility_.begin(); it != data.playerAbility_.end();) {
            if (gRules->isAbility(it->first)) {
                ++it;
                continue;
            }
            note("Save file: ability \"%s\" is not one of the game's; dropped", it->first.c_str());
            ++repairs;
            it = data.playerAbility_.erase(it);
        }
    }

    // Entries overwrite the default bindings one by one, so an action missing from the file keeps
    // its default. Action names are not checked, and an unfamiliar one is stored as well.
    if (const XMLElement* scheme = root->FirstChildElement("inputScheme")) {
        for (const XMLElement* action = scheme->FirstChildElement(); action; action = action->NextSiblingElement()) {
            const std::string name = attributeText(action, "name");
            const std::string code = attributeText(action, "value");
            // An unknown code reads as "a", like every other reader of pad codes.
            const PadInput input = padInputFromCode(code);
            if (!isPadInputCode(code)) {
                note("Save file: pad binding \"%s\" has the unknown input \"%s\"; using \"%s\"", name.c_str(),
                         code.c_str(), padInputCode(input).c_str());
                ++repairs;
            }
            data.inputScheme_[name] = input;
        }
    }
    const KeyBindings keyDefaults = defaultKeyBindings();
    if (const XMLElement* keyMap = root->FirstChildElement("inputKeyMap")) {
        for (const XMLElement* action = keyMap->FirstChildElement(); action; action = action->NextSiblingElement()) {
            const std::string name = attributeText(action, "name");
            int32_t key = 0;
            // The result can be ignored because a failed parse leaves key at 0, and that 0 then
            // goes through the same check as a number from the file.
            parseInt32(action->Attribute("keycode"), key);
            // Only the actions the game reads are checked; a key no keyboard
            // can send would leave the action unreachable.
            if (keyDefaults.count(name) && !isKnownKeyCode(key)) {
                note("Save file: key binding \"%s\" has the unknown key code %d; using %d", name.c_str(), key,
                         keyDefaults.read(name));
                key = keyDefaults.read(name);
                ++repairs;
            }
            data.inputKeyMap_[name] = key;
        }
    }

    // Clamping waits until the settings have been read, so it covers both values from the file and
    // defaults. These fixes and the window size below add to the same repair count.
    data.screenshake_ = clampSetting("screenshake", data.screenshake_, 0, kScreenshakeMax, repairs);
    data.soundVolume_ = clampSetting("soundVolume", data.soundVolume_, 0, kVolumeMax, repairs);
    data.musicVolume_ = clampSetting("musicVolume", data.musicVolume_, 0, kVolumeMax, repairs);
    // 0 x 0 means "not chosen yet", which only fullscreen can open; a window
    // needs a size that fits on a screen and shows the menus.
    const bool unchosen = data.screenWidth_ == 0 && data.screenHeight_ == 0;
    const bool usable = data.screenWidth_ >= kMinWindowWidth && data.screenWidth_ <= kMaxWindowSide &&
                        data.screenHeight_ >= kMinWindowHeight && data.screenHeight_ <= kMaxWindowSide;
    // For example, 0 x 0 passes in fullscreen but becomes 1280 x 720 in a window, and 800 x 300 is
    // replaced in either mode because its height is below 360. Width and height are replaced
    // together, so the result is never a mix of file and fallback values.
    if (!usable && !(unchosen && data.fullscreen_)) {
        note("Save file: window size %dx%d cannot be opened; using %dx%d", data.screenWidth_, data.screenHeight_,
                 kFallbackWindowWidth, kFallbackWindowHeight);
        data.screenWidth_ = kFallbackWindowWidth;
        data.screenHeight_ = kFallbackWindowHeight;
        ++repairs;
    }
    return data;
}

// Returns the number of bytes written, the zero byte included, or 0 when the buffer is null or too
// small; in that case nothing is copied. fromText looks elements up by name, so each name here has
// to match the one used there.
int64_t SaveData::toText(char* buffer, int64_t capacity) const
{
    XMLDocument doc;
    XMLElement* root = doc.NewElement("savedata");
    doc.InsertEndChild(root);
    // Both helpers append to the root, so the order of the calls below is the order in the file.
    // Flags are written as 0 or 1, which parseBool accepts.
    auto addInt = [&](const char* name, int32_t value) { root->InsertNewChildElement(name)->SetText(value); };
    auto addBool = [&](const char* name, bool value) { addInt(name, value ? 1 : 0); };

    addInt("version", version_);
    addBool("showTips", showTips_);
    addInt("screenshake", screenshake_);
    addBool("flashingEffects", flashingEffects_);
    addInt("screenWidth", screenWidth_);
    addInt("screenHeight", screenHeight_);
    addBool("fullscreen", fullscreen_);
    XMLElement* language = root->InsertNewChildElement("language");
    if (!language_.empty()) language->SetText(language_.c_str());
    addBool("controllerVibration", controllerVibration_);
    addInt("soundVolume", soundVolume_);
    addInt("musicVolume", musicVolume_);
    addBool("hasPlayedIntro", hasPlayedIntro_);
    addBool("usl_hasShownMsgbox", uslHasShownMsgbox_);

    XMLElement* levels = root->InsertNewChildElement("levels");
    // Records of other ids go back as they came, in one id order with the rest.
    std::map<std::string, const LevelRecord*> all;
    // levels_ comes second so that its record wins if an id is in both maps. The map holds
    // pointers to records owned by the two members, which do not change during this const method.
    for (const auto& [id, record] : otherLevels_) all[id] = &record;
    for (const auto& [id, record] : levels_) all[id] = &record;
    for (const auto& [id, recordPointer] : all) {
        const LevelRecord& record = *recordPointer;
        XMLElement* level = levels->InsertNewChildElement("level");
        // The longest 64-bit value, -9223372036854775808, takes 20 characters and a zero byte, so
        // 32 bytes are enough.
        char score[32];
        std::snprintf(score, sizeof score, "%lld", static_cast<long long>(record.score));
        level->SetAttribute("name", id.c_str());
        level->SetAttribute("score", score);
        level->SetAttribute("rank", rankText(record.rank).c_str());
        level->SetAttribute("frames", record.frames);
        level->SetAttribute("perfectCombo", flagsToText(record.perfectCombo).c_str());
        level->SetAttribute("complete", record.complete ? 1 : 0);
        level->SetAttribute("uploadScoreLaterHash", record.uploadScoreLaterHash.c_str());
    }
    writeFlagMap(root, "playerAbility", playerAbility_);
    writeFlagMap(root, "hasSeenTutorialView", hasSeenTutorialView_);
    XMLElement* scheme = root->InsertNewChildElement("inputScheme");
    for (const auto& [name, input] : inputScheme_) {
        XMLElement* action = scheme->InsertNewChildElement("action");
        action->SetAttribute("name", name.c_str());
        action->SetAttribute("value", padInputCode(input).c_str());
    }
    XMLElement* keyMap = root->InsertNewChildElement("inputKeyMap");
    for (const auto& [name, key] : inputKeyMap_) {
        XMLElement* action = keyMap->InsertNewChildElement("action");
        action->SetAttribute("name", name.c_str());
        action->SetAttribute("keycode", key);
    }

    // The second argument selects compact output, without line breaks and indentation, which keeps
    // the text small against the fixed buffer size.
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    const int64_t count = printer.CStrSize(); // the zero byte included
    if (count > capacity || !buffer) return 0;
    std::memcpy(buffer, printer.CStr(), size_t(count));
    return count;
}

// Drops the zero byte that the buffer version counts. An empty string means that the text did not
// fit, since a written save always has at least its root element.
std::string SaveData::toText() const
{
    std::vector<char> buffer(static_cast<size_t>(kSaveBufferBytes));
    const int64_t count = toText(buffer.data(), kSaveBufferBytes);
    return count > 0 ? std::string(buffer.data(), size_t(count - 1)) : std::string();
}

bool SaveData::hasAbility(const std::string& name) const
{
    const auto it = playerAbility_.find(name);
    return it != playerAbility_.end() && it->second;
}

bool SaveData::hasSeenTutorialView(const std::string& name) const
{
    const auto it = hasSeenTutorialView_.find(name);
    return it != hasSeenTutorialView_.end() && it->second;
}

bool SaveData::hasLevelRecord(const std::string& levelId) const { return levels_.count(levelId) > 0; }

bool SaveData::isLevelComplete(const std::string& levelId) const
{
    const auto it = levels_.find(levelId);
    return it != levels_.end() && it->second.complete;
}

// Returns a copy, and an unknown level gives a freshly built record; use hasLevelRecord to tell
// that apart from a stored one.
LevelRecord SaveData::levelRecord(const std::string& levelId) const
{
    const auto it = levels_.find(levelId);
    return it == levels_.end() ? LevelRecord() : it->second;
}

int32_t SaveData::pendingUploadCount() const
{
    int32_t count = 0;
    for (const auto& entry : levels_)
        if (!entry.second.uploadScoreLaterHash.empty()) ++count;
    return count;
}

// Looks only at levels_, as pendingUploadCount does with the same condition, so the count and the
// list agree and records kept in otherLevels_ are never offered for upload.
std::vector<PendingScore> SaveData::pendingUploads() const
{
    std::vector<PendingScore> pending;
    for (const auto& [id, record] : levels_)
        if (!record.uploadScoreLaterHash.empty()) pending.push_back({id, record.score, record.uploadScoreLaterHash});
    return pending;
}

// The level only rises here: a settings change (1) after a progress change (2) leaves it at 2.
// flushSaveData resets it once a write has succeeded.
void SaveData::raiseDirty(int32_t level)
{
    if (level > dirty_) dirty_ = level;
}

namespace {

// Comparing first means that setting a value again does not cause a write. The field is a member
// of the same data object whose level is raised, so both must come from one SaveData.
template <typename T>
void setSetting(T& field, const T& value, SaveData& data)
{
    if (field == value) return;
    field = value;
    data.raiseDirty(1);
}

} // namespace

void SaveData::setShowTips(bool on) { setSetting(showTips_, on, *this); }
// Stored as given; the range 0..10 is applied when fromText reads the file, and the same goes for
// the two volumes.
void SaveData::setScreenshake(int32_t strength) { setSetting(screenshake_, strength, *this); }
void SaveData::setFlashingEffects(bool on) { setSetting(flashingEffects_, on, *this); }
void SaveData::setLanguage(const std::string& code) { setSetting(language_, code, *this); }
void SaveData::setControllerVibration(bool on) { setSetting(controllerVibration_, on, *this); }
void SaveData::setSoundVolume(int32_t volume) { setSetting(soundVolume_, volume, *this); }
void SaveData::setMusicVolume(int32_t volume) { setSetting(musicVolume_, volume, *this); }
void SaveData::setHasPlayedIntro(bool played) { setSetting(hasPlayedIntro_, played, *this); }
void SaveData::setHasShownUploadLaterMsgbox(bool shown) { setSetting(uslHasShownMsgbox_, shown, *this); }

// Takes the three values together, so one change of display mode is compared and marked once, with
// no state in between where a new size is paired with the old mode.
void SaveData::setDisplayMode(int32_t width, int32_t height, bool fullscreen)
{
    if (width == screenWidth_ && height == screenHeight_ && fullscreen == fullscreen_) return;
    screenWidth_ = width;
    screenHeight_ = height;
    fullscreen_ = fullscreen;
    raiseDirty(1);
}

void SaveData::setPadBindings(const PadBindings& bindings)
{
    if (inputScheme_.equals(bindings)) return;
    inputScheme_ = bindings;
    raiseDirty(1);
}

void SaveData::setKeyBindings(const KeyBindings& bindings)
{
    if (inputKeyMap_.equals(bindings)) return;
    inputKeyMap_ = bindings;
    raiseDirty(1);
}

void SaveData::setAbility(const std::string& name, bool unlocked)
{
    // operator[] creates a missing entry as false, so unlocking a new ability counts as a change,
    // while setting an unknown one to false raises nothing.
    bool& flag = playerAbility_[name];
    if (flag == unlocked) return;
    flag = unlocked;
    raiseDirty(2);
}

void SaveData::setTutorialViewSeen(const std::string& name, bool seen)
{
    bool& flag = hasSeenTutorialView_[name];
    if (flag == seen) return;
    flag = seen;
    raiseDirty(2);
}

// Replaces the whole record, not just the score: rank, frames, combo flags and the pending upload
// hash all come from the new run. A run that is not better changes nothing and returns false, so
// the stored record's hash stays pending.
bool SaveData::submitLevelRecord(const std::string& levelId, const LevelRecord& record)
{
    const auto it = levels_.find(levelId);
    if (it != levels_.end() && !record.isBetterThan(it->second)) return false;
    levels_[levelId] = record;
    raiseDirty(2);
    return true;
}

// ---- the save file --------------------------------------------------------------

std::string savePath() { return gameDocumentsPath(saveFileName); }

bool loadSaveFile(SaveData& data)
{
    const std::string path = savePath();
    // A folder that cannot hold the file (not made, or a file or something
    // else under its name) is said as it is: no save can land there.
    const std::string folder = fs::path(path).parent_path().string();
    // Creating a file in a folder needs both write and search permission on it, hence the two
    // access bits. The check comes before the read, so a folder problem is not mistaken for a
    // missing save.
    if (!isDirectory(folder) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
        static std::set<std::string> reportedFolders; // said once: the game loads twice at start-up
        if (reportedFolders.insert(folder).second)
            logError("Save folder %s cannot be made or used; nothing can be saved until it can", folder.c_str());
        gNotice = SaveFileNotice();
        gNotice.unusableFolder = folder;
        data = SaveData();
        return false;
    }
    // Temporaries of writes killed in an earlier run; a live write of another
    // copy of the game is far younger than these and stays.
    os::clearLeftoverTemporaries(path);
    // At most the buffer's worth: the largest text the game writes, its zero byte included.
    std::string bytes, why;
    switch (os::readRegularFile(path, size_t(kSaveBufferBytes), bytes, why)) {
        // No file is the normal first start and counts as success. gNotice is left alone, so a
        // notice set by an earlier load that moved the file aside is still there to be taken.
        case os::ReadStatus::missing: data = SaveData(); return true;
        case os::ReadStatus::unreadable: moveUnreadableAside(path, why.c_str()); return false;
        case os::ReadStatus::ok: break;
    }
    if (bytes.empty()) {
        // Said once: the game loads the file twice at start-up.
        static std::set<std::string> reportedEmpty;
        if (reportedEmpty.insert(path).second)
            logError("Save file %s is empty; starting from the defaults", path.c_str());
        return false;
    }
    const size_t zero = bytes.find('\0');
    // The largest valid text has kSaveBufferBytes - 1 characters plus its zero byte. A full buffer
    // without a zero byte therefore holds more than the game can write, and it is moved aside
    // instead of being parsed as a cut-off text.
    if (zero == std::string::npos && bytes.size() == size_t(kSaveBufferBytes)) {
        moveUnreadableAside(path, "larger than a save file can be");
        return false;
    }
    // Anything from the first zero byte on is cut off, so a file that was stored with its
    // terminator parses like one without it.
    if (zero != std::string::npos) bytes.resize(zero);

    SaveTextReport report;
    SaveData loaded = SaveData::fromText(bytes, &report);
    // On a bad status, loaded holds the defaults, so the steps below still give the caller usable
    // data while the old file waits under its new name.
    if (report.status != SaveTextStatus::ok) moveUnreadableAside(path, statusText(report.status));
    // The repairs are said once per file text: the game loads the file twice
    // at start-up, and a repaired file is the same text until it is saved.
    static size_t saidFor = 0;
    // The path is part of the hashed text, so equal contents at another location are reported
    // again. Only the last hash is kept: changed contents bring the notes back.
    const size_t  text = std::hash<std::string>()(path + '\n' + bytes);
    if (text != saidFor) {
        for (const std::string& line : report.notes) logError("%s", line.c_str());
        saidFor = text;
    }
    // A repaired file is written back at the next save, so the fixes hold.
    if (report.repairs > 0) loaded.raiseDirty(1);
    data = loaded;
    return true;
}

bool writeSaveFile(const SaveData& data)
{
    // Allocated once and reused, so saves must not overlap: a second call would overwrite the text
    // while the first is still writing it.
    static std::vector<char> buffer(static_cast<size_t>(kSaveBufferBytes)); // shared by every save
    const int64_t count = data.toText(buffer.data(), kSaveBufferBytes);
    const std::string path = savePath();
    // The buffer is never null here, so 0 can only mean that the text was too long. The file on
    // disk has not been touched at this point.
    if (count == 0) {
        reportWriteFailure("Save file " + path + " not written: the save text exceeds " +
                           std::to_string(kSaveBufferBytes) + " bytes");
        return false;
    }
    // The zero byte ends the text in memory; the file holds the text alone.
    std::string error;
    if (!os::replaceFileAtomically(path, buffer.data(), size_t(count - 1), error)) {
        reportWriteFailure("Save file " + path + " not written (" + error + "); the previous save is kept");
        return false;
    }
    failingWrites = false;
    return true;
}

// The level is cleared only after a successful write, so after a failure the changes still count
// as unsaved and the next call tries again. Nothing to write counts as success.
bool flushSaveData(SaveData& data)
{
    if (data.dirtyLevel() == 0) return true;
    if (!writeSaveFile(data)) return false;
    data.clearDirty();
    return true;
}

// Hands the notice over once: the swap leaves an empty one behind, so a second call reports
// nothing until another load sets it.
SaveFileNotice takeSaveFileNotice()
{
    SaveFileNotice notice;
    std::swap(notice, gNotice);
    return notice;
}

namespace {
SaveData* gCurrentSaveData = nullptr;
}

// Callers always get a valid reference. While no data is set, they all share one fallback object
// that starts from the defaults and keeps changes made to it.
SaveData& currentSaveData()
{
    static SaveData fallback;
    return gCurrentSaveData ? *gCurrentSaveData : fallback;
}

// Stores the pointer without taking ownership, so the object has to stay alive until another one,
// or null, is set.
void setCurrentSaveData(SaveData* data) { gCurrentSaveData = data; }
