/*
 * Runs the game's top level: it owns the device, input, sound, sprites, strings, AI manager and
 * settings block, and drives one session object per game state. OnInitialize builds the base
 * services and enters the first state; the delayed steps add textures, the black screen, sound and
 * the AI manager's parts later. In a frame, OnMainLoop advances the current session, and when that
 * reports its end HandleExit reads the exit code, deletes the session and calls EnterState for the
 * next one. Settings live in a raw byte block that is read at the start and written by
 * SaveSetting, also during teardown. Many methods tolerate missing services, because they can run
 * before these are created or after they are freed.
 */
#include "game/flow/CGame.h"

#include "game/audio/CSongListView.h"
#include "game/audio/CVazManager.h"
#include "game/audio/VazSoundManager.h"
#include "game/camera/CGameCamera.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGameMiniGame.h"
#include "game/flow/CGamePlay.h"
#include "game/flow/CGameSelect.h"
#include "game/flow/CGameSplash.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/flow/CSettingsFile.h"
#include "game/flow/CGameMoreGarvo.h"
#include "game/flow/CGameQMLive.h"
#include "game/flow/CGameTwitter.h"
#include "game/flow/GameZOR.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"
#include "game/input/CPad.h"
#include "game/input/CTouchPad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "game/system/CDevice.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"
#include "game/system/TTimer.h"

#include "engine/os/Printer.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

// For level ids 1 to 11 the two tables undo each other: level 2 gives stage 3, and entry 3 of the
// second table gives 2 again. Entries 12 to 31 here are not listed and are therefore 0, not -1.
const int LEVELID_2_STAGEID[32] = {-1, 0, 3, 7, 4, 6, 8, 11, 16, 13, 15, 20};
// Several stages can share one level: entries 8, 9, 10 and 23 all give 6. An entry of -1 marks a
// stage without a level.
const int STATEID_2_LEVELID[40] = {1,  1,  9,  2, 4,  4, 5,  3,  6,  6,  6, 7,  7,  9,  -1, 10, 8,  8,  -1, -1,
                                   11, -1, 11, 6, -1, 7, 11, 11, 11, 11, 8, 11, -1, -1, -1, -1, -1, -1, -1, -1};

// A requested screen rotation that has not been applied yet: 3 or 4 for the two orientations, -1
// for none. ApplyFlipScreen sets it back to -1 once the flip is done.
int g_shouldDidRotate = -1;
CGame* CGame::s_pGame = nullptr;

namespace
{
// Sound engine step used around pauses and every frame, in seconds.
constexpr float kSoundStep = 0.066f;
constexpr float kSoundPauseStep = 1.0f / 15.0f;

// Relies on the four hand-over states having consecutive values, as does the exit handling of the
// front end.
bool isHandOverState(int state)
{
    return state >= GAMESTATE_ZOR && state <= GAMESTATE_MOREGARVO;
}

// Sprite bank options by table index: (drawn at screen scale, positions follow the screen scale).
void spriteOptions(int index, bool& optionA, bool& optionB)
{
    if (index == 7 || index == 44 || index == 45)
        optionA = optionB = false;
    else if (index == 9 || (index >= 12 && index <= 32))
        optionA = false, optionB = true;
    else
        optionA = optionB = true;
}
} // namespace

// Registers the instance and nothing more; the services are created in OnInitialize.
CGame::CGame()
{
    s_pGame = this;
}

CGame::~CGame()
{
    // The global pointer is cleared after the teardown, so destructors that go through it still
    // find the game.
    OnDestroy();
    if (s_pGame == this)
        s_pGame = nullptr;
}

// --- life cycle --------------------------------------------------------------------------------------------------

void CGame::OnInitialize()
{
    // The order counts. The device comes first because LoadArchive mounts the archives through it;
    // the stage records must exist before GetSetting, which copies saved results into them; and
    // the settings must be read before the string manager, which takes its language from them.
    m_pIrrDevice = GAME_NEW CIrrDevice();
    std::memset(m_Setting, 0, sizeof m_Setting);
    for (ASprite*& sprite : m_pSprite)
        sprite = nullptr;
    m_pDevice = GAME_NEW CDevice(this);
    LoadArchive();
    CreateStageRecords();
    m_pAIManager = GAME_NEW CAIManager(this);
    m_pPad = GAME_NEW CPad();
    m_pTouchPad = GAME_NEW CTouchPad(m_pPad);
    m_pMouseEventManager = GAME_NEW CMouseEventManager();
    GetSetting();

    m_pStringManager = GAME_NEW StringManager(GetSettingInt(SETTING_LANGUAGE));
    m_pStringManager->LoadString(GetSettingInt(SETTING_LANGUAGE));
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
        m_pStringManager->LoadString(language);
    m_pStringManager->RefreshPacks(1);

    m_nFramePeriod = m_pDevice->GetFrameClass() == 2 ? 30 : 60;
    // Comes last because entering a state also starts its session, which may use the services
    // created above.
    EnterState(m_nCurrentState, 0, 0);
}

void CGame::OnInitializeDelayInGameSplashStep1()
{
    CreateStageRecords();
}

// Fills empty slots only, so calling it again from the splash step keeps the records and what they
// hold.
void CGame::CreateStageRecords()
{
    for (int*& record : m_pStageResult)
        if (!record)
            record = GAME_NEW int[STAGE_RESULT_INTS];
    for (int*& record : m_pStageTotal)
        if (!record)
            record = GAME_NEW int[STAGE_TOTAL_INTS];
}

