// The font kit on real faces: glyph cache, atlas packing, growth and reset,
// metrics and alignment, collections and CFF outlines, refused data, UTF-8.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/fontkit/FontKit.h"
#include "platform/fontkit/SkylineAtlas.h"

namespace {

// Most tests read this face straight from the system. The damage cases also depend on its layout:
// it must use long loca offsets and hold compound glyphs for accented letters.
const char* const kSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A collection holding several faces in one file; the test that reads it needs at least three,
// since it moves face 2 to the front.
const char* const kCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// A path that cannot be opened gives an empty vector and no error, so callers check the size or
// the face id that comes back.
std::vector<uint8_t> readBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the kit asked of its backend, in order.
struct Journal {
    // Compared as whole strings and in order. Tests clear it after setup so that only the calls of
    // the step under test remain.
    std::vector<std::string> events;
    // One entry per upload, as left, top, right, bottom in atlas texels.
    std::vector<std::array<int, 4>> updates;
    // Two floats per vertex, x then y, so even indexes are horizontal and odd ones vertical.
    std::vector<float> positions, texCoords;
    // One entry per vertex. Draws are appended and pile up until a test clears the vector, which
    // is why it also serves as the quad counter.
    std::vector<uint32_t> colours;
    std::vector<std::pair<int, int>> handlerCalls; // code, value
    bool createSucceeds = true;
    // With neither this nor resetOnFull set, the handler leaves a full atlas as it is and the kit
    // has to skip the glyph. Tests set one of the two at most.
    bool expandOnFull = false;
    bool resetOnFull = false;
    // The error handler gets only the journal as its user pointer, so it finds the stash here. It
    // must be set before any drawing that can fill the atlas.
    fontkit::Stash* stash = nullptr;
};

// Builds a square atlas of the given size with a backend that records and draws nothing. The
// params keep the address of j, so the journal must outlive the stash: even deleting the stash
// writes a last event into it.
fontkit::StashParams journalParams(Journal& j, int size)
{
    fontkit::StashParams p;
    p.width = p.height = size;
    p.backend.user = &j;
    p.backend.create = [](void* u, int w, int h) {
        auto& j = *static_cast<Journal*>(u);
        j.events.push_back("create " + std::to_string(w) + "x" + std::to_string(h));
        return j.createSucceeds;
    };
    p.backend.resize = [](void* u, int w, int h) {
        static_cast<Journal*>(u)->events.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
        return true;
    };
    // Keeps the rectangle and ignores the pixels; tests that care about ink read the kit's own
    // atlas bitmap instead.
    p.backend.update = [](void* u, const int r[4], const uint8_t*) {
        auto& j = *static_cast<Journal*>(u);
        j.events.push_back("update");
        j.updates.push_back({r[0], r[1], r[2], r[3]});
    };
    // n counts vertices, not quads or floats: two glyphs arrive as n = 12, which copies 24 floats
    // of positions, 24 of texture coordinates and 12 colours.
    p.backend.draw = [](void* u, const float* pos, const float* uv, const uint32_t* c, int n) {
        auto& j = *static_cast<Journal*>(u);
        j.events.push_back("draw " + std::to_string(n));
        j.positions.insert(j.positions.end(), pos, pos + 2 * n);
        j.texCoords.insert(j.texCoords.end(), uv, uv + 2 * n);
        j.colours.insert(j.colours.end(), c, c + n);
    };
    p.backend.destroy = [](void* u) { static_cast<Journal*>(u)->events.push_back("destroy"); };
    return p;
}

// Called from inside a drawing call. Making room here lets the kit try the same glyph again before
// it gives up on it.
void journalHandler(void* user, int code, int value)
{
    auto& j = *static_cast<Journal*>(user);
    j.handlerCalls.push_back({code, value});
    // State stack and damaged glyph errors are only recorded; there is no room to make for them.
    if (code != fontkit::kErrorAtlasFull) return;
    int w = 0, h = 0;
    // The size is read once before acting. Growing doubles both sides, 64x64 to 128x128, so the
    // atlas stays square; a reset keeps the size and only empties it.
    fontkit::atlasSize(j.stash, &w, &h);
    if (j.expandOnFull) fontkit::expandAtlas(j.stash, w * 2, h * 2);
    if (j.resetOnFull) fontkit::resetAtlas(j.stash, w, h);
}

// Gives each test a recording backend and the sans face at size 20, aligned left on the baseline.
// A test calls make first, with an atlas size that is roomy or tight as its subject needs, then
// draws and compares the journal with the kit's counters.
class FontKitTest : public ::testing::Test {
protected:
    void make(int atlasSize)
    {
        stash = fontkit::createStash(journalParams(journal, atlasSize));
        ASSERT_NE(stash, nullptr);
        // Must come before the first draw, because the handler installed next uses this pointer
        // when the atlas is full.
        journal.stash = stash;
        fontkit::setErrorHandler(stash, journalHandler, &journal);
        sans = fontkit::addFont(stash, "sans", readBytes(kSansPath));
        // Face ids count up from 0 in the order of adding, so the first face of a new stash is 0.
        ASSERT_EQ(sans, 0);
        fontkit::setFont(stash, sans);
        fontkit::setSize(stash, 20.0f);
        fontkit::setAlign(stash, fontkit::kAlignLeft | fontkit::kAlignBaseline);
    }
    // The journal is a member and still alive here, so the backend's destroy callback has
    // somewhere to write.
    void TearDown() override { fontkit::deleteStash(stash); }

