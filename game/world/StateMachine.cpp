/*
 * Queues state events and hands them out in order, so a change takes effect when its enter event
 * is popped, not when changeState is called. Until then state() keeps the old value, and the exit
 * event is handled while the old state is still current.
 */
#include "game/world/StateMachine.h"

StateMachine::StateMachine(const std::vector<int32_t>& ids, const std::vector<std::string>& names,
                           int32_t initial)
    : state_(initial)
{
    for (size_t i = 0; i < ids.size() && i < names.size(); ++i) names_[ids[i]] = names[i];
}

void StateMachine::update(float dt)
{
    queue_.push_back({state_, StateEventKind::Update});
    timeInState_ += dt;
}

StateEvent StateMachine::popEvent()
{
    // An empty queue yields an update for the current state, so loops must test hasEvents to end.
    if (!hasEvents()) return {state_, StateEventKind::Update};
    // Copied, because clear below destroys the queued element.
    const StateEvent event = queue_[head_++];
    // Reuse the storage once everything queued has been handled.
    if (head_ == queue_.size()) {
        queue_.clear();
        head_ = 0;
    }
    if (event.kind == StateEventKind::Enter) {
        state_       = event.state;
        timeInState_ = 0.0f;
    }
    return event;
}

void StateMachine::changeState(int32_t newState, bool now)
{
    queue_.push_back({state_, StateEventKind::Exit});
    queue_.push_back({newState, StateEventKind::Enter});
    if (now) queue_.push_back({newState, StateEventKind::Update});
}

const std::string& StateMachine::stateName(int32_t id) const
{
    static const std::string kUnknown;
    auto it = names_.find(id);
    return it == names_.end() ? kUnknown : it->second;
}
