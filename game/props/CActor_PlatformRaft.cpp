/*
 * Moves a raft by the sum of two parts: the position from the buoyancy and an offset gathered from
 * paddle strokes. Each update settles who stands on it, runs the state, then places node and box.
 * Boarding changes the drift into bobbing on the spot; while carrying, the raft tests its move
 * against the world and decides whether the passenger has to paddle, which also fixes the side
 * that PlatformBeThrash pushes along. A blocked move or a stroke without effect leads to sinking.
 */
#include "game/props/CActor_PlatformRaft.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CBackGround.h"
#include "game/props/CActor_PlatformFloat.h"
#include "game/props/tables/FloatTables.h"

#include "engine/scene/ISceneNode.h"

#include <cmath>

using irr::core::vector3df;
using namespace float_tables;

const vector3df PLATFORM_RAFT_SIZE(400.0f, 80.0f, 800.0f);

namespace
{
float HorizontalLength(const vector3df& v)
{
    // Height is left out so that the bob does not count as travel in the tests below.
    return std::sqrt(v.X * v.X + v.Z * v.Z);
}
} // namespace

CActor_PlatformRaft::CActor_PlatformRaft() : m_pBuoyancy(IActor_AI::CreateActorAI(EAAI_BUOYANCE_SYSTEM, nullptr)) {}

CActor_PlatformRaft::~CActor_PlatformRaft()
{
    delete m_pBuoyancy;
}

void CActor_PlatformRaft::Initialize()
{
    CActorBase::Initialize();
    // Done before m_vOrigin is stored, so the origin includes the lift and METHOD_ACTIVATE does
    // not add it again.
    m_vPos.Y += RAFT_LIFT;
    LoadPropModel(RAFT_MODEL);
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(RAFT_NODE_SCALE, RAFT_NODE_SCALE, RAFT_NODE_SCALE));
    CActorBase::AddNodeToScene();
    AddBodyGeom(PLATFORM_RAFT_SIZE.X, PLATFORM_RAFT_SIZE.Y, PLATFORM_RAFT_SIZE.Z, 3, FLOAT_BOX_FLAG);
    m_bNoCameraClip = 1;
    m_vOrigin = m_vPos;
    m_vForward = RecordFacing();
    m_vFloatAxis = m_vForward;
    m_fDriftSpeed = RAFT_DRIFT_SPEED;
    m_bThrashing = 0;
    m_vPushOffset = vector3df();
    m_fPushStep = static_cast<float>(ReadProperty(2));
    SetCurrentAnimation(RAFT_CLIP, true);
    // Entering the rest state passes position, axis and drift speed to the buoyancy, so all three
    // are set above.
    EnterState(STATE_REST);
    UpdateRotateAndPosition();
}

void CActor_PlatformRaft::METHOD_ACTIVATE(int on)
{
    if (on == 0)
    {
        EnterState(STATE_STOPPED);
        return;
    }
    if (on != 1)
        return;
    m_vPos = m_vPrevPos = m_vOrigin;
    m_vFloatAxis = m_vForward;
    // Old strokes are dropped, or the raft would jump by them as soon as it carries someone again.
    m_vPushOffset = vector3df();
    SetActive(true);
    SetVisiable(true);
    EnterState(STATE_REST);
}

void CActor_PlatformRaft::EnterState(int state)
{
    m_eState = state;
    switch (state)
    {
    case STATE_REST:
        CActor_PlatformFloat::StartBuoyancy(m_pBuoyancy, m_vPos, m_vFloatAxis, m_fDriftSpeed);
        break;
    case STATE_CARRY:
        // Restarted where the raft is, with no drift: from now on only strokes move it across the
        // water.
        CActor_PlatformFloat::StartBuoyancy(m_pBuoyancy, m_vPos, m_vFloatAxis, 0.0f);
        break;
    // The buoyancy is not restarted: it runs on and UpdateState takes just its height.
    case STATE_STOPPED:
        m_vStopPosition = m_vPos;
        if (m_pPassenger)
            m_pPassenger->SetThrashFlag(false, m_bPushSign != 0);
        break;
    case STATE_GONE:
        // Box and node stay in place, unlike a sunk board's, so METHOD_ACTIVATE has only to
        // activate and show the raft.
        SetActive(false);
        SetVisiable(false);
        break;
    default:
        break;
    }
}

vector3df CActor_PlatformRaft::AdvanceBuoyancy()
{
    m_pBuoyancy->Update(AIMath::TruncToInt(m_fFrameTime));
    IAIStateData floating;
    m_pBuoyancy->GetAIStateData(&floating);
    return floating.vPos;
}

