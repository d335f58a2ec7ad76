// assetview: the start-up atlases on screen. Loads the data folder through the
// AssetStore as the game does, then lays out every region of each atlas that the
// start-up load uploads (brush0, game, hud, menu, spine) and of the scene atlas
// "background1", loaded into its shared texture page, row after row at their
// own size, tallest first; then a bar per atlas filled through its solid-fill
// patch. What does not
// fit one screen goes on further pages: Space shows the next page. Prints the
// layout once ("region <name> <x> <y> <w> <h> <page>" and "fill <atlas> ...",
// virtual-screen units) so the window test can check the screen page by page.
// Closes with the window.

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Colour.h"
#include "engine/core/Constants.h"
#include "engine/input/Keyboard.h"
#include "engine/render/SpriteBatch.h"
#include "tools/viewkit/ViewApp.h"

namespace {

constexpr float kMargin = 8.0f;       // virtual units around the rows
constexpr float kGap = 2.0f;          // virtual units between regions
constexpr float kFillBarHeight = 8.0f; // virtual units, after each atlas's regions
constexpr float kFillBarWidth = 400.0f; // virtual units
const Colour    kBackground{24, 24, 32, 255};
const char*     kPageAtlas = "background1"; // drawn from texture page 1
const Colour    kFillBar{250, 200, 40, 255};

// One thing on one page: a region, or an atlas's fill bar.
struct Placed {
    bool                 fill = false;
    std::string          name;
    const TextureRegion* region = nullptr;
    int32_t              textureId = 0;
    Rect                 where;
    int                  page = 0;
};

// Every region of every loaded atlas, tallest first, so that each row holds
// regions of like height; then one fill bar per atlas. A row that would pass the
// bottom starts a new page; a region as tall as the screen stands at its top.
std::vector<Placed> layOut()
{
    std::vector<Placed> placed;
    for (const AtlasRecord& atlas : theAssetStore->atlases()) {
        if (!atlas.loaded) continue;
        for (const AtlasImage& image : atlas.images) {
            if (image.name == kSolidFillName) continue;
            if (const TextureRegion* region = theAssetStore->region(image.name))
                placed.push_back({false, image.name, region, 0, {0.0f, 0.0f, region->width, region->height}, 0});
        }
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.where.h > b.where.h; });
    // Untextured shapes drawn while the atlas is bound go through its patch.
    for (const AtlasRecord& atlas : theAssetStore->atlases()) {
        if (atlas.loaded)
            placed.push_back({true, atlas.name, nullptr, atlas.textureId, {0.0f, 0.0f, kFillBarWidth, kFillBarHeight}, 0});
    }

    int   page = 0;
    bool  pageUsed = false;
    float x = kMargin, y = kMargin, rowHeight = 0.0f;
    for (Placed& p : placed) {
        if (x + p.where.w > kVirtualWidth - kMargin) {
            x = kMargin;
            y += rowHeight + kGap;
            rowHeight = 0.0f;
        }
        if (rowHeight == 0.0f && y + p.where.h > kVirtualHeight - kMargin) {
            if (pageUsed) ++page;
            y = p.where.h > kVirtualHeight - 2.0f * kMargin ? 0.0f : kMargin;
        }
        p.where.x = x;
        p.where.y = y;
        p.page = page;
        pageUsed = true;
        x += p.where.w + kGap;
        rowHeight = std::max(rowHeight, p.where.h);
    }
    return placed;
}

class AssetViewApp : public ViewApp {
public:
    AssetViewApp() : ViewApp(kBackground) {}

protected:
    void init() override
    {
        loadAssets();
        // One scene atlas on its shared page, as a loading view would load it.
        theAssetStore->loadAtlases({kPageAtlas});
        placed_ = layOut();
        for (const Placed& p : placed_) {
            pages_ = std::max(pages_, p.page + 1);
            std::printf("%s %s %g %g %g %g %d\n", p.fill ? "fill" : "region", p.name.c_str(), p.where.x, p.where.y,
                        p.where.w, p.where.h, p.page);
        }
        std::fflush(stdout);
    }

    void update(float) override
    {
        if (isKeyPressed(GLFW_KEY_SPACE)) page_ = (page_ + 1) % std::max(pages_, 1);
    }

    void draw(SpriteBatch& b) override
    {
        for (const Placed& p : placed_) {
            if (p.page != page_) continue;
            if (p.fill) {
                // Untextured shapes while the atlas is bound draw through its patch.
                b.setTexture(p.textureId, 0);
                b.fillRect(p.where, kFillBar);
            } else {
                b.drawRegion(*p.region, p.where, Colour::white());
            }
        }
    }

private:
    std::vector<Placed> placed_;
    int                 pages_ = 0;
    int                 page_ = 0;
};

} // namespace

int main()
{
    findViewData();
    AssetViewApp app;
    return app.run();
}
