// Base of the GL material renderers: the steps every renderer takes when a material is set (textures to their
// units, the basic states) and small helpers for the texture environment, which goes through the driver's shadow.
#pragma once

#include "engine/video/IMaterialRenderer.h"

#include <GLES/gl.h>

namespace irr
{
namespace video
{

class CCommonGLDriver;
class SMaterial;

class CCommonGLMaterialRenderer : public IMaterialRenderer
{
public:
    //! layers: texture layers bound to units (1 or 2); mask: the vertex streams read.
    CCommonGLMaterialRenderer(CCommonGLDriver* driver, u32 layers, u32 mask, bool transparent = false);

    //! Binds the layers, sends the basic states and, when the type changed or everything is reset, the renderer's
    //! own state.
    void onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool resetAllRenderstates,
                       IMaterialRendererServices* services) override;
    bool isTransparent() const override { return Transparent; }
    u32 getVertexAttributeMask() const override { return Mask; }

protected:
    virtual bool needsOwnState(const SMaterial& material, const SMaterial& lastMaterial, bool reset) const;
    virtual void setOwnState(const SMaterial& material) { (void)material; }

    //! Selects a texture unit through the driver's shadow.
    void unit(u32 index);
    //! Whether the second unit can be used.
    bool multitexture() const;
    void env(GLenum pname, GLint value);
    void envf(GLenum pname, GLfloat value);
    //! GL_COMBINE with the RGB function of two sources and the alpha function of one or two sources.
    void combine(GLint rgbFunction, GLint rgbSource0, GLint rgbSource1, GLint alphaFunction, GLint alphaSource0,
                 GLint alphaSource1 = 0);
    void blend(GLenum source, GLenum destination);
    void disableBlend();

    CCommonGLDriver* Driver;
    u32 Layers;
    u32 Mask;
    bool Transparent;
};

} // namespace video
} // namespace irr
