// skeletonview: the sample skeletons on screen. Loads the data folder through the
// AssetStore as the game does. The left half shows the player "dodov" playing
// every animation of its table in turn ("shoot_fire" as the overlay of track 1);
// the right half shows the cutscene "intro" at half size, driven by its events:
// "wait" holds it for a second (as a confirm would end the hold), "end" stops it.
// A row of markers under the cutscene lights one per event kind as it arrives.
// Prints "anim <name>" at each change and "event <name> <int> <string>" for each
// event, for the window test. Closes with the window.

#include <cstdio>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Colour.h"
#include "engine/render/SpriteBatch.h"
#include "game/tables/AnimDefs.h"
#include "tools/viewkit/ViewApp.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kMinShowSeconds = 0.6f;   // each player animation shows at least this long
constexpr float kHoldSeconds = 1.0f;      // a "wait" holds the cutscene this long
constexpr float kPlayerScale = 1.5f;
const Vec2      kPlayerFeet{480.0f, 900.0f};  // virtual units
const Rect      kCutsceneFrame{960.0f, 270.0f, 960.0f, 540.0f};
constexpr float kCutsceneScale = 0.5f;
constexpr float kMarkerTop = 880.0f;
constexpr float kMarkerWidth = 120.0f;
constexpr float kMarkerHeight = 60.0f;
constexpr float kMarkerGap = 30.0f;
const Colour    kBackground{24, 24, 32, 255};
const Colour    kBackdrop{235, 215, 225, 255};
const Colour    kMarkerOff{70, 70, 80, 255};

struct EventMarker {
    const char* name;
    Colour      colour;
};
// In the order the sample cutscene first raises them.
const EventMarker kMarkers[] = {
    {"music", {40, 200, 80, 255}},      {"sfx", {40, 120, 240, 255}},   {"screenshake", {240, 160, 40, 255}},
    {"wait", {240, 60, 60, 255}},       {"transition", {180, 60, 220, 255}}, {"end", {250, 240, 60, 255}},
};

class SkeletonViewApp : public ViewApp, public SpriteDelegate {
public:
    SkeletonViewApp() : ViewApp(kBackground) {}

    void onSpriteEvent(const std::string& name, const SpriteEvent& event) override
    {
        std::printf("event %s %d %s\n", name.c_str(), event.intValue, event.stringValue.c_str());
        std::fflush(stdout);
        for (size_t i = 0; i < std::size(kMarkers); ++i) {
            if (name == kMarkers[i].name) seen_[i] = true;
        }
        if (name == "wait") holdSeconds_ = kHoldSeconds;
        if (name == "end") ended_ = true;
    }

protected:
    void init() override
    {
        loadAssets();
        player_ = new SkeletonAnimation(theAssetStore->skeletonData("dodov"));
        cutscene_ = new SkeletonAnimation(theAssetStore->skeletonData("intro"));
        cutscene_->listener = this;
        cutscene_->setAnimation("animation", false, 0, 1.0f);
        cutscene_->update(0.0f);
        showNext();
    }

    void shutdown() override
    {
        delete cutscene_;
        delete player_;
    }

    void update(float) override
    {
        shownSeconds_ += kStepSeconds;
        if (shownSeconds_ >= showFor_) showNext();
        player_->update(kStepSeconds);
        if (holdSeconds_ > 0.0f) {
            holdSeconds_ -= kStepSeconds;
        } else if (!ended_) {
            cutscene_->update(kStepSeconds);
        }
    }

    void draw(SpriteBatch& b) override
    {
        b.pushTransform();
        b.translate(kPlayerFeet);
        b.scale(kPlayerScale, kPlayerScale);
        player_->draw(&b, colourWhite);
        b.popTransform();

        b.fillRect(kCutsceneFrame, kBackdrop);
        b.pushTransform();
        b.translateXY(kCutsceneFrame.x, kCutsceneFrame.y);
        b.scale(kCutsceneScale, kCutsceneScale);
        cutscene_->draw(&b, colourWhite);
        b.popTransform();

        for (size_t i = 0; i < std::size(kMarkers); ++i) {
            const Rect marker{kCutsceneFrame.x + float(i) * (kMarkerWidth + kMarkerGap) + kMarkerGap, kMarkerTop,
                              kMarkerWidth, kMarkerHeight};
            b.fillRect(marker, seen_[i] ? kMarkers[i].colour : kMarkerOff);
            if (!printed_) {
                std::printf("marker %s %g %g %g %g\n", kMarkers[i].name, marker.x, marker.y, marker.w, marker.h);
            }
        }
        if (!printed_) {
            std::printf("player %g %g\n", kPlayerFeet.x, kPlayerFeet.y);
            std::fflush(stdout);
        }
        printed_ = true;
    }

private:
    void showNext()
    {
        const AnimDef& def = kPlayerAnimDefs[next_];
        next_ = (next_ + 1) % int(PlayerAnim::Count);
        const bool overlay = def.name == playerAnim(PlayerAnim::ShootFire).name;
        player_->play(def, overlay ? 1 : 0);
        if (!overlay) player_->clearTrack(1);
        showFor_ = std::max(player_->animationDuration(def.name), kMinShowSeconds);
        shownSeconds_ = 0.0f;
        std::printf("anim %s\n", def.name.c_str());
        std::fflush(stdout);
    }

    SkeletonAnimation* player_ = nullptr;
    SkeletonAnimation* cutscene_ = nullptr;
    int                next_ = 0;
    float              showFor_ = 0.0f;
    float              shownSeconds_ = 0.0f;
    float              holdSeconds_ = 0.0f;
    bool               ended_ = false;
    bool               seen_[std::size(kMarkers)] = {};
    bool               printed_ = false;
};

} // namespace

int main()
{
    findViewData();
    SkeletonViewApp app;
    return app.run();
}
