#pragma once
// The shell the window view tools share: a fullscreen window over the virtual
// screen, the sample data loaded as the game loads it at start-up, and a frame
// that clears the virtual screen to one colour, lets the tool draw, then fills
// the letterbox bars. The tools print what their window tests read on stdout
// and end with the window.

#include "engine/app/FenwoldApp.h"
#include "engine/core/Colour.h"

class SpriteBatch;

// The run's data folders, or the source tree's sample data where those lack it
// (a tool started from the build folder).
void findViewData();

class ViewApp : public FenwoldApp {
public:
    explicit ViewApp(Colour background) : FenwoldApp(AppConfig()), background_(background) {}

protected:
    // Every start-up asset into theAssetStore; the batch draws with its default shader.
    void loadAssets();
    // The tool's picture, on the virtual screen cleared to the background.
    virtual void draw(SpriteBatch& b) = 0;

private:
    void createWindow() final;
    void render() final;

    Colour background_;
};
