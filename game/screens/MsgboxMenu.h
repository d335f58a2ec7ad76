#pragma once
// A question in a centred box: a title on its band, the body wrapped into at
// least three lines, and up to three buttons bound to confirm, back and the
// third input (an empty text: no such button). A box without a title has no
// band. The pressed button goes to the delegate; the asking code removes the
// box, the box never removes itself.

#include <string>
#include <vector>

#include "game/screens/Menu.h"

class MsgboxMenu;

class MsgboxMenuDelegate {
public:
    virtual ~MsgboxMenuDelegate() = default;
    // button: 0 confirm, 1 back, 2 third.
    virtual void onButton(MenuStack* owner, MsgboxMenu* box, int button) = 0;
};

class MsgboxMenu : public Menu {
public:
    static constexpr float kWidth = 720.0f;      // text column, virtual units
    static constexpr float kLineHeight = 44.0f;
    static constexpr float kChrome = 122.0f;     // box height beyond the lines
    static constexpr int   kMinLines = 3;
    static constexpr float kArtMargin = 64.0f;   // the art reaches this far beyond the box

    MsgboxMenu(std::string id, const std::string& title, const std::string& text, const std::string& button0,
               const std::string& button1, const std::string& button2);

    int32_t kind() const override { return menuSelfDrawn; }
    void    update(float dt, MenuInput& input) override;
    void    render(SpriteBatch& batch, const MenuTransition* transition) override;

    void setDelegate(MsgboxMenuDelegate* delegate) { delegate_ = delegate; }
    const std::vector<std::string>& lines() const { return lines_; }
    Vec2 boxSize() const { return boxSize_; }
    const std::string& boxTitle() const { return title_; }

private:
    std::string              title_;
    std::vector<std::string> lines_;
    std::string              buttonText_[3];
    Vec2                     boxSize_;
    MsgboxMenuDelegate*      delegate_ = nullptr;
};
