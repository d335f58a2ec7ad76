#pragma once
// A message box that only tells the player something: the text (no title:
// the text says it all, wrapped into the box) and one button, confirm
// ("Continue"), which closes it. On a menu stack of its
// own view (morvikApp::showMessageBox) the last box closes that view; on a
// menu view's stack it pops itself and the menu below comes back.

#include "game/screens/MsgboxMenu.h"

class NoticeBox : public MsgboxMenu, public MsgboxMenuDelegate {
public:
    NoticeBox(std::string id, const std::string& text);

    void onButton(MenuStack* owner, MsgboxMenu* box, int button) override;
};
