/*
 * Runs a board through waiting, drifting and then sinking or floating, with two components behind
 * the motion: the trace gives the place along the way points and the buoyancy gives the bob. While
 * drifting, UpdateState adds the two, carries the passenger by the difference from the previous
 * position and handles his hip attack. EnterState restarts the components a state needs, so
 * position, speed and way must be set before it is called. Placed boards enter through Initialize
 * and wait; spawned ones get model and box from InitForTemp and are set drifting by InitForCreate.
 */
#include "game/props/CActor_PlatformFloat.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIBuoyanceSystem.h"
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/common/CRandom.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/props/tables/FloatTables.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

using irr::core::vector3df;
using namespace float_tables;

namespace
{
const SBoardKind& BoardKind(int type)
{
    // A type the table does not list as its second entry gets the first board's data.
    return type == BOARD_KINDS[1].nType ? BOARD_KINDS[1] : BOARD_KINDS[0];
}
} // namespace

CActor_PlatformFloat::CActor_PlatformFloat()
    : m_pBuoyancy(IActor_AI::CreateActorAI(EAAI_BUOYANCE_SYSTEM, nullptr)),
      m_pTraceAI(IActor_AI::CreateActorAI(EAAI_DECIDED_TRACE_MOVE, nullptr))
{
}

CActor_PlatformFloat::~CActor_PlatformFloat()
{
    delete m_pBuoyancy;
    delete m_pTraceAI;
}

void CActor_PlatformFloat::StartBuoyancy(IActor_AI* buoyancy, const vector3df& at, const vector3df& direction,
                                         float speed)
{
    SAIBuoyanceParam p;
    p.vRest = at;
    p.vDriftDirection = direction;
    p.fDriftSpeed = speed;
    p.fWaveAmplitude = FLOAT_BOB_AMPLITUDE;
    // A random start in the wave keeps boards started together from bobbing in step.
    p.nWavePhase = CRandom::Random(0, FLOAT_BOB_PHASE_MAX);
    p.nWavePeriod = FLOAT_BOB_PERIOD_MS;
    p.vWaveDirection.set(0.0f, 1.0f, 0.0f);
    buoyancy->Initialize(&p);
}

bool CActor_PlatformFloat::SinkOneStep(float& y, int& count)
{
    y -= FLOAT_SINK_STEP;
    // Counted in updates, not in time. With the ten steps of 200 given in the header, the call
    // that raises the count from 9 to 10 returns true, 2000 below the start, and the zeroed count
    // is ready for another sinking.
    if (++count < FLOAT_SINK_UPDATES)
        return false;
    count = 0;
    return true;
}

CActorBase* CActor_PlatformFloat::CreateTempPlatform(CAIManager* ai, int type)
{
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    return actors ? actors->CreateTempActor(type) : nullptr;
}

void CActor_PlatformFloat::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
    m_vOrigin = m_vPos;
    m_nSpeed = ReadProperty(2);
    const int endMode = ReadProperty(1);
    // Other values are ignored and the member keeps what it had, which is 0 (sink) on a new board.
    if (endMode == 0 || endMode == 1)
        m_nEndMode = endMode;
    // Comes after m_vOrigin is set, so that the level position remains the origin when no way
    // point is found.
    m_bHasWay = PlaceOnFirstWayPoint();
    m_bNoCameraClip = 1;
    // Waiting starts no buoyancy: the board lies still until UpdateState sees a passenger.
    EnterState(STATE_WAIT);
    UpdateRotateAndPosition();
}

void CActor_PlatformFloat::InitForAll()
{
    const SBoardKind& kind = BoardKind(m_nType);
    LoadPropModel(kind.pModel);
    AddBodyGeom(kind.fBox[0], kind.fBox[1], kind.fBox[2], 3, FLOAT_BOX_FLAG);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(BOARD_NODE_SCALE[0], BOARD_NODE_SCALE[1], BOARD_NODE_SCALE[2]));
    CActorBase::AddNodeToScene();
    SetVisiable(true);
    SetCurrentAnimation(BOARD_CLIP, true);
}

