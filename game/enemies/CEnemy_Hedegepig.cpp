/*
 * Drives a small animal that patrols about its home and charges the hero, through a table of
 * states stepped by the base class. A notice leads through alert, curl and roll to slowing down
 * and standing up, with a bounce first if the roll hit; then it decides to charge again or go
 * home. A scare order leads through a dizzy spell, the one state that reports itself attackable,
 * and back home. Roll, bounce and the way home share one set of trace fields, so each entry must
 * start its own trace. The clip speed is raised in the curl and brought back to 1 only while
 * slowing down.
 */
#include "game/enemies/CEnemy_Hedegepig.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include <cmath>
#include <cstring>
#include <iterator>

using irr::core::vector3df;

namespace
{
using Porcupine = CEnemy_Hedegepig;

// Slowing down has no entry, so the rolling clip goes on at the speed it had. The last state has
// no step, as nothing is left to do once it is out of play.
const SActorStateRow PORCUPINE_STATES[] = {
    {Porcupine::STATE_DECIDE, ACTOR_STATE_HANDLER(Porcupine, EnterDecide), ACTOR_STATE_HANDLER(Porcupine, StepDecide)},
    {Porcupine::STATE_PATROL, ACTOR_STATE_HANDLER(Porcupine, EnterPatrol), ACTOR_STATE_HANDLER(Porcupine, StepPatrol)},
    {Porcupine::STATE_ALERT, ACTOR_STATE_HANDLER(Porcupine, EnterAlert), ACTOR_STATE_HANDLER(Porcupine, StepAlert)},
    {Porcupine::STATE_CURL, ACTOR_STATE_HANDLER(Porcupine, EnterCurl), ACTOR_STATE_HANDLER(Porcupine, StepCurl)},
    {Porcupine::STATE_ROLL, ACTOR_STATE_HANDLER(Porcupine, EnterRoll), ACTOR_STATE_HANDLER(Porcupine, StepRoll)},
    {Porcupine::STATE_BOUNCE, ACTOR_STATE_HANDLER(Porcupine, EnterBounce), ACTOR_STATE_HANDLER(Porcupine, StepBounce)},
    {Porcupine::STATE_SLOW_DOWN, nullptr, ACTOR_STATE_HANDLER(Porcupine, StepSlowDown)},
    {Porcupine::STATE_STAND_UP, ACTOR_STATE_HANDLER(Porcupine, EnterStandUp),
     ACTOR_STATE_HANDLER(Porcupine, StepStandUp)},
    {Porcupine::STATE_GO_HOME, ACTOR_STATE_HANDLER(Porcupine, EnterGoHome), ACTOR_STATE_HANDLER(Porcupine, StepGoHome)},
    {Porcupine::STATE_SCARED, ACTOR_STATE_HANDLER(Porcupine, EnterScared), ACTOR_STATE_HANDLER(Porcupine, StepScared)},
    {Porcupine::STATE_DIZZY, ACTOR_STATE_HANDLER(Porcupine, EnterDizzy), ACTOR_STATE_HANDLER(Porcupine, StepDizzy)},
    {Porcupine::STATE_RECOVER, ACTOR_STATE_HANDLER(Porcupine, EnterRecover),
     ACTOR_STATE_HANDLER(Porcupine, StepRecover)},
    {Porcupine::STATE_DYING, ACTOR_STATE_HANDLER(Porcupine, EnterDying), ACTOR_STATE_HANDLER(Porcupine, StepDying)},
    {Porcupine::STATE_GONE, ACTOR_STATE_HANDLER(Porcupine, EnterGone), nullptr},
};

// The patrol's waits stand (clip 4), its walks and turns walk (clip 0); the death plays clip 3 on the spot or before
// the flight, 1 in the air and 2 on landing.
const SEnemyClipRow PORCUPINE_CLIPS[] = {
    {EAAI_TACTIC_PATROL, 0, 0, 4}, {EAAI_TACTIC_PATROL, 2, 2, 4}, {EAAI_TACTIC_PATROL, 1, 1, 0},
    {EAAI_TACTIC_PATROL, 3, 3, 0}, {EAAI_TACTIC_DIE, 0, 4, 3},    {EAAI_TACTIC_DIE, 5, 5, 1},
    {EAAI_TACTIC_DIE, 6, 6, 2},
};

constexpr int HEDGEPIG_CLIP_WALK = 0;
constexpr int HEDGEPIG_CLIP_STAND = 4;
constexpr int HEDGEPIG_CLIP_ALERT = 5;
constexpr int HEDGEPIG_CLIP_ROLL = 6;
constexpr int HEDGEPIG_CLIP_STAND_UP = 7;
constexpr int HEDGEPIG_CLIP_SCARED = 8;
constexpr int HEDGEPIG_CLIP_DIZZY = 9;
constexpr int HEDGEPIG_CLIP_RECOVER = 10;
//! The pattern's geom, sized to the small animal.
constexpr float BODY_SIZE = 100.0f;
} // namespace

