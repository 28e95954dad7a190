#include "game/system/CMCMaterialRenderer_CONST_COLOR.h"

#include "engine/video/CCommonGLDriver.h"
#include "engine/video/SMaterial.h"

CMCMaterialRenderer_CONST_COLOR::CMCMaterialRenderer_CONST_COLOR(irr::video::CCommonGLDriver* driver)
    : CCommonGLMaterialRenderer(driver, 0, 1)
{
    setDebugName("CMCMaterialRenderer_CONST_COLOR");
}

CMCMaterialRenderer_CONST_COLOR::~CMCMaterialRenderer_CONST_COLOR()
{
    if (m_whiteTexture)
        Driver->gl().DeleteTextures(1, &m_whiteTexture);
}

GLuint CMCMaterialRenderer_CONST_COLOR::whiteTexture()
{
    if (!m_whiteTexture)
    {
        static const GLubyte white[4] = {255, 255, 255, 255};
        irr::video::SGLFunctions& gl = Driver->gl();
        gl.GenTextures(1, &m_whiteTexture);
        gl.BindTexture(GL_TEXTURE_2D, m_whiteTexture);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    return m_whiteTexture;
}

void CMCMaterialRenderer_CONST_COLOR::onSetMaterial(const irr::video::SMaterial& material,
                                                    const irr::video::SMaterial& lastMaterial, bool reset,
                                                    irr::video::IMaterialRendererServices* services)
{
    (void)services;
    Driver->disableTextures(0);
    Driver->setBasicRenderStates(material, lastMaterial, reset);
    // Unit 0 (active after the basic states) combines only with a complete texture bound; the driver's shadow keeps
    // the unit empty, so the next texture set on it is bound again.
    irr::video::SGLFunctions& gl = Driver->gl();
    gl.BindTexture(GL_TEXTURE_2D, whiteTexture());
    gl.Enable(GL_TEXTURE_2D);
    // The colour is sent whenever it may differ from the one GL holds: a second material of this type with another
    // colour must not draw in the first one's.
    const bool sameType = lastMaterial.MaterialType == material.MaterialType;
    if (sameType && !reset && lastMaterial.AmbientColor == material.AmbientColor)
        return;

    const irr::video::SColor colour = material.AmbientColor;
    const GLfloat constant[4] = {colour.getRed() / 255.0f, colour.getGreen() / 255.0f, colour.getBlue() / 255.0f, 1.0f};
    gl.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    if (sameType && !reset)
        return;

    env(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    env(GL_COMBINE_RGB, GL_REPLACE);
    env(GL_SRC0_RGB, GL_CONSTANT);
    env(GL_OPERAND0_RGB, GL_SRC_COLOR);
    env(GL_COMBINE_ALPHA, GL_REPLACE);
    env(GL_SRC0_ALPHA, GL_CONSTANT);
    env(GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void CMCMaterialRenderer_CONST_COLOR::onUnsetMaterial()
{
    combine(GL_MODULATE, GL_TEXTURE, GL_PREVIOUS, GL_MODULATE, GL_TEXTURE, GL_PREVIOUS);
    disableBlend();
    // What the shadow says of unit 0: no texture, texturing off.
    unit(0);
    Driver->gl().BindTexture(GL_TEXTURE_2D, 0);
    Driver->gl().Disable(GL_TEXTURE_2D);
}
