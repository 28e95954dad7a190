#include "engine/scene/CMeshNodeDrawing.h"

#include "engine/scene/CSkinnedMesh.h"
#include "engine/scene/IAnimatedMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/IVideoDriver.h"

#include <cstdint>

namespace irr
{
namespace scene
{

namespace
{

u32 bufferIndex(void* context)
{
    return static_cast<u32>(reinterpret_cast<uintptr_t>(context)) - 1;
}

} // namespace

void CMeshNodeDrawing::copyMaterials(const IMesh* mesh, core::array<video::SMaterial>& materials)
{
    materials.clear();
    if (!mesh)
        return;
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
    {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(i);
        materials.push_back(buffer ? buffer->getMaterial() : video::SMaterial());
    }
}

video::SMaterial* CMeshNodeDrawing::material(IMesh* mesh, core::array<video::SMaterial>* copies, u32 index)
{
    if (copies && index < copies->size())
        return &(*copies)[index];
    IMeshBuffer* buffer = mesh ? mesh->getMeshBuffer(index) : nullptr;
    return buffer ? &buffer->getMaterial() : nullptr;
}

void CMeshNodeDrawing::registerBuffers(ISceneNode* node, ISceneManager* manager, IMesh* mesh,
                                       core::array<video::SMaterial>* copies)
{
    if (!manager || !mesh || manager->isCulled(node))
        return;
    const E_CULLING_TYPE culling = node->getAutomaticCulling();
    node->setAutomaticCulling(EAC_OFF);
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
    {
        const video::SMaterial* drawn = material(mesh, copies, i);
        if (drawn)
            manager->registerNodeForRendering(node, drawn, reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)),
                                              ESNRP_AUTOMATIC);
    }
    node->setAutomaticCulling(culling);
}

void CMeshNodeDrawing::drawBuffer(ISceneNode* node, ISceneManager* manager, IMesh* mesh,
                                  core::array<video::SMaterial>* copies, void* context)
{
    video::IVideoDriver* driver = manager ? manager->getVideoDriver() : nullptr;
    if (!driver || !mesh)
        return;
    const u32 index = bufferIndex(context);
    IMeshBuffer* buffer = mesh->getMeshBuffer(index);
    const video::SMaterial* drawn = material(mesh, copies, index);
    if (!buffer || !drawn)
        return;
    driver->setTransform(video::ETS_WORLD, node->getAbsoluteTransformation());
    driver->setMaterial(*drawn);
    driver->drawMeshBuffer(buffer);
    if (node->isDebugDataVisible() & 1)
        driver->draw3DBox(buffer->getBoundingBox(), video::SColor(255, 255, 255, 255));
}

s32 CMeshNodeDrawing::vertexCount(const IMesh* mesh, void* context)
{
    const IMeshBuffer* buffer = mesh && context ? mesh->getMeshBuffer(bufferIndex(context)) : nullptr;
    return buffer ? static_cast<s32>(buffer->getVertexCount()) : 0;
}

core::stringc CMeshNodeDrawing::cachedName(ISceneManager* manager, const IMesh* mesh)
{
    IMeshCache* cache = manager && mesh ? manager->getMeshCache() : nullptr;
    if (!cache)
        return core::stringc();
    for (u32 i = 0; i < cache->getMeshCount(); ++i)
        if (cache->getMeshByIndex(i) == mesh)
            return core::stringc(cache->getMeshFilename(i));
    // A node of a static mesh holds its first frame. Skinned meshes are left out: asking one for a frame poses it,
    // which would move what other nodes show of it.
    for (u32 i = 0; i < cache->getMeshCount(); ++i)
    {
        IAnimatedMesh* cached = cache->getMeshByIndex(i);
        if (cached && cached->getMeshType() != CSkinnedMesh::SKINNED_MESH_TYPE && cached->getMesh(0) == mesh)
            return core::stringc(cache->getMeshFilename(i));
    }
    return core::stringc();
}

} // namespace scene
} // namespace irr
