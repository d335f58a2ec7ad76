#include "game/screens/KeyListenerMenu.h"

#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/input/BindingLabels.h"
#include "game/save/SaveData.h"
#include "game/screens/MenuStack.h"
#include "game/text/TextLookup.h"

namespace {

constexpr int   kPressAKeyText = 37;
constexpr float kTitleSize = 64.0f; // virtual units
constexpr float kBodySize = 40.0f;  // virtual units
constexpr Rect  kBox{560.0f, 380.0f, 800.0f, 320.0f};
constexpr Colour kBoxColour{10, 12, 24, 230};

} // namespace

KeyListenerMenu::KeyListenerMenu(std::string action) : Menu("m_key_listener"), action_(std::move(action)) {}

void KeyListenerMenu::update(float, MenuInput& input)
{
    const int32_t key = firstPressedBindableKey();
    if (key != -1) {
        SaveData& save = currentSaveData();
        KeyBindings keys = save.keyBindings();
        keys[action_] = key;
        save.setKeyBindings(keys);
        owner()->pop(true);
        return;
    }
    if (input.back) owner()->pop(true);
}

void KeyListenerMenu::render(SpriteBatch& batch, const MenuTransition*)
{
    batch.fillRect(kBox, kBoxColour);
    batch.drawRectOutline(kBox, colourWhite);
    const Vec2 centre = kBox.centre();
    drawText(&batch, keyActionLabel(action_), {centre.x, kBox.y + 90.0f}, 1, kTitleSize, kTextCentre | kTextMiddle,
             colourWhite);
    drawText(&batch, getText(kPressAKeyText), {centre.x, kBox.y + 210.0f}, 2, kBodySize,
             kTextCentre | kTextMiddle, colourLightGrey);
}
