// The mini-game session.
#include "game/flow/CGameMiniGame.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/menu/CGameMenuBase.h"
#include "game/menu/CGameMenu_InGameNew.h"
#include "game/menu/CGameMenu_InGameOption.h"
#include "game/menu/CGameMenu_MiniGameReportResult.h"
#include "game/minigame/CMiniGame_Base.h"
#include "game/minigame/CMiniGame_Hud.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"

#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int BANK_DESCRIPTION = 0;
constexpr int BANK_INTRO = 3;
constexpr int BANK_HUD = 4;
constexpr int BANK_MINIGAME = 7;
constexpr int FRAME_PAUSE = 46;
constexpr int FRAME_PAUSE_PRESSED = 47;
constexpr int FRAME_AWARD = 106;
constexpr int ANIM_LEVEL_UP = 24;
constexpr int ANIM_STATUS = 5;
constexpr int TEXT_TIME_NEARLY_UP = 1041;
constexpr int TEXT_INTRO = 4114;
constexpr int TEXT_DESCRIPTION_TITLE = 1139;
constexpr int TEXT_TAP = 1057;
constexpr int TEXT_LEVEL_UP = 1029;
constexpr float LEVEL_UP_START[2] = {240.f, 160.f};
constexpr float LEVEL_UP_TARGET[2] = {460.f, 20.f};

//! Per kind: the description page and the description animation with its place.
struct SDescription
{
    int text;
    int anim;
    int x, y;
};
// Indexed by MINIGAME_TYPE, so the rows must keep the enum's order: row 0 is the cowboy, row 3
// dancing.
const SDescription DESCRIPTIONS[4] = {{1134, 15, 110, 230}, {1133, 13, 110, 250}, {1131, 14, 130, 240}, {1132, 16, 90, 200}};

const SDescription& DescriptionOf(int kind)
{
    // A kind outside 0 to 3 falls back to the archery row instead of reading past the table: kind
    // 7 gives text 1133 and animation 13.
    return DESCRIPTIONS[kind >= 0 && kind < 4 ? kind : MINIGAME_ARCHERY];
}

//! Draws every module of a frame, scaled and with an alpha.
void PaintFrameScaled(ASprite* bank, int frame, int x, int y, int alpha, int scale)
{
    if (!bank)
        return;
    for (int i = 0; i < bank->GetFModules(frame); ++i)
        bank->PaintFModule(frame, i, x, y, 0, 0, 0, alpha, 0, scale, scale);
}

} // namespace

CGameMiniGame::CGameMiniGame(int type) : m_nType(type)
{
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    if (ai)
    {
        // The old mode has to be read before mode 1 is forced, because the destructor puts this
        // value back. Without an AI manager the member keeps its default of 1.
        m_nSavedFrameMode = ai->GetAIFPSMode();
        ai->SetAIFPSMode(1);
        ai->Release();
    }
    if (m_pGame)
    {
        // The game's sounds and 2D data are dropped here, before InitiaState asks for its banks,
        // so the sprite pointers this session keeps are fetched after the release.
        m_pGame->ReleaseSFX();
        m_pGame->Release2DData();
        m_pGame->UnLoadSFXSound();
    }
}

CGameMiniGame::~CGameMiniGame()
{
    // The menu goes before the game, so a screen's destructor still finds the session's game
    // alive. Clearing each pointer keeps the getters from handing out a deleted object during the
    // rest of the teardown.
    delete m_pMenu;
    m_pMenu = nullptr;
    delete m_pMiniGame;
    m_pMiniGame = nullptr;
    if (CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr)
    {
        ai->Release();
        ai->SetAIFPSMode(m_nSavedFrameMode);
    }
    if (m_pGame)
    {
        m_pGame->UnLoadSFXSound();
        if (StringManager* strings = m_pGame->GetStringManager())
            strings->FreeAllFontRes();
        m_pGame->ReleaseSFX();
        m_pGame->Release2DData();
    }
    delete m_pDescriptionAnim;
    delete m_pIntroAnim;
    delete m_pLevelUpAnim;
    delete m_pStatusAnim;
}

// --- loading -----------------------------------------------------------------------------------------------------

