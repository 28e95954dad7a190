/*
 * Charges at its target along a bent path of two straight legs, gathering speed on the first and
 * losing it on the second, then skids, rests and decides again. EnterRush fixes the whole path
 * once from where the target stands; the rush, brake and skid steps only follow the stored points,
 * directions and rate, so they must run in that order. Damage comes from the body touching the
 * target during the two legs. A trail node owned here and a smoke effect borrowed from the effects
 * manager follow the charge, and states that cut it short must fade the trail.
 */
#include "game/enemies/CEnemy_SkeletonSworder.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/common/CRandom.h"
#include "game/enemies/tables/SkeletonBladeAttack.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/video/IVideoDriver.h"

#include <algorithm>

using irr::core::vector3df;

namespace
{
using Sworder = CEnemy_SkeletonSworder;

// Both attack states have no step because their entry moves straight on to the wind-up.
const SActorStateRow SWORDER_STATES[] = {
    {Sworder::STATE_START, ACTOR_STATE_HANDLER(Sworder, EnterStart), ACTOR_STATE_HANDLER(Sworder, StepStart)},
    {Sworder::STATE_PATROL, ACTOR_STATE_HANDLER(Sworder, EnterPatrol), ACTOR_STATE_HANDLER(Sworder, StepPatrol)},
    {Sworder::STATE_ATTACK_A, ACTOR_STATE_HANDLER(Sworder, EnterAttack), nullptr},
    {Sworder::STATE_ATTACK_B, ACTOR_STATE_HANDLER(Sworder, EnterAttack), nullptr},
    {Sworder::STATE_WIND_UP, ACTOR_STATE_HANDLER(Sworder, EnterWindUp), ACTOR_STATE_HANDLER(Sworder, StepWindUp)},
    {Sworder::STATE_RUSH, ACTOR_STATE_HANDLER(Sworder, EnterRush), ACTOR_STATE_HANDLER(Sworder, StepRush)},
    {Sworder::STATE_BRAKE, ACTOR_STATE_HANDLER(Sworder, EnterBrake), ACTOR_STATE_HANDLER(Sworder, StepBrake)},
    {Sworder::STATE_SKID, ACTOR_STATE_HANDLER(Sworder, EnterSkid), ACTOR_STATE_HANDLER(Sworder, StepSkid)},
    {Sworder::STATE_RECOVER, ACTOR_STATE_HANDLER(Sworder, EnterRecover), ACTOR_STATE_HANDLER(Sworder, StepRecover)},
    {Sworder::STATE_HURT, ACTOR_STATE_HANDLER(Sworder, EnterHurt), ACTOR_STATE_HANDLER(Sworder, StepHurt)},
    {Sworder::STATE_COLLAPSE, ACTOR_STATE_HANDLER(Sworder, EnterDie), ACTOR_STATE_HANDLER(Sworder, StepCollapse)},
    {Sworder::STATE_GONE, ACTOR_STATE_HANDLER(Sworder, EnterGone), nullptr},
};

// The patrol stands (clip 0) and walks (3); the unused chase stands and runs (7); the collapse falls (8) and lies
// (6).
const SEnemyClipRow SWORDER_CLIPS[] = {
    {EAAI_TACTIC_PATROL, 0, 0, 0}, {EAAI_TACTIC_PATROL, 2, 2, 0}, {EAAI_TACTIC_PATROL, 1, 1, 3},
    {EAAI_TACTIC_PATROL, 3, 3, 3}, {EAAI_TACTIC_CHASE, 0, 0, 0},  {EAAI_TACTIC_CHASE, 2, 2, 0},
    {EAAI_TACTIC_CHASE, 1, 1, 7},  {EAAI_TACTIC_CHASE, 3, 4, 7},  {EAAI_TACTIC_DIE, 0, 0, 0},
    {EAAI_TACTIC_DIE, 1, 1, 8},    {EAAI_TACTIC_DIE, 2, 6, 6},
};

// The brake and the skid start no clip of their own, so what the rush began goes on until the
// recovery plays the idle clip.
constexpr int SWORDER_CLIP_IDLE = 0;
constexpr int SWORDER_CLIP_HURT = 4;
constexpr int SWORDER_CLIP_WIND_UP = 9;
constexpr int SWORDER_CLIP_RUSH = 10;

// Null while the actor has no AI manager, so callers test the result before using it.
CSpecialFXManager* SworderFx(const CActorBase* actor)
{
    return actor->m_pAIManager ? actor->m_pAIManager->GetSpecialFXManager() : nullptr;
}
} // namespace