void CGame::OnInitializeDelayInGameSplashStep2()
{
    m_pShadowTexture = m_pIrrDevice ? m_pIrrDevice->LoadTexture("Sprites/s.tga") : nullptr;
    // Kept when it already exists, so the step can run again without making a second one.
    if (!m_pBlackScreen)
    {
        m_pBlackScreen = GAME_NEW CBlackScreen(this);
        m_pBlackScreen->Initialize();
    }
    for (int i = 0; i < RIM_TEXTURE_COUNT; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "sfx/rim%d.tga", i);
        m_pRimTexture[i] = m_pIrrDevice ? m_pIrrDevice->LoadTexture(name) : nullptr;
    }
}

void CGame::OnInitializeDelayInGameSplashStep2_1()
{
    // The sound is set up once; a later call returns here.
    if (m_pVazManager)
        return;
    m_pVazManager = GAME_NEW CVazManager();
    m_pVazManager->SetSoundSwitch(GetSettingInt(SETTING_SOUND_ON) != 0);
    m_pVazManager->Init();
    // The settings hold volumes as percentages and the engine takes fractions, so a stored 40
    // becomes 0.4.
    m_pVazManager->SetMasterVolume(GetSettingInt(SETTING_MASTER_VOLUME) / 100.0f);
    m_pVazManager->SetMusicVolume(GetSettingInt(SETTING_MUSIC_VOLUME) / 100.0f);
    m_pVazManager->SetSoundVolume(GetSettingInt(SETTING_SOUND_VOLUME) / 100.0f);
    m_pVazSoundManager = GAME_NEW VazSoundManager();
    m_pVazSoundManager->SetVazEngine(m_pVazManager->GetEngine());
    // The player's own music is paused only when the game's music could be heard: with the music
    // or the master volume at 0 it plays on.
    if (m_pVazSoundManager->Ipod_IsPlaying() && m_pVazManager->GetMusicVolume() != 0 &&
        m_pVazManager->GetMasterVolume() != 0)
        m_pVazSoundManager->Ipod_Pause();
    // Raised last, because OnMainLoop, Pause and Resume use the sound manager without a null test
    // once this is set.
    m_bSoundReady = true;
}

void CGame::OnInitializeDelayInGameSplashStep3()
{
    if (m_pAIManager)
        m_pAIManager->InitializeAIManagerByStep();
}

// Notes that this frame drew no new picture, then asks the registered callback to keep the last
// one. False means there is no callback or that it declined. OnMainLoop raises the flag again at
// the start of a frame.
bool CGame::KeepLastPicture()
{
    m_bFramePictureDrawn = false;
    return m_pPictureKeeper && m_pPictureKeeper(m_pPictureKeeperContext);
}

void CGame::OnMainLoop()
{
    // Remembered because HandleExit can change the current state in mid-frame, while the session
    // and the scene handling below belong to the state the frame began with.
    const int stateBefore = m_nCurrentState;
    m_bFramePictureDrawn = true;
    if (m_bSoundReady && !isHandOverState(stateBefore))
    {
        TTimer::Begin("main1");
        m_pVazManager->Update(kSoundStep);
        TTimer::Begin("main");
    }

    CHQGameWndSession* session = GetSession(stateBefore);
    // The scene is framed only around frames that neither start nor end in a hand-over state: a frame that enters
    // one must still end the scene it began, and a frame that leaves one must not end a scene it never began.
    const bool sceneBegun = !isHandOverState(stateBefore);
    if (sceneBegun && m_pIrrDevice)
        m_pIrrDevice->BeginScene();

    if (session)
    {
        // A loading session does one step of its loading in a frame and cannot end in that frame.
        if (session->IsLoading())
        {
            session->LoadingLoop();
        }
        else
        {
            TTimer::End("main1");
            TTimer::Begin("main2");
            bool done = session->MainRenderLoop();
            TTimer::End("main2");
            TTimer::Begin("main3");
            // The session may be deleted in here, so the pointer must not be used after this call.
            if (done)
                HandleExit(stateBefore, session);
        }
    }

    // A frame that ends in a hand-over state stops here: input is not cleared, and the frame does
    // not count toward the next flip check.
    if (isHandOverState(m_nCurrentState))
    {
        if (sceneBegun && m_pIrrDevice)
            m_pIrrDevice->EndScene();
        return;
    }

    if (sceneBegun)
    {
        if (m_bDebugOverlay && m_pIrrDevice)
        {
            m_pIrrDevice->BeginScene2D();
            TTimer::Begin("DB");
            RenderDebugInfo();
            TTimer::End("DB");
            m_pIrrDevice->EndScene2D();
        }
        TTimer::Begin("end");
        if (m_pIrrDevice)
            m_pIrrDevice->EndScene();
        TTimer::End("end");
    }
    if (m_pPad && m_pPad->IsKeyPressed(KEY_DEBUG_OVERLAY))
        m_bDebugOverlay = !m_bDebugOverlay;
    // Touch input is cleared at the end of the frame, after the session has had its chance to read
    // it.
    if (m_pMouseEventManager)
        m_pMouseEventManager->Clear();
    if (m_pTouchPad)
        m_pTouchPad->Clear();
    TTimer::End("main3");
    TTimer::End("main");

    // The old value is compared before it is raised. Counting from 1, the sixth frame finds 6,
    // applies the flip and starts again at 1, so a pending flip is looked at once in six frames.
    if (m_nFlipFrameCounter++ >= 6)
    {
        ApplyPendingFlip();
        m_nFlipFrameCounter = 1;
    }
}

// Values other than 3 and 4 leave the screen as it is.
void CGame::ApplyPendingFlip()
{
    if (g_shouldDidRotate == 3)
        ApplyFlipScreen(false);
    else if (g_shouldDidRotate == 4)
        ApplyFlipScreen(true);
}