CEnemy_Hedegepig::CEnemy_Hedegepig()
{
    SetStateTable(PORCUPINE_STATES, static_cast<int>(std::size(PORCUPINE_STATES)));
    SetClipMap(PORCUPINE_CLIPS, static_cast<int>(std::size(PORCUPINE_CLIPS)));
    SetFlightState(STATE_DYING);
    m_Body.fWidth = m_Body.fHeight = m_Body.fDepth = BODY_SIZE;
    m_pPatrolAI = OwnComponent(EAAI_TACTIC_PATROL);
    m_pDieAI = OwnComponent(EAAI_TACTIC_DIE);
}

// Home is where it stands at this moment, so the position must be set before. Territory, patrol
// and the way back are all measured from it.
void CEnemy_Hedegepig::Init()
{
    m_nPatrolDistance = PATROL_DISTANCE;
    m_nPatrolLimit = PATROL_LIMIT;
    m_nTerritory = PROPERTY_GET(7);
    m_vHome = m_vPos;
    if (LoadEnemyScene(SCENE_FILE))
        LoadShadow();
}

// --- the straight runs ---------------------------------------------------------------------------------------------

void CEnemy_Hedegepig::StartTrace(const vector3df& to, float speed)
{
    // The start is overwritten before the target is read, so the target passed in must not be a
    // reference to m_vTraceFrom itself.
    m_vTraceFrom = m_vPos;
    m_vTraceTo = to;
    m_fTraceSpeed = speed;
    m_fTraceTime = 0.0f;
}

// The place is worked out from the start and the total time, not added up frame by frame, so
// rounding does not build up. On a run of 250 at speed 100, time 2 gives 200 and false; time 3
// gives 300, which is cut to the end and returns true. A run of zero length arrives at once.
bool CEnemy_Hedegepig::UpdateTraceAI()
{
    m_fTraceTime += m_fFrameTime;
    const float d = m_fTraceSpeed * m_fTraceTime;
    const vector3df run = m_vTraceTo - m_vTraceFrom;
    if (run.getLength() > d)
    {
        StepFreely(m_vTraceFrom + AIMath::NormalizedUnlessZero(run) * d);
        return false;
    }
    StepFreely(m_vTraceTo);
    m_fTraceTime = 0.0f;
    return true;
}

// --- states --------------------------------------------------------------------------------------------------------

bool CEnemy_Hedegepig::HeroInReach(bool territoryIncluded) const
{
    // The hero must be near the animal and also inside the territory around its home, so it is not
    // lured ever further away.
    const CActorBase* hero = Hero();
    if (!hero || !HeroWithin(NOTICE_DISTANCE))
        return false;
    const float fromHome = hero->m_vPos.getDistanceFrom(m_vHome);
    const float territory = static_cast<float>(m_nTerritory);
    // The flag matters only at the exact border. With a territory of 500 and the hero at 500 from
    // home, StepDecide gets false and StepGoHome gets true.
    return territoryIncluded ? fromHome <= territory : fromHome < territory;
}

// Meant for clips played once: alert, scared and recover all pass through here to their next
// state.
void CEnemy_Hedegepig::StepToAtClipEnd(int next)
{
    if (IsAnimationEnd())
        EnterState(next);
}

