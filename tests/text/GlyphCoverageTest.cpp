// Every text of every language has a glyph in each of the three faces of that
// language's font set: no text of the tables shows a missing-glyph box.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include <utf8proc.h>

#include "engine/assets/AssetStore.h"
#include "engine/text/Font.h"
#include "game/text/Language.h"
#include "tests/support/SampleFonts.h"

namespace {

class FontSets : public testing_support::SampleFontsTest {};

// The code points of the text that no face of the slots 1..3 draws.
std::string missingGlyphs(const AssetStore& store, const std::string& text)
{
    std::string missing;
    auto*            bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t       cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes, left, &cp);
        if (n <= 0) return "invalid UTF-8";
        bytes += n;
        left -= n;
        if (cp == '\n') continue;
        for (int slot = 1; slot < AssetStore::kFontSlots; ++slot) {
            const Font* font = store.font(slot);
            if (!font || !font->isLoaded() || !fontkit::hasGlyph(font->stash, font->fontId, uint32_t(cp))) {
                missing += " U+" + std::to_string(cp) + " (slot " + std::to_string(slot) + ")";
            }
        }
    }
    return missing;
}

// The language menu shows each language's name in the font set of that
// language, whatever the current one is.
constexpr int         kFirstLanguageName = 311;
constexpr const char* kLanguageNameCodes[] = {"en", "fr", "it", "de", "es_ES", "pt_BR",
                                              "ru", "ja", "ko", "zh_CN", "zh_TW"};

TEST_F(FontSets, EveryTextHasItsGlyphsInItsLanguagesFaces)
{
    for (const LanguageRow& row : kLanguageTable) {
        for (int id = 0; id < kFirstLanguageName; ++id) {
            store->selectFontsForLanguageCode(std::string(row.code));
            const std::string& text = (*row.table)[id];
            EXPECT_EQ(missingGlyphs(*store, text), "") << row.code << " id " << id << ": " << text;
        }
    }
}

TEST_F(FontSets, EveryLanguageNameHasItsGlyphsInItsOwnFaces)
{
    for (int i = 0; i < int(std::size(kLanguageNameCodes)); ++i) {
        store->selectFontsForLanguageCode(kLanguageNameCodes[i]);
        const std::string& name = kUiTextEn[kFirstLanguageName + i];
        EXPECT_EQ(missingGlyphs(*store, name), "") << kLanguageNameCodes[i] << ": " << name;
    }
}

TEST_F(FontSets, TheStoreFollowsTheChosenLanguage)
{
    const struct {
        const char* code;
        FontSet     set;
    } cases[] = {{"ko", FontSet::Korean},     {"ru", FontSet::Cyrillic}, {"zh_TW", FontSet::Chinese},
                 {"ja", FontSet::Japanese},   {"pt_BR", FontSet::Latin}, {"en", FontSet::Latin}};
    for (const auto& c : cases) {
        chooseLanguage(c.code);
        store->selectFontsForLanguage();
        for (int i = 0; i < AssetStore::kFontSlotsPerSet; ++i) {
            EXPECT_EQ(store->font(i + 1), store->fontOfSet(c.set, i)) << c.code << " slot " << i + 1;
        }
    }
}

} // namespace
