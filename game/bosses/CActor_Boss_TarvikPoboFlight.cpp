// The final boss's flight along its way points. Placeholder bodies until the flight lands: the boss keeps where it
// is, with no way points read.
#include "game/bosses/CActor_Boss_TarvikPobo.h"

void CActor_Boss_TarvikPobo::LoadWayPoint()
{
    m_nWayPointCount = 0;
}

void CActor_Boss_TarvikPobo::SetChaseState(BOSS_TARVIK_CHASE_STATE state)
{
    m_nChaseState = state;
    m_fFlyTime = 0.0f;
}

void CActor_Boss_TarvikPobo::UpdateChaseState() {}

int CActor_Boss_TarvikPobo::CheckCurIfNearnest()
{
    return 1;
}

bool CActor_Boss_TarvikPobo::MoveByPull(irr::core::vector3df /*offset*/)
{
    return false;
}
