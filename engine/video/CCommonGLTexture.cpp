#include "engine/video/CCommonGLTexture.h"

#include "engine/video/CCommonGLDriver.h"
#include "engine/video/CProcessBufferHeap.h"
#include "engine/video/IImage.h"

#include <cstring>

namespace irr
{
namespace video
{

namespace
{
constexpr GLint FilterMap[ETF_COUNT] = {GL_NEAREST,
                                        GL_LINEAR,
                                        GL_NEAREST_MIPMAP_NEAREST,
                                        GL_LINEAR_MIPMAP_NEAREST,
                                        GL_NEAREST_MIPMAP_LINEAR,
                                        GL_LINEAR_MIPMAP_LINEAR};
constexpr GLint WrapModeMap[ETW_COUNT] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_REPEAT};
} // namespace

CCommonGLTexture::CCommonGLTexture(IImage* image, const c8* name, CCommonGLDriver* driver)
    : ITexture(name), Driver(driver)
{
    if (!image)
        return;
    Image = image;
    Image->grab();
    ImageSize = image->getDimension();
    Driver->gl().GenTextures(1, &TextureName);
    upload();
}

CCommonGLTexture::CCommonGLTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver)
    : ITexture(name), Driver(driver), ImageSize(size)
{
    SGLFunctions& gl = Driver->gl();
    gl.GenTextures(1, &TextureName);
    if (!TextureName)
        return;
    GLint previous = 0;
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    gl.BindTexture(GL_TEXTURE_2D, TextureName);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, size.Width, size.Height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    setIsRenderTarget(true);
    updateParameters();
    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

void CCommonGLTexture::bindRTT()
{
    Driver->gl().Viewport(0, 0, ImageSize.Width, ImageSize.Height);
}

void CCommonGLTexture::unbindRTT()
{
    SGLFunctions& gl = Driver->gl();
    // The driver's shadow of bound textures must stay true: the unit's binding is put back afterwards.
    GLint previous = 0;
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    gl.BindTexture(GL_TEXTURE_2D, TextureName);
    gl.CopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, ImageSize.Width, ImageSize.Height, 0);
    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

CCommonGLTexture::~CCommonGLTexture()
{
    if (TextureName)
        Driver->gl().DeleteTextures(1, &TextureName);
    if (Image)
        Image->drop();
}

void CCommonGLTexture::upload()
{
    if (!TextureName || !Image)
        return;
    SGLFunctions& gl = Driver->gl();
    const s32 w = ImageSize.Width;
    const s32 h = ImageSize.Height;
    u8* rgba = static_cast<u8*>(allocProcessBuffer(w * h * 4));
    if (!rgba)
        return;
    // SColor keeps red in its lowest byte, so its word in memory is already R, G, B, A.
    for (s32 y = 0; y < h; ++y)
    {
        for (s32 x = 0; x < w; ++x)
        {
            const u32 word = Image->getPixel(x, y).color;
            std::memcpy(rgba + (static_cast<size_t>(y) * w + x) * 4, &word, 4);
        }
    }
    GLint previous = 0;
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    gl.BindTexture(GL_TEXTURE_2D, TextureName);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    MinFilter = ETF_LINEAR;
    MagFilter = ETF_LINEAR;
    DirtyFlags |= ETDF_SAMPLER;
    updateParameters();
    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    releaseProcessBuffer(rgba);
}

void* CCommonGLTexture::lock(bool readOnly)
{
    ReadOnlyLock = ReadOnlyLock || readOnly;
    return Image ? Image->lock() : nullptr;
}

void CCommonGLTexture::unlock()
{
    if (!Image)
        return;
    Image->unlock();
    if (!ReadOnlyLock)
        upload();
    ReadOnlyLock = false;
}

u32 CCommonGLTexture::getPitch() const
{
    return Image ? Image->getPitch() : 0;
}

void CCommonGLTexture::updateParameters()
{
    SGLFunctions& gl = Driver->gl();
    const u32 dirty = getDirtyFlags();
    if (dirty & ETDF_MIN_FILTER)
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterMap[MinFilter]);
    if (dirty & ETDF_MAG_FILTER)
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterMap[MagFilter]);
    if (dirty & ETDF_WRAP_U)
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapModeMap[WrapU]);
    if (dirty & ETDF_WRAP_V)
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapModeMap[WrapV]);
    if ((dirty & ETDF_ANISOTROPY) && Driver->hasAnisotropicFilter())
    {
        const f32 limit = Driver->getAnisotropyLimit();
        gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, Anisotropy < limit ? Anisotropy : limit);
    }
    clearSamplerDirtyFlags();
}

} // namespace video
} // namespace irr
