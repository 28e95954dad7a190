/*
 * Walks a cabinet along linked way points, with a walking gait and a running one that drops coins
 * and throws scissors, until blows use up its hit points. Waiting leads to a turn towards the
 * leg's end, the turn to the walk, and the finished leg to the next turn; a hit breaks in from
 * outside and leads back to the walk or on to dying. The states only set speed and facing, and
 * MoveEnemy then does the moving, so the step must come before it. In a cinematic, UpdateCinematic
 * takes the place of MoveEnemy, and the gift ring may show.
 */
#include "game/enemies/CEnemy_Cabinet.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/audio/CVazManager.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CEnemy_CabinetScissor.h"
#include "game/enemies/tables/CabinetAttack.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/props/CActor_Bonus.h"
#include "game/props/CActor_GiftCircle.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

using irr::core::aabbox3df;
using irr::core::vector3df;

namespace
{
using Cabinet = CEnemy_Cabinet;

const SActorStateRow CABINET_STATES[] = {
    {Cabinet::STATE_WAIT, ACTOR_STATE_HANDLER(Cabinet, EnterWait), ACTOR_STATE_HANDLER(Cabinet, StepWait)},
    {Cabinet::STATE_WALK, ACTOR_STATE_HANDLER(Cabinet, EnterWalk), ACTOR_STATE_HANDLER(Cabinet, StepWalk)},
    {Cabinet::STATE_TURN, ACTOR_STATE_HANDLER(Cabinet, EnterTurn), ACTOR_STATE_HANDLER(Cabinet, StepTurn)},
    {Cabinet::STATE_HURT, ACTOR_STATE_HANDLER(Cabinet, EnterHurt), ACTOR_STATE_HANDLER(Cabinet, StepHurt)},
    {Cabinet::STATE_DYING, ACTOR_STATE_HANDLER(Cabinet, EnterDying), ACTOR_STATE_HANDLER(Cabinet, StepDying)},
    {Cabinet::STATE_GONE, ACTOR_STATE_HANDLER(Cabinet, EnterGone), nullptr},
};

constexpr int CLIP_STAND = 0;
constexpr int CLIP_WALK = 1;
constexpr int CLIP_HURT = 3;
constexpr int CLIP_DIE = 5;
constexpr int CLIP_RUN = 6;

//! The fan's second and third scissors, turned this far about the cabinet from the first.
constexpr double FAN_DEGREES[2] = {120.0, 240.0};

//! Hit points less a blow, held inside the int range whatever a damaged record or a hazard hands in.
int LessDamage(int hp, int damage)
{
    // A blow of 8 on 5 points gives -3: results below zero are passed on, and BeAttacked turns
    // them into 0.
    const long long left = static_cast<long long>(hp) - damage;
    return static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
}
} // namespace

CEnemy_Cabinet::CEnemy_Cabinet()
{
    SetStateTable(CABINET_STATES, static_cast<int>(std::size(CABINET_STATES)));
    m_bHasBody = false;
    m_bRecordKeepsPlace = false;
    // Made here and deleted in the destructor, so the ring exists as long as the cabinet and its
    // uses need no null test.
    m_pGiftCircle = new CActor_GiftCircle();
}

CEnemy_Cabinet::~CEnemy_Cabinet()
{
    // The ring is the cabinet's own, never in the level: its going concerns no one else.
    m_pGiftCircle->m_pAIManager = nullptr;
    m_pGiftCircle->m_pLevelObject = nullptr;
    delete m_pGiftCircle;
    m_pGiftCircle = nullptr;
}

// --- set-up ------------------------------------------------------------------------------------------------------

void CEnemy_Cabinet::Init()
{
    LoadEnemyScene(SCENE_FILE);
    m_pGiftCircle->m_pAIManager = m_pAIManager;
    m_nHP = PROPERTY_GET(0);
    SetUpWalk();
}

void CEnemy_Cabinet::SetUpWalk()
{
    m_nWakeDistance = PROPERTY_GET(5);
    m_nWalkSpeed = WALK_SPEED;
    // A missing first way point or link leaves the cabinet without a leg; it then still wakes and
    // turns, but does not walk.
    m_pWayPoint = FindWayPoint(m_nWayPoint1);
    m_pNextWayPoint = m_pWayPoint ? m_pWayPoint->GetLinkWayPoint() : nullptr;
    SetUpLeg();
    ApplyScale(MODEL_SCALE);
    // SetUpWalk also runs for a live cabinet after a checkpoint, which gives it its full allowance
    // of coins again.
    m_nAwardCount = 0;
}