// Returns the address of the slot rather than the session, so that EnterState and DeleteSession
// can change it.
CHQGameWndSession** CGame::SessionSlot(int state)
{
    // One slot per state, in the order 9, 3, 2, 1, 5, 6, 7, 8; no slot for any other value.
    static const int kOrder[8] = {GAMESTATE_MINIGAME, GAMESTATE_SPLASH,  GAMESTATE_GAMEPLAY, GAMESTATE_FRONTEND,
                                  GAMESTATE_ZOR,      GAMESTATE_TWITTER, GAMESTATE_QMLIVE,   GAMESTATE_MOREGARVO};
    for (int i = 0; i < 8; ++i)
        if (kOrder[i] == state)
            return &m_pSessions[i];
    return nullptr;
}

CHQGameWndSession* CGame::GetSession(int state)
{
    CHQGameWndSession** slot = SessionSlot(state);
    return slot ? *slot : nullptr;
}

CGamePlay* CGame::GetGamePlay()
{
    // The cast holds because EnterState puts nothing but a CGamePlay in this slot. The result is
    // null while no play session exists.
    return static_cast<CGamePlay*>(GetSession(GAMESTATE_GAMEPLAY));
}

CGamePad* CGame::GetGamePad()
{
    CGamePlay* play = GetGamePlay();
    return play ? play->GetGamePad() : nullptr;
}

void CGame::DeleteSession(int state)
{
    if (CHQGameWndSession** slot = SessionSlot(state))
    {
        delete *slot;
        *slot = nullptr;
    }
}

// Creates and starts the session of a state. A session still in the slot would be overwritten
// without being freed, so callers delete the old one first. The meaning of kind depends on the
// state: for the front end it picks the menu to open, for the mini-game it picks the game.
void CGame::EnterState(int state, int kind, int flag)
{
    m_nCurrentState = state;
    m_nStateKind = kind;
    CHQGameWndSession* session = nullptr;
    switch (state)
    {
    case GAMESTATE_FRONTEND:
        session = GAME_NEW CGameSelect();
        break;
    case GAMESTATE_GAMEPLAY:
        session = GAME_NEW CGamePlay();
        break;
    case GAMESTATE_SPLASH:
        session = GAME_NEW CGameSplash();
        break;
    case GAMESTATE_ZOR:
        session = GAME_NEW GameZOR();
        break;
    case GAMESTATE_TWITTER:
        session = GAME_NEW CGameTwitter();
        break;
    case GAMESTATE_QMLIVE:
        session = GAME_NEW CGameQMLive();
        break;
    case GAMESTATE_MOREGARVO:
        session = GAME_NEW CGameMoreGarvo();
        break;
    case GAMESTATE_MINIGAME:
        // Kinds 2 and 3 pass through and others become 1. Exit 5 of the front end, for example,
        // arrives as kind 4 and opens game 1.
        session = GAME_NEW CGameMiniGame(kind == 2 || kind == 3 ? kind : 1);
        break;
    default:
        return; // only the state is stored
    }
    // In its slot before it starts: a session that looks itself up while starting finds itself.
    *SessionSlot(state) = session;
    session->StartSession();

    switch (state)
    {
    case GAMESTATE_FRONTEND:
        // Kind 1 comes from a mini-game left with code 2, kinds 6 and 8 from the Twitter and
        // MoreGarvo states; other kinds open no particular menu.
        if (kind == 1)
            static_cast<CGameSelect*>(session)->EnterMenu(6, -1);
        else if (kind == 6 || kind == 8)
            static_cast<CGameSelect*>(session)->EnterMenu(5, 0);
        break;
    case GAMESTATE_SPLASH:
        // Applied right away here instead of waiting for the main loop's six-frame check.
        ApplyPendingFlip();
        break;
    case GAMESTATE_MINIGAME:
    {
        CGameMiniGame* miniGame = static_cast<CGameMiniGame*>(session);
        CGameObjectManager* objects = m_pAIManager ? m_pAIManager->GetGameObjectManager() : nullptr;
        // The front end's exit sets this flag to 0 first, so a mini-game started from the menu
        // gets 0, while one reached from a level gets what the object manager holds.
        miniGame->SetStoryFlag(objects ? objects->GetStoryFlag() : 0);
        miniGame->SetNewLevelReached(flag != 0);
        break;
    }
    default:
        break;
    }
}

