#pragma once
// Pair kerning of one face, read by HarfBuzz: the face's GPOS "kern" feature,
// or its "kern" table where it has no such feature (HarfBuzz picks, as it does
// when it sets a whole text). A pair is set alone twice, with and without
// kerning; the difference of the two advances is its kerning, kept per script
// and glyph pair. Only pair kerning comes from here: ligatures, other forms
// and mark positioning are not taken, so the layout keeps one glyph per
// character. Owned by the stash's face record, next to the face's outlines.
//
// Watch for:
// - Kerning lookups differ by script (DejaVu Sans kerns most Latin pairs only
//   under "latn"), so every pair is set in a script: KerningRun gives it the
//   script of its own letters, else that of the text around it.
// - HarfBuzz sanitises every table it reads; damaged layout tables kern nothing.
// - The first question of a face reads its layout tables, not the load.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

// HarfBuzz's handles, so that its headers stay inside the kit.
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;
struct hb_set_t;

namespace fontkit {

class PairKerning {
public:
    PairKerning() = default;
    ~PairKerning();
    PairKerning(const PairKerning&) = delete;
    PairKerning& operator=(const PairKerning&) = delete;

    // Takes face 0 of data (a font or a collection), which the caller keeps
    // alive and unchanged while this lives. A face without kerning kerns nothing.
    void open(const uint8_t* data, size_t size);
    // Whether the face has any kerning to give.
    bool kerns();
    // Font units the pen moves between left and right (code points and their
    // glyphs in this face) set as a pair in script (an ISO 15924 tag as
    // scriptOf gives it; 0 lets HarfBuzz's defaults decide). 0 without a pair.
    int  kerning(uint32_t left, unsigned leftGlyph, uint32_t right, unsigned rightGlyph, uint32_t script);

    // The script of a code point, 0 for characters every script shares (digits,
    // punctuation, spaces, combining marks).
    static uint32_t scriptOf(uint32_t codepoint);

private:
    int  setPair(uint32_t left, uint32_t right, uint32_t script, bool kerned, unsigned leftGlyph,
                 unsigned rightGlyph, bool* same);
    void look();

    hb_face_t*                        face_ = nullptr;
    hb_font_t*                        font_ = nullptr;
    hb_buffer_t*                      buffer_ = nullptr;
    hb_set_t*                         firstGlyphs_ = nullptr; // null: any glyph may start a pair
    bool                              kerns_ = false;
    bool                              looked_ = false;        // kerns_ and firstGlyphs_ known
    std::unordered_map<uint64_t, int> pairs_;                 // script, left, right -> font units
};

// The kerning of one text as the layout walks it, character by character: it
// keeps the previous character and the script the text is in (that of its
// last letter so far, at first that of its first letter).
class KerningRun {
public:
    // text [text, end) is only read here, for its first letter's script.
    KerningRun(PairKerning& pairs, const char* text, const char* end);
    // Font units between the previous character and this one (0 after a
    // break or at the start); this one becomes the previous.
    int  next(uint32_t codepoint, unsigned glyph);
    // The next character follows none (the one between was left out).
    void breakRun() { previousGlyph_ = 0; }

private:
    PairKerning& pairs_;
    uint32_t     script_ = 0;
    uint32_t     previous_ = 0;
    unsigned     previousGlyph_ = 0; // 0: no previous
    uint32_t     previousScript_ = 0;
};

} // namespace fontkit
