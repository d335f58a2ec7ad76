/*
 * Answers two independent lookups for the combo: a weight class to its shared kill bonus, and a
 * bonus key or attack name to its caption. Captions go from key to text id through a map built
 * from the table, then from id to text through getText on each call, so no translated text is kept
 * here.
 */
#include "game/player/StyleBonusDefs.h"

#include <unordered_map>

#include "game/text/TextLookup.h"

namespace {

struct Caption {
    const char* key;
    int         textId;
};

// The attack names of the combo's hit list, then the bonus keys.
constexpr Caption kCaptions[] = {
    {"punch0", 91},
    {"punch1", 92},
    {"punch2", 93},
    {"punch3", 94},
    {"airpunch0", 95},
    {"airpunch1", 96},
    {"airpunch2", 97},
    {"launcher", 98},
    {"drill", 99},
    {"dash", 100},
    {"spin", 101},
    {"crush", 102},
    {"super", 103},
    {"shoot", 104},
    {"bullet_eater", 105},
    {"bullet_eater_5", 106},
    {"bullet_eater_10", 107},
    {"bullet_eater_20", 108},
    {"enemy_kill", 109},
    {"kill_streak_5", 110},
    {"kill_streak_10", 111},
    {"kill_streak_20", 112},
    {"kill_streak_50", 113},
    {"aerial_dash_max", 114},
    {"air_attack_time_1", 115},
    {"air_attack_time_2", 116},
    {"attackBonus_punch3", 117},
    {"attackBonus_slam", 118},
    {"attackBonus_launcher", 119},
    {"attackBonus_drill", 120},
    {"attackBonus_spin", 121},
    {"attackBonus_crush", 122},
    {"attackBonus_super", 123},
    {"parry", 124},
    {"bulletJuggle", 125},
    {"hitCounter_5", 126},
    {"hitCounter_10", 127},
    {"hitCounter_20", 128},
    {"hitCounter_40", 129},
    {"hitCounter_50", 130},
};

} // namespace

// The reference is to a constant that lasts as long as the program, not to a copy. Class 0 has no
// case of its own and shares the default with values out of range.
const StyleBonusDef& enemyKillBonus(int32_t weight)
{
    switch (weight) {
        case 1: return kStyleBonusKillMedium;
        case 2: return kStyleBonusKillHeavy;
        case 3: return kStyleBonusKillBoss;
        default: return kStyleBonusKillLight;
    }
}

std::string styleBonusCaption(const std::string& key)
{
    // Built on the first call and kept: the HUD asks every frame.
    static const std::unordered_map<std::string, int> ids = [] {
        std::unordered_map<std::string, int> map;
        // emplace keeps the first entry of a repeated key, so a second row with the same key would
        // have no effect.
        for (const Caption& c : kCaptions) map.emplace(c.key, c.textId);
        return map;
    }();
    // An unknown key ends here with an empty caption, without asking getText.
    const auto it = ids.find(key);
    return it == ids.end() ? std::string() : getText(it->second);
}
