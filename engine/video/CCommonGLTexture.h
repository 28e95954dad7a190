// The texture object of the OpenGL ES drivers: one GL texture name with its size, formats and sampler state, made
// from an image, from a "BTEX" file of GPU-ready levels (raw or PVRTC), or empty as a render target.
#pragma once

#include "engine/video/ITexture.h"

#include <GLES/gl.h>

namespace irr
{
namespace io
{
class IReadFile;
}

namespace video
{

class CCommonGLDriver;
class IImage;

class CCommonGLTexture : public ITexture
{
public:
    //! A texture from a "BTEX" file positioned at its magic; invalid when the file is refused.
    CCommonGLTexture(io::IReadFile* file, const c8* name, CCommonGLDriver* driver);
    //! A texture from an image: scaled up to powers of two when the driver needs them, in the format
    //! getBestColorFormat chooses. The pixels are not kept after the upload.
    CCommonGLTexture(IImage* image, const c8* name, CCommonGLDriver* driver);
    //! An empty render target of size; unbindRTT copies what was drawn from the framebuffer into it.
    CCommonGLTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver, bool depth,
                     bool unused);
    ~CCommonGLTexture() override;

    CCommonGLTexture(const CCommonGLTexture&) = delete;
    CCommonGLTexture& operator=(const CCommonGLTexture&) = delete;

    //! The pixels of level 0 (made on the first lock); a read-only lock is not sent back on unlock.
    void* lock(bool readOnly = false) override;
    //! Sends the pixels again unless the lock was read-only.
    void unlock() override;
    const core::dimension2d<s32>& getOriginalSize() const override { return ImageSize; }
    const core::dimension2d<s32>& getSize() const override;
    E_DRIVER_TYPE getDriverType() const override { return EDT_COMMON_GL; }
    ECOLOR_FORMAT getColorFormat() const override;
    u32 getPitch() const override;
    //! Uploads levels 1 and up scaled from the kept image (mip-mapped image textures only).
    void regenerateMipMapLevels() override;

    GLuint getOpenGLTextureName() const { return TextureName; }
    bool isValid() const { return TextureName != 0; }
    //! Drawing into the target begins: the viewport becomes the texture's size.
    void bindRTT();
    //! Drawing into the target ends: without a frame buffer of its own the framebuffer's lower-left region of the
    //! texture's size becomes its level 0.
    void unbindRTT();
    //! Sends the sampler values marked dirty; the texture must be bound.
    void updateParameters();

    GLenum getInternalFormat() const { return InternalFormat; }
    GLenum getPixelFormat() const { return PixelFormat; }
    GLenum getPixelType() const { return PixelType; }
    //! The format a texture made from an image of format gets, under the driver's texture options.
    ECOLOR_FORMAT getBestColorFormat(ECOLOR_FORMAT format) const;

protected:
    //! Binds the texture and sends Image into level 0 (a new texture also gets its levels and filters).
    void copyTexture(bool newTexture);
    //! The texture bound on the driver's active unit when the constructor began, restored at its end.
    void restoreDriverBinding(const ITexture* remembered);
    const ITexture* boundOnActiveUnit() const;

    core::dimension2d<s32> ImageSize;
    //! The size of level 0 in GL (ImageSize, or an image's size rounded up to powers of two).
    core::dimension2d<s32> TextureSize;
    CCommonGLDriver* Driver;
    IImage* Image = nullptr;
    GLuint TextureName = 0;
    GLenum InternalFormat = GL_RGBA;
    GLenum PixelFormat = 0x80E1; // GL_BGRA
    GLenum PixelType = GL_UNSIGNED_BYTE;
    GLuint FrameBufferName = 0;
    GLuint DepthTextureName = 0;
    GLuint StencilTextureName = 0;
    bool HardwareMipMaps = false;
    bool OwnsDepthTexture = false;
    bool ReadOnlyLock = false;
};

//! Uploads the levels of a "BTEX" file from its current position (just past the magic and kind, headerOffset bytes
//! into the file) into a new GL texture and returns its name, or 0 when the file is refused or an upload fails.
//! PVRTC levels are decoded to RGBA8888 in software when the driver lacks compressed PVRTC support; the formats
//! reported are still those of the file.
GLuint loadPVRTexture(io::IReadFile* file, core::dimension2d<s32>& size, GLenum& internalFormat, GLenum& format,
                      GLenum& type, u32& levelCount, CCommonGLDriver* driver, u32 headerOffset);

//! Makes GL upload the bound texture now by drawing one point with it that changes no pixel; GL state is restored.
void forceCommitToVRAM(CCommonGLDriver* driver);

//! Whether the bound framebuffer is complete; logs "FBO error" when it is not.
bool checkFBOStatus(CCommonGLDriver* driver);

} // namespace video
} // namespace irr
