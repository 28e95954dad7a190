/*
 * Drives a skeleton through a state table, where an entry handler starts a clip or the patrol
 * component and a step handler decides when to leave. Patrol leads to the repeated attack, hurt
 * leads to the first attack or back to patrol, and both attacks and the dodge return to patrol.
 * The dodge is started from outside the steps, by a blow arriving in BeAttacked. Patrol reads
 * m_ePrevState to tell whether it follows a repeated attack, so the state it was entered from
 * changes how soon it may strike.
 */
#include "game/enemies/CEnemy_SkeletonRogue.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AITacticPatrolFast.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/tables/SkeletonBladeAttack.h"
#include "game/level/CBackGround.h"

#include <algorithm>
#include <cmath>

using irr::core::vector3df;

namespace
{
using Rogue = CEnemy_SkeletonRogue;

// The two attack states share StepAttack and differ only in their entry: the repeated one also
// restarts the cooldown and picks between two clips. The last state has no step, so nothing in
// this table leads out of it.
const SActorStateRow ROGUE_STATES[] = {
    {Rogue::STATE_START, ACTOR_STATE_HANDLER(Rogue, EnterStart), ACTOR_STATE_HANDLER(Rogue, StepStart)},
    {Rogue::STATE_PATROL, ACTOR_STATE_HANDLER(Rogue, EnterPatrol), ACTOR_STATE_HANDLER(Rogue, StepPatrol)},
    {Rogue::STATE_ATTACK, ACTOR_STATE_HANDLER(Rogue, EnterAttack), ACTOR_STATE_HANDLER(Rogue, StepAttack)},
    {Rogue::STATE_ATTACK_AGAIN, ACTOR_STATE_HANDLER(Rogue, EnterAttackAgain), ACTOR_STATE_HANDLER(Rogue, StepAttack)},
    {Rogue::STATE_DODGE, ACTOR_STATE_HANDLER(Rogue, EnterDodge), ACTOR_STATE_HANDLER(Rogue, StepDodge)},
    {Rogue::STATE_HURT, ACTOR_STATE_HANDLER(Rogue, EnterHurt), ACTOR_STATE_HANDLER(Rogue, StepHurt)},
    {Rogue::STATE_COLLAPSE, ACTOR_STATE_HANDLER(Rogue, EnterCollapse), ACTOR_STATE_HANDLER(Rogue, StepCollapse)},
    {Rogue::STATE_GONE, ACTOR_STATE_HANDLER(Rogue, EnterGone), nullptr},
};

// The fast patrol idles (clip 0) and darts (3); the collapse falls (6) and lies (7).
const SEnemyClipRow ROGUE_CLIPS[] = {
    {EAAI_TACTIC_PATROL_FAST, 0, 0, 0}, {EAAI_TACTIC_PATROL_FAST, 1, 1, 3}, {EAAI_TACTIC_DIE, 0, 0, 0},
    {EAAI_TACTIC_DIE, 1, 1, 6},         {EAAI_TACTIC_DIE, 2, 6, 7},
};

// Clips the entry handlers play directly; 3, 6 and 7 are reached through the clip map above
// instead.
constexpr int ROGUE_CLIP_IDLE = 0;
constexpr int ROGUE_CLIP_STAB = 1;
constexpr int ROGUE_CLIP_SLASH = 2;
constexpr int ROGUE_CLIP_HURT = 4;
constexpr int ROGUE_CLIP_DODGE = 8;

//! (x, z) of v turned about the vertical axis by degrees.
vector3df TurnedAboutUp(const vector3df& v, float degrees)
{
    // A positive angle turns +X towards +Z: (1, 0) by 90° becomes (0, 1). Y is left alone, so a
    // level direction stays level and keeps its length.
    const double a = static_cast<double>(degrees) * AIMath::PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return vector3df(static_cast<float>(v.X * c - v.Z * s), v.Y, static_cast<float>(v.X * s + v.Z * c));
}

// Tells DodgeStep whether a move was blocked. From 16 units out, neighbouring floats lie further
// apart than this tolerance, so there it amounts to exact equality and the smallest real movement
// counts as moved.
bool SamePlace(const vector3df& a, const vector3df& b)
{
    const float eps = 0.000001f;
    return std::fabs(a.X - b.X) <= eps && std::fabs(a.Y - b.Y) <= eps && std::fabs(a.Z - b.Z) <= eps;
}
} // namespace

