#pragma once
// The attack table ("/player.dat") and the builders of the player's attacks.
//
// The table is a CSV grid walked by row and column. Rows 0 to 3 are its header
// and never read as attacks. An attack starts at a row "attack,NAME" and takes
// every row after it up to the next "attack" row or the end of the table:
//   frames,N
//   timeline,EVENT,FIRST,COUNT            a window by name, or a custom event
//   hitbox,,FIRST,COUNT,CX,CY,W,H,INDEX,DAMAGE,IMPACT,EFFECT,POINTS,STYLE,HOLD
//   pullbox,,FIRST,COUNT,CX,CY,W,H,,,,,,,,PX,PY,PULLX,PULLY
// Numbers are read like atoi; missing cells read as 0, as the impact "basic"
// and as the effect size "none". A name the table lacks leaves the definition
// with 0 frames, so the attack never starts.
//
// Each builder starts from an empty definition, sets what its kind fixes in
// code (animation, sound, hit-pause, costs, facing) and then parses the table
// under its name. Nothing is cached: an attack start builds its definition
// twice, and the table is searched from the top each time.

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "game/player/AttackDef.h"

class DataTable;

// Fills frames, windows, custom events and boxes of the attack from the table.
void parseAttackTable(const DataTable& table, const std::string& name, AttackDef& attack);
// The same from the asset store's player table (an empty table without a store).
void parseAttackTable(const std::string& name, AttackDef& attack);

// index 0..3: "punch0".."punch3".
AttackDef buildPunch(int32_t facing, int32_t index);
// index 0..2: "airpunch0".."airpunch2".
AttackDef buildAirPunch(int32_t facing, int32_t index);
AttackDef buildLauncher(int32_t facing);
AttackDef buildDrill(int32_t facing);
// Facing from the sign of d.x; the boxes are turned along (|d.x|, d.y), and a
// dash 20 degrees or more below the horizontal plays the downward animation.
AttackDef buildAerialDash(Vec2 direction, float distance);
AttackDef buildSpin(int32_t facing);
AttackDef buildCrush(int32_t facing);
AttackDef buildSuper(int32_t facing, bool onGround);
