#pragma once
// Records one frame of the running game's window into a ScreenRecord: while
// it is on, every text the fonts draw empties the batch and reads the pixels
// under the text's box from the frame being drawn, before and after the text
// goes in, and every region quad is kept with its name and kind; at the end the whole frame is read.
// Reading the frame between draws is slow, so it is on for one frame only.

#include <map>
#include <string>

#include "tools/screencheck/ScreenRecord.h"

class SpriteBatch;
struct TextureRegion;

class ScreenRecorder {
public:
    // Installs the observers; the frame of width x height is drawn next.
    void         begin(SpriteBatch& batch, int width, int height);
    // Draws what is pending, reads the frame and removes the observers.
    ScreenRecord end();

private:
    PixelPatch readPixels(const Rect& area) const;

    SpriteBatch*                                batch_ = nullptr;
    ScreenRecord                                record_;
    struct Name {
        std::string region, atlas;
    };
    std::map<const TextureRegion*, Name> names_;
    int                                  drawn_ = 0; // texts and pictures so far
};