void CGame::HandleExit(int state, CHQGameWndSession* session)
{
    // Read first, because the branches below delete the session before they enter the next state.
    const int code = session->GetExitCode();
    CGameObjectManager* objects = m_pAIManager ? m_pAIManager->GetGameObjectManager() : nullptr;
    switch (state)
    {
    case GAMESTATE_FRONTEND:
    {
        if (objects)
            objects->SetStoryFlag(0);
        static const int kMiniGameKinds[] = {1, 2, 3, 4}; // exits 2 to 5
        if (code == 1)
        {
            DeleteSession(state);
            EnterState(GAMESTATE_GAMEPLAY, 0, 0);
        }
        else if (code >= 2 && code <= 5)
        {
            DeleteSession(state);
            EnterState(GAMESTATE_MINIGAME, kMiniGameKinds[code - 2], 0);
        }
        else if (code >= 6 && code <= 9)
        {
            DeleteSession(state);
            // Exits 6 to 9 map onto the four hand-over states in the order of their enum values,
            // so reordering those values would send an exit to the wrong state.
            EnterState(GAMESTATE_ZOR + (code - 6), 0, 0);
        }
        break;
    }
    case GAMESTATE_GAMEPLAY:
        if (code == 1)
        {
            DeleteSession(state);
            EnterState(GAMESTATE_FRONTEND, 0, 0);
        }
        else if (code == 10)
        {
            // Exit 10 leads from a level to a mini-game. The stage and entry to play afterwards
            // are stored before the play session is deleted.
            CGameObject_Application* application = objects ? objects->GetApplication() : nullptr;
            if (application)
                SetStageToPlay(application->GetLoadSceneStage(), application->GetLoadSceneEntry());
            DeleteSession(state);
            // Raises the mini-game level by one up to the highest allowed. With a highest of 3, a
            // stored 2 becomes 3, is saved and counts as newly reached; a stored 3 would become 4,
            // is held at 3 and does not.
            int level = GetSettingInt(SETTING_MINIGAME_LEVEL) + 1;
            const int highest = GetSettingInt(SETTING_MINIGAME_LEVEL_MAX);
            bool newLevelReached = false;
            if (level > highest)
            {
                level = highest;
                SetSettingInt(SETTING_MINIGAME_LEVEL, level);
            }
            else
            {
                SetSettingInt(SETTING_MINIGAME_LEVEL, level);
                SaveSetting();
                newLevelReached = true;
            }
            // The counter chooses the next mini-game and widens its cycle with the level. At level
            // 1 it stays at 2, at level 2 it alternates between 2 and 3, and at level 3 it runs 2,
            // 3, 4, where EnterState turns the 4 into game 1.
            if (m_nMiniGameCounter >= level + 2)
                m_nMiniGameCounter = 2;
            EnterState(GAMESTATE_MINIGAME, m_nMiniGameCounter, newLevelReached ? 1 : 0);
            ++m_nMiniGameCounter;
        }
        break;
    case GAMESTATE_SPLASH:
        if (code == 1)
        {
            DeleteSession(state);
            EnterState(GAMESTATE_FRONTEND, 0, 0);
        }
        break;
    // Whatever code these sessions report, the front end follows.
    case GAMESTATE_ZOR:
    case GAMESTATE_QMLIVE:
        DeleteSession(state);
        EnterState(GAMESTATE_FRONTEND, 0, 0);
        break;
    case GAMESTATE_TWITTER:
        DeleteSession(state);
        // Kind 6, like kind 8 below, makes the front end open menu 5 instead of its normal start.
        EnterState(GAMESTATE_FRONTEND, 6, 0);
        break;
    case GAMESTATE_MOREGARVO:
        DeleteSession(state);
        EnterState(GAMESTATE_FRONTEND, 8, 0);
        break;
    case GAMESTATE_MINIGAME:
    {
        // Must be taken before the session is deleted; exit 12 uses it as the kind of the next
        // mini-game.
        const int argument = session->GetExitArgument();
        DeleteSession(state);
        if (code == 1)
        {
            if (objects)
                objects->SetStoryFlag(0);
            // Set before EnterState, because the new play session already starts inside that call.
            m_nCheckpointResumeMode = 2;
            EnterState(GAMESTATE_GAMEPLAY, 0, 0);
        }
        else if (code == 2)
            EnterState(GAMESTATE_FRONTEND, 1, 0);
        else if (code == 12)
            EnterState(GAMESTATE_MINIGAME, argument, 0);
        else
        {
            // 11, and any code the mini-game should not report: back to the front end rather than no session.
            if (code != 11)
                irr::os::Printer::log("unexpected mini-game exit code, returning to the front end", irr::ELL_WARNING);
            EnterState(GAMESTATE_FRONTEND, 0, 0);
        }
        break;
    }
    default:
        break;
    }
}

void CGame::Pause()
{
    // The flag is set even when the sound is not ready, so the pause is recorded in both cases.
    m_bPaused = true;
    if (!m_bSoundReady)
        return;
    m_pVazManager->PauseCurMusic(0.0f);
    m_pVazManager->PauseSound();
    // An extra update right after the pause calls, so they do not have to wait for the one in the
    // main loop.
    m_pVazManager->Update(kSoundPauseStep);
    CGamePlay* play = GetGamePlay();
    if (play && play->GetHUD() && m_pVazSoundManager)
        play->GetHUD()->SetUserMusicFlag(m_pVazSoundManager->Ipod_IsPlaying());
}

// Chooses what follows an interruption. A level being played does not run on but opens its pause
// menu; an open menu gets its sounds back; a mini-game opens a menu of its own or resumes; in
// other cases sound and music simply go on.
void CGame::Resume()
{
    m_bPaused = false;
    if (!m_bSoundReady)
        return;
    CGamePlay* play = GetGamePlay();
    CGameMiniGame* miniGame = static_cast<CGameMiniGame*>(GetSession(GAMESTATE_MINIGAME));
    CGameObjectManager* objects = m_pAIManager ? m_pAIManager->GetGameObjectManager() : nullptr;
    CCinematicManager* cinematics = m_pAIManager ? m_pAIManager->GetCinematicManager() : nullptr;
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;

    // Loading, a running main cinematic and a scene load within a cinematic rule out the pause
    // menu. These cases fall through to the last branch, which only resumes the audio.
    if (play && !play->IsLoading() && !play->HasGameMenu() && !(cinematics && cinematics->IsCinematicRun()) &&
        !(objects && objects->IsLoading()) && !(camera && camera->GetLoadSceneInCinematic()))
    {
        play->Pause();
        play->EnterGameMenu(2, 0);
        // Drops pad input held from before the interruption, so the hero does not act on it later.
        if (CGamePad* pad = GetGamePad())
            pad->Clean();
    }
    else if (play && play->HasGameMenu())
    {
        // The music returns under an open menu only if the menu's flag asks for it, but sound
        // effects return in either case.
        if (play->GetGameMenuMusicFlag())
            m_pVazManager->ResumeCurMusic(0.0f);
        m_pVazManager->ResumeSound();
    }
    else if (m_nCurrentState == GAMESTATE_MINIGAME && miniGame)
    {
        // In mini-game states 0 and 1 no menu is opened; there the mini-game resumes only when its
        // menu type is -1.
        if (!miniGame->HasGameMenu() && miniGame->GetMiniGameState() != 0 && miniGame->GetMiniGameState() != 1)
        {
            miniGame->Pause();
            miniGame->EnterGameMenu(16, 0);
            m_pVazManager->ResumeSound();
        }
        else if (miniGame->GetGameMenuType() == -1)
        {
            miniGame->Resume();
            m_pVazManager->ResumeCurMusic(0.0f);
        }
    }
    else
    {
        m_pVazManager->ResumeSound();
        m_pVazManager->ResumeCurMusic(0.0f);
    }
    m_pVazManager->Update(kSoundPauseStep);
    if (play && play->GetHUD() && m_pVazSoundManager)
        play->GetHUD()->SetUserMusicFlag(m_pVazSoundManager->Ipod_IsPlaying());
}

