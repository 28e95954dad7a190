// The iris transition of play: a placeholder until the black-screen transition lands (it draws nothing yet).
#pragma once

class CGame;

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
    explicit CBlackScreen(CGame* game) : m_pGame(game) {}

    void Initialize() {}
    //! Requests a transition; until transitions are drawn, each one finishes at once.
    void EnterState(BLACK_STATE state, bool /*frame*/)
    {
        m_nBackState = state;
        m_nKind = state;
    }
    //! 0 idle, 1 running, 2 close finished, 3 open finished.
    int GetBackState() const { return m_nBackState; }
    //! The kind the transition was last entered with (the HUD ignores touches after kinds 2 and 3).
    int GetKind() const { return m_nKind; }
    //! Sets the state directly, as a running transition reports it.
    void SetBackState(int state) { m_nBackState = state; }
    void Render() {}

    CGame* GetGame() const { return m_pGame; }

private:
    CGame* m_pGame;
    int m_nBackState = BLACK_STATE_NONE;
    int m_nKind = BLACK_STATE_NONE;
};
