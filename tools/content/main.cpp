// garvo4-content OUTDIR: writes the demo bundle that the game reads its assets from.
#include "tools/content/CDemoBundle.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The count is tested first, so argv[1] is read only when it exists.
    if (argc != 2 || argv[1][0] == '\0' || std::string(argv[1]) == "--help")
    {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "garvo4-content");
        // Exit codes: 2 for wrong usage, 1 for a failed build, 0 for success.
        return 2;
    }
    const std::string outDir = argv[1];
    std::vector<std::string> written;
    std::string error;
    if (!content::CDemoBundle::build(outDir, &written, &error))
    {
        std::fprintf(stderr, "garvo4-content: %s\n", error.c_str());
        return 1;
    }
    // Reached only after a successful build; these lines go to stdout, errors to stderr.
    for (const std::string& path : written)
        std::printf("wrote %s\n", path.c_str());
    std::printf("demo bundle written to %s (%zu archives)\n", outDir.c_str(), written.size());
    return 0;
}
