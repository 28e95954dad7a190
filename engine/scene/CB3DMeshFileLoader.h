// Chunked models with bones (".b3d"), read in their rest pose.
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
        : CAssimpMeshFileLoader(driver, fileSystem, ".b3d", EA_MIRROR_Z, EF_SINGLE)
    {
    }
};

} // namespace scene
} // namespace irr
