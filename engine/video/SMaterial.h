// The material record: the render state that mesh buffers, scene nodes and the 2D layer hand to the video driver.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/core/irrTypes.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/SColor.h"

namespace irr
{
namespace video
{

class ITexture;

//! Texture layers of a material.
constexpr u32 MATERIAL_MAX_TEXTURES = 4;

//! Bits of SMaterial::Flags, the values that setFlag takes.
enum E_MATERIAL_FLAG
{
    EMF_GOURAUD_SHADING = 0x1,
    EMF_LIGHTING = 0x2,
    //! Vertex colours drive the ambient and diffuse colours. As a setFlag value it is the request, kept in bit 0 of
    //! HashValue; the Flags bit is derived from it by the colour-material rule.
    EMF_COLOR_MATERIAL = 0x4,
    EMF_NORMALIZE_NORMALS = 0x8,
    EMF_FOG_ENABLE = 0x10,
    EMF_WIREFRAME = 0x20,
    EMF_POINTCLOUD = 0x40,
    EMF_ZBUFFER = 0x80,
    EMF_ZWRITE_ENABLE = 0x100,
    EMF_BACK_FACE_CULLING = 0x200,
    EMF_FRONT_FACE_CULLING = 0x400,
    //! 2D drawing blends with the vertex alpha (set2DUseVertexAlpha).
    EMF_2D_USE_VERTEX_ALPHA = 0x800,
    //! 2D drawing blends with the texture's alpha channel (set2DTexture).
    EMF_2D_USE_TEXTURE_ALPHA = 0x1000
};

//! Bits of SMaterial::DirtyMask. The first three say which part of the hash is stale.
enum E_MATERIAL_DIRTY
{
    EMD_TYPE_AND_FLAGS = 0x1, //!< type or fixed-function state: hash bits 24 to 31
    EMD_TEXTURES = 0x2,       //!< layer textures: hash bits 12 to 23
    EMD_STATE = 0x4,          //!< colours, parameters, depth and culling state: hash bits 1 to 11
    EMD_DIFFUSE = 0x8,        //!< the diffuse colour, which the hash leaves out
    EMD_HASH_PARTS = EMD_TYPE_AND_FLAGS | EMD_TEXTURES | EMD_STATE
};

//! Depth comparisons of the low three bits of SMaterial::ZBufferFunc, in the order of the OpenGL ES functions.
enum E_COMPARISON_FUNC
{
    ECFN_NEVER = 0,
    ECFN_LESS,
    ECFN_EQUAL,
    ECFN_LESSEQUAL,
    ECFN_GREATER,
    ECFN_NOTEQUAL,
    ECFN_GREATEREQUAL,
    ECFN_ALWAYS
};

//! One texture layer: a texture, referenced while stored, and an optional texture matrix owned by the layer.
class SMaterialLayer
{
public:
    SMaterialLayer() = default;
    SMaterialLayer(const SMaterialLayer& other);
    ~SMaterialLayer();

    //! Grabs the new texture before dropping the old one (self-assignment is safe) and copies or frees the matrix.
    SMaterialLayer& operator=(const SMaterialLayer& other);

    //! The texture matrix, created as the identity on first need.
    core::CMatrix4& getTextureMatrix();
    //! The texture matrix, or the identity when the layer has none.
    const core::CMatrix4& getTextureMatrix() const;
    void setTextureMatrix(const core::CMatrix4& matrix);
    //! Frees the matrix: the layer's texture coordinates are used untransformed.
    void clearTextureMatrix();

    //! Same object, either absent, both marked identity, or all sixteen elements equal.
    bool textureMatricesMatch(const SMaterialLayer& other) const;

    //! Replaces the texture, taking a reference on the new one and giving back the old one's.
    void setTexture(ITexture* texture);

