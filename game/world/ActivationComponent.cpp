/*
 * Answers whether an entity may enter play and whether it should leave it, by comparing one rect
 * with the view and the stage. Both tests take that rect from testedRect and change nothing:
 * neither writes state, so keeping it is up to the caller, as is calling onActivated.
 */
#include "game/world/ActivationComponent.h"

#include "game/world/ComponentDelegates.h"
#include "game/world/Entity.h"

namespace {

constexpr float kActivateViewMargin = 64.0f;    // world units around the view
constexpr float kDeactivateViewMargin = 128.0f; // world units around the view

} // namespace

ActivationComponent::ActivationComponent(Entity* owner, int32_t activateMode_, int32_t deactivateMode_,
                                         ActivationDelegate* delegate_)
    : Component(owner), activateMode(activateMode_), deactivateMode(deactivateMode_), world(owner->world),
      delegate(delegate_)
{
}

Rect ActivationComponent::testedRect() const
{
    return delegate ? delegate->activationRect() : owner_->collisionBox();
}

bool ActivationComponent::shouldActivate(const Rect& view, const Rect& stage) const
{
    const Rect r = testedRect();
    switch (activateMode) {
        case 0: return true;
        // Growing the rect by 64 here and by 128 in shouldDeactivate leaves a band between the
        // two: 100 units from the view, an entity keeps whichever state it has instead of
        // flickering.
        case 1: return stage.containsRect(r) && view.intersects(r.inflated(kActivateViewMargin));
        case 2: return stage.intersects(r);
        case 3: return stage.containsRect(r);
        default: return false;
    }
}

bool ActivationComponent::shouldDeactivate(const Rect& view, const Rect& stage) const
{
    const Rect r = testedRect();
    switch (deactivateMode) {
        case 0: return false;
        case 1: return !view.intersects(r.inflated(kDeactivateViewMargin));
        case 2: return !stage.containsRect(r);
        case 3: return !stage.intersects(r);
        default: return false;
    }
}

void ActivationComponent::onActivated()
{
    if (delegate) delegate->onActivated();
}
