/*
 * Rolls a barrel along a chain of way points until it arrives, hits the hero or is destroyed. A
 * placed barrel is set up by Initialize and waits for METHOD_ACTIVATE; a spawned one gets its
 * values from InitForCreateStateData and rolls at once. While it is visible, Update moves it along
 * the trace, tests it against the hero and places its node and geom. Every ending goes through
 * STATE_BROKEN, which takes it out of the scene, and the kind of the last hit decides whether it
 * leaves awards. The rolling sound is only requested by the states and is started and stopped in
 * UpdateForSound.
 */
#include "game/props/CActor_RollBarrel.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Bonus.h"
#include "game/props/tables/CarriageTables.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

using irr::core::vector3df;
using namespace carriage_tables;

CActor_RollBarrel::CActor_RollBarrel()
{
    m_pTraceAI = IActor_AI::CreateActorAI(EAAI_DECIDED_TRACE_MOVE, nullptr);
}

CActor_RollBarrel::~CActor_RollBarrel()
{
    // The loop would otherwise play on with nobody left holding its emitter.
    StopRollSound();
    delete m_pEffectNode;
    m_pEffectNode = nullptr;
    delete m_pTraceAI;
    m_pTraceAI = nullptr;
}

CActor_RollBarrel* CActor_RollBarrel::CreateTempRollBarrel(CAIManager* level)
{
    CActorsManager* actors = level ? level->GetActorsManager() : nullptr;
    // Null without a level or an actors manager, and when the spawned actor is of another class.
    // InitForCreateStateData then gives the barrel its place, values and route.
    return dynamic_cast<CActor_RollBarrel*>(actors ? actors->CreateTempActor(ROLL_BARREL_SPAWN_ID) : nullptr);
}

int CActor_RollBarrel::DrawBreakSound()
{
    return CRandom::Random(0, 100) > BREAK_SOUND_DRAW_ABOVE ? SOUND_BARREL_BREAK_2 : SOUND_BARREL_BREAK_1;
}

void CActor_RollBarrel::InitForAll()
{
    // m_nModelKind and m_fScale must be set before this call, since the model, the node's scale
    // and the collision box are all taken from them here.
    LoadPropModel(m_nModelKind == 1 ? ROLL_BARREL_BONUS_MODEL : ROLL_BARREL_MODEL);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(m_fScale, m_fScale, m_fScale));
    CActorBase::AddNodeToScene();
    const float box = ROLL_BARREL_BOX * m_fScale;
    AddBodyGeom(box, box, box, 3, 0x43);
    m_nRollTime = 0;
    if (!m_pEffectNode)
    {
        m_pEffectNode = new SSfx3DSprite();
        if (!m_pEffectNode->Load(ROLL_BARREL_EFFECT_MODEL, nullptr, false, m_pSceneManager))
        {
            irr::os::Printer::log("rolling barrel: no glow model, it rolls without one", irr::ELL_WARNING);
            // A failed load leaves the pointer null, and each use of the glow tests for that, so
            // the barrel works without it.
            delete m_pEffectNode;
            m_pEffectNode = nullptr;
        }
        else if (m_pEffectNode->m_pTimeline)
            m_pEffectNode->m_pTimeline->jumpTo(0);
    }
    if (m_pEffectNode)
        m_pEffectNode->SetVisible(false);
}

void CActor_RollBarrel::StartTrace()
{
    if (!m_pTraceAI)
        return;
    // Reads m_nWayPointId and m_nSpeed, so both callers set these first.
    SAIDecidedTraceMoveParam param;
    param.pObjects = GetGameObjectManager();
    param.nFirstWayPoint = m_nWayPointId;
    param.fSpeed = static_cast<float>(m_nSpeed);
    param.nTripType = 0;
    m_pTraceAI->Initialize(&param);
}

