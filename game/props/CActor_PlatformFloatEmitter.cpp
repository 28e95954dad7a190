/*
 * Counts frame time up to an interval and then spawns one board, handing it its place, first way
 * point and speed; from there the board runs by itself and the emitter keeps no pointer to it.
 * METHOD_ACTIVATE switches the counting on and off.
 */
#include "game/props/CActor_PlatformFloatEmitter.h"

#include "game/actors/ai/AIMath.h"
#include "game/common/CRandom.h"
#include "game/props/CActor_PlatformFloat.h"
#include "game/props/tables/FloatTables.h"

using namespace float_tables;

void CActor_PlatformFloatEmitter::Initialize()
{
    CActorBase::Initialize();
    m_nInterval = ReadProperty(3);
    m_nTimer = 0;
    m_eState = STATE_STOPPED;
}

void CActor_PlatformFloatEmitter::METHOD_ACTIVATE(int on)
{
    if (on == 0)
        m_eState = STATE_STOPPED;
    else if (on == 1)
    {
        m_eState = STATE_RUNNING;
        // A repeated 1 while running fills the timer again and so brings the next board forward.
        m_nTimer = m_nInterval;
    }
}

int CActor_PlatformFloatEmitter::DrawBoardType()
{
    const int kind = ReadProperty(1);
    if (kind == EMITTER_ONLY_WIDE)
        return BOARD_KINDS[1].nType;
    if (kind == EMITTER_EITHER)
        return CRandom::Random(0, EMITTER_DRAW_MAX) > EMITTER_DRAW_WIDE_ABOVE ? BOARD_KINDS[1].nType
                                                                              : BOARD_KINDS[0].nType;
    return BOARD_KINDS[0].nType;
}

void CActor_PlatformFloatEmitter::Update()
{
    if (m_eState != STATE_RUNNING)
        return;
    // With an interval of 1000 and frames of 16 ms the timer reaches 1008 after 63 updates and the
    // 64th spawns. An interval of 0 spawns in every running update.
    if (m_nTimer < m_nInterval)
    {
        AIMath::AddMs(m_nTimer, AIMath::TruncToInt(m_fFrameTime));
        return;
    }
    // Reset before the attempt, so a failed spawn waits a whole interval before the next try.
    m_nTimer = 0;
    auto* board = dynamic_cast<CActor_PlatformFloat*>(CActor_PlatformFloat::CreateTempPlatform(m_pAIManager, DrawBoardType()));
    if (!board)
        return;
    // InitForCreate takes a reference it could write to, so it gets a copy of the emitter's place.
    irr::core::vector3df at = m_vPos;
    board->InitForCreate(at, m_nWayPoint1, ReadProperty(2));
}
