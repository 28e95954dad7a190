/*
 * Implements a video driver that renders nothing but does the bookkeeping that real drivers build
 * on: textures, image loaders and writers, material renderers, lights, frame counters and hardware
 * buffer links. Convenience calls funnel into a few basic ones, such as draw3DLine, draw2DLine and
 * drawVertexPrimitiveList, which a concrete driver replaces. A mesh buffer is drawn through a
 * hardware link if getBufferLink yields one, and from main memory otherwise. Counters are reset by
 * beginScene and handed to FPSCounter by endScene, which also ages the links. Loaders, writers and
 * renderers are grabbed when stored and dropped on teardown.
 */
#include "engine/video/CNullDriver.h"

#include "engine/CIrrFactory.h"
#include "engine/core/aabbox3d.h"
#include "engine/core/irrAllocator.h"
#include "engine/core/plane3d.h"
#include "engine/core/triangle3d.h"
#include "engine/io/CAttributes.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IWriteFile.h"
#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/CMeshManipulator.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/video/CImage.h"
#include "engine/video/CNullMaterialRenderer.h"
#include "engine/video/CTextureManager.h"
#include "engine/video/IImageLoader.h"
#include "engine/video/IImageWriter.h"
#include "engine/video/IMaterialRenderer.h"
#include "engine/video/ITexture.h"
#include "engine/video/ImageLoaders.h"
#include "engine/video/SMaterial.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace irr
{
namespace video
{

namespace
{

// A - b on the 32-bit circle, so that extreme coordinates wrap instead of overflowing.
s32 wrapSub(s32 a, s32 b)
{
    // Signed overflow is undefined in C++, while unsigned arithmetic wraps modulo 2^32. So
    // -2147483648 minus 1 gives 2147483647.
    return static_cast<s32>(static_cast<u32>(a) - static_cast<u32>(b));
}

// The matching sum: 2147483647 plus 1 gives -2147483648. The glyph position and the polygon
// corners are computed with it.
s32 wrapAdd(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b));
}

// Truncation toward zero, held inside the s32 range (a huge radius must not make the conversion undefined).
s32 truncToS32(f64 value)
{
    // The negated comparison is also true for NaN, which becomes 0, while values at or below the
    // lower limit become the smallest s32. That number is written as a difference because
    // 2147483648 does not fit an int literal.
    if (!(value > -2147483648.0))
        return value != value ? 0 : -0x7FFFFFFF - 1;
    if (value >= 2147483647.0)
        return 0x7FFFFFFF;
    return static_cast<s32>(value);
}

// lerp(a, b, t) = a + clamp(t, 0, 1) * (b - a) per channel.
SColor lerpColor(const SColor& a, const SColor& b, f32 t)
{
    // The receiver is the colour reached at t = 1 and the argument the one at t = 0. Swapping the
    // two would reverse the blend.
    return b.getInterpolated(a, t);
}

// The share of a side that is cut away: 30 of 120 gives 0.25. A side of zero length gives 0
// instead of a division by zero.
f32 edgeFraction(s32 cut, s32 length)
{
    return length > 0 ? static_cast<f32>(cut) / static_cast<f32>(length) : 0.0f;
}

// A whole file as zero-terminated text, from its start. Empty (no text) for a null or empty file.
void readWholeFile(io::IReadFile* file, core::array<c8>& text)
{
    text.clear();
    if (!file || file->getSize() <= 0)
        return;
    const u32 size = static_cast<u32>(file->getSize());
    // One byte more than the file holds, for the terminating zero.
    text.set_used(size + 1);
    file->seek(0);
    const s32 got = file->read(text.pointer(), size);
    // The zero goes behind the bytes that really arrived, so a short read leaves no stale tail in
    // the text. A failed read gives an empty string, which textOf still reports as a text and not
    // as null.
    text[got > 0 ? static_cast<u32>(got) : 0u] = 0;
}

// Null stands for "no program" here, as opposed to a program with empty text. The pointer leads
// into the array, so the array must stay alive and unchanged while it is in use.
const c8* textOf(core::array<c8>& text)
{
    return text.empty() ? nullptr : text.pointer();
}

// Both texture pixel layouts that the colour-key and normal-map operations accept, in their own words.
struct SPixels
{
    u8* Data;
    // Bytes from one row start to the next. It may exceed the width times the pixel size, so rows
    // must be stepped by this value.
    u32 Pitch;
    s32 Width;
    s32 Height;
    // True for A8R8G8B8 with four bytes per pixel, false for A1R5G5B5 with two.
    bool Is32Bit;

    // A 16-bit pixel comes back in the low half of the result. The bytes are copied with memcpy,
    // so no alignment is needed. Coordinates are not checked, which leaves the range to the
    // caller.
    u32 get(s32 x, s32 y) const
    {
        const u8* row = Data + static_cast<size_t>(y) * Pitch;
        if (Is32Bit)
        {
            u32 v;
            std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
            return v;
        }
        u16 v;
        std::memcpy(&v, row + static_cast<size_t>(x) * 2, 2);
        return v;
    }

    // The counterpart of get, with the same lack of a range check. For 16-bit pixels the upper
    // half of value is dropped.
    void set(s32 x, s32 y, u32 value)
    {
        u8* row = Data + static_cast<size_t>(y) * Pitch;
        if (Is32Bit)
        {
            std::memcpy(row + static_cast<size_t>(x) * 4, &value, 4);
        }
        else
        {
            const u16 v = static_cast<u16>(value);
            std::memcpy(row + static_cast<size_t>(x) * 2, &v, 2);
        }
    }

    //! The red channel as 0 to 255.
    u32 red(s32 x, s32 y) const
    {
        const u32 p = get(x, y);
        // The five-bit channel is shifted up by three, so its largest value 31 reads as 248.
        return Is32Bit ? (p >> 16) & 0xFFu : ((p >> 10) & 0x1Fu) << 3;
    }
};

// Locks a texture of format 0 or 3 for pixel work; logs the given messages and answers false otherwise.
bool lockPixels(ITexture* texture, const c8* formatMessage, const c8* lockMessage, SPixels& out)
{
    const ECOLOR_FORMAT format = texture->getColorFormat();
    if (format != ECF_A1R5G5B5 && format != ECF_A8R8G8B8)
    {
        os::Printer::log(formatMessage, ELL_ERROR);
        return false;
    }
    out.Is32Bit = format == ECF_A8R8G8B8;
    out.Width = texture->getSize().Width;
    out.Height = texture->getSize().Height;
    out.Pitch = texture->getPitch();
    out.Data = static_cast<u8*>(texture->lock(false));
    // Nothing was locked on this path, so there is nothing to unlock.
    if (!out.Data)
    {
        os::Printer::log(lockMessage, ELL_ERROR);
        return false;
    }
    // Rows shorter than the width say would send the loops past the locked memory.
    const u32 bytesPerPixel = out.Is32Bit ? 4u : 2u;
    if (out.Width < 0 || out.Height < 0 || out.Pitch < static_cast<u32>(out.Width) * bytesPerPixel)
    {
        // The lock has succeeded by now, so this exit has to give it back.
        texture->unlock();
        os::Printer::log(lockMessage, ELL_ERROR);
        return false;
    }
    // The texture stays locked on true, and the caller must unlock it on each of its own exits.
    return true;
}

const c8* const ColorKeyFormatMessage = "Error: Unsupported texture color format for making color key channel.";
const c8* const ColorKeyLockMessage = "Could not lock texture for making color key channel.";

// Pixels equal to the key (alpha ignored) become 0, all others opaque. key is read from keyPos when given.
void applyColorKey(ITexture* texture, SColor color, const core::position2d<s32>* keyPos)
{
    if (!texture)
        return;
    SPixels pixels;
    if (!lockPixels(texture, ColorKeyFormatMessage, ColorKeyLockMessage, pixels))
        return;

    // The bits that make a pixel opaque: the whole top byte in 32-bit pixels, the single top bit
    // in 16-bit ones.
    const u32 alpha = pixels.Is32Bit ? 0xFF000000u : 0x8000u;
    u32 key;
    if (keyPos)
    {
        // The position can be checked only now, since lockPixels supplies the size. The upper
        // limits are exclusive: in a texture 64 wide, X may be 63 but not 64.
        if (keyPos->X < 0 || keyPos->Y < 0 || keyPos->X >= pixels.Width || keyPos->Y >= pixels.Height)
        {
            texture->unlock();
            os::Printer::log("Could not make color key channel: the key pixel lies outside the texture.", ELL_ERROR);
            return;
        }
        // Read before the loop starts, because the loop also rewrites the key pixel itself.
        key = pixels.get(keyPos->X, keyPos->Y);
    }
    else
    {
        key = pixels.Is32Bit ? color.toA8R8G8B8() : color.toA1R5G5B5();
    }
    // With the alpha bits forced on in the key and in each pixel, the comparison sees colour
    // alone. A key of 0x00FF00FF becomes 0xFFFF00FF, so the pixel 0x80FF00FF matches and turns to
    // 0, while 0x80102030 becomes 0xFF102030.
    key |= alpha;

    for (s32 y = 0; y < pixels.Height; ++y)
    {
        for (s32 x = 0; x < pixels.Width; ++x)
        {
            const u32 opaque = pixels.get(x, y) | alpha;
            pixels.set(x, y, opaque == key ? 0u : opaque);
        }
    }
    texture->unlock();
}

} // namespace

