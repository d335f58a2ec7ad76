#pragma once
// The one store of everything the game draws or tunes with: fonts, shader
// programs, atlases and their named regions, grading images, skeleton data, HUD
// and background layouts, the three tuning tables and the palette. The game's
// init creates it, points theAssetStore at it and then runs loadAll(); it lives
// until the process ends. Region lookups load a lazy atlas on first use; the
// loading views swap the scene atlases through the group operations.
//
// Runs without a GL context: every texture goes through the current RenderDevice.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AtlasPrefetch.h"
#include "engine/assets/BackgroundLayout.h"
#include "engine/assets/HudLayout.h"
#include "engine/assets/Palette.h"
#include "engine/assets/RegionCoverage.h"
#include "engine/assets/SpriteFrames.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/core/DataTable.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderTypes.h"

class Font;
class ResourcePack;
class ShaderProgram;
class SpriteBatch;
namespace skel {
class SkeletonData;
}

// The five font sets, in the order the store loads them.
enum class FontSet : int32_t { Latin = 0, Cyrillic, Japanese, Korean, Chinese, Count };

class AssetStore {
public:
    static constexpr int kFontSlotsPerSet = 3;
    static constexpr int kFontSlots = 4; // slot 0 debug, 1..3 the current set

    // batch: where atlases register their solid-fill patches; null means the
    // application's SpriteBatch (none in headless tests: patches are skipped).
    explicit AssetStore(SpriteBatch* batch = nullptr);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // The start-up load from the data folder, in its fixed order. Of the fonts
    // only the debug face loads here; a language's set loads from the data
    // folder's "/font" pack when it is first selected or asked for. The
    // skeletons of the folder are all read at the first skeletonData().
    void loadAll();
    // The current three fonts become those of the current language.
    void selectFontsForLanguage();
    void selectFontsForLanguageCode(const std::string& code);

    // Lookups (exact, case-sensitive names). A region loads its atlas when it
    // is not loaded; the pointer stays valid for the store's life (absent,
    // drawing nothing, while another atlas holds its page).
    TextureRegion*                    region(const std::string& name);
    bool                              hasRegion(const std::string& name) const;
    // Where the region is see-through or solid, once its atlas (added with
    // measureCoverage) has loaded; null otherwise.
    const RegionCoverage*             coverage(std::string_view name) const;
    RegionEntry                       regionEntry(const std::string& name) const;
    // The cached frames base + "0", base + "1" ...; an empty list when base + "0" is missing.
    const SpriteFrames*               regionSequence(std::string_view base);
    skel::SkeletonData*               skeletonData(const std::string& name) const;
    // The layout of that file name, or the shared empty layout (binds and draws nothing).
    const HudLayout&                  hudLayout(const std::string& name) const;
    BackgroundLayout                  backgroundLayout(const std::string& name) const;
    const Palette&                    palette() const { return palette_; }
    const Palette&                    worldPalette(int worldIndex) const;
    Font*                             font(int slot) const;
    Font*                             fontOfSet(FontSet set, int index) const;

    // The programs; a program that did not build reads as null (logged with its
    // name at load), so setting it on the batch draws with the default one.
    ShaderProgram* defaultShader() const { return usable(defaultShader_); }
    ShaderProgram* maskShader() const { return usable(maskShader_.get()); }
    ShaderProgram* spriteShader() const { return usable(spriteShader_.get()); }
    // Gives the default program to the batch, which owns it from then on. False
    // (nothing handed over) when it is missing or did not build: the game cannot
    // draw without it.
    bool           handOverDefaultShader(SpriteBatch& batch);

    const DataTable& enemyTable() const { return enemyTable_; }
    const DataTable& playerTable() const { return playerTable_; }
    const DataTable& levelScoreTable() const { return levelScoreTable_; }

    // Atlases
    // measureCoverage: keep each region's RegionCoverage from its first load.
    int32_t addAtlas(const std::string& name, const std::string& path, bool loadNow, bool measureCoverage = false);
    void    addBrushAtlas(const std::string& name, bool loadNow);
    void    loadAtlas(int32_t index);
    void    unloadAtlas(int32_t index);
    // -1 when no atlas has that name.
    int32_t atlasIndex(const std::string& name) const;
    const std::vector<AtlasRecord>& atlases() const { return atlases_; }
    const TexturePages&             pages() const { return pages_; }
    const std::map<std::string, RegionEntry>& regions() const { return regions_; }

