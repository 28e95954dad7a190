// The villager boss's behaviour.
#include "game/enemies/ai/CEnemyAI_StrongBoss.h"

#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_StrongBoss.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"

#include <cmath>

using irr::core::vector3df;

// Starts the wind-up and copies the ring's positions out of the level's way points, so the rushes
// later read only m_vTrackPoint and m_nTrackCount. Without an enemy nothing is set up.
void CEnemyAI_StrongBoss::Init(void* /*data*/, int /*flag*/)
{
    if (!m_pEnemy)
        return;
    m_pEnemy->SetEnemyState(ENEMY_STATE_ATTACK, 0);
    CGameObjectManager* objects = m_pEnemy->GetGameObjectManager();
    const CGameObject_WayPoint* point =
        objects && objects->m_pWayPoints ? objects->m_pWayPoints->GetWayPointFromName(RING_START) : nullptr;
    m_nTrackCount = 0;
    for (int i = 0; i < RING_POINTS; ++i)
        m_vTrackPoint[i].set(0.0f, 0.0f, 0.0f);
    // The limit on the count also ends the walk when the links form a closed loop, which would
    // never reach a null link.
    for (; point && m_nTrackCount < RING_POINTS; point = point->GetLinkWayPoint())
    {
        const int32_t* p = point->m_Record.Pos;
        m_vTrackPoint[m_nTrackCount++].set(static_cast<float>(p[0]), static_cast<float>(p[1]),
                                           static_cast<float>(p[2]));
    }
    if (m_nTrackCount < RING_POINTS)
        irr::os::Printer::log("villager boss: ring points missing, the ring is the points found", RING_START,
                              irr::ELL_WARNING);
    m_nRestTimes = 3;
}

// Fixes the rush's destination and kind once, at its start. The CHARGE state then works from
// m_bRingRush and m_vDestVec until the rush ends.
void CEnemyAI_StrongBoss::Aim(CActorBase* target)
{
    // Without ring points a ring rush runs straight at the hero.
    m_bRingRush = m_nTrackMode == 1 && m_nTrackCount > 0;
    // Cleared here because UpdateBossAttackLine only ever sets it; left over, it would end the
    // next straight rush at its first clip end.
    m_bArrived = false;
    if (m_bRingRush)
    {
        // The ring is entered at the point nearest to the boss, measured in all three axes. If no
        // squared distance is below this start value, index 0 stays.
        float nearest = 1.0e9f;
        m_nTrackIndex = 0;
        for (int i = 0; i < m_nTrackCount; ++i)
        {
            const float d = (m_vTrackPoint[i] - m_pEnemy->m_vPos).getLengthSQ();
            if (d < nearest)
            {
                nearest = d;
                m_nTrackIndex = i;
            }
        }
        m_vDestVec = m_vTrackPoint[m_nTrackIndex];
        // The entry point counts as well: reaching it makes the step 1, so a rush covers the entry
        // point and the two after it.
        m_nTrackStep = 0;
    }
    else
    {
        // A copy of the position at this moment: the straight rush does not follow the hero, who
        // can step out of its line.
        m_vDestVec = target->m_vPos;
    }
    m_pEnemy->SetEnemyState(ENEMY_STATE_CHARGE, m_nTrackMode);
    m_pEnemy->RotateToAim(m_vDestVec);
}

void CEnemyAI_StrongBoss::PlaySmoke()
{
    // Desktop machines are never the low-end devices that skip the puffs.
    CSpecialFXManager* fx = m_pEnemy->m_pAIManager ? m_pEnemy->m_pAIManager->GetSpecialFXManager() : nullptr;
    // The puff is decoration, so a missing manager or particle just skips it.
    if (CSfxFootSmokeParticle* smoke = fx ? fx->GetFootSmokeParticle() : nullptr)
    {
        smoke->SetStrategy(CSfxFootSmokeParticle::FOOTSMOKE_LAND);
        smoke->SetType(CSfxFootSmokeParticle::FOOTSMOKE_TYPE_1);
        smoke->Play(m_pEnemy->m_vPos, vector3df(0.0f, 0.0f, 0.0f), false);
    }
}

