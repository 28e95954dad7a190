// The play session.
#include "game/flow/CGamePlay.h"

#include "game/actors/CActorBase.h"
#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CCDialog.h"
#include "game/flow/CCinematicBlack.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/hud/HUD.h"
#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"
#include "game/input/CTouchPad.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/menu/CGameMenuBase.h"
#include "game/menu/CGameMenu_InGameNew.h"
#include "game/menu/CGameMenu_PlayList.h"
#include "game/menu/CGameMenu_GameOver.h"
#include "game/menu/CGameMenu_Customize.h"
#include "game/menu/CGameMenu_InGameAbout.h"
#include "game/menu/CGameMenu_InGameOption.h"
#include "game/menu/CGameMenu_ReportResult.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"
#include "game/system/TTimer.h"

#include "engine/core/CMatrix4.h"
#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <cstdio>

namespace
{
constexpr int COUNTDOWN_BANK = 4;
constexpr int STAGE_PICTURES_FIRST = 33;
constexpr int STAGE_PICTURES_LAST = 43;
constexpr irr::u32 BATCHING = 128;
// Every level's loading screen draws one of these, by the same draw of 1..6.
const int TIPS[7] = {0, 1107, 1108, 1109, 1144, 1145, 1146};

// These lookups pass a null on at each step, so a caller tests one result instead of the whole
// chain from game to manager.
CAIManager* aiOf(CGame* game)
{
    return game ? game->GetAIManager() : nullptr;
}
CGameObjectManager* objectsOf(CGame* game)
{
    CAIManager* ai = aiOf(game);
    return ai ? ai->GetGameObjectManager() : nullptr;
}
CCinematicManager* cinematicsOf(CGame* game)
{
    CAIManager* ai = aiOf(game);
    return ai ? ai->GetCinematicManager() : nullptr;
}
CCinematicBlack* letterboxOf(CGame* game)
{
    CCinematicManager* cinematics = cinematicsOf(game);
    return cinematics ? cinematics->GetCinematicBlack() : nullptr;
}
} // namespace

// The batching option is driver-wide state, so the destructor has to switch it off again for
// whatever session comes next.
CGamePlay::CGamePlay()
{
    if (m_pDriver)
        m_pDriver->setOption(BATCHING, true);
}

// Audio stops before Release deletes the HUD, the pad and the level objects.
CGamePlay::~CGamePlay()
{
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->StopAllAudio();
    if (m_pDriver)
        m_pDriver->setOption(BATCHING, false);
    Release();
}

// The caller owns the returned menu and must call Initialize on it. A null result means play has
// no screen for the type, which EnterGameMenu turns into a resume.
CGameMenuBase* CGamePlay::CreateMenu(int type, CHQGameWndSession* session)
{
    switch (type)
    {
    case GAMEMENU_INGAME:
        return GAME_NEW CGameMenu_InGameNew(session);
    case GAMEMENU_REPORT_RESULT:
        return GAME_NEW CGameMenu_ReportResult(session);
    case GAMEMENU_GAMEOVER:
        return GAME_NEW CGameMenu_GameOver(session);
    case GAMEMENU_INGAME_ABOUT:
        return GAME_NEW CGameMenu_InGameAbout(session);
    case GAMEMENU_INGAME_OPTION:
        return GAME_NEW CGameMenu_InGameOption(session);
    case GAMEMENU_CUSTOMIZE:
        return GAME_NEW CGameMenu_Customize(session);
    case GAMEMENU_PLAYLIST:
        return GAME_NEW CGameMenu_PlayList(session);
    default:
        return nullptr;
    }
}

// Drawing goes on while m_bPaused is set: Update still runs, reads the pause key and keeps the
// clock current, but returns before it steps the level and the scene.
void CGamePlay::Pause()
{
    m_bPaused = true;
    if (CVazManager* vaz = m_pGame ? m_pGame->GetVazManager() : nullptr)
    {
        vaz->PauseCurMusic(0);
        vaz->PauseSound();
    }
}

void CGamePlay::Resume()
{
    m_bPaused = false;
    if (CVazManager* vaz = m_pGame ? m_pGame->GetVazManager() : nullptr)
    {
        vaz->ResumeSound();
        vaz->ResumeCurMusic(0);
    }
}

