// State 3, where the game starts: runs the delayed start-up steps while loading, then shows the logo on white for
// three seconds, a black screen, the language choice when the system language is unknown, the story movie and the
// title with a blinking tap prompt until the player taps.
#pragma once

#include "game/flow/CHQGameWndSession.h"

class StringManager;
class CGameMenuBase;

class CGameSplash : public CHQGameWndSession
{
public:
    enum PHASE
    {
        PHASE_LOGO = 2,
        PHASE_BLACK = 3,
        PHASE_TITLE = 4,
        PHASE_LANGUAGE = 5,
    };
    static constexpr int LOGO_TIME_MS = 3000;
    static constexpr int MAX_FRAME_MS = 60;

    CGameSplash();
    ~CGameSplash() override;

    void RenderPrivateData() override;
    void InitiaFinished() override;
    bool InitiaMatrix() override;
    bool InitiaOthers() override;
    bool InitiaMeshData() override;
    bool InitiaSound() override;
    bool InitiaTexture() override;
    bool InitiaState() override;
    void DrawLoadingBar() override;

    void Update();
    void RenderBackGround();

    int GetPhase() const { return m_nPhase; }
    int GetSplashClock() const { return m_nSplashClock; }
    int GetBlinkCounter() const { return m_nBlinkCounter; }
    bool IsTapped() const { return m_bTapped; }
    //! The language choice while it is shown, else null.
    CGameMenuBase* GetLanguageMenu() const { return m_pLanguageMenu; }

private:
    void RequestStoryMovie();

    ASprite* m_pTitle = nullptr;
    ASprite* m_pLogo = nullptr;
    StringManager* m_pStringManager = nullptr;
    CGameMenuBase* m_pLanguageMenu = nullptr;
    bool m_bTapped = false;
    const void* m_pTapTouch = nullptr;
    int m_nBlinkCounter = 0;
    int m_nPreviousTime = 0;
    int m_nPhase = PHASE_LOGO;
    int m_nSplashClock = 0;
    bool m_bPreloaded = false;
    int m_nBlackFrames = 0;
};
