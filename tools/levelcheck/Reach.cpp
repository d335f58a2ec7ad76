#include "tools/levelcheck/Reach.h"

#include <algorithm>
#include <cmath>

#include "game/level/GameWorld.h"
#include "engine/core/MathUtil.h"
#include "game/objects/TrapServices.h"
#include "game/player/AttackTable.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoves.h"
#include "game/world/Entity.h"
#include "game/world/Solid.h"

namespace levelcheck {

namespace {

constexpr float kHalfWidth = kPlayerWidth / 2.0f;
constexpr float kHeight    = kPlayerHeight;
constexpr float kStepsPerSecond = 60.0f;
constexpr float kGridMargin = 240.0f; // world units of grid around the stages (the exit, the headroom)

// Steps a body at rest takes to fall `depth` units by the game's gravity
// (the jump's extra fall force left out: without it the fall is slower).
int32_t fallSteps(float depth)
{
    float   fallen = 0.0f;
    int32_t steps  = 0;
    for (int32_t k = 1; fallen < depth; ++k) {
        const int32_t i = std::min(k, kFallStepsCap);
        fallen += std::min(kGravityFactor * float(i * i), kMaxFallSpeed) / kStepsPerSecond;
        ++steps;
    }
    return steps;
}

// Solids the box cannot pass in the reach: whole-sided solids the player
// collides with, but not the dash portals (a dash goes through) nor the
// rails (the grinding player may leave them on any side).
bool blocksReach(const Solid& solid)
{
    if (solid.isZone() || solid.isSloped() || solid.isOneWay()) return false;
    if (solid.typeId() == kSolidDashportal || solid.typeId() == kSolidRail || solid.typeId() == kSolidTrapBlock)
        return false;
    return (solid.collisionLayer() & kLayerSolid) != 0 && solid.blockingSides() == 15;
}

// Solids the player stands on: whatever blocks from above on a layer the
// player's mask may hold (rails included).
bool carriesPlayer(const Solid& solid)
{
    if (solid.isZone() || (solid.blockingSides() & 1) == 0) return false;
    return (solid.collisionLayer() & (kDefaultSolidMask | kLayerRail)) != 0;
}

// Units covered by the game's speed profile over the frames (jumpSpeedAt,
// step by step, which comes to a little more than the distance it is given).
float travel(float distance, int32_t frames)
{
    float sum = 0.0f;
    for (int32_t f = 0; f < frames; ++f) sum += jumpSpeedAt(distance, frames, f) / kStepsPerSecond;
    return sum;
}

// The steps of an attack's movement window (at least one).
int32_t attackWindow(AttackDef attack, const char* name) { return std::max(1, attack.customEvent(name).count); }

} // namespace

float Moves::across(float depth, float extra) const
{
    const int32_t steps = airSteps + fallSteps(std::max(depth, 0.0f));
    return runSpeed * float(steps) / kStepsPerSecond + extra;
}

// The bounds in cells: the feet cells whose box may lie inside them.
struct ReachGrid::CellBounds {
    int32_t firstColumn, lastColumn, firstRow, lastRow;
    bool    holds(int32_t i, int32_t j) const { return i >= firstColumn && i <= lastColumn && j >= firstRow && j <= lastRow; }
};

ReachGrid::CellBounds ReachGrid::cellBounds(const Rect& bounds) const
{
    // A cell counts when some feet point of it keeps the box inside (x) and
    // not wholly below the bounds, nor above their top.
    return {columnOf(bounds.x + kHalfWidth - kCell + 0.001f), columnOf(bounds.right() - kHalfWidth),
            rowOf(bounds.y + kHeight - kCell + 0.001f), rowOf(bounds.bottom() + kHeight)};
}

Moves playerMoves(const std::set<std::string>& abilities)
{
    using namespace player_moves;
    Moves m;
    m.runSpeed = kRunSpeed;
    // A held jump and the hover jump from its top, steered all the way, with
    // the hover's float and the float after a dash; the dash itself.
    m.rise       = travel(kJumpHeight, kJumpFrames) + travel(kHoverHeight, kJumpFrames);
    m.airSteps   = 2 * kJumpFrames + kHoverFloatFrames + kDashFloatFrames;
    m.extraReach = travel(kDashDistance, kDashFrames);
    for (float distance : kAirPunchDistance) m.extraReach += distance; // the air punches' chain, at an even speed
    // Shots in the air hang the player and push it against the shot: every
    // round at the first (strongest) push, one round per reload, the last
    // push left to die away; up when shot down, across when shot back.
    const float perStep = kRecoilFirst / kStepsPerSecond;
    m.shotPush = float(kAmmoMax) * perStep * (1.0f - std::pow(kRecoilDecay, kReloadFast)) / (1.0f - kRecoilDecay) +
                 perStep / (1.0f - kRecoilDecay);
    m.rise += m.shotPush;
    m.extraReach += m.shotPush;
    m.airSteps += kShotFloatFrames;
    // A jump pad launches along its normal, a dash pad along its surface.
    m.padRise   = std::max(travel(kJumpPadSpeed, kJumpPadFrames), travel(kDashPadSpeed, kDashPadFrames));
    m.padReach  = std::max(travel(kJumpPadSpeed * kJumpPadStretchX, kJumpPadFrames), travel(kDashPadSpeed, kDashPadFrames));
    m.railReach = kRailTopSpeed / kStepsPerSecond / (1.0f - kRailMomentumDecay);
    if (abilities.count("aerial_dash")) {
        // Each aerial dash rises up to its most and ends in a bounce, which steers.
        const int32_t frames = attackWindow(buildAerialDash(Vec2(0.0f, -1.0f), kDashMaxRise), "translate");
        m.rise += float(kMaxAerialDashes) * (travel(kDashMaxRise, frames) + travel(kBounceHeight, kBounceFrames));
        m.extraReach += float(kMaxAerialDashes) * travel(kDashReachMax, frames);
        m.airSteps += kMaxAerialDashes * kBounceFrames;
    }
    if (abilities.count("spin")) {
        m.rise += travel(kSpinRise, attackWindow(buildSpin(1), "translate_y"));
        m.extraReach += travel(kSpinDrift, attackWindow(buildSpin(1), "translate_x"));
    }
    if (abilities.count("drill")) m.extraReach += travel(kDrillDistance, attackWindow(buildDrill(1), "translate"));
    if (abilities.count("crush")) m.extraReach += travel(kCrushDistance, attackWindow(buildCrush(1), "translate"));
    return m;
}

// ---- the grid

ReachGrid::ReachGrid(const GameWorld& world, const Moves& moves, const Solid* without) : world_(world), moves_(moves)
{
    Rect level;
    bool any = false;
    for (const auto& solid : world.solids()) {
        if (solid->typeId() != kSolidStageZone) continue;
        const Rect& r = solid->rect();
        level = any ? Rect::fromPoints(Vec2(std::min(level.x, r.x), std::min(level.y, r.y)),
                                       Vec2(std::max(level.right(), r.right()), std::max(level.bottom(), r.bottom())))
                    : r;
        any   = true;
    }
    if (!any) level = Rect(0.0f, 0.0f, kCell, kCell);
    origin_  = Vec2(level.x - kGridMargin, level.y - kGridMargin);
    columns_ = int32_t(std::ceil((level.w + 2.0f * kGridMargin) / kCell));
    rows_    = int32_t(std::ceil((level.h + 2.0f * kGridMargin) / kCell));
    blocked_.assign(size_t(columns_) * size_t(rows_), 0);
    surface_.assign(blocked_.size(), Surface());
    stamp_.assign(blocked_.size(), 0);
    standOn_.assign(blocked_.size(), nullptr);
    // The run across by the depth below the jump's top, a cell at a time
    // (each counted at its lower edge).
    for (int32_t d = 0; d <= rows_; ++d) acrossByDepth_.push_back(moves.across(float(d + 1) * kCell, 0.0f));

    for (const auto& solid : world.solids())
        if (blocksReach(*solid) && solid.get() != without) {
            blockSolid(solid->rect());
            blockers_.push_back(solid.get());
        }
    for (const auto& solid : world.solids()) {
        if (!carriesPlayer(*solid) || solid.get() == without) continue;
        uint8_t Surface::*flag = nullptr;
        if (solid->typeId() == kSolidJumppad) flag = &Surface::jumpPad;
        if (solid->typeId() == kSolidDashpad) flag = &Surface::dashPad;
        if (solid->typeId() == kSolidRail) flag = &Surface::rail;
        addSurface(solid.get(), solid->rect(), solid->slopeKind(), solid->isOneWay(), flag);
    }
    // The trap walls make their solids when the level starts: their tops
    // carry the player while they stand.
    for (EntityKind kind : {kKindDashWall, kKindDestroyWall})
        for (Entity* wall : world.entitiesOfKind(kind)) addSurface(nullptr, wall->collisionBox(), kSlopeFlat, false, nullptr);
    findSpans();
}

int32_t ReachGrid::columnOf(float x) const
{
    return std::clamp(int32_t(std::floor((x - origin_.x) / kCell)), 0, columns_ - 1);
}

int32_t ReachGrid::rowOf(float y) const { return std::clamp(int32_t(std::floor((y - origin_.y) / kCell)), 0, rows_ - 1); }

// A cell is blocked when the solid lies in every box whose feet are in the
// cell: its feet may stand anywhere in it, so the grid errs towards free.
void ReachGrid::blockSolid(const Rect& r)
{
    for (int32_t i = columnOf(r.x - kHalfWidth - kCell); i <= columnOf(r.right() + kHalfWidth); ++i) {
        const float x0 = cellX(i);
        if (!(x0 > r.x - kHalfWidth && x0 < r.right() + kHalfWidth - kCell)) continue;
        for (int32_t j = rowOf(r.y - kCell); j <= rowOf(r.bottom() + kHeight); ++j) {
            const float y0 = cellY(j);
            if (y0 > r.y && y0 < r.bottom() + kHeight - kCell) blocked_[size_t(index(i, j))] = 1;
        }
    }
}

void ReachGrid::addSurface(const Solid* solid, const Rect& r, int32_t slope, bool oneWay, uint8_t Surface::*flag)
{
    for (int32_t i = columnOf(r.x - kHalfWidth - kCell); i <= columnOf(r.right() + kHalfWidth); ++i) {
        const float x0 = cellX(i);
        const float x1 = x0 + kCell;
        if (!(x1 + kHalfWidth > r.x && x0 - kHalfWidth < r.right())) continue;
        float top = r.y, low = r.y;
        if (slope != kSlopeFlat && solid) {
            const float a = solid->surfaceYAt(std::clamp(x0, r.x, r.right()));
            const float b = solid->surfaceYAt(std::clamp(x1, r.x, r.right()));
            top = std::min(a, b);
            low = std::max(a, b);
        }
        for (int32_t j = rowOf(top); j <= rowOf(low); ++j) {
            const size_t n = size_t(index(i, j));
            if (blocked_[n]) continue;
            Surface& s = surface_[n];
            if (!s.standing) standOn_[n] = solid;
            s.standing = 1;
            if (oneWay) s.oneWay = 1;
            else s.solidFloor = 1;
            if (flag) s.*flag = 1;
        }
    }
}

// The standing cells in groups that touch (corners too): one floor each.
void ReachGrid::findSpans()
{
    spanOf_.assign(surface_.size(), -1);
    for (int32_t j = 0; j < rows_; ++j) {
        for (int32_t i = 0; i < columns_; ++i) {
            const int32_t start = index(i, j);
            if (!surface_[size_t(start)].standing || spanOf_[size_t(start)] >= 0) continue;
            const int32_t id = int32_t(spans_.size());
            spans_.emplace_back();
            Launch&             span = spans_.back();
            std::vector<int32_t> stack{start};
            spanOf_[size_t(start)] = id;
            while (!stack.empty()) {
                const int32_t n = stack.back();
                stack.pop_back();
                span.cells.push_back(n);
                const Surface& s = surface_[size_t(n)];
                span.jumpPad     = span.jumpPad || s.jumpPad;
                span.dashPad     = span.dashPad || s.dashPad;
                span.rail        = span.rail || s.rail;
                const int32_t ci = n % columns_, cj = n / columns_;
                for (int32_t dj = -1; dj <= 1; ++dj)
                    for (int32_t di = -1; di <= 1; ++di) {
                        const int32_t ni = ci + di, nj = cj + dj;
                        if (ni < 0 || nj < 0 || ni >= columns_ || nj >= rows_) continue;
                        const int32_t m = index(ni, nj);
                        if (!surface_[size_t(m)].standing || spanOf_[size_t(m)] >= 0) continue;
                        spanOf_[size_t(m)] = id;
                        stack.push_back(m);
                    }
            }
        }
    }
}

Reached ReachGrid::flood(const std::vector<Vec2>& feet, const Rect& area) const
{
    const CellBounds bounds = cellBounds(area);
    Reached          reached;
    reached.cells.assign(surface_.size(), 0);
    std::vector<uint8_t>  launched(spans_.size(), 0);
    std::vector<Envelope> envelopes;
    std::vector<Pending>  todo;
    // The feet in the air make one launch (the hover jump and the dash still
    // rise and carry); a box inside a solid, which lets it out on any side,
    // starts from the free cells beside it on the row.
    Launch air;
    for (const Vec2& p : feet) {
        const int32_t i = columnOf(p.x), j = rowOf(p.y);
        const int32_t n    = index(i, j);
        const int32_t span = spanOf_[size_t(n)];
        if (span >= 0) {
            if (!launched[size_t(span)]) todo.push_back({span, -1});
            launched[size_t(span)] = 1;
            continue;
        }
        if (!blocked_[size_t(n)]) air.cells.push_back(n);
        for (int32_t side : {-1, 1})
            for (int32_t k = i + side; blocked_[size_t(n)] && k >= 0 && k < columns_; k += side)
                if (!blocked_[size_t(index(k, j))]) {
                    air.cells.push_back(index(k, j));
                    break;
                }
    }
    if (!air.cells.empty()) {
        envelopes.push_back(envelopeOf(air, bounds));
        floodEnvelope(air, envelopes.back(), 0, bounds, reached, launched, todo);
    }
    while (!todo.empty()) {
        const Pending next = todo.back();
        todo.pop_back();
        const Launch& launch   = spans_[size_t(next.span)];
        Envelope      envelope = envelopeOf(launch, bounds);
        // A floor that a flood met whole, with an envelope inside that
        // flood's, reaches nothing that flood did not.
        if (next.parent >= 0 && next.wholeInParent && envelopes[size_t(next.parent)].holds(envelope)) continue;
        envelopes.push_back(std::move(envelope));
        floodEnvelope(launch, envelopes.back(), int32_t(envelopes.size()) - 1, bounds, reached, launched, todo);
    }
    return reached;
}

bool ReachGrid::Envelope::holds(const Envelope& inner) const
{
    if (inner.top < top || inner.bottom > bottom) return false;
    for (int32_t j = inner.top; j <= inner.bottom; ++j) {
        const size_t a = size_t(j - top), b = size_t(j - inner.top);
        if (inner.lo[b] > inner.hi[b]) continue; // an empty row
        if (inner.lo[b] < lo[a] || inner.hi[b] > hi[a]) return false;
    }
    return true;
}

// The cells a jump from the launch may pass through: from as high as it
// rises down to the bounds' bottom, each row as far across as the run and the
// moves carry while the feet fall to it.
ReachGrid::Envelope ReachGrid::envelopeOf(const Launch& launch, const CellBounds& bounds) const
{
    const bool  padded = launch.jumpPad || launch.dashPad;
    const float rise   = moves_.rise + (padded ? moves_.padRise : 0.0f);
    const float extra  = moves_.extraReach + (padded ? moves_.padReach : 0.0f) + (launch.rail ? moves_.railReach : 0.0f);
    // The launch's columns by row.
    struct RowSpan {
        int32_t row, first, last;
    };
    std::vector<RowSpan> rows;
    for (int32_t n : launch.cells) {
        const int32_t i = n % columns_, j = n / columns_;
        auto it = std::find_if(rows.begin(), rows.end(), [&](const RowSpan& r) { return r.row == j; });
        if (it == rows.end()) rows.push_back({j, i, i});
        else {
            it->first = std::min(it->first, i);
            it->last  = std::max(it->last, i);
        }
    }
    int32_t highest = rows_;
    for (const RowSpan& r : rows) highest = std::min(highest, r.row);
    Envelope e;
    e.top    = std::max(0, highest - int32_t(std::ceil(rise / kCell)) - 1);
    e.bottom = bounds.lastRow;
    if (e.bottom < e.top) return e;
    e.lo.assign(size_t(e.bottom - e.top + 1), columns_);
    e.hi.assign(size_t(e.bottom - e.top + 1), -1);
    for (int32_t j = e.top; j <= e.bottom; ++j) {
        for (const RowSpan& r : rows) {
            const float up = float(r.row - j) * kCell; // units above the launch row
            if (up > rise + kCell) continue;
            const size_t  depth = std::min(size_t(std::max(rise - up, 0.0f) / kCell), acrossByDepth_.size() - 1);
            const int32_t k     = int32_t(std::ceil((acrossByDepth_[depth] + extra + kCell) / kCell));
            e.lo[size_t(j - e.top)] = std::min(e.lo[size_t(j - e.top)], r.first - k);
            e.hi[size_t(j - e.top)] = std::max(e.hi[size_t(j - e.top)], r.last + k);
        }
    }
    return e;
}

// Flood fill from the launch's cells through free cells of its envelope.
void ReachGrid::floodEnvelope(const Launch& launch, const Envelope& e, int32_t self, const CellBounds& bounds,
                              Reached& reached, std::vector<uint8_t>& launched, std::vector<Pending>& todo) const
{
    if (e.bottom < e.top) return;
    const int32_t         stamp = ++nextStamp_;
    std::vector<int32_t>& queue = queue_;
    queue.clear();
    const size_t firstChild = todo.size();
    auto         visit      = [&](int32_t n) {
        stamp_[size_t(n)] = stamp;
        queue.push_back(n);
        if (!reached.cells[size_t(n)]) {
            reached.cells[size_t(n)] = 1;
            ++reached.count;
        }
        const int32_t span = spanOf_[size_t(n)];
        if (span >= 0 && !launched[size_t(span)]) {
            launched[size_t(span)] = 1;
            todo.push_back({span, self});
        }
    };
    for (int32_t n : launch.cells)
        if (bounds.holds(n % columns_, n / columns_) && stamp_[size_t(n)] != stamp) visit(n);
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t n = queue[head];
        const int32_t i = n % columns_, j = n / columns_;
        const int32_t next[4][2] = {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}};
        for (const auto& c : next) {
            const int32_t ni = c[0], nj = c[1];
            if (nj < e.top || nj > e.bottom || ni < e.lo[size_t(nj - e.top)] || ni > e.hi[size_t(nj - e.top)]) continue;
            if (ni < 0 || ni >= columns_) continue;
            const int32_t m = index(ni, nj);
            if (stamp_[size_t(m)] == stamp || blocked_[size_t(m)] || !bounds.holds(ni, nj)) continue;
            visit(m);
        }
    }
    // Which of the floors it met it met whole.
    for (size_t k = firstChild; k < todo.size(); ++k) {
        bool whole = true;
        for (int32_t n : spans_[size_t(todo[k].span)].cells) whole = whole && stamp_[size_t(n)] == stamp;
        todo[k].wholeInParent = whole;
    }
}