// With no menu open the answer is false.
bool CGamePlay::GetGameMenuMusicFlag() const
{
    return m_pGameMenu && m_pGameMenu->IsMusicOn();
}

// The old menu is deleted before the new one is created, so two never exist together. m_bPauseMenu
// is set by the in-game menu and stays set when another screen, such as the options, replaces it;
// closing with -1 or asking for an unavailable type clears it.
void CGamePlay::EnterGameMenu(int type, int)
{
    delete m_pGameMenu;
    m_pGameMenu = nullptr;
    m_nGameMenuType = type;
    if (type == -1)
    {
        m_bPauseMenu = false;
        return;
    }
    if (type == GAMEMENU_INGAME)
    {
        m_bPauseMenu = true;
        if (CSpecialFXManager* fx = m_pGame ? m_pGame->GetSpecialFXManager() : nullptr)
            fx->CloseBeadEffect();
    }
    m_pGameMenu = CreateMenu(type, this);
    if (m_pGameMenu)
    {
        m_pGameMenu->Initialize();
        return;
    }
    char line[80];
    std::snprintf(line, sizeof line, "play: screen %d is not available, play resumes", type);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    // Callers such as Update pause before they open a menu. Without a screen nothing could end
    // that pause, so the state is put back to no menu and play is resumed here.
    m_nGameMenuType = -1;
    m_bPauseMenu = false;
    if (type == GAMEMENU_REPORT_RESULT)
        m_bReportPending = false;
    Resume();
}

// The text id is recorded even when there is no dialog object to show it.
void CGamePlay::StartDialog(int textID, int actor, bool a, bool b, int)
{
    m_nDialogText = textID;
    if (m_pDialog)
        m_pDialog->SetDialogInfo(textID, actor, 1, a, b);
}

void CGamePlay::StartReadyGO()
{
    m_bReadyGo = 1;
    m_nReadyGoStep = 0;
}

// The length is counted in drawn frames: 40 in frame mode 1, otherwise 20, also when there is no
// AI manager. Render2d counts it down, and until it ends RenderPrivateData skips Update.
void CGamePlay::EnableLifeHint()
{
    CAIManager* ai = aiOf(m_pGame);
    m_nLifeHintFrames = ai && ai->GetAIFPSMode() == 1 ? 40 : 20;
    m_bLifeHint = 1;
}

// A troll game that was active is started again with the script number the HUD still holds;
// m_bTrollHint is cleared in either case.
void CGamePlay::RestartFromCheckPoint()
{
    if (m_pHUD && m_pHUD->m_bTrollActive)
    {
        m_pHUD->SetTrollGameActive(m_pHUD->m_nTrollScript);
        m_pHUD->SetTextOutActive(true, 36, -1, -1, 0);
    }
    m_bTrollHint = false;
}

// DrawLoadingBar takes its picture from bank 32 + level, so banks 33 to 43 cover levels 1 to 11.
// They are dropped once the loading screen is finished with.
void CGamePlay::ReleaseData()
{
    if (!m_pGame)
        return;
    for (int bank = STAGE_PICTURES_FIRST; bank <= STAGE_PICTURES_LAST; ++bank)
        m_pGame->UnLoadSprite(bank);
}

// Each deleted pointer is set to null, so the destructor's call after an earlier Release deletes
// nothing twice. The AI manager and the level objects belong to the game: they are told to release
// their contents and are not deleted.
void CGamePlay::Release()
{
    if (m_pGame)
        m_pGame->Release2DData();
    delete m_pGameMenu;
    m_pGameMenu = nullptr;
    delete m_pDialog;
    m_pDialog = nullptr;
    delete m_pGamePad;
    m_pGamePad = nullptr;
    delete m_pHUD;
    m_pHUD = nullptr;
    if (CAIManager* ai = aiOf(m_pGame))
    {
        ai->Release();
        if (CGameObjectManager* objects = ai->GetGameObjectManager())
            objects->ReleaseManager();
    }
}

// --- loading -----------------------------------------------------------------------------------------------------

