#pragma once
// The one object everything is drawn through. Callers hand it quads, lines,
// triangles and vertex lists; it transforms their corners by the top of its
// transform stack, appends them to one fixed vertex array and draws the array in
// one call whenever the texture on unit 0, the primitive kind or the program
// changes, when the array is full, and at the end of every frame. Untextured
// primitives use the solid-fill patch of the atlas on unit 0, so outlines and
// fills join the sprites' batch. It draws through the current RenderDevice.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Colour.h"
#include "engine/core/Rect.h"
#include "engine/core/Shapes.h"
#include "engine/render/RenderTypes.h"

class ShaderProgram;

// Region draw flags.
inline constexpr int kFlipHorizontal = 1;
inline constexpr int kFlipVertical = 2;

class SpriteBatch {
public:
    static constexpr int kTransformStackSize = 32;
    static constexpr int kTextureUnits = 4;
    static constexpr float kSolidFillInset = 0.1f; // fraction of the patch kept off each side
    static constexpr int   kQuadVertices = 6;       // two triangles
    static constexpr int64_t kMaxIndexedVertices = int64_t(UINT16_MAX) + 1; // what a 16-bit index reaches

    explicit SpriteBatch(int vertexCapacity);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // State
    void setDefaultShader(ShaderProgram* program);
    void setShader(ShaderProgram* program);
    void setTexture(int32_t textureId, int unit);
    // Alpha blending unless set otherwise; a change flushes what was drawn before.
    void setBlendMode(BlendMode mode);
    BlendMode blendMode() const { return blendMode_; }
    void addSolidFill(const TextureRegion& region, float inset);
    void removeSolidFills(int32_t textureId);
    const TextureRegion* solidFillForCurrentTexture() const;
    int64_t            vertexCount() const { return pendingCount_; }
    const BatchVertex* vertexAt(int i) const { return &vertices_[size_t(i)]; }
    int64_t            vertexCapacity() const { return capacity_; }
    ShaderProgram*     currentShader() const { return currentShader_; }
    int32_t            textureOnUnit(int unit) const { return textureUnits_[unit]; }
    const TextureRegion& currentSolidFill() const { return *currentSolidFill_; }
    const TextureRegion& whiteTexture() const { return *solidFills_.front(); }

    // Transform stack
    void pushTransform();
    void popTransform();
    void translate(Vec2 v) { translateXY(v.x, v.y); }
    void translateXY(float x, float y);
    void rotate(float radians);
    void scale(float sx, float sy);
    void scaleUniform(float s) { scale(s, s); }
    void transform(Vec2 position, float radians, Vec2 scale);
    const Affine2& topTransform() const { return transforms_[size_t(transformDepth_ - 1)]; }
    int  transformDepth() const { return transformDepth_; }

