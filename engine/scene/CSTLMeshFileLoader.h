// Stereolithography triangles (".stl"), text or binary.
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CSTLMeshFileLoader : public CAssimpMeshFileLoader
{
public:
    CSTLMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".stl", EA_Z_UP, EF_SINGLE)
    {
    }
};

} // namespace scene
} // namespace irr
