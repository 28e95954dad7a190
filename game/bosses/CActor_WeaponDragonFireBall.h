// The dragon's fireball: one of twelve the dragon owns, makes and steps itself (never the actor manager). Launched
// straight through its target and 2000 on, or on a high half-circle arc that then falls; the dragon decides where it
// bursts into fire on the ground or vanishes at a pillar. Reused launch after launch, so going is not an end.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CSFX_FireTailParticle;

enum WEAPON_DRAGONFIRE_STATE
{
    WEAPON_DRAGONFIRE_STATE_FLY = 0,
    //! The node hidden, its fire burning where it burst.
    WEAPON_DRAGONFIRE_STATE_BURST = 1,
    //! Inactive and hidden until launched again.
    WEAPON_DRAGONFIRE_STATE_GONE = 2,
};

enum WEAPON_DRAGONFIRE_TYPE
{
    WEAPON_DRAGONFIRE_TYPE_STRAIGHT = 0,
    WEAPON_DRAGONFIRE_TYPE_ARC = 1,
};

class CActor_WeaponDragonFireBall : public CActor_Projectile
{
public:
    //! Beyond the target a straight fireball flies on.
    static constexpr float STRAIGHT_OVERSHOOT = 2000.0f;
    //! Per 1/15 s: the straight speed, the arc's drift in its fall.
    static constexpr float STRAIGHT_SPEED = 300.0f;
    static constexpr float FALL_DRIFT = 50.0f;
    //! The arc's duration per unit of radius: T = R / 3000 x 1600 ms.
    static constexpr float ARC_RADIUS_PER_PERIOD = 3000.0f;
    static constexpr float ARC_PERIOD_MS = 1600.0f;
    //! Below this height a falling fireball is put away.
    static constexpr float FALL_FLOOR = -400.0f;
    //! The burst burns this many frames of mode 0 (doubled in mode 1).
    static constexpr int BURST_FRAMES = 30;
    //! Half the side of the cube that strikes the hero, and the blow.
    static constexpr float HIT_HALF_SIZE = 200.0f;
    static constexpr int HIT_DAMAGE = 10;

    CActor_WeaponDragonFireBall();
    ~CActor_WeaponDragonFireBall() override;

    //! The model and its shadow under the root, the fire tail loaded, then gone until launched. The dragon sets the
    //! background, level driver, activity, type and position first.
    void Initialize() override;
    //! Inactive: nothing. Flying: the flight step (straight or arc) and the hit on the hero; burst: gone after its
    //! frames. Then the count, the node and the tail follow the fireball.
    void Update() override;
    //! Hiding also stops the fire tail.
    void SetVisiable(bool visible) override;
    //! 1 burst: the node hidden (the tail burns on), the hit-chip sprite started facing the camera when free; 2 gone:
    //! inactive and hidden. The count returns to 0. The state is the projectile's (GetState).
    void EnterState(int state) override;

    //! The launch: straight to the point 2000 beyond the target, or an arc from the origin onto the target.
    void SetTarget(irr::core::vector3df target, irr::core::vector3df origin, WEAPON_DRAGONFIRE_TYPE type);

    //! One frame of straight flight: 300 f toward the end point; a step that turns back, or no step at all, ends it.
    void Update_Direct();
    //! One frame of the arc (then the fall once its time is up).
    void Update_Curve();
    //! The flight step of the kind, then the hero inside the cube round the fireball is struck.
    void UpdateState_Fly();

    int m_nFramesInState = 0;
    irr::scene::ISceneNode* m_pShadow = nullptr;
    float m_fFallSpeed = 0.0f;
    irr::core::vector3df m_vGroundPoint;
    int m_bGroundFound = 0;
    irr::core::vector3df m_vEndPoint;
    irr::core::vector3df m_vStartPoint;
    float m_fFlightTime = 0.0f;
    //! 0 on the arc, 1 falling.
    int m_nArcPhase = 0;
    int m_nFlightType = WEAPON_DRAGONFIRE_TYPE_STRAIGHT;
    CSFX_FireTailParticle* m_pFireTail = nullptr;

private:
    void ShowShadow(bool on);
};
