#include "game/world/EntityDrawing.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/save/SaveData.h"
#include "game/world/IWorld.h"

namespace {

constexpr int32_t kTutorialFontSlot = 3;
constexpr float   kTutorialTextSize = 64.0f;
constexpr float   kTutorialArrowWidth = 48.0f;  // room for the arrow beside the text
constexpr float   kTutorialGap = 4.0f;          // between the text and the arrow
constexpr float   kTutorialLabelHeight = 48.0f;
constexpr float   kTutorialArrowDrop = 8.0f;    // the arrow sits this far below the label's top
constexpr float   kBobRate = 2.0f;              // radians per second of world time
constexpr float   kBobAmplitude = 15.0f;        // screen units
constexpr float   kBobOffset = 30.0f;           // screen units the label keeps from its anchor
constexpr int     kLabelMoves = 4;              // times a label moves down past what it meets
const Rect        kTutorialArea = Rect(0.0f, 0.0f, 1920.0f, 1080.0f).inflatedXY(-192.0f, -108.0f);
const char* const kTutorialArrowRegion = "hud_tutorial_arrow";

// A missing asset is reported once per name, not every frame.
void logMissingOnce(const char* what, const std::string& name)
{
    static std::set<std::string> reported;
    if (reported.insert(name).second) logError("Entity drawing: no %s \"%s\"", what, name.c_str());
}

// The texture of the grading image, falling back to the neutral one; 0 when neither exists.
int32_t gradingTexture(int32_t worldIndex, bool graded)
{
    if (!theAssetStore) return 0;
    const std::string name = graded ? gradingTextureNames[std::clamp(worldIndex, 0, 3)] : noGradingTextureName;
    if (const TextureRegion* region = theAssetStore->region(name)) return region->textureId;
    logMissingOnce("grading image", name);
    if (const TextureRegion* neutral = theAssetStore->region(noGradingTextureName)) return neutral->textureId;
    if (name != noGradingTextureName) logMissingOnce("grading image", noGradingTextureName);
    return 0;
}

// The four label placements, tried in order: (horizontal, vertical) sides of the anchor.
constexpr int32_t kPlacements[4][2] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};

} // namespace

void drawSkeletonGraded(SpriteBatch& batch, const SkeletonAnimation& skeleton, Vec2 position, float height,
                        int32_t worldIndex, bool graded, bool originCentred, const DrawMode& drawMode,
                        int32_t flipFlags, float rotation, Vec2 scale)
{
    drawSkeletonGraded(batch, skeleton.skeleton(), position, height, worldIndex, graded, originCentred, drawMode,
                       flipFlags, rotation, scale);
}

void drawSkeletonGraded(SpriteBatch& batch, const skel::Skeleton& skeleton, Vec2 position, float height,
                        int32_t worldIndex, bool graded, bool originCentred, const DrawMode& drawMode,
                        int32_t flipFlags, float rotation, Vec2 scale)
{
    Vec2 s = scale;
    if (flipFlags & 1) s.x = -s.x;
    if (flipFlags & 2) s.y = -s.y;
    const Colour mask = drawMode.mode == DrawMode::kMasked ? drawMode.colour : Colour(0, 0, 0, 0);

    ShaderProgram* sprite = theAssetStore ? theAssetStore->spriteShader() : nullptr;
    batch.setShader(sprite);
    if (sprite) {
        sprite->setUniformInt("grading", kGradingTextureUnit);
        const ColourFloats f = Colour::toFloats(mask);
        const float        values[4] = {f.r, f.g, f.b, f.a};
        sprite->setUniformFloats("maskColour", values, 4);
    }
    batch.setTexture(gradingTexture(worldIndex, graded), kGradingTextureUnit);

    batch.pushTransform();
    batch.transform(position + Vec2(0.0f, originCentred ? 0.0f : height / 2.0f), rotation, s);
    drawSkeleton(&batch, skeleton, colourWhite);
    batch.popTransform();

    // The default program flushes this sprite with its own uniforms still set.
    batch.setShader(nullptr);
    batch.setTexture(0, kGradingTextureUnit);
}

void Entity::render(SpriteBatch& batch)
{
    if (!skeleton || drawMode.mode == DrawMode::kHidden) return;
    drawSkeletonGraded(batch, *skeleton, position, height, world ? world->worldIndex() : 0, graded, originCentred,
                       drawMode, flipFlags, rotation, axisScale * drawScale);
}

