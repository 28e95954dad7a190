// The portcullis: it cycles on its own (raised, waiting, closing, closed, opening) or, in mode 1, waits raised or
// closed for a cinematic to send it on. Dust and a jolt of the screen when it starts to fall; it crushes the hero in
// it while it falls.
#pragma once

#include "game/props/CActor_DoorBase.h"

class CActor_CastleDoor : public CActor_DoorBase
{
public:
    enum ACTOR_STATE
    {
        ACTOR_STATE_RAISED = 0,
        ACTOR_STATE_WAIT_RAISED = 1,
        ACTOR_STATE_CLOSING = 2,
        ACTOR_STATE_CLOSED = 3,
        ACTOR_STATE_OPENING = 4,
    };

    CActor_CastleDoor();
    ~CActor_CastleDoor() override = default;

    // CActorBase.
    irr::core::aabbox3df* GetAttackBox() override { return OrderedGeomBox(m_pPhysicsGeom, m_CrushBox); }
    void Render() override {}
    void Update() override;
    //! The node as the framework places it; the box at "Dummy01", turned to the facing.
    void UpdateRotateAndPosition() override;
    void Initialize() override;
    //! 0: the door will close (waiting raised first); 1: it opens. Other values nothing.
    void SetCinematicActorState(int state) override;

    void EnterState(ACTOR_STATE state);
    void UpdateState();
    //! The fall: closed once its clip ends, and the crush test.
    void ProcessStateClosing();

    ACTOR_STATE m_eState = ACTOR_STATE_RAISED;
    //! 0 cycles by itself, 1 waits for a cinematic raised and closed.
    int m_nMode = 0;
    int m_nOpenWait = 0;
    int m_nOpenCount = 0;
    int m_nClosedWait = 0;
    int m_nClosedCount = 0;
    irr::core::aabbox3df m_CrushBox;
    irr::scene::ISceneNode* m_pDummy = nullptr;
};
