// The ranged behaviour: dormant until the hero comes near, then stand, face the hero and throw (a stone, a fire
// brand or a fan of three witch lights) when the delay has passed and the hero is in range; cower while the hero is
// close (not the witch); also the drop-in of a released enemy and the walk to a point a spawner sends it to.
#pragma once

#include "game/enemies/ai/CEnemyAI.h"

class CEnemyAI_Range : public CEnemyAI
{
public:
    enum
    {
        THROW_STONE = 0,
        THROW_LIGHTS = 1,
        THROW_FIRE_BRAND = 2,
    };
    static constexpr int SPAWN_STONE = 9999;
    static constexpr int SPAWN_LIGHT = 9995;
    static constexpr int SPAWN_FIRE_BRAND = 9984;
    //! Stone and fire-brand throwers cower while the hero is closer than this.
    static constexpr float COWER_DISTANCE = 500.0f;
    //! A wait turns to face the hero when the raw angle difference is larger than this.
    static constexpr int TURN_THRESHOLD = 0x6000;
    static constexpr int TURN_STEP = 0x800;
    //! A dropping enemy falls this far each update.
    static constexpr int DROP_STEP = 100;
    //! The fan's half-angle in radians: the outer lights fly 20 degrees off the middle one.
    static constexpr double FAN_HALF_ANGLE = 0.174533;
    static constexpr int STONE_SOUND = 444;
    static constexpr int STONE_SOUND_MS = 800;

    void UpdateEnemyState() override;
    //! data: the enemy's property array (5 wake distance, 6 throwing range, 7 delay in 15 ms); flag: the throw mode.
    void Init(void* data, int flag) override;

    int m_nThrowDelay = 0;
    int m_nThrowClock = 0;
    bool m_bThrown = false;
    int m_nThrowMode = THROW_STONE;

private:
    void UpdateThrow(CActorBase* target);
    //! The fan of three lights from the attack box's centre toward the target.
    void ThrowLights(CActorBase* target, const irr::core::vector3df& from);
};
