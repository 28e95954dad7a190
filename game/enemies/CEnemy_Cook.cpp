/*
 * Drives an enemy forward through waiting, patrol, one lunge and a lasting touch attack, with no
 * step leading back. The constructor builds the patrol and die components, Init reads the
 * distances and the speed, and EnterPatrol hands these over together with the present place and
 * facing. During patrol and flight the components lead; in the other living states the cook sets
 * its clip itself. A hit goes through FlungByHit toward the flight, and the flight's end leads to
 * removal.
 */
#include "game/enemies/CEnemy_Cook.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/CActor_AITacticPatrolDecided.h"
#include "game/actors/ai/IActor_AI.h"

#include <iterator>

namespace
{
using Cook = CEnemy_Cook;

const SActorStateRow COOK_STATES[] = {
    {Cook::STATE_WAIT, ACTOR_STATE_HANDLER(Cook, EnterWait), ACTOR_STATE_HANDLER(Cook, StepWait)},
    {Cook::STATE_PATROL, ACTOR_STATE_HANDLER(Cook, EnterPatrol), ACTOR_STATE_HANDLER(Cook, StepPatrol)},
    {Cook::STATE_LUNGE, ACTOR_STATE_HANDLER(Cook, EnterLunge), ACTOR_STATE_HANDLER(Cook, StepLunge)},
    {Cook::STATE_AFTER_LUNGE, ACTOR_STATE_HANDLER(Cook, EnterAfterLunge), ACTOR_STATE_HANDLER(Cook, StepAfterLunge)},
    {Cook::STATE_FLIGHT, ACTOR_STATE_HANDLER(Cook, EnterFlight), ACTOR_STATE_HANDLER(Cook, StepFlight)},
    {Cook::STATE_GONE, ACTOR_STATE_HANDLER(Cook, EnterGone), nullptr},
};

// The patrol's turns stand (clip 0), its walks walk (clip 1); the flight shows the flung body (clip 4).
const SEnemyClipRow COOK_CLIPS[] = {
    {EAAI_TACTIC_PATROL_DECIDED, 0, 0, 0}, {EAAI_TACTIC_PATROL_DECIDED, 2, 2, 0},
    {EAAI_TACTIC_PATROL_DECIDED, 1, 1, 1}, {EAAI_TACTIC_PATROL_DECIDED, 3, 3, 1},
    {EAAI_TACTIC_DIE, 0, 0, 0},            {EAAI_TACTIC_DIE, 1, 6, 4},
};

constexpr int CLIP_WAIT = 0;
constexpr int CLIP_LUNGE = 2;
constexpr int CLIP_AFTER_LUNGE = 3;
} // namespace

CEnemy_Cook::CEnemy_Cook()
{
    SetStateTable(COOK_STATES, static_cast<int>(std::size(COOK_STATES)));
    SetClipMap(COOK_CLIPS, static_cast<int>(std::size(COOK_CLIPS)));
    SetFlightState(STATE_FLIGHT);
    // A flung cook is hit no more: a later hit would restart the flight and scatter the awards again.
    RefuseHits(STATE_FLIGHT, STATE_GONE);
    m_pPatrolAI = OwnComponent(EAAI_TACTIC_PATROL_DECIDED);
    const float gravity = DIE_GRAVITY;
    m_pDieAI = OwnComponent(EAAI_TACTIC_DIE, &gravity);
}

void CEnemy_Cook::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
        LoadShadow();
    // A level that gives 0 or less still yields a cook with one hit point.
    if (PROPERTY_GET(0) < 1)
        PROPERTY_SET(0, 1);
    m_nDetectDistance = PROPERTY_GET(8);
    m_nWakeDistance = PROPERTY_GET(5);
    m_nPatrolSpeed = PROPERTY_GET(7);
    m_fScale = ReadScale(6);
    ApplyScale(m_fScale);
}

void CEnemy_Cook::EnterWait()
{
    CActorBase::SetCurrentAnimation(CLIP_WAIT, true);
}

void CEnemy_Cook::StepWait()
{
    // Both must hold in the same update, so the hero is looked for only when the clip reports its
    // end; one who comes and goes in between does not wake the cook.
    if (m_bAnimEnd && HeroWithin(static_cast<float>(m_nWakeDistance)))
        EnterState(STATE_PATROL);
}

void CEnemy_Cook::EnterPatrol()
{
    SAITacticPatrolDecidedParam p;
    p.vStart = m_vPos;
    p.nStartFacing = m_nAngleY;
    p.nFirstWayPoint = m_nWayPoint1;
    p.fWalkSpeed = static_cast<float>(m_nPatrolSpeed);
    p.fTurnSpeed = PATROL_TURN_SPEED;
    p.pOwner = this;
    p.pTarget = GetStageHero();
    p.fNoticeDistance = static_cast<float>(m_nDetectDistance);
    m_pPatrolAI->Initialize(&p);
}

void CEnemy_Cook::StepPatrol()
{
    m_pPatrolAI->Update(FrameMs());
    SAITacticState state;
    m_pPatrolAI->GetAIStateData(&state);
    // The component works out the movement and the cook copies the result. This comes before the
    // notice test so that the lunge aims from the newest place.
    m_vPos = state.vPos;
    m_nAngleY = state.nFacing;
    if (state.bNotice)
        EnterState(STATE_LUNGE);
}

void CEnemy_Cook::EnterLunge()
{
    CActorBase::SetCurrentAnimation(CLIP_LUNGE, false);
    // The aim is taken once: StepLunge does not turn the cook, so a hero who steps aside is not
    // followed. Without a hero the facing stays.
    if (const CActorBase* hero = Hero())
        RotateToAim(hero->m_vPos);
}

void CEnemy_Cook::StepLunge()
{
    if (m_bAnimEnd)
    {
        EnterState(STATE_AFTER_LUNGE);
        // Run here so that the update which changes the state still tests for contact; the return
        // keeps it from testing twice.
        StepAfterLunge();
        return;
    }
    ContactAttack();
}

void CEnemy_Cook::EnterAfterLunge()
{
    CActorBase::SetCurrentAnimation(CLIP_AFTER_LUNGE, true);
}

void CEnemy_Cook::StepAfterLunge()
{
    ContactAttack();
}

void CEnemy_Cook::EnterFlight()
{
    StartFlight(m_pDieAI);
}

void CEnemy_Cook::StepFlight()
{
    if (CEnemy_StateDriven::StepFlight(m_pDieAI))
        EnterState(STATE_GONE);
}

void CEnemy_Cook::EnterGone()
{
    FinalRemoval();
}

int CEnemy_Cook::BeAttacked(ATTACK_PARAM* hit)
{
    return FlungByHit(hit, STATE_FLIGHT);
}

irr::core::aabbox3df* CEnemy_Cook::GetAttackBox()
{
    return AttackBoxAround(200.0f, 200.0f, 600.0f);
}
