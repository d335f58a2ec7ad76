/*
 * Writes small PNG, atlas and zip files for tests, and sets up a loaded asset store for the length
 * of a scope. The writers build on each other: an atlas writes its description and hands its
 * picture to the solid-colour writer, which fills a buffer for the RGBA writer. The scope works
 * through globals, namely the render device, the data folders and the current store, so its
 * constructor and destructor must run as a pair and two scopes must not overlap out of order.
 */
#include "tests/support/AssetFixtures.h"

#include <minizip/zip.h>
#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/RenderDevice.h"
#include "tests/support/TestSupport.h"

namespace asset_fixtures {

// The earlier store and root are remembered here, before the body replaces them.
SampleStoreScope::SampleStoreScope()
    : device_(std::make_unique<RecordingRenderDevice>()), store_(std::make_unique<AssetStore>()),
      previous_(theAssetStore), oldRoot_(rootPath())
{
    // Device, folders and store pointer are all in place before loadAll, which reads the sample
    // data through them.
    setRenderDevice(device_.get());
    setDataFolders(testing_support::sourceDir());
    theAssetStore = store_.get();
    // What loading prints to stderr is captured and dropped, to keep it out of the test log.
    testing::internal::CaptureStderr();
    store_->loadAll();
    testing::internal::GetCapturedStderr();
}

SampleStoreScope::~SampleStoreScope()
{
    // The global pointer is turned away before the store dies, and the store dies while its device
    // is still registered. The device object itself goes last, with the members.
    theAssetStore = previous_;
    store_.reset();
    setDataFolders(oldRoot_);
    setRenderDevice(nullptr);
}

void writeRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    // Too few pixels write no file at all: a 2 x 2 picture needs 16 bytes.
    if (rgba.size() < size_t(width) * size_t(height) * 4) return;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop   info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed without padding: at width 4, row 2 starts at byte 32.
    for (int y = 0; y < height; ++y) png_write_row(png, rgba.data() + size_t(y) * size_t(width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void writeSolidPng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    writeRgbaPng(path, width, height, rgba);
}

void writeAtlas(const std::string& path, int width, int height, const std::vector<FixtureImage>& images,
                int pngColour)
{
    // Names go into the XML unescaped, so they must not contain quotes or ampersands.
    std::ofstream xml(path + ".xml");
    xml << "<atlas version=\"2\" w=\"" << width << "\" h=\"" << height << "\">\n";
    for (const FixtureImage& i : images)
        xml << "  <image name=\"" << i.name << "\" x=\"" << i.x << "\" y=\"" << i.y << "\" w=\"" << i.w << "\" h=\""
            << i.h << "\"/>\n";
    xml << "</atlas>\n";
    // The casts keep the low eight bits of each shift, so 0x102030 becomes 16, 32, 48. Alpha stays
    // at its default of 255.
    if (pngColour >= 0)
        writeSolidPng(path + ".png", width, height, uint8_t(pngColour >> 16), uint8_t(pngColour >> 8),
                      uint8_t(pngColour));
}

void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return;
    for (const auto& [name, contents] : members) {
        zip_fileinfo info{};
        // A member that cannot be opened ends the loop, but the archive is still closed, which
        // writes the directory for the members before it.
        if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK)
            break;
        zipWriteInFileInZip(zip, contents.data(), unsigned(contents.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

} // namespace asset_fixtures