// Applies a requested rotation and clears the request. While the hero holds something and no menu
// is open it returns early with the request intact, so the main loop tries again later.
void CGame::ApplyFlipScreen(bool toOrientation4)
{
    if (m_nCurrentState == GAMESTATE_GAMEPLAY)
    {
        CGamePlay* play = GetGamePlay();
        CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
        CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
        if (!(play && play->HasGameMenu()) && hero && hero->IsHoldingSomething())
            return; // stays pending
    }
    if (g_shouldDidRotate == -1)
        return;
    // Orientation states 1 and 2 belong to the pause menu, 0 and 3 to normal running. The flip
    // changes the side and keeps the group: toward orientation 4, state 1 becomes 2 and state 0
    // becomes 3.
    const bool inPauseMenu = m_nOrientationState == 1 || m_nOrientationState == 2;
    if (toOrientation4)
    {
        // The song list is told only when the side really changes, so repeating a request for the
        // current side does not rotate it again.
        if (m_nFlipFlag != 0)
            CSongListView::ChangeOrientation(false);
        m_nFlipFlag = 0;
        m_nOrientationState = inPauseMenu ? 2 : 3;
        if (m_pIrrDevice)
            m_pIrrDevice->SetOrientation(1);
    }
    else
    {
        if (m_nFlipFlag != 1)
            CSongListView::ChangeOrientation(true);
        m_nFlipFlag = 1;
        m_nOrientationState = inPauseMenu ? 1 : 0;
        if (m_pIrrDevice)
            m_pIrrDevice->SetOrientation(3);
    }
    g_shouldDidRotate = -1;
}

void CGame::OnDestroy()
{
    // The destructor calls this too, so a game already shut down explicitly must not be torn down
    // twice.
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    // Only a game that was initialised has settings worth keeping.
    if (m_pIrrDevice)
        SaveSetting();
    // Freed after the save above, because SaveSetting copies the result records into the block.
    for (int*& record : m_pStageTotal)
    {
        delete[] record;
        record = nullptr;
    }
    for (int*& record : m_pStageResult)
    {
        delete[] record;
        record = nullptr;
    }
    if (m_pIrrDevice)
    {
        // Textures go back through the device, so this has to happen before the device is deleted
        // further down.
        m_pIrrDevice->ReleaseTexture(m_pShadowTexture);
        for (irr::video::ITexture*& texture : m_pRimTexture)
            m_pIrrDevice->ReleaseTexture(texture);
    }
    m_pShadowTexture = nullptr;
    for (irr::video::ITexture*& texture : m_pRimTexture)
        texture = nullptr;
    // Sessions are deleted before the AI manager, the strings and the device. Pointers are set to
    // null as their objects go, so later destructors that ask the game for a service get null
    // instead of a freed object.
    DeleteSession(GAMESTATE_FRONTEND);
    DeleteSession(GAMESTATE_ZOR);
    DeleteSession(GAMESTATE_QMLIVE);
    delete m_pPad;
    m_pPad = nullptr;
    delete m_pTouchPad;
    m_pTouchPad = nullptr;
    delete m_pBlackScreen;
    m_pBlackScreen = nullptr;
    DeleteSession(GAMESTATE_GAMEPLAY);
    DeleteSession(GAMESTATE_SPLASH);
    DeleteSession(GAMESTATE_MINIGAME);
    DeleteSession(GAMESTATE_TWITTER);
    DeleteSession(GAMESTATE_MOREGARVO);
    delete m_pAIManager;
    m_pAIManager = nullptr;
    delete m_pSpecialFXManager;
    m_pSpecialFXManager = nullptr;
    delete m_pStringManager;
    m_pStringManager = nullptr;
    for (ASprite*& sprite : m_pSprite)
    {
        // Sprites are reference counted: the game gives up its reference and does not delete them
        // directly.
        if (sprite)
            sprite->drop();
        sprite = nullptr;
    }
    delete m_pIrrDevice;
    m_pIrrDevice = nullptr;
    delete m_pDevice;
    m_pDevice = nullptr;
    // Goes before the sound manager whose engine it was given.
    delete m_pVazSoundManager;
    m_pVazSoundManager = nullptr;
    delete m_pVazManager;
    m_pVazManager = nullptr;
    m_bSoundReady = false;
    delete m_pMouseEventManager;
    m_pMouseEventManager = nullptr;
    CAchievementManager::Destroy();
}

// --- settings ----------------------------------------------------------------------------------------------------

int CGame::GetSettingInt(int offset) const
{
    // The four bytes must lie inside the block; otherwise the read gives 0 and the matching write
    // does nothing.
    if (offset < 0 || offset + 4 > SETTING_BLOCK_SIZE)
        return 0;
    const unsigned char* p = m_Setting + offset;
    // Assembles the value from the lowest byte up, whatever the machine's byte order: bytes 44, 1,
    // 0, 0 give 300. The top byte is cast to unsigned so that shifting it into the sign bit stays
    // well defined.
    return static_cast<int>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24));
}

