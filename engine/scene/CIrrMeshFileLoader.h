// The XML mesh format (".irrmesh"): buffers of standard, lightmap or tangent vertices with their materials and
// textures, stored in our own axes. Read with libxml2.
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
    //! counts, numbers or indices do not hold together.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
};

} // namespace scene
} // namespace irr
