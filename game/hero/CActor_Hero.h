// The player character: a placeholder until the hero subsystem lands.
#pragma once

#include "game/actors/CActorBase.h"

#include "engine/core/vector3d.h"

namespace irr::scene
{
class ISceneNode;
}

class CActor_Hero : public CActorBase
{
public:
    //! The hero's level type id (174 and 116 are special kinds of hero); 0 until the hero subsystem lands.
    int GetActorType() const { return 0; }
    //! True while the hero carries something; a screen flip waits for it. Never, for now.
    bool IsHoldingSomething() const { return false; }
    //! Where the hero's body is; the sky box follows it.
    irr::core::vector3df GetBodyPosition() const { return m_vBodyPosition; }
    //! The hero's shadow node, or null (always, for now).
    irr::scene::ISceneNode* GetShadowNode() const { return nullptr; }

    //! Starts the gift circle effect around the hero; only the request is kept until the hero lands.
    void StartGiftCircleEffect(int kind) { m_nGiftCircleEffect = kind; }

    irr::core::vector3df m_vBodyPosition;
    //! The hero's current HERO_STATE (21 balance, 18 holding a chest, 12 sliding, ...).
    int m_nHeroState = 0;
    //! Set for the companion hero, which has no steering control and no button 3.
    int m_bCompanion = 0;
    //! Set while the hero flies; the steering control and button 2 are hidden then.
    int m_bFlyStage = 0;
    //! Step of the companion's slide; its button 1 shows at step 1.
    int m_nSlideStep = 0;
    //! Frames of the run ramp; the pad resets it when the steering finger lifts.
    int m_nRunFrames = 0;
    int m_nGiftCircleEffect = 0;

    //! True in the jump-like states (jumping, falling, dying), where m_fBodyY is the body's height.
    virtual bool IsCurrentJumpLikeState() const { return false; }

    // What the game camera reads of the hero.
    irr::core::vector3df m_vFootPos;
    irr::core::vector3df m_vGroundPoint;
    float m_fBodyY = 0.0f;
    float m_fSpeed = 0.0f;
    int m_nCameraYaw = 0;
    int m_nAngleY = 0;
    int m_nTargetFacing = 0;
    int m_nState = 0;
    int m_bForward = 0;
    int m_nLean = 0;
    int m_nBalanceKind = 0;
    CActorBase* m_pStandActor = nullptr;
    CActorBase* m_pHoldActor = nullptr;
    float m_fFlyHeight = 0.0f;

    // Hero members the HUD reads and writes, under the names of the hero's data model.
    //! Toggled by the HUD's run-toggle region; changes the run speed ramp.
    int m_bRunToggle = 0;
    //! The dizzy stars over the head; the HUD hides them when the troll game is won.
    irr::scene::ISceneNode* m_pDizzyNode = nullptr;
    //! Whether a balance section was ever met (the lean is m_nLean above).
    int m_bBalanceMet = 0;
    //! The flying stage's aiming target, its screen position and how long it has been kept (ms).
    CActorBase* m_pFaceTarget = nullptr;
    int m_nTargetScreenX = 0;
    int m_nTargetScreenY = 0;
    int m_nTargetLockTime = 0;
};