// ---- questions on a flood

Reached ReachGrid::within(const Reached& reached, const Rect& area) const
{
    const CellBounds bounds = cellBounds(area);
    Reached          inside;
    inside.cells.assign(reached.cells.size(), 0);
    for (int32_t j = bounds.firstRow; j <= bounds.lastRow; ++j)
        for (int32_t i = bounds.firstColumn; i <= bounds.lastColumn; ++i) {
            const size_t n = size_t(index(i, j));
            if (!reached.cells[n]) continue;
            inside.cells[n] = 1;
            ++inside.count;
        }
    return inside;
}

bool ReachGrid::touches(const Reached& reached, const Rect& r) const
{
    for (int32_t j = rowOf(r.y - kCell); j <= rowOf(r.bottom() + kHeight); ++j)
        for (int32_t i = columnOf(r.x - kHalfWidth - kCell); i <= columnOf(r.right() + kHalfWidth); ++i) {
            if (!reached.cells[size_t(index(i, j))]) continue;
            const Rect box(cellX(i) - kHalfWidth, cellY(j) - kHeight, kCell + 2.0f * kHalfWidth, kCell + kHeight);
            if (box.intersects(r)) return true;
        }
    return false;
}

std::vector<Vec2> ReachGrid::entries(const Reached& reached, const Rect& r, float minX) const
{
    std::vector<Vec2> feet;
    const float xMin = std::max(r.x + kHalfWidth, minX), xMax = r.right() - kHalfWidth;
    const float yMin = r.y + kHeight, yMax = r.bottom();
    if (xMin > xMax || yMin > yMax) return feet;
    for (int32_t j = rowOf(yMin); j <= rowOf(yMax); ++j)
        for (int32_t i = columnOf(xMin); i <= columnOf(xMax); ++i) {
            if (!reached.cells[size_t(index(i, j))]) continue;
            const float x = std::clamp(cellX(i) + kCell / 2.0f, xMin, xMax);
            const float y = std::clamp(cellY(j) + kCell / 2.0f, yMin, yMax);
            if (x >= cellX(i) && x <= cellX(i) + kCell && y >= cellY(j) && y <= cellY(j) + kCell) feet.push_back({x, y});
        }
    return feet;
}

