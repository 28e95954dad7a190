// The OpenGL ES driver on the headless surface (llvmpipe on the build machines) at the game's 768 x 1024 portrait
// screen: 500 small textured meshes a frame, batched and drawn one by one, and 1 000 2D sprites a frame. Reports
// frames per second and the GL draw calls of a frame.
#include "benchmarks/HeadlessScreen.h"
#include "engine/video/COpenGLESDriver.h"
#include "engine/video/CProcessBufferHeap.h"
#include "engine/video/IImage.h"
#include "engine/video/ITexture.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"

#include <benchmark/benchmark.h>

#include <GLES/glext.h>

#include <memory>
#include <vector>

using namespace irr;

namespace
{

// Each benchmark iteration draws one whole frame on a single screen that is opened at first use
// and then shared. Driver settings therefore outlive a benchmark, and both functions undo theirs
// after the timed loop: batching and world transform in one, 2D orientation in the other. Every
// frame ends in glFinish, so the time covers finished rendering and not just queued commands.
constexpr s32 ScreenWidth = 768;
constexpr s32 ScreenHeight = 1024;

struct SScreen
{
    benchgl::SHeadlessScreen screen;
    video::COpenGLESDriver* driver = nullptr;
    video::ITexture* texture = nullptr;

    bool open()
    {
        if (!screen.open(ScreenWidth, ScreenHeight, true)) // RGB565, as the game's view
            return false;
        driver = screen.driver;
        video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(64, 64));
        // Blocks of 8 x 8 texels alternate in alpha: texel (0, 0) gets 128 and (8, 0) gets 255.
        // The ramps peak at 4 * 63 = 252, so they fit a colour byte.
        for (s32 y = 0; y < 64; ++y)
            for (s32 x = 0; x < 64; ++x)
                image->setPixel(x, y, video::SColor(((x / 8 + y / 8) & 1) ? 255 : 128, 4 * x, 4 * y, 200));
        texture = driver->addTexture("atlas", image);
        // createImage hands its caller a reference, so it is released here; the texture is held by
        // the driver and is not dropped.
        image->drop();
        return texture != nullptr;
    }
};

SScreen* screen()
{
    // The static runs the lambda once, so a failed open is remembered as null and later callers
    // skip with an error instead of trying again.
    static SScreen* s_screen = []
    {
        auto* s = new SScreen();
        return s->open() ? s : nullptr;
    }();
    return s_screen;
}

//! A 4 x 4 grid of textured vertices: 18 triangles, a small prop.
struct SMesh
{
    std::vector<video::S3DVertex> vertices;
    std::vector<u16> indices;
    SMesh()
    {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                vertices.emplace_back(x * 0.01f, y * 0.01f, 0.5f, 0, 0, -1, video::SColor(255, 255, 255, 255), x / 3.0f,
                                      y / 3.0f);
        for (u16 y = 0; y < 3; ++y)
            for (u16 x = 0; x < 3; ++x)
            {
                // Each cell makes two triangles from its corner index: x = 1, y = 1 gives i = 5,
                // hence 5, 6, 10 and 5, 10, 9. The last cell starts at 10 and reaches vertex 15.
                const u16 i = static_cast<u16>(y * 4 + x);
                indices.insert(indices.end(), {i, static_cast<u16>(i + 1), static_cast<u16>(i + 5), i,
                                               static_cast<u16>(i + 5), static_cast<u16>(i + 4)});
            }
    }
};

void BM_TexturedMeshes(benchmark::State& state)
{
    SScreen* s = screen();
    if (!s)
    {
        state.SkipWithError("no OpenGL ES surface");
        return;
    }
    const bool batched = state.range(0) != 0;
    video::COpenGLESDriver* driver = s->driver;
    const SMesh mesh;
    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    material.setTexture(0, s->texture);
    driver->setOption(video::EDO_2D_BATCHING, batched);
    core::CMatrix4 world;
    for (auto _ : state)
    {
        driver->beginScene();
        driver->clearBuffers(3);
        driver->setMaterial(material);
        for (int i = 0; i < 500; ++i)
        {
            // Rows of 25 meshes: i = 499 is column 24, row 19, placed at (0.92, 0.9). With a mesh
            // 0.03 wide, the grid stays inside -1 to 1.
            world.setTranslation(core::vector3df(-1.0f + (i % 25) * 0.08f, -1.0f + (i / 25) * 0.1f, 0.0f));
            driver->setTransform(video::ETS_WORLD, world);
            driver->drawVertexPrimitiveList(mesh.vertices.data(), mesh.indices.data(), 0, 16, 18, video::EVT_STANDARD,
                                            scene::EPT_TRIANGLES, video::EIT_16BIT);
        }
        driver->endScene();
        glFinish();
    }
    driver->setOption(video::EDO_2D_BATCHING, false);
    driver->setTransform(video::ETS_WORLD, core::CMatrix4());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls_per_frame"] = driver->getDrawCallCount();
}
// Wall time is used because llvmpipe rasterises on worker threads, which the main thread's CPU
// time would miss.
BENCHMARK(BM_TexturedMeshes)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sprites2D(benchmark::State& state)
{
    SScreen* s = screen();
    if (!s)
    {
        state.SkipWithError("no OpenGL ES surface");
        return;
    }
    video::COpenGLESDriver* driver = s->driver;
    driver->setOrthoOrientation(video::EOO_90);
    for (auto _ : state)
    {
        driver->beginScene();
        driver->clearBuffers(3);
        driver->beginScene2D();
        for (int i = 0; i < 1000; ++i)
        {
            // Sprites of a 64 x 64 atlas in 16 x 16 cells over the 1024 x 768 landscape layout.
            const s32 cell = i % 16;
            const core::rect<s32> source((cell % 4) * 16, (cell / 4) * 16, (cell % 4) * 16 + 16, (cell / 4) * 16 + 16);
            // The multipliers scatter the sprites while the remainders keep them on screen: the
            // furthest corner possible is (999 + 16, 739 + 16) = (1015, 755), within 1024 x 768.
            driver->draw2DImage(s->texture, core::position2d<s32>((i * 37) % 1000, (i * 53) % 740), source, nullptr,
                                video::SColor(255, 255, 255, 255), true);
        }
        driver->endScene2D();
        driver->endScene();
        glFinish();
    }
    driver->setOrthoOrientation(video::EOO_0);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Sprite draws have their own counter, so both are added to get the total.
    state.counters["draw_calls_per_frame"] = driver->getDrawCallCount() + driver->getDrawCall2DCount();
}
BENCHMARK(BM_Sprites2D)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
