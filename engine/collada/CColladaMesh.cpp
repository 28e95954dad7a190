/*
 * Presents a geometry record as a mesh with one buffer object per buffer record. check has to pass
 * first, since it validates each buffer, while the constructor only guards against a missing mesh
 * record or buffer table. The mesh holds a reference to each buffer until its destructor drops it.
 */
#include "engine/collada/CColladaMesh.h"

#include "engine/core/irrAllocator.h"
#include "engine/scene/CColladaMeshBuffer.h"

#include <cstdio>

namespace irr
{
namespace collada
{

const SMesh* CColladaMesh::check(const res::File& block, const SGeometry& geometry, core::stringc& why)
{
    const SMesh* mesh = block.at<SMesh>(geometry.Mesh);
    if (!mesh)
    {
        why = "mesh record outside the block";
        return nullptr;
    }
    // A mesh with no buffers is valid: the table is not looked up and check succeeds.
    const SMeshBuffer* buffers = mesh->BufferCount ? block.at<SMeshBuffer>(mesh->Buffers, mesh->BufferCount) : nullptr;
    if (mesh->BufferCount && !buffers)
    {
        why = "buffer records run past the block";
        return nullptr;
    }
    for (u32 i = 0; i < mesh->BufferCount; ++i)
    {
        core::stringc fault;
        if (!scene::CColladaMeshBuffer::check(block, buffers[i], *mesh, fault))
        {
            c8 text[32];
            // The longest prefix, "buffer 4294967295: ", has 19 characters and fits the 32 bytes.
            std::snprintf(text, sizeof(text), "buffer %u: ", i);
            why = core::stringc(text) + fault;
            return nullptr;
        }
    }
    return mesh;
}

CColladaMesh::CColladaMesh(const CColladaDatabase& database, const SGeometry& geometry)
    : IColladaMesh(database), m_geometry(geometry)
{
    const res::File& block = m_database.getContainer();
    const c8* id = block.get(geometry.Id);
    m_id = id ? id : "";
    const SMesh* mesh = block.at<SMesh>(geometry.Mesh);
    // Leaving early keeps the mesh usable but empty, with the default box from -1 to 1.
    if (!mesh)
        return;
    const u32 count = mesh->BufferCount;
    const SMeshBuffer* records = count ? block.at<SMeshBuffer>(mesh->Buffers, count) : nullptr;
    if (!records)
        return;
    // One slot per buffer under the same index, null until an instance's materials are bound.
    MaterialBindings.set_used(count);
    for (u32 i = 0; i < count; ++i)
        MaterialBindings[i] = nullptr;
    m_buffers.reallocate(count);
    for (u32 i = 0; i < count; ++i)
        m_buffers.push_back(new (EMH_DEFAULT) scene::CColladaMeshBuffer(block, records[i], *mesh));
    m_box = core::aabbox3df(mesh->BoundingBox[0], mesh->BoundingBox[1], mesh->BoundingBox[2], mesh->BoundingBox[3],
                            mesh->BoundingBox[4], mesh->BoundingBox[5]);
}

CColladaMesh::~CColladaMesh()
{
    for (u32 i = 0; i < m_buffers.size(); ++i)
        m_buffers[i]->drop();
}

scene::IMeshBuffer* CColladaMesh::getMeshBuffer(u32 index) const
{
    return index < m_buffers.size() ? m_buffers[index] : nullptr;
}

} // namespace collada
} // namespace irr
