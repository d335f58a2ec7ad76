// assetcheck: lists every asset name the game asks for that the data lacks.
//   assetcheck <repository root> [<folder holding data/>]
// Exit status 0 when nothing is missing, 1 otherwise.

#include <cstdio>

#include "tools/assetcheck/AssetCheck.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetcheck <repository root> [<folder holding data/>]\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::vector<std::string> missing = assetcheck::findMissingAssets(source, argc > 2 ? argv[2] : source);
    for (const std::string& line : missing) std::printf("missing %s\n", line.c_str());
    std::printf("%zu missing\n", missing.size());
    return missing.empty() ? 0 : 1;
}
