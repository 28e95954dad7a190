// The game object: owns the engine wrapper, the device facts, the level driver, input, strings, sound, sprite banks
// and settings, and walks the state machine of sessions one game frame at a time.
#pragma once

#include "game/common/CRandom.h"
#include "game/flow/SettingsLayout.h"
#include "game/level/IAIManagerHost.h"
#include "game/system/IDeviceHost.h"

#include "engine/core/dimension2d.h"

class ASprite;
class CAIManager;
class CBlackScreen;
class CDevice;
class CGamePad;
class CGamePlay;
class CHQGameWndSession;
class CIrrDevice;
class CMouseEventManager;
class CPad;
class CSpecialFXManager;
class CTouchPad;
class CVazManager;
class StringManager;
class VazSoundManager;
namespace irr::video
{
class ITexture;
}

enum GAMESTATE
{
    GAMESTATE_FRONTEND = 1,
    GAMESTATE_GAMEPLAY = 2,
    GAMESTATE_SPLASH = 3,
    GAMESTATE_ZOR = 5,
    GAMESTATE_TWITTER = 6,
    GAMESTATE_QMLIVE = 7,
    GAMESTATE_MOREGARVO = 8,
    GAMESTATE_MINIGAME = 9,
};

//! Level id -> the first stage id of that level.
extern const int LEVELID_2_STAGEID[32];
//! Stage id -> level id (-1 none).
extern const int STATEID_2_LEVELID[40];

class CGame : public IDeviceHost, public IAIManagerHost
{
public:
    static constexpr int SPRITE_COUNT = 46;
    //! The loading screen's sprite bank and the frame drawn from it.
    static constexpr int BANK_LOADING = 5;
    static constexpr int FRAME_LOADING = 38;
    static constexpr int RIM_TEXTURE_COUNT = 32;
    static constexpr int KEY_DEBUG_OVERLAY = 14;

    CGame();
    virtual ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    virtual void OnGameExit() {}

    static CGame* GetGame() { return s_pGame; }

    // Life cycle
    void OnInitialize();
    void OnInitializeDelayInGameSplashStep1();
    void OnInitializeDelayInGameSplashStep2();
    void OnInitializeDelayInGameSplashStep2_1();
    void OnInitializeDelayInGameSplashStep3();
    void OnMainLoop();
    void EnterState(int state, int kind, int flag);
    void Pause();
    void Resume();
    void ApplyFlipScreen(bool toOrientation4);
    void OnDestroy();

    // Settings
    void GetSetting();
    void SaveSetting();
    void ResetSetting();
    int GetSettingInt(int offset) const;
    void SetSettingInt(int offset, int value);
    unsigned char GetSettingByte(int offset) const;
    void SetSettingByte(int offset, unsigned char value);
    unsigned char* GetSettingBlock() { return m_Setting; }
    //! The running stage results and totals (null before they are created).
    int* GetStageResult(int stage)
    {
        return stage >= 0 && stage < STAGE_RECORD_COUNT ? m_pStageResult[stage] : nullptr;
    }
    int* GetStageTotal(int stage) { return stage >= 0 && stage < STAGE_RECORD_COUNT ? m_pStageTotal[stage] : nullptr; }
    //! Makes the records of every stage that has none yet (zero-filled); the start-up does it, a level run on its
    //! own (tools, tests) asks for it.
    void CreateStageRecords();

    // Resources
    void LoadArchive();
    ASprite* GetSprite(int index);
    void LoadSprite(int index);
    void UnLoadSprite(int index);
    void Release2DData();
    void Reset2DData();
    void LoadSFX();
    void ReleaseSFX();
    void UnLoadSFXSound();
    irr::video::ITexture* GetRimTextrue(int index);

