#include "game/player/ComboTracker.h"

#include <algorithm>
#include <iterator>

#include "game/player/StyleBonusDefs.h"
#include "game/world/Entity.h"
#include "game/world/IWorld.h"

namespace {

// Style value from which each rank holds, with its multiplier and music.
struct RankRow {
    int32_t minStyle;
    int32_t multiplier;
    float   intensity;
};
constexpr RankRow kRanks[] = {
    {800, 6, 1.0f},
    {400, 4, 0.75f},
    {150, 3, 0.5f},
    {75, 2, 0.25f},
};
static_assert(std::size(kRanks) == size_t(kRankCount - 1), "every rank but the last has a row");

constexpr float kFullFactor = 0.999f; // factors from here on pay the full value

// Air hits spanning this many steps of one air time pay the air bonuses.
constexpr int32_t kAirTimeSteps1 = 150;
constexpr int32_t kAirTimeSteps2 = 300;
// Bullet hits less than this many steps apart keep a juggle going; a juggle
// spanning kJuggleSteps pays its bonus.
constexpr int32_t kJuggleGapSteps = 16;
constexpr int32_t kJuggleSteps = 80;

// The bonus paid by an attack on reaching its count of enemies.
struct MultiHitBonus {
    const char*          attack;
    const StyleBonusDef* bonus;
    size_t               count;
};
const MultiHitBonus kMultiHitBonuses[] = {
    {"punch3", &kStyleBonusPunch3, 3},   {"launcher", &kStyleBonusLauncher, 3}, {"airpunch2", &kStyleBonusSlam, 3},
    {"drill", &kStyleBonusDrill, 4},     {"spin", &kStyleBonusSpin, 3},         {"crush", &kStyleBonusCrush, 3},
    {"super", &kStyleBonusSuper, 8},
};

// A counter's bonus at exactly its count.
struct CountBonus {
    int32_t              count;
    const StyleBonusDef* bonus;
};
const CountBonus kKillStreaks[] = {
    {5, &kStyleBonusKillStreak5},
    {10, &kStyleBonusKillStreak10},
    {20, &kStyleBonusKillStreak20},
    {50, &kStyleBonusKillStreak50},
};
const CountBonus kBulletsEaten[] = {
    {5, &kStyleBonusBulletEater5},
    {10, &kStyleBonusBulletEater10},
    {20, &kStyleBonusBulletEater20},
};
// Hit chains from the count up pay the bonus; the largest count that applies wins.
const CountBonus kHitCounters[] = {
    {50, &kStyleBonusHitCounter50}, {40, &kStyleBonusHitCounter40}, {20, &kStyleBonusHitCounter20},
    {10, &kStyleBonusHitCounter10}, {5, &kStyleBonusHitCounter5},
};

template <size_t N>
const StyleBonusDef* bonusAtExactly(const CountBonus (&table)[N], int32_t count)
{
    for (const CountBonus& row : table)
        if (row.count == count) return row.bonus;
    return nullptr;
}

// A factor below 1 scales in single precision, truncates, and keeps at least 1.
int64_t scaled(int64_t value, float factor)
{
    return std::max<int64_t>(int64_t(float(value) * factor), 1);
}

} // namespace

int32_t rankMultiplier(int32_t rank)
{
    return rank >= 0 && rank < int32_t(std::size(kRanks)) ? kRanks[rank].multiplier : 1;
}

float rankMusicIntensity(int32_t rank)
{
    return rank >= 0 && rank < int32_t(std::size(kRanks)) ? kRanks[rank].intensity : 0.0f;
}

int32_t ComboTracker::rank() const
{
    for (int32_t r = 0; r < int32_t(std::size(kRanks)); ++r)
        if (style >= kRanks[r].minStyle) return r;
    return kRankCount - 1;
}

void ComboTracker::addHit(const ComboHit& hit)
{
    points += hit.points;
    style += hit.style;
    if (hit.hold > 0) holdFrames = std::max(holdFrames, hit.hold);
    timeoutFrames = kComboTimeoutFrames;
    // Only the newest entry merges: a key that comes back after another gets a new line.
    if (!hits.empty() && hits.front().key == hit.key) {
        hits.front().points += hit.points;
        hits.front().count += 1;
        hits.front().age = 0.0f;
        return;
    }
    hits.insert(hits.begin(), ComboEntry{hit.key, hit.points, 1, 1, 0.0f});
    if (hits.size() > size_t(kComboHitEntries)) hits.resize(size_t(kComboHitEntries));
}

