/*
 * Runs a plank through a small state machine: slide out, wait, slide back, then wait again or idle
 * until activated, depending on the kind. Each state entry clears the wait timer and the distance
 * travelled, so both count from the start of the current state. The slide moves the plank and its
 * passenger by the same vector, and the collision box is placed after the state update so it
 * matches the new position.
 */
#include "game/props/CActor_CompandFlat.h"

#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/PlatformTables.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <cstdio>

using irr::core::vector3df;
using namespace platform_tables;

int COMPANDFLAT_LENGTH = 0;

namespace
{
// Converting an out-of-range float to int is undefined, so such values, and NaN, which fails both
// comparisons, give 0.
int TruncatedMs(float v)
{
    return v > -2147483520.0f && v < 2147483520.0f ? static_cast<int>(v) : 0;
}
} // namespace

void CActor_CompandFlat::Initialize()
{
    CActorBase::Initialize();
    m_nKind = ReadProperty(1);
    if (!HasKind())
    {
        char line[96];
        std::snprintf(line, sizeof line, "sliding plank: kind %d is none of 1 to 4, so it stays inactive", m_nKind);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        SetActive(false);
        return;
    }
    const SPlankKind& kind = PLANK_KINDS[m_nKind - 1];
    LoadPropModel(kind.pModel);
    CActorBase::AddNodeToScene();
    m_pDummy = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(PLANK_NODE) : nullptr;
    if (m_pSceneNode && !m_pDummy)
        irr::os::Printer::log("sliding plank: the model has no Dummy01, so its box stays at the plank",
                              irr::ELL_WARNING);
    const vector3df at = m_vPos;
    // AddBodyGeom takes no position, so the plank is shifted by the box offset for the call and
    // put back afterwards.
    m_vPos += vector3df(PLANK_BOX_OFFSET[0], PLANK_BOX_OFFSET[1], PLANK_BOX_OFFSET[2]);
    AddBodyGeom(kind.fBox[0], kind.fBox[1], kind.fBox[2], 3, PLANK_BOX_FLAG);
    m_vPos = at;
    COMPANDFLAT_LENGTH = kind.nLength;
    m_nSpeed = ReadProperty(2);
    m_nWait = ReadProperty(3);
    m_nInitExtension = ReadProperty(4);
    m_vDirection = m_vLookAt - m_vPos;
    m_bFirstExtended = 0;
    EnterState(kind.bWaitsForScript ? STATE_IDLE : STATE_EXTEND);
}

void CActor_CompandFlat::EnterState(int state)
{
    m_eState = state;
    m_nWaitTimer = 0;
    m_nTravelled = 0;
}

void CActor_CompandFlat::METHOD_ACTIVATE(int /*on*/)
{
    if (HasKind() && PLANK_KINDS[m_nKind - 1].bWaitsForScript && m_eState == STATE_IDLE)
        EnterState(STATE_EXTEND);
}

void CActor_CompandFlat::Update()
{
    // UpdateState indexes PLANK_KINDS with the kind minus 1, so an unknown kind must not get past
    // here.
    if (!HasKind())
        return;
    if (IsVisiable())
    {
        CActorBase::Update();
        UpdateState(m_fFrameTime);
        UpdateRotateAndPosition();
    }
    UpdatePassenger(m_pPassenger);
    CActorBase::UpdateForCameraClip();
}

bool CActor_CompandFlat::Slide(float ms, int limit, float sign)
{
    // Whole units only: speed 200 over 16 ms is 3.2, so the plank moves 3.
    int step = TruncatedMs(static_cast<float>(m_nSpeed) * ms / 1000.0f);
    m_nTravelled += step;
    const bool end = m_nTravelled > limit;
    // Cuts the overshoot: at 98 of 100 a step of 5 becomes 2. Landing exactly on 100 is not yet
    // the end; the next nonzero step is cut to 0 and ends the slide.
    if (end)
        step -= m_nTravelled - limit;
    m_vDirection.normalize();
    const vector3df d = m_vDirection * (static_cast<float>(step) * sign);
    m_vPos += d;
    CarryPassenger(m_pPassenger, d);
    return end;
}

void CActor_CompandFlat::UpdateState(float ms)
{
    switch (m_eState)
    {
    case STATE_EXTENDED:
    case STATE_RETRACTED:
        m_nWaitTimer = TruncatedMs(static_cast<float>(m_nWaitTimer) + ms);
        if (m_nWaitTimer > m_nWait)
            EnterState(m_eState == STATE_EXTENDED ? STATE_RETRACT : STATE_EXTEND);
        break;
    case STATE_EXTEND:
    {
        // With length 300 and initial extension 100 the first run covers 200, but each return
        // covers the full 300, ending 100 behind the starting position.
        const int limit = m_bFirstExtended ? COMPANDFLAT_LENGTH : COMPANDFLAT_LENGTH - m_nInitExtension;
        if (Slide(ms, limit, 1.0f))
        {
            EnterState(STATE_EXTENDED);
            m_bFirstExtended = 1;
        }
        break;
    }
    case STATE_RETRACT:
        if (Slide(ms, COMPANDFLAT_LENGTH, -1.0f))
            EnterState(PLANK_KINDS[m_nKind - 1].bWaitsForScript ? STATE_IDLE : STATE_RETRACTED);
        break;
    default:
        break;
    }
}

void CActor_CompandFlat::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    vector3df at = m_vPos;
    if (m_pDummy)
    {
        // The dummy's world position is read next, so the transforms must first catch up with this
        // update's move.
        m_pSceneNode->updateAbsolutePosition(true);
        at = m_pDummy->getAbsolutePosition();
    }
    PlaceBodyGeom(at, FacingDegrees(m_nAngleY));
}