// --- Construction -----------------------------------------------------------------------------------------------

CNullDriver::SHWBufferLink::SHWBufferLink(const scene::IMeshBuffer* meshBuffer) : MeshBuffer(meshBuffer)
{
    // The reference keeps the mesh buffer alive as long as it is linked. Its address is the sort
    // key of HardwareBufferMap, so it must not be freed and reused by another buffer meanwhile.
    if (MeshBuffer)
        MeshBuffer->grab();
}

CNullDriver::SHWBufferLink::~SHWBufferLink()
{
    // Gives back the constructor's reference, which may destroy the mesh buffer. Code that still
    // needs the address has to read it before deleting the link.
    if (MeshBuffer)
        MeshBuffer->drop();
}

// std::less orders unrelated pointers consistently, which the plain < operator does not promise.
// The binary search in lowerBoundHardwareBuffer depends on such an order. Link plays no part in
// it.
bool CNullDriver::SHWBufferEntry::operator<(const SHWBufferEntry& other) const
{
    return std::less<const scene::IMeshBuffer*>()(Key, other.Key);
}

CNullDriver::CNullDriver(io::IFileSystem* io, const core::dimension2d<s32>& screenSize)
    : FileSystem(io), ViewPort(0, 0, screenSize.Width, screenSize.Height), ScreenSize(screenSize)
{
    // A granularity of one makes these lists grow in small steps, as they are expected to stay
    // short or change rarely.
    ImageLoaders.setAllocGranularity(1);
    ImageWriters.setAllocGranularity(1);
    DynamicLights.setAllocGranularity(1);
    MaterialRenderers.setAllocGranularity(1);
    HardwareBufferMap.setAllocGranularity(1);

    // Through the factory, so that an application can put its own texture cache behind every driver.
    TextureManager = CIrrFactory::getInstance()->createTextureManager(this);
    // Created here with one reference, which the destructor drops.
    MeshManipulator = new (EMH_DEFAULT) scene::CMeshManipulator();
    if (FileSystem)
        FileSystem->grab();

    // Loaders are asked in this order. The engine reads no PSD, PCX or PPM files, so those loaders are not built.
    IImageLoader* loaders[] = {createImageLoaderBMP(), createImageLoaderJPG(), createImageLoaderTGA(),
                               createImageLoaderPNG()};
    // addExternalImageLoader takes its own reference, so dropping the creation reference leaves
    // the list as the holder. A loader that could not be created is null and is passed over on
    // both sides.
    for (IImageLoader* loader : loaders)
    {
        addExternalImageLoader(loader);
        if (loader)
            loader->drop();
    }
    // Writers in the loaders' order.
    IImageWriter* writers[] = {createImageWriterBMP(), createImageWriterJPG(), createImageWriterTGA(),
                               createImageWriterPNG()};
    // The same hand-over as for the loaders. The order counts, because writeImageToFile tries the
    // writers from the front.
    for (IImageWriter* writer : writers)
    {
        addExternalImageWriter(writer);
        if (writer)
            writer->drop();
    }

    // Everything is allowed at first; disableFeature clears single entries.
    for (bool& enabled : FeatureEnabled)
        enabled = true;
}

CNullDriver::~CNullDriver()
{
    if (FileSystem)
        FileSystem->drop();
    if (MeshManipulator)
        MeshManipulator->drop();

    // The texture manager is not reference counted here: the driver owns it and deletes it after
    // its textures.
    if (TextureManager)
    {
        TextureManager->deleteAllTextures();
        delete TextureManager;
        // The texture calls test this pointer, so anything that reaches them during the rest of
        // the teardown gets null or zero instead of a deleted manager.
        TextureManager = nullptr;
    }

    // No null test is needed in these two loops, since the add methods refuse null entries.
    for (u32 i = 0; i < ImageLoaders.size(); ++i)
        ImageLoaders[i]->drop();
    for (u32 i = 0; i < ImageWriters.size(); ++i)
        ImageWriters[i]->drop();

    // Drops the renderers and empties their list, so it does no harm if a derived driver has
    // already called it.
    deleteMaterialRenders();
    // Calls from a destructor reach this class's own deleteHardwareBuffer, which removes each entry.
    while (!HardwareBufferMap.empty())
        deleteHardwareBuffer(HardwareBufferMap[0].Link);
}

// Builds the driver and fills its renderer list with one do-nothing renderer per built-in material
// type. The list position doubles as the material type number, so the renderers must be added in
// the order of the name table. The caller receives the driver's creation reference.
IVideoDriver* createNullDriver(io::IFileSystem* io, const core::dimension2d<s32>& screenSize)
{
    CNullDriver* driver = new (EMH_DEFAULT) CNullDriver(io, screenSize);
    if (!driver)
        return nullptr;
    // The name table ends with a null entry, which stops the loop.
    for (u32 i = 0; sBuiltInMaterialTypeNames[i]; ++i)
    {
        IMaterialRenderer* renderer = new (EMH_DEFAULT) CNullMaterialRenderer();
        // The null name lets addMaterialRenderer take the built-in name that belongs to the
        // position.
        driver->addMaterialRenderer(renderer, nullptr);
        if (renderer)
            renderer->drop();
    }
    return driver;
}

// --- Frame and clearing -----------------------------------------------------------------------------------------

bool CNullDriver::beginScene()
{
    // The counters cover one frame. Drawing before this call would be lost from the statistics.
    PrimitivesDrawn = 0;
    DrawCalls = 0;
    DrawCalls2D = 0;
    TextureBindings = 0;
    return true;
}

bool CNullDriver::endScene()
{
    // The public getters ask FPSCounter and not these members, so a draw call shows up there no
    // earlier than the end of its frame.
    FPSCounter.registerFrame(os::Timer::getRealTime(), PrimitivesDrawn, DrawCalls, DrawCalls2D, TextureBindings);
    updateAllHardwareBuffers();
    return true;
}

bool CNullDriver::swapBuffers(s32 clearFlags)
{
    (void)clearFlags;
    return true;
}

void CNullDriver::clearBuffers(s32 mask)
{
    (void)mask;
}

void CNullDriver::setClearColor(const SColor& color)
{
    (void)color;
}

SColor CNullDriver::getClearColor() const
{
    // A fixed answer, as setClearColor keeps nothing. The depth and stencil pairs below work the
    // same way, with 1 and 0.
    return SColor(0u);
}

void CNullDriver::setClearDepth(f32 depth)
{
    (void)depth;
}

f32 CNullDriver::getClearDepth() const
{
    return 1.0f;
}

void CNullDriver::setClearStencil(s32 stencil)
{
    (void)stencil;
}

s32 CNullDriver::getClearStencil() const
{
    return 0;
}

bool CNullDriver::beginScene2D()
{
    return true;
}

bool CNullDriver::endScene2D()
{
    return true;
}

bool CNullDriver::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
    (void)feature;
    return false;
}

void CNullDriver::disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag)
{
    // A flag of true switches the feature off, hence the negation. The range test keeps odd enum
    // values from writing outside the array.
    if (feature >= 0 && feature < EVDF_COUNT)
        FeatureEnabled[feature] = !flag;
}

bool CNullDriver::checkDriverReset()
{
    return false;
}

// --- State ------------------------------------------------------------------------------------------------------

void CNullDriver::setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4& mat)
{
    (void)state;
    (void)mat;
}

// Every state gets the same member, because setTransform stores nothing. The result is a
// reference, so it needs an object that outlives the call.
const core::CMatrix4& CNullDriver::getTransform(E_TRANSFORMATION_STATE state) const
{
    (void)state;
    return DummyTransform;
}

void CNullDriver::setMaterial(const SMaterial& material)
{
    (void)material;
}

void CNullDriver::set2DMaterial(SMaterial& material)
{
    (void)material;
}

void CNullDriver::set2DTexture(const ITexture* texture, bool useAlphaChannel)
{
    (void)texture;
    (void)useAlphaChannel;
}

void CNullDriver::set2DUseVertexAlpha(bool useVertexAlpha)
{
    (void)useVertexAlpha;
}

// --- Textures ---------------------------------------------------------------------------------------------------

ITexture* CNullDriver::getTexture(const c8* fileName)
{
    // This and the following texture calls pass through to the texture manager. Without one they
    // answer null or zero, or do nothing.
    return TextureManager ? TextureManager->getTexture(fileName) : nullptr;
}

ITexture* CNullDriver::getTexture(const core::stringc& fileName)
{
    // Ends up in the overload above, so both kinds of name take the same path.
    return getTexture(fileName.c_str());
}

ITexture* CNullDriver::getTexture(io::IReadFile* file, bool flag)
{
    return TextureManager ? TextureManager->getTexture(file, flag) : nullptr;
}

