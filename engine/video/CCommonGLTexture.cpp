/*
 * Creates, fills and reads back GL textures made from a texture file, from an image or as an empty
 * render target. The constructors bind their texture directly on the active unit, so each
 * remembers the driver's binding first and restores it at the end. An image is converted to a
 * format GL takes, uploaded with its mipmaps and then dropped; lock makes a CPU image again when
 * none is held, and unlock sends it back unless the lock was read-only. Render targets draw into
 * the framebuffer already bound, and unbindRTT copies the result out. The free functions load the
 * file format and make GL use a new texture at once.
 */
#include "engine/video/CCommonGLTexture.h"

#include "engine/io/IReadFile.h"
#include "engine/os/Printer.h"
#include "engine/video/CCommonGLDriver.h"
#include "engine/video/CProcessBufferHeap.h"
#include "engine/video/IImage.h"
#include "engine/video/PVRTCDecoder.h"
#include "engine/video/SBtexLayout.h"
#include "platform/SFramebufferFunctions.h"

#include <GLES/glext.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace irr
{
namespace video
{

namespace
{
// Indexed by the engine's filter number, so the order must follow that enumeration.
constexpr GLint FilterMap[ETF_COUNT] = {GL_NEAREST,
                                        GL_LINEAR,
                                        GL_NEAREST_MIPMAP_NEAREST,
                                        GL_LINEAR_MIPMAP_NEAREST,
                                        GL_NEAREST_MIPMAP_LINEAR,
                                        GL_LINEAR_MIPMAP_LINEAR};
// The clamping modes share GL_CLAMP_TO_EDGE, the one clamping mode of GL ES 1.1.
constexpr GLint WrapModeMap[ETW_COUNT] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE,
                                          GL_MIRRORED_REPEAT_OES};
// Marks pixels whose red and blue are in the engine's order; toGLLayout replaces it with GL_RGBA
// whenever there are pixels to convert.
constexpr GLenum GLBGRA = GL_BGRA_EXT;

//! True when GL reported an error since the last check (the error is taken).
bool testGLError(SGLFunctions& gl)
{
    return gl.GetError() != GL_NO_ERROR;
}

//! Takes errors left over from earlier calls, so that a later check sees only its own.
void clearGLErrors(SGLFunctions& gl)
{
    // The limit keeps the loop finite should GL go on reporting errors, as it may without a usable
    // context.
    for (int i = 0; i < 16 && gl.GetError() != GL_NO_ERROR; ++i)
    {
    }
}

//! GL ES takes neither BGRA bytes nor A1R5G5B5 words: such pixels (count of them) are converted into scratch as
//! RGBA bytes or R5G5B5A1 words, and format becomes GL_RGBA. Other pixels are returned as they are.
const void* toGLLayout(const void* pixels, size_t count, GLenum& format, GLenum type, std::vector<u8>& scratch)
{
    // The result points either at the caller's pixels or into scratch, so scratch must stay alive
    // and unchanged until GL has read it.
    if (format != GLBGRA || !pixels)
        return pixels;
    format = GL_RGBA;
    if (type == GL_UNSIGNED_BYTE)
    {
        scratch.resize(count * 4);
        const u8* s = static_cast<const u8*>(pixels);
        u8* t = scratch.data();
        for (size_t i = 0; i < count; ++i, s += 4, t += 4)
        {
            // Bytes 10, 20, 30, 255 (blue, green, red, alpha) become 30, 20, 10, 255.
            t[0] = s[2];
            t[1] = s[1];
            t[2] = s[0];
            t[3] = s[3];
        }
        return scratch.data();
    }
    scratch.resize(count * 2);
    const u8* s = static_cast<const u8*>(pixels);
    u8* t = scratch.data();
    for (size_t i = 0; i < count; ++i, s += 2, t += 2)
    {
        const u16 argb = static_cast<u16>(s[0] | (s[1] << 8));
        // Alpha moves from the top bit to the bottom one and the colours move up by one: opaque
        // red 0xFC00 becomes 0xF801. The word is put together from bytes, low byte first, so the
        // source needs no alignment.
        const u16 rgba = static_cast<u16>(((argb & 0x7FFF) << 1) | (argb >> 15));
        t[0] = static_cast<u8>(rgba);
        t[1] = static_cast<u8>(rgba >> 8);
    }
    return scratch.data();
}

//! glTexImage2D of one level after toGLLayout.
void uploadLevel(SGLFunctions& gl, GLint level, GLenum internalFormat, s32 w, s32 h, GLenum format, GLenum type,
                 const void* pixels)
{
    std::vector<u8> scratch;
    const void* data = toGLLayout(pixels, static_cast<size_t>(w) * static_cast<size_t>(h), format, type, scratch);
    // GL ES wants the internal format to equal the pixel format, so it has to follow the change
    // made by toGLLayout.
    if (internalFormat == GLBGRA)
        internalFormat = GL_RGBA;
    gl.TexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(internalFormat), w, h, 0, format, type, data);
}

u32 nextPowerOfTwo(u32 v)
{
    u32 p = 1;
    // Gives 512 for both 300 and 512, and 1 for 0. The upper bound stops the shift from running
    // over to 0, which would never end the loop.
    while (p < v && p < 0x80000000u)
        p <<= 1;
    return p;
}

} // namespace

