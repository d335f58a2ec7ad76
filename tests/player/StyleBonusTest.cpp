// The style bonuses' captions and the enemy kill bonus by weight class.

#include <string>

#include <gtest/gtest.h>

#include "game/player/StyleBonusDefs.h"
#include "game/text/Language.h"
#include "game/world/HitImpact.h"

// Each key is checked in each row of kLanguageTable against the row's own text table, with textId
// as the index. A key that is unknown or empty must give an empty caption.
TEST(StyleBonusCaption, KeysReadTheirTextInEveryLanguage)
{
    // The chosen language outlives this test, so it is put back at the end. The checks are EXPECT,
    // which carry on after a failure, so the restore is still reached.
    const std::string saved = currentLanguageCode();
    struct Case {
        const char* key;
        int         textId;
    };
    const Case cases[] = {{"enemy_kill", 109}, {"hitCounter_40", 129}, {"punch0", 91}, {"shoot", 104},
                          {"bulletJuggle", 125}, {"parry", 124}, {"super", 103}};
    for (const LanguageRow& row : kLanguageTable) {
        chooseLanguage(std::string(row.code));
        for (const Case& c : cases) EXPECT_EQ(styleBonusCaption(c.key), (*row.table)[size_t(c.textId)]) << row.code << " " << c.key;
        EXPECT_EQ(styleBonusCaption("no_such_bonus"), "");
        EXPECT_EQ(styleBonusCaption(""), "");
    }
    chooseLanguage("en");
    EXPECT_EQ(styleBonusCaption("attackBonus_crush"), "Strawberry Groundshake!");
    chooseLanguage(saved);
}

TEST(StyleBonus, EnemyKillsShareOneKeyAndPayByWeight)
{
    struct Case {
        int32_t weight;
        int64_t points;
        int32_t style, hold;
    };
    // The last row passes a bare 7 and expects the same 25, 4 and 10 as kWeightLight.
    const Case cases[] = {{kWeightLight, 25, 4, 10}, {kWeightMedium, 50, 12, 15}, {kWeightHeavy, 100, 24, 20},
                          {kWeightBoss, 400, 40, 30}, {7, 25, 4, 10}};
    for (const Case& c : cases) {
        const StyleBonusDef& d = enemyKillBonus(c.weight);
        EXPECT_EQ(d.key, "enemy_kill");
        EXPECT_EQ(d.points, c.points) << c.weight;
        EXPECT_EQ(d.style, c.style) << c.weight;
        EXPECT_EQ(d.hold, c.hold) << c.weight;
        EXPECT_EQ(d.repeatFactors, kFalloffNone);
    }
}
