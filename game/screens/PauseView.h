#pragma once
// The pause screen over the frozen level ("v_pause"): the darkened game below,
// its music at half volume, and the pause menu: continue, restart (after a
// question), the skill list, the options, and exit to the title (after a
// question). The pause input or back on the pause menu closes it too (its
// prompt bar says "Continue" for back); with any other menu on top that input
// belongs to that menu. Sustained sounds of the
// frozen game are held, not stopped, while it is up.

#include "game/screens/AppMenuView.h"
#include "game/screens/ListMenu.h"
#include "game/screens/MsgboxMenu.h"

class GameWorld;

class PauseView : public AppMenuView, public ListMenuDelegate, public MsgboxMenuDelegate {
public:
    static constexpr const char* kId = "v_pause";
    static constexpr float       kMusicVolume = 0.5f; // of the level's

    explicit PauseView(GameWorld* world);

    void update(float dt) override;
    bool drawsBelow() const override { return true; }
    bool freezesBelow() const override { return true; }
    void getMusic(MusicState& out) const override;

    void onItemChosen(MenuStack* owner, ListMenu* menu, ListMenuItem* item) override;
    void onButton(MenuStack* owner, MsgboxMenu* box, int button) override;

private:
    // Closes the view: the game's sounds go on.
    void resume();

    GameWorld* world_; // not owned
};

ListMenu* createPauseMenu(ListMenuDelegate* delegate);
// The "Exit to Menu?" question, shared with the lose screen.
void      pushExitConfirm(MenuStack* stack, MsgboxMenuDelegate* delegate);
