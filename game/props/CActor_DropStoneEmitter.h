// Drops a stone from its own place every interval while a script has switched it on and the camera sees it; out of
// view it pauses.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_DropStoneEmitter : public CActor_Prop
{
public:
    CActor_DropStoneEmitter() = default;
    ~CActor_DropStoneEmitter() override = default;

    //! Off, the timer at 0, the interval (ms) from property 3, bottomless when property 2 is 100.
    void Initialize() override;
    void Update() override;
    //! 0: off; 1: on with the timer full, so the first stone falls at the next update; others nothing.
    void METHOD_ACTIVATE(int on) override;

    int m_nState = 0;
    int m_nInterval = 0;
    int m_nTimer = 0;
    bool m_bNoGround = false;
    //! Stones the actor manager could not make (its slots were full).
    int m_nSkipped = 0;
};
