// The built-in GL material renderers, one small class a material type family on CCommonGLMaterialRenderer. Each
// sets and unsets its texture-environment, blending and alpha-test state; CCommonGLDriver shadows the environment.
#pragma once

#include "engine/video/CCommonGLMaterialRenderer.h"

namespace irr
{
namespace video
{

class CCommonGLMaterialRenderer_SOLID : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_SOLID(CCommonGLDriver* d) : CCommonGLMaterialRenderer(d, 1, 0x15) {}

protected:
    void setOwnState(const SMaterial& material) override;
};

//! Layer 1 over layer 0 by the vertex alpha; the decal form blends by layer 1's alpha.
class CCommonGLMaterialRenderer_SOLID_2_LAYER : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_SOLID_2_LAYER(CCommonGLDriver* d, bool decal = false)
        : CCommonGLMaterialRenderer(d, 2, 0x35), Decal(decal)
    {
    }
    void onUnsetMaterial() override;

protected:
    void setOwnState(const SMaterial& material) override;
    bool Decal;
};

class CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL : public CCommonGLMaterialRenderer_SOLID_2_LAYER
{
public:
    explicit CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL(CCommonGLDriver* d)
        : CCommonGLMaterialRenderer_SOLID_2_LAYER(d, true)
    {
    }
};

//! One object serves the seven lightmap types: the type chooses the combine function and the colour scale.
class CCommonGLMaterialRenderer_LIGHTMAP : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_LIGHTMAP(CCommonGLDriver* d) : CCommonGLMaterialRenderer(d, 2, 0x35) {}
    void onUnsetMaterial() override;

protected:
    void setOwnState(const SMaterial& material) override;
};

class CCommonGLMaterialRenderer_DETAIL_MAP : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_DETAIL_MAP(CCommonGLDriver* d) : CCommonGLMaterialRenderer(d, 2, 0x35) {}
    void onUnsetMaterial() override;

protected:
    void setOwnState(const SMaterial& material) override;
};

class CCommonGLMaterialRenderer_SPHERE_MAP : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_SPHERE_MAP(CCommonGLDriver* d) : CCommonGLMaterialRenderer(d, 1, 0x17) {}
    void onUnsetMaterial() override;

protected:
    void setOwnState(const SMaterial& material) override;
};

//! Layer 1 added as a sphere-mapped reflection; the transparent form also blends additively.
class CCommonGLMaterialRenderer_REFLECTION_2_LAYER : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_REFLECTION_2_LAYER(CCommonGLDriver* d, bool transparent = false)
        : CCommonGLMaterialRenderer(d, 2, 0x37, transparent)
    {
    }
    void onUnsetMaterial() override;

protected:
    void setOwnState(const SMaterial& material) override;
};

class CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER : public CCommonGLMaterialRenderer_REFLECTION_2_LAYER
{
public:
    explicit CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER(CCommonGLDriver* d)
        : CCommonGLMaterialRenderer_REFLECTION_2_LAYER(d, true)
    {
    }
};

class CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR(CCommonGLDriver* d)
        : CCommonGLMaterialRenderer(d, 1, 0x15, true)
    {
    }
    void onUnsetMaterial() override { disableBlend(); }

protected:
    void setOwnState(const SMaterial& material) override;
};

class CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL(CCommonGLDriver* d)
        : CCommonGLMaterialRenderer(d, 1, 0x15, true)
    {
    }
    void onUnsetMaterial() override { disableBlend(); }

protected:
    bool needsOwnState(const SMaterial& material, const SMaterial& lastMaterial, bool reset) const override;
    void setOwnState(const SMaterial& material) override;
};

//! Cuts by alpha test and keeps writing depth, so it is not transparent.
class CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF(CCommonGLDriver* d)
        : CCommonGLMaterialRenderer(d, 1, 0x15)
    {
    }
    void onUnsetMaterial() override;

protected:
    void setOwnState(const SMaterial& material) override;
};

class CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA(CCommonGLDriver* d)
        : CCommonGLMaterialRenderer(d, 1, 0x15, true)
    {
    }
    void onUnsetMaterial() override;

protected:
    void setOwnState(const SMaterial& material) override;
};

class CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA(CCommonGLDriver* d)
        : CCommonGLMaterialRenderer(d, 1, 0x15, true)
    {
    }
    void onUnsetMaterial() override { disableBlend(); }

protected:
    void setOwnState(const SMaterial& material) override;
};

//! The blend factors and colour scale packed into the material's first parameter, set on every call.
class CCommonGLMaterialRenderer_ONETEXTURE_BLEND : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_ONETEXTURE_BLEND(CCommonGLDriver* d) : CCommonGLMaterialRenderer(d, 1, 0x15) {}
    void onUnsetMaterial() override;

protected:
    bool needsOwnState(const SMaterial&, const SMaterial&, bool) const override { return true; }
    void setOwnState(const SMaterial& material) override;
};

//! The 2D layer's blending by vertex alpha, texture alpha or both.
class CCommonGLMaterialRenderer_2D_ALPHA : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_2D_ALPHA(CCommonGLDriver* d) : CCommonGLMaterialRenderer(d, 1, 0x15, true) {}
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;
};

//! Normal and parallax maps: nothing is set and a warning says so.
class CCommonGLMaterialRenderer_UNSUPPORTED : public CCommonGLMaterialRenderer
{
public:
    explicit CCommonGLMaterialRenderer_UNSUPPORTED(CCommonGLDriver* d) : CCommonGLMaterialRenderer(d, 1, 0) {}
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    s32 getRenderCapability() const override { return 1; }
};

} // namespace video
} // namespace irr