// --- Construction ------------------------------------------------------------------------------------------------

const ITexture* CCommonGLTexture::boundOnActiveUnit() const
{
    return Driver->getBoundTexture(Driver->getActiveTextureUnit());
}

void CCommonGLTexture::restoreDriverBinding(const ITexture* remembered)
{
    // The constructor bound its own texture behind the driver's back: make the driver's record true again.
    const u32 unit = Driver->getActiveTextureUnit();
    // Emptying the record first makes setting the remembered texture a change, so that it is not
    // passed over as already bound. With nothing remembered, 0 is bound in GL directly, since the
    // texture's own name may still be bound there.
    Driver->setTexture(unit, nullptr);
    if (remembered)
        Driver->setTexture(unit, remembered);
    else
        Driver->gl().BindTexture(GL_TEXTURE_2D, 0);
}

CCommonGLTexture::CCommonGLTexture(io::IReadFile* file, const c8* name, CCommonGLDriver* driver)
    : ITexture(name), Driver(driver)
{
    // Must be read before anything is bound, as it is what the last line restores.
    const ITexture* remembered = boundOnActiveUnit();
    setMinFilter(ETF_NEAREST);
    setMagFilter(ETF_NEAREST);
    setAnisotropy(1.0f);
    setWrapU(ETW_REPEAT);
    setWrapV(ETW_REPEAT);
    setHasMipMaps(Driver->getOption(EDO_TEXTURE_MIP_MAPS));

    c8 magic[8];
    // The test consumes eight bytes, so the loader goes on from just behind them. A null file, a
    // short read or another signature skips the load.
    if (file && file->read(magic, 8) == 8 && std::memcmp(magic, "BTEX", 4) == 0 &&
        std::memcmp(magic + 4, "pvr\0", 4) == 0)
    {
        u32 levelCount = 0;
        TextureName = loadPVRTexture(file, ImageSize, InternalFormat, PixelFormat, PixelType, levelCount, Driver, 8);
        // A filter that uses mipmaps makes a texture with a single larger level incomplete, and GL
        // then samples it as if texturing were off.
        if (levelCount < 2)
            setHasMipMaps(false);
    }
    TextureSize = ImageSize;
    if (TextureName)
    {
        setMagFilter(ETF_LINEAR);
        setMinFilter(hasMipMaps() ? ETF_LINEAR_MIPMAP_NEAREST : ETF_LINEAR);
        // Relies on loadPVRTexture leaving the new texture bound, because these calls act on the
        // bound texture.
        updateParameters();
        forceCommitToVRAM(Driver);
    }
    restoreDriverBinding(remembered);
}