CEnemy_SkeletonRogue::CEnemy_SkeletonRogue()
{
    SetStateTable(ROGUE_STATES, static_cast<int>(std::size(ROGUE_STATES)));
    SetClipMap(ROGUE_CLIPS, static_cast<int>(std::size(ROGUE_CLIPS)));
    SetSkeletonStates(STATE_HURT, STATE_COLLAPSE, STATE_GONE);
    RefuseHits(STATE_HURT, STATE_GONE);
    m_pPatrolAI = OwnComponent(EAAI_TACTIC_PATROL_FAST);
}

void CEnemy_SkeletonRogue::Init()
{
    LoadSkeleton(SCENE_FILE, 1.0f);
    m_nPatrolRadius = PROPERTY_GET(6);
    // Taken once, before the first patrol, because EnterPatrol hands this point to the component
    // as the centre of every later patrol, wherever the rogue stands by then.
    m_vHomePos = m_vPos;
}

void CEnemy_SkeletonRogue::Update()
{
    UpdateThenCameraClip();
}

// --- states ------------------------------------------------------------------------------------------------------

void CEnemy_SkeletonRogue::EnterStart()
{
    PlayClip(ROGUE_CLIP_IDLE, true);
}

void CEnemy_SkeletonRogue::StepStart()
{
    EnterState(STATE_PATROL);
}

void CEnemy_SkeletonRogue::EnterPatrol()
{
    // On false the patrol component is not initialized for this entry; the parameters below need
    // the target.
    if (!TargetHeroOrStand(ROGUE_CLIP_IDLE))
        return;
    SAITacticPatrolFastParam p;
    p.vStart = m_vPos;
    p.vHome = m_vHomePos;
    // The kind depends on the same test as the cooldown in StepPatrol: 1 after a repeated attack,
    // 2 after anything else.
    p.nPatrolKind = m_ePrevState == STATE_ATTACK_AGAIN ? 1 : 2;
    p.nStartFacing = m_nAngleY;
    p.fRadius = static_cast<float>(m_nPatrolRadius);
    p.fWalkSpeed = PATROL_SPEED;
    p.pOwner = this;
    p.pTarget = m_pTarget;
    p.fNoticeDistance = NOTICE_DISTANCE;
    p.bMayIdle = 1;
    m_pPatrolAI->Initialize(&p);
}

void CEnemy_SkeletonRogue::StepPatrol()
{
    bool noticed = false;
    if (!StepPatrolOf(m_pPatrolAI, STATE_PATROL, noticed))
        return;
    // Time is added only on updates where StepPatrolOf returned true. The test below is strict:
    // with 33 ms frames, 30 of them give 990 and it still waits, 31 give 1023 and it may strike.
    // After any other state the value is 2000, which passes at once.
    if (m_ePrevState == STATE_ATTACK_AGAIN)
        m_nAttackTime += FrameMs();
    else
        m_nAttackTime = ATTACK_READY;
    if (noticed && m_nAttackTime > ATTACK_COOLDOWN)
        EnterState(STATE_ATTACK_AGAIN);
}

void CEnemy_SkeletonRogue::EnterAttack()
{
    FaceToHero();
    PlayClip(ROGUE_CLIP_STAB, false);
}

void CEnemy_SkeletonRogue::EnterAttackAgain()
{
    FaceToHero();
    // Patrol counts up from here, so the wait includes none of the attack's own length.
    m_nAttackTime = 0;
    PlayClip(CRandom::Random(0, 100) > 49 ? ROGUE_CLIP_SLASH : ROGUE_CLIP_STAB, false);
}

