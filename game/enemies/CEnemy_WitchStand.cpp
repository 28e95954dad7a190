#include "game/enemies/CEnemy_WitchStand.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CSfxTrailSceneNode.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using irr::core::vector3df;

namespace
{
using Stand = CEnemy_WitchStand;

const SActorStateRow STAND_STATES[] = {
    {Stand::STATE_WAIT, ACTOR_STATE_HANDLER(Stand, EnterWait), ACTOR_STATE_HANDLER(Stand, StepWait)},
    {Stand::STATE_THROW, ACTOR_STATE_HANDLER(Stand, EnterThrow), ACTOR_STATE_HANDLER(Stand, StepThrow)},
    {Stand::STATE_FLY, ACTOR_STATE_HANDLER(Stand, EnterFly), ACTOR_STATE_HANDLER(Stand, StepFly)},
    {Stand::STATE_HURT, ACTOR_STATE_HANDLER(Stand, EnterHurt), ACTOR_STATE_HANDLER(Stand, StepHurt)},
    {Stand::STATE_THROWN, ACTOR_STATE_HANDLER(Stand, EnterThrown), ACTOR_STATE_HANDLER(Stand, StepThrown)},
    {Stand::STATE_KNOCKED, ACTOR_STATE_HANDLER(Stand, EnterKnocked), ACTOR_STATE_HANDLER(Stand, StepKnocked)},
    {Stand::STATE_GONE, ACTOR_STATE_HANDLER(Stand, EnterGone), nullptr},
    {Stand::STATE_REST, ACTOR_STATE_HANDLER(Stand, EnterHover), nullptr},
    {Stand::STATE_HELD, ACTOR_STATE_HANDLER(Stand, EnterHover), nullptr},
};

// The chase's stands hover (clip 2), its runs fly on (3); the die component's requests show her falling.
const SEnemyClipRow STAND_CLIPS[] = {
    {EAAI_TACTIC_CHASE, 0, 0, 2}, {EAAI_TACTIC_CHASE, 2, 2, 2}, {EAAI_TACTIC_CHASE, 1, 1, 3},
    {EAAI_TACTIC_CHASE, 3, 4, 3}, {EAAI_TACTIC_DIE, 0, 0, 0},   {EAAI_TACTIC_DIE, 3, 3, 15},
    {EAAI_TACTIC_DIE, 6, 6, 14},  {EAAI_TACTIC_DIE, 1, 5, 6},
};

constexpr int STAND_CLIP_IDLE = 0;
constexpr int STAND_CLIP_HOVER = 2;
constexpr int STAND_CLIP_THROW = 4;
constexpr int STAND_CLIP_HURT = 10;
constexpr int STAND_CLIP_THROWN = 19;
constexpr int STAND_SOUND_THROW = 398;
constexpr int STAND_SOUND_HURT = 384;
//! The trace's speed is property 8 over this, in units per ms; straight legs once along the chain.
constexpr float TRACE_SPEED_DIVISOR = 200.0f;
constexpr int TRACE_STRAIGHT_ONCE = 2;
constexpr float THROWN_SPEED_FACTOR = 1.2f;
constexpr float KNOCK_STRENGTH = 150.0f;
constexpr float KNOCK_DROP = 500.0f;
constexpr float APPLE_SPREAD_FACTOR = 50.0f;

void LogStandingWitch(const char* text)
{
    irr::os::Printer::log("standing witch:", text, irr::ELL_WARNING);
}
} // namespace

CEnemy_WitchStand::CEnemy_WitchStand()
{
    SetStateTable(STAND_STATES, static_cast<int>(std::size(STAND_STATES)));
    SetClipMap(STAND_CLIPS, static_cast<int>(std::size(STAND_CLIPS)));
    // A thrown witch stays in view, her shadow under her.
    SetFlightState(STATE_THROWN);
    m_pTraceAI = OwnComponent(EAAI_DECIDED_TRACE_MOVE);
    const float gravity = DIE_GRAVITY;
    m_pDieAI = OwnComponent(EAAI_TACTIC_DIE, &gravity);
}

