// Lightmapped meshes of the lightmap tool's binary format (".lmts", version 4): a header of counts and record sizes,
// the texture names (each flagged as a texture or a lightmap), the subsets (a run of triangles with a texture and a
// lightmap) and the triangles' vertices (position, texture and lightmap coordinates). Left-handed with Y up and
// clockwise fronts.
#pragma once

#include "engine/scene/CMeshFileLoader.h"

namespace irr
{
namespace io
{
class IAttributes;
} // namespace io

namespace scene
{

class CLMTSMeshFileLoader : public CMeshFileLoader
{
public:
    //! The parameters (borrowed: the scene manager owns them and the loader) may name a folder to find the
    //! textures in under "LMTS_TexturePath"; without it they are found beside the mesh.
    CLMTSMeshFileLoader(io::IFileSystem* fileSystem, video::IVideoDriver* driver, io::IAttributes* parameters)
        : CMeshFileLoader(driver, fileSystem, ".lmts"), m_parameters(parameters)
    {
    }

    //! One buffer of lightmap vertices a subset (split where 16-bit indices end), material EMT_LIGHTMAP_M2 when
    //! the subset has a lightmap, else solid; flat normals. Null for another tag or version, record sizes smaller
    //! than the format's, counts the file cannot hold or a subset reaching past the triangles.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    io::IAttributes* m_parameters;
};

} // namespace scene
} // namespace irr
