/*
 * Lays out a page from top to bottom with a cursor that starts at the panel's corner and moves
 * down past the title, picture, prompt and wrapped text. The slide offset is added only when a
 * part is drawn, never to the cursor, so the layout stays the same while the page moves. The
 * markers stand outside this flow at a fixed height, so long text does not push them down. No
 * state is kept; fades, slide and time come from the caller.
 */
#include "game/screens/TutorialPage.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "engine/text/WordWrap.h"
#include "game/screens/MenuArt.h"

namespace {

constexpr int   kTitleFontSlot = 1;
constexpr float kTitleSize = 64.0f;
constexpr float kTitleAdvance = 84.0f;    // title line to the picture
constexpr float kPictureAdvance = 320.0f; // picture to the prompt
constexpr float kPromptGap = 20.0f;       // below the prompt box
constexpr int   kBodyFontSlot = 2;
constexpr float kBodySize = 40.0f;
constexpr float kBodyLineStep = 45.0f;
constexpr float kArrowNudge = 16.0f;      // pixels outward at the nudge's peak
constexpr float kArrowCycle = 3.0f;       // seconds between nudges

} // namespace

void drawTutorialPage(SpriteBatch& batch, int column, const SkillInfo& pages, int pageIndex, float panelAlpha,
                      Vec2 offset, float contentAlpha, bool arrows, float time)
{
    const Rect   panel{kTutorialPanelX + float(column) * kTutorialColumnStep, kTutorialPanelY, kTutorialPanelWidth,
                     kTutorialPanelHeight};
    const Colour titleColour = whiteAlpha(panelAlpha);
    const Colour colour = whiteAlpha(contentAlpha);
    Vec2         p = panel.topLeft();

    drawText(&batch, pages.title, p, kTitleFontSlot, kTitleSize, 0, titleColour);
    p.y += kTitleAdvance;
    const int count = int(pages.pages.size());
    // An index out of range leaves the title alone on the panel. An empty page list ends here too,
    // since count is then 0.
    if (pageIndex < 0 || pageIndex >= count) return;
    const InfoPage& page = pages.pages[size_t(pageIndex)];

    const Rect picture{p.x + offset.x, p.y + offset.y, kTutorialPictureWidth, kTutorialPictureHeight};
    // A page without a picture, or whose picture is missing, shows the empty frame.
    if (const TextureRegion* image = page.image.empty() ? nullptr : menuRegion(page.image)) {
        batch.drawRegion(*image, picture, colour);
    } else {
        batch.drawRectOutline(picture, colour);
    }
    p.y += kPictureAdvance;

    if (!page.prompt.empty()) {
        const Rect box = drawPromptBox(&batch, p + offset, page.prompt, colour);
        // The step down uses the height of the box just drawn, so the text starts 20 below the
        // prompt however tall that is.
        p.y += box.h + kPromptGap;
    }
    if (!page.text.empty()) {
        for (const std::string& line : wrapText(page.text, kBodyFontSlot, kBodySize, kTutorialPanelWidth)) {
            drawText(&batch, line, p + offset, kBodyFontSlot, kBodySize, 0, colour);
            p.y += kBodyLineStep;
        }
    }

    if (count < 2) return;
    const float y = panel.y + kTutorialMarkersY;
    // f is the fraction of the 3 s cycle that has passed. At time 3.9 it is 0.3, halfway between
    // 0.2 and 0.4, so the sine is at its peak and the nudge is the full 16 pixels.
    const float f = time / kArrowCycle - std::floor(time / kArrowCycle);
    const float nudge = std::sin(inverseLerp(f, 0.2f, 0.4f) * kPi) * kArrowNudge;
    // The dots have indices 0 to count - 1; -1 and count stand for the arrows before and after
    // them, which are skipped unless the caller asks for them.
    for (int i = -1; i <= count; ++i) {
        const bool arrow = i == -1 || i == count;
        if (arrow && !arrows) continue;
        const char* name = arrow ? "hud_tutorial_page_arrow"
                                 : (i == pageIndex ? "hud_tutorial_page_active" : "hud_tutorial_page");
        const TextureRegion* region = menuRegion(name);
        if (!region) continue;
        float x = tutorialPageCentreX(column) - float(count) * kTutorialMarkerStep / 2.0f +
                  float(i) * kTutorialMarkerStep - kTutorialMarkerStep / 2.0f;
        if (i == -1) x -= nudge;
        if (i == count) x += nudge;
        batch.drawRegionAt(*region, {x, y}, colour, i == -1 ? 1 : 0);
    }
}
