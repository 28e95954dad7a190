// Lightmapped level geometry in the octree format (".oct"): a header of five counts, then the vertices (texture and
// lightmap coordinates, position), the faces (convex polygons over consecutive vertices, each naming a texture and a
// lightmap), the texture names, the 128x128 RGB lightmaps and the lights. Z up, right-handed.
#pragma once

#include "engine/scene/CMeshFileLoader.h"

namespace irr
{
namespace scene
{

class COCTLoader : public CMeshFileLoader
{
public:
    COCTLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem) : CMeshFileLoader(driver, fileSystem, ".oct")
    {
    }

    //! One buffer of lightmap vertices for each texture and lightmap pair (more when a pair exceeds what 16-bit
    //! indices reach), material EMT_LIGHTMAP_M2; null when the counts do not fit the file or a face names vertices
    //! outside it.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
};

} // namespace scene
} // namespace irr