void Entity::drawTutorialArrow(SpriteBatch& batch, const std::string& text, float sx, float sy) const
{
    if (!world || !currentSaveData().showTips()) return;
    const float textW = textWidth(text, kTutorialFontSlot, kTutorialTextSize);
    const float labelW = textW + kTutorialGap + kTutorialArrowWidth;

    // The first placement inside the area whose label, bobbing, stays clear
    // of what the HUD keeps for itself and of the labels placed before it;
    // else the one that does when moved down the least past what it meets;
    // else the first inside the area.
    const HudKeepOut* keepOut = world->hudKeepOut();
    // The text's line may stand taller than the label's place (the CJK faces):
    // what it keeps clear of is measured on the line.
    const float lineH = std::max(kTutorialLabelHeight, textLineHeight(kTutorialFontSlot, kTutorialTextSize));
    auto reachOf = [&](const Rect& r, Vec2 side) {
        const Rect line(r.x, r.y, r.w, lineH);
        const Vec2 nearest = side * (kBobOffset - kBobAmplitude), farthest = side * (kBobOffset + kBobAmplitude);
        return Rect::united(line.translated(nearest.x, nearest.y), line.translated(farthest.x, farthest.y));
    };
    auto clearOf = [&](const Rect& reach) {
        float down = 0.0f;
        auto  meet = [&](const Rect& b) {
            if (b.w > 0.0f && reach.intersects(b)) down = std::max(down, b.bottom() + 1.0f - reach.y);
        };
        if (keepOut) {
            meet(keepOut->panel);
            meet(keepOut->tip);
            meet(keepOut->column);
            for (const Rect& other : keepOut->labels) meet(other);
        }
        return down;
    };
    int   chosen = -1, moved = -1;
    Rect  label, movedLabel;
    float movedBy = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float hx = float(kPlacements[i][0]), vy = float(kPlacements[i][1]);
        const Vec2  anchor =
            world->camera().worldToScreen(position + Vec2(sx * width / 2.0f * hx, sy * height / 2.0f * vy));
        Rect r(anchor.x, anchor.y, labelW, kTutorialLabelHeight);
        if (hx < 0.0f) r.x -= labelW;
        if (vy < 0.0f) r.y -= kTutorialLabelHeight;
        if (!kTutorialArea.containsRect(r)) continue;
        if (chosen < 0) {
            chosen = i;
            label = r;
        }
        Rect  reach = reachOf(r, Vec2(hx, vy));
        float down = clearOf(reach);
        if (down <= 0.0f) {
            chosen = i;
            label = r;
            moved = -1;
            break;
        }
        const float from = r.y;
        for (int step = 0; step < kLabelMoves && down > 0.0f; ++step) {
            r.y += down;
            reach.y += down;
            if (!kTutorialArea.containsRect(r)) break;
            down = clearOf(reach);
            if (down <= 0.0f && (moved < 0 || r.y - from < movedBy)) {
                moved = i;
                movedLabel = r;
                movedBy = r.y - from;
            }
        }
    }
    if (moved >= 0) {
        chosen = moved;
        label = movedLabel;
    }
    if (chosen < 0) return;

    const float hx = float(kPlacements[chosen][0]), vy = float(kPlacements[chosen][1]);
    world->keepOutLabel(reachOf(label, Vec2(hx, vy)));
    const float bob = std::sin(kBobRate * world->seconds()) * kBobAmplitude + kBobOffset;
    const Vec2  p = label.topLeft() + Vec2(hx, vy) * bob;
    const Vec2  textAt = hx > 0.0f ? p + Vec2(kTutorialArrowWidth + kTutorialGap, 0.0f) : p;
    const Vec2  arrowAt = hx > 0.0f ? p : p + Vec2(textW + kTutorialGap, 0.0f);
    drawText(&batch, text, textAt, kTutorialFontSlot, kTutorialTextSize, 0, colourWhite);

    const TextureRegion* arrow = theAssetStore ? theAssetStore->region(kTutorialArrowRegion) : nullptr;
    if (!arrow) {
        logMissingOnce("region", kTutorialArrowRegion);
        return;
    }
    const int32_t flips[4] = {kFlipHorizontal | kFlipVertical, kFlipVertical, kFlipHorizontal, 0};
    const Vec2    at = arrowAt + Vec2(0.0f, kTutorialArrowDrop);
    batch.drawRegionAt(*arrow, {std::floor(at.x), std::floor(at.y)}, colourWhite, flips[chosen]);
}
