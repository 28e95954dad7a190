// The pre-attack behaviour.
#include "game/enemies/ai/CEnemyAI_PreAttack.h"

#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_SkullChain.h"

// Makes an enemy wait for the hero, turn to him and strike. UpdateEnemyState goes from waiting to
// aiming to striking and back to aiming, and CheckAttackTohero looks for a hit on each update of
// the strike. Init sets the waiting state this starts from; states without a case are left
// untouched.
void CEnemyAI_PreAttack::Init(void* /*data*/, int /*flag*/)
{
    m_pEnemy->SetEnemyState(ENEMY_STATE_WAIT, 0);
}

bool CEnemyAI_PreAttack::HeroNear() const
{
    return m_pEnemy->m_fHeroDistance <= NOTICE_DISTANCE;
}

void CEnemyAI_PreAttack::UpdateEnemyState()
{
    CActor_Enemy* e = m_pEnemy;
    switch (e->m_eEnemyState)
    {
    case ENEMY_STATE_WAIT:
        if (HeroNear() && e->IsAnimationEnd())
        {
            e->SetEnemyState(ENEMY_STATE_ATTACK, 0);
            e->TargetToHero();
            m_fTurnClock = 0.0f;
        }
        break;
    case ENEMY_STATE_ATTACK: // aiming
        e->StickRotationAngleToTarget(AIM_STEP);
        m_fTurnClock += e->m_fFrameTime;
        // The strike starts on exact equality and does not turn the enemy further, so its
        // direction is fixed here.
        if (e->m_nAngleY == e->m_nTargetAngle)
            e->SetEnemyState(ENEMY_STATE_CHARGE, 0);
        break;
    case ENEMY_STATE_CHARGE: // the strike
        CheckAttackTohero(1.0f);
        if (e->IsAnimationEnd())
        {
            e->SetEnemyState(ENEMY_STATE_ATTACK, 0);
            // A hero out of range is not aimed at anew; the target angle stays as it was.
            if (HeroNear())
            {
                e->TargetToHero();
                m_fTurnClock = 0.0f;
            }
        }
        if (e->m_nType == CEnemy_SkullChain::TYPE_SKULL_CHAIN && e->IsCurrentAnimPlayToTime(CHAIN_SOUND_MS) &&
            e->m_fHeroDistance < CHAIN_SOUND_DISTANCE)
            e->PlaySoundInRange(CHAIN_SOUND, -1.0f, true);
        break;
    case ENEMY_STATE_DIE:
    case ENEMY_STATE_DISAPPEAR:
        UpdateDeathState(e->m_eEnemyState);
        break;
    default:
        break;
    }
}

void CEnemyAI_PreAttack::CheckAttackTohero(float k)
{
    CActor_Enemy* e = m_pEnemy;
    CActorBase* t = e->m_pTarget;
    const irr::core::aabbox3df* attack = e->GetAttackBox();
    if (!attack || !t || !t->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return;
    const irr::core::aabbox3df* body = t->GetBeAttackBox();
    if (!body)
        return;
    const irr::core::aabbox3df box = ScaledBox(*attack, irr::core::vector3df(0.0f, 0.0f, 0.0f), k);
    // If the type number or the cast does not match, the pointer is null and just the box test
    // applies.
    CEnemy_SkullChain* chain =
        e->m_nType == CEnemy_SkullChain::TYPE_SKULL_CHAIN ? dynamic_cast<CEnemy_SkullChain*>(e) : nullptr;
    // Before its first hit a chain also strikes along its length: the segment from its root to the skull.
    if (chain && !chain->m_bStruck && CActor_Enemy::SegmentHitsBox(e->m_vPos, box.getCenter(), *body))
    {
        chain->m_bStruck = true;
        m_pEnemy->HitTarget(t, ATTACK_TYPE_HEAVY);
        // Returning here keeps the box test below from hitting again in the same update.
        return;
    }
    if (!CActor_Enemy::BoxesOverlap(box, *body))
        return;
    m_pEnemy->HitTarget(t, ATTACK_TYPE_HEAVY);
    // A hit by the box also marks the chain, which switches off the segment test.
    if (chain)
        chain->m_bStruck = true;
}
