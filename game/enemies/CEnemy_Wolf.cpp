/*
 * Runs the wolf as a small state machine: idle leads to the howl, the howl to the rest and the
 * rest back to idle, each change made by the running state's step through EnterState. A hit breaks
 * that circle: BeAttacked sends the wolf into its dying flight, and the flight's end leads to its
 * removal. The constructor binds the state table and the flight component, while Init loads the
 * model and the two property values the steps compare with. The touch runs beside the states, from
 * UpdateEffects.
 */
#include "game/enemies/CEnemy_Wolf.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/enemies/CEnemy_Pig.h"

#include <iterator>

namespace
{
using Wolf = CEnemy_Wolf;

const SActorStateRow WOLF_STATES[] = {
    {Wolf::STATE_IDLE, ACTOR_STATE_HANDLER(Wolf, EnterIdle), ACTOR_STATE_HANDLER(Wolf, StepIdle)},
    {Wolf::STATE_HOWL, ACTOR_STATE_HANDLER(Wolf, EnterHowl), ACTOR_STATE_HANDLER(Wolf, StepHowl)},
    {Wolf::STATE_REST, ACTOR_STATE_HANDLER(Wolf, EnterRest), ACTOR_STATE_HANDLER(Wolf, StepRest)},
    {Wolf::STATE_DYING, ACTOR_STATE_HANDLER(Wolf, EnterDying), ACTOR_STATE_HANDLER(Wolf, StepDying)},
    {Wolf::STATE_GONE, ACTOR_STATE_HANDLER(Wolf, EnterGone), nullptr},
};

// The flung body plays the dying clip.
const SEnemyClipRow WOLF_CLIPS[] = {{EAAI_TACTIC_DIE, 0, 6, 3}};

constexpr int WOLF_CLIP_IDLE = 0;
constexpr int WOLF_CLIP_HOWL = 2;
} // namespace

CEnemy_Wolf::CEnemy_Wolf()
{
    SetStateTable(WOLF_STATES, static_cast<int>(std::size(WOLF_STATES)));
    SetClipMap(WOLF_CLIPS, static_cast<int>(std::size(WOLF_CLIPS)));
    SetFlightState(STATE_DYING);
    // A flung wolf is hit no more: a later hit would restart the flight and scatter the awards again.
    RefuseHits(STATE_DYING, STATE_GONE);
    m_pDieAI = OwnComponent(EAAI_TACTIC_DIE);
}

void CEnemy_Wolf::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
        LoadShadow();
    // Both properties are read even when the scene did not load; only the shadow depends on it.
    m_nDetectDistance = PROPERTY_GET(5);
    m_nRestTime = PROPERTY_GET(6);
}

void CEnemy_Wolf::Update()
{
    if (m_bInCinematic)
    {
        UpdateCinematic();
        // The cinematic turns the model by the facing as it stands, without the enemies' half turn.
        CActorBase::UpdateRotateAndPosition();
        return;
    }
    UpdateThenCameraClip();
}

void CEnemy_Wolf::UpdateEffects()
{
    UpdateAttack();
}

void CEnemy_Wolf::EnterIdle()
{
    CActorBase::SetCurrentAnimation(WOLF_CLIP_IDLE, true);
}

void CEnemy_Wolf::StepIdle()
{
    // Nothing remembers the last howl: a hero who stays in range starts the next one on the first
    // idle step after the rest.
    if (HeroWithin(static_cast<float>(m_nDetectDistance)))
        EnterState(STATE_HOWL);
}

void CEnemy_Wolf::EnterHowl()
{
    CActorBase::SetCurrentAnimation(WOLF_CLIP_HOWL, false);
    // The order matters: the way point goes first, turned into a float to share the block, then
    // the speed.
    float block[2] = {static_cast<float>(m_nWayPoint1), WHIRLWIND_SPEED};
    CreateCaster(WHIRLWIND_SPAWN_ID, block);
}

void CEnemy_Wolf::StepHowl()
{
    if (IsAnimationEnd())
        EnterState(STATE_REST);
}

void CEnemy_Wolf::EnterRest()
{
    CActorBase::SetCurrentAnimation(WOLF_CLIP_IDLE, true);
    // The state is entered again after each howl; with the old count kept, the second rest would
    // end on its first step.
    m_nRestElapsed = 0;
}

void CEnemy_Wolf::StepRest()
{
    AIMath::AddMs(m_nRestElapsed, FrameMs());
    if (m_nRestElapsed >= m_nRestTime)
        EnterState(STATE_IDLE);
}

void CEnemy_Wolf::EnterDying()
{
    StartFlightFrom(m_pDieAI, m_vPos, AwayFromHero(), DIE_STRENGTH, FLIGHT_FLUNG, false, false);
    m_eEnemyState = ENEMY_STATE_DIE;
    m_fRiseSpeed = 1.0f;
}

void CEnemy_Wolf::StepDying()
{
    if (CEnemy_StateDriven::StepFlight(m_pDieAI))
        EnterState(STATE_GONE);
}

void CEnemy_Wolf::EnterGone()
{
    FinalRemoval();
}

void CEnemy_Wolf::UpdateAttack()
{
    // From its flight on the wolf neither hurts nor takes a touch.
    if (PROPERTY_GET(0) > 0 && IsAttackAble(ATTACKTER_TYPE_COMBAT) && HeroWithin(TOUCH_DISTANCE))
        TouchHit(Hero(), CONTACT_DAMAGE, TOUCH_SELF_DAMAGE);
}

int CEnemy_Wolf::BeAttacked(ATTACK_PARAM* hit)
{
    return FlungByHit(hit, STATE_DYING);
}

irr::core::aabbox3df* CEnemy_Wolf::GetAttackBox()
{
    // The size comes from the pig's constants, so a change to the pig's touch box changes the
    // wolf's as well.
    return AttackBoxAround(CEnemy_Pig::TOUCH_HALF, CEnemy_Pig::TOUCH_BELOW, CEnemy_Pig::TOUCH_ABOVE);
}
