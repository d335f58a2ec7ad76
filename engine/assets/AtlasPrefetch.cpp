/*
 * Decodes a list of PNG files on one worker, in order, into a shared scratch and hands the images
 * out by atlas index. start(), take(), done() and drop() all pass through wait(), which collects
 * the worker's images into ready_, index for index with files_. From then on held_ counts down,
 * and the last done() empties the scratch.
 */
#include "engine/assets/AtlasPrefetch.h"

#include <utility>

void AtlasPrefetch::start(std::vector<File> files)
{
    drop();
    files_ = std::move(files);
    size_t bytes = 0;
    std::vector<std::string> paths;
    for (const File& file : files_) {
        bytes += file.bytes;
        paths.push_back(file.pngPath);
    }
    scratch_.reserve(bytes);
    running_ = std::async(std::launch::async, [paths = std::move(paths), scratch = &scratch_] {
        std::vector<PngImage> images;
        for (const std::string& path : paths) images.push_back(scratch->appendQuietly(path));
        return images;
    });
}

void AtlasPrefetch::wait()
{
    if (!running_.valid()) return;
    ready_ = running_.get();
    held_ = 0;
    for (const PngImage& image : ready_) held_ += image.pixels ? 1 : 0;
}

PngImage AtlasPrefetch::take(int32_t atlas)
{
    wait();
    for (size_t i = 0; i < files_.size() && i < ready_.size(); ++i) {
        // The exchange empties the slot, so a second take() finds nothing, yet held_ stays up
        // until done().
        if (files_[i].atlas == atlas && ready_[i].pixels) return std::exchange(ready_[i], PngImage{});
    }
    return PngImage{};
}

void AtlasPrefetch::done(const PngImage& image)
{
    wait();
    if (!image.pixels || held_ == 0) return;
    scratch_.releaseImage(image.pixels);
    if (--held_ == 0) drop();
}

void AtlasPrefetch::drop()
{
    wait();
    if (!files_.empty()) scratch_.release();
    files_.clear();
    ready_.clear();
    held_ = 0;
}
