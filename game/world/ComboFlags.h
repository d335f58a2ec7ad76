#pragma once
// What the player did in one stage: the world keeps one set per stage, the run
// state one per cleared arena stage. A stage is a perfect-combo stage while
// banked stays false (isStatFlagClear).
struct ComboFlags {
    bool hurt      = false;
    bool hitLanded = false;
    bool banked    = false;

    void markHitLanded() { hitLanded = true; }
    // A combo that landed a hit was ended.
    void markBanked()
    {
        if (hitLanded) banked = true;
    }
};

inline bool isStatFlagClear(const ComboFlags& flags) { return !flags.banked; }
