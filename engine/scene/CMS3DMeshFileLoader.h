// Skinned models (".ms3d"), animated through their joints.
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
        : CAssimpMeshFileLoader(driver, fileSystem, ".ms3d", EA_MIRROR_X, EF_SKINNED)
    {
    }
};

} // namespace scene
} // namespace irr