    // Queries and helpers
    //! Both answer -1 outside their tables (a stage of no level has level id -1).
    static int GetStageIDFromLevelID(int level) { return level >= 0 && level < 32 ? LEVELID_2_STAGEID[level] : -1; }
    static int GetLevelIDFromStageID(int stage) { return stage >= 0 && stage < 40 ? STATEID_2_LEVELID[stage] : -1; }
    bool IsKeyHold(int key);
    bool IsKeyPressed(int key);
    void ClearKeyPress();
    int GetGameScale() const { return 1; }
    int GetCurrentMS() const { return 0; }
    void MeetVillagers() { Meet(SETTING_MEET_VILLAGERS); }
    void MeetSwingPoint() { Meet(SETTING_MEET_SWING_POINT); }
    void MeetBalance() { Meet(SETTING_MEET_BALANCE); }
    void MeetClimbing() { Meet(SETTING_MEET_CLIMBING); }
    void MeetMirror() { Meet(SETTING_MEET_MIRROR); }
    void DrawBlackSrceen();
    void InitFont() {}
    void DrawBlackSrceen_GarvoBegin() {}
    void DrawBlackSrceen_GarvoEnd() {}
    void RenderDebugInfo();
    //! The text the debug overlay showed last.
    const char* GetDebugText() const { return m_DebugText; }

    // State the shell and the sessions share
    int GetState() const { return m_nCurrentState; }
    CHQGameWndSession* GetSession(int state);
    //! The play session while one exists, and its on-screen pad: the pieces of play that the actors, the
    //! transitions and the cinematics reach through the game object.
    CGamePlay* GetGamePlay();
    CGamePad* GetGamePad();
    int GetFramePeriod() const { return m_nFramePeriod; }
    int GetOrientationState() const { return m_nOrientationState; }
    void SetOrientationState(int state) { m_nOrientationState = state; }
    int GetFlipFlag() const override { return m_nFlipFlag; }
    int GetCheckpointResumeMode() const { return m_nCheckpointResumeMode; }
    void SetCheckpointResumeMode(int mode) { m_nCheckpointResumeMode = mode; }
    int GetDebugMode() const { return m_nDebugMode; }
    void SetDebugMode(int mode) { m_nDebugMode = mode; }
    bool IsPaused() const { return m_bPaused; }
    bool IsSoundReady() const { return m_bSoundReady; }
    bool IsDebugOverlayOn() const { return m_bDebugOverlay; }
    //! Whether the last frame drew a picture of its own. A frame that only swaps what a session shows, or that shows a
    //! load or another module's screen, keeps the last picture under what it draws (KeepLastPicture); the view then
    //! keeps that picture, not this frame's, for the frames after.
    bool IsFramePictureDrawn() const { return m_bFramePictureDrawn; }
    //! The frame draws over the last picture the game drew: the view puts it back into the frame now. False when it
    //! cannot (no view, or nothing drawn yet): the frame then starts from the cleared screen.
    bool KeepLastPicture();
    //! The view's part of KeepLastPicture: puts the last picture back into the frame being drawn; true when it did.
    using PictureKeeper = bool (*)(void* context);
    void SetPictureKeeper(PictureKeeper keeper, void* context)
    {
        m_pPictureKeeper = keeper;
        m_pPictureKeeperContext = context;
    }
    int GetMiniGameCounter() const { return m_nMiniGameCounter; }
    //! How play begins: 0 new game, 1 continue, 2 level select.
    int GetStartMode() const { return m_nStartMode; }
    void SetStartMode(int mode) { m_nStartMode = mode; }
    //! Opens every level and the level select's stage grid; the help page's hidden gesture toggles it.
    int GetCheatFlag() const { return m_nCheatFlag; }
    void SetCheatFlag(int flag) { m_nCheatFlag = flag; }
    int GetGestureCounter() const { return m_nGestureCounter; }
    void SetGestureCounter(int count) { m_nGestureCounter = count; }
    int GetStageToPlay() const { return m_nStageToPlay; }
    int GetEntryPoint() const { return m_nEntryPoint; }
    void SetStageToPlay(int stage, int entry)
    {
        m_nStageToPlay = stage;
        m_nEntryPoint = entry;
    }

    CIrrDevice* GetIrrDevice() { return m_pIrrDevice; }
    CDevice* GetDevice() { return m_pDevice; }
    CAIManager* GetAIManager() { return m_pAIManager; }
    CPad* GetPad() { return m_pPad; }
    CTouchPad* GetTouchPad() { return m_pTouchPad; }
    CMouseEventManager* GetMouseEventManager() { return m_pMouseEventManager; }
    StringManager* GetStringManager() { return m_pStringManager; }
    CVazManager* GetVazManager() { return m_pVazManager; }
    VazSoundManager* GetVazSoundManager() { return m_pVazSoundManager; }
    CBlackScreen* GetBlackScreen() { return m_pBlackScreen; }
    //! While not 0 the play screen is painted black (the flying hero holds it after a respawn).
    int GetBlackScreenFlag() const { return m_nBlackScreenFlag; }
    void SetBlackScreenFlag(int on) { m_nBlackScreenFlag = on; }
    CSpecialFXManager* GetSpecialFXManager() { return m_pSpecialFXManager; }

