/*
 * Drives a rolling hazard through waiting, starting, moving, turning and finishing along linked
 * way points. SetParam prepares a leg from the current pair of way points, UpdateAI advances along
 * it, and UpdateState moves the pair on when the leg ends. m_vCur stays on the straight line while
 * m_vOut carries the hop as well, and the barrel's position is taken from m_vOut. Sound starts and
 * stops share m_bRollSound, so they have to go through that one flag.
 */
#include "game/props/CActor_FireBarrel.h"

#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <cstdio>

using irr::core::vector3df;

namespace
{
const irr::core::aabbox3df UNIT_BOX(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
}

CActor_FireBarrel::CActor_FireBarrel() : m_AttackBox(UNIT_BOX), m_BeAttackBox(UNIT_BOX) {}

CActor_FireBarrel::~CActor_FireBarrel()
{
    StopLoopSound(prop_tables::SOUND_FIRE_ROLL_LOOP, m_bRollSound);
}

void CActor_FireBarrel::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(prop_tables::FIRE_BARREL.pModel);
    CActorBase::AddNodeToScene();
    UpdateRotateAndPosition();
    ModifyMaterialType(m_pSceneNode, prop_tables::FIRE_BARREL_FLAME_NODE, prop_tables::MATERIAL_TRANS_ADD);
    EnterState(STATE_WAIT);
    TakeWayPoints();
    m_nTriggerDistance = ReadProperty(3);
    m_nHP = ReadProperty(0);
    m_nMoveMode = ReadProperty(4);
    AddHazardGeom(prop_tables::FIRE_BARREL);
    m_bRollSound = false;
    // This needs the pair found by TakeWayPoints; without it the call returns and leaves the leg
    // fields alone.
    SetParam(vector3df(), vector3df(), 0.0f);
}

