#include "game/world/NavGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/world/Entity.h"
#include "game/world/IWorld.h"

namespace {

// More cells than this would make every query crawl (each costs the square of
// the count): a level whose fly zones need more keeps its cells larger.
constexpr size_t kMaxCells = 4096;
constexpr Colour kPathColour{80, 240, 255, 255};

float squaredDistance(Vec2 a, Vec2 b)
{
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The node of the list nearest the point by centre; the first on ties.
template <typename Accept>
NavNode* nearest(std::vector<NavNode>& nodes, Vec2 c, Accept accept)
{
    NavNode* best     = nullptr;
    float    bestDist = 0.0f;
    for (NavNode& node : nodes) {
        if (!accept(node)) continue;
        const float d = squaredDistance(node.rect.centre(), c);
        if (!best || d < bestDist) {
            best     = &node;
            bestDist = d;
        }
    }
    return best;
}

} // namespace

void NavGraph::build()
{
    std::vector<Rect> zones;
    if (world_)
        for (Solid* zone : solidsOfKind(*world_, kSolidFlyZone)) zones.push_back(zone->rect());
    buildFromRects(zones);
}

void NavGraph::buildFromRects(const std::vector<Rect>& zones)
{
    nodes_.clear();
    nodes_.reserve(zones.size());
    for (const Rect& zone : zones) {
        NavNode node;
        node.rect = zone;
        nodes_.push_back(node);
    }
    splitCells();
    // Only now: the neighbours point into the vector, which must not move again.
    link();
}

// Passes over the list until one splits nothing: a cell too wide is replaced
// by its two halves at the end of the list (too high likewise), and the scan
// steps on past the cell that moved up into its place.
void NavGraph::splitCells()
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const Rect r = nodes_[i].rect;
            Rect       first;
            Rect       second;
            if (r.w > kNavCellMax) {
                first  = Rect(r.x, r.y, r.w / 2.0f, r.h);
                second = Rect(r.x + r.w / 2.0f, r.y, r.w / 2.0f, r.h);
            } else if (r.h > kNavCellMax) {
                first  = Rect(r.x, r.y, r.w, r.h / 2.0f);
                second = Rect(r.x, r.y + r.h / 2.0f, r.w, r.h / 2.0f);
            } else {
                continue;
            }
            if (nodes_.size() + 1 > kMaxCells) {
                logError("Level %s: the fly zones need more than %zu navigation cells; the rest stay larger",
                         world_ ? world_->levelName().c_str() : "(none)", kMaxCells);
                return;
            }
            nodes_.erase(nodes_.begin() + std::ptrdiff_t(i));
            nodes_.push_back(NavNode{first, {}, {}});
            nodes_.push_back(NavNode{second, {}, {}});
            changed = true;
        }
    }
}

void NavGraph::link()
{
    auto addNeighbour = [](NavNode& a, NavNode& b) {
        for (const NavNode* n : a.neighbours)
            if (n == &b) return;
        a.neighbours.push_back(&b);
        a.costs.push_back((a.rect.centre() - b.rect.centre()).length());
    };
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Rect grown = nodes_[i].rect.inflated(kNavReach);
        for (size_t j = i; j < nodes_.size(); ++j) {
            if (!grown.intersects(nodes_[j].rect)) continue;
            addNeighbour(nodes_[i], nodes_[j]);
            addNeighbour(nodes_[j], nodes_[i]);
        }
    }
}

NavNode* NavGraph::nodeNear(const Rect& query)
{
    const Vec2 c = query.centre();
    if (NavNode* n = nearest(nodes_, c, [&](const NavNode& node) { return node.rect.intersects(query); })) return n;
    if (world_) {
        if (NavNode* n = nearestInSight(c)) return n;
    }
    return nearest(nodes_, c, [](const NavNode&) { return true; });
}

