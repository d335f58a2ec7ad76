#pragma once
// The credits ("m_credits"): a self-drawn menu that scrolls the list of credit
// lines upward over the title screen at 50 pixels a second (down and up on the
// game input speed it up or hold it back), fading in over the first 64 pixels
// and out over the last; it closes on confirm or when it has run out. After the
// ending it shows over the last world's art.

#include <string>
#include <vector>

#include "game/screens/Menu.h"

struct CreditsEntry {
    enum Kind : int32_t { kindText = 0, kindSpacer = 1, kindImage = 2 };

    int32_t     kind = kindText;
    std::string line;                 // text entries
    int32_t     fontSlot = 2;     // 1 heavy, 2 regular
    float       size = 0.0f;      // text size, virtual units
    float       spacerHeight = 0.0f;
    std::string region;               // image entries
    float       imageHeight = 0.0f; // the region's, read when the entry is made

    static CreditsEntry text(const std::string& words, int32_t fontSlot, float size);
    static CreditsEntry localisedText(int textId, int32_t fontSlot, float size);
    static CreditsEntry spacer(float height);
    // A region the atlases lack takes no room (logged once, here).
    static CreditsEntry image(const std::string& region);
    float height() const;
};

// The credit lines in order, their texts in the current language.
std::vector<CreditsEntry> buildCreditsEntries();

class CreditsMenu : public Menu {
public:
    static constexpr const char* kId = "m_credits";
    static constexpr float       kScrollSpeed = 50.0f;  // pixels a second
    static constexpr float       kHeldSpeed = 200.0f;   // added or taken away by a held direction
    static constexpr float       kRunOut = 500.0f;      // scroll past the list's height to the end
    static constexpr float       kFade = 64.0f;         // pixels of fade at either end
    static constexpr float       kLeft = 180.0f;
    static constexpr float       kStartTop = 810.0f;    // the list's top at scroll 0
    static constexpr float       kRestBottom = 540.0f;  // the list's bottom stops here

    explicit CreditsMenu(bool afterEnding);

    int32_t kind() const override { return menuSelfDrawn; }
    void    update(float dt, MenuInput& input) override;
    void    render(SpriteBatch& batch, const MenuTransition* transition) override;
    void    backgroundState(MenuBackdrop& out) const override;

    float fadeAlpha() const;
    float scroll() const { return scroll_; }
    float totalHeight() const { return totalHeight_; }
    bool  afterEnding() const { return afterEnding_; }
    const std::vector<CreditsEntry>& entries() const { return entries_; }

private:
    std::vector<CreditsEntry> entries_;
    float                     totalHeight_ = 0.0f;
    float                     scroll_ = 0.0f;
    bool                      afterEnding_;
    bool                      closing_ = false;
};

CreditsMenu* createCreditsMenu(bool afterEnding);
