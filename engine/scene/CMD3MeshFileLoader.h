// Vertex-animated models in surfaces (".md3"): every stored frame is a frame of the mesh.
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CMD3MeshFileLoader : public CAssimpMeshFileLoader
{
public:
    CMD3MeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".md3", EA_MIRROR_X, EF_MD3_HEADER)
    {
    }
};

} // namespace scene
} // namespace irr
