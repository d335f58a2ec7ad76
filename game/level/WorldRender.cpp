// GameWorld: drawing the level. The background fills the screen before the
// camera applies (renderBackground). Under the camera, renderWorld draws the
// level in a fixed order of passes:
//   background props (entity pass 1); solid passes 0 and 1 (unless the level
//   says drawSolids false); the brush layers from "bg0" to "icing1", with the
//   "fxBehind" pool and solid passes 2 and 3 at the "texture" layer; solid
//   pass 4; the super-beam screen effect; pools "fxBack", "fx" and
//   "fxFreezeFrameBack"; entity passes 2 to 2048; the game-over veil; the
//   player's pass 4096 (above the veil); entity passes 8192 to 0x20000 and
//   solid pass 5 (both left out in game-over); pools "fxOver", "fxOver2" and
//   "fxFreezeFrameOver".
// Solids are culled against the view grown by 160 once per frame for all
// their passes, brushes against the view grown by 40, parked (deactivated)
// entities by their box grown by 80; active entities are not culled here.
//
// What the level fills opaque hides what is drawn before it: each frame the
// world gathers, in world units, the brushes that are solid all over and the
// solids' flat opaque fills on the screen (an OpaqueCover, each with the stage
// of the frame that draws it). The background leaves out its spans under the
// part of that cover that reaches the screen's bottom (the ground), a solid
// fill whose part on the screen lies under later brushes or fills is not drawn,
// and the opaque fills and brushes are drawn without blending, which a solid
// colour does not need. The picture stays the same, pixel for pixel.

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Constants.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/OpaqueCover.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/FxPool.h"
#include "game/level/GameWorld.h"
#include "game/objects/Background.h"
#include "game/objects/Brush.h"
#include "game/objects/SuperBeamTrail.h"
#include "game/player/Player.h"
#include "game/world/Entity.h"

namespace {

constexpr float   kWideMargin = 64.0f;        // world units: the veil and the beam effect cover the view and this
constexpr float   kSolidCullMargin = 160.0f;  // world units
constexpr float   kParkedCullMargin = 80.0f;  // world units
constexpr float   kVeilAlpha = 192.0f;        // the game-over veil at its darkest
constexpr float   kVeilStart = 0.05f;         // seconds into game-over
constexpr float   kVeilFull = 0.35f;          // seconds into game-over
constexpr int32_t kPassBackProps = 0x1;
constexpr int32_t kPassFirstMiddle = 0x2;
constexpr int32_t kPassLastMiddle = 0x800;
constexpr int32_t kPassPlayer = 0x1000;
constexpr int32_t kPassFirstFront = 0x2000;
constexpr int32_t kPassLastFront = 0x20000;

// The stages of the frame that draw what the opaque cover holds; a stage hides
// what the stages before it drew.
constexpr int32_t kStageBackground = 0;
constexpr int32_t kStageSolidPass1 = 1;
constexpr int32_t kStageBackBrushes = 2;  // "bg2" to "bg0", after pass 1
constexpr int32_t kStageSolidPass2 = 3;
constexpr int32_t kStageFrontBrushes = 4; // "texture" and nearer, after passes 2 and 3
// Virtual units between a hidden background span and the cover's edge, for the
// rounding of going from world to screen and back (under half a pixel in
// windows up to four times the virtual screen's size); world units around the view
// within which a solid fill is judged (beyond it nothing shows).
constexpr float   kCoverMargin = 0.125f;
constexpr float   kFillViewMargin = 2.0f;

// The streaks' draws: lengths picked by randomIndex(7), periods by lane.
constexpr float kStreakLengths[7] = {240.0f, 240.0f, 320.0f, 320.0f, 480.0f, 480.0f, 960.0f};
constexpr float kLanePeriods[kSuperBeamLanes] = {1.3f, 1.1f, 0.9f, 0.8f};    // seconds, before the scale
constexpr float kLaneBrightness[kSuperBeamLanes] = {0.25f, 0.5f, 0.75f, 1.0f};
constexpr float kLaneWidths[kSuperBeamLanes] = {4.0f, 8.0f, 12.0f, 16.0f};   // world units
constexpr float kStreakSpreadX = 480.0f, kStreakSpreadY = 240.0f;            // world units around the centre
constexpr float kStreakTravelMin = 4.0f, kStreakTravelMax = 8.0f;            // times the length
constexpr float kStreakPeriodScale = 1.4f;
constexpr float kStreakPeriodJitter = 0.25f;

std::array<SuperBeamStreak, kSuperBeamStreakCount> makeStreaks()
{
    std::array<SuperBeamStreak, kSuperBeamStreakCount> streaks;
    for (int32_t i = 0; i < kSuperBeamStreakCount; ++i) {
        SuperBeamStreak& s = streaks[size_t(i)];
        // Drawn in this order, one statement per value.
        const float ox = float(randomSign()) * random01() * kStreakSpreadX;
        const float oy = float(randomSign()) * random01() * kStreakSpreadY;
        s.offset = Vec2(ox, oy);
        s.lane = i % kSuperBeamLanes;
        s.length = kStreakLengths[randomIndex(7)];
        s.travel = randomRange(kStreakTravelMin, kStreakTravelMax) * s.length;
        const float jitter = float(randomSign()) * random01() * kStreakPeriodJitter;
        s.period = kLanePeriods[s.lane] * kStreakPeriodScale * (1.0f + jitter);
        s.phase = random01() * s.period;
    }
    return streaks;
}

// A byte of alpha from 0..255 (truncated), clamped so odd inputs cannot wrap.
uint8_t alphaByte(float alpha) { return uint8_t(clamp(alpha, 0.0f, 255.0f)); }

Colour paletteColour(AssetName name)
{
    return theAssetStore ? theAssetStore->palette().colour(assetName(name)) : Palette::kMissingColour;
}

} // namespace

