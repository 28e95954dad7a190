// What the hanging props that a script drops share: the fall under its own gravity from where they hang, the box
// that hurts the hero they fall on, the landing dust, the model's "Dummy01" that the box follows, and the 20-byte
// block (0, the state, x, y, z). It adds no virtual operation.
#pragma once

#include "game/props/CActor_Prop.h"

#include "engine/core/aabbox3d.h"

class IActor_AI;
class CSfxJumpSmokeParticle;

class CActor_FallingProp : public CActor_Prop
{
public:
    //! Makes the fall component (a parabola move with the hanging props' gravity).
    CActor_FallingProp();
    //! Deletes the fall component and stops the dust.
    ~CActor_FallingProp() override;
    CActor_FallingProp(const CActor_FallingProp&) = delete;
    CActor_FallingProp& operator=(const CActor_FallingProp&) = delete;

    //! The geom's box, corners sorted, copied into m_AttackBox; null without a geom.
    irr::core::aabbox3df* FallAttackBox();
    //! The fall component started at the position, straight down from rest.
    void StartFall();
    //! One step of the fall by the integer part of the frame time; the position follows the component.
    void StepFall();
    //! Hurts the hero (attack type 7, damage) when he takes hazards and his box overlaps the attack box.
    void UpdateAttackActor(int damage);
    //! The landing dust: the next jump smoke of type 2 looped at (x, y + 150, z - 10), kept in m_pSmoke.
    void StartLandingSmoke();
    //! The dust stopped and forgotten.
    void StopLandingSmoke();
    //! The geom, if any, at "Dummy01"'s absolute position raised by rise (at the position raised so when the model
    //! has no such node), its box refreshed.
    void PlaceGeomAtDummy(float rise);
    //! The update's common start: the camera test, then, when visible, the placing and the framework's update.
    //! Whether the prop is visible (its state's step runs only then).
    bool StartFallUpdate();
    //! The 20-byte block with a state.
    void SaveFallBlock(void* buffer, int* size, int state);
    //! A restore: a block saved hanging (state 0) puts the prop back at the saved place (a place that is not finite
    //! keeps the current one), out of view, hidden, active, its fall restarted there, and answers true; the caller
    //! then enters hanging. A state above lastState or below 0 (one log line) or any other changes nothing.
    bool RestoreHanging(void* buffer, int* size, int lastState);

    irr::core::aabbox3df m_AttackBox{-1, -1, -1, 1, 1, 1};
    IActor_AI* m_pFallMove = nullptr;
    CSfxJumpSmokeParticle* m_pSmoke = nullptr;
    irr::scene::ISceneNode* m_pDummy1 = nullptr;

protected:
    //! m_pDummy1 looked up in the model (one log line when it has none).
    void FindDummy();
};
