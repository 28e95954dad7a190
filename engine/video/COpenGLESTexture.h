// The textures of the OpenGL ES 1.1 driver: GL textures that carry that driver's kind.
#pragma once

#include "engine/video/CCommonGLTexture.h"

namespace irr
{
namespace video
{

class COpenGLESTexture : public CCommonGLTexture
{
public:
    COpenGLESTexture(IImage* image, const c8* name, CCommonGLDriver* driver);
    COpenGLESTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver);
    E_DRIVER_TYPE getDriverType() const override;
};

} // namespace video
} // namespace irr
