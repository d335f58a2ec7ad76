// The stash: faces, glyph cache, atlas bitmap, current state and the layout of
// text into quads. See FontKit.h for what the program may rely on.

#include "platform/fontkit/FontKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/fontkit/OutlineFace.h"
#include "platform/fontkit/PairKerning.h"
#include "platform/fontkit/SkylineAtlas.h"

namespace fontkit {
namespace {

// Also keeps a neighbour's ink out of a glyph's quad when the texture is sampled between pixels.
// textBounds takes exactly this much off each quad again.
constexpr int   kGlyphPadding = 2;       // pixels of empty border around each glyph
constexpr int   kMaxBlur = 20;           // pixels
constexpr int   kQuadVertices = 6;       // two triangles
// 1020 vertices are 170 quads; the 171st makes queueQuad flush first.
constexpr int   kVertexBufferSize = 1020; // vertices queued before handing them to draw
constexpr float kSizeSteps = 10.0f;      // cache sizes in tenths of a pixel
constexpr int   kMinCachedSize = 2;      // tenths; smaller text draws nothing
constexpr int   kBlurPasses = 3;         // box passes approximating a Gaussian
// Times kSizeSteps this stays below 1,000,000, which fits an int and the size field of glyphKey.
constexpr float kMaxSize = 1.0e5f;       // pixels; larger sizes draw nothing

static_assert(kVertexBufferSize % kQuadVertices == 0, "whole quads only");

// One cache entry. A glyph without ink keeps its rectangle at zero, so x1 == x0 tells layout to
// move the pen and emit no quad.
struct Glyph {
    int   index = 0;               // glyph index in the face
    int   x0 = 0, y0 = 0, x1 = 0, y1 = 0; // rectangle in the atlas, padding included
    int   xOffset = 0, yOffset = 0; // from the pen to the rectangle's top-left
    float advance = 0.0f;           // pixels
};

struct Face {
    std::string                       name;
    // Declared before outlines and therefore destroyed after it: FreeType reads these bytes in
    // place until OutlineFace closes the face.
    std::shared_ptr<const void>       bytes;      // keeps the face's data alive
    OutlineFace                       outlines;
    PairKerning                       pairs;
    // The pixel size spans ascender to descender, not the em. With ascender 1600 and descender
    // -400 this is 1/2000, so size 20 gives 0.01 pixels per unit.
    float                             unitScale = 0.0f;  // pixels per font unit at 1 pixel size
    float                             ascender = 0.0f;   // fractions of the pixel size
    float                             descender = 0.0f;
    float                             lineHeight = 0.0f;
    std::unordered_map<uint64_t, Glyph> glyphs;
};

struct State {
    int      font = 0;
    int      align = kAlignLeft | kAlignBaseline;
    float    size = 12.0f;
    uint32_t colour = 0xFFFFFFFF;
    float    blur = 0.0f;
    float    spacing = 0.0f;
};

// Packs the three parts without overlap: the code point in bits 0-20 (decodeUtf8 stops at
// 0x10FFFF, which needs 21 bits), the size in the 32 bits from 21, the blur from 53. A wider field
// would make different glyphs share a key.
uint64_t glyphKey(uint32_t codepoint, int size, int blur)
{
    return uint64_t(codepoint) | uint64_t(uint32_t(size)) << 21 | uint64_t(uint32_t(blur)) << 53;
}

// One box pass along a row or column of n pixels spaced by stride.
void boxBlurLine(uint8_t* p, int n, int stride, int radius, std::vector<int>& scratch)
{
    // The line is overwritten in place while the window still needs the old values behind it, so
    // they are read from a copy.
    scratch.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) scratch[size_t(i)] = p[i * stride];
    const int window = 2 * radius + 1;
    int sum = 0;
    // Pixels beyond the ends count as zero, but the divisor stays the full window, so ink fades
    // towards the rectangle's edge.
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < n) ? scratch[size_t(i)] : 0;
    for (int i = 0; i < n; ++i) {
        p[i * stride] = uint8_t(sum / window);
        const int out = i - radius, in = i + radius + 1;
        if (out >= 0) sum -= scratch[size_t(out)];
        if (in < n) sum += scratch[size_t(in)];
    }
}

