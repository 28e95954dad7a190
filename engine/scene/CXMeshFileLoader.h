// Text and binary frame-hierarchy files (".x"); skinned ones animated through their joints.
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
        : CAssimpMeshFileLoader(driver, fileSystem, ".x", EA_MIRROR_Z, EF_SKINNED)
    {
    }

protected:
    //! A text file ("txt " in its header) holding control characters: Assimp's text reader runs past its buffers
    //! on some of them (and aborts), and no tool writes them.
    bool refuses(io::IReadFile* file) const override;
};

} // namespace scene
} // namespace irr
