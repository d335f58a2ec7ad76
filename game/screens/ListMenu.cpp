/*
 * Lays out, steps through and draws a column of buttons, option lists and spacers. Sizes and row
 * offsets are worked out from the items on each call, not stored, so the frame, the rows and the
 * selection band still agree after an item changes. Input moves the selection, turns options and
 * passes choices to a delegate or a callback. Drawing covers all rows or, in a scrolling list, a
 * window of them chosen around the selection.
 */
#include "game/screens/ListMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/screens/MenuArt.h"

namespace {

constexpr int   kLabelFontSlot = 2;
constexpr int   kOptionFontSlot = 3;
constexpr float kContentPadding = 8.0f;    // content height beyond the rows (half above)
constexpr int   kWindowLead = 3;           // rows kept above the cursor when scrolling
constexpr float kHighlightSlope = 1.0f / 9.0f; // the band shifts right on lower rows
constexpr float kHighlightReach = 60.0f;   // band end beyond the frame, pixels
constexpr float kPanelWidth = 1080.0f;
constexpr float kArrowPulsePerSecond = 3.0f; // radians
constexpr float kArrowDistance = 32.0f;    // from the option text, at rest
constexpr float kArrowSwing = 8.0f;
constexpr float kArrowClearance = 16.0f;   // between the label and the left arrow at its widest swing
constexpr float kPanelRim = 24.0f;         // the panel art's bright right edge, which the band stops inside
constexpr float kPanelMaxRight = 960.0f;   // a frame right of this leaves the panel at the screen's left edge
// The cue that a scrolling list holds more rows above or below its window: the
// option arrow, small and turned to point there, beyond the window's end row;
// above the list it keeps clear of the title's descenders.
constexpr float kScrollCueScale = 0.75f;
constexpr float kScrollCueReach = 14.0f;   // from the end row's edge to the cue's centre

const char* const kSelectionBase = "menu_selection_";

} // namespace

ListMenuItem ListMenuItem::button(const std::string& key, const std::string& label)
{
    ListMenuItem item;
    item.kind = listButton;
    item.key = key;
    item.label = label;
    return item;
}

ListMenuItem ListMenuItem::optionList(const std::string& key, const std::string& label,
                                      const std::vector<std::string>& options)
{
    ListMenuItem item = button(key, label);
    item.kind = listOptions;
    item.options = options;
    return item;
}

ListMenuItem ListMenuItem::spacer(float height)
{
    ListMenuItem item;
    item.kind = listSpacer;
    item.spacerHeight = height;
    return item;
}

ListMenu::ListMenu(std::string id, const std::string& title, std::vector<ListMenuItem> items,
                   ListMenuCallback callback)
    : Menu(std::move(id)), items_(std::move(items)), callback_(callback)
{
    setTitle(title);
}

ListMenu::ListMenu(std::string id, const std::string& title, std::vector<ListMenuItem> items,
                   ListMenuDelegate* delegate)
    : Menu(std::move(id)), items_(std::move(items)), delegate_(delegate)
{
    setTitle(title);
}

// The item is hidden but real, so a back press reaches the receiver as this key, like a chosen
// button. It goes last so the other indices hold. Appending can move the items, which makes
// pointers from itemByKey stale.
void ListMenu::addBackItem(const std::string& key)
{
    ListMenuItem item = ListMenuItem::button(key, "");
    item.hidden = true;
    items_.push_back(item);
    backItemKey_ = key;
}

// Keys should be unique, as the first match wins; spacers all have the empty key.
int ListMenu::indexOfItem(const std::string& key) const
{
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].key == key) return int(i);
    }
    return -1;
}

ListMenuItem* ListMenu::itemByKey(const std::string& key)
{
    const int index = indexOfItem(key);
    return index < 0 ? nullptr : &items_[size_t(index)];
}

