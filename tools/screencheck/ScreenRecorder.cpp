/*
 * Turns one frame's draw calls into a ScreenRecord. begin() hooks the text and region draws, whose
 * observers append to the record and share one counter, so texts and pictures fall into a single
 * drawing order. end() unhooks them, reads the finished frame and hands the record out. Pixels
 * come straight from OpenGL, so the batch is flushed before a read, or queued draws would be
 * missing from it.
 */
#include "tools/screencheck/ScreenRecorder.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"

namespace {

constexpr uint8_t kHiddenAlpha = 5; // pictures fainter than 2 % are not in the way

} // namespace

// The observers capture this and use batch_, so the recorder and the batch must both live until
// end() removes them.
void ScreenRecorder::begin(SpriteBatch& batch, int width, int height)
{
    batch_ = &batch;
    record_ = ScreenRecord();
    record_.width = width;
    record_.height = height;
    drawn_ = 0;
    // Atlases load on first use: the names are taken anew for every frame.
    names_.clear();
    const auto& atlases = theAssetStore->atlases();
    for (const auto& [name, entry] : theAssetStore->regions()) {
        if (!entry.region) continue;
        const bool inAtlas = entry.atlasIndex >= 0 && size_t(entry.atlasIndex) < atlases.size();
        names_[entry.region] = {name, inAtlas ? atlases[size_t(entry.atlasIndex)].name : ""};
    }
    const float area = float(width) * float(height);
    setTextDrawObserver([this](const DrawnText& drawn) {
        RecordedText text;
        text.order = drawn_++;
        text.text = drawn.text;
        text.size = drawn.screenSize;
        text.colour = drawn.colour;
        for (int i = 0; i < 4; ++i) text.quad.p[i] = drawn.corners[i];
        // What is on the screen now is what the text will stand on.
        batch_->flushPending();
        text.behind = readPixels(text.quad.box());
        record_.texts.push_back(std::move(text));
    }, [this] {
        // Relies on each after-call following its own before-call, so that the last text in the
        // record is the one just drawn.
        RecordedText& text = record_.texts.back();
        batch_->flushPending();
        text.drawn = readPixels(text.quad.box());
    });
    setRegionDrawObserver([this, area](const DrawnRegion& drawn) {
        // Skipped pictures return before drawn_ advances, so the order numbers have no gaps.
        if (drawn.colour.a < kHiddenAlpha) return;
        const auto name = names_.find(drawn.region);
        if (name == names_.end()) return; // a glyph or a piece of a picture made on the fly
        RecordedPicture picture;
        picture.order = drawn_++;
        picture.region = name->second.region;
        for (int i = 0; i < 4; ++i) picture.quad.p[i] = drawn.corners[i];
        picture.kind = pictureKindOf(picture.region, name->second.atlas, drawn.sliced, picture.quad.box(), area);
        record_.pictures.push_back(std::move(picture));
    });
}

ScreenRecord ScreenRecorder::end()
{
    setTextDrawObserver(nullptr);
    setRegionDrawObserver(nullptr);
    batch_->flushPending();
    const PixelPatch whole = readPixels({0.0f, 0.0f, float(record_.width), float(record_.height)});
    record_.frame = whole.rgb;
    return std::move(record_);
}

PixelPatch ScreenRecorder::readPixels(const Rect& area) const
{
    PixelPatch patch;
    // Rounded outwards, then cut to the screen: a box from x 10.4 to 20.2 covers 10 to 21, which
    // is 11 columns, and one from -5 to 20 starts at 0.
    patch.x = std::clamp(int(std::floor(area.x)), 0, record_.width);
    patch.y = std::clamp(int(std::floor(area.y)), 0, record_.height);
    patch.width = std::clamp(int(std::ceil(area.right())), 0, record_.width) - patch.x;
    patch.height = std::clamp(int(std::ceil(area.bottom())), 0, record_.height) - patch.y;
    if (patch.width <= 0 || patch.height <= 0) {
        patch.width = patch.height = 0;
        return patch;
    }
    const size_t row = size_t(patch.width) * 3;
    std::vector<uint8_t> flipped(row * size_t(patch.height));
    // With GL's default alignment of 4, a row of 11 pixels would take 36 bytes instead of 33 and
    // the read would run past the end of flipped.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom.
    glReadPixels(patch.x, record_.height - patch.y - patch.height, patch.width, patch.height, GL_RGB,
                 GL_UNSIGNED_BYTE, flipped.data());
    patch.rgb.resize(flipped.size());
    for (int y = 0; y < patch.height; ++y)
        std::copy_n(&flipped[size_t(patch.height - 1 - y) * row], row, &patch.rgb[size_t(y) * row]);
    return patch;
}