void CEnemy_Hedegepig::EnterDecide()
{
    CActorBase::SetCurrentAnimation(HEDGEPIG_CLIP_STAND, true);
}

void CEnemy_Hedegepig::StepDecide()
{
    // One step is enough to choose. Without a hero in reach it goes home first, and StepGoHome
    // starts the patrol on arrival.
    EnterState(HeroInReach(false) ? STATE_ALERT : STATE_GO_HOME);
}

void CEnemy_Hedegepig::EnterPatrol()
{
    CActorBase::SetCurrentAnimation(HEDGEPIG_CLIP_WALK, true);
    m_pTarget = Hero();
    StartPatrolAbout(m_pPatrolAI, m_pTarget, m_vHome, PATROL_WALK_FIRST, static_cast<float>(m_nPatrolDistance),
                     PATROL_WALK, PATROL_TURN, static_cast<float>(m_nPatrolLimit));
}

void CEnemy_Hedegepig::StepPatrol()
{
    // The patrol component moves its own copy of the position and angle. It has to be updated
    // before its state is read, or the actor would lag a frame behind. The notice comes from the
    // component too, not from HeroInReach.
    m_pPatrolAI->Update(FrameMs());
    SAITacticPatrolState state;
    m_pPatrolAI->GetAIStateData(&state);
    m_vPos = state.vPos;
    m_nAngleY = state.nFacing;
    if (state.bNotice)
        EnterState(STATE_ALERT);
}

void CEnemy_Hedegepig::EnterAlert()
{
    FaceToHero();
    CActorBase::SetCurrentAnimation(HEDGEPIG_CLIP_ALERT, false);
}

void CEnemy_Hedegepig::StepAlert()
{
    StepToAtClipEnd(STATE_CURL);
}

void CEnemy_Hedegepig::EnterCurl()
{
    FaceToHero();
    SetClipSpeed(CURL_START);
    CActorBase::SetCurrentAnimation(HEDGEPIG_CLIP_ROLL, true);
}

// The clip speeds up by one step per update, whatever the frame time, and can end less than one
// step above the top. The roll inherits that speed.
void CEnemy_Hedegepig::StepCurl()
{
    if (GetClipSpeed() < CURL_TOP)
        SetClipSpeed(GetClipSpeed() + CLIP_STEP);
    else
        EnterState(STATE_ROLL);
}

void CEnemy_Hedegepig::EnterRoll()
{
    // The target is fixed on entry, so a hero who moves aside is not followed. Without a hero the
    // target is its own place, and the roll ends on its first step.
    const CActorBase* hero = Hero();
    // Past the hero: the roll goes through where he stands.
    const vector3df to = hero ? hero->m_vPos + AIMath::NormalizedUnlessZero(hero->m_vPos - m_vPos) * ROLL_PAST : m_vPos;
    StartTrace(to, ROLL_SPEED);
}

void CEnemy_Hedegepig::StepRoll()
{
    // The touch is still tested after arrival, so a hit on the very last step replaces the slowing
    // down with a bounce.
    if (UpdateTraceAI())
        EnterState(STATE_SLOW_DOWN);
    CActorBase* hero = Hero();
    const irr::core::aabbox3df* box = GetAttackBox();
    if (!hero || !box || !TargetTouches(hero, *box, ATTACKTER_TYPE_COMBAT))
        return;
    // Leaving the state right after the hit keeps it to one hit per roll.
    HitTarget(hero, ATTACK_TYPE_NORMAL, ROLL_DAMAGE);
    EnterState(STATE_BOUNCE);
}

void CEnemy_Hedegepig::EnterBounce()
{
    // Back from the old run's end towards its start.
    const vector3df back = AIMath::NormalizedUnlessZero(m_vTraceFrom - m_vTraceTo) * BOUNCE_BACK;
    // The goal is worked out from the old run's two ends before StartTrace overwrites them. It is
    // measured from the planned end of the roll, not from the spot of the hit, while the run
    // itself starts at the present position.
    StartTrace(m_vTraceTo + back, BOUNCE_SPEED);
}

