#include "engine/app/ViewStack.h"

#include <cassert>

#include "engine/core/Affine2.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace {

// Where window pixel p lies before transform m (a scale and a move, or any
// invertible map).
Vec2 untransformed(const Affine2& m, Vec2 p)
{
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0.0f) return p;
    const float x = p.x - m.tx, y = p.y - m.ty;
    return {(m.d * x - m.b * y) / det, (m.a * y - m.c * x) / det};
}

} // namespace

ViewStack::ViewStack(AppView* first) : musicSink_(Audio::applyMusic) { push(first); }

ViewStack::~ViewStack()
{
    releaseFrozen();
    deleteParked();
    for (AppView* view : views_) delete view;
}

void ViewStack::push(AppView* view)
{
    view->owner_ = this;
    views_.push_back(view);
    ++changes_;
}

void ViewStack::pop()
{
    assert(!views_.empty());
    if (views_.empty()) return;
    parked_.push_back(views_.back());
    views_.pop_back();
    ++changes_;
}

void ViewStack::popTo(const std::string& id)
{
    while (views_.size() >= 2 && views_.back()->id() != id) pop();
}

AppView* ViewStack::find(const std::string& id) const
{
    for (AppView* view : views_) {
        if (view->id() == id) return view;
    }
    return nullptr;
}

AppView* ViewStack::top() const
{
    assert(!views_.empty());
    return views_.empty() ? nullptr : views_.back();
}

void ViewStack::update(float dt)
{
    if (AppView* view = top()) view->update(dt);
    if (!views_.empty() && musicSink_) musicSink_(currentMusic());
    deleteParked();
}

MusicState ViewStack::currentMusic() const
{
    MusicState music;
    for (size_t i = views_.size(); i-- > 0;) {
        if (!views_[i]->musicFromBelow()) {
            views_[i]->getMusic(music);
            return music;
        }
    }
    return music;
}

void ViewStack::render(SpriteBatch& batch)
{
    if (!views_.empty()) renderFrom(views_.size() - 1, batch);
}

void ViewStack::renderFrom(size_t index, SpriteBatch& batch)
{
    // Walk down to the lowest view of the see-through run, then draw upward.
    size_t start = index;
    while (start > 0 && views_[start]->drawsBelow()) --start;
    // What lies under the highest view of the run that freezes it is one picture.
    size_t frozenEnd = start;
    for (size_t i = index; i > start && freezing_; --i) {
        if (views_[i]->freezesBelow()) {
            frozenEnd = i;
            break;
        }
    }
    if (frozenEnd > start && showFrozen(start, frozenEnd, batch)) start = frozenEnd;
    else releaseFrozen();
    for (size_t i = start; i <= index; ++i) views_[i]->render(batch);
}

bool ViewStack::showFrozen(size_t first, size_t end, SpriteBatch& batch)
{
    RenderDevice& device = renderDevice();
    const Vec2i   size = device.framebufferSize();
    if (size.x <= 0 || size.y <= 0) return false;
    const bool upToDate = frozen_.texture && frozen_.size == size && frozen_.changes == changes_ &&
                          frozen_.first == first && frozen_.views == end - first;
    if (upToDate) {
        // The copy over the whole window, one texel a pixel (its first row is
        // the window's bottom one), unblended: the pixels the views drew.
        TextureRegion picture;
        picture.textureId = int32_t(frozen_.texture);
        picture.textureWidth = picture.width = float(size.x);
        picture.textureHeight = picture.height = float(size.y);
        picture.vTop = 1.0f;
        picture.vBottom = 0.0f;
        const Affine2& m = batch.topTransform();
        const float    w = float(size.x), h = float(size.y);
        const Vec2 corners[4] = {untransformed(m, {0.0f, 0.0f}), untransformed(m, {w, 0.0f}), untransformed(m, {w, h}),
                                 untransformed(m, {0.0f, h})};
        const BlendMode blend = batch.blendMode();
        ShaderProgram*  program = batch.currentShader();
        batch.setShader(nullptr); // the default program: the texel times white
        batch.setBlendMode(BlendMode::None);
        batch.drawRegionQuad(picture, corners, colourWhite);
        batch.setBlendMode(blend);
        batch.setShader(program);
        // The views above go on from the state the frozen ones left: the
        // texture on unit 0 picks the patch their solid fills are drawn with.
        batch.setTexture(frozen_.textureAfter, 0);
        return true;
    }
    // Drawn to the window as ever, then copied: this frame is the same picture.
    if (frozen_.texture && frozen_.size != size) releaseFrozen();
    if (!frozen_.texture) frozen_.texture = device.createScreenCopy(size.x, size.y);
    if (!frozen_.texture) return false;
    frozen_.size = size;
    for (size_t i = first; i < end; ++i) views_[i]->render(batch);
    frozen_.textureAfter = batch.textureOnUnit(0);
    batch.flushPending();
    if (!device.copyScreen(frozen_.texture)) {
        // Drawn already; the next frame draws them again.
        releaseFrozen();
        return true;
    }
    frozen_.changes = changes_;
    frozen_.first = first;
    frozen_.views = end - first;
    return true;
}

void ViewStack::releaseFrozen()
{
    if (frozen_.texture) renderDevice().deleteTexture(frozen_.texture);
    frozen_ = FrozenPicture();
}

void ViewStack::deleteParked()
{
    // A view's destructor must not park more views; take the list first anyway.
    std::vector<AppView*> parked;
    parked.swap(parked_);
    for (AppView* view : parked) delete view;
}
