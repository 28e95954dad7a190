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
    //! Files Assimp's reader would run past its arrays on: a text file ("txt " in its header) holding control
    //! characters (its text reader aborts on some), a text or binary ("bin ") file whose faces name points past
    //! their mesh's or normal list's, or whose bone weights name points past their mesh's (written without a
    //! look, they overwrite the heap). Compressed files ("tzip", "bzip") are refused whole: Assimp inflates them
    //! with a block reader of its own that nothing here could check before it runs.
    bool refuses(io::IReadFile* file) const override;
};

} // namespace scene
} // namespace irr
