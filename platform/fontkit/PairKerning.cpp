#include "platform/fontkit/PairKerning.h"

#include <array>
#include <iterator>
#include <limits>

#include <hb-ot.h>
#include <hb.h>

#include "platform/fontkit/FontKit.h"

namespace fontkit {
namespace {

constexpr hb_tag_t kKernTag = HB_TAG('k', 'e', 'r', 'n');
constexpr hb_tag_t kKerxTag = HB_TAG('k', 'e', 'r', 'x');
constexpr unsigned kMaxGlyph = 0xFFFF;        // glyph ids of a face are 16 bits
constexpr size_t   kMaxCachedPairs = 1 << 16; // answers kept before the cache starts again

// Every feature that could give a pair other glyphs than the character map's
// is off, so the pair HarfBuzz sets is the pair the layout draws. The last one
// turns kerning off: the kerned setting leaves it out.
constexpr const char* kPairFeatures[] = {"-ccmp", "-locl", "-rlig", "-liga", "-clig", "-calt", "-rclt", "-kern"};
constexpr size_t      kPairFeatureCount = std::size(kPairFeatures);

const hb_feature_t* pairFeatures()
{
    static const auto features = [] {
        std::array<hb_feature_t, kPairFeatureCount> parsed{};
        for (size_t i = 0; i < kPairFeatureCount; ++i) hb_feature_from_string(kPairFeatures[i], -1, &parsed[i]);
        return parsed;
    }();
    return features.data();
}

bool hasTable(hb_face_t* face, hb_tag_t tag)
{
    hb_blob_t* blob = hb_face_reference_table(face, tag);
    const bool present = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return present;
}

} // namespace

PairKerning::~PairKerning()
{
    hb_set_destroy(firstGlyphs_);
    hb_buffer_destroy(buffer_);
    hb_font_destroy(font_);
    hb_face_destroy(face_);
}

void PairKerning::open(const uint8_t* data, size_t size)
{
    if (face_ || !data || size == 0 || size > std::numeric_limits<unsigned>::max()) return;
    // Read-only: HarfBuzz reads the caller's bytes in place and never writes them.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(data), unsigned(size), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    face_ = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    font_ = hb_font_create(face_); // scaled in font units
    buffer_ = hb_buffer_create();
}

bool PairKerning::kerns()
{
    if (!looked_) look();
    return kerns_;
}

void PairKerning::look()
{
    looked_ = true;
    if (!face_ || !hb_buffer_allocation_successful(buffer_)) return;
    // With a "kern" or "kerx" table HarfBuzz may kern from it under a script
    // whose GPOS has no kerning: every pair is asked then.
    if (hasTable(face_, kKernTag) || hasTable(face_, kKerxTag)) {
        kerns_ = true;
        return;
    }
    // Else the first glyph of every kerned pair is in the input of a GPOS
    // "kern" lookup. (The second need not be: a class pair may kern against
    // every glyph of no class.)
    hb_set_t* lookups = hb_set_create();
    const hb_tag_t features[] = {kKernTag, HB_TAG_NONE};
    hb_ot_layout_collect_lookups(face_, HB_OT_TAG_GPOS, nullptr, nullptr, features, lookups);
    firstGlyphs_ = hb_set_create();
    for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);)
        hb_ot_layout_lookup_collect_glyphs(face_, HB_OT_TAG_GPOS, lookup, nullptr, firstGlyphs_, nullptr, nullptr);
    kerns_ = !hb_set_is_empty(firstGlyphs_);
    hb_set_destroy(lookups);
}

int PairKerning::setPair(uint32_t left, uint32_t right, uint32_t script, bool kerned, unsigned leftGlyph,
                         unsigned rightGlyph, bool* same)
{
    const hb_codepoint_t pair[2] = {left, right};
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf32(buffer_, pair, 2, 0, 2);
    // The kit sets every text left to right; the language stays unset, so no
    // locale of the machine picks a language's forms.
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    if (script != 0) hb_buffer_set_script(buffer_, hb_script_t(script));
    hb_shape(font_, buffer_, pairFeatures(), unsigned(kPairFeatureCount) - (kerned ? 1 : 0));
    unsigned count = 0;
    const hb_glyph_info_t*     info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, nullptr);
    *same = count == 2 && info[0].codepoint == leftGlyph && info[1].codepoint == rightGlyph;
    return *same ? positions[0].x_advance + positions[1].x_advance : 0;
}

int PairKerning::kerning(uint32_t left, unsigned leftGlyph, uint32_t right, unsigned rightGlyph, uint32_t script)
{
    if (!kerns() || leftGlyph == 0 || rightGlyph == 0 || leftGlyph > kMaxGlyph || rightGlyph > kMaxGlyph) return 0;
    if (firstGlyphs_ && !hb_set_has(firstGlyphs_, leftGlyph)) return 0;
    const uint64_t key = uint64_t(script) << 32 | uint64_t(leftGlyph) << 16 | rightGlyph;
    const auto found = pairs_.find(key);
    if (found != pairs_.end()) return found->second;

    bool sameKerned = false, sameUnkerned = false;
    const int kerned = setPair(left, right, script, true, leftGlyph, rightGlyph, &sameKerned);
    const int unkerned = setPair(left, right, script, false, leftGlyph, rightGlyph, &sameUnkerned);
    // A pair HarfBuzz sets with glyphs of its own is no pair of the layout's.
    const int units = sameKerned && sameUnkerned ? kerned - unkerned : 0;
    if (pairs_.size() >= kMaxCachedPairs) pairs_.clear();
    pairs_.emplace(key, units);
    return units;
}

uint32_t PairKerning::scriptOf(uint32_t codepoint)
{
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), codepoint);
    const bool shared = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN ||
                        script == HB_SCRIPT_INVALID;
    return shared ? 0 : uint32_t(script);
}

KerningRun::KerningRun(PairKerning& pairs, const char* text, const char* end) : pairs_(pairs)
{
    if (!pairs_.kerns()) return;
    uint32_t codepoint = 0;
    for (int n; script_ == 0 && (n = decodeUtf8(text, end, &codepoint)) > 0; text += n)
        script_ = PairKerning::scriptOf(codepoint);
}

int KerningRun::next(uint32_t codepoint, unsigned glyph)
{
    if (!pairs_.kerns()) return 0;
    const uint32_t own = PairKerning::scriptOf(codepoint);
    int units = 0;
    if (previousGlyph_ != 0) {
        // The pair's own letters say its script; a pair of shared characters
        // (digits, punctuation) is set in the script of the text around it.
        const uint32_t script = previousScript_ != 0 ? previousScript_ : own != 0 ? own : script_;
        units = pairs_.kerning(previous_, previousGlyph_, codepoint, glyph, script);
    }
    if (own != 0) script_ = own;
    previous_ = codepoint;
    previousGlyph_ = glyph;
    previousScript_ = own;
    return units;
}

} // namespace fontkit
