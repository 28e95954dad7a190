/*
 * Moves a platform along a chain of way points and carries whoever stands on it. Each update
 * refreshes the view test, then UpdatePosition advances the state and StepTowards picks the
 * displacement, which MoveBySpeed applies to deck, node, box and passenger in that order.
 * m_nCurWayPoint is the last way point reached, and m_ePrevState tells a finished wait which way
 * to turn. Platforms that start by themselves take no reset and keep no save data.
 */
#include "game/props/CActor_Platform.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <cstdio>

using irr::core::vector3df;
using namespace platform_tables;

void CActor_Platform::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(PLATFORM_MODEL);
    LoadGroundShadow();
    AddBodyGeom(PLATFORM_BOX[0], PLATFORM_BOX[1], PLATFORM_BOX[2], 3);
    PlaceBox();
    CActorBase::AddNodeToScene();
    // Both start from property 2, but only m_bActive changes later; m_bAutoStart goes on deciding
    // whether resets and save blocks apply.
    m_bActive = m_bAutoStart = ReadProperty(2);
    EnterState(m_bAutoStart != 0 ? STATE_FORWARD : STATE_IDLE);
    UpdateShadow();

    CGameObject_WayPoint* chain[PLATFORM_MAX_WAY_POINTS] = {};
    const int count = CollectWayPointChain(m_nWayPoint1, chain, PLATFORM_MAX_WAY_POINTS);
    for (int i = 0; i < count; ++i)
    {
        m_vWayPoint[i] = chain[i]->GetPosition();
        // The parameter after the name: this way point's wait.
        m_nWayPointWait[i] = chain[i]->m_Record.Disabled;
    }
    // An index, not a count: three way points give 2, and an empty chain gives -1, which leaves
    // the platform where it was placed.
    m_nLastWayPoint = count - 1;
    m_nCurWayPoint = 0;
    InitiRotateAndPosition();
}

void CActor_Platform::InitiRotateAndPosition()
{
    if (m_nLastWayPoint >= 0)
        m_vPos = m_vWayPoint[m_nCurWayPoint];
    CActorBase::UpdateRotateAndPosition();
    PlaceBox();
}

void CActor_Platform::PlaceBox()
{
    PlaceBodyGeom(vector3df(m_vPos.X, m_vPos.Y - PLATFORM_BOX_DROP, m_vPos.Z), FacingDegrees(m_nAngleY));
}

// The previous state matters at the ends of the chain: going from forward to wait records forward,
// so the wait ends in backward. A reset passes keepPrevious and leaves that record alone.
void CActor_Platform::EnterState(int state, bool keepPrevious)
{
    if (!keepPrevious)
        m_ePrevState = m_eState;
    m_eState = state;
    SetCurrentAnimation(PLATFORM_CLIP, true);
}

void CActor_Platform::METHOD_ACTIVATE(int on)
{
    // A platform that started by itself ignores the reset. One sent back with the hero still
    // aboard sets off again at its next update, since a passenger is all that idle waits for.
    if (on != 1 || m_bAutoStart != 0)
        return;
    m_bActive = 0;
    EnterState(STATE_IDLE, true);
    m_nCurWayPoint = 0;
    if (m_nLastWayPoint >= 0)
        m_vPos = m_vWayPoint[0];
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    PlaceBox();
}

void CActor_Platform::Update()
{
    UpdateForCameraClip();
    UpdateRotateAndPosition();
    // Refreshed after the move, so the move above carries the passenger known from the update
    // before.
    UpdatePassenger(m_pPassenger);
}

void CActor_Platform::UpdateRotateAndPosition()
{
    UpdatePosition();
    UpdateShadow();
    PlaceBox();
}

