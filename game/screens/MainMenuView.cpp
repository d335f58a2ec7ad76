/*
 * Keeps a record of the title background and moves it at every update towards the backdrop the top
 * menu reports; render reads that record and draws the art, then the character, then lets the base
 * class draw over both. Music and the save notice also depend on which menu is on top. The top
 * menu is used directly, so the stack must hold a menu whenever these methods run.
 */
#include "game/screens/MainMenuView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/ViewStack.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/save/SaveData.h"
#include "game/screens/LogoSplashMenu.h"
#include "game/screens/MenuArt.h"
#include "game/screens/NoticeBox.h"
#include "game/screens/ScreenHost.h"
#include "game/screens/SplashMenu.h"
#include "game/text/TextLookup.h"

namespace {

constexpr float kArtWidth = 2880.0f;       // the world art, stretched
constexpr float kArtScrollUnit = 288.0f;   // pixels per unit of scroll
constexpr float kCharacterRise = 64.0f;    // pixels the character rises while fading in
constexpr int   kSaveKeptText = 322;     // {0}: the name the old file is kept under
constexpr int   kSaveNotKeptText = 323;
constexpr int   kSaveFolderUnusableText = 326; // {0}: the folder

} // namespace

MainMenuView::MainMenuView() : AppMenuView("v_mainmenu", createLogoSplashMenu())
{
    background_.characterVariant = randomIndex(kCharacterVariants);
}

AppView* createMainMenuView() { return new MainMenuView(); }

Menu* findTitleMenu(const std::string& id)
{
    ViewStack* views = currentViewStack();
    // The cast yields null for a view of another type, so callers get null instead of a wrongly
    // typed view.
    auto*      title = views ? dynamic_cast<MainMenuView*>(views->find("v_mainmenu")) : nullptr;
    return title ? title->menuStack().find(id) : nullptr;
}

void snapTitleBackground(AppView* view)
{
    if (view && view->id() == "v_mainmenu") {
        if (auto* title = dynamic_cast<MainMenuView*>(view)) title->snapBackground();
    }
}

void MainMenuView::snapBackground()
{
    // The character's picture is left as it is; a new one is picked after a fade-out in update.
    const MenuBackdrop backdrop = menuStack().top()->queryBackdrop();
    background_.scroll = backdrop.scroll;
    background_.characterAlpha = backdrop.showCharacter ? 1.0f : 0.0f;
    background_.world = backdrop.world;
}

void MainMenuView::update(float dt)
{
    const MenuBackdrop backdrop = menuStack().top()->queryBackdrop();
    // The power makes the easing independent of the step length: two steps of dt / 2 leave the
    // same distance as one of dt. After half a second 0.06^0.5, about 0.24 of the distance,
    // remains.
    background_.scroll += (backdrop.scroll - background_.scroll) * (1.0f - std::pow(kScrollRemaining, dt));
    background_.world = backdrop.world;
    if (backdrop.showCharacter) {
        background_.characterAlpha = std::min(background_.characterAlpha + kCharacterFadeRate * dt, 1.0f);
    } else if (background_.characterAlpha > 0.0f) {
        background_.characterAlpha -= kCharacterFadeRate * dt;
        if (background_.characterAlpha <= 0.0f) {
            // Gone: the next time a different picture comes back.
            background_.characterAlpha = 0.0f;
            // Drawing again until the picture differs needs at least two variants; with one this
            // loop would not end.
            int next = background_.characterVariant;
            while (next == background_.characterVariant) next = randomIndex(kCharacterVariants);
            background_.characterVariant = next;
        }
    }
    // The backdrop was read before this call, so a change of top menu made inside it is followed
    // from the next step on.
    AppMenuView::update(dt);
    tellOfDamagedSave();
}

void MainMenuView::tellOfDamagedSave()
{
    // Until the main menu stands on top with no transition running, this returns without setting
    // the flag and tries again at the next update. Once set, the notice is not taken again by this
    // view.
    if (saveNoticeTaken_ || menuStack().top()->id() != "m_mainmenu" || menuStack().transition()) return;
    saveNoticeTaken_ = true;
    const SaveFileNotice notice = takeSaveFileNotice();
    if (!notice.damaged && notice.unusableFolder.empty()) return;
    // An unusable folder outranks a damaged file: if both are reported, the folder's text is
    // shown.
    const std::string text = !notice.unusableFolder.empty() ? getTextWith1Arg(kSaveFolderUnusableText, notice.unusableFolder)
                             : notice.keptAs.empty()        ? getText(kSaveNotKeptText)
                                                            : getTextWith1Arg(kSaveKeptText, notice.keptAs);
    menuStack().push(new NoticeBox("m_save_damaged", text), true);
}

void MainMenuView::render(SpriteBatch& batch)
{
    // Under a menu that covers the screen (the maker's logo) neither the art
    // nor the character would show.
    const Menu* top = menuStack().top();
    if (!menuStack().transition() && top->coversScreen()) {
        AppMenuView::render(batch);
        return;
    }
    // At scroll 0.75 the art starts at x -216. Being 2880 wide on a 1920 screen, it covers the
    // right edge up to a scroll of 960 / 288, about 3.3.
    if (const TextureRegion* art = menuRegion("menu_bg_" + std::to_string(background_.world)))
        batch.drawRegion(*art, {-kArtScrollUnit * background_.scroll, 0.0f, kArtWidth, 1080.0f}, colourWhite);
    if (background_.characterAlpha > 0.001f) {
        const std::string name = "menu_dodov_" + std::to_string(background_.characterVariant);
        if (const TextureRegion* character = menuRegion(name)) {
            // The sine makes the rise quick at first and slow at the end: at alpha 0.5 the picture
            // is about 19 pixels low, at alpha 1 it rests on the screen's bottom edge.
            const float drop = kCharacterRise * (1.0f - std::sin(background_.characterAlpha * kPi / 2.0f));
            batch.drawRegionAt(*character, {1920.0f - character->width, 1080.0f - character->height + drop},
                               whiteAlpha(background_.characterAlpha));
        }
    }
    AppMenuView::render(batch);
}

void MainMenuView::getMusic(MusicState& out) const
{
    // Reset first, so the early returns below hand back the default state without a track name.
    out = MusicState();
    const Menu* top = menuStack().top();
    if (top->id() == "m_logosplash") return;
    if (const auto* splash = dynamic_cast<const SplashMenu*>(top); splash && splash->state() == SplashMenu::starting)
        return;
    out.track = "Menu";
}