void CEnemy_Hedegepig::StepBounce()
{
    if (UpdateTraceAI())
        EnterState(STATE_SLOW_DOWN);
}

void CEnemy_Hedegepig::StepSlowDown()
{
    if (GetClipSpeed() > 1.0f)
    {
        SetClipSpeed(GetClipSpeed() - CLIP_STEP);
        return;
    }
    EnterState(STATE_STAND_UP);
    // The last step down can land below 1, so the speed is set to exactly 1, and the standing up
    // and later clips play at their normal pace.
    SetClipSpeed(1.0f);
}

void CEnemy_Hedegepig::EnterStandUp()
{
    CActorBase::SetCurrentAnimation(HEDGEPIG_CLIP_STAND_UP, false);
}

// The stand time counts only after the clip has ended, so the state lasts the clip plus
// STAND_TIME. This whole span is when Update offers the button.
void CEnemy_Hedegepig::StepStandUp()
{
    if (!IsAnimationEnd())
        return;
    AIMath::AddMs(m_nStateTime, FrameMs());
    if (m_nStateTime > STAND_TIME)
        EnterState(STATE_DECIDE);
}

void CEnemy_Hedegepig::EnterGoHome()
{
    // Height is left out of the facing only; the run itself goes to the full home position.
    // Setting both angles together turns it at once.
    vector3df d(m_vHome.X - m_vPos.X, 0.0f, m_vHome.Z - m_vPos.Z);
    d = AIMath::NormalizedUnlessZero(d);
    m_nAngleY = m_nTargetAngle = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
    StartTrace(m_vHome, HOME_SPEED);
}

void CEnemy_Hedegepig::StepGoHome()
{
    if (UpdateTraceAI())
        EnterState(STATE_PATROL);
    // Checked after the arrival, so a hero in reach wins over the patrol just entered.
    if (HeroInReach(true))
        EnterState(STATE_ALERT);
}

void CEnemy_Hedegepig::EnterScared()
{
    CActorBase::SetCurrentAnimation(HEDGEPIG_CLIP_SCARED, false);
}

void CEnemy_Hedegepig::StepScared()
{
    StepToAtClipEnd(STATE_DIZZY);
}

void CEnemy_Hedegepig::EnterDizzy()
{
    CActorBase::SetCurrentAnimation(HEDGEPIG_CLIP_DIZZY, true);
}

void CEnemy_Hedegepig::StepDizzy()
{
    // The looped clip's first round, then the time counts.
    if (IsAnimationEnd())
        AIMath::AddMs(m_nStateTime, FrameMs());
    if (m_nStateTime > DIZZY_TIME)
        EnterState(STATE_RECOVER);
}

void CEnemy_Hedegepig::EnterRecover()
{
    CActorBase::SetCurrentAnimation(HEDGEPIG_CLIP_RECOVER, false);
}

void CEnemy_Hedegepig::StepRecover()
{
    StepToAtClipEnd(STATE_GO_HOME);
}

void CEnemy_Hedegepig::EnterDying()
{
    // Beaten down by a plain blow or from above it dies where it is; any other blow flings it away.
    const bool inPlace = m_nDieAttackType == ATTACK_TYPE_NORMAL || m_nDieAttackType == ATTACK_TYPE_HERO_HIP;
    // The attack type has to be stored before this state is entered, which BeAttacked does. The
    // same choice picks the kind of death here and the flight's flag below: 0 on the spot,
    // FLIGHT_FLUNG otherwise.
    if (inPlace)
        DefeatDie();
    else
        ScareDie();
    StartFlightFrom(m_pDieAI, m_vPos, AwayFromHero(), DIE_STRENGTH, inPlace ? 0 : FLIGHT_FLUNG, false, true);
}

void CEnemy_Hedegepig::StepDying()
{
    if (CEnemy_StateDriven::StepFlight(m_pDieAI))
        EnterState(STATE_GONE);
}

void CEnemy_Hedegepig::EnterGone()
{
    // Counted as it died.
    SeizedOutOfPlay();
}