void CEnemy_Cabinet::SetUpLeg()
{
    // The line serves as a measure here: its end gives the facing to turn to, its start and length
    // tell when the leg is done. The cabinet itself moves by m_nMoveSpeed along its facing.
    if (HasLeg())
        SetParam(m_pWayPoint->GetPosition(), m_pNextWayPoint->GetPosition(), static_cast<float>(WALK_SPEED));
}

// --- the record ----------------------------------------------------------------------------------------------------

void CEnemy_Cabinet::OnRecordLoaded(bool alive)
{
    // A cabinet recorded as dead gets no points and no route.
    m_nHP = alive ? PROPERTY_GET(0) : 0;
    if (alive)
        SetUpWalk();
}

// --- the frame -----------------------------------------------------------------------------------------------------

void CEnemy_Cabinet::Update()
{
    // A hidden cabinet stands still in every respect. The camera test below stays outside this
    // block, so that it runs for a hidden one too.
    if (IsVisiable())
    {
        CActorBase::Update();
        UpdateState();
        if (m_bInCinematic)
        {
            UpdateCinematic();
            if (m_bGiftCircleOn)
            {
                m_pGiftCircle->UpdatePosition(m_vPos);
                m_pGiftCircle->Update();
                const irr::scene::ISceneNode* ring = m_pGiftCircle->m_pSceneNode;
                // The ring ends its own show; once its node is hidden or missing, the flag drops
                // and its updates stop.
                if (!ring || !ring->isVisible())
                    m_bGiftCircleOn = false;
            }
        }
        else
        {
            // Outside a cinematic the ring is kept hidden, even while its flag is set.
            m_pGiftCircle->SetVisiable(false);
            MoveEnemy();
        }
        UpdateRotateAndPosition();
        AddSmokeEffect();
    }
    UpdateForCameraClip();
}

void CEnemy_Cabinet::MoveEnemy()
{
    MoveAlongFacing();
}

void CEnemy_Cabinet::PlayUnlessPlaying(int id)
{
    CVazManager* vaz = CVazManager::GetVaz();
    // Without a sound manager there is nothing to ask, so the sound is requested each time.
    if (!vaz || !vaz->IsSoundPlaying(id))
        PlaySoundInRange(id, -1.0f, false);
}

// --- states --------------------------------------------------------------------------------------------------------

void CEnemy_Cabinet::EnterWait()
{
    m_nMoveSpeed = 0;
    SetClipSpeed(1.0f);
    CActorBase::SetCurrentAnimation(CLIP_STAND, true);
}

void CEnemy_Cabinet::StepWait()
{
    if (HeroWithin(static_cast<float>(m_nWakeDistance)))
        EnterState(STATE_TURN);
}

void CEnemy_Cabinet::EnterTurn()
{
    // The cabinet turns on the spot; any speed left from the walk would carry it on along its old
    // facing.
    m_nMoveSpeed = 0;
    m_pTarget = Hero();
    // Without a leg there is nowhere to turn to: the cabinet keeps its facing.
    m_nTargetAngle = HasLeg()
                         ? CVectorHelper::DegreeFromCoordinate(m_vLineEnd.X - m_vLinePos.X, m_vLineEnd.Z - m_vLinePos.Z)
                         : m_nAngleY;
    CActorBase::SetCurrentAnimation(CLIP_STAND, true);
}

void CEnemy_Cabinet::StepTurn()
{
    StickRotationAngleToTarget(TURN_STEP);
    // The facing must match exactly, because the walk follows it: a small error would take the
    // cabinet off the leg. The standing clip has to run out as well.
    if (HasLeg() && m_bAnimEnd && m_nAngleY == m_nTargetAngle)
        EnterState(STATE_WALK);
}

void CEnemy_Cabinet::EnterWalk()
{
    m_nMoveSpeed = m_nWalkSpeed;
    // Flips between 1, the walk, and 0, the run. It flips on every entry, so a cabinet hit while
    // walking comes out of the hurt running on the same leg.
    m_nGait = 1 - m_nGait;
    // The drop clock starts with the gait, so the first coin and scissors come a full period into
    // the run.
    m_nThrowTime = RealTimeMs();
    if (m_nGait == 1)
    {
        CActorBase::SetCurrentAnimation(CLIP_WALK, true);
        return;
    }
    m_nSmokeTime = m_nThrowTime;
    SetClipSpeed(RUN_CLIP_SPEED);
    CActorBase::SetCurrentAnimation(CLIP_RUN, true);
}

