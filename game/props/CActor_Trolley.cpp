/*
 * Keeps a cart in place until the hero touches its box, then plays the burst, hits him and takes
 * the cart out of the stage. Update tests for the touch until m_bHit is set, which makes the hit
 * happen once.
 */
#include "game/props/CActor_Trolley.h"

#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/FallTables.h"
#include "game/sfx/CSpecialFXManager.h"

using namespace fall_tables;

void CActor_Trolley::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(TROLLEY_MODEL);
    CActorBase::AddNodeToScene();
    AddBodyGeom(TROLLEY_BOX[0], TROLLEY_BOX[1], TROLLEY_BOX[2], 3, TROLLEY_BOX_FLAG);
    UpdateRotateAndPosition();
}

void CActor_Trolley::Update()
{
    CActorBase::Update();
    // Tests against the box as last placed, since this class moves it at the end of the update;
    // Initialize places it for the first test.
    if (!m_bHit)
        CheckHit();
    CActorBase::UpdateForCameraClip();
    UpdateRotateAndPosition();
}

void CActor_Trolley::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

irr::core::aabbox3df* CActor_Trolley::GetBeAttackBox()
{
    if (!m_pPhysicsGeom)
        return nullptr;
    // Copied into a member, so the returned pointer doesn't hang on the geom, which CheckHit
    // removes.
    m_BeAttackBox = m_pPhysicsGeom->m_Box;
    return &m_BeAttackBox;
}

bool CActor_Trolley::CheckHit()
{
    CActorBase* hero = GetStageHero();
    const irr::core::aabbox3df* box = GetBeAttackBox();
    if (!box || !TargetTouches(hero, *box, ATTACKTER_TYPE_MECHANISM))
        return false;
    if (CSpecialFXManager* fx = GetEffects())
        PlayPooledSprite(fx->GetDestroySprite(), m_vPos, true);
    HitTarget(hero, TROLLEY_HIT_TYPE, TROLLEY_DAMAGE);
    m_bHit = true;
    SetActive(false);
    SetVisiable(false);
    RemoveBodyGeom();
    RemoveSceneNode();
    return true;
}