ITexture* CNullDriver::getTextureByIndex(u32 index)
{
    return TextureManager ? TextureManager->getTextureByIndex(index) : nullptr;
}

u32 CNullDriver::getTextureCount() const
{
    return TextureManager ? TextureManager->getTextureCount() : 0;
}

void CNullDriver::renameTexture(ITexture* texture, const c8* newName)
{
    if (TextureManager)
        TextureManager->renameTexture(texture, newName);
}

ITexture* CNullDriver::addTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format)
{
    return TextureManager ? TextureManager->addTexture(size, name, format) : nullptr;
}

ITexture* CNullDriver::addTexture(const c8* name, IImage* image)
{
    return TextureManager ? TextureManager->addTexture(name, image) : nullptr;
}

ITexture* CNullDriver::addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format)
{
    (void)size;
    (void)name;
    (void)format;
    return nullptr;
}

// Differs from addRenderTargetTexture in ownership: the additional grab gives the caller a
// reference that must be dropped. The null result of this class passes through unchanged.
ITexture* CNullDriver::createRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name)
{
    os::Printer::log("createRenderTargetTexture is deprecated, use addRenderTargetTexture istead", ELL_INFORMATION);
    ITexture* texture = addRenderTargetTexture(size, name, ECF_A8R8G8B8);
    if (texture)
        texture->grab();
    return texture;
}

void CNullDriver::removeTexture(ITexture* texture)
{
    if (TextureManager)
        TextureManager->removeTexture(texture);
}

void CNullDriver::removeAllTextures()
{
    if (TextureManager)
        TextureManager->removeAllTextures();
}

void CNullDriver::removeHardwareBuffer(const scene::IMeshBuffer* mb)
{
    // A null or never linked buffer finds no link, so the call then does nothing.
    if (SHWBufferLink* link = findHardwareBufferLink(mb))
        deleteHardwareBuffer(link);
}

void CNullDriver::removeAllHardwareBuffers()
{
    while (!HardwareBufferMap.empty())
    {
        // Each deletion should shorten the map by one, which brings the next entry to position 0.
        // The size before the call shows whether that happened.
        const u32 before = HardwareBufferMap.size();
        deleteHardwareBuffer(HardwareBufferMap[0].Link);
        if (HardwareBufferMap.size() >= before)
            break; // an override that keeps its entries would loop forever
    }
}

void CNullDriver::makeColorKeyTexture(ITexture* texture, SColor color) const
{
    // The null position tells applyColorKey to use the colour, converted to the texture's own
    // format.
    applyColorKey(texture, color, nullptr);
}

void CNullDriver::makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) const
{
    // The colour is a placeholder, as the key comes from the pixel at the given position.
    applyColorKey(texture, SColor(0u), &colorKeyPixelPos);
}

// Turns a height map into a normal map in place, with the red channel as height. For each pixel
// the height differences of its left and right and of its lower and upper neighbours give the
// slope, from which the normal is built. amplitude scales the heights and so the steepness. A null
// texture, another format or a failed lock leaves the pixels as they are.
void CNullDriver::makeNormalMapTexture(ITexture* texture, f32 amplitude) const
{
    if (!texture)
        return;
    SPixels pixels;
    if (!lockPixels(texture, "Error: Unsupported texture color format for making normal map.",
                    "Could not lock texture for making normal map.", pixels))
        return;

    const s32 w = pixels.Width;
    const s32 h = pixels.Height;
    // An empty texture has no pixel to work on and would divide by zero in the ratios and in the
    // wrap-around below.
    if (w > 0 && h > 0)
    {
        // Neighbours are read from a copy, since the pixels are rewritten in place.
        const size_t bytes = static_cast<size_t>(pixels.Pitch) * static_cast<size_t>(h);
        core::array<u8> copy;
        copy.set_used(static_cast<u32>(bytes));
        std::memcpy(copy.pointer(), pixels.Data, bytes);
        SPixels source = pixels;
        // Same layout as the texture, pitch included, but reading from the copied bytes.
        source.Data = copy.pointer();

        const f32 hh = static_cast<f32>(w) / static_cast<f32>(h);
        const f32 vh = static_cast<f32>(h) / static_cast<f32>(w);
        auto height = [&](s32 x, s32 y)
        {
            // Coordinates wrap, so the map tiles without a seam. The size is added first because %
            // keeps the sign of a negative operand: with a width of 64, x = -1 becomes 63 and x =
            // 64 becomes 0. This covers the single step outside that the loop takes.
            x = (x + w) % w;
            y = (y + h) % h;
            // Maps red 0 to 255 onto heights from 0 to amplitude.
            return static_cast<f32>(source.red(x, y)) * amplitude / 255.0f;
        };
        auto toByte = [](f32 n)
        {
            // Maps a component from -1..1 to 0..255 and cuts off the fraction: -1 gives 0, 0 gives
            // 127 and 1 gives 255. The limits catch values that rounding pushes slightly outside.
            const f32 v = (n * 0.5f + 0.5f) * 255.0f;
            return v <= 0.0f ? 0u : (v >= 255.0f ? 255u : static_cast<u32>(v));
        };

        for (s32 y = 0; y < h; ++y)
        {
            for (s32 x = 0; x < w; ++x)
            {
                const f32 a = height(x - 1, y) - height(x + 1, y);
                const f32 b = height(x, y + 1) - height(x, y - 1);
                // The cross product of the steps between the opposite neighbours, written out,
                // with hh and vh as the pixel spacing for the aspect ratio. On level ground a and
                // b are 0 and the vector normalizes to (0, -1, 0), which is stored as red 127,
                // green 127 and blue 0.
                core::vector3df n(-2.0f * vh * a, -4.0f * hh * vh, -2.0f * hh * b);
                if (n.getLength() != 0.0f)
                    n.normalize();
                const u32 nx = toByte(n.X);
                const u32 ny = toByte(n.Y);
                const u32 nz = toByte(n.Z);
                // Y and Z change places: green takes nz and blue takes ny. The 32-bit format keeps
                // the original height in alpha. The 16-bit format has a single alpha bit, which is
                // set, and keeps the upper five bits of each component, so 127 is stored as 15.
                if (pixels.Is32Bit)
                    pixels.set(x, y, (source.red(x, y) << 24) | (nx << 16) | (nz << 8) | ny);
                else
                    pixels.set(x, y, 0x8000u | ((nx >> 3) << 10) | ((nz >> 3) << 5) | (ny >> 3));
            }
        }
    }
    texture->unlock();
    // Comes after the unlock, when the new top level is in place, as the smaller levels are
    // derived from it.
    texture->regenerateMipMapLevels();
}

bool CNullDriver::setRenderTarget(ITexture* texture, s32 clearFlags)
{
    (void)texture;
    (void)clearFlags;
    return false;
}

void CNullDriver::setViewPort(const core::rect<s32>& area)
{
    (void)area;
}

ITexture* CNullDriver::createDeviceDependentNativeTexture(const c8* name, s32 width, s32 height, s32 format, void* data)
{
    (void)name;
    (void)width;
    (void)height;
    (void)format;
    (void)data;
    return nullptr;
}

const core::rect<s32>& CNullDriver::getViewPort() const
{
    return ViewPort;
}

// --- Drawing ----------------------------------------------------------------------------------------------------

void CNullDriver::drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexIndexStart,
                                          u32 vertexIndexEnd, u32 primitiveCount, E_VERTEX_TYPE vType,
                                          scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType, IDriverBinding** binding)
{
    (void)vertices;
    (void)indexList;
    (void)vertexIndexStart;
    (void)vertexIndexEnd;
    (void)vType;
    (void)pType;
    (void)iType;
    (void)binding;
    // All this class does with a draw: the counts go to endScene and the data behind the pointers
    // is never read. The 2D counter is left alone.
    PrimitivesDrawn += primitiveCount;
    ++DrawCalls;
}

void CNullDriver::draw3DLine(const core::vector3df& start, const core::vector3df& end, SColor color)
{
    (void)start;
    (void)end;
    (void)color;
}

void CNullDriver::draw3DTriangle(const core::triangle3d<f32>& triangle, SColor color)
{
    // Three edges, each starting where the last one ended. A driver that implements draw3DLine
    // thereby gets outlined triangles, and boxes below, without more work.
    draw3DLine(triangle.pointA, triangle.pointB, color);
    draw3DLine(triangle.pointB, triangle.pointC, color);
    draw3DLine(triangle.pointC, triangle.pointA, color);
}

void CNullDriver::draw3DBox(const core::aabbox3d<f32>& box, SColor color)
{
    // Corner i takes the maximum on x for bit 0, on y for bit 1, on z for bit 2.
    core::vector3df corners[8];
    // Corner 5, binary 101, thus has the largest x, the smallest y and the largest z. In the edge
    // loop an edge is drawn from the corner where its bit is clear. Of the 24 pairs of corner and
    // bit half qualify, so each of the 12 edges is drawn once.
    for (u32 i = 0; i < 8; ++i)
        corners[i] = core::vector3df((i & 1) ? box.MaxEdge.X : box.MinEdge.X, (i & 2) ? box.MaxEdge.Y : box.MinEdge.Y,
                                     (i & 4) ? box.MaxEdge.Z : box.MinEdge.Z);
    // The twelve edges join corners that differ on one axis only.
    for (u32 i = 0; i < 8; ++i)
        for (u32 bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit))
                draw3DLine(corners[i], corners[i | bit], color);
}