// Blurs rows and then columns in each pass, which equals a square box at far less cost. It touches
// just the w by h rectangle, so neighbouring glyphs in the atlas stay as they are.
void blurRect(uint8_t* bitmap, int stride, int w, int h, int radius)
{
    std::vector<int> scratch;
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        for (int y = 0; y < h; ++y) boxBlurLine(bitmap + y * stride, w, 1, radius, scratch);
        for (int x = 0; x < w; ++x) boxBlurLine(bitmap + x, h, stride, radius, scratch);
    }
}

// The atlas's alpha bitmap, zeroed. Taken from calloc, whose large blocks
// arrive as fresh zero pages: only the rows glyphs have been written to take
// memory, however large the atlas grows.
class ZeroedBitmap {
public:
    explicit ZeroedBitmap(size_t bytes) : bytes_(static_cast<uint8_t*>(std::calloc(bytes, 1)))
    {
        // calloc may return null for zero bytes, which is no failure.
        if (!bytes_ && bytes > 0) throw std::bad_alloc();
    }
    uint8_t*       data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    uint8_t&       operator[](size_t i) { return bytes_.get()[i]; }
    void           swap(ZeroedBitmap& other) { bytes_.swap(other.bytes_); }

private:
    // Memory from calloc has to go back through free, not delete.
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t, Free> bytes_;
};

} // namespace

// Everything behind the handle that the free functions below take. Atlas, bitmap and params must
// agree on the size: the bitmap's row stride is the atlas width, and expandAtlas and resetAtlas
// change all three.
class Stash {
public:
    explicit Stash(const StashParams& p)
        : params(p), atlas(p.width, p.height), bitmap(size_t(p.width) * size_t(p.height))
    {
        // The stack is never empty: popState refuses to remove this bottom entry, so state() can
        // use back() unchecked.
        states.push_back(State());
        clearDirty();
    }
    ~Stash()
    {
        // Faces first: each is FreeType's until the library goes.
        faces.clear();
        if (library) FT_Done_FreeType(library);
    }

    State&       state() { return states.back(); }
    Face*        currentFace() { return faceAt(state().font); }
    // Font ids are plain indices that setFont stores unchecked; this range test is where a bad one
    // turns into null.
    Face*        faceAt(int id) { return id >= 0 && id < int(faces.size()) ? faces[size_t(id)].get() : nullptr; }
    // An inside-out rectangle stands for nothing dirty. From 512, 512, 0, 0 the first markDirty's
    // min and max yield exactly its own rectangle. It reads params, so a resize must store the new
    // size first.
    void         clearDirty() { dirty[0] = params.width, dirty[1] = params.height, dirty[2] = 0, dirty[3] = 0; }
    bool         isDirty() const { return dirty[0] < dirty[2] && dirty[1] < dirty[3]; }
    void         markDirty(int x0, int y0, int x1, int y1);
    bool         glyphFor(Face& face, uint32_t codepoint, int size, int blur, Glyph* out);
    bool         rasterise(Face& face, uint32_t codepoint, int size, int blur, Glyph* out);
    void         flush();
    void         queueQuad(const float rect[4], const float uv[4], uint32_t colour);
    float        alignOffsetY(const Face& face, float size) const;
    // Lays text out from (x, y); calls emit(glyph rectangle, uv) for every visible
    // glyph and returns the pen's x.
    template <typename Emit>
    float layout(Face& face, float x, float y, const char* text, const char* end, Emit emit);

    StashParams                        params;
    FT_Library                         library = nullptr;
    SkylineAtlas                       atlas;
    ZeroedBitmap                       bitmap;
    // Held by pointer, so a Face keeps its address when the vector grows.
    std::vector<std::unique_ptr<Face>> faces;
    std::vector<State>                 states;
    // x0, y0, x1, y1 with the last two exclusive.
    int                                dirty[4];
    // Filled in step with colours: two floats per vertex here, one colour there, so colours.size()
    // is the vertex count.
    std::vector<float>                 positions, texCoords;
    std::vector<uint32_t>              colours;
    ErrorHandler                       errorHandler = nullptr;
    void*                              errorUser = nullptr;
    int64_t                            rasterised = 0;
};

