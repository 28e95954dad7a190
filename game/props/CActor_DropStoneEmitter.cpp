/*
 * Works as a timer that releases falling stones at its own position. A script call switches it,
 * and updates count only while it is visible, so going out of view keeps the elapsed time for
 * later.
 */
#include "game/props/CActor_DropStoneEmitter.h"

#include "game/actors/ai/AIMath.h"
#include "game/props/CActor_DropStone.h"
#include "game/props/tables/FallTables.h"

#include "engine/os/Printer.h"

using namespace fall_tables;

void CActor_DropStoneEmitter::Initialize()
{
    CActorBase::Initialize();
    m_nState = 0;
    m_nTimer = 0;
    m_nInterval = ReadProperty(3);
    m_bNoGround = ReadProperty(2) == DROP_EMITTER_BOTTOMLESS;
}

void CActor_DropStoneEmitter::METHOD_ACTIVATE(int on)
{
    if (on == 0)
        m_nState = 0;
    else if (on == 1)
    {
        m_nState = 1;
        m_nTimer = m_nInterval;
    }
}

void CActor_DropStoneEmitter::Update()
{
    CActorBase::UpdateForCameraClip();
    if (!IsVisiable())
        return;
    CActorBase::Update();
    if (m_nState != 1)
        return;
    // The update that fills the timer only adds time; the stone comes at the next seen one. An
    // interval of 0 never enters here and drops a stone at every seen update.
    if (m_nTimer < m_nInterval)
    {
        AIMath::AddMs(m_nTimer, AIMath::TruncToInt(m_fFrameTime));
        return;
    }
    m_nTimer = 0;
    CActor_DropStone* stone = CActor_DropStone::CreateTempDropStone(m_pAIManager);
    if (!stone)
    {
        // The actor manager is full: this stone is skipped, the next comes after the interval.
        ++m_nSkipped;
        irr::os::Printer::log("drop stone emitter: no stone could be made, one skipped", irr::ELL_WARNING);
        return;
    }
    irr::core::vector3df at = m_vPos;
    stone->InitForCreate(at, m_bNoGround ? 1 : 0);
}
