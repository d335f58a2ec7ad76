// GameWorld: drawing the level. The background fills the screen before the
// camera applies; under the camera the solids in view draw in their three
// passes, then the entities pass by pass, render bit by render bit from low
// to high. Brushes, particles and the scene's own layers join with the scene
// and effects code.

#include "engine/render/SpriteBatch.h"
#include "game/objects/Background.h"
#include "game/world/Entity.h"
#include "game/world/GameWorld.h"

namespace {

constexpr int32_t kSolidPasses  = 3;  // 0 one-way fill, 1 shape, 2 palette colour
constexpr int32_t kEntityPasses = 16; // render bits 1 << 0 .. 1 << 15
constexpr float   kVisibleMargin = 40.0f; // world units around the view

} // namespace

void GameWorld::renderBackground(SpriteBatch& batch)
{
    if (background_) background_->draw(batch);
}

void GameWorld::renderWorld(SpriteBatch& batch, const void* options)
{
    (void)options;
    const Rect view = camera_.viewRect().inflated(kVisibleMargin);
    solidVisible_.resize(solids_.size());
    for (size_t i = 0; i < solids_.size(); ++i) solidVisible_[i] = solids_[i]->rect().intersects(view) ? 1 : 0;

    if (drawSolids_) {
        for (int32_t pass = 0; pass < kSolidPasses; ++pass)
            for (size_t i = 0; i < solids_.size(); ++i)
                if (solidVisible_[i]) solids_[i]->render(batch, pass);
    }

    for (int32_t bit = 0; bit < kEntityPasses; ++bit) {
        const int32_t pass = 1 << bit;
        for (Entity* e : entities_.items()) {
            if (e->renderLayers() & pass) e->render(batch);
            e->renderInLayer(batch, pass);
        }
    }
}
