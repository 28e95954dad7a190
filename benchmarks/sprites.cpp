// Sprite banks on the headless surface (llvmpipe on the build machines) at 1024 x 768: 1 000 frame modules a frame
// through PaintFModule against the same quads sent straight to the driver with prebuilt vertices, and measuring
// and wrapping a 2 000-character Latin page with a bitmap font.
#include "benchmarks/HeadlessScreen.h"
#include "engine/video/IImage.h"
#include "engine/video/ITexture.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"
#include "game/sprite/ASprite.h"
#include "tools/content/CBitmapFontWriter.h"
#include "tools/content/CBspriteWriter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{
// Draws the same quads in two ways and measures text, all on one SScene that is created on first
// use and shared by the benchmarks. open() has to bring up the screen before anything else, since
// the image, the texture and the sprite bank depend on its driver. The two drawing benchmarks
// derive module and position from the same formulas in i, so a change to one must be repeated in
// the other. Both finish a frame with glFinish, so that the rendering falls inside the measured
// time.
constexpr int Quads = 1000;

struct SScene
{
    benchgl::SHeadlessScreen screen;
    ASprite* bank = nullptr;
    ASprite* font = nullptr;
    video::ITexture* texture = nullptr;

    // Any failure makes the whole scene unavailable: if only the font cannot be rendered, the
    // drawing benchmarks are skipped as well.
    bool open()
    {
        if (!screen.open(1024, 768, false))
            return false;
        video::IImage* image = screen.driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(64, 64));
        for (s32 y = 0; y < 64; ++y)
            for (s32 x = 0; x < 64; ++x)
                image->setPixel(x, y, video::SColor(255, 4 * x, 4 * y, 200));
        // Registered under the name that LoadTextures asks for below, so this has to come first.
        texture = screen.driver->addTexture("bench_sprites.tga", image);
        image->drop();

        // Frame 0 places 16 modules of 16 x 16 texels side by side.
        content::SBspriteBank data;
        content::SBspriteFrame frame;
        frame.ModuleCount = 16;
        data.Frames = {frame};
        for (int m = 0; m < 16; ++m)
        {
            // The 64 x 64 texture is cut into four rows of four. Module 6 is cut at (32, 16) and
            // placed at x = 96 in the frame.
            content::SBspriteModule module;
            module.X = static_cast<int16_t>((m % 4) * 16);
            module.Y = static_cast<int16_t>((m / 4) * 16);
            module.Width = 16;
            module.Height = 16;
            data.Modules.push_back(module);
            content::SBspriteFModule fm;
            fm.Index = static_cast<uint16_t>(m);
            fm.X = static_cast<int16_t>(m * 16);
            data.FModules.push_back(fm);
        }
        const std::vector<uint8_t> bytes = content::CBspriteWriter::write(data);
        bank = new ASprite(-1, true, true);
        bank->Load(bytes.data(), static_cast<long>(bytes.size()));
        bank->SetVideoDriver(screen.driver);
        bank->LoadTextures("bench_sprites.tga");

        content::SBitmapFont rendered;
        if (!content::CBitmapFontWriter::render(content::SBitmapFontOptions(), rendered))
            return false;
        // The font gets neither driver nor texture, because it is only measured and wrapped here,
        // not drawn.
        font = new ASprite(-1, false, true);
        font->Load(rendered.Bank.data(), static_cast<long>(rendered.Bank.size()));
        font->LoadCharacterMap();
        return true;
    }
};

SScene* scene()
{
    // The lambda runs once. A failed open() is remembered as null and not tried again, so callers
    // have to test the result.
    static SScene* s_scene = []
    {
        auto* s = new SScene();
        return s->open() ? s : nullptr;
    }();
    return s_scene;
}

void BM_PaintFModule(benchmark::State& state)
{
    SScene* s = scene();
    if (!s)
    {
        state.SkipWithError("no headless screen");
        return;
    }
    video::IVideoDriver* driver = s->screen.driver;
    for (auto _ : state)
    {
        driver->beginScene();
        driver->clearBuffers(3);
        driver->beginScene2D();
        // For i = 20 this paints module 4 at (140, 260), in the 480-wide coordinates that the
        // prebuilt quads scale up by hand.
        for (int i = 0; i < Quads; ++i)
            s->bank->PaintFModule(0, i % 16, (i * 7) % 200, (i * 13) % 300, 0);
        driver->endScene2D();
        driver->endScene();
        glFinish();
    }
    state.counters["quads"] = Quads;
}

