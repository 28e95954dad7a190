// The behaviour factory and the hurt and death handling every behaviour shares.
#include "game/enemies/ai/CEnemyAI.h"

#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/ai/CEnemyAI_Jump.h"
#include "game/enemies/ai/CEnemyAI_Normal.h"
#include "game/enemies/ai/CEnemyAI_PreAttack.h"
#include "game/enemies/ai/CEnemyAI_Range.h"
#include "game/enemies/ai/CEnemyAI_RunTo.h"
#include "game/enemies/ai/CEnemyAI_Strong.h"
#include "game/enemies/ai/CEnemyAI_StrongBoss.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/os/Printer.h"

#include <cmath>
#include <cstdio>

// The behaviour is returned and also installed in the enemy. With a null enemy it is still made,
// but its Update then returns at once.
CEnemyAI* CEnemyAI::CreateEnemyAI(int type, CActor_Enemy* enemy)
{
    CEnemyAI* ai = nullptr;
    switch (type)
    {
    case ENEMY_AI_NORMAL:
        ai = new CEnemyAI_Normal();
        break;
    case ENEMY_AI_STRONG:
        ai = new CEnemyAI_Strong();
        break;
    case ENEMY_AI_RANGE:
        ai = new CEnemyAI_Range();
        break;
    case ENEMY_AI_STRONG_BOSS:
        ai = new CEnemyAI_StrongBoss();
        break;
    case ENEMY_AI_RUN_TO:
        ai = new CEnemyAI_RunTo();
        break;
    case ENEMY_AI_JUMP:
        ai = new CEnemyAI_Jump();
        break;
    case ENEMY_AI_PRE_ATTACK:
        ai = new CEnemyAI_PreAttack();
        break;
    default:
        break;
    }
    if (!ai)
    {
        char line[96];
        std::snprintf(line, sizeof line, "enemy behaviour %d: none made", type);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return nullptr;
    }
    ai->m_pEnemy = enemy;
    if (enemy)
        enemy->m_pCurAI = ai;
    return ai;
}

float CEnemyAI::Factor() const
{
    return m_pEnemy ? m_pEnemy->GetCurFrameUseTimeScaleFactor() : 0.0f;
}

// The fraction is dropped at each call: speed 10, add 3 and factor 0.5 give 11.5, kept as 11. Only
// the upper side is limited.
void CEnemyAI::Accelerate(float add, int limit)
{
    const float sum = static_cast<float>(m_pEnemy->m_nMoveSpeed) + add * Factor();
    m_pEnemy->m_nMoveSpeed = sum >= static_cast<float>(limit) ? limit : static_cast<int>(sum);
}

int CEnemyAI::ClampToInt(double f)
{
    // Written as a negated test so that NaN, which fails every comparison, lands here and becomes
    // 0 instead of reaching the cast. The lowest int is spelled as a difference because 2147483648
    // does not fit an int.
    if (!(f > -2147483648.0))
        return f != f ? 0 : -2147483647 - 1;
    if (!(f < 2147483647.0))
        return 2147483647;
    return static_cast<int>(f);
}

// Height is ignored. The distance is cut before it is squared: offsets of 3 and 3 give 4.24, then
// 4, then 16.
float CEnemyAI::TruncatedDistSq(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    const float dx = a.X - b.X;
    const float dz = a.Z - b.Z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Floats this large are whole numbers already, so leaving them uncut changes nothing.
    const float t = d < 2147483520.0f ? std::trunc(d) : d;
    return t * t;
}

bool CEnemyAI::HeadForWayPoint(CGameObject_WayPoint* wp)
{
    m_pWayPoint = wp;
    if (wp)
        m_vDestVec = wp->GetPosition();
    return wp != nullptr;
}

void CEnemyAI::MoveOnFromWayPoint(CGameObject_WayPoint* from)
{
    if (HeadForWayPoint(from ? from->GetLinkWayPoint() : nullptr))
        return;
    // A null start is no chain end and is not logged.
    if (from && !m_bChainEndLogged)
    {
        char line[96];
        std::snprintf(line, sizeof line, "enemy %d: way point %d links nowhere, staying put",
                      m_pEnemy ? m_pEnemy->m_nType : 0, from->m_nID);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        m_bChainEndLogged = true;
    }
}

// The corners move away from or towards centre, not the box's own middle: with centre 0, edges 10
// and 20 and k 2 become 20 and 40. The second corner is added as a point so that the box stays
// ordered even for a negative k.
irr::core::aabbox3df CEnemyAI::ScaledBox(const irr::core::aabbox3df& box, const irr::core::vector3df& centre, float k)
{
    irr::core::aabbox3df out(centre + (box.MinEdge - centre) * k);
    out.addInternalPoint(centre + (box.MaxEdge - centre) * k);
    return out;
}

