/*
 * Runs a creature that cycles from idle through a squeal to an alarm and back as the hero comes
 * and goes, until a hit sends it into its death flight. The end of each squeal starts the fire
 * trail, which then runs on its own flag beside the states until it reports itself finished. The
 * trail object is made in the constructor because both set-up and a restored record initialise it.
 */
#include "game/enemies/CEnemy_Pig.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/enemies/CObject_FireTrace.h"

#include <iterator>

namespace
{
using Pig = CEnemy_Pig;

const SActorStateRow PIG_STATES[] = {
    {Pig::STATE_IDLE, ACTOR_STATE_HANDLER(Pig, EnterIdle), ACTOR_STATE_HANDLER(Pig, StepIdle)},
    {Pig::STATE_SQUEAL, ACTOR_STATE_HANDLER(Pig, EnterSqueal), ACTOR_STATE_HANDLER(Pig, StepSqueal)},
    {Pig::STATE_ALARM, ACTOR_STATE_HANDLER(Pig, EnterAlarm), ACTOR_STATE_HANDLER(Pig, StepAlarm)},
    {Pig::STATE_DYING, ACTOR_STATE_HANDLER(Pig, EnterDying), ACTOR_STATE_HANDLER(Pig, StepDying)},
    {Pig::STATE_GONE, ACTOR_STATE_HANDLER(Pig, EnterGone), nullptr},
};

// The flung body keeps the idle clip.
const SEnemyClipRow PIG_CLIPS[] = {{EAAI_TACTIC_DIE, 0, 6, 0}};

constexpr int CLIP_IDLE = 0;
constexpr int CLIP_SQUEAL = 2;
constexpr int CLIP_ALARM = 3;
} // namespace

CEnemy_Pig::CEnemy_Pig()
{
    SetStateTable(PIG_STATES, static_cast<int>(std::size(PIG_STATES)));
    SetClipMap(PIG_CLIPS, static_cast<int>(std::size(PIG_CLIPS)));
    SetFlightState(STATE_DYING);
    // A flung pig is hit no more: a later hit would restart the flight and scatter the awards again.
    RefuseHits(STATE_DYING, STATE_GONE);
    m_pDieAI = OwnComponent(EAAI_TACTIC_DIE);
    m_pFireTrace = new CObject_FireTrace(m_pGame, this);
}

CEnemy_Pig::~CEnemy_Pig()
{
    // Pairs with the new in the constructor; the pig owns the trail.
    delete m_pFireTrace;
    m_pFireTrace = nullptr;
}

void CEnemy_Pig::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
        LoadShadow();
    // UpdateAttack needs property 0 above 0, so a level value of 0 or less is raised to 1, or the
    // pig could never hurt by touch.
    if (PROPERTY_GET(0) < 1)
        PROPERTY_SET(0, 1);
    m_pFireTrace->Init(m_nWayPoint1, TRACE_KEPT);
    m_nDetectDistance = PROPERTY_GET(5);
}

void CEnemy_Pig::OnRecordLoaded(bool alive)
{
    if (alive)
        m_pFireTrace->Init(m_nWayPoint1, TRACE_KEPT);
}

void CEnemy_Pig::EnterIdle()
{
    CActorBase::SetCurrentAnimation(CLIP_IDLE, true);
    SetClipSpeed(1.0f);
}

void CEnemy_Pig::StepIdle()
{
    if (HeroWithin(static_cast<float>(m_nDetectDistance)))
        EnterState(STATE_SQUEAL);
}

void CEnemy_Pig::EnterSqueal()
{
    CActorBase::SetCurrentAnimation(CLIP_SQUEAL, false);
    SetClipSpeed(SQUEAL_SPEED);
}

void CEnemy_Pig::StepSqueal()
{
    if (!IsAnimationEnd())
        return;
    EnterState(STATE_ALARM);
    m_bTrailOn = true;
    // Each finished squeal resets the trail, even if an earlier one is still running.
    m_pFireTrace->Reset();
}

void CEnemy_Pig::EnterAlarm()
{
    CActorBase::SetCurrentAnimation(CLIP_ALARM, true);
    SetClipSpeed(1.0f);
}

void CEnemy_Pig::StepAlarm()
{
    const CActorBase* hero = Hero();
    // Only a distance beyond the limit ends the alarm: with 500 set, a hero at exactly 500 keeps
    // it going. Returning to idle leaves the trail running, and the hero's next approach brings a
    // new squeal.
    if (!hero || hero->m_vPos.getDistanceFrom(m_vPos) > static_cast<float>(m_nDetectDistance))
        EnterState(STATE_IDLE);
}

void CEnemy_Pig::EnterDying()
{
    // The direction is taken from the hero's place at this moment, so the pig flies away from him.
    StartFlightFrom(m_pDieAI, m_vPos, LevelDirectionFromHero(m_vPos), DIE_STRENGTH, FLIGHT_FLUNG, false, false);
    m_eEnemyState = ENEMY_STATE_DIE;
    m_fRiseSpeed = 1.0f;
}

void CEnemy_Pig::StepDying()
{
    // The flight reports true once it is over, and only then is the pig removed.
    if (CEnemy_StateDriven::StepFlight(m_pDieAI))
        EnterState(STATE_GONE);
}

void CEnemy_Pig::EnterGone()
{
    FinalRemoval();
}

void CEnemy_Pig::UpdateAttack()
{
    // From its flight on the pig neither hurts nor takes a touch.
    if (PROPERTY_GET(0) > 0 && IsAttackAble(ATTACKTER_TYPE_COMBAT))
        ContactAttack(CONTACT_DAMAGE, TOUCH_SELF_DAMAGE);
}

void CEnemy_Pig::UpdateEffects()
{
    UpdateAttack();
    if (!m_bTrailOn)
        return;
    // No state is tested here, so leaving the alarm does not stop the trail. Once it is inactive
    // the flag drops and updates cease until the next squeal.
    m_pFireTrace->Update(FrameMs());
    if (!m_pFireTrace->IsActive())
        m_bTrailOn = false;
}

int CEnemy_Pig::BeAttacked(ATTACK_PARAM* hit)
{
    return FlungByHit(hit, STATE_DYING);
}

irr::core::aabbox3df* CEnemy_Pig::GetAttackBox()
{
    return AttackBoxAround(TOUCH_HALF, TOUCH_BELOW, TOUCH_ABOVE);
}
