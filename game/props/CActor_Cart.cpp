/*
 * Gives the breakable prop base what is particular to carts: where the geom stands, the chips and
 * burst shown, the breaking sound and the checkpoint block. The inherited m_eDestroyState links
 * them, since SetDestoryState sounds the break, Save reduces the state to one flag, and Load acts
 * only where that flag and the live state disagree.
 */
#include "game/props/CActor_Cart.h"

#include "game/sfx/CSpecialFXManager.h"

using irr::core::vector3df;

void CActor_Cart::Initialize()
{
    SetUpBreakable();
}

void CActor_Cart::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    // A cart without a table entry gets no shift, so its geom stands exactly at m_vPos.
    const prop_tables::SBreakableKind* kind = BreakableKind();
    PlaceBodyGeom(vector3df(m_vPos.X + (kind ? kind->fGeomShiftX : 0.0f), m_vPos.Y, m_vPos.Z),
                  FacingDegrees(m_nAngleY));
}

void CActor_Cart::Update()
{
    UpdateForCameraClip();
    if (m_bVisible)
        CActor_DestoryAble::Update();
}

void CActor_Cart::SetDestoryState(DESTROY_ACTOR_STATE state)
{
    CActor_DestoryAble::SetDestoryState(state);
    if (state == DESTROY_ACTOR_DESTROYED)
        PlaySoundInRange(prop_tables::SOUND_BREAK_WOOD_BOX, -1.0f, true);
}

void CActor_Cart::AddAttackEffect(ATTACK_PARAM* hit)
{
    PlayHitChips(hit, m_vPos + prop_tables::CART_CHIP_OFFSET);
}

void CActor_Cart::AddDestoryEffect()
{
    CSpecialFXManager* fx = GetEffects();
    if (!fx)
        return;
    // Types other than 58 and 59 fall through to the general destroy sprite.
    SSfx3DSprite* sprite = m_nType == 58   ? fx->GetWatermelonDestroySprite()
                           : m_nType == 59 ? fx->GetFruitDestroySprite()
                                           : fx->GetDestroySprite();
    PlayPooledSprite(sprite, m_vPos, false);
}

void CActor_Cart::Save(void* buffer, int* size)
{
    if (BlockSize(buffer, size, 4))
        PutInt(buffer, 0, m_eDestroyState != DESTROY_ACTOR_DESTROYED ? 1 : 0);
}

void CActor_Cart::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, 4))
        return;
    const bool intact = GetInt(buffer, 0) != 0;
    const bool destroyed = m_eDestroyState == DESTROY_ACTOR_DESTROYED;
    // A cart taken out here bypasses SetDestoryState, so loading a checkpoint makes no breaking
    // sound.
    if (!destroyed && !intact)
    {
        SetActive(false);
        SetVisiable(false);
        RemoveSceneNode();
    }
    else if (destroyed && intact)
    {
        BackIntact();
        SetCurrentAnimation(0, true);
        CActorBase::AddNodeToScene();
        UpdateRotateAndPosition();
        ResetPhysics();
    }
}