// Keeps one rectangle around all changes. Marking 0, 0, 10, 10 and then 100, 50, 120, 70 leaves 0,
// 0, 120, 70, untouched pixels between them included.
void Stash::markDirty(int x0, int y0, int x1, int y1)
{
    dirty[0] = std::min(dirty[0], x0);
    dirty[1] = std::min(dirty[1], y0);
    dirty[2] = std::max(dirty[2], x1);
    dirty[3] = std::max(dirty[3], y1);
}

void Stash::flush()
{
    // The texture must hold every glyph before quads that use it are drawn.
    if (isDirty()) {
        if (params.backend.update) params.backend.update(params.backend.user, dirty, bitmap.data());
        clearDirty();
    }
    if (!colours.empty()) {
        // The queue is emptied below even without a draw callback, so it cannot grow without
        // limit.
        if (params.backend.draw)
            params.backend.draw(params.backend.user, positions.data(), texCoords.data(), colours.data(),
                                int(colours.size()));
        positions.clear();
        texCoords.clear();
        colours.clear();
    }
}

void Stash::queueQuad(const float r[4], const float uv[4], uint32_t colour)
{
    // Checked before adding, so a quad is never split between two draw calls.
    if (int(colours.size()) + kQuadVertices > kVertexBufferSize) flush();
    // Corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    const float px[4] = {r[0], r[2], r[2], r[0]}, py[4] = {r[1], r[1], r[3], r[3]};
    const float tx[4] = {uv[0], uv[2], uv[2], uv[0]}, ty[4] = {uv[1], uv[1], uv[3], uv[3]};
    // Both triangles share the diagonal from top-left to bottom-right and wind the same way, so a
    // backend that culls faces treats them alike.
    static constexpr int kOrder[kQuadVertices] = {0, 2, 1, 0, 3, 2};
    for (int c : kOrder) {
        positions.push_back(px[c]);
        positions.push_back(py[c]);
        texCoords.push_back(tx[c]);
        texCoords.push_back(ty[c]);
        colours.push_back(colour);
    }
}

// Turns a cache miss into a cached glyph: load the outline, reserve a padded rectangle, render,
// blur, mark dirty, store. It returns false just when the rectangle does not fit on the second
// try; nothing is cached then, so the next use tries again.
bool Stash::rasterise(Face& face, uint32_t codepoint, int size, int blur, Glyph* out)
{
    const float scale = face.unitScale * float(size) / kSizeSteps;
    Glyph g;
    // A code point the face lacks gets index 0, the missing-glyph box, and is cached under its own
    // code point.
    g.index = int(face.outlines.glyphIndex(codepoint));
    GlyphBox box;
    if (!face.outlines.load(unsigned(g.index), scale, &box)) {
        // A damaged glyph is said once and then cached as one without ink, so
        // the text around it still lays out.
        if (errorHandler) errorHandler(errorUser, kErrorDamagedGlyph, int(codepoint));
        box = GlyphBox();
    }
    g.advance = box.advance;
    // Blur spreads ink outwards, so the border grows with it. Ink of 10 by 12 with blur 4 has a
    // pad of 6 and takes 22 by 24 in the atlas.
    const int pad = kGlyphPadding + blur;
    const int inkW = box.width, inkH = box.height;
    if (inkW > 0 && inkH > 0) {
        const int w = inkW + 2 * pad, h = inkH + 2 * pad;
        int x = 0, y = 0;
        if (!atlas.addRect(w, h, &x, &y)) {
            // Quads queued so far must reach the texture they were laid out for
            // before the handler grows or empties the atlas.
            flush();
            if (errorHandler) errorHandler(errorUser, kErrorAtlasFull, int(codepoint));
            if (!atlas.addRect(w, h, &x, &y)) return false;
        }
        // Read after addRect, since the error handler may have widened the atlas. An older stride
        // would put the rows in the wrong places.
        const int stride = atlas.width();
        // The ink starts pad pixels in from the rectangle's corner; the blur below runs over the
        // whole rectangle so that it can spread into the border.
        face.outlines.render(&bitmap[size_t(y + pad) * size_t(stride) + size_t(x + pad)], stride, box);
        if (blur > 0) blurRect(&bitmap[size_t(y) * size_t(stride) + size_t(x)], stride, w, h, blur);
        g.x0 = x, g.y0 = y, g.x1 = x + w, g.y1 = y + h;
        // The box is relative to the pen, so the border moves the rectangle's corner up and left
        // by pad.
        g.xOffset = box.left - pad;
        g.yOffset = box.top - pad;
        markDirty(g.x0, g.y0, g.x1, g.y1);
    }
    ++rasterised;
    // The handler may have reset the atlas, which empties this map too: insert last.
    face.glyphs[glyphKey(codepoint, size, blur)] = g;
    *out = g;
    return true;
}

