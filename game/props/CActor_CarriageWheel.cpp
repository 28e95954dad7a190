/*
 * Moves a temporary projectile from a start to a target, rolling level or thrown in an arc, and
 * ends it on arrival, on touching the hero or when it is hit. InitForTemp loads the model and
 * chooses rolling; InitForCreate then supplies the path and enters the state that matches the move
 * type, so another type has to be set between the two. In each update a movement object reports
 * the new position, which the touch test and then the node use. Both movement objects live as long
 * as the actor.
 */
#include "game/props/CActor_CarriageWheel.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/props/tables/CarriageTables.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;
using namespace carriage_tables;

namespace
{
float HorizontalDistance(const vector3df& a, const vector3df& b)
{
    return vector3df(b.X - a.X, 0.0f, b.Z - a.Z).getLength();
}
} // namespace

CActor_CarriageWheel::CActor_CarriageWheel()
{
    m_pLineAI = IActor_AI::CreateActorAI(EAAI_CONSTANT_MOVE, nullptr);
    float gravity = SMALL_CARRIAGE_GRAVITY;
    m_pThrowAI = IActor_AI::CreateActorAI(EAAI_PARABOLA_MOVE, &gravity);
}

CActor_CarriageWheel::~CActor_CarriageWheel()
{
    delete m_pLineAI;
    delete m_pThrowAI;
}

CActor_CarriageWheel* CActor_CarriageWheel::CreateTempWheel(CAIManager* level)
{
    CActorsManager* actors = level ? level->GetActorsManager() : nullptr;
    // Null when there is no level, no actors manager or no actor to be had, and also when the
    // actor made is of another class.
    return dynamic_cast<CActor_CarriageWheel*>(actors ? actors->CreateTempActor(SMALL_CARRIAGE_SPAWN_ID) : nullptr);
}

void CActor_CarriageWheel::InitForTemp()
{
    LoadPropModel(SMALL_CARRIAGE_MODEL);
    // With no hit points to lose, the first damaging hit breaks it.
    m_nHP = 0;
    m_nMoveType = TYPE_ROLL;
    CActorBase::AddNodeToScene();
    SetActive(true);
    SetVisiable(true);
}

void CActor_CarriageWheel::InitForCreate(vector3df& start, vector3df& target, float scale)
{
    m_vStart = start;
    m_vTarget = target;
    vector3df way = target - start;
    // When start and target are the same point there is no direction, and way stays zero.
    if (way.getLengthSQ() != 0.0f)
        way.normalize();
    // Written as a negated test so that a scale that is not a number is caught as well.
    if (!(scale > 0.0f))
    {
        irr::os::Printer::log("small carriage: a scale of 0 or less counts as 1", irr::ELL_WARNING);
        scale = 1.0f;
    }
    m_vPos = start;
    if (m_pSceneNode)
    {
        m_pSceneNode->setRotation(CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, 1.0f), way));
        m_pSceneNode->setPosition(m_vPos);
        m_pSceneNode->setScale(vector3df(scale, scale, scale));
    }
    SetVisiable(true);
    PlaceBox();
    // The state is entered last because its movement starts from m_vStart and m_vTarget, which
    // must already be set.
    if (m_nMoveType == TYPE_ROLL)
        EnterState(STATE_ROLLING);
    else if (m_nMoveType == TYPE_THROW)
        EnterState(STATE_THROWN);
    else
        EnterState(STATE_IDLE);
}

void CActor_CarriageWheel::EnterState(ACTOR_STATE state)
{
    m_nState = state;
    switch (state)
    {
    case STATE_IDLE:
        SetCurrentAnimation(0, true);
        break;
    case STATE_THROWN:
    {
        const vector3df spread(SMALL_CARRIAGE_AIM_SPREAD, SMALL_CARRIAGE_AIM_SPREAD, SMALL_CARRIAGE_AIM_SPREAD);
        const float speed = SMALL_CARRIAGE_AIM_SPEED;
        CActor_AIParabolaMove::CalcAimAt(m_vStart, m_vTarget, spread, speed, m_vThrow, SMALL_CARRIAGE_GRAVITY, true);
        SAIParabolaMoveParam param;
        param.vStart = m_vStart;
        // The movement takes speed and direction apart: a throw of (3, 0, 4) becomes factor 5 and
        // direction (0.6, 0, 0.8). A zero throw keeps a zero direction instead of dividing by
        // zero.
        param.fFactor = m_vThrow.getLength();
        param.vDirection = param.fFactor != 0.0f ? m_vThrow / param.fFactor : vector3df();
        if (m_pThrowAI)
            m_pThrowAI->Initialize(&param);
        SetCurrentAnimation(0, true);
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySound(SOUND_BARREL_ROLL_LOOP, false, 0.0f);
        break;
    }
    case STATE_ROLLING:
    {
        SAIConstantMoveParam param;
        param.vStart = m_vStart;
        // The height difference is dropped, so it rolls level at the start's height: from (0, 100,
        // 0) to (300, 0, 400) the direction is (0.6, 0, 0.8).
        param.vDirection =
            AIMath::NormalizedUnlessZero(vector3df(m_vTarget.X - m_vStart.X, 0.0f, m_vTarget.Z - m_vStart.Z));
        param.fSpeed = SMALL_CARRIAGE_ROLL_SPEED;
        if (m_pLineAI)
            m_pLineAI->Initialize(&param);
        SetCurrentAnimation(0, true);
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySound(SOUND_BARREL_ROLL_LOOP, false, 0.0f);
        break;
    }
    case STATE_ARRIVED:
    {
        CSpecialFXManager* fx = GetEffects();
        PlayPooledSprite(fx ? fx->GetDestroySprite() : nullptr, m_vPos, false);
        break;
    }
    case STATE_GONE:
        SetActive(false);
        SetVisiable(false);
        RemoveSceneNode();
        break;
    // Nothing is removed here, because BeAttacked can enter this state from UpdateAttack in the
    // middle of an update; UpdateState takes the actor out in the next one.
    case STATE_BROKEN:
        break;
    }
}