void BM_PrebuiltQuads(benchmark::State& state)
{
    SScene* s = scene();
    if (!s)
    {
        state.SkipWithError("no headless screen");
        return;
    }
    video::IVideoDriver* driver = s->screen.driver;
    // The same quads, with the vertices built once.
    const float scale = 1024.f / 480.f;
    std::vector<video::S3DVertex> vertices;
    for (int i = 0; i < Quads; ++i)
    {
        const int m = i % 16;
        // Edges are scaled by 1024 / 480 and cut to whole pixels. For i = 20, left is (140 + 64) *
        // 2.133 = 435, right 469, top 554 and bottom 588. The largest values, 455 across and 315
        // down before scaling, still fit the screen.
        const float l = static_cast<int>(((i * 7) % 200 + m * 16) * scale);
        const float t = static_cast<int>(((i * 13) % 300) * scale);
        const float r = static_cast<int>(((i * 7) % 200 + m * 16 + 16) * scale);
        const float b = static_cast<int>(((i * 13) % 300 + 16) * scale);
        // The integer division picks the row: module 6 has u0 = 0.5 and v0 = 0.25.
        const float u0 = (m % 4) * 0.25f, v0 = (m / 4) * 0.25f;
        const video::SColor white(255, 255, 255, 255);
        vertices.emplace_back(r, b, 0.f, 0.f, 0.f, 0.f, white, u0 + 0.25f, v0 + 0.25f);
        vertices.emplace_back(r, t, 0.f, 0.f, 0.f, 0.f, white, u0 + 0.25f, v0);
        vertices.emplace_back(l, t, 0.f, 0.f, 0.f, 0.f, white, u0, v0);
        vertices.emplace_back(l, b, 0.f, 0.f, 0.f, 0.f, white, u0, v0 + 0.25f);
    }
    // The corners are stored as bottom right, top right, top left, bottom left, and the two
    // triangles share the diagonal 0 to 2. Six indices serve all quads because each draw call
    // passes the address of its own first vertex.
    static const u16 indices[6] = {0, 2, 1, 0, 3, 2};
    video::SMaterial material;
    material.setFlag(video::EMF_ZWRITE_ENABLE, true);
    material.setFlag(video::EMF_2D_USE_TEXTURE_ALPHA, true);
    material.setFlag(video::EMF_2D_USE_VERTEX_ALPHA, true);
    material.setTexture(0, s->texture);
    for (auto _ : state)
    {
        driver->beginScene();
        driver->clearBuffers(3);
        driver->beginScene2D();
        for (int i = 0; i < Quads; ++i)
        {
            // Texture and material are set again for each quad, so the loop pays for the state
            // calls as well as for one draw call per quad.
            driver->set2DTexture(s->texture, true);
            driver->set2DMaterial(material);
            driver->drawVertexPrimitiveList(&vertices[i * 4], indices, 0, 4, 2, video::EVT_STANDARD,
                                            scene::EPT_TRIANGLES, video::EIT_16BIT);
        }
        driver->endScene2D();
        driver->endScene();
        glFinish();
    }
    state.counters["quads"] = Quads;
}

void BM_MeasureAndWrapLatinPage(benchmark::State& state)
{
    SScene* s = scene();
    if (!s)
    {
        state.SkipWithError("no headless screen");
        return;
    }
    std::wstring page;
    const wchar_t* words[] = {L"garden", L"Stone", L"river", L"jump", L"\u00E9t\u00E9", L"under", L"bright", L"a"};
    for (int i = 0; page.size() < 2000; ++i)
        page += std::wstring(words[i % 8]) + L" ";
    // The loop above stops at or beyond 2 000 characters; cutting to exactly 2 000 keeps the item
    // count below correct.
    page.resize(2000);
    for (auto _ : state)
    {
        // WrapText gets a writable buffer, so each iteration works on a fresh copy and measures it
        // before wrapping. The copy is part of the measured time.
        std::wstring text = page;
        benchmark::DoNotOptimize(s->font->GetStringSize(text.c_str(), -1, -1, false, true));
        benchmark::DoNotOptimize(s->font->WrapText(&text[0], 300, true));
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
} // namespace

BENCHMARK(BM_PaintFModule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrebuiltQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureAndWrapLatinPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