    // Groups (lists of atlas names; names that are no atlases are ignored)
    bool atlasesLoaded(const std::vector<std::string>& names) const;
    bool atlasesUnloaded(const std::vector<std::string>& names) const;
    void loadAtlases(const std::vector<std::string>& names);
    void unloadAtlases(const std::vector<std::string>& names);
    // The bytes of new texture storage loading those atlases would take, by
    // their descriptions' sizes: atlases not loaded whose page is not made
    // yet or has another size, and those with a texture of their own.
    size_t newTextureBytes(const std::vector<std::string>& names) const;
    // Starts decoding the PNGs of those atlases that are not loaded on a
    // worker thread; their loads then take the pixels instead of decoding
    // (waiting for the worker when it is not done). Nothing else changes
    // until they load: a loading view starts it frames before its swap.
    void   prefetchAtlases(const std::vector<std::string>& names);

    // Start-up steps (public for tests and tools). loadFonts loads the debug
    // face and every set from the pack at once.
    void loadFonts(ResourcePack* pack);
    void loadShaders(ResourcePack* pack);
    static ShaderProgram* usable(ShaderProgram* program);
    void loadBackgroundLayouts(const std::string& folder);
    void loadGradingImages(const std::string& folder);
    void loadAudioBanks(const std::string& folder);
    void loadSkeletons(const std::string& folder, float scale);
    void loadData();
    static std::string audioBankFolder();
    // Reads the skeleton folders now when loadAll left them for the first ask.
    void ensureSkeletons() const;
    // Reads the skeletons left for later, file by file, for about that long
    // (at least one file); true when none is left. A loading view's frames
    // with time to spare do.
    bool readSkeletonsFor(double seconds) const;

private:
    void         loadFont(Font*& slot, ResourcePack* pack, const std::string& fileName, const std::string& fontName);
    void         loadFontSet(int set, ResourcePack* pack) const;
    // Loads the set from the data folder when loadAll left it for later.
    void         ensureFontSet(int set) const;
    SpriteBatch* batch() const;
    // The entry's lasting region, made on first need.
    TextureRegion& held(RegionEntry& entry);
    // Not loaded: the entry reads null, its lasting region draws nothing.
    static void  makeAbsent(RegionEntry& entry);
    // Reads the next skeleton file left for later; false when none was left.
    bool         readNextSkeleton() const;

    SpriteBatch*                   batch_;
    Font*                          debugFont_ = nullptr;
    // Faces of the sets, loaded at once by loadFonts or on first use after loadAll.
    mutable Font*                  fontSets_[int(FontSet::Count)][kFontSlotsPerSet] = {};
    mutable bool                   fontSetLoaded_[int(FontSet::Count)] = {};
    bool                           fontSetsOnDemand_ = false;
    Font*                          currentFonts_[kFontSlotsPerSet] = {};
    ShaderProgram*                 defaultShader_ = nullptr; // owned until handed to the batch
    bool                           ownsDefaultShader_ = true;
    std::unique_ptr<ShaderProgram> maskShader_;
    std::unique_ptr<ShaderProgram> spriteShader_;
    DataTable                      enemyTable_;
    DataTable                      playerTable_;
    DataTable                      levelScoreTable_;
    std::vector<AtlasRecord>       atlases_;
    TexturePages                   pages_;
    // Decoded atlas pixels land here, in room kept from one load to the next;
    // an image above the limit gets its own block, freed after its load.
    static constexpr size_t        kDecodeKeepBytes = size_t(32) << 20;
    PngScratch                     decodeScratch_{kDecodeKeepBytes};
    AtlasPrefetch                  prefetch_{decodeScratch_}; // a loading view's atlases decoded ahead
    std::map<std::string, RegionEntry>                                 regions_;
    std::deque<TextureRegion>                                          heldRegions_; // the entries' `held`
    std::set<std::pair<int32_t, int32_t>>                              reportedTakeovers_; // (atlas, the one it unloaded)
    std::map<std::string, RegionCoverage, std::less<>>                 coverage_;
    std::map<std::string, std::unique_ptr<SpriteFrames>, std::less<>> sequences_;
    mutable std::map<std::string, std::unique_ptr<skel::SkeletonData>> skeletons_;
    // The data folder whose skeletons loadAll left for the first ask, and
    // once listed, its files not yet read, in the order they are read (a
    // later file of the same name replaces an earlier).
    struct SkeletonFile {
        std::string folder;
        float       scale;
        std::string file;
    };
    mutable std::string                                                skeletonFolder_;
    mutable bool                                                       skeletonsPending_ = false;
    mutable std::deque<SkeletonFile>                                   skeletonsToRead_;
    std::map<std::string, HudLayout>                                   hudLayouts_;
    std::map<std::string, BackgroundLayout>                            backgroundLayouts_;
    Palette                                                            palette_;
};

