/*
 * Counts a black overlay up to its full opacity after startDim and draws it over the virtual
 * screen.
 */
#include "engine/app/AppView.h"

#include "engine/core/Constants.h"
#include "engine/render/SpriteBatch.h"

void AppView::update(float dt)
{
    if (!dimming_) return;
    dimTimer_ = dimTimer_ + dt < kDimSeconds ? dimTimer_ + dt : kDimSeconds;
}

void AppView::render(SpriteBatch& batch)
{
    if (!dimming_) return;
    // Half-way, 0.1 s of 0.2 s gives alpha 64.
    const int alpha = static_cast<int>(dimTimer_ / kDimSeconds * kDimAlpha);
    batch.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, Colour(0, 0, 0, uint8_t(alpha)));
}

void AppView::startDim(bool fadeIn)
{
    dimming_ = true;
    dimTimer_ = fadeIn ? 0.0f : kDimSeconds;
}
