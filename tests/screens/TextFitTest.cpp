// Every text of the screens, in each of the 11 languages, measured where the
// screens draw it. Each screen is drawn as the player sees it at rest, with the
// widest values it can show (every option list at its widest option, the key
// with the widest key cap on every action, the tally's widest score, every
// level's one-liner, every ability and tutorial page); the text draw observer
// reports each text with its box on the screen, the recording device every
// picture. A text fits when it lies inside its place (the screen; a list
// menu's panel; a message box; the tutorial's panel; the speech box) and
// covers no other text and no picture drawn over the background (arrows,
// icons, key caps, badges, stamps, page markers, prompt glyphs). Each text
// that does not fit is named with its language, screen and what it runs into.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/MathUtil.h"
#include "engine/text/Font.h"
#include "game/input/KeyGlyphs.h"
#include "game/input/MenuInput.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/level/LevelList.h"
#include "game/level/LevelResult.h"
#include "game/level/RunState.h"
#include "game/objects/SkillInfo.h"
#include "game/save/SaveData.h"
#include "game/screens/AbilityInfoView.h"
#include "game/screens/ControlsMenu.h"
#include "game/screens/DisplayMenu.h"
#include "game/screens/ExtrasMenu.h"
#include "game/screens/GameLoseView.h"
#include "game/screens/GameWinView.h"
#include "game/screens/KeyControlsMenu.h"
#include "game/screens/KeyListenerMenu.h"
#include "game/screens/LanguageMenu.h"
#include "game/screens/LevelStart.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MsgboxMenu.h"
#include "game/screens/NoticeBox.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/PauseView.h"
#include "game/screens/SkillListMenu.h"
#include "game/screens/TutorialPage.h"
#include "game/text/Language.h"
#include "game/text/TextLookup.h"
#include "tests/screens/ScreensFixture.h"
#include "tools/screencheck/ScreenJudge.h"

using namespace screens_test;

namespace {

constexpr float kTolerance = 1.0f;        // pixels two boxes may share, or a box may pass its place
constexpr float kShadowReach = 4.0f;      // a title's shadow is the same text this close
constexpr float kArrowSwingPeak = kPi / 6.0f; // list clock where the option arrows stand widest
constexpr float kHiddenAlpha = 0.02f;     // pictures this faint are not in the way
constexpr float kOneLinerSize = 40.0f;    // the tally's one-liner and its speaker
constexpr float kCapBand = 0.15f;         // of the size: the top of a line above its capitals
constexpr float kDescentBand = 0.1f;      // of the size: the foot of a line, below most descenders
constexpr float kWordGap = 16.0f;         // pixels between two texts side by side
const Rect      kScreen{0.0f, 0.0f, 1920.0f, 1080.0f};

// Pictures that lie under the texts by design.
const char* const kBackgrounds[] = {
    "menu_bg", "menu_selection_", "menu_msgbox_bg", "menu_msgbox_band", "levelclear_talkie_world",
    "menu_levelselect_title", "levelclear_dodov", "levelclear_plate", "hud_tutorial_box",
};

using Quad = ScreenQuad;

struct Text {
    std::string text;
    float       size = 0.0f;
    Quad        quad;

    // The line without the band above its capitals (only accents reach it)
    // and the foot of its descenders' band, which what lies next to it may
    // reach; grown along the line by gap on either side.
    Quad core(float gap) const
    {
        Quad        q = quad;
        const Vec2  down = q.p[3] - q.p[0];
        const Vec2  along = q.p[1] - q.p[0];
        const float height = std::hypot(down.x, down.y);
        const float width = std::hypot(along.x, along.y);
        if (height < 1e-3f || width < 1e-3f) return q;
        const Vec2 top = down * (kCapBand * size / height);
        const Vec2 foot = down * (kDescentBand * size / height);
        const Vec2 side = along * (gap / width);
        q.p[0] = q.p[0] + top - side;
        q.p[1] = q.p[1] + top + side;
        q.p[2] = q.p[2] - foot + side;
        q.p[3] = q.p[3] - foot - side;
        return q;
    }
};

struct Picture {
    std::string region;
    Quad        quad;
};

// Everything one drawing put on the screen.
struct Drawing {
    std::vector<Text>    texts;
    std::vector<Picture> pictures;

