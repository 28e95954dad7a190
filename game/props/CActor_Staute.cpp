/*
 * Swaps a breakable statue between its full body and its rubble. Breaking changes the geom and
 * plays clip 2, and Load undoes both when the block allows it.
 */
#include "game/props/CActor_Staute.h"

void CActor_Staute::Initialize()
{
    SetUpBreakable();
}

void CActor_Staute::Update()
{
    UpdateForCameraClip();
    CActor_DestoryAble::Update();
}

void CActor_Staute::AddDestoryEffect()
{
    PlaySoundInRange(prop_tables::SOUND_BREAK_STATUE, -1.0f, false);
}

void CActor_Staute::SetDestoryState(DESTROY_ACTOR_STATE state)
{
    StoreDestroyState(state);
    if (state == DESTROY_ACTOR_DESTROYED)
    {
        RemoveBodyGeom();
        const float rubble = prop_tables::STATUE_RUBBLE_BOX;
        AddBodyGeom(rubble, rubble, rubble, 3, 0x43);
        SetCurrentAnimation(2, false);
    }
}

void CActor_Staute::Save(void* buffer, int* size)
{
    if (BlockSize(buffer, size, HIT_BLOCK_SIZE))
        WriteHitBlock(buffer, m_aBlock, m_aBlock[1]);
}

void CActor_Staute::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, HIT_BLOCK_SIZE) || !ReadHitBlock(buffer, m_aBlock))
        return;
    // A broken statue holds the rubble geom here, so it has to go before ResetPhysics adds the
    // full one.
    RemoveBodyGeom();
    ResetPhysics();
    BackIntact();
    SetCurrentAnimation(0, true);
}