    // A quad is two triangles, six vertices with a colour each: 12 colours are two quads. Counts
    // everything drawn since colours was last cleared.
    int quadsDrawn() const { return int(journal.colours.size()) / 6; }

    Journal         journal;
    fontkit::Stash* stash = nullptr;
    int             sans = fontkit::kInvalidFont;
};

TEST_F(FontKitTest, GlyphsAreRasterisedOncePerFaceCodepointSizeAndBlur)
{
    make(512);
    // Five letters but three distinct ones, so three glyphs are rasterised.
    fontkit::drawText(stash, 0, 50, "abcab");
    EXPECT_EQ(fontkit::rasterisedGlyphCount(stash), 3);
    fontkit::drawText(stash, 0, 80, "cab");
    EXPECT_EQ(fontkit::rasterisedGlyphCount(stash), 3) << "cached glyphs are reused";
    // The letter a is already cached at size 20 without blur. Size 30 adds a fourth glyph, and
    // size 30 with blur 2 a fifth.
    fontkit::setSize(stash, 30.0f);
    fontkit::drawText(stash, 0, 80, "a");
    fontkit::setBlur(stash, 2.0f);
    fontkit::drawText(stash, 0, 80, "a");
    EXPECT_EQ(fontkit::rasterisedGlyphCount(stash), 5) << "size and blur are part of the key";
    EXPECT_EQ(fontkit::cachedGlyphCount(stash), 5);
}

TEST_F(FontKitTest, AtlasUpdateComesBeforeTheQuadsThatUseIt)
{
    make(512);
    // Drops the events that setup caused, such as the backend's create.
    journal.events.clear();
    const float end = fontkit::drawText(stash, 10, 50, "a b");
    ASSERT_EQ(journal.events.size(), 2u);
    EXPECT_EQ(journal.events[0], "update");
    EXPECT_EQ(journal.events[1], "draw 12") << "a space has no quad";
    EXPECT_GT(end, 10.0f);
    // Every texture coordinate lies inside the uploaded rectangle.
    const auto& r = journal.updates[0];
    // Coordinates are fractions of the atlas, so multiplying by its side of 512 gives texels to
    // hold against the rectangle. The 0.01 absorbs float rounding.
    for (size_t i = 0; i < journal.texCoords.size(); i += 2) {
        EXPECT_GE(journal.texCoords[i] * 512, r[0] - 0.01f);
        EXPECT_LE(journal.texCoords[i] * 512, r[2] + 0.01f);
        EXPECT_GE(journal.texCoords[i + 1] * 512, r[1] - 0.01f);
        EXPECT_LE(journal.texCoords[i + 1] * 512, r[3] + 0.01f);
    }
    // Cached text uploads nothing.
    journal.events.clear();
    // The same two letters in another order: both are cached, so a draw without an update is the
    // only event.
    fontkit::drawText(stash, 10, 50, "ba");
    EXPECT_EQ(journal.events, std::vector<std::string>{"draw 12"});
}

TEST_F(FontKitTest, ColourAndWholeUnitPlacement)
{
    make(512);
    // The four bytes all differ, so a swapped or dropped channel would show.
    fontkit::setColour(stash, 0x80FF0010u);
    // Both start coordinates have a fraction, so the check on whole positions below tests the
    // rounding and not just the input.
    fontkit::drawText(stash, 10.7f, 50.4f, "H");
    ASSERT_EQ(quadsDrawn(), 1);
    for (uint32_t c : journal.colours) EXPECT_EQ(c, 0x80FF0010u);
    for (float p : journal.positions) EXPECT_EQ(p, float(int(p))) << "glyphs land on whole units";
}

TEST_F(FontKitTest, ExpandingKeepsCachedGlyphsAndUploadsThemAgain)
{
    // Small enough that the second text cannot fit beside the first, which forces the handler to
    // grow the atlas during a draw.
    make(64);
    journal.expandOnFull = true;
    fontkit::setSize(stash, 24.0f);
    fontkit::drawText(stash, 0, 40, "AB");
    const int64_t before = fontkit::rasterisedGlyphCount(stash);
    // Copied now, at one byte per texel, because the kit's bitmap changes as later glyphs are
    // added and the atlas grows.
    std::vector<uint8_t> old(fontkit::atlasBitmap(stash), fontkit::atlasBitmap(stash) + 64 * 64);
    journal.events.clear();
    fontkit::drawText(stash, 0, 40, "CDEFGHIJKLMNOP");
    int w = 0, h = 0;
    fontkit::atlasSize(stash, &w, &h);
    // Only a lower bound: the handler doubles the sides as often as the glyphs need it.
    EXPECT_GT(w, 64);
    EXPECT_EQ(w, h);
    ASSERT_FALSE(journal.handlerCalls.empty());
    EXPECT_EQ(journal.handlerCalls[0].first, fontkit::kErrorAtlasFull);
    EXPECT_NE(std::find(journal.events.begin(), journal.events.end(), "resize 128x128"), journal.events.end());
    // The old glyphs sit at the same place in the grown bitmap.
    int inked = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The row length changes with the width while x and y stay. The texel at x 5, y 2 was
            // byte 2 * 64 + 5 = 133 and is byte 2 * 128 + 5 = 261 once the atlas is 128 wide.
            const uint8_t was = old[size_t(y) * 64 + size_t(x)];
            // Blank texels prove nothing, since a new glyph may have been packed there since.
            if (was == 0) continue;
            ++inked;
            ASSERT_EQ(fontkit::atlasBitmap(stash)[size_t(y) * size_t(w) + size_t(x)], was) << x << "," << y;
        }
    }
    EXPECT_GT(inked, 50);
    // A and B were not drawn again.
    const int64_t after = fontkit::rasterisedGlyphCount(stash);
    // C to P are 14 letters, each rasterised once even though the atlas grew between them.
    EXPECT_EQ(after - before, 14);
    fontkit::drawText(stash, 0, 40, "AB");
    EXPECT_EQ(fontkit::rasterisedGlyphCount(stash), after);
    EXPECT_EQ(quadsDrawn(), 2 + 14 + 2) << "no glyph was skipped";
}

