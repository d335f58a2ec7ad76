// Fonts and the text functions over the sprite batch: what reaches the batch,
// alignment, measuring, line drawing, debug text, and bad font files.

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/text_draw/TextFixture.h"

using testing_support::TempDir;

namespace {

// Draws or measures text, then checks the vertices still queued in a SpriteBatch, the draws and
// textures kept by a recording device, or the text of the log. The TEST_F cases share one device,
// batch and set of fonts; SetUp flushes the batch and clears the device, so vertex indices and
// quad counts start at zero. The plain TEST cases build their own device and batch, install the
// device before the batch is made, and shut the font stashes down before setting the device back
// to null, because stashes and the installed device outlive a single test.
struct Extent {
    // The limits start inverted so that the first vertex replaces them. With no vertices they stay
    // inverted, and maxX - minX is hugely negative instead of 0.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// from counts vertices, not quads. Pass the vertexCount() taken before a draw to cover that draw
// alone; a flush in between makes the index meaningless.
Extent pendingExtent(const SpriteBatch& batch, int from = 0)
{
    Extent e;
    for (int i = from; i < int(batch.vertexCount()); ++i) {
        const BatchVertex& v = *batch.vertexAt(i);
        e.minX = std::min(e.minX, v.x);
        e.maxX = std::max(e.maxX, v.x);
        e.minY = std::min(e.minY, v.y);
        e.maxY = std::max(e.maxY, v.y);
    }
    return e;
}

class TextDrawTest : public TextFixture {};

TEST_F(TextDrawTest, TextReachesTheBatchWithTheAtlasTextureAndColour)
{
    const float end = drawText(batch, "Hi!", Vec2(100, 200), 1, 24.0f, 0, Colour(255, 128, 0, 64));
    EXPECT_GT(end, 100.0f);
    ASSERT_EQ(pendingQuads(), 3);
    const uint32_t atlas = fontAtlasTexture(fonts[1].stash);
    ASSERT_NE(atlas, 0u);
    EXPECT_EQ(uint32_t(batch->textureOnUnit(0)), atlas);
    const RecordingRenderDevice::RecordedTexture* texture = device->texture(atlas);
    ASSERT_NE(texture, nullptr);
    // Holds only while the stash's atlas has not grown, so text drawn earlier in the suite with
    // the same stash counts too.
    EXPECT_EQ(texture->width, kFontAtlasStartSize);
    EXPECT_TRUE(texture->linear);
    const BatchVertex& v = *batch->vertexAt(0);
    EXPECT_FLOAT_EQ(v.r, 1.0f);
    EXPECT_NEAR(v.g, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(v.b, 0.0f);
    EXPECT_NEAR(v.a, 64 / 255.0f, 1e-6f);
    // Top aligned: the glyphs hang below y.
    const Extent e = pendingExtent(*batch);
    // With y at 200 and size 24, each vertex must lie between 197 and 227; baseline or bottom
    // alignment would lift glyphs above that band.
    EXPECT_GE(e.minY, 200.0f - 3.0f);
    EXPECT_LE(e.maxY, 200.0f + 24.0f + 3.0f);
}

TEST_F(TextDrawTest, TextFollowsTheBatchTransform)
{
    drawText(batch, "A", Vec2(10, 10), 1, 24.0f, 0, colourWhite);
    const Extent plain = pendingExtent(*batch);
    // The first quad stays queued, so the second draw starts at this index. The same glyph at the
    // same position differs only by the translation, which is already applied in the queued
    // vertices.
    const int first = int(batch->vertexCount());
    batch->pushTransform();
    batch->translate(Vec2(300, 50));
    drawText(batch, "A", Vec2(10, 10), 1, 24.0f, 0, colourWhite);
    batch->popTransform();
    const Extent moved = pendingExtent(*batch, first);
    EXPECT_FLOAT_EQ(moved.minX - plain.minX, 300.0f);
    EXPECT_FLOAT_EQ(moved.minY - plain.minY, 50.0f);
}

TEST_F(TextDrawTest, AlignmentFlags)
{
    const Vec2 at(500, 300);
    const FontStyle centreBottom(30.0f, colourWhite, kTextCentre | kTextBottom, 0.0f);
    const Rect b = fonts[1].textBounds("Quelvaro", at, centreBottom);
    EXPECT_NEAR(b.x + b.w / 2.0f, at.x, 1.5f);
    const FontMetrics m = fonts[1].verticalMetrics(centreBottom);
    // The sum takes b.y as the line's top and the descender as negative: subtracting it adds the
    // part below the baseline, so ascender - descender is the full height from top to bottom.
    EXPECT_NEAR(b.y - m.descender + m.ascender, at.y, 1.0f) << "the line's bottom (descender) lies at y";

    // Bit 0 wins over bit 1; middle over bottom over baseline.
    EXPECT_EQ(fontKitAlign(kTextCentre | kTextRight), fontKitAlign(kTextCentre));
    EXPECT_EQ(fontKitAlign(kTextMiddle | kTextBottom | kTextBaseline), fontKitAlign(kTextMiddle));
    EXPECT_EQ(fontKitAlign(kTextBottom | kTextBaseline), fontKitAlign(kTextBottom));
    // With no flags set, text is left and top aligned, which is what the tests passing 0 rely on.
    EXPECT_EQ(fontKitAlign(0), fontkit::kAlignLeft + fontkit::kAlignTop);
    EXPECT_EQ(fontKitAlign(kTextRight | kTextBaseline), fontkit::kAlignRight + fontkit::kAlignBaseline);

    const Rect right = fonts[1].textBounds("Quelvaro", at, FontStyle(30.0f, colourWhite, kTextRight, 0.0f));
    EXPECT_NEAR(right.right(), at.x, 1.5f);
}

TEST_F(TextDrawTest, MeasuringText)
{
    EXPECT_EQ(textWidth("", 2, 40.0f), 0.0f);
    const Vec2 size = measureText("Wrap me", 2, 40.0f);
    EXPECT_EQ(size.x, textWidth("Wrap me", 2, 40.0f));
    EXPECT_NEAR(size.y, 40.0f, 4.0f) << "bottom of a top-aligned line is about its size";
    // Doubling the size doubles the width only to within 3 units, so callers should measure at the
    // size they draw instead of scaling a width.
    EXPECT_NEAR(textWidth("Wrap me", 2, 80.0f), 2 * size.x, 3.0f);
    EXPECT_GT(textWidth("Wrap me", 2, 40.0f), textWidth("Wrap me", 1, 40.0f)) << "bold is wider";
    EXPECT_FLOAT_EQ(textWidth("abcd", 0, 20.0f), 4 * textWidth("a", 0, 20.0f)) << "monospaced";
    EXPECT_EQ(pendingQuads(), 0) << "measuring draws nothing";
    EXPECT_GT(textLineHeight(1, 30.0f), 30.0f - 0.01f);
}

TEST_F(TextDrawTest, DrawTextLinesStepsByLineHeight)
{
    // "x", an empty line, "x", and no line after the final break.
    drawTextLines(batch, "x\n\nx\n", Vec2(50, 100), 1, 20.0f, 0, colourWhite, 1.5f);
    // Line breaks add no quads: only the two "x" glyphs are queued.
    ASSERT_EQ(pendingQuads(), 2);
    const float step = textLineHeight(1, 20.0f) * 1.5f;
    const float firstTop = batch->vertexAt(0)->y;
    // Six vertices make a glyph, so vertex 6 is the first corner of the second "x". Both glyphs
    // are the same, so the difference in y is purely the line steps: two of them, as the empty
    // line takes one.
    const float secondTop = batch->vertexAt(6)->y;
    EXPECT_NEAR(secondTop - firstTop, 2 * step, 1.0f);

    // Each line is aligned on its own.
    batch->flushPending();
    drawTextLines(batch, "iii\nWWWWWW", Vec2(400, 100), 1, 20.0f, kTextRight, colourWhite, 1.0f);
    // Spans both lines at once: despite their different widths, neither may pass x = 400 by more
    // than 4.
    const Extent first = pendingExtent(*batch);
    EXPECT_NEAR(first.maxX, 400.0f, 4.0f);
}

TEST_F(TextDrawTest, DebugTextIsRasterisedAtTwiceItsSize)
{
    const float end = drawFontText(batch, "debug", Vec2(20, 20), 1.0f, colourWhite);
    const Extent e = pendingExtent(*batch);
    // Laid out at size 32 and halved, which gives the width of the text as it appears at scale 1.
    const float atHalf = fonts[0].textBounds("debug", Vec2(), FontStyle::ofSize(32.0f)).w / 2.0f;
    EXPECT_NEAR(e.maxX - e.minX, atHalf, 3.0f);
    EXPECT_GT(end, 0.0f);
    const Rect measured = measureFontText(batch, "debug", Vec2(20, 20), 1.0f);
    EXPECT_NEAR(measured.w, atHalf, 3.5f) << "measured at 16, half the size-32 layout up to whole units";
    // The depth is back at 1, so drawing and measuring leave no transform behind for later draws.
    EXPECT_EQ(batch->transformDepth(), 1);
}

TEST_F(TextDrawTest, EmptyOrMissingSlotsDrawNothing)
{
    // Slots are filled once per suite, and SetUp checks the fonts but not the slots, so a null
    // left here would reach later tests. The checks before the restore are EXPECT because a
    // failing ASSERT would return early and skip it.
    Font* saved = fontInSlot(2);
    setFontInSlot(2, nullptr);
    // When nothing is drawn the result is the starting x, here 7, so a caller can go on from it.
    EXPECT_EQ(drawText(batch, "abc", Vec2(7, 7), 2, 20.0f, 0, colourWhite), 7.0f);
    EXPECT_EQ(textWidth("abc", 2, 20.0f), 0.0f);
    EXPECT_EQ(drawText(batch, "abc", Vec2(7, 7), 9, 20.0f, 0, colourWhite), 7.0f);
    EXPECT_EQ(drawText(batch, "abc", Vec2(7, 7), -1, 20.0f, 0, colourWhite), 7.0f);
    drawTextLines(batch, "a\nb", Vec2(7, 7), 2, 20.0f, 0, colourWhite, 1.0f);
    EXPECT_EQ(pendingQuads(), 0);
    setFontInSlot(2, saved);
}

TEST_F(TextDrawTest, MissingOrBrokenFontFilesAreLoggedAndSkipped)
{
    TempDir dir;
    dir.write("NotAFont.ttf", "this is a text file, not a font at all");
    dir.write("Empty.ttf", "");
    openLog(dir.file("log.txt"));
    FileResourcePack pack(dir.path());
    Font missing, broken, empty;
    EXPECT_FALSE(missing.load(&pack, "Missing.ttf", "missing", batch, kFontStashKey));
    EXPECT_FALSE(broken.load(&pack, "NotAFont.ttf", "broken", batch, kFontStashKey));
    EXPECT_FALSE(empty.load(&pack, "Empty.ttf", "empty", batch, kFontStashKey));
    EXPECT_FALSE(empty.load(nullptr, "Empty.ttf", "no pack", batch, kFontStashKey));
    // Closed before reading, so that all logged text is in the file.
    closeLog();
    const std::string log = testing_support::readFile(dir.file("log.txt"));
    EXPECT_NE(log.find("Missing.ttf is missing"), std::string::npos) << log;
    EXPECT_NE(log.find("NotAFont.ttf is not a font"), std::string::npos) << log;
    EXPECT_FALSE(broken.isLoaded());
    // A font that failed to load can still be called: drawing returns the starting x and measuring
    // gives zero width.
    EXPECT_EQ(broken.drawText(batch, "abc", Vec2(3, 3), FontStyle::ofSize(20)), 3.0f);
    EXPECT_EQ(broken.textBounds("abc", Vec2(3, 3), FontStyle::ofSize(20)).w, 0.0f);
    EXPECT_EQ(pendingQuads(), 0);
}

// A face in a folder pack is mapped, one in an archive pack read whole: both
// load and lay text out alike, and a mapped face stays readable after its pack
// and the file's stream are gone.
TEST_F(TextDrawTest, FacesLoadFromFolderAndArchivePacksAlike)
{
    TempDir dir;
    const std::string face = testing_support::readFile(std::string(kDejaVuFolder) + "/DejaVuSans.ttf");
    ASSERT_FALSE(face.empty());
    asset_fixtures::writeZip(dir.file("font.fnw"), {{"DejaVuSans.ttf", face}});
    Font fromFolder, fromArchive;
    {
        // The inner block destroys both packs before either font is measured or drawn.
        FileResourcePack folder(kDejaVuFolder);
        ArchiveResourcePack archive(dir.file("font.fnw"));
        ASSERT_TRUE(fromFolder.load(&folder, "DejaVuSans.ttf", "sans mapped", batch, kFontStashKey));
        ASSERT_TRUE(fromArchive.load(&archive, "DejaVuSans.ttf", "sans read", batch, kFontStashKey));
    }
    const FontStyle style = FontStyle::ofSize(30.0f);
    const Rect mapped = fromFolder.textBounds("Quelvaro AV", Vec2(), style);
    EXPECT_GT(mapped.w, 100.0f);
    // Compared exactly, without a tolerance: both faces come from the same bytes, so the layouts
    // must be identical.
    EXPECT_EQ(mapped, fromArchive.textBounds("Quelvaro AV", Vec2(), style));
    fromFolder.drawText(batch, "Quelvaro", Vec2(10, 50), style);
    EXPECT_GT(pendingQuads(), 0);
}

// A device that cannot make textures: the stash cannot be created.
class NoTextureDevice : public RecordingRenderDevice {
public:
    // Id 0 stands for no texture.
    uint32_t createTexture(const uint8_t*, int, int, bool) override { return 0; }
};

TEST(FontStashRegistry, AStashThatFailedIsNotKept)
{
    TempDir dir;
    openLog(dir.file("log.txt"));
    NoTextureDevice broken;
    setRenderDevice(&broken);
    SpriteBatch batch(1000);
    EXPECT_EQ(fontStashFor(&batch, 7), nullptr);
    FileResourcePack dejavu(kDejaVuFolder);
    Font font;
    EXPECT_FALSE(font.load(&dejavu, "DejaVuSans.ttf", "sans", &batch, 7));

    RecordingRenderDevice working;
    // Same batch and key as the failed request. Had the failure been remembered, this device would
    // not help and the next call would still return null.
    setRenderDevice(&working);
    FontStash* stash = fontStashFor(&batch, 7);
    EXPECT_NE(stash, nullptr) << "the next use tries again";
    EXPECT_EQ(fontStashFor(&batch, 7), stash);
    shutdownFontStashes();
    ASSERT_EQ(working.textures.size(), 1u); // the atlas (the batch was made before)
    EXPECT_TRUE(working.textures[0].deleted) << "shutdown deletes the atlas texture";
    closeLog();
    // The devices are locals, so the installed pointer must be cleared before they go out of
    // scope.
    setRenderDevice(nullptr);
    EXPECT_NE(testing_support::readFile(dir.file("log.txt")).find("glfons__renderCreate failed"), std::string::npos);
}

// Fills the atlas with large CJK glyphs and reads what the full-atlas handler logged.
std::string fillAtlas(int driverMaximum, int* atlasSide)
{
    TempDir dir;
    openLog(dir.file("log.txt"));
    // This setting outlives the function, so it is put back to 0 below. It is set before the font
    // loads so that the whole run sees the limit.
    setMaxTextureSizeOverride(driverMaximum);
    RecordingRenderDevice device;
    setRenderDevice(&device);
    // 100 glyphs need 600 vertices, so the batch has ample room and does not fill up by itself.
    SpriteBatch batch(20000);
    FileResourcePack noto(kNotoCjkFolder);
    Font font;
    // EXPECT, because ASSERT needs a function returning void.
    EXPECT_TRUE(font.load(&noto, "NotoSansCJK-Bold.ttc", "cjk bold", &batch, 0));
    // About 50 glyphs of size 200 (some 140 pixels square) fill a 1024 atlas.
    std::string text;
    for (uint32_t cp = 0x4E00; cp < 0x4E00 + 100; ++cp) {
        // Three-byte UTF-8, valid for this range: 0x4E00 becomes E4 B8 80.
        text += char(0xE0 | (cp >> 12));
        text += char(0x80 | ((cp >> 6) & 0x3F));
        text += char(0x80 | (cp & 0x3F));
    }
    font.drawText(&batch, text, Vec2(0, 0), FontStyle::ofSize(200.0f));
    batch.flushPending();
    int h = 0;
    // Read before the shutdown below, which ends the stash.
    fontkit::atlasSize(font.stash, atlasSide, &h);
    int64_t vertices = 0;
    for (const auto& draw : device.draws) vertices += draw.call.count;
    EXPECT_EQ(vertices, 100 * 6) << "every glyph was drawn, before or after the atlas grew or emptied";
    shutdownFontStashes();
    setMaxTextureSizeOverride(0);
    setRenderDevice(nullptr);
    closeLog();
    return testing_support::readFile(dir.file("log.txt"));
}

TEST(FontAtlasHandler, GrowsToTheDriverLimitThenResets)
{
    int side = 0;
    // The driver's 16384 is capped at 8192. A 2048 atlas has four times the area of a 1024 one,
    // room for about 200 of these glyphs, so 100 need one growth and no reset.
    std::string log = fillAtlas(16384, &side);
    EXPECT_NE(log.find("Font Texture Atlas maximum size is 8192\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Expanding Font Atlas to 2048\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Resetting"), std::string::npos) << log;
    EXPECT_EQ(side, 2048);

    // A driver limit of 512 is raised to 1024, the size the atlas already has. It cannot grow, so
    // it is emptied and refilled.
    log = fillAtlas(512, &side);
    EXPECT_NE(log.find("Font Texture Atlas maximum size is 1024\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Resetting Font Atlas to 1024\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Expanding"), std::string::npos) << log;
    EXPECT_EQ(side, 1024);
}

} // namespace

namespace {

// The stash draws into the batch each text is drawn with: a later batch gets
// its text, the earlier one's queued text is flushed as the stash moves on,
// and a batch that is gone is never flushed again.
TEST(FontBackendDraw, TextGoesIntoTheBatchItIsDrawnWith)
{
    RecordingRenderDevice device;
    setRenderDevice(&device);
    FileResourcePack dejavu(kDejaVuFolder);
    Font font;
    // Held by pointer so that both batches can be destroyed before the stashes are shut down.
    auto first = std::make_unique<SpriteBatch>(1000);
    auto second = std::make_unique<SpriteBatch>(1000);
    ASSERT_TRUE(font.load(&dejavu, "DejaVuSans.ttf", "sans", first.get(), 6));
    font.drawText(first.get(), "ab", Vec2(0, 0), FontStyle::ofSize(20.0f));
    EXPECT_EQ(first->vertexCount(), 2 * 6);
    font.drawText(second.get(), "cde", Vec2(0, 0), FontStyle::ofSize(20.0f));
    EXPECT_EQ(first->vertexCount(), 0) << "flushed when the stash moved on";
    EXPECT_EQ(second->vertexCount(), 3 * 6);
    second->flushPending();
    int64_t drawn = 0;
    for (const auto& draw : device.draws) drawn += draw.call.count;
    // 12 vertices from "ab" and 18 from "cde": the switch of batches neither loses nor repeats
    // any.
    EXPECT_EQ(drawn, 5 * 6);
    // Both batches go; the stash's shutdown (which flushes its batch before it
    // deletes the atlas) must not reach either.
    second.reset();
    first.reset();
    shutdownFontStashes();
    setRenderDevice(nullptr);
}

TEST(FontBackendDraw, TextLongerThanTheBatchGoesInWholeTriangles)
{
    RecordingRenderDevice device;
    setRenderDevice(&device);
    {
        // Ten quads take 60 vertices and leave one over; filling that last place would cut a
        // triangle in two.
        SpriteBatch small(61); // room for 10 glyph quads a call
        FileResourcePack dejavu(kDejaVuFolder);
        Font font;
        ASSERT_TRUE(font.load(&dejavu, "DejaVuSans.ttf", "sans", &small, 5));
        const std::string text(40, 'x');
        font.drawText(&small, text, Vec2(0, 0), FontStyle::ofSize(10.0f));
        small.flushPending();
        int64_t vertices = 0;
        for (const auto& draw : device.draws) {
            EXPECT_EQ(draw.call.count % 3, 0);
            EXPECT_LT(draw.call.count, 61);
            vertices += draw.call.count;
        }
        // 240 vertices at no more than 60 a draw means at least four draws, with nothing dropped
        // between them.
        EXPECT_EQ(vertices, 40 * 6);
        // Inside the block, while the batch the stash last drew into still exists.
        shutdownFontStashes();
    }
    setRenderDevice(nullptr);
}

} // namespace
