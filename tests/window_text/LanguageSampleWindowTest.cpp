// A sample of the user-interface texts of each of the 11 languages, drawn with
// that language's font set from the store in a real OpenGL frame (a hidden
// window on the test's X server). The frame is read back and saved as
// build/.../window-text.ppm to be looked at; the test checks that every
// language's row carries ink in each of its three faces.

#include <gtest/gtest.h>

#include <GL/glew.h>


#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppView.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ResourcePack.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"
#include "tests/support/GameWindow.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr int   kWidth = 1920; // pixels: the virtual screen at scale 1
constexpr int   kHeight = 1080;
constexpr float kRowTop = 12.0f;
constexpr float kRowStep = 96.0f;
constexpr float kTitleSize = 40.0f;
constexpr float kLineSize = 26.0f;
constexpr float kLeftX = 20.0f;
constexpr float kRightX = 960.0f;
constexpr float kLineY = 52.0f; // below the row's top
const Colour    kBackground(20, 24, 40);

float rowY(int row) { return kRowTop + float(row) * kRowStep; }

// The texts one row shows, in the current language.
struct RowTexts {
    std::string title;   // face 0 (the heavy face)
    std::string ability; // face 2 (the bold face)
    std::string line;    // face 1 (the regular face)
};

RowTexts currentRowTexts()
{
    RowTexts texts;
    texts.title = getText(136);
    texts.ability = getText(158) + " " + getText(159) + getText(160);
    for (int id = 17; id <= 21; ++id) texts.line += getText(id) + "  ";
    texts.line += getTextWith2Args(86, "2", "3") + "  " + getTextWith1Arg(54, "3") + "  " + getText(60);
    return texts;
}

// The test view: one row per language, each in its own font set.
class LanguageSampleView : public AppView {
public:
    explicit LanguageSampleView(AssetStore& store) : AppView("v_languagesample"), store_(store) {}

    void render(SpriteBatch& batch) override
    {
        for (size_t row = 0; row < kLanguageTable.size(); ++row) {
            chooseLanguage(std::string(kLanguageTable[row].code));
            store_.selectFontsForLanguageCode(currentLanguageCode());
            const RowTexts texts = currentRowTexts();
            const float    y = rowY(int(row));
            drawTextWithFont(&batch, texts.title, Vec2(kLeftX, y), store_.font(1), kTitleSize, 0, colourWhite);
            drawTextWithFont(&batch, texts.ability, Vec2(kRightX, y + 8.0f), store_.font(3), kLineSize, 0,
                             colourWhite);
            drawTextWithFont(&batch, texts.line, Vec2(kLeftX, y + kLineY), store_.font(2), kLineSize, 0,
                             colourWhite);
        }
        chooseLanguage("en");
    }

private:
    AssetStore& store_;
};

class LanguageWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(gl.open(kWidth, kHeight, "language test")) << gl.error();
        store = std::make_unique<AssetStore>(&gl.batch());
        FileResourcePack fonts(sourceDir() + "/data/font");
        store->loadFonts(&fonts);
    }
    void TearDown() override
    {
        store.reset();
        shutdownFontStashes();
        gl.close();
    }

    GlFrame renderFrame(AppView& view) { return gl.renderFrame(view, kBackground); }

    OffscreenGl                 gl;
    std::unique_ptr<AssetStore> store;
};

TEST_F(LanguageWindow, EveryLanguageDrawsWithItsFontSet)
{
    for (size_t row = 0; row < kLanguageTable.size(); ++row) {
        store->selectFontsForLanguageCode(std::string(kLanguageTable[row].code));
        for (int slot = 1; slot < AssetStore::kFontSlots; ++slot) {
            ASSERT_TRUE(store->font(slot) && store->font(slot)->isLoaded())
                << kLanguageTable[row].code << " slot " << slot;
        }
    }

    LanguageSampleView view(*store);
    renderFrame(view); // the first frame fills the glyph atlas
    const GlFrame frame = renderFrame(view);
    EXPECT_TRUE(frame.save(binaryDir() + "/window-text.ppm"));

    for (size_t row = 0; row < kLanguageTable.size(); ++row) {
        SCOPED_TRACE(std::string(kLanguageTable[row].code));
        const float y = rowY(int(row));
        EXPECT_GT(frame.brightIn(kLeftX, y, kRightX, y + kLineY), 100) << "title";
        EXPECT_GT(frame.brightIn(kRightX, y, kWidth, y + kLineY), 100) << "ability line";
        EXPECT_GT(frame.brightIn(kLeftX, y + kLineY, kWidth, y + kRowStep), 300) << "text line";
    }
    // Nothing spills past the last row.
    EXPECT_EQ(frame.brightIn(0, rowY(int(kLanguageTable.size())) + 4.0f, kWidth, kHeight), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
