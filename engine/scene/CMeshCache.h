// The scene manager's mesh cache: named meshes in the order they were added.
#pragma once

#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/scene/IMeshCache.h"

namespace irr
{
namespace scene
{

class CMeshCache : public IMeshCache
{
public:
    CMeshCache() = default;
    ~CMeshCache() override;

    void addMesh(const c8* name, IAnimatedMesh* mesh) override;
    IAnimatedMesh* getMeshByFilename(const c8* name) const override;
    u32 getMeshCount() const override { return m_meshes.size(); }
    IAnimatedMesh* getMeshByIndex(u32 index) const override;
    const c8* getMeshFilename(u32 index) const override;
    void removeMesh(const IAnimatedMesh* mesh) override;
    void clear() override;

private:
    struct SEntry
    {
        core::stringc Name;
        IAnimatedMesh* Mesh;
    };

    s32 findName(const c8* name) const;

    core::array<SEntry> m_meshes;
};

} // namespace scene
} // namespace irr