void CGame::SetSettingInt(int offset, int value)
{
    if (offset < 0 || offset + 4 > SETTING_BLOCK_SIZE)
        return;
    unsigned char* p = m_Setting + offset;
    // Split as an unsigned value, so negative numbers survive the round trip: -1 is stored as four
    // bytes of 255.
    const unsigned v = static_cast<unsigned>(value);
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
    p[2] = (v >> 16) & 0xFF;
    p[3] = (v >> 24) & 0xFF;
}

unsigned char CGame::GetSettingByte(int offset) const
{
    // An offset outside the block reads as 0.
    return offset >= 0 && offset < SETTING_BLOCK_SIZE ? m_Setting[offset] : 0;
}

void CGame::SetSettingByte(int offset, unsigned char value)
{
    if (offset >= 0 && offset < SETTING_BLOCK_SIZE)
        m_Setting[offset] = value;
}

void CGame::SetDefaultSettings()
{
    // The furthest level comes from the difficulty the block held before the defaults: 0 in a zeroed block.
    const int before = GetSettingInt(SETTING_DIFFICULTY);
    // Only the fields named here are set; others, such as the language, keep what the block holds.
    SetSettingInt(SETTING_LIVES, 2);
    SetSettingInt(SETTING_CURRENT_STAGE, 0);
    SetSettingInt(SETTING_COINS, 0);
    SetSettingInt(SETTING_HUNDRED, 100);
    SetSettingInt(SETTING_SOUND_ON, 1);
    SetSettingInt(SETTING_MINIGAME_LEVEL_MAX, 3);
    std::memset(m_Setting + SETTING_GIFT_FLAGS, 0, GIFT_FLAG_COUNT);
    SetSettingInt(SETTING_MASTER_VOLUME, 100);
    SetSettingInt(SETTING_CONTROL_TYPE, 1);
    SetSettingInt(SETTING_DIFFICULTY, 1);
    SetSettingInt(SETTING_FURTHEST_LEVEL, before >= 0 && before < DIFFICULTY_COUNT
                                              ? GetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4 * before)
                                              : 0);
    SetSettingInt(SETTING_LANGUAGE_FOLLOWS_SYSTEM, 1);
    SetSettingByte(SETTING_MAIN_MENU_FLAG, 1);
    SetSettingByte(SETTING_BOSS2_FLAG, 0);
    // Volumes are percentages from 0 to 100.
    SetSettingInt(SETTING_MUSIC_VOLUME, 40);
    SetSettingInt(SETTING_SOUND_VOLUME, 70);
}

void CGame::ValidateSettings()
{
    // A file with the right tag is trusted, except for values that index tables: those fall back to their default.
    struct SRange
    {
        int offset;
        int low, high;
        int fallback;
        const char* name;
    };
    // The limits follow the tables these values index: 39 is the last entry of the 40 stage
    // entries, and 11 is the last level with a listed stage. A stored stage of 40 would thus be
    // logged and replaced by 0.
    static const SRange kRanges[] = {
        {SETTING_LANGUAGE, 0, LANGUAGE_COUNT - 1, 0, "language"},
        {SETTING_DIFFICULTY, 0, DIFFICULTY_COUNT - 1, 1, "difficulty"},
        {SETTING_CONTROL_TYPE, 0, 1, 1, "control type"},
        {SETTING_CURRENT_STAGE, 0, 39, 0, "current stage"},
        {SETTING_FURTHEST_LEVEL, 0, 11, 0, "furthest level"},
        {SETTING_FURTHEST_LEVEL_BY_DIFFICULTY, 0, 11, 0, "furthest level (difficulty 0)"},
        {SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4, 0, 11, 0, "furthest level (difficulty 1)"},
        {SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 8, 0, 11, 0, "furthest level (difficulty 2)"},
    };
    for (const SRange& range : kRanges)
    {
        const int value = GetSettingInt(range.offset);
        if (value < range.low || value > range.high)
        {
            char message[128];
            std::snprintf(message, sizeof message, "settings: %s %d out of range, using %d", range.name, value,
                          range.fallback);
            irr::os::Printer::log(message, irr::ELL_WARNING);
            SetSettingInt(range.offset, range.fallback);
        }
    }
}

void CGame::GetSetting()
{
    if (CSettingsFile::Read(m_Setting, SETTING_BLOCK_SIZE))
    {
        // Runs before the values are used, so the string manager and the stage lookup get indexes
        // within range.
        ValidateSettings();
        // The results lie in the block one stage after another, at STAGE_RESULT_INTS * 4 bytes
        // each. They are copied as raw ints in the machine's own byte order, as SaveSetting writes
        // them.
        for (int stage = 0; stage < STAGE_RECORD_COUNT; ++stage)
            if (m_pStageResult[stage])
                std::memcpy(m_pStageResult[stage], m_Setting + SETTING_STAGE_RESULTS + stage * STAGE_RESULT_INTS * 4,
                            STAGE_RESULT_INTS * 4);
    }
    else
    {
        SetDefaultSettings();
    }
    // Coins, lives and the stage to resume stay as the block keeps them: the three "for loading" values are never
    // written, and copying them over would zero coins and lives at every start.
    m_nStageToPlay = GetSettingInt(SETTING_CURRENT_STAGE);
}

