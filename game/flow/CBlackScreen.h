// The iris transition of play: a window in the middle of the screen shrinks to black (level close) or grows from
// black (level open) over 16 drawn frames, whatever the frame mode.
#pragma once

#include "engine/core/rect.h"

class CGame;
namespace irr::video
{
class ITexture;
}

//! The requested transition.
enum BLACK_STATE
{
    BLACK_STATE_NONE = 0,
    BLACK_STATE_LEVEL_CLOSE = 2,
    BLACK_STATE_LEVEL_OPEN = 3,
};

class CBlackScreen
{
public:
    static constexpr int LAST_STEP = 15;
    static constexpr const char* MASK_TEXTURE = "Sprites/s.tga";

    explicit CBlackScreen(CGame* game);
    ~CBlackScreen();
    CBlackScreen(const CBlackScreen&) = delete;
    CBlackScreen& operator=(const CBlackScreen&) = delete;

    //! Step 0, idle, and the mask from the driver's texture cache.
    void Initialize();
    //! Starts a transition; an interrupted one keeps its step. Releases every key of the play session's pad.
    void EnterState(BLACK_STATE state, bool frame);
    //! 0 idle, 1 running, 2 close finished, 3 open finished.
    int GetBackState() const { return m_nBackState; }
    //! Sets the state directly (a level that must not wait for a transition).
    void SetBackState(int state) { m_nBackState = state; }
    //! The requested transition, BLACK_STATE_NONE once it has finished.
    int GetBlackState() const { return m_nBlackState; }
    //! The transition last entered (kept after it finishes).
    int GetKind() const { return m_nKind; }
    int GetStep() const { return m_nStep; }
    bool GetFrameFlag() const { return m_bFrame; }
    //! Draws and advances the requested transition.
    void Render();
    void RenderBlack_LevelClose();
    void RenderBlack_LevelOpen();

    //! The window of a step in screen pixels (the empty rectangle for a close past its last step).
    static irr::core::rect<int> GetWindow(int step, bool opening);
    //! The half-size in layout units of a step.
    static int GetHalfSize(int step, bool opening);

    CGame* GetGame() const { return m_pGame; }

private:
    void DrawFrame(const irr::core::rect<int>& window);
    void FillWhiteWhenTheHUDAsks();

    int m_nBackState = 0;
    int m_nBlackState = BLACK_STATE_NONE;
    int m_nStep = 0;
    CGame* m_pGame;
    irr::video::ITexture* m_pMask = nullptr;
    bool m_bFrame = true;
    int m_nKind = BLACK_STATE_NONE;
};