TEST_F(FontKitTest, ResetDropsEveryGlyphAndDrawsThemAgain)
{
    make(64);
    journal.resetOnFull = true;
    fontkit::setSize(stash, 24.0f);
    fontkit::drawText(stash, 0, 40, "ABCDEFGHIJKLMNOP");
    EXPECT_FALSE(journal.handlerCalls.empty());
    // A reset to the same size still goes through the backend's resize.
    EXPECT_NE(std::find(journal.events.begin(), journal.events.end(), "resize 64x64"), journal.events.end());
    // Quads made before a reset count too, so 16 letters give 16 quads although their glyphs were
    // never all cached together.
    EXPECT_EQ(quadsDrawn(), 16) << "after each reset the glyph fits again";
    EXPECT_LT(fontkit::cachedGlyphCount(stash), 16);

    ASSERT_TRUE(fontkit::resetAtlas(stash, 64, 64));
    EXPECT_EQ(fontkit::cachedGlyphCount(stash), 0);
    const uint8_t* bitmap = fontkit::atlasBitmap(stash);
    EXPECT_TRUE(std::all_of(bitmap, bitmap + 64 * 64, [](uint8_t a) { return a == 0; }));
    // The count is taken after the reset and compared as a difference: one more means A was drawn
    // afresh and not found in the cache.
    const int64_t before = fontkit::rasterisedGlyphCount(stash);
    fontkit::drawText(stash, 0, 40, "A");
    EXPECT_EQ(fontkit::rasterisedGlyphCount(stash), before + 1);
}

TEST_F(FontKitTest, AGlyphThatNeverFitsIsSkipped)
{
    // At size 100 a W is wider than the 32 texel atlas. Neither handler flag is set, so the error
    // is recorded and nothing makes room.
    make(32);
    fontkit::setSize(stash, 100.0f);
    journal.events.clear();
    EXPECT_EQ(fontkit::drawText(stash, 0, 100, "W"), 0.0f) << "a skipped glyph does not move the pen";
    EXPECT_EQ(quadsDrawn(), 0);
    // One report for the one glyph, and its value is the codepoint that did not fit.
    ASSERT_EQ(journal.handlerCalls.size(), 1u);
    EXPECT_EQ(journal.handlerCalls[0], std::make_pair(int(fontkit::kErrorAtlasFull), int('W')));
}

TEST_F(FontKitTest, VerticalMetricsScaleWithSize)
{
    make(256);
    fontkit::setSize(stash, 20.0f);
    const fontkit::VerticalMetrics small = fontkit::verticalMetrics(stash);
    fontkit::setSize(stash, 40.0f);
    const fontkit::VerticalMetrics large = fontkit::verticalMetrics(stash);
    EXPECT_GT(small.ascender, 0.0f);
    EXPECT_LT(small.descender, 0.0f);
    // The descender is negative, so subtracting it adds the depth below the baseline to the height
    // above it.
    EXPECT_NEAR(small.ascender - small.descender, 20.0f, 0.01f) << "size is the ascender-to-descender height";
    EXPECT_GE(small.lineHeight, 20.0f);
    EXPECT_NEAR(large.ascender, 2 * small.ascender, 0.01f);
    EXPECT_NEAR(large.lineHeight, 2 * small.lineHeight, 0.01f);
}

