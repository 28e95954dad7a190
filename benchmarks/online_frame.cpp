// Frames of the online client's drawing on Mesa headless (768 x 1024): a list of ten two-line text rows over a
// background, drawn immediately and with batching; counters give the draw calls a frame.
#include "benchmarks/HeadlessScreen.h"
#include "online/CGLImage.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMemoryStream.h"
#include "online/CQMLiveResFile.h"
#include "online/CQMLiveResourceManager.h"
#include "tools/content/COnlineFontWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

struct SOnlineScene
{
    benchgl::SHeadlessScreen screen;
    std::unique_ptr<qmlive::CQMLiveGraphicsGL> graphics;
    std::unique_ptr<qmlive::CGLImage> sheet;
    CQMLiveASprite titleBank;
    CQMLiveASprite textBank;
    CQMLiveFont titleFont;
    CQMLiveFont textFont;
    std::string error;

    bool open()
    {
        if (!screen.open(768, 1024, false))
        {
            error = "no headless OpenGL ES 1.1 screen";
            return false;
        }
        const std::vector<uint8_t> pack = content::COnlineFontWriter::fontPack(&error);
        if (pack.empty())
            return false;
        const std::string path = "/tmp/bench_online_frame_fonts.pak";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return false;
        std::fwrite(pack.data(), 1, pack.size(), f);
        std::fclose(f);
        qmlive::CQMLiveResFile file;
        if (!file.OpenPath(path.c_str()))
            return false;
        qmlive::CQMLiveResourceManager manager;
        manager.AddResFile(&file);
        qmlive::CQMLiveMemoryStream sheetStream("font.gtx", &manager);
        sheet = std::make_unique<qmlive::CGLImage>(sheetStream, false);
        qmlive::CQMLiveMemoryStream title("font5.bsprite", &manager);
        titleBank.LoadData(title.GetData(), title.GetLength());
        qmlive::CQMLiveMemoryStream text("font3.bsprite", &manager);
        textBank.LoadData(text.GetData(), text.GetLength());
        std::remove(path.c_str());
        titleBank.SetImage(sheet.get());
        textBank.SetImage(sheet.get());
        titleFont.SetSprite(&titleBank);
        textFont.SetSprite(&textBank);
        graphics = std::make_unique<qmlive::CQMLiveGraphicsGL>();
        qmlive::CQMLiveGraphicsGL::InitRenderer();
        return !sheet->IsNull();
    }

    void frame()
    {
        graphics->BeginDraw2D(768, 1024);
        graphics->ResetClip();
        graphics->m_color = 0xFF203040u;
        graphics->FillRect(0, 0, 1024, 768);
        for (int row = 0; row < 10; ++row)
        {
            const int y = 40 + row * 26;
            graphics->m_color = row % 2 ? 0xFF304050u : 0xFF283848u;
            graphics->FillRect(20 * 1024 / 480, y * 768 / 320, 440 * 1024 / 480, 24 * 768 / 320);
            titleFont.SetFontColor(static_cast<int>(0xFFFFFFFFu));
            titleFont.DrawString(graphics.get(), "player_name_with_long_id", 30, y + 2, 20);
            textFont.SetFontColor(static_cast<int>(0xFFC0C0C0u));
            textFont.DrawString(graphics.get(), "Re: a message subject of a few words", 30, y + 13, 20);
            textFont.DrawString(graphics.get(), "2026-12-12 11:58", 450, y + 2, 24);
        }
        graphics->EndDraw2D();
        glFinish();
    }
};

void runFrames(benchmark::State& state, bool batch)
{
    SOnlineScene scene;
    if (!scene.open())
    {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    scene.graphics->EnableBatch(batch);
    scene.frame(); // textures uploaded, caches warm
    scene.graphics->ResetDrawCalls();
    for (auto _ : state)
        scene.frame();
    state.counters["draw_calls_per_frame"] =
        static_cast<double>(scene.graphics->GetDrawCalls()) / static_cast<double>(state.iterations());
}

void BM_TextListFrameImmediate(benchmark::State& state)
{
    runFrames(state, false);
}

void BM_TextListFrameBatched(benchmark::State& state)
{
    runFrames(state, true);
}

BENCHMARK(BM_TextListFrameImmediate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextListFrameBatched)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
