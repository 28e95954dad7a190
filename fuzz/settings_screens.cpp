// Fuzzes the settings file as the screens and games that read it see it: the input becomes "garvo4save.sav", the
// game's reader takes it, and the options, the in-game options (a mini-game's), the language choice, the pad layout,
// the mini-game select, the achievements and the play list each open on it for a few frames of scripted touches,
// drawn and updated as their sessions do; then one of the three mini-games (chosen by the input's length) plays a
// few seconds of taps on a virtual clock.
#include "fuzz/FuzzSaveFolder.h"
#include "game/flow/CGame.h"
#include "game/flow/CGameMiniGame.h"
#include "game/input/CMouseEventManager.h"
#include "game/menu/CGameMenu_Achievement.h"
#include "game/menu/CGameMenu_Customize.h"
#include "game/menu/CGameMenu_InGameOption.h"
#include "game/menu/CGameMenu_Language.h"
#include "game/menu/CGameMenu_MiniGame.h"
#include "game/menu/CGameMenu_Option.h"
#include "game/menu/CGameMenu_PlayList.h"
#include "game/system/AppPaths.h"
#include "platform/CVirtualClock.h"
#include "tests/SharedDemoBundle.h"

#include "engine/os/Printer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
CGame* g_Game = nullptr;
std::string g_Documents;
// The games' intro, description and countdown run on the session's clock: virtual, so every input plays alike.
platform::CVirtualClock g_Clock;

//! One scripted touch: down, move or up at a layout point.
struct STouchStep
{
    char kind; //!< 'd' down, 'm' move, 'u' up
    int x, y;
};
int Pixel(int layout)
{
    return (layout * 1024 + 479) / 480;
}

//! Taps and drags over every control of the four screens; the pad layout's back (it re-places play's pad) and the
//! front end's Mini-games tab (its select belongs to the front end's session) are skipped on those screens.
const STouchStep SCRIPT[] = {
    {'d', 100, 115}, {'u', 100, 115},                 // Sound tab (in-game: Language in a mini-game)
    {'d', 300, 67},  {'m', 420, 67},  {'m', 120, 70}, {'u', 120, 70}, // master knob
    {'d', 300, 228}, {'m', 200, 228}, {'u', 200, 228},                // sound knob
    {'d', 430, 295}, {'u', 430, 295},                 // OK
    {'d', 100, 80},  {'u', 100, 80},                  // in-game Sound tab
    {'d', 430, 295}, {'u', 430, 295},
    {'d', 100, 150}, {'u', 100, 150},                 // Controls / Language
    {'d', 350, 110}, {'m', 350, 140}, {'u', 350, 140}, // choices
    {'d', 100, 187}, {'u', 100, 187},                 // Language
    {'d', 320, 30},  {'u', 320, 30},                  // up arrow
    {'d', 320, 140}, {'m', 270, 200}, {'u', 270, 200}, // a slot, a cell, a flag
    {'d', 60, 250},  {'m', 200, 200}, {'m', 400, 330}, {'u', 400, 330}, // a movement control
    {'d', 440, 230}, {'m', 20, 340},  {'u', 20, 340},  // action button 2
    {'d', 370, 280}, {'m', 470, 90},  {'u', 470, 90},  // action button 1
    {'d', 160, 30},  {'u', 160, 30},                  // reset
    {'d', 200, 300}, {'u', 200, 300},                 // between everything
    {'d', 30, 300},  {'u', 30, 300},                  // back (the in-game options close)
};

void Feed(const STouchStep& step)
{
    static int finger;
    CMouseEventManager* events = g_Game->GetMouseEventManager();
    const int x = Pixel(step.x), y = Pixel(step.y);
    if (step.kind == 'd')
        events->PadTouchEvent(x, y, &finger);
    else if (step.kind == 'm')
        events->PadMoveEvent(x, y, &finger);
    else
        events->PadUntouchEvent(x, y, &finger);
}

//! Runs the script over a screen: front-end screens get Update then Render, the others Render only.
void Drive(CGameMenuBase* menu, bool frontEnd, bool padLayout = false)
{
    menu->Initialize();
    for (int warm = 0; warm < 8; ++warm)
        menu->Render();
    for (const STouchStep& step : SCRIPT)
    {
        // The front end's Mini-games tab hands over to its session's select: not a screen of this harness.
        if (frontEnd && step.x <= 226 && step.y >= 64 && step.y <= 99)
            continue;
        // The pad layout's back re-places play's pad: not a session of this harness.
        if (padLayout && step.x >= 250 && step.x <= 371 && step.y <= 61)
            continue;
        Feed(step);
        if (frontEnd)
            menu->Update();
        menu->Render();
        g_Game->GetMouseEventManager()->Clear();
    }
    for (int tail = 0; tail < 8; ++tail)
        menu->Render();
}

