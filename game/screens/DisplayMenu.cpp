/*
 * Builds the display menu and carries its choice from the list items to the window and the save
 * data. The items hold only labels, so the global resolutionChoices keeps the sizes behind them,
 * and every refill must replace both together. createDisplayMenu fills the rows from the current
 * mode, toggling fullscreen refills them through refreshDisplayItems, and "apply" turns the
 * selected index back into a size. Questions to the window and monitor try gHooks first and then
 * the real source.
 */
#include "game/screens/DisplayMenu.h"

#include <GLFW/glfw3.h>

#include <algorithm>

#include "game/save/SaveData.h"
#include "game/screens/MenuStack.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/ScreenHost.h"
#include "game/text/TextLookup.h"

// Shared by whichever display menu was filled last. In fullscreen it holds a single size.
std::vector<Vec2i> resolutionChoices;

namespace {

constexpr int kBackText = 4;
constexpr int kApplyText = 9;
constexpr int kTitleText = 31; // the options row that opens the menu names it
constexpr int kFullscreenText = 32;
constexpr int kWindowSizeText = 33;
constexpr int32_t kSmallestWindowWidth = 640; // the save data's smallest window
constexpr int32_t kWideWidth = 16;           // the virtual screen's shape
constexpr int32_t kWideHeight = 9;

DisplayHooks gHooks;

// The hook comes first, then the screen host, and a direct query when there is no host.
DisplayMode currentMode()
{
    if (gHooks.currentMode) return gHooks.currentMode();
    if (ScreenHost* host = screenHost()) return host->currentDisplayMode();
    return queryDisplayMode();
}

// With neither a hook nor a host this does nothing.
void applyMode(const DisplayMode& mode)
{
    if (gHooks.applyMode) {
        gHooks.applyMode(mode);
    } else if (ScreenHost* host = screenHost()) {
        host->applyDisplayMode(mode);
    }
}

// On failure without a hook, width and height keep the caller's values.
bool monitorMode(int32_t& width, int32_t& height)
{
    if (gHooks.monitorMode) return gHooks.monitorMode(width, height);
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return false;
    width = mode->width;
    height = mode->height;
    return true;
}

bool workArea(int32_t& width, int32_t& height)
{
    if (gHooks.workArea) return gHooks.workArea(width, height);
    return queryMonitorWorkArea(width, height);
}

// The windowed sizes for this monitor: every size when its work area is unknown.
std::vector<Vec2i> windowedChoices()
{
    int32_t width = 0, height = 0;
    if (!workArea(width, height)) return windowSizeChoices();
    return windowSizesFitting(width, height);
}

} // namespace

const std::vector<Vec2i>& windowSizeChoices()
{
    static const std::vector<Vec2i> sizes = {{1280, 720}, {1440, 810}, {1600, 900}, {1920, 1080}};
    return sizes;
}

// An area of 1366 x 728 leaves only 1280 x 720. In 1024 x 700 none of the sizes fits: min(1024 /
// 16, 700 / 9) is min(64, 77), so 64 units give 1024 x 576. An area of 600 x 400 gives 37 units,
// which the floor of 40 raises to 640 x 360, wider than the area itself.
std::vector<Vec2i> windowSizesFitting(int32_t areaWidth, int32_t areaHeight)
{
    std::vector<Vec2i> sizes;
    for (const Vec2i& size : windowSizeChoices())
        if (size.x <= areaWidth && size.y <= areaHeight) sizes.push_back(size);
    if (!sizes.empty()) return sizes;
    // A small screen: the largest window of the virtual screen's shape that it holds.
    const int32_t units = std::max(std::min(areaWidth / kWideWidth, areaHeight / kWideHeight),
                                   kSmallestWindowWidth / kWideWidth);
    return {Vec2i(units * kWideWidth, units * kWideHeight)};
}

// Replaces the whole set, so a member left empty goes back to its default even if an earlier call
// had set it.
void setDisplayHooks(DisplayHooks hooks) { gHooks = std::move(hooks); }