void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos)
{
    if (!texture)
        return;
    // The original size is that of the source image, which can differ from the size the texture is
    // stored at. The whole image is drawn in white, without clipping and without alpha.
    const core::dimension2d<s32>& size = texture->getOriginalSize();
    draw2DImage(texture, destPos, core::rect<s32>(0, 0, size.Width, size.Height), nullptr, SColor(0xFFFFFFFFu), false);
}

void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
                              const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, SColor color,
                              bool useAlphaChannelOfTexture)
{
    (void)texture;
    (void)destPos;
    (void)sourceRect;
    (void)clipRect;
    (void)color;
    (void)useAlphaChannelOfTexture;
}

// Draws a row of pieces from one texture, as for the glyphs of a text line: indices picks the
// rectangles in drawing order and may repeat them. Each piece goes through the single-image
// overload, so a driver need only implement that one.
void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                              const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                              s32 kerningWidth, const core::rect<s32>* clipRect, SColor color,
                              bool useAlphaChannelOfTexture)
{
    core::position2d<s32> target(pos);
    for (u32 i = 0; i < indices.size(); ++i)
    {
        // An index that selects no rectangle is skipped rather than read past the list.
        const s32 index = indices[i];
        // The sign is tested first, since a negative index would turn into a huge number in the
        // cast. A skipped entry does not move the target position either.
        if (index < 0 || static_cast<u32>(index) >= sourceRects.size())
            continue;
        const core::rect<s32>& source = sourceRects[static_cast<u32>(index)];
        draw2DImage(texture, target, source, clipRect, color, useAlphaChannelOfTexture);
        // The next piece starts after the width of this one plus the kerning. With widths 10 and
        // 8, a kerning of 1 and a start at 100, the pieces are drawn at 100 and 111.
        target.X = wrapAdd(target.X, wrapAdd(source.getWidth(), kerningWidth));
    }
}

void CNullDriver::draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
                              const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, const SColor* colors,
                              bool useAlphaChannelOfTexture)
{
    (void)texture;
    (void)destRect;
    (void)sourceRect;
    (void)clipRect;
    (void)colors;
    (void)useAlphaChannelOfTexture;
}

void CNullDriver::draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip)
{
    // One colour for all four corners, handed to the gradient overload.
    draw2DRectangle(pos, color, color, color, color, clip);
}

void CNullDriver::draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorLeftDown,
                                  SColor colorRightUp, SColor colorRightDown, const core::rect<s32>* clip)
{
    (void)pos;
    (void)colorLeftUp;
    (void)colorLeftDown;
    (void)colorRightUp;
    (void)colorRightDown;
    (void)clip;
}

void CNullDriver::draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end, SColor color)
{
    (void)start;
    (void)end;
    (void)color;
}

// Draws the outline of a regular polygon with its corners on a circle around center, as a chain of
// draw2DLine calls. Nothing is filled.
void CNullDriver::draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color, s32 vertexCount)
{
    // Fewer than two corners give no line, and this also keeps zero out of the division below. Two
    // corners give the same line there and back.
    if (vertexCount < 2)
        return;
    // The offsets are kept as floats before truncation, so that a corner on an axis lands on the radius and not
    // one pixel short of it.
    auto corner = [&](s32 j)
    {
        // Corner 0 lies at center plus radius on Y, because X uses the sine and Y the cosine. Four
        // corners with radius 10 are offset by (0, 10), (10, 0), (0, -10) and (-10, 0).
        const f32 angle = (static_cast<f32>(j) / static_cast<f32>(vertexCount)) * 6.2831855f;
        const f32 dx = static_cast<f32>(std::sin(static_cast<f64>(angle)) * static_cast<f64>(radius));
        const f32 dy = static_cast<f32>(std::cos(static_cast<f64>(angle)) * static_cast<f64>(radius));
        // Huge radii are clamped by truncToS32 and sums beyond the range wrap, so each corner is a
        // defined value.
        return core::position2d<s32>(wrapAdd(center.X, truncToS32(dx)), wrapAdd(center.Y, truncToS32(dy)));
    };
    const core::position2d<s32> first = corner(0);
    core::position2d<s32> previous = first;
    for (s32 j = 1; j < vertexCount; ++j)
    {
        const core::position2d<s32> current = corner(j);
        draw2DLine(current, previous, color);
        previous = current;
    }
    // Closes the outline, from the last corner back to the first.
    draw2DLine(previous, first, color);
}

void CNullDriver::draw2DRectangle(const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                                  const SColor* colors, const core::rect<s32>* clip)
{
    (void)destRect;
    (void)sourceRect;
    (void)colors;
    (void)clip;
}

void CNullDriver::drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail)
{
    (void)triangles;
    (void)count;
    (void)zfail;
}

void CNullDriver::drawStencilShadow(bool clearStencilBuffer, SColor leftUpEdge, SColor rightUpEdge, SColor leftDownEdge,
                                    SColor rightDownEdge)
{
    (void)clearStencilBuffer;
    (void)leftUpEdge;
    (void)rightUpEdge;
    (void)leftDownEdge;
    (void)rightDownEdge;
}

void CNullDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    if (!mb)
        return;
    // A null link means that the buffer is not meant for hardware or that none could be made. In
    // this class createHardwareBuffer returns null, so drawing falls through to the call below.
    // The hardware path does not touch the counters here, which leaves counting to
    // drawHardwareBuffer.
    if (SHWBufferLink* link = getBufferLink(mb))
    {
        drawHardwareBuffer(link);
        return;
    }
    // The primitive count is the index count over three whatever the primitive type.
    drawVertexPrimitiveList(mb->getVertices(), mb->getIndices(), mb->getVertexIndexStart(), mb->getVertexIndexEnd(),
                            mb->getIndexCount() / 3, mb->getVertexType(), mb->getPrimitiveType(), mb->getIndexType(),
                            nullptr);
}

void CNullDriver::setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog, bool rangeFog)
{
    // The values are just stored here, for derived drivers to apply.
    FogColor = color;
    LinearFog = linearFog;
    FogStart = start;
    FogEnd = end;
    FogDensity = density;
    PixelFog = pixelFog;
    RangeFog = rangeFog;
}

// --- Queries and counters ---------------------------------------------------------------------------------------

ECOLOR_FORMAT CNullDriver::getColorFormat() const
{
    return ECF_R5G6B5;
}

const core::dimension2d<s32>& CNullDriver::getScreenSize() const
{
    return ScreenSize;
}

const core::dimension2d<s32>& CNullDriver::getCurrentRenderTargetSize() const
{
    // No render target can be set in this class, so the target is the screen.
    return ScreenSize;
}

s32 CNullDriver::getFPS() const
{
    return FPSCounter.getFPS();
}

u32 CNullDriver::getPrimitiveCountDrawn(u32 mode) const
{
    // Mode 0 is the value of the frame, 1 the average, and any other number the running total.
    switch (mode)
    {
    case 0:
        return FPSCounter.getPrimitive();
    case 1:
        return static_cast<u32>(FPSCounter.getPrimitiveAverage());
    default:
        return FPSCounter.getPrimitiveTotal();
    }
}

u32 CNullDriver::getDrawCallCount() const
{
    return FPSCounter.getDrawCalls();
}

u32 CNullDriver::getDrawCall2DCount() const
{
    return FPSCounter.getDrawCalls2D();
}

u32 CNullDriver::getTextureBindingCount() const
{
    return FPSCounter.getTextureBindings();
}

// --- Lights -----------------------------------------------------------------------------------------------------

void CNullDriver::deleteAllDynamicLights()
{
    // Sets the count to zero instead of clearing the array, so its storage can serve the lights of
    // the next frame.
    DynamicLights.set_used(0);
}

void CNullDriver::addDynamicLight(const SLight& light)
{
    DynamicLights.push_back(light);
}

u32 CNullDriver::getMaximalDynamicLightAmount() const
{
    // No light can take effect here, yet addDynamicLight still records them and the count and
    // index queries work as usual.
    return 0;
}

u32 CNullDriver::getDynamicLightCount() const
{
    return DynamicLights.size();
}

const SLight* CNullDriver::getDynamicLight(u32 index) const
{
    // The pointer leads into the array, so it is good until lights are added or deleted. An index
    // past the end gives null.
    return index < DynamicLights.size() ? &DynamicLights[index] : nullptr;
}

// --- Identity, images -------------------------------------------------------------------------------------------

const wchar_t* CNullDriver::getName() const
{
    return L"Irrlicht NullDevice";
}

