#include "engine/scene/CDefaultSceneNodeFactory.h"

#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IAnimatedMeshSceneNode.h"
#include "engine/gui/IGUIEnvironment.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ILightSceneNode.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/IParticleSystemSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ITerrainSceneNode.h"
#include "engine/scene/SMesh.h"
#include "engine/core/irrAllocator.h"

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
    {ESNT_OCT_TREE, "octTree"},
    {ESNT_TERRAIN, "terrain"},
    {ESNT_WATER_SURFACE, "waterSurface"},
    {ESNT_VOLUME_LIGHT, "volumeLight"},
    {ESNT_MESH, "mesh"},
    {ESNT_ANIMATED_MESH, "animatedMesh"},
    {ESNT_CUBE, "cube"},
    {ESNT_SPHERE, "sphere"},
    {ESNT_DUMMY_TRANSFORMATION, "dummyTransformation"},
    {ESNT_SKY_BOX, "skyBox"},
    {ESNT_SKY_DOME, "skyDome"},
    {ESNT_TEXT, "text"},
    {ESNT_BILLBOARD_TEXT, "billboardText"},
};

constexpr u32 NODE_TYPE_COUNT = sizeof(NODE_TYPES) / sizeof(NODE_TYPES[0]);

} // namespace

ISceneNode* CDefaultSceneNodeFactory::addWaterSurface(ISceneNode* parent)
{
    // The manager refuses water without a mesh: an empty one stands in until the "Mesh" attribute names the real
    // one.
    SMesh* empty = new (EMH_DEFAULT) SMesh();
    ISceneNode* node = m_manager->addWaterSurfaceSceneNode(empty, 2.0f, 300.0f, 10.0f, parent);
    empty->drop();
    return node;
}

CDefaultSceneNodeFactory::CDefaultSceneNodeFactory(ISceneManager* manager)
    : m_manager(manager)
{
}

gui::IGUIFont* CDefaultSceneNodeFactory::builtInFont() const
{
    gui::IGUIEnvironment* environment = m_manager ? m_manager->getGUIEnvironment() : nullptr;
    return environment ? environment->getBuiltInFont() : nullptr;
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
    case ESNT_OCT_TREE:
        // Empty: a scene file gives the mesh through the node's "Mesh" attribute.
        return m_manager->addOctTreeSceneNode(static_cast<IAnimatedMesh*>(nullptr), parent, -1, 512, true);
    case ESNT_TERRAIN:
        // Without ground until its attributes name a height map.
        return m_manager->addTerrainSceneNode(static_cast<const c8*>(nullptr), parent, -1, core::vector3df(0, 0, 0),
                                              core::vector3df(0, 0, 0), core::vector3df(1, 1, 1),
                                              video::SColor(255, 255, 255, 255), 5, ETPS_17, 0, true);
    case ESNT_WATER_SURFACE:
        return addWaterSurface(parent);
    case ESNT_VOLUME_LIGHT:
        return m_manager->addVolumeLightSceneNode(parent);
    // The mesh comes with the node's attributes, so the node is made without one.
    case ESNT_MESH:
        return m_manager->addMeshSceneNode(nullptr, parent, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                                           core::vector3df(1, 1, 1), true);
    case ESNT_ANIMATED_MESH:
        return m_manager->addAnimatedMeshSceneNode(nullptr, parent, -1, core::vector3df(0, 0, 0),
                                                   core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), true);
    case ESNT_CUBE:
        return m_manager->addCubeSceneNode(10.0f, parent);
    case ESNT_SPHERE:
        return m_manager->addSphereSceneNode(5.0f, 16, parent);
    case ESNT_DUMMY_TRANSFORMATION:
        return m_manager->addDummyTransformationSceneNode(parent);
    case ESNT_SKY_BOX:
        return m_manager->addSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, parent);
    case ESNT_SKY_DOME:
        return m_manager->addSkyDomeSceneNode(nullptr, 16, 8, 0.9, 2.0, parent);
    // Text nodes need a font: the GUI's built-in one (none without a GUI environment, and then no node).
    case ESNT_TEXT:
        return m_manager->addTextSceneNode(builtInFont(), nullptr, video::SColor(100, 255, 255, 255), parent);
    case ESNT_BILLBOARD_TEXT:
        return m_manager->addBillboardTextSceneNode(builtInFont(), nullptr, parent);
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
