/*
 * Registers assets by name at start-up and brings in the heavy parts later: atlas descriptions
 * give region names, sizes and uv at once, while pixels arrive on the first ask for a region or by
 * an explicit load. A region's record keeps its address through loading and unloading, so holders
 * of the pointer see it go blank and come back. Atlases can share a texture page, and loading one
 * then unloads the other. Font sets are read when a language needs them, skeletons from a queue
 * that can be emptied in slices of time. HUD layouts are read after the atlases are registered,
 * because they look their sprites up here.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/FenwoldApp.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ResourcePack.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "platform/skeleton/Skeleton.h"

// Null until assigned, so a reader has to test it first, as both lookups of the region source
// below do.
AssetStore* theAssetStore = nullptr;

namespace {

// Skeletons find their regions in theAssetStore (none while there is no store)
// unless a test installs a source of its own.
class AssetStoreRegionSource : public SkeletonRegionSource {
public:
    // Answers from the registered description alone, so a skeleton can be read while its atlas has
    // no pixels loaded. Sizes lose any fraction on the way to whole pixels.
    bool lookUp(const std::string& name, AttachmentRegion& out) override
    {
        // The name is tested first because regionEntry gives a default entry for an unknown name,
        // which would look like a found region of no size.
        if (!theAssetStore || !theAssetStore->hasRegion(name)) return false;
        const RegionEntry entry = theAssetStore->regionEntry(name);
        out.uLeft = entry.uLeft;
        out.vTop = entry.vTop;
        out.uRight = entry.uRight;
        out.vBottom = entry.vBottom;
        out.width = int32_t(entry.width);
        out.height = int32_t(entry.height);
        return true;
    }
    // The drawing side of the source: unlike lookUp, this may load the atlas on the spot.
    const TextureRegion* region(const std::string& name) override
    {
        return theAssetStore ? theAssetStore->region(name) : nullptr;
    }
};

// Holds no state and goes through theAssetStore on each call, so this one object serves whichever
// store is current.
AssetStoreRegionSource gStoreRegions;

constexpr float kSpineSkeletonScale = 0.25f;    // skeletons of "/gfx/spine"
constexpr float kCutsceneSkeletonScale = 1.0f;  // skeletons of "/gfx/cutscene"

// The game's localisation answers which language is current (set by
// setLanguageCodeSource); English until it does.
LanguageCodeSource languageCodeSource = nullptr;

std::string currentLanguageCodeForFonts() { return languageCodeSource ? languageCodeSource() : "en"; }

// Fonts: Font::load from the pack into the shared stash; a face that cannot be
// loaded (logged by Font::load) leaves its slot empty, and text in it draws nothing.
Font* loadFontFromPack(ResourcePack* pack, const std::string& fileName, const std::string& fontName,
                       SpriteBatch* batch)
{
    // The caller owns the font that comes back. One that failed to load is deleted here, so a
    // half-made font never reaches a slot.
    auto* font = new Font;
    if (font->load(pack, fileName, fontName, batch, kFontStashKey)) return font;
    delete font;
    return nullptr;
}

// Codes are compared whole and with their case: "zh_CN" selects the Chinese set, but plain "zh"
// falls through to Latin.
FontSet fontSetOfLanguage(const std::string& code)
{
    if (code == "ru") return FontSet::Cyrillic;
    if (code == "ja") return FontSet::Japanese;
    if (code == "ko") return FontSet::Korean;
    if (code == "zh_CN" || code == "zh_TW") return FontSet::Chinese;
    return FontSet::Latin; // "en", "fr", "de", "it", "es_ES", "pt_BR" and anything unknown
}

// Makes the lookup key from a file name by cutting at the last dot: "a.b.json" gives "a.b", and a
// name without a dot is kept whole.
std::string stem(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

} // namespace

// The batch may be null; batch() then looks for the app's at the time of each use.
AssetStore::AssetStore(SpriteBatch* batch) : batch_(batch) { setDefaultSkeletonRegionSource(&gStoreRegions); }

// Fonts are owned through debugFont_ and fontSets_; currentFonts_ only repeats pointers from the
// sets, so it is not collected here.
AssetStore::~AssetStore()
{
    // After handOverDefaultShader the batch has charge of the program, and deleting it here as
    // well would free it twice.
    if (ownsDefaultShader_) delete defaultShader_;
    // The Korean and Chinese sets hold their first face twice.
    std::vector<Font*> fonts{debugFont_};
    for (auto& set : fontSets_) fonts.insert(fonts.end(), std::begin(set), std::end(set));
    // Sorting brings equal pointers together so that unique can drop the repeats; without this a
    // face shared by two slots would be deleted twice.
    std::sort(fonts.begin(), fonts.end());
    fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
    for (Font* font : fonts) {
        for (int slot = 0; slot < kFontSlotCount; ++slot) {
            // The global slot is emptied before the font goes, so no text call finds a dead
            // pointer. A slot that meanwhile holds another font is left alone.
            if (font && fontInSlot(slot) == font) setFontInSlot(slot, nullptr);
        }
        delete font;
    }
}

// Null when the store was given no batch and no app exists; loading and unloading an atlas then
// skip the solid fills.
SpriteBatch* AssetStore::batch() const
{
    if (batch_) return batch_;
    FenwoldApp* app = FenwoldApp::instance();
    return app ? &app->batch() : nullptr;
}

// Gives the entry its lasting record, made on the first call and reused on later loads. Its
// address is handed out by region(), so records in heldRegions_ must not move or be removed while
// the store lives.
TextureRegion& AssetStore::held(RegionEntry& entry)
{
    if (!entry.held) entry.held = &heldRegions_.emplace_back();
    return *entry.held;
}

// Works on two sides: the null pointer makes the next region() call load the atlas again, and
// texture 0 makes those already holding the record draw nothing meanwhile.
void AssetStore::makeAbsent(RegionEntry& entry)
{
    entry.region = nullptr;
    if (entry.held) entry.held->textureId = 0;
}

// ---- start-up load

void AssetStore::loadAll()
{
    const std::string& data = dataPath();

    // The faces of the other scripts (tens of MB of CJK collections) wait until
    // a language needs them.
    if (ResourcePack* pack = openResourcePack(data, folderFont)) {
        loadFont(debugFont_, pack, kDebugFontFile.fileName, kDebugFontFile.fontName);
        pack->release();
    }
    // Outside the block above on purpose: when the pack cannot be opened the slot is still set, to
    // null.
    setFontInSlot(kDebugFontSlot, debugFont_);
    // Lets ensureFontSet open the pack later. While this is false, a set that was not loaded stays
    // empty and no file is touched.
    fontSetsOnDemand_ = true;
    if (ResourcePack* pack = openResourcePack(data, folderShaders)) {
        loadShaders(pack);
        pack->release();
    }
    loadBackgroundLayouts(data + folderBackground);

    // Order matters where two atlases have an image of the same name: the later one takes the name
    // over.
    for (const GameAtlas& atlas : kGameAtlases)
        addAtlas(atlas.name, data + folderGfx + "/" + atlas.name, atlas.loadAtOnce, atlas.coverage);

    loadGradingImages(data + folderGrading);
    loadAudioBanks(audioBankFolder());
    // The skeletons are read at their first ask, which a loading view makes
    // (a level's or a cutscene's): the title draws none.
    skel::setYDown(true);
    // Only the path is noted; readNextSkeleton lists the folders when the first skeleton is
    // wanted.
    skeletonFolder_ = data;
    skeletonsPending_ = true;
    loadData();
}

// The eager counterpart of the font step in loadAll: it reads all the sets from a pack that the
// caller opened and releases. It leaves fontSetsOnDemand_ as it is.
void AssetStore::loadFonts(ResourcePack* pack)
{
    loadFont(debugFont_, pack, kDebugFontFile.fileName, kDebugFontFile.fontName);
    for (int set = 0; set < int(FontSet::Count); ++set) loadFontSet(set, pack);
    setFontInSlot(kDebugFontSlot, debugFont_);
}

void AssetStore::loadFontSet(int set, ResourcePack* pack) const
{
    // Marked before the faces are read, so a set with a failed face is not tried again at each
    // lookup.
    fontSetLoaded_[set] = true;
    for (int i = 0; i < kFontSlotsPerSet; ++i) {
        const FontFile& file = kFontSetFiles[set][i];
        Font*&          slot = fontSets_[set][i];
        // A row without a file name shares the set's first face. Index 0 is handled first, so that
        // face is already in place, and row 0 itself needs a file name.
        if (!file.fileName) slot = fontSets_[set][0];
        else if (!slot) slot = loadFontFromPack(pack, file.fileName, file.fontName, batch());
    }
}

void AssetStore::ensureFontSet(int set) const
{
    if (!fontSetsOnDemand_ || fontSetLoaded_[set]) return;
    // Tried once: a missing pack is logged once, and the set's text draws nothing.
    ResourcePack* pack = openResourcePack(dataPath(), folderFont);
    // Called even when the pack is null, so that the set still counts as tried.
    loadFontSet(set, pack);
    if (pack) pack->release();
}

void AssetStore::loadFont(Font*& slot, ResourcePack* pack, const std::string& fileName, const std::string& fontName)
{
    // A filled slot is kept: replacing it would leak the font and leave text slots pointing at the
    // old one.
    if (slot) return;
    slot = loadFontFromPack(pack, fileName, fontName, batch());
}

void AssetStore::loadShaders(ResourcePack* pack)
{
    // Pairs the shared vertex shader with one fragment file: "mask" reads /glsl/mask.fsh. A
    // program that did not build is still returned and stored, so it has to pass through usable()
    // before anything draws with it.
    auto make = [pack](const char* fragment) {
        const std::string path = std::string("/glsl/") + fragment + ".fsh";
        auto* program = new ShaderProgram(pack, "/glsl/default.vsh", path);
        if (!program->isValid()) {
            if (std::string(fragment) == "default")
                logError("Shader program \"default\" (/glsl/default.vsh, %s) did not build: nothing can be drawn",
                         path.c_str());
            else
                logError("Shader program \"%s\" (/glsl/default.vsh, %s) did not build; what it draws uses the "
                         "default program",
                         fragment, path.c_str());
        }
        return program;
    };
    // On a repeated load the old default is deleted only if it was never handed over. The new one
    // belongs to the store until handOverDefaultShader runs again.
    if (ownsDefaultShader_) delete defaultShader_;
    defaultShader_ = make("default");
    ownsDefaultShader_ = true;
    maskShader_.reset(make("mask"));
    spriteShader_.reset(make("sprite"));
}

// Folds "not loaded" and "did not build" into null, so callers have one case to test.
ShaderProgram* AssetStore::usable(ShaderProgram* program) { return program && program->isValid() ? program : nullptr; }

// Passes ownership to the batch once, while the store keeps its pointer. A later call returns true
// and leaves its batch as it was; false means there is no working default program.
bool AssetStore::handOverDefaultShader(SpriteBatch& batch)
{
    if (!usable(defaultShader_)) return false;
    if (ownsDefaultShader_) {
        batch.setDefaultShader(defaultShader_);
        ownsDefaultShader_ = false;
    }
    return true;
}

void AssetStore::loadBackgroundLayouts(const std::string& folder)
{
    for (const std::string& file : listDirectory(folder, "json"))
        backgroundLayouts_[stem(file)] = parseSkinRegions(folder + "/" + file);
}

// The path has no extension, because addAtlas appends ".xml" and ".png" to it.
void AssetStore::addBrushAtlas(const std::string& name, bool loadNow)
{
    addAtlas(name, dataPath() + folderGfx + "/" + name, loadNow);
}

void AssetStore::loadGradingImages(const std::string& folder)
{
    for (const std::string& file : listDirectory(folder, "png")) {
        const TextureRegion texture = createTextureFromPng(folder + "/" + file, true);
        if (texture.textureId == 0) continue; // logged; the name stays absent
        RegionEntry& entry = regions_[stem(file)];
        // These images belong to no atlas. With -1 the index tests in loadAtlas and unloadAtlas
        // pass them by, and since region is set here, region() has nothing to load for them.
        entry.atlasIndex = -1;
        // Copies the texture into the lasting record, then points the entry at that record.
        entry.region = &(held(entry) = texture);
        entry.width = texture.width;
        entry.height = texture.height;
        entry.uLeft = texture.uLeft;
        entry.vTop = texture.vTop;
        entry.uRight = texture.uRight;
        entry.vBottom = texture.vBottom;
    }
}

std::string AssetStore::audioBankFolder() { return dataPath() + folderAudio + "/" + "Desktop"; }

void AssetStore::loadAudioBanks(const std::string& folder)
{
    for (const std::string& file : listDirectory(folder, "bank")) Audio::loadBank(folder + "/" + file);
}

// Reads a whole folder at once, apart from the queue that readNextSkeleton works through.
void AssetStore::loadSkeletons(const std::string& folder, float scale)
{
    loadSkeletonFolder(folder, scale, skeletons_);
}

// Can be run again: the HUD layouts are cleared first, so files that are gone leave no stale
// entry. References handed out earlier by hudLayout do not survive that.
void AssetStore::loadData()
{
    const std::string& data = dataPath();
    enemyTable_.load(data + "/enemy.dat");
    playerTable_.load(data + "/player.dat");
    levelScoreTable_.load(data + "/level_score.dat");

    // The layouts look their sprites up through the store, so they come after the atlases.
    hudLayouts_.clear();
    const std::string hudFolder = data + folderHud;
    for (const std::string& file : listDirectory(hudFolder, "xml")) {
        // An unreadable file is logged by the load and leaves its name unknown.
        if (std::optional<HudLayout> layout = HudLayout::load(hudFolder + "/" + file))
            hudLayouts_[stem(file)] = std::move(*layout);
    }

    palette_.clear();
    Palette::load(palette_, data + folderPalette + "/palette.xml");
}

// ---- fonts

void setLanguageCodeSource(LanguageCodeSource source) { languageCodeSource = source; }

void AssetStore::selectFontsForLanguage() { selectFontsForLanguageCode(currentLanguageCodeForFonts()); }

void AssetStore::selectFontsForLanguageCode(const std::string& code)
{
    const int set = int(fontSetOfLanguage(code));
    // Comes before the copying below, which would otherwise take empty slots from a set not read
    // yet.
    ensureFontSet(set);
    for (int i = 0; i < kFontSlotsPerSet; ++i) {
        currentFonts_[i] = fontSets_[set][i];
        // Face i goes to slot i + 1, since slot 0 is the debug font's. A face that failed to load
        // clears its slot, so the previous language's font does not linger there.
        setFontInSlot(i + 1, currentFonts_[i]);
    }
}

// Slot 0 is the debug font and the rest are the current language's: slot 3 reads currentFonts_[2].
// A number out of range gives null.
Font* AssetStore::font(int slot) const
{
    if (slot == 0) return debugFont_;
    if (slot < 1 || slot >= kFontSlots) return nullptr;
    return currentFonts_[slot - 1];
}

// Reads the set if needed without selecting it, so the current language's slots stay as they are.
Font* AssetStore::fontOfSet(FontSet set, int index) const
{
    if (int(set) < 0 || set >= FontSet::Count || index < 0 || index >= kFontSlotsPerSet) return nullptr;
    ensureFontSet(int(set));
    return fontSets_[int(set)][index];
}

// ---- atlases

int32_t AssetStore::addAtlas(const std::string& name, const std::string& path, bool loadNow, bool measureCoverage)
{
    // Registers names, sizes and uv from the description alone. The index returned is the atlas's
    // position in atlases_, and region entries and the prefetch refer to it by that number, so
    // records must not be reordered or removed.
    AtlasDescription description = readAtlasDescription(path + ".xml");
    AtlasRecord      record;
    record.name = name;
    record.version = description.version;
    record.width = description.width;
    record.height = description.height;
    record.images = std::move(description.images);
    record.pngPath = path + ".png";
    record.measuresCoverage = measureCoverage;
    atlases_.push_back(std::move(record));
    const int32_t index = int32_t(atlases_.size() - 1);

    // Taken after the push, because growing the vector may move its elements, and the local record
    // has been moved from.
    const AtlasRecord& added = atlases_.back();
    // A description without a size cannot place its uv; they stay 0.
    const float width = added.width > 0 ? float(added.width) : 0.0f;
    const float height = added.height > 0 ? float(added.height) : 0.0f;
    for (const AtlasImage& image : added.images) {
        // The solid fill goes to the batch when the atlas loads. Several atlases can carry one,
        // and as a region name they would take it from each other.
        if (image.name == kSolidFillName) continue;
        RegionEntry& entry = regions_[image.name];
        // A later atlas with the same name takes the entry over; who holds the
        // region keeps it, absent until this atlas loads.
        makeAbsent(entry);
        held(entry).width = image.rect.w;
        held(entry).height = image.rect.h;
        entry.atlasIndex = index;
        entry.width = image.rect.w;
        entry.height = image.rect.h;
        // With a rect at x 64, 32 wide, in an atlas 256 wide, uLeft is 0.25 and uRight is 0.375.
        entry.uLeft = width > 0 ? image.rect.x / width : 0.0f;
        entry.vTop = height > 0 ? image.rect.y / height : 0.0f;
        entry.uRight = width > 0 ? (image.rect.x + image.rect.w) / width : 0.0f;
        entry.vBottom = height > 0 ? (image.rect.y + image.rect.h) / height : 0.0f;
    }
    // Last, because loading only fills entries that already name this atlas as their owner.
    if (loadNow) loadAtlas(index);
    return index;
}

void AssetStore::loadAtlas(int32_t index)
{
    // Also turns away -1, the index of regions without an atlas and of a failed atlasIndex lookup.
    if (index < 0 || size_t(index) >= atlases_.size()) return;
    AtlasRecord& record = atlases_[size_t(index)];
    if (record.loaded) return;

    // Stays empty unless coverage is still to be measured. The results outlive an unload, so an
    // atlas is measured once, during the load that has its pixels at hand.
    AtlasPixelsInspector measure;
    if (record.measuresCoverage && !record.coverageMeasured) {
        measure = [this, index](const uint8_t* rgba, int32_t width, int32_t height) {
            AtlasRecord& measured = atlases_[size_t(index)];
            for (const AtlasImage& image : measured.images) {
                const auto it = regions_.find(image.name);
                // A name that a later atlas took over is not measured from these pixels.
                if (it == regions_.end() || it->second.atlasIndex != index) continue;
                coverage_[image.name] = measureCoverage(rgba, width, height, image.rect);
            }
            // Set inside the callback, so a load whose pixels never arrive leaves the measuring to
            // the next one.
            measured.coverageMeasured = true;
        };
    }
    // Pixels decoded ahead on a worker (a loading view's), else decoded now,
    // which is also where an early decode that failed is told.
    PngImage   image = prefetch_.take(index);
    const bool early = image.pixels != nullptr;
    if (!early) {
        prefetch_.drop(); // the decode takes the room the early pixels are in
        image = decodeScratch_.decode(record.pngPath);
    }
    TextureRegion base = makeAtlasTexture(pages_, image, record.name, record.pngPath, true, measure);
    // An image above the scratch's keep limit has a block of its own: it goes with this load.
    if (early) prefetch_.done(image);
    else decodeScratch_.release();
    const int page = pageOfAtlas(record.name);
    // Without a new texture the page was not taken, so the atlas on it keeps its regions.
    if (page >= 0 && base.textureId != 0) {
        // The page holds this atlas's pixels now: the atlas that was on it reads
        // as absent until it loads again, instead of drawing these pixels.
        // The loading views unload first, so this is a lookup of another set's
        // region (a level naming another world's brush): logged once a pair.
        for (size_t other = 0; other < atlases_.size(); ++other) {
            if (int32_t(other) == index || !atlases_[other].loaded || pageOfAtlas(atlases_[other].name) != page)
                continue;
            // insert reports true only the first time for this ordered pair, so two atlases taking
            // the page in turn do not fill the log.
            if (reportedTakeovers_.insert({index, int32_t(other)}).second)
                logError("Atlas %s takes texture page %d from %s, whose regions draw nothing until it loads again",
                         record.name.c_str(), page, atlases_[other].name.c_str());
            // Has to happen before the solid fills are added below: the two atlases may have the
            // same texture id, and unloading removes the fills by that id, the new ones included.
            unloadAtlas(int32_t(other));
        }
    }
    if (base.textureWidth <= 0.0f || base.textureHeight <= 0.0f) {
        // No texture: the regions keep the declared size so their uv stay finite
        // and they draw nothing (texture 0).
        base = wholeTextureRegion(0, TexturePageSize{std::max(record.width, 1), std::max(record.height, 1)});
    }
    for (const AtlasImage& image : record.images) {
        const TextureRegion sub = TextureRegion::subRegion(base, image.rect);
        if (image.name == kSolidFillName) {
            if (SpriteBatch* target = batch(); target && base.textureId != 0)
                target->addSolidFill(sub, kSolidFillInsetFraction);
            continue;
        }
        const auto it = regions_.find(image.name);
        // A later atlas may own this name now; only the entry's own atlas fills it.
        if (it == regions_.end() || it->second.atlasIndex != index) continue;
        // Writes into the same record as before, so pointers handed out before an unload draw
        // again without a new lookup.
        it->second.region = &(held(it->second) = sub);
    }
    // Set even when no texture could be made. A missing image is then not decoded and logged again
    // at each ask; its regions exist with texture 0 until the atlas is unloaded and loaded anew.
    record.loaded = true;
    record.textureId = base.textureId;
}

// Blanks the regions and forgets the texture id, but deletes no texture here. Region names, sizes
// and uv stay registered, so the next region() call can bring the atlas back.
void AssetStore::unloadAtlas(int32_t index)
{
    if (index < 0 || size_t(index) >= atlases_.size()) return;
    AtlasRecord& record = atlases_[size_t(index)];
    if (!record.loaded) return;
    // Needs record.textureId, which is cleared at the end.
    if (SpriteBatch* target = batch(); target && record.textureId != 0) target->removeSolidFills(record.textureId);
    for (const AtlasImage& image : record.images) {
        if (image.name == kSolidFillName) continue;
        const auto it = regions_.find(image.name);
        // An entry that a later atlas took over may be showing that atlas's pixels, so it is left
        // as it is.
        if (it == regions_.end() || it->second.atlasIndex != index) continue;
        makeAbsent(it->second);
    }
    record.loaded = false;
    record.textureId = 0;
}

int32_t AssetStore::atlasIndex(const std::string& name) const
{
    for (size_t i = 0; i < atlases_.size(); ++i) {
        if (atlases_[i].name == name) return int32_t(i);
    }
    return -1;
}

// Goes through the registered atlases, not the names, so an unknown name does not count against
// the answer and an empty list gives true.
bool AssetStore::atlasesLoaded(const std::vector<std::string>& names) const
{
    for (const AtlasRecord& record : atlases_) {
        if (!record.loaded && std::find(names.begin(), names.end(), record.name) != names.end()) return false;
    }
    return true;
}

// Not the opposite of atlasesLoaded: with one of two named atlases loaded, both answer false.
bool AssetStore::atlasesUnloaded(const std::vector<std::string>& names) const
{
    for (const AtlasRecord& record : atlases_) {
        if (record.loaded && std::find(names.begin(), names.end(), record.name) != names.end()) return false;
    }
    return true;
}

// Loads in the order of registration, whatever the order of names; a repeated name costs nothing.
void AssetStore::loadAtlases(const std::vector<std::string>& names)
{
    for (size_t i = 0; i < atlases_.size(); ++i) {
        if (std::find(names.begin(), names.end(), atlases_[i].name) != names.end()) loadAtlas(int32_t(i));
    }
}

// Tells how much texture memory loading these atlases would add: a 2048 by 1024 atlas without a
// page counts 2048 * 1024 * 4 = 8388608 bytes. Loaded atlases and those without a size count
// nothing.
size_t AssetStore::newTextureBytes(const std::vector<std::string>& names) const
{
    constexpr size_t kRgbaBytes = 4;
    size_t           bytes = 0;
    for (const AtlasRecord& record : atlases_) {
        if (record.loaded || record.width <= 0 || record.height <= 0) continue;
        if (std::find(names.begin(), names.end(), record.name) == names.end()) continue;
        const int page = pageOfAtlas(record.name);
        TexturePageSize size{record.width, record.height};
        // On a page the size is capped at the page's own in each direction.
        if (page >= 0) {
            size = {std::min(size.width, kTexturePageSizes[page].width),
                    std::min(size.height, kTexturePageSizes[page].height)};
            const TexturePageSize now = pages_.sizes[size_t(page)];
            // A page texture that already has this size can be written over, so it adds no memory.
            if (pages_.textures[size_t(page)] != 0 && now.width == size.width && now.height == size.height) continue;
        }
        bytes += size_t(size.width) * size_t(size.height) * kRgbaBytes;
    }
    return bytes;
}

// Hands the worker the atlases still to be loaded, each with the bytes its RGBA pixels take. A
// negative size is raised to 0 first, since as size_t it would become a huge number.
void AssetStore::prefetchAtlases(const std::vector<std::string>& names)
{
    std::vector<AtlasPrefetch::File> files;
    for (size_t i = 0; i < atlases_.size(); ++i) {
        const AtlasRecord& record = atlases_[i];
        if (!record.loaded && std::find(names.begin(), names.end(), record.name) != names.end())
            files.push_back({int32_t(i), record.pngPath, size_t(std::max(record.width, 0)) * size_t(std::max(record.height, 0)) * 4});
    }
    // With nothing left to load, pixels kept from an earlier request are let go.
    if (files.empty()) prefetch_.drop();
    else prefetch_.start(std::move(files));
}

void AssetStore::unloadAtlases(const std::vector<std::string>& names)
{
    for (size_t i = 0; i < atlases_.size(); ++i) {
        if (std::find(names.begin(), names.end(), atlases_[i].name) != names.end()) unloadAtlas(int32_t(i));
    }
}

// ---- lookups

TextureRegion* AssetStore::region(const std::string& name)
{
    // Null means the name is unknown. A known name gives a pointer even when its image could not
    // be loaded; it then has texture 0.
    const auto it = regions_.find(name);
    if (it == regions_.end()) return nullptr;
    // May decode a whole image here, and may unload another atlas of the same page. The iterator
    // stays good because loading adds no entries to regions_.
    if (!it->second.region) loadAtlas(it->second.atlasIndex);
    return it->second.region;
}

bool AssetStore::hasRegion(const std::string& name) const { return regions_.count(name) != 0; }

// Null for an unknown name and also until an atlas that measures coverage has been loaded; after
// that the answer stays, even once the atlas is unloaded.
const RegionCoverage* AssetStore::coverage(std::string_view name) const
{
    const auto it = coverage_.find(name);
    return it == coverage_.end() ? nullptr : &it->second;
}

// Never loads anything, so the copy's region pointer may be null while its size and uv are filled.
RegionEntry AssetStore::regionEntry(const std::string& name) const
{
    const auto it = regions_.find(name);
    return it == regions_.end() ? RegionEntry{} : it->second;
}

const SpriteFrames* AssetStore::regionSequence(std::string_view base)
{
    // Found without a copy of the name: effects ask for theirs every few steps.
    const auto found = sequences_.find(base);
    if (found != sequences_.end()) return found->second.get();
    auto frames = std::make_unique<SpriteFrames>();
    // Counts up from 0 and stops at the first missing number: with spark0, spark1 and spark3 the
    // sequence has two frames.
    for (int i = 0;; ++i) {
        const TextureRegion* frame = region(std::string(base) + std::to_string(i));
        if (!frame) break;
        frames->push_back(*frame);
    }
    // An empty sequence is stored too, so an unknown base is searched for once. The frames sit
    // behind a unique_ptr, so the returned pointer holds as the map grows.
    return (sequences_[std::string(base)] = std::move(frames)).get();
}

// Takes one file off the queue; the first call builds the queue from both folders. True means a
// file was taken, not that it could be read.
bool AssetStore::readNextSkeleton() const
{
    if (skeletonsPending_) {
        skeletonsPending_ = false;
        const std::string data = std::exchange(skeletonFolder_, std::string());
        for (const auto& [folder, scale] : {std::pair{data + folderSpine, kSpineSkeletonScale},
                                            std::pair{data + folderCutscene, kCutsceneSkeletonScale}}) {
            for (const std::string& file : listDirectory(folder, "json")) skeletonsToRead_.push_back({folder, scale, file});
        }
    }
    if (skeletonsToRead_.empty()) return false;
    const SkeletonFile next = std::move(skeletonsToRead_.front());
    // Removed before it is read, so a bad file is not met again and the loops over this method
    // come to an end.
    skeletonsToRead_.pop_front();
    loadSkeletonFile(next.folder, next.file, next.scale, skeletons_);
    return true;
}

void AssetStore::ensureSkeletons() const
{
    while (readNextSkeleton()) {
    }
}

// Spreads the reading over several calls. The clock is looked at after a file, so even a budget of
// 0 makes progress, and one long file can overrun it. True means that nothing is left to read.
bool AssetStore::readSkeletonsFor(double seconds) const
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (readNextSkeleton()) {
        if (Clock::now() >= end) break;
    }
    return !skeletonsPending_ && skeletonsToRead_.empty();
}

skel::SkeletonData* AssetStore::skeletonData(const std::string& name) const
{
    // The first ask reads all that is still queued, whatever the name, so it can stall unless
    // readSkeletonsFor has emptied the queue before.
    ensureSkeletons();
    const auto it = skeletons_.find(name);
    return it == skeletons_.end() ? nullptr : it->second.get();
}

// An unknown name gives the shared empty layout, so the reference is valid and callers need no
// null test.
const HudLayout& AssetStore::hudLayout(const std::string& name) const
{
    const auto it = hudLayouts_.find(name);
    return it == hudLayouts_.end() ? HudLayout::none() : it->second;
}

BackgroundLayout AssetStore::backgroundLayout(const std::string& name) const
{
    const auto it = backgroundLayouts_.find(name);
    return it == backgroundLayouts_.end() ? BackgroundLayout{} : it->second;
}

// The index counts from 0 and the palette names from 1: index 0 is "world1", index 3 is "world4".
const Palette& AssetStore::worldPalette(int worldIndex) const
{
    return palette_.subPalette("world" + std::to_string(worldIndex + 1));
}
