// The XML mesh format (".irrmesh"): buffers of standard, lightmap or tangent vertices with their materials and
// textures, stored in our own axes. Read with libxml2.
#pragma once

#include "engine/scene/IMeshLoader.h"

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

class CIrrMeshFileLoader : public IMeshLoader
{
public:
    //! Both may be null (no textures then). The file system is held with a reference; the driver is borrowed, as the
    //! scene manager that owns the loaders keeps it until they are gone.
    CIrrMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem);
    ~CIrrMeshFileLoader() override;

    bool isALoadableFileExtension(const c8* fileName) const override;

    //! The mesh as one frame, or null when the file is not well-formed XML, has no "mesh" root, or a buffer's
    //! counts, numbers or indices do not hold together.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    video::IVideoDriver* m_driver;
    io::IFileSystem* m_fileSystem;
};

} // namespace scene
} // namespace irr
