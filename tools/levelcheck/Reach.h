#pragma once
// Where a player can get to in a level: the level checker's reach. The
// player's feet are followed on a grid of cells over the level; a cell is
// free when the player's box fits there, and a standing cell is a free one
// on a surface the player stands on. From a launch (the cells of one floor,
// or the cells the player starts from) every free cell is reached that a
// jump could get to: no higher than the moves rise, no further across than
// the moves carry while the feet fall that far, and joined to the launch by
// free cells of that envelope. Each standing cell reached is a launch again.
//
// It over-approximates: every place a player can really get to is reached
// (the grid rounds towards free, the envelope takes every move's largest
// extent together, walls a dash or a few hits break and the dash portals
// are left open, one-way platforms and slopes never stop a jump from below);
// so a place the reach misses is one no player gets to, while a place it
// reaches may still be out of a real player's way. The moves come from the
// game's own numbers (game/player/PlayerMoves.h, the pads' launches in
// game/objects/TrapServices.h, gravity in game/world/Entity.h and, for the
// abilities' attacks, the attack table), so theAssetStore must hold the
// tables.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

class GameWorld;
class Solid;

namespace levelcheck {

// What the level's player can do, reduced to an envelope of one air time.
// Across, the player runs (steers at most at the run speed) while it rises
// and floats in the air and while it falls; a dash or an attack holds it up
// but moves it only by its own distance, which adds to the run's.
struct Moves {
    float   rise = 0.0f;       // units the feet rise above the floor they left, at most
    int32_t airSteps = 0;      // steps of rising and floating, steered at the run speed, before the fall
    float   runSpeed = 0.0f;   // units per second across, in the air too
    float   extraReach = 0.0f; // units across of the dashes and the attacks' own moves
    float   padRise = 0.0f;    // more rise from a jump pad, or up a sloped dash pad
    float   padReach = 0.0f;   // more across from a pad's launch
    float   railReach = 0.0f;  // more across from a rail's momentum
    float   shotPush = 0.0f;   // of rise and extraReach: the shots' push in the air

    // Units across the feet can get from the launch while they end `depth`
    // units below the highest point of the jump (rise + the pad's), with the
    // given extra reach.
    float across(float depth, float extra) const;
};

// The moves of a player with the given saved abilities ("drill", "spin" ...).
Moves playerMoves(const std::set<std::string>& abilities);

// The cells one flood reached.
struct Reached {
    std::vector<uint8_t> cells; // 1 for a reached cell, by grid index
    size_t               count = 0;
};

// The grid of a level's solids as they stand at the level start, with its
// floods. Held while the level is checked; the world must outlive it.
class ReachGrid {
public:
    // The grid of the world's solids, but for `without` when one is given
    // (to ask whether that solid alone stands in the way).
    ReachGrid(const GameWorld& world, const Moves& moves, const Solid* without = nullptr);

    // Everything reached from the feet points while the player's box is kept
    // inside bounds (a box that falls wholly below it is lost).
    Reached flood(const std::vector<Vec2>& feet, const Rect& bounds) const;

    // The reached cells whose box may lie inside bounds.
    Reached within(const Reached& reached, const Rect& bounds) const;
    // Some reached place puts the player's box onto r.
    bool touches(const Reached& reached, const Rect& r) const;
    // The feet points (one per cell) where the player's box lies wholly in r
    // with the feet at least at minX: where a next stage is entered.
    std::vector<Vec2> entries(const Reached& reached, const Rect& r, float minX) const;
    // A reached standing cell on a one-way solid with room to drop below it.
    bool dropsThrough(const Reached& reached, const Rect& within) const;
    // The surface the player set down at feet falls onto: the first whose
    // top is at or below the feet under the box, above the bounds' bottom;
    // null when there is none (the player falls out). Solids the box already
    // sinks into do not hold it.
    const Solid* landing(Vec2 feet, const Rect& bounds, Vec2& rest) const;
    // The first blocking solid the player's box at feet sinks into (its top
    // above the feet), and how deep.
    const Solid* sunkInto(Vec2 feet, float& depth) const;
    // Where the place lies from the reached cells across from it: wholly
    // above them, wholly below them, or apart (none across from it).
    enum class Side { Above, Below, Apart };
    Side         sideOf(const Reached& reached, const Rect& place) const;
    // Some reached standing cell is on the solid.
    bool         standsOn(const Reached& reached, const Solid* solid) const;
    // The solids that stop the box, in level order.
    const std::vector<const Solid*>& blockers() const { return blockers_; }

    float cellSize() const { return kCell; }

private:
    static constexpr float kCell = 8.0f; // world units a cell spans each way

    struct Surface {
        uint8_t standing = 0; // a standing cell
        uint8_t oneWay = 0;   // on a one-way solid
        uint8_t solidFloor = 0; // on a solid that is not one-way
        uint8_t jumpPad = 0;
        uint8_t dashPad = 0;
        uint8_t rail = 0;
    };
    struct Launch {
        std::vector<int32_t> cells;
        bool                 jumpPad = false, dashPad = false, rail = false;
    };

    struct CellBounds;

    int32_t index(int32_t i, int32_t j) const { return j * columns_ + i; }
    float   cellX(int32_t i) const { return origin_.x + float(i) * kCell; }
    float   cellY(int32_t j) const { return origin_.y + float(j) * kCell; }
    int32_t columnOf(float x) const;
    int32_t rowOf(float y) const;
    void    blockSolid(const Rect& r);
    void    addSurface(const Solid* solid, const Rect& r, int32_t slope, bool oneWay, uint8_t Surface::*flag);
    void    findSpans();
    // The rows a launch's jumps may pass, each with its first and last column.
    struct Envelope {
        int32_t              top = 0, bottom = -1;
        std::vector<int32_t> lo, hi;
        bool                 holds(const Envelope& inner) const;
    };
    // A floor met by a flood, waiting for its own.
    struct Pending {
        int32_t span;
        int32_t parent;              // the envelope of the flood that met it, or -1
        bool    wholeInParent = false; // that flood met all its cells
    };

    CellBounds cellBounds(const Rect& bounds) const;
    Envelope   envelopeOf(const Launch& launch, const CellBounds& bounds) const;
    void       floodEnvelope(const Launch& launch, const Envelope& envelope, int32_t self, const CellBounds& bounds,
                             Reached& reached, std::vector<uint8_t>& launched, std::vector<Pending>& todo) const;

    const GameWorld&           world_;
    Moves                      moves_;
    Vec2                       origin_;
    int32_t                    columns_ = 0, rows_ = 0;
    std::vector<uint8_t>       blocked_;
    std::vector<Surface>       surface_;
    std::vector<int32_t>       spanOf_; // span id of a standing cell, else -1
    std::vector<const Solid*>  standOn_; // the first solid a standing cell stands on
    std::vector<Launch>        spans_;
    std::vector<const Solid*>  blockers_;
    std::vector<float>         acrossByDepth_; // Moves::across without extra, by whole cells of depth
    mutable std::vector<int32_t> stamp_; // the launch that last visited a cell
    mutable int32_t            nextStamp_ = 0;
    mutable std::vector<int32_t> queue_; // the flood's cells to visit
};

} // namespace levelcheck
