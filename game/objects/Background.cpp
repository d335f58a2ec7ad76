#include "game/objects/Background.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Palette.h"
#include "engine/core/Constants.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/world/IWorld.h"
#include "game/world/Solid.h"

namespace {

constexpr float kSkyAngle = 110.0f;     // degrees: the gradient runs down and a little left
constexpr float kSkyBandEnd = 400.0f;   // units along the tilt: sky0 to sky1
constexpr float kSkyGroundEnd = 800.0f; // sky1 to sky2; sky2 below
constexpr float kMinAlpha = 0.001f;
// Layers 4 to 6 sit a little lower than their layouts say.
constexpr float kLayerDrop[kParallaxLayerCount] = {0.0f, 0.0f, 0.0f, 0.0f, 20.0f, 40.0f, 20.0f};
// The clouds' drift: units per second sideways, and a slow bob.
constexpr float kCloud0Speed = 4.0f, kCloud0Bob = 12.0f, kCloud0BobRate = 0.5f;
constexpr float kCloud1Speed = 8.0f, kCloud1Bob = -8.0f, kCloud1BobRate = 0.6f;
constexpr int32_t kCloudLayer0 = 1, kCloudLayer1 = 2;

const Rect kScreen(0.0f, 0.0f, kVirtualWidth, kVirtualHeight);

// Whether [left, right) x [top, ...) lies wholly at or below the horizon of
// every strip it touches.
bool underHorizon(float left, float top, float right, const ScreenHorizon& horizon)
{
    const int32_t first = std::max(0, int32_t(std::floor(left / kOcclusionStripWidth)));
    const int32_t last = std::min(kOcclusionStrips, int32_t(std::ceil(right / kOcclusionStripWidth)));
    if (first >= last) return false;
    for (int32_t s = first; s < last; ++s)
        if (top < horizon[size_t(s)]) return false;
    return true;
}

Colour skyColour(int32_t worldIndex, int index)
{
    return theAssetStore ? theAssetStore->worldPalette(worldIndex).colour(assetName(AssetName::sky), index) : Palette::kMissingColour;
}

} // namespace

std::string Background::layoutName(int32_t worldIndex, int32_t layer)
{
    return "World_" + std::to_string(worldIndex + 1) + "_Parallax_" + kParallaxSuffixes[layer];
}

Background::Background(IWorld& world, const LevelData& level) : world_(world)
{
    (void)level; // the world has read its world index from it
    for (int32_t i = 0; i < kParallaxLayerCount; ++i) {
        if (theAssetStore) {
            const BackgroundLayout layout = theAssetStore->backgroundLayout(layoutName(world_.worldIndex(), i));
            layers_[size_t(i)].offset = layout.offset;
            layers_[size_t(i)].regions = layout.regions;
        }
        layers_[size_t(i)].offset.y += kLayerDrop[i];
    }
}

void Background::update(float dt)
{
    clock_ += dt;
    // Set, not added: the layouts' own offsets of these layers give way at once.
    layers_[kCloudLayer0].offset = Vec2(kCloud0Speed * clock_, kCloud0Bob * std::sin(kCloud0BobRate * clock_));
    layers_[kCloudLayer1].offset = Vec2(kCloud1Speed * clock_, kCloud1Bob * std::sin(kCloud1BobRate * clock_));
}

ScreenHorizon openHorizon()
{
    ScreenHorizon open;
    open.fill(kVirtualHeight);
    return open;
}

void Background::draw(SpriteBatch& batch, const ScreenHorizon& hidden) const
{
    // Front to back to find what is hidden, then back to front to draw.
    ScreenHorizon horizon = hidden;
    for (int32_t i = kParallaxLayerCount - 1; i >= 0; --i) {
        placeLayer(i, horizon);
        raiseHorizon(i, horizon);
    }
    drawSky(batch);
    for (int32_t i = 0; i < kParallaxLayerCount; ++i) drawPlaced(batch, i);
}

