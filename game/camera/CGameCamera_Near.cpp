// The camera's near range: actors whose models reach nearer the eye than it are left out of the scene's drawing.
#include "game/camera/CGameCamera.h"

#include "game/actors/CActorBase.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"

#include "engine/core/aabbox3d.h"
#include "engine/scene/ICameraSceneNode.h"

#include <algorithm>

using irr::core::vector3df;

namespace
{
//! No actor's model reaches this far from its place: actors farther from the eye are not looked at closer.
const float NEAR_SEARCH_DISTANCE = 6000.0f;
//! How far a model's skin reaches from the joint it hangs on.
const float SKIN_REACH = 150.0f;

//! The squared distance from p to the box (0 inside it).
float SquaredDistanceToBox(const irr::core::aabbox3df& box, const vector3df& p)
{
    const float dx = std::max({box.MinEdge.X - p.X, 0.0f, p.X - box.MaxEdge.X});
    const float dy = std::max({box.MinEdge.Y - p.Y, 0.0f, p.Y - box.MaxEdge.Y});
    const float dz = std::max({box.MinEdge.Z - p.Z, 0.0f, p.Z - box.MaxEdge.Z});
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

bool CGameCamera::IsNodeNearEye(irr::scene::ISceneNode* node, const vector3df& eye)
{
    if (!node || !node->isVisible())
        return false;
    // A skinned model's box follows its joints only when it is drawn, a frame late: the joints' own places, which
    // the update has just set, count as well, with the reach of the skin round a joint.
    const float range = ACTOR_NEAR_RANGE * ACTOR_NEAR_RANGE;
    const float jointRange = (ACTOR_NEAR_RANGE + SKIN_REACH) * (ACTOR_NEAR_RANGE + SKIN_REACH);
    const irr::core::aabbox3df box = node->getTransformedBoundingBox();
    if ((!box.isEmpty() && SquaredDistanceToBox(box, eye) < range) ||
        node->getAbsolutePosition().getDistanceFromSQ(eye) < jointRange)
        return true;
    for (irr::scene::ISceneNode* child : node->getChildren())
        if (IsNodeNearEye(child, eye))
            return true;
    return false;
}

void CGameCamera::HideNearActors()
{
    ShowNearActors();
    // A cinematic's shots are placed by hand, close-ups among them.
    if (!m_pCameraNode || !m_pActorsManager || !m_pActorsManager->m_ppActors || m_nMode == CAMERAMODE_CINEMATIC)
        return;
    // Where this frame's update put it: the scene brings the transformations up to date only as it draws.
    m_pCameraNode->updateAbsolutePosition(false);
    const vector3df eye = m_pCameraNode->getAbsolutePosition();
    const CActorBase* hero = m_pActorsManager->GetHero();
    for (int i = 0; i < m_pActorsManager->m_nActorCount; ++i)
    {
        CActorBase* actor = m_pActorsManager->m_ppActors[i];
        irr::scene::ISceneNode* node = actor ? actor->m_pSceneNode : nullptr;
        if (!node || actor == hero || !node->isVisible() ||
            actor->m_vPos.getDistanceFromSQ(eye) > NEAR_SEARCH_DISTANCE * NEAR_SEARCH_DISTANCE)
            continue;
        node->updateAbsolutePosition(true);
        if (!IsNodeNearEye(node, eye))
            continue;
        // Held while hidden: the scene may drop a node it draws (its deletion queue).
        node->grab();
        node->setVisible(false);
        m_NearHidden.push_back(node);
    }
}

void CGameCamera::ShowNearActors()
{
    for (irr::scene::ISceneNode* node : m_NearHidden)
    {
        node->setVisible(true);
        node->drop();
    }
    m_NearHidden.clear();
}