void CNullDriver::addExternalImageLoader(IImageLoader* loader)
{
    // Refusing null here is what lets createImageFromFile and the destructor use the entries
    // without a test.
    if (!loader)
        return;
    // The list holds its own reference; the caller keeps its one and may drop it right away. New
    // loaders go to the end, so they are asked after the built-in ones.
    loader->grab();
    ImageLoaders.push_back(loader);
}

void CNullDriver::addExternalImageWriter(IImageWriter* writer)
{
    if (!writer)
        return;
    // Same ownership rule as for loaders, with the reference dropped in the destructor.
    writer->grab();
    ImageWriters.push_back(writer);
}

u32 CNullDriver::getMaximalPrimitiveCount() const
{
    // The largest u32, so checkPrimitiveCount refuses nothing unless a driver states a lower
    // limit.
    return 0xFFFFFFFFu;
}

IImage* CNullDriver::createImageFromFile(const c8* filename)
{
    if (!filename)
        return nullptr;
    io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(filename) : nullptr;
    if (!file)
    {
        os::Printer::log("Could not open file of image", filename, ELL_WARNING);
        return nullptr;
    }
    IImage* image = createImageFromFile(file);
    // The file was opened here and is released here whether or not a loader succeeded. The image
    // belongs to the caller.
    file->drop();
    return image;
}

IImage* CNullDriver::createImageFromFile(io::IReadFile* file)
{
    if (!file || ImageLoaders.empty())
        return nullptr;

    // The file name's extension first, then the contents.
    for (u32 i = 0; i < ImageLoaders.size(); ++i)
    {
        if (!ImageLoaders[i]->isALoadableFileExtension(file->getFileName()))
            continue;
        // Each attempt starts at the beginning, since a loader that failed before may have left
        // the position anywhere. A failure moves on to the next loader instead of ending the
        // search.
        file->seek(0);
        if (IImage* image = ImageLoaders[i]->loadImage(file))
            return image;
    }
    // The second pass finds images whose name misleads, such as PNG data in a file called .jpg.
    // Loaders that failed in the first pass can be asked again.
    for (u32 i = 0; i < ImageLoaders.size(); ++i)
    {
        file->seek(0);
        if (!ImageLoaders[i]->isALoadableFileFormat(file))
            continue;
        // The format check may have read part of the file, so it is rewound once more before
        // loading.
        file->seek(0);
        if (IImage* image = ImageLoaders[i]->loadImage(file))
            return image;
    }
    return nullptr;
}

bool CNullDriver::writeImageToFile(IImage* image, const c8* filename, u32 param)
{
    if (!image || !filename || !FileSystem)
        return false;
    for (u32 i = 0; i < ImageWriters.size(); ++i)
    {
        if (!ImageWriters[i]->isAWriteableFileExtension(filename))
            continue;
        // The file is created only after a writer has accepted the name, so an unknown extension
        // leaves nothing on disk.
        io::IWriteFile* file = FileSystem->createAndWriteFile(filename, false);
        if (!file)
            continue;
        // The file is dropped before the result is looked at, so it is released on failure too.
        // The loop then goes on to the next writer that accepts the extension.
        const bool written = ImageWriters[i]->writeImage(file, image, param);
        file->drop();
        if (written)
            return true;
    }
    return false;
}

IImage* CNullDriver::createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data,
                                         bool ownForeignMemory, bool deleteMemory)
{
    return new (EMH_DEFAULT) CImage(format, size, data, ownForeignMemory, deleteMemory);
}

IImage* CNullDriver::createImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size)
{
    return new (EMH_DEFAULT) CImage(format, size);
}

IImage* CNullDriver::createImage(ECOLOR_FORMAT format, IImage* imageToCopy)
{
    return new (EMH_DEFAULT) CImage(format, imageToCopy);
}

IImage* CNullDriver::createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                                 const core::dimension2d<s32>& size)
{
    return new (EMH_DEFAULT) CImage(imageToCopy, pos, size);
}

void CNullDriver::OnResize(const core::dimension2d<s32>& size)
{
    // The viewport follows the screen only if its size equals the old screen size. Going from
    // 800x600 to 1024x768, a full viewport becomes 1024x768, while one of 400x300 stays. The test
    // needs the old ScreenSize, so that is updated last.
    if (ViewPort.getWidth() == ScreenSize.Width && ViewPort.getHeight() == ScreenSize.Height)
        ViewPort = core::rect<s32>(0, 0, size.Width, size.Height);
    ScreenSize = size;
}

// --- Material renderers -----------------------------------------------------------------------------------------

s32 CNullDriver::addMaterialRenderer(IMaterialRenderer* renderer, const c8* name)
{
    if (!renderer)
        return -1;
    // The position in the list becomes the number of the material type, which is why entries are
    // only appended.
    const u32 index = MaterialRenderers.size();
    SMaterialRenderer entry;
    // A given name wins. Without one, a position in the built-in range takes its name from the
    // table, and a later one keeps the default name of the entry.
    if (name)
        entry.Name = name;
    else if (index < EMT_BUILT_IN_COUNT)
        entry.Name = sBuiltInMaterialTypeNames[index];
    entry.Renderer = renderer;
    // The reference of the list, dropped in deleteMaterialRenders. The caller's own reference is
    // not touched; addAndDropMaterialRenderer gives that up as well.
    renderer->grab();
    MaterialRenderers.push_back(entry);
    return static_cast<s32>(index);
}

IMaterialRenderer* CNullDriver::getMaterialRenderer(u32 idx)
{
    return idx < MaterialRenderers.size() ? MaterialRenderers[idx].Renderer : nullptr;
}

u32 CNullDriver::getMaterialRendererCount() const
{
    return MaterialRenderers.size();
}

const c8* CNullDriver::getMaterialRendererName(u32 idx) const
{
    // The text belongs to the entry, so the pointer should not be kept across a rename or a change
    // to the list.
    return idx < MaterialRenderers.size() ? MaterialRenderers[idx].Name.c_str() : nullptr;
}

void CNullDriver::setMaterialRendererName(s32 idx, const c8* name)
{
    // The built-in types keep their names.
    if (idx < static_cast<s32>(EMT_BUILT_IN_COUNT) || static_cast<u32>(idx) >= MaterialRenderers.size())
        return;
    // A null name is stored as an empty one. The test above also stops negative numbers before the
    // cast to u32.
    MaterialRenderers[static_cast<u32>(idx)].Name = name ? name : "";
}

io::IAttributes* CNullDriver::createAttributesFromMaterial(const SMaterial& material)
{
    // The attribute names are a contract with fillMaterialStructureFromAttributes, which looks up
    // the same strings, so a renamed key must change in both methods. The caller takes over the
    // new object.
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    if (!attr)
        return nullptr;

    attr->addEnum("Type", static_cast<s32>(material.MaterialType), sBuiltInMaterialTypeNames);
    attr->addColor("Ambient", material.AmbientColor);
    attr->addColor("Diffuse", material.DiffuseColor);
    attr->addColor("Emissive", material.EmissiveColor);
    attr->addColor("Specular", material.SpecularColor);
    attr->addFloat("Shininess", material.Shininess);
    attr->addFloat("Param1", material.MaterialTypeParam);
    attr->addFloat("Param2", material.MaterialTypeParam2);

    c8 name[16];
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
    {
        // The names count from one while the slots count from zero, so slot 0 is "Texture1".
        std::snprintf(name, sizeof(name), "Texture%u", i + 1);
        attr->addTexture(name, material.getTexture(i));
    }

    attr->addBool("Wireframe", material.getFlag(EMF_WIREFRAME));
    attr->addBool("GouraudShading", material.getFlag(EMF_GOURAUD_SHADING));
    attr->addBool("Lighting", material.getFlag(EMF_LIGHTING));
    attr->addBool("ZWriteEnable", material.getFlag(EMF_ZWRITE_ENABLE));
    attr->addBool("ZBuffer", material.getFlag(EMF_ZBUFFER));
    // The comparison function takes three bits, and the reading side masks the value in the same
    // way.
    attr->addInt("ZBufferFunc", static_cast<s32>(material.ZBufferFunc & 7u));
    attr->addBool("BackfaceCulling", material.getFlag(EMF_BACK_FACE_CULLING));
    attr->addBool("FrontfaceCulling", material.getFlag(EMF_FRONT_FACE_CULLING));
    attr->addBool("FogEnable", material.getFlag(EMF_FOG_ENABLE));
    attr->addBool("NormalizeNormals", material.getFlag(EMF_NORMALIZE_NORMALS));
    return attr;
}

