// What the engine's mesh loaders share: the extension they take, the driver and file system they find textures
// with, and the steps every loader of a whole file takes (reading it into memory, wrapping one frame).
#pragma once

#include "engine/scene/IMeshLoader.h"

#include <vector>

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{

class SMesh;

class CMeshFileLoader : public IMeshLoader
{
public:
    //! extension with its dot, lower case (".obj"). The file system is held with a reference; the driver is
    //! borrowed, as the scene manager that owns the loaders keeps it until they are gone. Either may be null: no
    //! textures then.
    CMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem, const c8* extension);
    ~CMeshFileLoader() override;

    //! Whether the (lower-case) name ends with the loader's extension.
    bool isALoadableFileExtension(const c8* fileName) const override;

protected:
    //! The whole file from its start; false for an empty file or a short read.
    static bool readWhole(io::IReadFile* file, std::vector<u8>& bytes);
    //! The mesh, its boxes recomputed, as the one frame of a new animated mesh (which takes the mesh's reference);
    //! null, the mesh dropped, when it has no buffers.
    static IAnimatedMesh* singleFrame(SMesh* mesh);

    video::IVideoDriver* m_driver;
    io::IFileSystem* m_fileSystem;
    const c8* m_extension;
};

} // namespace scene
} // namespace irr