bool CGamePlay::InitiaState()
{
    if (m_pGame)
    {
        m_pLoadingSprite = m_pGame->GetSprite(CGame::BANK_LOADING);
        m_pReadyGoSprite = m_pGame->GetSprite(COUNTDOWN_BANK);
    }
    // -1 makes the loading screen draw a new tip for this session.
    m_nLoadPicture = -1;
    return true;
}

// Builds the pad, the HUD and the dialog, then only starts the stage load; InitiaMeshData carries
// it forward.
bool CGamePlay::InitiaTexture()
{
    if (!m_pGame)
        return true;
    m_pGamePad = GAME_NEW CGamePad(m_pGame);
    m_pGamePad->Init();
    m_pHUD = GAME_NEW HUD();
    m_pHUD->Init();
    m_pDialog = GAME_NEW CCDialog();
    if (CAIManager* ai = aiOf(m_pGame))
        ai->StartLoad(m_pGame->GetStageToPlay(), m_pGame->GetEntryPoint());
    m_pGame->UnLoadSFXSound();
    return true;
}

// Each call advances the load by one step and reports true once UpdateLoadByStep returns 0.
// Without an AI manager there is nothing to wait for, so it is done at once.
bool CGamePlay::InitiaMeshData()
{
    CAIManager* ai = aiOf(m_pGame);
    return !ai || ai->UpdateLoadByStep() == 0;
}

// The stage is ready, but m_bLoading stays up until DrawLoadingBar gets its tap or DrawLoadingBar2
// clears it. The clock starts here, so the wait for the tap counts as elapsed time in the first
// Update, where the clamp cuts it to 200 ms.
void CGamePlay::InitiaFinished()
{
    m_bLoading = true;
    m_bStartLoading = 1;
    m_nPrevTime = irr::os::Timer::getRealTime();
}

void CGamePlay::DrawSpinner()
{
    if (m_pLoadingSprite)
    {
        EXT_DRAW_INFO info;
        info.angle = m_nLoadingClock; // the spinner turns with the session clock
        for (int i = 0; i < m_pLoadingSprite->GetFModules(CGame::FRAME_LOADING); ++i)
            m_pLoadingSprite->PaintFModule(CGame::FRAME_LOADING, i, 400, 320, 0, 0, 0, 255, 0, 100, 100, &info);
    }
    // The clock moves on even without a sprite, by a fixed step per drawn frame, so the turning
    // speed follows the frame rate.
    m_nLoadingClock += LOADING_CLOCK_STEP;
}

// The range check guards the table index: entry 0 is a filler, and an unchosen tip of -1 must not
// reach the array.
int CGamePlay::GetTipString(int tip)
{
    return tip >= 1 && tip <= 6 ? TIPS[tip] : -1;
}

void CGamePlay::DrawTip()
{
    StringManager* strings = m_pGame ? m_pGame->GetStringManager() : nullptr;
    const int id = GetTipString(m_nLoadPicture);
    if (strings && id >= 0)
        strings->DrawPage(9, id, 10, 332, 6, 345);
}

// The plain loading screen waits for no tap: the first time it is drawn with the stage ready, it
// drops the level pictures and ends the loading state.
void CGamePlay::DrawLoadingBar2()
{
    CIrrDevice::BeginScene2D();
    if (m_pDriver)
        m_pDriver->set2DUseVertexAlpha(true);
    CIrrDevice::FillScreen(0xFF000000u);
    DrawSpinner();
    CIrrDevice::EndScene2D();
    if (m_bStartLoading)
    {
        ReleaseData();
        m_bLoading = false;
    }
}

int CGamePlay::GetLoadingStageID() const
{
    // Until the session's own load is done the level objects still hold the stage played before (or none): the screen
    // is for the stage the session was started on. Later it shows for a stage change, which the level objects load.
    if (!m_bStartLoading)
        return m_pGame ? m_pGame->GetStageToPlay() : 0;
    CGameObjectManager* objects = objectsOf(m_pGame);
    return objects ? objects->GetLoadStageID() : 0;
}

