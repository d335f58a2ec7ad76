// The comparison's peer: the scene drawn with SDL2's 2D renderer on its OpenGL
// driver, with render batching on and no vsync. One SDL_RenderCopyExF per sprite,
// tinted with the texture's colour modulation, as an SDL game would draw it.

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "bench/compare/SpriteScene.h"
#include "platform/os/OsServices.h"

using namespace compare;

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    if (!options.atlasOut.empty()) return writeAtlasPng(options.atlasOut) ? 0 : 1;
    if (options.keepFreedMemory) os::keepFreedMemoryForReuse();

    // The hints come before the renderer is created, as SDL reads them at that point.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("compare sdl2", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL);
    // A null window skips this call, so the one test of renderer below covers both failures.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info;
    // The driver hint is only a request, so the name is compared too: a run on another driver
    // would not be the comparison wanted. The order matters, as info is filled only once
    // SDL_GetRendererInfo succeeds.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) {
        std::fprintf(stderr, "no SDL opengl renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetVSync(renderer, 0);

    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = readPng(options.atlasPath, width, height);
    if (pixels.empty()) {
        std::fprintf(stderr, "cannot read %s\n", options.atlasPath.c_str());
        return 1;
    }
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, hence the pitch of width *
    // 4 below.
    SDL_Texture* atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(atlas, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);

    std::vector<Sprite> sprites = makeSprites(options.sprites, options.tiny);
    FrameClock clock(options);
    bool running = true;
    // A quit event still lets the current frame finish; running is tested first, so the clock is
    // not ticked again.
    while (running && clock.tick()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
        }
        stepSprites(sprites);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Sprite& s : sprites) {
            SDL_Rect source;
            cellRect(s.cell, source.x, source.y);
            source.w = source.h = kCellSide;
            const float side = kCellSide * s.scale;
            // The destination is given by its top left corner: a sprite at x 100 with side 48
            // starts at 76 and ends at 124.
            const SDL_FRect dest = {s.x - side / 2.0f, s.y - side / 2.0f, side, side};
            // Colour and alpha modulation are state of the texture, not of the copy, so without
            // setting both here a sprite would take the tint of the one before.
            SDL_SetTextureColorMod(atlas, s.r, s.g, s.b);
            SDL_SetTextureAlphaMod(atlas, s.a);
            // SDL wants degrees: 1.5708 radians becomes about 90. The null centre turns the sprite
            // about the middle of dest.
            SDL_RenderCopyExF(renderer, atlas, &source, &dest, double(s.angle) * 57.29577951308232, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
    }
    std::printf("%s\n", clock.report("sdl2").c_str());

    // The texture goes before its renderer, because destroying a renderer also frees its textures.
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
