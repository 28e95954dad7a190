// Level maps in the binary space partition format of version 46 (".bsp"): a header of seventeen lumps, of which the
// textures, vertices, mesh vertices, faces and 128x128 RGB lightmaps make the mesh. Polygon and mesh faces are
// triangle lists over the face's vertices, patch faces grids of biquadratic Bezier patches, tessellated here. Faces
// whose texture a shader script ("scripts/*.shader" beside the level) defines go into the level's shader mesh.
// Z up, right-handed, fronts clockwise.
#pragma once

#include "engine/core/irrString.h"
#include "engine/scene/CMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CBSPMeshFileLoader : public CMeshFileLoader
{
public:
    //! Segments along each side of a tessellated patch.
    static constexpr u32 PATCH_TESSELATION = 8;

    CBSPMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
        : CMeshFileLoader(driver, fileSystem, ".bsp")
    {
    }

    //! A CQ3LevelMesh: one EMT_LIGHTMAP_M2 buffer of lightmap vertices for each texture and lightmap pair (EMT_SOLID
    //! for faces without lightmap); null when the header, a lump or a face does not fit the file.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    //! The file a level names by textureName (no extension as a rule): beside the level (levelFolder, with its
    //! trailing slash, may be empty) then from the root, each as written and with ".png", ".tga", ".jpg"; empty when
    //! none exists.
    static core::stringc findTextureFile(io::IFileSystem* fileSystem, const core::stringc& levelFolder,
                                         const core::stringc& textureName);
};

} // namespace scene
} // namespace irr
