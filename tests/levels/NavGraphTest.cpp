// The flying enemies' graph: cells split from the fly zones, neighbours by
// reach, paths, the cell of a query, path distances, and a level without
// fly zones.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/level/GameWorld.h"
#include "game/world/Entity.h"
#include "game/world/NavGraph.h"
#include "tests/levels/LevelFixture.h"

using namespace level_test;

namespace {

std::vector<Rect> cells(const NavGraph& graph)
{
    std::vector<Rect> out;
    for (const NavNode& node : graph.nodes()) out.push_back(node.rect);
    return out;
}

bool linked(const NavNode& a, const NavNode& b)
{
    return std::find(a.neighbours.begin(), a.neighbours.end(), &b) != a.neighbours.end();
}

// A bare entity of a given box to ask the graph with.
struct Probe : Entity {
    Probe(Vec2 at) : Entity(nullptr, at, 10.0f, 10.0f) {}
    EntityKind typeId() const override { return kKindImpactForceDebug; }
    int32_t    renderLayers() const override { return 0; }
};

} // namespace

TEST(NavGraph, ZonesSplitIntoCellsOfAtMostSixty)
{
    NavGraph wide(nullptr);
    wide.buildFromRects({{0, 0, 200, 50}});
    // Halves go to the end of the list: the right half's halves come first.
    EXPECT_EQ(cells(wide), (std::vector<Rect>{{100, 0, 50, 50}, {150, 0, 50, 50}, {0, 0, 50, 50}, {50, 0, 50, 50}}));

    NavGraph tall(nullptr);
    tall.buildFromRects({{0, 0, 100, 130}});
    ASSERT_EQ(tall.nodes().size(), 8u);
    for (const Rect& r : cells(tall)) {
        EXPECT_FLOAT_EQ(r.w, 50.0f);
        EXPECT_FLOAT_EQ(r.h, 32.5f);
    }
    // The halves go to the end of the list and the scan steps past the cell
    // that moved up into the split one's place, so the order is the passes'.
    EXPECT_EQ(tall.nodes().front().rect, Rect(50, 65, 50, 32.5f));
    EXPECT_EQ(tall.nodes().back().rect, Rect(0, 97.5f, 50, 32.5f));

    NavGraph small(nullptr);
    small.buildFromRects({{10, 10, 60, 60}, {200, 0, 0, 0}});
    EXPECT_EQ(cells(small), (std::vector<Rect>{{10, 10, 60, 60}, {200, 0, 0, 0}}));
}

TEST(NavGraph, NeighboursAreCellsWithinReachAndEachCellItself)
{
    NavGraph graph(nullptr);
    // a and b share an edge; c touches b only at a corner; d is 3 units from c.
    graph.buildFromRects({{0, 0, 50, 50}, {50, 0, 50, 50}, {100, 50, 50, 50}, {153, 50, 50, 50}});
    const std::vector<NavNode>& n = graph.nodes();
    ASSERT_EQ(n.size(), 4u);
    EXPECT_TRUE(linked(n[0], n[1]) && linked(n[1], n[0]));
    EXPECT_TRUE(linked(n[1], n[2]) && linked(n[2], n[1]));
    EXPECT_FALSE(linked(n[2], n[3]));
    EXPECT_FALSE(linked(n[0], n[2]));
    for (const NavNode& node : n) {
        const auto self = std::find(node.neighbours.begin(), node.neighbours.end(), &node);
        ASSERT_NE(self, node.neighbours.end());
        EXPECT_FLOAT_EQ(node.costs[size_t(self - node.neighbours.begin())], 0.0f);
        EXPECT_EQ(std::count(node.neighbours.begin(), node.neighbours.end(), &node), 1);
    }
    EXPECT_FLOAT_EQ(n[0].costs[1], 50.0f);
}

TEST(NavGraph, PathsGiveTheNextCellOrFalse)
{
    NavGraph graph(nullptr);
    // An L of cells: a row along the top, then down the right; a separate island.
    graph.buildFromRects({{0, 0, 240, 60}, {180, 60, 60, 120}, {600, 0, 60, 60}});
    Probe start({30, 30});
    Probe corner({210, 150});
    Probe island({630, 30});
    Rect  next;
    ASSERT_TRUE(graph.pathBetween(start, corner, next));
    EXPECT_EQ(next, Rect(60, 0, 60, 60)); // the next cell along the top row
    EXPECT_FALSE(graph.pathBetween(start, start, next));
    EXPECT_FALSE(graph.pathBetween(start, island, next));
    ASSERT_TRUE(graph.pathTo(corner, {30, 30}, next));
    EXPECT_EQ(next, Rect(180, 60, 60, 60));

    // The cell whose path distance is nearest to d: 120 along the row.
    ASSERT_TRUE(graph.nodeNearestX(corner, {30, 30}, 120.0f, next));
    EXPECT_EQ(next, Rect(120, 0, 60, 60));
    // A random neighbour is the cell itself or one beside it.
    for (int i = 0; i < 20; ++i) {
        const Rect r = graph.randomNeighbour(start);
        EXPECT_TRUE(r == Rect(0, 0, 60, 60) || r == Rect(60, 0, 60, 60)) << r.x;
    }
}