CCommonGLTexture::CCommonGLTexture(IImage* image, const c8* name, CCommonGLDriver* driver)
    : ITexture(name), Driver(driver)
{
    const ITexture* remembered = boundOnActiveUnit();
    setAnisotropy(1.0f);
    if (!image)
        os::Printer::log("No image for OpenGL texture.", ELL_ERROR);
    else
    {
        ImageSize = image->getDimension();
        if (ImageSize.Width <= 0 || ImageSize.Height <= 0)
            os::Printer::log("Invalid size of image for OpenGL Texture.", ELL_ERROR);
        else
        {
            TextureSize = ImageSize;
            // Without support for other sizes both sides are rounded up on their own: 300 x 200
            // becomes 512 x 256. ImageSize keeps the original and the pixels are stretched to
            // TextureSize.
            if (!Driver->queryFeature(EVDF_TEXTURE_NPOT))
                TextureSize =
                    core::dimension2d<s32>(static_cast<s32>(nextPowerOfTwo(static_cast<u32>(ImageSize.Width))),
                                           static_cast<s32>(nextPowerOfTwo(static_cast<u32>(ImageSize.Height))));
            const ECOLOR_FORMAT format = getBestColorFormat(image->getColorFormat());
            if (TextureSize == ImageSize)
                Image = Driver->createImage(format, image);
            else
            {
                Image = Driver->createImage(format, TextureSize);
                if (Image)
                    image->copyToScaling(Image);
            }
        }
    }
    setHasMipMaps(Driver->getOption(EDO_TEXTURE_MIP_MAPS));
    if (Image)
    {
        // The name must exist before copyTexture binds it. If no image could be created, no name
        // is made and nothing is uploaded.
        Driver->gl().GenTextures(1, &TextureName);
        copyTexture(true);
        // The pixels live with GL from now on.
        Image->drop();
        // Cleared so that the destructor does not drop it a second time and getSize falls back to
        // TextureSize.
        Image = nullptr;
    }
    restoreDriverBinding(remembered);
}

// Makes an empty colour texture and, if asked, a depth texture of the same size. No framebuffer is
// created here; the target relies on the one bound at the time.
CCommonGLTexture::CCommonGLTexture(const core::dimension2d<s32>& size, const c8* name, CCommonGLDriver* driver,
                                   bool depth, bool unused)
    : ITexture(name), ImageSize(size), TextureSize(size), Driver(driver)
{
    (void)unused;
    const ITexture* remembered = boundOnActiveUnit();
    SGLFunctions& gl = Driver->gl();
    InternalFormat = GL_RGBA;
    PixelFormat = GL_RGBA;
    PixelType = GL_UNSIGNED_BYTE;
    OwnsDepthTexture = depth;
    setIsRenderTarget(true);

    if (depth)
    {
        gl.GenTextures(1, &DepthTextureName);
        gl.BindTexture(GL_TEXTURE_2D, DepthTextureName);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (Driver->hasPackedDepthStencil())
        {
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_STENCIL_OES, size.Width, size.Height, 0, GL_DEPTH_STENCIL_OES,
                          GL_UNSIGNED_INT_24_8_OES, nullptr);
            // Depth and stencil then share one texture. The clean-up code compares the two names
            // so that it is deleted once.
            StencilTextureName = DepthTextureName;
        }
        else
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24_OES, size.Width, size.Height, 0, 0x81A5,
                          GL_UNSIGNED_BYTE, nullptr);
    }
    setWrapU(ETW_CLAMP);
    setWrapV(ETW_CLAMP);

    gl.GenTextures(1, &TextureName);
    gl.BindTexture(GL_TEXTURE_2D, TextureName);
    gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormat), size.Width, size.Height, 0, PixelFormat,
                  PixelType, nullptr);
    gl.GetError();

    // The target draws into the framebuffer bound now and copies from it in unbindRTT; that framebuffer must be
    // complete.
    if (!checkFBOStatus(Driver))
    {
        std::printf("FBO=%u, Color=%u, Depth=%u, Stencil=%u\n", FrameBufferName, TextureName, DepthTextureName,
                    StencilTextureName);
        if (OwnsDepthTexture && DepthTextureName)
            gl.DeleteTextures(1, &DepthTextureName);
        if (StencilTextureName && StencilTextureName != DepthTextureName)
            gl.DeleteTextures(1, &StencilTextureName);
        // The names are zeroed after deletion, since GL may hand the same numbers to other
        // textures and the destructor would delete those. The colour texture is kept.
        FrameBufferName = 0;
        DepthTextureName = 0;
        StencilTextureName = 0;
    }
    restoreDriverBinding(remembered);
}

// Needs the driver to be alive still, with its context current, for the delete calls.
CCommonGLTexture::~CCommonGLTexture()
{
    SGLFunctions& gl = Driver->gl();
    if (OwnsDepthTexture && DepthTextureName)
        gl.DeleteTextures(1, &DepthTextureName);
    if (StencilTextureName && StencilTextureName != DepthTextureName)
        gl.DeleteTextures(1, &StencilTextureName);
    if (TextureName)
        gl.DeleteTextures(1, &TextureName);
    if (Image)
        Image->drop();
}

