// The base of the projectiles that fly on an arc from a start toward a target and land there: launched toward the
// target moved by a random spread, their trail following, they hit the hero in flight and land at the target's
// height, then are gone, blink out or stay, as the kind's landing mode says.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class IActor_WeaponParabola : public CActor_Projectile
{
public:
    enum ACTOR_STATE
    {
        STATE_IDLE = 0,
        STATE_FLYING = 1,
        //! Landed and blinking out.
        STATE_BLINKING = 2,
        STATE_LANDED = 3,
        STATE_GONE = 4,
    };
    //! What landing leads to.
    enum ELanding
    {
        LANDING_GONE = 0,
        LANDING_BLINKING = 1,
        LANDING_LANDED = 2,
    };

    //! gravity: the motion's (the launch is aimed with the aiming gravity whatever it is); landing: an ELanding.
    IActor_WeaponParabola(const SProjectileTable& table, float gravity, int landing);

    //! Set up (once), switched on at start and launched toward target moved by up to spread on each axis.
    virtual void InitForCreate(irr::core::vector3df& start, irr::core::vector3df& target, irr::core::vector3df spread);
    //! The hit test of the flight: the hero by closed boxes after IsAttackAble(0), with the table's blow.
    virtual bool CheckForAttack();
    //! What a hit in flight does besides ending the flight.
    virtual void ProcessAttacking() {}
    //! The one-time set-up: the model, the camera-clip exemption, the trail.
    virtual void InitForAll();

    // CActorBase.
    //! The placed-actor path: the record, the set-up, state 0.
    void Initialize() override;
    // ICasterSetup: start, target and spread; a set-up holding a NaN or infinite number throws nothing (one log
    // line).
    void InitForCaster(const SCasterSetup& setup) override;

    // Row handlers the kinds list.
    //! Aimed with the aiming gravity and launched.
    void EnterFlying();
    //! The motion's step, the trail's point, the hit, then the landing while still flying.
    void StepFlying();
    void EnterBlinking();
    void StepBlinking();
    //! The trail fades.
    void EnterLanded();
    void EnterGone();

    //! The launch velocity toward the target moved by the spread under gravity (the apex rule on), and the motion
    //! started along it from the start.
    void AimAndLaunch(float gravity);
    //! The state landing leads to.
    int LandingState() const;

    float m_fGravity;
    int m_nLandingMode;
    irr::core::vector3df m_vStart;
    irr::core::vector3df m_vTarget;
    irr::core::vector3df m_vSpread;
    float m_fBlinkTime = 0.0f;

protected:
    //! Runs InitForAll the first time only.
    void SetUpOnce();
    //! What every kind's InitForCreate does: set up (once), switched on, the start, target and spread kept, shown
    //! at a place, then the first state entered.
    void Begin(const irr::core::vector3df& start, const irr::core::vector3df& target,
               const irr::core::vector3df& spread, const irr::core::vector3df& at, int state);

    bool m_bSetUp = false;
};
