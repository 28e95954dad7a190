// The bundle's ride stages in play: the mule's, the cart's and the flying stage's, each loaded from the shared demo
// bundle (no stage archive of the test's own) through the test stages of their heroes.
#pragma once

#include "tests/game/hero/CartStage.h"
#include "tests/game/hero/FlyStage.h"
#include "tests/game/hero/MulePlayStage.h"

#include "tools/content/CDemoRideStages.h"

namespace ride_test
{

using content::CDemoRideStages;

struct SMuleRide : mule_test::SMulePlayStage
{
    explicit SMuleRide(int mode) : SMulePlayStage(mode, true, CDemoRideStages::MULE_STAGE, nullptr) {}
};

struct SCartRide : cart_test::CCartStage
{
    explicit SCartRide(int mode) : CCartStage(mode, true, CDemoRideStages::CART_STAGE, nullptr)
    {
        CGameObjectManager* objects = m_AI.GetGameObjectManager();
        m_bReady = cart != nullptr && objects && !objects->m_bLoadFailed;
    }
    bool m_bReady = false;
};

struct SFlyRide : fly_test::CFlyStage
{
    explicit SFlyRide(int mode) : CFlyStage(mode, CDemoRideStages::FLY_STAGE, nullptr) {}
};

//! The ground's height under (x, z), looked for from 5000 down; NaN where there is none.
inline float RideGround(const enemy_play::CEnemyPlayStage& s, float x, float z)
{
    return s.Ground(x, z);
}

} // namespace ride_test
