/*
 * Drives a boat in one of three kinds: rocking, fixed or ferry. Each update first settles whether
 * the hero stands on it, then runs the state, then places node and collision box, so a landing
 * acts in the same update. A ferry rocks on a landing, sails after a delay and arrives; its
 * position and direction come from a trace component, and the passenger is moved by the difference
 * to the previous step. A rocking boat instead carries him by the movement of its anchor node.
 */
#include "game/props/CActor_Boat.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/audio/CVazManager.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/props/tables/BoatTables.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <cstdio>

using irr::core::vector3df;
using namespace boat_tables;

namespace
{
constexpr float HALF_PI = 1.5707964f;
constexpr float DEGREES_PER_RADIAN = 57.295776f;
} // namespace

CActor_Boat::CActor_Boat() : m_pTraceAI(IActor_AI::CreateActorAI(EAAI_DECIDED_TRACE_MOVE, nullptr)) {}

CActor_Boat::~CActor_Boat()
{
    // The flag tells the helper whether this boat started the loop. The trace component belongs to
    // the boat and is deleted with it.
    StopLoopSound(BOAT_SOUND_WATER_LOOP, m_bWaterSound);
    delete m_pTraceAI;
}

// Z is negated, so a direction of +X has heading 0 and one of -Z has pi / 2.
float CActor_Boat::Heading(const vector3df& v)
{
    return CVectorHelper::RadiusFromCoofdinate(v.X, -v.Z);
}

void CActor_Boat::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(BOAT_MODEL);
    CActorBase::AddNodeToScene();
    AddBodyGeom(BOAT_BOX[0], BOAT_BOX[1], BOAT_BOX[2], 3);
    // The speed has to be read before CheckRoute, which refuses a route without one.
    m_nSpeed = ReadProperty(2);
    const int kind = ReadProperty(1);
    m_nKind = kind == BOAT_PROPERTY_FERRY ? KIND_FERRY : (kind == BOAT_PROPERTY_FIXED ? KIND_FIXED : KIND_ROCKING);
    m_vDir = RecordFacing();
    if (m_nKind == KIND_FERRY && CheckRoute())
    {
        // The ferry sits at the start of its route, headed along its first leg.
        EnterState(STATE_SAILING);
        vector3df pos, dir;
        // An advance of 0 reads the start point without moving. The second advance is there for
        // the direction of the first leg; its position is dropped, and StartTrace begins the route
        // afresh when the ferry sets sail.
        AdvanceTrace(0, pos, dir);
        m_vPos = pos;
        AdvanceTrace(BOAT_TRACE_LOOKAHEAD_MS, pos, dir);
        m_vDir = dir;
        // Entering the sailing state above marked the trip as made; without this the ferry would
        // never leave.
        m_bSailed = 0;
    }
    m_vDir.normalize();
    // Equal directions mean no turn in the first step. The start values are what METHOD_ACTIVATE
    // goes back to.
    m_vPrevDir = m_vDir;
    m_vStartDir = m_vDir;
    m_vStartPos = m_vPos;
    m_vAnchor = AnchorPosition();
    m_pPassenger = nullptr;
    m_bLandHandled = 0;
    UpdateRotateAndPosition();
    EnterState(STATE_IDLE);
}

