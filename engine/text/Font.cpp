/*
 * Draws and measures text by setting face, size, colour and alignment on a font stash and then
 * asking the font kit for glyphs or bounds. The slot functions look up a Font and forward to its
 * methods, which draw nothing and measure as empty while no face is loaded. Fonts of one stash
 * share its current style, so each draw or measurement applies its own first. When an observer is
 * set, drawTextWithFont measures and reports the text before drawing it.
 */
#include "engine/text/Font.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ResourcePack.h"
#include "engine/core/TextUtil.h"
#include "engine/render/SpriteBatch.h"

namespace {

// Borrowed pointers: nothing here deletes a Font, so a slot must be emptied or refilled before its
// Font is destroyed.
Font* theSlots[kFontSlotCount] = {};

constexpr int64_t kMaxFontFileBytes = int64_t(256) << 20; // larger files are not fonts we ship

TextDrawObserver      theTextDrawObserver;
std::function<void()> theTextDrawnHook;

// Red goes in the lowest byte and alpha in the highest, the order backendDraw unpacks: (255, 128,
// 0, 255) becomes 0xFF0080FF.
uint32_t packedColour(Colour c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24; }

// The text as far as the kit draws it: up to its first NUL or invalid sequence.
std::string drawnPart(const std::string& text)
{
    const char* const end = text.data() + text.size();
    const char*       at = text.data();
    uint32_t          codepoint = 0;
    // The loop has no end check of its own, so it relies on decodeUtf8 returning 0 or less at the
    // end too. For "ab", a NUL and "c" it stops at offset 2.
    for (int n; (n = fontkit::decodeUtf8(at, end, &codepoint)) > 0;) at += n;
    return text.substr(0, size_t(at - text.data()));
}

bool readWhole(Resource* resource, std::vector<uint8_t>& out)
{
    const int64_t size = resource->size();
    if (size <= 0 || size > kMaxFontFileBytes) return false;
    out.resize(size_t(size));
    int64_t done = 0;
    // A read may deliver less than asked: with 1000 bytes wanted and 600 delivered, the next pass
    // asks for 400 at offset 600. A read of nothing before the end fails the load, so a truncated
    // font never reaches the kit.
    while (done < size) {
        const int64_t n = resource->read(out.data() + done, 1, size_t(size - done));
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// False when the text shows nothing and was not told.
bool reportDrawnText(const SpriteBatch* batch, const Font& font, const std::string& text, Vec2 position,
                     const FontStyle& style)
{
    // The layout box: from the pen's start to its end (the trailing spaces of a
    // left-aligned text draw nothing and are left out), as high as the line; a
    // space has no ink, so its bounds are the bare line.
    std::string shown = drawnPart(text);
    if (!(style.flags & (kTextCentre | kTextRight))) {
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    }
    if (shown.empty()) return false;
    const Rect line = font.textBounds(" ", position, style);
    // The line box above needed the caller's vertical alignment; the advance is measured
    // left-aligned at 0, and the horizontal alignment is worked out below. This has to follow
    // textBounds, which applies a style of its own.
    font.applyStyle(FontStyle(style.size, style.colour, 0, style.spacing));
    const float advance = fontkit::textBounds(font.stash, 0.0f, 0.0f, shown.c_str(), shown.c_str() + shown.size(),
                                              nullptr);
    float x = position.x;
    // With position.x at 100 and an advance of 40, a centred box starts at 80 and a right-aligned
    // one at 60.
    if (style.flags & kTextCentre) {
        x -= advance / 2.0f;
    } else if (style.flags & kTextRight) {
        x -= advance;
    }
    const Rect box{x, line.y, advance, line.h};
    const Affine2 m = batch ? batch->topTransform() : Affine2();
    DrawnText drawn;
    drawn.text = text;
    drawn.size = style.size;
    // For a rotation with a uniform scale s, b and d are s times the sine and cosine up to sign,
    // so hypot gives s at any angle.
    drawn.screenSize = style.size * std::hypot(m.b, m.d);
    drawn.colour = style.colour;
    const Vec2 corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (int i = 0; i < 4; ++i) drawn.corners[i] = m.apply(corners[i]);
    theTextDrawObserver(drawn);
    return true;
}

} // namespace

bool Font::load(ResourcePack* pack, const std::string& fileName, const std::string& fontName, SpriteBatch* batch,
                int key)
{
    // Cleared first and set again only after full success, so a failed reload leaves the Font
    // unloaded instead of pointing at its old face.
    stash = nullptr;
    fontId = fontkit::kInvalidFont;
    Resource* resource = pack ? pack->openFile(fileName) : nullptr;
    if (!resource) {
        logError("Font \"%s\": file %s is missing from the font pack", fontName.c_str(), fileName.c_str());
        return false;
    }
    // A plain file is mapped, not copied: the faces of every script stay
    // available while only the pages FreeType reads take memory. An archive
    // member is read whole into a buffer of its own.
    const std::shared_ptr<const os::MappedFile> mapped = resource->mapWhole();
    std::vector<uint8_t> data;
    const bool read = mapped || readWhole(resource, data);
    // Released before the result is checked, so the failure path gives it back too; from here on
    // only the mapping or the copied data is used.
    resource->release();
    if (!read) {
        logError("Font \"%s\": file %s could not be read", fontName.c_str(), fileName.c_str());
        return false;
    }
    FontStash* target = fontStashFor(batch, key);
    if (!target) return false;
    // The last argument gives the stash a share of the mapping, which has to outlive this function
    // because glyphs are read from it later; a copied buffer is moved in for the same reason.
    const int id = mapped ? fontkit::addFontMemory(target, fontName, mapped->data(), mapped->size(), mapped)
                          : fontkit::addFont(target, fontName, std::move(data));
    if (id == fontkit::kInvalidFont) {
        logError("Font \"%s\": file %s is not a font the font kit can read", fontName.c_str(), fileName.c_str());
        return false;
    }
    stash = target;
    fontId = id;
    return true;
}

// The kit takes one number, so one horizontal and one vertical value are added. Flags 11 (centre,
// right and bottom) give kAlignCentre + kAlignBottom, and flags 0 give left and top.
int fontKitAlign(int flags)
{
    int horizontal = fontkit::kAlignLeft;
    if (flags & kTextCentre) horizontal = fontkit::kAlignCentre;
    else if (flags & kTextRight) horizontal = fontkit::kAlignRight;
    int vertical = fontkit::kAlignTop;
    if (flags & kTextMiddle) vertical = fontkit::kAlignMiddle;
    else if (flags & kTextBottom) vertical = fontkit::kAlignBottom;
    else if (flags & kTextBaseline) vertical = fontkit::kAlignBaseline;
    return horizontal + vertical;
}

void Font::applyStyle(const FontStyle& style) const
{
    if (!isLoaded()) return;
    fontkit::setFont(stash, fontId);
    fontkit::setSize(stash, style.size);
    fontkit::setColour(stash, packedColour(style.colour));
    fontkit::setAlign(stash, fontKitAlign(style.flags));
    fontkit::setSpacing(stash, style.spacing);
    fontkit::setBlur(stash, style.blur);
}

float Font::drawText(SpriteBatch* batch, const std::string& text, Vec2 position, const FontStyle& style) const
{
    if (!isLoaded()) return position.x;
    setFontStashBatch(stash, batch);
    applyStyle(style);
    return fontkit::drawText(stash, position.x, position.y, text.c_str(), text.c_str() + text.size());
}

float Font::drawTextColoured(SpriteBatch* batch, const std::string& text, Vec2 position, float size,
                             Colour colour) const
{
    return drawText(batch, text, position, FontStyle(size, colour, 0, 0.0f));
}

Rect Font::textBounds(const std::string& text, Vec2 position, const FontStyle& style) const
{
    if (!isLoaded()) return Rect(position.x, position.y, 0.0f, 0.0f);
    applyStyle(style);
    fontkit::TextBounds b;
    fontkit::textBounds(stash, position.x, position.y, text.c_str(), text.c_str() + text.size(), &b);
    return Rect(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY);
}

FontMetrics Font::verticalMetrics(const FontStyle& style) const
{
    if (!isLoaded()) return FontMetrics();
    applyStyle(style);
    const fontkit::VerticalMetrics m = fontkit::verticalMetrics(stash);
    return FontMetrics{m.ascender, m.descender, m.lineHeight};
}

void setTextDrawObserver(TextDrawObserver observer, std::function<void()> afterDraw)
{
    theTextDrawObserver = std::move(observer);
    // Tests the observer just stored, so the hook is kept only together with an observer; the
    // assignment above has to come first.
    theTextDrawnHook = theTextDrawObserver ? std::move(afterDraw) : std::function<void()>();
}

Font* fontInSlot(int slot) { return slot >= 0 && slot < kFontSlotCount ? theSlots[slot] : nullptr; }

void setFontInSlot(int slot, Font* font)
{
    if (slot >= 0 && slot < kFontSlotCount) theSlots[slot] = font;
}

float drawTextWithFont(SpriteBatch* batch, const std::string& text, Vec2 position, const Font* font, float size,
                       int flags, Colour colour)
{
    if (!font) return position.x;
    const FontStyle style(size, colour, flags, 0.0f);
    if (!theTextDrawObserver || !font->isLoaded()) return font->drawText(batch, text, position, style);
    const bool  told = reportDrawnText(batch, *font, text, position, style);
    const float end = font->drawText(batch, text, position, style);
    if (told && theTextDrawnHook) theTextDrawnHook();
    return end;
}

float drawText(SpriteBatch* batch, const std::string& text, Vec2 position, int slot, float size, int flags,
               Colour colour)
{
    return drawTextWithFont(batch, text, position, fontInSlot(slot), size, flags, colour);
}

void drawTextLines(SpriteBatch* batch, const std::string& text, Vec2 position, int slot, float size, int flags,
                   Colour colour, float lineSpacing)
{
    const float step = textLineHeight(slot, size) * lineSpacing;
    // A NUL or an invalid sequence ends the whole text, not only its line, as
    // it ends a text that is wrapped.
    const std::vector<std::string> lines = splitString(drawnPart(text), "\n");
    // Each offset comes from the index, so rounding does not build up: with a line height of 20
    // and a lineSpacing of 1.5, the third line sits 60 below the first.
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(batch, lines[i], position + Vec2(0.0f, float(i) * step), slot, size, flags, colour);
}

float textLineHeight(int slot, float size)
{
    const Font* font = fontInSlot(slot);
    return font ? font->verticalMetrics(FontStyle::ofSize(size)).lineHeight : 0.0f;
}

Vec2 measureText(const std::string& text, int slot, float size)
{
    const Font* font = fontInSlot(slot);
    if (!font || text.empty()) return Vec2();
    const Rect bounds = font->textBounds(text, Vec2(), FontStyle::ofSize(size));
    // bottom() instead of the height counts the gap above the text as well: bounds from y = 2 to y
    // = 14 give 14, not 12.
    return Vec2(bounds.w, bounds.bottom());
}

float textWidth(const std::string& text, int slot, float size) { return measureText(text, slot, size).x; }

float drawFontText(SpriteBatch* batch, const std::string& text, Vec2 position, float scale, Colour colour)
{
    const Font* font = fontInSlot(kDebugFontSlot);
    if (!batch || !font) return 0.0f;
    const float half = 1.0f / kDebugTextOversample;
    batch->pushTransform();
    batch->transform(position, 0.0f, Vec2(half, half));
    // At scale 1 the glyphs are rasterised at 16 * 2 * 1 = 32 units and the transform shows them
    // at 16. The text starts at (0, 0) because the transform already holds position.
    const float x = font->drawTextColoured(batch, text, Vec2(), kDebugTextSize * kDebugTextOversample * scale, colour);
    batch->popTransform();
    return x;
}

Rect measureFontText(SpriteBatch*, const std::string& text, Vec2 position, float scale)
{
    const Font* font = fontInSlot(kDebugFontSlot);
    if (!font) return Rect(position.x, position.y, 0.0f, 0.0f);
    return font->textBounds(text, position, FontStyle::ofSize(kDebugTextSize * scale));
}