TEST_F(FontKitTest, AlignmentMovesBoundsAndQuads)
{
    make(512);
    fontkit::TextBounds left, centre, right;
    fontkit::setAlign(stash, fontkit::kAlignLeft | fontkit::kAlignBaseline);
    // Measuring returns the advance and fills the box without drawing. The two differ slightly
    // because the ink does not begin and end exactly at the pen positions, hence the tolerance of
    // 2.
    const float advance = fontkit::textBounds(stash, 100, 100, "Hello", nullptr, &left);
    EXPECT_NEAR(left.minX, 100.0f, 2.0f);
    EXPECT_NEAR(left.maxX, 100.0f + advance, 2.0f);
    // y grows downwards, so ink above the baseline at 100 has smaller values.
    EXPECT_LT(left.minY, 100.0f);
    fontkit::setAlign(stash, fontkit::kAlignCentre | fontkit::kAlignBaseline);
    fontkit::textBounds(stash, 100, 100, "Hello", nullptr, &centre);
    EXPECT_NEAR((centre.minX + centre.maxX) / 2.0f, 100.0f, 2.0f);
    fontkit::setAlign(stash, fontkit::kAlignRight | fontkit::kAlignTop);
    fontkit::textBounds(stash, 100, 100, "Hello", nullptr, &right);
    EXPECT_NEAR(right.maxX, 100.0f, 2.0f);
    EXPECT_NEAR(right.minY, 100.0f, 1.0f) << "top: y is the top of the line";
    fontkit::setAlign(stash, fontkit::kAlignLeft | fontkit::kAlignTop);
    fontkit::drawText(stash, 100, 100, "Hello");
    // Starts at 1 and steps by 2 to visit the y values alone.
    for (size_t i = 1; i < journal.positions.size(); i += 2) EXPECT_GE(journal.positions[i], 100.0f - 3.0f);
}

TEST_F(FontKitTest, UnusableSizesBlursAndPositionsDrawNothingOrStayFinite)
{
    make(256);
    const float nan = std::nanf("");
    // Zero, negative, far too large, not a number and too small to show. In each case the pen
    // stays at its start of 3 and the line height remains a finite value below 1, so a layout
    // built on it cannot blow up.
    for (float size : {0.0f, -20.0f, -1e30f, 1e30f, nan, 0.1f}) {
        fontkit::setSize(stash, size);
        EXPECT_EQ(fontkit::drawText(stash, 3, 40, "abc"), 3.0f) << size;
        const fontkit::VerticalMetrics m = fontkit::verticalMetrics(stash);
        EXPECT_TRUE(std::isfinite(m.lineHeight)) << size;
        EXPECT_LT(m.lineHeight, 1.0f) << size;
    }
    // Nothing cleared the journal during the loop, so this covers all six sizes.
    EXPECT_EQ(quadsDrawn(), 0);
    fontkit::setSize(stash, 20.0f);
    fontkit::setBlur(stash, nan);
    fontkit::drawText(stash, 0, 40, "a");
    fontkit::setBlur(stash, 1e30f);
    // Even with an unusable position the letter still produces its quad, which makes two with the
    // one before.
    fontkit::drawText(stash, 1e30f, nan, "b");
    EXPECT_EQ(quadsDrawn(), 2) << "a blur past the limit is clamped";
}

TEST_F(FontKitTest, StateStackReportsOverflowAndUnderflow)
{
    make(64);
    fontkit::popState(stash);
    // A stash starts with one state in use and the refused pop leaves it there. So all but the
    // last of these pushes fit, and the last gives the single overflow.
    for (int i = 0; i < fontkit::kMaxStates; ++i) fontkit::pushState(stash);
    ASSERT_EQ(journal.handlerCalls.size(), 2u);
    EXPECT_EQ(journal.handlerCalls[0].first, fontkit::kErrorStatesUnderflow);
    EXPECT_EQ(journal.handlerCalls[1].first, fontkit::kErrorStatesOverflow);
}

TEST_F(FontKitTest, InvalidUtf8EndsTheText)
{
    make(256);
    // The literal is split because c and d are hex digits and would otherwise be read as part of
    // the \x escape. The byte FF never occurs in UTF-8, so only a and b are drawn.
    fontkit::drawText(stash, 0, 40, "ab\xFF" "cd");
    EXPECT_EQ(quadsDrawn(), 2);
    journal.colours.clear();
    // The first two bytes of a three-byte character and no terminating zero: only the end pointer
    // can stop the decoder.
    const char truncated[] = {'a', '\xE6', '\x97'};
    fontkit::drawText(stash, 0, 40, truncated, truncated + sizeof truncated);
    EXPECT_EQ(quadsDrawn(), 1) << "never reads past the end";
}