// Hands the glyph out as a copy, because an atlas reset from the error handler during a later miss
// clears the map.
bool Stash::glyphFor(Face& face, uint32_t codepoint, int size, int blur, Glyph* out)
{
    const auto it = face.glyphs.find(glyphKey(codepoint, size, blur));
    if (it != face.glyphs.end()) {
        *out = it->second;
        return true;
    }
    return rasterise(face, codepoint, size, blur, out);
}

// How far the baseline lies from the given y. If several vertical bits are set, top wins over
// middle and middle over bottom. With ascender 0.8, descender -0.2 and size 20, top gives 16,
// middle 6 and bottom -4; the sign flips when y grows upward.
float Stash::alignOffsetY(const Face& face, float size) const
{
    const int align = states.back().align;
    float offset = 0.0f; // baseline
    if (align & kAlignTop) offset = face.ascender * size;
    else if (align & kAlignMiddle) offset = (face.ascender + face.descender) / 2.0f * size;
    else if (align & kAlignBottom) offset = face.descender * size;
    return params.topLeftOrigin ? offset : -offset;
}

// Walks the text once, fetching each glyph from the cache or rasterising it. The y passed in is
// already the baseline, and horizontal alignment is left to the callers.
template <typename Emit>
float Stash::layout(Face& face, float x, float y, const char* text, const char* end, Emit emit)
{
    const State& s = states.back();
    // Cut down to tenths, so 12.39 is laid out as 12.3. Callers snap their own size the same way
    // to match.
    const int size = int(s.size * kSizeSteps); // usableState checked the range
    // Converting NaN or infinity to int is undefined, so those count as no blur. Fractions are
    // dropped: 3.7 blurs by 3.
    const int blur = std::isfinite(s.blur) ? int(std::clamp(s.blur, 0.0f, float(kMaxBlur))) : 0;
    const float scale = face.unitScale * float(size) / kSizeSteps;
    KerningRun kerning(face.pairs, text, end);
    bool previous = false; // a glyph was laid just before this one
    uint32_t codepoint = 0;
    for (int n; (n = decodeUtf8(text, end, &codepoint)) > 0; text += n) {
        Glyph g;
        if (!glyphFor(face, codepoint, size, blur, &g)) {
            // A skipped glyph leaves no advance, and the glyph after it gets neither kerning nor
            // spacing, as at the start of a text.
            kerning.breakRun();
            previous = false;
            continue;
        }
        const float kern = scale * float(kerning.next(codepoint, unsigned(g.index)));
        // Added between glyphs only, so there is no spacing before the first or after the last.
        // Kerning 0.3 and spacing 0.3 move the pen by 1, where rounding each alone would give 0.
        if (previous) x += std::round(kern + s.spacing);
        previous = true;
        if (g.x1 > g.x0) {
            // The atlas may have grown while this glyph was fetched.
            const float iw = 1.0f / float(atlas.width()), ih = 1.0f / float(atlas.height());
            const float gw = float(g.x1 - g.x0), gh = float(g.y1 - g.y0);
            float rect[4];
            // Quads sit on whole pixels and keep the rectangle's exact size, so one atlas pixel
            // covers one screen pixel.
            rect[0] = std::trunc(x + float(g.xOffset));
            rect[2] = rect[0] + gw;
            if (params.topLeftOrigin) {
                rect[1] = std::trunc(y + float(g.yOffset));
                rect[3] = rect[1] + gh;
            } else {
                // yOffset counts downward, so it is subtracted when y grows upward. With y 100,
                // yOffset -10 and height 14 the top is 110 and the bottom 96.
                rect[1] = std::trunc(y - float(g.yOffset));
                rect[3] = rect[1] - gh;
            }
            const float uv[4] = {float(g.x0) * iw, float(g.y0) * ih, float(g.x1) * iw, float(g.y1) * ih};
            emit(rect, uv);
        }
        x += std::round(g.advance);
    }
    return x;
}

