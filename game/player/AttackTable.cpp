/*
 * Builds the player's attacks from two sources. A builder states what its kind fixes in an
 * AttackParts, built() copies that into a fresh AttackDef, and parseAttackTable finds the attack's
 * rows by name and adds frames, windows and boxes. Windows the rows leave out are filled in after
 * the last row is read, so the rows may stand in any order. The boxes come out facing right even
 * when facing is -1; mirrorForFacing() has to be run on the result afterwards.
 */
#include "game/player/AttackTable.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TextUtil.h"
#include "game/fx/HitFxKind.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"

namespace {

constexpr int32_t kFirstAttackRow = 4;    // rows 0..3 are the table's header
constexpr float   kDashDownAngle = 20.0f; // degrees below the horizontal that make a dash "down"
constexpr int32_t kSpecialCost = 100;     // special meter of each special attack
constexpr int32_t kSuperCost = 360;       // the whole super meter

// Hit-pause pairs {frames, delay}.
constexpr HitPauseRequest kPauseNone{0, 0};
constexpr HitPauseRequest kPauseLater1{1, 0};
constexpr HitPauseRequest kPauseLater2{2, 0};
constexpr HitPauseRequest kPauseSpecial{3, 0};
constexpr HitPauseRequest kPauseCrush{6, 0};
constexpr HitPauseRequest kPauseSuper{12, 0};

// Columns of the rows.
enum Column : int32_t {
    colType = 0,
    colName = 1,  // attack, timeline: the name; frames: the count
    colFirst = 2,
    colCount = 3,
    colBoxX = 4,
    colBoxY = 5,
    colBoxW = 6,
    colBoxH = 7,
    colHitIndex = 8,
    colDamage = 9,
    colImpact = 10,
    colEffect = 11,
    colPoints = 12,
    colStyle = 13,
    colHold = 14,
    colPullX = 15,
    colPullY = 16,
    colPullOnX = 17,
    colPullOnY = 18,
};

// The windows a "timeline" row may set by name; any other name is a custom event.
struct NamedWindow {
    const char* name;
    FrameWindow AttackDef::*window;
};
// Pairs a table name with the member it sets, so a new window needs only a field in AttackDef and
// an entry here. A name missing from this list isn't an error: it ends up among the custom events.
constexpr NamedWindow kNamedWindows[] = {
    {"floating", &AttackDef::floating},
    {"move_cancel", &AttackDef::moveCancel},
    {"jump_cancel", &AttackDef::jumpCancel},
    {"dash_cancel", &AttackDef::dashCancel},
    {"shoot_cancel", &AttackDef::shootCancel},
    {"next_attack_input", &AttackDef::nextAttackInput},
    {"next_attack_action", &AttackDef::nextAttackAction},
    {"next_special_input", &AttackDef::nextSpecialInput},
    {"next_special_action", &AttackDef::nextSpecialAction},
    {"next_super_input", &AttackDef::nextSuperInput},
    {"next_super_action", &AttackDef::nextSuperAction},
    {"freeze_game", &AttackDef::freezeGame},
};

// A view of one row that holds the table by reference, so it must not outlive it. Numbers are
// whole even through real(): a cell "12.5" gives 12.0.
struct RowReader {
    const DataTable& table;
    int32_t          row;

    const std::string& text(int32_t column) const { return table.cellAt(column, row); }
    int32_t            number(int32_t column) const { return toInt(table.cellAt(column, row)); }
    float              real(int32_t column) const { return float(number(column)); }
};

// Fills what hit and pull boxes share. The table gives a box by its centre and size, relative to
// the player, and index has to be the place the event will take in the attack's list.
AttackEvent boxEvent(const RowReader& r, int32_t type, int32_t index)
{
    AttackEvent event;
    event.type = type;
    event.window = {r.number(colFirst), r.number(colCount)};
    event.box.flags = kBoxAttack;
    event.box.rect = Rect::centredOn(Vec2(r.real(colBoxX), r.real(colBoxY)), r.real(colBoxW), r.real(colBoxH));
    event.box.index = index;
    event.enabled = true;
    return event;
}

// What a kind fixes in code; the table gives the rest.
struct AttackParts {
    AttackKind      kind;
    std::string     name;
    AnimDef         animation;
    SoundDef        sound;
    HitPauseRequest firstHitPause;
    // The members from here on have defaults, so a builder's braces may stop early. They are
    // filled by position: buildSuper has to write a special cost of 0 to reach superCost, and a
    // member inserted in the middle would shift the values behind it.
    HitPauseRequest laterHitPause = kPauseNone;
    bool            slowedByEnemies = true;
    int32_t         specialCost = 0;
    int32_t         superCost = 0;
};

AttackDef built(const AttackParts& parts, int32_t facing)
{
    AttackDef def;
    def.kind = int32_t(parts.kind);
    def.name = parts.name;
    def.animation = parts.animation;
    def.sound = parts.sound;
    def.firstHitPause = parts.firstHitPause;
    def.laterHitPause = parts.laterHitPause;
    def.slowedByEnemies = parts.slowedByEnemies;
    def.specialCost = parts.specialCost;
    def.superCost = parts.superCost;
    def.facing = facing;
    // Parsed into the finished definition under its own name. If the table lacks that name, the
    // parts set above stay and frames stays 0, which keeps the attack from starting.
    parseAttackTable(def.name, def);
    return def;
}

} // namespace

