#include "game/player/ComboTracker.h"

#include "game/player/StyleBonusDefs.h"

void ComboTracker::addHit(const ComboHit&) { record("addHit"); }

int64_t ComboTracker::addBonus(const StyleBonusDef&, bool)
{
    record("addBonus");
    return 0;
}

void ComboTracker::countChainHit() { record("countChainHit"); }
void ComboTracker::refreshHitChain() { record("refreshHitChain"); }
void ComboTracker::endHitChain(GameWorld&) { record("endHitChain"); }
void ComboTracker::update(GameWorld&, bool, bool) { record("update"); }
void ComboTracker::resetAirTime() { record("resetAirTime"); }
void ComboTracker::onBulletEaten() { record("onBulletEaten"); }
void ComboTracker::onAirHit(int32_t) { record("onAirHit"); }
void ComboTracker::onBulletJuggle(int32_t) { record("onBulletJuggle"); }
void ComboTracker::advanceAges(float) { record("advanceAges"); }

int32_t ComboTracker::calls(const std::string& operation) const
{
    const auto it = calls_.find(operation);
    return it == calls_.end() ? 0 : it->second;
}
