/*
 * Holds an enemy in place that strikes by touch, and turns it into a flung body when it is hit.
 * BeAttacked takes the damage off and enters the flight, whose entry scatters the awards and
 * starts the die component built in the constructor. StepFlight waits for that component to
 * finish, then EnterGone removes the actor.
 */
#include "game/enemies/CEnemy_Cleaner.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/IActor_AI.h"

#include <algorithm>

namespace
{
using Cleaner = CEnemy_Cleaner;

const SActorStateRow CLEANER_STATES[] = {
    {Cleaner::STATE_STAND, ACTOR_STATE_HANDLER(Cleaner, EnterStand), ACTOR_STATE_HANDLER(Cleaner, StepStand)},
    {Cleaner::STATE_FLIGHT, ACTOR_STATE_HANDLER(Cleaner, EnterFlight), ACTOR_STATE_HANDLER(Cleaner, StepFlight)},
    {Cleaner::STATE_GONE, ACTOR_STATE_HANDLER(Cleaner, EnterGone), nullptr},
};

// Every request of the die component but its prepare (4) shows the flung body.
const SEnemyClipRow CLEANER_CLIPS[] = {
    {EAAI_TACTIC_DIE, 4, 4, -1},
    {EAAI_TACTIC_DIE, 0, 6, 1},
};

constexpr int CLEANER_CLIP_STAND = 0;
} // namespace

CEnemy_Cleaner::CEnemy_Cleaner()
{
    SetStateTable(CLEANER_STATES, static_cast<int>(std::size(CLEANER_STATES)));
    // Request 4 also lies within the 0 to 6 row, so its own row has to stay above that one.
    SetClipMap(CLEANER_CLIPS, static_cast<int>(std::size(CLEANER_CLIPS)));
    SetFlightState(STATE_FLIGHT);
    // Each hit scatters the awards: a flung cleaner is hit no more.
    RefuseHits(STATE_FLIGHT, STATE_GONE);
    const float gravity = DIE_GRAVITY;
    m_pDieAI = OwnComponent(EAAI_TACTIC_DIE, &gravity);
}

void CEnemy_Cleaner::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
        LoadShadow();
    if (PROPERTY_GET(0) < 1)
        PROPERTY_SET(0, 1);
    m_fScale = ReadScale(6);
    // A property of 0 leaves the model's scale alone, though m_fScale is still filled.
    if (PROPERTY_GET(6) != 0)
        ApplyScale(m_fScale);
}

void CEnemy_Cleaner::EnterStand()
{
    CActorBase::SetCurrentAnimation(CLEANER_CLIP_STAND, true);
}

void CEnemy_Cleaner::StepStand()
{
    ContactAttack();
}

void CEnemy_Cleaner::EnterFlight()
{
    AddAttackEffect();
    AddAwardBouns();
    StartFlight(m_pDieAI, FLIGHT_STRENGTH, FLIGHT_FLUNG, false, true);
}

void CEnemy_Cleaner::StepFlight()
{
    // The base class must be named, since this class's own StepFlight without arguments hides the
    // one called here.
    if (CEnemy_StateDriven::StepFlight(m_pDieAI))
        EnterState(STATE_GONE);
}

void CEnemy_Cleaner::EnterGone()
{
    FinalRemoval();
}

int CEnemy_Cleaner::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || !IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return 1;
    // What is left does not decide anything: with 30 points and a blow of 10, the remaining 20 do
    // not keep it from the flight.
    PROPERTY_SET(0, PROPERTY_GET(0) - hit->Damage);
    EnterState(STATE_FLIGHT);
    return 1;
}

irr::core::aabbox3df* CEnemy_Cleaner::GetAttackBox()
{
    return AttackBoxAround(200.0f, 100.0f, 600.0f);
}
