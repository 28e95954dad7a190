// Wavefront text meshes (".obj") with their material libraries and textures.
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class COBJMeshFileLoader : public CAssimpMeshFileLoader
{
public:
    COBJMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".obj", EA_MIRROR_X, EF_SINGLE)
    {
    }
};

} // namespace scene
} // namespace irr