void CActor_PlatformFloat::InitForTemp()
{
    InitForAll();
    SetActive(true);
}

void CActor_PlatformFloat::InitForCreate(vector3df& pos, int wayPointId, int speed)
{
    // This place counts only if the way point is not found; otherwise PlaceOnFirstWayPoint
    // replaces both values.
    m_vPos = m_vOrigin = pos;
    m_nSpeed = speed;
    m_bNoCameraClip = 1;
    m_nWayPoint1 = wayPointId;
    m_nEndMode = 0;
    m_bHasWay = PlaceOnFirstWayPoint();
    // Has to follow the speed, the way and the position, because entering the drift hands them to
    // the trace and the buoyancy.
    EnterState(STATE_DRIFT);
    UpdateRotateAndPosition();
}

bool CActor_PlatformFloat::PlaceOnFirstWayPoint()
{
    // A negative id means no way and is not looked up.
    const CGameObject_WayPoint* first = m_nWayPoint1 >= 0 ? FindWayPoint(m_nWayPoint1) : nullptr;
    if (!first)
        return false;
    m_vPos = m_vOrigin = first->GetPosition();
    return true;
}

void CActor_PlatformFloat::METHOD_ACTIVATE(int on)
{
    // Other values, 0 included, do nothing: a moving board cannot be stopped through this call.
    if (on != 1)
        return;
    m_pPassenger = nullptr;
    m_vPos = m_vOrigin;
    // A sunk board lost its box and node: it comes back with both, so that its next update moves a live box.
    if (m_eState == STATE_GONE)
    {
        InitForAll();
        m_nSinkCount = 0;
    }
    SetActive(true);
    SetVisiable(true);
    EnterState(STATE_WAIT);
}

void CActor_PlatformFloat::EnterState(int state)
{
    m_eState = state;
    switch (state)
    {
    case STATE_DRIFT:
    {
        // The drift speed is 0 because the trace supplies the travel; the buoyancy only bobs about
        // the starting place.
        StartBuoyancy(m_pBuoyancy, m_vPos, vector3df(0.0f, 0.0f, 1.0f), 0.0f);
        SAIDecidedTraceMoveParam trace;
        trace.pObjects = GetGameObjectManager();
        trace.nFirstWayPoint = m_bHasWay ? m_nWayPoint1 : -1;
        trace.fSpeed = static_cast<float>(m_nSpeed);
        trace.nTripType = BOARD_TRACE_MODE;
        m_pTraceAI->Initialize(&trace);
        m_nWaveTime = 0;
        break;
    }
    case STATE_FLOAT:
        // Restarted about the place reached, since from here on the trace's offset is no longer
        // added.
        StartBuoyancy(m_pBuoyancy, m_vPos, vector3df(0.0f, 0.0f, 1.0f), 0.0f);
        break;
    case STATE_GONE:
        SetActive(false);
        SetVisiable(false);
        RemoveBodyGeom();
        RemoveSceneNode();
        break;
    default:
        break;
    }
}

bool CActor_PlatformFloat::IsBuoyancySettled() const
{
    return static_cast<const CActor_AIBuoyanceSystem*>(m_pBuoyancy)->IsSettled();
}

void CActor_PlatformFloat::PushOnHipAttack()
{
    // Sub-state 2 can last several updates; the settled test keeps one landing from pushing again
    // while the board still answers the last push. The push is seen by the buoyancy's next update,
    // as this runs after the current one.
    if (!m_pPassenger || m_pPassenger->m_nState != HERO_STATE_HIPATTACK || m_pPassenger->m_nSubState != 2 ||
        !IsBuoyancySettled())
        return;
    SAIBuoyancePush push;
    push.vDirection.set(BOARD_PUSH_DIRECTION[0], BOARD_PUSH_DIRECTION[1], BOARD_PUSH_DIRECTION[2]);
    push.nPower = BOARD_PUSH_POWER;
    m_pBuoyancy->SetExternalData(&push);
}