bool CGameMiniGame::InitiaState()
{
    if (m_pGame)
    {
        m_pStringManager = m_pGame->GetStringManager();
        m_pSprite4 = m_pGame->GetSprite(BANK_HUD);
        m_pSprite7 = m_pGame->GetSprite(BANK_MINIGAME);
        m_pSprite3 = m_pGame->GetSprite(BANK_INTRO);
        m_pLoadingSprite = m_pGame->GetSprite(CGame::BANK_LOADING);
    }
    m_pIntroAnim = GAME_NEW ASpriteInstance(m_pSprite3);
    m_pIntroAnim->StartAnim(m_pSprite3, 0, 0, 300, 0);
    m_pStatusAnim = GAME_NEW ASpriteInstance(m_pSprite4);
    m_pStatusAnim->StartAnim(m_pSprite4, ANIM_STATUS, 185, 58, 0);
    m_pDescriptionAnim = GAME_NEW ASpriteInstance(m_pGame ? m_pGame->GetSprite(BANK_DESCRIPTION) : nullptr);
    m_pLevelUpAnim = GAME_NEW ASpriteInstance(m_pSprite4);
    m_pLevelUpAnim->StartAnim(m_pSprite4, ANIM_LEVEL_UP, 375, 58, 0);
    m_aPauseRect[0] = 0;
    m_aPauseRect[1] = 0;
    m_aPauseRect[2] = 50;
    m_aPauseRect[3] = 50;
    m_aSecondRect[0] = 430;
    m_aSecondRect[1] = 270;
    m_aSecondRect[2] = 480;
    m_aSecondRect[3] = 320;
    // The story flag must be set before this call, since it picks the first state. This also has
    // to come after the animations are created: entering the description starts
    // m_pDescriptionAnim, and with a null pointer that start would be skipped and the page would
    // have no animation running.
    EnterState(IsStoryRun() ? MINIGAME_STATE_INTRO : MINIGAME_STATE_DESCRIPTION);
    return true;
}

void CGameMiniGame::InitiaFinished()
{
    // The session uses the game it asked for: the game object asks only for the types the factory makes.
    m_pMiniGame = CMiniGame_Base::CreateMiniGame(static_cast<MINIGAME_TYPE>(m_nType));
    // Both clocks start once loading is over, so the first measured frame does not include the
    // loading time.
    m_nPrevTime = m_nStartTime = irr::os::Timer::getRealTime();
}

void CGameMiniGame::SetMiniGame(CMiniGame_Base* game)
{
    // Passing the current game again must do nothing, or the delete below would destroy the object
    // that is then kept. Null is accepted and leaves the session without a game; the frame code
    // tests for that.
    if (game == m_pMiniGame)
        return;
    delete m_pMiniGame;
    m_pMiniGame = game;
}

void CGameMiniGame::DrawLoadingBar()
{
    CIrrDevice::BeginScene2D();
    CIrrDevice::FillScreen(0xFF000000u);
    if (m_pLoadingSprite)
    {
        EXT_DRAW_INFO info;
        info.angle = m_nLoadingClock;
        for (int i = 0; i < m_pLoadingSprite->GetFModules(CGame::FRAME_LOADING); ++i)
            m_pLoadingSprite->PaintFModule(CGame::FRAME_LOADING, i, 400, 320, 0, 0, 0, 255, 0, 100, 100, &info);
    }
    // The angle advances by a fixed step per call, not by time, so the picture turns only as often
    // as loading calls this method.
    m_nLoadingClock += LOADING_CLOCK_STEP;
    CIrrDevice::EndScene2D();
}

// --- states and menus --------------------------------------------------------------------------------------------

void CGameMiniGame::EnterState(int state)
{
    const unsigned int now = irr::os::Timer::getRealTime();
    switch (state)
    {
    case MINIGAME_STATE_INTRO:
        m_bBlackScreen = true;
        m_nBlackDuration = BLACK_DURATION;
        m_nBlackStart = now;
        break;
    case MINIGAME_STATE_DESCRIPTION:
    {
        const SDescription& d = DescriptionOf(m_nType);
        ASprite* bank = m_pGame ? m_pGame->GetSprite(BANK_DESCRIPTION) : nullptr;
        if (m_pDescriptionAnim)
            m_pDescriptionAnim->StartAnim(bank, d.anim, d.x, d.y, 0);
        break;
    }
    case MINIGAME_STATE_COUNTDOWN:
        // Restarting both clocks leaves the time spent on the intro and the description page out
        // of the time limit, but the countdown itself counts towards it.
        m_nStartTime = m_nPrevTime = now;
        m_nCountdownStep = 0;
        break;
    default:
        break;
    }
    m_nState = state;
}