// An option list is measured by its widest option, so its width holds as the player turns through
// them. An arrow 40 wide needs 32 + 8 + 20 + 16 = 76 between label and option, or kOptionGap if
// that is larger.
Vec2 ListMenu::itemSize(int index) const
{
    const ListMenuItem& item = items_[size_t(index)];
    if (item.hidden) return {0.0f, 0.0f};
    if (item.kind == listSpacer) return {8.0f, item.spacerHeight};
    const float height = textLineHeight(kLabelFontSlot, kItemTextSize);
    float width = textWidth(item.label, kLabelFontSlot, kItemTextSize);
    if (item.kind == listOptions) {
        float widest = 0.0f;
        for (const std::string& option : item.options) {
            widest = std::max(widest, textWidth(option, kOptionFontSlot, kItemTextSize));
        }
        // Room for the label, the left arrow's swing and the widest option.
        const TextureRegion* arrow = menuRegion("menu_arrow");
        const float          arrowHalf = arrow ? arrow->width / 2.0f : 0.0f;
        width += std::max(kOptionGap, kArrowDistance + kArrowSwing + arrowHalf + kArrowClearance) + widest;
    } else if (!item.rightIcon.empty()) {
        if (const TextureRegion* icon = menuRegion(item.rightIcon)) width += icon->width + kOptionGap;
    }
    return {width, height};
}

// Counts all items before the index. A hidden one has no height but still adds a gap, here as in
// contentSize.
float ListMenu::rowOffset(int index) const
{
    float y = kTopPadding;
    for (int j = 0; j < index; ++j) y += itemSize(j).y + kItemGap;
    return y;
}

Vec2 ListMenu::itemPosition(int index) const
{
    const MenuFrame f = frameRect();
    return {f.content.x, f.content.y + rowOffset(index)};
}

// Gaps lie between items, not after the last: three rows give 8, their heights and two gaps, and
// an empty list gives a height of 8.
Vec2 ListMenu::contentSize() const
{
    float width = 0.0f;
    float height = kContentPadding;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Vec2 size = itemSize(int(i));
        width = std::max(width, size.x);
        height += size.y;
        if (i + 1 < items_.size()) height += kItemGap;
    }
    return {std::clamp(width, kMinWidth, kMaxWidth), height};
}

// The delegate wins if one is set; with neither set the choice goes nowhere. The receiver gets a
// pointer into items_, which holds until that vector is changed.
void ListMenu::report(ListMenuItem& item)
{
    if (delegate_) {
        delegate_->onItemChosen(owner(), this, &item);
    } else if (callback_) {
        callback_(owner(), this, &item);
    }
}

void ListMenu::update(float dt, MenuInput& input)
{
    clock_ += dt;
    const int count = int(items_.size());
    if (count == 0) return;
    const int before = selected_;

    const int step = input.down ? 1 : (input.up ? -1 : 0);
    if (step != 0) {
        // Wraps at both ends; a list always holds a selectable item, but a
        // broken one must not spin forever.
        int index = selected_;
        for (int tries = 0; tries < count; ++tries) {
            // Adding count keeps the remainder from going negative: up from 0 in a list of 5 gives
            // (-1 % 5 + 5) % 5 = 4. If no other item can be selected, the search ends on the same
            // row and no sound plays.
            index = ((index + step) % count + count) % count;
            if (items_[size_t(index)].selectable()) {
                selected_ = index;
                break;
            }
        }
    }
    if (selected_ != before) Audio::playUiSound(Audio::uiToggle);

    if (selected_ < 0 || selected_ >= count) return;
    const int turn = input.right ? 1 : (input.left ? -1 : 0);
    ListMenuItem* item = &items_[size_t(selected_)];
    // Acts on the row selected after the move above. The empty check keeps n from being 0 in the
    // remainder, and the new index is stored before the report so the receiver can read it. Left
    // from 0 with three options gives 2.
    if (turn != 0 && item->kind == listOptions && !item->options.empty()) {
        const int n = int(item->options.size());
        item->optionIndex = ((item->optionIndex + turn) % n + n) % n;
        report(*item);
        Audio::playUiSound(Audio::uiToggle);
    }

    // The item is looked up again because the report above may have led the receiver to change
    // items_.
    if (input.confirm) {
        // Confirm on an option list does nothing, and swallows back with it.
        item = &items_[size_t(selected_)];
        if (item->kind == listButton) {
            report(*item);
            Audio::playUiSound(Audio::uiConfirm);
        }
        return;
    }
    if (input.back && !backItemKey_.empty()) {
        if (ListMenuItem* back = itemByKey(backItemKey_)) {
            report(*back);
            Audio::playUiSound(Audio::uiBack);
        }
    }
}

