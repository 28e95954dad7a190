/*
 * Takes a wood pile out of play the moment it breaks, with no clip to wait for, and rebuilds it
 * from its saved block.
 */
#include "game/props/CActor_Wood.h"

using irr::core::vector3df;

void CActor_Wood::Initialize()
{
    SetUpBreakable();
}

void CActor_Wood::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY + 32767));
}

void CActor_Wood::Update()
{
    UpdateForCameraClip();
    CActor_DestoryAble::Update();
}

void CActor_Wood::SetDestoryState(DESTROY_ACTOR_STATE state)
{
    StoreDestroyState(state);
    if (state == DESTROY_ACTOR_DESTROYED)
    {
        SetActive(false);
        SetVisiable(false);
        RemoveBodyGeom();
    }
}

void CActor_Wood::Save(void* buffer, int* size)
{
    if (BlockSize(buffer, size, HIT_BLOCK_SIZE))
        WriteHitBlock(buffer, m_aBlock, m_eDestroyState);
}

void CActor_Wood::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, HIT_BLOCK_SIZE))
        return;
    // The saved state is checked as well as the hit points, so a block marked destroyed never
    // reaches the rebuilding below.
    if (!ReadHitBlock(buffer, m_aBlock, GetInt(buffer, 4) == DESTROY_ACTOR_DESTROYED))
        return;
    ResetPhysics();
    BackIntact();
    // Comes last, so that the body follows the position just loaded.
    UpdateRotateAndPosition();
}
