// Which picture is what to the texts around it, by its region's name: the
// panels texts stand on, the characters' portraits, the art under everything.
// Only the screens' own atlases hold pictures that texts must keep clear of;
// the level's world (ground, props, characters, effects) is art behind the
// screens. A picture no rule names is a panel when it is drawn sliced (a plate
// or box stretched to its texts), art when it covers over a third of the
// screen, and else an icon.

#include <string_view>

#include "tools/screencheck/ScreenRecord.h"

namespace {

constexpr float kBackdropShare = 0.35f; // of the screen's area

struct KindRule {
    std::string_view name;
    bool             prefix; // else the whole name
    PictureKind      kind;
};

constexpr KindRule kRules[] = {
    {"menu_bg", false, PictureKind::Panel},         // the list menus' panel
    {"menu_bg_", true, PictureKind::Backdrop},      // the title's world art
    {"menu_msgbox_bg", false, PictureKind::Panel},
    // A message box's title band: drawn whole, not sliced, yet the title stands on it.
    {"menu_msgbox_band", false, PictureKind::Panel},
    {"menu_item", true, PictureKind::Panel},        // row plates and the highlight bar
    {"menu_selection_", true, PictureKind::Panel},
    {"menu_title", false, PictureKind::Panel},
    {"menu_levelselect_title", false, PictureKind::Panel},
    {"level_select_bg", false, PictureKind::Panel},
    {"talkie_dialogue", false, PictureKind::Panel},
    {"talkie_bg_", true, PictureKind::Backdrop},
    {"talkie_actor_", true, PictureKind::Portrait},
    {"levelclear_talkie_world", true, PictureKind::Panel},
    {"levelclear_talkieActor_", true, PictureKind::Portrait},
    {"levelclear_dodov", false, PictureKind::Portrait},
    {"hud_portrait_", true, PictureKind::Portrait},
    {"hud_stageclear_bg", false, PictureKind::Panel},
    {"hud_alert_", true, PictureKind::Panel},
    {"levelselect_thumb_", true, PictureKind::Panel}, // a level's cell, its label on it
    {"levelselect_border_", true, PictureKind::Panel},
    {"levelselect_fill_", true, PictureKind::Backdrop}, // a cell's shadow, a locked cell's veil
};

constexpr std::string_view kScreenAtlases[] = {"menu", "hud", "talkie", "cutscene_"}; // prefixes

// The cutscenes' pictures by the end of their names.
constexpr KindRule kCutsceneRules[] = {
    {"_bg", false, PictureKind::Backdrop},     {"_caption", false, PictureKind::Panel},
    {"_hero", false, PictureKind::Portrait},   {"_other", false, PictureKind::Portrait},
    {"_robot", false, PictureKind::Portrait},
};

bool endsWith(std::string_view s, std::string_view end)
{
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

} // namespace

PictureKind pictureKindOf(const std::string& region, const std::string& atlas, bool sliced, const Rect& box,
                          float screenArea)
{
    bool onScreen = false;
    for (std::string_view prefix : kScreenAtlases) onScreen = onScreen || atlas.rfind(prefix, 0) == 0;
    if (!onScreen) return PictureKind::Backdrop;
    const std::string_view name = region;
    for (const KindRule& rule : kRules) {
        if (rule.prefix ? name.rfind(rule.name, 0) == 0 : name == rule.name) return rule.kind;
    }
    if (name.rfind("cutscene_", 0) == 0) {
        for (const KindRule& rule : kCutsceneRules) {
            if (endsWith(name, rule.name)) return rule.kind;
        }
    }
    if (box.w * box.h > kBackdropShare * screenArea) return PictureKind::Backdrop;
    return sliced ? PictureKind::Panel : PictureKind::Icon;
}
