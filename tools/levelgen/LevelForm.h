#pragma once
// The levels' compact form and its translation into level XML. One line per
// item, words separated by blanks, "#" comments, values "key=value":
//
//   level KEY=VALUE ...                   the level's own properties (any number of lines)
//   entity TYPE NAME X Y KEY=VALUE ...    one entity
//   solid TYPE NAME X Y W H KEY=VALUE ... one solid or zone
//   brush NAME LAYER BRUSHID X Y KEY=VALUE ...
//   set SETNAME TYPE X Y KEY=VALUE ...    one member of an enemy set
//   texture SOLIDNAME BRUSHID STEP KEY=VALUE ...
//                                         texture brushes tiled over a solid
//
// A texture line dresses a solid written above it with brushes of the
// "texture" layer, one every STEP units across and down, starting at the
// solid's top-left corner; the last column and row sit flush with the solid's
// right and bottom edges, so a tile of STEP never reaches past it (a side
// shorter than STEP gets one tile at its start). "from=X" and "to=X" keep the
// columns to that span of the solid's width (rock under a walk, brick under an
// arena); every other pair goes on each brush as written (hflip=true). The
// brushes are named SOLIDNAME_X_Y after their corner.
//
// A value's type follows its text: "true"/"false" bool, a whole number int, a
// number with a point float (written as it stands), anything else a string.
// Double quotes make a string of anything ("0000", "two words").

#include <string>
#include <vector>

struct LevelFormResult {
    std::string              xml;
    std::vector<std::string> errors; // "LINE: message"; the line is left out
};

LevelFormResult levelXmlFromForm(const std::string& formText);
