// The strong behaviour.
#include "game/enemies/ai/CEnemyAI_Strong.h"

#include "game/enemies/CActor_Enemy.h"

#include <cmath>

void CEnemyAI_Strong::Init(void* /*data*/, int /*flag*/)
{
    Start(nullptr);
}

void CEnemyAI_Strong::Start(CGameObject_WayPoint* start)
{
    // The properties come through the enemy's checked access: the design record is outside data.
    CActor_Enemy* e = m_pEnemy;
    e->SetEnemyState(ENEMY_STATE_WAIT, 0);
    m_nRestTimes = e->PROPERTY_GET(6);
    m_nAttackLeft = e->PROPERTY_GET(7);
    m_nChargeSpeed = e->PROPERTY_GET(8);
    m_nRestCount = 0;
    // Cleared before moving on, so that a way point from an earlier start is not kept when start
    // is null.
    m_pWayPoint = nullptr;
    MoveOnFromWayPoint(start);
}

void CEnemyAI_Strong::UpdateEnemyState()
{
    CActor_Enemy* e = m_pEnemy;
    switch (e->m_eEnemyState)
    {
    case ENEMY_STATE_WAIT:
        if (e->IsAnimationEnd())
            e->SetEnemyState(ENEMY_STATE_ATTACK, 0);
        break;
    case ENEMY_STATE_ATTACK:
        if (e->IsAnimationEnd())
        {
            e->SetEnemyState(ENEMY_STATE_CHARGE, m_pWayPoint ? 1 : 0);
            // Refilled for the charge now beginning, because the charge before it ran the count
            // down.
            m_nAttackLeft = e->PROPERTY_GET(7);
        }
        break;
    case ENEMY_STATE_CHARGE:
        if (e->IsAnimationEnd())
        {
            // Counted at the end of each clip: with property 7 at 3 the count goes 2, 1, 0, so
            // three clips play before the rest. Zero or less still gives one clip.
            --m_nAttackLeft;
            if (m_nAttackLeft <= 0)
                e->SetEnemyState(ENEMY_STATE_REST, 0);
            else
                e->SetEnemyState(ENEMY_STATE_CHARGE, m_pWayPoint ? 1 : 0);
        }
        // Also runs on the update that has just switched to the rest; the REST case then stops the
        // movement.
        HitWithSwing(e->m_pTarget);
        UpdateEnemyMove();
        break;
    case ENEMY_STATE_REST:
        e->m_nMoveSpeed = 0;
        if (e->IsAnimationEnd())
        {
            // With m_nRestTimes at 3, the clip ends count 1, 2, 3: two restarts, then the
            // recovery, so three rest clips in all.
            ++m_nRestCount;
            if (m_nRestCount < m_nRestTimes)
            {
                e->SetEnemyState(ENEMY_STATE_REST, 0);
            }
            else
            {
                e->SetEnemyState(ENEMY_STATE_RECOVER, 0);
                m_nRestCount = 0;
            }
        }
        break;
    case ENEMY_STATE_HURT:
        e->m_nMoveSpeed = 0;
        e->m_fHurtTime += e->m_fFrameTime;
        if (e->IsAnimationEnd())
        {
            e->m_fHurtTime = 0.0f;
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        }
        break;
    case ENEMY_STATE_RECOVER:
        e->m_nMoveSpeed = 0;
        if (e->IsAnimationEnd())
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        break;
    default:
        UpdateDeathState(e->m_eEnemyState);
        break;
    }
}

// Strikes only while the current frame has an attack box and the target touches it; a missing box
// or target means no hit.
void CEnemyAI_Strong::HitWithSwing(CActorBase* t)
{
    CActor_Enemy* e = m_pEnemy;
    irr::core::aabbox3df* box = e->GetAttackBox();
    if (box && t && t->m_nType != CART_TYPE && CActor_Enemy::TargetTouches(t, *box))
        m_pEnemy->HitTarget(t, ATTACK_TYPE_HEAVY, SWING_DAMAGE);
}

void CEnemyAI_Strong::UpdateEnemyMove()
{
    CActor_Enemy* e = m_pEnemy;
    if (!m_pWayPoint)
    {
        // No start point, or the open chain has ended: the swings go on where the villager stands.
        e->m_nMoveSpeed = 0;
        return;
    }
    // The cap and the step both scale with Factor(). At a factor of 1 and a charge speed of 160
    // each update adds 10, reaching the cap after 16 updates.
    const float top = static_cast<float>(m_nChargeSpeed) * Factor();
    const float sum = static_cast<float>(e->m_nMoveSpeed) + top * CHARGE_ACCELERATION;
    e->m_nMoveSpeed = ClampToInt(sum > top ? top : sum);
    // Compares squares (160² = 25600) and ignores height, so a point above or below the villager
    // still counts as reached.
    if (CActor_Enemy::HorizontalDistSq(e->m_vPos, m_vDestVec) <= WAY_POINT_REACH * WAY_POINT_REACH)
        MoveOnFromWayPoint(m_pWayPoint);
    else
        e->RotateToAim(m_vDestVec);
}
