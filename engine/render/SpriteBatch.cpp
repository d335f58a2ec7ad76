/*
 * Collects transformed, coloured and textured vertices in one fixed array and hands them to the
 * render device in as few draw calls as state changes allow. The drawing methods reserve room
 * first, which may flush the pending vertices, and then fill the slots they were given. The state
 * setters flush before they change a value, so pending vertices are drawn with the state they were
 * issued under. Lines and fills sample a solid patch of the texture on unit 0, and
 * currentSolidFill_ is looked up again whenever that texture or the list of patches changes.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderProgram.h"

namespace {

constexpr int   kWhiteTextureSize = 8;   // pixels per side
constexpr float kTwoPi = 6.2831855f;
constexpr float kCircleSegmentLength = 16.0f; // units of outline per segment
constexpr int   kMinCircleSegments = 16;
constexpr int   kMaxCircleSegments = 4096;    // a radius of about 10400 units

// Both callbacks are shared by every batch in the process, and setting one replaces the previous
// one.
SpriteBatchGoneHook theGoneHook = nullptr;
RegionDrawObserver  theRegionObserver;

} // namespace

void setSpriteBatchGoneHook(SpriteBatchGoneHook hook) { theGoneHook = hook; }

void setRegionDrawObserver(RegionDrawObserver observer) { theRegionObserver = std::move(observer); }

TextureRegion createTexture(const uint8_t* pixels, int width, int height, bool linear)
{
    TextureRegion region;
    region.textureId = static_cast<int32_t>(renderDevice().createTexture(pixels, width, height, linear));
    // The texture's size and the region's size start out equal, because the region spans the whole
    // image.
    region.textureWidth = region.width = static_cast<float>(width);
    region.textureHeight = region.height = static_cast<float>(height);
    return region;
}

// A capacity below 6 is raised to 6 so that one quad fits. The maximum is written out twice
// because vertices_ is declared before capacity_ and so is initialised before it. The white
// texture is created here too, so a render device must already be in place.
SpriteBatch::SpriteBatch(int vertexCapacity)
    : vertices_(size_t(std::max(vertexCapacity, 6))), capacity_(std::max(vertexCapacity, 6))
{
    // Beyond what a 16-bit index reaches the batch draws its vertices in order.
    if (capacity_ <= kMaxIndexedVertices) indices_.resize(size_t(capacity_));
    const std::vector<uint8_t> white(kWhiteTextureSize * kWhiteTextureSize * 4, 0xFF);
    // Entry 0 is the white texture for the life of the batch; lookups fall back on it. The entries
    // are held by pointer so that currentSolidFill_ stays valid when the vector grows.
    solidFills_.push_back(
        std::make_unique<TextureRegion>(createTexture(white.data(), kWhiteTextureSize, kWhiteTextureSize, false)));
    currentSolidFill_ = solidFills_.front().get();
}

SpriteBatch::~SpriteBatch()
{
    // The hook runs first, while the batch it receives still has its members and its shader.
    if (theGoneHook) theGoneHook(this);
    delete defaultShader_;
}

void SpriteBatch::setDefaultShader(ShaderProgram* program)
{
    // The batch owns the default program and deletes the one it replaces. Passing the same pointer
    // again must not delete it, since it stays in use.
    if (defaultShader_ != program) delete defaultShader_;
    defaultShader_ = program;
    currentShader_ = program;
}

void SpriteBatch::setShader(ShaderProgram* program)
{
    // A program that did not build would draw nothing: the default one draws instead.
    if (!program || !program->isValid()) program = defaultShader_;
    // Compared after the fallback, so asking for null while the default program is current does
    // not break the batch.
    if (program == currentShader_) return;
    flushIfPending();
    currentShader_ = program;
}

void SpriteBatch::setBlendMode(BlendMode mode)
{
    if (mode == blendMode_) return;
    flushIfPending();
    blendMode_ = mode;
}

void SpriteBatch::setTexture(int32_t textureId, int unit)
{
    assert(unit >= 0 && unit < kTextureUnits);
    // The draw call carries the textures of all the units, so a change on any unit ends the batch,
    // not just one on unit 0.
    if (textureUnits_[unit] == textureId) return;
    flushIfPending();
    textureUnits_[unit] = textureId;
    currentSolidFill_ = solidFillForCurrentTexture();
}

void SpriteBatch::addSolidFill(const TextureRegion& region, float inset)
{
    auto fill = std::make_unique<TextureRegion>(region);
    // The inset is a fraction of the patch's own size. With u from 0 to 0.5 and an inset of 0.1,
    // du is 0.05 and the stored range is 0.05 to 0.45. This keeps samples off the patch's edges,
    // where filtering could blend in neighbouring atlas pixels.
    const float du = (fill->uRight - fill->uLeft) * inset;
    const float dv = (fill->vBottom - fill->vTop) * inset;
    fill->uLeft += du;
    fill->vTop += dv;
    fill->uRight -= du;
    fill->vBottom -= dv;
    solidFills_.push_back(std::move(fill));
    currentSolidFill_ = solidFillForCurrentTexture();
}

void SpriteBatch::removeSolidFills(int32_t textureId)
{
    // Starts at the second entry so that the white texture survives even if its own id is passed.
    solidFills_.erase(std::remove_if(solidFills_.begin() + 1, solidFills_.end(),
                                     [textureId](const auto& fill) { return fill->textureId == textureId; }),
                      solidFills_.end());
    // The old pointer may refer to a patch that was just destroyed, so it has to be replaced
    // before the next line or fill.
    currentSolidFill_ = solidFillForCurrentTexture();
}

const TextureRegion* SpriteBatch::solidFillForCurrentTexture() const
{
    // Id 0 means no texture, for which the white one stands in. Otherwise the earliest patch added
    // for the texture wins, and a texture without a patch gets the white one, which makes the next
    // line or fill switch textures and start a new batch.
    if (textureUnits_[0] == 0) return solidFills_.front().get();
    for (size_t i = 1; i < solidFills_.size(); ++i) {
        if (solidFills_[i]->textureId == textureUnits_[0]) return solidFills_[i].get();
    }
    return solidFills_.front().get();
}

void SpriteBatch::pushTransform()
{
    assert(transformDepth_ < kTransformStackSize);
    // Keeps the write inside the array where assert is compiled out. The depth starts at 1 for the
    // base transform, so 31 pushes fit in the 32 entries.
    if (transformDepth_ >= kTransformStackSize) return;
    transforms_[transformDepth_] = transforms_[transformDepth_ - 1];
    ++transformDepth_;
}

void SpriteBatch::popTransform()
{
    assert(transformDepth_ > 1);
    // The base entry is never popped, because topTransform reads the entry at depth - 1.
    if (transformDepth_ > 1) --transformDepth_;
}

void SpriteBatch::translateXY(float x, float y)
{
    Affine2& top = transforms_[transformDepth_ - 1];
    top = top.translated(x, y);
}

void SpriteBatch::rotate(float radians)
{
    Affine2& top = transforms_[transformDepth_ - 1];
    top = top.rotated(radians);
}

void SpriteBatch::scale(float sx, float sy)
{
    Affine2& top = transforms_[transformDepth_ - 1];
    top = top.scaled(sx, sy);
}

void SpriteBatch::transform(Vec2 position, float radians, Vec2 scaleBy)
{
    // The order matters: translation, rotation and scale do not commute in general.
    translateXY(position.x, position.y);
    rotate(radians);
    scale(scaleBy.x, scaleBy.y);
}

// The returned slots must be filled before the next reserve or flush, since the vertices already
// count as pending. The region's texture becomes the one on unit 0, and n must not exceed the
// capacity, because a flush can free no more than the whole array.
BatchVertex* SpriteBatch::reserveVertices(const TextureRegion& region, PrimitiveKind kind, int n)
{
    assert(n > 0 && n <= capacity_);
    if (region.textureId != textureUnits_[0]) {
        flushIfPending();
        textureUnits_[0] = region.textureId;
        currentSolidFill_ = solidFillForCurrentTexture();
    } else if (kind != primitiveKind_) {
        flushIfPending();
    } else if (pendingCount_ + n >= capacity_ && pendingCount_ > 0) {
        flushIfPending();
    }
    primitiveKind_ = kind;
    BatchVertex* out = &vertices_[size_t(pendingCount_)];
    pendingCount_ += n;
    return out;
}

BatchVertex* SpriteBatch::reserve(const TextureRegion& region, PrimitiveKind kind, int n)
{
    BatchVertex* out = reserveVertices(region, kind, n);
    if (!indices_.empty()) {
        // pendingCount_ already includes the new vertices, so their first slot lies n back.
        // Indices exist only for capacities up to 65536, so the highest slot, 65535, still fits 16
        // bits.
        const int64_t first = pendingCount_ - n;
        uint16_t*     index = &indices_[size_t(first)];
        for (int i = 0; i < n; ++i) index[i] = uint16_t(first + i);
    }
    return out;
}

BatchVertex* SpriteBatch::reserveQuad(const TextureRegion& region)
{
    BatchVertex* out = reserveVertices(region, PrimitiveKind::Triangles, kQuadVertices);
    if (!indices_.empty()) {
        // TL TR BR, TL BR BL: the fourth and fifth vertices repeat the first and
        // third, so the device transforms four corners of the six.
        const int64_t first = pendingCount_ - kQuadVertices;
        uint16_t*     index = &indices_[size_t(first)];
        const auto    b = uint16_t(first);
        index[0] = b;
        index[1] = uint16_t(b + 1);
        index[2] = uint16_t(b + 2);
        index[3] = b;
        index[4] = uint16_t(b + 2);
        // The bottom-left corner is the quad's last vertex. For a quad starting at slot 6 the list
        // is 6 7 8, 6 8 11; slots 9 and 10 are written but not referenced. This depends on the
        // vertex order used by writeQuad.
        index[5] = uint16_t(b + 5);
    }
    return out;
}

void SpriteBatch::writeQuad(BatchVertex* out, const Vec2 corners[4], const TextureRegion& region, Colour colour,
                            int flags)
{
    float left = region.uLeft, right = region.uRight, top = region.vTop, bottom = region.vBottom;
    // Flipping exchanges texture coordinates and leaves the corners where they are, so the quad
    // keeps its place and winding.
    if (flags & kFlipHorizontal) std::swap(left, right);
    if (flags & kFlipVertical) std::swap(top, bottom);
    // Each corner is transformed and the colour converted once, not per vertex:
    // the quad's six vertices share four corners and one colour.
    const Affine2& m = topTransform();
    const ColourFloats c = Colour::toFloats(colour);
    const Vec2 position[4] = {m.apply(corners[0]), m.apply(corners[1]), m.apply(corners[2]), m.apply(corners[3])};
    const Vec2 uv[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3}; // TL TR BR, TL BR BL
    for (int i = 0; i < 6; ++i) {
        const int k = kOrder[i];
        out[i] = {position[k].x, position[k].y, 0.0f, c.r, c.g, c.b, c.a, uv[k].x, uv[k].y};
    }
    // The cells of a sliced draw are held back here; reportSliced tells the observer of the whole
    // picture instead. The observer gets a pointer to the caller's region, not a copy.
    if (theRegionObserver && !slicing_) {
        DrawnRegion drawn{&region, {position[0], position[1], position[2], position[3]}, colour, false};
        theRegionObserver(drawn);
    }
}

void SpriteBatch::reportSliced(const TextureRegion& region, const Rect& destination, Colour colour)
{
    // The same texture test as in drawRegion, so a region that draws nothing is not reported
    // either.
    if (!theRegionObserver || region.textureId == 0) return;
    const Affine2& m = topTransform();
    DrawnRegion    drawn{&region,
                      {m.apply(destination.topLeft()), m.apply(destination.topRight()),
                       m.apply(destination.bottomRight()), m.apply(destination.bottomLeft())},
                      colour,
                      true};
    theRegionObserver(drawn);
}

void SpriteBatch::drawRegion(const TextureRegion& region, const Rect& rect, Colour colour, int flags)
{
    if (region.textureId == 0) return; // absent: its atlas is not loaded, or its image could not be read
    const Vec2 corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    // The reservation has to come first: it may flush, and it decides which slots writeQuad fills.
    // The corners go in clockwise from the top-left, as writeQuad expects.
    writeQuad(reserveQuad(region), corners, region, colour, flags);
}

void SpriteBatch::drawRegionQuad(const TextureRegion& region, const Vec2 corners[4], Colour colour, int flags)
{
    if (region.textureId == 0) return;
    writeQuad(reserveQuad(region), corners, region, colour, flags);
}

void SpriteBatch::drawRegion(const TextureRegion* region, const Rect& rect, Colour colour, int flags)
{
    if (region) drawRegion(*region, rect, colour, flags);
}

void SpriteBatch::drawRegionAt(const TextureRegion& region, Vec2 position, Colour colour, int flags)
{
    // Takes the size from the region itself, so only the transform stack can scale it.
    drawRegion(region, Rect::atPosition(position, region.width, region.height), colour, flags);
}

// The pivot is a fraction of the scaled size, and p is where that point lands. For a 100 by 50
// region at scale 1 with pivot (0.5, 0.5), px is 50 and py is 25, so without rotation the corners
// run from p - (50, 25) to p + (50, 25). The batch's own transform is applied afterwards, in
// writeQuad.
void SpriteBatch::drawRegionTransformed(const TextureRegion& region, Vec2 p, float radians, Vec2 pivot,
                                        Vec2 scaleBy, Colour colour, int flags)
{
    if (region.textureId == 0) return;
    const float w = region.width * scaleBy.x;
    const float h = region.height * scaleBy.y;
    const float px = w * pivot.x;
    const float py = h * pivot.y;
    // The y axis is the x axis a quarter turn on: one sine and cosine serve both.
    float sine = 0.0f, cosine = 1.0f;
    sincosf(radians, &sine, &cosine);
    const Vec2 ax(cosine, sine);
    const Vec2 ay(-sine, cosine);
    const Vec2 corners[4] = {
        p - ax * px - ay * py,
        p + ax * (w - px) - ay * py,
        p + ax * (w - px) + ay * (h - py),
        p - ax * px + ay * (h - py),
    };
    writeQuad(reserveQuad(region), corners, region, colour, flags);
}

void SpriteBatch::drawRegionCentred(const TextureRegion& region, Vec2 position, float radians, Vec2 scaleBy,
                                    Colour colour, int flags)
{
    drawRegionTransformed(region, position, radians, {0.5f, 0.5f}, scaleBy, colour, flags);
}

void SpriteBatch::drawRegionAt(const TextureRegion* region, Vec2 position, Colour colour, int flags)
{
    if (region) drawRegionAt(*region, position, colour, flags);
}

void SpriteBatch::drawRegionTransformed(const TextureRegion* region, Vec2 position, float radians, Vec2 pivot,
                                        Vec2 scaleBy, Colour colour, int flags)
{
    if (region) drawRegionTransformed(*region, position, radians, pivot, scaleBy, colour, flags);
}

void SpriteBatch::drawRegionCentred(const TextureRegion* region, Vec2 position, float radians, Vec2 scaleBy,
                                    Colour colour, int flags)
{
    if (region) drawRegionCentred(*region, position, radians, scaleBy, colour, flags);
}

void SpriteBatch::drawLine(Vec2 a, Vec2 b, Colour colour)
{
    // The solid fill is resolved after the reserve, which may have switched unit 0.
    BatchVertex* out = reserve(*currentSolidFill_, PrimitiveKind::Lines, 2);
    const TextureRegion& fill = *currentSolidFill_;
    const Affine2& m = topTransform();
    makeBatchVertex(out[0], m.apply(a), colour, {fill.uLeft, fill.vTop});
    makeBatchVertex(out[1], m.apply(b), colour, {fill.uRight, fill.vTop});
}

void SpriteBatch::drawRectOutline(const Rect& r, Colour colour)
{
    drawLine(r.topLeft(), r.topRight(), colour);
    drawLine(r.bottomLeft(), r.bottomRight(), colour);
    drawLine(r.topLeft(), r.bottomLeft(), colour);
    drawLine(r.topRight(), r.bottomRight(), colour);
}

int SpriteBatch::circleSegments(float radius)
{
    // Clamped before the conversion: a float beyond int's range (or NaN) has no
    // integer value, and no circle on screen needs more segments than the cap.
    const float perimeterSegments = kTwoPi * radius / kCircleSegmentLength;
    // Written as a negated comparison because NaN fails every comparison and so ends up at the cap
    // as well.
    if (!(perimeterSegments < float(kMaxCircleSegments))) return kMaxCircleSegments;
    if (perimeterSegments < float(kMinCircleSegments)) return kMinCircleSegments;
    // A radius of 100 gives 628.3 / 16 = 39.27, hence 40 segments. Rounding up keeps each
    // segment's share of the outline at 16 units or less. A radius of 10 gives 3.9 and has already
    // returned the minimum of 16.
    return std::max(kMinCircleSegments, 1 + static_cast<int>(perimeterSegments));
}

void SpriteBatch::drawCircle(const Circle& circle, Colour colour)
{
    // circleSegments would answer an infinite or NaN radius with the cap, and thousands of lines
    // with unusable coordinates would follow.
    if (!std::isfinite(circle.radius)) return;
    const int n = circleSegments(circle.radius);
    const float step = kTwoPi / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float angle = static_cast<float>(i) * step;
        // Each segment is a separate line of two vertices, so the batch may break between segments
        // without leaving a gap.
        drawLine(circle.centre + Vec2::polar(angle, circle.radius),
                 circle.centre + Vec2::polar(angle + step, circle.radius), colour);
    }
}

void SpriteBatch::fillTriangleGradient(Vec2 a, Colour ca, Vec2 b, Colour cb, Vec2 c, Colour cc)
{
    // As in drawLine, the patch is read again after the reservation, because that may have changed
    // the texture on unit 0.
    BatchVertex* out = reserve(*currentSolidFill_, PrimitiveKind::Triangles, 3);
    const TextureRegion& fill = *currentSolidFill_;
    const Affine2& m = topTransform();
    makeBatchVertex(out[0], m.apply(a), ca, {fill.uLeft, fill.vTop});
    makeBatchVertex(out[1], m.apply(b), cb, {fill.uRight, fill.vTop});
    makeBatchVertex(out[2], m.apply(c), cc, {fill.uRight, fill.vBottom});
}

void SpriteBatch::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Colour colour)
{
    fillTriangleGradient(a, colour, b, colour, c, colour);
}

void SpriteBatch::fillRect(const Rect& r, Colour colour)
{
    // The two triangles share the diagonal from top-left to bottom-right. They are reserved
    // separately, so they take six distinct indices, unlike the four of reserveQuad.
    fillTriangle(r.topLeft(), r.topRight(), r.bottomRight(), colour);
    fillTriangle(r.topLeft(), r.bottomRight(), r.bottomLeft(), colour);
}

void SpriteBatch::drawVertices(const BatchVertex* source, int count, const TextureRegion* region, PrimitiveKind kind)
{
    if (!region || region->textureId == 0 || count <= 0) return;
    // reserve only asserts this limit, so it is enforced here for lists whose length the caller
    // chooses. A count equal to the capacity is accepted.
    if (count > capacity_) {
        // More than the whole array would be written past its end; drop the list.
        logError("SpriteBatch: %d vertices do not fit a batch of %lld", count, static_cast<long long>(capacity_));
        return;
    }
    BatchVertex* out = reserve(*region, kind, count);
    const Affine2& m = topTransform();
    for (int i = 0; i < count; ++i) {
        // Colour and texture coordinates are taken over as given; the position goes through the
        // transform stack and z is flattened to 0.
        out[i] = source[i];
        const Vec2 p = m.apply({source[i].x, source[i].y});
        out[i].x = p.x;
        out[i].y = p.y;
        out[i].z = 0.0f;
    }
}

void SpriteBatch::flush()
{
    RenderDevice& device = renderDevice();
    DrawCall call;
    // Asked for at every flush, so the projection follows a change of window size from the next
    // batch on.
    call.viewport = device.framebufferSize();
    if (currentShader_) {
        float projection[16];
        orthoMatrix(projection, 0.0f, float(call.viewport.x), float(call.viewport.y), 0.0f);
        // Replaces whatever was stored under this name, so a caller's own projection does not last
        // past a flush. The value must be set before the draw, which receives the program with its
        // stored uniforms.
        currentShader_->setUniformMatrix(uniformProjMatrix, projection);
    }
    std::copy_n(textureUnits_, kTextureUnits, call.textureUnits);
    call.blendMode = blendMode_;
    call.lineWidth = lineWidth_;
    std::copy_n(colourMask_, 4, call.colourMask);
    call.program = currentShader_;
    call.kind = primitiveKind_;
    // The call points into the batch's own arrays, which the next reservations overwrite from the
    // start. The device must therefore be done with them, or have copied them, when draw returns.
    call.vertices = vertices_.data();
    // Lines are drawn in array order, and so are triangles when the capacity is too large for
    // 16-bit indices.
    call.indices = indices_.empty() || primitiveKind_ != PrimitiveKind::Triangles ? nullptr : indices_.data();
    call.count = pendingCount_;
    device.draw(call);
}

void SpriteBatch::flushIfPending()
{
    if (pendingCount_ == 0) return;
    flush();
    // Reset only after flush, which reads the count. Without the reset, the next reservation would
    // append behind vertices already drawn and they would be drawn again.
    pendingCount_ = 0;
}

void SpriteBatch::flushPending() { flushIfPending(); }

void SpriteBatch::clearScreen(Colour colour)
{
    // Vertices left pending would otherwise be drawn after the clear and show on top of it.
    flushIfPending();
    renderDevice().clearScreen(colour);
}
