/*
 * Fetches palette colours and skeletons from the shared asset store for the level objects, and
 * gives a usable result when the store or an asset is absent. The world's index is clamped to
 * 0..kWorldCount - 1 before it picks a palette or skin, and a null world counts as index 0.
 * Missing skeletons and skins are logged through one set of keys that lives as long as the
 * program.
 */
#include "game/objects/TrapArt.h"

#include <algorithm>
#include <set>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/world/Entity.h"
#include "game/world/IWorld.h"

namespace {

// Names already reported, so a level full of one trap logs a missing part once.
bool firstReport(const std::string& key)
{
    static std::set<std::string> reported;
    // The second member is true just when the key was new, so one insert both tests and records
    // it.
    return reported.insert(key).second;
}

} // namespace

Colour worldColour(const IWorld* world, const std::string& name, int32_t index)
{
    if (!theAssetStore) return Palette::kMissingColour;
    const int32_t worldIndex = world ? std::clamp(world->worldIndex(), 0, kWorldCount - 1) : 0;
    return theAssetStore->worldPalette(worldIndex).colour(name, index);
}

bool setTrapSkeleton(Entity& entity, const std::string& skeletonName, bool worldSkin)
{
    const skel::SkeletonData* data = theAssetStore ? theAssetStore->skeletonData(skeletonName) : nullptr;
    if (!data) {
        // The "skeleton " and "skin " prefixes keep the two sorts of key apart in the one set.
        if (firstReport("skeleton " + skeletonName))
            logError("Level objects: no skeleton \"%s\"; drawn without it", skeletonName.c_str());
        // Drops a skeleton the entity may already have, so that callers can rely on a null pointer
        // after false.
        entity.skeleton.reset();
        return false;
    }
    entity.setSkeleton(data);
    if (worldSkin) {
        const int32_t index = entity.world ? std::clamp(entity.world->worldIndex(), 0, kWorldCount - 1) : 0;
        const char*   skin = worldSkinNames[index];
        // setSkin must stay left of the &&: with the operands swapped, the second entity with the
        // same key would skip the call and keep its default skin.
        if (!entity.skeleton->setSkin(skin) && firstReport("skin " + skeletonName + "/" + skin))
            logError("Level objects: skeleton \"%s\" has no skin \"%s\"; drawn in its default skin",
                     skeletonName.c_str(), skin);
    }
    return true;
}
