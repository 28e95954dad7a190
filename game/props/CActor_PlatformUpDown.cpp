/*
 * Moves a column between a low base and a top UPDOWN_RISE above it, pausing at both ends, in an
 * endless cycle of rise, top, sink and bottom. The height is a whole number that Update changes by
 * a step from speed and frame time, and the position is rebuilt from the base each time, so no
 * error builds up. The start state is left once, by its delay or by METHOD_ACTIVATE.
 */
#include "game/props/CActor_PlatformUpDown.h"

#include "game/props/tables/PlatformTables.h"

#include "engine/os/Printer.h"

#include <cstdio>

using irr::core::vector3df;
using namespace platform_tables;

void CActor_PlatformUpDown::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(UPDOWN_MODEL);
    CActorBase::AddNodeToScene();
    m_nStartDelay = ReadProperty(1);
    m_nWait = ReadProperty(2);
    const int speed = ReadProperty(3);
    // A speed below 0 would drive the column away from both its ends for ever: it stays where it stands.
    m_fSpeedPerMs = speed > 0 ? static_cast<float>(speed) / 66.666664f : 0.0f;
    if (speed < 0)
    {
        char line[96];
        std::snprintf(line, sizeof line, "up-down column: speed %d, so it stays where it stands", speed);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    const int activation = ReadProperty(4);
    m_bNeedActivate = activation == 0 || activation == 1 ? activation : 0;
    // The level position is the top of the travel; the column begins below it.
    m_vBase = vector3df(m_vPos.X, m_vPos.Y - static_cast<float>(UPDOWN_RISE), m_vPos.Z);
    m_vPos = m_vBase;
    m_nHeight = 0;
    m_eState = STATE_START;
    m_nTimer = 0;
    AddBodyGeom(UPDOWN_BOX[0], UPDOWN_BOX[1], UPDOWN_BOX[2], 3);
    UpdateRotateAndPosition();
}

void CActor_PlatformUpDown::EnterState(int state)
{
    m_eState = state;
    // Each pause is thus counted from the arrival at its end.
    m_nTimer = 0;
}

void CActor_PlatformUpDown::METHOD_ACTIVATE(int on)
{
    // Works in any state and keeps the height, so the column rises from wherever it is.
    if (m_bNeedActivate != 0 && on > 0)
        EnterState(STATE_RISE);
}

void CActor_PlatformUpDown::Update()
{
    // A fixed amount per update, so delays and pauses follow the number of updates, not the frame
    // time.
    m_nTimer += UPDOWN_TIMER_STEP;
    const float moved = m_fSpeedPerMs * m_fFrameTime;
    // Converting a float outside the int range is undefined, so such a value, or one that is not a
    // number, gives no step. Fractions are dropped: 1.5 times 16.7 ms moves 25.
    const int step = moved > -2147483520.0f && moved < 2147483520.0f ? static_cast<int>(moved) : 0;
    switch (m_eState)
    {
    case STATE_START:
        // A column that needs activation stays here whatever its delay.
        if (m_bNeedActivate == 0 && m_nTimer >= m_nStartDelay)
            EnterState(STATE_RISE);
        break;
    case STATE_RISE:
        m_nHeight += step;
        m_vPos = m_vBase + vector3df(0.0f, static_cast<float>(m_nHeight), 0.0f);
        if (m_nHeight >= UPDOWN_RISE)
            EnterState(STATE_TOP);
        break;
    case STATE_TOP:
        if (m_nTimer >= m_nWait)
            EnterState(STATE_SINK);
        break;
    case STATE_SINK:
        m_nHeight -= step;
        m_vPos = m_vBase + vector3df(0.0f, static_cast<float>(m_nHeight), 0.0f);
        if (m_nHeight <= 0)
            EnterState(STATE_BOTTOM);
        break;
    case STATE_BOTTOM:
        if (m_nTimer >= m_nWait)
            EnterState(STATE_RISE);
        break;
    default:
        break;
    }
    UpdateRotateAndPosition();
    CActorBase::UpdateForCameraClip();
}

void CActor_PlatformUpDown::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}
