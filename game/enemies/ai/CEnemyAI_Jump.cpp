// The jump behaviour.
#include "game/enemies/ai/CEnemyAI_Jump.h"

#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/os/Printer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
//! The wait at a way point: the int32 after its name, read as milliseconds.
float WayPointWaitMs(const CGameObject_WayPoint* wp)
{
    return static_cast<float>(wp->m_Record.Disabled);
}
} // namespace

// Places the jumper, chooses its first target and starts the first hop. With way points it is
// moved onto the first one and heads for the next; a missing or lone point turns it into a jumper
// on the spot.
void CEnemyAI_Jump::Init(void* data, int mode)
{
    CActor_Enemy* e = m_pEnemy;
    m_nJumpMode = mode;
    m_pNextWayPoint = nullptr;
    // data is the address of a way point pointer, not the way point itself, so the pointer's bytes
    // are copied out. Null data leaves no way point.
    if (data)
        std::memcpy(&m_pNextWayPoint, data, sizeof m_pNextWayPoint);
    m_fWaitClock = 0.0f;
    m_bHurtOnTouch = false;
    m_bReverse = false;
    m_bNoChain = false;
    e->SetEnemyState(ENEMY_STATE_WALK, 0);
    if (m_nJumpMode == MODE_WAY_POINTS)
    {
        m_pWayPoint = m_pFirstWayPoint = m_pNextWayPoint;
        if (!m_pFirstWayPoint)
        {
            HopInPlaceHere("no first way point");
        }
        else
        {
            const irr::core::vector3df p = m_pFirstWayPoint->GetPosition();
            // The coordinates are cut to whole numbers, so the jumper may stand a fraction off the
            // point: 100.7 becomes 100.
            e->SetPosition(static_cast<int>(p.X), static_cast<int>(p.Y), static_cast<int>(p.Z), true);
            e->m_vPrevPos = e->m_vPos;
            if (CGameObject_WayPoint* next = NextWayPoint())
                HeadFor(next);
            else
                HopInPlaceHere("a lone way point");
        }
    }
    else
    {
        m_vStartPos = e->m_vPos;
        m_vDestVec = m_vStartPos + irr::core::vector3df(0.0f, IN_PLACE_RISE, 0.0f);
        if (m_nJumpMode == MODE_ARMED)
            e->SetEnemyState(ENEMY_STATE_REST, 0);
        e->RotateToAim(m_vDestVec);
    }
    // Comes last because it measures the hop from m_vPos to m_vDestVec, which the branches above
    // have just set.
    CountAcc();
}

// data points at an int, and null means off. Init clears the flag, so this has to be called after
// it.
void CEnemyAI_Jump::InitPlus(void* data, int /*flag*/)
{
    int on = 0;
    if (data)
        std::memcpy(&on, data, sizeof on);
    m_bHurtOnTouch = on != 0;
}

// Only sets the new target; the callers run CountAcc afterwards to time the hop.
void CEnemyAI_Jump::HopInPlaceHere(const char* why)
{
    char line[128];
    std::snprintf(line, sizeof line, "jumping enemy %d: %s, hopping in place", m_pEnemy->m_nType, why);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    m_bNoChain = true;
    m_pWayPoint = nullptr;
    m_vStartPos = m_pEnemy->m_vPos;
    m_vDestVec = m_vStartPos + irr::core::vector3df(0.0f, IN_PLACE_RISE, 0.0f);
}

// Walks an open chain to and fro: with A, B, C linked in that order and A first, the points come
// as B, C, B, A, B. A closed ring has a link at each point and so never turns back. The call
// updates m_bReverse but leaves m_pWayPoint to HeadFor, which needs the new direction for the
// facing. Null means the point has neighbours on neither side.
CGameObject_WayPoint* CEnemyAI_Jump::NextWayPoint()
{
    CGameObject_WayPoint* cur = m_pWayPoint;
    if (!cur)
        return nullptr;
    // Back at the route's first point the walk turns forward, even if the chain has points before
    // it.
    if (m_bReverse && cur == m_pFirstWayPoint)
        m_bReverse = false;
    if (!m_bReverse)
    {
        if (CGameObject_WayPoint* link = cur->GetLinkWayPoint())
            return link;
        m_bReverse = true;
    }
    if (CGameObject_WayPoint* prev = cur->GetPreWayPoint())
        return prev;
    // Going back found no predecessor: forward again, if the chain goes on that way.
    m_bReverse = false;
    return cur->GetLinkWayPoint();
}

