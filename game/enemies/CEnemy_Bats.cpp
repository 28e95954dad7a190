/*
 * Flies a bat between waiting, patrol and chase, and takes it out of play once it has been scared.
 * Patrol and chase share one line follower: SetParam lays a line, UpdatePos advances along it and
 * StepFreely takes the bat to m_vLinePos, so a change of aim means laying a new line. Two
 * distances steer the states: the hero's distance from the bat decides between waiting and flying,
 * his distance from m_vHome decides the chase. The scare leads through the stunned state to the
 * fall, whose end deactivates the bat.
 */
#include "game/enemies/CEnemy_Bats.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/flow/CGame.h"
#include "game/input/CGamePad.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include <iterator>

using irr::core::vector3df;

namespace
{
using Bats = CEnemy_Bats;

const SActorStateRow BAT_STATES[] = {
    {Bats::STATE_WAIT, ACTOR_STATE_HANDLER(Bats, EnterWait), ACTOR_STATE_HANDLER(Bats, StepWait)},
    {Bats::STATE_PATROL, ACTOR_STATE_HANDLER(Bats, EnterPatrol), ACTOR_STATE_HANDLER(Bats, StepPatrol)},
    {Bats::STATE_CHASE, ACTOR_STATE_HANDLER(Bats, EnterChase), ACTOR_STATE_HANDLER(Bats, StepChase)},
    {Bats::STATE_STUNNED, ACTOR_STATE_HANDLER(Bats, EnterStunned), ACTOR_STATE_HANDLER(Bats, StepStunned)},
    {Bats::STATE_FALLING, ACTOR_STATE_HANDLER(Bats, EnterFalling), ACTOR_STATE_HANDLER(Bats, StepFalling)},
};

constexpr int BATS_CLIP_FLY = 0;
constexpr int BATS_CLIP_CHASE = 1;
constexpr int BATS_CLIP_FALL = 2;
constexpr int BATS_CLIP_STUNNED = 3;
} // namespace

CEnemy_Bats::CEnemy_Bats()
{
    SetStateTable(BAT_STATES, static_cast<int>(std::size(BAT_STATES)));
    KeepRecord(RECORD_ACTIVE);
    // A falling bat is out of the fight.
    RefuseHits(STATE_FALLING, STATE_FALLING);
}

void CEnemy_Bats::Init()
{
    LoadEnemyScene(SCENE_FILE);
    m_fScale = ReadScale(1);
    m_nDetectDistance = PROPERTY_GET(2);
    m_nChaseRange = PROPERTY_GET(3);
    // The speeds must be set before StartBatRoute, which lays the first leg at the patrol speed.
    m_nPatrolSpeed = PATROL_SPEED;
    m_nChaseSpeed = CHASE_SPEED;
    // A scale of 0 in the record leaves the model at the size it was loaded with.
    if (m_fScale != 0.0f)
        ApplyScale(m_fScale);
    StartBatRoute();
    m_nAttackInterval = ATTACK_INTERVAL;
    m_nLastAttack = 0;
}

void CEnemy_Bats::StartBatRoute()
{
    StartRoute();
    // The second argument stands in for a missing way point. Without a route, home is the bat's
    // own place and the line runs from there to itself; with one way point both ends are that
    // point.
    m_vHome = WayPointAt(m_pFromWayPoint, m_vPos);
    SetParam(m_vHome, WayPointAt(m_pToWayPoint, m_vHome), static_cast<float>(m_nPatrolSpeed));
}

void CEnemy_Bats::OnRecordLoaded(bool /*alive*/)
{
    StartBatRoute();
}

// --- the frame ---------------------------------------------------------------------------------------------------

void CEnemy_Bats::Update()
{
    // The state's step comes first, so the node is placed where the bat has just moved. The camera
    // test may hide the bat, hence the showing after it.
    UpdateState();
    UpdateRotateAndPosition();
    UpdateForCameraClip();
    // Shown wherever the camera looks, while it takes part; a bat that has fallen away stays hidden.
    if (IsActivate())
        SetVisiable(true);
    if (m_eState != STATE_CHASE)
        return;
    CGame* game = CGame::GetGame();
    if (CGamePad* pad = game ? game->GetGamePad() : nullptr)
        pad->m_bButton3Request = 1;
}

// --- states ------------------------------------------------------------------------------------------------------

void CEnemy_Bats::EnterWait()
{
    CActorBase::SetCurrentAnimation(BATS_CLIP_FLY, true);
}

void CEnemy_Bats::StepWait()
{
    // Measured from the bat, while the chase measures from home. Waiting lays no line, so the
    // patrol goes on along the last one laid.
    if (HeroDistance() < static_cast<float>(m_nDetectDistance))
        EnterState(STATE_PATROL);
}

void CEnemy_Bats::EnterPatrol()
{
    // Restarts the bite clock: a bat that gave up the chase must again spend a full interval near
    // the hero before it bites.
    m_nLastAttack = 0;
    CActorBase::SetCurrentAnimation(BATS_CLIP_FLY, true);
}

void CEnemy_Bats::StepPatrol()
{
    // At an open end there is no next leg: the bat stays at the last point.
    if (UpdatePos() && NextLeg())
        SetParam(m_pFromWayPoint->GetPosition(), m_pToWayPoint->GetPosition(), static_cast<float>(m_nPatrolSpeed));
    StepFreely(m_vLinePos);
    const CActorBase* hero = Hero();
    vector3df middle, aim;
    if (hero && hero->m_vPos.getDistanceFrom(m_vHome) < static_cast<float>(m_nDetectDistance) &&
        ChaseTarget(middle, aim))
    {
        EnterState(STATE_CHASE);
        // This first line runs to the point above the hero's middle; from the next step on,
        // StepChase uses the aim that stops short of him.
        SetParam(m_vPos, middle + vector3df(0.0f, CHASE_LIFT, 0.0f), static_cast<float>(m_nChaseSpeed));
    }
    // This test has the last word. With a detect distance of 1000, a hero 800 from home but 1200
    // from the bat starts the chase and ends it in the same step.
    if (HeroDistance() > static_cast<float>(m_nDetectDistance))
        EnterState(STATE_WAIT);
}