// Adds to the definition it is given and clears nothing, so it expects a fresh one; parsing twice
// into the same definition would list its boxes twice.
void parseAttackTable(const DataTable& table, const std::string& name, AttackDef& attack)
{
    const int32_t rows = table.rowCount();
    int32_t       header = kFirstAttackRow;
    // The first row with a matching name wins; a later attack of the same name is not reached.
    while (header < rows && !(table.cellAt(colType, header) == "attack" && table.cellAt(colName, header) == name))
        ++header;
    if (header >= rows) {
        // Asked for only when a press starts an attack, so logged each time.
        logError("Attack table: no attack \"%s\"", name.c_str());
        return;
    }

    bool sawJumpCancel = false, sawShootCancel = false, sawSpecialInput = false, sawSuperInput = false;
    // The last row of the table belongs to the attack too.
    for (int32_t row = header + 1; row < rows; ++row) {
        const RowReader    r{table, row};
        const std::string& type = r.text(colType);
        if (type == "attack") break;
        if (type == "frames") {
            // A "frames" row carries its count in the second column, where other rows have a name.
            attack.frames = r.number(colName);
        } else if (type == "timeline") {
            const std::string& event = r.text(colName);
            const FrameWindow  window{r.number(colFirst), r.number(colCount)};
            const auto named = std::find_if(std::begin(kNamedWindows), std::end(kNamedWindows),
                                            [&](const NamedWindow& w) { return event == w.name; });
            if (named == std::end(kNamedWindows)) {
                attack.addCustomEvent(event, window.first, window.count);
                // There is no list entry to follow for a custom event, so the row ends here,
                // before named is dereferenced.
                continue;
            }
            attack.*(named->window) = window;
            // Notes which windows the table gave, even when given with a count of 0. That lets a
            // row close a window on purpose, where leaving the row out would bring in the default
            // below.
            sawJumpCancel |= named->window == &AttackDef::jumpCancel;
            sawShootCancel |= named->window == &AttackDef::shootCancel;
            sawSpecialInput |= named->window == &AttackDef::nextSpecialInput;
            sawSuperInput |= named->window == &AttackDef::nextSuperInput;
        } else if (type == "hitbox") {
            // The index counts hit and pull boxes together: a hit box, a pull box and a hit box
            // get 0, 1 and 2. The hit index read below is separate, and several boxes may share
            // it.
            AttackEvent event = boxEvent(r, kAttackEventHit, int32_t(attack.events.size()));
            event.hit.valid = true;
            event.hit.hitIndex = r.number(colHitIndex);
            event.hit.damage = r.number(colDamage);
            // The impact starts with sign 1 and a unit push to the right; mirrorForFacing() and
            // alignToDirection() turn it later.
            event.hit.impact = HitImpact::withSignAndPush(impactKindFromName(r.text(colImpact)),
                                                          int32_t(hitFxKindFromName(r.text(colEffect))), 1,
                                                          Vec2(1.0f, 0.0f));
            event.hit.combo = {name, r.number(colPoints), r.number(colStyle), r.number(colHold)};
            attack.events.push_back(event);
        } else if (type == "pullbox") {
            AttackEvent event = boxEvent(r, kAttackEventPull, int32_t(attack.events.size()));
            event.pullPoint = Vec2(r.real(colPullX), r.real(colPullY));
            event.pullX = r.number(colPullOnX) != 0;
            event.pullY = r.number(colPullOnY) != 0;
            attack.events.push_back(event);
        }
    }

    // The defaults wait for the end of the loop because they copy windows that may stand in later
    // rows.
    if (!sawJumpCancel) attack.jumpCancel = attack.moveCancel;
    if (!sawShootCancel) attack.shootCancel = attack.nextAttackAction;
    // The input row decides for the pair: without it, both special windows follow those of the
    // normal attack, whatever a next_special_action row said.
    if (!sawSpecialInput) {
        attack.nextSpecialInput = attack.nextAttackInput;
        attack.nextSpecialAction = attack.nextAttackAction;
    }
    // By default a super may be pressed and started during the whole attack: with 30 frames the
    // window covers frames 0 to 29.
    if (!sawSuperInput) {
        attack.nextSuperInput = {0, attack.frames};
        attack.nextSuperAction = {0, attack.frames};
    }
}

