/*
 * Keeps a flat patch that starts the hero's slide on contact between two boxes. Update tests the
 * contact through CheckMule, and GetBeAttackBox builds the patch's box afresh from position and
 * scale. The slippery flag gates the test and is written to the save block.
 */
#include "game/props/CActor_Oil.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/tables/PadTables.h"


using irr::core::vector3df;

namespace
{
constexpr int OIL_BLOCK_BYTES = 4;
}

void CActor_Oil::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(prop_tables::OIL_MODEL);
    m_fScale = ReadScaleProperty(1);
    SetScale(m_fScale, m_fScale, m_fScale);
    CActorBase::AddNodeToScene();
    SetCurrentAnimation(0, true);
    CActorBase::UpdateRotateAndPosition();
    m_pHero = GetHero();
}

irr::core::aabbox3df* CActor_Oil::GetBeAttackBox()
{
    // Scale widens the patch but leaves its height alone: property 1 at 50 gives scale 0.5 and a
    // half width of 65.
    const float half = prop_tables::OIL_HALF_SIZE * m_fScale;
    const vector3df extent(half, prop_tables::OIL_HALF_HEIGHT, half);
    m_Box = irr::core::aabbox3df(m_vPos - extent, m_vPos + extent);
    // The caller gets a pointer to the member box, which the next call overwrites.
    return &m_Box;
}

void CActor_Oil::Update()
{
    CActorBase::UpdateForCameraClip();
    // Set after the camera test, so its result cannot switch the slick off.
    SetActive(true);
    SetVisiable(true);
    if (m_bSlippery && m_bVisible)
        CheckMule();
}

void CActor_Oil::CheckMule()
{
    // A slick set up before the hero was placed finds him now.
    if (!m_pHero)
        m_pHero = GetHero();
    // Without a hero there is nothing to test; the next update looks again.
    if (!m_pHero)
        return;
    const irr::core::aabbox3df* heroBox = m_pHero->GetBeAttackBox();
    if (heroBox && BoxesOverlap(*GetBeAttackBox(), *heroBox))
        m_pHero->SetState(HERO_STATE_SLIDE, 0, 0);
}

void CActor_Oil::Save(void* buffer, int* size)
{
    if (BlockSize(buffer, size, OIL_BLOCK_BYTES))
        PutInt(buffer, 0, m_bSlippery);
}

void CActor_Oil::Load(void* buffer, int* size)
{
    BlockSize(buffer, size, OIL_BLOCK_BYTES);
}
