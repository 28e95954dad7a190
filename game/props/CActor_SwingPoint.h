// The swing point: a ring, a hanging lamp, a vine or a bunch of leaves hanging 1000 below a pivot, a pendulum that
// sways idly, that the hero grabs, pumps and lets go of, and that carries the hanging hero under it.
#pragma once

#include "game/props/CActor_Prop.h"

enum ACTOR_SWINGPOINT_STATE
{
    ACTOR_SWINGPOINT_IDLE = 0,
    ACTOR_SWINGPOINT_HELD = 1,
    ACTOR_SWINGPOINT_SWING = 2,
};

class CActor_SwingPoint : public CActor_Prop
{
public:
    bool IsSwingActor() const override { return true; }
    float GetSwingSize() const override;
    void Initialize() override;
    void Update() override;
    void UpdateRotateAndPosition() override;

    //! The hero's pump: non-zero while he pumps.
    void AccelerateSwingAngleSpeed(int v) { m_nPump = v; }
    //! Sounds of grab and release, the state, the sway reset, and what each state starts with.
    void EnterState(ACTOR_SWINGPOINT_STATE s);
    //! One update of the pendulum: sway, swing, rest test, limits and placement, then the hanging hero.
    void UpdateSwing();
    //! The leaves' clip by the angle, the lamp's crossing sounds and the held hero's voice on crossings.
    void SetSwingAnimationByAngle(float angle);

    float m_fSwayVelocity = 0.0f;
    float m_fSwayAngle = 0.0f;
    int m_nPump = 0;
    float m_fPrevAngle = 0.0f;
    int m_nHalfSwings = 0;
    float m_fAngle = 0.0f;
    float m_fAngleSpeed = 0.0f;
    float m_fPeakAngle = 0.0f;
    irr::core::vector3df m_vPivot;
    float m_fLength = 0.0f;
    unsigned char m_bSwingSound = 0;
    irr::scene::ISceneNode* m_pHandNode = nullptr;
    ACTOR_SWINGPOINT_STATE m_eState = ACTOR_SWINGPOINT_IDLE;

protected:
    //! A sound once, and a stop (the sound manager's; tests record them).
    virtual void PlaySwingSound(int id);
    virtual void StopSwingSound(int id);

private:
    //! 1 with 30 ms updates, 0 with 60 ms updates.
    int FrameMode() const;
    //! Whether the hero is in state and holds this prop.
    bool HeroHolds(int state) const;
    //! Steps 2 to 5 of the update: the sway, the pendulum, the rest test and the angle's bounds.
    void StepPendulum();
    //! Places the hero under the prop while he hangs on it, or lets him drop.
    void CarryHero();
};
