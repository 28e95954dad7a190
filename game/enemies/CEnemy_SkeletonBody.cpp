/*
 * Gives skeleton enemies their common handling of loading, hits, patrol and collapse. A kind
 * registers its own state numbers through SetSkeletonStates, and BeAttacked and StepCollapse enter
 * states by those numbers, so the registration has to come first. The patrol helpers drive a
 * component the kind passes in and copy its position and facing back to the actor. Loading the
 * model or a living record sets the home position that StartPatrol uses as its centre.
 */
#include "game/enemies/CEnemy_SkeletonBody.h"

#include "engine/scene/ITimelineController.h"
#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/CActor_AITactic.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/actors/ai/IActor_AI.h"

#include <algorithm>

CEnemy_SkeletonBody::CEnemy_SkeletonBody()
{
    m_pDieAI = OwnComponent(EAAI_TACTIC_DIE);
}

irr::core::aabbox3df* CEnemy_SkeletonBody::GetBeAttackBox()
{
    return FacingBeAttackBox(HIT_HALF_WIDTH, HIT_HALF_DEPTH, HIT_HEIGHT);
}

void CEnemy_SkeletonBody::SetSkeletonStates(int hurt, int collapse, int gone)
{
    SetFlightState(collapse);
    m_nHurtState = hurt;
    m_nCollapseState = collapse;
    m_nGoneState = gone;
}

// The stored hit points stop at 0, but the choice of state uses the unclamped result: 30 points
// less 40 damage gives -10, stores 0 and collapses. Exactly 0 collapses too.
int CEnemy_SkeletonBody::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || !IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return 1;
    const int hp = PROPERTY_GET(0) - hit->Damage;
    PROPERTY_SET(0, std::max(hp, 0));
    if (hp > 0)
    {
        EnterState(m_nHurtState);
        AddAttackEffect();
        return 1;
    }
    EnterState(m_nCollapseState);
    AddAttackEffect();
    AddAwardBouns();
    return 0;
}

bool CEnemy_SkeletonBody::LoadSkeleton(const char* file, float scale)
{
    if (!LoadEnemyScene(file))
        return false;
    // Every mesh of the model (the shadow comes after and stays as it is).
    ModifyMaterialType(m_pSceneNode, "all_add", ADDITIVE_MATERIAL);
    if (scale != 1.0f)
        ApplyScale(scale);
    LoadShadow();
    m_vHomePos = m_vPos;
    return true;
}

// The speed is set with each clip, so a slowed clip does not pass its rate on to the next one
// played here.
void CEnemy_SkeletonBody::PlayClip(int clip, bool loop, float speed)
{
    CActorBase::SetCurrentAnimation(clip, loop);
    SetClipSpeed(speed);
}

void CEnemy_SkeletonBody::PlayNearSound(int id)
{
    if (HeroWithin(SOUND_RANGE))
        PlaySoundInRange(id, -1.0f, true);
}

bool CEnemy_SkeletonBody::StartPatrol(IActor_AI* patrol, int radius, int notice, int idleClip)
{
    if (!TargetHeroOrStand(idleClip) || !patrol)
        return false;
    StartPatrolAbout(patrol, m_pTarget, m_vHomePos, PATROL_WALK_FIRST, static_cast<float>(radius), PATROL_WALK_SPEED,
                     PATROL_TURN_SPEED, static_cast<float>(notice));
    return true;
}

bool CEnemy_SkeletonBody::TargetHeroOrStand(int idleClip)
{
    m_pTarget = Hero();
    if (m_pTarget)
        return true;
    PlayClip(idleClip, true);
    return false;
}

// noticed is cleared first, so it is valid even when the result is false. Entering patrolState
// again lets the kind's own entry run StartPatrol, which sets the missing target.
bool CEnemy_SkeletonBody::StepPatrolOf(IActor_AI* patrol, int patrolState, bool& noticed)
{
    noticed = false;
    if (!m_pTarget || !patrol)
    {
        if (Hero())
            EnterState(patrolState);
        return false;
    }
    patrol->Update(FrameMs());
    SAITacticState state;
    patrol->GetAIStateData(&state);
    m_vPos = state.vPos;
    m_nAngleY = state.nFacing;
    noticed = state.bNotice != 0;
    return true;
}

void CEnemy_SkeletonBody::EnterCollapse()
{
    StartFlight(m_pDieAI, COLLAPSE_STRENGTH, COLLAPSE_KIND, true, true);
    RemoveBodyGeom();
    PlaySoundInRange(SOUND_COLLAPSE, -1.0f, true);
}

void CEnemy_SkeletonBody::StepCollapse()
{
    // The gone state is -1 until a kind registers one; without it the skeleton stays in its
    // collapse state after the flight ends.
    if (StepFlight(m_pDieAI) && m_nGoneState >= 0)
        EnterState(m_nGoneState);
}

void CEnemy_SkeletonBody::EnterGone()
{
    FinalRemoval();
}

void CEnemy_SkeletonBody::OnRecordLoaded(bool alive)
{
    if (alive)
        m_vHomePos = m_vPos;
}