CEnemy_SkeletonSworder::CEnemy_SkeletonSworder()
{
    SetStateTable(SWORDER_STATES, static_cast<int>(std::size(SWORDER_STATES)));
    SetClipMap(SWORDER_CLIPS, static_cast<int>(std::size(SWORDER_CLIPS)));
    SetSkeletonStates(STATE_HURT, STATE_COLLAPSE, STATE_GONE);
    // The ledge fall in RushTo depends on this: the last state is among those given here, so the
    // blow must be dealt before that state is entered.
    RefuseHits(STATE_HURT, STATE_GONE);
    m_Body = LARGE_BODY;
    m_pPatrolAI = OwnComponent(EAAI_TACTIC_PATROL);
    m_pChaseAI = OwnComponent(EAAI_TACTIC_CHASE);
}

CEnemy_SkeletonSworder::~CEnemy_SkeletonSworder()
{
    if (!m_pTrail)
        return;
    // The manager is told first, while the node is surely alive; drop() then gives up the
    // reference that new created in Init.
    if (CSpecialFXManager* fx = SworderFx(this))
        fx->RemoveTrailSfx(m_pTrail);
    m_pTrail->drop();
    m_pTrail = nullptr;
}

void CEnemy_SkeletonSworder::Init()
{
    LoadSkeleton(m_nType == 219 ? SCENE_FILE_DARK : SCENE_FILE, LARGE_SCALE);
    // A value below 1 is raised to 1 before the other properties are read.
    if (PROPERTY_GET(0) < 1)
        PROPERTY_SET(0, 1);
    m_nDetectDistance = PROPERTY_GET(5);
    m_nPatrolRadius = PROPERTY_GET(6);
    // Grounded before home is stored, so distances from home are measured from the place it really
    // stands on.
    PutOnGround();
    m_vHomePos = m_vPos;
    // Always thought about and drawn.
    m_bNoCameraClip = 1;
    SetVisiable(true);
    // Made only when there is none yet, so a second Init keeps the existing node instead of
    // leaking it.
    if (!m_pTrail && CIrrDevice::GetSceneManager())
    {
        m_pTrail = new CSfxTrailSceneNode(nullptr, CIrrDevice::GetSceneManager(), -1);
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        m_pTrail->getMaterial(0)->setTexture(0, driver ? driver->getTexture(TRAIL_TEXTURE) : nullptr);
        if (CSpecialFXManager* fx = SworderFx(this))
            fx->AddTrailSfx(m_pTrail);
    }
}

void CEnemy_SkeletonSworder::Update()
{
    // The state step moves m_vPos, so the position update and the distance to the hero come after
    // it and use this update's place.
    CActorBase::Update();
    UpdateState();
    UpdateRotateAndPosition();
    CalculateToHeroDistance();
}

void CEnemy_SkeletonSworder::OnRecordLoaded(bool alive)
{
    CEnemy_SkeletonBody::OnRecordLoaded(alive);
    // A record may be loaded in the middle of a rush, so the trail is faded whether the skeleton
    // comes back alive or not.
    FadeTrail();
    if (!alive)
        return;
    m_bNoCameraClip = 1;
    SetVisiable(true);
}

// --- states ------------------------------------------------------------------------------------------------------

void CEnemy_SkeletonSworder::EnterStart()
{
    PlayClip(SWORDER_CLIP_IDLE, true);
}

void CEnemy_SkeletonSworder::StepStart()
{
    EnterState(STATE_PATROL);
}

void CEnemy_SkeletonSworder::EnterPatrol()
{
    StartPatrol(m_pPatrolAI, m_nPatrolRadius, m_nDetectDistance, SWORDER_CLIP_IDLE);
}

