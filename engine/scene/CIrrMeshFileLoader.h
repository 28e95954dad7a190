// The XML mesh format (".irrmesh"): buffers of standard, lightmap or tangent vertices with their materials and
// textures, stored in our own axes. Read through the file system's XML reader.
#pragma once

#include "engine/scene/CMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CIrrMeshFileLoader : public CMeshFileLoader
{
public:
    CIrrMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CMeshFileLoader(driver, fileSystem, ".irrmesh")
    {
    }

    //! The mesh as one frame, or null when the file is not well-formed XML, has no "mesh" root, or a buffer's
    //! counts, numbers or indices do not hold together. Needs the file system (its XML reader).
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
};

} // namespace scene
} // namespace irr