void CEnemy_WitchStand::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
        LoadShadow();
    ApplyScale(SCENE_SCALE);
    m_nDetectDistance = PROPERTY_GET(6);
    m_nFlyTime = PROPERTY_GET(7);
    m_nSpeed = PROPERTY_GET(8);
    m_nAppleCount = PROPERTY_GET(9);
    m_nAppleSpread = PROPERTY_GET(10);
    m_bIdleOnly = PROPERTY_GET(11) == 1;
    // The one knock-away she allows.
    if (m_nHP < 1)
        m_nHP = 1;
    m_nFlyPeriod = m_nFlyElapsed = ClampedProduct(m_nFlyTime, FRAME_DIVISOR);
    // Without her first way point she stays where her record puts her.
    const CGameObject_WayPoint* first = FindWayPoint(m_nWayPoint1);
    m_bHasWayPoint = first != nullptr;
    if (first)
        m_vPos = m_vPrevPos = first->GetPosition();
    m_vStartPos = m_vPos;
}

// --- the frame ---------------------------------------------------------------------------------------------------

void CEnemy_WitchStand::Update()
{
    if (m_bInCinematic)
    {
        UpdateCinematic();
        UpdateRotateAndPosition();
        return;
    }
    // A knocked body blinks out: it goes on while the blink hides it, and nothing shows it in between.
    const bool flying = m_eState == STATE_KNOCKED || InFlight();
    if (m_bIdleOnly)
    {
        CActorBase::Update();
        m_pTarget = GetStageHero();
        UpdateState();
        KnockTest();
        UpdateRotateAndPosition();
        if (!flying)
            SetVisiable(true);
        return;
    }
    if (m_bTempActor || IsVisiable() || flying)
    {
        CActorBase::Update();
        m_pTarget = GetStageHero();
        UpdateState();
        KnockTest();
        UpdateRotateAndPosition();
    }
    UpdateForCameraClip();
}

void CEnemy_WitchStand::UpdateForCameraClip()
{
    // The test comes last in her update: once gone it must not show her again, nor show her through a blink.
    if (m_eState == STATE_THROWN || m_eState == STATE_KNOCKED || m_eState == STATE_GONE)
        return;
    CActor_Enemy::UpdateForCameraClip();
}

void CEnemy_WitchStand::KnockTest()
{
    // Held in the hero's hand or thrown from it she touches him by design: that is no run into her.
    if (m_nHP <= 0 || m_eState == STATE_HELD || m_eState == STATE_THROWN || !m_bActive)
        return;
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* heroBox = hero ? hero->GetBeAttackBox() : nullptr;
    const irr::core::aabbox3df* box = GetAttackBox();
    if (!heroBox || !box || !BoxesOverlap(*heroBox, *box))
        return;
    m_nHP = 0;
    EnterState(STATE_KNOCKED);
}

// --- hits ----------------------------------------------------------------------------------------------------------

bool CEnemy_WitchStand::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    // A knocked witch is on her way out, counted: a hit must not bring her back.
    return m_eState != STATE_HURT && m_eState != STATE_THROWN && m_eState != STATE_KNOCKED && m_eState != STATE_GONE;
}

int CEnemy_WitchStand::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || !IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return 1;
    if (SubtractHitPoints(hit->Damage) > 0)
    {
        EnterState(STATE_HURT);
        AddAttackEffect();
        return 1;
    }
    EnterState(STATE_THROWN, 0, hit);
    AddAttackEffect();
    AddAwardBouns();
    return 0;
}

irr::core::aabbox3df* CEnemy_WitchStand::GetAttackBox()
{
    m_AttackBox.MinEdge.set(m_vPos.X - 200.0f, m_vPos.Y + 200.0f, m_vPos.Z - 200.0f);
    m_AttackBox.MaxEdge.set(m_vPos.X + 200.0f, m_vPos.Y + 800.0f, m_vPos.Z + 200.0f);
    return &m_AttackBox;
}