void CEnemyAI_Jump::HeadFor(CGameObject_WayPoint* wp)
{
    CActor_Enemy* e = m_pEnemy;
    HeadForWayPoint(wp);
    // Forward hops move along the facing, backward ones against it: face the point, or away from it. On a straight
    // chain the facing never changes; on a bent one the jumper keeps to its points.
    const float dx = m_vDestVec.X - e->m_vPos.X;
    const float dz = m_vDestVec.Z - e->m_vPos.Z;
    // A target straight above or below gives no direction, so the old facing stays.
    if (dx == 0.0f && dz == 0.0f)
        return;
    const int toward = CVectorHelper::DegreeFromCoordinate(dx, dz);
    // Angles are 16 bits to the full turn, so 0x8000 is half of one and the mask wraps the sum:
    // 0xC000 turned round is 0x14000, kept as 0x4000. Setting the target angle as well makes the
    // turn immediate.
    e->m_nAngleY = e->m_nTargetAngle = (m_bReverse ? toward + 0x8000 : toward) & 0xFFFF;
}

void CEnemyAI_Jump::CountAcc()
{
    CActor_Enemy* e = m_pEnemy;
    m_fJumpTime = 0.0f;
    double s = 0.0;
    double rise = 0.0;
    if (!HopsInPlace())
    {
        const double dx = static_cast<double>(m_vDestVec.X) - e->m_vPos.X;
        const double dz = static_cast<double>(m_vDestVec.Z) - e->m_vPos.Z;
        s = std::sqrt(dx * dx + dz * dz) / 1200.0;
        rise = 240.0;
    }
    else
    {
        s = std::fabs((static_cast<double>(e->m_vPos.Y) - m_vDestVec.Y) * 4.0 / 3300.0);
        rise = 6600.0;
    }
    // Kept in milliseconds like the frame time, while m_fJumpAcc is per second; UpdateHopHeight
    // converts its clock to match.
    m_fJumpDuration = static_cast<float>(1000.0 * s);
    // A hop of no length has no time to rise in: it lands at once.
    m_fJumpAcc = s > 0.0 ? static_cast<float>(-rise / s) : 0.0f;
    e->m_fBodyHeight = e->m_vPos.Y;
    e->SetEnemyState(ENEMY_STATE_TAKE_OFF, 0);
}

// Moves the body one update along the hop and returns true when it is down. A way-point hop adds
// to the height step by step, whereas a hop in place computes it afresh from the start height and
// the time.
bool CEnemyAI_Jump::UpdateHopHeight()
{
    CActor_Enemy* e = m_pEnemy;
    const double t = m_fJumpTime / 1000.0;
    float reference = 0.0f;
    if (!HopsInPlace())
    {
        // The rise is a step of a 30 ms update: a 60 ms update takes two, or the hop would reach half the height.
        const double updates = e->m_fFrameTime / HOP_STEP_MS;
        e->m_fBodyHeight += static_cast<float>((120.0 + m_fJumpAcc * t) * updates);
        reference = m_vDestVec.Y;
    }
    else
    {
        e->m_fBodyHeight = static_cast<float>(m_vStartPos.Y + 3300.0 * t + 0.5 * m_fJumpAcc * t * t);
        reference = m_vStartPos.Y;
    }
    m_fJumpTime += e->m_fFrameTime;
    // The height counts only from half time on: a hop up to a higher point starts below its
    // reference and would otherwise land at once. The full duration ends the hop in any case.
    return m_fJumpTime >= m_fJumpDuration ||
           (m_fJumpTime >= m_fJumpDuration * 0.5f && e->m_fBodyHeight <= reference);
}

void CEnemyAI_Jump::CheckAttackTohero(float k)
{
    CActor_Enemy* e = m_pEnemy;
    const irr::core::aabbox3df* attack = e->GetAttackBox();
    if (!attack || !CActor_Enemy::TargetTouches(e->m_pTarget, ScaledBox(*attack, e->m_vPos, k)))
        return;
    // A mode-1 hop in place only hurts the hero once it is down.
    if (!(m_nJumpMode == MODE_IN_PLACE && e->m_eEnemyState != ENEMY_STATE_PRE_DIE))
        m_pEnemy->HitTarget(e->m_pTarget, ATTACK_TYPE_HEAVY);
    // Follows a touch even when the blow above was held back. Callers that set DIE after this call
    // replace the hurt state.
    if (m_bHurtOnTouch)
        e->SetEnemyState(ENEMY_STATE_HURT, 0);
}