int decodeUtf8(const char* text, const char* end, uint32_t* codepoint)
{
    if (!text || (end && text >= end)) return 0;
    const auto* s = reinterpret_cast<const uint8_t*>(text);
    // Without an end the zero terminator stops us: it is never a continuation byte.
    constexpr ptrdiff_t kLongestSequence = 4;
    // Claiming four bytes is harmless, because the loop below leaves at the first byte that is no
    // continuation and reads nothing after it.
    const ptrdiff_t available = end ? end - text : kLongestSequence;
    const uint8_t lead = s[0];
    if (lead < 0x80) {
        if (lead == 0) return 0;
        *codepoint = lead;
        return 1;
    }
    int length = 0;
    uint32_t cp = 0, minimum = 0;
    // The lead byte gives the length, the first bits and the smallest value that needs this
    // length. E2 82 AC starts with 2, then becomes 0x82 and finally 0x20AC.
    if ((lead & 0xE0) == 0xC0) length = 2, cp = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, cp = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, cp = lead & 0x07, minimum = 0x10000;
    else return 0;
    if (available < length) return 0;
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0; // also stops at a terminating zero
        cp = cp << 6 | (s[i] & 0x3F);
    }
    // Refuses overlong forms (C0 80 would decode to 0), surrogates and values past Unicode's end.
    // The output is left untouched on failure.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    *codepoint = cp;
    return length;
}

Stash* createStash(const StashParams& params)
{
    if (params.width <= 0 || params.height <= 0) return nullptr;
    // Owned until release() below, so each early return frees whatever was set up.
    auto stash = std::make_unique<Stash>(params);
    if (FT_Init_FreeType(&stash->library) != 0) {
        // Keeps the destructor from closing a library that was never opened.
        stash->library = nullptr;
        return nullptr;
    }
    // The last step that can fail, so the backend makes its texture only for a stash that will be
    // returned.
    if (params.backend.create && !params.backend.create(params.backend.user, params.width, params.height))
        return nullptr;
    return stash.release();
}

void deleteStash(Stash* stash)
{
    if (!stash) return;
    if (stash->params.backend.destroy) stash->params.backend.destroy(stash->params.backend.user);
    delete stash;
}

void setErrorHandler(Stash* stash, ErrorHandler handler, void* user)
{
    if (!stash) return;
    stash->errorHandler = handler;
    stash->errorUser = user;
}

int addFont(Stash* stash, const std::string& name, std::vector<uint8_t> data)
{
    // The vector moves to the heap and stays put, so the pointer passed on is good for as long as
    // the shared owner lives.
    auto owned = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    return addFontMemory(stash, name, owned->data(), owned->size(), owned);
}

int addFontMemory(Stash* stash, const std::string& name, const uint8_t* data, size_t size,
                  std::shared_ptr<const void> owner)
{
    // The structure check comes before FreeType sees the bytes. A refused font leaves the stash
    // unchanged.
    if (!stash || !isReadableFont(data, size)) return kInvalidFont;
    auto face = std::make_unique<Face>();
    face->name = name;
    face->bytes = std::move(owner);
    if (!face->outlines.open(stash->library, data, size)) return kInvalidFont;
    face->pairs.open(data, size);
    const float ascent = float(face->outlines.ascender()), descent = float(face->outlines.descender());
    const float height = ascent - descent; // open() refused faces without one
    // With ascent 1600, descent -400 and line gap 200 the height is 2000: ascender 0.8, descender
    // -0.2 and line height 1.1, all to be multiplied by the pixel size.
    face->unitScale = 1.0f / height;
    face->ascender = ascent / height;
    face->descender = descent / height;
    face->lineHeight = (height + float(face->outlines.lineGap())) / height;
    stash->faces.push_back(std::move(face));
    // Faces are not removed while the stash lives, so an id stays valid until deleteStash.
    return int(stash->faces.size()) - 1;
}

bool hasGlyph(Stash* stash, int font, uint32_t codepoint)
{
    Face* face = stash ? stash->faceAt(font) : nullptr;
    return face && face->outlines.glyphIndex(codepoint) != 0;
}

