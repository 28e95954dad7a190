// The sinking board: afloat on sand for a while, it sinks with a spray of sand, lies sunk (the hero falls through)
// and comes up again, for the whole stage.
#pragma once

#include "game/props/CActor_Prop.h"

class CActor_Board : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_START = 0,
        STATE_AFLOAT = 1,
        STATE_SINKING = 2,
        STATE_SUNK = 3,
    };

    //! Takes the sand effect out of the scene and drops it.
    ~CActor_Board() override;

    //! Stores the state, restarts the timer and sets the clip, the sand and the box's enabled flag for it.
    void EnterState(int state);
    //! The timer by the frame time, and the state it ends.
    void UpdateState();

    // CActorBase.
    void Update() override;
    //! The node, then the sand ahead of the board, turned with it.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    int m_eState = STATE_START;
    //! The first wait, the time afloat and the time sunk (ms).
    int m_nTime[3] = {};
    int m_nTimer = 0;
    irr::scene::ISceneNode* m_pSandEffect = nullptr;
};