void CActor_RollBarrel::Initialize()
{
    CActorBase::Initialize();
    m_nModelKind = 1;
    // Raises the centre above the recorded point by the same amount that UpdateState adds to the
    // route's points, so the barrel does not jump in height when it sets off.
    m_vPos.Y += ROLL_BARREL_LIFT;
    m_fScale = ReadScaleProperty(7);
    InitForAll();
    m_nHP = ReadProperty(0);
    m_nAwardKind1 = ReadProperty(1);
    m_nAwardCount1 = ReadProperty(2);
    m_nAwardKind2 = ReadProperty(3);
    m_nAwardCount2 = ReadProperty(4);
    m_nSpeed = ReadProperty(5);
    m_nDamage = ReadProperty(6);
    m_nWayPointId = m_nWayPoint1;
    // The trace is given its route before the wait state, which resets it.
    StartTrace();
    EnterState(STATE_WAIT);
    UpdateRotateAndPosition();
}

void CActor_RollBarrel::InitForTemp()
{
    m_nModelKind = 0;
}

void CActor_RollBarrel::InitForCreateStateData(vector3df& position, float speed, int wayPointId, int hp, int damage,
                                               int awardKind1, int awardCount1, int awardKind2, int awardCount2,
                                               int scalePercent)
{
    if (scalePercent > 0)
        m_fScale = static_cast<float>(scalePercent) / 100.0f;
    else
    {
        irr::os::Printer::log("rolling barrel: a scale of 0 or less counts as 100", irr::ELL_WARNING);
        m_fScale = 1.0f;
    }
    // Taken as it is, without the lift; the first rolling update replaces it with the lifted point
    // of the route.
    m_vPos = position;
    InitForAll();
    SetActive(true);
    // The fraction is cut off: 12.9 becomes 12, the whole-number form the record's speed has too.
    m_nSpeed = AIMath::TruncToInt(speed);
    m_nWayPointId = wayPointId;
    m_nHP = hp;
    m_nDamage = damage;
    m_nAwardKind1 = awardKind1;
    m_nAwardCount1 = awardCount1;
    m_nAwardKind2 = awardKind2;
    m_nAwardCount2 = awardCount2;
    StartTrace();
    EnterState(STATE_ROLL);
}

void CActor_RollBarrel::EnterState(ACTOR_STATE state)
{
    m_nState = state;
    switch (state)
    {
    case STATE_WAIT:
        m_bRollSoundWanted = false;
        if (m_pTraceAI)
            m_pTraceAI->Reset();
        break;
    case STATE_ROLL:
        m_nRollTime = 0;
        m_bRollSoundWanted = true;
        break;
    case STATE_ARRIVED:
    {
        // The barrel strikes itself with a crush, which BeAttacked does not reward. If that uses
        // up its hit points, BeAttacked enters STATE_BROKEN from inside this call, so m_nState may
        // already have moved on when it returns. Otherwise UpdateState breaks it in the next
        // update.
        ATTACK_PARAM self = MakeHit(ATTACK_TYPE_CRUSH, ROLL_BARREL_SELF_DAMAGE);
        BeAttacked(&self);
        if (m_pEffectNode)
            m_pEffectNode->SetVisible(false);
        m_bRollSoundWanted = false;
        break;
    }
    case STATE_BROKEN:
        m_bRollSoundWanted = false;
        if (m_pEffectNode)
            m_pEffectNode->SetVisible(false);
        // Out of reach of later blows: a broken barrel gives nothing twice.
        StoreDestroyState(DESTROY_ACTOR_DESTROYED);
        SetVisiable(false);
        SetActive(false);
        RemoveBodyGeom();
        RemoveSceneNode();
        break;
    }
}

void CActor_RollBarrel::METHOD_ACTIVATE(int on)
{
    // Broken is final: a script cannot bring back a barrel whose node and geom are gone. Values
    // other than 0 and 1 are ignored.
    if (m_nState == STATE_BROKEN)
        return;
    if (on == 0)
        EnterState(STATE_WAIT);
    else if (on == 1)
        EnterState(STATE_ROLL);
}

void CActor_RollBarrel::Update()
{
    // Judged where the hero is: the route nodes near him decide whether the barrel is in view.
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    const CActorBase* hero = GetStageHero();
    if (camera && hero)
        for (int r = 0; r < 3; ++r)
            m_pRouteNode[r] = camera->FindNearestNodeFromRoute(hero->m_vPos, ROLL_BARREL_VIEW_REACH, r);
    CActorBase::UpdateForCameraClip();
    // Unseen, the barrel neither moves nor hits. The sound is handled outside this block, so a
    // loop can still be stopped then.
    if (m_bVisible)
    {
        UpdateState();
        CActor_DestoryAble::Update();
        UpdateAttack();
        UpdateRotateAndPosition();
    }
    UpdateForSound();
}

