// The ranged behaviour.
#include "game/enemies/ai/CEnemyAI_Range.h"

#include "game/audio/CVazManager.h"
#include "game/enemies/CActor_Enemy.h"

#include "engine/core/quaternion.h"

#include <cmath>

// Drives an enemy that sleeps until the hero is near, then faces him and throws whenever its delay
// has run out. UpdateEnemyState handles the current state, then applies the cower check and
// advances the throw clock; UpdateThrow releases one throw per attack animation, and ThrowLights
// builds the fan. The clock and the thrown flag link these steps, so a path that breaks off a
// throw has to reset both. Init must run first, as it sets the delay, the range and the throw
// mode.
void CEnemyAI_Range::Init(void* /*data*/, int flag)
{
    // The properties come through the enemy's checked access: the design record is outside data.
    CActor_Enemy* e = m_pEnemy;
    e->m_fChaseRange = static_cast<float>(e->PROPERTY_GET(6));
    // A property of 100 gives 1500 milliseconds; multiplying in double and clamping keeps a large
    // value from overflowing an int.
    m_nThrowDelay = ClampToInt(static_cast<double>(e->PROPERTY_GET(7)) * 15.0);
    m_nThrowClock = 0;
    m_bThrown = false;
    e->SetEnemyState(ENEMY_STATE_NONE, 0);
    m_nThrowMode = flag;
}

void CEnemyAI_Range::UpdateEnemyState()
{
    CActor_Enemy* e = m_pEnemy;
    CActorBase* t = e->m_pTarget;
    switch (e->m_eEnemyState)
    {
    case ENEMY_STATE_NONE:
    {
        const int wake = e->PROPERTY_GET(5);
        // A wake distance of 0 or less wakes the enemy at once, however far the hero is.
        if (wake <= 0 || e->m_fHeroDistance < static_cast<float>(wake))
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        break;
    }
    case ENEMY_STATE_WAIT:
    {
        e->TargetToHero();
        const int raw = e->m_nTargetAngle - e->m_nAngleY;
        // 0x6000 is 135 degrees: facing 0x1000 with the hero at 0x8000 gives 0x7000 and starts a
        // turn. Smaller differences are left to the throw, which turns until its release.
        if (raw > TURN_THRESHOLD || raw < -TURN_THRESHOLD)
            e->SetEnemyState(ENEMY_STATE_TURN, 0);
        // Tested after the turn, so a throw that is due replaces a turn set just above.
        if (m_nThrowClock > m_nThrowDelay && e->m_fHeroDistance < e->m_fChaseRange)
            e->SetEnemyState(ENEMY_STATE_ATTACK, 0);
        break;
    }
    case ENEMY_STATE_PLAYOUT:
        if (e->IsAnimationEnd())
        {
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
            m_nThrowClock = 0;
        }
        break;
    case ENEMY_STATE_ATTACK:
        UpdateThrow(t);
        break;
    case ENEMY_STATE_TURN:
        e->StickRotationAngleToTarget(TURN_STEP);
        if (e->m_nAngleY == e->m_nTargetAngle)
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        break;
    case ENEMY_STATE_SCARED:
        e->m_nMoveSpeed = 0;
        if (e->m_fHeroDistance > COWER_DISTANCE)
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        break;
    case ENEMY_STATE_HURT:
        UpdateEnemyHurt();
        m_nThrowClock = 0;
        // A throw cut short by a hit must not keep the next one from releasing.
        m_bThrown = false;
        break;
    case ENEMY_STATE_PRE_DIE:
        UpdateEnemyPreDie();
        break;
    case ENEMY_STATE_GO_TO_POINT:
        e->m_nMoveSpeed = 40;
        e->RotateToAim(m_vDestVec);
        if (e->CheckEnemyOverDest(m_vDestVec, 50))
        {
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
            e->RotateToAim(m_vDestVec);
            e->m_bCollideWhileDying = true;
        }
        break;
    case ENEMY_STATE_DROP_IN:
        // The fall is a fixed step per update, not scaled by frame time. Landing needs a height
        // below the ground: from 200 to a land height of 0 it goes 100, 0, then -100, which is set
        // back to 0.
        e->m_nDropHeight -= DROP_STEP;
        if (e->m_nDropHeight < e->m_nLandHeight)
        {
            e->m_nDropHeight = e->m_nLandHeight;
            e->m_vPos.Y = static_cast<float>(e->m_nLandHeight);
            e->SetEnemyState(ENEMY_STATE_LANDED, 0);
        }
        else
        {
            e->RotateToAim(t->m_vPos);
            e->m_vPos.Y = static_cast<float>(e->m_nDropHeight);
        }
        break;
    case ENEMY_STATE_LANDED:
        if (e->IsAnimationEnd())
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        break;
    default:
        UpdateDeathState(e->m_eEnemyState);
        break;
    }
    // Read again after the switch, so a throw that has just started is not cancelled by cowering.
    const int s = e->m_eEnemyState;
    if ((m_nThrowMode == THROW_STONE || m_nThrowMode == THROW_FIRE_BRAND) &&
        (s == ENEMY_STATE_WAIT || s == ENEMY_STATE_TURN) && e->m_fHeroDistance < COWER_DISTANCE)
        e->SetEnemyState(ENEMY_STATE_SCARED, 0);
    // Runs in every state, the dormant one too, so an enemy that has slept longer than its delay
    // can throw as soon as it waits with the hero in range. Clamping stops a long sleep from
    // overflowing the clock.
    m_nThrowClock = ClampToInt(static_cast<double>(m_nThrowClock) + e->m_fFrameTime);
}