int64_t ComboTracker::addBonus(const StyleBonusDef& def, bool visible)
{
    const auto entry = std::find_if(bonuses.begin(), bonuses.end(),
                                    [&](const ComboEntry& e) { return e.key == def.key; });
    const size_t times = entry == bonuses.end() ? 0 : size_t(entry->count);
    const float  factor = def.repeatFactors.empty()
                              ? 1.0f
                              : def.repeatFactors[std::min(times, def.repeatFactors.size() - 1)];
    int64_t p = def.points;
    int32_t s = def.style;
    if (factor < kFullFactor) {
        p = scaled(def.points, factor);
        s = int32_t(scaled(def.style, factor));
    }
    // A bonus starts a combo's timeout but never renews a running one.
    if (!isRunning()) timeoutFrames = kComboTimeoutFrames;
    points += p;
    style += s;
    if (def.hold > 0) holdFrames = std::max(holdFrames, def.hold);

    ComboEntry given{def.key, p, 1, visible ? 1 : 0, 0.0f};
    if (entry != bonuses.end()) {
        given = ComboEntry{entry->key, entry->points + p, entry->count + 1, entry->visible, 0.0f};
        bonuses.erase(entry);
    }
    bonuses.insert(bonuses.begin(), given);
    return p;
}

void ComboTracker::countChainHit()
{
    hitCount += 1;
    hitChainFrames = kHitChainFrames;
}

void ComboTracker::refreshHitChain()
{
    if (hitCount > 0) hitChainFrames = kHitChainFrames;
}

void ComboTracker::endHitChain(IWorld& world)
{
    if (hitCount <= 0) return;
    for (const CountBonus& row : kHitCounters) {
        if (hitCount < row.count) continue;
        const int64_t paid = addBonus(*row.bonus, false);
        if (paid > 0) world.showComboBonus(paid);
        break;
    }
    hitCount = 0;
    hitChainFrames = 0;
}

bool ComboTracker::update(IWorld& world, bool hitChainMayLapse, bool stateAllowsTimeout)
{
    if (!isRunning()) return false;
    if (hitChainMayLapse && hitCount > 0) {
        hitChainFrames -= 1;
        if (hitChainFrames <= 0) endHitChain(world);
    }
    holdFrames = std::max(holdFrames - 1, 0);
    // The hold is judged after this step's countdown: a hold of n freezes n - 1 steps.
    if (holdFrames > 0 || !stateAllowsTimeout) return false;
    if (timeoutFrames <= 0) return false;
    timeoutFrames -= 1;
    return timeoutFrames == 0;
}

void ComboTracker::setAttack(const std::string& name)
{
    attackName = name;
    attackTargets.clear();
}

void ComboTracker::onAttackHitEnemy(const Entity& enemy)
{
    if (std::find(attackTargets.begin(), attackTargets.end(), enemy.id()) != attackTargets.end()) return;
    attackTargets.push_back(enemy.id());
    for (const MultiHitBonus& row : kMultiHitBonuses) {
        if (attackName != row.attack) continue;
        if (attackTargets.size() == row.count) addBonus(*row.bonus, true);
        return;
    }
}

void ComboTracker::onEnemyKilled()
{
    kills += 1;
    if (const StyleBonusDef* bonus = bonusAtExactly(kKillStreaks, kills)) addBonus(*bonus, true);
}

void ComboTracker::onBulletEaten()
{
    bulletsEaten += 1;
    if (const StyleBonusDef* bonus = bonusAtExactly(kBulletsEaten, bulletsEaten)) addBonus(*bonus, true);
}

void ComboTracker::onAirHit(int32_t step)
{
    if (airStart == -1) {
        airStart = step;
        airLast = step;
        return;
    }
    const int32_t previous = airLast;
    airLast = step;
    if (previous - airStart < kAirTimeSteps1 && step - airStart >= kAirTimeSteps1) addBonus(kStyleBonusAirTime1, true);
    if (previous - airStart < kAirTimeSteps2 && step - airStart >= kAirTimeSteps2) addBonus(kStyleBonusAirTime2, true);
}

void ComboTracker::onBulletJuggle(int32_t step)
{
    if (juggleStart == -1) {
        juggleStart = step;
        juggleLast = step;
        return;
    }
    if (step - juggleLast < kJuggleGapSteps) {
        const int32_t previous = juggleLast;
        juggleLast = step;
        if (previous - juggleStart < kJuggleSteps && step - juggleStart >= kJuggleSteps)
            addBonus(kStyleBonusBulletJuggle, true);
        return;
    }
    // A gap ends the juggle; this hit does not start the next one.
    juggleStart = -1;
    juggleLast = 0;
}

void ComboTracker::advanceAges(float dt)
{
    const int32_t r = rank();
    if (r != lastRank) {
        rankAge = 0.0f;
        lastRank = r;
    }
    rankAge += dt;
    for (ComboEntry& e : hits) e.age += dt;
    for (ComboEntry& e : bonuses) e.age += dt;
}