void CEnemy_SkeletonSworder::StepPatrol()
{
    bool noticed = false;
    // The call on the left fills noticed, and && evaluates it before the right side is read;
    // swapping the two would test the initial false.
    if (StepPatrolOf(m_pPatrolAI, STATE_PATROL, noticed) && noticed)
        EnterState(STATE_WIND_UP);
}

// Chooses the next move after a rest, a hurt or a wind-up without a target. Both attack states run
// into the same wind-up, so the random pick does not change what follows.
void CEnemy_SkeletonSworder::Decide()
{
    if (CheckAttackTo(m_pTarget) >= 0)
        EnterState(CRandom::Random(0, 100) > 49 ? STATE_ATTACK_B : STATE_ATTACK_A);
    else
        EnterState(STATE_PATROL);
}

void CEnemy_SkeletonSworder::EnterAttack()
{
    EnterState(STATE_WIND_UP);
}

void CEnemy_SkeletonSworder::EnterWindUp()
{
    PlayClip(SWORDER_CLIP_WIND_UP, false);
}

void CEnemy_SkeletonSworder::StepWindUp()
{
    if (!m_pTarget)
    {
        Decide();
        return;
    }
    // It keeps turning until the clip ends, so it faces the target's latest place when EnterRush
    // fixes the path.
    RotateToAim(m_pTarget->m_vPos);
    if (IsAnimationEnd())
        EnterState(STATE_RUSH);
}

// Lays out the path from start to middle to end and resets the clock and progress that the
// following steps advance. The target's place is read once, so a target that moves afterwards is
// not followed.
void CEnemy_SkeletonSworder::EnterRush()
{
    PlayClip(SWORDER_CLIP_RUSH, false, RUSH_CLIP_SPEED);
    if (m_pTrail)
        m_pTrail->Start(STrailStartParam{TRAIL_WIDTH, 0, TRAIL_LENGTH, TRAIL_SPACING});
    m_nRushTime = 0;
    m_fRushProgress1 = m_fRushProgress2 = m_fRushRate = 0.0f;
    // Without a target its own place is used; the difference is then zero, the case
    // NormalizedUnlessZero is there for.
    const vector3df target = m_pTarget ? m_pTarget->m_vPos : m_vPos;
    const vector3df d = AIMath::NormalizedUnlessZero(vector3df(target.X - m_vPos.X, 0.0f, target.Z - m_vPos.Z));
    const float side = CRandom::Random(0, 100) < 50 ? 1.0f : -1.0f;
    // A level quarter turn of d: for d = (0, 0, 1) it is (1, 0, 0), and the random sign picks
    // which side the path bends to.
    const vector3df n = vector3df(d.Z, 0.0f, -d.X) * side;
    m_vRushStart = m_vPos;
    // Squares are compared to spare a root. Beyond the limit the points are set out from the
    // start, so the charge has a fixed shape whatever the distance; at or under it they are set
    // out from the target.
    if (HorizontalDistSq(target, m_vPos) > FAR_RUSH * FAR_RUSH)
    {
        m_vRushMid = m_vRushStart + d * FAR_MID_AHEAD + n * FAR_MID_SIDE;
        m_vRushEnd = m_vRushStart + d * FAR_END_AHEAD + n * FAR_END_SIDE;
    }
    else
    {
        m_vRushMid = target + n * NEAR_MID_SIDE;
        m_vRushEnd = target + d * NEAR_END_AHEAD + n * NEAR_END_SIDE;
    }
    // Length and unit direction are kept apart so that a step can place it at start + direction ×
    // length × progress, with progress 1 falling on the leg's end.
    m_fRushLength1 = (m_vRushMid - m_vRushStart).getLength();
    m_fRushLength2 = (m_vRushEnd - m_vRushMid).getLength();
    m_vRushDir1 = AIMath::NormalizedUnlessZero(m_vRushMid - m_vRushStart);
    m_vRushDir2 = AIMath::NormalizedUnlessZero(m_vRushEnd - m_vRushMid);
    RotateToAim(m_vRushMid);
    // Called after the path is set, since the smoke is blown against the line from its start to
    // its end.
    KickUpSmoke();
    PlaySoundInRange(SOUND_RUSH, SOUND_RANGE, true);
}

