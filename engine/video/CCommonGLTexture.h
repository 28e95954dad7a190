// A GL texture made from an image: the texture object the driver binds, with its sampler state sent while bound.
// Images of any format are uploaded as 32-bit RGBA at their own size, level 0 only; a render target is filled by
// copying from the framebuffer.
#pragma once

#include "engine/video/ITexture.h"

#include <GLES/gl.h>

namespace irr
{
namespace video
{

class CCommonGLDriver;
class IImage;

class CCommonGLTexture : public ITexture
{
public:
    //! Uploads image (which the texture keeps for lock); the GL binding of the active unit is left as it was.
    CCommonGLTexture(IImage* image, const c8* name, CCommonGLDriver* driver);
    //! An empty render target of size: drawing goes to the framebuffer's lower-left corner, and unbindRTT copies
    //! it into the texture.
    CCommonGLTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver);
    ~CCommonGLTexture() override;

    void* lock(bool readOnly = false) override;
    //! Sends the pixels again unless the lock was read-only.
    void unlock() override;
    const core::dimension2d<s32>& getOriginalSize() const override { return ImageSize; }
    const core::dimension2d<s32>& getSize() const override { return ImageSize; }
    E_DRIVER_TYPE getDriverType() const override { return EDT_COMMON_GL; }
    ECOLOR_FORMAT getColorFormat() const override { return ECF_A8R8G8B8; }
    u32 getPitch() const override;
    //! Mip maps are not made: the game switches them off at start-up.
    void regenerateMipMapLevels() override {}

    GLuint getOpenGLTextureName() const { return TextureName; }
    //! Drawing into the target begins: the viewport becomes the texture's size.
    void bindRTT();
    //! Drawing into the target ends: the framebuffer's lower-left region of the texture's size becomes its pixels.
    void unbindRTT();
    //! Sends the sampler values marked dirty; the texture must be bound.
    void updateParameters();
    bool isValid() const { return TextureName != 0; }

protected:
    void upload();

    CCommonGLDriver* Driver;
    IImage* Image = nullptr;
    core::dimension2d<s32> ImageSize;
    GLuint TextureName = 0;
    bool ReadOnlyLock = false;
};

} // namespace video
} // namespace irr