// --- Images ------------------------------------------------------------------------------------------------------

ECOLOR_FORMAT CCommonGLTexture::getBestColorFormat(ECOLOR_FORMAT format) const
{
    ECOLOR_FORMAT result = ECF_A8R8G8B8;
    switch (format)
    {
    // 16-bit sources stay at 16 bits unless 32 are asked for, and 32-bit sources stay at 32 unless
    // the 16-bit or speed option is set.
    case ECF_A1R5G5B5:
    case ECF_R5G6B5:
        result = Driver->getOption(EDO_TEXTURE_32_BIT) ? ECF_A8R8G8B8 : ECF_A1R5G5B5;
        break;
    case ECF_R8G8B8:
    case ECF_A8R8G8B8:
        result =
            Driver->getOption(EDO_TEXTURE_16_BIT) || Driver->getOption(EDO_TEXTURE_SPEED) ? ECF_A1R5G5B5 : ECF_A8R8G8B8;
        break;
    case ECF_A8:
        // Returns early so that the no-alpha option cannot turn an alpha-only image into a colour
        // format.
        return ECF_A8;
    default:
        break;
    }
    // Alpha is removed at the same depth: A1R5G5B5 becomes R5G6B5, and A8R8G8B8 becomes R8G8B8.
    if (Driver->getOption(EDO_TEXTURE_NO_ALPHA))
        result = result == ECF_A1R5G5B5 ? ECF_R5G6B5 : ECF_R8G8B8;
    return result;
}

void CCommonGLTexture::copyTexture(bool newTexture)
{
    SGLFunctions& gl = Driver->gl();
    // Binds behind the driver's back on the active unit; callers have to wrap the call in
    // boundOnActiveUnit and restoreDriverBinding.
    gl.BindTexture(GL_TEXTURE_2D, TextureName);
    if (!Image)
    {
        os::Printer::log("No image for OpenGL texture to upload", ELL_ERROR);
        return;
    }
    switch (Image->getColorFormat())
    {
    case ECF_A1R5G5B5:
        InternalFormat = GL_RGBA;
        PixelFormat = GLBGRA;
        PixelType = GL_UNSIGNED_SHORT_5_5_5_1;
        break;
    case ECF_R5G6B5:
        InternalFormat = GL_RGB;
        PixelFormat = GL_RGB;
        PixelType = GL_UNSIGNED_SHORT_5_6_5;
        break;
    case ECF_R8G8B8:
        InternalFormat = GL_RGB;
        PixelFormat = GL_RGB;
        PixelType = GL_UNSIGNED_BYTE;
        break;
    case ECF_A8R8G8B8:
        InternalFormat = GL_RGBA;
        PixelFormat = GLBGRA;
        PixelType = GL_UNSIGNED_BYTE;
        break;
    case ECF_A8:
        InternalFormat = GL_ALPHA;
        PixelFormat = GL_ALPHA;
        break;
    default:
        os::Printer::log("Unsupported texture format", ELL_ERROR);
        break;
    }

    const s32 w = Image->getDimension().Width;
    const s32 h = Image->getDimension().Height;
    void* pixels = Image->lock();
    // Rows are taken as tightly packed. With GL's default alignment of 4, a row of three R8G8B8
    // pixels (9 bytes) would be read as 12 and the picture would shear.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (newTexture)
    {
        // GL ES 1.1 here cannot make the levels itself, so they are scaled on the CPU.
        HardwareMipMaps = false;
        // The smaller levels are made first, while the image is held; they use the formats chosen
        // in the switch above.
        regenerateMipMapLevels();
        setMinFilter(hasMipMaps() ? ETF_LINEAR_MIPMAP_NEAREST : ETF_LINEAR);
        setMagFilter(ETF_LINEAR);
        uploadLevel(gl, 0, InternalFormat, w, h, PixelFormat, PixelType, pixels);
        updateParameters();
    }
    else
    {
        std::vector<u8> scratch;
        GLenum format = PixelFormat;
        const void* data = toGLLayout(pixels, static_cast<size_t>(w) * h, format, PixelType, scratch);
        // Writes into the storage made by the first upload, so the image must fit the size given
        // then.
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, PixelType, data);
    }
    forceCommitToVRAM(Driver);
    Image->unlock();
}