// Shows the level picture with a spinner while loading, then the same picture with a blinking
// prompt until the player taps. Only the stage that GetStageIDFromLevelID returns for the level
// gets this screen; other stages of the level get the plain one, unless a checkpoint is being
// resumed.
void CGamePlay::DrawLoadingBar()
{
    CGameObjectManager* objects = objectsOf(m_pGame);
    const int stage = GetLoadingStageID();
    const int level = CGame::GetLevelIDFromStageID(stage);
    // A checkpoint can lie in a later stage of a level, so mode 1 lets that stage have the full
    // screen too.
    const bool resuming = m_pGame && m_pGame->GetCheckpointResumeMode() == 1;
    // A stage of no level has no loading picture and no title: it gets the plain screen.
    if (level == -1 || (CGame::GetStageIDFromLevelID(level) != stage && !resuming))
    {
        DrawLoadingBar2();
        return;
    }
    StringManager* strings = m_pGame ? m_pGame->GetStringManager() : nullptr;
    CIrrDevice::BeginScene2D();
    if (m_pDriver)
        m_pDriver->set2DUseVertexAlpha(true);
    if (m_pGame)
    {
        // Level 1 uses bank 33 and level 11 bank 43, the range ReleaseData unloads.
        if (ASprite* picture = m_pGame->GetSprite(32 + level))
            picture->PaintFrame(0, 0, 0);
        if (ASprite* menu = m_pGame->GetSprite(1))
            menu->PaintFrame(92, 0, 0);
    }
    if (m_pDriver)
    {
        const irr::core::dimension2d<int> screen = GetScreenSize();
        // The dark band behind the tip starts at 280 in layout units, scaled to the real screen:
        // with a height proportion of 1.5 it starts at pixel 420 and runs to the bottom edge.
        const int top = static_cast<int>(280 * GetHeightProportionS2R());
        m_pDriver->draw2DRectangle(irr::video::SColor(128, 0, 0, 0),
                                   irr::core::rect<int>(0, top, screen.Width, screen.Height));
    }
    // m_bStartLoading stays set during a stage change inside the session, so the object manager is
    // asked as well; otherwise the tap prompt would show while the new stage is still loading.
    const bool loading = objects && objects->IsLoading();
    if (m_bStartLoading && !loading)
    {
        DrawTip();
        // The counter runs from 0 to 29: the prompt is drawn for 15 frames (0 to 14) and hidden
        // for the next 15.
        if (strings && m_nBlinkCounter <= 14)
            strings->DrawString(9, 1057, 240, 200, 1);
        if (++m_nBlinkCounter >= 30)
            m_nBlinkCounter = 0;
    }
    else
    {
        DrawSpinner();
        // Drawn once, on the first spinner frame, so the tip does not change from frame to frame
        // and the tap screen keeps the same one.
        if (m_nLoadPicture == -1)
            m_nLoadPicture = CRandom::Random(1, 6);
        DrawTip();
        if (strings)
            strings->DrawString(9, 4122, 475, 343, 8);
    }
    if (strings)
        strings->DrawPage(9, 1041 + level, 10, 26, 4, 300);
    CIrrDevice::EndScene2D();

    // The tap counts only for the session's own load; a stage change with m_bLoadScene set goes on
    // without one.
    CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (m_bStartLoading && !m_bLoadScene && touches && touches->isClicked())
    {
        ReleaseData();
        if (CVazManager* vaz = m_pGame->GetVazManager())
        {
            // The setting is a percentage and the audio manager takes a fraction, so 75 becomes
            // 0.75. The volume is set before the music resumes and the tap sound plays.
            vaz->SetMasterVolume(static_cast<float>(m_pGame->GetSettingInt(SETTING_MASTER_VOLUME)) / 100.0f);
            vaz->ResumeCurMusic(0);
            vaz->PlaySound(SOUND_TAP, false);
        }
        m_bLoading = false;
        // Leaving mode 1 makes the resuming test above fail from now on, so a later stage in the
        // middle of a level gets the plain screen again.
        if (m_pGame->GetCheckpointResumeMode() == 1)
            m_pGame->SetCheckpointResumeMode(2);
    }
}