// Maps kinds 0, 1, 2, 3 to 1, 4, 2, 3. A result of 1 therefore means the cowboy, not archery, so a
// raw kind must not be used in its place.
int CGameMiniGame::PauseMenuMode(int kind)
{
    if (kind == MINIGAME_COWBOY)
        return 1;
    if (kind == MINIGAME_ARCHERY)
        return 4;
    return kind;
}

void CGameMiniGame::EnterGameMenu(int type, int)
{
    // The open screen is deleted before the next one is made, so at most one exists and the
    // session owns it. Types that make no screen leave m_pMenu null, which is why they return
    // before the Initialize call at the end.
    delete m_pMenu;
    m_pMenu = nullptr;
    m_nMenuType = type;
    switch (type)
    {
    case GAMEMENU_MINIGAME_INGAME:
    {
        auto* menu = GAME_NEW CGameMenu_InGameNew(this);
        menu->SetRestartArgument(PauseMenuMode(m_nType));
        m_pMenu = menu;
        break;
    }
    case GAMEMENU_MINIGAME_REPORT_RESULT:
        // The result covers the game: its 2D layer goes from this frame on.
        m_bGameDraw2D = false;
        if (m_pGame)
            m_pGame->SetOrientationState(0);
        // The end-to-end run reads the result from here.
        std::fprintf(stderr, "minigame result: type %d level %d levels %d score %d\n", m_nType, m_aReport[0],
                     m_aReport[1], m_aReport[2]);
        m_pMenu = GAME_NEW CGameMenu_MiniGameReportResult(this);
        break;
    case GAMEMENU_INGAME_OPTION:
        m_pMenu = GAME_NEW CGameMenu_InGameOption(this);
        break;
    case -1:
        return;
    default:
    {
        // No other screen belongs to a mini-game: play goes on as after a closed menu.
        char line[80];
        std::snprintf(line, sizeof line, "mini-game: screen %d is not available, play resumes", type);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        m_nMenuType = -1;
        Resume();
        return;
    }
    }
    m_pMenu->Initialize();
}

void CGameMiniGame::Pause()
{
    // Pausing works through this flag: Update stops advancing the game and the scene, and Render2D
    // holds back the countdown, the awards and the banner. The scene, the game and the menu are
    // still drawn, and the real-time clocks keep running.
    m_bPaused = true;
    if (CVazManager* vaz = m_pGame ? m_pGame->GetVazManager() : nullptr)
        vaz->PauseCurMusic(0.0f);
}

void CGameMiniGame::Resume()
{
    m_bPaused = false;
    if (CVazManager* vaz = m_pGame ? m_pGame->GetVazManager() : nullptr)
    {
        vaz->ResumeCurMusic(0.0f);
        vaz->ResumeSound();
    }
}

// The game has to report before the result screen opens, because EnterGameMenu prints these three
// values and the screen shows them; until then they are zero.
void CGameMiniGame::SetReprotInfo(const ::ReportMiniGame& info)
{
    m_aReport[0] = info.level;
    m_aReport[1] = info.levelCount;
    m_aReport[2] = info.score;
}

// --- awards ------------------------------------------------------------------------------------------------------

void CGameMiniGame::StartFlyingNumber(SFlyingNumber& award, int x, int y, int value, float targetY)
{
    // Start and target share the same x, so the number flies straight up or down. There is one
    // slot per award type: a new award replaces one still in flight.
    award.pos[0] = award.start[0] = award.target[0] = static_cast<float>(x);
    award.pos[1] = award.start[1] = static_cast<float>(y);
    award.target[1] = targetY;
    award.distance = std::fabs(targetY - static_cast<float>(y));
    award.value = value;
    award.alpha = 255;
    award.active = true;
}

void CGameMiniGame::StartAinmWardScore(int x, int y, int value)
{
    m_aScoreAward[0] = x;
    m_aScoreAward[1] = y;
    m_aScoreAward[2] = value;
    // Counts requests, not finished flights, so an award that is replaced in mid-air still counts.
    ++m_nScoreAwards;
    StartFlyingNumber(m_ScoreAward, x, y, value, 0.f);
}

void CGameMiniGame::StartAinmWardTime(int x, int y, int value)
{
    m_aTimeAward[0] = x;
    m_aTimeAward[1] = y;
    m_aTimeAward[2] = value;
    ++m_nTimeAwards;
    StartFlyingNumber(m_TimeAward, x, y, value, 160.f);
}