// The nearest cell in sight, first on ties, as nearest() would pick it; but
// the cells are tried nearest first, so a point outside the cells (the player
// under a fly zone, asked for by every flier) casts a ray or two, not one per cell.
NavNode* NavGraph::nearestInSight(Vec2 c)
{
    auto inSight = [&](const NavNode& node) { return !raycastSolids(*world_, c, node.rect.centre(), kNavSightMask).hit; };
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return nearest(nodes_, c, inSight);
    byDistance_.clear();
    for (size_t i = 0; i < nodes_.size(); ++i)
        byDistance_.push_back({squaredDistance(nodes_[i].rect.centre(), c), int32_t(i)});
    std::make_heap(byDistance_.begin(), byDistance_.end(), openLater);
    while (!byDistance_.empty()) {
        std::pop_heap(byDistance_.begin(), byDistance_.end(), openLater);
        NavNode& node = nodes_[size_t(byDistance_.back().index)];
        byDistance_.pop_back();
        if (inSight(node)) return &node;
    }
    return nullptr;
}

// Dijkstra from one node over the whole graph. The open node taken next is
// the one of least distance, the first in node order on a tie: a heap of
// (distance, index) pairs gives exactly that order, without scanning every
// node for each step. Entries left behind by a shorter path are skipped.
void NavGraph::shortestPaths(NavNode* from) { search(from, nullptr); }

void NavGraph::search(NavNode* from, const NavNode* until)
{
    for (NavNode& node : nodes_) {
        node.distance = kNavUnreached;
        node.previous = nullptr;
        node.open     = true;
    }
    if (!from) return;
    from->distance = 0.0f;
    open_.clear();
    open_.push_back({0.0f, int32_t(from - nodes_.data())});
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), openLater);
        const OpenEntry entry = open_.back();
        open_.pop_back();
        NavNode& current = nodes_[size_t(entry.index)];
        if (!current.open || entry.distance > current.distance) continue;
        current.open = false;
        // A closed node's path never changes again: the one asked for is final.
        if (&current == until) return;
        for (size_t k = 0; k < current.neighbours.size(); ++k) {
            NavNode* s = current.neighbours[k];
            if (!s->open) continue;
            const float t = current.distance + current.costs[k];
            if (s->distance > t) {
                s->distance = t;
                s->previous = &current;
                open_.push_back({t, int32_t(s - nodes_.data())});
                std::push_heap(open_.begin(), open_.end(), openLater);
            }
        }
    }
}

bool NavGraph::nextCellOnPath(NavNode* from, NavNode* to, Rect& out, SpriteBatch* debug)
{
    if (!from || !to) return false;
    search(from, to);
    for (NavNode* node = to; node->previous; node = node->previous) {
        if (debug) debug->drawLine(node->rect.centre(), node->previous->rect.centre(), kPathColour);
        if (node->previous == from) {
            out = node->rect;
            return true;
        }
    }
    return false;
}

bool NavGraph::pathBetween(const Entity& a, const Entity& b, Rect& out, SpriteBatch* debug)
{
    if (nodes_.empty()) return false;
    NavNode* from = nodeNear(a.collisionBox());
    NavNode* to   = nodeNear(b.collisionBox());
    return nextCellOnPath(from, to, out, debug);
}

bool NavGraph::pathTo(const Entity& entity, Vec2 point, Rect& out, SpriteBatch* debug)
{
    if (nodes_.empty()) return false;
    NavNode* from = nodeNear(entity.collisionBox());
    NavNode* to   = nodeNear(Rect::centredSquare(point, kNavProbeSquare));
    return nextCellOnPath(from, to, out, debug);
}

Rect NavGraph::randomNeighbour(const Entity& entity)
{
    NavNode* node = nodeNear(entity.collisionBox());
    if (!node || node->neighbours.empty()) return Rect();
    return node->neighbours[size_t(randomRaw()) % node->neighbours.size()]->rect;
}

bool NavGraph::nodeNearestX(const Entity& entity, Vec2 point, float d, Rect& out)
{
    (void)entity;
    if (nodes_.empty()) return false;
    shortestPaths(nodeNear(Rect::centredSquare(point, kNavProbeSquare)));
    const NavNode* best     = nullptr;
    float          bestDiff = 0.0f;
    for (const NavNode& node : nodes_) {
        const float diff = std::abs(node.distance - d);
        if (!best || diff < bestDiff) {
            best     = &node;
            bestDiff = diff;
        }
    }
    out = best->rect;
    return true;
}