// The store of the running game; null until the game's init creates it.
extern AssetStore* theAssetStore;

// Where selectFontsForLanguage reads the current language's code. The game's
// localisation sets it when it chooses a language (the engine cannot call into
// the game); until then the fonts are those of English.
using LanguageCodeSource = std::string (*)();
void setLanguageCodeSource(LanguageCodeSource source);

// The atlases of the game in the order they are added (that order is each one's
// index), and whether the start-up load uploads them at once.
// `coverage`: the store measures where its regions are see-through or solid
// when it loads (the parallax backgrounds, drawn span by span, and the brushes,
// whose solid ones hide what lies under them).
struct GameAtlas {
    const char* name;
    bool        loadAtOnce;
    bool        coverage = false;
};
inline constexpr GameAtlas kGameAtlases[] = {
    {"brush0", true, true},    {"brush1", false, true},   {"brush2", false, true},
    {"brush3", false, true},   {"brush4", false, true},   {"game", true},
    {"hud", true},             {"menu", true},            {"spine", true},
    {"cutscene_intro", false}, {"cutscene_postboss1", false}, {"cutscene_postboss2", false},
    {"cutscene_postboss3", false}, {"cutscene_outro", false}, {"talkie", false},
    {"background1", false, true}, {"background2", false, true}, {"background3", false, true},
    {"background4", false, true}, {"sceneprop1", false},     {"sceneprop2", false},
    {"sceneprop3", false},     {"sceneprop4", false},
};
static_assert(std::size(kGameAtlases) == 23, "the game adds 23 atlases");

// The font files of the "/font" pack: the debug face first, then the five sets.
struct FontFile {
    const char* fontName;
    const char* fileName;
};
inline constexpr FontFile kDebugFontFile = {"SourceCodePro-Regular", "SourceCodePro-Regular.ttf"};
// Per set, the three faces; a null file name reuses the set's first face.
inline constexpr FontFile kFontSetFiles[int(FontSet::Count)][AssetStore::kFontSlotsPerSet] = {
    {{"Poppins Bold", "Poppins-Bold.ttf"},
     {"Glacial Indifference Regular", "GlacialIndifference-Regular.ttf"},
     {"Glacial Indifference Bold", "GlacialIndifference-Bold.ttf"}},
    {{"NotoSans Black", "NotoSans-Black.ttf"},
     {"NotoSans Regular", "NotoSans-Regular.ttf"},
     {"NotoSans Bold", "NotoSans-Bold.ttf"}},
    {{"M+ 1p black", "mplus-1p-black.ttf"},
     {"M+ 1p medium", "mplus-1p-medium.ttf"},
     {"M+ 1p heavy", "mplus-1p-heavy.ttf"}},
    {{"NotoSansKR-Black", "NotoSansKR-Black.ttf"}, {"NotoSansKR-Regular", "NotoSansKR-Regular.ttf"}, {nullptr, nullptr}},
    {{"NotoSansSC-Black", "NotoSansSC-Black.ttf"}, {"NotoSansSC-Regular", "NotoSansSC-Regular.ttf"}, {nullptr, nullptr}},
};