void CCommonGLTexture::regenerateMipMapLevels()
{
    // Needs the CPU image, which the image constructor drops after its upload.
    if (HardwareMipMaps || !hasMipMaps() || !Image)
        return;
    s32 w = Image->getDimension().Width;
    s32 h = Image->getDimension().Height;
    if (w <= 1 && h <= 1)
        return;
    SGLFunctions& gl = Driver->gl();
    // Sized for the full image, so it is large enough for each smaller level and is used again for
    // all of them.
    std::vector<u8> buffer(Image->getImageDataSizeInBytes());
    const ECOLOR_FORMAT format = Image->getColorFormat();
    const u32 bytesPerPixel = Image->getBytesPerPixel();
    GLint level = 0;
    while (w > 1 || h > 1)
    {
        // Each side halves, rounding down, and stops at 1: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1. GL
        // needs the chain to reach 1 x 1 before it counts the texture as complete.
        w = w > 1 ? w / 2 : w;
        h = h > 1 ? h / 2 : h;
        ++level;
        // Scales from the full image each time, so rounding errors do not build up from level to
        // level. The pitch leaves no padding, to match the unpack alignment of 1.
        Image->copyToScaling(buffer.data(), w, h, format, static_cast<u32>(w) * bytesPerPixel);
        uploadLevel(gl, level, InternalFormat, w, h, PixelFormat, PixelType, buffer.data());
    }
    updateParameters();
    forceCommitToVRAM(Driver);
    Image->unlock();
}

// --- Access ------------------------------------------------------------------------------------------------------

const core::dimension2d<s32>& CCommonGLTexture::getSize() const
{
    return Image ? Image->getDimension() : TextureSize;
}

ECOLOR_FORMAT CCommonGLTexture::getColorFormat() const
{
    // The reverse of the choice in copyTexture. Compressed internal formats match none of the
    // pairs and give ECF_UNKNOWN.
    if (InternalFormat == GL_RGB && PixelType == GL_UNSIGNED_SHORT_5_6_5)
        return ECF_R5G6B5;
    if (InternalFormat == GL_RGB && PixelType == GL_UNSIGNED_BYTE)
        return ECF_R8G8B8;
    if (InternalFormat == GL_RGBA && PixelType == GL_UNSIGNED_SHORT_5_5_5_1)
        return ECF_A1R5G5B5;
    if (InternalFormat == GL_RGBA && PixelType == GL_UNSIGNED_BYTE)
        return ECF_A8R8G8B8;
    if (InternalFormat == GL_ALPHA)
        return ECF_A8;
    return ECF_UNKNOWN;
}

u32 CCommonGLTexture::getPitch() const
{
    // 0 means that no CPU image is held at the moment.
    return Image ? Image->getPitch() : 0;
}

void* CCommonGLTexture::lock(bool readOnly)
{
    // The flag stays set until unlock, which then skips the upload.
    if (readOnly)
        ReadOnlyLock = true;
    if (!Image)
        Image = Driver->createImage(PixelFormat == GL_ALPHA ? ECF_A8 : ECF_A8R8G8B8, TextureSize);
    if (!Image)
        return nullptr;
    if (!isRenderTarget())
        return Image->lock();

    u8* pixels = static_cast<u8*>(Image->lock());
    if (!pixels)
        return nullptr;
    // GL's rows run from the bottom: a render target's rows are turned over so that row 0 is the top.
    const u32 pitch = Image->getPitch();
    const s32 rows = Image->getDimension().Height;
    u8* row = static_cast<u8*>(allocProcessBuffer(static_cast<s32>(pitch)));
    if (row)
    {
        // Swaps rows from the outside in. Of five rows, 0 and 4 change places, then 1 and 3, and
        // the middle row stays where it is.
        for (s32 i = 0; i < rows / 2; ++i)
        {
            u8* a = pixels + static_cast<size_t>(i) * pitch;
            u8* b = pixels + static_cast<size_t>(rows - 1 - i) * pitch;
            std::memcpy(row, a, pitch);
            std::memcpy(a, b, pitch);
            std::memcpy(b, row, pitch);
        }
        releaseProcessBuffer(row);
    }
    // Ends the lock used for turning the rows and takes a new one for the caller, so that a single
    // unlock balances it.
    Image->unlock();
    return Image->lock();
}

