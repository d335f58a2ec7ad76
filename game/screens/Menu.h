#pragma once
// A menu of a menu view's stack: its id (other code finds menus by it), an
// optional title (text or image), the three button prompts at the bottom, and
// the hooks the stack calls. A plain or list menu is drawn here: the sliding
// panel, the title with its shadow, the items (list menus) and the prompts, all
// following the running transition. Self-drawn menus (message boxes, splash
// screens, the level select) override render and draw everything themselves.

#include <cstdint>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/RenderTypes.h"
#include "game/input/MenuInput.h"

class MenuStack;
class SpriteBatch;
struct MenuTransition;

// What the stack's transitions and the default drawing need to know of a menu.
enum MenuKind : int32_t {
    menuPlain = 0,
    menuList = 1,
    menuSelfDrawn = 2,
};

// Where a plain or list menu lies: the panel's frame and the items' column.
struct MenuFrame {
    Rect frame;
    Rect content;
};

// What a menu asks of the title screen's background.
struct MenuBackdrop {
    int32_t world = 0;          // background art 0..3 (the level list's world)
    bool    showCharacter = false;
    float   scroll = 0.0f;      // horizontal position of the background art
};

class Menu {
public:
    static constexpr float kTitleSize = 128.0f;        // virtual units
    static constexpr float kCompactTitleSize = 100.0f; // titles that would pass x 960
    static constexpr float kTitleGap = 50.0f;          // title bottom above the frame
    static constexpr Vec2  kFrameOrigin{100.0f, 300.0f};
    static constexpr float kFramePadding = 90.0f;      // frame wider than the content
    static constexpr float kContentInset = 50.0f;      // content right of the frame's left
    static constexpr float kTitleSlide = 24.0f;        // pixels a title slides in a transition
    static constexpr float kDefaultScroll = 0.75f;     // title background of ordinary menus

    explicit Menu(std::string id);
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    virtual int32_t kind() const { return menuPlain; }
    virtual Vec2    contentSize() const { return {}; }
    virtual void    update(float dt, MenuInput& input);
    // transition: the stack's running transition, null when none runs.
    virtual void    render(SpriteBatch& batch, const MenuTransition* transition);
    virtual void    renderItems(SpriteBatch& batch, const MenuFrame& frame, float alpha);
    virtual void    backgroundState(MenuBackdrop& out) const;
    // True when, with no transition running, the menu paints the whole screen
    // opaque: the view under it need not draw what would be hidden.
    virtual bool    coversScreen() const { return false; }
    virtual bool    sequentialTransition() const { return true; }

    // The title text; it is drawn at the compact size when at full size its
    // right edge would pass x 960. Clears the title image.
    void         setTitle(const std::string& text);
    // An image instead of the title text, drawn at size's width and height.
    void         setTitleImage(const TextureRegion* image, const Rect& size);
    void         setPrompts(const std::string& confirm, const std::string& back, const std::string& third);
    MenuFrame    frameRect() const;
    Rect         titleRect() const;
    MenuBackdrop queryBackdrop() const;
    void         drawPrompts(SpriteBatch& batch, float alpha) const;

    const std::string&   id() const { return id_; }
    MenuStack*           owner() const { return owner_; }
    const std::string&   title() const { return title_; }
    bool                 compactTitle() const { return compactTitle_; }
    const TextureRegion* titleImage() const { return titleImage_; }
    const std::string&   confirmPrompt() const { return confirmPrompt_; }
    const std::string&   backPrompt() const { return backPrompt_; }
    const std::string&   thirdPrompt() const { return thirdPrompt_; }

private:
    friend class MenuStack;

    std::string          id_;
    std::string          title_;
    const TextureRegion* titleImage_ = nullptr; // from the asset store, not owned
    Rect                 titleImageSize_;
    bool                 compactTitle_ = false;
    MenuStack*           owner_ = nullptr;
    std::string          confirmPrompt_;
    std::string          backPrompt_;
    std::string          thirdPrompt_;
};

// The title screen's panel art ("menu_bg") slid in by t (0 gone, 1 in place),
// its right part ending at the frame's right edge (never past x 960).
void drawMenuPanel(SpriteBatch& batch, const MenuFrame& frame, float t);
