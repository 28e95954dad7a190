/*
 * Watches for the hero touching a solid log and takes the log out of play once it is broken.
 * Contact is found by UpdateAttack, while blows arrive through BeAttacked, which only stores the
 * destroyed state; the next Update acts on it by removing geom and node. Load can put a removed
 * log back, provided the block was saved while it was active.
 */
#include "game/props/CActor_Spike.h"

#include "game/hero/CActor_Hero.h"

#include <cmath>

using irr::core::vector3df;

CActor_Spike::CActor_Spike()
    : m_AttackBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f), m_BeAttackBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
}

void CActor_Spike::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(prop_tables::SPIKE.pModel);
    CActorBase::AddNodeToScene();
    UpdateRotateAndPosition();
    StoreDestroyState(DESTROY_ACTOR_NORMAL);
    m_nHP = ReadProperty(0);
    AddHazardGeom(prop_tables::SPIKE);
    m_vFaceDir = RecordFacing();
}

void CActor_Spike::Update()
{
    UpdateForCameraClip();
    if (m_eDestroyState == DESTROY_ACTOR_DESTROYED)
    {
        SetVisiable(false);
        SetActive(false);
        RemoveBodyGeom();
        RemoveSceneNode();
        // Gone: a removed log neither hurts the hero nor breaks a second time.
        return;
    }
    UpdateAttack();
    UpdateRotateAndPosition();
}

void CActor_Spike::UpdateAttack()
{
    CActor_Hero* hero = GetHero();
    if (!hero)
        return;
    const vector3df d = hero->m_vGroundPoint - m_vPos;
    if (!(d.getLength() < prop_tables::SPIKE_REACH))
        return;
    // The offset is measured along the log's facing and cut to whole units, so with a limit of 50
    // an offset of 50.9 still counts. Height is limited only upwards here; downwards the reach
    // test above is the only bound.
    const int along = static_cast<int>(d.dotProduct(m_vFaceDir));
    if (std::abs(along) > prop_tables::SPIKE_SIDE_REACH || static_cast<int>(d.Y) > prop_tables::SPIKE_HEIGHT_REACH ||
        HeroStandsOnThis())
        return;
    HurtHeroAndSelf(hero);
}

int CActor_Spike::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || !HazardHitDestroys(*hit))
        return 0;
    StoreDestroyState(DESTROY_ACTOR_DESTROYED);
    return 1;
}

void CActor_Spike::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

irr::core::aabbox3df* CActor_Spike::GetAttackBox()
{
    return CopyGeomBox(m_AttackBox);
}

irr::core::aabbox3df* CActor_Spike::GetBeAttackBox()
{
    // Without a geom box there is nothing to shrink, and the null goes on to the caller.
    if (!CopyGeomBox(m_BeAttackBox))
        return nullptr;
    const vector3df inset(prop_tables::SPIKE_BOX_INSET, prop_tables::SPIKE_BOX_INSET, prop_tables::SPIKE_BOX_INSET);
    // Both edges move inwards: a side of 100 with an inset of 10 becomes 80.
    m_BeAttackBox.MinEdge += inset;
    m_BeAttackBox.MaxEdge -= inset;
    return &m_BeAttackBox;
}

void CActor_Spike::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, prop_tables::SPIKE_BLOCK_SIZE))
        return;
    // Load reads the flag and the position at these same offsets, so both have to change together.
    PutInt(buffer, 0, IsActivate() ? 1 : 0);
    PutFloat(buffer, 4, m_vPos.X);
    PutFloat(buffer, 8, m_vPos.Y);
    PutFloat(buffer, 12, m_vPos.Z);
}

void CActor_Spike::Load(void* buffer, int* size)
{
    // A log still in play is left alone, and one saved as gone stays gone.
    if (!BlockSize(buffer, size, prop_tables::SPIKE_BLOCK_SIZE) || GetInt(buffer, 0) == 0 || IsActivate())
        return;
    m_bInView = 0;
    CActorBase::AddNodeToScene();
    // Still marked destroyed, the log would be removed again by its next Update.
    StoreDestroyState(DESTROY_ACTOR_NORMAL);
    SetActive(true);
    SetVisiable(false);
    GetPosition(buffer, 4, m_vPos);
    UpdateRotateAndPosition();
}
