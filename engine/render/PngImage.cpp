/*
 * Decodes PNG streams into RGBA blocks whose memory comes either from the C heap or from a scratch
 * kept between images. Every way in ends at decodePngInto, which sets up libpng's conversions,
 * takes one block from the given room and lets libpng fill it through row pointers. A libpng error
 * jumps back into that function, which cleans up and returns false. Loose files are opened as
 * resource streams and released whether or not the decode worked.
 */
#include "engine/render/PngImage.h"

#include <png.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ResourcePack.h"

namespace {

constexpr int kRgbaBytes = 4;

// libpng's read hook: a short read is an error, so libpng never decodes bytes
// that were not in the file.
void pngReadCallback(png_structp png, png_bytep data, png_size_t length)
{
    Resource* stream = static_cast<Resource*>(png_get_io_ptr(png));
    const int64_t got = stream->read(data, 1, length);
    if (got < 0 || static_cast<png_size_t>(got) != length) png_error(png, "unexpected end of image data");
}

void pngWarning(png_structp, png_const_charp) {}

// libpng requires that an error handler does not return, so this jumps to the setjmp in
// decodePngInto.
void pngError(png_structp png, png_const_charp message)
{
    logError("PNG error: %s", message);
    png_longjmp(png, 1);
}

// Where a decode puts its pixels: take(bytes) gives the block (null when there
// is no memory); the block is freed on failure only when owned.
struct PixelRoom {
    uint8_t* (*take)(void* context, size_t bytes);
    void* context;
    bool  owned;
};

uint8_t* takeFromHeap(void*, size_t bytes) { return static_cast<uint8_t*>(std::malloc(bytes)); }

bool decodePngInto(Resource* stream, const PixelRoom& room, int32_t& width, int32_t& height, uint8_t*& pixels)
{
    // Cleared before any early return, so each failure leaves null pixels and zero sizes.
    pixels = nullptr;
    width = height = 0;
    if (!stream) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Locals that live across the jump are volatile or heap-held.
    uint8_t* volatile          block = nullptr;
    std::vector<png_bytep>* volatile rows = nullptr;
    // Reached a second time, with a non-zero value, when a libpng call below fails or png_error is
    // called. The block and rows may still be null then, which free and delete accept. A block
    // that is not owned stays with the scratch that gave it.
    if (setjmp(png_jmpbuf(png))) {
        if (room.owned) std::free(block);
        delete rows;
        png_destroy_read_struct(&png, &info, nullptr);
        width = height = 0;
        return false;
    }
    // Set before the header is read, so that an image 16385 pixels wide fails in png_read_info.
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    png_set_read_fn(png, stream, pngReadCallback);
    png_read_info(png, info);

    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);

    // These calls only register conversions, which libpng applies to each row as it is read.
    // Together they bring grey, palette and colour images to four channels of 8 bits.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // The filler supplies the fourth channel only where neither the colour type nor a transparency
    // chunk does.
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Brings info up to date with the conversions registered above, so the row size asked for next
    // is that of the converted row.
    png_read_update_info(png, info);

    const size_t rowBytes = png_get_rowbytes(png, info);
    // The row pointers and the callers count on tightly packed rows: an image 100 pixels wide must
    // give 400 bytes.
    if (rowBytes != size_t(w) * kRgbaBytes) png_error(png, "image does not convert to 8-bit RGBA");

    // The side limit keeps this product at 16384 x 4 x 16384 bytes, 1 GiB at most, so it does not
    // overflow.
    block = room.take(room.context, rowBytes * h);
    if (!block) png_error(png, "out of memory for image pixels");
    rows = new std::vector<png_bytep>(h);
    for (png_uint_32 i = 0; i < h; ++i) (*rows)[i] = block + size_t(i) * rowBytes;
    png_read_image(png, rows->data());
    delete rows;
    png_destroy_read_struct(&png, &info, nullptr);

    width = int32_t(w);
    height = int32_t(h);
    pixels = block;
    return true;
}

} // namespace

bool decodePng(Resource* stream, int32_t& width, int32_t& height, uint8_t*& pixels)
{
    return decodePngInto(stream, PixelRoom{takeFromHeap, nullptr, true}, width, height, pixels);
}

bool readPngFile(const std::string& path, int32_t& width, int32_t& height, uint8_t*& pixels)
{
    pixels = nullptr;
    width = height = 0;
    FileResource* stream = openFileResource(path);
    if (!stream) return false;
    const bool ok = decodePng(stream, width, height, pixels);
    // decodePng leaves the stream open, so it is released here on success and failure alike.
    stream->release();
    return ok;
}

namespace {

PngImage decodeFileWith(const std::string& path, const PixelRoom& room)
{
    PngImage      image;
    FileResource* stream = openFileResource(path);
    const bool    ok = stream && decodePngInto(stream, room, image.width, image.height, image.pixels);
    if (stream) stream->release();
    if (!ok) {
        // A file that does not exist gives an empty image without this message; only one that is
        // there and fails is reported.
        if (fileExists(path)) logError("Could not decode image: %s", path.c_str());
        image = PngImage{};
    }
    return image;
}

} // namespace

PngImage loadImagePixels(const std::string& path) { return decodeFileWith(path, PixelRoom{takeFromHeap, nullptr, true}); }

// ---------------------------------------------------------------------------

namespace {

uint8_t* takeFromScratch(void* scratch, size_t bytes) { return static_cast<PngScratch*>(scratch)->take(bytes); }

} // namespace

PngScratch::PngScratch(size_t keepLimitBytes) : keepLimit_(keepLimitBytes) {}

// Pixels still held from an earlier decode become invalid here, whichever block they lie in.
PngScratch::~PngScratch()
{
    release();
    std::free(kept_);
}

// With a keep limit of 1000, a request for 400 allocates 400, one for 300 reuses it, one for 800
// replaces it, and one for 5000 gets its own block while the 800 stay kept.
uint8_t* PngScratch::take(size_t bytes)
{
    // Ends the life of an earlier oversize image even when the new one fits the kept room.
    release();
    if (bytes > keepLimit_) return oversize_ = static_cast<uint8_t*>(std::malloc(bytes));
    if (bytes > keptSize_) {
        // Nothing of the old room is worth copying: the new image overwrites it.
        std::free(kept_);
        kept_ = static_cast<uint8_t*>(std::malloc(bytes));
        // After a failed allocation the size goes back to 0 with the null pointer, so the next
        // request allocates again instead of trusting the old size.
        keptSize_ = kept_ ? bytes : 0;
    }
    return kept_;
}

void PngScratch::release()
{
    std::free(oversize_);
    oversize_ = nullptr;
}

// The room is marked as not owned, so a failed decode leaves the memory to the scratch and does
// not free it twice.
PngImage PngScratch::decode(const std::string& path) { return decodeFileWith(path, PixelRoom{takeFromScratch, this, false}); }