ListMenu* createDisplayMenu()
{
    std::vector<ListMenuItem> items = {
        ListMenuItem::optionList("fullscreen", getText(kFullscreenText), offOnOptions()),
        ListMenuItem::optionList("resolution", getText(kWindowSizeText), {""}),
        ListMenuItem::button("apply", getText(kApplyText)),
    };
    auto* menu = new ListMenu("m_display", getText(kTitleText), std::move(items), onDisplayItemChosen);
    menu->addBackItem("back");
    menu->setPrompts("", getText(kBackText), "");
    const DisplayMode mode = currentMode();
    // Fills the size row before the menu is handed out, so the labels and resolutionChoices agree
    // from the start.
    fillResolutionItem(menu, mode.width, mode.height, mode.fullscreen);
    return menu;
}

// Rebuilds the size row and selects the entry equal to width x height: with all four sizes on
// offer, 1600 x 900 selects index 2. A size that isn't in the list leaves index 0, the smallest.
void fillResolutionItem(ListMenu* menu, int32_t width, int32_t height, bool fullscreen)
{
    ListMenuItem* full = menu->itemByKey("fullscreen");
    ListMenuItem* size = menu->itemByKey("resolution");
    if (!full || !size) return;
    full->optionIndex = fullscreen ? 1 : 0;
    size->enabled = !fullscreen;
    if (fullscreen) {
        // The row is disabled in fullscreen, but "apply" still reads this one entry as the size to
        // use.
        resolutionChoices = {Vec2i(width, height)};
    } else {
        resolutionChoices = windowedChoices();
    }
    size->options.clear();
    // Reset before the loop, so an index from a longer list can't outlive it.
    size->optionIndex = 0;
    const DisplayMode wanted(width, height, fullscreen);
    for (size_t i = 0; i < resolutionChoices.size(); ++i) {
        const DisplayMode choice(resolutionChoices[i].x, resolutionChoices[i].y, fullscreen);
        size->options.push_back(choice.sizeLabel());
        if (choice.sameSize(wanted)) size->optionIndex = int32_t(i);
    }
}

// Runs after the toggle has changed the fullscreen item's own index, and follows that index rather
// than the window's mode.
void refreshDisplayItems(ListMenu* menu)
{
    ListMenuItem* full = menu->itemByKey("fullscreen");
    ListMenuItem* size = menu->itemByKey("resolution");
    if (!full || !size) return;
    const bool fullscreen = full->optionIndex == 1;
    size->enabled = !fullscreen;
    if (!fullscreen) {
        // 0 x 0 equals none of the sizes, so the smallest is selected.
        fillResolutionItem(menu, 0, 0, false);
        return;
    }
    int32_t width = 0, height = 0;
    // When the monitor's size is unknown, the old options and index stay, with the row disabled.
    if (monitorMode(width, height)) fillResolutionItem(menu, width, height, true);
}

void onDisplayItemChosen(MenuStack* stack, ListMenu* menu, ListMenuItem* item)
{
    const std::string& key = item->key;
    if (key == "fullscreen") {
        refreshDisplayItems(menu);
    } else if (key == "apply") {
        const ListMenuItem* full = menu->itemByKey("fullscreen");
        const ListMenuItem* size = menu->itemByKey("resolution");
        const int           index = size ? size->optionIndex : 0;
        // Checked against resolutionChoices because that is the list indexed below, not the item's
        // labels.
        if (index < 0 || size_t(index) >= resolutionChoices.size()) {
            stack->pop(true); // nothing to apply; the list was never filled
            return;
        }
        const Vec2i       chosen = resolutionChoices[size_t(index)];
        const DisplayMode mode(chosen.x, chosen.y, full && full->optionIndex == 1);
        applyMode(mode);
        // Stores the mode that was asked for; the window isn't read back after applyMode.
        currentSaveData().setDisplayMode(mode.width, mode.height, mode.fullscreen);
        stack->pop(true);
    } else if (key == "back") {
        stack->pop(true);
    }
}
