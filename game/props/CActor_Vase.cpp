/*
 * Plays out a vase's breaking in two stages: SetDestoryState drops the body and starts the
 * shattering clip, and Update retires the vase when that clip ends.
 */
#include "game/props/CActor_Vase.h"

void CActor_Vase::Initialize()
{
    SetUpBreakable();
    CountPlacedGifts();
}

void CActor_Vase::Update()
{
    UpdateForCameraClip();
    if (!m_bVisible)
        return;
    CActor_DestoryAble::Update();
    if (m_eDestroyState == DESTROY_ACTOR_DESTROYED && IsAnimationEnd())
    {
        SetActive(false);
        SetVisiable(false);
    }
}

void CActor_Vase::AddDestoryEffect()
{
    PlaySoundInRange(prop_tables::SOUND_BREAK_VASE, -1.0f, false);
}

void CActor_Vase::SetDestoryState(DESTROY_ACTOR_STATE state)
{
    StoreDestroyState(state);
    if (state == DESTROY_ACTOR_DESTROYED)
    {
        RemoveBodyGeom();
        SetCurrentAnimation(2, false);
    }
}

void CActor_Vase::Save(void* buffer, int* size)
{
    // The second word is handed back from the last block, so a value that was loaded survives the
    // next save.
    if (BlockSize(buffer, size, HIT_BLOCK_SIZE))
        WriteHitBlock(buffer, m_aBlock, m_aBlock[1]);
}

void CActor_Vase::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, HIT_BLOCK_SIZE) || !ReadHitBlock(buffer, m_aBlock))
        return;
    ResetPhysics();
    BackIntact();
    // Replaces the shattering clip, which a vase broken before the restore may still hold.
    SetCurrentAnimation(0, true);
}
