#pragma once
// The flying enemies' sample rigs: a body on the root (the game draws a flier
// with its root on the box's centre), the parts that tell the kinds apart by
// shape and colour, and the kind's own bones and events.

#include "game/enemies/EnemyRigs.h"
#include "tools/skelgen/SkelJson.h"

namespace skelgen {

// The rig of a flying kind's row into out; false for a rig that is not a flier's.
bool flyerRig(const EnemyRigNames& names, Json& out);

} // namespace skelgen
