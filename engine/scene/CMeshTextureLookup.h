// Finds the texture a mesh file names: mesh files name their textures relative to themselves, with whatever slashes
// and folders their tool wrote, so the name is tried beside the mesh first, then as given, then by its bare name
// beside the mesh.
#pragma once

#include "engine/core/irrString.h"
#include "engine/core/irrTypes.h"

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io
namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video

namespace scene
{

class CMeshTextureLookup
{
public:
    //! The driver's texture for textureName as named by the mesh file meshFileName; null when the driver is null,
    //! the name empty or no candidate file exists. Borrowed from the driver's cache.
    static video::ITexture* find(video::IVideoDriver* driver, io::IFileSystem* fileSystem, const c8* meshFileName,
                                 const c8* textureName);
    //! As find, but first in folder (a loader's texture folder from the scene parameters; empty: not searched).
    static video::ITexture* findInFolderFirst(const core::stringc& folder, video::IVideoDriver* driver,
                                              io::IFileSystem* fileSystem, const c8* meshFileName,
                                              const c8* textureName);

    //! The name with its backslashes turned to slashes.
    static core::stringc withSlashes(const c8* name);
    //! The folder of a name with its trailing slash; empty for a bare name.
    static core::stringc folderOf(const core::stringc& name);
};

} // namespace scene
} // namespace irr