void CCommonGLTexture::unlock()
{
    if (!Image)
        return;
    Image->unlock();
    if (ReadOnlyLock)
    {
        ReadOnlyLock = false;
        return;
    }
    // The upload binds this texture on the active unit, so the driver's binding is saved around
    // it.
    const ITexture* remembered = boundOnActiveUnit();
    copyTexture(false);
    restoreDriverBinding(remembered);
    ReadOnlyLock = false;
}

// --- Sampler state and render targets --------------------------------------------------------------------------

void CCommonGLTexture::updateParameters()
{
    // Acts on the texture bound on the active unit, so this one must be bound. The flags are
    // cleared at the end; with another texture bound the changes would go to that one and be lost
    // here.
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
        // Capped at the driver's limit: 16 asked for with a limit of 8 sends 8.
        gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, Anisotropy < limit ? Anisotropy : limit);
    }
    // The LOD bias belongs to the texture unit's environment, which the driver sends (and shadows) on binding.
    clearSamplerDirtyFlags();
}

void CCommonGLTexture::bindRTT()
{
    const core::dimension2d<s32>& size = getSize();
    // Only the viewport changes. Drawing goes to the framebuffer bound now, starting at its lower
    // left corner, where unbindRTT copies from.
    Driver->gl().Viewport(0, 0, size.Width, size.Height);
}

void CCommonGLTexture::unbindRTT()
{
    // The copy is needed only when the target has no framebuffer of its own.
    if (FrameBufferName)
        return;
    SGLFunctions& gl = Driver->gl();
    const ITexture* remembered = boundOnActiveUnit();
    gl.BindTexture(GL_TEXTURE_2D, TextureName);
    const core::dimension2d<s32>& size = getSize();
    // Defines level 0 anew from the framebuffer's pixels; as GL_RGB the copy carries no alpha.
    gl.CopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, size.Width, size.Height, 0);
    // The driver's record of the unit's binding must stay true.
    restoreDriverBinding(remembered);
}

// --- Free functions ----------------------------------------------------------------------------------------------

GLuint loadPVRTexture(io::IReadFile* file, core::dimension2d<s32>& size, GLenum& internalFormat, GLenum& format,
                      GLenum& type, u32& levelCount, CCommonGLDriver* driver, u32 headerOffset)
{
    (void)headerOffset; // the file is read from where it stands to its end
    // Returns the new texture's name, still bound on the active unit, or 0 on failure. The output
    // values can be partly filled even then, so callers must go by the name.
    levelCount = 0;
    if (!file || !driver)
        return 0;
    const long remaining = file->getSize() - file->getPos();
    if (remaining < static_cast<long>(SBtexLayout::HeaderSize))
        return 0;
    std::vector<u8> buffer(static_cast<size_t>(remaining));
    // A short read counts as failure, so parse is given only a fully read buffer.
    if (file->read(buffer.data(), static_cast<u32>(remaining)) != static_cast<s32>(remaining))
        return 0;
    SBtexLayout layout;
    if (!layout.parse(buffer.data(), buffer.size()))
        return 0;

    const SBtexPixelType& info = *layout.PixelType;
    internalFormat = info.InternalFormat;
    // The table entry gives one format for each type; a file with alpha needs the RGBA variant,
    // with 2 bits a pixel for type 0x18 and 4 for the others.
    if (info.Compressed && layout.Alpha)
        internalFormat = info.Type == 0x18 ? GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG : GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG;
    format = info.Format;
    type = info.DataType;
    levelCount = static_cast<u32>(layout.Levels.size());
    // When GL cannot sample PVRTC itself, each level is decoded to RGBA on the CPU. internalFormat
    // still reports the compressed format to the caller.
    const bool softwarePVRTC = info.Compressed && !driver->hasPVRTCCompression();

    SGLFunctions& gl = driver->gl();
    // Errors left by earlier calls would otherwise be taken for a failure of this load.
    clearGLErrors(gl);
    GLuint name = 0;
    gl.GenTextures(1, &name);
    if (!name)
        return 0;
    gl.BindTexture(GL_TEXTURE_2D, name);
    if (testGLError(gl))
    {
        gl.DeleteTextures(1, &name);
        return 0;
    }
    GLint alignment = 4;
    // The setting is global to the context, so the old value is kept and put back below, after
    // success and failure alike.
    gl.GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    if (alignment != 1)
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // The size is that of the largest level; this needs a parsed layout with at least one level.
    size = core::dimension2d<s32>(static_cast<s32>(layout.Levels[0].Width), static_cast<s32>(layout.Levels[0].Height));
    bool failed = false;
    std::vector<u8> decoded;
    for (size_t level = 0; level < layout.Levels.size() && !failed; ++level)
    {
        const SBtexLevel& l = layout.Levels[level];
        const u8* data = buffer.data() + l.Offset;
        const GLint glLevel = static_cast<GLint>(level);
        const GLsizei w = static_cast<GLsizei>(l.Width), h = static_cast<GLsizei>(l.Height);
        if (softwarePVRTC)
        {
            // Four bytes a pixel, so an 8 x 8 level takes 256. The vector keeps its memory from
            // one level to the next.
            decoded.resize(static_cast<size_t>(l.Width) * l.Height * 4);
            if (!decodePVRTC(data, l.Size, l.Width, l.Height, info.Type == 0x18, layout.Alpha, decoded.data()))
            {
                failed = true;
                // Leaves the loop without returning, so that the alignment is restored and the
                // texture deleted below.
                break;
            }
            gl.TexImage2D(GL_TEXTURE_2D, glLevel, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, decoded.data());
        }
        else if (info.Compressed)
            gl.CompressedTexImage2D(GL_TEXTURE_2D, glLevel, internalFormat, w, h, 0, static_cast<GLsizei>(l.Size),
                                    data);
        else
            uploadLevel(gl, glLevel, internalFormat, w, h, format, type, data);
        if (testGLError(gl))
        {
            if (info.Compressed && w != h)
                os::Printer::log("glCompressedTexImage2D failed possibly because the texture is not square", ELL_ERROR);
            failed = true;
        }
    }

    if (alignment != 1)
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    if (failed)
    {
        // A zero size goes with the zero name, so that the caller does not keep measurements of a
        // texture that was deleted.
        size = core::dimension2d<s32>(0, 0);
        gl.DeleteTextures(1, &name);
        gl.BindTexture(GL_TEXTURE_2D, 0);
        return 0;
    }
    return name;
}

