// Binary mesh files with submeshes (".mesh").
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class COgreMeshFileLoader : public CAssimpMeshFileLoader
{
public:
    COgreMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".mesh", EA_MIRROR_X, EF_SINGLE)
    {
    }
};

} // namespace scene
} // namespace irr
