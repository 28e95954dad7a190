// The mini-game result screen (screen 17): the title, then the level reached and the score counted up, the score
// turned into coins when the mini-game followed a level, and a tap that ends the mini-game session.
#pragma once

#include "game/menu/CGameMenuBase.h"

class ASpriteAnim2;
class StringManager;

class CGameMenu_MiniGameReportResult : public CGameMenuBase
{
public:
    static constexpr int HOLD_FRAMES = 17;
    static constexpr int SOUND_COIN = 294;
    static constexpr int SOUND_CLEAR = 308;
    //! The banner of achievement 13 stands this many frames before it leaves.
    static constexpr int BANNER_FRAMES = 300;

    explicit CGameMenu_MiniGameReportResult(CHQGameWndSession* session);
    ~CGameMenu_MiniGameReportResult() override;

    void Initialize() override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;

    void InitMenuAnim();
    void UpdateMenuState();
    void RenderRetValue();
    void RenderBonus();
    void UpdateBanner();
    void RenderBanner();

    //! Coins and lives after adding coins one hundred of which make a life.
    static void AddCoins(int& coins, int& lives, int added);

    int GetPhase() const { return m_nPhase; }
    int GetTarget(int i) const { return m_nTarget[i]; }
    int GetShownLevel() const { return m_nShown0; }
    int GetShownScore() const { return m_nShown2; }
    bool IsStepDone(int step) const { return m_bStep[step]; }
    bool IsFromLevel() const { return m_bFromLevel; }
    //! The banner of achievement 13 is coming in or going out (phase 0).
    bool IsBannerMoving() const { return m_bBannerIn || m_bBannerOut; }

private:
    bool LastStepDone() const { return m_bStep[m_bFromLevel ? 3 : 2]; }
    void GiveCoins(int added);

    ASprite* m_pSprite5 = nullptr;
    ASprite* m_pSprite4 = nullptr;
    ASprite* m_pSprite15 = nullptr; //!< the numbers, a font's bank too: kept for the screen's life
    ASprite* m_pSprite8 = nullptr;
    StringManager* m_pStringManager = nullptr;
    ASpriteAnim2* m_pTitle = nullptr;
    ASpriteInstance* m_pPulse = nullptr;
    ASpriteInstance* m_pBanner = nullptr;
    bool m_bBannerIn = false;
    bool m_bBannerOut = false;
    bool m_bPulse = false;
    int m_nPhase = 2;
    int m_nTarget[3] = {};
    int m_nShown0 = 0;
    int m_nShown2 = 0;
    //! [0] tally started, [1]..[3] steps done.
    bool m_bStep[4] = {};
    bool m_bFromLevel = false;
    int m_nType = 0;
    int m_nHold = 0;
    int m_nCycle = 0;
    int m_nF = 30;
    int m_nPrompt = 0;
    float m_fPos[2] = {330.f, 200.f};
    bool m_bFlying = false;
};
