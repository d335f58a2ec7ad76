/*
 * Turns a plain text form into a level's XML, one item per line. levelXmlFromForm splits each line
 * into words, checks them and stores them as property blocks, and writes the XML only after the
 * last line, so the sections come out in a fixed order however the form mixes them. A texture line
 * is expanded at once into many brushes, which is why its solid has to stand above it. Faulty
 * lines are reported with their number and skipped, and the XML is still written from the others,
 * so callers should look at the errors before using it.
 */
#include "tools/levelgen/LevelForm.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <sstream>

namespace {

// The value stays the text from the form; type only says how the XML labels it. A block keeps its
// properties in the order they were added.
struct Property {
    std::string name, type, value;
};
using Block = std::vector<Property>;

// Splits on blanks; double quotes keep blanks and mark the word as quoted.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted)
{
    // Returns false on an unclosed quote; words found before it are then already in the lists, so
    // the caller must drop the line.
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A "#" begins a comment only where a word would start; inside a word, as in a#b, it is an
        // ordinary character.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        bool        wasQuoted = false;
        // A word may mix plain and quoted parts: title="Old Mill" becomes the single word
        // title=Old Mill, marked as quoted. There is no way to put a quote mark itself into a
        // word.
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                if (close == std::string::npos) return false;
                word += line.substr(i + 1, close - i - 1);
                wasQuoted = true;
                i         = close + 1;
            } else {
                word += line[i++];
            }
        }
        // Both lists grow together, so quoted[k] belongs to words[k].
        words.push_back(word);
        quoted.push_back(wasQuoted);
    }
    return true;
}

std::string typeOf(const std::string& value, bool quoted)
{
    if (quoted) return "string";
    if (value == "true" || value == "false") return "bool";
    // The sign is skipped only if something follows it; a lone "-" then fails the digit test and
    // is a string.
    size_t i = (value.size() > 1 && value[0] == '-') ? 1 : 0;
    if (i >= value.size()) return "string";
    bool digits = false, point = false;
    for (; i < value.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(value[i]))) digits = true;
        else if (value[i] == '.' && !point) point = true;
        else return "string";
    }
    // Catches values such as "." and "-.", which pass the loop without a single digit.
    if (!digits) return "string";
    return point ? "float" : "int";
}

// Works on single characters, so the "&" of an entity just written is not escaped again.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The type goes out unescaped because it is always one of the fixed words set in this code, never
// text from the form.
void writeBlock(std::ostringstream& out, const Block& block, const std::string& indent)
{
    for (const Property& p : block)
        out << indent << "<property name=\"" << escaped(p.name) << "\" type=\"" << p.type << "\" value=\""
            << escaped(p.value) << "\"/>\n";
}

// The list and its items share one tag, so an entity element holds entity elements; an empty list
// becomes a single closed tag.
void writeList(std::ostringstream& out, const std::string& tag, const std::vector<Block>& items)
{
    if (items.empty()) {
        out << "  <" << tag << "/>\n";
        return;
    }
    out << "  <" << tag << ">\n";
    for (const Block& b : items) {
        out << "    <" << tag << ">\n";
        writeBlock(out, b, "      ");
        out << "    </" << tag << ">\n";
    }
    out << "  </" << tag << ">\n";
}

// A solid's place as numbers, kept beside its text block for the texture lines that refer to it.
struct SolidRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The starts of the tiles of size step over [start, start + length): one every
// step, the last set flush with the far end so no tile reaches past it (a
// length under one step gets a single tile at its start).
std::vector<int> tileStarts(int start, int length, int step)
{
    // The step must be above zero or the loop would not end; addTextureTiles checks that.
    std::vector<int> starts;
    for (int offset = 0; offset < length; offset += step) starts.push_back(start + offset);
    // From 0 with length 250 and step 100 the starts are 0, 100, 200; the last would reach 300, so
    // it moves back to 150 and overlaps its neighbour. Testing the length first also keeps back()
    // off an empty list.
    if (length >= step && starts.back() + step > start + length) starts.back() = start + length - step;
    return starts;
}

