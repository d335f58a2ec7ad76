/*
 * Keeps the judged screens of a run as pictures on disk, with a text list and an HTML page made
 * from them. open() sets the folder that later paths start with, add() writes a page's pictures at
 * once and remembers the page, and close() writes both lists from the remembered pages in the
 * order they were added. The picture names come from one helper in both places, which keeps the
 * links and the files in step.
 */
#include "tools/screencheck/Gallery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace fs = std::filesystem;

namespace {

constexpr int     kPngCompression = 4; // quick: the gallery is written on every run
constexpr int     kFrameWidth = 3;     // pixels of a finding's frame
constexpr uint8_t kMark[3] = {255, 0, 255};

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb)
{
    stbi_write_png_compression_level = kPngCompression;
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

// Paints the frame around the box, not over it: for x 10 to 30 the columns 7 to 9 and 31 to 33 are
// marked. Clamping keeps the writes inside the picture, so a box past an edge gets its frame drawn
// along that edge. Width and height must be at least 1.
void frameBox(std::vector<uint8_t>& rgb, int width, int height, const Rect& box)
{
    const int x0 = std::clamp(int(std::floor(box.x)) - kFrameWidth, 0, width - 1);
    const int y0 = std::clamp(int(std::floor(box.y)) - kFrameWidth, 0, height - 1);
    const int x1 = std::clamp(int(std::ceil(box.right())) + kFrameWidth, 0, width - 1);
    const int y1 = std::clamp(int(std::ceil(box.bottom())) + kFrameWidth, 0, height - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const bool edge = x < x0 + kFrameWidth || x > x1 - kFrameWidth || y < y0 + kFrameWidth ||
                              y > y1 - kFrameWidth;
            if (edge) std::copy_n(kMark, 3, &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]);
        }
    }
}

// One pass over the input, so the ampersand of an added entity is not escaped again. Other bytes,
// UTF-8 text included, pass unchanged.
std::string escaped(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

std::string pictureName(const GalleryPage& page, bool marked)
{
    return page.screen + "-" + page.language + (marked ? "-marked" : "") + ".png";
}

} // namespace

bool Gallery::open(const std::string& folder)
{
    folder_ = folder;
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder itself decides the result, not the error above: create_directories also reports
    // false for a folder that already exists.
    return fs::is_directory(folder, error);
}

bool Gallery::add(const GalleryPage& page, const ScreenRecord& record)
{
    // Remembered before the writing, so close() lists the page even if a picture fails.
    pages_.push_back(page);
    bool written = writePng(folder_ + "/" + pictureName(page, false), record.width, record.height, record.frame);
    if (!page.findings.empty()) {
        // The frames go on a copy, and those of several findings add up on it.
        std::vector<uint8_t> marked = record.frame;
        for (const Finding& f : page.findings) frameBox(marked, record.width, record.height, f.box);
        // writePng stands first so that the marked picture is tried even when the plain one
        // failed.
        written = writePng(folder_ + "/" + pictureName(page, true), record.width, record.height, marked) && written;
    }
    return written;
}

std::string Gallery::findingLine(const GalleryPage& page, const Finding& f)
{
    return page.screen + "\t" + page.language + "\t" + f.kind + "\t" + f.text + "\t" + f.other + "\t" + f.detail;
}

bool Gallery::close()
{
    std::ofstream list(folder_ + "/findings.txt");
    std::ofstream html(folder_ + "/index.html");
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screen check</title></head><body>\n";
    for (const GalleryPage& page : pages_) {
        const bool marked = !page.findings.empty();
        // A page with findings shows its marked picture, and a click opens the plain one.
        html << "<h2 id=\"" << page.screen << "-" << page.language << "\">" << page.screen << " (" << page.language
             << ")</h2>\n<a href=\"" << pictureName(page, false) << "\"><img src=\"" << pictureName(page, marked)
             << "\" width=\"960\"></a>\n<ul>\n";
        for (const Finding& f : page.findings) {
            list << findingLine(page, f) << "\n";
            html << "<li>" << escaped(f.kind) << ": \"" << escaped(f.text) << "\" " << escaped(f.other) << " "
                 << escaped(f.detail) << "</li>\n";
        }
        html << "</ul>\n";
    }
    html << "</body></html>\n";
    return bool(list) && bool(html);
}
