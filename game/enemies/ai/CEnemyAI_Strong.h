// The strong behaviour: wait, wind up, charge along the level's way-point chain swinging for a number of swings,
// rest a number of times, recover and start again; it never chases the hero, only hits what its swings touch.
#pragma once

#include "game/enemies/ai/CEnemyAI.h"

class CEnemyAI_Strong : public CEnemyAI
{
public:
    //! A way point closer than this (horizontally) hands the charge on to the next.
    static constexpr float WAY_POINT_REACH = 160.0f;
    //! The share of the charge speed added each 1/15 s.
    static constexpr float CHARGE_ACCELERATION = 0.0625f;
    //! The hero riding the cart is out of the swings' reach.
    static constexpr int CART_TYPE = 174;
    static constexpr int SWING_DAMAGE = 10;

    void UpdateEnemyState() override;
    //! data: the enemy's property array (6 rests, 7 swings, 8 charge speed); no start way point.
    void Init(void* data, int flag) override;
    //! As Init, charging from start's linked way point on (start null: swings in place).
    void Start(CGameObject_WayPoint* start);
    //! One update of the charge toward the way point headed for; with none the enemy swings in place.
    void UpdateEnemyMove();

    int m_nRestCount = 0;
    int m_nRestTimes = 0;
    int m_nAttackLeft = 0;
    int m_nChargeSpeed = 0;

private:
    void HitWithSwing(CActorBase* target);
};
