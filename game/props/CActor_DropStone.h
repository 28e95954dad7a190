// A stone dropped by its emitter: it falls under gravity with a growing shadow on the ground below, hurts the hero it
// touches falling and landing, lands with a puff of smoke and crumbles; bottomless, it falls past everything and is
// gone. Made at run time only (a placed record of its id stays a bare actor).
#pragma once

#include "game/props/CActor_Prop.h"

class CAIManager;
class CActor_AIParabolaMove;
class CSfxJumpSmokeParticle;

class CActor_DropStone : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_FALLING = 1,
        STATE_LANDED = 2,
        STATE_GONE = 3,
    };

    CActor_DropStone() = default;
    //! Deletes the fall; the base takes the shadow off the scene root and drops it.
    ~CActor_DropStone() override;

    //! The set-up, then active.
    void InitForTemp() override;
    //! The record, then the same set-up, not made active.
    void Initialize() override;
    void Update() override;
    //! The node, then the box at the stone's place.
    void UpdateRotateAndPosition() override;
    irr::core::aabbox3df* GetAttackBox() override { return &m_AttackBox; }

    //! The model, its box, the fall and the hidden shadow; resting.
    void InitData();
    //! Starts the fall from position, facing a drawn angle; noGround: the fall ignores the ground.
    void InitForCreate(irr::core::vector3df& position, int noGround);
    void EnterState(ACTOR_STATE state);
    void UpdateState();
    //! The hero open to hazards and touching the box takes the stone's blow; whether he did.
    bool UpdateAttackActor();
    //! A run-time stone from the actor manager, or null (no manager, or its slots are full).
    static CActor_DropStone* CreateTempDropStone(CAIManager* ai);

    ACTOR_STATE m_nState = STATE_IDLE;
    irr::core::aabbox3df m_AttackBox;
    CActor_AIParabolaMove* m_pFallAI = nullptr;
    irr::core::vector3df m_vStart;
    CSfxJumpSmokeParticle* m_pSmoke = nullptr;
    float m_fShadowScale = 0.0f;
    bool m_bNoGround = false;
};
