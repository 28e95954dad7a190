// Vertex-animated character models (".md2"): every stored frame is a frame of the mesh.
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CMD2MeshFileLoader : public CAssimpMeshFileLoader
{
public:
    CMD2MeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".md2", EA_MIRROR_X, EF_MD2_HEADER)
    {
    }
};

} // namespace scene
} // namespace irr