void CEnemy_Cabinet::StepWalk()
{
    if (m_nGait == 1)
    {
        PlayUnlessPlaying(SOUND_WALK);
    }
    else
    {
        const unsigned int now = RealTimeMs();
        if (now - m_nThrowTime > DROP_PERIOD_MS)
        {
            // Restarted whether or not anything is thrown. The coin needs no hero nearby; the
            // scissors do.
            m_nThrowTime = now;
            AddAwardBonus();
            if (HeroWithin(THROW_RANGE))
                Throw();
        }
        PlayUnlessPlaying(SOUND_RUN);
    }
    // Goes by the real distance from the leg's start, so time lost to a hit does not matter. On a
    // leg of 1000 the cabinet walks on at 990 and stops at 1000 or beyond.
    if ((m_vPos - m_vLineStart).getLength() < m_fLineLength)
        return;
    // The leg is walked: the next one starts at its end, after a turn.
    m_pWayPoint = m_pNextWayPoint;
    // After A to B comes B to the way point linked from it. At an open end this is null, SetUpLeg
    // changes nothing, and the turn state holds the cabinet there.
    m_pNextWayPoint = m_pWayPoint ? m_pWayPoint->GetLinkWayPoint() : nullptr;
    SetUpLeg();
    // Undoes the faster clip speed of the run, which the turn's entry leaves alone.
    SetClipSpeed(1.0f);
    EnterState(STATE_TURN);
}

void CEnemy_Cabinet::EnterHurt()
{
    m_fHurtTime = 0.0f;
    m_nMoveSpeed = 0;
    CActorBase::SetCurrentAnimation(CLIP_HURT, false);
}

void CEnemy_Cabinet::StepHurt()
{
    // This time feeds the guard in IsAttackAble. It starts from 0 with each blow taken.
    m_fHurtTime += m_fFrameTime;
    if (m_bAnimEnd)
        WalkOnIfAble();
}

void CEnemy_Cabinet::WalkOnIfAble()
{
    // At the end of an open chain, or without one, there is no further leg: the cabinet stands.
    EnterState(HasLeg() ? STATE_WALK : STATE_TURN);
}

void CEnemy_Cabinet::EnterDying()
{
    m_nMoveSpeed = 0;
    CActorBase::SetCurrentAnimation(CLIP_DIE, false);
    PlaySoundInRange(SOUND_DIE, -1.0f, false);
}

void CEnemy_Cabinet::StepDying()
{
    if (m_bAnimEnd)
        EnterState(STATE_GONE);
}

void CEnemy_Cabinet::EnterGone()
{
    FinalRemoval();
    m_eEnemyState = ENEMY_STATE_DISAPPEAR;
}

// --- hits ----------------------------------------------------------------------------------------------------------

bool CEnemy_Cabinet::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    if (m_eState == STATE_DYING || m_eState == STATE_GONE)
        return false;
    // Only the first part of the hurt shields the cabinet. Once HURT_GUARD_MS has passed, a new
    // blow lands even while the clip still plays.
    return !(m_eState == STATE_HURT && m_fHurtTime < HURT_GUARD_MS);
}

int CEnemy_Cabinet::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || !IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return 1;
    // Entered even for a deadly blow; STATE_DYING then replaces it below. The entry resets the
    // hurt time and so raises the guard against the next blow.
    EnterState(STATE_HURT);
    m_nHP = LessDamage(m_nHP, hit->Damage);
    // The points are kept twice, here and in m_nHP, and both must go down together, as Init and
    // OnRecordLoaded read them from the property. With 30 left, a blow of 50 gives -20, and both
    // end at 0.
    PROPERTY_SET(0, LessDamage(PROPERTY_GET(0), hit->Damage));
    if (m_nHP > 0)
        return 1;
    m_nHP = 0;
    PROPERTY_SET(0, 0);
    EnterState(STATE_DYING);
    return 1;
}

aabbox3df* CEnemy_Cabinet::GetBeAttackBox()
{
    m_BeAttackBox = aabbox3df(m_vPos.X - 120.0f, m_vPos.Y, m_vPos.Z - 120.0f, m_vPos.X + 120.0f, m_vPos.Y + 400.0f,
                              m_vPos.Z + 120.0f);
    return &m_BeAttackBox;
}

aabbox3df* CEnemy_Cabinet::GetAttackBox()
{
    aabbox3df box;
    // The table gives a box for the clip's present moment, turned by the facing and relative to a
    // zero origin. No timeline or no box at this moment means no attack.
    if (!m_pTimeline ||
        !CAttackBoxHelper::GetAttackBox(g_CabinetAttackTable, m_pTimeline->CurrentTime, m_nAngleY, vector3df(), box))
        return nullptr;
    // The doors reach as far as the model is scaled.
    m_AttackBox = aabbox3df(box.MinEdge * m_fBoxScale + m_vPos, box.MaxEdge * m_fBoxScale + m_vPos);
    return &m_AttackBox;
}

