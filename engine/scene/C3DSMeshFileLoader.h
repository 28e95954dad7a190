// Chunked scene files (".3ds"): the objects with their materials and textures.
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class C3DSMeshFileLoader : public CAssimpMeshFileLoader
{
public:
    C3DSMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".3ds", EA_MIRROR_X, EF_SINGLE)
    {
    }
};

} // namespace scene
} // namespace irr
