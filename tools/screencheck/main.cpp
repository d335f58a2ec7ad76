// screencheck FOLDER [LANGUAGES] [SCREENS]: starts the game in a 1920 x 1080
// window and opens every screen of the screen tools' table
// (tools/screenview/Screens.h, each with its default argument) in each language
// (comma-separated codes, every language by default; SCREENS likewise picks
// screens by name), one after another, each held still in its finished state
// for one recorded frame. Every text of the frame is judged (ScreenJudge.h)
// and the frame goes into the gallery in FOLDER (Gallery.h). It prints a line
// per screen and "screen check done: S screens, F findings"; the exit code is
// 0 when the gallery was written, whatever it found. Nothing is saved.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ViewStack.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/core/TextUtil.h"
#include "game/GameServices.h"
#include "game/input/ActivePad.h"
#include "game/level/LevelList.h"
#include "game/morvikApp.h"
#include "game/save/SaveData.h"
#include "game/text/Language.h"
#include "tools/screencheck/Gallery.h"
#include "tools/screencheck/ScreenJudge.h"
#include "tools/screencheck/ScreenRecorder.h"
#include "tools/screenview/Screens.h"
#include "tools/viewkit/ViewApp.h"

namespace {

constexpr int      kWidth = 1920;
constexpr int      kHeight = 1080;
constexpr float    kStep = 1.0f / 60.0f;
constexpr unsigned kSeed = 46; // the same level, effects and enemies on every run
constexpr int      kMostSettleSteps = 60 * 60; // a screen that says it is settled does so well before

class CheckServices : public GameServices {
public:
    void seedRandom() override { seedRandomWith(kSeed); }
    bool loadSave(SaveData& save) override
    {
        save = SaveData();
        save.setDisplayMode(kWidth, kHeight, false);
        // One save for every screen: what each asks of it adds up.
        for (const ScreenDef& screen : screenTable()) {
            if (screen.prepareSave) screen.prepareSave(save, "");
        }
        return true;
    }
    bool writeSave(SaveData&) override { return true; }
};

struct Visit {
    std::string       language;
    const ScreenDef*   screen;
};

class CheckApp : public morvikApp {
public:
    CheckApp(std::string folder, std::vector<Visit> visits)
        : morvikApp(std::make_unique<CheckServices>()), folder_(std::move(folder)), visits_(std::move(visits))
    {
    }

    int findings() const { return findings_; }
    bool failed() const { return failed_; }

protected:
    void update(float stepSeconds) override
    {
        if (phase_ == Phase::Open) {
            if (next_ == 0 && !gallery_.open(folder_)) return fail("cannot make the folder " + folder_);
            open(visits_[next_]);
            phase_ = Phase::Capture;
        } else if (phase_ == Phase::Idle) {
            morvikApp::update(stepSeconds);
        }
    }

    void render() override
    {
        if (phase_ != Phase::Capture) {
            morvikApp::render();
            return;
        }
        recorder_.begin(batch(), kWidth, kHeight);
        morvikApp::render();
        const ScreenRecord record = recorder_.end();
        const Visit&       visit = visits_[next_];
        GalleryPage        page{visit.screen->name, visit.language, {}};
        for (Finding& f : judgeScreen(record)) {
            if (!(visit.screen->scrolls && f.kind == "off-screen")) page.findings.push_back(std::move(f));
        }
        if (!gallery_.add(page, record)) return fail("cannot write the pictures of " + page.screen);
        std::printf("checked %s in %s: %zu findings\n", page.screen.c_str(), page.language.c_str(),
                    page.findings.size());
        for (const Finding& f : page.findings) std::printf("  %s\n", Gallery::findingLine(page, f).c_str());
        std::fflush(stdout);
        findings_ += int(page.findings.size());
        if (++next_ < visits_.size()) {
            phase_ = Phase::Open;
            return;
        }
        if (!gallery_.close()) return fail("cannot write the findings");
        std::printf("screen check done: %zu screens, %d findings\n", visits_.size(), findings_);
        std::fflush(stdout);
        phase_ = Phase::Idle;
        requestQuit();
    }

private:
    enum class Phase { Open, Capture, Idle };

    void fail(const std::string& why)
    {
        std::printf("screen check failed: %s\n", why.c_str());
        failed_ = true;
        phase_ = Phase::Idle;
        requestQuit();
    }

    // In the visit's language, the screen over the bare title view, run until
    // it stands finished.
    void open(const Visit& visit)
    {
        if (visit.language != currentLanguageCode()) {
            chooseLanguage(visit.language);
            theAssetStore->selectFontsForLanguageCode(visit.language);
            levelEntries.build();
        }
        const ScreenDef& screen = *visit.screen;
        ScreenContext    context = openScreen(screen, *viewStack(), "");
        for (int i = 0; i < screen.settleSteps; ++i) morvikApp::update(kStep);
        for (int i = 0; i < kMostSettleSteps && screen.settled && !screen.settled(context); ++i)
            morvikApp::update(kStep);
    }

    std::string        folder_;
    std::vector<Visit> visits_;
    size_t             next_ = 0;
    Phase              phase_ = Phase::Open;
    Gallery            gallery_;
    ScreenRecorder     recorder_;
    int                findings_ = 0;
    bool               failed_ = false;
};

// The names asked for, or every name when none is asked.
bool picked(const std::string& list, std::string_view name)
{
    if (list.empty()) return true;
    for (const std::string& item : splitString(list, ",")) {
        if (item == name) return true;
    }
    return false;
}

// A viewing tool: the screens hold still without the window's focus.
bool alwaysFocused() { return true; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("usage: screencheck FOLDER [LANGUAGES] [SCREENS]\n");
        return 2;
    }
    const std::string languages = argc > 2 ? argv[2] : "";
    const std::string screens = argc > 3 ? argv[3] : "";
    std::vector<Visit> visits;
    for (const LanguageRow& row : kLanguageTable) {
        if (!picked(languages, row.code)) continue;
        for (const ScreenDef& entry : screenTable()) {
            if (picked(screens, entry.name)) visits.push_back({std::string(row.code), &entry});
        }
    }
    if (visits.empty()) {
        std::printf("no screen to check\n");
        return 2;
    }
    findViewData();
    setWindowFocusHook(alwaysFocused);
    CheckApp app(argv[1], std::move(visits));
    app.run();
    return app.failed() ? 1 : 0;
}
