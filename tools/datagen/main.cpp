// datagen: makes the sample data folder from the lists beside it.
//   datagen <lists folder> <data folder>
// Writes every atlas of regions.txt (PNG + XML), each region drawn as the thing
// it stands for by the drawing file of its shape: effects and HUD shapes
// (FxShapes.h), traps (TrapShapes.h), the level's scenery (SceneShapes.h),
// key caps and pad buttons (KeyCaps.h), grades, letters and the logo
// (Letters.h), banners and captions told in pictures (Emblems.h), icons
// (Icons.h), faces (Faces.h), skill pictures (SkillPictures.h), menu panels
// and marks (MenuPanels.h), skylines and thumbnails (Pictures.h), the
// cutscenes' robots (StoryShapes.h), or an unlabelled disc, ball or streak.
// A region without a shape is a coloured box with its name on it: only the
// regions of debugregions.txt, which no screen shows, may be drawn so (the
// sample-data test says so). Each atlas also gets a white "solidfill" patch.
// Then the parallax backgrounds of backgrounds.txt (their pieces in the
// background atlases and their layouts), the colour-grading strips, the
// palette, and links or copies the fonts of fonts.txt into the "/font" pack;
// text in the art is drawn with the face that stands in for the game's
// headline font there. Output depends only on the lists, so runs are
// reproducible.

#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/datagen/AssetLists.h"
#include "tools/datagen/Emblems.h"
#include "tools/datagen/Faces.h"
#include "tools/datagen/FxShapes.h"
#include "tools/datagen/Icons.h"
#include "tools/datagen/KeyCaps.h"
#include "tools/datagen/Labeller.h"
#include "tools/datagen/Letters.h"
#include "tools/datagen/MenuPanels.h"
#include "tools/datagen/Pictures.h"
#include "tools/datagen/Raster.h"
#include "tools/datagen/RobotParts.h"
#include "tools/datagen/SceneShapes.h"
#include "tools/datagen/Sketch.h"
#include "tools/datagen/SkillPictures.h"
#include "tools/datagen/StoryShapes.h"
#include "tools/datagen/TrapShapes.h"

namespace fs = std::filesystem;
using namespace assetlists;
using namespace datagen;

