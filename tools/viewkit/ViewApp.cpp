#include "tools/viewkit/ViewApp.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Constants.h"
#include "engine/core/Files.h"
#include "engine/render/SpriteBatch.h"

void findViewData()
{
    findDataFolders();
    // Any file the sample data always holds tells it apart from an empty folder.
    if (!fileExists(dataPath() + "/enemy.dat")) setDataFolders(QV_SOURCE_DIR);
}

void ViewApp::loadAssets()
{
    theAssetStore = new AssetStore();
    theAssetStore->loadAll();
    theAssetStore->handOverDefaultShader(batch());
}

void ViewApp::createWindow() { setVideoMode(0, 0, true); }

void ViewApp::render()
{
    beginVirtualScreen();
    SpriteBatch& b = batch();
    b.fillRect({0.0f, 0.0f, kVirtualWidth, kVirtualHeight}, background_);
    draw(b);
    drawLetterbox();
}
