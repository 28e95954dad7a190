// The cinematic letterbox: black bars that slide in when a main cinematic starts (optionally covering the whole
// screen first), stay while it runs and slide out at its end, with the skip button of a skippable cinematic.
#pragma once

#include "engine/core/rect.h"

class CGame;

enum CINEMATIC_BLACK
{
    CINEMATIC_BLACK_CLOSING = 0,
    CINEMATIC_BLACK_COVERED = 1,
    CINEMATIC_BLACK_OPENING = 2,
    CINEMATIC_BLACK_HELD = 4,
    CINEMATIC_BLACK_LEAVING = 5,
};

class CCinematicBlack
{
public:
    static constexpr int BAR_HEIGHT = 60;
    static constexpr int SKIP_FRAME = 119;
    static constexpr int SKIP_TEXT = 1031;

    explicit CCinematicBlack(CGame* game);

    void InitCinematicBlack(int state, bool shown, bool fullCover);
    void EndCinematicBlack();
    //! Counts the step and handles the skip button.
    void Update();
    //! Bars, skip button and caption.
    void Draw();
    //! The bars alone; the state's transitions happen here.
    void DrawCinematicBlankByStep();
    //! The bar height of this frame for a screen height, applying the state's transition (as the drawing does).
    int StepBarHeight(int screenHeight, int hudFadeKind);

    bool IsShown() const { return m_bShown; }
    bool IsFullCover() const { return m_bFullCover; }
    int GetState() const { return m_nState; }
    int GetStep() const { return m_nStep; }
    bool IsPressed() const { return m_bPressed; }
    const irr::core::rect<int>& GetSkipRegion() const { return m_rSkip; }

private:
    CGame* m_pGame;
    int m_nStep = 0;
    bool m_bShown = false;
    bool m_bFullCover = false;
    int m_nState = CINEMATIC_BLACK_CLOSING;
    irr::core::rect<int> m_rSkip;
    bool m_bPressed = false;
    const void* m_pTouch = nullptr;
};
