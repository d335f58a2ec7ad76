#pragma once
// Everything the game keeps between runs: the settings, progress flags and the
// best result per level, stored as "savedata.xml" in the game's folder under the
// per-user data folder. The application owns one SaveData by value; every change
// raises a dirty level (1 save when convenient, 2 save at once) that the
// application's deferred save check acts on through flushSaveData.
//
// The file is never rewritten in place: a save goes to a temporary file that is
// synced and renamed over the old one, and a file that cannot be read is moved
// aside to a free name ("savedata.xml.bad", ".bad1"...) before anything can
// overwrite it; a kept file is never overwritten. Values out of
// range are repaired on load (by the rules the game lends for what only it
// knows), each repair is logged once, and a repaired file is marked for saving.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/save/Bindings.h"
#include "game/save/PendingScore.h"

inline constexpr int32_t kSaveDataVersion = 11;       // files below this are ignored
inline constexpr int64_t kSaveBufferBytes = 491520;   // largest save text in memory, its zero byte included
inline constexpr const char* saveFileName = "savedata.xml";
// The highest score a record keeps: seven digits, ten times what the HUD's six
// shows, so far beyond any level's score; the level select's panel holds it.
inline constexpr int64_t kScoreCeiling = 9999999;
// The highest version read as one: later games count up from 11 one by one,
// a number beyond this is damage and reads as this game's version.
inline constexpr int32_t kHighestPlausibleVersion = 999;

// The best result of one level.
struct LevelRecord {
    int64_t           score = 0;
    int32_t           rank = 7;   // grade, 7 "-" = no result (see game/level/LevelResult.h)
    int32_t           frames = 0; // clear time in steps of 1/60 s
    std::vector<bool> perfectCombo; // one flag per arena stage
    bool              complete = false;
    std::string       uploadScoreLaterHash; // non-empty: a score waits for upload

    static LevelRecord withValues(int64_t score, int32_t rank, int32_t frames, const std::vector<bool>& perfectCombo,
                                  bool complete, const std::string& hash);
    // Complete beats incomplete; otherwise a strictly higher score wins.
    bool isBetterThan(const LevelRecord& other) const;
    bool operator==(const LevelRecord& other) const;
};

// What reading a save text found. Anything but ok means the file's contents
// were not used (and must be kept aside before they are overwritten).
enum class SaveTextStatus {
    ok,
    notXml,      // not well-formed XML (an empty text included)
    noRoot,      // no "savedata" element at the top
    noVersion,   // "version" missing or not an integer
    oldVersion,  // a version below kSaveDataVersion
};

struct SaveTextReport {
    SaveTextStatus           status = SaveTextStatus::ok;
    int32_t                  repairs = 0; // values out of range that were repaired or dropped
    std::vector<std::string> notes;       // one line per repair, for the caller to say
};

// What a save's values are checked against that only the layers above it
// know: the level list, each level's arena stages, the abilities, and whether
// a pending score's hash is its own. The game lends its rules while it runs;
// without them a save is checked only for what it knows itself.
struct SaveRules {
    std::function<bool(const std::string& levelId)>    isLevel;
    std::function<int32_t(const std::string& levelId)> arenaStages; // -1: not known
    std::function<bool(const std::string& name)>       isAbility;
    std::function<bool(const std::string& levelId, int64_t score, const std::string& hash)> isOwnHash;
};
// Not owned; null: no rules.
void setSaveRules(const SaveRules* rules);

namespace tinyxml2 {
class XMLElement;
}

class SaveData {
public:
    SaveData();

    // Every stored field back to its default, the maps emptied; dirty is kept.
    void setDefaults();
    // Defaults, then what the text holds; dirty is 0.
    static SaveData fromText(const std::string& text, SaveTextReport* report = nullptr);
    // Prints the file into the buffer with one terminating zero byte; returns the
    // byte count (zero included), or 0 with the buffer untouched when it does
    // not fit.
    int64_t     toText(char* buffer, int64_t capacity) const;
    // The printed file without its zero byte (empty when it exceeds the limit).
    std::string toText() const;