int findFont(const Stash* stash, const std::string& name)
{
    if (!stash) return kInvalidFont;
    for (size_t i = 0; i < stash->faces.size(); ++i) {
        // Names need not be unique; the face added first wins.
        if (stash->faces[i]->name == name) return int(i);
    }
    return kInvalidFont;
}

void pushState(Stash* stash)
{
    if (!stash) return;
    if (int(stash->states.size()) >= kMaxStates) {
        if (stash->errorHandler) stash->errorHandler(stash->errorUser, kErrorStatesOverflow, int(stash->states.size()));
        return;
    }
    stash->states.push_back(stash->states.back());
}

void popState(Stash* stash)
{
    if (!stash) return;
    if (stash->states.size() <= 1) {
        if (stash->errorHandler) stash->errorHandler(stash->errorUser, kErrorStatesUnderflow, 0);
        return;
    }
    stash->states.pop_back();
}

void clearState(Stash* stash)
{
    if (stash) stash->state() = State();
}

void setFont(Stash* stash, int font)
{
    if (stash) stash->state().font = font;
}
void setSize(Stash* stash, float size)
{
    if (stash) stash->state().size = size;
}
void setColour(Stash* stash, uint32_t colour)
{
    if (stash) stash->state().colour = colour;
}
void setAlign(Stash* stash, int align)
{
    // Replaces all bits at once, so horizontal and vertical alignment have to be passed together.
    if (stash) stash->state().align = align;
}
void setSpacing(Stash* stash, float spacing)
{
    if (stash) stash->state().spacing = spacing;
}
void setBlur(Stash* stash, float blur)
{
    if (stash) stash->state().blur = blur;
}

namespace {

bool usableState(Stash* stash, const char* text)
{
    if (!stash || !text || !stash->currentFace()) return false;
    const float size = stash->state().size;
    // The range tests come before the conversion, since a float too large for int has no defined
    // result. Size 0.15 becomes 1 tenth and is refused.
    return std::isfinite(size) && size > 0.0f && size < kMaxSize && int(size * kSizeSteps) >= kMinCachedSize;
}

} // namespace

float textBounds(Stash* stash, float x, float y, const char* text, const char* end, TextBounds* bounds)
{
    // Text that cannot be laid out still leaves an empty box at (x, y).
    if (bounds) *bounds = TextBounds{x, y, x, y};
    if (!usableState(stash, text)) return 0.0f;
    if (!end) end = text + std::strlen(text);
    Face& face = *stash->currentFace();
    const State& s = stash->state();
    const float size = float(int(s.size * kSizeSteps)) / kSizeSteps;
    const float lineY = y + stash->alignOffsetY(face, size); // baseline
    // Starting at the pen, empty text gets a box of no width but a full line's height.
    TextBounds b{x, 0.0f, x, 0.0f};
    // The line box from ascender to descender, grown by any ink beyond it.
    b.minY = lineY - face.ascender * size;
    b.maxY = lineY - face.descender * size;
    const float endX = stash->layout(face, x, lineY, text, end, [&](const float r[4], const float*) {
        // The quads carry an empty border that is no part of the text's extent.
        b.minX = std::min(b.minX, r[0] + float(kGlyphPadding));
        b.maxX = std::max(b.maxX, r[2] - float(kGlyphPadding));
        b.minY = std::min(b.minY, std::min(r[1], r[3]) + float(kGlyphPadding));
        b.maxY = std::max(b.maxY, std::max(r[1], r[3]) - float(kGlyphPadding));
    });
    // Trailing spaces have no ink but still move the pen, so they count.
    b.maxX = std::max(b.maxX, endX);
    const float advance = endX - x;
    float shift = 0.0f;
    // The text is laid out from x and the box moved afterwards: an advance of 50 shifts it by -25
    // for centre, which wins over right, and by -50 for right.
    if (s.align & kAlignCentre) shift = -advance / 2.0f;
    else if (s.align & kAlignRight) shift = -advance;
    b.minX += shift;
    b.maxX += shift;
    if (bounds) *bounds = b;
    return advance;
}

