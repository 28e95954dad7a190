// The level result screen (screen 15): totals of the level's stages counted up row by row, gifts turned into coins,
// then a tap ends the level (exit 10) or asks for the stage change the level script deferred.
#pragma once

#include "game/menu/CGameMenuBase.h"

class ASpriteAnim2;
class StringManager;

class CGameMenu_ReportResult : public CGameMenuBase
{
public:
    static constexpr int STEP_COUNT = 5;
    static constexpr int HOLD_FRAMES = 16;
    static constexpr int COINS_PER_GIFT = 10;
    static constexpr int WAIT_MS = 300;
    static constexpr int LETTER_STAGE = 6;

    explicit CGameMenu_ReportResult(CHQGameWndSession* session);
    ~CGameMenu_ReportResult() override;

    void Initialize() override;
    int Update() override;
    int UpdatePadEvent() override;
    void Render() override;
    void Release() override;

    void InitMenuAnim();
    //! The growing title both result screens open with (frames 40..43 of bank 5).
    static ASpriteAnim2* CreateTitleAnim(ASprite* bank5);
    //! The coin icon and the coin count in the top corner (bank 4's frames), shared by both result screens.
    static void PaintCoinCounter(ASprite* bank4, int coins);
    void UpdateMenuState();
    void RenderRetValue();
    void RenderBonus();
    int PaintNumber(int value, bool, int x, int y, int);

    //! Adds the stage records of a stage's level into the four totals; a stage of no level gives its own record.
    //! False (totals 0) when there is no record to give: no game, or a stage id outside the records.
    static bool SumLevel(int stage, int totals[4]);
    //! The gifts a stage's report turns into coins: those found in the stage it closes. Each report shows the
    //! level's total, but the level's other stages had their gifts paid by their own reports.
    static int GiftsToPay(int stage);

    int GetPhase() const { return m_nPhase; }
    int GetTotal(int i) const { return m_nTotal[i]; }
    int GetShown(int i) const { return m_nShown[i]; }
    int GetGiftsToPay() const { return m_nGiftsToPay; }
    bool IsStepDone(int step) const { return m_bStep[step]; }
    int GetCycleFrames() const { return m_nF; }
    int GetCycle() const { return m_nCycle; }

private:
    //! Which of D0..D3 each counting step counts (step 4 turns gifts into coins).
    static int CountedValue(int step);
    void AddCoins(int coins);
    void FinishStep(int step);

    ASprite* m_pSprite5 = nullptr;
    ASprite* m_pSprite4 = nullptr;
    ASprite* m_pSprite15 = nullptr; //!< the numbers, a font's bank too: kept for the screen's life
    StringManager* m_pStringManager = nullptr;
    ASpriteAnim2* m_pTitle = nullptr;
    ASpriteInstance* m_pPulse = nullptr;
    bool m_bPulse = false;
    int m_nPhase = 1;
    int m_nTotal[4] = {};
    int m_nShown[4] = {};
    //! Gifts of the shown total still to turn into coins on this screen.
    int m_nGiftsToPay = 0;
    //! [0] tally started, [1]..[5] steps done.
    bool m_bStep[STEP_COUNT + 1] = {};
    int m_nHold = 0;
    int m_nCycle = 0;
    int m_nF = 30;
    int m_nPrompt = 0;
    float m_fStart[2] = {256.f, 184.f};
    float m_fTarget[2] = {385.f, 68.f};
    float m_fDir[2] = {0.743581f, -0.668646f};
    float m_fPos[2] = {256.f, 184.f};
    float m_fSpeed = 14.f;
    bool m_bFlying = false;
    int m_nStage = 0;
};
