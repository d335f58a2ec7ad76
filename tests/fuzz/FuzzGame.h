#pragma once
// The game as the fuzz targets of its own files drive it: the sample data
// loaded once per process as the game loads it (on a recording render device,
// with silent audio, English texts and fonts, the level list), a running game
// application per input, scripted play, and a copy of the data folder in which
// a target puts its own table or layout before the store reads them again.
//
// Watch for: everything here is process-wide, as in the game. A target leaves
// the store as it found it (DataFileInPlace puts the sample files back), so
// the targets can run one after another in one process (the seed replay).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/input/GameInput.h"

class AssetStore;
class GameView;
struct LevelData;
class SpriteBatch;
class ViewStack;
class morvikApp;

namespace fuzzing {

// The sample data behind theAssetStore, loaded on first use.
AssetStore&  gameAssets();
SpriteBatch& gameBatch();
// The repository's data folder.
std::string  sampleDataPath();
// A file of the sample data folder ("" when missing).
std::string  readSampleFile(const std::string& relativePath);

// A running game application whose first view is the title screen, with fresh
// save data, every ability unlocked, the random numbers seeded from seed, and
// quiet services (nothing written to disk). The store platform runs when the
// caller starts it (initSteam) before the first step.
class FuzzGame {
public:
    explicit FuzzGame(uint32_t seed);
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    ViewStack& views();
    // Pushes the level's loading view and steps until its game view is on
    // top; null when it never comes (the level's file is not a level).
    GameView*  enterLevel(const LevelData& level);
    // Enters the level and plays it with a ScriptedPlay of seed for steps,
    // drawn every drawEvery-th step; the game view, or null as enterLevel.
    GameView*  playLevel(const LevelData& level, uint32_t seed, int steps, int drawEvery = 10);
    // Application steps; every drawEvery-th step the views are drawn too.
    void       step(int count, int drawEvery = 10);
    void       draw();
    // Presses a key for the next step (released after it).
    void       press(int key);

private:
    std::unique_ptr<morvikApp> app_;
    int                        pressed_ = -1;
};

// A level of the sample data, as a level start loads it.
LevelData sampleLevel(const std::string& levelId);

// The fuzz targets' arena (tests/fuzz/levels/arena): a boss arena where the
// script brings every other enemy kind in.
LevelData arenaLevel();

// Play input drawn from seed: runs, jumps, drops, dashes, attacks, specials,
// shots and the super beam, each button pressed, held and released in turn.
class ScriptedPlay {
public:
    explicit ScriptedPlay(uint32_t seed) : state_(seed | 1u) {}
    GameInput next();

private:
    uint32_t draw();

    uint32_t  state_;
    int       step_ = 0;
    GameInput intent_;
    GameInput last_;
};

// For its lifetime, the data folder is a copy of the sample one (every file
// linked) with bytes as the file at relativePath, and the store's tables, HUD
// layouts and palette are read from it (AssetStore::loadData); afterwards the
// sample folder and its files come back.
class DataFileInPlace {
public:
    DataFileInPlace(const std::string& relativePath, const uint8_t* bytes, size_t size);
    ~DataFileInPlace();
    DataFileInPlace(const DataFileInPlace&) = delete;
    DataFileInPlace& operator=(const DataFileInPlace&) = delete;
};

// A seed from the input's bytes, so a run replays the same play.
uint32_t seedOf(const uint8_t* data, size_t size);

} // namespace fuzzing
