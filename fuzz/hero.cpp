// Fuzzes the hero on the test stage as the hero (type 1), the flying hero (157) and the carried hero (193): the input's
// first 32 bytes are a checkpoint record loaded into the hero, the next byte picks the frame mode and the type, and
// every further command is one frame's input: pad keys, touches on the on-screen pad, accelerometer readings (not
// finite too), script calls (methods 8, 9 and 16 with any value), cinematic actor states, or the states other
// actors put the hero in, with any arguments.
#include "tests/game/hero/HeroStage.h"

#include "fuzz/FuzzReader.h"

#include "game/flow/CGame.h"
#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"
#include "game/input/CTouchPad.h"
#include "game/system/CDevice.h"
#include "tools/content/CDemoBundle.h"

#include "engine/os/Printer.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace
{
//! One game for the whole run (its pad, touch queue and accelerometer), started on the demo bundle.
CGame* SharedGame()
{
    static CGame* game = []
    {
        namespace fs = std::filesystem;
        // The build's bundle when given (GARVO_BINARY_DIR, as the tests read it), else one written here.
        fs::path folder;
        if (const char* binary = std::getenv("GARVO_BINARY_DIR"))
            if (fs::exists(fs::path(binary) / "demo-bundle" / ".built"))
                folder = fs::path(binary) / "demo-bundle";
        if (folder.empty())
        {
            folder = fs::temp_directory_path() / ("garvo4_fuzz_hero_" + std::to_string(::getpid()));
            std::string error;
            if (!content::CDemoBundle::build(folder.string(), nullptr, &error))
            {
                std::fprintf(stderr, "cannot write the demo bundle: %s\n", error.c_str());
                std::abort();
            }
        }
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", folder.c_str());
        if (::chdir(g_AppPath) != 0)
            std::abort();
        auto* g = new CGame();
        g->OnInitialize();
        return g;
    }();
    return game;
}

//! A tilt component: mostly within a little over 1 g, now and then not finite or far out.
double Tilt(SFuzzReader& in)
{
    const uint8_t how = in.get<uint8_t>();
    switch (how % 16)
    {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return -std::numeric_limits<double>::infinity();
    case 3:
        return static_cast<double>(in.get<int32_t>());
    default:
        return static_cast<double>(in.get<int8_t>()) / 100.0;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        irr::os::Printer::setLogLevel(irr::ELL_NONE);
        return true;
    }();
    (void)quiet;
    CGame* game = SharedGame();
    CPad* pad = game->GetPad();
    CMouseEventManager* events = game->GetMouseEventManager();
    CDevice* device = game->GetDevice();
    if (!pad || !events || !device)
        std::abort();

    static const int types[] = {1, 157, 193};
    const uint8_t setup = size > 32 ? data[32] : 0;
    hero_test::SHeroStageOptions options;
    options.Mode = setup & 1;
    options.Type = types[((setup >> 1) & 3) % 3];
    hero_test::CHeroStage stage(options);
    if (!stage.m_bLoaded)
        std::abort();
    CActor_Hero* hero = stage.hero;
    if (size >= 32)
    {
        unsigned char record[32];
        for (int i = 0; i < 32; ++i)
            record[i] = data[i];
        int read = 0;
        hero->Load(record, &read);
        if (read != 32)
            std::abort();
    }
    stage.Add(new hero_test::CTargetActor())->m_vPos.set(300, 0, -400);

    // The hero steers by the game's pad and the on-screen pad over it, the stick or the cross.
    pad->ClearKeyPress();
    events->Clear();
    game->GetTouchPad()->Clear();
    CGamePad gamePad(game);
    gamePad.m_pActorsManager = &stage.m_Actors;
    gamePad.Init();
    gamePad.m_nPadType = (setup >> 3) & 1;
    hero->m_pPad = pad;
    hero->m_pGamePad = &gamePad;
    static int fingers[2];

    static const int keys[] = {1, 2, 3, 4, 8, 10, 11, 12, 13, 22};
    static const HERO_STATE entered[] = {HERO_STATE_BEBOUND, HERO_STATE_WHIRL, HERO_STATE_CELEBERATE,
                                         HERO_STATE_HURT,    HERO_STATE_DIE,   HERO_STATE_WAIT};
    SFuzzReader in{data + (size > 33 ? 33 : size), size > 33 ? size - 33 : 0};
    for (int frame = 0; frame < 400 && in.n > 0; ++frame)
    {
        const uint8_t b = in.get<uint8_t>();
        switch (b >> 5)
        {
        case 0:
        case 1:
        case 2:
            pad->KeyClick(keys[(b & 0x0F) % 10], (b & 0x10) == 0);
            break;
        case 3:
        {
            // A finger goes down, moves or lifts anywhere on the 480 x 320 screen.
            void* finger = &fingers[b & 1];
            const int x = in.get<uint8_t>() * 2, y = in.get<uint8_t>() + in.get<uint8_t>() / 4;
            if ((b & 6) == 0)
                events->PadTouchEvent(x, y, finger);
            else if ((b & 6) == 2)
                events->PadUntouchEvent(x, y, finger);
            else
                events->PadMoveEvent(x, y, finger);
            break;
        }
        case 4:
            device->SetAccelerometer(Tilt(in), Tilt(in), Tilt(in));
            device->CalculateAngle();
            break;
        case 5:
        {
            static const int methods[] = {8, 9, 16, 16};
            int arg = (b & 8) ? in.get<int32_t>() : static_cast<int>(in.get<int8_t>());
            hero->ExecuteMethod(methods[b & 3], (b & 4) ? 0 : 1, &arg);
            break;
        }
        case 6:
            if (b & 16)
            {
                if (!hero->m_bInCinematic)
                {
                    hero->m_bInCinematic = 1;
                    hero->StartCinematic();
                }
                hero->SetCinematicActorState(static_cast<int8_t>(in.get<uint8_t>()) % 12);
            }
            else if (hero->m_bInCinematic)
            {
                hero->m_bInCinematic = 0;
                hero->EndCinematic();
            }
            break;
        default:
            hero->SetState(entered[(b & 0x1F) % 6], in.get<int8_t>(), in.get<int16_t>());
            break;
        }
        gamePad.Update();
        pad->UpdateKeyStatus();
        hero->m_fFrameTime = static_cast<float>(stage.FrameMs());
        hero->Update();
        events->Clear();
        game->GetTouchPad()->Clear();
        // The hero stays on its feet: a finite position, hit points never below 0, a known state.
        if (!std::isfinite(hero->m_vPos.X) || !std::isfinite(hero->m_vPos.Y) || !std::isfinite(hero->m_vPos.Z) ||
            !std::isfinite(hero->m_fBodyY) || hero->m_nHP < 0 || hero->m_nState < 1 || hero->m_nState > 45 ||
            hero->m_nFacing < 0 || hero->m_nFacing > 0xFFFF)
        {
            std::fprintf(stderr, "frame %d command %d: position %g %g %g body %g hp %d state %d facing %d\n", frame, b,
                         hero->m_vPos.X, hero->m_vPos.Y, hero->m_vPos.Z, hero->m_fBodyY, hero->m_nHP, hero->m_nState,
                         hero->m_nFacing);
            std::abort();
        }
    }
    int size32 = 0;
    unsigned char out[32];
    hero->Save(out, &size32);
    if (size32 != 32)
        std::abort();
    // The hero's node back under the root before the stage goes (a bind may have hung it elsewhere).
    int unbind = 0;
    if (hero->m_nType == 193)
        hero->ExecuteMethod(16, 1, &unbind);
    hero->m_pGamePad = nullptr;
    hero->m_pPad = nullptr;
    pad->ClearKeyPress();
    return 0;
}
