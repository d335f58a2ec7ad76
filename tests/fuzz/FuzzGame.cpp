#include "tests/fuzz/FuzzGame.h"

#include <GLFW/glfw3.h>

#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/input/Keyboard.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/input/ActivePad.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/morvikApp.h"
#include "game/online/SteamServices.h"
#include "game/player/SkillNames.h"
#include "game/screens/GameView.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MainMenuView.h"
#include "game/tables/SoundDefs.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/QuietServices.h"
#include "tests/support/SampleGame.h"

namespace fs = std::filesystem;

namespace fuzzing {

namespace {

constexpr int   kVertexCapacity = 20000;
constexpr float kStep = 1.0f / 60.0f;
constexpr int   kLoadingSteps = 40;     // a loading view hands over at its twentieth frame
constexpr int   kIntentSteps = 24;      // steps one drawn intent of ScriptedPlay lasts

// Loaded once and kept to the end of the process, as the game keeps them.
struct Environment {
    Environment()
    {
        setRenderDevice(&device);
        AudioSystemSettings silent;
        silent.output = AudioSystemSettings::Output::Silent;
        Audio::init(silent);
        Audio::setVolumeLookup(soundVolumeFor);
        batch = new SpriteBatch(kVertexCapacity);
        store = testing_support::loadSampleGame(QV_SOURCE_DIR, batch).release();
        setWindowFocusHook([] { return true; });
    }