bool CActor_Boat::CheckRoute()
{
    CGameObject_WayPoint* chain[2] = {};
    // Two points are enough to prove a route, so no more are collected.
    const int points = CollectWayPointChain(m_nWayPoint1, chain, 2);
    m_bCanSail = points >= 2 && m_nSpeed > 0;
    if (!m_bCanSail)
    {
        char line[128];
        std::snprintf(line, sizeof line, "ferry %d: %d way points and speed %d, so it stays where it stands",
                      m_nWayPoint1, points, m_nSpeed);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    return m_bCanSail;
}

void CActor_Boat::StartTrace()
{
    SAIDecidedTraceMoveParam param;
    param.pObjects = GetGameObjectManager();
    param.nFirstWayPoint = m_nWayPoint1;
    param.fSpeed = static_cast<float>(m_nSpeed);
    param.nTripType = BOAT_TRACE_MODE;
    m_pTraceAI->Initialize(&param);
}

bool CActor_Boat::AdvanceTrace(int ms, vector3df& pos, vector3df& dir)
{
    if (ms > 0)
        m_pTraceAI->Update(ms);
    SAIDecidedTraceMoveState state;
    m_pTraceAI->GetAIStateData(&state);
    pos = state.vPos;
    // On the way back the velocity is negated, so the boat keeps its heading and does not turn
    // about.
    dir = state.bForward ? state.vVelocity : -state.vVelocity;
    // The trace of this mode rests at the route's end and then runs it backwards, never raising its end flag:
    // the trip is over when it first comes to the route's end.
    const auto* trace = static_cast<const CActor_AIDecidedTraceMove*>(m_pTraceAI);
    return state.bFinished != 0 || (state.bForward != 0 && trace->m_nCurrent >= trace->m_nLast);
}

void CActor_Boat::EnterState(int state)
{
    // A ferry without a route has arrived as soon as it would set sail.
    if (state == STATE_SAILING && !m_bCanSail)
    {
        m_bSailed = 1;
        state = STATE_ARRIVED;
    }
    // The previous state is stored after the redirect above, so a ferry without a route goes
    // straight to arrived and never shows as sailing.
    m_ePrevState = m_eState;
    m_eState = state;
    // Takes back the slower speed that rocking sets; the rocking branch sets it again after
    // choosing its clip.
    if (m_pTimeline)
        m_pTimeline->setScale(1.0f);
    if (state == STATE_ROCKING)
    {
        m_nTimer = 0;
        SetCurrentAnimation(BOAT_CLIP_ROCK, false);
        if (m_pTimeline)
            m_pTimeline->setScale(BOAT_ROCK_SPEED);
    }
    else if (state == STATE_SAILING)
    {
        StartTrace();
        m_bSailed = 1;
    }
}

// A hero still standing on the boat counts as boarding anew at the next update, since the
// passenger is forgotten here. Clearing the sailed flag is what allows a ferry another trip.
void CActor_Boat::METHOD_ACTIVATE(int n)
{
    if (n < 1)
        return;
    m_pPassenger = nullptr;
    m_bLandHandled = 0;
    m_bSailed = 0;
    m_vDir = m_vPrevDir = m_vStartDir;
    m_vPos = m_vStartPos;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    // Read after the node has been moved back, so the anchor belongs to the start position.
    m_vAnchor = AnchorPosition();
    EnterState(STATE_IDLE);
}

void CActor_Boat::Update()
{
    UpdatePassenger();
    UpdateState();
    UpdateRotateAndPosition();
    // Always drawn: it is seen from afar across the water.
    m_bNoCameraClip = 1;
    m_bVisible = 1;
    if (m_pSceneNode)
        m_pSceneNode->setVisible(true);
}

void CActor_Boat::UpdatePassenger()
{
    CActor_Hero* hero = GetHero();
    if (!hero || hero->m_pStandActor != this)
    {
        m_pPassenger = nullptr;
        // Only the loop this boat started: another boat's passenger keeps his.
        StopLoopSound(BOAT_SOUND_WATER_LOOP, m_bWaterSound);
        return;
    }
    if (!m_pPassenger)
    {
        const int id = CRandom::Random(0, 100) <= BOAT_BOARD_DRAW_LOW ? BOAT_SOUND_BOARD_LOW : BOAT_SOUND_BOARD_HIGH;
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySound(id, false, 0.0f);
        StartLoopSound(BOAT_SOUND_WATER_LOOP, m_bWaterSound);
    }
    m_pPassenger = hero;
    if (hero->m_nState == HERO_STATE_JUMP && (hero->m_nSubState == 0 || hero->m_nSubState == 2))
    {
        // The flag holds through these sub-states and is cleared once he is aboard in another
        // state; a landing that lasts several updates rocks the boat once.
        if (m_bLandHandled)
            return;
        m_bLandHandled = 1;
        if (m_nKind == KIND_ROCKING ||
            (m_nKind == KIND_FERRY && (m_eState == STATE_IDLE || m_eState == STATE_ARRIVED)))
            EnterState(STATE_ROCKING);
    }
    else
        m_bLandHandled = 0;
}

void CActor_Boat::UpdateState()
{
    if (m_eState == STATE_ROCKING)
    {
        if (m_nKind == KIND_ROCKING)
        {
            if (IsAnimationEnd())
                EnterState(STATE_IDLE);
        }
        else if (m_nKind == KIND_FERRY && !m_bSailed)
        {
            // The sail delay counts from the landing, as entering the rocking state sets the timer
            // to 0. A further landing during the wait does not restart it, because a ferry starts
            // rocking only from idle or arrived.
            const float timer = static_cast<float>(m_nTimer) + m_fFrameTime;
            m_nTimer = timer < 2147483520.0f ? static_cast<int>(timer) : 2147483647;
            if (m_nTimer > BOAT_SAIL_DELAY_MS)
                EnterState(STATE_SAILING);
        }
        else if (m_nKind == KIND_FERRY && IsAnimationEnd())
            EnterState(STATE_ARRIVED);
    }
    else if (m_eState == STATE_SAILING)
    {
        vector3df pos, dir;
        const bool arrived = AdvanceTrace(static_cast<int>(m_fFrameTime), pos, dir);
        // The old position and direction must be kept before the new ones are stored:
        // MovePassenger works from their difference. It also runs on the arriving step, so the
        // last stretch carries him too.
        m_vPrevPos = m_vPos;
        m_vPos = pos;
        m_vPrevDir = m_vDir;
        m_vDir = dir;
        MovePassenger();
        if (arrived)
            EnterState(STATE_ARRIVED);
    }
}

void CActor_Boat::MovePassenger()
{
    if (!m_pPassenger || !IsCarriedStance(*m_pPassenger))
        return;
    const float delta = Heading(m_vDir) - Heading(m_vPrevDir);
    const vector3df offset = m_pPassenger->m_vPos - m_vPrevPos;
    // Turned with the boat: +x towards -z for a positive turn.
    const float c = std::cos(delta), s = std::sin(delta);
    // For a turn from +X to -Z delta is pi / 2, and an offset of (2, 0, 0) becomes (0, 0, -2). The
    // hero then moves by the boat's own step plus (-2, 0, -2).
    const vector3df turned(offset.X * c + offset.Z * s, offset.Y, offset.Z * c - offset.X * s);
    m_pPassenger->MoveHero((m_vPos - m_vPrevPos) + turned - offset, 1);
    // Being carried must not add up as time in the air.
    m_pPassenger->m_nAirTime = 0;
    m_pPassenger->RotateHero(static_cast<int>(delta * BOAT_ANGLE_UNITS_PER_RADIAN));
}

vector3df CActor_Boat::AnchorPosition()
{
    irr::scene::ISceneNode* anchor = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(BOAT_ANCHOR_NODE) : nullptr;
    if (!anchor)
    {
        if (!m_bAnchorLogged)
        {
            m_bAnchorLogged = true;
            irr::os::Printer::log("boat: no node \"Dummy01\" in its model, its deck sits at its position",
                                  irr::ELL_WARNING);
        }
        return m_vPos;
    }
    // The position and rotation set on the node reach its children's absolute positions only
    // through this call; without it the anchor would lag behind.
    m_pSceneNode->updateAbsolutePosition(true);
    return anchor->getAbsolutePosition();
}

void CActor_Boat::UpdateRotateAndPosition()
{
    // The model faces -Z at yaw 0: that direction has heading pi / 2, which leaves 0. A heading of
    // 0, towards +X, gives a yaw of 90 degrees.
    const float yaw = HALF_PI - Heading(m_vDir);
    if (m_pSceneNode)
    {
        m_pSceneNode->setRotation(irr::core::quaternion(0.0f, std::sin(yaw * 0.5f), 0.0f, std::cos(yaw * 0.5f)));
        m_pSceneNode->setPosition(m_vPos);
    }
    // The old anchor is kept first, so the difference is the deck's movement in this update. The
    // box sits at the anchor, not at the boat's position.
    m_vPrevAnchor = m_vAnchor;
    m_vAnchor = AnchorPosition();
    PlaceBodyGeom(m_vAnchor, yaw * DEGREES_PER_RADIAN);
    // The rocking boat takes its passenger up, down and sideways with its deck.
    if (m_nKind == KIND_ROCKING && m_pPassenger && IsCarriedStance(*m_pPassenger))
        m_pPassenger->MoveHero(m_vAnchor - m_vPrevAnchor, 0);
}
