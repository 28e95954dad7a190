// Text and binary frame-hierarchy files (".x"); skinned ones in their rest pose.
#pragma once

#include "engine/scene/CAssimpMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CXMeshFileLoader : public CAssimpMeshFileLoader
{
public:
    CXMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CAssimpMeshFileLoader(driver, fileSystem, ".x", EA_MIRROR_Z, EF_SINGLE)
    {
    }
};

} // namespace scene
} // namespace irr
