// The stage's pooled special effects: a placeholder until the effects subsystem lands (it loads no effect yet).
#pragma once

class CGame;

class CSpecialFXManager
{
public:
    explicit CSpecialFXManager(CGame* game) : m_pGame(game) {}

    //! Loads the stage's shared effects.
    void Load() {}
    //! Brings every effect to the level driver's frame mode.
    void SetFPS() {}

    CGame* GetGame() const { return m_pGame; }

private:
    CGame* m_pGame;
};