void CEnemyAI_Range::UpdateThrow(CActorBase* t)
{
    CActor_Enemy* e = m_pEnemy;
    if (e->m_nType == 29 && e->IsCurrentAnimPlayToTime(STONE_SOUND_MS))
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySoundChannel(STONE_SOUND, false, 0.0f);
    if (e->IsAnimationEnd())
    {
        m_nThrowClock = 0;
        e->SetEnemyState(ENEMY_STATE_WAIT, 0);
        m_bThrown = false;
    }
    else if (!m_bThrown)
    {
        // The attack box appearing marks the moment of release; until then the pointer is null and
        // the enemy keeps aiming.
        if (irr::core::aabbox3df* box = e->GetAttackBox())
        {
            m_bThrown = true;
            switch (m_nThrowMode)
            {
            case THROW_STONE:
                e->CreateCaster(SPAWN_STONE, nullptr);
                break;
            case THROW_FIRE_BRAND:
                e->CreateCaster(SPAWN_FIRE_BRAND, nullptr);
                break;
            case THROW_LIGHTS:
                ThrowLights(t, box->getCenter());
                break;
            default:
                break;
            }
        }
    }
    // After the release the heading is left alone, so the body does not follow the hero while the
    // animation plays out.
    if (!m_bThrown)
    {
        e->TargetToHero();
        e->StickRotationAngleToTarget(TURN_STEP);
    }
}

void CEnemyAI_Range::ThrowLights(CActorBase* t, const irr::core::vector3df& from)
{
    CActor_Enemy* e = m_pEnemy;
    irr::core::vector3df dir = t->m_vPos - e->m_vPos;
    const float dist = dir.getLength();
    // Keeps a target at the very same position from causing a division by zero; the direction then
    // stays zero and the lights end where they start.
    if (dist != 0.0f)
        dir /= dist;
    dir *= dist;
    const float s = static_cast<float>(std::sin(FAN_HALF_ANGLE));
    const float c = static_cast<float>(std::cos(FAN_HALF_ANGLE));
    // Turns about the Y axis built from the sine and cosine of half the angle. For a target 1000
    // away along Z, the outer lights end about 342 to either side and 940 ahead.
    const irr::core::quaternion turns[3] = {
        irr::core::quaternion(0.0f, -s, 0.0f, c),
        irr::core::quaternion(0.0f, 0.0f, 0.0f, 1.0f),
        irr::core::quaternion(0.0f, s, 0.0f, c),
    };
    for (const irr::core::quaternion& q : turns)
    {
        const irr::core::vector3df to = from + q * dir;
        float block[6] = {from.X, from.Y, from.Z, to.X, to.Y, to.Z};
        e->CreateCaster(SPAWN_LIGHT, block);
    }
}
