// A level played headless by the autopilot (see Playthrough.h).

#include "tools/autopilot/Playthrough.h"

#include <cmath>
#include <memory>

#include "engine/app/ViewStack.h"
#include "engine/core/Random.h"
#include "engine/input/Keyboard.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/level/WaveState.h"
#include "game/morvikApp.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/world/GameDelegate.h"
#include "game/world/Zone.h"
#include "tests/support/QuietServices.h"

namespace autopilot {

namespace {

constexpr int32_t kBatchSprites = 600; // the quiet application's sprite batch, never drawn

struct PlayReports : GameDelegate {
    void onLevelLost() override { lost = true; }
    void onLevelWon() override { won = true; }
    bool lost = false;
    bool won  = false;
};

// The game's application without window or sound, so that the views the
// level opens come up on its view stack. Its save data starts new (so a run
// does not depend on what ran before it in the process) or as the given one
// (a player going on through the campaign), with the tips setting of the one
// in use before, and is handed back at the end; the view stack holds a first
// view.
class QuietApp {
public:
    explicit QuietApp(const SaveData* from) : batch_(kBatchSprites)
    {
        const bool tips = currentSaveData().showTips();
        app_ = std::make_unique<morvikApp>(std::make_unique<testing_support::QuietServices>());
        app_->startGame(batch_);
        if (from) app_->saveData() = *from;
        app_->saveData().setShowTips(tips);
    }
    ~QuietApp()
    {
        app_->stopGame();
        const SaveData after = app_->saveData();
        app_.reset();
        currentSaveData() = after;
    }

    // A view over the level is open.
    bool viewOpen() const { return app_->viewStack()->top()->id() != kFirstView; }

