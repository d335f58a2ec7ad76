/*
 * Holds a target's two sizes and forwards the targetClass question to the delegate, answering
 * false when it is null.
 */
#include "game/world/TargetableComponent.h"

#include "game/world/ComponentDelegates.h"

TargetableComponent::TargetableComponent(Entity* owner, float size_, float size2_, TargetableDelegate* delegate_)
    : Component(owner), size(size_), size2(size2_), delegate(delegate_)
{
}

bool TargetableComponent::targetClass() const { return delegate && delegate->targetClass(); }