void CGameMiniGame::StartAnimLevelUp()
{
    ++m_nLevelUpStarts;
    m_LevelUp.start[0] = m_LevelUp.pos[0] = LEVEL_UP_START[0];
    m_LevelUp.start[1] = m_LevelUp.pos[1] = LEVEL_UP_START[1];
    m_LevelUp.target[0] = LEVEL_UP_TARGET[0];
    m_LevelUp.target[1] = LEVEL_UP_TARGET[1];
    // Everything the flight and the fade depend on is reset, so a second level-up during a running
    // banner starts it again from the middle at full alpha.
    m_LevelUp.travel = 0.f;
    m_LevelUp.arrived = false;
    m_LevelUp.active = true;
    m_LevelUp.alpha = 255;
    if (m_pLevelUpAnim)
        m_pLevelUpAnim->StartAnim(m_pSprite4, ANIM_LEVEL_UP, static_cast<int>(LEVEL_UP_START[0]),
                                  static_cast<int>(LEVEL_UP_START[1]), 0);
}

// The unnamed argument is ignored; the digits come from the HUD bank whatever the caller passes
// there.
int CGameMiniGame::PaintNumber(int value, int x, int y, int, int alpha, bool asTime, bool rightAligned)
{
    return CMiniGame_Hud::PaintNumber(m_pSprite4, value, x, y, asTime, rightAligned, alpha);
}

// --- a frame -----------------------------------------------------------------------------------------------------

int CGameMiniGame::ClampFrameTime(int ms, int frameMode, int maxMode1)
{
    if (frameMode == 1)
    {
        // The integer division gives 28, so mode 1 keeps times between 28 and maxMode1. With a
        // maximum of 45, 10 becomes 28, 33 stays 33 and 200 becomes 45.
        if (ms < 1000 / 35)
            return 28;
        return ms > maxMode1 ? maxMode1 : ms;
    }
    // Other modes use 50 to 100 ms and ignore maxMode1.
    return ms < 50 ? 50 : (ms > 100 ? 100 : ms);
}

int CGameMiniGame::IntroBlackAlpha(int t)
{
    if (t < BLACK_DURATION)
        return 255;
    // Fades over the second after the black, down to the floor: t = 3200 gives 800 * 255 / 1000 =
    // 204, while t = 3500 would give 127 and is raised to 150. The floor is reached after about
    // 3.4 s and holds until RenderIntro drops the black at 6 s.
    const int alpha = (1000 - (t - BLACK_DURATION)) * 255 / 1000;
    return alpha < BLACK_MIN_ALPHA ? BLACK_MIN_ALPHA : alpha;
}

int CGameMiniGame::FrameMode() const
{
    const CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    // Without an AI manager the answer is 1, the same mode the constructor forces.
    return ai ? ai->GetAIFPSMode() : 1;
}

int CGameMiniGame::MeasureFrame(int maxMode1)
{
    const unsigned int now = irr::os::Timer::getRealTime();
    // The unsigned subtraction stays right when the timer wraps. Time cut off by the clamp is
    // lost, not caught up: a 200 ms frame in play advances the game by 45 ms. Call this once per
    // frame, as a second call would measure almost nothing and still return the minimum.
    const int ms = ClampFrameTime(static_cast<int>(now - m_nPrevTime), FrameMode(), maxMode1);
    m_nPrevTime = now;
    return ms;
}

bool CGameMiniGame::UpdatePadEvent()
{
    CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (!touches)
        return false;
    if (m_nState == MINIGAME_STATE_DESCRIPTION)
    {
        // A touch anywhere leaves the page. False is returned because the pause button does not
        // exist yet.
        if (touches->isClicked())
            EnterState(MINIGAME_STATE_COUNTDOWN);
        return false;
    }
    const irr::core::rect<int> pause(m_aPauseRect[0], m_aPauseRect[1], m_aPauseRect[2], m_aPauseRect[3]);
    const irr::core::rect<int> second(m_aSecondRect[0], m_aSecondRect[1], m_aSecondRect[2], m_aSecondRect[3]);
    if (const STouchEvent* e = touches->isRegionClicked(&second))
        m_pTouch = e->pTouch;
    // The pause button works in play only, so the countdown cannot be paused with it.
    if (m_nState != MINIGAME_STATE_PLAY)
        return false;
    if (const STouchEvent* e = touches->isRegionClicked(&pause))
    {
        m_pTouch = e->pTouch;
        m_bPausePressed = true;
    }
    // The button acts on release: the finger that pressed it is remembered, and lifting it
    // anywhere ends the pressed look. Sliding off the rectangle before lifting cancels the tap.
    if (m_bPausePressed && touches->isUnClicked(m_pTouch))
    {
        m_bPausePressed = false;
        if (!touches->isRegionUnClicked(&pause, m_pTouch))
            return false;
        // The sound is skipped while a menu is open, where Update ignores the tap as well. m_pGame
        // cannot be null here, since the touch manager came from it.
        if (!m_pMenu)
            if (CVazManager* vaz = m_pGame->GetVazManager())
                vaz->PlaySound(SOUND_PAUSE, false);
        return true;
    }
    return false;
}