// --- a play frame ------------------------------------------------------------------------------------------------

int CGamePlay::ClampFrameTime(int ms, int frameMode)
{
    if (frameMode == 1)
    {
        if (ms < 1000 / 35)
            ms = 28;
        return ms > 200 ? 200 : ms;
    }
    if (ms < 50)
        return 50;
    return ms > 200 ? 200 : ms;
}

// The level goes before the scene and both get the same step. Each TTimer name must be closed by
// the End call with the same name.
void CGamePlay::UpdateLevelAndScene(float ms)
{
    m_fLastUpdateTime = ms;
    TTimer::Begin("ai_u");
    if (CAIManager* ai = aiOf(m_pGame))
        ai->Update(ms);
    TTimer::End("ai_u");
    TTimer::Begin("sm_u");
    if (m_pSceneManager)
        m_pSceneManager->update(ms, false);
    TTimer::End("sm_u");
}

// Opens the report or the pause menu when asked, measures the frame, then steps the level unless
// play is paused. The step is the clamped time, divided by the slow-down factor outside
// cinematics.
void CGamePlay::Update()
{
    // While the level-close state runs nothing advances and the clock is not read, so the first
    // frame after it measures the whole gap and relies on the clamp.
    CBlackScreen* black = m_pGame ? m_pGame->GetBlackScreen() : nullptr;
    if (black && black->GetBlackState() == BLACK_STATE_LEVEL_CLOSE)
        return;
    CGameObjectManager* objects = objectsOf(m_pGame);
    CGameObject_Application* application = objects ? objects->GetApplication() : nullptr;
    CTouchPad* pad = m_pGame ? m_pGame->GetTouchPad() : nullptr;
    if (application && application->GetReportRequest())
    {
        // A report comes before the pause key and may replace an open menu, while the key is
        // ignored when one is open. The request is cleared so that the report opens once;
        // m_bReportPending also keeps Render2d from drawing the letterbox.
        m_bReportPending = true;
        Pause();
        application->ClearReportRequest();
        EnterGameMenu(GAMEMENU_REPORT_RESULT, 0);
    }
    else if (pad && pad->IsPadUnTouched(PAUSE_KEY) && !m_pGameMenu)
    {
        Pause();
        if (m_pGame->GetVazManager())
            m_pGame->GetVazManager()->PlaySound(SOUND_PAUSE, false);
        EnterGameMenu(GAMEMENU_INGAME, 0);
    }

    const unsigned int now = irr::os::Timer::getRealTime();
    CAIManager* ai = aiOf(m_pGame);
    // The subtraction is unsigned, so it still gives the right elapsed time when the millisecond
    // timer wraps past zero.
    m_nFrameTime = ClampFrameTime(static_cast<int>(now - m_nPrevTime), ai ? ai->GetAIFPSMode() : 1);
    m_fFrameTime = static_cast<float>(m_nFrameTime);
    // Stored before the pause test, so the time spent in a menu is not added to the first step
    // after resuming.
    m_nPrevTime = now;
    if (m_bPaused)
        return;

    CCinematicManager* cinematics = cinematicsOf(m_pGame);
    if (cinematics && cinematics->IsCinematicRun())
    {
        // Behind a closing letterbox that covers the whole screen, the level is updated with a
        // step of 0: its logic runs but no time passes. Other cinematic frames use the full frame
        // time and ignore the slow-down factor.
        CCinematicBlack* letterbox = cinematics->GetCinematicBlack();
        if (letterbox && letterbox->GetState() == CINEMATIC_BLACK_CLOSING && letterbox->IsFullCover())
        {
            m_pGame->SetFramePeriod(0);
            UpdateLevelAndScene(0.f);
        }
        else
        {
            m_pGame->SetFramePeriod(60);
            UpdateLevelAndScene(static_cast<float>(m_nFrameTime));
        }
        return;
    }
    // The factor is a divisor: with 2, a 60 ms frame advances the level and the scene by 30 ms.
    UpdateLevelAndScene(static_cast<float>(m_nFrameTime) / m_fSlowDownFactor);
}

