// The spiked iron ball on a chain: it swings like a pendulum from a pivot above it or circles about a vertical axis
// through its placed position, hurting the hero it touches; the red kind drags a red trail behind it.
#pragma once

#include "game/props/CActor_Prop.h"

class CObjectChain;
class CSfxTrailSceneNode;
class IActor_AI;

class CActor_ChainBall : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_STILL = 0,
        STATE_SWING = 1,
        STATE_CIRCLE = 2,
    };

    CActor_ChainBall();
    //! Ends and unregisters the trail, releases the motions, the chain and the shadow, stops the loop.
    ~CActor_ChainBall() override;

    //! The swing's or the circle's parameters from the properties (motion 0 or 1; others leave them zero).
    void InitStateData();
    //! Starts the state's motion, sets the chain's upper end and starts the loop unless it plays.
    void EnterState(ACTOR_STATE state);
    //! One update of the motion: position, velocity, rotation; the turning-point replay of the swing nearby.
    void UpdateState();
    //! The hero touching the ball's box takes a blow every update.
    void UpdateAttack();
    //! The red ball's trail (type 197).
    void AddFlyingEffect();
    //! Feeds the trail the point just behind the ball's motion.
    void UpdateFlyingEffect();
    //! Puts the shadow on the ground under the ball.
    void PlaceShadow();

    // CActorBase.
    irr::core::aabbox3df* GetAttackBox() override;
    //! The chain, while the ball is seen.
    void Render() override;
    void Update() override;
    //! The node follows the position (the ball has no geom).
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    IActor_AI* m_pSwayMove = nullptr;
    IActor_AI* m_pRotateMove = nullptr;
    ACTOR_STATE m_eState = STATE_STILL;
    irr::core::vector3df m_vCircleCenter;
    irr::core::vector3df m_vCircleAxis;
    float m_fCircleSpeed = 0.0f;
    float m_fCircleStart = 0.0f;
    int m_nCircleRadius = 0;
    irr::core::vector3df m_vSwingPivot;
    irr::core::vector3df m_vSwingDir;
    float m_fSwingAmplitude = 0.0f;
    float m_fSwingStart = 0.0f;
    int m_nSwingLength = 0;
    CObjectChain* m_pChain = nullptr;
    irr::core::vector3df m_vAnchor;
    irr::core::vector3df m_vChainEnd;
    irr::core::aabbox3df m_AttackBox;
    CSfxTrailSceneNode* m_pTrail = nullptr;
    irr::core::vector3df m_vVelocity;
    bool m_bSoundOn = false;
    //! The turning-point flag of the last swing update.
    bool m_bTurned = false;
};