TEST(FontKitUtf8, DecodesValidAndRefusesInvalidSequences)
{
    struct Case {
        const char* bytes;
        int         length;
        uint32_t    codepoint;
    };
    // A length of 0 means refused. For the two-byte case, C3 gives the bits 3 and A9 the bits 29
    // hex, so 3 * 64 + 0x29 = 0xE9.
    const Case cases[] = {
        {"a", 1, 'a'},
        {"\xC3\xA9", 2, 0xE9},
        {"\xE6\x97\xA5", 3, 0x65E5},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xC3", 0, 0},             // cut short
        {"\xC0\x80", 0, 0},         // overlong zero
        {"\xED\xA0\x80", 0, 0},     // surrogate
        {"\x80", 0, 0},             // lone continuation
        {"\xF4\x90\x80\x80", 0, 0}, // past U+10FFFF
        {"\xE6\x97", 0, 0},         // zero terminator inside the sequence
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t cp = 0;
        EXPECT_EQ(fontkit::decodeUtf8(c.bytes, c.bytes + std::strlen(c.bytes), &cp), c.length) << c.bytes;
        // With a null end the terminating zero is the limit. It is not a continuation byte, so a
        // sequence cut short stops there.
        EXPECT_EQ(fontkit::decodeUtf8(c.bytes, nullptr, &cp), c.length) << "without an end: " << c.bytes;
        if (c.length > 0) {
            EXPECT_EQ(cp, c.codepoint);
        }
    }
}

TEST(FontKitFaces, CollectionsAndCffOutlinesLoadFaceZero)
{
    Journal journal;
    fontkit::Stash* stash = fontkit::createStash(journalParams(journal, 512));
    ASSERT_NE(stash, nullptr);
    std::vector<uint8_t> data = readBytes(kCjkPath);
    ASSERT_FALSE(data.empty()) << "fonts-noto-cjk is installed by scripts/setup";
    ASSERT_EQ(std::string(data.begin(), data.begin() + 4), "ttcf");
    const int face = fontkit::addFont(stash, "cjk", data);
    ASSERT_EQ(face, 0);
    // One character from each of several scripts, to show that the face read from the collection
    // has the wide coverage expected.
    for (uint32_t cp : {uint32_t('A'), 0x0416u /* Ж */, 0x3042u /* あ */, 0x65E5u /* 日 */, 0xD55Cu /* 한 */})
        EXPECT_TRUE(fontkit::hasGlyph(stash, face, cp)) << std::hex << cp;
    EXPECT_FALSE(fontkit::hasGlyph(stash, face, 0xE000u)) << "private use: the missing-glyph box";
    fontkit::setFont(stash, face);
    fontkit::setSize(stash, 32.0f);
    fontkit::drawText(stash, 0, 40, "日本語");
    // Three characters at six vertices each.
    EXPECT_EQ(journal.colours.size(), 18u) << "CFF outlines rasterise";
    EXPECT_EQ(fontkit::findFont(stash, "cjk"), face);
    EXPECT_EQ(fontkit::findFont(stash, "none"), fontkit::kInvalidFont);

    // Face 2 (Simplified Chinese) moved to the front is the face read: its own
    // glyph for 骨 differs from the Japanese one, so the atlas bitmaps differ.
    const std::vector<uint8_t> chinese = fontkit::moveFaceToFront(data, 2);
    // Same length but different bytes: the faces are reordered and nothing is added or dropped.
    ASSERT_EQ(chinese.size(), data.size());
    EXPECT_NE(chinese, data);
    EXPECT_EQ(fontkit::moveFaceToFront(data, 99), data) << "no such face";
    // Too short to hold even a collection header, so it also comes back unchanged.
    EXPECT_EQ(fontkit::moveFaceToFront(std::vector<uint8_t>{1, 2, 3}, 1), (std::vector<uint8_t>{1, 2, 3}));
    const int sc = fontkit::addFont(stash, "sc", chinese);
    ASSERT_EQ(sc, 1);
    auto inkOf = [&](int font) {
        // Emptying the atlas first leaves one glyph in the bitmap, so two results differ through
        // that glyph and not through leftovers of earlier text.
        fontkit::resetAtlas(stash, 512, 512);
        fontkit::setFont(stash, font);
        fontkit::drawText(stash, 0, 40, "\xE9\xAA\xA8"); // U+9AA8, drawn differently in Japan and China
        const uint8_t* bitmap = fontkit::atlasBitmap(stash);
        return std::vector<uint8_t>(bitmap, bitmap + 512 * 512);
    };
    // The two calls may run in either order; each resets the atlas and sets its own face, so the
    // result does not depend on it.
    EXPECT_NE(inkOf(face), inkOf(sc));
    fontkit::deleteStash(stash);
    EXPECT_EQ(journal.events.back(), "destroy");
}

