// levelgen SOURCE_FOLDER LEVELS_FOLDER: turns every level written in the
// compact form ("ID.lvl", see LevelForm.h) into the level file "ID.xml" of the
// levels folder. A file whose text would not change is left alone. Any line it
// cannot read is printed with its file and line, and the exit status is 1.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Files.h"
#include "tools/levelgen/LevelForm.h"

namespace {

bool readAll(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelgen SOURCE_FOLDER LEVELS_FOLDER\n");
        return 2;
    }
    const std::string source = argv[1], levels = argv[2];
    int failed = 0;
    for (const std::string& file : listDirectory(source, "lvl")) {
        std::string form;
        if (!readAll(source + "/" + file, form)) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            ++failed;
            continue;
        }
        const LevelFormResult result = levelXmlFromForm(form);
        for (const std::string& error : result.errors) std::fprintf(stderr, "%s:%s\n", file.c_str(), error.c_str());
        if (!result.errors.empty()) {
            ++failed;
            continue;
        }
        const std::string target = levels + "/" + file.substr(0, file.size() - 4) + ".xml";
        std::string       old;
        if (readAll(target, old) && old == result.xml) continue;
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << result.xml;
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", target.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
