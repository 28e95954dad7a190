// The XML mesh format (".irrmesh"): buffers with their materials, textures and lightmaps.
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CIrrMeshFileLoader : public CAssimpMeshFileLoader
{
public:
    CIrrMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".irrmesh", EF_SINGLE)
    {
    }
};

} // namespace scene
} // namespace irr