namespace {

constexpr int   kAtlasWidth = 1024;         // pixels; wider regions widen the atlas
constexpr int   kMaxAtlasSide = 8192;       // pixels, the largest page
constexpr int   kPadding = 2;               // pixels between regions
constexpr int   kSolidFillSide = 16;        // pixels
constexpr int   kBorder = 3;                // pixels of dark frame per region
constexpr int   kGradingCell = 16;          // pixels per red-green square side
constexpr int   kGradingSlices = 16;        // blue slices
constexpr int   kPngCompression = 2;        // fast: the data is rebuilt often
constexpr float kBackgroundUnitsPerPixel = 4.0f; // background pieces are drawn four times their texels (no wider than the asset view)
const char*     kLabelFontFile = "Poppins-Bold.ttf"; // the game's headline face in the font pack
const char*     kFallbackLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

uint32_t hashName(const std::string& s)
{
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A bright, saturated colour per name so neighbouring regions differ.
Rgb colourOf(const std::string& name)
{
    const float hue = float(hashName(name) % 360u) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (int(hue)) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
    auto scale = [](float v) { return uint8_t(60 + v * 170); };
    return {scale(r), scale(g), scale(b)};
}

bool writePng(const fs::path& path, const Image& image)
{
    stbi_write_png_compression_level = kPngCompression;
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        std::fprintf(stderr, "datagen: could not write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool writeText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "datagen: could not write %s\n", path.string().c_str());
    return bool(out);
}

void fillBox(Image& image, int x0, int y0, int w, int h, Rgb fill)
{
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const bool edge = x < x0 + kBorder || y < y0 + kBorder || x >= x0 + w - kBorder || y >= y0 + h - kBorder;
            uint8_t*   p = image.at(x, y);
            p[0] = edge ? fill.r / 3 : fill.r;
            p[1] = edge ? fill.g / 3 : fill.g;
            p[2] = edge ? fill.b / 3 : fill.b;
            p[3] = 255;
        }
    }
}

// The same colour as fillBox, in a shape that reads without its label: a disc
// (orbs, flames) with a light core, a ball (round body parts) in the box's
// fill and dark rim, or a streak that thickens and brightens towards its right
// end (shots flying right). Pixels outside the shape stay transparent.
void fillShape(Image& image, int x0, int y0, int w, int h, Rgb fill, const std::string& shape)
{
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) / float(w);      // 0 left, 1 right
            const float v = (float(y) + 0.5f) / float(h) * 2.0f - 1.0f; // -1 top, 1 bottom
            float       inside = 0.0f, rim = 0.0f;
            if (shape == "disc" || shape == "ball") {
                const float du = u * 2.0f - 1.0f;
                const float r = std::sqrt(du * du + v * v);
                inside = r <= 1.0f ? 1.0f : 0.0f;
                rim = r > 1.0f - 2.0f * float(kBorder) / float(std::min(w, h)) ? 1.0f : 0.0f;
            } else {
                const float half = 0.3f + 0.7f * u; // thickness grows to the head
                inside = std::fabs(v) <= half ? 0.35f + 0.65f * u : 0.0f;
                rim = std::fabs(v) > half * 0.55f ? 1.0f : 0.0f;
            }
            if (inside <= 0.0f) continue;
            uint8_t* p = image.at(x0 + x, y0 + y);
            // A light core and a darker rim; a ball keeps its fill inside a dark rim.
            auto core = [](uint8_t c) { return uint8_t(std::min(255, int(c) + (255 - int(c)) / 2)); };
            const bool ball = shape == "ball";
            p[0] = rim > 0.0f ? (ball ? fill.r / 3 : fill.r) : (ball ? fill.r : core(fill.r));
            p[1] = rim > 0.0f ? (ball ? fill.g / 3 : fill.g) : (ball ? fill.g : core(fill.g));
            p[2] = rim > 0.0f ? (ball ? fill.b / 3 : fill.b) : (ball ? fill.b : core(fill.b));
            p[3] = uint8_t(255.0f * inside);
        }
    }
}

