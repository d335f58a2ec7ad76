// PNG decoding: every colour type and bit depth comes out as 8-bit RGBA, and
// damaged files are refused without reading past a buffer.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <vector>

#include "engine/core/ResourcePack.h"
#include "engine/render/PngImage.h"
#include "tests/support/TestSupport.h"

using namespace testing_support;

namespace {

// One kind of PNG to write and read back. writeTestPng builds the file from these fields, and the
// test works out the expected pixels from the same fields, so the two must agree on the sample
// pattern.
struct PngFormat {
    const char* label;
    int         colourType;
    int         bitDepth;
    bool        transparency; // a tRNS chunk
    bool        interlaced;
};

// A 3 x 2 image whose samples follow a fixed pattern; writes it with libpng.
void writeTestPng(const std::string& path, const PngFormat& format)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on and then fails
    // at decoding.
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop   info = png_create_info_struct(png);
    png_init_io(png, file);
    const int w = 3, h = 2;
    png_set_IHDR(png, info, w, h, format.bitDepth, format.colourType,
                 format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (format.colourType == PNG_COLOR_TYPE_PALETTE) {
        // The first test repeats these four colours, and the alphas below, as its expected
        // palette; change them together.
        png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
        png_set_PLTE(png, info, palette, 4);
        if (format.transparency) {
            png_byte alpha[4] = {255, 128, 0, 255};
            png_set_tRNS(png, info, alpha, 4, nullptr);
        }
    } else if (format.transparency) {
        png_color_16 key{};
        png_set_tRNS(png, info, nullptr, 0, &key); // sample value 0 is transparent
    }
    png_write_info(png, info);
    // With this on, libpng splits whole rows into the seven Adam7 passes itself, so the rows below
    // are built alike for both layouts.
    if (format.interlaced) png_set_interlace_handling(png);
    const int channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // The rows must start at zero because samples below 8 bits are ORed into them.
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(rowBytes, 0));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int pixel = y * w + x;
            if (format.bitDepth < 8) { // grey or palette below 8 bits: sample = pixel mod levels
                const int levels = 1 << format.bitDepth;
                const int value = format.colourType == PNG_COLOR_TYPE_PALETTE ? pixel % 4 : (pixel % levels);
                const int bitPos = x * format.bitDepth;
                // PNG packs the leftmost pixel into the highest bits. At 2 bits, x = 1 gives
                // bitPos 2 and a shift of 8 - 2 - 2 = 4; at 4 bits, x = 2 gives bitPos 8, which is
                // byte 1 with a shift of 4.
                rows[y][bitPos / 8] |= png_byte(value << (8 - format.bitDepth - bitPos % 8));
            } else if (format.colourType == PNG_COLOR_TYPE_PALETTE) {
                rows[y][x] = png_byte(pixel % 4);
            } else {
                for (int c = 0; c < channels; ++c) {
                    // The largest value is pixel 5, channel 3: 5 * 40 + 3 * 10 = 230, so nothing
                    // wraps and neighbouring samples differ.
                    const int v = (pixel * 40 + c * 10) % 256;
                    if (format.bitDepth == 16) {
                        // PNG stores 16-bit samples high byte first. With v on top and 0x7F below,
                        // both dropping the low byte and rounding to the nearest 8-bit value give
                        // v, so the 16-bit formats share the 8-bit expectations.
                        rows[y][(x * channels + c) * 2] = png_byte(v);
                        rows[y][(x * channels + c) * 2 + 1] = 0x7F;
                    } else {
                        rows[y][x * channels + c] = png_byte(v);
                    }
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Holds its own copy of a decoded image, so tests can compare pixels without freeing anything. The
// defaults are what a refused file is expected to leave.
struct Decoded {
    bool                 ok = false;
    int32_t              width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

Decoded decodeFile(const std::string& path)
{
    Decoded  d;
    // Starts null so that a refused file, which sets no pixels, skips the copy and the free below.
    uint8_t* pixels = nullptr;
    d.ok = readPngFile(path, d.width, d.height, pixels);
    if (pixels) {
        d.rgba.assign(pixels, pixels + size_t(d.width) * size_t(d.height) * 4);
        // The block from readPngFile belongs to the caller and goes back through free, not delete.
        std::free(pixels);
    }
    return d;
}

} // namespace

// The expected pixels are computed again from the pattern in writeTestPng, not stored, so each
// format is judged by the same rule: pixel * 40 + channel * 10, or the pixel number modulo the
// levels or palette size.
TEST(PngImage, EveryColourTypeBecomesRgba8)
{
    const PngFormat formats[] = {
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, false},
        {"rgba16", PNG_COLOR_TYPE_RGBA, 16, false, false},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"greyalpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey2", PNG_COLOR_TYPE_GRAY, 2, false, false},
        {"grey4", PNG_COLOR_TYPE_GRAY, 4, false, false},
        {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"palette8trns", PNG_COLOR_TYPE_PALETTE, 8, true, false},
        {"palette2", PNG_COLOR_TYPE_PALETTE, 2, false, false},
        {"rgb8trns", PNG_COLOR_TYPE_RGB, 8, true, false},
        {"grey8trns", PNG_COLOR_TYPE_GRAY, 8, true, false},
        {"rgba8interlaced", PNG_COLOR_TYPE_RGBA, 8, false, true},
    };
    TempDir dir;
    for (const PngFormat& format : formats) {
        SCOPED_TRACE(format.label);
        const std::string path = dir.file(std::string(format.label) + ".png");
        writeTestPng(path, format);
        const Decoded d = decodeFile(path);
        ASSERT_TRUE(d.ok);
        ASSERT_EQ(d.width, 3);
        ASSERT_EQ(d.height, 2);
        // 3 x 2 pixels of 4 bytes. This is an ASSERT because the loop below indexes up to byte 23.
        ASSERT_EQ(d.rgba.size(), 24u);
        for (int pixel = 0; pixel < 6; ++pixel) {
            const uint8_t* p = &d.rgba[size_t(pixel) * 4];
            const int      c = format.colourType;
            if (c == PNG_COLOR_TYPE_PALETTE) {
                const uint8_t palette[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 255}};
                const uint8_t* want = palette[pixel % 4];
                EXPECT_EQ(p[0], want[0]);
                EXPECT_EQ(p[1], want[1]);
                EXPECT_EQ(p[2], want[2]);
                // Without a tRNS chunk palette entries are opaque, so the alphas in the table
                // count only for palette8trns.
                EXPECT_EQ(p[3], format.transparency ? want[3] : 255) << "pixel " << pixel;
            } else if (c == PNG_COLOR_TYPE_GRAY || c == PNG_COLOR_TYPE_GRAY_ALPHA) {
                EXPECT_EQ(p[0], p[1]);
                EXPECT_EQ(p[1], p[2]);
                if (format.bitDepth < 8) {
                    const int levels = 1 << format.bitDepth;
                    // Low depths must be stretched to the full 0 to 255 range, not just copied.
                    // Pixel 5 at 2 bits is sample 5 % 4 = 1, giving 1 * 255 / 3 = 85; at 1 bit the
                    // results are 0 and 255.
                    EXPECT_EQ(p[0], (pixel % levels) * 255 / (levels - 1)) << "pixel " << pixel;
                } else {
                    EXPECT_EQ(p[0], (pixel * 40) % 256);
                }
                // Alpha is the second channel here, hence + 10: pixel 3 is grey 120 with alpha
                // 130. In plain grey with a tRNS key only sample 0 turns transparent, which at 8
                // bits is pixel 0 alone.
                if (c == PNG_COLOR_TYPE_GRAY_ALPHA)
                    EXPECT_EQ(p[3], (pixel * 40 + 10) % 256);
                else
                    EXPECT_EQ(p[3], format.transparency && p[0] == 0 ? 0 : 255) << "pixel " << pixel;
            } else {
                EXPECT_EQ(p[0], (pixel * 40) % 256);
                EXPECT_EQ(p[1], (pixel * 40 + 10) % 256);
                EXPECT_EQ(p[2], (pixel * 40 + 20) % 256);
                if (c == PNG_COLOR_TYPE_RGBA)
                    EXPECT_EQ(p[3], (pixel * 40 + 30) % 256);
                else
                    EXPECT_EQ(p[3], 255) << "pixel " << pixel; // the key (0,0,0) never occurs at 8 bits here
            }
        }
    }
}