void CEnemy_SkeletonRogue::StepAttack()
{
    // The contact test below still runs on the update in which the clip ends, after the change to
    // patrol has been asked for.
    if (IsAnimationEnd())
        EnterState(STATE_PATROL);
    // The blade's box against the target; the rogue is not hit back.
    ContactAttackOn(m_pTarget, BLADE_DAMAGE, -1);
}

void CEnemy_SkeletonRogue::EnterDodge()
{
    FaceToHero();
    // The facing is read after FaceToHero, so the reversed unit vector points away from the hero.
    // DodgeStep may turn it later, and the next dodge sets it afresh.
    m_vDodgeDir = -CVectorHelper::Vec3FromDegreeAndLen(1.0f, m_nAngleY);
    PlayClip(ROGUE_CLIP_DODGE, false);
}

void CEnemy_SkeletonRogue::StepDodge()
{
    DodgeStep();
    if (IsAnimationEnd())
        EnterState(STATE_PATROL);
}

// Tries the current direction, then turned ones, until a move changes m_vPos. With 30° as the unit
// the turned tries lie at 30°, 90°, 180° and 300° from the first way; the next would be 450°, so
// the loop ends. A turned direction that worked stays in m_vDodgeDir, and the next update starts
// from it.
void CEnemy_SkeletonRogue::DodgeStep()
{
    m_nDodgeTurns = 0;
    const vector3df first = m_vDodgeDir;
    float turned = 0.0f;
    for (int k = 0;; ++k)
    {
        if (k > 0)
        {
            // Each try turns further than the last: 30°, 60° more, 90° more...
            const float next = DODGE_TURN_DEGREES * static_cast<float>(k);
            if (turned + next >= 360.0f)
                break;
            turned += next;
            // Turned from the first direction by the whole angle, not from the last try, so the
            // angles stay absolute and rounding does not build up.
            m_vDodgeDir = TurnedAboutUp(first, turned);
            m_nDodgeTurns = k;
        }
        const vector3df before = m_vPos;
        // The collision move changes m_vPos in place, which is why the old place is copied first.
        // Without a background the step is taken in full and the first try succeeds.
        if (m_pBackGround)
        {
            _M3DXIntersect_Info info{};
            int ground = -1;
            m_pBackGround->MoveWithSpeed(m_vPos, m_vDodgeDir * DODGE_STEP, this, 1, &info, &ground,
                                         &m_vGroundNormal);
        }
        else
            m_vPos += m_vDodgeDir * DODGE_STEP;
        if (!SamePlace(before, m_vPos))
            return;
    }
    // Blocked every way round: it stands, and the next step starts from the way it first meant.
    m_vDodgeDir = first;
}

void CEnemy_SkeletonRogue::EnterHurt()
{
    PlayClip(ROGUE_CLIP_HURT, false);
}

void CEnemy_SkeletonRogue::StepHurt()
{
    // Without a target CheckAttackTo gives -1, so it goes back to patrol.
    if (IsAnimationEnd())
        EnterState(CheckAttackTo(m_pTarget) >= 0 ? STATE_ATTACK : STATE_PATROL);
}

// --- hits --------------------------------------------------------------------------------------------------------

int CEnemy_SkeletonRogue::CheckAttackTo(CActorBase* target)
{
    // The distance is measured in all three axes and must be under the reach: a target exactly 400
    // away, or 400 above, is out of it.
    return target && (target->m_vPos - m_vPos).getLength() < ATTACK_REACH ? 0 : -1;
}

int CEnemy_SkeletonRogue::BeAttacked(ATTACK_PARAM* hit)
{
    // Tested before the hero's case, so a blow refused in the current state cannot start a dodge
    // either.
    if (!hit || !IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return 1;
    // The hero's own blows it leaps back from, unhurt.
    if (hit->Attacker && hit->Attacker->IsHero())
    {
        EnterState(STATE_DODGE);
        return 0;
    }
    // A hit without an attacker also ends up here and is handled like one from anybody but the
    // hero.
    return CEnemy_SkeletonBody::BeAttacked(hit);
}

irr::core::aabbox3df* CEnemy_SkeletonRogue::GetAttackBox()
{
    return GetTableAttackBox(SkeletonRogueAttackTable());
}