// Moves along the first leg with progress t² × acceleration, from standstill. With an acceleration
// of 0.000001, say, 500 ms gives 0.25 of the leg and 1000 ms all of it. The rate stored beside it
// is the slope of that curve, 0.002 per ms at the end, and the brake starts from it.
void CEnemy_SkeletonSworder::StepRush()
{
    m_nRushTime = static_cast<int>(static_cast<float>(m_nRushTime) + m_fFrameTime);
    const float t = static_cast<float>(m_nRushTime);
    m_fRushProgress1 = std::min(t * t * RUSH_ACCELERATION, 1.0f);
    m_fRushRate = t * 2.0f * RUSH_ACCELERATION;
    // True means it fell and the state has already changed; going on could put the brake in place
    // of that state.
    if (RushTo(m_vRushStart + m_vRushDir1 * (m_fRushLength1 * m_fRushProgress1)))
        return;
    // Tested before the state change, so the update that reaches the bend can still hit.
    RushContact();
    if (m_fRushProgress1 >= 1.0f)
        EnterState(STATE_BRAKE);
    else
        LeaveTrail();
}

void CEnemy_SkeletonSworder::EnterBrake()
{
    RotateToAim(m_vRushEnd);
    m_nRushTime = 0;
    // After a rush of T ms the halved rate equals T × RUSH_ACCELERATION, so the end test in
    // StepBrake comes true after about T ms again: a rush of 1000 ms is followed by a brake of
    // about 1000 ms.
    m_fRushRate *= 0.5f;
    KickUpSmoke();
}

void CEnemy_SkeletonSworder::StepBrake()
{
    m_nRushTime = static_cast<int>(static_cast<float>(m_nRushTime) + m_fFrameTime);
    const float t = static_cast<float>(m_nRushTime);
    // Starts at the halved rate and loses speed with t². The cap keeps it from passing the end of
    // the leg, but reaching that end does not finish the state; the time test below does.
    m_fRushProgress2 = std::min(m_fRushRate * t - BRAKE_DECELERATION * t * t, 1.0f);
    if (RushTo(m_vRushMid + m_vRushDir2 * (m_fRushLength2 * m_fRushProgress2)))
        return;
    RushContact();
    // Its speed along the leg has fallen to nothing.
    if (t * RUSH_ACCELERATION >= m_fRushRate)
    {
        EnterState(STATE_SKID);
        FadeTrail();
    }
    else
        LeaveTrail();
}

void CEnemy_SkeletonSworder::EnterSkid()
{
    // Each skid is timed from its own start.
    m_fSkidTime = 0.0f;
}

// Slides on along the second leg's direction by a fixed step per update. Neither RushTo nor
// RushContact is called, so the skid deals no damage and has no ledge test.
void CEnemy_SkeletonSworder::StepSkid()
{
    m_fSkidTime += m_fFrameTime;
    if (m_fSkidTime >= static_cast<float>(SKID_TIME))
        EnterState(STATE_RECOVER);
    else
        StepFreely(m_vPos + m_vRushDir2 * SKID_STEP);
}

void CEnemy_SkeletonSworder::EnterRecover()
{
    m_nRecoverTime = 0;
    PlayClip(SWORDER_CLIP_IDLE, true);
}

void CEnemy_SkeletonSworder::StepRecover()
{
    m_nRecoverTime += FrameMs();
    // The test is strict, so a rest of exactly RECOVER_TIME goes on for one more update.
    if (m_nRecoverTime > RECOVER_TIME)
        Decide();
}

void CEnemy_SkeletonSworder::EnterHurt()
{
    // A hit can break off the rush before StepBrake fades the trail, so it is done here too, as in
    // EnterDie.
    FadeTrail();
    PlayClip(SWORDER_CLIP_HURT, false);
}

void CEnemy_SkeletonSworder::StepHurt()
{
    if (IsAnimationEnd())
        Decide();
}