float drawText(Stash* stash, float x, float y, const char* text, const char* end)
{
    if (!usableState(stash, text)) return x;
    if (!end) end = text + std::strlen(text);
    const State& s = stash->state();
    if (s.align & (kAlignCentre | kAlignRight)) {
        // Measuring first also fills the cache, so the drawing pass below normally finds its
        // glyphs there.
        const float width = textBounds(stash, 0.0f, 0.0f, text, end, nullptr);
        x -= (s.align & kAlignCentre) ? width / 2.0f : width;
    }
    Face& face = *stash->currentFace();
    const float size = float(int(s.size * kSizeSteps)) / kSizeSteps;
    const uint32_t colour = s.colour;
    const float endX = stash->layout(face, x, y + stash->alignOffsetY(face, size), text, end,
                                     [&](const float r[4], const float uv[4]) { stash->queueQuad(r, uv, colour); });
    // Nothing stays queued after the call, so text appears in the order of the drawText calls.
    stash->flush();
    return endX;
}

VerticalMetrics verticalMetrics(Stash* stash)
{
    VerticalMetrics m;
    if (!stash || !stash->currentFace()) return m;
    const Face& face = *stash->currentFace();
    const float raw = stash->state().size;
    // There is no lower limit as in usableState: a size under a tenth is cut to 0 and gives zero
    // metrics.
    if (!std::isfinite(raw) || raw <= 0.0f || raw >= kMaxSize) return m;
    const float size = float(int(raw * kSizeSteps)) / kSizeSteps;
    m.ascender = face.ascender * size;
    m.descender = face.descender * size;
    m.lineHeight = face.lineHeight * size;
    return m;
}

bool expandAtlas(Stash* stash, int width, int height)
{
    if (!stash) return false;
    const int oldW = stash->atlas.width(), oldH = stash->atlas.height();
    // Each side grows on its own: asking 512 by 512 for 1024 by 256 gives 1024 by 512.
    width = std::max(width, oldW);
    height = std::max(height, oldH);
    if (width == oldW && height == oldH) return true;
    // Quads queued for the old texture go out before it is replaced.
    stash->flush();
    ZeroedBitmap grown(size_t(width) * size_t(height));
    // Copied row by row because the stride changes. Glyphs keep their pixel positions, and layout
    // derives texture coordinates from the current size.
    for (int row = 0; row < oldH; ++row)
        std::memcpy(&grown[size_t(row) * size_t(width)], &stash->bitmap[size_t(row) * size_t(oldW)], size_t(oldW));
    // Asked before the stash changes, so a refusal leaves atlas, bitmap and cache as they were.
    if (stash->params.backend.resize && !stash->params.backend.resize(stash->params.backend.user, width, height))
        return false;
    stash->bitmap.swap(grown);
    stash->atlas.expand(width, height);
    stash->params.width = width;
    stash->params.height = height;
    // A texture of another size starts empty: everything cached goes up again.
    stash->clearDirty();
    stash->markDirty(0, 0, oldW, oldH);
    return true;
}

bool resetAtlas(Stash* stash, int width, int height)
{
    if (!stash || width <= 0 || height <= 0) return false;
    stash->flush();
    if (stash->params.backend.resize && !stash->params.backend.resize(stash->params.backend.user, width, height))
        return false;
    stash->atlas.reset(width, height);
    ZeroedBitmap empty(size_t(width) * size_t(height));
    stash->bitmap.swap(empty);
    stash->params.width = width;
    stash->params.height = height;
    // The cached rectangles point into the emptied atlas, so they have to go with it.
    for (auto& face : stash->faces) face->glyphs.clear();
    stash->clearDirty();
    return true;
}

void atlasSize(const Stash* stash, int* width, int* height)
{
    *width = stash ? stash->atlas.width() : 0;
    *height = stash ? stash->atlas.height() : 0;
}

const uint8_t* atlasBitmap(const Stash* stash) { return stash ? stash->bitmap.data() : nullptr; }

int cachedGlyphCount(const Stash* stash)
{
    if (!stash) return 0;
    size_t n = 0;
    // The same character at two sizes or blurs counts twice, and glyphs without ink count too.
    for (const auto& face : stash->faces) n += face->glyphs.size();
    return int(n);
}

// A reset does not lower it, and glyphs rasterised again afterwards add to it.
int64_t rasterisedGlyphCount(const Stash* stash) { return stash ? stash->rasterised : 0; }

} // namespace fontkit
