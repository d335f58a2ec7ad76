#pragma once
// The title screen, the first and lowest view of the game ("v_mainmenu"): the
// world art scrolling behind the menus and the player character beside them,
// both following what the top menu asks for (MenuBackdrop). Its stack starts
// with the maker's logo, then the splash, the main menu and the menus above it;
// every level and cutscene ends by returning here. When the save file read at
// start-up could not be used, the first time the main menu stands on top a
// box tells the player so (and the name the old file is kept under).

#include "game/screens/AppMenuView.h"

// What the title's background shows now; it eases towards the top menu's wish.
struct TitleBackground {
    float   scroll = 0.0f;          // horizontal position of the world art
    float   characterAlpha = 0.0f;  // 0..1
    int32_t world = 0;              // art 0..3
    int32_t characterVariant = 0;   // picture 0..2
};

class MainMenuView : public AppMenuView {
public:
    static constexpr float kScrollRemaining = 0.06f; // of the distance after one second
    static constexpr float kCharacterFadeRate = 4.0f; // alpha per second
    static constexpr int   kCharacterVariants = 3;

    MainMenuView();

    void update(float dt) override;
    void render(SpriteBatch& batch) override;
    void getMusic(MusicState& out) const override;

    // Takes the top menu's backdrop at once, without easing.
    void                   snapBackground();
    const TitleBackground& background() const { return background_; }

private:
    // The notice of a damaged save file, over the main menu once.
    void tellOfDamagedSave();

    TitleBackground background_;
    bool            saveNoticeTaken_ = false;
};

AppView* createMainMenuView();
// The menu of that id on the title's stack; null without the title view or menu.
Menu*    findTitleMenu(const std::string& id);
// Snaps the title's background when view is the title view.
void     snapTitleBackground(AppView* view);