TEST(NavGraph, AQueryOutsideTheCellsTakesTheNearestInSight)
{
    StoreScope   store;
    LevelBuilder b = lastStage("basic");
    b.solid("fly_zone", "near", {500, 100, 40, 40});  // nearer, behind the wall
    b.solid("fly_zone", "far", {300, 100, 40, 40});   // farther, in sight
    b.solid("basic", "wall", {450, 0, 20, 300});
    World w(b.data);
    NavGraph& graph = w.world.navGraph(); // built by the level start
    ASSERT_EQ(graph.nodes().size(), 2u);
    const NavNode* found = graph.nodeNear(Rect::centredSquare({430, 120}, 8));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->rect, Rect(300, 100, 40, 40));
    // Without the wall the nearer one wins.
    NavGraph open(nullptr);
    open.buildFromRects({{500, 100, 40, 40}, {300, 100, 40, 40}});
    EXPECT_EQ(open.nodeNear(Rect::centredSquare({430, 120}, 8))->rect, Rect(500, 100, 40, 40));
    // Cells that meet the query come first: of those, the nearest.
    EXPECT_EQ(open.nodeNear(Rect(330, 100, 300, 10))->rect, Rect(500, 100, 40, 40));
    EXPECT_EQ(open.nodeNear(Rect(0, 130, 335, 400))->rect, Rect(300, 100, 40, 40));
}

TEST(NavGraph, WithoutFlyZonesEveryQueryAnswersFalse)
{
    StoreScope   store;
    World     w(lastStage("basic").data);
    NavGraph& graph = w.world.navGraph();
    EXPECT_TRUE(graph.empty());
    Probe a({10, 10});
    Probe c({500, 10});
    Rect  out(1, 2, 3, 4);
    EXPECT_FALSE(graph.pathBetween(a, c, out));
    EXPECT_FALSE(graph.pathTo(a, {500, 10}, out));
    EXPECT_FALSE(graph.nodeNearestX(a, {500, 10}, 50.0f, out));
    EXPECT_EQ(out, Rect(1, 2, 3, 4));
    EXPECT_EQ(graph.randomNeighbour(a), Rect());
    EXPECT_EQ(graph.nodeNear(Rect(0, 0, 10, 10)), nullptr);
}

// The searches stop early and try cells nearest first; what they answer must
// be what the whole search and the walk over every cell answer, ties included.
TEST(NavGraph, ShortcutsAnswerAsTheWholeSearchAndTheWalkOverEveryCell)
{
    StoreScope   store;
    LevelBuilder b = lastStage("basic");
    // Cells on a grid of 50 (equal distances everywhere), a band with holes,
    // and walls across it that hide some cells from the points below.
    for (int i = 0; i < 12; ++i) b.solid("fly_zone", "z" + std::to_string(i), {float(i * 100), 100, 50, 100});
    b.solid("fly_zone", "band", {0, 250, 1200, 50});
    for (int i = 0; i < 4; ++i) b.solid("basic", "w" + std::to_string(i), {float(150 + i * 300), 320, 20, 200});
    World     w(b.data);
    NavGraph& graph = w.world.navGraph();
    ASSERT_GT(graph.nodes().size(), 40u);
    auto nodeAt = [&](const NavNode* n) { return n ? n->rect : Rect(-1, -1, -1, -1); };

    seedRandomWith(11);
    for (int q = 0; q < 200; ++q) {
        // Below the cells (in sight of some, hidden from others) or among them.
        const Vec2 p(randomRange(-100.0f, 1300.0f), q % 4 == 0 ? randomRange(100.0f, 300.0f) : randomRange(330.0f, 700.0f));
        const Rect query = Rect::centredSquare(p, 8.0f);
        const NavNode* best = nullptr;
        float          bestDist = 0.0f;
        for (int pass = 0; pass < 3 && !best; ++pass) {
            for (const NavNode& n : graph.nodes()) {
                const bool take = pass == 0   ? n.rect.intersects(query)
                                  : pass == 1 ? !raycastSolids(w.world, p, n.rect.centre(), kNavSightMask).hit
                                              : true;
                const Vec2  d = n.rect.centre() - p;
                const float dist = d.x * d.x + d.y * d.y;
                if (take && (!best || dist < bestDist)) best = &n, bestDist = dist;
            }
        }
        EXPECT_EQ(nodeAt(graph.nodeNear(query)), nodeAt(best)) << "query at " << p.x << ", " << p.y;

        // The first cell of the path to another, as the whole search leaves it.
        NavNode* from = const_cast<NavNode*>(&graph.nodes()[size_t(randomInt(0, int32_t(graph.nodes().size())))]);
        NavNode* to = const_cast<NavNode*>(&graph.nodes()[size_t(randomInt(0, int32_t(graph.nodes().size())))]);
        graph.shortestPaths(from);
        Rect expected(-1, -1, -1, -1);
        for (const NavNode* n = to; n->previous; n = n->previous)
            if (n->previous == from) expected = n->rect;
        Rect next(-1, -1, -1, -1);
        graph.nextCellOnPath(from, to, next);
        EXPECT_EQ(next, expected) << "path " << q;
    }
}
