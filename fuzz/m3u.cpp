// Fuzzes the playlist reader: any bytes give entries no longer than the line limit, and every entry that resolves
// names a file inside the music folder (a small folder with a song, a sub-folder, a link out and a file outside it).
#include "fuzz/FuzzTempFolder.h"
#include "platform/music/CM3uPlaylist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Named after the target, entry points included: the seed runner compiles the targets together in batches.
namespace fuzz_m3u
{
struct SFolder
{
    std::string base;
    std::string root;
};

const SFolder& folder()
{
    static const SFolder f = []
    {
        SFolder made;
        made.base = std::filesystem::canonical(fuzzTempFolder("garvo_fuzz_m3u")).string();
        made.root = made.base + "/music";
        std::filesystem::create_directories(made.root + "/a/b");
        std::ofstream(made.root + "/a/song.wav") << "x";
        std::ofstream(made.root + "/a/b/deep.wav") << "x";
        std::ofstream(made.base + "/outside.wav") << "x";
        std::filesystem::create_symlink(made.base + "/outside.wav", made.root + "/a/out.wav");
        std::filesystem::create_symlink(made.base, made.root + "/a/up");
        return made;
    }();
    return f;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader logs every refused line: run with -close_fd_mask=2 to keep the terminal readable.
    folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SFolder& f = folder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& entry : platform::CM3uPlaylist::parse(text, "fuzz.m3u"))
    {
        if (entry.empty() || entry.size() > platform::CM3uPlaylist::kMaxLineBytes ||
            entry.find('\n') != std::string::npos || entry.front() == '#')
            __builtin_trap();
        const std::string resolved = platform::CM3uPlaylist::resolve(entry, f.root + "/a", f.root, "fuzz.m3u");
        if (!resolved.empty() && resolved.compare(0, f.root.size() + 1, f.root + "/") != 0)
            __builtin_trap();
    }
    return 0;
}

} // namespace fuzz_m3u
