// A sample of the user-interface texts of each of the 11 languages, drawn with
// that language's font set from the store in a real OpenGL frame (a hidden
// window on the test's X server). The frame is read back and saved as
// build/.../window-text.ppm to be looked at; the test checks that every
// language's row carries ink in each of its three faces.

#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/AppView.h"
#include "engine/AssetStore.h"
#include "engine/FenwoldApp.h"
#include "engine/Font.h"
#include "engine/GlRenderDevice.h"
#include "engine/ResourcePack.h"
#include "engine/ShaderProgram.h"
#include "engine/SpriteBatch.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"
#include "tests/support/GameWindow.h"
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

class IdleApp : public FenwoldApp {
public:
    IdleApp() : FenwoldApp(AppConfig()) {}

protected:
    void init() override {}
    void update(float) override {}
    void render() override {}
    void createWindow() override {}
};

class HiddenWindowDevice : public GlRenderDevice {
public:
    explicit HiddenWindowDevice(FenwoldApp& app) : GlRenderDevice(app) {}
    Vec2i framebufferSize() override { return {kWidth, kHeight}; }
};

// The frame read back, rows top to bottom.
struct Frame {
    std::vector<uint8_t> rgba;

    Screenshot::Pixel at(int x, int y) const
    {
        const uint8_t* p = &rgba[(size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    int brightIn(float x0, float y0, float x1, float y1) const
    {
        int n = 0;
        for (int y = std::max(int(y0), 0); y < std::min(int(y1), kHeight); ++y) {
            for (int x = std::max(int(x0), 0); x < std::min(int(x1), kWidth); ++x) {
                const Screenshot::Pixel p = at(x, y);
                n += p.r + p.g + p.b > 3 * 128;
            }
        }
        return n;
    }
    bool save(const std::string& path) const
    {
        Screenshot shot;
        shot.width = kWidth;
        shot.height = kHeight;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Screenshot::Pixel p = at(x, y);
                shot.rgb.insert(shot.rgb.end(), {p.r, p.g, p.b});
            }
        }
        return shot.savePpm(path);
    }
};

class LanguageWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveDisplay()) GTEST_SKIP() << "no X display";
        glfwSetErrorCallback([](int code, const char* what) { std::fprintf(stderr, "GLFW error %d: %s\n", code, what); });
        ASSERT_EQ(glfwInit(), GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        window = glfwCreateWindow(kWidth, kHeight, "language test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLEW_OK);
        device = std::make_unique<HiddenWindowDevice>(app);
        setRenderDevice(device.get());
        batch = std::make_unique<SpriteBatch>(15000);
        const std::string glsl = sourceDir() + "/data/shaders/glsl/";
        batch->setDefaultShader(ShaderProgram::fromSources(readFile(glsl + "default.vsh"),
                                                           readFile(glsl + "default.fsh"), "/glsl/default.fsh"));
        store = std::make_unique<AssetStore>(batch.get());
        FileResourcePack fonts(sourceDir() + "/data/font");
        store->loadFonts(&fonts);
    }
    void TearDown() override
    {
        store.reset();
        shutdownFontStashes();
        batch.reset();
        setRenderDevice(nullptr);
        device.reset();
        // GLFW stays initialised: see the shader window test.
        if (window) glfwDestroyWindow(window);
    }

    Frame renderFrame(AppView& view)
    {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        view.render(*batch);
        batch->flushPending();
        glFinish();
        Frame frame;
        frame.rgba.resize(size_t(kWidth) * kHeight * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
        return frame;
    }

    GLFWwindow*                         window = nullptr;
    IdleApp                             app;
    std::unique_ptr<HiddenWindowDevice> device;
    std::unique_ptr<SpriteBatch>        batch;
    std::unique_ptr<AssetStore>         store;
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
    const Frame frame = renderFrame(view);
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
