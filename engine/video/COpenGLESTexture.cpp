/*
 * Passes construction from a file, an image or a bare size on to the common GL texture. What it
 * adds is the driver type, the same value that COpenGLESDriver reports for itself.
 */
#include "engine/video/COpenGLESTexture.h"

namespace irr
{
namespace video
{

COpenGLESTexture::COpenGLESTexture(io::IReadFile* file, const c8* name, CCommonGLDriver* driver)
    : CCommonGLTexture(file, name, driver)
{
}

COpenGLESTexture::COpenGLESTexture(IImage* image, const c8* name, CCommonGLDriver* driver)
    : CCommonGLTexture(image, name, driver)
{
}

COpenGLESTexture::COpenGLESTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver,
                                   bool depth)
    : CCommonGLTexture(size, name, driver, depth, false)
{
}

E_DRIVER_TYPE COpenGLESTexture::getDriverType() const
{
    return EDT_OGLES1_TEXTURES;
}

} // namespace video
} // namespace irr