TEST(FontKitFaces, DataThatIsNotAFontIsRefused)
{
    const std::vector<uint8_t> good = readBytes(kSansPath);
    ASSERT_GT(good.size(), 1000u);
    // The file header takes 12 bytes. The first table record follows with tag, checksum, offset
    // and length of 4 bytes each, so byte 24 is the top byte of the length, and 0x7F there makes
    // it at least 0x7F000000.
    std::vector<uint8_t> tablePastEnd = good;
    // The first table record's length becomes huge.
    tablePastEnd[12 + 12] = 0x7F;
    // A collection header announcing one face at offset 0x7F000000, in a file of 16 bytes.
    std::vector<uint8_t> badCollection = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0x7F, 0, 0, 0};
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"table past the end", tablePastEnd},
        {"collection offset past the end", badCollection},
    };
    Journal journal;
    fontkit::Stash* stash = fontkit::createStash(journalParams(journal, 64));
    for (const auto& [name, bytes] : cases) {
        // The check and the loading must agree: what one calls unreadable, the other has to
        // refuse.
        EXPECT_FALSE(fontkit::isReadableFont(bytes.data(), bytes.size())) << name;
        EXPECT_EQ(fontkit::addFont(stash, name, bytes), fontkit::kInvalidFont) << name;
    }
    EXPECT_TRUE(fontkit::isReadableFont(good.data(), good.size()));
    // Text in a face that was refused draws nothing.
    fontkit::setFont(stash, 0);
    EXPECT_EQ(fontkit::drawText(stash, 5, 5, "abc"), 5.0f);
    EXPECT_TRUE(journal.colours.empty());
    fontkit::deleteStash(stash);
}