void CEnemyAI::Update()
{
    if (!m_pEnemy || m_pEnemy->m_bInCinematic)
        return;
    if (!m_pEnemy->m_pTarget)
        m_pEnemy->m_pTarget = m_pEnemy->GetStageHero();
    if (!m_pEnemy->m_pTarget)
    {
        // A stage without a hero: nothing to chase or flee; stand.
        if (!m_bNoHeroLogged)
        {
            char line[96];
            std::snprintf(line, sizeof line, "enemy %d: no hero on the stage, standing still", m_pEnemy->m_nType);
            irr::os::Printer::log(line, irr::ELL_WARNING);
            m_bNoHeroLogged = true;
        }
        // Without this the enemy would keep the speed its last state gave it.
        m_pEnemy->m_nMoveSpeed = 0;
        return;
    }
    UpdateEnemyState();
}

void CEnemyAI::UpdateEnemyHurt()
{
    m_pEnemy->m_fHurtTime += m_pEnemy->m_fFrameTime;
    if (m_pEnemy->IsAnimationEnd())
    {
        m_pEnemy->SetEnemyState(ENEMY_STATE_WAIT, 0);
        m_pEnemy->m_fHurtTime = 0.0f;
    }
    // Runs on the update that ends the hurt state too, after the state change, so it replaces
    // whatever speed that change set. Factor 0.5 gives a speed of -5.
    m_pEnemy->m_nMoveSpeed = static_cast<int>(Factor() * -10.0f);
}

// Serves two phases told apart by the rise speed: any other value than 0 means the body is in
// flight, exactly 0 means it lies on the ground. A flung body goes from here to the fall, comes
// back with speed 0, and disappears once its clip has ended.
void CEnemyAI::UpdateEnemyDie()
{
    CActor_Enemy* e = m_pEnemy;
    const float factor = Factor();
    if (e->m_fRiseSpeed == 0.0f)
    {
        if (!e->m_bNoDieSmoke)
            e->AddDieSmokeEffect();
        if (e->IsAnimationEnd())
        {
            e->m_nMoveSpeed = 0;
            // Cleared before the change of state, so the blink counts from the start.
            m_nDieCounter = 0;
            e->SetEnemyState(ENEMY_STATE_DISAPPEAR, 0);
        }
        return;
    }
    // The height uses the speed from before this update's gain: at height 100, speed 25 and factor
    // 0.5 the body reaches 112.5 and the speed becomes 30.
    e->m_fBodyHeight += e->m_fRiseSpeed * factor;
    e->m_fRiseSpeed += 10.0f * factor;
    if (e->m_fRiseSpeed > e->m_fMaxRiseSpeed)
        e->m_fRiseSpeed = e->m_fMaxRiseSpeed;
    if (e->m_fBodyHeight - e->m_vPos.Y > e->m_fRiseLimit || e->m_fHeroDistance > e->m_fRiseLimit)
    {
        e->SetEnemyState(ENEMY_STATE_DIE_FALL, 0);
        // Negative from here on, since the fall adds this speed to the height. Set after the state
        // change so that the change cannot overwrite it.
        e->m_fRiseSpeed = factor * -10.0f;
    }
}

// The rise speed is constant here, and the clip's end starts the real flight. UpdateDeathState
// does not cover this state.
void CEnemyAI::UpdateEnemyPreDie()
{
    CActor_Enemy* e = m_pEnemy;
    if (e->m_fRiseSpeed != 0.0f)
        e->m_fBodyHeight += e->m_fRiseSpeed * Factor();
    if (e->IsAnimationEnd())
        e->SetEnemyState(ENEMY_STATE_DIE, 1);
}

void CEnemyAI::UpdateEnemyDieFall()
{
    CActor_Enemy* e = m_pEnemy;
    const float factor = Factor();
    e->m_fBodyHeight += e->m_fRiseSpeed * factor;
    e->m_fRiseSpeed += factor * (-20.0f * m_fFallGravity);
    // The fall is capped at four times the rise's limit: a limit of 50 allows -200.
    if (e->m_fRiseSpeed < -4.0f * e->m_fMaxRiseSpeed)
        e->m_fRiseSpeed = -4.0f * e->m_fMaxRiseSpeed;
    // Over no ground the body falls on (it must not land on ground it has left behind) until it is lost.
    if (e->m_bGroundBelow && e->m_fBodyHeight <= e->m_fGroundHeight)
    {
        // The exact 0 tells UpdateEnemyDie that the body has landed; any other value would make it
        // go on with the flight.
        e->m_fRiseSpeed = 0.0f;
        e->SetEnemyState(ENEMY_STATE_DIE, 4);
    }
    else if (CActor_Enemy::IsLostInFall(e->m_bGroundBelow, e->m_vPos.Y, e->m_fBodyHeight))
    {
        e->FallOutOfPlay();
    }
}

void CEnemyAI::UpdateEnemyDieDisappear()
{
    // Counted in updates whatever the frame mode.
    ++m_nDieCounter;
    m_pEnemy->UpdateBlink(m_nDieCounter);
}

// Chooses by the state passed in, so a state set during a step gets its own step on a later call.
bool CEnemyAI::UpdateDeathState(int state)
{
    switch (state)
    {
    case ENEMY_STATE_DIE:
        UpdateEnemyDie();
        return true;
    case ENEMY_STATE_DIE_FALL:
        UpdateEnemyDieFall();
        return true;
    case ENEMY_STATE_DISAPPEAR:
        UpdateEnemyDieDisappear();
        return true;
    default:
        return false;
    }
}
