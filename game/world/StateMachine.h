#pragma once
// A small state machine driven by a first-in, first-out event queue. The owner
// calls update once per step, then pops and handles events until the queue is
// empty. A change of state queues an exit of the old state and an enter of the
// new one; with now it also queues an update, so the new state runs in the
// same pass. Popping the enter event is what switches the state.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class StateEventKind : int32_t { Enter = 0, Update = 1, Exit = 2 };

struct StateEvent {
    int32_t        state = 0;
    StateEventKind kind  = StateEventKind::Enter;
};

class StateMachine {
public:
    StateMachine() = default;
    // Name i belongs to id i (names are for logs only).
    StateMachine(const std::vector<int32_t>& ids, const std::vector<std::string>& names, int32_t initial);

    // Queues {state, update}, then advances the time in the state.
    void        update(float dt);
    bool        hasEvents() const { return head_ < queue_.size(); }
    // The oldest event; an enter event makes its state current with time 0.
    StateEvent  popEvent();
    void        changeState(int32_t newState, bool now);

    int32_t            state() const { return state_; }
    float              timeInState() const { return timeInState_; }
    const std::string& stateName(int32_t id) const;

private:
    std::map<int32_t, std::string> names_;
    int32_t                        state_       = 0;
    float                          timeInState_ = 0.0f;
    std::vector<StateEvent>        queue_;
    size_t                         head_ = 0; // events before it are consumed
};
