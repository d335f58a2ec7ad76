// screenview SCREEN [LANGUAGE] [ARGUMENT] [WIDTHxHEIGHT]: starts the game as the player would,
// in the given language (a code of the language table, English by default),
// and opens one screen at once, held in its finished state, so its layout can
// be looked at in a screenshot:
//   options      the options menu of the title (ARGUMENT "flash" selects that row)
//   display      the display menu over it
//   keylistener  the key rebinding box of the keyboard controls (ARGUMENT: the
//                action, "superbeam" by default)
//   exitbox      the exit question over the lose screen of level 1_1
//   lose         the lose screen of level 1_1
//   tally        the level-clear tally of 1_1 at its prompt, with wide values
//   ability      the ability view of ARGUMENT ("spin" by default) over 1_1
//   tutorial     the first page of the tutorial ARGUMENT ("basic_movement")
//   vignette     the low-health vignette over a flat grey, as the HUD of an
//                empty level draws it
// A fifth argument WIDTHxHEIGHT opens a window of that size instead of the
// full screen. It prints "screen ready" once the screen is up. Nothing is saved.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "game/GameServices.h"
#include "engine/core/Colour.h"
#include "engine/render/SpriteBatch.h"
#include "game/level/Hud.h"
#include "game/input/ActivePad.h"
#include "game/morvikApp.h"
#include "game/save/SaveData.h"
#include "game/screens/AbilityInfoView.h"
#include "game/screens/DisplayMenu.h"
#include "game/screens/GameLoseView.h"
#include "game/screens/GameView.h"
#include "game/screens/GameWinView.h"
#include "game/screens/KeyControlsMenu.h"
#include "game/screens/KeyListenerMenu.h"
#include "game/screens/ListMenu.h"
#include "game/screens/MainMenuView.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/PauseView.h"
#include "game/screens/TutorialInfoView.h"
#include "game/text/Language.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/level/LevelResult.h"
#include "game/level/RunState.h"
#include "tools/screenview/WideResult.h"
#include "tools/viewkit/ViewApp.h"

namespace {

constexpr const char* kLevel = "1_1";
constexpr float       kStep = 1.0f / 60.0f;
constexpr int         kAbilityShown = 180; // steps until the ability view stands still
constexpr int         kTallyShown = 14 * 60;
constexpr int         kLevelSteps = 30; // steps the level runs before the screen opens over it

// The HUD of an empty level with its low-health vignette over a flat grey, so
// nothing behind it hides a seam.
class VignetteView : public AppView {
public:
    VignetteView() : AppView("v_vignette") {}
    void render(SpriteBatch& batch) override
    {
        batch.fillRect({0.0f, 0.0f, 1920.0f, 1080.0f}, kFlatGrey);
        world_.hud().vignetteAlpha = 1.0f;
        world_.hud().draw(batch);
    }

private:
    static constexpr Colour kFlatGrey{128, 128, 128, 255};
    GameWorld               world_;
};

class ScreenViewServices : public GameServices {
public:
    ScreenViewServices(std::string screen, std::string language, std::string argument, Vec2i window)
        : screen_(std::move(screen)), language_(std::move(language)), argument_(std::move(argument)),
          window_(window)
    {
    }

    bool loadSave(SaveData& save) override
    {
        save = SaveData();
        if (window_.x > 0) save.setDisplayMode(window_.x, window_.y, false);
        return true;
    }
    void     chooseLanguage(const SaveData&) override { ::chooseLanguage(language_); }
    bool     writeSave(SaveData&) override { return true; }
    AppView* createFirstView() override { return createMainMenuView(); }

    // The screen opens after the first step, outside any view's update.
    void updateActivePad(float step) override
    {
        GameServices::updateActivePad(step);
        ViewStack* views = currentViewStack();
        if (!views) return;
        // The level runs a moment first, as it does before any screen opens over it.
        ++steps_;
        if (!opened_ && (steps_ > kLevelSteps || !overLevel())) {
            opened_ = true;
            open(*views);
            std::printf("screen ready\n");
            std::fflush(stdout);
        } else if (!opened_ && !game_) {
            pushLevel(*views);
        }
    }

private:
    bool onTitle() const { return screen_ == "options" || screen_ == "display" || screen_ == "keylistener"; }
    bool overLevel() const { return !onTitle() && screen_ != "vignette"; }

    GameView* pushLevel(ViewStack& views)
    {
        game_ = new GameView(loadLevelData(levelFilePath(kLevel)), RunState());
        views.push(game_);
        return game_;
    }

    void open(ViewStack& views)
    {
        if (screen_ == "vignette") {
            views.push(new VignetteView());
            return;
        }
        if (onTitle()) {
            auto*      title = dynamic_cast<AppMenuView*>(views.top());
            MenuStack& menus = title->menuStack();
            ListMenu*  options = createOptionsMenu(false);
            menus.push(options, false);
            if (screen_ == "options" && !argument_.empty()) options->setSelected(options->indexOfItem(argument_));
            if (screen_ == "display") menus.push(createDisplayMenu(), false);
            if (screen_ == "keylistener") {
                KeyControlsMenu* controls = createKeyControlsMenu();
                menus.push(controls, false);
                const std::string action = argument_.empty() ? "superbeam" : argument_;
                menus.push(new KeyListenerMenu(controls, &controls->working(), action), false);
            }
            snapTitleBackground(title);
            return;
        }
        GameWorld* world = game_->world();
        if (screen_ == "lose" || screen_ == "exitbox") {
            auto* lose = new GameLoseView(world);
            views.push(lose);
            if (screen_ == "exitbox") pushExitConfirm(&lose->menuStack(), lose);
        } else if (screen_ == "tally") {
            auto* tally = new GameWinView(world, LevelRecord(), true, false);
            tally->buildRows(wideLevelResult());
            tally->buildTimeline();
            views.push(tally);
            for (int i = 0; i < kTallyShown; ++i) tally->update(kStep);
        } else if (screen_ == "ability") {
            AbilityInfoView* ability = createAbilityInfoView(world, argument_.empty() ? "spin" : argument_);
            views.push(ability);
            for (int i = 0; i < kAbilityShown; ++i) ability->update(kStep);
        } else if (screen_ == "tutorial") {
            views.push(createTutorialInfoView(world, argument_.empty() ? "basic_movement" : argument_));
        } else {
            std::printf("no screen \"%s\": the level alone\n", screen_.c_str());
        }
    }

    std::string screen_;
    std::string language_;
    std::string argument_;
    Vec2i       window_;
    bool        opened_ = false;
    int         steps_ = 0;
    GameView*   game_ = nullptr;
};

// A viewing tool: the screens hold still without the window's focus.
bool alwaysFocused() { return true; }

} // namespace

int main(int argc, char** argv)
{
    const std::string screen = argc > 1 ? argv[1] : "options";
    const std::string language = argc > 2 ? argv[2] : "en";
    const std::string argument = argc > 3 ? argv[3] : "";
    Vec2i             window;
    if (argc > 4) std::sscanf(argv[4], "%dx%d", &window.x, &window.y);
    findViewData();
    std::printf("Screen view of %s in %s, data at %s\n", screen.c_str(), language.c_str(), dataPath().c_str());
    std::fflush(stdout);
    setWindowFocusHook(alwaysFocused);
    morvikApp app(std::make_unique<ScreenViewServices>(screen, language, argument, window));
    return app.run();
}