    RecordingRenderDevice device;
    SpriteBatch*          batch = nullptr;
    AssetStore*           store = nullptr;
};

Environment& environment()
{
    static Environment* const theEnvironment = new Environment; // never destroyed, like the game's
    return *theEnvironment;
}

// The title screen first; the rest stays quiet, but the audio and the store's
// callbacks run once a step as in the game.
class FuzzServices : public testing_support::QuietServices {
public:
    AppView* createFirstView() override { return createMainMenuView(); }
    void     runStoreCallbacks() override;
    void     updateAudio() override { Audio::update(); }
};

} // namespace

AssetStore&  gameAssets() { return *environment().store; }
SpriteBatch& gameBatch() { return *environment().batch; }
std::string  sampleDataPath() { return std::string(QV_SOURCE_DIR) + "/data"; }

std::string readSampleFile(const std::string& relativePath)
{
    return readFileToString(sampleDataPath() + "/" + relativePath);
}

uint32_t seedOf(const uint8_t* data, size_t size)
{
    uint32_t hash = 2166136261u; // FNV-1a
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

// ---- the running game ---------------------------------------------------------------

FuzzGame::FuzzGame(uint32_t seed)
{
    environment();
    seedRandomWith(seed);
    app_ = std::make_unique<morvikApp>(std::make_unique<FuzzServices>());
    app_->startGame(gameBatch());
    SaveData& save = app_->saveData();
    for (const char* ability : kAbilityNames) save.setAbility(ability, true);
    save.clearDirty();
}

FuzzGame::~FuzzGame()
{
    app_.reset();
    clearKeyState();
    environment().batch->flushPending();
    environment().device.clear();
    Audio::stopAllButMusic();
    Audio::update();
}

ViewStack& FuzzGame::views() { return *app_->viewStack(); }

GameView* FuzzGame::enterLevel(const LevelData& level)
{
    views().push(createGameLoadingView(level, RunState()));
    for (int i = 0; i < kLoadingSteps; ++i) {
        if (views().top() && views().top()->id() == GameView::kViewId) return static_cast<GameView*>(views().top());
        step(1);
    }
    return nullptr;
}

namespace {

void playWith(GameWorld& world, uint32_t seed)
{
    auto play = std::make_shared<ScriptedPlay>(seed);
    world.setInputSource([play] { return play->next(); });
}

} // namespace

GameView* FuzzGame::playLevel(const LevelData& level, uint32_t seed, int steps, int drawEvery)
{
    GameView* const view = enterLevel(level);
    if (!view) return nullptr;
    playWith(*view->world(), seed);
    step(steps, drawEvery);
    return view;
}

void FuzzGame::step(int count, int drawEvery)
{
    for (int i = 1; i <= count; ++i) {
        app_->step(kStep);
        advanceInputStep();
        if (pressed_ >= 0) keyCallback(nullptr, pressed_, 0, GLFW_RELEASE, 0);
        pressed_ = -1;
        if (drawEvery > 0 && i % drawEvery == 0) draw();
    }
}

void FuzzGame::press(int key)
{
    keyCallback(nullptr, key, 0, GLFW_PRESS, 0);
    pressed_ = key;
}

LevelData sampleLevel(const std::string& levelId)
{
    environment();
    return loadLevelData(levelFilePath(levelId));
}

LevelData arenaLevel()
{
    const std::string folder = std::string(QV_SOURCE_DIR) + "/tests/fuzz/levels/";
    return parseLevelData("arena", readFileToString(folder + "arena.xml"), readFileToString(folder + "arena.txt"));
}

void FuzzGame::draw()
{
    SpriteBatch& batch = gameBatch();
    views().render(batch);
    batch.flushPending();
    environment().device.clear();
}

void FuzzServices::runStoreCallbacks() { runSteamCallbacks(); }

// ---- scripted play ------------------------------------------------------------------

uint32_t ScriptedPlay::draw()
{
    // xorshift32: the game's own generator stays as the game leaves it.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

GameInput ScriptedPlay::next()
{
    if (step_++ % kIntentSteps == 0) {
        // A new intent: a direction and which buttons are down, each a coin
        // of its own weight (running right is the most common, so the levels'
        // stages are entered).
        const uint32_t bits = draw();
        intent_ = GameInput();
        const uint32_t x = bits % 5;
        intent_.moveX = x == 0 ? -1 : x == 1 ? 0 : 1;
        intent_.moveY = int32_t((bits >> 3) % 3) - 1;
        const auto down = [&bits](int shift, uint32_t oneIn) { return (bits >> shift) % oneIn == 0; };
        intent_.jump = down(5, 3) ? buttonHeld : buttonUp;
        intent_.attack = down(7, 2) ? buttonHeld : buttonUp;
        intent_.dash = down(9, 4) ? buttonHeld : buttonUp;
        intent_.special = down(11, 4) ? buttonHeld : buttonUp;
        intent_.shoot = down(13, 3) ? buttonHeld : buttonUp;
        intent_.superbeam = down(15, 8) ? buttonHeld : buttonUp;
    }
    // Attacks are tapped, not held: down on every fourth step.
    const bool tapDown = step_ % 4 < 2;
    GameInput in = intent_;
    const auto edge = [](ButtonState was, bool down) {
        const bool wasDown = was == buttonPressed || was == buttonHeld;
        if (down) return wasDown ? buttonHeld : buttonPressed;
        return wasDown ? buttonReleased : buttonUp;
    };
    in.jump = edge(last_.jump, intent_.jump != buttonUp);
    in.attack = edge(last_.attack, intent_.attack != buttonUp && tapDown);
    in.dash = edge(last_.dash, intent_.dash != buttonUp && tapDown);
    in.special = edge(last_.special, intent_.special != buttonUp && tapDown);
    in.shoot = edge(last_.shoot, intent_.shoot != buttonUp);
    in.superbeam = edge(last_.superbeam, intent_.superbeam != buttonUp && tapDown);
    in.pause = buttonUp;
    in.hasDirection = in.moveX != 0 || in.moveY != 0;
    in.direction = in.hasDirection ? Vec2(float(in.moveX), float(in.moveY)).normalized() : Vec2();
    last_ = in;
    return in;
}


// ---- a data file of the target's own --------------------------------------------

namespace {

// Links every entry of from into to, except the path down to the one file,
// whose folders are made real (and their other entries linked).
void mirror(const fs::path& from, const fs::path& to, const fs::path& keep)
{
    std::error_code ec;
    fs::create_directories(to, ec);
    const std::string first = keep.begin() == keep.end() ? std::string() : keep.begin()->string();
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == first && std::next(keep.begin()) != keep.end()) {
            fs::path rest;
            for (auto it = std::next(keep.begin()); it != keep.end(); ++it) rest /= *it;
            mirror(entry.path(), to / name, rest);
        } else if (name != first) {
            fs::create_symlink(entry.path(), to / name, ec);
        }
    }
}

} // namespace

DataFileInPlace::DataFileInPlace(const std::string& relativePath, const uint8_t* bytes, size_t size)
{
    environment();
    // One copy per file, made on first use: the folder the data path points at.
    const std::string root = scratchFolder() + "/data-" + std::to_string(seedOf(
                                 reinterpret_cast<const uint8_t*>(relativePath.data()), relativePath.size()));
    if (!fs::exists(root + "/data")) mirror(sampleDataPath(), root + "/data", relativePath);
    writeScratchFile(root.substr(scratchFolder().size() + 1) + "/data/" + relativePath, bytes, size);
    setDataFolders(root);
    gameAssets().loadData();
}

DataFileInPlace::~DataFileInPlace()
{
    setDataFolders(QV_SOURCE_DIR);
    gameAssets().loadData();
}

} // namespace fuzzing