// Runs one frame in a fixed order: update, 3D drawing, then the 2D update and the 2D layer on top.
// While a stage change is loading, the frame only draws the loading screen and does one load step.
void CGamePlay::RenderPrivateData()
{
    CGameObjectManager* objects = objectsOf(m_pGame);
    if (objects && objects->IsLoading())
    {
        if (m_bLoadScene)
            DrawLoadingBar();
        else
            DrawLoadingBar2();
        objects->UpdateLoadByStep();
        return;
    }
    // The game's own pause and the life hint skip Update altogether, clock included, unlike
    // m_bPaused, which is tested inside Update. Drawing goes on in both cases.
    const bool halted = (m_pGame && m_pGame->IsPaused()) || m_bLifeHint;

    TTimer::Begin("3D_U");
    if (!halted)
        Update();
    TTimer::End("3D_U");

    TTimer::Begin("3D_R");
    // Actors close to the camera are hidden for drawAll alone, so ShowNearActors must follow it
    // before anything else relies on their visibility.
    CGameCamera* camera = aiOf(m_pGame) ? aiOf(m_pGame)->GetGameCamera() : nullptr;
    if (camera)
        camera->HideNearActors();
    if (m_pSceneManager)
        m_pSceneManager->drawAll();
    if (camera)
        camera->ShowNearActors();
    if (CAIManager* ai = aiOf(m_pGame))
        ai->Render();
    if (CSpecialFXManager* fx = m_pGame ? m_pGame->GetSpecialFXManager() : nullptr)
        fx->Render();
    TTimer::End("3D_R");

    TTimer::Begin("2D_U");
    if (!halted)
    {
        if (m_pDialog && m_pDialog->IsActive())
            m_pDialog->Update();
        CCinematicBlack* letterbox = letterboxOf(m_pGame);
        if (letterbox && letterbox->IsShown())
            letterbox->Update();
    }
    TTimer::End("2D_U");

    TTimer::Begin("2D_R");
    Render2d();
    TTimer::End("2D_R");
}

// The order of calls is the stacking order: later items cover earlier ones. Menu, letterbox and
// HUD come first, then the dialog and the countdown, then the black screen, with the interaction
// button and the life hint above it.
void CGamePlay::Render2d()
{
    CIrrDevice::BeginScene2D();
    if (m_pDriver)
        m_pDriver->set2DUseVertexAlpha(true);
    // Saved here and put back on both ways out, so that changes made by 2D drawing do not leak
    // into the next 3D frame.
    irr::core::CMatrix4 projection;
    if (m_pDriver)
        projection = m_pDriver->getTransform(irr::video::ETS_PROJECTION);

    if (CSpecialFXManager* fx = m_pGame ? m_pGame->GetSpecialFXManager() : nullptr)
        fx->Render2D();

    if (m_pGameMenu)
    {
        m_pGameMenu->Render();
        // The screen may have replaced or closed itself inside its own call: read it again.
        if (m_pGameMenu && m_pGameMenu->IsExit())
        {
            Resume();
            EnterGameMenu(-1, 0);
        }
    }

    CCinematicBlack* letterbox = letterboxOf(m_pGame);
    CCinematicManager* cinematics = cinematicsOf(m_pGame);
    CBlackScreen* black = m_pGame ? m_pGame->GetBlackScreen() : nullptr;
    if (letterbox && letterbox->IsShown())
    {
        if (!m_bReportPending)
            letterbox->Draw();
        // Draw can end the letterbox, so IsShown is asked again. If it just ended and the HUD's
        // fade is of kind 3, this frame is plain white and the rest of the 2D layer is skipped.
        if (m_pHUD && m_pHUD->m_nFadeKind == 3 && !letterbox->IsShown())
        {
            CIrrDevice::FillScreen(0xFFFFFFFFu);
            if (m_pDriver)
                m_pDriver->setTransform(irr::video::ETS_PROJECTION, projection);
            CIrrDevice::EndScene2D();
            return;
        }
    }
    else if (m_pHUD && m_pHUD->m_bFadeActive)
        m_pHUD->RenderBlackScreen();

    // Read after Draw, so the pad and the HUD come back in the same frame in which the letterbox
    // disappears.
    const bool letterboxShown = letterbox && letterbox->IsShown();
    const bool cinematicRuns = cinematics && cinematics->IsCinematicRun();
    const bool blackRuns = black && black->GetBackState() == 1;
    if (!letterboxShown && !m_pGameMenu && !cinematicRuns && !blackRuns)
    {
        CGameObjectManager* objects = objectsOf(m_pGame);
        CActorBase* hero = objects ? objects->m_pHero : nullptr;
        // Hint 43 hides the pad unless the hero's type is 116. With no hero the pad stays visible.
        const bool hintHidesPad =
            m_pHUD && m_pHUD->m_bHintText && m_pHUD->m_nHint == 43 && hero && hero->m_nType != 116;
        if (m_pGamePad && !hintHidesPad)
            m_pGamePad->Render();
        if (m_pHUD)
            m_pHUD->Render();
    }
    if (m_pDialog && m_pDialog->IsActive())
        m_pDialog->Render();
    // RenderReadyGO also advances the countdown, so leaving it out under a menu or the life hint
    // freezes the count instead of letting it run on unseen.
    if (m_bReadyGo && !m_pGameMenu && !m_bLifeHint)
        RenderReadyGO();
    if (black)
        black->Render();
    if (m_pHUD)
        m_pHUD->DrawInteractionButton();
    if (m_bLifeHint)
    {
        if (m_pHUD)
            m_pHUD->RenderLifeHint();
        // When the last frame is counted, the flag drops and the black screen starts opening; the
        // next frame then runs Update again unless the game is paused.
        if (--m_nLifeHintFrames <= 0)
        {
            m_bLifeHint = 0;
            if (black)
                black->EnterState(BLACK_STATE_LEVEL_OPEN, true);
        }
    }
    if (m_pDriver)
        m_pDriver->setTransform(irr::video::ETS_PROJECTION, projection);
    CIrrDevice::EndScene2D();
}

