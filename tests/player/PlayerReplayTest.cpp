// A recorded run over the fixture level: runs, jumps, hovers, dashes, drops
// through the platform, shoots at a target, climbs the slope and grinds the
// rail. The player's state at the end is pinned as a hash, so any change in how
// the player moves or shoots shows here; when a change is meant, the new value
// is printed to copy in.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/player/PlayerFixture.h"

namespace player_test {
namespace {

// One stretch of the recording: keys held for a number of steps.
struct Stretch {
    int         steps;
    const char* keys; // letters: l r u d (directions), j jump, s shoot, a dash
};

Keys keysOf(const char* text)
{
    Keys k;
    for (const char* c = text; *c; ++c) {
        switch (*c) {
            case 'l': k.left = true; break;
            case 'r': k.right = true; break;
            case 'u': k.up = true; break;
            case 'd': k.down = true; break;
            case 'j': k.jump = true; break;
            case 's': k.shoot = true; break;
            case 'a': k.dash = true; break;
            default: break;
        }
    }
    return k;
}

class Hash {
public:
    template <class T>
    void add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull; // FNV-1a
};

uint64_t playerHash(const Player& p)
{
    Hash h;
    h.add(p.position.x);
    h.add(p.position.y);
    h.add(int32_t(p.state));
    h.add(p.stateFrame);
    h.add(int32_t(p.jumpState));
    h.add(p.facing());
    h.add(p.runSpeed);
    h.add(p.onFloorFrames);
    h.add(p.floatFrames);
    h.add(p.dashCharges);
    h.add(p.framesSinceDash);
    h.add(p.ammo);
    h.add(p.reload);
    h.add(p.rechargeDelay);
    h.add(p.overheatFrames);
    h.add(p.specialMeter);
    h.add(p.railVelocity.x);
    h.add(p.shootDir.x);
    h.add(p.shootDir.y);
    h.add(p.lockFade);
    return h.value();
}

using PlayerReplay = PlayerTest;

TEST_F(PlayerReplay, RecordedRunEndsInThePinnedState)
{
    spawnPlayer();
    dummy(Vec2(700.0f, -36.0f), 40.0f); // a target on the floor ahead
    const Stretch recording[] = {
        {30, "r"},  {12, "rj"}, {20, "r"}, {1, ""},    {6, "j"},  {8, ""},   {1, "j"},   {40, ""}, // platform, hover
        {20, "l"},  {1, "la"},  {30, ""},  {16, "j"},  {30, ""},  {2, "dj"}, {40, ""},             // dash, drop
        {1, "r"},   {45, "s"},  {20, ""},  {10, "us"}, {30, ""},                                   // shoot
        {160, "r"}, {1, "ra"},  {130, "r"}, {60, ""},  {20, "l"}, {1, "j"},  {60, ""},             // slope, rail
    };
    int total = 0;
    for (const Stretch& s : recording) {
        steps(s.steps, keysOf(s.keys));
        total += s.steps;
    }
    ASSERT_EQ(total, 795);
    const uint64_t hash = playerHash(*player);
    std::printf("player %s at (%.3f, %.3f), ammo %d, hash 0x%016llx\n", playerStateName(player->state),
                player->position.x, player->position.y, player->ammo, (unsigned long long)hash);
    EXPECT_EQ(hash, 0x4de63999d3eb5b38ull);
}

} // namespace
} // namespace player_test