int CEnemy_Cabinet::CheckAttackTo(CActorBase* target)
{
    const int swing = FindReachingSwing(target, g_CabinetAttackTable, CABINET_NEAR_ROWS);
    // Any answer but swing 1 is passed on as it is. Swing 1 is kept on a draw above 50 and
    // otherwise becomes 0.
    if (swing != 1)
        return swing;
    return CRandom::Random(0, 100) > 50 ? 1 : 0;
}

// --- coins, scissors, smoke and the ring ---------------------------------------------------------------------------

void CEnemy_Cabinet::AddAwardBonus()
{
    if (m_nAwardCount >= MAX_COINS)
        return;
    const CActorBase* hero = Hero();
    // Points from the hero to the cabinet; without a hero it is zero.
    const vector3df away = hero ? m_vPos - hero->m_vPos : vector3df();
    CActor_Bonus::CreateAwardBouns(m_pGame, AWARD_BONUS_COIN, 1, m_vPos, away, COIN_LIFETIME_MS, m_pAIManager);
    // Counts up to MAX_COINS, after which the run still throws but drops no more coins.
    ++m_nAwardCount;
}

void CEnemy_Cabinet::Throw()
{
    const CActorBase* hero = Hero();
    if (!hero)
        return;
    const vector3df start = m_vPos + vector3df(0.0f, THROW_HEIGHT, 0.0f);
    const vector3df first = hero->m_vPos + vector3df(0.0f, THROW_HEIGHT, 0.0f);
    // All three start as the hero's raised place. Only x and z of the second and third are
    // replaced, so they keep the first one's height.
    vector3df targets[3] = {first, first, first};
    const double dx = first.X - m_vPos.X;
    const double dz = first.Z - m_vPos.Z;
    for (int i = 0; i < 2; ++i)
    {
        const double a = FAN_DEGREES[i] * 3.14159265358979323846 / 180.0;
        const double c = std::cos(a);
        const double s = std::sin(a);
        // Turns the offset to the hero about the cabinet, keeping its length. An offset of (300,
        // 0) becomes about (-150, 260) at 120 degrees and (-150, -260) at 240, which spreads the
        // three evenly around the cabinet.
        targets[i + 1].X = static_cast<float>(m_vPos.X + c * dx - s * dz);
        targets[i + 1].Z = static_cast<float>(m_vPos.Z + s * dx + c * dz);
    }
    for (const vector3df& target : targets)
        // A scissor the level cannot make is left out.
        if (CEnemy_CabinetScissor* scissor = CEnemy_CabinetScissor::CreateTempActor(m_pAIManager))
            scissor->InitForTemp(start, target, THROW_SPEED);
}

void CEnemy_Cabinet::AddSmokeEffect()
{
    if (m_eState != STATE_WALK)
        return;
    const unsigned int now = RealTimeMs();
    if (now - m_nSmokeTime <= (m_nGait == 1 ? SMOKE_PERIOD_WALK_MS : SMOKE_PERIOD_RUN_MS))
        return;
    // The clock restarts before the effect is looked up, so a puff that cannot be made is skipped
    // and the next try waits a full period.
    m_nSmokeTime = now;
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    if (CSfxFootSmokeParticle* smoke = fx ? fx->GetFootSmokeParticle() : nullptr)
    {
        smoke->SetStrategy(CSfxFootSmokeParticle::FOOTSMOKE_LAND);
        smoke->SetType(CSfxFootSmokeParticle::FOOTSMOKE_TYPE_2);
        // Placed one move ahead of the cabinet and sent against its direction of travel.
        smoke->Play(m_vPos + m_vMoveVelocity, -m_vMoveVelocity, false);
    }
}

void CEnemy_Cabinet::SetEffect(int effect, bool on)
{
    // Only switching effect 0 on does anything. Switching it off is ignored, as Update drops the
    // flag when the ring has hidden itself.
    if (effect != 0 || !on)
        return;
    m_bGiftCircleOn = true;
    m_pGiftCircle->StartEffect(1);
    // The casts cut off the fraction, so 12.7 becomes 12. In a cinematic, Update then moves the
    // ring with the exact position.
    m_pGiftCircle->SetPosition(static_cast<int>(m_vPos.X), static_cast<int>(m_vPos.Y), static_cast<int>(m_vPos.Z),
                               false);
    // Placed before it turns, so that it faces the camera from where it shows.
    m_pGiftCircle->UpdatePosition(m_pGiftCircle->m_vPos);
    m_pGiftCircle->SetRotate();
}