void CEnemy_SkeletonSworder::EnterDie()
{
    FadeTrail();
    EnterCollapse();
}

// --- the rush ------------------------------------------------------------------------------------------------------

void CEnemy_SkeletonSworder::KickUpSmoke()
{
    CSpecialFXManager* fx = SworderFx(this);
    // Stored so that LeaveTrail can move it along. It is not owned, as the destructor releases
    // only the trail, and it becomes null when no effect is to be had.
    m_pSmoke = fx ? fx->GetFootSmokeParticle() : nullptr;
    if (!m_pSmoke)
        return;
    m_pSmoke->Play(m_vPos, vector3df(0.0f, 0.0f, 0.0f), false);
    m_pSmoke->SetStrategy(CSfxFootSmokeParticle::FOOTSMOKE_LAND);
    m_pSmoke->SetType(CSfxFootSmokeParticle::FOOTSMOKE_TYPE_2);
    m_pSmoke->Play(m_vPos, -AIMath::NormalizedUnlessZero(m_vRushEnd - m_vRushStart), false);
}

// Moves to an absolute point on the path and returns true when it dropped off a ledge. The move is
// the difference from the present place, so distance lost to an obstacle is asked for again on the
// next update.
bool CEnemy_SkeletonSworder::RushTo(const vector3df& point)
{
    const float before = m_vPos.Y;
    if (m_pBackGround)
    {
        _M3DXIntersect_Info info{};
        int ground = -1;
        m_pBackGround->MoveWithSpeed(m_vPos, point - m_vPos, this, 1, &info, &ground, &m_vGroundNormal);
    }
    else
        m_vPos = point;
    // Only a drop within a single update counts; a climb makes the difference negative and gives
    // false. A slope that loses the same height over several updates does not trigger it.
    if (!(before - m_vPos.Y > LEDGE_DROP))
        return false;
    ATTACK_PARAM fall = MakeHit(ATTACK_TYPE_NORMAL, LEDGE_DAMAGE);
    BeAttacked(&fall);
    EnterState(STATE_GONE);
    return true;
}

// Uses the box in which it can itself be hit, so the whole body is the weapon, not the blade box
// of GetAttackBox. No earlier hit is remembered here: it is tried on each update of both legs.
void CEnemy_SkeletonSworder::RushContact()
{
    irr::core::aabbox3df* own = GetBeAttackBox();
    if (m_pTarget && own && TargetTouches(m_pTarget, *own, ATTACKTER_TYPE_COMBAT))
        HitTarget(m_pTarget, ATTACK_TYPE_NORMAL, RUSH_DAMAGE);
}

void CEnemy_SkeletonSworder::LeaveTrail()
{
    // The point is raised above the position it stands at, and the upward normal lays the ribbon
    // flat.
    if (m_pTrail)
        m_pTrail->AddTrackPointWithNormal(m_vPos + vector3df(0.0f, TRAIL_RAISE, 0.0f), vector3df(0.0f, 1.0f, 0.0f));
    if (m_pSmoke)
        m_pSmoke->SetPosition(m_vPos);
}

void CEnemy_SkeletonSworder::FadeTrail()
{
    // Only sets a flag, so calling it again, or with no rush under way, changes nothing more. The
    // node itself stays for the next Start.
    if (m_pTrail)
        m_pTrail->m_bFading = true;
}

// --- hits --------------------------------------------------------------------------------------------------------

int CEnemy_SkeletonSworder::CheckAttackTo(CActorBase* target)
{
    // It must also be near home: with a patrol radius of 1000 and itself 1001 away, the answer is
    // -1 even beside the hero, and Decide then sends it back to patrol.
    if (!target || (m_vPos - m_vHomePos).getLength() > static_cast<float>(m_nPatrolRadius))
        return -1;
    return (target->m_vPos - m_vPos).getLength() < ATTACK_REACH ? 0 : -1;
}

irr::core::aabbox3df* CEnemy_SkeletonSworder::GetAttackBox()
{
    return GetTableAttackBox(SkeletonSworderAttackTable());
}
