// The hit scans' broad phase: the grid answers what a walk of the whole list
// answers, in the list's order, and scans made during the list's update report
// the hits a reference scan over the whole list finds, in the same order,
// while entities move, teleport, change their boxes, come and go.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/ComponentDelegates.h"
#include "game/world/HitGrid.h"
#include "game/world/HitboxComponent.h"
#include "tests/world/WorldFixture.h"

using namespace world_test;

namespace {

// Kinds of four categories, and two no game kind has: one of two categories
// and one of a category beyond the grid's groups; masks of categories and of
// single kinds.
constexpr EntityKind kTwoCategories = makeEntityKind(40, kCategoryEnemy | kCategoryHazard);
constexpr EntityKind kFarCategory = makeEntityKind(41, 0x100);
constexpr EntityKind kKinds[] = {kKindPlayer, kKindGrunt,    kKindBlaster, kKindSpikeball,
                                 kKindBullet, kTwoCategories, kFarCategory};
constexpr EntityKind kMasks[] = {kCategoryPlayer, kCategoryEnemy, kCategoryEnemy | kCategoryHazard,
                                 kCategoryProjectile | kCategoryPlayer, kCategoryHazard | 0x100, kKindGrunt, 0};

EntityKind anyKind() { return kKinds[randomInt(0, int32_t(std::size(kKinds)))]; }
EntityKind anyMask() { return kMasks[randomInt(0, int32_t(std::size(kMasks)))]; }

// A box somewhere around the owner: mostly small, now and then mirrored into
// a negative width, or as wide as the arena.
Rect anyBox()
{
    const float roll = random01();
    if (roll < 0.05f) return {-1500.0f, -10.0f, 3000.0f, 20.0f};
    const Rect r{randomRange(-60.0f, 30.0f), randomRange(-60.0f, 30.0f), randomRange(0.0f, 70.0f), randomRange(0.0f, 70.0f)};
    return roll < 0.15f ? Rect{r.x + r.w, r.y, -r.w, r.h} : r;
}

int32_t anyFlags()
{
    const int32_t flags[] = {kBoxAttack, kBoxBody, kBoxGuard, kBoxAttack | kBoxBody, kBoxBody | kBoxGuard};
    return flags[randomInt(0, int32_t(std::size(flags)))];
}

// What a scan reported: each target with the number of own boxes it listed.
using Report = std::vector<std::pair<Entity*, int>>;

// An entity whose hit box has random boxes, kinds and masks; it reports what it hits.
class Brawler : public Probe, public HitboxDelegate {
public:
    Brawler(IWorld* w, Vec2 at) : Probe(w, at, 24.0f, 24.0f, anyKind())
    {
        gravity = false;
        auto box = std::make_unique<HitboxComponent>(this, this, anyMask(), anyMask(), randomInt(1, 4));
        hits = box.get();
        addComponent(std::move(box));
        reshape();
    }
    void reshape()
    {
        hits->boxes.clear();
        for (int i = randomInt(0, 4); i > 0; --i) hits->boxes.push_back({anyFlags(), anyBox(), i});
        hits->guardFirst = randomBool();
    }
    void onHit(Entity& target, const std::vector<HitBox>& boxes) override { reported.push_back({&target, int(boxes.size())}); }

    HitboxComponent* hits = nullptr;
    Report           reported;
};

bool attackMeets(const Entity& a, const Entity& b, int32_t bit)
{
    for (const HitBox& x : a.hitbox()->boxes) {
        if (!(x.flags & kBoxAttack)) continue;
        for (const HitBox& y : b.hitbox()->boxes)
            if ((y.flags & bit) && x.rect.offsetBy(a.position).intersects(y.rect.offsetBy(b.position))) return true;
    }
    return false;
}

// The hit scan's rules over the whole active list, reporting nothing.
Report referenceScan(const Brawler& self)
{
    const HitboxComponent& own = *self.hits;
    auto pass = [&](int32_t bit) {
        Report     out;
        const Rect bounds = own.worldBounds();
        for (Entity* e : self.world->entities().items()) {
            const HitboxComponent* other = e->hitbox();
            if (e == &self || !e->isOfKind(own.targetMask) || !other || !self.isOfKind(other->attackerMask) ||
                !bounds.intersects(other->worldBounds()))
                continue;
            int listed = 0;
            for (const HitBox& a : own.boxes) {
                if (!(a.flags & kBoxAttack)) continue;
                for (const HitBox& t : other->boxes)
                    if ((t.flags & bit) && a.rect.offsetBy(self.position).intersects(t.rect.offsetBy(e->position))) ++listed;
            }
            if (listed == 0) continue;
            if (other->priority < own.priority && e->isOfKind(own.attackerMask) && self.isOfKind(other->targetMask) &&
                attackMeets(*e, self, bit))
                continue;
            out.push_back({e, listed});
        }
        return out;
    };
    if (own.guardFirst) {
        Report guarded = pass(kBoxGuard);
        if (!guarded.empty()) return guarded;
    }
    return pass(kBoxBody);
}

// The grid's answer walked out over the whole list.
std::vector<Entity*> bruteQuery(const std::vector<Entity*>& list, const Rect& area, EntityKind mask)
{
    std::vector<Entity*> out;
    for (Entity* e : list)
        if (e->hitbox() && e->isOfKind(mask) && area.intersects(e->hitbox()->worldBounds())) out.push_back(e);
    return out;
}

Vec2 anyPlace() { return {randomRange(-1200.0f, 1200.0f), randomRange(-800.0f, 800.0f)}; }

} // namespace

