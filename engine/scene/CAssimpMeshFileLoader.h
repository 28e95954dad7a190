// The mesh loader over Assimp: reads one stock mesh format through our file system and turns Assimp's scene into
// our meshes. Each format the scene manager registers is a subclass naming its extension (and, for the formats
// whose frames are stored as whole vertex sets, where the frame count lies).
#pragma once

#include "engine/scene/CMeshFileLoader.h"

struct aiScene;

namespace irr
{
namespace scene
{

class SMesh;

class CAssimpMeshFileLoader : public CMeshFileLoader
{
public:
    //! Where a vertex-animated format keeps its frame count.
    enum E_FRAMES
    {
        //! One frame: the file's meshes (skinned formats give their rest pose).
        EF_SINGLE,
        //! A 32-bit frame count at byte 40 of the header, frames read one by one (".md2").
        EF_MD2_HEADER,
        //! A 32-bit frame count at byte 76 of the header, frames read one by one (".md3").
        EF_MD3_HEADER
    };

    //! How the format's axes, as Assimp hands them over (right-handed), become ours (left-handed, Y up). Each is a
    //! mirror, which also turns Assimp's counter-clockwise fronts into the fronts our driver draws.
    enum E_AXES
    {
        //! Y up: X mirrored.
        EA_MIRROR_X,
        //! Files written left-handed, which Assimp mirrored in Z: mirrored back, the file's own coordinates.
        EA_MIRROR_Z,
        //! Z up: Z becomes Y, Y becomes -Z, and X is mirrored.
        EA_Z_UP
    };

    //! As CMeshFileLoader; without a file system only the mesh file itself can be read.
    CAssimpMeshFileLoader(video::IVideoDriver* driver, io::IFileSystem* fileSystem, const c8* extension, E_AXES axes,
                          E_FRAMES frames = EF_SINGLE);

    //! The mesh of the file, one frame per stored frame, or null (and nothing else) for a file Assimp cannot read
    //! or that holds no triangles.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    //! One frame's mesh from Assimp's scene; null without triangles.
    SMesh* convert(const aiScene* scene, const c8* fileName) const;
    //! The frame count in the file's header, 0 when there is no sane count.
    u32 readFrameCount(io::IReadFile* file) const;

    E_AXES m_axes;
    E_FRAMES m_frames;
};

} // namespace scene
} // namespace irr
