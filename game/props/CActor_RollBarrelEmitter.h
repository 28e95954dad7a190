// The rolling barrels' emitter: once a script switches it on it sends a plain barrel down its way every interval,
// the first in the next update.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_RollBarrelEmitter : public CActor_Prop
{
public:
    CActor_RollBarrelEmitter() = default;
    ~CActor_RollBarrelEmitter() override = default;

    // CActorBase.
    //! Off; the interval is property 5 in units of 66.666664 ms, cut to whole ms.
    void Initialize() override;
    //! While on: the timer counts the frame time up to the interval, then a barrel leaves and it starts again.
    void Update() override;
    //! 0 switches it off; 1 on, with the timer full; other values nothing.
    void METHOD_ACTIVATE(int on) override;
    void Render() override {}

    //! Makes one barrel from the record; false (one log line) when none could be made.
    bool Release();

    bool m_bOn = false;
    int m_nTimer = 0;
    int m_nInterval = 0;
    //! Barrels sent so far.
    int m_nReleased = 0;
};