TEST_F(WorldTest, TheHitGridAnswersAsTheWholeListInItsOrder)
{
    for (int i = 0; i < 300; ++i) {
        // A few without a hit box, which the grid never gives.
        if (i % 20 == 0) probe(anyPlace());
        else world.entities().add(new Brawler(&world, anyPlace()));
    }
    // One at the origin with no boxes (its bounds are the zero rect) and one
    // whose bounds are not finite.
    auto* empty = new Brawler(&world, {300.0f, 300.0f});
    empty->hits->boxes.clear();
    world.entities().add(empty);
    auto* lost = new Brawler(&world, {std::numeric_limits<float>::quiet_NaN(), 0.0f});
    world.entities().add(lost);

    HitGrid grid;
    grid.build(world.entities().items());
    std::vector<Entity*> found;
    std::vector<Entity*> dropped;
    auto live = [&] {
        std::vector<Entity*> in;
        for (Entity* e : world.entities().items())
            if (std::find(dropped.begin(), dropped.end(), e) == dropped.end()) in.push_back(e);
        return in;
    };
    auto check = [&](const char* when) {
        const std::vector<Entity*> in = live();
        for (int q = 0; q < 200; ++q) {
            Rect area = q % 50 == 0 ? Rect{-5000.0f, -5000.0f, 10000.0f, 10000.0f} // more cells than the grid files
                                    : Rect{randomRange(-1300.0f, 1300.0f), randomRange(-900.0f, 900.0f),
                                           randomRange(0.0f, 300.0f), randomRange(0.0f, 300.0f)};
            if (q % 7 == 0) area = {area.x + area.w, area.y, -area.w, area.h};
            // Exactly on the cell lines: touching edges count as meeting.
            if (q % 11 == 0) area = {HitGrid::kCellSize * float(randomInt(-8, 8)), area.y, 0.0f, area.h};
            const EntityKind mask = anyMask();
            grid.query(area, mask, found);
            ASSERT_EQ(found, bruteQuery(in, area, mask)) << when << ", query " << q;
        }
    };
    check("as built");

    // Entities move by a step's worth or far, and get new boxes: each refiled.
    for (Entity* e : world.entities().items()) {
        auto* b = dynamic_cast<Brawler*>(e);
        if (!b || b == lost) continue;
        if (randomInt(0, 4) == 0) b->position = anyPlace();
        else b->position += randomDirection() * randomRange(0.0f, 20.0f);
        if (randomInt(0, 5) == 0) b->reshape();
        grid.refile(*b);
    }
    check("after the moves");

    // Some leave; new ones come, and their maker moves them before their first update.
    for (int i = 0; i < 40; ++i) {
        Entity* gone = world.entities().at(size_t(randomInt(0, int32_t(world.entities().size()))));
        if (std::find(dropped.begin(), dropped.end(), gone) != dropped.end()) continue;
        grid.drop(*gone);
        dropped.push_back(gone);
    }
    std::vector<Brawler*> born;
    for (int i = 0; i < 30; ++i) {
        born.push_back(new Brawler(&world, anyPlace()));
        world.entities().add(born.back());
        grid.addNew(*born.back());
        born.back()->position += Vec2(randomRange(-200.0f, 200.0f), 0.0f);
    }
    check("after leaving and coming");
    for (Brawler* b : born) {
        b->position += randomDirection() * 30.0f;
        grid.refile(*b);
    }
    check("after the newcomers' first update");
}

TEST_F(WorldTest, ScansDuringTheUpdateReportWhatTheWholeListWould)
{
    for (int i = 0; i < 160; ++i) world.entities().add(new Brawler(&world, anyPlace() * 0.5f));
    int scans = 0, hits = 0;

    std::function<void(Probe&)> behave = [&](Probe& p) {
        auto& self = static_cast<Brawler&>(p);
        // What a brawler does in its update before it scans: move, teleport,
        // take new boxes, make a newcomer and place it, remove another.
        self.velocity = randomDirection() * randomRange(0.0f, 600.0f);
        const int roll = randomInt(0, 100);
        if (roll < 3) self.position = anyPlace() * 0.5f;
        if (roll >= 3 && roll < 8) self.reshape();
        if (roll >= 8 && roll < 11) {
            auto* made = new Brawler(self.world, self.position);
            made->onUpdate = behave;
            self.world->entities().add(made);
            made->position += randomDirection() * 40.0f;
        }
        if (roll >= 11 && roll < 13) {
            Entity* other = self.world->entities().at(size_t(randomInt(0, int32_t(self.world->entities().size()))));
            if (other != &self) other->remove();
        }
        const Report expected = referenceScan(self);
        self.reported.clear();
        self.hits->scanHits();
        ++scans;
        hits += int(self.reported.size());
        ASSERT_EQ(self.reported, expected) << "scan " << scans;
    };
    for (int step = 0; step < 120; ++step) {
        // Everything scans (the crowd is topped up between steps).
        for (Entity* e : world.entities().items()) static_cast<Brawler*>(e)->onUpdate = behave;
        steps(1);
        ASSERT_FALSE(HasFatalFailure()) << "step " << step;
        // Keep the crowd from thinning out.
        while (world.entities().size() < 120) world.entities().add(new Brawler(&world, anyPlace() * 0.5f));
    }
    EXPECT_GT(scans, 10000);
    EXPECT_GT(hits, 1000); // the arena is crowded enough for the rules to matter
}
