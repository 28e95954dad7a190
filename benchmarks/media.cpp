// The media library and movies: the first scan of a large music folder against a plain walk that opens each file
// with libsndfile and TagLib, and the count the library then keeps.
#include "platform/music/CMediaLibrary.h"
#include "platform/music/CMediaQuery.h"
#include "tools/content/CMusicFolderWriter.h"

#include <benchmark/benchmark.h>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <sndfile.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

// ---- the music library -------------------------------------------------------------------------------------------

constexpr int kLibraryFiles = 2000;
char g_musicDir[] = "/tmp/garvo4-bench-music-XXXXXX";

const std::string& musicFolder()
{
    static const std::string dir = [] {
        if (!mkdtemp(g_musicDir))
            std::abort();
        // A plain buffer, not the static being built: it still exists when the exit handler runs.
        std::atexit([] { std::filesystem::remove_all(g_musicDir); });
        std::string error;
        if (!content::CMusicFolderWriter::writeTaggedFolder(g_musicDir, kLibraryFiles, &error))
        {
            std::fprintf(stderr, "bench_media: %s\n", error.c_str());
            std::abort();
        }
        return std::string(g_musicDir);
    }();
    return dir;
}

// What any program that lists a folder's songs must do at least: walk it, open each file as sound, read its tags.
size_t plainWalk(const std::string& dir)
{
    size_t songs = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    {
        if (!entry.is_regular_file())
            continue;
        SF_INFO info = {};
        SNDFILE* sound = sf_open(entry.path().c_str(), SFM_READ, &info);
        if (!sound)
            continue;
        sf_close(sound);
        TagLib::FileRef file(entry.path().c_str(), false);
        if (!file.isNull() && file.tag())
            benchmark::DoNotOptimize(file.tag()->title().size());
        ++songs;
    }
    return songs;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_LibraryScan(benchmark::State& state)
{
    const std::string& dir = musicFolder();
    plainWalk(dir); // both measured runs find the files in the page cache
    double scanMs = 0, walkMs = 0, cachedMs = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        const size_t walked = plainWalk(dir);
        walkMs += msSince(start);

        platform::CMediaLibrary::setFolder(dir);
        start = std::chrono::steady_clock::now();
        const size_t scanned = platform::CMediaQuery::songsQuery()->items().size();
        const double scan = msSince(start);
        scanMs += scan;
        state.SetIterationTime(scan / 1000.0);

        start = std::chrono::steady_clock::now();
        const size_t again = platform::CMediaQuery::songsQuery()->items().size();
        cachedMs += msSince(start);
        if (walked != kLibraryFiles || scanned != kLibraryFiles || again != kLibraryFiles)
            state.SkipWithError("the folder's songs were not all found");
    }
    platform::CMediaLibrary::setFolder(std::string());
    const double n = static_cast<double>(state.iterations());
    state.counters["files"] = kLibraryFiles;
    state.counters["ms_scan"] = scanMs / n;
    state.counters["ms_walk"] = walkMs / n;
    state.counters["vs_walk"] = scanMs / walkMs;
    state.counters["ms_cached_count"] = cachedMs / n;
}

BENCHMARK(BM_LibraryScan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
