// A mesh file format that the scene manager can load.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace scene
{

class IAnimatedMesh;
class ISceneNode;

class IMeshLoader : public virtual IReferenceCounted
{
public:
    //! Whether the loader takes a file of that (lower-case) name.
    virtual bool isALoadableFileExtension(const c8* fileName) const = 0;

    //! The mesh of the file with one reference for the caller, or null.
    virtual IAnimatedMesh* createMesh(io::IReadFile* file) = 0;

    //! The scene of the file, for loaders that build scenes; null here.
    virtual ISceneNode* createScene(io::IReadFile* file)
    {
        (void)file;
        return nullptr;
    }

    //! Whether the last createMesh put a scene into the scene manager instead of returning a mesh: the file was
    //! loaded, there is just no mesh to cache.
    virtual bool builtScene() const { return false; }
};

} // namespace scene
} // namespace irr