void Background::drawSky(SpriteBatch& batch) const
{
    const int32_t w = world_.worldIndex();
    const Colour  sky0 = skyColour(w, 0), sky1 = skyColour(w, 1), sky2 = skyColour(w, 2);
    const float   angle = toRadians(kSkyAngle);
    const bool    opaque = bySpans_ && sky0.a == 255 && sky1.a == 255 && sky2.a == 255;
    if (!opaque) {
        // See-through colours blend over one another: the whole screen, then the bands.
        batch.fillRect(kScreen, sky2);
        drawSkyBand(batch, angle, sky0, 0.0f, sky1, kSkyBandEnd);
        drawSkyBand(batch, angle, sky1, kSkyBandEnd, sky2, kSkyGroundEnd);
        return;
    }
    // Solid colours: the last one is the frame's clear colour (the background
    // is the first thing a level's frame draws), so it fills nothing, and the
    // bands are drawn over it unblended. A band in the last colour from end to
    // end is the clear already.
    batch.clearScreen(sky2);
    batch.setBlendMode(BlendMode::None);
    if (sky0 != sky2 || sky1 != sky2) drawSkyBand(batch, angle, sky0, 0.0f, sky1, kSkyBandEnd);
    if (sky1 != sky2) drawSkyBand(batch, angle, sky1, kSkyBandEnd, sky2, kSkyGroundEnd);
    batch.setBlendMode(BlendMode::Alpha);
}

void drawSkyBand(SpriteBatch& batch, float angle, Colour top, float start, Colour bottom, float end)
{
    batch.pushTransform();
    batch.transform(Vec2(kVirtualWidth, 0.0f) + Vec2(std::cos(angle), std::sin(angle)) * start, angle - kPi / 2.0f,
                    Vec2(1.0f, 1.0f));
    const float left = -kVirtualWidth, right = kVirtualWidth * 2.0f, height = end - start;
    const Vec2  topLeft(left, 0.0f), topRight(right, 0.0f), bottomLeft(left, height), bottomRight(right, height);
    batch.fillTriangleGradient(topLeft, top, topRight, top, bottomRight, bottom);
    batch.fillTriangleGradient(topLeft, top, bottomLeft, bottom, bottomRight, bottom);
    batch.popTransform();
}

Vec2 Background::layerScroll(int32_t i) const
{
    const Vec2             c = world_.camera().viewCentre();
    const BackgroundLayer& layer = layers_[size_t(i)];
    const float x = wrapValue(c.x * kParallaxFactorX[i] + world_.parallaxOriginX() + layer.offset.x, kParallaxWidths[i]);
    const float y = (c.y - world_.parallaxBaselineY()) * kParallaxFactorY[i] + layer.offset.y;
    return Vec2(-x, y);
}

void Background::drawLayer(SpriteBatch& batch, int32_t i) const
{
    placeLayer(i, openHorizon());
    drawPlaced(batch, i);
}

void Background::placeLayer(int32_t i, const ScreenHorizon& horizon) const
{
    std::vector<PlacedSpan>& placed = placed_[size_t(i)];
    std::vector<Rect>&       pieces = pieces_[size_t(i)];
    placed.clear();
    pieces.clear();
    const BackgroundLayer& layer = layers_[size_t(i)];
    if (layer.regions.empty()) return;
    const Vec2  scroll = layerScroll(i);
    const float wrap = kParallaxWidths[i];
    auto        place = [&](float left, float top, float right, float bottom, const TextureRegion& image, Colour tint,
                     bool opaque) {
        if (right <= 0.0f || left >= kVirtualWidth || bottom <= 0.0f || top >= kVirtualHeight) return;
        if (underHorizon(left, top, right, horizon)) return;
        placed.push_back({left, top, right, bottom, image, tint, int32_t(pieces.size()), opaque});
    };
    for (const BackgroundRegion& region : layer.regions) {
        if (region.alpha < kMinAlpha) continue;
        Rect rect = Rect::centredOn(region.centre + scroll, region.width, region.height);
        // At its place, or one wrap width to the right: never twice.
        if (!rect.intersects(kScreen)) {
            rect.x += wrap;
            if (!rect.intersects(kScreen)) continue;
        }
        const TextureRegion* image = sprite::region(region.name);
        if (!image) continue;
        const Colour          tint{255, 255, 255, uint8_t(clamp(region.alpha, 0.0f, 1.0f) * 255.0f)};
        const RegionCoverage* coverage = theAssetStore && bySpans_ ? theAssetStore->coverage(region.name) : nullptr;
        if (!coverage || coverage->width == 0 || image->width <= 0.0f || image->height <= 0.0f) {
            place(rect.x, rect.y, rect.right(), rect.bottom(), *image, tint, false);
        } else {
            // A span's edges on the screen; the piece's own edges are taken as
            // the whole quad has them, so the spans cover exactly its pixels.
            const float sx = rect.w / image->width, sy = rect.h / image->height;
            auto        edgeX = [&](float texel) { return texel >= image->width ? rect.right() : rect.x + texel * sx; };
            auto        edgeY = [&](float texel) { return texel >= image->height ? rect.bottom() : rect.y + texel * sy; };
            const float step = float(coverage->bandTexels);
            for (const CoverageSpan& span : coverage->spans) {
                const Rect  texels = coverage->spanTexels(span, image->width, image->height);
                const float top = edgeY(texels.y), bottom = edgeY(texels.bottom());
                if (bottom <= 0.0f || top >= kVirtualHeight) continue;
                const bool opaque = span.opaque && tint.a == 255;
                auto       emit = [&](float x0, float x1) {
                    placed.push_back({edgeX(x0), top, edgeX(x1), bottom,
                                      TextureRegion::subRegion(*image, Rect(x0, texels.y, x1 - x0, texels.h)), tint,
                                      int32_t(pieces.size()), opaque});
                };
                // A band's width at a time (on the region's grid of bands), so
                // that a long span keeps only what lies on the screen and not
                // under the horizon; runs of shown steps stay one quad.
                float run = -1.0f;
                for (float x = texels.x; x < texels.right();) {
                    const float next = std::min((std::floor(x / step) + 1.0f) * step, texels.right());
                    const float left = edgeX(x), right = edgeX(next);
                    const bool  shown = right > 0.0f && left < kVirtualWidth && !underHorizon(left, top, right, horizon);
                    if (shown && run < 0.0f) run = x;
                    if (!shown && run >= 0.0f) {
                        emit(run, x);
                        run = -1.0f;
                    }
                    x = next;
                }
                if (run >= 0.0f) emit(run, texels.right());
            }
        }
        pieces.push_back(rect);
    }
}