void CNullDriver::fillMaterialStructureFromAttributes(SMaterial& outMaterial, io::IAttributes* attr)
{
    if (!attr)
        return;

    // The fallback if no renderer bears the stored name.
    outMaterial.setMaterialType(EMT_SOLID);
    const core::stringc type = attr->getAttributeAsString("Type");
    for (u32 i = 0; i < MaterialRenderers.size(); ++i)
    {
        // Matches against the registered renderers and not the built-in table, so named custom
        // materials can be found too. The first match wins, and its position is the material type.
        if (MaterialRenderers[i].Name == type)
        {
            outMaterial.setMaterialType(static_cast<E_MATERIAL_TYPE>(i));
            break;
        }
    }

    outMaterial.setAmbientColor(attr->getAttributeAsColor("Ambient"));
    outMaterial.setDiffuseColor(attr->getAttributeAsColor("Diffuse"));
    outMaterial.setEmissiveColor(attr->getAttributeAsColor("Emissive"));
    outMaterial.setSpecularColor(attr->getAttributeAsColor("Specular"));
    outMaterial.setShininess(attr->getAttributeAsFloat("Shininess"));
    outMaterial.setMaterialTypeParam(attr->getAttributeAsFloat("Param1"));
    outMaterial.setMaterialTypeParam2(attr->getAttributeAsFloat("Param2"));

    c8 name[16];
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
    {
        // Rebuilds the one-based names that createAttributesFromMaterial writes.
        std::snprintf(name, sizeof(name), "Texture%u", i + 1);
        outMaterial.setTexture(i, attr->getAttributeAsTexture(name));
    }

    outMaterial.setFlag(EMF_WIREFRAME, attr->getAttributeAsBool("Wireframe"));
    outMaterial.setFlag(EMF_GOURAUD_SHADING, attr->getAttributeAsBool("GouraudShading"));
    outMaterial.setFlag(EMF_LIGHTING, attr->getAttributeAsBool("Lighting"));
    outMaterial.setFlag(EMF_ZWRITE_ENABLE, attr->getAttributeAsBool("ZWriteEnable"));
    outMaterial.setFlag(EMF_ZBUFFER, attr->getAttributeAsBool("ZBuffer"));
    // The mask holds whatever number was stored within 0 to 7: 12 becomes 4 and -1 becomes 7.
    outMaterial.setZBufferFunc(static_cast<E_COMPARISON_FUNC>(attr->getAttributeAsInt("ZBufferFunc") & 7));
    outMaterial.setFlag(EMF_BACK_FACE_CULLING, attr->getAttributeAsBool("BackfaceCulling"));
    outMaterial.setFlag(EMF_FRONT_FACE_CULLING, attr->getAttributeAsBool("FrontfaceCulling"));
    outMaterial.setFlag(EMF_FOG_ENABLE, attr->getAttributeAsBool("FogEnable"));
    outMaterial.setFlag(EMF_NORMALIZE_NORMALS, attr->getAttributeAsBool("NormalizeNormals"));
}

const SExposedVideoData& CNullDriver::getExposedVideoData()
{
    return ExposedData;
}

E_DRIVER_TYPE CNullDriver::getDriverType() const
{
    return EDT_NULL;
}

IGPUProgrammingServices* CNullDriver::getGPUProgrammingServices()
{
    return nullptr;
}

scene::IMeshManipulator* CNullDriver::getMeshManipulator()
{
    // No reference is added for the caller, so the pointer must not be dropped without a grab of
    // one's own.
    return MeshManipulator;
}

IImage* CNullDriver::createScreenShot()
{
    return nullptr;
}

ITexture* CNullDriver::findTexture(const c8* filename)
{
    return TextureManager ? TextureManager->findTexture(filename) : nullptr;
}

bool CNullDriver::setClipPlane(u32 index, const core::plane3d<f32>& plane, bool enable)
{
    (void)index;
    (void)plane;
    (void)enable;
    return false;
}

void CNullDriver::enableClipPlane(u32 index, bool enable)
{
    (void)index;
    (void)enable;
}

core::stringc CNullDriver::getVendorInfo()
{
    return core::stringc("Not available on this driver.");
}

void CNullDriver::setAmbientLight(const SColorf& color)
{
    (void)color;
}

void CNullDriver::setMaxTextureSize(const core::dimension2d<s32>& size)
{
    MaxTextureSize = size;
}

const core::dimension2d<s32>& CNullDriver::getMaxTextureSize() const
{
    return MaxTextureSize;
}

// --- Orientation ------------------------------------------------------------------------------------------------

void CNullDriver::setOrthoOrientation(E_ORTHO_ORIENTATION orientation)
{
    (void)orientation;
}

E_ORTHO_ORIENTATION CNullDriver::getOrthoOrientation() const
{
    return EOO_0;
}

void CNullDriver::setOrientation3D(E_ORTHO_ORIENTATION orientation)
{
    (void)orientation;
}

E_ORTHO_ORIENTATION CNullDriver::getOrientation3D() const
{
    return EOO_0;
}

void CNullDriver::Orientation3DProjectionTransform(f32* matrix, E_ORTHO_ORIENTATION orientation)
{
    if (!matrix || (orientation != EOO_90 && orientation != EOO_270))
        return;
    // Both scales are saved first, as matrix[5] is overwritten before matrix[0] is computed.
    const f32 m0 = matrix[0];
    const f32 m5 = matrix[5];
    // A matrix without both scales is no perspective projection; turning it would divide by zero.
    if (m0 == 0.0f || m5 == 0.0f)
        return;
    // A quarter turn swaps the screen's sides: keep the horizontal field of view as the new vertical one.
    const f32 fovy = 2.0f * std::atan(1.0f / m5);
    const f32 h = std::tan(fovy / 2.0f);
    const f32 r = h * m0 / m5;
    matrix[5] = static_cast<f32>(1.0 / std::tan(static_cast<f64>(std::atan(r))));
    // Dividing by the old ratio keeps the proportion of the two scales. Worked through, matrix[5]
    // becomes m5 * m5 / m0 and matrix[0] becomes the old m5: scales of 1 and 1.5 turn into 1.5 and
    // 2.25.
    matrix[0] = matrix[5] / (m5 / m0);
}

// Rotates the view's output in the screen plane by swapping and negating its x and y parts, in
// elements 0, 4, 8, 12 and 1, 5, 9, 13. A point (x, y) becomes (-y, x) for 90, (-x, -y) for 180
// and (y, -x) for 270. Other orientations change nothing.
void CNullDriver::Orientation3DViewTransform(f32* matrix, E_ORTHO_ORIENTATION orientation)
{
    if (!matrix)
        return;
    if (orientation == EOO_90 || orientation == EOO_270)
    {
        // The swap has to come before the sign changes. Done the other way round, 90 and 270
        // degrees would trade places.
        for (u32 i = 0; i < 4; ++i)
        {
            const f32 t = matrix[4 * i];
            matrix[4 * i] = matrix[4 * i + 1];
            matrix[4 * i + 1] = t;
        }
    }
    if (orientation == EOO_180 || orientation == EOO_270)
    {
        for (u32 i = 1; i < 16; i += 4)
            matrix[i] = -matrix[i];
    }
    if (orientation == EOO_90 || orientation == EOO_180)
    {
        for (u32 i = 0; i < 16; i += 4)
            matrix[i] = -matrix[i];
    }
}

// Converts a position on the turned screen into the coordinates of the viewport, in place.
// Orientation3D_Internal2ScreenPos undoes it, so a change to one case needs the matching change in
// the other. With EOO_0, the answer of this class, nothing moves.
void CNullDriver::Orientation3D_ScreenPos2Internal(s32& x, s32& y)
{
    const core::rect<s32>& viewPort = getViewPort();
    const s32 w = viewPort.getWidth();
    const s32 h = viewPort.getHeight();
    // x and y are references that get overwritten, so the cases work on copies.
    const s32 sx = x;
    const s32 sy = y;
    switch (getOrientation3D())
    {
    case EOO_90:
        // With a viewport of 800x480, the screen position (100, 50) becomes (50, 380).
        x = sy;
        y = wrapSub(h, sx);
        break;
    case EOO_180:
        x = wrapSub(w, sx);
        y = wrapSub(h, sy);
        break;
    case EOO_270:
        x = wrapSub(w, sy);
        y = sx;
        break;
    default:
        break;
    }
}

// The way back, from viewport coordinates to the turned screen.
void CNullDriver::Orientation3D_Internal2ScreenPos(s32& x, s32& y)
{
    const core::rect<s32>& viewPort = getViewPort();
    const s32 w = viewPort.getWidth();
    const s32 h = viewPort.getHeight();
    const s32 ix = x;
    const s32 iy = y;
    switch (getOrientation3D())
    {
    case EOO_90:
        // Continuing the example, (50, 380) in 800x480 gives 480 - 380 = 100 and 50, the position
        // it came from.
        x = wrapSub(h, iy);
        y = ix;
        break;
    case EOO_180:
        x = wrapSub(w, ix);
        y = wrapSub(h, iy);
        break;
    case EOO_270:
        x = iy;
        y = wrapSub(w, ix);
        break;
    default:
        break;
    }
}

// --- Remaining state --------------------------------------------------------------------------------------------

void CNullDriver::setScissor(const core::rect<s32>& area)
{
    (void)area;
}

void CNullDriver::resetScissor()
{
}

void CNullDriver::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    (void)red;
    (void)green;
    (void)blue;
    (void)alpha;
}

void CNullDriver::setDepthRange(f32 zNear, f32 zFar)
{
    (void)zNear;
    (void)zFar;
}