void CActor_CarriageWheel::UpdateState()
{
    // The movement objects take whole milliseconds; a frame of 16.7 ms moves them by 16.
    const int ms = AIMath::TruncToInt(m_fFrameTime);
    IAIStateData reported;
    switch (m_nState)
    {
    case STATE_THROWN:
        if (!m_pThrowAI)
            break;
        m_pThrowAI->Update(ms);
        m_pThrowAI->GetAIStateData(&reported);
        if (reported.vPos.Y <= m_vTarget.Y + SMALL_CARRIAGE_LAND_ABOVE)
        {
            // Set before EnterState, which plays the burst at m_vPos. The height comes from the
            // target, so the burst does not sink with however far the last step fell.
            m_vPos.set(reported.vPos.X, m_vTarget.Y + SMALL_CARRIAGE_BURST_ABOVE, reported.vPos.Z);
            EnterState(STATE_ARRIVED);
        }
        else
            m_vPos = reported.vPos;
        break;
    case STATE_ROLLING:
        if (!m_pLineAI)
            break;
        m_pLineAI->Update(ms);
        m_pLineAI->GetAIStateData(&reported);
        m_vPos = reported.vPos;
        if (m_vPos.getDistanceFrom(m_vTarget) < SMALL_CARRIAGE_BURST_REACH)
            EnterState(STATE_ARRIVED);
        else if (HorizontalDistance(m_vStart, m_vPos) >= HorizontalDistance(m_vStart, m_vTarget))
        {
            // A target off its line (above or below it) is never within reach: it bursts where the target lies
            // across instead of rolling on for ever.
            irr::os::Printer::log("small carriage: never came within reach of its target, bursts past it",
                                  irr::ELL_WARNING);
            EnterState(STATE_ARRIVED);
        }
        break;
    case STATE_ARRIVED:
        // The arrived state lasts until the next update, and entering STATE_GONE does the removal
        // itself.
        EnterState(STATE_GONE);
        break;
    case STATE_BROKEN:
        SetVisiable(false);
        SetActive(false);
        RemoveSceneNode();
        break;
    default:
        break;
    }
}

void CActor_CarriageWheel::PlaceBox()
{
    const vector3df reach(SMALL_CARRIAGE_REACH, SMALL_CARRIAGE_REACH, SMALL_CARRIAGE_REACH);
    // A cube centred on the position, with edges twice the reach; the scale given to InitForCreate
    // does not change it.
    m_AttackBox = irr::core::aabbox3df(m_vPos - reach, m_vPos + reach);
}

irr::core::aabbox3df* CActor_CarriageWheel::GetAttackBox()
{
    // Rebuilt on each call because UpdateState moves only m_vPos and leaves the box behind.
    PlaceBox();
    return &m_AttackBox;
}

void CActor_CarriageWheel::UpdateAttack()
{
    // Only on its way: an arrived or burst one hurts nobody in its last update.
    if (m_nState != STATE_THROWN && m_nState != STATE_ROLLING)
        return;
    CActorBase* hero = GetStageHero();
    if (!hero || !TargetTouches(hero, *GetAttackBox(), ATTACKTER_TYPE_COMBAT) || HeroStandsOnThis())
        return;
    HitTarget(hero, ATTACK_TYPE_NORMAL, SMALL_CARRIAGE_DAMAGE);
    // Hitting itself sends the contact through BeAttacked, so a touch ends in the same effect and
    // state as a blow.
    HitTarget(this, ATTACK_TYPE_CRUSH, 100);
}

int CActor_CarriageWheel::BeAttacked(ATTACK_PARAM* hit)
{
    // Refusing hits once it is broken or gone keeps the destruction effect from playing again and
    // a removed actor from going back to the broken state.
    if (!hit || m_nState == STATE_BROKEN || m_nState == STATE_GONE)
        return 0;
    m_nHP = LoseHitPoints(m_nHP, hit->Damage);
    if (m_nHP > 0)
        return 0;
    m_nHP = 0;
    CActor_DestoryAble::AddDestoryEffect();
    EnterState(STATE_BROKEN);
    return 1;
}

void CActor_CarriageWheel::Update()
{
    // The move comes first, so the touch is tested at this update's position, and the node is
    // placed there last.
    UpdateState();
    UpdateAttack();
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
}
