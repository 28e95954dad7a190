// Levels of the map editor's binary format (".csm", version 4): groups, lightmaps (32-bit ARGB pixels), meshes made
// of surfaces (a texture, a lightmap, vertices with normal, colour, texture and lightmap coordinates, triangles and
// lines) and entities. Left-handed with Y up and clockwise fronts, as the editor's target engines draw.
#pragma once

#include "engine/scene/CMeshFileLoader.h"

namespace irr
{
namespace scene
{

class CCSMLoader : public CMeshFileLoader
{
public:
    CCSMLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem) : CMeshFileLoader(driver, fileSystem, ".csm")
    {
    }

    //! One buffer of lightmap vertices a surface (material EMT_LIGHTMAP_M2 when the surface has a lightmap, else
    //! solid), vertices coloured as the file colours them and the material's diffuse colour the mesh's colour; the
    //! entities are not read. Null for another version, counts the file cannot hold, a triangle naming a vertex
    //! outside its surface or a surface of more vertices than 16-bit indices reach.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
};

} // namespace scene
} // namespace irr