void CActor_RollBarrel::UpdateState()
{
    switch (m_nState)
    {
    case STATE_ARRIVED:
        // Arrival lasts until the next update at most, whatever hit points are left.
        EnterState(STATE_BROKEN);
        break;
    case STATE_ROLL:
    {
        if (!m_pTraceAI)
            break;
        // The same whole milliseconds drive the trace and the roll, so the turning keeps pace with
        // the movement.
        const int ms = AIMath::TruncToInt(m_fFrameTime);
        m_pTraceAI->Update(ms);
        SAIDecidedTraceMoveState state;
        m_pTraceAI->GetAIStateData(&state);
        if (state.bFinished)
        {
            EnterState(STATE_ARRIVED);
            break;
        }
        m_vPos = state.vPos + vector3df(0.0f, ROLL_BARREL_LIFT, 0.0f);
        AIMath::AddMs(m_nRollTime, ms);
        if (m_pSceneNode)
        {
            // The yaw carrying +z onto the way's horizontal direction, then the roll about the barrel's own x.
            const vector3df flat(state.vVelocity.X, 0.0f, state.vVelocity.Z);
            // A way along +x gives atan2(1, 0), a quarter turn, and one along +z gives 0. A way
            // with no horizontal part keeps the yaw at 0.
            const float yaw = flat.getLengthSQ() != 0.0f ? std::atan2(flat.X, flat.Z) : 0.0f;
            const float roll = static_cast<float>(m_nRollTime) * ROLL_BARREL_ROLL_PER_MS;
            irr::core::quaternion yawTurn, rollTurn;
            yawTurn.fromAngleAxis(yaw, vector3df(0.0f, 1.0f, 0.0f));
            rollTurn.fromAngleAxis(roll, vector3df(1.0f, 0.0f, 0.0f));
            m_pSceneNode->setRotation(yawTurn * rollTurn);
        }
        break;
    }
    default:
        break;
    }
    // Comes after the switch so that the glow follows the position just set. A barrel broken
    // during the switch is left out.
    if ((m_nState == STATE_ROLL || m_nState == STATE_ARRIVED) && m_pEffectNode)
        m_pEffectNode->SetPosition(vector3df(m_vPos.X, m_vPos.Y - ROLL_BARREL_EFFECT_DROP, m_vPos.Z));
}

void CActor_RollBarrel::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    // The geom keeps the actor's own facing; the node's yaw and roll do not reach it.
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

irr::core::aabbox3df* CActor_RollBarrel::InsetBox(irr::core::aabbox3df& box)
{
    // A broken barrel has no geom and so no box, which callers must test for.
    if (!m_pPhysicsGeom)
        return nullptr;
    const float inset = ROLL_BARREL_BOX_INSET * m_fScale;
    // Works on a copy, so the geom keeps its full size for standing on. With an inset of 5 and a
    // scale of 2, each face moves in by 10 and the box is 20 narrower on each axis. The pointer
    // returned is to a member that the next call overwrites.
    box = m_pPhysicsGeom->m_Box;
    box.MinEdge += vector3df(inset, inset, inset);
    box.MaxEdge -= vector3df(inset, inset, inset);
    return &box;
}

irr::core::aabbox3df* CActor_RollBarrel::GetAttackBox()
{
    return InsetBox(m_AttackBox);
}

irr::core::aabbox3df* CActor_RollBarrel::GetBeAttackBox()
{
    return InsetBox(m_BeAttackBox);
}

void CActor_RollBarrel::UpdateAttack()
{
    if (m_nState != STATE_ROLL || m_eDestroyState == DESTROY_ACTOR_SHAKE)
        return;
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* box = GetAttackBox();
    const irr::core::aabbox3df* heroBox = hero ? hero->GetBeAttackBox() : nullptr;
    if (!box || !heroBox || !BoxesOverlap(*box, *heroBox))
        return;
    // A hero on top is not hurt: only the barrel is hit, and with a normal hit, the sort that
    // leaves awards. A hero run over takes m_nDamage, and the barrel is crushed without leaving
    // any.
    if (HeroStandsOnThis())
    {
        HitTarget(this, ATTACK_TYPE_NORMAL, ROLL_BARREL_SELF_DAMAGE);
        return;
    }
    HitTarget(hero, ATTACK_TYPE_NORMAL, m_nDamage);
    HitTarget(this, ATTACK_TYPE_CRUSH, ROLL_BARREL_SELF_DAMAGE);
}