void CGame::SaveSetting()
{
    // The block takes the stage results and the per-difficulty progress only with a save that went through; a failed
    // save leaves it as it was.
    unsigned char saved[SETTING_BLOCK_SIZE];
    // A full copy of the block, to be put back if the write fails.
    std::memcpy(saved, m_Setting, sizeof saved);
    for (int stage = 0; stage < STAGE_RECORD_COUNT; ++stage)
        if (m_pStageResult[stage])
            std::memcpy(m_Setting + SETTING_STAGE_RESULTS + stage * STAGE_RESULT_INTS * 4, m_pStageResult[stage],
                        STAGE_RESULT_INTS * 4);
    // Files the furthest level under the current difficulty: with difficulty 2 and level 7, the
    // third entry, 8 bytes into the list, becomes 7.
    const int difficulty = GetSettingInt(SETTING_DIFFICULTY);
    if (difficulty >= 0 && difficulty < DIFFICULTY_COUNT)
        SetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4 * difficulty, GetSettingInt(SETTING_FURTHEST_LEVEL));
    if (!CSettingsFile::Write(m_Setting, SETTING_BLOCK_SIZE))
        std::memcpy(m_Setting, saved, sizeof saved);
}

// Starts a new game within the current settings: difficulty, volumes and language stay as they
// are. Nothing is written to disk here; that takes a SaveSetting call.
void CGame::ResetSetting()
{
    SetSettingInt(SETTING_LIVES, 2);
    SetSettingInt(SETTING_HUNDRED, 100);
    SetSettingInt(SETTING_SOUND_ON, 1);
    SetSettingInt(SETTING_CURRENT_STAGE, 0);
    SetSettingInt(SETTING_COINS, 0);
    SetSettingInt(SETTING_MINIGAME_LEVEL_MAX, 3);
    std::memset(m_Setting + SETTING_GIFT_FLAGS, 0, GIFT_FLAG_COUNT);
    // The furthest level returns to the one recorded for this difficulty, so a new game keeps the
    // levels already reached. An invalid difficulty leaves the field alone.
    const int difficulty = GetSettingInt(SETTING_DIFFICULTY);
    if (difficulty >= 0 && difficulty < DIFFICULTY_COUNT)
        SetSettingInt(SETTING_FURTHEST_LEVEL, GetSettingInt(SETTING_FURTHEST_LEVEL_BY_DIFFICULTY + 4 * difficulty));
}

// --- resources ---------------------------------------------------------------------------------------------------

void CGame::LoadArchive()
{
    if (!m_pIrrDevice)
        return;
    struct SArchive
    {
        const char* name;
        bool ignorePaths;
    };
    static const SArchive kArchives[] = {{"sfx.bar", false},  {"sprite.bar", false}, {"garvostrings.bar", true},
                                         {"data.bar", false}, {"data2.bar", false},  {"sound.bar", false}};
    // An archive that cannot be mounted is logged and the others are still tried.
    for (const SArchive& archive : kArchives)
        if (!m_pIrrDevice->AddZipFileArchive(archive.name, true, archive.ignorePaths))
            irr::os::Printer::log("cannot mount archive", archive.name, irr::ELL_ERROR);
}

// Loads the sprite on first use, so callers need no separate LoadSprite. Null means an index
// outside the table.
ASprite* CGame::GetSprite(int index)
{
    LoadSprite(index);
    return index >= 0 && index < SPRITE_COUNT ? m_pSprite[index] : nullptr;
}

void CGame::LoadSprite(int index)
{
    // A sprite already loaded is kept, so repeated calls cost nothing.
    if (index < 0 || index >= SPRITE_COUNT || m_pSprite[index])
        return;
    bool optionA = true, optionB = true;
    spriteOptions(index, optionA, optionB);
    m_pSprite[index] = GAME_NEW ASprite(index, optionA, optionB);
}

void CGame::UnLoadSprite(int index)
{
    if (index < 0 || index >= SPRITE_COUNT)
        return;
    if (m_pSprite[index])
        m_pSprite[index]->drop();
    m_pSprite[index] = nullptr;
    // The font with the same index goes too, even when the sprite itself was not loaded.
    if (m_pStringManager)
        m_pStringManager->UnLoadFont(index);
}

void CGame::Release2DData()
{
    if (m_pStringManager)
        m_pStringManager->FreeAllFontRes();
    for (int index : {0, 2, 3, 6, 7, 8, 9, 10, 11})
        UnLoadSprite(index);
}

// A smaller release than Release2DData: sprites 0, 2 and 8 stay loaded, and the fonts are not
// freed as a whole.
void CGame::Reset2DData()
{
    for (int index : {3, 6, 7, 9, 10, 11})
        UnLoadSprite(index);
}

void CGame::LoadSFX()
{
    delete m_pSpecialFXManager;
    m_pSpecialFXManager = GAME_NEW CSpecialFXManager(this);
    m_pSpecialFXManager->Load();
    m_pSpecialFXManager->SetFPS();
    // The AI manager receives the new effects manager only after it has loaded and set its frame
    // rate.
    if (m_pAIManager)
        m_pAIManager->SetSpecialFXManager(m_pSpecialFXManager);
}

void CGame::ReleaseSFX()
{
    // Unhooked before the delete, so the AI manager is not left with a pointer to a freed object.
    if (m_pAIManager)
        m_pAIManager->SetSpecialFXManager(nullptr);
    delete m_pSpecialFXManager;
    m_pSpecialFXManager = nullptr;
}

void CGame::UnLoadSFXSound()
{
    if (!m_pVazManager)
        return;
    for (int i = 0; i < 2; ++i)
    {
        m_pVazManager->UnLoadSound(0, 0);
        m_pVazManager->Update(kSoundPauseStep);
    }
}

// Null for an index out of range, and also before the splash step has loaded the textures.
irr::video::ITexture* CGame::GetRimTextrue(int index)
{
    return index >= 0 && index < RIM_TEXTURE_COUNT ? m_pRimTexture[index] : nullptr;
}

// --- queries -----------------------------------------------------------------------------------------------------

bool CGame::IsKeyHold(int key)
{
    return m_pPad && m_pPad->IsKeyHold(key);
}

