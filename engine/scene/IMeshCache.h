// The meshes that the scene manager loaded or built, by name.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace scene
{

class IAnimatedMesh;

//! Holds one reference to each mesh; the pointers it returns are borrowed.
class IMeshCache : public virtual IReferenceCounted
{
public:
    //! Adds mesh under name (taking a reference); a name already taken or a null mesh is ignored.
    virtual void addMesh(const c8* name, IAnimatedMesh* mesh) = 0;
    //! The mesh cached under name, or null.
    virtual IAnimatedMesh* getMeshByFilename(const c8* name) const = 0;
    virtual u32 getMeshCount() const = 0;
    //! Mesh and name by index; null outside the cache.
    virtual IAnimatedMesh* getMeshByIndex(u32 index) const = 0;
    virtual const c8* getMeshFilename(u32 index) const = 0;
    //! Removes the entry of mesh and drops the cache's reference.
    virtual void removeMesh(const IAnimatedMesh* mesh) = 0;
    //! Removes every mesh.
    virtual void clear() = 0;
};

} // namespace scene
} // namespace irr