    // The united box of the pictures whose region name starts with prefix.
    bool find(const std::string& prefix, Rect& out) const
    {
        bool found = false;
        for (const Picture& p : pictures) {
            if (p.region.rfind(prefix, 0) != 0) continue;
            out = found ? Rect::united(out, p.quad.box()) : p.quad.box();
            found = true;
        }
        return found;
    }
};

std::string describe(const Rect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.w, r.h);
    return text;
}

// A text's place: the screen unless a rule below names a smaller one.
using PlaceRule = std::function<Rect(const Text&, const Drawing&)>;

class TextFit : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        currentSaveData() = SaveData();
    }
    void TearDown() override
    {
        setTextDrawObserver(nullptr);
        selectLanguage("en");
        currentSaveData() = SaveData();
        ScreensTest::TearDown();
    }

    static void selectLanguage(const std::string& code)
    {
        chooseLanguage(code);
        theAssetStore->selectFontsForLanguageCode(code);
        levelEntries.build();
    }

    // Draws with the observer on and names every picture by its region.
    Drawing capture(const std::function<void(SpriteBatch&)>& draw)
    {
        forgetDrawing();
        Drawing out;
        setTextDrawObserver([&](const DrawnText& t) {
            Text text{t.text, t.size, {}};
            for (int i = 0; i < 4; ++i) text.quad.p[i] = t.corners[i];
            out.texts.push_back(text);
        });
        draw(batch());
        setTextDrawObserver(nullptr);
        batch().flushPending();
        for (const auto& call : device().draws) {
            if (call.call.kind != PrimitiveKind::Triangles) continue;
            for (size_t i = 0; i + 6 <= call.vertices.size(); i += 6) {
                const BatchVertex* v = &call.vertices[i];
                if (v[0].a < kHiddenAlpha) continue;
                const std::string region = regionAt(call.call.textureUnits[0], (v[0].u + v[2].u) / 2.0f,
                                                    (v[0].v + v[2].v) / 2.0f);
                if (region.empty()) continue; // text, fills and outlines
                // The six vertices of a quad: two triangles, corners 0, 1, 2 and 5.
                Picture p{region, {{{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}, {v[5].x, v[5].y}}}};
                out.pictures.push_back(p);
            }
        }
        forgetDrawing();
        return out;
    }

    // Every text that does not fit, one line each.
    std::vector<std::string> misfits(const std::string& where, const Drawing& d, const PlaceRule& place = {})
    {
        std::vector<std::string> found;
        const std::string at = currentLanguageCode() + " " + where + ": ";
        for (size_t i = 0; i < d.texts.size(); ++i) {
            const Text& t = d.texts[i];
            const Rect  own = place ? place(t, d) : kScreen;
            const float out = overshoot(t.quad, own);
            if (out > kTolerance) {
                found.push_back(at + "\"" + t.text + "\" " + describe(t.quad.box()) + " passes its place " +
                                describe(own) + " by " + std::to_string(int(std::ceil(out))));
            }
            for (size_t j = i + 1; j < d.texts.size(); ++j) {
                const Text& u = d.texts[j];
                const Rect  a = t.quad.box(), b = u.quad.box();
                const bool  shadow = t.text == u.text && std::fabs(a.x - b.x) <= kShadowReach &&
                                    std::fabs(a.y - b.y) <= kShadowReach;
                if (shadow || penetration(t.core(kWordGap / 2.0f), u.core(kWordGap / 2.0f)) <= kTolerance) continue;
                found.push_back(at + "\"" + t.text + "\" " + describe(a) + " runs into \"" + u.text + "\" " +
                                describe(b));
            }
            for (const Picture& p : d.pictures) {
                if (isBackground(p.region) || penetration(t.core(0.0f), p.quad) <= kTolerance) continue;
                found.push_back(at + "\"" + t.text + "\" " + describe(t.quad.box()) + " runs into the picture " +
                                p.region + " " + describe(p.quad.box()));
            }
        }
        return found;
    }

    // A list menu at rest: each row at its widest option, checked once with
    // each selectable row under the cursor (the window follows it, the option
    // arrows swing widest), its texts inside the panel or, for the prompts and
    // the version label, on the screen.
    // beside: the place of texts drawn right of the panel on purpose (the
    // skill list's page), or nothing.
    std::vector<std::string> listMisfits(const std::string& where, ListMenu* menu, const Rect* beside = nullptr)
    {
        for (ListMenuItem& item : menu->items()) {
            if (item.kind != listOptions) continue;
            float widest = -1.0f;
            for (size_t k = 0; k < item.options.size(); ++k) {
                const float w = textWidth(item.options[k], 3, ListMenu::kItemTextSize);
                if (w > widest) {
                    widest = w;
                    item.optionIndex = int32_t(k);
                }
            }
        }
        MenuInput none;
        menu->update(kArrowSwingPeak, none);
        PlaceRule panel = [&](const Text& t, const Drawing& d) {
            Rect art;
            if (isPrompt(t) || t.text == OptionsMenu::kVersionLabel || !d.find("menu_bg", art)) return kScreen;
            if (beside && t.quad.box().x >= beside->x - kTolerance) return *beside;
            return Rect{0.0f, 0.0f, art.right(), 1080.0f};
        };
        std::vector<std::string> found;
        for (size_t i = 0; i < menu->items().size(); ++i) {
            if (!menu->items()[i].selectable() && !menu->items()[i].hidden) continue;
            if (menu->items()[i].hidden) continue;
            menu->setSelected(int32_t(i));
            const Drawing d = capture([&](SpriteBatch& b) { menu->render(b, nullptr); });
            for (const std::string& m : misfits(where + " row " + std::to_string(i), d, panel)) {
                if (std::find(found.begin(), found.end(), m) == found.end()) found.push_back(m);
            }
        }
        return found;
    }

    std::vector<std::string> boxMisfits(const std::string& where, Menu* box)
    {
        const Drawing d = capture([&](SpriteBatch& b) { box->render(b, nullptr); });
        return misfits(where, d, [](const Text&, const Drawing& drawing) {
            Rect art;
            return drawing.find("menu_msgbox_bg", art) ? art : kScreen;
        });
    }