void parseAttackTable(const std::string& name, AttackDef& attack)
{
    // Without an asset store the search runs on this empty table, so it takes the usual path for
    // an unknown name: an error in the log and 0 frames.
    static const DataTable empty;
    parseAttackTable(theAssetStore ? theAssetStore->playerTable() : empty, name, attack);
}

AttackDef buildPunch(int32_t facing, int32_t index)
{
    // Clamped before it picks the animation, the sound and the table name, so an index of 7 gives
    // "punch3" and none of the lookups leaves its range.
    index = std::clamp(index, 0, kPlayerGroundAttackAnimCount - 1);
    AttackDef def = built({AttackKind::Punch, "punch" + std::to_string(index), playerGroundAttackAnim(index),
                           sndPlayerPunch[index], kPauseNone},
                          facing);
    def.index = index;
    return def;
}

AttackDef buildAirPunch(int32_t facing, int32_t index)
{
    index = std::clamp(index, 0, kPlayerAirAttackAnimCount - 1);
    AttackDef def = built({AttackKind::AirPunch, "airpunch" + std::to_string(index), playerAirAttackAnim(index),
                           sndPlayerAirpunch[index], kPauseNone},
                          facing);
    def.index = index;
    return def;
}

// Shares the sound of the last punch and costs no meter, though its first hit pauses as long as
// that of a special.
AttackDef buildLauncher(int32_t facing)
{
    return built({AttackKind::Launcher, "launcher", playerAnim(PlayerAnim::GroundLaunch), sndPlayerPunch3, kPauseSpecial},
                 facing);
}

AttackDef buildDrill(int32_t facing)
{
    // The false lets the drill pass through enemies' slowing, and each later hit index asks for a
    // pause of one frame.
    return built({AttackKind::Drill, "drill", playerAnim(PlayerAnim::SpecialDrill), sndPlayerDrill, kPauseSpecial,
                  kPauseLater1, false, kSpecialCost},
                 facing);
}

AttackDef buildAerialDash(Vec2 direction, float distance)
{
    // The dash is laid out as if it went right, and the facing keeps the real side. For direction
    // (-0.6, 0.8) the boxes follow (0.6, 0.8) with facing -1, and mirroring then turns them left.
    // Aligning to the raw direction would turn them twice.
    const Vec2 forward(std::fabs(direction.x), direction.y);
    const bool down = Vec2::signedAngleTo(Vec2(1.0f, 0.0f), forward) >= toRadians(kDashDownAngle);
    AttackDef  def = built({AttackKind::AerialDash, "dash",
                            playerAnim(down ? PlayerAnim::SpecialAirDown : PlayerAnim::SpecialAirUp),
                            sndPlayerAerialDash, kPauseSpecial, kPauseNone, false, kSpecialCost},
                           direction.x >= 0.0f ? 1 : -1);
    def.direction = direction;
    def.distance = distance;
    // Has to follow built(), since it turns the boxes the table has just supplied.
    def.alignToDirection(forward);
    return def;
}

AttackDef buildSpin(int32_t facing)
{
    return built({AttackKind::Spin, "spin", playerAnim(PlayerAnim::SpecialUppercut), sndPlayerUppercut, kPauseSpecial,
                  kPauseNone, true, kSpecialCost},
                 facing);
}

AttackDef buildCrush(int32_t facing)
{
    // The first hit pauses for 6 frames and the first hit under a later index for 2.
    return built({AttackKind::Crush, "crush", playerAnim(PlayerAnim::SpecialCrush), sndPlayerCrush, kPauseCrush,
                  kPauseLater2, true, kSpecialCost},
                 facing);
}

// The ground and air versions differ in animation only; both read the "super" rows and need a
// super meter of 360.
AttackDef buildSuper(int32_t facing, bool onGround)
{
    // The super is silent at its start: its beam sustains its own sound.
    return built({AttackKind::Super, "super", playerAnim(onGround ? PlayerAnim::Super : PlayerAnim::SuperAir), SoundDef(),
                  kPauseSuper, kPauseNone, true, 0, kSuperCost},
                 facing);
}
