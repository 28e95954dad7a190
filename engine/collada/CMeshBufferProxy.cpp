/*
 * Keeps a private copy of a target buffer's vertex arrays whose position and normal pointers can
 * be redirected to driver memory, while the target still supplies index range and material. Memory
 * is either kept, requested once in prepareVertexMemory, or temporary, requested and released
 * around use.
 */
#include "engine/collada/CMeshBufferProxy.h"

#include "engine/video/SMaterial.h"

namespace irr
{
namespace collada
{

CMeshBufferProxy::CMeshBufferProxy(scene::IMeshBuffer* target, const core::aabbox3df* box)
    : Target(target), BoundingBox(box)
{
    // The cast only holds for component arrays; with another vertex type or a null target the
    // arrays stay as the base class set them up.
    if (target && target->getVertexType() == video::EVT_COMPONENT_ARRAYS)
        Vertices = *static_cast<const video::S3DVertexComponentArrays*>(target->getVertices());
    setBufferFlag(1);
}

bool CMeshBufferProxy::prepareVertexMemory(bool temporaryBuffers, video::IVideoDriver* driver)
{
    if (temporaryBuffers || !driver)
    {
        Vertices.Position.Pointer = nullptr;
        Vertices.Normal.Pointer = nullptr;
        return false;
    }
    requestProcessBuffer(driver, video::EPBT_KEPT, true);
    return true;
}

u32 CMeshBufferProxy::getComputedAttributes() const
{
    // Unlit materials need no normals, so none are requested.
    return (getMaterial().Flags & video::EMF_LIGHTING) ? video::EVA_POSITION | video::EVA_NORMAL : video::EVA_POSITION;
}

s32 CMeshBufferProxy::requestProcessBuffer(video::IVideoDriver* driver, video::E_PROCESS_BUFFER_TYPE type,
                                           bool allocate)
{
    return driver->getProcessBuffer(getVertexIndexStart(), getVertexIndexEnd(), getComputedAttributes(), type, Vertices,
                                    getDriverBindingSlot(), allocate);
}

void CMeshBufferProxy::releaseProcessBuffer(video::IVideoDriver* driver)
{
    // The driver needs the old position pointer, so the release must precede the clearing.
    driver->releaseProcessBuffer(video::EPBT_TEMPORARY, Vertices.Position.Pointer, getVertexIndexStart(),
                                 Vertices.Position.Stride);
    Vertices.Position.Pointer = nullptr;
    Vertices.Normal.Pointer = nullptr;
}

} // namespace collada
} // namespace irr