bool CEnemyAI_Jump::CheckToExplore()
{
    const irr::core::aabbox3df* attack = m_pEnemy->GetAttackBox();
    return attack && CActor_Enemy::TargetTouches(m_pEnemy->m_pTarget, *attack);
}

// A normal hop runs take-off, walk, landing, wait and take-off again, the last step made by
// CountAcc. A touch with m_bHurtOnTouch set leads through hurt, the fall and the pre-die wait to
// the burst; the rest state bursts through attack once the hero is in the box.
void CEnemyAI_Jump::UpdateEnemyState()
{
    CActor_Enemy* e = m_pEnemy;
    switch (e->m_eEnemyState)
    {
    case ENEMY_STATE_WAIT: // landed
        m_fWaitClock += e->m_fFrameTime;
        if (HopsInPlace())
        {
            m_vDestVec = m_vStartPos + irr::core::vector3df(0.0f, IN_PLACE_RISE, 0.0f);
        }
        else
        {
            // Stays landed until the point's wait has passed. Hops in place skip this test and
            // start again on the first update.
            if (!m_pWayPoint || !(m_fWaitClock > WayPointWaitMs(m_pWayPoint)))
                break;
            CGameObject_WayPoint* next = NextWayPoint();
            if (next)
                HeadFor(next);
            else
                HopInPlaceHere("a lone way point");
        }
        e->m_fBodyHeight = e->m_vPos.Y;
        CountAcc();
        CheckAttackTohero(7.0f);
        break;
    case ENEMY_STATE_TAKE_OFF:
        if (e->IsAnimationEnd())
            e->SetEnemyState(ENEMY_STATE_WALK, 0);
        CheckAttackTohero(1.0f);
        break;
    case ENEMY_STATE_WALK: // in the air
        // A hop of no length lands where it took off.
        e->m_nMoveSpeed = HopsInPlace() || m_fJumpDuration <= 0.0f ? 0 : (m_bReverse ? -AIR_SPEED : AIR_SPEED);
        if (UpdateHopHeight())
            e->SetEnemyState(ENEMY_STATE_LANDING, 0);
        CheckAttackTohero(1.0f);
        break;
    case ENEMY_STATE_LANDING:
        if (e->IsAnimationEnd())
        {
            e->SetEnemyState(ENEMY_STATE_WAIT, 0);
            m_fWaitClock = 0.0f;
        }
        CheckAttackTohero(1.0f);
        break;
    case ENEMY_STATE_ATTACK: // burst
        CheckAttackTohero(2.0f);
        e->SetEnemyState(ENEMY_STATE_DIE, 0);
        break;
    case ENEMY_STATE_REST: // armed
        if (CheckToExplore())
            e->SetEnemyState(ENEMY_STATE_ATTACK, 0);
        break;
    case ENEMY_STATE_HURT:
    {
        // Still rising: the hop is mirrored into its falling half.
        const double t = m_fJumpTime / 1000.0;
        const double v = (HopsInPlace() ? 20.0 : 120.0) + m_fJumpAcc * t;
        // Between way points a hop of 500 ms touched at 100 ms has a rate of 72; it goes on at 400
        // ms, where the rate is -72, so the body comes down without rising further.
        if (v > 0.0)
            m_fJumpTime = m_fJumpDuration - m_fJumpTime;
        e->SetEnemyState(ENEMY_STATE_DIE_FALL, 0);
        m_fExploreClock = 0.0f;
        e->m_nMoveSpeed = 0;
        if (UpdateHopHeight())
            e->SetEnemyState(ENEMY_STATE_PRE_DIE, 0);
        break;
    }
    case ENEMY_STATE_DIE_FALL:
        e->m_nMoveSpeed = 0;
        if (UpdateHopHeight())
            e->SetEnemyState(ENEMY_STATE_PRE_DIE, 0);
        break;
    case ENEMY_STATE_PRE_DIE: // on the ground, about to burst
        m_fExploreClock += e->m_fFrameTime;
        // The clock was cleared when the hurt began but runs only here, on the ground. With
        // m_bHurtOnTouch set, a touching hero does not shorten the wait.
        if (m_fExploreClock > BURST_MS || (!m_bHurtOnTouch && CheckToExplore()))
        {
            CheckAttackTohero(4.0f);
            e->SetEnemyState(ENEMY_STATE_DIE, 0);
        }
        break;
    default:
        break;
    }
}