const std::array<SuperBeamStreak, kSuperBeamStreakCount>& superBeamStreaks()
{
    static const std::array<SuperBeamStreak, kSuperBeamStreakCount> streaks = makeStreaks();
    return streaks;
}

void GameWorld::buildOpaqueCover()
{
    opaqueCover_.clear();
    if (!cullHidden_ || camera_.angle() != 0.0f) return;
    const Rect view = camera_.viewRect();
    Rect       fill;
    for (const auto& solid : solids_) {
        for (const int32_t pass : {1, 2}) {
            if (pass == 1 && !drawSolids_) continue;
            if (solid->fillsOpaque(pass, fill) && fill.intersects(view))
                opaqueCover_.add(fill, pass == 1 ? kStageSolidPass1 : kStageSolidPass2);
        }
    }
    const int32_t texture = brushLayerIndex(kTextureBrushLayer);
    for (const auto& brush : brushes_)
        if (brush->layerIndex >= 0 && brush->opaque() && brush->rect.intersects(view))
            opaqueCover_.add(brush->rect, brush->layerIndex <= texture ? kStageFrontBrushes : kStageBackBrushes);
    opaqueCover_.seal();
}

void GameWorld::renderBackground(SpriteBatch& batch)
{
    if (!background_) return;
    buildOpaqueCover();
    coverFromBackground_ = true;
    // Per strip of the screen, from where down the cover hides everything,
    // with a margin on every side for the rounding between world and screen.
    // At the screen's edges the margin lies inside: no pixel's centre is
    // nearer to them than half a pixel, and the level's ground often ends
    // exactly where the camera's bounds end the view.
    ScreenHorizon ground = openHorizon();
    if (!opaqueCover_.empty()) {
        const float bottom = camera_.virtualToWorld({0.0f, kVirtualHeight - kCoverMargin}).y;
        for (int32_t s = 0; s < kOcclusionStrips; ++s) {
            const float x0 = std::max(float(s) * kOcclusionStripWidth - kCoverMargin, kCoverMargin);
            const float x1 = std::min(float(s + 1) * kOcclusionStripWidth + kCoverMargin, kVirtualWidth - kCoverMargin);
            const float left = camera_.virtualToWorld({x0, 0.0f}).x, right = camera_.virtualToWorld({x1, 0.0f}).x;
            const float top = opaqueCover_.coveredFrom(left, right, bottom, kStageBackground);
            if (top < bottom)
                ground[size_t(s)] = std::max(0.0f, camera_.worldToVirtual({0.0f, top}).y + kCoverMargin);
        }
    }
    background_->draw(batch, ground);
}

void GameWorld::render(SpriteBatch& batch) { renderWorld(batch, nullptr); }

void GameWorld::renderWorld(SpriteBatch& batch, const void* options)
{
    (void)options;
    const Rect view = camera_.viewRect();
    const Rect wide = view.inflated(kWideMargin);
    // The frame's background built the cover already, and nothing it reads
    // changes between the two.
    if (!coverFromBackground_) buildOpaqueCover();
    coverFromBackground_ = false;
    const Affine2& toScreen = batch.topTransform();
    if (toScreen.b != 0.0f || toScreen.c != 0.0f) opaqueCover_.clear(); // drawn turned
    // Sized by the solid count each frame: trap blocks add solids after the level is built.
    solidVisible_.resize(solids_.size());
    for (size_t i = 0; i < solids_.size(); ++i)
        solidVisible_[i] = view.intersects(solidRects_[i].inflated(kSolidCullMargin)) ? 1 : 0;

    renderEntityPasses(batch, view, kPassBackProps, kPassBackProps);
    if (drawSolids_) {
        renderSolidPass(batch, 0);
        renderSolidPass(batch, 1);
    }
    renderBrushLayers(batch);
    renderSolidPass(batch, 4);

    if (Player* p = player(); p && p->isSuperActive()) drawSuperBeamTrail(batch, wide, p->facing(), p->superBeamFade());
    for (FxLayer layer : {FxLayer::Back, FxLayer::Fx, FxLayer::FreezeFrameBack})
        if (!pools_[size_t(layer)]->empty()) pools_[size_t(layer)]->draw(batch);

    renderEntityPasses(batch, view, kPassFirstMiddle, kPassLastMiddle);
    const bool gameOver = isGameOver();
    if (gameOver) {
        const float veil = kVeilAlpha * inverseLerp(stateMachine_.timeInState(), kVeilStart, kVeilFull);
        batch.fillRect(wide, Colour{0, 0, 0, alphaByte(veil)});
    }
    renderEntityPasses(batch, view, kPassPlayer, kPassPlayer);
    if (!gameOver) {
        renderEntityPasses(batch, view, kPassFirstFront, kPassLastFront);
        renderSolidPass(batch, 5);
    }
    for (FxLayer layer : {FxLayer::Over, FxLayer::Over2, FxLayer::FreezeFrameOver})
        if (!pools_[size_t(layer)]->empty()) pools_[size_t(layer)]->draw(batch);
}

