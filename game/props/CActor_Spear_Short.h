// The short spear: it shoots out of the ceiling, the floor or a slanted hole along a fixed direction, 2 units a ms
// to 450, flashes at its full reach and goes back, on its own cycle; its point hurts the hero under or over it.
#pragma once

#include "game/props/CActor_Prop.h"

#include "engine/core/line3d.h"

struct SSfx3DSprite;

class CActor_Spear_Short : public CActor_Prop
{
public:
    enum ACTOR_STATE
    {
        STATE_FIRST_WAIT = 0,
        STATE_THRUST = 1,
        STATE_OUT = 2,
        STATE_RETURN = 3,
        STATE_IN = 4,
    };

    CActor_Spear_Short();
    //! Releases the flash.
    ~CActor_Spear_Short() override;

    //! Stores the state, clears the timer and the travel; the in and out sounds, the flash at full reach.
    void EnterState(ACTOR_STATE state);
    void UpdateState();
    //! The hero within 200 across whose head height the point has passed takes a blow.
    void UpdateAttack();

    // CActorBase.
    irr::core::aabbox3df* GetAttackBox() override;
    void Render() override {}
    void Update() override;
    //! The node turned by the facing and the mode's tilt, at the position; the hit line refreshed.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    ACTOR_STATE m_eState = STATE_FIRST_WAIT;
    irr::core::aabbox3df m_AttackBox;
    irr::core::line3df m_Line;
    int m_nMode = 0;
    int m_nFirstWait = 0;
    int m_nInWait = 0;
    int m_nOutTime = 0;
    irr::core::vector3df m_vHome;
    irr::core::vector3df m_vDir;
    float m_fTimer = 0.0f;
    float m_fTravel = 0.0f;
    SSfx3DSprite* m_pEffect = nullptr;
};
