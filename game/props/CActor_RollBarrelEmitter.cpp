/*
 * Sends plain barrels down a way at a fixed interval while switched on. The timer gathers frame
 * time; an update that finds it full zeroes it and has Release build one barrel from the record.
 */
#include "game/props/CActor_RollBarrelEmitter.h"

#include "game/actors/ai/AIMath.h"
#include "game/props/CActor_RollBarrel.h"
#include "game/props/tables/CarriageTables.h"

#include "engine/os/Printer.h"

void CActor_RollBarrelEmitter::Initialize()
{
    CActorBase::Initialize();
    m_bOn = false;
    m_nTimer = 0;
    m_nInterval = AIMath::TruncToInt(static_cast<float>(ReadProperty(5)) * carriage_tables::ROLL_EMITTER_INTERVAL_UNIT);
}

void CActor_RollBarrelEmitter::METHOD_ACTIVATE(int on)
{
    if (on == 0)
        m_bOn = false;
    else if (on == 1)
    {
        m_bOn = true;
        // A repeated 1 refills the timer too, so the next update releases without waiting out the
        // interval.
        m_nTimer = m_nInterval;
    }
}

void CActor_RollBarrelEmitter::Update()
{
    if (!m_bOn)
        return;
    if (m_nTimer < m_nInterval)
    {
        AIMath::AddMs(m_nTimer, AIMath::TruncToInt(m_fFrameTime));
        return;
    }
    // Time beyond the interval is dropped, and since the timer restarts before Release, a failed
    // release also waits a full interval.
    m_nTimer = 0;
    Release();
}

bool CActor_RollBarrelEmitter::Release()
{
    CActor_RollBarrel* barrel = CActor_RollBarrel::CreateTempRollBarrel(m_pAIManager);
    if (!barrel)
    {
        irr::os::Printer::log("rolling barrel emitter: no barrel could be made, this release is skipped",
                              irr::ELL_WARNING);
        return false;
    }
    irr::core::vector3df at = m_vPos;
    barrel->InitForCreateStateData(at, static_cast<float>(ReadProperty(6)), m_nWayPoint1, ReadProperty(0),
                                   ReadProperty(7), ReadProperty(1), ReadProperty(2), ReadProperty(3), ReadProperty(4),
                                   ReadProperty(8));
    ++m_nReleased;
    return true;
}
