// The play HUD with every element on (music panel, counters, hearts, letters, counting task, balance cursor, flying
// target, fade, prompts, centre message, troll game, score pop-up, hint box with text, extra life) drawn by
// HUD::Render on the headless surface (llvmpipe) at 1024 x 768, against the same sprite frames and text pages drawn
// in one plain loop. Reports ms and 2D draw calls per frame.
#include "game/flow/CBlackScreen.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/input/CGamePad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/AppPaths.h"
#include "game/system/CIrrDevice.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CStringFileWriter.h"

#include "engine/os/Timer.h"
#include "engine/video/IVideoDriver.h"
#include "platform/CGLContext.h"
#include "platform/CPaths.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int W = 1024, H = 768;

//! One frame drawn by the plain loop: a bank's frame at a position with alpha, scale and turn.
struct SDraw
{
    ASprite* bank;
    int frame, x, y, alpha, scale, angle;
};

struct SWorld
{
    platform::CSurface surface;
    std::unique_ptr<platform::CGLContext> context;
    GLuint fbo = 0, colour = 0;
    std::unique_ptr<CGame> game;
    CGameObjectManager objects;
    CActorsManager actors;
    CActor_Hero hero;
    CActorBase target;
    CGamePlay play;
    CBlackScreen black{nullptr};
    std::unique_ptr<CGamePad> pad;
    StringManager strings;
    std::unique_ptr<HUD> hud;
    std::vector<SDraw> plain;
    std::string error;

    bool open()
    {
        namespace fs = std::filesystem;
        const fs::path root = fs::temp_directory_path() / ("garvo4_bench_hud_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "docs");
        if (!content::CDemoBundle::build((root / "bundle").string(), nullptr, &error))
            return false;
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", (root / "bundle").c_str());
        std::snprintf(g_AppDocumentPath, sizeof g_AppDocumentPath, "%s/", (root / "docs").c_str());
        if (::chdir(g_AppPath) != 0)
            return false;
        platform::CPaths paths;
        if (!paths.resolve((root / "bundle").string(), (root / "docs").string(), error))
            return false;
        platform::CPaths::setProcess(paths);
        if (!surface.open(true, error))
            return false;
        context = std::make_unique<platform::CGLContext>(surface);
        if (!context->makeCurrent())
            return false;
        platform::SFramebufferFunctions& f = platform::framebufferOES();
        f.genFramebuffers(1, &fbo);
        f.genRenderbuffers(1, &colour);
        f.bindFramebuffer(GL_FRAMEBUFFER_OES, fbo);
        f.bindRenderbuffer(GL_RENDERBUFFER_OES, colour);
        f.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, W, H);
        f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, colour);

        game = std::make_unique<CGame>();
        game->OnInitialize();
        if (!CIrrDevice::GetVideoDriver())
            return false;
        game->GetIrrDevice()->SetOrientation(0);
        CIrrDevice::GetVideoDriver()->OnResize(irr::core::dimension2d<irr::s32>(W, H));
        setStrings();