const SColorf& CNullDriver::getAmbientLight() const
{
    return AmbientLight;
}

bool CNullDriver::getOption(u32 bits) const
{
    // One set bit is enough, so a mask of several options answers true when just one of them is
    // on.
    return (Options & bits) != 0;
}

void CNullDriver::setOption(u32 bits, bool enable)
{
    if (!enable)
    {
        // Clears the given bits and no others. Switching off the current texture depth therefore
        // leaves no depth chosen.
        Options &= ~bits;
        return;
    }
    // The texture-depth bits are one exclusive choice.
    if (bits & EDO_TEXTURE_DEPTH_MASK)
        Options &= ~static_cast<u32>(EDO_TEXTURE_DEPTH_MASK);
    // Set after the old depth choice has been cleared, so the new depth bit stands alone while
    // unrelated options keep their state.
    Options |= bits;
}

void CNullDriver::beginCompile(ICompileData* data)
{
    (void)data;
}

void CNullDriver::endCompile()
{
}

s32 CNullDriver::getProcessBuffer(u32 start, u32 end, u32 attributeMask, E_PROCESS_BUFFER_TYPE type,
                                  S3DVertexComponentArrays& arrays, IDriverBinding** binding, bool allocate)
{
    (void)start;
    (void)end;
    (void)attributeMask;
    (void)type;
    (void)arrays;
    (void)binding;
    (void)allocate;
    return EPBR_FAILED;
}

void CNullDriver::releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, void* data, u32 start, u32 stride)
{
    (void)type;
    (void)data;
    (void)start;
    (void)stride;
}

void CNullDriver::setTextureFullPathMode(bool fullPath)
{
    if (TextureManager)
        TextureManager->setFullPathMode(fullPath);
}

// --- Hardware buffers -------------------------------------------------------------------------------------------

u32 CNullDriver::lowerBoundHardwareBuffer(const scene::IMeshBuffer* mb) const
{
    // The comparison looks at Key alone, so the probe needs no link.
    const SHWBufferEntry key = {mb, nullptr};
    u32 low = 0;
    u32 high = HardwareBufferMap.size();
    // Entries before low are smaller than the key, and those from high on are not. When the two
    // meet, that is the first entry not smaller than mb, or the size if there is none. The same
    // index serves for finding an entry and for inserting one in order.
    while (low < high)
    {
        const u32 middle = low + (high - low) / 2;
        if (HardwareBufferMap[middle] < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

CNullDriver::SHWBufferLink* CNullDriver::findHardwareBufferLink(const scene::IMeshBuffer* mb) const
{
    if (!mb)
        return nullptr;
    const u32 index = lowerBoundHardwareBuffer(mb);
    // The index can equal the size, so it is tested before the entry is read. The key must then
    // match, since the search also returns a position for an absent buffer.
    if (index < HardwareBufferMap.size() && HardwareBufferMap[index].Key == mb)
        return HardwareBufferMap[index].Link;
    return nullptr;
}

// Puts a link into the map under its mesh buffer, at most one per buffer. On false, for a null
// link, a link without a buffer or a duplicate, the map has not taken the link and the caller
// still has to dispose of it.
bool CNullDriver::insertHardwareBufferLink(SHWBufferLink* link)
{
    if (!link || !link->MeshBuffer)
        return false;
    const u32 index = lowerBoundHardwareBuffer(link->MeshBuffer);
    if (index < HardwareBufferMap.size() && HardwareBufferMap[index].Key == link->MeshBuffer)
        return false;
    const SHWBufferEntry entry = {link->MeshBuffer, link};
    HardwareBufferMap.insert(entry, index);
    // Inserting at the lower bound keeps the order, so the array is simply declared sorted instead
    // of being sorted again.
    HardwareBufferMap.set_sorted(true);
    return true;
}

// Finds the link of a mesh buffer or has one made on first use. Null tells drawMeshBuffer to draw
// from main memory.
CNullDriver::SHWBufferLink* CNullDriver::getBufferLink(const scene::IMeshBuffer* mb)
{
    if (!mb || !isHardwareBufferRecommend(mb))
        return nullptr;
    if (SHWBufferLink* link = findHardwareBufferLink(mb))
        return link;
    return createHardwareBuffer(mb);
}

bool CNullDriver::updateHardwareBuffer(SHWBufferLink* link)
{
    (void)link;
    return false;
}

CNullDriver::SHWBufferLink* CNullDriver::createHardwareBuffer(const scene::IMeshBuffer* mb)
{
    (void)mb;
    // Null sends drawMeshBuffer down the main-memory path. A driver that does make links should
    // enter them with insertHardwareBufferLink, or they will not be found again.
    return nullptr;
}

void CNullDriver::drawHardwareBuffer(SHWBufferLink* link)
{
    (void)link;
}

void CNullDriver::updateAllHardwareBuffers()
{
    // Each link ages once a frame; removing one keeps the order of the others, so the walk just stays in place.
    u32 i = 0;
    while (i < HardwareBufferMap.size())
    {
        SHWBufferLink* link = HardwareBufferMap[i].Link;
        // LastUsed only grows here. A driver's own code has to set it back when a link is used, or
        // links in steady use would be removed as well.
        if (++link->LastUsed > HW_BUFFER_MAX_IDLE_FRAMES)
        {
            const u32 before = HardwareBufferMap.size();
            deleteHardwareBuffer(link);
            // After a removal position i holds the next link, so i must not advance. If an
            // override kept the entry, the walk moves on instead of trying the same link for ever.
            if (HardwareBufferMap.size() < before)
                continue;
        }
        ++i;
    }
}

void CNullDriver::deleteHardwareBuffer(SHWBufferLink* link)
{
    if (!link)
        return;
    // Only the entry that holds this very link goes: a link that never made it into the map must not take
    // another link's entry with it.
    const u32 index = lowerBoundHardwareBuffer(link->MeshBuffer);
    if (index < HardwareBufferMap.size() && HardwareBufferMap[index].Link == link)
        HardwareBufferMap.erase(index);
    // Comes last, because the lookup above needs the mesh buffer address and the destructor gives
    // up the reference to it.
    delete link;
}

bool CNullDriver::isHardwareBufferRecommend(const scene::IMeshBuffer* mb)
{
    if (!mb)
        return false;
    // A hint on either the indices or the vertices is enough; both must be EHM_NEVER to rule
    // hardware out.
    return mb->getHardwareMappingHint_Index() != scene::EHM_NEVER ||
           mb->getHardwareMappingHint_Vertex() != scene::EHM_NEVER;
}

// --- Shader materials -------------------------------------------------------------------------------------------

s32 CNullDriver::addShaderMaterial(const c8* vertexShaderProgram, const c8* pixelShaderProgram,
                                   IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial, s32 userData)
{
    (void)vertexShaderProgram;
    (void)pixelShaderProgram;
    (void)callback;
    (void)baseMaterial;
    (void)userData;
    // The arguments are not looked at; -1 is the same failure value that addMaterialRenderer uses.
    os::Printer::log("Shader materials not implemented yet in this driver, sorry.", ELL_INFORMATION);
    return -1;
}

s32 CNullDriver::addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
                                            IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial,
                                            s32 userData)
{
    // The two arrays own the text and live until the call below returns. A driver that needs the
    // source later must copy it.
    core::array<c8> vertexText;
    core::array<c8> pixelText;
    readWholeFile(vertexShaderProgram, vertexText);
    readWholeFile(pixelShaderProgram, pixelText);
    return addShaderMaterial(textOf(vertexText), textOf(pixelText), callback, baseMaterial, userData);
}

namespace
{
// Opens the named shader program files (a null name means no program); false, with both released and a log line,
// when a named file cannot be opened.
bool openShaderFiles(io::IFileSystem* fileSystem, const c8* vertexName, const c8* pixelName, io::IReadFile*& vertexFile,
                     io::IReadFile*& pixelFile)
{
    // Cleared first, so both are null on the early failures.
    vertexFile = pixelFile = nullptr;
    if (vertexName)
    {
        // Without a file system a named file counts as one that cannot be opened.
        vertexFile = fileSystem ? fileSystem->createAndOpenFile(vertexName) : nullptr;
        if (!vertexFile)
        {
            os::Printer::log("Could not open vertex shader program file", vertexName, ELL_WARNING);
            return false;
        }
    }
    if (pixelName)
    {
        pixelFile = fileSystem ? fileSystem->createAndOpenFile(pixelName) : nullptr;
        if (!pixelFile)
        {
            os::Printer::log("Could not open pixel shader program file", pixelName, ELL_WARNING);
            // The vertex file may already be open at this point. Releasing it here means that the
            // caller has nothing to clean up after false.
            if (vertexFile)
                vertexFile->drop();
            vertexFile = nullptr;
            return false;
        }
    }
    return true;
}

} // namespace

s32 CNullDriver::addShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* pixelShaderProgramFileName,
                                            IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial,
                                            s32 userData)
{
    io::IReadFile* vertexFile = nullptr;
    io::IReadFile* pixelFile = nullptr;
    if (!openShaderFiles(FileSystem, vertexShaderProgramFileName, pixelShaderProgramFileName, vertexFile, pixelFile))
        return -1;
    // The file overload reads the programs completely before it returns, so the files can be
    // dropped right afterwards. They may be null if no name was given.
    const s32 result = addShaderMaterialFromFiles(vertexFile, pixelFile, callback, baseMaterial, userData);
    if (vertexFile)
        vertexFile->drop();
    if (pixelFile)
        pixelFile->drop();
    return result;
}

s32 CNullDriver::addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                            E_VERTEX_SHADER_TYPE vsCompileTarget, const c8* pixelShaderProgram,
                                            const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
                                            IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial,
                                            s32 userData)
{
    (void)vertexShaderProgram;
    (void)vertexShaderEntryPointName;
    (void)vsCompileTarget;
    (void)pixelShaderProgram;
    (void)pixelShaderEntryPointName;
    (void)psCompileTarget;
    (void)callback;
    (void)baseMaterial;
    (void)userData;
    os::Printer::log("High level shader materials not available (yet) in this driver, sorry", ELL_INFORMATION);
    return -1;
}

