/*
 * Finds a name by linear search and turns its index into the kind.
 */
#include "game/fx/HitFxKind.h"

#include <iterator>

namespace {
// The order must match HitFxKind, since the index is cast to it.
constexpr std::string_view kHitFxNames[] = {"none", "dir_sm", "dir_nm", "dir_big", "splash_nm", "splash_big", "omni"};
static_assert(std::size(kHitFxNames) == size_t(HitFxKind::Count), "one name per kind");
} // namespace

HitFxKind hitFxKindFromName(std::string_view name)
{
    for (size_t i = 0; i < std::size(kHitFxNames); ++i)
        if (kHitFxNames[i] == name) return HitFxKind(i);
    return HitFxKind::None;
}
