/*
 * Gives the shared breakable prop its slab behaviour: while seen it runs the base update, blows
 * throw chips, and once broken it swaps its clip and gives up its geom.
 */
#include "game/props/CActor_DestroyAbleSlate.h"

using irr::core::vector3df;

void CActor_DestroyAbleSlate::Initialize()
{
    SetUpBreakable();
}

void CActor_DestroyAbleSlate::Update()
{
    UpdateForCameraClip();
    if (m_bVisible)
        CActor_DestoryAble::Update();
}

void CActor_DestroyAbleSlate::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

void CActor_DestroyAbleSlate::AddAttackEffect(ATTACK_PARAM* hit)
{
    PlayHitChips(hit, m_vPos + prop_tables::CART_CHIP_OFFSET);
}

void CActor_DestroyAbleSlate::SetDestoryState(DESTROY_ACTOR_STATE state)
{
    StoreDestroyState(state);
    // Any other state is only stored, leaving clip and geom alone.
    if (state == DESTROY_ACTOR_DESTROYED)
    {
        SetCurrentAnimation(0, false);
        RemoveBodyGeom();
    }
}