// --- the record ----------------------------------------------------------------------------------------------------

void CEnemy_WitchStand::Load(void* buffer, int* size)
{
    if (size)
        *size = static_cast<int>(sizeof(SStateRecord));
    if (!buffer)
        return;
    std::memcpy(&m_SaveRecord, buffer, sizeof m_SaveRecord);
    const int hp = m_SaveRecord.nHitPoints;
    if (hp <= 0 && hp != RESTORED_HIT_POINTS)
    {
        PROPERTY_SET(0, 0);
        SetVisiable(false);
        SetActive(false);
        return;
    }
    PROPERTY_SET(0, hp);
    // Brought back alive by the record, she allows her knock-away again: one spent after the save would otherwise
    // leave a witch nothing can knock down, and a stage her defeat ends could no longer be won after a respawn.
    if (m_nHP < 1)
        m_nHP = 1;
    // Back where set-up put her; the saved place is not used.
    m_vPos = m_vPrevPos = m_vStartPos;
    AddBodyGeom(m_Body);
    SetVisiable(true);
    SetActive(true);
    m_nFlyPeriod = m_nFlyElapsed = ClampedProduct(m_nFlyTime, FRAME_DIVISOR);
    StopDieTrail();
    EnterState(STATE_WAIT);
}

// --- states --------------------------------------------------------------------------------------------------------

void CEnemy_WitchStand::EnterWait()
{
    CActorBase::SetCurrentAnimation(m_bIdleOnly ? STAND_CLIP_IDLE : STAND_CLIP_HOVER, true);
}

void CEnemy_WitchStand::StepWait()
{
    if (m_bIdleOnly || !HeroWithin(static_cast<float>(m_nDetectDistance)))
        return;
    EnterState(STATE_THROW);
    if (!m_pTraceAI)
        return;
    SAIDecidedTraceMoveParam p;
    p.pObjects = GetGameObjectManager();
    p.nFirstWayPoint = m_nWayPoint1;
    p.fSpeed = static_cast<float>(m_nSpeed) / TRACE_SPEED_DIVISOR;
    p.nTripType = TRACE_STRAIGHT_ONCE;
    m_pTraceAI->Initialize(&p);
}

void CEnemy_WitchStand::EnterThrow()
{
    CActorBase::SetCurrentAnimation(STAND_CLIP_THROW, false);
    PlaySoundInRange(STAND_SOUND_THROW, -1.0f, false);
}

void CEnemy_WitchStand::StepThrow()
{
    if (IsCurrentAnimPlayToTime(APPLE_TIME))
        ThrowApples();
    if (IsAnimationEnd())
        EnterState(STATE_FLY);
    MoveFly();
}

void CEnemy_WitchStand::ThrowApples()
{
    const CActorBase* hero = Hero();
    if (!hero)
        return;
    int count = m_nAppleCount;
    if (count > MAX_APPLES)
    {
        LogStandingWitch("more apples asked than a throw makes; the most are thrown");
        count = MAX_APPLES;
    }
    vector3df from = m_vPos;
    if (!NodePosition(APPLE_NODE, from) && !m_bNodeLogged)
    {
        m_bNodeLogged = true;
        LogStandingWitch("no hand node: the apples leave from her place");
    }
    const int spread = std::max(0, ClampedProduct(m_nAppleSpread, APPLE_SPREAD_FACTOR));
    for (int i = 0; i < count; ++i)
    {
        const float r = static_cast<float>(CRandom::Random(0, spread));
        float block[9] = {from.X, from.Y, from.Z, hero->m_vPos.X, hero->m_vPos.Y, hero->m_vPos.Z, r, r / 3.0f, r};
        CActorBase* apple = CreateCaster(APPLE_SPAWN_ID, block);
        if (apple && apple->m_pSceneNode)
            apple->m_pSceneNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
    }
}

void CEnemy_WitchStand::EnterFly()
{
    m_nFlyElapsed = 0;
    CActorBase::SetCurrentAnimation(STAND_CLIP_HOVER, true);
}