    // What the play HUD reads and writes of the game.
    //! The kind value passed with the last state change (1 cancels the helix fades).
    int m_nStateKind = 0;
    //! The device's music player can be driven from the HUD (set by the HUD from the firmware).
    bool m_bMusicControls = false;
    //! Enables the HUD's debug key and debug tap gesture.
    bool m_bDebugAllowed = false;

    // IDeviceHost
    int GetLanguageFollowsSystem() const override;
    void SetLanguageFollowsSystem(int value) override;
    void ApplyLanguage(int index) override;
    void ApplyFrameMode(int mode) override;
    // IAIManagerHost
    void SetFramePeriod(int ms) override { m_nFramePeriod = ms; }
    void SetDeviceFrameClass(int frameClass) override;

private:
    void Meet(int offset);
    void HandleExit(int state, CHQGameWndSession* session);
    void DeleteSession(int state);
    CHQGameWndSession** SessionSlot(int state);
    void ApplyPendingFlip();
    void ValidateSettings();
    void SetDefaultSettings();

    static CGame* s_pGame;

    CAIManager* m_pAIManager = nullptr;
    CSpecialFXManager* m_pSpecialFXManager = nullptr;
    int m_nCurrentState = GAMESTATE_SPLASH;
    int m_nFramePeriod = 0;
    int m_nOrientationState = 0;
    CPad* m_pPad = nullptr;
    int m_nStageToPlay = 0;
    int m_nEntryPoint = 0;
    int m_nStartMode = 0;
    int m_nCheatFlag = 0;
    int m_nGestureCounter = 0;
    bool m_bPaused = false;
    int m_nHiddenGestureStep = 0;
    int m_nDebugMode = 0;
    CTouchPad* m_pTouchPad = nullptr;
    ASprite* m_pSprite[SPRITE_COUNT] = {};
    CMouseEventManager* m_pMouseEventManager = nullptr;
    StringManager* m_pStringManager = nullptr;
    CVazManager* m_pVazManager = nullptr;
    CBlackScreen* m_pBlackScreen = nullptr;
    int m_nBlackScreenFlag = 0;
    int* m_pStageTotal[STAGE_RECORD_COUNT] = {};
    int* m_pStageResult[STAGE_RECORD_COUNT] = {};
    unsigned char m_Setting[SETTING_BLOCK_SIZE] = {};
    int m_nFlipFlag = 1;
    int m_nCheckpointResumeMode = 0;
    CIrrDevice* m_pIrrDevice = nullptr;
    CRandom m_Random;
    CDevice* m_pDevice = nullptr;
    // One session per state, in the order 9, 3, 2, 1, 5, 6, 7, 8.
    CHQGameWndSession* m_pSessions[8] = {};
    irr::video::ITexture* m_pShadowTexture = nullptr;
    int m_nMiniGameCounter = 2;
    irr::video::ITexture* m_pRimTexture[RIM_TEXTURE_COUNT] = {};
    char m_DebugText[1024] = {};
    wchar_t m_DebugTextW[1024] = {};
    bool m_bSoundReady = false;
    bool m_bNewFirmware = false;
    bool m_bDebugOverlay = false;
    bool m_bFramePictureDrawn = true;
    PictureKeeper m_pPictureKeeper = nullptr;
    void* m_pPictureKeeperContext = nullptr;
    VazSoundManager* m_pVazSoundManager = nullptr;
    int m_nFlipFrameCounter = 1;
    bool m_bDestroyed = false;
};

//! The layout size: (480, 360).
irr::core::dimension2d<int> GetResSize();
//! The screen size in the current orientation.
irr::core::dimension2d<int> GetScreenSize();
float GetWidthProportion();
float GetHeightProportion();
float GetWidthProportionS2R();
float GetHeightProportionS2R();

//! Pending screen flip: 3 or 4 (the landscape orientation asked for), -1 none.
extern int g_shouldDidRotate;