private:
    // A text of the prompt bar along the screen's foot.
    static bool isPrompt(const Text& t)
    {
        const Rect b = t.quad.box();
        return std::fabs(b.y + b.h / 2.0f - kPromptBarY) <= kTolerance;
    }

    static bool isBackground(const std::string& region)
    {
        for (const char* prefix : kBackgrounds) {
            if (region.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }

    std::string regionAt(int32_t texture, float u, float v)
    {
        if (regionsByTexture_.empty()) {
            for (const auto& [name, entry] : theAssetStore->regions()) {
                if (entry.region) regionsByTexture_[entry.region->textureId].push_back({name, *entry.region});
            }
        }
        const auto it = regionsByTexture_.find(texture);
        if (it == regionsByTexture_.end()) return "";
        for (const auto& [name, r] : it->second) {
            const float u0 = std::min(r.uLeft, r.uRight), u1 = std::max(r.uLeft, r.uRight);
            const float v0 = std::min(r.vTop, r.vBottom), v1 = std::max(r.vTop, r.vBottom);
            if (u >= u0 && u <= u1 && v >= v0 && v <= v1) return name;
        }
        return "";
    }

    std::map<int32_t, std::vector<std::pair<std::string, TextureRegion>>> regionsByTexture_;
};

// Runs check in every language and fails with every misfit it names.
void inEveryLanguage(const std::function<std::vector<std::string>()>& check)
{
    std::vector<std::string> all;
    for (const LanguageRow& row : kLanguageTable) {
        chooseLanguage(std::string(row.code));
        theAssetStore->selectFontsForLanguageCode(std::string(row.code));
        levelEntries.build();
        for (const std::string& m : check()) all.push_back(m);
    }
    std::string report;
    for (const std::string& m : all) report += "\n  " + m;
    EXPECT_TRUE(all.empty()) << all.size() << " texts do not fit:" << report;
}

// The digit drawn widest in the tally's value face (an 8 when all are as wide).
char widestDigit()
{
    char widest = '8';
    for (char c = '0'; c <= '9'; ++c) {
        if (textWidth(std::string(1, c), 2, 64.0f) > textWidth(std::string(1, widest), 2, 64.0f)) widest = c;
    }
    return widest;
}

// The widest score the score table allows: as many digits as its highest S
// threshold, each the widest digit.
int64_t widestScore()
{
    int64_t top = 0;
    for (const std::string& id : levelIdsInPlayOrder()) top = std::max(top, findLevelScoreData(id).thresholds[0]);
    int64_t score = 0;
    for (; top > 0; top /= 10) score = score * 10 + (widestDigit() - '0');
    return score;
}

// A result whose rows show their widest values: the widest base score, a time
// of two-digit minutes, two-digit continues and three-digit hits, and every
// multiplier text there is.
LevelResult widestResult(bool bonuses)
{
    LevelResult r;
    r.baseScore = widestScore();
    r.frames = (88 * 60 + 58) * 60 + 53; // 88:58.88
    r.timeBonus = true;
    r.timeMultiplier = 1.1f;
    r.continues = bonuses ? 0 : 88;
    r.noContinues = bonuses;
    r.continueMultiplier = bonuses ? 1.0f : 0.4f;
    r.hitsTaken = bonuses ? 0 : 888;
    r.noHits = bonuses;
    r.noHitMultiplier = bonuses ? 1.2f : 1.0f;
    r.allPerfect = bonuses;
    r.perfectStages = std::vector<bool>(9, bonuses);
    r.perfectMultiplier = bonuses ? 1.25f : 1.0f;
    r.finalScore = applyScoreMultipliers(r.baseScore, {r.timeMultiplier, r.continueMultiplier, r.noHitMultiplier,
                                                       r.perfectMultiplier});
    r.grade = gradeS;
    return r;
}

// The key whose cap is widest: bound to every action, every row shows it.
int32_t widestKeyCap()
{
    int32_t widest = 0;
    float   width = -1.0f;
    for (const auto& [key, row] : glfwKeyGlyphTable()) {
        const float w = keyGlyphRegion(key).width;
        if (w > width) {
            width = w;
            widest = key;
        }
    }
    return widest;
}

} // namespace

