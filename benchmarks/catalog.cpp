// The catalog's loading and drawing, headless on Mesa. BM_CatalogLoad times the loading frame of state 2 on 100
// builder-made games in "textures" (PNG cover 256 x 256, icon 128 x 128, screenshot 512 x 384); BM_PlainLoad decodes
// the same cover and icon bytes with libpng and uploads each by one glTexImage2D; BM_CoverFlowFrame draws the cover
// flow of 100 covers. The last line is "catalog load ratio R" (ours / plain). The loading frame is the whole frame:
// it also draws the cover flow it has just made.
#include "benchmarks/HeadlessScreen.h"
#include "catalog/ZOR.h"
#include "catalog/ZORDevice.h"
#include "catalog/ZORTexture.h"
#include "platform/CPaths.h"
#include "tools/content/CCatalogWriter.h"
#include "tools/content/CPngEncoder.h"
#include "tools/content/FileBytes.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace
{

const int kGames = 100;

struct SCatalogBench
{
    benchgl::SHeadlessScreen screen;
    std::filesystem::path root;
    // The very bytes packed into "textures", kept so that plainOnceMs decodes the same pictures as
    // the catalog.
    std::vector<std::vector<uint8_t>> covers, icons;

    bool open()
    {
        if (!screen.open(768, 1024, false))
            return false;
        std::string error;
        // mkdtemp replaces the six X's in place, hence the writable string. The directory is new
        // for each run, so runs at the same time do not share files.
        std::string pattern = (std::filesystem::temp_directory_path() / "garvo4-bench-catalog-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return false;
        // Set only once the directory exists: the destructor removes whatever root names and skips
        // an empty one.
        root = pattern;
        std::filesystem::create_directories(root / "bundle");
        std::filesystem::create_directories(root / "docs");
        platform::CPaths paths;
        if (!paths.resolve((root / "bundle").string(), (root / "docs").string(), error))
            return false;
        // The paths and the device facts are process-wide, so they are set here, before
        // beforeLoading makes the first ZOR.
        platform::CPaths::setProcess(paths);
        platform::SDeviceFacts facts;
        // Matches the _FR in the pack names below and the FR in the language list given to
        // zordata.
        facts.country = "FR";
        ZORDevice::setFacts(facts);

        std::vector<content::CCatalogWriter::SGame> games;
        std::vector<std::pair<std::string, content::CCatalogWriter::SPack>> packs;
        for (int i = 0; i < kGames; ++i)
        {
            content::CCatalogWriter::SGame game;
            char code[8];
            std::snprintf(code, sizeof(code), "G%03d", i);
            game.code = code;
            for (int p = 0; p < 4; ++p)
                game.priority[p] = i + 1;
            games.push_back(game);
            // Each game gets its own colour while the low byte stays FF: i = 1 gives 0x213243FF
            // and i = 99 gives 0x83F769FF, so the sum does not overflow 32 bits either.
            const uint32_t colour = 0x203040FF + static_cast<uint32_t>(i) * 0x01020300;
            content::CCatalogWriter::SPack pack;
            pack.cover = content::CPngEncoder::framed(256, 256, colour, 0xFFFFFFFF, 8);
            pack.icon = content::CPngEncoder::framed(128, 128, colour, 0x000000FF, 4);
            pack.screenshot = content::CPngEncoder::framed(512, 384, colour, 0x808080FF, 2);
            pack.name = std::string("Game ") + code;
            pack.description = "A game of the benchmark.";
            covers.push_back(pack.cover);
            icons.push_back(pack.icon);
            packs.push_back({game.code + "_FR.ZOR", pack});
        }
        const auto write = [this](const char* name, const std::vector<uint8_t>& bytes)
        { return content::writeBytesToFile(bytes, (root / "bundle" / name).string(), nullptr); };
        const std::string date = "2026-01-01_00:00:00";
        // The chain stops at the first file that cannot be written, and open() then reports
        // failure.
        return write("zordata", content::CCatalogWriter::zordata("GV4I", "1.0.0", {"EN", "FR"})) &&
               write("ZORConfig", content::CCatalogWriter::config(games)) &&
               write("textures", content::CCatalogWriter::textures(packs)) &&
               content::writeBytesToFile(std::vector<uint8_t>(date.begin(), date.end()),
                                         (root / "docs" / "dateI").string(), nullptr);
    }

    ~SCatalogBench()
    {
        // The error_code form of remove_all does not throw on a file system error, which matters
        // in a destructor.
        std::error_code ec;
        if (!root.empty())
            std::filesystem::remove_all(root, ec);
    }

    //! A catalog one frame before its loading frame.
    std::unique_ptr<ZOR> beforeLoading()
    {
        auto zor = std::make_unique<ZOR>(nullptr, nullptr, nullptr, 1);
        // The state is tested before each paint, so the loop leaves with the loading frame still
        // undone and the caller's next PaintZOR performs it. The short sleep keeps the wait from
        // spinning.
        while (!(zor->getState() == ZOR_STATE_LOADING && zor->getSubState() == 1))
        {
            zor->PaintZOR();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return zor;
    }
};

SCatalogBench& bench()
{
    static SCatalogBench instance;
    // A second static makes open() run once, on the first call. Its result is kept, so after a
    // failure the message is printed on every call and the unopened instance is still returned.
    static const bool ready = instance.open();
    if (!ready)
        std::fprintf(stderr, "catalog benchmark: no headless OpenGL ES context or files\n");
    return instance;
}

double oursOnceMs()
{
    // Every measurement needs a new catalog, as one object goes through its loading frame once
    // here. Bringing it to that point happens before the clock starts.
    std::unique_ptr<ZOR> zor = bench().beforeLoading();
    const auto start = std::chrono::steady_clock::now();
    zor->PaintZOR();
    // GL may queue work and return early; waiting for it puts the uploads and the drawing inside
    // the measured time.
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Returns a texture name that the caller has to delete, and leaves that texture bound.
GLuint uploadPlain(const std::vector<uint8_t>& png)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, png.data(), png.size());
    // The order matters: the begin call fills in width and height from the header, and the format
    // then decides the buffer size. A 256 x 256 cover takes 256 * 256 * 4 = 262144 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded. GL's default minifying filter expects mip-maps, and without them
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

double plainOnceMs()
{
    std::vector<GLuint> textures;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kGames; ++i)
    {
        textures.push_back(uploadPlain(bench().covers[static_cast<size_t>(i)]));
        textures.push_back(uploadPlain(bench().icons[static_cast<size_t>(i)]));
    }
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    // The 200 textures are deleted after the end time is taken, so freeing them does not count,
    // and repeated runs do not pile them up.
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_CatalogLoad(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(oursOnceMs() / 1000.0);
}
BENCHMARK(BM_CatalogLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlainLoad(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(plainOnceMs() / 1000.0);
}
BENCHMARK(BM_PlainLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CoverFlowFrame(benchmark::State& state)
{
    std::unique_ptr<ZOR> zor = bench().beforeLoading();
    // This paint is the loading frame itself. Afterwards the catalog has to be idle with all 100
    // games listed, or the loop would time some other screen.
    zor->PaintZOR();
    if (zor->getState() != ZOR_STATE_IDLE || zor->m_bsList.count != kGames)
    {
        state.SkipWithError("the cover flow did not start");
        return;
    }
    // Index 50 puts the flow in the middle of the list, with covers to both sides. The start
    // positions are set up again after the index has changed.
    zor->m_coverIndex[1] = kGames / 2;
    zor->InitCoverStartPositions();
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        zor->PaintZOR();
        glFinish();
    }
}
BENCHMARK(BM_CoverFlowFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    double ours = 0, plain = 0;
    // Written out in place of BENCHMARK_MAIN so the ratio can follow the report. The two loads
    // alternate, which spreads a slow spell of the machine over both. Sums of 300 and 200 ms print
    // as 60.00 and 40.00 ms with a ratio of 1.500.
    for (int i = 0; i < 5; ++i)
    {
        ours += oursOnceMs();
        plain += plainOnceMs();
    }
    std::printf("ours: %.2f ms, plain: %.2f ms for %d covers and icons\n", ours / 5, plain / 5, kGames);
    std::printf("catalog load ratio %.3f\n", plain > 0 ? ours / plain : 0.0);
    benchmark::Shutdown();
    return 0;
}