Rgb parseRgb(const std::string& hex)
{
    const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// Copies a region's outermost pixels one pixel outwards, into the padding, so
// that pieces drawn edge to edge (ground tiles, icing, background slices) and
// magnified with linear filtering show no seam of the transparent padding.
void extrudeEdges(Image& image, int x0, int y0, int w, int h)
{
    auto copy = [&](int fromX, int fromY, int toX, int toY) {
        if (toX < 0 || toY < 0 || toX >= image.width || toY >= image.height) return;
        std::copy_n(image.at(fromX, fromY), 4, image.at(toX, toY));
    };
    for (int y = y0; y < y0 + h; ++y) {
        copy(x0, y, x0 - 1, y);
        copy(x0 + w - 1, y, x0 + w, y);
    }
    for (int x = x0 - 1; x <= x0 + w; ++x) {
        const int from = std::min(std::max(x, x0), x0 + w - 1);
        copy(from, y0, x, y0 - 1);
        copy(from, y0 + h - 1, x, y0 + h);
    }
}

// The pieces of the parallax layers by region name (their regions have the shape "bgpiece").
std::map<std::string, BackgroundPiece>& backgroundPieces()
{
    static std::map<std::string, BackgroundPiece> pieces;
    return pieces;
}

bool writeAtlas(const fs::path& gfx, const std::string& atlas, const std::vector<RegionSpec>& regions,
                Labeller& labeller)
{
    // The solid-fill patch goes first so that it always finds room.
    std::vector<stbrp_rect> rects;
    rects.push_back({0, kSolidFillSide + kPadding, kSolidFillSide + kPadding, 0, 0, 0});
    int width = kAtlasWidth;
    for (size_t i = 0; i < regions.size(); ++i) {
        rects.push_back({int(i + 1), regions[i].width + kPadding, regions[i].height + kPadding, 0, 0, 0});
        while (width < regions[i].width + kPadding) width *= 2;
    }
    int height = 64;
    for (;; height *= 2) {
        if (height > kMaxAtlasSide) {
            std::fprintf(stderr, "datagen: atlas %s does not fit %dx%d\n", atlas.c_str(), width, kMaxAtlasSide);
            return false;
        }
        std::vector<stbrp_node> nodes(static_cast<size_t>(width));
        stbrp_context           context;
        stbrp_init_target(&context, width, height, nodes.data(), int(nodes.size()));
        for (auto& r : rects) r.was_packed = 0;
        if (stbrp_pack_rects(&context, rects.data(), int(rects.size()))) break;
    }

    Image       image(width, height);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atlas version=\"1\" w=\"" +
                      std::to_string(width) + "\" h=\"" + std::to_string(height) + "\">\n";
    for (const stbrp_rect& r : rects) {
        std::string name;
        int         w = 0, h = 0;
        if (r.id == 0) {
            name = "solidfill";
            w = h = kSolidFillSide;
            for (int y = r.y; y < r.y + h; ++y)
                for (int x = r.x; x < r.x + w; ++x) std::fill_n(image.at(x, y), 4, uint8_t(255));
        } else {
            const RegionSpec& region = regions[size_t(r.id - 1)];
            name = region.name;
            w = region.width;
            h = region.height;
            const Rgb fill = region.colour.empty() ? colourOf(name) : parseRgb(region.colour);
            if (region.shape == "box") {
                fillBox(image, r.x, r.y, w, h, fill);
                labeller.drawName(image, r.x, r.y, w, h, name);
            } else if (region.shape == "keycap") {
                drawKeyCap(image, r.x, r.y, w, h, name, labeller);
            } else if (region.shape == "padbutton") {
                drawPadButton(image, r.x, r.y, w, h, name, labeller);
            } else if (isFxShape(region.shape)) {
                drawFxShape(image, r.x, r.y, w, h, fill, region.shape, name, region.text);
            } else if (isRobotPart(region.shape)) {
                drawRobotPart(image, r.x, r.y, w, h, fill, region.shape);
            } else if (isTrapShape(region.shape)) {
                drawTrapShape(image, r.x, r.y, w, h, fill, region.shape, name);
            } else if (isStoryShape(region.shape)) {
                drawStoryShape(image, r.x, r.y, w, h, fill);
            } else if (isLetterShape(region.shape)) {
                Sketch sketch(image, r.x, r.y, w, h);
                drawLetterShape(sketch, fill, region.shape, region.text, labeller);
            } else if (isEmblemShape(region.shape)) {
                Sketch sketch(image, r.x, r.y, w, h);
                drawEmblem(sketch, fill, region.shape, region.text);
            } else if (region.shape == "icon") {
                Sketch sketch(image, r.x, r.y, w, h);
                drawIcon(sketch, fill, region.text);
            } else if (isFaceShape(region.shape)) {
                Sketch sketch(image, r.x, r.y, w, h);
                drawFaceShape(sketch, fill, region.shape, region.text);
            } else if (region.shape == "skill") {
                Sketch sketch(image, r.x, r.y, w, h);
                drawSkillPicture(sketch, region.text);
            } else if (isMenuPanel(region.shape)) {
                Sketch sketch(image, r.x, r.y, w, h);
                drawMenuPanel(sketch, fill, region.shape, region.text);
            } else if (region.shape == "bgpiece") {
                drawBackgroundPiece(image, r.x, r.y, w, h, fill, backgroundPieces()[name]);
                extrudeEdges(image, r.x, r.y, w, h);
            } else if (isSceneShape(region.shape)) {
                drawSceneShape(image, r.x, r.y, w, h, fill, region.shape, hashName(name));
                extrudeEdges(image, r.x, r.y, w, h);
            } else if (isPictureShape(region.shape)) {
                drawPicture(image, r.x, r.y, w, h, fill, region.shape, region.text, hashName(name));
            } else {
                fillShape(image, r.x, r.y, w, h, fill, region.shape);
            }
        }
        xml += "  <image name=\"" + name + "\" x=\"" + std::to_string(r.x) + "\" y=\"" + std::to_string(r.y) +
               "\" w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(h) + "\"/>\n";
    }
    xml += "</atlas>\n";
    return writePng(gfx / (atlas + ".png"), image) && writeText(gfx / (atlas + ".xml"), xml);
}

// A 256 x 16 strip: blue slice b at x = 16 b + red, green down the rows. The
// identity maps every colour to itself; a tint pulls each towards a hue.
bool writeGrading(const fs::path& folder, const std::string& name, float tr, float tg, float tb)
{
    Image image(kGradingCell * kGradingSlices, kGradingCell);
    for (int b = 0; b < kGradingSlices; ++b) {
        for (int g = 0; g < kGradingCell; ++g) {
            for (int r = 0; r < kGradingCell; ++r) {
                uint8_t* p = image.at(b * kGradingCell + r, g);
                p[0] = uint8_t(std::lround(std::min(255.0f, float(r * 17) * tr)));
                p[1] = uint8_t(std::lround(std::min(255.0f, float(g * 17) * tg)));
                p[2] = uint8_t(std::lround(std::min(255.0f, float(b * 17) * tb)));
                p[3] = 255;
            }
        }
    }
    return writePng(folder / (name + ".png"), image);
}

std::string paletteXml(const std::vector<ColourSpec>& colours)
{
    std::map<std::string, std::string> nested; // palette name -> its entries
    std::string                        root;
    for (const ColourSpec& c : colours) {
        std::string entry;
        const std::string indent = c.palette.empty() ? "  " : "    ";
        if (c.list) {
            entry = indent + "<list name=\"" + c.name + "\">\n";
            for (const std::string& rgb : c.colours) entry += indent + "  <item colour=\"" + rgb + "\"/>\n";
            entry += indent + "</list>\n";
        } else {
            entry = indent + "<item name=\"" + c.name + "\" colour=\"" + c.colours[0] + "\"" +
                    (c.alpha.empty() ? "" : " alpha=\"" + c.alpha + "\"") + "/>\n";
        }
        (c.palette.empty() ? root : nested[c.palette]) += entry;
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<palette>\n" + root;
    for (const auto& [name, entries] : nested) xml += "  <palette name=\"" + name + "\">\n" + entries + "  </palette>\n";
    return xml + "</palette>\n";
}

// The layout of one background layer: its pieces placed across the wrap width
// (the file's y axis points up).
bool writeBackgroundLayout(const fs::path& folder, const BackgroundLayerPlan& layer)
{
    std::string json = "{\n  \"skins\": {\n    \"default\": {\n";
    for (int i = 0; i < layer.pieces; ++i) {
        const std::string name = layer.regionName(i);
        json += std::string(i ? ",\n" : "") + "      \"" + name + "\": { \"" + name +
                "\": { \"x\": " + std::to_string(layer.centreX(i)) + ", \"y\": " + std::to_string(-layer.centreY) +
                ", \"width\": " + std::to_string(layer.width) + ", \"height\": " + std::to_string(layer.height) + " } }";
    }
    json += "\n    }\n  }\n}\n";
    return writeText(folder / (layer.layoutName() + ".json"), json);
}

// A copy of a font collection with the given face listed first: the game's font
// kit reads face 0, and the Korean and Chinese letterforms are later faces.
bool writeCollectionFaceFirst(const fs::path& target, const fs::path& source, int face)
{
    std::ifstream in(source, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t kFirstOffset = 12, kOffsetBytes = 4; // after "ttcf", version, face count
    const auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    const size_t entry = kFirstOffset + size_t(face) * kOffsetBytes;
    if (bytes.size() < entry + kOffsetBytes || std::string(bytes.data(), 4) != "ttcf" || u32(8) <= uint32_t(face)) {
        std::fprintf(stderr, "datagen: %s has no face %d\n", source.string().c_str(), face);
        return false;
    }
    std::swap_ranges(bytes.begin() + long(kFirstOffset), bytes.begin() + long(kFirstOffset + kOffsetBytes),
                     bytes.begin() + long(entry));
    std::error_code ec;
    fs::remove(target, ec);
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

bool placeFont(const fs::path& target, const fs::path& source, int face)
{
    std::error_code ec;
    if (!fs::exists(source, ec)) {
        std::fprintf(stderr, "datagen: font %s is not installed (scripts/setup)\n", source.string().c_str());
        return false;
    }
    if (face > 0) return writeCollectionFaceFirst(target, source, face);
    if (fs::exists(target, ec) && fs::equivalent(target, source, ec)) return true;
    fs::remove(target, ec);
    // A hard link costs no space; another file system needs a copy.
    fs::create_hard_link(source, target, ec);
    if (!ec) return true;
    ec.clear();
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) std::fprintf(stderr, "datagen: could not copy %s: %s\n", source.string().c_str(), ec.message().c_str());
    return !ec;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: datagen <lists folder> <data folder>\n");
        return 2;
    }
    const fs::path lists = argv[1];
    const fs::path data = argv[2];
    const fs::path gfx = data / "gfx";
    for (const char* folder : {"gfx", "gfx/grading", "gfx/palette", "gfx/background", "gfx/hud", "gfx/spine",
                               "gfx/cutscene", "font", "levels", "audio/Desktop"})
        fs::create_directories(data / folder);

    bool ok = true;
    const std::vector<FontSpec> fonts = readFontList((lists / "fonts.txt").string());
    std::string                 labelFont = kFallbackLabelFont;
    for (const FontSpec& font : fonts)
        if (font.fileName == kLabelFontFile && font.face == 0) labelFont = font.source;
    Labeller labeller(labelFont);

    std::map<std::string, std::vector<RegionSpec>> atlases;
    for (const RegionSpec& r : readRegionList((lists / "regions.txt").string())) atlases[r.atlas].push_back(r);
    // Each world's background atlas holds the pieces of its layers.
    for (const BackgroundLayerPlan& layer : readBackgroundList((lists / "backgrounds.txt").string())) {
        for (int i = 0; i < layer.pieces; ++i) {
            const std::string name = layer.regionName(i);
            atlases["background" + std::to_string(layer.world)].push_back(
                {"background" + std::to_string(layer.world), name,
                 int(std::lround(layer.width / kBackgroundUnitsPerPixel)),
                 int(std::lround(layer.height / kBackgroundUnitsPerPixel)), layer.colour, "bgpiece", ""});
            backgroundPieces()[name] = {layer.kind, i, layer.pieces, hashName(layer.layoutName()), layer.alpha};
        }
        ok = writeBackgroundLayout(gfx / "background", layer) && ok;
    }
    for (const auto& [atlas, regions] : atlases) ok = writeAtlas(gfx, atlas, regions, labeller) && ok;

    ok = writeGrading(gfx / "grading", "grading_none", 1.0f, 1.0f, 1.0f) && ok;
    ok = writeGrading(gfx / "grading", "grading_w1", 0.85f, 1.0f, 1.25f) && ok; // cool blue
    ok = writeGrading(gfx / "grading", "grading_w2", 1.25f, 1.05f, 0.8f) && ok; // warm amber
    ok = writeGrading(gfx / "grading", "grading_w3", 0.9f, 1.2f, 0.9f) && ok;   // green
    ok = writeGrading(gfx / "grading", "grading_w4", 1.15f, 0.85f, 1.2f) && ok; // violet

    ok = writeText(gfx / "palette" / "palette.xml", paletteXml(readColourList((lists / "colours.txt").string()))) && ok;

    for (const FontSpec& font : fonts)
        ok = placeFont(data / "font" / font.fileName, font.source, font.face) && ok;

    return ok ? 0 : 1;
}