bool CActor_Platform::CanRun(int speed)
{
    // One way point offers no leg to run, and a speed of 0 or less gives a step that can never
    // meet the arrival test in StepTowards.
    if (m_nLastWayPoint >= 1 && speed > 0)
        return true;
    if (!m_bStuckLogged)
    {
        // This is asked in each update of an active platform, so the flag keeps the log to one
        // line.
        m_bStuckLogged = true;
        char line[112];
        std::snprintf(line, sizeof line, "platform %d: %d way points and speed %d, so it stays where it stands",
                      m_pLevelObject ? m_nWayPoint1 : -1, m_nLastWayPoint + 1, speed);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    return false;
}

void CActor_Platform::UpdatePosition()
{
    const int speed = ReadProperty(3);
    // Scaled by the frame's time, so the distance covered does not depend on the frame rate.
    const float step = static_cast<float>(speed) * GetCurFrameUseTimeScaleFactor();
    if (m_bActive == 0)
    {
        if (m_pPassenger)
        {
            m_bActive = 1;
            // Boarding only changes the state; the first step comes with the next update.
            EnterState(STATE_FORWARD);
        }
        return;
    }
    if (m_bActive != 1 || !CanRun(speed))
        return;
    if (m_eState == STATE_WAIT)
    {
        const float waited = static_cast<float>(m_nWaitTime) + m_fFrameTime;
        // The limit is the largest float below 2 to the power 31. Smaller sums convert to int
        // without overflow, and the rest stick at the int maximum.
        m_nWaitTime = waited < 2147483520.0f ? static_cast<int>(waited) : 2147483647;
        if (static_cast<float>(m_nWaitTime) < static_cast<float>(m_nWayPointWait[m_nCurWayPoint]) * PLATFORM_WAIT_UNIT_MS)
            return;
        // Turns round and sets off in this same update.
        if (m_ePrevState == STATE_FORWARD)
            EnterState(STATE_BACKWARD);
        else if (m_ePrevState == STATE_BACKWARD)
            EnterState(STATE_FORWARD);
        // Cleared on leaving, so the wait at the other end counts from 0.
        m_nWaitTime = 0;
    }
    // StepTowards must run before the index is compared, because arrival updates it. With three
    // way points, reaching 1 keeps the state forward and the next update heads for 2; reaching 2
    // starts the wait. Backward mirrors this down to 0.
    if (m_eState == STATE_FORWARD && StepTowards(m_nCurWayPoint + 1, step) && m_nCurWayPoint >= m_nLastWayPoint)
        EnterState(STATE_WAIT);
    else if (m_eState == STATE_BACKWARD && StepTowards(m_nCurWayPoint - 1, step) && m_nCurWayPoint <= 0)
        EnterState(STATE_WAIT);
}

bool CActor_Platform::StepTowards(int target, float step)
{
    // A restored or scripted index outside the chain heads for its nearest end.
    target = target < 0 ? 0 : (target > m_nLastWayPoint ? m_nLastWayPoint : target);
    const vector3df v = m_vWayPoint[target] - m_vPos;
    const float len = v.getLength();
    // Close enough counts as arrival, and the move is then the whole remaining vector, so the
    // platform stops exactly on the way point and errors do not add up over the legs.
    if (-PLATFORM_ARRIVAL_STEPS * step < len && len < PLATFORM_ARRIVAL_STEPS * step)
    {
        m_nCurWayPoint = target;
        MoveBySpeed(v);
        return true;
    }
    // Scales the vector to one step: 100 left and a step of 5 moves a twentieth of it. A length of
    // 0 gets here when the step is 0, and the test avoids dividing by it.
    MoveBySpeed(len != 0.0f ? v * (step / len) : v);
    return false;
}

void CActor_Platform::MoveBySpeed(const vector3df& d)
{
    m_vPos += d;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    // The box is where the deck is before the passenger moves: his move starts from where he now stands.
    PlaceBox();
    CarryPassenger(m_pPassenger, d);
}

void CActor_Platform::UpdateShadow()
{
    PutShadowOnGround(m_vPos.Y - PLATFORM_SHADOW_DROP, false, 1, PLATFORM_SHADOW_SCALE);
}

void CActor_Platform::UpdateForCameraClip()
{
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    const CActorBase* hero = GetStageHero();
    // Looked up again each time because the hero moves; without a camera or a hero the nodes found
    // last stay in use.
    if (camera && hero)
        for (int r = 0; r < 3; ++r)
            m_pRouteNode[r] = camera->FindNearestNodeFromRoute(hero->m_vPos, PLATFORM_VIEW_REACH, r);
    UpdateCameraClipWith(nullptr);
}

void CActor_Platform::Save(void* buffer, int* size)
{
    // A platform that starts by itself asks for 0 bytes, and the second test keeps the writes
    // below from running whatever BlockSize answers.
    if (!BlockSize(buffer, size, m_bAutoStart != 0 ? 0 : PLATFORM_BLOCK_BYTES) || m_bAutoStart != 0)
        return;
    m_SaveRecord.nZero = 0;
    m_SaveRecord.nState = m_eState;
    m_SaveRecord.fPos[0] = m_vPos.X;
    m_SaveRecord.fPos[1] = m_vPos.Y;
    m_SaveRecord.fPos[2] = m_vPos.Z;
    // The state sits at offset 4 and the position at 8, 12 and 16; Load reads the same offsets.
    PutInt(buffer, 0, m_SaveRecord.nZero);
    PutInt(buffer, 4, m_SaveRecord.nState);
    for (int i = 0; i < 3; ++i)
        PutFloat(buffer, 8 + 4 * i, m_SaveRecord.fPos[i]);
}

void CActor_Platform::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, m_bAutoStart != 0 ? 0 : PLATFORM_BLOCK_BYTES) || m_bAutoStart != 0)
        return;
    const int state = GetInt(buffer, 4);
    // Filled only to check the saved position: m_vPos is never set from it. Both checks come
    // before the record is written, so a rejected block changes nothing.
    vector3df pos = m_vPos;
    if (state < STATE_IDLE || state > STATE_WAIT)
    {
        char line[96];
        std::snprintf(line, sizeof line, "platform: saved state %d is not one of its own, so nothing changes", state);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    if (!GetPosition(buffer, 8, pos))
        return;
    m_SaveRecord.nZero = GetInt(buffer, 0);
    m_SaveRecord.nState = state;
    for (int i = 0; i < 3; ++i)
        m_SaveRecord.fPos[i] = GetFloat(buffer, 8 + 4 * i);
    // A moving platform keeps its state and its place; only a saved idle one goes back to its start.
    if (state == STATE_IDLE)
    {
        METHOD_ACTIVATE(1);
        // Forgotten so that a passenger from before the restore does not start the platform at its
        // next update.
        m_pPassenger = nullptr;
    }
}
