// The up-down box: a column that rises out of the ground and sinks back on a timer, waiting at either end. The hero
// rides it through the collision world alone.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_PlatformUpDown : public CActor_Prop
{
public:
    enum UPDOWN_STATE
    {
        STATE_START = 0,
        STATE_RISE = 1,
        STATE_TOP = 2,
        STATE_SINK = 3,
        STATE_BOTTOM = 4,
    };

    // CActorBase.
    //! With the activation flag set, any argument above 0 starts it rising.
    void METHOD_ACTIVATE(int on) override;
    void Update() override;
    //! The node, then the box to the position, turned by the facing.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    int m_eState = STATE_START;
    //! Set: it waits for a script instead of its start delay.
    int m_bNeedActivate = 0;
    int m_nStartDelay = 0;
    int m_nWait = 0;
    float m_fSpeedPerMs = 0.0f;
    irr::core::vector3df m_vBase;
    //! Counts 60 an update, whatever the frame period.
    int m_nTimer = 0;
    int m_nHeight = 0;

private:
    void EnterState(int state);
};
