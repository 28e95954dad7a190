/*
 * Draws one buffer of a skinned mesh per render call, under the world matrix that suits the space
 * its vertices are in. Skinned or prepared vertices take the identity, and others take the node's
 * absolute transformation.
 */
#include "engine/collada/CSkinnedMeshSceneNode.h"

#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <cstdint>

namespace irr
{
namespace collada
{

CSkinnedMeshSceneNode::CSkinnedMeshSceneNode(scene::IColladaMesh* mesh, IRootSceneNode* root, SNode* node, s32 id,
                                             const core::vector3df& position, const core::quaternion& rotation,
                                             const core::vector3df& scale)
    : scene::CColladaMeshSceneNode(mesh, root, node, id, position, rotation, scale)
{
    setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
}

const core::aabbox3df& CSkinnedMeshSceneNode::getTransformedBoundingBox() const
{
    return getBoundingBox();
}

void CSkinnedMeshSceneNode::render(void* context)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver || !m_mesh)
        return;
    auto* skinned = dynamic_cast<scene::IColladaSkinnedMesh*>(m_mesh);
    const bool skinning = skinned && skinned->isSkinningEnabled();
    if (skinning || m_mesh->BuffersPrepared)
        driver->setTransform(video::ETS_WORLD, core::CMatrix4());
    else
    {
        auto* file = dynamic_cast<CColladaSkinnedMesh*>(m_mesh);
        // The bind shape stands on the right, so it acts on the vertices before the node's own
        // placement.
        if (file && !file->isBindShapeIdentity())
            driver->setTransform(video::ETS_WORLD, AbsoluteTransformation * file->getBindShapeMatrix());
        else
            driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    }
    // The context carries the buffer index plus one: 1 draws buffer 0 and 3 draws buffer 2. The
    // last argument is true only while skinning is on and the buffers are not prepared.
    drawBuffer(driver, static_cast<u32>(reinterpret_cast<uintptr_t>(context)) - 1,
               skinning && !m_mesh->BuffersPrepared);
}

} // namespace collada
} // namespace irr