        objects.m_pHero = &hero;
        actors.m_pGameObjectManager = &objects;
        pad = std::make_unique<CGamePad>(game.get());
        hud = std::make_unique<HUD>();
        hud->m_pGame = game.get();
        hud->m_pGamePlay = &play;
        hud->m_pActorsManager = &actors;
        hud->m_pGameObjectManager = &objects;
        hud->m_pGamePad = pad.get();
        hud->m_pStringManager = &strings;
        hud->m_pBlackScreen = &black;
        play.m_fFrameTime = 30.f;
        game->m_bMusicControls = true;
        hud->Init();
        game->m_bMusicControls = true;
        buildPlainList();
        return true;
    }

    void setStrings()
    {
        std::vector<std::vector<std::u16string>> packs(content::CStringFileWriter::PACK_COUNT);
        auto put = [&](int id, const char* text)
        {
            std::vector<std::u16string>& pack = packs[static_cast<size_t>(id >> 10)];
            if (pack.size() <= static_cast<size_t>(id & 0x3FF))
                pack.resize(static_cast<size_t>(id & 0x3FF) + 1);
            pack[static_cast<size_t>(id & 0x3FF)] = content::CStringFileWriter::fromUtf8(text);
        };
        put(HUD::GetHintStringId(12), "Hold the button and swing the besom over your head to clear the path ahead");
        put(1138, "Hint");
        put(0x1000 + 70, "Keep going");
        const std::vector<uint8_t> bytes = content::CStringFileWriter::write(packs);
        strings.LoadStringData(0, bytes.data(), static_cast<long>(bytes.size()));
    }

    //! Puts every element on again (the ones that time out are re-armed each frame).
    void arm()
    {
        HUD& h = *hud;
        hero.m_nHP = 50;
        hero.m_nState = 21;
        hero.m_nLean = 2000;
        hero.m_bFlyStage = 1;
        hero.m_pFaceTarget = &target;
        hero.m_nTargetScreenX = 300;
        hero.m_nTargetScreenY = 100;
        hero.m_nTargetLockTime = 300;
        h.m_bPanelOpen = true;
        h.m_bBonusShown = true;
        h.m_bCoinGain = true;
        h.m_bLetterShown = true;
        h.m_nLetterFrames = 0;
        objects.m_bCounterShown = 1;
        h.m_nScaleCurrent = 3;
        h.m_nScaleTarget = 12;
        h.m_nScaleFrames = 0;
        h.m_bFadeActive = true;
        h.m_nFadeKind = 1;
        h.m_nFadeDuration = 1 << 30;
        h.m_nFadeStart = irr::os::Timer::getRealTime();
        pad->m_bButton3Request = 1;
        pad->m_bButton1Prompt = 1;
        h.m_bCenterShown = true;
        h.m_nCenterString = 0x1000 + 70;
        h.m_bTrollActive = true;
        h.m_nTrollGauge = 87;
        h.m_nTrollScore = 120;
        h.m_bTrollRunning = true;
        h.m_bScoreActive = true;
        h.m_bScoreGained = true;
        h.m_nScoreAmount = 20;
        h.m_nScoreStep = 0;
        if (!h.m_bHintAnimation)
            h.SetTextOutActive(true, 12, -1, -1, 0);
        h.m_bHintTextPhase = true;
        h.m_nHintFrames = 0;
        h.m_bExtraLife = true;
    }

    void buildPlainList()
    {
        ASprite* h1 = hud->m_pHUD1Sprite;
        ASprite* h2 = hud->m_pHUD2Sprite;
        ASprite* hint = hud->m_pHintSprite;
        ASprite* menu = hud->m_pMenuSprite;
        plain = {
            {h1, 88, 0, 88, 255, 100, 0},      {h1, 8, 10, 88, 255, 100, 0},      {h1, 10, 385, 58, 255, 100, 0},
            {h1, 20, 420, 58, 255, 100, 0},    {h1, 22, 440, 58, 255, 100, 0},    {h1, 13, 80, 38, 255, 100, 0},
            {h1, 13, 100, 30, 255, 100, 0},    {h1, 16, 120, 38, 255, 100, 0},    {h1, 20, 90, 72, 255, 100, 0},
            {h1, 25, 110, 72, 255, 100, 0},    {h1, 162, 385, 58, 255, 100, 0},   {h2, 15, 190, 63, 255, 100, 0},
            {h2, 16, 230, 63, 255, 100, 0},    {h2, 17, 270, 63, 255, 100, 0},    {h2, 11, 270, 75, 255, 70, 0},
            {h1, 25, 323, 60, 255, 100, 0},    {h1, 21, 337, 60, 255, 100, 0},    {h1, 23, 351, 60, 255, 100, 0},
            {h1, 24, 365, 60, 255, 100, 0},    {h1, 46, 10, 15, 255, 100, 0},     {h1, 86, 10, 88, 255, 100, 0},
            {hint, 14, 158, 100, 255, 100, 0}, {hint, 22, 227, 44, 255, 100, 10}, {hint, 36, 228, 174, 255, 70, 54},
            {h1, 190, 417, 185, 255, 100, 0},  {h1, 192, 350, 310, 255, 100, 0},  {hint, 24, 260, 150, 255, 100, 0},
            {h2, 39, 200, 90, 255, 100, 0},    {h1, 102, 252, 45, 255, 100, 0},   {h1, 101, 271, 45, 255, 100, 0},
            {h1, 95, 347, 45, 255, 100, 0},    {h1, 96, 364, 45, 255, 100, 0},    {h1, 94, 383, 45, 255, 100, 0},
            {h1, 138, 402, 45, 255, 100, 0},   {h1, 95, 415, 45, 255, 100, 0},    {h1, 99, 432, 45, 255, 100, 0},
            {h1, 94, 450, 45, 255, 100, 0},    {h1, 106, 400, 100, 255, 100, 0},  {h1, 96, 422, 100, 255, 100, 0},
            {h1, 94, 440, 100, 255, 100, 0},   {menu, 62, 124, 340, 255, 100, 0}, {h1, 202, 385, 58, 255, 100, 0},
        };
    }

    void plainFrame()
    {
        for (SDraw& d : plain)
        {
            EXT_DRAW_INFO ext;
            ext.angle = d.angle;
            for (int i = 0; i < d.bank->GetFModules(d.frame); ++i)
                d.bank->PaintFModule(d.frame, i, d.x, d.y, 0, 0, 0, d.alpha, 0, d.scale, d.scale,
                                     d.angle ? &ext : nullptr);
        }
        CIrrDevice::GetVideoDriver()->draw2DRectangle(irr::video::SColor(255, 255, 255, 255),
                                                      irr::core::rect<irr::s32>(0, 0, W, H));
        const wchar_t* hint = strings.GetString(HUD::GetHintStringId(12));
        const wchar_t* centre = strings.GetString(0x1000 + 70);
        strings.DrawString(0, 1138, 370, 24, 0x01);
        strings.DrawPage(4, hint, 310, 88, 0, 100, 0, 0, 160, 0, false, true, true);
        strings.DrawPage(4, centre, 240, 150, 0, 100, 0, 0, 200, 0, false, true, true);
    }
};

SWorld* world()
{
    static SWorld* s_world = []
    {
        auto* w = new SWorld();
        if (!w->open())
            std::fprintf(stderr, "HUD benchmark set-up failed: %s\n", w->error.c_str());
        return w;
    }();
    return s_world;
}

template <typename Draw> void runFrames(benchmark::State& state, Draw draw)
{
    SWorld* w = world();
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    if (!driver || !w->hud)
    {
        state.SkipWithError("no headless HUD");
        return;
    }
    unsigned calls = 0;
    for (auto _ : state)
    {
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        driver->beginScene2D();
        draw(*w);
        driver->endScene2D();
        calls = driver->getDrawCall2DCount();
        driver->endScene();
        glFinish();
    }
    state.counters["draw_calls_2d"] = calls;
}

void BM_HudRender(benchmark::State& state)
{
    runFrames(state,
              [](SWorld& w)
              {
                  w.arm();
                  w.hud->Render();
              });
}
BENCHMARK(BM_HudRender)->Unit(benchmark::kMillisecond);

void BM_PlainLoop(benchmark::State& state)
{
    runFrames(state, [](SWorld& w) { w.plainFrame(); });
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