namespace
{

//! One GL switch that the invisible draw needs in a given position, and the position it was found in.
struct SSwitch
{
    // The capability's GL name. ClientState tells whether it is a client array, which GL switches
    // with a different pair of calls.
    GLenum Cap;
    bool ClientState;
    bool Wanted;
    GLboolean Was;

    void set(SGLFunctions& gl, bool on) const
    {
        if (ClientState)
            on ? gl.EnableClientState(Cap) : gl.DisableClientState(Cap);
        else
            on ? gl.Enable(Cap) : gl.Disable(Cap);
    }
};

} // namespace

// Draws one invisible point with the texture bound on the active unit, so that GL has to use it
// now and not at its first visible draw. It works on GL directly, past the driver's shadows, so
// each state it touches must be back in place at the end or those shadows would be wrong.
void forceCommitToVRAM(CCommonGLDriver* driver)
{
    SGLFunctions& gl = driver->gl();
    // Vertices and unit 0's coordinates only, texturing on, and a blend that keeps every pixel with no depth or
    // stencil test, so that no buffer changes.
    SSwitch switches[] = {{GL_COLOR_ARRAY, true, false, GL_FALSE},  {GL_NORMAL_ARRAY, true, false, GL_FALSE},
                          {GL_VERTEX_ARRAY, true, true, GL_FALSE},  {GL_TEXTURE_2D, false, true, GL_FALSE},
                          {GL_BLEND, false, true, GL_FALSE},        {GL_DEPTH_TEST, false, false, GL_FALSE},
                          {GL_STENCIL_TEST, false, false, GL_FALSE}};
    for (SSwitch& s : switches)
    {
        s.Was = gl.IsEnabled(s.Cap);
        // Only switches in the wrong position are changed. Was is kept for the same test at the
        // end: blending found off is turned on here and off again there.
        if ((s.Was != GL_FALSE) != s.Wanted)
            s.set(gl, s.Wanted);
    }
    GLint clientUnit = GL_TEXTURE0;
    gl.GetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientUnit);
    GLint units = 1;
    gl.GetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    u32 coordArraysOff = 0;
    // Notes in a bit mask which further units had their coordinate array on; units 1 and 3 give
    // binary 1010. Left on, they would make the draw read from the application's arrays. The bound
    // of 32 keeps the shift within the mask.
    for (GLint u = 1; u < units && u < 32; ++u)
    {
        gl.ClientActiveTexture(GL_TEXTURE0 + u);
        if (gl.IsEnabled(GL_TEXTURE_COORD_ARRAY))
        {
            gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
            coordArraysOff |= 1u << u;
        }
    }
    // Unit 0 stays selected from here until its pointer and array switch are restored; both act on
    // the client-active unit.
    gl.ClientActiveTexture(GL_TEXTURE0);
    const GLboolean coordArray = gl.IsEnabled(GL_TEXTURE_COORD_ARRAY);
    if (!coordArray)
        gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);

    // Client memory, not buffers, for the one point; the pointers as they were set.
    GLint arrayBuffer = 0, elementBuffer = 0, vertexBuffer = 0, coordBuffer = 0;
    // The current array buffer and the buffers behind the two pointers are separate states: a
    // pointer remembers the buffer that was bound when it was set. All three must be saved.
    gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    gl.GetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &vertexBuffer);
    gl.GetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &coordBuffer);
    // With a buffer bound, GL would take the address of the point as an offset into that buffer.
    if (arrayBuffer)
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    if (elementBuffer)
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLint vSize = 4, vType = GL_FLOAT, vStride = 0, tSize = 4, tType = GL_FLOAT, tStride = 0;
    GLvoid* vPointer = nullptr;
    GLvoid* tPointer = nullptr;
    gl.GetIntegerv(GL_VERTEX_ARRAY_SIZE, &vSize);
    gl.GetIntegerv(GL_VERTEX_ARRAY_TYPE, &vType);
    gl.GetIntegerv(GL_VERTEX_ARRAY_STRIDE, &vStride);
    gl.GetPointerv(GL_VERTEX_ARRAY_POINTER, &vPointer);
    gl.GetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &tSize);
    gl.GetIntegerv(GL_TEXTURE_COORD_ARRAY_TYPE, &tType);
    gl.GetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &tStride);
    gl.GetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &tPointer);
    GLint blendSource = GL_ONE, blendTarget = GL_ZERO;
    gl.GetIntegerv(GL_BLEND_SRC, &blendSource);
    gl.GetIntegerv(GL_BLEND_DST, &blendTarget);
    // Source times 0 plus destination times 1 leaves each pixel as it is.
    gl.BlendFunc(GL_ZERO, GL_ONE);

    // Serves as both position and texture coordinate. Two shorts are enough for the single vertex
    // drawn.
    static const GLshort point[2] = {0, 0};
    gl.VertexPointer(2, GL_SHORT, 0, point);
    gl.TexCoordPointer(2, GL_SHORT, 0, point);
    gl.DrawArrays(GL_POINTS, 0, 1);

    // Everything back as it was.
    gl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(vertexBuffer));
    gl.VertexPointer(vSize, static_cast<GLenum>(vType), vStride, vPointer);
    gl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(coordBuffer));
    gl.TexCoordPointer(tSize, static_cast<GLenum>(tType), tStride, tPointer);
    gl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    if (elementBuffer)
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
    // Skipped when the function found was already GL_ZERO, GL_ONE, as the draw then changed
    // nothing.
    if (!(blendSource == GL_ZERO && blendTarget == GL_ONE))
        gl.BlendFunc(static_cast<GLenum>(blendSource), static_cast<GLenum>(blendTarget));
    if (!coordArray)
        gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Turns on again just the arrays noted in the mask; the others were off to begin with.
    for (GLint u = 1; u < units && u < 32; ++u)
    {
        if (!(coordArraysOff & (1u << u)))
            continue;
        gl.ClientActiveTexture(GL_TEXTURE0 + u);
        gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Comes after the loops and pointer calls, as they all move or depend on the client-active
    // unit.
    gl.ClientActiveTexture(static_cast<GLenum>(clientUnit));
    for (const SSwitch& s : switches)
        if ((s.Was != GL_FALSE) != s.Wanted)
            s.set(gl, s.Was != GL_FALSE);
}

bool checkFBOStatus(CCommonGLDriver* driver)
{
    (void)driver;
    platform::SFramebufferFunctions& fbo = platform::framebufferOES();
    // Checks the framebuffer bound at the moment, whichever it is. If the functions are not
    // loaded, the status is not asked for and the result is false.
    if (fbo.loaded() && fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES)
        return true;
    os::Printer::log("FBO error", ELL_ERROR);
    return false;
}

} // namespace video
} // namespace irr