bool ReachGrid::dropsThrough(const Reached& reached, const Rect& within) const
{
    for (int32_t j = rowOf(within.y); j < std::min(rows_ - 1, rowOf(within.bottom()) + 1); ++j)
        for (int32_t i = columnOf(within.x); i <= columnOf(within.right()); ++i) {
            const size_t   n = size_t(index(i, j));
            const Surface& s = surface_[n];
            if (reached.cells[n] && s.oneWay && !s.solidFloor && !blocked_[size_t(index(i, j + 1))]) return true;
        }
    return false;
}

const Solid* ReachGrid::landing(Vec2 feet, const Rect& bounds, Vec2& rest) const
{
    const Solid* best = nullptr;
    float        top  = bounds.bottom();
    for (const auto& solid : world_.solids()) {
        if (!carriesPlayer(*solid)) continue;
        const Rect& r = solid->rect();
        if (r.right() <= feet.x - kHalfWidth || r.x >= feet.x + kHalfWidth) continue;
        const float y = solid->isSloped() ? solid->surfaceYAt(feet.x) : r.y;
        if (y < feet.y || y > top) continue;
        best = solid.get();
        top  = y;
    }
    if (best) rest = Vec2(feet.x, top);
    return best;
}

ReachGrid::Side ReachGrid::sideOf(const Reached& reached, const Rect& place) const
{
    bool above = false, below = false;
    for (int32_t i = columnOf(place.x - kHalfWidth); i <= columnOf(place.right() + kHalfWidth); ++i)
        for (int32_t j = 0; j < rows_; ++j) {
            if (!reached.cells[size_t(index(i, j))]) continue;
            // The box of the cell's highest feet is below the place, or its lowest above it.
            if (cellY(j) - kHeight > place.bottom()) above = true;
            else if (cellY(j) + kCell < place.y) below = true;
        }
    if (above && !below) return Side::Above;
    if (below && !above) return Side::Below;
    return Side::Apart;
}

bool ReachGrid::standsOn(const Reached& reached, const Solid* solid) const
{
    for (size_t n = 0; n < standOn_.size(); ++n)
        if (reached.cells[n] && standOn_[n] == solid) return true;
    return false;
}

const Solid* ReachGrid::sunkInto(Vec2 feet, float& depth) const
{
    const Rect box(feet.x - kHalfWidth, feet.y - kHeight, 2.0f * kHalfWidth, kHeight);
    for (const Solid* solid : blockers_) {
        const Rect& r = solid->rect();
        if (!overlapsStrictly(box, r) || r.y >= feet.y) continue;
        depth = std::min(box.bottom(), r.bottom()) - std::max(box.y, r.y);
        return solid;
    }
    return nullptr;
}

} // namespace levelcheck
