// Skinned models (".ms3d"), read in their rest pose.
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CMS3DMeshFileLoader : public CAssimpMeshFileLoader
{
public:
    CMS3DMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".ms3d", EA_MIRROR_X, EF_SINGLE)
    {
    }
};

} // namespace scene
} // namespace irr