    int32_t            version() const { return version_; }
    bool               showTips() const { return showTips_; }
    int32_t            screenshake() const { return screenshake_; }
    float              screenshakeScale() const { return float(screenshake_) / 10.0f; }
    bool               flashingEffects() const { return flashingEffects_; }
    int32_t            screenWidth() const { return screenWidth_; }
    int32_t            screenHeight() const { return screenHeight_; }
    bool               fullscreen() const { return fullscreen_; }
    std::string        language() const { return language_; }
    PadBindings&       padBindings() { return inputScheme_; }
    const PadBindings& padBindings() const { return inputScheme_; }
    KeyBindings&       keyBindings() { return inputKeyMap_; }
    const KeyBindings& keyBindings() const { return inputKeyMap_; }
    bool               controllerVibration() const { return controllerVibration_; }
    int32_t            soundVolume() const { return soundVolume_; } // 0..10
    int32_t            musicVolume() const { return musicVolume_; } // 0..10
    float              soundGain() const { return float(soundVolume_) / 10.0f; }
    // Full music volume plays at 0.8.
    float              musicGain() const { return float(musicVolume_) / 10.0f * 0.8f; }
    bool               hasPlayedIntro() const { return hasPlayedIntro_; }
    bool               hasAbility(const std::string& name) const;
    bool               hasSeenTutorialView(const std::string& name) const;
    bool               hasShownUploadLaterMsgbox() const { return uslHasShownMsgbox_; }
    bool               hasLevelRecord(const std::string& levelId) const;
    bool               isLevelComplete(const std::string& levelId) const;
    LevelRecord        levelRecord(const std::string& levelId) const;
    // The records of the level list's levels; records of other ids are only
    // kept for the file (otherLevels), never shown.
    const std::map<std::string, LevelRecord>& levels() const { return levels_; }
    const std::map<std::string, LevelRecord>& otherLevels() const { return otherLevels_; }
    const std::map<std::string, bool>&        abilities() const { return playerAbility_; }
    const std::map<std::string, bool>&        tutorialViewsSeen() const { return hasSeenTutorialView_; }
    int32_t                   pendingUploadCount() const;
    std::vector<PendingScore> pendingUploads() const;
    int32_t                   dirtyLevel() const { return dirty_; }

    // Setters store a changed value and raise dirty to at least 1 (settings) or
    // 2 (progress); an equal value changes nothing.
    void setShowTips(bool on);
    void setScreenshake(int32_t strength);
    void setFlashingEffects(bool on);
    void setDisplayMode(int32_t width, int32_t height, bool fullscreen);
    void setLanguage(const std::string& code);
    void setPadBindings(const PadBindings& bindings);
    void setKeyBindings(const KeyBindings& bindings);
    void setControllerVibration(bool on);
    void setSoundVolume(int32_t volume);
    void setMusicVolume(int32_t volume);
    void setHasPlayedIntro(bool played);
    void setHasShownUploadLaterMsgbox(bool shown);
    void setAbility(const std::string& name, bool unlocked);
    void setTutorialViewSeen(const std::string& name, bool seen);
    // Stores the record when the level has none or it beats the stored one;
    // true when it was stored.
    bool submitLevelRecord(const std::string& levelId, const LevelRecord& record);

    void raiseDirty(int32_t level);
    void clearDirty() { dirty_ = 0; }

private:
    static void readLevelRecord(const tinyxml2::XMLElement* level, SaveData& data, int32_t& repairs);

    int32_t                            version_;
    bool                               showTips_;
    int32_t                            screenshake_;
    bool                               flashingEffects_;
    int32_t                            screenWidth_;
    int32_t                            screenHeight_;
    bool                               fullscreen_;
    std::string                        language_;
    PadBindings                        inputScheme_;
    KeyBindings                        inputKeyMap_;
    bool                               controllerVibration_;
    int32_t                            soundVolume_;
    int32_t                            musicVolume_;
    bool                               hasPlayedIntro_;
    std::map<std::string, LevelRecord> levels_;
    std::map<std::string, LevelRecord> otherLevels_; // ids that are not the level list's, kept as read
    std::map<std::string, bool>        playerAbility_;
    std::map<std::string, bool>        hasSeenTutorialView_;
    bool                               uslHasShownMsgbox_;
    int32_t                            dirty_ = 0; // never stored
};

// The save file: "savedata.xml" in the game's folder (created when missing).
std::string savePath();
// Reads the save file into data. A save folder that cannot be used: defaults,
// false, and a notice. No file: defaults, true. A file that cannot be
// opened, is empty or too large: false, data untouched. A file whose contents
// cannot be used: moved aside, defaults, true. A repaired file leaves data dirty.
bool        loadSaveFile(SaveData& data);
// Writes the whole file (the text alone, without the zero byte that ends it in
// memory) through a temporary file and a rename; false (with a line on
// standard error) when anything fails, the old file then stays intact.
bool        writeSaveFile(const SaveData& data);
// Writes when data is dirty and clears the dirty level only when the write
// succeeded, so a failed save is tried again at the next check. True when
// nothing is left to save.
bool        flushSaveData(SaveData& data);

// What became of an unreadable save file a load found: kept aside under
// another name, or (keptAs empty) left where it was for the next save to
// replace; or that the save folder itself cannot be used. The title screen
// tells the player once.
struct SaveFileNotice {
    bool        damaged = false;
    std::string keptAs;         // the file name it is kept under, in the save folder
    std::string unusableFolder; // not empty: the save folder cannot be made or used (damaged is false)
};
// The notice of the last load that found the save file unreadable, taken:
// later calls answer no notice until a load finds another.
SaveFileNotice takeSaveFileNotice();

// The running game's save data; a process-wide default one when no game runs.
SaveData&   currentSaveData();
// The game lends its save data here while it runs (not owned); null restores
// the default one.
void        setCurrentSaveData(SaveData* data);