void CEnemy_WitchStand::StepFly()
{
    AIMath::AddMs(m_nFlyElapsed, FrameMs());
    if (m_nFlyElapsed > m_nFlyPeriod / 2 && IsAnimationEnd())
    {
        if (HeroWithin(2.0f * static_cast<float>(m_nDetectDistance)))
            EnterState(STATE_THROW);
        else
            EnterState(STATE_REST);
    }
    MoveFly();
}

void CEnemy_WitchStand::MoveFly()
{
    if (!m_pTraceAI)
        return;
    m_pTraceAI->Update(FrameMs());
    SAIDecidedTraceMoveState state;
    m_pTraceAI->GetAIStateData(&state);
    // Without a chain the trace has no place to give: she flies nowhere.
    if (m_bHasWayPoint)
        StepFreely(state.vPos);
    if (const CActorBase* hero = Hero())
        RotateToAim(hero->m_vPos);
    if (state.bFinished)
        EnterState(STATE_REST);
}

void CEnemy_WitchStand::EnterHurt()
{
    CActorBase::SetCurrentAnimation(STAND_CLIP_HURT, false);
    PlaySoundInRange(STAND_SOUND_HURT, -1.0f, false);
}

void CEnemy_WitchStand::StepHurt()
{
    if (IsAnimationEnd())
        EnterState(STATE_WAIT);
}

void CEnemy_WitchStand::EnterThrown()
{
    // Thrown off by a killing hit or from the hero's hand she is beaten: a checkpoint taken from now on keeps her so.
    PROPERTY_SET(0, 0);
    RemoveBodyGeom();
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    const vector3df kept = camera ? camera->m_vViewDir : vector3df();
    m_vThrowDir = AIMath::NormalizedUnlessZero(vector3df(kept.X, 0.0f, kept.Z));
    m_fFallSpeed = 0.0f;
    CActorBase::SetCurrentAnimation(STAND_CLIP_THROWN, false);
    PlaySoundInRange(STAND_SOUND_HURT, -1.0f, false);
}

void CEnemy_WitchStand::StepThrown()
{
    const float k = GetCurFrameUseTimeScaleFactor();
    const float s = static_cast<float>(m_nSpeed) * THROWN_SPEED_FACTOR;
    StepFreely(m_vPos + m_vThrowDir * (s * k) - vector3df(0.0f, m_fFallSpeed * k, 0.0f));
    m_fFallSpeed = std::min(m_fFallSpeed + FALL_STEP, FALL_MAX);
    if (m_vPos.Y < THROWN_FLOOR)
        EnterState(STATE_GONE);
}

void CEnemy_WitchStand::EnterKnocked()
{
    // Knocked away she leaves the level counted; her record must not bring her back to be counted again.
    PROPERTY_SET(0, 0);
    vector3df away = LevelDirectionFromHero(m_vPos);
    if (const CActor_Hero* hero = dynamic_cast<const CActor_Hero*>(Hero()))
        if (hero->m_nType == CART_HERO_TYPE)
            away = AIMath::NormalizedUnlessZero(vector3df(hero->m_vVelocity.X, 0.0f, hero->m_vVelocity.Z));
    StartFlightFrom(m_pDieAI, vector3df(m_vPos.X, m_vPos.Y - KNOCK_DROP, m_vPos.Z), away, KNOCK_STRENGTH,
                    FLIGHT_FLUNG, true, false);
    AddDieFlyingEffect();
}

void CEnemy_WitchStand::StepKnocked()
{
    if (StepFlight(m_pDieAI))
    {
        EnterState(STATE_GONE);
        StopDieTrail();
        return;
    }
    if (m_pDieTrail)
        m_pDieTrail->AddTrackPointWithNormal(m_vPos, vector3df(1.0f, 0.0f, 0.0f));
}

void CEnemy_WitchStand::EnterGone()
{
    FinalRemoval();
}

void CEnemy_WitchStand::EnterHover()
{
    CActorBase::SetCurrentAnimation(STAND_CLIP_HOVER, true);
}