    ITexture* Texture = nullptr;
    core::CMatrix4* TextureMatrix = nullptr;
};

//! Besides its values the material carries a sort hash (HashValue) and a dirty mask saying which parts of the hash
//! are stale; the setters keep the mask up to date so that the scene manager and the driver recompute only what
//! changed. Writing a field directly bypasses that bookkeeping.
class SMaterial
{
public:
    SMaterial() = default;
    SMaterial(const SMaterial& other) = default;
    //! Copies every field, HashValue and DirtyMask included.
    SMaterial& operator=(const SMaterial& other) = default;

    //! Sets or clears a flag; a flag that already has the value changes nothing, DirtyMask included.
    void setFlag(E_MATERIAL_FLAG flag, bool value);
    //! The flag's value; for EMF_COLOR_MATERIAL the request in bit 0 of HashValue.
    bool getFlag(E_MATERIAL_FLAG flag) const;

    void setMaterialType(E_MATERIAL_TYPE type);
    void setTexture(u32 layer, ITexture* texture);
    ITexture* getTexture(u32 layer) const;
    //! The layer's texture matrix, created on first need.
    core::CMatrix4& getTextureMatrix(u32 layer);
    const core::CMatrix4& getTextureMatrix(u32 layer) const;
    void setTextureMatrix(u32 layer, const core::CMatrix4& matrix);

    void setAmbientColor(SColor color);
    void setDiffuseColor(SColor color);
    void setEmissiveColor(SColor color);
    void setSpecularColor(SColor color);
    void setShininess(f32 shininess);
    //! Point size and line width.
    void setThickness(f32 thickness);
    void setMaterialTypeParam(f32 param);
    void setMaterialTypeParam2(f32 param);
    //! Changes the low three bits of ZBufferFunc only.
    void setZBufferFunc(E_COMPARISON_FUNC func);
    E_COMPARISON_FUNC getZBufferFunc() const { return static_cast<E_COMPARISON_FUNC>(ZBufferFunc & 7); }

    //! Recomputes the stale parts of the hash and clears their dirty bits; nothing when none is stale.
    void updateHashValue() const;

    //! Equal hashes (refreshed first), equal values and layers with the same textures and matching matrices.
    bool operator==(const SMaterial& other) const;
    bool operator!=(const SMaterial& other) const { return !(*this == other); }

    //! Bit 0: the EMF_COLOR_MATERIAL request. Bits 1 to 11: render-state hash, 12 to 23: texture hash, 24 to 31: type
    //! and flags. A cache, hence mutable.
    mutable u32 HashValue = 1;
    E_MATERIAL_TYPE MaterialType = EMT_SOLID;
    SMaterialLayer TextureLayer[MATERIAL_MAX_TEXTURES];
    //! E_MATERIAL_FLAG bits; the default is Gouraud shading, lighting, colour material, depth test, depth writes and
    //! back-face culling.
    u32 Flags = 0x387;
    //! Depth comparison in the low three bits (E_COMPARISON_FUNC); the other bits are kept as they are.
    u32 ZBufferFunc = ECFN_LESSEQUAL;
    SColor AmbientColor = 0xFFFFFFFFu;
    SColor EmissiveColor = 0u;
    SColor SpecularColor = 0xFFFFFFFFu;
    f32 Shininess = 0.0f;
    f32 Thickness = 1.0f;
    f32 MaterialTypeParam = 0.0f;
    f32 MaterialTypeParam2 = 0.0f;
    //! Not used for drawing; copied, hashed and compared like the parameters.
    f32 ReservedWord1 = 0.0f;
    f32 ReservedWord2 = 0.0f;
    SColor DiffuseColor = 0xFFFFFFFFu;
    //! E_MATERIAL_DIRTY bits. A cache, hence mutable.
    mutable u32 DirtyMask = 0xFC;

private:
    //! Colour material is on when lighting is off, when it is requested, or when ambient and diffuse are equal.
    void applyColorMaterialRule();
};

} // namespace video
} // namespace irr
