/*
 * Builds a complete asset environment on disk for each test, loads it through the real store and
 * hands back the vertices that drawing produced. SetUp writes the palette and atlas into a
 * temporary folder before the store reads them, and swaps the global store pointer, which TearDown
 * puts back. Sprites go into the batch, a flush passes them to the recording device, and drawn()
 * collects them from there until clearBatch() empties it. Batch, store and device refer to one
 * another, so the order of creation and release matters.
 */
#include "tests/fx/FxTestAssets.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/skeleton/SkeletonFixture.h"

using asset_fixtures::FixtureImage;

// Rectangles must stay inside the 512 x 512 atlas and should not overlap. Several sizes are relied
// on by tests, such as 64 x 16 for fx_hitspark and 32 x 32 for the dust frames.
std::vector<FixtureImage> FxTestAssets::defaultRegions()
{
    std::vector<FixtureImage> regions = {
        {"fx_circle", 0, 0, 64, 64},     {"fx_hitspark", 64, 0, 64, 16}, {"fx_vline", 128, 0, 16, 64},
        {"fx_sparkle", 144, 0, 32, 32},  {"fx_playerKill_skull", 176, 0, 64, 64},
        {"hud_icon", 240, 0, 40, 40},    {"bar", 280, 0, 100, 20},       {"ring", 384, 0, 80, 80},
        {"frame", 0, 400, 120, 24},      {"fx_enemy_warning", 128, 400, 32, 32},
        {"ability_rays", 160, 400, 64, 64}, {"body", 224, 400, 10, 20}, {"body_red", 224, 430, 12, 24},
        {"arm", 240, 400, 4, 2},
    };
    // Sequences: six frames of dust, three of confetti, two of a spike glint.
    for (int i = 0; i < 6; ++i) regions.push_back({"fx_dust" + std::to_string(i), 32 * i, 64, 32, 32});
    // Frames are numbered from 0 and found through the name without its number, so a gap or a
    // different base would break the sequence.
    for (int i = 0; i < 3; ++i) regions.push_back({"fx_confetti_" + std::to_string(i), 32 * i, 96, 16, 16});
    for (int i = 0; i < 2; ++i) regions.push_back({"fx_trap_spikes_" + std::to_string(i), 32 * i, 128, 16, 16});
    // Two frames of each sequence the world's spawns build by hand or emit.
    const char* sequences[] = {"fx_explosion1_", "fx_explosion2_", "fx_explosion3_", "fx_bulletHit", "fx_flame_",
                               "fx_enemybullet_trail", "fx_dustTrail_", "fx_dodovSparkles_",
                               "fx_player_hitImpact_base_", "fx_player_hitImpact_main_small_",
                               "fx_player_hitImpact_main_normal_", "fx_player_hitImpact_main_big_",
                               "fx_player_hitImpact_splash_", "fx_player_shoot_flash_", "fx_jumpHover_halo_",
                               "fx_playerKill_ring_", "fx_playerKill_sparkles_", "fx_player_boost_",
                               "fx_healthUpSparkles_", "fx_dashportal_", "hud_super_sparkles"};
    // Each base takes a column 16 wide, with its two frames at y 160 and 176. The 21 bases end at
    // x = 336, inside the atlas; a third frame would cover y 192 to 208 and run into the row at
    // 200.
    int x = 0;
    for (const char* base : sequences) {
        for (int i = 0; i < 2; ++i) regions.push_back({base + std::to_string(i), x, 160 + 16 * i, 16, 16});
        x += 16;
    }
    regions.push_back({"fx_chargeLine", 0, 200, 48, 8});
    regions.push_back({"powerup_health_max", 48, 200, 32, 32});
    regions.push_back({"fx_enemyBullet_fired", 80, 200, 32, 32});
    regions.push_back({"fx_pokey_kill", 112, 200, 32, 32});
    regions.push_back({"playerbullet1", 144, 200, 64, 24});
    return regions;
}