// "texture SOLIDNAME BRUSHID STEP [from=X] [to=X] [key=value ...]": texture
// brushes tiled over a solid written above, rows and columns step apart. from
// and to keep the tiles to a span of the solid's width; other pairs go on
// every brush as they stand.
void addTextureTiles(const std::vector<std::string>& words, const std::vector<bool>& quoted,
                     const std::map<std::string, SolidRect>& solidRects, std::vector<Block>& brushes,
                     const std::function<void(const std::string&)>& fail)
{
    if (words.size() < 4) {
        fail("texture needs 3 leading words");
        return;
    }
    const auto solid = solidRects.find(words[1]);
    if (solid == solidRects.end()) {
        fail("texture: no solid \"" + words[1] + "\" above this line");
        return;
    }
    // The type test comes first so that stoi gets digits only.
    if (typeOf(words[3], quoted[3]) != "int" || std::stoi(words[3]) <= 0) {
        fail("texture: step \"" + words[3] + "\" is no whole number above zero");
        return;
    }
    const SolidRect& r = solid->second;
    const int        step = std::stoi(words[3]);
    // Without from and to the tiles cover the solid's whole width.
    int              from = r.x, to = r.x + r.w;
    Block            extra;
    for (size_t k = 4; k < words.size(); ++k) {
        const size_t eq = words[k].find('=');
        if (eq == std::string::npos || eq == 0) {
            fail("\"" + words[k] + "\" is no key=value");
            return;
        }
        const std::string key = words[k].substr(0, eq), value = words[k].substr(eq + 1);
        if (key == "from" || key == "to") {
            // The quote flag covers the whole word, so from="100" counts as a string and is
            // refused; the number has to stand bare.
            if (typeOf(value, quoted[k]) != "int") {
                fail("texture: " + key + " \"" + value + "\" is no whole number");
                return;
            }
            (key == "from" ? from : to) = std::stoi(value);
        } else {
            extra.push_back({key, typeOf(value, quoted[k]), value});
        }
    }
    // Cuts the span to the solid: for a solid from 0 to 500, from=-50 to=300 gives 0..300, while
    // from=600 gives 600..500, which is empty and fails below.
    from = std::max(from, r.x);
    to = std::min(to, r.x + r.w);
    if (from >= to) {
        fail("texture: the span " + std::to_string(from) + ".." + std::to_string(to) + " misses solid \"" +
             words[1] + "\"");
        return;
    }
    // Nothing is added before this point, so a faulty line leaves no tiles behind. Rows always
    // cover the solid's full height; only the columns keep to the span.
    for (int y : tileStarts(r.y, r.h, step))
        for (int x : tileStarts(from, to - from, step)) {
            // The position in the name keeps the tiles of one line apart, as in "wall_100_0".
            Block brush = {{"name", "string", words[1] + "_" + std::to_string(x) + "_" + std::to_string(y)},
                           {"brushLayer", "string", "texture"},
                           {"brushID", "string", words[2]},
                           {"x", "int", std::to_string(x)},
                           {"y", "int", std::to_string(y)}};
            brush.insert(brush.end(), extra.begin(), extra.end());
            brushes.push_back(brush);
        }
}

} // namespace

