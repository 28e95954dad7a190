#include "engine/collada/CMeshBufferProxy.h"

namespace irr
{
namespace collada
{

CMeshBufferProxy::CMeshBufferProxy(scene::IMeshBuffer* target, const core::aabbox3df* box)
    : Target(target), BoundingBox(box)
{
    if (target && target->getVertexType() == video::EVT_COMPONENT_ARRAYS)
        Vertices = *static_cast<const video::S3DVertexComponentArrays*>(target->getVertices());
    setBufferFlag(1);
}

} // namespace collada
} // namespace irr