void CGameMiniGame::Update()
{
    const unsigned int now = irr::os::Timer::getRealTime();
    m_nElapsed = static_cast<int>(now - m_nStartTime);
    // A limit of 0 means no limit. With the default 3000000 ms the warning starts at 2998000 and
    // the session ends just past the limit. This runs before the pause test, so time spent in a
    // menu counts too.
    if (m_nTimeLimit != 0)
    {
        if (m_nElapsed >= m_nTimeLimit - TIME_WARNING)
            m_bTimeNearlyUp = true;
        if (m_nElapsed > m_nTimeLimit)
        {
            StopGameWndSession(IsStoryRun() ? 1 : 2);
            return;
        }
    }
    const bool pauseTapped = UpdatePadEvent();
    // A pause tap wins over a finished game in the same frame; the game is asked again in the next
    // Update. Once a menu is open, neither opens another.
    const bool over = !pauseTapped && m_pMiniGame && m_pMiniGame->IsGameOver();
    if ((pauseTapped || over) && !m_pMenu)
    {
        EnterGameMenu(pauseTapped ? GAMEMENU_MINIGAME_INGAME : GAMEMENU_MINIGAME_REPORT_RESULT, 0);
        Pause();
        return;
    }
    // Measured before the pause test so that m_nPrevTime keeps moving under a menu. Otherwise the
    // first frame after a pause would span the whole pause and be clamped to the longest step.
    const int ms = MeasureFrame(45);
    if (m_bPaused)
        return;
    m_nGameFrameTime = m_nSceneFrameTime = ms;
    // RenderPrivateData calls Update in the countdown as well as in play, so the game already
    // advances while the countdown is on screen.
    if (m_pMiniGame)
        m_pMiniGame->Update(static_cast<float>(ms));
    if (m_pSceneManager)
        m_pSceneManager->update(static_cast<float>(ms), false);
}

void CGameMiniGame::RenderPrivateData()
{
    switch (m_nState)
    {
    case MINIGAME_STATE_INTRO:
    case MINIGAME_STATE_DESCRIPTION:
        // Before play only the scene advances, not the game. Touches are polled for the
        // description alone, so a touch cannot shorten the intro.
        m_nSceneFrameTime = MeasureFrame(40);
        if (m_pSceneManager)
            m_pSceneManager->update(static_cast<float>(m_nSceneFrameTime), false);
        if (m_nState == MINIGAME_STATE_DESCRIPTION)
            UpdatePadEvent();
        break;
    case MINIGAME_STATE_COUNTDOWN:
    case MINIGAME_STATE_PLAY:
        Update();
        // The time limit ended the session: nothing more of it is drawn.
        if (m_bDone)
            return;
        break;
    default:
        return;
    }
    // Drawing goes on while paused, so the halted scene stays visible behind the menu.
    if (m_pSceneManager)
        m_pSceneManager->drawAll();
    if (m_pMiniGame)
    {
        m_pMiniGame->Render();
        m_pMiniGame->RenderSFX();
    }
    Render2D();
}

