// The event-queue state machine the level states run on.

#include <gtest/gtest.h>

#include "game/world/StateMachine.h"

namespace {

std::string drain(StateMachine& machine)
{
    std::string out;
    while (machine.hasEvents()) {
        const StateEvent e = machine.popEvent();
        out += "ABC"[int(e.kind)];
        out += char('0' + e.state);
        out += machine.state() == e.state ? "" : "*"; // the event's state is not current
        out += ' ';
    }
    return out;
}

} // namespace

TEST(StateMachine, EventsRunFirstInFirstOutAndEnterSwitchesTheState)
{
    StateMachine machine({0, 1, 2}, {"Init", "Intro", "Active"}, 0);
    EXPECT_EQ(machine.state(), 0);
    EXPECT_EQ(machine.stateName(2), "Active");
    EXPECT_EQ(machine.stateName(7), "");

    machine.update(0.5f);
    EXPECT_FLOAT_EQ(machine.timeInState(), 0.5f);
    // An update, then a change with now: exit of 0, enter of 1, update of 1.
    EXPECT_TRUE(machine.hasEvents());
    const StateEvent first = machine.popEvent();
    EXPECT_EQ(first.kind, StateEventKind::Update);
    machine.changeState(1, true);
    EXPECT_EQ(drain(machine), "C0 A1 B1 ");
    EXPECT_EQ(machine.state(), 1);
    EXPECT_FLOAT_EQ(machine.timeInState(), 0.0f);

    // Without now the new state only runs at the next update.
    machine.update(0.25f);
    machine.popEvent();
    machine.changeState(2, false);
    EXPECT_EQ(drain(machine), "C1 A2 ");
    machine.update(0.25f);
    EXPECT_EQ(drain(machine), "B2 ");
    EXPECT_FLOAT_EQ(machine.timeInState(), 0.25f);

    // Two changes queued in one pass: both exits name the state current when
    // they were queued; both run in order and the last one wins.
    machine.changeState(0, false);
    machine.changeState(1, true);
    EXPECT_EQ(drain(machine), "C2 A0 C2* A1 B1 ");
    EXPECT_EQ(machine.state(), 1);
}