TEST(PngImage, DamagedFilesAreRefused)
{
    TempDir dir;
    const std::string good = dir.file("good.png");
    writeTestPng(good, {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, false});
    const std::string bytes = readFile(good);
    ASSERT_GT(bytes.size(), 40u);

    // The cases fail at different depths: no bytes, a wrong signature, the 8-byte PNG signature
    // with nothing after it, and a real file cut in half.
    const std::string cases[][2] = {
        {"empty.png", ""},
        {"text.png", "definitely not an image"},
        {"header_only.png", bytes.substr(0, 8)},
        {"truncated.png", bytes.substr(0, bytes.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        dir.write(c[0], c[1]);
        // Refusals may print to stderr, which is dropped here. Each capture must be ended before
        // the next, since GoogleTest allows only one at a time.
        testing::internal::CaptureStderr();
        const Decoded d = decodeFile(dir.file(c[0]));
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(d.ok);
        EXPECT_TRUE(d.rgba.empty());
        // A refused file must not leave a width behind, even if its header could be read before
        // the damage.
        EXPECT_EQ(d.width, 0);
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeFile(dir.file("missing.png")).ok);
    EXPECT_EQ(loadImagePixels(dir.file("missing.png")).pixels, nullptr);
    testing::internal::GetCapturedStderr();
}

// The limit given to PngScratch decides whether the decoded block is kept for reuse. The test
// takes a limit that exactly fits the image, then one a single byte too small.
TEST(PngImage, TheScratchKeepsItsRoomForTheNextImageUpToItsLimit)
{
    TempDir           dir;
    const std::string first = dir.file("first.png");
    const std::string second = dir.file("second.png");
    writeTestPng(first, {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, false});
    writeTestPng(second, {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, false});
    // The reference pixels come from decodeFile, so the scratch is compared with the plain reading
    // path.
    const std::vector<uint8_t> secondPixels = decodeFile(second).rgba;
    const size_t               bytes = 3 * 2 * 4;

    // The limit equals the image's 24 bytes, so a size exactly at the limit must still be kept.
    PngScratch kept(bytes);
    PngImage   a = kept.decode(first);
    ASSERT_NE(a.pixels, nullptr);
    // This has to be compared before the second decode, which writes over the same memory and
    // changes what a.pixels shows.
    EXPECT_EQ(std::vector<uint8_t>(a.pixels, a.pixels + bytes), decodeFile(first).rgba);
    const uint8_t* room = a.pixels;
    PngImage       b = kept.decode(second);
    EXPECT_EQ(b.pixels, room) << "the second image lands in the room the first took";
    EXPECT_EQ(std::vector<uint8_t>(b.pixels, b.pixels + bytes), secondPixels);
    EXPECT_EQ(kept.keptBytes(), bytes);

    // A damaged file decodes to nothing and leaves the room usable.
    dir.write("damaged.png", readFile(first).substr(0, 40));
    testing::internal::CaptureStderr();
    // The signature and IHDR chunk take 33 bytes, so a cut at 40 leaves the image size readable
    // and the failure comes after it.
    EXPECT_EQ(kept.decode(dir.file("damaged.png")).pixels, nullptr);
    testing::internal::GetCapturedStderr();
    b = kept.decode(second);
    EXPECT_EQ(std::vector<uint8_t>(b.pixels, b.pixels + bytes), secondPixels);

    // Above the limit the image has a block of its own and the kept room does not grow.
    PngScratch small(bytes - 1);
    PngImage   c = small.decode(second);
    ASSERT_NE(c.pixels, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(c.pixels, c.pixels + bytes), secondPixels);
    // A 24-byte image against a limit of 23: the decode succeeds, yet nothing counts as kept.
    EXPECT_EQ(small.keptBytes(), 0u);
    small.release(); // freed here (the sanitizer's leak check sees the rest)
}
