// screenview SCREEN [LANGUAGE] [ARGUMENT] [WIDTHxHEIGHT]: starts the game as the player would,
// in the given language (a code of the language table, English by default),
// and opens one screen at once, held in its finished state, so its layout can
// be looked at in a screenshot. The screens are listed in Screens.cpp (run the
// tool with "list" to see them); a screen over a level opens after the level
// has run a moment. A fourth argument WIDTHxHEIGHT opens a window of that size
// instead of the full screen. It prints "screen ready" once the screen is up.
// Nothing is saved.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/ViewStack.h"
#include "engine/core/Files.h"
#include "game/GameServices.h"
#include "game/input/ActivePad.h"
#include "game/level/LevelData.h"
#include "game/level/RunState.h"
#include "game/morvikApp.h"
#include "game/save/SaveData.h"
#include "game/screens/GameView.h"
#include "game/screens/MainMenuView.h"
#include "game/text/Language.h"
#include "tools/screenview/Screens.h"
#include "tools/viewkit/ViewApp.h"

namespace {

constexpr int kLevelSteps = 30; // steps the level runs before the screen opens over it

class ScreenViewServices : public GameServices {
public:
    ScreenViewServices(const ScreenDef& screen, std::string language, std::string argument, Vec2i window)
        : screen_(screen), language_(std::move(language)), argument_(std::move(argument)), window_(window)
    {
    }

    bool loadSave(SaveData& save) override
    {
        save = SaveData();
        if (window_.x > 0) save.setDisplayMode(window_.x, window_.y, false);
        if (screen_.prepareSave) screen_.prepareSave(save, argument_);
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
        if (!views || ready_) return;
        ScreenContext context{*views, game_, argument_};
        if (!opened_) {
            // A level runs a moment first, as it does before any screen opens over it.
            if (screen_.level && !game_) {
                RunState run;
                if (screen_.stage) run.stageName = screen_.stage;
                game_ = new GameView(loadLevelData(levelFilePath(screen_.level)), run);
                views->push(game_);
                return;
            }
            if (screen_.level && ++levelSteps_ <= kLevelSteps) return;
            context.game = game_;
            screen_.open(context);
            opened_ = true;
        }
        if (screen_.settled && !screen_.settled(context)) return;
        ready_ = true;
        std::printf("screen ready\n");
        std::fflush(stdout);
    }

private:
    const ScreenDef& screen_;
    std::string      language_;
    std::string      argument_;
    Vec2i            window_;
    bool             opened_ = false;
    bool             ready_ = false;
    int              levelSteps_ = 0;
    GameView*        game_ = nullptr;
};

// A viewing tool: the screens hold still without the window's focus.
bool alwaysFocused() { return true; }

} // namespace

int main(int argc, char** argv)
{
    const std::string name = argc > 1 ? argv[1] : "options";
    const ScreenDef*  screen = findScreen(name);
    if (!screen) {
        std::fprintf(name == "list" ? stdout : stderr, "usage: screenview SCREEN [LANGUAGE] [ARGUMENT] [WIDTHxHEIGHT]\n%s",
                     screenList().c_str());
        return name == "list" ? 0 : 2;
    }
    const std::string language = argc > 2 ? argv[2] : "en";
    const std::string argument = argc > 3 ? argv[3] : "";
    Vec2i             window;
    if (argc > 4) std::sscanf(argv[4], "%dx%d", &window.x, &window.y);
    findViewData();
    std::printf("Screen view of %s in %s, data at %s\n", name.c_str(), language.c_str(), dataPath().c_str());
    std::fflush(stdout);
    setWindowFocusHook(alwaysFocused);
    morvikApp app(std::make_unique<ScreenViewServices>(*screen, language, argument, window));
    return app.run();
}
