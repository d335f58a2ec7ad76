#pragma once
// The graph flying enemies find their way on: the level's fly zones cut into
// cells of at most 60 x 60, each cell linked to the cells that touch it
// (within 2 units, corners included) and to itself. The world builds it once
// at the level start, after the solids exist; the enemies ask for the next
// cell towards a point or another entity, a random neighbouring cell, or a
// cell at a given path distance.
//
// Every query runs a shortest-path search over the cells (the open cells kept
// in a heap) until the goal's path is final, so levels keep their fly zones small. The search
// scratch lives in the nodes and the graph, so the graph is for one thread. A
// level without fly zones answers every query with false.

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"

class Entity;
class IWorld;
class SpriteBatch;

inline constexpr float kNavCellMax     = 60.0f;    // world units, the largest cell side
inline constexpr float kNavReach       = 2.0f;     // cells this close are neighbours
inline constexpr float kNavUnreached   = 9999999.0f;
inline constexpr float kNavProbeSquare = 8.0f;     // the square a point is looked up by
inline constexpr int32_t kNavSightMask = 9;        // solids that block a cell from view

struct NavNode {
    Rect                  rect;
    std::vector<NavNode*> neighbours; // the node itself among them
    std::vector<float>    costs;      // distance of the centres, one per neighbour
    // Scratch of the last search.
    float    distance = kNavUnreached;
    NavNode* previous = nullptr;
    bool     open     = false;
};

class NavGraph {
public:
    explicit NavGraph(IWorld* world) : world_(world) {}
    NavGraph(const NavGraph&) = delete;
    NavGraph& operator=(const NavGraph&) = delete;

    // Cells from the world's fly zones (solid order), split, then linked.
    void     build();
    // Cells from the given rects (tests and benchmarks; the world passes its fly zones).
    void     buildFromRects(const std::vector<Rect>& zones);

    // The cell for a query rect: the nearest cell meeting it, else the nearest
    // in sight of its centre, else the nearest; null without cells.
    NavNode* nodeNear(const Rect& query);
    // Fills distance and previous of every node from the given one.
    void     shortestPaths(NavNode* from);
    // The first cell after from on the shortest path to to; false when to is
    // from or cannot be reached.
    bool     nextCellOnPath(NavNode* from, NavNode* to, Rect& out, SpriteBatch* debug = nullptr);
    bool     pathBetween(const Entity& a, const Entity& b, Rect& out, SpriteBatch* debug = nullptr);
    bool     pathTo(const Entity& entity, Vec2 point, Rect& out, SpriteBatch* debug = nullptr);
    // A random neighbour of the entity's cell (the cell itself can come out);
    // the zero rect without cells.
    Rect     randomNeighbour(const Entity& entity);
    // The cell whose path distance from the point's cell is nearest to d.
    bool     nodeNearestX(const Entity& entity, Vec2 point, float d, Rect& out);

    const std::vector<NavNode>& nodes() const { return nodes_; }
    bool                        empty() const { return nodes_.empty(); }

private:
    struct OpenEntry {
        float   distance;
        int32_t index;
    };
    // The heap's order: the least distance on top, the first node on a tie.
    static bool openLater(const OpenEntry& a, const OpenEntry& b)
    {
        return a.distance > b.distance || (a.distance == b.distance && a.index > b.index);
    }

    void splitCells();
    void link();
    // Dijkstra from one node; with until, it stops once that node's path is final.
    void     search(NavNode* from, const NavNode* until);
    NavNode* nearestInSight(Vec2 c);

    IWorld*                world_; // not owned; null for a graph built from rects alone
    std::vector<NavNode>   nodes_; // never resized after link(): neighbours point into it
    std::vector<OpenEntry> open_;  // the search's heap, kept between searches
    std::vector<OpenEntry> byDistance_; // nearestInSight's heap of cells by distance
};