void CGameMiniGame::Render2D()
{
    CIrrDevice::BeginScene2D();
    if (m_pDriver)
        m_pDriver->set2DUseVertexAlpha(true);
    if (m_nState == MINIGAME_STATE_PLAY)
        PaintFrameScaled(m_pSprite4, m_bPausePressed ? FRAME_PAUSE_PRESSED : FRAME_PAUSE, 10, 15, 255, 100);
    if (m_bGameDraw2D && m_pMiniGame)
        m_pMiniGame->Render2D();
    if (m_bTimeNearlyUp && m_pStringManager)
        m_pStringManager->DrawString(11, TEXT_TIME_NEARLY_UP, 240, 160, 3);

    // The state's own layer comes after the game's 2D layer, so the intro's black and the
    // description's shade cover the game's display. The menu is drawn last, on top of everything.
    switch (m_nState)
    {
    case MINIGAME_STATE_INTRO:
        RenderIntro();
        break;
    case MINIGAME_STATE_DESCRIPTION:
        RenderDescription();
        break;
    case MINIGAME_STATE_COUNTDOWN:
        if (!m_bPaused)
            RenderCountdown();
        break;
    case MINIGAME_STATE_PLAY:
        if (!m_bPaused)
        {
            if (IsStoryRun() && m_pStatusAnim)
            {
                m_pStatusAnim->Update();
                // Starting the animation again when it ends keeps it looping through play.
                if (m_pStatusAnim->IsAnimOver())
                    m_pStatusAnim->StartAnim(m_pSprite4, ANIM_STATUS, 185, 58, 0);
                m_pStatusAnim->Draw();
            }
            RenderFlyingNumber(m_ScoreAward);
            RenderFlyingNumber(m_TimeAward);
            RenderLevelUp();
        }
        break;
    default:
        break;
    }

    if (m_pMenu)
    {
        m_pMenu->Render();
        // The screen may have replaced itself or ended the session inside its own call: read it again.
        if (m_pMenu && m_pMenu->IsExit())
        {
            Resume();
            EnterGameMenu(-1, 0);
        }
    }
    CIrrDevice::EndScene2D();
}

void CGameMiniGame::RenderIntro()
{
    const int t = static_cast<int>(irr::os::Timer::getRealTime() - m_nBlackStart);
    if (m_bBlackScreen)
    {
        const unsigned int alpha = static_cast<unsigned int>(IntroBlackAlpha(t));
        CIrrDevice::FillScreen(alpha << 24);
        // The black lasts twice its duration, 6000 ms in all. The frame that clears the flag also
        // moves on to the description at the end of this method.
        if (t >= 2 * m_nBlackDuration)
            m_bBlackScreen = false;
    }
    if (m_pIntroAnim && !m_bIntroDone)
    {
        m_pIntroAnim->Update();
        m_pIntroAnim->Draw();
        m_bIntroDone = m_pIntroAnim->IsAnimOver();
    }
    if (m_pStringManager)
        m_pStringManager->DrawString(11, TEXT_INTRO, 250, 120, 1, false, 0, 255, 0, 120, 120);
    if (!m_bBlackScreen)
        EnterState(MINIGAME_STATE_DESCRIPTION);
}

void CGameMiniGame::RenderDescription()
{
    CIrrDevice::FillScreen(static_cast<unsigned int>(DESCRIPTION_ALPHA) << 24);
    if (m_pStringManager)
    {
        // The font's line spacing is changed for this page only and put back, because font 9 is
        // also used elsewhere, for example by the prompt below.
        const int spacing = m_pStringManager->GetFontLineSpace(9);
        m_pStringManager->SetFontLineSpace(9, 10);
        m_pStringManager->DrawPage(9, DescriptionOf(m_nType).text, 250, 120, 4, 200);
        m_pStringManager->SetFontLineSpace(9, spacing);
        m_pStringManager->DrawString(11, TEXT_DESCRIPTION_TITLE, 240, 40, 1);
    }
    if (m_pDescriptionAnim)
    {
        m_pDescriptionAnim->Update();
        m_pDescriptionAnim->Draw();
    }
    // Runs outside the story skip the intro state, so their intro animation plays over this page.
    // m_bIntroDone makes it play once.
    if (!IsStoryRun() && m_pIntroAnim && !m_bIntroDone)
    {
        m_pIntroAnim->Update();
        m_pIntroAnim->Draw();
        m_bIntroDone = m_pIntroAnim->IsAnimOver();
    }
    // Blinks by counting drawn frames: shown for frames 0 to 7, hidden for 8 to 15, then again.
    if (m_pStringManager && m_nPromptFrame % 16 < 8)
        m_pStringManager->DrawString(9, TEXT_TAP, 240, 287, 1);
    ++m_nPromptFrame;
}

