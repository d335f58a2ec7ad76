// The kind vocabularies: names and ids of entities and solids, and the kind filter.

#include <gtest/gtest.h>

#include "game/world/EntityKind.h"
#include "tests/world/WorldFixture.h"

using namespace world_test;

// Checks that an entity kind is one 64-bit id, with its number in the upper half and its category
// bit in the lower, and that lookups compare both halves. The name table is walked in both
// directions, and the filter is tried through isOfKind on a fresh Probe per case. A failed entity
// lookup gives 0 or an empty name, whereas an unknown solid name turns into kSolidBasic.
TEST(EntityKinds, NamesAndIdsLookUpBothWays)
{
    // Number 4 above category bit 8; tank_spike below is number 30 (0x1e) above bit 0x10.
    EXPECT_EQ(entityKindFromName("grunt"), 0x400000008ull);
    EXPECT_EQ(entityKindFromName("tank_spike"), 0x1e00000010ull); // listed after checkpoint
    EXPECT_EQ(entityKindName(0x1e00000010ull), "tank_spike");
    EXPECT_EQ(entityKindName(makeEntityKind(4, kCategoryPlayer)), ""); // grunt's number, player's bit
    EXPECT_EQ(entityKindFromName("Grunt"), 0u);
    EXPECT_EQ(entityKindFromName(""), 0u);
    for (const EntityKindEntry& e : kEntityTypeNames) {
        EXPECT_EQ(entityKindName(e.id), e.name);
        EXPECT_EQ(entityKindFromName(e.name), e.id);
        // Exactly one category bit.
        const EntityKind category = e.id & 0xFFFFFFFFull;
        // A single bit shares nothing with its predecessor: 8 & 7 is 0, but 0x18 & 0x17 leaves
        // 0x10. Zero would pass that test, so it is ruled out first.
        EXPECT_TRUE(category != 0 && (category & (category - 1)) == 0) << e.name;
    }
    // A gap gives found 0 and a reused number 2; numbers past 38 are not covered until this bound
    // is raised.
    for (uint32_t n = 1; n <= 38; ++n) {
        int found = 0;
        for (const EntityKindEntry& e : kEntityTypeNames) found += entityKindNumber(e.id) == n;
        EXPECT_EQ(found, 1) << "kind number " << n;
    }
}

TEST(EntityKinds, SolidNamesFallBackToBasic)
{
    EXPECT_EQ(solidKindName(7), "");
    EXPECT_EQ(solidKindName(15), "");
    EXPECT_EQ(solidKindName(kSolidCameraZone), "camera_zone");
    EXPECT_EQ(solidKindFromName("stage_zone"), kSolidStageZone);
    EXPECT_EQ(solidKindFromName("stage_zne"), kSolidBasic);
    EXPECT_EQ(solidKindFromName("disolving_platform"), kSolidDisolvingPlatform);
}

TEST_F(WorldTest, KindFilterMatchesCategoriesOrOneKind)
{
    struct Case {
        EntityKind kind;
        EntityKind mask;
        bool       match;
    };
    const Case cases[] = {
        {kKindGrunt, kCategoryEnemy, true},
        {kKindBoss, kCategoryEnemy, true},
        {kKindGrunt, kCategoryEnemy | kCategoryHazard, true},
        {kKindSpikeball, kCategoryHazard, true},
        {kKindDestroyWall, kCategoryHazard, true},
        {kKindTankSpike, kCategoryHazard, true},
        {kKindHookshot, kCategoryHazard, true},
        {kKindPlayer, kCategoryEnemy, false},
        {kKindGrunt, kKindGrunt, true},
        {kKindBigGrunt, kKindGrunt, false},              // same category, other kind
        {kKindGrunt, makeEntityKind(4, kCategoryPlayer), false}, // same number, other category
        {kKindBullet, 0, false},
    };
    for (const Case& c : cases) {
        Probe p(&world, {}, 10, 10, c.kind);
        EXPECT_EQ(p.isOfKind(c.mask), c.match) << entityKindName(c.kind) << " mask " << std::hex << c.mask;
    }
}
