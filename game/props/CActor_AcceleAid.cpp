/*
 * Tests a cube around the pad against the hero's box on each update; at the first overlap it hands
 * the hero the acceleration, hides the node and turns the pad inactive.
 */
#include "game/props/CActor_AcceleAid.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/tables/BarrelTables.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

void CActor_AcceleAid::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(prop_tables::BOOST_MODEL);
    CActorBase::AddNodeToScene();
    SetCurrentAnimation(0, true);
}

void CActor_AcceleAid::Update()
{
    CActorBase::UpdateForCameraClip();
    UpdateState();
    CActorBase::UpdateRotateAndPosition();
}

void CActor_AcceleAid::UpdateState()
{
    const vector3df reach(prop_tables::BOOST_REACH, prop_tables::BOOST_REACH, prop_tables::BOOST_REACH);
    // Rebuilt on every call, so it follows the current position.
    m_TouchBox = irr::core::aabbox3df(m_vPos - reach, m_vPos + reach);
    CActor_Hero* hero = GetHero();
    const irr::core::aabbox3df* heroBox = hero ? hero->GetBeAttackBox() : nullptr;
    // Without a hero or his box the pad is not used up.
    if (!heroBox || !BoxesOverlap(m_TouchBox, *heroBox))
        return;
    hero->METHOD_SETACCELERATE(prop_tables::BOOST_ACCELERATE);
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    SetActive(false);
}
