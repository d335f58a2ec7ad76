// Pair kerning in the font kit, checked against HarfBuzz setting whole phrases
// on its own: in every script of the game's languages a phrase's advance is
// HarfBuzz's advance sum placed on whole pixels as the kit places glyphs (each
// glyph's advance and each pair's kerning rounded; the unrounded sum differs by
// up to half a pixel a glyph); known kerned pairs are narrower than their two
// glyphs apart; and drawing, bounds and centring move the pen alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "platform/fontkit/FontKit.h"

namespace {

constexpr float kKernTestSize = 64.0f; // pixels: most kerning pairs move the pen a pixel or more

struct KernFace {
    const char* name;
    const char* path;
    int         face; // in a collection
};
// The faces behind the game's font sets: DejaVu Sans stands in for the Latin
// set, Noto Sans is the Cyrillic set, the CJK collection's faces 0, 1 and 2 the
// Japanese, Korean and Chinese sets.
const KernFace kDejaVu{"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0};
const KernFace kNotoSans{"Noto Sans", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0};
const KernFace kCjkJapanese{"Noto Sans CJK JP", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0};
const KernFace kCjkKorean{"Noto Sans CJK KR", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1};
const KernFace kCjkChinese{"Noto Sans CJK SC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2};

// Each file read once: the CJK collection is large.
const std::vector<uint8_t>& fontFileBytes(const std::string& path)
{
    static std::map<std::string, std::vector<uint8_t>> files;
    auto found = files.find(path);
    if (found != files.end()) return found->second;
    std::vector<uint8_t>& bytes = files[path];
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return bytes;
    bytes.resize(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

// What HarfBuzz makes of a phrase with the face's default features, in pixels
// at the kit's scale (size over the face's ascender-to-descender height).
struct HarfBuzzSetting {
    unsigned glyphs = 0;
    double   exact = 0.0;    // the advances as HarfBuzz sums them
    double   wholeUnkerned = 0.0; // each glyph's own advance on whole pixels
    double   whole = 0.0;    // and each glyph's kerning on whole pixels: as the kit places them
};

HarfBuzzSetting setWithHarfBuzz(const std::vector<uint8_t>& collection, int faceIndex, const std::string& phrase,
                                float size)
{
    HarfBuzzSetting result;
    // The kit's scale, from FreeType's reading of the same face.
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face ftFace = nullptr;
    if (FT_New_Memory_Face(library, collection.data(), FT_Long(collection.size()), faceIndex, &ftFace) != 0) {
        FT_Done_FreeType(library);
        return result;
    }
    const double scale = double(size) / double(ftFace->ascender - ftFace->descender);
    FT_Done_Face(ftFace);
    FT_Done_FreeType(library);

    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(collection.data()), unsigned(collection.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, unsigned(faceIndex));
    hb_font_t* font = hb_font_create(face); // font units
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, phrase.c_str(), int(phrase.size()), 0, int(phrase.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    const hb_glyph_info_t*     info = hb_buffer_get_glyph_infos(buffer, &result.glyphs);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    for (unsigned i = 0; i < result.glyphs; ++i) {
        const double own = double(hb_font_get_glyph_h_advance(font, info[i].codepoint));
        const double kern = double(positions[i].x_advance) - own;
        result.exact += double(positions[i].x_advance) * scale;
        result.wholeUnkerned += std::round(own * scale);
        result.whole += std::round(own * scale) + std::round(kern * scale);
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return result;
}

int codepointCount(const std::string& text)
{
    int count = 0;
    uint32_t cp = 0;
    for (const char* at = text.c_str(); int n = fontkit::decodeUtf8(at, nullptr, &cp); at += n) ++count;
    return count;
}

// One stash without a backend holding one face of a font file.
class KernStash {
public:
    explicit KernStash(const KernFace& face) : bytes(fontFileBytes(face.path))
    {
        fontkit::StashParams params;
        params.width = params.height = 1024;
        stash = fontkit::createStash(params);
        font = fontkit::addFont(stash, face.name, fontkit::moveFaceToFront(bytes, face.face));
        fontkit::setFont(stash, font);
        fontkit::setAlign(stash, fontkit::kAlignLeft | fontkit::kAlignBaseline);
    }
    ~KernStash() { fontkit::deleteStash(stash); }
    KernStash(const KernStash&) = delete;
    KernStash& operator=(const KernStash&) = delete;

    bool  ready() const { return stash && font != fontkit::kInvalidFont; }
    float advance(const std::string& text, float size)
    {
        fontkit::setSize(stash, size);
        return fontkit::textBounds(stash, 0.0f, 0.0f, text.c_str(), nullptr, nullptr);
    }

    const std::vector<uint8_t>& bytes; // the whole file
    fontkit::Stash*             stash = nullptr;
    int                         font = fontkit::kInvalidFont;
};

TEST(FontKitKerning, PhrasesAdvanceAsHarfBuzzSetsThemInEveryScriptOfTheGame)
{
    struct Case {
        const char* script;
        KernFace    face;
        std::string phrase;
    };
    const Case cases[] = {
        {"Latin", kDejaVu, "AVOID THE LASER WALL. Try again? Yes, 7 To go."},
        {"Latin", kNotoSans, "AVATAR To Yoga, Wave. LTA: \"Your Turn\""},
        {"Cyrillic", kNotoSans, "ТАРАКАН У ВОРОТ. Гора, Утро: «Уровень пройден»"},
        {"Japanese", kCjkJapanese, "パンチコンボ！ダッシュ、ジャンプ、トップへ"},
        {"Korean", kCjkKorean, "“한국어” 레벨 7: AVATAR To"},
        {"Chinese", kCjkChinese, "“简体中文”：关卡 7，AVATAR To"},
        {"Chinese (traditional)", kCjkChinese, "「繁體中文」：關卡 7，AVATAR To"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " in " + c.face.name + ": " + c.phrase);
        KernStash kit(c.face);
        ASSERT_TRUE(kit.ready()) << "the font packages are installed by scripts/setup";
        const HarfBuzzSetting hb = setWithHarfBuzz(kit.bytes, c.face.face, c.phrase, kKernTestSize);
        ASSERT_EQ(int(hb.glyphs), codepointCount(c.phrase)) << "one glyph per character, or the sums differ in kind";
        EXPECT_GE(std::fabs(hb.whole - hb.wholeUnkerned), 2.0) << "the phrase must show kerning at this size";
        const float advance = kit.advance(c.phrase, kKernTestSize);
        EXPECT_NEAR(advance, hb.whole, 1.0) << "unkerned " << hb.wholeUnkerned << ", exact " << hb.exact;
    }
}

TEST(FontKitKerning, KernedPairsAreNarrowerThanTheirGlyphsApart)
{
    struct Case {
        KernFace    face;
        const char* first;
        const char* second;
        bool        closer; // else the face sets the pair further apart
    };
    const Case cases[] = {
        {kNotoSans, "A", "V", true},     {kNotoSans, "T", "o", true},  {kNotoSans, "W", "a", true},
        {kNotoSans, "Г", "А", true},     {kNotoSans, "У", "о", true},  {kDejaVu, "A", "V", true},
        {kDejaVu, "T", "o", true},       {kCjkJapanese, "ー", "ブ", true}, {kCjkJapanese, "パ", "ン", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face.name) + ": " + c.first + c.second);
        KernStash kit(c.face);
        ASSERT_TRUE(kit.ready());
        const float apart = kit.advance(c.first, kKernTestSize) + kit.advance(c.second, kKernTestSize);
        const float pair = kit.advance(std::string(c.first) + c.second, kKernTestSize);
        if (c.closer) {
            EXPECT_LT(pair, apart);
        } else {
            EXPECT_GT(pair, apart);
        }
    }
    // A pair the face does not kern stays the sum of its glyphs.
    KernStash noto(kNotoSans);
    EXPECT_EQ(noto.advance("HH", kKernTestSize), 2 * noto.advance("H", kKernTestSize));
}

// The font as it would be without one of its tables: the table's tag in the
// directory of a single-face font is renamed, so no reader finds it.
std::vector<uint8_t> withoutTable(std::vector<uint8_t> font, const char* tag)
{
    constexpr size_t kHeader = 12, kRecord = 16;
    const size_t tables = size_t(font[4]) << 8 | font[5];
    for (size_t i = 0; i < tables; ++i) {
        uint8_t* record = font.data() + kHeader + i * kRecord;
        if (std::equal(tag, tag + 4, record)) record[0] = 'X';
    }
    return font;
}

TEST(FontKitKerning, AFaceWithOnlyAKernTableStillKerns)
{
    const std::vector<uint8_t>& dejaVu = fontFileBytes(kDejaVu.path);
    ASSERT_FALSE(dejaVu.empty());
    fontkit::StashParams params;
    fontkit::Stash* stash = fontkit::createStash(params);
    const int kernOnly = fontkit::addFont(stash, "kern table only", withoutTable(dejaVu, "GPOS"));
    const int neither = fontkit::addFont(stash, "no kerning", withoutTable(withoutTable(dejaVu, "GPOS"), "kern"));
    ASSERT_NE(kernOnly, fontkit::kInvalidFont);
    ASSERT_NE(neither, fontkit::kInvalidFont);
    fontkit::setSize(stash, kKernTestSize);
    auto advance = [&](int font, const char* text) {
        fontkit::setFont(stash, font);
        return fontkit::textBounds(stash, 0.0f, 0.0f, text, nullptr, nullptr);
    };
    EXPECT_LT(advance(kernOnly, "AV"), advance(kernOnly, "A") + advance(kernOnly, "V"));
    EXPECT_EQ(advance(neither, "AV"), advance(neither, "A") + advance(neither, "V")) << "without either table";
    fontkit::deleteStash(stash);
}

TEST(FontKitKerning, DrawingBoundsAndCentringMoveThePenAlike)
{
    KernStash kit(kNotoSans);
    ASSERT_TRUE(kit.ready());
    const std::string text = "AVATAR To Wave, ТАРАКАН";
    fontkit::setSize(kit.stash, 30.0f);
    fontkit::TextBounds bounds;
    const float advance = fontkit::textBounds(kit.stash, 10.0f, 50.0f, text.c_str(), nullptr, &bounds);
    EXPECT_EQ(fontkit::drawText(kit.stash, 10.0f, 50.0f, text.c_str()), 10.0f + advance);
    EXPECT_GE(bounds.maxX, 10.0f + advance - 1.0f);
    fontkit::setAlign(kit.stash, fontkit::kAlignCentre | fontkit::kAlignBaseline);
    EXPECT_EQ(fontkit::drawText(kit.stash, 10.0f, 50.0f, text.c_str()), 10.0f + advance / 2.0f)
        << "centred on the measured advance";
}

} // namespace
