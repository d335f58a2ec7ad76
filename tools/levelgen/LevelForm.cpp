#include "tools/levelgen/LevelForm.h"

#include <cctype>
#include <map>
#include <sstream>

namespace {

struct Property {
    std::string name, type, value;
};
using Block = std::vector<Property>;

// Splits on blanks; double quotes keep blanks and mark the word as quoted.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted)
{
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        bool        wasQuoted = false;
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
        words.push_back(word);
        quoted.push_back(wasQuoted);
    }
    return true;
}

std::string typeOf(const std::string& value, bool quoted)
{
    if (quoted) return "string";
    if (value == "true" || value == "false") return "bool";
    size_t i = (value.size() > 1 && value[0] == '-') ? 1 : 0;
    if (i >= value.size()) return "string";
    bool digits = false, point = false;
    for (; i < value.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(value[i]))) digits = true;
        else if (value[i] == '.' && !point) point = true;
        else return "string";
    }
    if (!digits) return "string";
    return point ? "float" : "int";
}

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

void writeBlock(std::ostringstream& out, const Block& block, const std::string& indent)
{
    for (const Property& p : block)
        out << indent << "<property name=\"" << escaped(p.name) << "\" type=\"" << p.type << "\" value=\""
            << escaped(p.value) << "\"/>\n";
}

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

} // namespace

LevelFormResult levelXmlFromForm(const std::string& formText)
{
    LevelFormResult result;
    Block                              level;
    std::vector<Block>                 entities, solids, brushes;
    std::vector<std::string>           setOrder;
    std::map<std::string, std::vector<Block>> sets;

    std::istringstream in(formText);
    std::string        line;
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
        // Fixed leading words per line kind, then key=value pairs.
        std::vector<std::string> fixedNames;
        if (what == "level") fixedNames = {};
        else if (what == "entity") fixedNames = {"type", "name", "x", "y"};
        else if (what == "solid") fixedNames = {"type", "name", "x", "y", "w", "h"};
        else if (what == "brush") fixedNames = {"name", "brushLayer", "brushID", "x", "y"};
        else if (what == "set") fixedNames = {"", "type", "x", "y"};
        else {
            fail("\"" + what + "\" is no line kind (level, entity, solid, brush, set)");
            continue;
        }
        if (words.size() < fixedNames.size() + 1) {
            fail(what + " needs " + std::to_string(fixedNames.size()) + " leading words");
            continue;
        }
        Block block;
        bool  bad = false;
        for (size_t k = 0; k < fixedNames.size(); ++k) {
            if (fixedNames[k].empty()) continue;
            const std::string& v    = words[k + 1];
            const bool         isXY = fixedNames[k].size() == 1; // x, y, w, h
            const std::string  type = isXY ? typeOf(v, quoted[k + 1]) : "string";
            if (isXY && type != "int") {
                fail(fixedNames[k] + " \"" + v + "\" is no whole number");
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
            block.push_back({words[k].substr(0, eq), typeOf(value, quoted[k]), value});
        }
        if (bad) continue;
        if (what == "level") level.insert(level.end(), block.begin(), block.end());
        else if (what == "entity") entities.push_back(block);
        else if (what == "solid") solids.push_back(block);
        else if (what == "brush") brushes.push_back(block);
        else {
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
