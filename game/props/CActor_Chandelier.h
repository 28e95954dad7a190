// The chandelier a script drops: it falls, hurts the hero it falls on, lands in a cloud of dust below the world
// height 50, blinks eleven times and is gone with its box. The blink's phase is one for all chandeliers.
#pragma once

#include "game/props/CActor_FallingProp.h"

class CActor_Chandelier : public CActor_FallingProp
{
public:
    enum ACTOR_STATE
    {
        STATE_HANGING = 0,
        STATE_FALLING = 1,
        STATE_LANDING = 2,
        STATE_BLINKING = 3,
        STATE_GONE = 4,
    };

    CActor_Chandelier() = default;
    ~CActor_Chandelier() override = default;

    // CActorBase, in slot order.
    //! 20 bytes: 0, the state, x, y, z.
    void Save(void* buffer, int* size) override;
    //! Saved hanging: back at the saved place with its box, hanging again (hidden until the camera shows it).
    //! Other saved states change nothing.
    void Load(void* buffer, int* size) override;
    //! Any value drops it (again, from any state).
    void METHOD_ACTIVATE(int n) override;
    irr::core::aabbox3df* GetAttackBox() override { return FallAttackBox(); }
    void Render() override {}
    void Update() override;
    //! The node as the framework places it; the box at "Dummy01".
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    void EnterState(ACTOR_STATE state);
    void UpdateState();

    ACTOR_STATE m_eState = STATE_HANGING;
    int m_nBlinkTime = 0;
    int m_nBlinkCount = 0;

    //! The visibility the next blink of any chandelier sets.
    static bool s_bVisible;

private:
    void AddBox();
};
