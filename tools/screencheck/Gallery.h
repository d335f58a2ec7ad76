#pragma once
// The screen check's folder for a person to page through: one PNG per screen
// and language (<screen>-<language>.png), the same with each finding's text
// framed in magenta where there are findings (<screen>-<language>-marked.png),
// findings.txt (one finding a line: screen, language, kind, text, what it
// meets, numbers; tab-separated) and index.html, every picture with its
// findings under it.

#include <string>
#include <vector>

#include "tools/screencheck/ScreenJudge.h"

struct GalleryPage {
    std::string          screen;
    std::string          language;
    std::vector<Finding> findings;
};

class Gallery {
public:
    // False when the folder cannot be made.
    bool open(const std::string& folder);
    // Writes the screenshots of one screen; false when a file cannot be written.
    bool add(const GalleryPage& page, const ScreenRecord& record);
    // Writes findings.txt and index.html.
    bool close();

    static std::string findingLine(const GalleryPage& page, const Finding& f);

private:
    std::string              folder_;
    std::vector<GalleryPage> pages_;
};