bool CActor_FireBarrel::TakeWayPoints()
{
    m_pCurWayPoint = FindWayPoint(m_nWayPoint1);
    // When the first way point exists but links nowhere, the current pointer stays set and the
    // next one is null. STATE_WAIT therefore tests the next one.
    m_pNextWayPoint = m_pCurWayPoint ? m_pCurWayPoint->GetLinkWayPoint() : nullptr;
    if (m_pCurWayPoint && m_pNextWayPoint)
        return true;
    // Loading and script starts look the way up again, so the flag keeps one broken record from
    // filling the log.
    if (!m_bNoWayLogged)
    {
        m_bNoWayLogged = true;
        char line[112];
        std::snprintf(line, sizeof line, "fire barrel: way point %d %s, so it never starts", m_nWayPoint1,
                      m_pCurWayPoint ? "links nowhere" : "is missing");
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    return false;
}

void CActor_FireBarrel::SetParam(vector3df /*from*/, vector3df /*to*/, float /*speed*/)
{
    if (!m_pCurWayPoint || !m_pNextWayPoint)
        return;
    // m_vPos is not touched here; the barrel takes its place on the leg at the first update in
    // STATE_MOVE.
    m_vStart = m_vCur = m_vOut = m_pCurWayPoint->GetPosition();
    m_vEnd = m_pNextWayPoint->GetPosition();
    m_fSpeed = prop_tables::FIRE_BARREL_SPEED;
    const vector3df leg = m_vEnd - m_vStart;
    m_fLegLength = leg.getLength();
    // The direction is scaled to unit length and then to the speed. Two way points at the same
    // place give no velocity instead of a division by zero, and UpdateAI then finds the leg done
    // at once, since 0 is not below 0.
    m_vVelocity = m_fLegLength != 0.0f ? leg / m_fLegLength * m_fSpeed : vector3df();
    m_fLegLeft = m_fLegLength;
}

void CActor_FireBarrel::EnterState(ACTOR_STATE state)
{
    m_eState = state;
    switch (state)
    {
    case STATE_WAIT:
        SetCurrentAnimation(0, true);
        break;
    case STATE_START:
        SetCurrentAnimation(2, false);
        StartLoopSound(prop_tables::SOUND_FIRE_ROLL_LOOP, m_bRollSound);
        break;
    case STATE_MOVE:
        SetCurrentAnimation(1, true);
        break;
    case STATE_TURN:
        SetCurrentAnimation(3, false);
        break;
    case STATE_FINISHED:
        StopLoopSound(prop_tables::SOUND_FIRE_ROLL_LOOP, m_bRollSound);
        SetCurrentAnimation(0, true);
        break;
    }
}

bool CActor_FireBarrel::ClipDone()
{
    return !m_pTimeline || IsAnimationEnd();
}

void CActor_FireBarrel::Update()
{
    // Visibility is set from the state before UpdateState runs, so a barrel that leaves STATE_WAIT
    // in this update shows from the next one. STATE_FINISHED hides it again further down.
    SetVisiable(m_eState != STATE_WAIT);
    CalculateToHeroDistance();
    UpdateState();
    // The hit test comes before the geom is placed, so it works with the box left by the previous
    // placing.
    UpdateAttack();
    UpdateRotateAndPosition();
}

void CActor_FireBarrel::UpdateState()
{
    switch (m_eState)
    {
    // The comparison is strict: with a trigger distance of 300 the barrel starts at 299, not at
    // 300.
    case STATE_WAIT:
        // A barrel without its way never starts.
        if (m_pNextWayPoint && m_fHeroDistance < static_cast<float>(m_nTriggerDistance))
            EnterState(STATE_START);
        break;
    case STATE_START:
        if (ClipDone())
            EnterState(STATE_MOVE);
        break;
    case STATE_MOVE:
    {
        const bool done = UpdateAI();
        m_vPos = m_vOut;
        if (!done)
            break;
        // The way point just reached becomes the start of the next leg. A missing link ends the
        // trip, while way points linked in a ring keep the barrel going until something else
        // finishes it.
        m_pCurWayPoint = m_pNextWayPoint;
        m_pNextWayPoint = m_pCurWayPoint ? m_pCurWayPoint->GetLinkWayPoint() : nullptr;
        EnterState(m_pNextWayPoint ? STATE_TURN : STATE_FINISHED);
        break;
    }
    case STATE_TURN:
        if (!ClipDone())
            break;
        if (m_pNextWayPoint)
        {
            SetParam(vector3df(), vector3df(), 0.0f);
            EnterState(STATE_MOVE);
        }
        else
            EnterState(STATE_FINISHED);
        break;
    // Entering this state only changes the clip and the sound; the removal happens here, at the
    // following update.
    case STATE_FINISHED:
        SetVisiable(false);
        SetActive(false);
        // Deleted once and forgotten: a restore of the finished barrel finds no geom to touch.
        RemoveBodyGeom();
        RemoveSceneNode();
        break;
    }
}

int CActor_FireBarrel::HopHeight(int t, float d)
{
    // The arc is half - dt * dt / half, with dt measured from the middle. For d = 200, half is
    // 100: t = 50 gives 100 - 2500 / 100 = 75, t = 100 gives 100, and t = 0 or 200 gives 0.
    const float half = d / 2.0f;
    if (half == 0.0f)
        return 0;
    const float dt = static_cast<float>(t) - half;
    // In doubles and kept within int range: a leg between far way points (outside data) squares past a float.
    const double h = static_cast<double>(half) - static_cast<double>(dt) * dt / half;
    // The negated comparison also catches NaN, which would fail a plain "less than" test and reach
    // the cast.
    if (!(h > -2147483647.0))
        return -2147483647;
    return h < 2147483647.0 ? static_cast<int>(h) : 2147483647;
}

bool CActor_FireBarrel::UpdateAI()
{
    if (m_nMoveMode == 0)
        m_vCur += m_vVelocity * GetCurFrameUseTimeScaleFactor();
    else
        m_vCur += m_vVelocity;
    m_vOut = m_vCur;
    // Cut toward zero; a leg far beyond int range (outside data) keeps its end.
    const float along = std::trunc((m_vCur - m_vStart).getLength());
    // 2147483520 is the largest float below 2^31, so a length that passes the test fits an int.
    // NaN fails it and takes the int maximum.
    const int t = along < 2147483520.0f ? static_cast<int>(along) : 2147483647;
    if (m_nMoveMode == 0)
        m_vOut.Y += static_cast<float>(HopHeight(t, m_fLegLength));
    // Progress counts whole units: a leg of 100.5 is unfinished at 100.9, where t is 100, and done
    // once t is 101.
    m_fLegLeft = m_fLegLength - static_cast<float>(t);
    if (static_cast<float>(t) < m_fLegLength)
        return false;
    // Snapping to the end drops the overshoot and the hop, so the next leg begins exactly on its
    // way point.
    m_vCur = m_vOut = m_vEnd;
    return true;
}

void CActor_FireBarrel::UpdateAttack()
{
    if (!m_pPhysicsGeom)
        return;
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* box = GetAttackBox();
    if (!hero || !box || HeroStandsOnThis() || !TargetTouches(hero, *box, ATTACKTER_TYPE_COMBAT))
        return;
    HurtHeroAndSelf(hero);
}

int CActor_FireBarrel::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || !HazardHitDestroys(*hit))
        return 0;
    // The barrel keeps its node and geom until the next update handles the finished state.
    EnterState(STATE_FINISHED);
    return 1;
}

