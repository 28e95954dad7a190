// The run-to behaviour.
#include "game/enemies/ai/CEnemyAI_RunTo.h"

#include "game/enemies/CActor_Enemy.h"

#include "engine/os/Printer.h"

#include <cstring>

// Runs an enemy to a given point, with a single lunge at the hero if he comes within range on the
// way, and lets it rise and vanish on arrival. Init stores the point and clears m_bNoticed;
// UpdateEnemyState then uses the waiting state for the run and the attack state for the lunge, and
// EndLunge leads back to the run.
void CEnemyAI_RunTo::Init(void* data, int /*flag*/)
{
    CActor_Enemy* e = m_pEnemy;
    if (data)
    {
        // The point comes as three ints in an untyped block; copying the bytes makes no demand on
        // its alignment.
        int p[3];
        std::memcpy(p, data, sizeof p);
        m_vRunPoint.set(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
    }
    else
    {
        irr::os::Printer::log("run-to behaviour: no point given, running to where it stands", irr::ELL_WARNING);
        m_vRunPoint = e->m_vPos;
    }
    e->m_fChaseRange = 1000.0f;
    e->RotateToAim(m_vRunPoint);
    e->SetEnemyState(ENEMY_STATE_WAIT, 0);
    m_bNoticed = false;
}

void CEnemyAI_RunTo::EndLunge()
{
    CActor_Enemy* e = m_pEnemy;
    e->SetEnemyState(ENEMY_STATE_WAIT, 0);
    e->RotateToAim(m_vRunPoint);
    e->m_bCollideWhileDying = true;
}

void CEnemyAI_RunTo::UpdateEnemyState()
{
    CActor_Enemy* e = m_pEnemy;
    CActorBase* t = e->m_pTarget;
    switch (e->m_eEnemyState)
    {
    case ENEMY_STATE_WAIT: // running to the point
        // The flag is not cleared after the lunge, so the rest of the run keeps the lunge speed
        // and no second lunge starts.
        e->m_nMoveSpeed = m_bNoticed ? LUNGE_SPEED : RUN_SPEED;
        e->RotateToAim(m_vRunPoint);
        if (!m_bNoticed)
        {
            e->CalculateToHeroDistance();
            if (e->m_fHeroDistance <= e->m_fChaseRange)
            {
                // The hero's position is taken once, so the lunge heads for where he stood and he
                // can step aside.
                m_vDestVec = t->m_vPos;
                m_bNoticed = true;
                e->FaceToHero();
                e->SetEnemyState(ENEMY_STATE_ATTACK, 0);
                e->m_bCollideWhileDying = true;
            }
        }
        if (e->CheckEnemyOverDest(m_vRunPoint, ARRIVE_RADIUS))
            e->SetEnemyState(ENEMY_STATE_PRE_DIE, 0);
        break;
    case ENEMY_STATE_PLAYOUT:
        if (e->IsAnimationEnd())
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        break;
    case ENEMY_STATE_ATTACK: // the lunge
    {
        e->m_nMoveSpeed = LUNGE_SPEED;
        e->RotateToAim(m_vDestVec);
        const irr::core::aabbox3df* box = e->GetAttackBox();
        if (box && CActor_Enemy::TargetTouches(t, *box))
        {
            m_pEnemy->HitTarget(t, ATTACK_TYPE_NORMAL);
            EndLunge();
        }
        else if (e->CheckEnemyOverDest(m_vDestVec, ARRIVE_RADIUS))
        {
            EndLunge();
        }
        // Tested last, so reaching the run point overrides both the lunge and its end.
        if (e->CheckEnemyOverDest(m_vRunPoint, ARRIVE_RADIUS))
            e->SetEnemyState(ENEMY_STATE_PRE_DIE, 0);
        break;
    }
    case ENEMY_STATE_HURT:
        UpdateEnemyHurt();
        break;
    case ENEMY_STATE_PRE_DIE: // leaving: the body rises away
    {
        const float factor = Factor();
        // The height grows by the speed before the speed drops. With factor 1, speed 20 and a
        // limit of -15, the speed goes 10, 0, -10, -20, and the fourth update ends the state.
        e->m_fBodyHeight += e->m_fRiseSpeed * factor;
        e->m_fRiseSpeed += factor * -10.0f;
        if (e->m_fRiseSpeed < e->m_fMaxRiseSpeed)
            e->SetEnemyState(ENEMY_STATE_DISAPPEAR, 0);
        break;
    }
    default:
        UpdateDeathState(e->m_eEnemyState);
        break;
    }
}
