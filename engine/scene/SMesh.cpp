#include "engine/scene/SMesh.h"

#include "engine/scene/IMeshBuffer.h"

namespace irr
{
namespace scene
{

SMesh::~SMesh()
{
    for (u32 i = 0; i < MeshBuffers.size(); ++i)
        MeshBuffers[i]->drop();
}

void SMesh::addMeshBuffer(IMeshBuffer* buffer)
{
    if (!buffer)
        return;
    buffer->grab();
    MeshBuffers.push_back(buffer);
}

void SMesh::recalculateBoundingBox()
{
    if (MeshBuffers.empty())
    {
        BoundingBox.reset(core::vector3df(0.0f, 0.0f, 0.0f));
        return;
    }
    BoundingBox = MeshBuffers[0]->getBoundingBox();
    for (u32 i = 1; i < MeshBuffers.size(); ++i)
        BoundingBox.addInternalBox(MeshBuffers[i]->getBoundingBox());
}

IMeshBuffer* SMesh::getMeshBuffer(u32 index) const
{
    return index < MeshBuffers.size() ? MeshBuffers[index] : nullptr;
}

IMeshBuffer* SMesh::getMeshBuffer(const video::SMaterial& material) const
{
    for (u32 i = 0; i < MeshBuffers.size(); ++i)
        if (MeshBuffers[i]->getMaterial() == material)
            return MeshBuffers[i];
    return nullptr;
}

void SMesh::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool value)
{
    for (u32 i = 0; i < MeshBuffers.size(); ++i)
        MeshBuffers[i]->getMaterial().setFlag(flag, value);
}

} // namespace scene
} // namespace irr