void CGameMiniGame::RenderCountdown()
{
    // The countdown is counted in frames, so mode 0, whose frames are longer, advances two steps
    // at a time to keep a similar pace.
    m_nCountdownStep += FrameMode() == 0 ? 2 : 1;
    int frame, x, y, scale;
    CGamePlay::GetReadyGOFrame(m_nCountdownStep, frame, x, y, scale);
    // A negative frame marks the end of the countdown. Nothing is painted in that case, and the
    // play layer first appears on the next frame.
    if (frame < 0)
    {
        EnterState(MINIGAME_STATE_PLAY);
        return;
    }
    PaintFrameScaled(m_pSprite4, frame, x, y, 255, scale);
}

void CGameMiniGame::RenderFlyingNumber(SFlyingNumber& award)
{
    if (!award.active)
        return;
    const float dx = award.target[0] - award.start[0], dy = award.target[1] - award.start[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    // Guards the division when the start and the target are the same point.
    if (length > 0.f)
    {
        award.pos[0] += 2.f * dx / length;
        award.pos[1] += 2.f * dy / length;
    }
    const float fx = award.pos[0] - award.start[0], fy = award.pos[1] - award.start[1];
    // The number moves 2 pixels per drawn frame and goes once it has passed its target. From y =
    // 200 to 0 it stands exactly on the target at frame 100 and disappears at frame 101.
    if (std::sqrt(fx * fx + fy * fy) > award.distance)
    {
        award.active = false;
        return;
    }
    // Games hand screen pixels; the 2D layer is in layout units.
    const float p = std::max(GetWidthProportion(), GetHeightProportion());
    // With a proportion of 0.5, a position of (400, 100) is painted at (214, 50).
    const int x = static_cast<int>(award.pos[0] * p) + 14;
    const int y = static_cast<int>(award.pos[1] * p);
    PaintFrameScaled(m_pSprite4, FRAME_AWARD, x, y, award.alpha, 80);
    const int iconWidth = m_pSprite4 ? m_pSprite4->GetFrameWidth(FRAME_AWARD) : 0;
    // The icon is painted at scale 80, so the digits start 0.8 of its width to the right: 24 units
    // for an icon 30 wide.
    PaintNumber(award.value, x + static_cast<int>(0.8f * iconWidth), y, 0, award.alpha, false, false);
    // The fade runs from 255 to 7 in 62 frames and then stops; a longer flight is finished at
    // alpha 7.
    if (award.alpha > 10)
        award.alpha -= 4;
}

void CGameMiniGame::RenderLevelUp()
{
    if (!m_LevelUp.active)
        return;
    // Scaled by 0.4 below, this is 16 units per frame in mode 1 and about 26.7 in mode 0.
    m_LevelUp.travel += FrameMode() == 0 ? 66.666664f : 40.f;
    const float dx = m_LevelUp.target[0] - m_LevelUp.start[0], dy = m_LevelUp.target[1] - m_LevelUp.start[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!m_LevelUp.arrived)
    {
        const float tx = m_LevelUp.target[0] - m_LevelUp.pos[0], ty = m_LevelUp.target[1] - m_LevelUp.pos[1];
        // The path is about 260.8 units long. In mode 1 the banner stops after 16 moves, at 256;
        // in mode 0 after 10, at about 266.7. The window is 20 units across, less than a mode 0
        // step, so check the arrival again when changing the path or the speed.
        if (std::sqrt(tx * tx + ty * ty) <= 10.f)
            m_LevelUp.arrived = true;
        else
        {
            m_LevelUp.pos[0] = m_LevelUp.start[0] + dx / length * m_LevelUp.travel * 0.4f;
            m_LevelUp.pos[1] = m_LevelUp.start[1] + dy / length * m_LevelUp.travel * 0.4f;
        }
    }
    if (m_pLevelUpAnim)
    {
        m_pLevelUpAnim->SetPosition(static_cast<int>(m_LevelUp.pos[0]), static_cast<int>(m_LevelUp.pos[1]));
        m_pLevelUpAnim->Update();
        m_pLevelUpAnim->Draw();
    }
    // The fade alone ends the banner, in its 63rd frame; arriving only stops the movement, and the
    // banner stays in the corner until then.
    if (m_LevelUp.alpha > 10)
        m_LevelUp.alpha -= 4;
    else
        m_LevelUp.active = false;
    if (m_pStringManager)
        m_pStringManager->DrawString(11, TEXT_LEVEL_UP, 240, 160, 1, false, 0, m_LevelUp.alpha);
}