void CActor_FireBarrel::AddDestoryEffect()
{
    CSpecialFXManager* fx = GetEffects();
    PlayPooledSprite(fx ? fx->GetBombEffectSprite() : nullptr, m_vPos, true);
}

void CActor_FireBarrel::METHOD_ACTIVATE(int /*on*/)
{
    // A finished barrel is out of play: started, it would never update again to stop its rolling loop.
    if (!IsActivate())
    {
        irr::os::Printer::log("fire barrel: a finished barrel is not started again", irr::ELL_WARNING);
        return;
    }
    if (TakeWayPoints())
        EnterState(STATE_START);
}

void CActor_FireBarrel::UpdateRotateAndPosition()
{
    // The distance is the one last calculated, not a fresh one. Coming back into range does not
    // restart the loop, which begins on entering STATE_START.
    if (m_fHeroDistance > prop_tables::FIRE_BARREL_SOUND_RANGE)
        StopLoopSound(prop_tables::SOUND_FIRE_ROLL_LOOP, m_bRollSound);
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

irr::core::aabbox3df* CActor_FireBarrel::GetAttackBox()
{
    return CopyGeomBox(m_AttackBox);
}

irr::core::aabbox3df* CActor_FireBarrel::GetBeAttackBox()
{
    return CopyGeomBox(m_BeAttackBox);
}

void CActor_FireBarrel::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, prop_tables::FIRE_BARREL_BLOCK_SIZE))
        return;
    // The whole block is cleared first, so the bytes after the flag have a defined value.
    for (int offset = 0; offset < prop_tables::FIRE_BARREL_BLOCK_SIZE; offset += 4)
        PutInt(buffer, offset, 0);
    PutInt(buffer, 0, IsActivate() ? 1 : 0);
}

void CActor_FireBarrel::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, prop_tables::FIRE_BARREL_BLOCK_SIZE) || GetInt(buffer, 0) == 0)
        return;
    // A finished barrel has given up its scene node, so the node must go back in. The test has to
    // come before SetActive below, which would hide the difference.
    if (!IsActivate())
        CActorBase::AddNodeToScene();
    TakeWayPoints();
    SetParam(vector3df(), vector3df(), 0.0f);
    SetActive(true);
    SetVisiable(false);
    UpdateRotateAndPosition();
}