// The usual round is wind-up, energy charge, aim, straight rush and recovery, then the same with a
// ring rush, then the rests. m_nTrackMode holds which rush is next or running: 0 straight, 1 ring.
// Apart from the charge and death, the states wait for their clip to end before moving on.
void CEnemyAI_StrongBoss::UpdateEnemyState()
{
    CActor_Enemy* e = m_pEnemy;
    CEnemy_StrongBoss* boss = dynamic_cast<CEnemy_StrongBoss*>(e);
    CActorBase* target = e->m_pTarget;
    switch (e->m_eEnemyState)
    {
    case ENEMY_STATE_WAIT:
        if (e->IsAnimationEnd())
        {
            e->SetEnemyState(ENEMY_STATE_ATTACK, 0);
            // Coming out of the wait, which a hurt leads to, swaps the kind of the next rush.
            m_nTrackMode = m_nTrackMode == 0 ? 1 : 0;
        }
        break;
    case ENEMY_STATE_ATTACK:
        if (e->IsAnimationEnd())
        {
            e->SetEnemyState(ENEMY_STATE_BOSS_CHARGE, 0);
            m_nChargeCount = 0;
        }
        break;
    case ENEMY_STATE_BOSS_CHARGE:
        if (boss)
            boss->AddEnergyEffect();
        if (e->IsAnimationEnd())
        {
            ++m_nChargeCount;
            e->SetEnemyState(m_nChargeCount > 0 ? ENEMY_STATE_BOSS_AIM : ENEMY_STATE_BOSS_CHARGE, 0);
        }
        break;
    case ENEMY_STATE_BOSS_AIM:
        // Without a target the boss stays in this state and tries again on later updates.
        if (e->IsAnimationEnd() && target)
            Aim(target);
        break;
    case ENEMY_STATE_CHARGE:
        if (boss)
            boss->RemoveEnergyEffect();
        m_nSmokeClock += static_cast<int>(e->m_fFrameTime);
        if (m_nSmokeClock >= SMOKE_PERIOD_MS)
        {
            // Subtracting the period keeps the remainder, so the puffs hold their average pace: a
            // clock of 140 plus a frame of 33 gives 173, one puff and 23 carried over.
            m_nSmokeClock -= SMOKE_PERIOD_MS;
            PlaySmoke();
        }
        // Tests m_bRingRush and not m_nTrackMode, since in mode 1 without ring points Aim has
        // chosen a straight rush.
        if (m_bRingRush)
            UpdateBossAttackTrack();
        else
            UpdateBossAttackLine();
        CheckAttackToHero(target);
        break;
    case ENEMY_STATE_RECOVER:
        if (e->IsAnimationEnd())
        {
            // A straight rush leads directly to the wind-up for a ring rush; only the ring rush is
            // followed by rests.
            if (m_nTrackMode == 0)
            {
                m_nTrackMode = 1;
                e->SetEnemyState(ENEMY_STATE_ATTACK, 1);
            }
            else
            {
                e->SetEnemyState(ENEMY_STATE_REST, 0);
            }
        }
        break;
    case ENEMY_STATE_BOSS_REACTION:
        if (e->IsAnimationEnd())
        {
            m_nTrackMode = 0;
            e->SetEnemyState(ENEMY_STATE_ATTACK, 0);
        }
        break;
    case ENEMY_STATE_REST:
        if (e->IsAnimationEnd())
        {
            // The test is "not above", so with m_nRestTimes at 3 the clip restarts at counts 1, 2
            // and 3 and the fourth clip end starts the next wind-up.
            ++m_nRestCount;
            if (m_nRestCount <= m_nRestTimes)
            {
                e->SetEnemyState(ENEMY_STATE_REST, 0);
            }
            else
            {
                m_nTrackMode = 0;
                e->SetEnemyState(ENEMY_STATE_ATTACK, 0);
                m_nRestCount = 0;
            }
        }
        break;
    case ENEMY_STATE_HURT:
        e->m_fHurtTime += e->m_fFrameTime;
        if (e->IsAnimationEnd())
        {
            e->m_fHurtTime = 0.0f;
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        }
        break;
    case ENEMY_STATE_DIE:
        e->SetActive(false);
        e->RemoveSceneNode();
        break;
    default:
        break;
    }
}

