// The enemy base's move as the tactic components use it.
#include "game/enemies/CActor_Enemy.h"

#include "game/common/CVectorHelper.h"

void CActor_Enemy::MoveEnemy()
{
    m_vPos += CVectorHelper::Vec3FromDegreeAndLen(static_cast<float>(m_nMoveDistance), m_nAngleY);
}
