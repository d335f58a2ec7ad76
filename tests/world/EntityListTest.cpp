// The entity list under removal and addition during its own update, and the
// handles and ids of entities whose blocks are taken again.

#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"

using namespace world_test;

namespace {

// Counts deletions, to see when the list frees what was removed.
class Counted : public Probe {
public:
    Counted(GameWorld* w, int* deleted) : Probe(w, {}), deleted_(deleted) { gravity = false; }
    ~Counted() override { ++*deleted_; }

private:
    int* deleted_;
};

} // namespace

TEST_F(WorldTest, RemovalsDuringTheUpdateSkipNoEntityAndDeleteAfterThePass)
{
    struct Case {
        const char* what;
        int         remover;   // index of the entity that removes during its update
        int         removed;   // index it removes
    };
    const Case cases[] = {{"itself", 1, 1}, {"an earlier one", 2, 0}, {"a later one", 1, 3}};
    for (const Case& c : cases) {
        EntityList list;
        int        deleted = 0;
        int        runs[5] = {};
        std::vector<Counted*> all;
        for (int i = 0; i < 5; ++i) {
            all.push_back(new Counted(&world, &deleted));
            all.back()->onUpdate = [&runs, i](Probe&) { ++runs[i]; };
            list.add(all.back());
        }
        Counted* victim = all[size_t(c.removed)];
        all[size_t(c.remover)]->onUpdate = [victim, &deleted, &runs, c](Probe&) {
            ++runs[c.remover];
            victim->remove();
            EXPECT_EQ(deleted, 0) << "deleted during the pass";
        };
        list.update(kStep);
        for (int i = 0; i < 5; ++i) {
            // A later victim is gone before its turn; everything else ran exactly once.
            const bool skipped = i == c.removed && c.removed > c.remover;
            EXPECT_EQ(runs[i], skipped ? 0 : 1) << c.what << ": entity " << i;
        }
        EXPECT_EQ(deleted, 1) << c.what;
        EXPECT_EQ(list.size(), 4u);
    }
}

TEST_F(WorldTest, EntitiesAddedDuringTheUpdateRunInTheSamePass)
{
    EntityList list;
    Probe*     first = new Probe(&world, {});
    Probe*     added = new Probe(&world, {});
    first->onUpdate = [&list, added](Probe& self) {
        if (self.updates == 1) list.add(added);
    };
    list.add(first);
    list.update(kStep);
    EXPECT_EQ(added->updates, 1);
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(WorldTest, FindForgetsRemovedEntitiesAndHandlesFollowIt)
{
    Probe*          p = probe({});
    const int64_t   id = p->id();
    const EntityRef ref = EntityRef::to(p);
    EXPECT_EQ(world.entities().find(id), p);
    EXPECT_EQ(ref.get(), p);
    p->remove();
    EXPECT_TRUE(p->isRemoved()); // still readable until the list's update ends
    EXPECT_EQ(world.entities().find(id), nullptr);
    EXPECT_EQ(ref.get(), nullptr);
    p->remove(); // no longer in its list: only the flag and the hook
    steps(1);
    EXPECT_EQ(world.entities().size(), 0u);
    EXPECT_EQ(EntityRef().get(), nullptr);
}

TEST_F(WorldTest, ADroppedEntitysBlockGoesToTheNextOneAndItsHandleStaysEmpty)
{
    Probe*          shot = probe({});
    const EntityRef old = EntityRef::to(shot);
    const void*     block = shot;
    shot->remove();
    steps(1); // deleted at the end of the pass
    Probe* next = probe({});
    EXPECT_EQ(static_cast<const void*>(next), block) << "the block is taken again";
    EXPECT_NE(next->id(), old.id);
    EXPECT_EQ(old.get(), nullptr) << "a handle knows the id, not the place";
    EXPECT_EQ(world.entities().find(old.id), nullptr);
    EXPECT_EQ(EntityRef::to(next).get(), next);
}

TEST_F(WorldTest, MoveToHandsOverWithoutDeleting)
{
    Probe* a = probe({});
    Probe* b = probe({});
    world.entities().moveTo(a, world.dormant());
    EXPECT_EQ(a->ownerList(), &world.dormant());
    EXPECT_EQ(world.dormant().find(a->id()), a);
    EXPECT_EQ(world.entities().find(a->id()), nullptr);
    EXPECT_EQ(world.entities().indexOf(b), 0);
    steps(1); // nothing parked: a stays alive in the dormant list
    EXPECT_EQ(world.dormant().size(), 1u);
    EXPECT_EQ(a->updates, 0);
    EXPECT_EQ(b->updates, 1);
}