    // Drawing
    void drawRegion(const TextureRegion& region, const Rect& destination, Colour colour, int flags = 0);
    void drawRegionAt(const TextureRegion& region, Vec2 position, Colour colour, int flags = 0);
    void drawRegionTransformed(const TextureRegion& region, Vec2 position, float radians, Vec2 pivot,
                               Vec2 scale, Colour colour, int flags = 0);
    void drawRegionCentred(const TextureRegion& region, Vec2 position, float radians, Vec2 scale,
                           Colour colour, int flags = 0);
    // The region into four corners: top-left, top-right, bottom-right, bottom-left.
    void drawRegionQuad(const TextureRegion& region, const Vec2 corners[4], Colour colour, int flags = 0);
    // Null regions (a name the asset store does not have) draw nothing, and so
    // do regions without a texture (id 0: an atlas not loaded, an unreadable image).
    void drawRegion(const TextureRegion* region, const Rect& destination, Colour colour, int flags = 0);
    void drawRegionAt(const TextureRegion* region, Vec2 position, Colour colour, int flags = 0);
    void drawRegionTransformed(const TextureRegion* region, Vec2 position, float radians, Vec2 pivot,
                               Vec2 scale, Colour colour, int flags = 0);
    void drawRegionCentred(const TextureRegion* region, Vec2 position, float radians, Vec2 scale,
                           Colour colour, int flags = 0);
    void drawLine(Vec2 a, Vec2 b, Colour colour);
    void drawLineXY(float x1, float y1, float x2, float y2, Colour colour) { drawLine({x1, y1}, {x2, y2}, colour); }
    void drawRectOutline(const Rect& rect, Colour colour);
    void drawCircle(const Circle& circle, Colour colour);
    void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Colour colour);
    void fillTriangleRecord(const Triangle& t, Colour colour) { fillTriangle(t.a, t.b, t.c, colour); }
    void fillTriangleGradient(Vec2 a, Colour ca, Vec2 b, Colour cb, Vec2 c, Colour cc);
    void fillRect(const Rect& rect, Colour colour);
    void drawVertices(const BatchVertex* vertices, int count, const TextureRegion* region, PrimitiveKind kind);
    // Composite shapes (defined with the others in CompositeDraw.cpp).
    void drawThickLine(Vec2 from, Vec2 to, float width, Colour fromColour, Colour toColour);
    void drawNineSlice(const TextureRegion& region, const Rect& destination, float border, Colour colour);
    void drawNineSliceXY(const TextureRegion& region, const Rect& destination, float borderX, float borderY,
                         Colour colour);
    void drawThreeSlice(const TextureRegion& region, const Rect& destination, Colour colour);

    // Room for n vertices of the region's texture and kind: the one place where
    // batches break. Every primitive reserves all its vertices in one call.
    BatchVertex* reserve(const TextureRegion& region, PrimitiveKind kind, int n);
    // reserve of the six vertices of a quad (TL TR BR, TL BR BL); the index list
    // the device draws with names its four corners once each.
    BatchVertex* reserveQuad(const TextureRegion& region);
    // The pending vertices' index list (the device draws triangles through it),
    // or null when the capacity is beyond 16-bit indices.
    const uint16_t* indices() const { return indices_.empty() ? nullptr : indices_.data(); }
    void flush();
    void flushPending();
    // Draws what is pending, then fills the whole window with one colour (what
    // was drawn before in the frame is gone): a frame's first, flat layer for
    // no fill.
    void clearScreen(Colour colour);

    static int circleSegments(float radius);

private:
    // reserve without writing indices.
    BatchVertex* reserveVertices(const TextureRegion& region, PrimitiveKind kind, int n);
    void flushIfPending();
    void writeQuad(BatchVertex* out, const Vec2 corners[4], const TextureRegion& region, Colour colour, int flags);
    // Tells the region draw observer of a slice draw as one picture; its cells are not told.
    void reportSliced(const TextureRegion& region, const Rect& destination, Colour colour);

    std::vector<BatchVertex>                    vertices_;
    std::vector<uint16_t>                       indices_; // one per vertex, written as vertices are reserved
    int64_t                                     capacity_;
    int64_t                                     pendingCount_ = 0;
    Affine2                                     transforms_[kTransformStackSize];
    int                                         transformDepth_ = 1;
    std::vector<std::unique_ptr<TextureRegion>> solidFills_;
    int32_t                                     textureUnits_[kTextureUnits] = {0, 0, 0, 0};
    const TextureRegion*                        currentSolidFill_ = nullptr;
    ShaderProgram*                              currentShader_ = nullptr;
    ShaderProgram*                              defaultShader_ = nullptr; // owned once set
    PrimitiveKind                               primitiveKind_ = PrimitiveKind::Triangles;
    BlendMode                                   blendMode_ = BlendMode::Alpha;
    float                                       lineWidth_ = 1.0f;
    bool                                        colourMask_[4] = {true, true, true, true};
    bool                                        slicing_ = false; // inside a nine- or three-slice draw
};

// Called with each batch while its destructor runs (one hook for the process,
// null for none), so a part that keeps a batch it was handed (the font stash)
// forgets it before it is gone.
using SpriteBatchGoneHook = void (*)(SpriteBatch* batch);
void setSpriteBatchGoneHook(SpriteBatchGoneHook hook);

// What one region draw puts on the screen, for tools that check where pictures
// land: the region drawn (the whole source of a nine- or three-slice, whose
// cells are not told one by one), the corners of its quad after the batch's
// transform, clockwise from the top-left, and its colour.
struct DrawnRegion {
    const TextureRegion* region = nullptr;
    Vec2                 corners[4];
    Colour               colour;
    bool                 sliced = false;
};
using RegionDrawObserver = std::function<void(const DrawnRegion&)>;
// Called for every region quad any batch draws; an empty function stops it.
// Tools and tests only: nothing is told while it is empty.
void setRegionDrawObserver(RegionDrawObserver observer);

// A new texture from RGBA8 pixels and its whole-texture region.
TextureRegion createTexture(const uint8_t* pixels, int width, int height, bool linear);
