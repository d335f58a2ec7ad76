#pragma once
// A menu of a vertical list of items: buttons, option lists whose value left and
// right cycle, and spacers, with the animated selection band and, for long
// lists, a window of eight entries that follows the cursor, with an arrow above
// or below it while it hides rows there. A chosen button, a changed option and
// the back input (through a hidden back item) are reported to a delegate or a
// plain callback, always with the menu's own stack.

#include <string>
#include <vector>

#include "game/screens/Menu.h"

class Font;
class ListMenu;

enum ListItemKind : int32_t {
    listButton = 0,
    listOptions = 2,
    listSpacer = 3,
};

struct ListMenuItem {
    int32_t                  kind = listButton;
    std::string              key;         // what the delegate tests
    bool                     enabled = true;
    bool                     hidden = false; // takes no room, never drawn nor selected
    std::string              label;       // already localised
    std::string              leftIcon;    // region names; empty for none
    std::string              rightIcon;
    Font*                    font = nullptr; // instead of font slot 2; not owned
    std::vector<std::string> options;     // already localised
    int32_t                  optionIndex = 0;
    float                    spacerHeight = 0.0f;

    static ListMenuItem button(const std::string& key, const std::string& label);
    static ListMenuItem optionList(const std::string& key, const std::string& label,
                                   const std::vector<std::string>& options);
    static ListMenuItem spacer(float height);
    // The cursor may stop here.
    bool selectable() const { return (kind == listButton || kind == listOptions) && enabled && !hidden; }
};

class ListMenuDelegate {
public:
    virtual ~ListMenuDelegate() = default;
    virtual void onItemChosen(MenuStack* owner, ListMenu* menu, ListMenuItem* item) = 0;
};

using ListMenuCallback = void (*)(MenuStack* owner, ListMenu* menu, ListMenuItem* item);

class ListMenu : public Menu {
public:
    static constexpr float kItemTextSize = 64.0f; // virtual units
    static constexpr float kItemGap = 10.0f;      // between rows, hidden rows included
    static constexpr float kTopPadding = 4.0f;
    static constexpr float kOptionGap = 60.0f;    // between a label and its widest option
    static constexpr float kIconGap = 8.0f;
    static constexpr float kMinWidth = 480.0f;
    static constexpr float kMaxWidth = 800.0f;
    static constexpr int   kWindowEntries = 8;    // rows shown when scrolling

    ListMenu(std::string id, const std::string& title, std::vector<ListMenuItem> items, ListMenuCallback callback);
    ListMenu(std::string id, const std::string& title, std::vector<ListMenuItem> items, ListMenuDelegate* delegate);

    int32_t kind() const override { return menuList; }
    Vec2    contentSize() const override;
    void    update(float dt, MenuInput& input) override;
    void    renderItems(SpriteBatch& batch, const MenuFrame& frame, float alpha) override;

    // Appends the hidden item that the back input reports.
    void          addBackItem(const std::string& key);
    int           indexOfItem(const std::string& key) const;
    ListMenuItem* itemByKey(const std::string& key);
    Vec2          itemSize(int index) const;
    Vec2          itemPosition(int index) const;

    std::vector<ListMenuItem>&       items() { return items_; }
    const std::vector<ListMenuItem>& items() const { return items_; }
    int32_t selected() const { return selected_; }
    void    setSelected(int32_t index) { selected_ = index; }
    bool    scrolling() const { return scrolling_; }
    void    setScrolling(bool on) { scrolling_ = on; }
    const std::string& backItemKey() const { return backItemKey_; }

    // The rows the scrolling window shows: first and one past the last index
    // into the visible entries (neither spacers nor hidden), and those entries.
    struct Window {
        std::vector<int> entries;
        int              start = 0;
        int              end = 0;
    };
    Window scrollWindow() const;

private:
    void  report(ListMenuItem& item);
    float rowOffset(int index) const; // y of a row below the content's top

    std::vector<ListMenuItem> items_;
    int32_t                   selected_ = 0;
    bool                      scrolling_ = false;
    ListMenuDelegate*         delegate_ = nullptr;
    ListMenuCallback          callback_ = nullptr;
    std::string               backItemKey_;
    float                     clock_ = 0.0f;
    bool                      warnedNoHighlight_ = false;
};
