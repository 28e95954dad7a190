#include "engine/scene/CMeshCache.h"

#include "engine/scene/IAnimatedMesh.h"

namespace irr
{
namespace scene
{

CMeshCache::~CMeshCache()
{
    clear();
}

s32 CMeshCache::findName(const c8* name) const
{
    if (!name)
        return -1;
    for (u32 i = 0; i < m_meshes.size(); ++i)
        if (m_meshes[i].Name == name)
            return static_cast<s32>(i);
    return -1;
}

void CMeshCache::addMesh(const c8* name, IAnimatedMesh* mesh)
{
    if (!name || !mesh || findName(name) >= 0)
        return;
    mesh->grab();
    m_meshes.push_back(SEntry{core::stringc(name), mesh});
}

IAnimatedMesh* CMeshCache::getMeshByFilename(const c8* name) const
{
    const s32 index = findName(name);
    return index < 0 ? nullptr : m_meshes[static_cast<u32>(index)].Mesh;
}

IAnimatedMesh* CMeshCache::getMeshByIndex(u32 index) const
{
    return index < m_meshes.size() ? m_meshes[index].Mesh : nullptr;
}

const c8* CMeshCache::getMeshFilename(u32 index) const
{
    return index < m_meshes.size() ? m_meshes[index].Name.c_str() : nullptr;
}

void CMeshCache::removeMesh(const IAnimatedMesh* mesh)
{
    for (u32 i = 0; i < m_meshes.size(); ++i)
    {
        if (m_meshes[i].Mesh != mesh)
            continue;
        IAnimatedMesh* held = m_meshes[i].Mesh;
        m_meshes.erase(i);
        held->drop();
        return;
    }
}

void CMeshCache::clear()
{
    // A mesh may hold the last reference to something that asks the cache on its way out: empty the list first.
    core::array<SEntry> meshes = m_meshes;
    m_meshes.clear();
    for (u32 i = 0; i < meshes.size(); ++i)
        meshes[i].Mesh->drop();
}

} // namespace scene
} // namespace irr