// Big-endian fields of a face, and where its tables are.
uint32_t readU32(const std::vector<uint8_t>& b, size_t at)
{
    // Widened before shifting: a byte of 0x80 or more shifted by 24 would not fit a signed int.
    // Neither reader checks bounds, so the caller must keep the whole field inside b.
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint16_t readU16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }
void writeU16(std::vector<uint8_t>& b, size_t at, uint16_t v) { b[at] = uint8_t(v >> 8), b[at + 1] = uint8_t(v); }
// The high half goes first: 0x7FFFFF00 is written as 7FFF and then FF00.
void writeU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    writeU16(b, at, uint16_t(v >> 16));
    writeU16(b, at + 2, uint16_t(v));
}
// Walks the table directory: the count is at byte 4, records of 16 bytes start at byte 12, and a
// record's offset field is 8 bytes in. Record 3 starts at byte 60 and its offset is read from byte
// 68. A missing table fails the test but still returns 0 to the caller.
size_t tableAt(const std::vector<uint8_t>& b, const char* tag)
{
    for (size_t i = 0, n = readU16(b, 4); i < n; ++i) {
        const size_t record = 12 + 16 * i;
        if (std::memcmp(&b[record], tag, 4) == 0) return readU32(b, record + 8);
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

// Calls f(glyph data offset) for each glyph of a face with long loca offsets.
template <typename F>
void forEachGlyph(std::vector<uint8_t>& b, F f)
{
    const size_t loca = tableAt(b, "loca"), glyf = tableAt(b, "glyf");
    const size_t glyphs = readU16(b, tableAt(b, "maxp") + 4);
    for (size_t g = 0; g < glyphs; ++g) {
        // loca has one entry more than there are glyphs, so entry g + 1 is the end of glyph g.
        // Equal entries mean a glyph without data, such as a space, and it is passed over because
        // there is nothing to damage.
        const uint32_t from = readU32(b, loca + 4 * g), to = readU32(b, loca + 4 * g + 4);
        if (to > from) f(glyf + from);
    }
}

// Faces damaged the ways fuzzing found: offsets, counts and indexes that a
// reader could follow out of the file. The kit reads what it can of such a face
// without a byte past the buffer (the sanitizers watch); a glyph it cannot load
// is reported and drawn without ink, and the text around it still lays out.
TEST(FontKitFaces, DamagedFacesAreRefusedOrDrawnWithinTheirBytes)
{
    const std::vector<uint8_t> good = readBytes(kSansPath);
    // This field of head is 1 for four-byte loca entries and 0 for two-byte ones. The helpers
    // above step by four, so another value would make them read nonsense.
    ASSERT_EQ(int16_t(readU16(good, tableAt(good, "head") + 50)), 1) << "the cases expect long loca offsets";
    struct Case {
        const char* name;
        // Changes its own copy of the face in place and keeps the file length.
        void (*damage)(std::vector<uint8_t>& b);
        bool lettersDraw;    // plain letters still draw
        bool damageReported; // glyphs FreeType cannot load are reported
    };
    const Case cases[] = {
        {"cmap subtable offset past the file",
         [](std::vector<uint8_t>& b) {
             // The cmap header is 4 bytes and each record 8, with the subtable offset in the
             // record's second half. For record 1 that is 4 + 8 + 4 = byte 16 of the table.
             const size_t cmap = tableAt(b, "cmap");
             for (size_t i = 0, n = readU16(b, cmap + 2); i < n; ++i) writeU32(b, cmap + 4 + 8 * i + 4, 0xFFFFFF00u);
         },
         true, false},
        {"cmap record count past the file",
         [](std::vector<uint8_t>& b) { writeU16(b, tableAt(b, "cmap") + 2, 0xFFFF); }, true, false},
        {"loca offsets past the file",
         [](std::vector<uint8_t>& b) {
             const size_t loca = tableAt(b, "loca"), glyphs = readU16(b, tableAt(b, "maxp") + 4);
             // Entry 0 is left alone, and the loop includes the extra last entry. The offsets
             // still rise by 4 per glyph, so no glyph looks empty and the range itself has to be
             // checked.
             for (size_t g = 1; g <= glyphs; ++g) writeU32(b, loca + 4 * g, 0x7FFFFF00u + uint32_t(g) * 4);
         },
         false, false}, // read as glyphs without outlines
        {"more long metrics than hmtx holds",
         [](std::vector<uint8_t>& b) { writeU16(b, tableAt(b, "hhea") + 34, 0xFFFF); }, true, false},
        {"more glyphs than loca holds",
         [](std::vector<uint8_t>& b) { writeU16(b, tableAt(b, "maxp") + 4, 0xFFFF); }, true, false},
        {"contour ends past the points",
         [](std::vector<uint8_t>& b) {
             forEachGlyph(b, [&](size_t at) {
                 // A glyph starts with its contour count as a signed number; a negative count
                 // marks a compound glyph, which this case leaves alone.
                 const int16_t contours = int16_t(readU16(b, at));
                 // The list of contour ends follows the 10 byte glyph header. With two contours
                 // the last end is at byte 12, and 0xFFFE there claims 65535 points.
                 if (contours > 0) writeU16(b, at + 10 + 2 * size_t(contours - 1), 0xFFFE);
             });
         },
         false, true},
        {"compound parts that do not exist",
         [](std::vector<uint8_t>& b) {
             forEachGlyph(b, [&](size_t at) {
                 // In a compound the first part's flags are at byte 10 and its glyph index at byte
                 // 12. Only compounds change, so plain letters still draw.
                 if (int16_t(readU16(b, at)) < 0) writeU16(b, at + 12, 0xFFFE);
             });
         },
         true, true},
        {"compound glyphs made of themselves",
         [](std::vector<uint8_t>& b) {
             // Each compound names the glyph before it in the file, and that one the
             // one before it, down to the first; the first names itself.
             size_t previous = 0;
             size_t index = 0;
             const size_t loca = tableAt(b, "loca"), glyf = tableAt(b, "glyf");
             forEachGlyph(b, [&](size_t at) {
                 while (glyf + readU32(b, loca + 4 * index) != at) ++index;
                 if (int16_t(readU16(b, at)) < 0) {
                     writeU16(b, at + 12, uint16_t(previous ? previous : index));
                     previous = index;
                 }
             });
         },
         true, true},
    };
    for (const Case& c : cases) {
        // Each case starts from the intact face, so damage does not add up.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        bytes.shrink_to_fit(); // a read past the end lands outside the allocation
        Journal journal;
        fontkit::Stash* stash = fontkit::createStash(journalParams(journal, 512));
        journal.stash = stash;
        // Room is made whenever the atlas fills, so missing letters can only come from the damage.
        journal.expandOnFull = true;
        fontkit::setErrorHandler(stash, journalHandler, &journal);
        const int face = fontkit::addFont(stash, c.name, std::move(bytes));
        ASSERT_EQ(face, 0) << c.name << ": FreeType reads the rest of the face";
        fontkit::setFont(stash, face);
        fontkit::setSize(stash, 24.0f);
        fontkit::drawText(stash, 0, 60, "Quelvaro");
        // Must be checked before the accented text below, since colours keeps growing and would
        // hide missing plain letters.
        EXPECT_EQ(!journal.colours.empty(), c.lettersDraw) << c.name;
        // Size is part of the cache key, so each new size makes the kit load the damaged glyphs
        // again.
        for (float size : {12.0f, 48.0f}) {
            fontkit::setSize(stash, size);
            // Accented letters and ligatures are compound glyphs in this face.
            const char* text = "AV \xC3\x80\xC3\xA9\xC3\xB1\xC3\xBC\xC5\x92\xEF\xAC\x81";
            fontkit::drawText(stash, 0, 60, text);
            fontkit::TextBounds bounds;
            fontkit::textBounds(stash, 0, 60, text, nullptr, &bounds);
            EXPECT_TRUE(std::isfinite(bounds.minX) && std::isfinite(bounds.maxY)) << c.name;
        }
        // Searched for rather than expected first, because calls about a full atlas may be in the
        // same list.
        const bool reported = std::any_of(journal.handlerCalls.begin(), journal.handlerCalls.end(),
                                          [](auto call) { return call.first == fontkit::kErrorDamagedGlyph; });
        EXPECT_EQ(reported, c.damageReported) << c.name;
        fontkit::deleteStash(stash);
    }
}

TEST(FontKitFaces, MemoryOfAFaceIsHeldUntilTheStashGoes)
{
    Journal journal;
    fontkit::Stash* stash = fontkit::createStash(journalParams(journal, 64));
    auto bytes = std::make_shared<const std::vector<uint8_t>>(readBytes(kSansPath));
    // Watches the bytes without owning them, so it expires as soon as the last real owner lets go.
    std::weak_ptr<const std::vector<uint8_t>> watch = bytes;
    // Pointer and size are taken before the call. Arguments are evaluated in no fixed order, so
    // reading them beside the move could go through an emptied pointer.
    const uint8_t* data = bytes->data();
    const size_t size = bytes->size();
    ASSERT_EQ(fontkit::addFontMemory(stash, "sans", data, size, std::move(bytes)), 0);
    EXPECT_FALSE(watch.expired()) << "the face reads these bytes while it lives";
    // These 100 bytes are a face cut short and are refused. No owner is passed; the first face
    // still keeps the memory alive during the call.
    EXPECT_EQ(fontkit::addFontMemory(stash, "none", data, 100, nullptr), fontkit::kInvalidFont);
    fontkit::deleteStash(stash);
    EXPECT_TRUE(watch.expired());
}

TEST(FontKitStash, FailedBackendCreateGivesNoStash)
{
    Journal journal;
    journal.createSucceeds = false;
    EXPECT_EQ(fontkit::createStash(journalParams(journal, 64)), nullptr);
    // No destroy follows, since the backend was never created.
    EXPECT_EQ(journal.events, std::vector<std::string>{"create 64x64"});
}

TEST(SkylineAtlasTest, PackedRectanglesStayInsideAndNeverOverlap)
{
    fontkit::SkylineAtlas atlas(100, 100);
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    // The nine sizes cover 4281 texels, so four rounds ask for 17124 where the atlas has 10000.
    // Some must be refused, and the packer is tested full as well as empty.
    const int sizes[][2] = {{30, 10}, {20, 25}, {50, 5}, {10, 10}, {45, 30}, {7, 40}, {33, 12}, {25, 25}, {60, 8}};
    for (int round = 0; round < 4; ++round) {
        for (const auto& s : sizes) {
            int x = 0, y = 0;
            if (!atlas.addRect(s[0], s[1], &x, &y)) continue;
            placed.push_back({x, y, s[0], s[1]});
        }
    }
    // Guards the loops below, which would pass without checking anything if nothing had been
    // placed.
    ASSERT_GT(placed.size(), 10u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i];
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.w, 100);
        EXPECT_LE(a.y + a.h, 100);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& b = placed[j];
            // Two rectangles are apart if one ends before the other begins on either axis. Shared
            // edges are allowed: x 0 with width 30 and x 30 do not overlap.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST(SkylineAtlasTest, FillsRowsThenRefusesThenGrows)
{
    fontkit::SkylineAtlas atlas(40, 20);
    int x = 0, y = 0;
    // The lowest free place wins, and the leftmost among equals, so the top row fills from left to
    // right before the second begins.
    const int expected[][2] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {0, 10}, {10, 10}, {20, 10}, {30, 10}};
    for (const auto& e : expected) {
        ASSERT_TRUE(atlas.addRect(10, 10, &x, &y));
        EXPECT_EQ(x, e[0]);
        EXPECT_EQ(y, e[1]);
    }
    EXPECT_FALSE(atlas.addRect(10, 10, &x, &y));
    EXPECT_FALSE(atlas.addRect(0, 10, &x, &y)) << "empty rectangles are refused";
    // Both rows are full, so the skyline is one flat segment at height 20.
    EXPECT_EQ(atlas.segmentCount(), 1) << "equal heights merge";
    // The old part stays filled up to 20 and the new columns 40 to 79 start empty, so a 40x20
    // rectangle goes there at y 0 and not on top of the old ones.
    atlas.expand(80, 40);
    ASSERT_TRUE(atlas.addRect(40, 20, &x, &y));
    EXPECT_EQ(x, 40) << "lowest bottom wins: the new empty strip";
    EXPECT_EQ(y, 0);
    ASSERT_TRUE(atlas.addRect(80, 20, &x, &y)) << "both halves are level again";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 20);
    // The placed areas add up to 800 + 800 + 1600 = 3200, all of 80 * 40, so not even one texel is
    // left.
    EXPECT_FALSE(atlas.addRect(1, 1, &x, &y));
    // Resetting can also shrink the atlas and forgets all placements, so a rectangle of the full
    // size fits at the origin.
    atlas.reset(40, 20);
    ASSERT_TRUE(atlas.addRect(40, 20, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

} // namespace
