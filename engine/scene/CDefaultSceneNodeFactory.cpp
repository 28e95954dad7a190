#include "engine/scene/CDefaultSceneNodeFactory.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ILightSceneNode.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include <cstring>

namespace irr
{
namespace scene
{

namespace
{

struct SNodeType
{
    ESCENE_NODE_TYPE Type;
    const c8* Name;
};

// The names scene files use; a type is added here when its node can be built with the manager's defaults.
const SNodeType NODE_TYPES[] = {
    {ESNT_EMPTY, "empty"},
    {ESNT_CAMERA, "camera"},
    {ESNT_CAMERA_TARGET_TRACKER, "cameraTargetTracker"},
    {ESNT_LIGHT, "light"},
    {ESNT_BILLBOARD, "billBoard"},
    {ESNT_PARTICLE_SYSTEM, "particleSystem"},
};

constexpr u32 NODE_TYPE_COUNT = sizeof(NODE_TYPES) / sizeof(NODE_TYPES[0]);

} // namespace

CDefaultSceneNodeFactory::CDefaultSceneNodeFactory(ISceneManager* manager)
    : m_manager(manager)
{
}

ISceneNode* CDefaultSceneNodeFactory::addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent)
{
    if (!m_manager)
        return nullptr;
    switch (type)
    {
    case ESNT_EMPTY:
        return m_manager->addEmptySceneNode(parent);
    case ESNT_CAMERA:
        return m_manager->addCameraSceneNode(parent);
    case ESNT_CAMERA_TARGET_TRACKER:
        return m_manager->addCameraSceneNodeTargetTraker(parent);
    case ESNT_LIGHT:
        return m_manager->addLightSceneNode(parent);
    case ESNT_BILLBOARD:
        return m_manager->addBillboardSceneNode(parent);
    case ESNT_PARTICLE_SYSTEM:
        return m_manager->addParticleSystemSceneNode(true, parent);
    default:
        return nullptr;
    }
}

ISceneNode* CDefaultSceneNodeFactory::addSceneNode(const c8* typeName, ISceneNode* parent)
{
    if (!typeName)
        return nullptr;
    for (const SNodeType& entry : NODE_TYPES)
        if (std::strcmp(entry.Name, typeName) == 0)
            return addSceneNode(entry.Type, parent);
    return nullptr;
}

u32 CDefaultSceneNodeFactory::getCreatableSceneNodeTypeCount() const
{
    return NODE_TYPE_COUNT;
}

ESCENE_NODE_TYPE CDefaultSceneNodeFactory::getCreateableSceneNodeType(u32 idx) const
{
    return idx < NODE_TYPE_COUNT ? NODE_TYPES[idx].Type : ESNT_UNKNOWN;
}

const c8* CDefaultSceneNodeFactory::getCreateableSceneNodeTypeName(u32 idx) const
{
    return idx < NODE_TYPE_COUNT ? NODE_TYPES[idx].Name : nullptr;
}

const c8* CDefaultSceneNodeFactory::getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const
{
    for (const SNodeType& entry : NODE_TYPES)
        if (entry.Type == type)
            return entry.Name;
    return nullptr;
}

} // namespace scene
} // namespace irr
