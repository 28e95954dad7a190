// Levels of the level editor's text map format (".dmf", version 0.91 and later), one record a line, fields split
// by ';': a header (scene name, ambient colour, shadow strength), the materials (a texture layer and, in longer
// records, a lightmap layer, both by file name), the objects (their vertices, then their polygon faces, each with a
// material and texture and lightmap coordinates a corner) and the lights. Right-handed with Y up and
// counter-clockwise fronts. Objects of the water kind are the level's water planes, not part of its mesh.
#pragma once

#include "engine/scene/CMeshFileLoader.h"

namespace irr
{
namespace scene
{

class ISceneManager;

class CDMFLoader : public CMeshFileLoader
{
public:
    //! The manager is borrowed (it owns its loaders); its parameters are read at each load: "DMF_TexturePath" (a
    //! folder searched first for the textures), "DMF_IgnoreMaterialsDir" (true: only the file names the level
    //! gives are used, not their folders), "DMF_AlphaRef" (the alpha reference of alpha-mapped materials, 0.5
    //! when unset) and "DMF_FlipAlpha" (true: alpha-mapped textures are turned upside down).
    CDMFLoader(ISceneManager* manager, io::IFileSystem* fileSystem);

    //! One buffer a material (split where 16-bit indices end): lightmap vertices and EMT_LIGHTMAP_M2 where the
    //! material names a lightmap, else standard vertices and solid; alpha-mapped materials cut out at the alpha
    //! reference. Faces are fanned into triangles with flat normals. Null when the file is no such level, its
    //! version is older, a count is more than the lines that follow, a number does not read, or a face names a
    //! material or vertex that is not there.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    ISceneManager* m_manager;
};

} // namespace scene
} // namespace irr