void CEnemy_Bats::EnterChase()
{
    CActorBase::SetCurrentAnimation(BATS_CLIP_CHASE, true);
}

void CEnemy_Bats::StepChase()
{
    UpdatePos();
    StepFreely(m_vLinePos);
    vector3df middle, aim;
    const bool target = ChaseTarget(middle, aim);
    if (target && middle.getDistanceFrom(m_vHome) < static_cast<float>(m_nChaseRange))
    {
        // Laid anew from the bat's place in each step, so the flight bends after a moving hero.
        // The chase range is counted from home to the hero's middle, not to the bat.
        SetParam(m_vPos, aim, static_cast<float>(m_nChaseSpeed));
    }
    else
    {
        // Back to the route: to the leg's end, or where the route stopped at an open end, or home.
        EnterState(STATE_PATROL);
        SetParam(m_vPos, WayPointAt(m_pToWayPoint, WayPointAt(m_pFromWayPoint, m_vHome)),
                 static_cast<float>(m_nChaseSpeed));
    }
    if (IsVisiable())
        PlaySoundUnlessPlaying(SOUND_FLUTTER);
    if (HeroDistance() < BITE_DISTANCE)
        UpdateAttack();
    if (HeroDistance() > static_cast<float>(m_nDetectDistance))
        EnterState(STATE_WAIT);
}

bool CEnemy_Bats::ChaseTarget(vector3df& middle, vector3df& aim) const
{
    CActorBase* hero = Hero();
    if (!hero)
        return false;
    const irr::core::aabbox3df* box = hero->GetBeAttackBox();
    middle = box ? box->getCenter() : hero->m_vPos;
    // Short of the hero along the way the bat comes, over the ground: it settles beside and above him (100 across,
    // 320 above his middle), within its bite. Along the way in space it would settle straight above, out of reach.
    const vector3df n = AIMath::NormalizedUnlessZero(vector3df(middle.X - m_vPos.X, 0.0f, middle.Z - m_vPos.Z));
    // With the bat at the origin and his middle at (1000, 200, 0), n is (1, 0, 0) and the aim
    // (900, 520, 0), about 335 from the middle. Directly above him n is zero and the aim has no
    // sideways part.
    aim = middle - n * CHASE_SHORT + vector3df(0.0f, CHASE_LIFT, 0.0f);
    return true;
}

void CEnemy_Bats::UpdateAttack()
{
    CActorBase* hero = Hero();
    if (!hero)
        return;
    const unsigned int now = RealTimeMs();
    // Zero means the clock has not started. A bat that comes near at 10000 ms starts it then,
    // bites at 12000 at the earliest and next at 14000.
    if (m_nLastAttack == 0)
        m_nLastAttack = now;
    if (now - m_nLastAttack >= static_cast<unsigned int>(m_nAttackInterval) && hero->m_nHP > 0)
    {
        HitTarget(hero, ATTACK_TYPE_NORMAL, BITE_DAMAGE);
        m_nLastAttack = now;
    }
}

void CEnemy_Bats::EnterStunned()
{
    m_nStunStart = RealTimeMs();
    CActorBase::SetCurrentAnimation(BATS_CLIP_STUNNED, true);
}

void CEnemy_Bats::StepStunned()
{
    if (RealTimeMs() - m_nStunStart > STUN_MS)
        EnterState(STATE_FALLING);
}

void CEnemy_Bats::EnterFalling()
{
    m_eEnemyState = ENEMY_STATE_DIE;
    RemoveBodyGeom();
    // Played without looping, because StepFalling waits for the clip to end.
    CActorBase::SetCurrentAnimation(BATS_CLIP_FALL, false);
}

void CEnemy_Bats::StepFalling()
{
    if (!ClipEnded())
        return;
    // Driven off, not defeated: no count.
    SetVisiable(false);
    // Needed for the hiding to last: Update shows an active bat again right after this step.
    SetActive(false);
    RemoveSceneNode();
}

// --- hits and the roar -------------------------------------------------------------------------------------------

irr::core::aabbox3df* CEnemy_Bats::GetAttackBox()
{
    // From 100 below the bat to 600 above it, 200 to each side. The bite does not use this box; it
    // goes by distance.
    m_AttackBox.MinEdge.set(m_vPos.X - 200.0f, m_vPos.Y - 100.0f, m_vPos.Z - 200.0f);
    m_AttackBox.MaxEdge.set(m_vPos.X + 200.0f, m_vPos.Y + 600.0f, m_vPos.Z + 200.0f);
    return &m_AttackBox;
}

bool CEnemy_Bats::IsCanbeScare() const
{
    // Refusing a second scare keeps the stun from starting over and a falling bat from being
    // stunned again.
    if (m_eState == STATE_STUNNED || m_eState == STATE_FALLING)
        return false;
    // Exactly 600 still counts as near enough.
    return !(m_fHeroDistance > SCARE_NEAR);
}

void CEnemy_Bats::SetEnemyState(int state, int /*param*/)
{
    // Taken in whatever state the bat is, so a caller should ask IsCanbeScare first.
    if (state == ENEMY_STATE_SCARED)
        EnterState(STATE_STUNNED);
}