void CActor_PlatformFloat::UpdateState()
{
    const int ms = AIMath::TruncToInt(m_fFrameTime);
    switch (m_eState)
    {
    case STATE_WAIT:
        // The passenger is refreshed before this, so the drift is entered in the update that finds
        // him, and the first move comes in the next.
        if (m_pPassenger)
            EnterState(STATE_DRIFT);
        break;
    case STATE_DRIFT:
    {
        m_pBuoyancy->Update(ms);
        m_pTraceAI->Update(ms);
        SAIDecidedTraceMoveState trace;
        m_pTraceAI->GetAIStateData(&trace);
        IAIStateData floating;
        m_pBuoyancy->GetAIStateData(&floating);
        m_vPrevPos = m_vPos;
        // Without a chain the way-point motion is nil: the board bobs where it was placed.
        const vector3df way = m_bHasWay ? trace.vPos : m_vOrigin;
        // The buoyancy rests at the origin, so the origin is subtracted once to avoid counting it
        // twice: origin (100, 0, 0), way (160, 0, 0) and floating (100, 5, 0) give (160, 5, 0).
        m_vPos = way - m_vOrigin + floating.vPos;
        CarryPassenger(m_pPassenger, m_vPos - m_vPrevPos);
        PushOnHipAttack();
        // Tested after the passenger was carried, so he gets the last move of the way too.
        if (trace.bFinished)
            EnterState(m_nEndMode == 0 ? STATE_SINK : STATE_FLOAT);
        StirWater();
        break;
    }
    case STATE_SINK:
        // The passenger is not carried in this state: the board drops away beneath him.
        if (SinkOneStep(m_vPos.Y, m_nSinkCount))
            EnterState(STATE_GONE);
        break;
    case STATE_FLOAT:
    {
        m_pBuoyancy->Update(ms);
        IAIStateData floating;
        m_pBuoyancy->GetAIStateData(&floating);
        m_vPrevPos = m_vPos;
        // The buoyancy's position is absolute and is taken as it is, without the way's offset.
        m_vPos = floating.vPos;
        CarryPassenger(m_pPassenger, m_vPos - m_vPrevPos);
        PushOnHipAttack();
        break;
    }
    default:
        break;
    }
}

void CActor_PlatformFloat::StirWater()
{
    if (m_fHeroDistance >= BOARD_WAVE_REACH)
    {
        // Cleared so that no waves pile up while the hero is away; on his return a full interval
        // passes first.
        m_nWaveTime = 0;
        return;
    }
    AIMath::AddMs(m_nWaveTime, AIMath::TruncToInt(m_fFrameTime));
    while (m_nWaveTime >= BOARD_WAVE_MS)
    {
        // Taken off before the checks below, so that each continue still brings the loop nearer
        // its end.
        m_nWaveTime -= BOARD_WAVE_MS;
        CSpecialFXManager* effects = GetEffects();
        SSfx3DSprite* wave = effects ? effects->GetWaterWaveSprite() : nullptr;
        if (!wave)
            continue;
        wave->SetScale(vector3df(BOARD_WAVE_SCALE[0], BOARD_WAVE_SCALE[1], BOARD_WAVE_SCALE[2]));
        if (wave->m_pTimeline)
            wave->m_pTimeline->setScale(BOARD_WAVE_TIMELINE_SPEED);
        if (!wave->m_bFinished)
            continue;
        // Behind the board, against its last move.
        const vector3df behind = m_vPos - AIMath::NormalizedUnlessZero(m_vPos - m_vPrevPos) * BOARD_WAVE_BEHIND;
        wave->Restart(behind, false);
    }
}

void CActor_PlatformFloat::Update()
{
    // StirWater compares this distance with its reach, so it is measured before the state runs.
    CalculateToHeroDistance();
    UpdatePassenger(m_pPassenger);
    UpdateState();
    UpdateRotateAndPosition();
    if (!m_bNoCameraClip)
        CActorBase::UpdateForCameraClip();
}

void CActor_PlatformFloat::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    const SBoardKind& kind = BoardKind(m_nType);
    // The shift goes along the world's x axis and does not turn with the facing.
    PlaceBodyGeom(vector3df(m_vPos.X + kind.fBoxShiftX, m_vPos.Y, m_vPos.Z), FacingDegrees(m_nAngleY));
}
