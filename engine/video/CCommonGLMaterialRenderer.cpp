/*
 * Carries out the steps shared by the GL material renderers: onSetMaterial binds the textures,
 * sends the basic states and then calls the virtual setOwnState when needsOwnState agrees. Derived
 * renderers build their state from the small helpers, where environment values go through the
 * driver and blending goes straight to GL.
 */
#include "engine/video/CCommonGLMaterialRenderer.h"

#include "engine/video/CCommonGLDriver.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace video
{

CCommonGLMaterialRenderer::CCommonGLMaterialRenderer(CCommonGLDriver* driver, u32 layers, u32 mask, bool transparent)
    : Driver(driver), Layers(layers), Mask(mask), Transparent(transparent)
{
}

void CCommonGLMaterialRenderer::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial, bool reset,
                                              IMaterialRendererServices* services)
{
    (void)services;
    Driver->disableTextures(Layers);
    if (Layers > 1)
        Driver->setTexture(1, material.TextureLayer[1].Texture);
    // Layer 0 comes last; several setOwnState overrides, SOLID among them, send environment values
    // without selecting a unit and so act on whichever unit is selected by then.
    Driver->setTexture(0, material.TextureLayer[0].Texture);
    Driver->setBasicRenderStates(material, lastMaterial, reset);
    if (needsOwnState(material, lastMaterial, reset))
        setOwnState(material);
}

bool CCommonGLMaterialRenderer::needsOwnState(const SMaterial& material, const SMaterial& lastMaterial,
                                              bool reset) const
{
    // Compares the type only, so a renderer whose state depends on another material field must
    // override this.
    return reset || material.MaterialType != lastMaterial.MaterialType;
}

void CCommonGLMaterialRenderer::unit(u32 index)
{
    Driver->selectTextureUnit(index);
}

bool CCommonGLMaterialRenderer::multitexture() const
{
    return Driver->queryFeature(EVDF_MULTITEXTURE) && Driver->getTextureUnitCount() > 1;
}

void CCommonGLMaterialRenderer::env(GLenum pname, GLint value)
{
    Driver->setTexEnvi(pname, value);
}

void CCommonGLMaterialRenderer::envf(GLenum pname, GLfloat value)
{
    Driver->setTexEnvf(pname, value);
}

void CCommonGLMaterialRenderer::combine(GLint rgbFunction, GLint rgbSource0, GLint rgbSource1, GLint alphaFunction,
                                        GLint alphaSource0, GLint alphaSource1)
{
    env(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    env(GL_COMBINE_RGB, rgbFunction);
    env(GL_SRC0_RGB, rgbSource0);
    env(GL_SRC1_RGB, rgbSource1);
    env(GL_COMBINE_ALPHA, alphaFunction);
    env(GL_SRC0_ALPHA, alphaSource0);
    // A source of 0 leaves GL_SRC1_ALPHA as it stands, which suits GL_REPLACE because it reads
    // source 0 alone.
    if (alphaSource1)
        env(GL_SRC1_ALPHA, alphaSource1);
}

void CCommonGLMaterialRenderer::blend(GLenum source, GLenum destination)
{
    Driver->gl().BlendFunc(source, destination);
    Driver->gl().Enable(GL_BLEND);
}

void CCommonGLMaterialRenderer::disableBlend()
{
    Driver->gl().Disable(GL_BLEND);
}

} // namespace video
} // namespace irr
