// The board spawner: once started by a script it sets a drifting board on its way points every interval, of the kind
// its first property names (or either kind at random).
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_PlatformFloatEmitter : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_STOPPED = 0,
        STATE_RUNNING = 1,
    };

    //! The board type the next spawn takes: 140 for property 1 = 1, either at even odds for 2 (a draw from 0 to
    //! 100 above 49 gives 140), else 139.
    int DrawBoardType();

    // CActorBase.
    void Initialize() override;
    //! 0 stops it; 1 starts it with the timer full, so that the first board comes in the next update.
    void METHOD_ACTIVATE(int on) override;
    void Update() override;

    int m_eState = STATE_STOPPED;
    //! Property 3: ms between boards.
    int m_nInterval = 0;
    int m_nTimer = 0;
};
