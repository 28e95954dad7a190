// The media library and movies: the first scan of a large music folder against a plain walk that opens each file
// with libsndfile and TagLib, and the count the library then keeps; the story movie's frames shown one by one.
#include "platform/CGLContext.h"
#include "platform/CLandscapeMapping.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"
#include "platform/movie/CMovieTexture.h"
#include "platform/movie/COggMovieDecoder.h"
#include "platform/music/CMediaLibrary.h"
#include "platform/music/CMediaQuery.h"
#include "tools/content/CDemoMovies.h"
#include "tools/content/CMusicFolderWriter.h"

#include <GLES/glext.h>

#include <algorithm>
#include <memory>
#include <vector>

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
    static const std::string dir = []
    {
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

// ---- the movies --------------------------------------------------------------------------------------------------

// The story movie's frames one after another as the player shows them: decoded and converted, uploaded into the
// movie's texture, drawn over the whole 768 x 1024 view (RGB565, as the game's) and presented, the GL work finished
// before the clock stops. The frame budget is the game's 30 ms.
void BM_MovieFrame(benchmark::State& state)
{
    static const std::vector<uint8_t> story = content::CDemoMovies::story();
    platform::CSurface surface;
    std::string error;
    if (!surface.open(true, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> frameMs;
    {
        platform::CGLContext context(surface);
        if (!context.isValid() || !context.makeCurrent())
        {
            state.SkipWithError("no OpenGL ES context");
            return;
        }
        platform::SFramebufferFunctions& fbo = platform::framebufferOES();
        GLuint framebuffer = 0, colour = 0;
        fbo.genFramebuffers(1, &framebuffer);
        fbo.genRenderbuffers(1, &colour);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, colour);
        context.renderbufferStorageFromLayer();
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, colour);
        platform::CMovieTexture texture;
        std::unique_ptr<platform::COggMovieDecoder> movie;
        int frame = 0;
        for (auto _ : state)
        {
            if (!movie || movie->finished(frame * movie->frameDuration()))
            {
                movie = platform::COggMovieDecoder::open(story, error);
                frame = 0;
                if (!movie)
                {
                    state.SkipWithError(error.c_str());
                    break;
                }
            }
            const auto start = std::chrono::steady_clock::now();
            movie->advanceTo(frame * movie->frameDuration());
            const std::vector<uint8_t>& rgb = movie->rgb();
            texture.update(rgb.data(), movie->width(), movie->height());
            texture.draw(platform::CLandscapeMapping::kLandscapeLeft);
            surface.present(colour);
            context.makeCurrent();
            glFinish();
            const double ms = msSince(start);
            frameMs.push_back(ms);
            state.SetIterationTime(ms / 1000.0);
            ++frame;
        }
        texture.release();
        fbo.deleteRenderbuffers(1, &colour);
        fbo.deleteFramebuffers(1, &framebuffer);
    }
    surface.close();
    if (frameMs.empty())
        return;
    std::sort(frameMs.begin(), frameMs.end());
    const double median = frameMs[frameMs.size() / 2];
    const double p95 = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 95 / 100)];
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["budget_ratio"] = p95 / 30.0;
}

BENCHMARK(BM_MovieFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(240);

} // namespace

BENCHMARK_MAIN();
