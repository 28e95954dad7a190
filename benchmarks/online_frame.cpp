// Frames of the online client's drawing on Mesa headless (768 x 1024), drawn immediately and with batching; counters
// give the draw calls a frame: a list of ten two-line text rows over a background, and the real client's messages
// inbox holding ten messages from a reply of function 75, over the content builder's packs.
#include "benchmarks/HeadlessScreen.h"
#include "online/CGLImage.h"
#include "online/CQMLive.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGlRenderer.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMemoryStream.h"
#include "online/CQMLiveResFile.h"
#include "online/CQMLiveResourceManager.h"
#include "online/QMLBase64.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveStateMessage.h"
#include "online/QMXPlayerMessage.h"
#include "platform/CPaths.h"
#include "tools/content/CDemoOnline.h"
#include "tools/content/COnlineFontWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// Builds a scene once, then times redrawing it. For the text list, open loads the sheet and sprite
// banks from a temporary font pack and links fonts to banks and banks to sheet; for the inbox, a
// whole client is started in a temporary folder and fed a reply. Both runners set batching, draw a
// warm-up frame and zero the draw-call counter before the timed loop, then divide the count by the
// iterations.
struct SOnlineScene
{
    // Declared first so that it is destroyed last: the graphics and the sheet made on this screen
    // go before it.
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
        // The file and its manager are locals of this call, so the sheet and both banks are loaded
        // before it returns.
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
        CQMLiveGlRenderer().Init();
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
            // Rows are laid out in 480 x 320 units; rectangles are scaled here, while the text
            // calls pass the units as they are. Multiplying before dividing keeps precision: x is
            // 20 * 1024 / 480 = 42, where 20 * (1024 / 480) would give 40. Row 0 has y = 40 and
            // starts at 96, 57 high; row 1 has y = 66 and starts at 158.
            graphics->FillRect(20 * 1024 / 480, y * 768 / 320, 440 * 1024 / 480, 24 * 768 / 320);
            titleFont.SetFontColor(static_cast<int>(0xFFFFFFFFu));
            titleFont.DrawString(graphics.get(), "player_name_with_long_id", 30, y + 2, 20);
            textFont.SetFontColor(static_cast<int>(0xFFC0C0C0u));
            textFont.DrawString(graphics.get(), "Re: a message subject of a few words", 30, y + 13, 20);
            textFont.DrawString(graphics.get(), "2026-12-12 11:58", 450, y + 2, 24);
        }
        graphics->EndDraw2D();
        // GL may only queue the work; waiting here charges the rasterizing to the frame that asked
        // for it.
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
    // The warm-up frame's draw calls must not count, because the total is divided by the timed
    // iterations alone.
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

//! The client over a resource folder of the content builder's packs (no web service), its messages screen showing
//! ten messages.
struct SInboxScene
{
    benchgl::SHeadlessScreen screen;
    std::filesystem::path root;
    platform::CPaths saved;
    std::unique_ptr<CQMLive> client;
    std::string error;

    bool open()
    {
        if (!screen.open(768, 1024, false))
        {
            error = "no headless OpenGL ES 1.1 screen";
            return false;
        }
        char pattern[] = "/tmp/bench_online_inbox_XXXXXX";
        // mkdtemp overwrites the six X in place, which is why the pattern is a writable array.
        if (!mkdtemp(pattern))
            return false;
        root = pattern;
        std::filesystem::create_directories(root / "bundle");
        // The process-wide paths are about to be replaced; the old ones are kept for the
        // destructor to put back.
        saved = platform::CPaths::process();
        platform::CPaths paths;
        if (!paths.resolve((root / "bundle").string(), (root / "docs").string(), error))
            return false;
        platform::CPaths::setProcess(paths);
        InitMacPathForQML();
        if (!content::CDemoOnline::writeTo((root / "bundle").string(), &error))
            return false;
        std::ofstream((root / "bundle" / "oconf.bar").string()) << "QGI: 1042\nXPPHPVerNo: 1\nGameVer: 1.0.0\n";
        client = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, nullptr, false);
        client->Update();
        client->PushQMLiveState(new QMLiveStateMessage(client.get(), nullptr));
        client->Update();
        // Records are parted by | and their fields by ^. Record 0 is 100^2^, the base64 of its
        // title, then ^player_0^e^2026-12-12 11:10:00^0. The base64 alphabet has neither
        // separator, so a title cannot break its record. The 10 here equals the loop's count;
        // change the two together.
        std::string reply = "f|75|r|s|x|10|y|";
        for (int i = 0; i < 10; ++i)
        {
            const std::string title = "Match on level " + std::to_string(i + 1) + " tonight?";
            reply += (i ? "|" : "") + std::to_string(100 + i) + "^2^" +
                     qmlive::base64_encode(reinterpret_cast<const unsigned char*>(title.data()), title.size()) +
                     "^player_" + std::to_string(i) + "^e^2026-12-12 11:" + std::to_string(10 + i) + ":00^" +
                     std::to_string(i % 2);
        }
        QMLiveState::m_gl_message->ParseReply(reply.c_str(), static_cast<int>(reply.size()));
        // Keeps a client left in some other state from being timed as the inbox; having no current
        // state is a failure too.
        return client->GetCurState() && client->GetCurState()->State() == 8;
    }

    // The client goes first, while its folder, paths and screen still exist. An empty root means
    // no folder was made and no paths were replaced. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~SInboxScene()
    {
        client.reset();
        if (!root.empty())
        {
            platform::CPaths::setProcess(saved);
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        }
    }
};

void runInboxFrames(benchmark::State& state, bool batch)
{
    SInboxScene scene;
    if (!scene.open())
    {
        state.SkipWithError(("the inbox did not open: " + scene.error).c_str());
        return;
    }
    scene.client->GetGraphics()->EnableBatch(batch);
    scene.client->Update(); // textures uploaded, caches warm
    // Drains the warm-up's queued work so that the first timed iteration does not pay for it.
    glFinish();
    scene.client->GetGraphics()->ResetDrawCalls();
    for (auto _ : state)
    {
        scene.client->Update();
        glFinish();
    }
    state.counters["draw_calls_per_frame"] =
        static_cast<double>(scene.client->GetGraphics()->GetDrawCalls()) / static_cast<double>(state.iterations());
}

void BM_InboxFrameImmediate(benchmark::State& state)
{
    runInboxFrames(state, false);
}

void BM_InboxFrameBatched(benchmark::State& state)
{
    runInboxFrames(state, true);
}

BENCHMARK(BM_TextListFrameImmediate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextListFrameBatched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InboxFrameImmediate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InboxFrameBatched)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
