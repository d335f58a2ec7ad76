/*
 * Ties an enum to a constant table through position: the value of an enumerator is the index of
 * its record, so turning one into its string is a single array read with no search. Each record
 * also carries bits saying in which forms the name occurs in the data. Everything is constexpr, so
 * including the header adds no start-up work. The compiler compares the two lengths but not the
 * order, so a change to one list has to be made at the same place in the other.
 */
#pragma once
// The asset names the game's code shares: palette keys and sprite names that
// several parts look up, one table tied to its enum. Code names an asset as
// assetName(AssetName::hud_icon) instead of a string of its own, and the asset
// checker (tools/assetcheck) reads this table, so every name here must be in
// the data in the way its kinds say.

#include <cstdint>
#include <iterator>

// What a name is in the data (bits).
inline constexpr uint8_t kAssetColour = 1;      // one colour of the root palette
inline constexpr uint8_t kAssetColourList = 2;  // a list of colours of the root palette, drawn from at random
// Comes on top of kAssetColour in the table, never in place of it: such a name has the value 5 (1
// + 4), as "sky" does.
inline constexpr uint8_t kAssetWorldColour = 4; // also a colour of each world palette ("world1" to "world4")
// Can stand alone, as for "levelclear_badge_bad", or join the colour bits: "hud_icon" is 9 (8 +
// 1), and "trap_track" is 13 (8 + 4 + 1).
inline constexpr uint8_t kAssetRegion = 8;      // a texture region

// No enumerator has an explicit value, so they run from 0 without gaps, which indexing the table
// relies on. A new one goes before Count; placed in the middle it shifts the values of those after
// it, so the number is not a lasting id, while the string is.
enum class AssetName : int32_t {
    background, trap_dashportal_fx, trap_dashportal_glow, trap_dashportal_glow_active,
    trap_destroywall_fill, trap_destroywall_outline, editor_camera_anchor, editor_safe_area,
    editor_selected, enemy_hitboxActive0, enemy_hitboxActive1, enemy_hitstun,
    enemy_moonwalker_shield, fx_confetti, fx_dust, fx_enemyBullet_eaten,
    fx_enemyBullet_hit, fx_enemyBullet_trail, fx_enemyCharge0, fx_enemyCharge1,
    fx_enemySpawn_major, fx_enemySpawn_minor, fx_explode_spark, fx_healthup_rays,
    fx_levelclear_rays, fx_player_boost_dashpad, fx_player_boost_jumppad, fx_playerBullet_hit,
    fx_playerDash_trail, fx_playerSpecial_trail, grid_block, grid_major,
    grid_minor, hud_bullet_empty, hud_bullet_full, hud_bullet_green,
    hud_bullet_overheat, hud_bullet_red, hud_bullet_yellow, hud_enemy_hp,
    hud_icon, hud_lowhp_vignette, hud_portrait_bg_default, hud_portrait_bg_super,
    hud_reticle, hud_secondary, hud_special, hud_special_low,
    hud_super_bg, hud_super_ray, hud_tutorial_complete, level_clear_bg,
    level_clear_fg, levelclear_text_bad, levelclear_text_good, level_select_bg,
    level_select_fg, menu_item, menu_item_selected, menu_title,
    menu_title_shadow, outline, player_mask_dash, player_mask_low_energy,
    player_bullet_green, player_bullet_red, player_bullet_yellow, screen_overlay_dark,
    sky, solid, trap_spikes_attack_glow, trap_spikes_base_attack,
    trap_spikes_base_idle0, trap_spikes_base_idle1, trap_spikes_idle_glow, superbeam_bg,
    superbeam_trail, texture, trap_track, ondrimel_splash,
    levelclear_badge_bad, levelclear_badge_great, levelclear_badge_none, auto_outline_left_1,
    auto_outline_bottom_1, auto_outline_corner, auto_outline_corner_inner,
    Count
};

struct AssetNameRecord {
    // A string literal in this table, so the pointer stays good for the whole run and nobody frees
    // it.
    const char* name;
    // The bits are separate powers of two and are tested one by one: "fx_player_boost_dashpad" has
    // 8 | 2 = 10, so it has to exist both as a region and as a colour list.
    uint8_t     kinds; // kAsset* bits
};