// Speeds up toward the fixed destination and stands once it is near; the state itself changes only
// at a clip end.
void CEnemyAI_StrongBoss::UpdateBossAttackLine()
{
    CActor_Enemy* e = m_pEnemy;
    const double top = static_cast<double>(Factor()) * RING_SPEED * LINE_SHARE;
    // The cast drops the fraction on every update. At a factor of 1 the top is 166 and the step
    // 10.375, so the speed goes 10, 20, 30 and so on until it is capped.
    e->m_nMoveSpeed = static_cast<int>(e->m_nMoveSpeed + top * ACCEL_SHARE);
    if (e->m_nMoveSpeed > top)
        e->m_nMoveSpeed = static_cast<int>(top);
    if (CActor_Enemy::HorizontalDistSq(e->m_vPos, m_vDestVec) <= ARRIVE_DIST_SQ)
    {
        // Repeated on each update within reach, because the lines above have just added speed
        // again.
        e->m_nMoveSpeed = 0;
        m_bArrived = true;
    }
    else
    {
        e->RotateToAim(m_vDestVec);
    }
    if (e->IsAnimationEnd())
    {
        m_nSmokeClock = 0;
        // A clip that ends before the arrival is started again, so a long rush spans several
        // clips.
        e->SetEnemyState(m_bArrived ? ENEMY_STATE_RECOVER : ENEMY_STATE_CHARGE, m_nTrackMode);
    }
}

void CEnemyAI_StrongBoss::UpdateBossAttackTrack()
{
    CActor_Enemy* e = m_pEnemy;
    Accelerate(static_cast<float>(RING_SPEED * ACCEL_SHARE), static_cast<int>(Factor() * RING_SPEED));
    // Past the third point too: ring points closer than the reach hand the step on while the boss stands, and a
    // rush that only stopped on exactly three would then never end.
    const bool stopped = m_nTrackStep >= RING_STOP_STEP;
    // Must come after Accelerate, which would otherwise set the boss moving again. The step was
    // read before this update's reach test, so the stop takes effect one update after the third
    // point.
    if (stopped)
        e->m_nMoveSpeed = 0;
    if (e->IsAnimationEnd())
    {
        m_nSmokeClock = 0;
        if (stopped)
        {
            e->SetEnemyState(ENEMY_STATE_RECOVER, m_nTrackMode);
            return;
        }
        e->SetEnemyState(ENEMY_STATE_CHARGE, m_nTrackMode);
    }
    // A ring point within reach puts the boss on it and hands the rush on to the next; standing on the third it
    // waits for the clip to end.
    if (CActor_Enemy::HorizontalDistSq(e->m_vPos, m_vDestVec) <= ARRIVE_DIST_SQ)
    {
        // Only X and Z are set; the height stays as it is.
        e->m_vPos.X = m_vDestVec.X;
        e->m_vPos.Z = m_vDestVec.Z;
        if (m_nTrackStep != RING_LAST_STEP)
        {
            ++m_nTrackStep;
            // Wraps round the points found: with five, a rush entered at index 3 goes 3, 4, 0. Aim
            // allows a ring rush only with at least one point, so the divisor is not zero.
            m_nTrackIndex = (m_nTrackIndex + 1) % m_nTrackCount;
            m_vDestVec = m_vTrackPoint[m_nTrackIndex];
        }
    }
    e->RotateToAim(m_vDestVec);
}

// Called on each update of the charge, also while the boss stands at the end of a rush waiting for
// its clip. Without a target or a box for the current frame nothing is hit.
void CEnemyAI_StrongBoss::CheckAttackToHero(CActorBase* target)
{
    if (!target)
        return;
    irr::core::aabbox3df* box = m_pEnemy->GetAttackBox();
    if (box && CActor_Enemy::TargetTouches(target, *box))
        m_pEnemy->HitTarget(target, ATTACK_TYPE_HEAVY, HIT_DAMAGE);
}