void Frame()
{
    g_Clock.advance(31);
    g_Game->OnMainLoop();
}

//! A fresh session of a mini-game kind (1 archery, 2 basketball, 3 dancing): its loading, a tap past the
//! description, then taps and flicks over the play field for about six seconds.
//! Hands over to a fresh mini-game session the way a game's own "next game" does, or enters one when another
//! session runs.
void StartMiniGame(int kind)
{
    auto* current = static_cast<CGameMiniGame*>(g_Game->GetSession(GAMESTATE_MINIGAME));
    if (g_Game->GetState() == GAMESTATE_MINIGAME && current)
    {
        current->SetNextMiniGame(kind);
        current->StopGameWndSession(12);
        Frame();
    }
    else
        g_Game->EnterState(GAMESTATE_MINIGAME, kind, 0);
    for (int i = 0; i < 50; ++i)
    {
        CHQGameWndSession* session = g_Game->GetSession(GAMESTATE_MINIGAME);
        if (!session || !session->IsLoading())
            break;
        Frame();
    }
}

void PlayMiniGame(int kind)
{
    StartMiniGame(kind);
    for (int i = 0; i < 200; ++i)
    {
        if (g_Game->GetState() != GAMESTATE_MINIGAME || !g_Game->GetSession(GAMESTATE_MINIGAME))
            return;
        if (i % 12 == 0)
            Feed({'d', 240, 180 + (i % 5) * 10});
        else if (i % 12 == 2)
            Feed({'m', 240 + (i % 7) * 20, 100});
        else if (i % 12 == 3)
            Feed({'u', 240 + (i % 7) * 20, 100});
        Frame();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    irr::os::Printer::setLogger(nullptr);
    // Silent: a sound server's client would leave its runtime folder in $TMPDIR and a link to it in the home folder.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game only reads the bundle: the build's when there is one (the seed runs), else one written for the run.
    const std::string bundle = testsupport::sharedDemoBundle().string();
    g_Documents = fuzzSaveFolder("garvo_fuzz_settings", bundle) + "/";
    std::snprintf(g_AppPath, sizeof g_AppPath, "%s", bundle.c_str());
    if (chdir(bundle.c_str()) != 0)
    {
        std::fprintf(stderr, "settings fuzz: no demo bundle in %s\n", bundle.c_str());
        std::abort();
    }
    platform::setSystemClock(&g_Clock);
    g_Game = new CGame();
    g_Game->OnInitialize();
    // The splash's loading, then a mini-game session: the in-game options take its form there.
    for (int state : {-1, static_cast<int>(GAMESTATE_MINIGAME)})
    {
        if (state >= 0)
            g_Game->EnterState(state, 2, 0);
        for (int i = 0; i < 50; ++i)
        {
            CHQGameWndSession* session = g_Game->GetSession(g_Game->GetState());
            if (!session || !session->IsLoading())
                break;
            Frame();
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4 * SETTING_BLOCK_SIZE)
        return 0;
    if (FILE* out = std::fopen((g_Documents + SETTING_FILE_NAME).c_str(), "wb"))
    {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    // A damaged file leaves most of the block as it was (the defaults set only their own values): start each input
    // from the same block.
    std::memset(g_Game->GetSettingBlock(), 0, SETTING_BLOCK_SIZE);
    g_Game->GetSetting();
    // A game that ended on the last input handed over to another session: start one again.
    if (g_Game->GetState() != GAMESTATE_MINIGAME || !g_Game->GetSession(GAMESTATE_MINIGAME))
        StartMiniGame(2);
    CHQGameWndSession* session = g_Game->GetSession(GAMESTATE_MINIGAME);
    if (!session)
        return 0;
    {
        CGameMenu_Option options(session);
        Drive(&options, true);
    }
    {
        CGameMenu_InGameOption options(session);
        Drive(&options, false);
    }
    {
        CGameMenu_Language language(session);
        Drive(&language, false);
    }
    {
        CGameMenu_Customize pad(session);
        Drive(&pad, false, true);
    }
    {
        CGameMenu_MiniGame select(session);
        Drive(&select, true);
    }
    {
        CGameMenu_Achievement achievements(session);
        Drive(&achievements, true);
    }
    {
        CGameMenu_PlayList songs(session);
        Drive(&songs, false);
    }
    PlayMiniGame(1 + static_cast<int>(size % 3));
    return 0;
}
