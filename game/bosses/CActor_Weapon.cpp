#include "game/bosses/CActor_Weapon.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

void CActor_Weapon::EnterState(ACTOR_WEAPON_STATE state)
{
    m_eState = state;
    if (state != ACTOR_WEAPON_FREE || !m_pSceneNode)
        return;
    // A stone left in a hand goes back under the scene root, hidden.
    irr::scene::ISceneNode* root = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr;
    if (root && m_pSceneNode->getParent() != root)
        root->addChild(m_pSceneNode);
    m_pSceneNode->setVisible(false);
}

void CActor_Weapon::SetThrowToTarget(int on, irr::core::vector3df target)
{
    if (on != 1)
        return;
    m_vThrowTarget = target;
    m_bThrowToTarget = true;
}