TEST_F(TextFit, ListMenuRowsFitTheirPanelWithTheirWidestValuesAndArrows)
{
    inEveryLanguage([&] {
        std::vector<std::string> found;
        auto check = [&](const std::string& where, ListMenu* menu, const Rect* beside = nullptr) {
            for (const std::string& m : listMisfits(where, menu, beside)) found.push_back(m);
            delete menu;
        };
        check("main menu", createMainMenu());
        check("options", createOptionsMenu(false));
        check("options in game", createOptionsMenu(true));
        ListMenu* display = createDisplayMenu();
        // A window or monitor of any size up to four digits each way.
        display->itemByKey("resolution")->options.push_back("8888x8888");
        check("display", display);
        check("language", createLanguageMenu());
        check("gamepad controls", createControlsMenu());
        KeyControlsMenu* keys = createKeyControlsMenu();
        for (auto& [action, key] : keys->working()) key = widestKeyCap();
        keys->markConflicts();
        check("keyboard controls", keys);
        check("extras", createExtrasMenu());
        check("pause", createPauseMenu(nullptr));
        const Rect page{kTutorialPanelX + kTutorialColumnStep, kTutorialPanelY, kTutorialPanelWidth,
                        kTutorialPanelHeight};
        check("skill list", new SkillListMenu(), &page);
        GameWorld   world;
        GameLoseView lose(&world);
        for (int i = 0; i < 60; ++i) lose.menuStack().update(kStep, MenuInput());
        for (const std::string& m : listMisfits("lose", dynamic_cast<ListMenu*>(lose.menuStack().top())))
            found.push_back(m);
        return found;
    });
}

TEST_F(TextFit, MessageBoxesHoldTheirTitleBodyAndButtons)
{
    inEveryLanguage([&] {
        std::vector<std::string> found;
        MenuStack stack(new Menu("m_splash"));
        auto settle = [&] {
            for (int i = 0; i < 60; ++i) stack.update(kStep, MenuInput());
        };
        pushExitConfirm(&stack, nullptr);
        settle();
        for (const std::string& m : boxMisfits("exit box", stack.top())) found.push_back(m);
        stack.pop(false);

        PauseView pause(nullptr);
        ListMenu* menu = dynamic_cast<ListMenu*>(pause.menuStack().top());
        pause.onItemChosen(&pause.menuStack(), menu, menu->itemByKey("restart"));
        for (int i = 0; i < 60; ++i) pause.menuStack().update(kStep, MenuInput());
        for (const std::string& m : boxMisfits("restart box", pause.menuStack().top())) found.push_back(m);

        KeyControlsMenu* keys = createKeyControlsMenu();
        stack.push(keys, false);
        for (const auto& [action, key] : keys->working()) {
            auto* listener = new KeyListenerMenu(keys, &keys->working(), action);
            stack.push(listener, false);
            for (const std::string& m : boxMisfits("key box " + action, listener)) found.push_back(m);
            stack.pop(false);
        }

        // The notices of failures (texts 322-324 and 326 of the save file),
        // with the longest name a kept-aside save gets and a save folder of a
        // long user name,
        // and the level one with the longest level name.
        const std::string keptAs = "savedata.xml.bad-1797528360-99";
        const std::string folder = "/home/player-name/.local/share/Quelvaro";
        const std::pair<int, std::string> notices[] = {
            {322, getTextWith1Arg(322, keptAs)}, {323, getText(323)}, {324, getText(324)},
            {326, getTextWith1Arg(326, folder)}};
        for (const auto& [id, notice] : notices) {
            stack.push(new NoticeBox("m_notice", notice), false);
            for (const std::string& m : boxMisfits("notice " + std::to_string(id), stack.top())) found.push_back(m);
            stack.pop(false);
        }
        std::string longestLevel;
        for (int w = 0; w < LevelList::kWorldCount; ++w)
            for (int i = 0; i < levelEntries.levelCount(w); ++i)
                if (textWidth(levelEntries.levelName(w, i), 0, 64.0f) > textWidth(longestLevel, 0, 64.0f))
                    longestLevel = levelEntries.levelName(w, i);
        pushLevelUnreadableNotice(&stack, longestLevel);
        for (const std::string& m : boxMisfits("level notice " + longestLevel, stack.top())) found.push_back(m);
        stack.pop(false);
        return found;
    });
}

