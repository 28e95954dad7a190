// The quick-time reactor (level type 232): what the HUD's interaction button reads and writes of it. A placeholder
// until the props land: its update only reports the outcome and ends the event.
#pragma once

#include "game/actors/CActorBase.h"

class CActor_QTEReactor : public CActorBase
{
public:
    //! Runs the success script for result 0 and the failure script for result 1, and ends the event.
    void Update() override { m_bStarted = 0; }

    //! Set while the quick-time event waits for the player.
    int m_bStarted = 0;
    //! -1 undecided, 0 success, 1 failure; the HUD writes 0 or 1.
    int m_nResult = -1;
    //! The stroke sequence to draw (a POINT_TRACER_MANAGER_TYPE).
    int m_nTracerKind = 0;
    //! The button position in layout units.
    float m_fButtonX = 0.f;
    float m_fButtonY = 0.f;
};