// Holds entries without a root element, which SetUp adds around them. Colours are hexadecimal, so
// 808080 loads as (128, 128, 128), the value the dust tests expect.
std::string FxTestAssets::defaultPalette()
{
    return R"(<item name="fx_dust" colour="808080"/>
<item name="fx_enemySpawn_major" colour="20c0ff"/>
<item name="fx_enemySpawn_minor" colour="a0ff40"/>
<list name="fx_confetti"><item colour="ff0000"/><item colour="00ff00"/><item colour="0000ff"/></list>
<list name="trap_spikes_idle"><item colour="ffff00"/><item colour="ff00ff"/></list>
<list name="fx_explode_spark"><item colour="ff8000"/><item colour="ffff00"/></list>
<list name="fx_enemyBullet_trail"><item colour="ff00ff"/><item colour="8000ff"/></list>
<list name="fx_playerSpecial_trail"><item colour="00ffff"/><item colour="0080ff"/></list>
<list name="fx_playerBullet_hit"><item colour="00ff00"/><item colour="ffff00"/><item colour="ff0000"/></list>
<list name="fx_player_hitImpact_ring"><item colour="ffffff"/><item colour="ffff80"/></list>
<list name="fx_playerDash_trail"><item colour="ffffff"/><item colour="0000ff"/></list>
<list name="fx_player_boost_jumppad"><item colour="00ff80"/><item colour="80ff80"/></list>
<list name="fx_player_boost_dashpad"><item colour="0080ff"/><item colour="80c0ff"/></list>
<list name="fx_playerKill_sparkles"><item colour="ff0000"/><item colour="ffff00"/></list>
<list name="powerup_healthup_sparkles"><item colour="ff0080"/><item colour="ffffff"/></list>
<item name="fx_enemyCharge0" colour="000000"/>
<item name="fx_enemyCharge1" colour="ffffff"/>
<item name="fx_enemyBullet_hit" colour="ff8080"/>
<item name="fx_enemyBullet_fired" colour="ffc0ff"/>
<item name="fx_enemyWarning" colour="ff0000"/>
<item name="fx_jumpHover_halo" colour="c0f0ff"/>
<item name="fx_healthup_rays" colour="ffe080"/>
<item name="fx_levelclear_rays" colour="ffe0e0"/>
<item name="hud_super_ray" colour="fff0a0"/>
<item name="trap_dashportal_fx" colour="8040ff"/>
<item name="hud_special_full" colour="00ff00"/>
<item name="hud_special_half" colour="008000"/>
<item name="hud_special_active" colour="ff0000"/>
)";
}

void FxTestAssets::SetUp()
{
    setRenderDevice(&device);
    setDataFolders(dir.path());
    dir.write("data/gfx/palette/palette.xml", "<palette>" + defaultPalette() + "</palette>");
    // Writing a placeholder makes the layout folder exist even for tests that add no layout.
    dir.write("data/gfx/hud/.keep", "");
    asset_fixtures::writeAtlas(dir.path() + "/data/gfx/fxtest", 512, 512, defaultRegions());
    // The batch comes first because the store receives a raw pointer to it.
    batch = std::make_unique<SpriteBatch>(30000);
    store = std::make_unique<AssetStore>(batch.get());
    previousStore = theAssetStore;
    theAssetStore = store.get();
    store->addAtlas("fxtest", dir.path() + "/data/gfx/fxtest", true);
    store->loadData();
    // Restarts the random sequence for each test, so drawn counts, colours and angles do not
    // depend on which tests ran before.
    seedRandomWith(12345);
}

void FxTestAssets::TearDown()
{
    // The global pointer is restored before the store is destroyed, so it does not dangle. The
    // store then goes before the batch it points to, and the device, a member of the fixture, is
    // detached last.
    theAssetStore = previousStore;
    store.reset();
    batch.reset();
    setRenderDevice(nullptr);
}

void FxTestAssets::writeHudLayout(const std::string& name, const std::string& xml)
{
    dir.write("data/gfx/hud/" + name + ".xml", xml);
    reloadData();
}

void FxTestAssets::reloadData() { store->loadData(); }

std::vector<BatchVertex> FxTestAssets::drawn()
{
    // Vertices still pending in the batch are not in the device's list yet, so they have to be
    // flushed before reading. Nothing is cleared, so a second call returns the same vertices plus
    // whatever was drawn since.
    batch->flushPending();
    std::vector<BatchVertex> vertices;
    for (const auto& draw : device.draws) vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
    return vertices;
}

void FxTestAssets::clearBatch()
{
    // Flushing first empties the batch as well; otherwise sprites still pending would turn up in
    // the next drawn().
    batch->flushPending();
    device.clear();
}

std::unique_ptr<skel::SkeletonData> FxTestAssets::fixtureSkeleton()
{
    // Loader and reader are locals that end with this call; only the skeleton data passes to the
    // caller, who owns it.
    RegionAttachmentLoader loader("");
    skel::SkeletonJson     reader(loader);
    return reader.readSkeletonData(skeleton_test::kFixtureJson, "fixture");
}
