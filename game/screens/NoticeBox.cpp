#include "game/screens/NoticeBox.h"

#include "engine/app/ViewStack.h"
#include "game/screens/MenuStack.h"
#include "game/screens/ScreenHost.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int kContinueText = 1;
constexpr const char* kMessageBoxView = "v_app_msgbox"; // the view showMessageBox pushes

} // namespace

NoticeBox::NoticeBox(std::string id, const std::string& text)
    : MsgboxMenu(std::move(id), "", text, getText(kContinueText), "", "")
{
    setDelegate(this);
}

void NoticeBox::onButton(MenuStack* owner, MsgboxMenu*, int button)
{
    if (button != 0 || !owner) return;
    if (owner->size() > 1) {
        owner->pop(true);
        return;
    }
    // The only box of the message-box view: the view goes with it.
    ViewStack* views = currentViewStack();
    if (views && views->top()->id() == kMessageBoxView) views->pop();
}