void CActor_PlatformRaft::UpdateState()
{
    switch (m_eState)
    {
    case STATE_REST:
    {
        const vector3df floating = AdvanceBuoyancy();
        m_vPrevPos = m_vPos;
        m_vPos = floating;
        // The raft does not return to rest when the passenger leaves; METHOD_ACTIVATE with 1 does
        // that.
        if (m_pPassenger)
            EnterState(STATE_CARRY);
        break;
    }
    case STATE_CARRY:
    {
        const vector3df floating = AdvanceBuoyancy();
        m_vPrevPos = m_vPos;
        m_vPos = floating + m_vPushOffset;
        // On a block the state is already sinking and the passenger is not carried along.
        if (IsPhysicsCollision())
            break;
        CarryPassenger(m_pPassenger, m_vPos - m_vPrevPos);
        if (!m_bThrashing)
        {
            // Called before m_bPushSign is read, because it may set that sign. During a stroke the
            // whole block is skipped, so the side stays fixed until the stroke ends.
            const bool paddle = IsPassengerNeededThrash();
            if (m_pPassenger)
                m_pPassenger->SetThrashFlag(paddle, m_bPushSign != 0);
        }
        if (m_pPassenger && m_pPassenger->m_nState != HERO_STATE_THRASH)
            m_bThrashing = 0;
        break;
    }
    case STATE_STOPPED:
    {
        const vector3df floating = AdvanceBuoyancy();
        m_vPrevPos = m_vPos;
        // X and Z are held, so a buoyancy still set to drift cannot move a stopped raft.
        m_vPos.Y = floating.Y;
        CarryPassenger(m_pPassenger, m_vPos - m_vPrevPos);
        break;
    }
    case STATE_SINK:
        if (CActor_PlatformFloat::SinkOneStep(m_vPos.Y, m_nSinkCount))
            EnterState(STATE_GONE);
        break;
    default:
        break;
    }
}

bool CActor_PlatformRaft::IsPhysicsCollision()
{
    if (!m_pBackGround)
        return false;
    const vector3df tried = m_vPos - m_vPrevPos;
    vector3df reached = m_vPrevPos;
    m_pBackGround->MoveWithSpeed(reached, tried, GetStageHero(), 0, nullptr, nullptr, nullptr);
    // Trying 10 and reaching 4 counts as blocked; a move with no horizontal part does not, as 0 is
    // not less than 0.
    if (!(HorizontalLength(reached - m_vPrevPos) < HorizontalLength(tried)))
        return false;
    // The height is kept from the bob; only the horizontal place falls back to where the test
    // ended.
    m_vPos.X = reached.X;
    m_vPos.Z = reached.Z;
    EnterState(STATE_SINK);
    return true;
}

bool CActor_PlatformRaft::IsPassengerNeededThrash()
{
    if (!m_pPassenger)
        return false;
    const vector3df h = m_pPassenger->m_vPos - m_vPos;
    const vector3df& a = m_vFloatAxis;
    // The length along the axis is right only for an axis of unit length. What remains after
    // subtracting that part is the distance to the side.
    const float along = h.dotProduct(a);
    const float fromAxis = HorizontalLength(vector3df(h.X - a.X * along, 0.0f, h.Z - a.Z * along));
    if (!(fromAxis > PLATFORM_RAFT_SIZE.X / RAFT_PADDLE_WIDTH_SHARE && along > 0.0f))
        return false;
    m_vSide.set(-a.Z, 0.0f, a.X);
    // With axis (0, 0, 1) and the hero at (150, 0, 200), he is 150 off the axis, beyond a third of
    // 400. The side is (-1, 0, 0), the product is -0.6 and the sign 1, so the push goes towards
    // -x, away from him.
    m_bPushSign = AIMath::NormalizedUnlessZero(h).dotProduct(m_vSide) < 0.0f ? 1 : 0;
    return true;
}

void CActor_PlatformRaft::PlatformBeThrash(bool, float)
{
    // Uses the side and sign from the last IsPassengerNeededThrash that returned true.
    const vector3df push = m_vSide * (m_bPushSign == 1 ? m_fPushStep : -m_fPushStep);
    vector3df copy = m_vPos;
    if (m_pBackGround)
        m_pBackGround->MoveWithSpeed(copy, push, GetStageHero(), 1, nullptr, nullptr, nullptr);
    else
        copy += push;
    // The raft counts as stuck only when it moved on none of the three axes; a partial move still
    // accepts the stroke.
    if (std::fabs(copy.X - m_vPos.X) <= RAFT_STUCK_EPSILON && std::fabs(copy.Y - m_vPos.Y) <= RAFT_STUCK_EPSILON &&
        std::fabs(copy.Z - m_vPos.Z) <= RAFT_STUCK_EPSILON)
    {
        EnterState(STATE_SINK);
        return;
    }
    // The whole step, however far the test moved the copy: the buoyancy keeps the raft afloat.
    m_vPushOffset += push;
}

void CActor_PlatformRaft::Update()
{
    CActor_Hero* hero = GetHero();
    if (!hero || hero->m_pStandActor != this)
    {
        // The flag is cleared through the pointer, so this has to come before the pointer is
        // dropped.
        if (m_pPassenger)
            m_pPassenger->SetThrashFlag(false, m_bPushSign != 0);
        m_pPassenger = nullptr;
        m_bThrashing = 0;
    }
    else
        UpdatePassenger(m_pPassenger);
    UpdateState();
    UpdateRotateAndPosition();
    if (m_pSceneNode && IsVisiable())
        m_pSceneNode->setVisible(true);
}

void CActor_PlatformRaft::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY) + RAFT_BOX_TURN);
}
