#include "game/screens/TutorialInfoView.h"

#include "engine/app/ViewStack.h"
#include "engine/core/Constants.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "game/input/MenuInput.h"
#include "game/save/SaveData.h"
#include "game/text/TextLookup.h"

namespace {

constexpr Colour kShade{0, 0, 0, 160};
constexpr Colour kPanel{30, 36, 64, 240};
constexpr Colour kPanelEdge{255, 140, 40, 255};
constexpr Colour kTitleColour{255, 255, 255, 255};
constexpr float  kPanelWidth  = 1100.0f; // virtual units
constexpr float  kPanelHeight = 420.0f;
constexpr float  kTitleSize   = 72.0f;
constexpr float  kNoteSize    = 40.0f;
constexpr int    kTitleFont   = 1; // the language's first face
constexpr int    kNoteFont    = 2;
constexpr int    kContinueText = 1; // "Continue"

} // namespace

TutorialInfoView::TutorialInfoView(GameWorld& world, std::string tutorialName)
    : AppView(kViewId), world_(world), tutorialName_(std::move(tutorialName))
{
    (void)world_;
}

AppView* createTutorialInfoView(GameWorld& world, const std::string& tutorialName)
{
    return new TutorialInfoView(world, tutorialName);
}

void TutorialInfoView::update(float dt)
{
    AppView::update(dt);
    if (closing_ || !pollMenuInput().confirm) return;
    closing_ = true;
    currentSaveData().setTutorialViewSeen(tutorialName_, true);
    if (owner()) owner()->pop();
}

void TutorialInfoView::render(SpriteBatch& batch)
{
    batch.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, kShade);
    const Rect panel = Rect::centredOn({kVirtualWidth / 2.0f, kVirtualHeight / 2.0f}, kPanelWidth, kPanelHeight);
    batch.fillRect(panel.inflated(6.0f), kPanelEdge);
    batch.fillRect(panel, kPanel);
    drawText(&batch, tutorialName_, {panel.centre().x, panel.y + 150.0f}, kTitleFont, kTitleSize,
             kTextCentre | kTextMiddle, kTitleColour);
    drawText(&batch, getText(kContinueText), {panel.centre().x, panel.bottom() - 80.0f}, kNoteFont, kNoteSize,
             kTextCentre | kTextMiddle, kPanelEdge);
    AppView::render(batch);
}
