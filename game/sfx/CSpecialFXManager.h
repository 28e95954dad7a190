// The stage's pooled special effects: a placeholder until the effects subsystem lands (it loads no effect yet).
#pragma once

class CGame;

class CSpecialFXManager
{
public:
    //! The lens-flare switch the level script sets (non-zero draws it).
    int m_nLensFlare = 0;

    explicit CSpecialFXManager(CGame* game) : m_pGame(game) {}

    //! Loads the stage's shared effects.
    void Load() {}
    //! Brings every effect to the level driver's frame mode.
    void SetFPS() {}
    //! Looks up the stage's named effect way points; none are used until effects land.
    void ReloadWayPoint() {}
    void Update() {}
    //! Draws the effects after the actors, and the 2D effects inside the play session's 2D pass; nothing yet.
    void Render() {}
    void Render2D() {}
    //! Closes the bead effect when the pause menu opens; nothing to close yet.
    void CloseBeadEffect() {}

    CGame* GetGame() const { return m_pGame; }

private:
    CGame* m_pGame;
};
