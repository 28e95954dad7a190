// The flying hero's apple: waits in the hero's right hand, then flies straight or homes in on a target kept long
// enough, strikes whatever its box touches (never the hero) and vanishes, or vanishes after 4 s. The flying hero
// makes eight of them and throws them in turn; the actors manager does not know them.
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

class CActor_WeaponFlyApple : public CActor_Projectile
{
public:
    enum WEAPON_FLYAPPLE_STATE
    {
        STATE_HAND = 0,
        STATE_FLY = 1,
        STATE_GONE = 2,
    };
    enum WEAPON_FLYAPPLE_TYPE
    {
        TYPE_STRAIGHT = 0,
        TYPE_HOMING = 1,
    };

    CActor_WeaponFlyApple();

    //! The model under the root, no spin, placed, gone until the hero takes it in hand.
    void Initialize() override;
    //! Nothing while inactive; in flight the step, the placement and the hero's distance; then the frame counts,
    //! the clip and the flight time.
    void Update() override;
    //! The base placement, then a yaw along the flight (half a turn about) with the roll of the spin about x.
    void UpdateRotateAndPosition() override;
    //! Stores the state, enters it and restarts the frames in it.
    void EnterState(int state) override;

    //! Throws the apple along direction (normalised; zero stays zero); the target is kept for a homing apple only.
    void SetTarget(CActorBase* target, const irr::core::vector3df& direction, int type);

    void Update_Direct();
    void Update_Curve();
    void UpdateState_Fly();

    int m_nStateFrames = 0;
    irr::core::vector3df m_vDirection;
    CActorBase* m_pTarget = nullptr;
    float m_fSpin = 0.0f;
    float m_fFlyTime = 0.0f;
    int m_nReserved = 0;
    int m_nFlyType = TYPE_STRAIGHT;

    // The state rows.
    void EnterHand();
    void EnterFly();
    void EnterGone();

private:
    //! The straight step: position, previous position, spin.
    void Step();
    //! Gone once the flight time exceeds the life.
    void CheckLife();
};