    // One step of the open view, with Enter tapped: pressed on one step, up on the next.
    void confirmStep(int step)
    {
        keyCallback(nullptr, kKeyEnter, 0, step % 2 == 0 ? 1 : 0, 0);
        app_->viewStack()->update(kStep);
        advanceInputStep();
    }

private:
    static constexpr const char* kFirstView = "v_first";
    SpriteBatch                  batch_;
    std::unique_ptr<morvikApp>   app_;
};

std::string rectText(const Rect& r)
{
    return placeText(Vec2(r.x, r.y)) + " to " + placeText(Vec2(r.right(), r.bottom()));
}

// A script line as written: its words, lists in brackets, then its named values.
std::string lineText(const ScriptLine& line)
{
    std::string text;
    auto        word = [&text](const std::string& w) { text += (text.empty() ? "" : " ") + w; };
    for (int32_t i = 0; i < line.size(); ++i)
        word(line.isList(i) ? "[ " + lineText(line.listAt(i)) + " ]" : line.text(i));
    for (const auto& [key, item] : line.named)
        word(key + ": " + (item.list >= 0 && item.list < int32_t(line.lists.size()) ? "[ " + lineText(line.lists[size_t(item.list)]) + " ]" : item.text));
    return text;
}

const char* stateText(int32_t state)
{
    switch (state) {
    case kStateInit: return "starting the stage";
    case kStateLevelIntro: return "in its intro";
    case kStateGameWin: return "won";
    default: return "over";
    }
}

} // namespace

std::vector<std::string> describeHolds(const GameWorld& world, Vec2 place)
{
    std::vector<std::string> holds;
    if (!world.isActive() && !world.isGameOver()) {
        holds.push_back(std::string("the level is ") + stateText(world.state()));
        return holds;
    }
    const StageZone* stage = world.currentStage();
    if (!stage) return holds;
    if (world.stagePhase() == kPhaseIntro) holds.push_back("the arena's alert is on");
    if (world.stagePhase() == kPhaseLeaving) {
        const Solid* next = findSolid(world, stage->info.nextStage);
        holds.push_back(next ? "the stage is clear and its exit open, but the player never got wholly into the next "
                               "stage \"" + next->name + "\" " + rectText(next->rect())
                             : "the stage is clear");
        return holds;
    }
    for (const ScriptRunner& runner : world.scriptRunners()) {
        if (runner.line < 0 || runner.line >= int32_t(world.scriptBlocks().size())) continue;
        const ScriptLine& line = world.scriptBlocks()[size_t(runner.line)];
        std::string       hold = "script line " + std::to_string(line.sourceLine) + " \"" + lineText(line) +
                           "\" (block \"" + runner.name + "\")";
        if (line.text(0) == "wait" && line.text(1) == "player_enter") {
            const std::string name = line.isList(2) ? line.listAt(2).text(0) : line.text(2);
            if (const Solid* zone = findSolid(world, name)) hold += ", the zone " + rectText(zone->rect());
        }
        holds.push_back(hold);
    }
    if (world.scriptRunners().empty())
        for (const auto& wave : world.waves())
            if (!wave->isDone()) holds.push_back("the wave \"" + wave->name() + "\" has enemies still to come");
    int32_t       enemies = 0;
    const Entity* nearest = nullptr;
    float         nearestDistance = 0.0f;
    auto          count   = [&](Entity* e, bool needsAlive) {
        if (!e->isOfKind(kCategoryEnemy) || !stage->rect().containsRect(e->collisionBox())) return;
        if (needsAlive && !static_cast<const Enemy*>(e)->isAlive()) return;
        ++enemies;
        const float d = std::hypot(e->position.x - place.x, e->position.y - place.y);
        if (!nearest || d < nearestDistance) {
            nearest         = e;
            nearestDistance = d;
        }
    };
    for (Entity* e : world.entities().items()) count(e, true);
    for (const EntityList* list : {&world.dormant(), &world.deactivated()})
        for (Entity* e : list->items()) count(e, false);
    if (nearest)
        holds.push_back(std::to_string(enemies) + (enemies == 1 ? " enemy" : " enemies") + " left in the stage, " +
                        (enemies == 1 ? "a " : "the nearest a ") + entityKindName(nearest->kind()) + " at " +
                        placeText(nearest->position));
    if (world.isScrollingStage() && !world.isScrolledToEnd()) holds.push_back("the scroll has not reached its end");
    return holds;
}

Playthrough playLevel(const LevelData& level, const PlayOptions& options)
{
    seedRandomWith(kPlaySeed);
    QuietApp    app(options.save);
    Playthrough run;
    RunState    state = options.start;
    for (;;) {
        ++run.attempts;
        PlayReports reports;
        GameWorld   world(level, state, true, &reports);
        Autopilot   pilot(world);
        pilot.setOverride(options.hooks.input);
        world.setInputSource([&pilot] { return pilot.step(); });
        const StageZone* stage      = world.currentStage();
        int32_t          stageSteps = 0;
        Standstill       stop;
        Sight            sight;
        bool             lostHolds = false; // the holds taken as the life was lost
        auto heldInStage = [&] { return options.stageBudget > 0 && stageSteps >= options.stageBudget; };
        int  viewSteps   = 0;
        int  i           = 0;
        for (; i < options.maxStepsPerTry && !reports.won && !reports.lost && !world.isGameOver() && !heldInStage();
             ++i, ++run.steps) {
            // A view over the level is confirmed; the world waits under it.
            while (app.viewOpen() && viewSteps < options.maxStepsPerTry) app.confirmStep(viewSteps++);
            world.update(kStep);
            if (options.hooks.afterStep) options.hooks.afterStep(world);
            if (world.currentStage() != stage) {
                stage      = world.currentStage();
                stageSteps = 0;
            }
            // A won or lost level is reported after its banner or its fall:
            // those steps hold nothing.
            if (!world.isGameOver() && world.state() != kStateGameWin) ++stageSteps;
            if (const Player* player = world.player()) {
                stop.hasPlace = true;
                stop.place    = player->position;
            }
            // What it went for, not the dash or dodge of the moment.
            const Aim aim = pilot.sight().aim;
            if (aim != Aim::Nothing && ((aim != Aim::Dash && aim != Aim::Evade && aim != Aim::Beam) ||
                                        sight.aim == Aim::Nothing))
                sight = pilot.sight();
            // The script stands still from the lost life on: what held the
            // stage is told as it was then.
            if (world.isGameOver() && !lostHolds) {
                stop.holds = describeHolds(world, stop.place);
                lostHolds  = true;
            }
        }
        if (reports.won) {
            run.won    = true;
            run.result = computeLevelResult(world);
            return run;
        }
        const bool lost = reports.lost || world.isGameOver();
        stop.how        = lost ? TryEnd::Lost : heldInStage() ? TryEnd::Held : TryEnd::OutOfSteps;
        stop.stage      = stage ? stage->name : std::string();
        stop.stageSteps = stageSteps;
        stop.stageRect  = stage ? stage->rect() : Rect();
        if (!lostHolds) stop.holds = describeHolds(world, stop.place);
        stop.sight = Autopilot::describeSight(sight);
        run.stops.push_back(std::move(stop));
        const RunState retry = world.retryRunState();
        if (!lost || retry.lives <= 0) return run;
        state = retry;
    }
}

} // namespace autopilot
