#pragma once
// Small data folders for tests that load assets: PNGs and atlas descriptions,
// written into a temporary folder.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AssetStore;
class RecordingRenderDevice;

namespace asset_fixtures {

struct FixtureImage {
    std::string name;
    int         x, y, w, h;
};

// An RGBA PNG of the given pixels (rows top to bottom), and one of one colour.
void writeRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
void writeSolidPng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// "<path>.xml" describing the images on a width x height atlas, and "<path>.png"
// of that size in one colour (no PNG when pngColour is negative).
void writeAtlas(const std::string& path, int width, int height, const std::vector<FixtureImage>& images,
                int pngColour = 0x808080);

// The whole sample data loaded into a store behind theAssetStore, drawn on a
// recording device, for one test (the earlier store and folders come back).
class SampleStoreScope {
public:
    SampleStoreScope();
    ~SampleStoreScope();
    SampleStoreScope(const SampleStoreScope&) = delete;
    SampleStoreScope& operator=(const SampleStoreScope&) = delete;

    AssetStore&            store() { return *store_; }
    RecordingRenderDevice& device() { return *device_; }

private:
    std::unique_ptr<RecordingRenderDevice> device_;
    std::unique_ptr<AssetStore>            store_;
    AssetStore*                            previous_ = nullptr;
    std::string                            oldRoot_;
};

// A zip archive with the given members (deflated).
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members);

} // namespace asset_fixtures