// Rows stand in the order of the enumerators: "background" is row 0 and "hud_icon" is row 40, the
// value of AssetName::hud_icon. The row's string is what gets looked up, so it has to match the
// data's spelling exactly, capitals included.
inline constexpr AssetNameRecord kAssetNames[] = {
    {"background", kAssetColour | kAssetWorldColour},
    {"trap_dashportal_fx", kAssetColour},
    {"trap_dashportal_glow", kAssetColour},
    {"trap_dashportal_glow_active", kAssetColour},
    {"trap_destroywall_fill", kAssetColour},
    {"trap_destroywall_outline", kAssetColour},
    {"editor_camera_anchor", kAssetColour},
    {"editor_safe_area", kAssetColour},
    {"editor_selected", kAssetColour},
    {"enemy_hitboxActive0", kAssetColour},
    {"enemy_hitboxActive1", kAssetColour},
    {"enemy_hitstun", kAssetColour},
    {"enemy_moonwalker_shield", kAssetColour},
    {"fx_confetti", kAssetColourList},
    {"fx_dust", kAssetColour},
    {"fx_enemyBullet_eaten", kAssetColour},
    {"fx_enemyBullet_hit", kAssetColour},
    {"fx_enemyBullet_trail", kAssetColourList},
    {"fx_enemyCharge0", kAssetColour},
    {"fx_enemyCharge1", kAssetColour},
    {"fx_enemySpawn_major", kAssetColour},
    {"fx_enemySpawn_minor", kAssetColour},
    {"fx_explode_spark", kAssetColourList},
    {"fx_healthup_rays", kAssetColour},
    {"fx_levelclear_rays", kAssetColour},
    {"fx_player_boost_dashpad", kAssetRegion | kAssetColourList},
    {"fx_player_boost_jumppad", kAssetRegion | kAssetColourList},
    {"fx_playerBullet_hit", kAssetColourList},
    {"fx_playerDash_trail", kAssetColourList},
    {"fx_playerSpecial_trail", kAssetColourList},
    {"grid_block", kAssetColour},
    {"grid_major", kAssetColour},
    {"grid_minor", kAssetColour},
    {"hud_bullet_empty", kAssetColour},
    {"hud_bullet_full", kAssetColour},
    {"hud_bullet_green", kAssetColour},
    {"hud_bullet_overheat", kAssetColour},
    {"hud_bullet_red", kAssetColour},
    {"hud_bullet_yellow", kAssetColour},
    {"hud_enemy_hp", kAssetColour},
    {"hud_icon", kAssetColour | kAssetRegion},
    {"hud_lowhp_vignette", kAssetColour},
    {"hud_portrait_bg_default", kAssetColour},
    {"hud_portrait_bg_super", kAssetColour},
    {"hud_reticle", kAssetColour},
    {"hud_secondary", kAssetColour | kAssetWorldColour},
    {"hud_special", kAssetColour},
    {"hud_special_low", kAssetColour},
    {"hud_super_bg", kAssetColour},
    {"hud_super_ray", kAssetColour},
    {"hud_tutorial_complete", kAssetColour},
    {"level_clear_bg", kAssetColour},
    {"level_clear_fg", kAssetColour},
    {"levelclear_text_bad", kAssetColour},
    {"levelclear_text_good", kAssetColour},
    {"level_select_bg", kAssetColour},
    {"level_select_fg", kAssetColour},
    {"menu_item", kAssetColour},
    {"menu_item_selected", kAssetColour},
    {"menu_title", kAssetColour},
    {"menu_title_shadow", kAssetColour},
    {"outline", kAssetColour | kAssetWorldColour},
    {"player_mask_dash", kAssetColour},
    {"player_mask_low_energy", kAssetColour},
    {"player_bullet_green", kAssetColour},
    {"player_bullet_red", kAssetColour},
    {"player_bullet_yellow", kAssetColour},
    {"screen_overlay_dark", kAssetColour},
    {"sky", kAssetColour | kAssetWorldColour},
    {"solid", kAssetColour | kAssetWorldColour},
    {"trap_spikes_attack_glow", kAssetColour},
    {"trap_spikes_base_attack", kAssetColour},
    {"trap_spikes_base_idle0", kAssetColour},
    {"trap_spikes_base_idle1", kAssetColour},
    {"trap_spikes_idle_glow", kAssetColour},
    {"superbeam_bg", kAssetColour},
    {"superbeam_trail", kAssetColour},
    {"texture", kAssetColour | kAssetWorldColour},
    {"trap_track", kAssetColour | kAssetWorldColour | kAssetRegion},
    {"ondrimel_splash", kAssetColour},
    {"levelclear_badge_bad", kAssetRegion},
    {"levelclear_badge_great", kAssetRegion},
    {"levelclear_badge_none", kAssetRegion},
    {"auto_outline_left_1", kAssetRegion},
    {"auto_outline_bottom_1", kAssetRegion},
    {"auto_outline_corner", kAssetRegion},
    {"auto_outline_corner_inner", kAssetRegion},
};
// Catches a name added on one side only: with 87 rows, an enumerator without a row makes Count 88
// and the build stops. Two swapped rows still compile, and would give each name the other's
// string.
static_assert(std::size(kAssetNames) == size_t(AssetName::Count), "one record per shared asset name");

// Takes a real enumerator: Count is the table's length, so passing it would index one past the
// last row. In a constant expression the compiler rejects that; at run time nothing tests it.
inline constexpr const char* assetName(AssetName name) { return kAssetNames[size_t(name)].name; }
