/*
 * Counts time while switched on and in view, and spawns a lamp at its own place once the count has
 * reached the interval. Initialize fixes the interval and the target; METHOD_ACTIVATE sets the
 * switch and fills the count, and Watch spends it.
 */
#include "game/bosses/projectiles/CActor_FireBottleEmitter.h"

#include "game/actors/ai/AIMath.h"
#include "game/bosses/projectiles/CActor_FireBottle.h"
#include "game/bosses/projectiles/tables/FireBottleTables.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include <climits>
#include <cstdio>

using irr::core::vector3df;
using namespace fire_bottle_tables;

namespace
{
const SProjectileStateRow EMITTER_ROWS[] = {
    {CActor_FireBottleEmitter::STATE_WATCHING, nullptr, PROJECTILE_HANDLER(CActor_FireBottleEmitter, Watch)},
};
} // namespace

CActor_FireBottleEmitter::CActor_FireBottleEmitter() : CActor_Projectile(EmitterTable())
{
    SetStateTable(EMITTER_ROWS, sizeof EMITTER_ROWS / sizeof EMITTER_ROWS[0]);
}

void CActor_FireBottleEmitter::Initialize()
{
    CActorBase::Initialize();
    // Outside data: a period beyond the int range is held at its ends.
    const double interval = static_cast<double>(PROPERTY_GET(PROPERTY_PERIOD)) * FIFTEENTH_MS;
    // Converting a double outside the int range is undefined in C++, so a product of 3000000000
    // becomes INT_MAX.
    m_nInterval = interval >= INT_MAX ? INT_MAX : interval <= INT_MIN ? INT_MIN : static_cast<int>(interval);
    m_nElapsed = 0;
    m_bEmitting = 0;
    const CGameObject_WayPoint* point = FindWayPoint(m_nWayPoint1);
    m_bHasTarget = point != nullptr;
    if (point)
        m_vTarget = point->GetPosition();
    else
    {
        char line[96];
        std::snprintf(line, sizeof line, "way point %d not found: nothing to throw at", m_nWayPoint1);
        LogProjectile(line);
    }
    EnterState(STATE_WATCHING);
}

void CActor_FireBottleEmitter::METHOD_ACTIVATE(int on)
{
    if (on == 0)
        m_bEmitting = 0;
    else if (on == 1)
    {
        m_bEmitting = 1;
        m_nElapsed = m_nInterval;
    }
}

void CActor_FireBottleEmitter::Watch()
{
    // Brings the visibility up to date before the test below reads it.
    UpdateForCameraClip();
    if (!IsVisiable() || !m_bEmitting || !m_bHasTarget)
        return;
    // With an interval of 100 and frames of 40 the count goes 40, 80, 120, and the next update
    // throws. An interval of 0 or less throws in each update that passes the test above.
    if (m_nElapsed < m_nInterval)
    {
        AIMath::AddMs(m_nElapsed, FrameMs());
        return;
    }
    // Reset first, so a failed spawn also waits a full period.
    m_nElapsed = 0;
    CActorBase* made = SpawnProjectile(SPAWN_FIRE_BOTTLE, "fire bottle emitter");
    CActor_FireBottle* lamp = dynamic_cast<CActor_FireBottle*>(made);
    if (!lamp)
    {
        if (made)
            LogProjectile("the spawned actor is not a fire bottle: throw skipped");
        return;
    }
    lamp->LoadFireTrace(m_nWayPoint1);
    lamp->InitForCreate(m_vPos, m_vTarget);
}