// Three frames of 20 steps each grow from 100 towards 250 percent: step 10 gives frame 97 at 175,
// step 19 gives 242, and step 20 starts frame 96 at 100 again. Steps 60 to 79 show frame 118 at
// fixed size, its y switching between 127 and 133 every two steps.
void CGamePlay::GetReadyGOFrame(int s, int& frame, int& x, int& y, int& scale)
{
    x = 240;
    y = 140;
    if (s < 20)
    {
        frame = 97;
        scale = 100 + s * 150 / 20;
    }
    else if (s < 40)
    {
        frame = 96;
        scale = 100 + (s * 150 - 3000) / 20;
    }
    else if (s < 60)
    {
        frame = 95;
        scale = 100 + (s * 150 - 6000) / 20;
    }
    else if (s < COUNTDOWN_END)
    {
        frame = 118;
        x = 190;
        y = s % 4 <= 1 ? 127 : 133;
        scale = 100;
    }
    else
    {
        frame = -1;
        scale = 100;
    }
}

void CGamePlay::RenderReadyGO()
{
    CCinematicManager* cinematics = cinematicsOf(m_pGame);
    CBlackScreen* black = m_pGame ? m_pGame->GetBlackScreen() : nullptr;
    // A cinematic or a running black screen holds the count; the current step is still drawn.
    const bool held = (cinematics && cinematics->IsCinematicRun()) || (black && black->GetBackState() == 1);
    if (!held && m_bReadyGo)
    {
        CAIManager* ai = aiOf(m_pGame);
        // Frame mode 0 counts two steps per frame, so the 80 steps take 40 frames there and 80
        // frames in mode 1.
        m_nReadyGoStep += ai && ai->GetAIFPSMode() == 0 ? 2 : 1;
    }
    int frame, x, y, scale;
    GetReadyGOFrame(m_nReadyGoStep, frame, x, y, scale);
    if (frame < 0)
    {
        m_bReadyGo = 0;
        return;
    }
    if (m_pReadyGoSprite)
        for (int i = 0; i < m_pReadyGoSprite->GetFModules(frame); ++i)
            m_pReadyGoSprite->PaintFModule(frame, i, x, y, 0, 0, 0, 255, 0, scale, scale);
}
