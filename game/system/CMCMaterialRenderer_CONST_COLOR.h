// The game's own material type "MC_EMT_CONST_COLOR": every pixel of a primitive in the material's ambient colour,
// whatever the vertex colours and textures say. Registered after the driver's built-in renderers (type 27).
#pragma once

#include "engine/video/CCommonGLMaterialRenderer.h"

class CMCMaterialRenderer_CONST_COLOR : public irr::video::CCommonGLMaterialRenderer
{
public:
    explicit CMCMaterialRenderer_CONST_COLOR(irr::video::CCommonGLDriver* driver);
    ~CMCMaterialRenderer_CONST_COLOR() override;

    void onSetMaterial(const irr::video::SMaterial& material, const irr::video::SMaterial& lastMaterial,
                       bool resetAllRenderstates, irr::video::IMaterialRendererServices* services) override;
    void onUnsetMaterial() override;

private:
    //! A 1 x 1 white texture: the texture environment only combines on a unit with a complete texture.
    GLuint whiteTexture();

    GLuint m_whiteTexture = 0;
};