// Spacers and hidden items are not entries. The start is taken back from the end so the window
// stays full at the foot of the list: with 10 entries, a window of 6 and the cursor at 8, first is
// 5, end 10 and start 4. If selected_ is no entry, place stays -1 and the window begins at the
// top.
ListMenu::Window ListMenu::scrollWindow() const
{
    Window w;
    int place = -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].kind == listSpacer || items_[i].hidden) continue;
        if (int(i) == selected_) place = int(w.entries.size());
        w.entries.push_back(int(i));
    }
    const int n = int(w.entries.size());
    const int first = std::max(place - kWindowLead, 0);
    w.end = std::min(first + kWindowEntries, n);
    w.start = std::max(w.end - kWindowEntries, 0);
    return w;
}

void ListMenu::renderItems(SpriteBatch& batch, const MenuFrame& frame, float alpha)
{
    // Which rows, how far they move up, and how much each fades.
    std::vector<std::pair<int, float>> rows; // item index, window fade
    float shift = 0.0f;
    int   before = 0, following = 0; // entries the window hides above and below
    if (!scrolling_) {
        for (size_t i = 0; i < items_.size(); ++i) rows.push_back({int(i), 1.0f});
    } else {
        const Window w = scrollWindow();
        before = w.start;
        following = int(w.entries.size()) - w.end;
        // Moves the window's first row to where row 0 would stand. The difference of real offsets
        // takes in the spacers and uneven heights above it.
        if (w.start < w.end) shift = rowOffset(w.entries[size_t(w.start)]) - rowOffset(0);
        for (int k = w.start; k < w.end; ++k) {
            // Rows at the lower edge fade when more follow: with two or more hidden below, the
            // last two get 0.5 and 0.25; with one, the last gets 0.5.
            float fade = 1.0f;
            if (following >= 2 && k == w.end - 2) fade = 0.5f;
            if (following >= 2 && k == w.end - 1) fade = 0.25f;
            if (following == 1 && k == w.end - 1) fade = 0.5f;
            rows.push_back({w.entries[size_t(k)], fade});
        }
    }
    const float contentWidth = frame.content.w;
    auto rowAt = [&](int index) { return Vec2{frame.content.x, frame.content.y + rowOffset(index) - shift}; };

    // The selection band, one of the numbered highlight regions by row.
    const std::vector<TextureRegion>* bands = theAssetStore ? theAssetStore->regionSequence(kSelectionBase) : nullptr;
    // The flag keeps the message to one per menu, as this point is reached on each draw.
    if (!bands || bands->empty()) {
        if (!warnedNoHighlight_) {
            logError("List menu \"%s\": no \"%s\" regions, drawn without a highlight", id().c_str(),
                     kSelectionBase);
            warnedNoHighlight_ = true;
        }
    } else if (selected_ >= 0 && selected_ < int(items_.size())) {
        // Rows beyond the number of band regions start again from the first.
        const TextureRegion& band = (*bands)[size_t(selected_) % bands->size()];
        const float y = rowAt(selected_).y + itemSize(selected_).y / 2.0f - band.height / 2.0f;
        // Lower rows shift it right, but never past the panel's edge.
        const float panelRight = std::min(frame.frame.right(), kPanelMaxRight) - kPanelMaxRight + kPanelWidth;
        // The smallest of three values wins. With the frame's right edge at 960 the slope gives y
        // / 9 - 60, so -30 at y 270 and 0 at y 540, where the second value stops it. The third
        // holds a wide band to 1080 - 24 less its width.
        const float x = std::min({y * kHighlightSlope + frame.frame.right() - kPanelWidth + kHighlightReach, 0.0f,
                                  panelRight - kPanelRim - band.width});
        batch.drawRegionAt(band, {x, y}, whiteAlpha(alpha));
    }

    const TextureRegion* arrow = menuRegion("menu_arrow");
    for (const auto& [index, fade] : rows) {
        const ListMenuItem& item = items_[size_t(index)];
        if (item.hidden) continue;
        const Vec2  p = rowAt(index);
        const float height = itemSize(index).y;
        const bool  isSelected = index == selected_;
        Colour      colour = paletteEntry(isSelected ? "menu_item_selected" : "menu_item");
        // One colour joins the palette's alpha, the menu's fade, the window fade and the half for
        // a disabled item, so label, icons, option and arrows dim together.
        float a = float(colour.a) / 255.0f * alpha * fade;
        if (!item.enabled) a *= 0.5f;
        colour.a = alphaByte(a);

        if (item.font) {
            drawTextWithFont(&batch, item.label, p, item.font, kItemTextSize, 0, colour);
        } else {
            drawText(&batch, item.label, p, kLabelFontSlot, kItemTextSize, 0, colour);
        }
        if (const TextureRegion* icon = item.leftIcon.empty() ? nullptr : menuRegion(item.leftIcon)) {
            batch.drawRegionAt(*icon, {p.x - icon->width - kIconGap, p.y + height / 2.0f - icon->height / 2.0f},
                               colour);
        }
        if (const TextureRegion* icon = item.rightIcon.empty() ? nullptr : menuRegion(item.rightIcon)) {
            batch.drawRegionAt(*icon, {p.x + contentWidth - icon->width, p.y + height / 2.0f - icon->height / 2.0f},
                               colour);
        }
        if (item.kind == listOptions && !item.options.empty()) {
            const int   n = int(item.options.size());
            // The clamp makes an index out of range show the nearest option instead of reading
            // outside the vector.
            const std::string& shown = item.options[size_t(std::clamp(item.optionIndex, 0, n - 1))];
            const float right = p.x + contentWidth;
            drawText(&batch, shown, {right - textWidth(shown, kOptionFontSlot, kItemTextSize), p.y},
                     kOptionFontSlot, kItemTextSize, 0, colour);
            if (isSelected && arrow) {
                float widest = 0.0f;
                for (const std::string& option : item.options) {
                    widest = std::max(widest, textWidth(option, kOptionFontSlot, kItemTextSize));
                }
                // The sine is brought to 0..1, so k swings between 32 and 40 about every 2.1 s and
                // both arrows move outward together. Measuring the left one from the widest option
                // keeps it from jumping when the text changes.
                const float k = (std::sin(clock_ * kArrowPulsePerSecond) * 0.5f + 0.5f) * kArrowSwing + kArrowDistance;
                const float cy = p.y + height / 2.0f;
                batch.drawRegionCentred(*arrow, {right - widest - k, cy}, 0.0f, {1.0f, 1.0f}, colour, 1);
                batch.drawRegionCentred(*arrow, {right + k, cy}, 0.0f, {1.0f, 1.0f}, colour);
            }
        }
    }

    // A scrolling list shows that it holds more rows than its window.
    if (arrow && !rows.empty() && (before > 0 || following > 0)) {
        // Both counts stay 0 in a list that does not scroll. The cues take the menu's fade but not
        // the window fade of the row beside them.
        const float x = frame.content.x + frame.content.w / 2.0f;
        const Vec2  scale{kScrollCueScale, kScrollCueScale};
        Colour      colour = paletteEntry("menu_item");
        colour.a = alphaByte(float(colour.a) / 255.0f * alpha);
        if (before > 0) {
            const float top = rowAt(rows.front().first).y;
            batch.drawRegionCentred(*arrow, {x, top - kScrollCueReach}, -kPi / 2.0f, scale, colour);
        }
        if (following > 0) {
            const int   last = rows.back().first;
            const float bottom = rowAt(last).y + itemSize(last).y;
            batch.drawRegionCentred(*arrow, {x, bottom + kScrollCueReach}, kPi / 2.0f, scale, colour);
        }
    }
}