void GameWorld::renderEntityPasses(SpriteBatch& batch, const Rect& view, int32_t first, int32_t last)
{
    for (int32_t bit = first; bit != 0 && bit <= last; bit <<= 1) {
        // By index: an entity's drawing does not change the lists, but stays safe if it did.
        for (size_t i = 0; i < entities_.size(); ++i) {
            Entity* e = entities_.at(i);
            if (e->renderLayers() & bit) e->render(batch);
            e->renderInLayer(batch, bit);
        }
        for (size_t i = 0; i < deactivated_.size(); ++i) {
            Entity* e = deactivated_.at(i);
            if ((e->renderLayers() & bit) && e->collisionBox().inflated(kParkedCullMargin).intersects(view))
                e->render(batch);
        }
    }
}

void GameWorld::renderBrushLayers(SpriteBatch& batch)
{
    const Rect      cull = camera_.viewRect().inflated(kBrushCullMargin);
    const int32_t   texture = brushLayerIndex(kTextureBrushLayer);
    const BlendMode blend = batch.blendMode();
    for (int32_t layer = kBrushLayerCount - 1; layer >= 0; --layer) {
        if (layer == texture) {
            FxPool& behind = *pools_[size_t(FxLayer::Behind)];
            if (!behind.empty()) behind.draw(batch);
            renderSolidPass(batch, 2);
            renderSolidPass(batch, 3);
        }
        for (const auto& brush : brushes_) {
            if (brush->layerIndex != layer || !brush->rect.intersects(cull)) continue;
            batch.setBlendMode(cullHidden_ && brush->opaque() ? BlendMode::None : blend);
            brush->draw(batch, cull);
        }
    }
    batch.setBlendMode(blend);
}

void GameWorld::renderSolidPass(SpriteBatch& batch, int32_t pass)
{
    const size_t    count = std::min(solids_.size(), solidVisible_.size());
    const int32_t   stage = pass == 1 ? kStageSolidPass1 : kStageSolidPass2;
    const Rect      onScreen = camera_.viewRect().inflated(kFillViewMargin);
    const BlendMode blend = batch.blendMode();
    Rect            fill;
    for (size_t i = 0; i < count; ++i) {
        if (!solidVisible_[i]) continue;
        const bool opaque = cullHidden_ && solids_[i]->fillsOpaque(pass, fill);
        if (opaque && opaqueCover_.covers(fill, onScreen, stage)) continue;
        batch.setBlendMode(opaque ? BlendMode::None : blend);
        solids_[i]->render(batch, pass);
    }
    batch.setBlendMode(blend);
}

void GameWorld::drawSuperBeamTrail(SpriteBatch& batch, const Rect& rect, int32_t facing, float fade)
{
    const auto& streaks = superBeamStreaks();
    const Vec2  centre = rect.centre();
    const Vec2  dir(float(facing), 0.0f);
    const float t = clock_;

    Colour veil = paletteColour(AssetName::superbeam_bg);
    veil.a = alphaByte(float(veil.a) * fade);
    batch.fillRect(rect, veil);

    const Colour trail = paletteColour(AssetName::superbeam_trail);
    Colour       clear = trail;
    clear.a = 0;
    for (const SuperBeamStreak& s : streaks) {
        const float h = cyclePhase(t + s.phase, s.period);
        const float k = std::sin(kPi * h) * fade * kLaneBrightness[s.lane];
        const Vec2  start = centre + s.offset - dir * (s.travel / 2.0f) + dir * (s.travel * h);
        const Vec2  end = start + dir * s.length;
        Colour      head = trail;
        head.a = alphaByte(float(trail.a) * k);
        batch.drawThickLine(start, end, kLaneWidths[s.lane], clear, head);
    }
}
