#pragma once
// The scene tests' rig: the sample data's tables and palette, plus a small atlas
// and background layouts of our own written into a temporary folder, behind
// theAssetStore, drawn through a recording device; an empty world whose camera
// shows 1920 x 1080 world units around a chosen centre; and helpers that read
// the recorded frame back as the sequence of tints it drew.
//
// Tags: test items draw in Colour{tag, 7, 77, 255}, so a frame reads back as
// the tags in drawing order (runs of one tag count once).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/FxParticle.h"
#include "game/level/GameWorld.h"
#include "game/objects/Brush.h"
#include "game/world/Entity.h"
#include "game/world/Solid.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/TestSupport.h"

namespace scene_test {

constexpr float   kStep = 1.0f / 60.0f;
constexpr uint8_t kTagG = 7, kTagB = 77;

inline Colour tagColour(int tag) { return Colour{uint8_t(tag), kTagG, kTagB, 255}; }

// Regions of the fixture atlas: "tile" is one 40-unit tile at 3 texels a
// unit, "prop" 100 x 50 units, "piece" a background image.
const std::vector<asset_fixtures::FixtureImage>& fixtureImages();

// Layout files "<name>.json" with one region each, placed at (x, y) screen units
// (y down) with the given size.
struct FixtureLayout {
    std::string name;
    std::string region;
    float       x, y, w, h;
};
std::string skinFile(const std::vector<FixtureLayout>& regions);

// An entity drawn as a tagged box in the passes its bits name; it notes every
// renderInLayer call.
class TagEntity : public Entity {
public:
    TagEntity(GameWorld* world, Vec2 at, int32_t passes, int tag)
        : Entity(world, at, 20.0f, 20.0f), passes(passes), tag(tag)
    {
    }
    EntityKind typeId() const override { return kKindSceneProp; }
    int32_t    renderLayers() const override { return passes; }
    bool       isFrozen() const override { return true; }
    void       render(SpriteBatch& batch) override { batch.fillRect(collisionBox(), tagColour(tag)); }
    void       renderInLayer(SpriteBatch&, int32_t pass) override { layerCalls.push_back(pass); }

    int32_t              passes;
    int                  tag;
    std::vector<int32_t> layerCalls;
};

// A solid that draws each of its six passes as a tagged box: tag firstTag + pass.
class TagSolid : public Solid {
public:
    TagSolid(GameWorld* world, Rect r, int firstTag) : Solid(world, r), firstTag(firstTag) {}
    SolidKind typeId() const override { return kSolidBasic; }
    int32_t   slopeKind() const override { return kSlopeFlat; }
    bool      isOneWay() const override { return false; }
    void      render(SpriteBatch& batch, int32_t pass) override { batch.fillRect(rect(), tagColour(firstTag + pass)); }

    int firstTag;
};

// A particle drawn as a tagged box.
class TagParticle : public FxParticle {
public:
    TagParticle(Rect box, int tag) : FxParticle(0.0f, 10.0f), box(box), tag(tag) {}
    void draw(SpriteBatch& batch, const FxValues&, float) override { batch.fillRect(box, tagColour(tag)); }

    Rect box;
    int  tag;
};

// A drawn quad (six vertices): its extent and whether it was blended.
struct DrawnQuad {
    Rect rect;
    bool blended;
    bool operator==(const DrawnQuad& o) const { return rect == o.rect && blended == o.blended; }
};
std::vector<DrawnQuad> drawnQuads(const RecordingRenderDevice& device);
bool                   has(const std::vector<DrawnQuad>& quads, const DrawnQuad& q);

class SceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void        SetUp() override;
    void        TearDown() override;

    // The camera shows 1920 x 1080 units centred on centre (zoom 1, no bounds).
    void lookAt(Vec2 centre);
    // A plain solid with the outline and icing keys a test sets afterwards.
    SolidBasic* basic(Rect r, int32_t palette = -1, bool oneWay = false, bool slope = false, bool slopeFlip = false);
    Brush*      brush(Vec2 at, const std::string& layer, const std::string& region = "tile");
    // Draws with renderBackground or, under no transform, renderWorld, and reads the frame back.
    std::vector<BatchVertex> frameVertices(const std::function<void(SpriteBatch&)>& draw);
    // The tags of a frame in drawing order, runs counted once; -1 stands for
    // an untagged colour, -(100 + alpha) for black (the veil).
    std::vector<int> frameTags(const std::function<void(SpriteBatch&)>& draw);

    static RecordingRenderDevice&        device();
    static std::unique_ptr<SpriteBatch>& batch();
    static std::unique_ptr<AssetStore>&  store();

    std::unique_ptr<GameWorld> world;
};

} // namespace scene_test
