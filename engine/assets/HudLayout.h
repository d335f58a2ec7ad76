#pragma once
// A HUD layout of "/gfx/hud" (root "hud"), kept by the AssetStore under its file
// name. Only a stand-in until the HUD reads its elements: the store keeps one
// empty layout per file so lookups by name already work.

struct HudLayout {
    float width = 0.0f;
    float height = 0.0f;
};