int CActor_RollBarrel::BeAttacked(ATTACK_PARAM* hit)
{
    // Refusing a broken barrel keeps its effect and awards from coming twice. The result is 1 only
    // while the barrel survives the hit.
    if (!hit || m_nState == STATE_BROKEN)
        return 0;
    m_nHP = LoseHitPoints(m_nHP, hit->Damage);
    if (m_nHP > 0)
        return 1;
    m_nHP = 0;
    AddDestoryEffect();
    // A roll or crush destroys the barrel with just the burst and its sound, without chips or
    // awards.
    if (hit->Type != ATTACK_TYPE_ROLL && hit->Type != ATTACK_TYPE_CRUSH)
    {
        AddAttackEffect(hit);
        AddAwardBonus();
    }
    // Comes last, since it removes the node and the geom; the effects and awards above are made
    // while the barrel is still whole.
    EnterState(STATE_BROKEN);
    return 0;
}

void CActor_RollBarrel::AddAttackEffect(ATTACK_PARAM* hit)
{
    if (hit)
        PlayHitChips(hit, hit->Point);
}

void CActor_RollBarrel::AddDestoryEffect()
{
    CSpecialFXManager* fx = GetEffects();
    PlayPooledSprite(fx ? fx->GetBombEffectSprite() : nullptr, m_vPos, true);
    // Refreshed here because the hit can arrive before this update has measured the distance. The
    // range limits only the sound; the burst is requested at any distance.
    CalculateToHeroDistance();
    if (!GetStageHero() || !(m_fHeroDistance < ROLL_BARREL_BREAK_SOUND_RANGE))
        return;
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySoundChannel(DrawBreakSound(), false, 0.0f);
}

void CActor_RollBarrel::AddAwardBonus()
{
    // The recorded number is the upper end of a draw that starts at 1, so a positive one yields at
    // least one award. Zero or less skips the draw and gives none.
    const int count1 = m_nAwardCount1 > 0 ? CRandom::Random(1, m_nAwardCount1) : 0;
    const int count2 = m_nAwardCount2 > 0 ? CRandom::Random(1, m_nAwardCount2) : 0;
    CActor_Bonus::CreateAwardPairs(this, m_nAwardKind1, count1, m_nAwardKind2, count2);
}

void CActor_RollBarrel::SetVisiable(bool visible)
{
    CActorBase::SetVisiable(visible);
    // Only a barrel placed by the level shows its glow with itself; for a spawned one the call
    // leaves the glow as it was.
    if (m_nModelKind == 1 && m_pEffectNode)
        m_pEffectNode->SetVisible(visible);
}

void CActor_RollBarrel::UpdateForSound()
{
    // Both comparisons are strict, so at exactly the range a playing loop goes on and a silent one
    // stays silent.
    const bool far = m_fHeroDistance > ROLL_BARREL_LOOP_RANGE;
    if (m_bRollSoundWanted && !m_bRollSoundPlaying && m_fHeroDistance < ROLL_BARREL_LOOP_RANGE)
    {
        if (CVazManager* vaz = CVazManager::GetVaz())
        {
            m_RollSound = vaz->PlaySoundChannel(SOUND_BARREL_ROLL_LOOP, true, 0.0f);
            // Set only when there was a sound manager to play it, so a failed start is tried again
            // in the next update.
            m_bRollSoundPlaying = true;
        }
    }
    else if (!m_bRollSoundWanted && m_bRollSoundPlaying)
        StopRollSound();
    // The request stays set, so a barrel still rolling is heard again once the hero is back in
    // range.
    if (far && m_bRollSoundPlaying)
        StopRollSound();
}

void CActor_RollBarrel::StopRollSound()
{
    if (!m_bRollSoundPlaying)
        return;
    // Cleared even when the sound manager is gone, so the old emitter is not stopped twice.
    m_bRollSoundPlaying = false;
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->StopEmitter(m_RollSound, 0.0f);
}
