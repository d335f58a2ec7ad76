// assetview: the start-up atlases on screen. Loads the data folder through the
// AssetStore as the game does, then draws every region of each atlas that the
// start-up load uploads (brush0, game, hud, menu, spine) and of the scene atlas
// "background1", loaded into its shared texture page, row after row at their
// own size, tallest first; then a bar per atlas filled through its solid-fill
// patch. Prints where
// it drew each region ("region <name> <x> <y> <w> <h>", virtual-screen units) so
// the window test can check the screen. Closes with the window.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/FenwoldApp.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Colour.h"
#include "engine/core/Constants.h"
#include "engine/core/Files.h"
#include "engine/render/SpriteBatch.h"

namespace {

constexpr float kMargin = 8.0f;       // virtual units around the rows
constexpr float kGap = 2.0f;          // virtual units between regions
constexpr float kFillBarHeight = 8.0f; // virtual units, after each atlas's regions
constexpr float kFillBarWidth = 400.0f; // virtual units
const Colour    kBackground{24, 24, 32, 255};
const char*     kPageAtlas = "background1"; // drawn from texture page 1
const Colour    kFillBar{250, 200, 40, 255};

class AssetViewApp : public FenwoldApp {
public:
    AssetViewApp() : FenwoldApp(AppConfig()) {}

protected:
    void createWindow() override { setVideoMode(0, 0, true); }

    void init() override
    {
        theAssetStore = new AssetStore();
        theAssetStore->loadAll();
        theAssetStore->handOverDefaultShader(batch());
        // One scene atlas on its shared page, as a loading view would load it.
        theAssetStore->loadAtlases({kPageAtlas});
    }

    void update(float) override {}

    void render() override
    {
        beginVirtualScreen();
        SpriteBatch& b = batch();
        b.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, kBackground);
        // Every region of every loaded atlas, tallest first, so that each row
        // holds regions of like height and the whole set fits one screen.
        std::vector<std::pair<std::string, const TextureRegion*>> shown;
        for (const AtlasRecord& atlas : theAssetStore->atlases()) {
            if (!atlas.loaded) continue;
            for (const AtlasImage& image : atlas.images) {
                if (image.name == kSolidFillName) continue;
                if (const TextureRegion* region = theAssetStore->region(image.name))
                    shown.emplace_back(image.name, region);
            }
        }
        std::stable_sort(shown.begin(), shown.end(),
                         [](const auto& a, const auto& b) { return a.second->height > b.second->height; });
        float x = kMargin, y = kMargin, rowHeight = 0.0f;
        auto  place = [&](float w, float h) {
            if (x + w > kVirtualWidth - kMargin) {
                x = kMargin;
                y += rowHeight + kGap;
                rowHeight = 0.0f;
            }
            const Rect where{x, y, w, h};
            x += w + kGap;
            rowHeight = std::max(rowHeight, h);
            return where;
        };
        for (const auto& [name, region] : shown) {
            const Rect where = place(region->width, region->height);
            b.drawRegion(*region, where, Colour::white());
            if (!printed_) std::printf("region %s %g %g %g %g\n", name.c_str(), where.x, where.y, where.w, where.h);
        }
        // Then one fill bar per atlas: untextured shapes drawn while the atlas
        // is bound go through its solid-fill patch.
        for (const AtlasRecord& atlas : theAssetStore->atlases()) {
            if (!atlas.loaded) continue;
            const Rect bar = place(kFillBarWidth, kFillBarHeight);
            b.setTexture(atlas.textureId, 0);
            b.fillRect(bar, kFillBar);
            if (!printed_) std::printf("fill %s %g %g %g %g\n", atlas.name.c_str(), bar.x, bar.y, bar.w, bar.h);
        }
        if (!printed_) std::fflush(stdout);
        printed_ = true;
        drawLetterbox();
    }

private:
    bool printed_ = false;
};

} // namespace

int main()
{
    findDataFolders();
    if (!fileExists(dataPath() + "/enemy.dat")) setDataFolders(QV_SOURCE_DIR);
    AssetViewApp app;
    return app.run();
}