TEST_F(TextFit, TallyRowsHoldTheWidestScoresBesideTheirBadgesAndEveryOneLinerItsSpeechBox)
{
    inEveryLanguage([&] {
        std::vector<std::string> found;
        for (const std::string& id : levelIdsInPlayOrder()) {
            LevelData level;
            level.name = id;
            GameWorld world(level, RunState(), false, nullptr);
            for (bool bonuses : {true, false}) {
                GameWinView view(&world, LevelRecord(), bonuses, false);
                view.buildRows(widestResult(bonuses));
                view.buildTimeline();
                view.update(14.0f); // at the prompt, everything in place
                const Drawing     d = capture([&](SpriteBatch& b) { view.render(b); });
                const std::string speaker = view.oneLiner().actors[0].displayName();
                const std::string line = view.oneLiner().text();
                auto speechBox = [&](const Text& t, const Drawing& drawing) {
                    Rect       box;
                    const bool inBox = !line.empty() && t.size == kOneLinerSize &&
                                       (t.text == speaker || line.find(t.text) != std::string::npos);
                    return inBox && drawing.find("levelclear_talkie_world", box) ? box : kScreen;
                };
                for (const std::string& m :
                     misfits("tally of " + id + (bonuses ? " with bonuses" : " with losses"), d, speechBox)) {
                    found.push_back(m);
                }
            }
        }
        return found;
    });
}

TEST_F(TextFit, AbilityNamesStayOnTheScreen)
{
    GameWorld world;
    inEveryLanguage([&] {
        std::vector<std::string> found;
        for (const char* ability : {"drill", "spin", "aerial_dash", "crush", "super"}) {
            AbilityInfoView* view = createAbilityInfoView(&world, ability);
            view->update(3.0f); // texts slid in, the picture popped, the prompt shown
            const Drawing d = capture([&](SpriteBatch& b) { view->render(b); });
            for (const std::string& m : misfits(std::string("ability ") + ability, d)) found.push_back(m);
            delete view;
        }
        return found;
    });
}

TEST_F(TextFit, TutorialPagesStayInTheirPanel)
{
    inEveryLanguage([&] {
        std::vector<std::string> found;
        for (const std::string& name : skillInfoNames()) {
            const SkillInfo pages = buildSkillInfoPages(name);
            for (int column = 0; column < 2; ++column) {
                const Rect panel{kTutorialPanelX + float(column) * kTutorialColumnStep, kTutorialPanelY,
                                 kTutorialPanelWidth, kTutorialPanelHeight};
                for (int page = 0; page < int(pages.pages.size()); ++page) {
                    const Drawing d = capture([&](SpriteBatch& b) {
                        drawTutorialPage(b, column, pages, page, 1.0f, {0.0f, 0.0f}, 1.0f, column == 1, 0.9f);
                        if (column == 0) drawContinuePrompt(b, 1.0f);
                    });
                    const std::string continueText = getText(1);
                    for (const std::string& m : misfits(name + " page " + std::to_string(page) + " column " +
                                                            std::to_string(column),
                                                        d, [&](const Text& t, const Drawing&) {
                                                            return t.text == continueText ? kScreen : panel;
                                                        })) {
                        found.push_back(m);
                    }
                }
            }
        }
        return found;
    });
}
