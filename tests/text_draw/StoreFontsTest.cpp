// The store's fonts from the sample "/font" pack: every face loads, each
// language gets the set that covers its script, and text in the slots draws.

#include <fstream>
#include <iterator>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "tests/support/TestSupport.h"
#include "tests/text_draw/TextFixture.h"

using testing_support::sourceDir;

namespace {

std::vector<uint8_t> head(const std::string& path, size_t n)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(n);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(n));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

class StoreFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        setRenderDevice(&device);
        batch = std::make_unique<SpriteBatch>(4000);
        store = std::make_unique<AssetStore>(batch.get());
        ResourcePack* pack = openResourcePack(sourceDir() + "/data", "/font");
        ASSERT_NE(pack, nullptr) << "the build makes data/font";
        store->loadFonts(pack);
        pack->release();
    }
    void TearDown() override
    {
        store.reset();
        shutdownFontStashes();
        batch.reset();
        setRenderDevice(nullptr);
    }

    RecordingRenderDevice        device;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<AssetStore>  store;
};

TEST_F(StoreFonts, EachLanguageGetsFacesForItsScript)
{
    ASSERT_NE(fontInSlot(kDebugFontSlot), nullptr);
    EXPECT_EQ(fontInSlot(kDebugFontSlot), store->font(0));
    struct Case {
        const char*           code;
        std::vector<uint32_t> sample; // code points every face of the set must have
    };
    const Case cases[] = {
        {"en", {'Q', 0xE9 /* é */}},          {"fr", {0xE7 /* ç */}},
        {"de", {0xDF /* ß */}},               {"it", {'a'}},
        {"es_ES", {0xF1 /* ñ */}},            {"pt_BR", {0xE3 /* ã */}},
        {"ru", {0x0416 /* Ж */, 0x0451 /* ё */}},
        {"ja", {0x3042 /* あ */, 0x30AB /* カ */, 0x65E5 /* 日 */, 'A'}},
        {"ko", {0xD55C /* 한 */, 0xAE00 /* 글 */, 'A'}},
        {"zh_CN", {0x7B80 /* 简 */, 0x4F53 /* 体 */, 'A'}},
        {"zh_TW", {0x4E2D /* 中 */, 0x6587 /* 文 */}},
    };
    for (const Case& c : cases) {
        store->selectFontsForLanguageCode(c.code);
        for (int slot = 1; slot <= 3; ++slot) {
            Font* font = fontInSlot(slot);
            ASSERT_NE(font, nullptr) << c.code << " slot " << slot;
            EXPECT_EQ(font, store->font(slot));
            ASSERT_TRUE(font->isLoaded()) << c.code << " slot " << slot;
            for (uint32_t cp : c.sample)
                EXPECT_TRUE(fontkit::hasGlyph(font->stash, font->fontId, cp)) << c.code << " " << std::hex << cp;
        }
    }
    store->selectFontsForLanguageCode("ko");
    EXPECT_EQ(fontInSlot(3), fontInSlot(1)) << "the Korean set's third face is its first";
    EXPECT_NE(fontInSlot(2), fontInSlot(1));
    EXPECT_GT(textWidth("한국어", 1, 30.0f), 50.0f);
    drawText(batch.get(), "한국어", Vec2(10, 10), 1, 30.0f, 0, colourWhite);
    EXPECT_EQ(batch->vertexCount(), 18);
}

TEST(StoreFontPack, KoreanAndChineseFilesListTheirOwnFaceFirst)
{
    const std::string pack = sourceDir() + "/data/font/";
    const std::string noto = "/usr/share/fonts/opentype/noto/";
    // The first face offset of the copy is the offset of face 1 (Korean) or 2
    // (Simplified Chinese) of the installed collection.
    struct Case {
        const char* file;
        const char* collection;
        size_t      face;
    };
    const Case cases[] = {
        {"NotoSansKR-Black.ttf", "NotoSansCJK-Bold.ttc", 1},
        {"NotoSansKR-Regular.ttf", "NotoSansCJK-Regular.ttc", 1},
        {"NotoSansSC-Black.ttf", "NotoSansCJK-Bold.ttc", 2},
        {"NotoSansSC-Regular.ttf", "NotoSansCJK-Regular.ttc", 2},
        {"mplus-1p-medium.ttf", "NotoSansCJK-Regular.ttc", 0},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> copy = head(pack + c.file, 32);
        const std::vector<uint8_t> original = head(noto + c.collection, 32);
        ASSERT_EQ(copy.size(), 32u) << c.file;
        ASSERT_EQ(original.size(), 32u) << c.collection;
        const size_t at = 12 + 4 * c.face;
        EXPECT_TRUE(std::equal(copy.begin() + 12, copy.begin() + 16, original.begin() + long(at))) << c.file;
    }
}

} // namespace

// The start-up load opens the debug face only; a language's faces open when the
// language is selected (or its set asked for), each set once, and the slots and
// the selection rules are those of a store that loaded every face at once.
TEST(StoreFontsOnDemand, ALanguagesFacesLoadWhenItIsFirstSelected)
{
    RecordingRenderDevice device;
    setRenderDevice(&device);
    setDataFolders(sourceDir());
    auto batch = std::make_unique<SpriteBatch>(4000);
    {
        AssetStore store(batch.get());
        testing::internal::CaptureStderr();
        store.loadAll();
        testing::internal::GetCapturedStderr();
        FontStash* stash = fontStashFor(batch.get(), kFontStashKey);
        auto loaded = [&](const char* name) { return fontkit::findFont(stash, name) != fontkit::kInvalidFont; };
        ASSERT_NE(store.font(0), nullptr);
        EXPECT_TRUE(loaded(kDebugFontFile.fontName));
        for (const auto& set : kFontSetFiles)
            for (const FontFile& file : set)
                if (file.fileName) {
                    EXPECT_FALSE(loaded(file.fontName)) << file.fontName;
                }

        store.selectFontsForLanguageCode("ko");
        for (const FontFile& file : kFontSetFiles[int(FontSet::Korean)])
            if (file.fileName) {
                EXPECT_TRUE(loaded(file.fontName)) << file.fontName;
            }
        EXPECT_FALSE(loaded(kFontSetFiles[int(FontSet::Japanese)][0].fontName));
        ASSERT_NE(store.font(1), nullptr);
        EXPECT_EQ(store.font(1), store.fontOfSet(FontSet::Korean, 0));
        EXPECT_EQ(store.font(3), store.font(1)) << "the Korean set shares its first face";

        const Font* korean = store.font(1);
        EXPECT_NE(store.fontOfSet(FontSet::Japanese, 2), nullptr) << "asking for a set loads it";
        store.selectFontsForLanguageCode("ja");
        store.selectFontsForLanguageCode("ko");
        EXPECT_EQ(store.font(1), korean) << "each set loads once";
    }
    shutdownFontStashes();
    batch.reset();
    setRenderDevice(nullptr);
}
