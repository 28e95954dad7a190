/*
 * Slides a spear between the two end offsets of its kind, waiting at each end. Update first
 * advances the state through the handler of the current mode, which leaves the shared states to
 * UpdateCycle, then tests for a hit and places node and geom, so a blow is judged at the new
 * position. Move rebuilds m_vPos from m_vHome and m_vOffset, so both must be set before the first
 * update. In mode 1 the spear stays in STATE_OUT until METHOD_ACTIVATE sets m_bTrigger.
 */
#include "game/props/CActor_Spear.h"

#include "game/props/tables/TrapTables.h"

#include "engine/os/Printer.h"

#include <cmath>
#include <cstdio>

using irr::core::vector3df;

CActor_Spear::CActor_Spear() : m_AttackBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
}

const trap_tables::SSpearKind& CActor_Spear::Kind() const
{
    for (const trap_tables::SSpearKind& kind : trap_tables::SPEAR_KINDS)
        if (kind.nType == m_nType)
            return kind;
    return trap_tables::SPEAR_KINDS[0];
}

void CActor_Spear::Initialize()
{
    CActorBase::Initialize();
    m_vHome = m_vPos;
    const trap_tables::SSpearKind& kind = Kind();
    LoadPropModel(kind.pModel);
    AddBodyGeom(kind.fGeomX, kind.fGeomY, kind.fGeomZ, 3, 0x43);
    CActorBase::AddNodeToScene();
    m_vOffset.set(0.0f, 0.0f, 0.0f);
    m_vPos = m_vHome;
    m_nFirstWait = ReadProperty(0);
    m_nWait = ReadProperty(1);
    m_fSpeed = static_cast<float>(ReadProperty(2)) / trap_tables::SPEAR_SPEED_UNIT;
    const int mode = ReadProperty(3);
    // An unknown mode runs as mode 0: a property of 7 gives m_nMode 0, which differs from mode and
    // is logged below.
    m_nMode = mode == 0 || mode == 1 ? mode : 0;
    if (mode != m_nMode)
    {
        char line[80];
        std::snprintf(line, sizeof line, "spear: mode %d unknown, it runs by itself", mode);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    m_bTrigger = false;
    m_nTimer = 0;
    if (m_nMode == 0)
        EnterState(STATE_WAIT_FIRST, false);
    else
    {
        // EnterState compares m_fHeroDistance with the sound range, and no update has refreshed it
        // yet at this point.
        CalculateToHeroDistance();
        EnterState(STATE_THRUST, true);
    }
    UpdateRotateAndPosition();
}

void CActor_Spear::EnterState(int state, bool sound)
{
    m_eState = state;
    m_nTimer = 0;
    if (sound && m_fHeroDistance <= trap_tables::SPEAR_SOUND_RANGE)
        PlaySoundInRange(trap_tables::SOUND_SPEAR, -1.0f, false);
}

void CActor_Spear::METHOD_ACTIVATE(int n)
{
    // A value equal to the least is refused too. An accepted one need not find the spear out: the
    // trigger stays set until STATE_OUT uses it.
    if (m_nMode != 1 || n <= trap_tables::SPEAR_TRIGGER_LEAST)
        return;
    m_nWait = n;
    m_bTrigger = true;
}

bool CActor_Spear::Move(bool thrust)
{
    const trap_tables::SSpearKind& kind = Kind();
    float& offset = kind.nAxis == 0 ? m_vOffset.X : m_vOffset.Y;
    // Whole units only: a speed of 0.3 over a frame time of 33 gives 9.9 and moves 9, while a
    // product below 1 moves nothing in that update.
    const float step = std::trunc(m_fSpeed * m_fFrameTime);
    const float target = static_cast<float>(thrust ? kind.nThrustEnd : kind.nReturnEnd);
    // The sense is the kind's, not the side the offset is on: a spear placed beyond its thrust end (offset 0 with a
    // falling thrust to 300) reaches it in one update.
    const bool grows = thrust == (kind.nThrustEnd > kind.nReturnEnd);
    bool done;
    if (grows)
    {
        offset += step;
        done = offset >= target;
    }
    else
    {
        offset -= step;
        done = offset <= target;
    }
    // Removes the overshoot: 295 plus a step of 9 is 304, past a target of 300, so the offset
    // becomes 300 and the move is done.
    if (done)
        offset = target;
    m_vPos = m_vHome + m_vOffset;
    return done;
}

void CActor_Spear::UpdateCycle()
{
    // STATE_WAIT_FIRST and STATE_OUT are not handled here, since leaving them depends on the mode.
    switch (m_eState)
    {
    case STATE_THRUST:
        if (Move(true))
            EnterState(STATE_OUT, false);
        break;
    case STATE_RETURN:
        if (Move(false))
            EnterState(STATE_IN, false);
        break;
    case STATE_IN:
        // In mode 1 this wait is the n of the last accepted command, so the way stays open that
        // long.
        if (m_nTimer >= m_nWait)
            EnterState(STATE_THRUST, true);
        break;
    default:
        break;
    }
}

void CActor_Spear::UpdateAutoTypeState()
{
    // The timer grows by a fixed step per update while Move uses the frame time, so the waits
    // count updates.
    m_nTimer += trap_tables::SPEAR_TIMER_STEP;
    if (m_eState == STATE_WAIT_FIRST)
    {
        if (m_nTimer >= m_nFirstWait)
            EnterState(STATE_THRUST, true);
    }
    else if (m_eState == STATE_OUT)
    {
        if (m_nTimer >= m_nWait)
            EnterState(STATE_RETURN, true);
    }
    else
        UpdateCycle();
}

void CActor_Spear::UpdateTrigTypeState()
{
    m_nTimer += trap_tables::SPEAR_TIMER_STEP;
    if (m_eState == STATE_OUT)
    {
        if (m_bTrigger)
        {
            // Cleared on use, so one command gives one opening. A command that arrives while the
            // spear is still moving or in is kept for the next time it is out.
            m_bTrigger = false;
            EnterState(STATE_RETURN, true);
        }
    }
    else
        UpdateCycle();
}

irr::core::aabbox3df* CActor_Spear::GetAttackBox()
{
    const trap_tables::SSpearKind& kind = Kind();
    const float w = trap_tables::SPEAR_HALF_WIDTH;
    vector3df lo = m_vPos - vector3df(w, w, w);
    vector3df hi = m_vPos + vector3df(w, w, w);
    // Along the slide axis the kind's own range replaces the half width, as the spear is long that
    // way; the other two axes keep it.
    if (kind.nAxis == 0)
    {
        lo.X = m_vPos.X + kind.fBoxLo;
        hi.X = m_vPos.X + kind.fBoxHi;
    }
    else
    {
        lo.Y = m_vPos.Y + kind.fBoxLo;
        hi.Y = m_vPos.Y + kind.fBoxHi;
    }
    m_AttackBox.MinEdge = lo;
    m_AttackBox.MaxEdge = hi;
    return &m_AttackBox;
}

void CActor_Spear::UpdateAttack()
{
    CActorBase* hero = GetStageHero();
    if (TargetTouches(hero, *GetAttackBox(), ATTACKTER_TYPE_COMBAT))
        HitTarget(hero, ATTACK_TYPE_NORMAL, trap_tables::SPEAR_DAMAGE);
}

void CActor_Spear::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    const trap_tables::SSpearKind& kind = Kind();
    PlaceBodyGeom(m_vPos + vector3df(kind.fOffsetX, kind.fOffsetY, 0.0f), FacingDegrees(m_nAngleY));
}

void CActor_Spear::Update()
{
    CalculateToHeroDistance();
    if (m_nMode == 0)
        UpdateAutoTypeState();
    else
        UpdateTrigTypeState();
    UpdateAttack();
    UpdateRotateAndPosition();
    CActorBase::UpdateForCameraClip();
}
