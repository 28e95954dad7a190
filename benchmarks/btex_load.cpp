// Loading a 1024 x 1024 "BTEX" texture with its full mip-map chain on the headless GL (llvmpipe, which has no
// PVRTC): PVRTC 4 bpp levels decoded in software and uploaded as RGBA8888, against the same picture stored as raw
// RGBA8888 levels. Each iteration reads the file from memory, makes the texture and drops it again.
#include "benchmarks/HeadlessScreen.h"
#include "engine/io/CMemoryReadFile.h"
#include "engine/video/COpenGLESDriver.h"
#include "engine/video/ITexture.h"
#include "tools/content/CBtexWriter.h"

#include <benchmark/benchmark.h>

#include <GLES/glext.h>

#include <memory>
#include <vector>

using namespace irr;

namespace
{

struct SLoader
{
    benchgl::SHeadlessScreen screen;
    video::COpenGLESDriver* driver = nullptr;
    std::vector<uint8_t> files[2]; // PVRTC 4 bpp, RGBA8888

    bool open()
    {
        // A small screen: loading draws one invisible point to make GL take the texture at once.
        if (!screen.open(64, 64, false))
            return false;
        driver = screen.driver;
        driver->setOption(video::EDO_TEXTURE_MIP_MAPS, false);

        content::SPixelImage picture(1024, 1024);
        for (uint32_t y = 0; y < 1024; ++y)
            for (uint32_t x = 0; x < 1024; ++x)
                picture.at(x, y) = content::SPixelImage::argb(255, x / 4, y / 4, ((x / 32 + y / 32) & 1) ? 220 : 40);
        content::SBtexOptions options;
        options.ExtraLevels = 10;
        options.Alpha = false;
        options.PixelType = content::EBPT_PVRTC_4;
        if (!content::CBtexWriter::write(picture, options, files[0]))
            return false;
        options.PixelType = content::EBPT_RGBA_8888;
        return content::CBtexWriter::write(picture, options, files[1]);
    }
};

SLoader* loader()
{
    static SLoader* s_loader = []
    {
        auto* s = new SLoader();
        return s->open() ? s : nullptr;
    }();
    return s_loader;
}

void BM_LoadBtex(benchmark::State& state)
{
    SLoader* s = loader();
    if (!s)
    {
        state.SkipWithError("no headless GL");
        return;
    }
    const std::vector<uint8_t>& bytes = s->files[state.range(0)];
    for (auto _ : state)
    {
        io::IReadFile* file =
            io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "bench.btex", false);
        video::ITexture* texture = s->driver->getTexture(file);
        file->drop();
        if (!texture)
        {
            state.SkipWithError("texture refused");
            return;
        }
        s->driver->removeTexture(texture);
        glFinish();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

} // namespace

BENCHMARK(BM_LoadBtex)->ArgName("raw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
