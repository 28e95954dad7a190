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
    COpenGLESTexture(io::IReadFile* file, const c8* name, CCommonGLDriver* driver);
    COpenGLESTexture(IImage* image, const c8* name, CCommonGLDriver* driver);
    //! A render target; depth asks for a depth texture beside the colour one.
    COpenGLESTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver, bool depth);
    E_DRIVER_TYPE getDriverType() const override;
};

} // namespace video
} // namespace irr