void Background::raiseHorizon(int32_t i, ScreenHorizon& horizon) const
{
    // Bottom up, so that solid rows stacked on one another each meet the horizon.
    solids_.clear();
    for (const PlacedSpan& span : placed_[size_t(i)])
        if (span.opaque) solids_.push_back(&span);
    std::sort(solids_.begin(), solids_.end(),
              [](const PlacedSpan* a, const PlacedSpan* b) { return a->bottom > b->bottom; });
    for (const PlacedSpan* span : solids_) {
        // Only strips the span covers from side to side.
        const int32_t first = std::max(0, int32_t(std::ceil(span->left / kOcclusionStripWidth)));
        const int32_t last = std::min(kOcclusionStrips, int32_t(std::floor(span->right / kOcclusionStripWidth)));
        for (int32_t s = first; s < last; ++s) {
            float& h = horizon[size_t(s)];
            if (span->bottom >= h && span->top < h) h = std::max(span->top, 0.0f);
        }
    }
}

void Background::drawPlaced(SpriteBatch& batch, int32_t i) const
{
    const std::vector<PlacedSpan>& placed = placed_[size_t(i)];
    const std::vector<Rect>&       pieces = pieces_[size_t(i)];
    // Spans of one piece never overlap, so its solid ones go first without
    // blending; pieces that overlap keep their order. Runs of pieces that do
    // not overlap one another share the two draws.
    size_t begin = 0;
    while (begin < placed.size()) {
        const int32_t firstPiece = placed[begin].piece;
        int32_t       lastPiece = firstPiece;
        size_t        end = begin;
        while (end < placed.size()) {
            const int32_t piece = placed[end].piece;
            if (piece != lastPiece) {
                bool overlaps = false;
                for (int32_t p = firstPiece; p <= lastPiece && !overlaps; ++p)
                    overlaps = overlapsStrictly(pieces[size_t(p)], pieces[size_t(piece)]);
                if (overlaps) break;
                lastPiece = piece;
            }
            ++end;
        }
        for (const bool opaque : {true, false}) {
            batch.setBlendMode(opaque ? BlendMode::None : BlendMode::Alpha);
            for (size_t k = begin; k < end; ++k) {
                const PlacedSpan& span = placed[k];
                if (span.opaque != opaque) continue;
                const Vec2 corners[4] = {{span.left, span.top}, {span.right, span.top}, {span.right, span.bottom},
                                         {span.left, span.bottom}};
                batch.drawRegionQuad(span.image, corners, span.tint);
            }
        }
        begin = end;
    }
    batch.setBlendMode(BlendMode::Alpha);
}
