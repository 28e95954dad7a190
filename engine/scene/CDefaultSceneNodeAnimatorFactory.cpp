#include "engine/scene/CDefaultSceneNodeAnimatorFactory.h"

#include "engine/core/irrAllocator.h"
#include "engine/scene/CSceneNodeAnimatorCameraFPS.h"
#include "engine/scene/CSceneNodeAnimatorCameraMaya.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimatorCollisionResponse.h"

#include <cstring>

namespace irr
{
namespace scene
{

CDefaultSceneNodeAnimatorFactory::CDefaultSceneNodeAnimatorFactory(ISceneManager* manager,
                                                                   gui::ICursorControl* cursorControl)
    : m_manager(manager), m_cursorControl(cursorControl)
{
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type,
                                                                              ISceneNode* target)
{
    if (!m_manager)
        return nullptr;
    ISceneNodeAnimator* animator = nullptr;
    switch (type)
    {
    case ESNAT_FLY_CIRCLE:
        animator = m_manager->createFlyCircleAnimator(core::vector3df(0, 0, 0), 10.0f);
        break;
    case ESNAT_FLY_STRAIGHT:
        animator = m_manager->createFlyStraightAnimator(core::vector3df(0, 0, 0), core::vector3df(100, 100, 100),
                                                        10000, true);
        break;
    case ESNAT_FOLLOW_SPLINE:
    {
        core::array<core::vector3df> points;
        points.push_back(core::vector3df(0, 0, 0));
        points.push_back(core::vector3df(10, 5, 10));
        animator = m_manager->createFollowSplineAnimator(0, points);
        break;
    }
    case ESNAT_ROTATION:
        animator = m_manager->createRotationAnimator(core::vector3df(0.3f, 0, 0));
        break;
    case ESNAT_TEXTURE:
    {
        core::array<video::ITexture*> textures;
        animator = m_manager->createTextureAnimator(textures, 250);
        break;
    }
    case ESNAT_DELETION:
        animator = m_manager->createDeleteAnimator(5000);
        break;
    case ESNAT_COLLISION_RESPONSE:
        animator = m_manager->createCollisionResponseAnimator(nullptr, target);
        break;
    // The cameras have no creation operation of their own; they take the cursor control.
    case ESNAT_CAMERA_FPS:
        animator = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(m_cursorControl);
        break;
    case ESNAT_CAMERA_MAYA:
        animator = new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(m_cursorControl);
        break;
    default:
        break;
    }
    if (animator && target)
        target->addAnimator(animator);
    return animator;
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(const c8* typeName, ISceneNode* target)
{
    if (!typeName)
        return nullptr;
    for (u32 i = 0; i < ESNAT_COUNT; ++i)
        if (std::strcmp(SceneNodeAnimatorTypeNames[i], typeName) == 0)
            return createSceneNodeAnimator(static_cast<ESCENE_NODE_ANIMATOR_TYPE>(i), target);
    return nullptr;
}

u32 CDefaultSceneNodeAnimatorFactory::getCreatableSceneNodeAnimatorTypeCount() const
{
    return ESNAT_COUNT;
}

ESCENE_NODE_ANIMATOR_TYPE CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorType(u32 idx) const
{
    return idx < ESNAT_COUNT ? static_cast<ESCENE_NODE_ANIMATOR_TYPE>(idx) : ESNAT_UNKNOWN;
}

const c8* CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(u32 idx) const
{
    return idx < ESNAT_COUNT ? SceneNodeAnimatorTypeNames[idx] : nullptr;
}

const c8* CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const
{
    const s32 index = static_cast<s32>(type);
    return index >= 0 && index < ESNAT_COUNT ? SceneNodeAnimatorTypeNames[index] : nullptr;
}

} // namespace scene
} // namespace irr