s32 CNullDriver::addHighLevelShaderMaterialFromFiles(
    const c8* vertexShaderProgramFileName, const c8* vertexShaderEntryPointName, E_VERTEX_SHADER_TYPE vsCompileTarget,
    const c8* pixelShaderProgramFileName, const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
    IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial, s32 userData)
{
    io::IReadFile* vertexFile = nullptr;
    io::IReadFile* pixelFile = nullptr;
    if (!openShaderFiles(FileSystem, vertexShaderProgramFileName, pixelShaderProgramFileName, vertexFile, pixelFile))
        return -1;
    // Same sequence as for the low-level shaders: open, hand over, drop. The entry point names and
    // compile targets pass through unchanged.
    const s32 result = addHighLevelShaderMaterialFromFiles(vertexFile, vertexShaderEntryPointName, vsCompileTarget,
                                                           pixelFile, pixelShaderEntryPointName, psCompileTarget,
                                                           callback, baseMaterial, userData);
    if (vertexFile)
        vertexFile->drop();
    if (pixelFile)
        pixelFile->drop();
    return result;
}

s32 CNullDriver::addHighLevelShaderMaterialFromFiles(
    io::IReadFile* vertexShaderProgram, const c8* vertexShaderEntryPointName, E_VERTEX_SHADER_TYPE vsCompileTarget,
    io::IReadFile* pixelShaderProgram, const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
    IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial, s32 userData)
{
    // Both reads start from the beginning, so one file object may carry both programs.
    core::array<c8> vertexText;
    core::array<c8> pixelText;
    readWholeFile(vertexShaderProgram, vertexText);
    readWholeFile(pixelShaderProgram, pixelText);
    return addHighLevelShaderMaterial(textOf(vertexText), vertexShaderEntryPointName, vsCompileTarget,
                                      textOf(pixelText), pixelShaderEntryPointName, psCompileTarget, callback,
                                      baseMaterial, userData);
}

ITexture* CNullDriver::createDeviceDependentTexture(IImage* image, const c8* name)
{
    (void)image;
    (void)name;
    return nullptr;
}

ITexture* CNullDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag)
{
    (void)file;
    (void)name;
    (void)flag;
    return nullptr;
}

// --- Helpers for the concrete drivers ---------------------------------------------------------------------------

void CNullDriver::printVersion()
{
    core::stringw message(L"Using renderer: ");
    // getName supplies the driver's own name, widened or copied into the message.
    message.append(core::stringw(getName()));
    os::Printer::log(message.c_str(), ELL_INFORMATION);
}

// Reports whether a draw is within the driver's limit, which is itself still allowed, and logs the
// refusal. It stops nothing by itself, so the caller has to skip the draw on false.
bool CNullDriver::checkPrimitiveCount(u32 count)
{
    const u32 maximum = getMaximalPrimitiveCount();
    if (count <= maximum)
        return true;
    c8 text[128];
    std::snprintf(text, sizeof(text), "Could not draw triangles, too many primitives(%u), maxium is %u.", count,
                  maximum);
    os::Printer::log(text, ELL_ERROR);
    return false;
}

void CNullDriver::deleteAllTextures()
{
    if (TextureManager)
        TextureManager->deleteAllTextures();
}

void CNullDriver::deleteMaterialRenders()
{
    for (u32 i = 0; i < MaterialRenderers.size(); ++i)
        if (MaterialRenderers[i].Renderer)
            MaterialRenderers[i].Renderer->drop();
    // Emptying the list keeps a second call from dropping the same renderers again. The destructor
    // makes such a call after any that a derived driver has made.
    MaterialRenderers.clear();
}

// For renderers that were just created: after the drop the list is the one holding them. A null
// renderer gives -1.
s32 CNullDriver::addAndDropMaterialRenderer(IMaterialRenderer* renderer)
{
    const s32 index = addMaterialRenderer(renderer, nullptr);
    if (renderer)
        renderer->drop();
    return index;
}

// Trims dest to clip and moves the source rectangle and the optional corner colours in proportion,
// so the visible part looks as it would unclipped. On false nothing has been changed and there is
// nothing to draw.
bool CNullDriver::clip(core::rect<s32>& dest, core::rect<f32>& source, const core::rect<s32>& clip, SColor* colors)
{
    // The comparisons are strict, so rectangles that merely touch pass and end up with a width or
    // height of zero.
    if (dest.UpperLeftCorner.X > clip.LowerRightCorner.X || dest.UpperLeftCorner.Y > clip.LowerRightCorner.Y ||
        dest.LowerRightCorner.X < clip.UpperLeftCorner.X || dest.LowerRightCorner.Y < clip.UpperLeftCorner.Y)
        return false;

    // Corner colours: 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right.
    if (dest.LowerRightCorner.X > clip.LowerRightCorner.X)
    {
        // t is the share cut off, measured from the right edge. If dest spans 0 to 100 and clip
        // ends at 75, t is 0.25 and a source of 0 to 64 now ends at 48.
        const f32 t = edgeFraction(dest.LowerRightCorner.X - clip.LowerRightCorner.X, dest.getWidth());
        source.LowerRightCorner.X += t * (source.UpperLeftCorner.X - source.LowerRightCorner.X);
        if (colors)
        {
            // The right corners move towards the left corner on the same side, 3 to 0 and 2 to 1,
            // by the same share as the texture.
            colors[3] = lerpColor(colors[3], colors[0], t);
            colors[2] = lerpColor(colors[2], colors[1], t);
        }
        dest.LowerRightCorner.X = clip.LowerRightCorner.X;
    }
    if (dest.LowerRightCorner.Y > clip.LowerRightCorner.Y)
    {
        const f32 t = edgeFraction(dest.LowerRightCorner.Y - clip.LowerRightCorner.Y, dest.getHeight());
        source.LowerRightCorner.Y += t * (source.UpperLeftCorner.Y - source.LowerRightCorner.Y);
        if (colors)
        {
            // Here the lower corners move up, 1 to 0 and 2 to 3. Corner 2 may already carry the
            // blend from the right edge, and so may 3, which keeps the two cuts consistent.
            colors[1] = lerpColor(colors[1], colors[0], t);
            colors[2] = lerpColor(colors[2], colors[3], t);
        }
        dest.LowerRightCorner.Y = clip.LowerRightCorner.Y;
    }
    if (dest.UpperLeftCorner.X < clip.UpperLeftCorner.X)
    {
        // The width is the one left after the right cut, and the source edge was moved with it, so
        // the ratio still holds. For dest 0 to 100, clip 20 to 80 and source 0 to 1, the right
        // edge went to 0.8 and t is 20 / 80 = 0.25, which puts the left edge at 0.2.
        const f32 t = edgeFraction(clip.UpperLeftCorner.X - dest.UpperLeftCorner.X, dest.getWidth());
        source.UpperLeftCorner.X += t * (source.LowerRightCorner.X - source.UpperLeftCorner.X);
        if (colors)
        {
            colors[0] = lerpColor(colors[0], colors[3], t);
            colors[1] = lerpColor(colors[1], colors[2], t);
        }
        dest.UpperLeftCorner.X = clip.UpperLeftCorner.X;
    }
    if (dest.UpperLeftCorner.Y < clip.UpperLeftCorner.Y)
    {
        // Works like the left edge, against the height that remains after the bottom cut. The
        // upper corners move down, 0 to 1 and 3 to 2.
        const f32 t = edgeFraction(clip.UpperLeftCorner.Y - dest.UpperLeftCorner.Y, dest.getHeight());
        source.UpperLeftCorner.Y += t * (source.LowerRightCorner.Y - source.UpperLeftCorner.Y);
        if (colors)
        {
            colors[0] = lerpColor(colors[0], colors[1], t);
            colors[3] = lerpColor(colors[3], colors[2], t);
        }
        dest.UpperLeftCorner.Y = clip.UpperLeftCorner.Y;
    }
    return true;
}

} // namespace video
} // namespace irr