LevelFormResult levelXmlFromForm(const std::string& formText)
{
    LevelFormResult result;
    Block                              level;
    std::vector<Block>                 entities, solids, brushes;
    // The map sorts by name, so this list keeps the order in which the sets first appear.
    std::vector<std::string>           setOrder;
    std::map<std::string, std::vector<Block>> sets;
    std::map<std::string, SolidRect>   solidRects; // by name, of the solids written so far

    std::istringstream in(formText);
    std::string        line;
    // Counts blank and skipped lines too, so the number matches the form's own lines.
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> words;
        std::vector<bool>        quoted;
        auto fail = [&](const std::string& message) { result.errors.push_back(std::to_string(number) + ": " + message); };
        if (!splitWords(line, words, quoted)) {
            fail("a quote is not closed");
            continue;
        }
        if (words.empty()) continue;
        const std::string& what = words[0];
        if (what == "texture") {
            addTextureTiles(words, quoted, solidRects, brushes, fail);
            continue;
        }
        // Fixed leading words per line kind, then key=value pairs.
        std::vector<std::string> fixedNames;
        if (what == "level") fixedNames = {};
        else if (what == "entity") fixedNames = {"type", "name", "x", "y"};
        else if (what == "solid") fixedNames = {"type", "name", "x", "y", "w", "h"};
        else if (what == "brush") fixedNames = {"name", "brushLayer", "brushID", "x", "y"};
        else if (what == "set") fixedNames = {"", "type", "x", "y"};
        else {
            fail("\"" + what + "\" is no line kind (level, entity, solid, brush, set, texture)");
            continue;
        }
        if (words.size() < fixedNames.size() + 1) {
            fail(what + " needs " + std::to_string(fixedNames.size()) + " leading words");
            continue;
        }
        Block block;
        bool  bad = false;
        for (size_t k = 0; k < fixedNames.size(); ++k) {
            // The set's name takes a leading word but is no property of the entity: "set wave1 bat
            // 100 200" stores type, x and y under wave1.
            if (fixedNames[k].empty()) continue;
            const std::string& v    = words[k + 1];
            // The length of the name decides: a leading word with a one-letter name must be a
            // whole number, and longer names take any text.
            const bool         isXY = fixedNames[k].size() == 1; // x, y, w, h
            const std::string  type = isXY ? typeOf(v, quoted[k + 1]) : "string";
            if (isXY && type != "int") {
                fail(fixedNames[k] + " \"" + v + "\" is no whole number");
                // Goes on after an error, so one pass reports everything wrong with the line.
                bad = true;
            }
            block.push_back({fixedNames[k], type, v});
        }
        for (size_t k = fixedNames.size() + 1; k < words.size(); ++k) {
            const size_t eq = words[k].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("\"" + words[k] + "\" is no key=value");
                bad = true;
                continue;
            }
            // The quote mark belongs to the value part only.
            const std::string value = words[k].substr(eq + 1);
            // A quoted value stays a string even if it looks like a number: code="7" is text,
            // code=7 an int.
            block.push_back({words[k].substr(0, eq), typeOf(value, quoted[k]), value});
        }
        // Past this point the leading numbers are known to be whole, which the stoi calls for a
        // solid rely on.
        if (bad) continue;
        // Several level lines add up to one block.
        if (what == "level") level.insert(level.end(), block.begin(), block.end());
        else if (what == "entity") entities.push_back(block);
        else if (what == "solid") {
            solids.push_back(block);
            // A later solid of the same name replaces the rect, so texture lines use the nearest
            // one above them.
            solidRects[words[2]] = {std::stoi(words[3]), std::stoi(words[4]), std::stoi(words[5]), std::stoi(words[6])};
        }
        else if (what == "brush") brushes.push_back(block);
        else {
            // Has to come before the push, because sets[...] creates the entry and the name would
            // then look known.
            if (!sets.count(words[1])) setOrder.push_back(words[1]);
            sets[words[1]].push_back(block);
        }
    }

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level>\n  <version>1</version>\n  <level>\n";
    writeBlock(out, level, "    ");
    out << "  </level>\n";
    writeList(out, "entity", entities);
    writeList(out, "solid", solids);
    writeList(out, "brush", brushes);
    // Sets are written here and not by writeList, as each needs a name attribute and entity
    // elements inside.
    if (setOrder.empty()) {
        out << "  <enemyset/>\n";
    } else {
        out << "  <enemyset>\n";
        for (const std::string& name : setOrder) {
            out << "    <enemyset name=\"" << escaped(name) << "\">\n";
            for (const Block& b : sets[name]) {
                out << "      <entity>\n";
                writeBlock(out, b, "        ");
                out << "      </entity>\n";
            }
            out << "    </enemyset>\n";
        }
        out << "  </enemyset>\n";
    }
    out << "</level>\n";
    result.xml = out.str();
    return result;
}
