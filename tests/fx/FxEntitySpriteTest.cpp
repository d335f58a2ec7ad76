// Afterimages: a frozen copy of the entity's pose that outlives the entity and
// tints from one colour to another.

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "game/fx/FxEntitySprite.h"
#include "game/fx/FxPool.h"
#include "game/world/EntityList.h"
#include "tests/fx/FxTestAssets.h"

namespace {

// Minimal entity that gains a skeleton only when a test sets one, so the same class serves both
// the posed and the empty case.
class Posed : public Entity {
public:
    explicit Posed(Vec2 p) : Entity(nullptr, p, 20, 40) {}
    EntityKind typeId() const override { return kCategoryPlayer; }
    int32_t    renderLayers() const override { return 1; }
};

class FxEntitySpriteTest : public FxTestAssets {};

} // namespace

TEST_F(FxEntitySpriteTest, KeepsThePoseOfItsMomentAndOutlivesTheEntity)
{
    // Declared before the list and the pool so that it is destroyed after them; the entity's
    // skeleton is given just a raw pointer to it.
    const auto data = fixtureSkeleton();
    ASSERT_TRUE(data);
    EntityList list;
    auto*      entity = new Posed({100, 200});
    list.add(entity);
    entity->setSkeleton(data.get());
    entity->drawMode = DrawMode::masked(colourWhite);
    entity->skeleton->update(0.0f);
    entity->render(*batch);
    const std::vector<BatchVertex> original = drawn();
    ASSERT_FALSE(original.empty());

    // The pose has to be copied in this constructor, because everything about the entity changes
    // before the afterimage is first drawn.
    auto ghost = std::make_unique<FxEntitySprite>(*entity, DrawMode::masked(colourWhite), 0.0f, 0.1f);
    ghost->setVec2(FxTrackName::Position, entity->position);
    ghost->setColours(Colour(255, 0, 0), Colour(0, 0, 255));
    // The pool takes ownership below, so this raw pointer is valid only while the particle lives.
    // The single update of 0.05 stays within its life of 0.1.
    FxEntitySprite* seen = ghost.get();
    FxPool pool(4);
    pool.add(std::move(ghost));

    // The entity turns, moves on and is gone; the afterimage does not follow.
    entity->skeleton->setAnimation("spin", false);
    entity->skeleton->update(0.5f);
    entity->position = {400, 0};
    entity->remove();
    list.update(1.0f / 60.0f);

    clearBatch();
    pool.update(0.05f);
    pool.draw(*batch);
    const std::vector<BatchVertex> ghostly = drawn();
    ASSERT_EQ(ghostly.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i) {
        EXPECT_NEAR(ghostly[i].x, original[i].x, 1e-3f) << i;
        EXPECT_NEAR(ghostly[i].y, original[i].y, 1e-3f) << i;
    }
    // Read after the draw, since the tint depends on progress: 0.05 of 0.1 is t = 0.5, halfway
    // from red to blue.
    EXPECT_EQ(seen->drawMode.colour, Colour::lerp(Colour(255, 0, 0), Colour(0, 0, 255), 0.5f));
}

TEST_F(FxEntitySpriteTest, EntityWithoutSkeletonGivesAnEmptyAfterimage)
{
    Posed bare({0, 0});
    FxEntitySprite ghost(bare, DrawMode(), 0.0f, 0.1f);
    EXPECT_FALSE(ghost.hasPose());
    FxValues values;
    // No pool is involved here, so the values must be evaluated by hand before they are passed to
    // the draw.
    ghost.evaluate(0.5f, values);
    ghost.draw(*batch, values, 0.5f);
    EXPECT_TRUE(drawn().empty());
}
