// Meshes of the ".my3d" exporter's binary format (version 3): a stream of 16-bit chunk ids, each followed by its
// record, with no chunk lengths. The scene header (colours, material and mesh counts), the materials (colours,
// shininess, transparency and up to two textures: a texture and a lightmap, each named as a file or held in the file
// as 24- or 16-bit pixels, raw or run-length packed), then the meshes: a material index, vertices (position, colour,
// normal), faces, and a texture coordinate set with faces of its own for each mapping channel. Left-handed with Y up,
// clockwise fronts and texture rows counted from the top.
#pragma once

#include "engine/scene/CMeshFileLoader.h"

namespace irr
{
namespace scene
{

class ISceneManager;

class CMY3DMeshFileLoader : public CMeshFileLoader
{
public:
    //! The manager (borrowed: it owns the loader) gives the driver and the parameters, whose "MY3D_TexturePath"
    //! may name a folder searched first for the textures; without it they are found beside the mesh.
    CMY3DMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem);

    //! One buffer of lightmap vertices a material (a new one where 16-bit indices end), built from the corners of
    //! the faces: a corner takes its position, colour and normal from the face's vertex and its coordinates from
    //! the faces of the first two channels (the second channel's are the lightmap's; a mesh of one channel repeats
    //! it). Material EMT_LIGHTMAP_M2 with a lightmap, else solid, or EMT_TRANSPARENT_VERTEX_ALPHA when the material
    //! is partly transparent. The scene's background and ambient colours are not used. Null for another id or
    //! version, a missing chunk id, counts the file cannot hold, a face naming a vertex or coordinate outside its
    //! mesh, a mesh naming a material the file lacks, packed pixels that do not give the picture, or no end id.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    ISceneManager* m_manager;
};

} // namespace scene
} // namespace irr
