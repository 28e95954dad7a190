// The names the XML mesh format (".irrmesh") gives the material's values, shared by its loader and its writer.
#pragma once

#include "engine/video/SMaterial.h"

namespace irr
{
namespace scene
{
namespace irrmesh
{

//! The namespace the root element carries.
constexpr const c8* Namespace = "http://irrlicht.sourceforge.net/IRRMESH_09_2007";

//! Boolean material values: the attribute name and the flag it sets.
struct SFlagName
{
    const c8* Name;
    video::E_MATERIAL_FLAG Flag;
};

constexpr SFlagName FlagNames[] = {
    {"Wireframe", video::EMF_WIREFRAME},
    {"PointCloud", video::EMF_POINTCLOUD},
    {"GouraudShading", video::EMF_GOURAUD_SHADING},
    {"Lighting", video::EMF_LIGHTING},
    {"ZWriteEnable", video::EMF_ZWRITE_ENABLE},
    {"BackfaceCulling", video::EMF_BACK_FACE_CULLING},
    {"FrontfaceCulling", video::EMF_FRONT_FACE_CULLING},
    {"FogEnable", video::EMF_FOG_ENABLE},
    {"NormalizeNormals", video::EMF_NORMALIZE_NORMALS},
};

//! Texture attribute names, layer by layer.
constexpr const c8* TextureNames[video::MATERIAL_MAX_TEXTURES] = {"Texture1", "Texture2", "Texture3", "Texture4"};

} // namespace irrmesh
} // namespace scene
} // namespace irr
