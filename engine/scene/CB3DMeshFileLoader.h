// Chunked models with bones (".b3d"), animated through their joints.
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CB3DMeshFileLoader : public CAssimpMeshFileLoader
{
public:
    CB3DMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".b3d", EA_MIRROR_Z, EF_SKINNED)
    {
    }
};

} // namespace scene
} // namespace irr
