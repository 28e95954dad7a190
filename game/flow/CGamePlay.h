// State 2, gameplay: loads the stage in its loading steps, shows the loading screen until the tap (or continues by
// itself), then each frame measures the frame time, advances the level and the scene and draws the 3D scene and the
// 2D layer (effects, in-game menu, letterbox, HUD and pad, dialog, countdown, iris and life hint).
#pragma once

#include "game/flow/CHQGameWndSession.h"

#include "engine/core/irrTypes.h"

class ASprite;
class CCDialog;
class CGameMenuBase;
class CGamePad;
class HUD;

class CGamePlay : public CHQGameWndSession
{
public:
    static constexpr int PAUSE_KEY = 16;
    static constexpr int SOUND_PAUSE = 289;
    static constexpr int SOUND_TAP = 288;
    static constexpr int LOADING_CLOCK_STEP = 8;
    static constexpr int COUNTDOWN_END = 80;

    CGamePlay();
    ~CGamePlay() override;

    void RenderPrivateData() override;
    void InitiaFinished() override;
    bool InitiaMatrix() override { return true; }
    bool InitiaOthers() override { return true; }
    bool InitiaMeshData() override;
    bool InitiaSound() override { return true; }
    bool InitiaTexture() override;
    bool InitiaState() override;
    void OnKeyClick(int, bool) override {}
    void DrawLoadingBar() override;
    void DrawLoadingBar2();

    void Pause();
    void Resume();
    //! Replaces the open menu; -1 closes it. A type play has no screen for (the front end's options, 4) closes the
    //! menu and resumes play, with a log line.
    void EnterGameMenu(int type, int arg) override;
    void StartDialog(int textID, int actor, bool a, bool b, int);
    void SetSlowDownFactor(float divisor) { m_fSlowDownFactor = divisor; }
    float GetSlowDownFactor() const { return m_fSlowDownFactor; }
    void StartReadyGO();
    void EnableLifeHint();
    void RestartFromCheckPoint();
    void ReleaseData();
    void Release();

    //! The level and scene step of a frame.
    void Update();
    void Render2d();
    void RenderReadyGO();
    //! Clamps a measured frame time to the frame mode's range.
    static int ClampFrameTime(int ms, int frameMode);
    //! The countdown frame, position and scale of a step (frame -1: nothing drawn).
    static void GetReadyGOFrame(int step, int& frame, int& x, int& y, int& scale);

    HUD* GetHUD() const { return m_pHUD; }
    CGamePad* GetGamePad() const { return m_pGamePad; }
    CCDialog* GetDialog() const { return m_pDialog; }
    bool HasGameMenu() const { return m_pGameMenu != nullptr; }
    int GetGameMenu() const { return m_nGameMenuType; }
    CGameMenuBase* GetGameMenuScreen() const { return m_pGameMenu; }
    //! The open menu resumes the music when it closes.
    bool GetGameMenuMusicFlag() const;
    bool IsPaused() const { return m_bPaused; }
    void SetPaused(bool paused) { m_bPaused = paused; }
    //! The session owns the HUD it is given and deletes it in Release.
    void SetHUD(HUD* hud) { m_pHUD = hud; }
    bool IsPauseMenuOpen() const { return m_bPauseMenu; }
    bool IsStageReady() const { return m_bStartLoading != 0; }
    bool IsCountdownShowing() const { return m_bReadyGo != 0; }
    int GetCountdownStep() const { return m_nReadyGoStep; }
    int GetFrameTime() const { return m_nFrameTime; }
    int GetLifeHintFrames() const { return m_nLifeHintFrames; }
    bool IsLifeHintShowing() const { return m_bLifeHint != 0; }
    int GetTip() const { return m_nLoadPicture; }
    //! The string (pack 9) the loading screen draws for tip 1..6, -1 for none.
    static int GetTipString(int tip);
    //! The time the level and the scene were last updated by.
    float GetLastUpdateTime() const { return m_fLastUpdateTime; }

    // What the level loading, the enemies and the HUD read and write of the session.
    unsigned int m_nStageStartTime = 0;
    //! The stage finished loading.
    int m_bStartLoading = 0;
    //! Enemies created in the stage and enemies defeated.
    int m_aStartCounters[2] = {};
    //! A stage change inside the session shows the full loading screen and awaits no tap.
    int m_bLoadScene = 0;
    //! The loading-screen tip (1..6), -1 until chosen.
    int m_nLoadPicture = -1;
    int m_nDialogText = -1;
    //! Set while the countdown runs.
    irr::u8 m_bReadyGo = 0;
    //! Length of the current frame in milliseconds.
    float m_fFrameTime = 0.f;
    //! The report (menu 15) was opened for a stage change of the level script.
    bool m_bReportPending = false;
    //! Set by the HUD while its troll countdown runs; a restart from the checkpoint clears it.
    bool m_bTrollHint = false;

private:
    static CGameMenuBase* CreateMenu(int type, CHQGameWndSession* session);
    void DrawSpinner();
    void DrawTip();
    //! The stage the loading screen is for.
    int GetLoadingStageID() const;
    void UpdateLevelAndScene(float ms);

    int m_nLifeHintFrames = 0;
    int m_bLifeHint = 0;
    unsigned int m_nPrevTime = 0;
    bool m_bPaused = false;
    CCDialog* m_pDialog = nullptr;
    CGamePad* m_pGamePad = nullptr;
    HUD* m_pHUD = nullptr;
    ASprite* m_pReadyGoSprite = nullptr;
    int m_nReadyGoStep = 0;
    int m_nFrameTime = 0;
    int m_nGameMenuType = -1;
    bool m_bPauseMenu = false;
    CGameMenuBase* m_pGameMenu = nullptr;
    float m_fSlowDownFactor = 1.0f;
    int m_nBlinkCounter = 0;
    float m_fLastUpdateTime = 0.f;
};