bool CGame::IsKeyPressed(int key)
{
    return m_pPad && m_pPad->IsKeyPressed(key);
}

void CGame::ClearKeyPress()
{
    if (m_pPad)
        m_pPad->ClearKeyPress();
}

// Marks a setting as met: a 0 becomes 1, and a value already different from 0 is kept.
void CGame::Meet(int offset)
{
    if (GetSettingInt(offset) == 0)
        SetSettingInt(offset, 1);
}

void CGame::DrawBlackSrceen()
{
    if (m_pIrrDevice)
        m_pIrrDevice->Draw2DRectangle(0xFF000000u, 0, 0, 480, 320);
}

void CGame::RenderDebugInfo()
{
    // Emptied first because the lines below append to it. Each append is limited to the room left
    // minus one character for the terminator, so a long timer list is cut off instead of
    // overrunning the buffer.
    m_DebugText[0] = '\0';
    m_DebugTextW[0] = L'\0';
    char line[256];
    std::snprintf(line, sizeof line, "X:%d\tY:%d\n", m_pMouseEventManager ? m_pMouseEventManager->x : 0,
                  m_pMouseEventManager ? m_pMouseEventManager->y : 0);
    std::strncat(m_DebugText, line, sizeof m_DebugText - std::strlen(m_DebugText) - 1);
    const int fps = m_pIrrDevice ? m_pIrrDevice->GetFPS() : 0;
    const int primitives = m_pIrrDevice ? m_pIrrDevice->GetPrimitiveCountDrawn() : 0;
    std::snprintf(line, sizeof line, "%s%d\t%s%d\n", "F:", fps, "T:", primitives);
    std::strncat(m_DebugText, line, sizeof m_DebugText - std::strlen(m_DebugText) - 1);
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
    if (hero && hero->GetActorType() == 174 && m_pDevice)
    {
        std::snprintf(line, sizeof line, "A:%f\n", m_pDevice->GetAngleY());
        std::strncat(m_DebugText, line, sizeof m_DebugText - std::strlen(m_DebugText) - 1);
    }
    std::strncat(m_DebugText, " ", sizeof m_DebugText - std::strlen(m_DebugText) - 1);
    std::strncat(m_DebugText, TTimer::List(), sizeof m_DebugText - std::strlen(m_DebugText) - 1);
    // Without an AI manager the text reports mode 1, the 30HZ one.
    const int mode = m_pAIManager ? m_pAIManager->GetAIFPSMode() : 1;
    std::strncat(m_DebugText, mode == 1 ? " 30HZ Mode" : " 15HZ Mode",
                 sizeof m_DebugText - std::strlen(m_DebugText) - 1);
    std::mbstowcs(m_DebugTextW, m_DebugText, sizeof m_DebugTextW / sizeof m_DebugTextW[0] - 1);
    if (m_pIrrDevice)
    {
        m_pIrrDevice->ShowDebugText(m_DebugTextW);
        m_pIrrDevice->DrawGUI();
    }
}

// --- device facts and level driver ---------------------------------------------------------------------------------

int CGame::GetLanguageFollowsSystem() const
{
    return GetSettingInt(SETTING_LANGUAGE_FOLLOWS_SYSTEM);
}

void CGame::SetLanguageFollowsSystem(int value)
{
    SetSettingInt(SETTING_LANGUAGE_FOLLOWS_SYSTEM, value);
}

// Stores the choice even when there is no string manager; OnInitialize then picks it up when it
// creates one. The block is changed in memory and not saved here.
void CGame::ApplyLanguage(int index)
{
    SetSettingInt(SETTING_LANGUAGE, index);
    if (m_pStringManager)
    {
        m_pStringManager->SetLanguage(index);
        m_pStringManager->RefreshPacks(1);
    }
}

void CGame::ApplyFrameMode(int mode)
{
    if (m_pAIManager)
        m_pAIManager->SetAIFPSMode(mode);
}

void CGame::SetDeviceFrameClass(int frameClass)
{
    if (m_pDevice)
        m_pDevice->SetFrameClass(frameClass);
}

// --- screen --------------------------------------------------------------------------------------------------------

irr::core::dimension2d<int> GetResSize()
{
    // The virtual screen size that the four proportion functions scale against.
    return irr::core::dimension2d<int>(480, 360);
}

// The size as the player sees it. The device reports its size unrotated, so width and height are
// swapped for orientations 1 and 3. Without a device, 768 x 1024 with orientation 1 is assumed,
// which gives 1024 x 768.
irr::core::dimension2d<int> GetScreenSize()
{
    CIrrDevice* device = CGame::GetGame() ? CGame::GetGame()->GetIrrDevice() : nullptr;
    irr::core::dimension2d<int> size = device ? device->GetScreenSize() : irr::core::dimension2d<int>(768, 1024);
    const int ortho = device ? device->GetOrthoOrientation() : 1;
    if (ortho == 1 || ortho == 3)
        return irr::core::dimension2d<int>(size.Height, size.Width);
    return size;
}

// Factor from real to virtual pixels: at a width of 1024 it is 0.46875, so x = 512 becomes 240.
// The float constant keeps the division from being an integer one.
float GetWidthProportion()
{
    return 480.0f / GetScreenSize().Width;
}

float GetHeightProportion()
{
    return 360.0f / GetScreenSize().Height;
}

// The inverse of GetWidthProportion, from virtual to real: at a width of 1024 it is about 2.133,
// so 240 becomes 512.
float GetWidthProportionS2R()
{
    return GetScreenSize().Width / 480.0f;
}

// Height has its own factor because the real screen need not share the 4:3 shape of the virtual
// one; at 768 it equals the width factor for 1024.
float GetHeightProportionS2R()
{
    return GetScreenSize().Height / 360.0f;
}
