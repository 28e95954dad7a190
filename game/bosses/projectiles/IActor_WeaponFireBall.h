// The fireball: an arc projectile by class that never flies. Set up by its thrower it is placed ahead of the thrower
// on the way to the target and lays a line of five flames along the ground, one step further every 100 ms, each
// burning the hero and other actors; then the flames die away.
#pragma once

#include "game/bosses/projectiles/IActor_WeaponParabola.h"
#include "game/bosses/projectiles/tables/ParabolaTables.h"

class CSFX_FireTailParticle;

class IActor_WeaponFireBall : public IActor_WeaponParabola
{
public:
    //! Its own states on top of the base's: a state a flame, then the dying away.
    enum EFireBallState
    {
        STATE_FLAME_1 = STATE_LANDED,
        STATE_FLAME_2 = 6,
        STATE_FLAME_3 = 7,
        STATE_FLAME_4 = 8,
        STATE_FLAME_5 = 9,
        STATE_DYING = 10,
    };

    //! The five flames are made and loaded at once.
    IActor_WeaponFireBall();

    //! The model and trail, and the five fireball models loaded hidden.
    void InitForAll() override;
    //! Placed ahead of start toward target (its height is the thrower's), the first flame lit.
    void InitForCreate(irr::core::vector3df& start, irr::core::vector3df& target, irr::core::vector3df spread) override;

    //! The flame of the state lit at the position, the older ones moved one step further each, a fireball model
    //! marking the new front.
    void EnterFlame();
    //! The step timer; the flames lit when the update began burn.
    void StepFlame();
    //! All five burn; past the step the flames stop and the models hide.
    void StepLastFlame();
    void EnterDying();
    void StepDying();

    //! The flame index (0 first) a state lights, -1 for other states.
    static int FlameOfState(int state);
    //! Steps a flame's effect and burns with its box while it burns: the hero, and the other actors but the spared
    //! level types.
    void BurnWith(int flame);

    irr::core::vector3df m_vDirection;
    int m_nStepTime = 0;
    float m_fEndTime = 0.0f;
    CSFX_FireTailParticle* m_pFlames[parabola_tables::FIRE_BALL_FLAMES] = {};
    SSfx3DSprite* m_pModels[parabola_tables::FIRE_BALL_FLAMES] = {};
};