// --- the frame, hits and the scare ---------------------------------------------------------------------------------

void CEnemy_Hedegepig::Update()
{
    // The base steps the state first, so the test below sees the state this frame ended in. The
    // request is made again on each frame that the hero stays close.
    CEnemy_StateDriven::Update();
    if (m_eState != STATE_STAND_UP || !HeroWithin(static_cast<float>(SCARE_DISTANCE)))
        return;
    if (CActor_Hero* hero = dynamic_cast<CActor_Hero*>(Hero()))
        if (CGamePad* pad = hero->GetGamePad())
            pad->m_bButton3Request = 1;
}

// The attacker's type does not matter. BeAttacked does not ask this itself, so a direct call such
// as the spawner's kill command works in other states too.
bool CEnemy_Hedegepig::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    return m_eState == STATE_DIZZY;
}

int CEnemy_Hedegepig::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 1;
    // A hit it survives returns 1, as a null one does; only the killing hit returns 0. With 20
    // points left, damage 15 changes no state, while damage 20 or more goes on to the death.
    if (SubtractHitPoints(hit->Damage) > 0)
        return 1;
    PROPERTY_SET(0, 0);
    m_nDieAttackType = hit->Type;
    EnterState(STATE_DYING);
    AddAwardBouns();
    return 0;
}

// Other orders are ignored, including the spawner's ENEMY_STATE_GO_TO_POINT, so a spawned one
// keeps to its own states. The scare is taken in whatever state it is in.
void CEnemy_Hedegepig::SetEnemyState(int state, int /*param*/)
{
    if (state == ENEMY_STATE_SCARED)
        EnterState(STATE_SCARED);
}

// Measured from home with the patrol distance, not from where it stands and not with the
// territory. A null target gives 0.
int CEnemy_Hedegepig::CheckAttackTo(CActorBase* target)
{
    return target && target->m_vPos.getDistanceFrom(m_vHome) < static_cast<float>(PATROL_DISTANCE) ? 1 : 0;
}

bool CEnemy_Hedegepig::IsInFrontOfHero() const
{
    return IsFacedBy(Hero());
}

// The box is copied from the physics geom and repair puts its edges in order. The caller gets a
// pointer to a member that the next call overwrites, or null without a geom, which StepRoll takes
// as no touch.
irr::core::aabbox3df* CEnemy_Hedegepig::GetAttackBox()
{
    if (!m_pPhysicsGeom)
        return nullptr;
    m_AttackBox = m_pPhysicsGeom->m_Box;
    m_AttackBox.repair();
    return &m_AttackBox;
}

irr::core::aabbox3df* CEnemy_Hedegepig::GetBeAttackBox()
{
    // The box follows the world axes and does not turn with the animal. At (1000, 50, 2000) it
    // spans X 900 to 1100, Y 50 to 170 and Z 1900 to 2150.
    m_BeAttackBox.MinEdge.set(m_vPos.X - 100.0f, m_vPos.Y, m_vPos.Z - 100.0f);
    m_BeAttackBox.MaxEdge.set(m_vPos.X + 100.0f, m_vPos.Y + 120.0f, m_vPos.Z + 150.0f);
    return &m_BeAttackBox;
}

// --- the record ----------------------------------------------------------------------------------------------------

void CEnemy_Hedegepig::Load(void* buffer, int* size)
{
    // The size is reported before the buffer is tested, so a call with a null buffer can be used
    // to ask for it. A given buffer must hold a whole record.
    if (size)
        *size = static_cast<int>(sizeof(SStateRecord));
    if (!buffer)
        return;
    std::memcpy(&m_SaveRecord, buffer, sizeof m_SaveRecord);
    // Only a living record comes back; without hit points the porcupine stays as it is.
    if (m_SaveRecord.nHitPoints > 0)
        CEnemy_StateDriven::Load(buffer, size);
}

// Home moves to the loaded position, so after a reload the patrol and the territory lie around the
// saved place, not the one noted in Init.
void CEnemy_Hedegepig::OnRecordLoaded(bool alive)
{
    if (alive)
        m_vHome = m_vPos;
}
