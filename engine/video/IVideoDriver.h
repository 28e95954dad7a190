// The one interface through which the scene graph, the game and the 2D layers draw: frame, state, textures,
// drawing, lights, images, material renderers, screen orientation and the driver's statistics.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/dimension2d.h"
#include "engine/core/irrArray.h"
#include "engine/core/irrString.h"
#include "engine/core/rect.h"
#include "engine/core/vector3d.h"
#include "engine/video/ECOLOR_FORMAT.h"
#include "engine/video/EDriverFeatures.h"
#include "engine/video/EDriverTypes.h"
#include "engine/video/EVertexTypes.h"
#include "engine/video/SColor.h"
#include "engine/scene/EPrimitiveTypes.h"

namespace irr
{
namespace core
{
class CMatrix4;
template <class T>
class aabbox3d;
template <class T>
class plane3d;
template <class T>
class triangle3d;
} // namespace core

namespace io
{
class IAttributes;
class IReadFile;
} // namespace io

namespace scene
{
class IMeshBuffer;
class IMeshManipulator;
} // namespace scene

namespace video
{

class IDriverBinding;
class IGPUProgrammingServices;
class IImage;
class IImageLoader;
class IImageWriter;
class IMaterialRenderer;
class ITexture;
class SMaterial;
struct S3DVertexComponentArrays;
struct SLight;

//! The matrices a driver keeps: view, world, projection and the texture matrices of units 0 to 3.
enum E_TRANSFORMATION_STATE
{
    ETS_VIEW = 0,
    ETS_WORLD,
    ETS_PROJECTION,
    ETS_TEXTURE_0,
    ETS_TEXTURE_1,
    ETS_TEXTURE_2,
    ETS_TEXTURE_3,
    ETS_COUNT
};

//! Bits of the driver's option word (setOption, getOption). The four texture-depth bits exclude each other.
enum E_DRIVER_OPTION
{
    //! New textures from 24- and 32-bit images are made 16-bit.
    EDO_TEXTURE_16_BIT = 0x1,
    //! New textures from 15- and 16-bit images are made 32-bit.
    EDO_TEXTURE_32_BIT = 0x2,
    //! A texture-format hint that nothing tests.
    EDO_TEXTURE_QUALITY = 0x4,
    //! Treated like EDO_TEXTURE_16_BIT for 24- and 32-bit images.
    EDO_TEXTURE_SPEED = 0x8,
    //! New textures get mip maps.
    EDO_TEXTURE_MIP_MAPS = 0x10,
    //! New textures drop their alpha channel.
    EDO_TEXTURE_NO_ALPHA = 0x20,
    //! Depth writes stay on for transparent material types.
    EDO_ZWRITE_ON_TRANSPARENT = 0x40,
    //! Small draws are collected and drawn together.
    EDO_2D_BATCHING = 0x80,
    //! Set while the scene manager draws its solid pass.
    EDO_SOLID_PASS = 0x100,

    //! The exclusive group of texture-depth bits.
    EDO_TEXTURE_DEPTH_MASK = 0xF,
    //! The word at construction: 32-bit textures with mip maps.
    EDO_DEFAULT = EDO_TEXTURE_32_BIT | EDO_TEXTURE_MIP_MAPS
};

//! Quarter turns of the screen: the framebuffer stays portrait and the driver rotates what it draws.
enum E_ORTHO_ORIENTATION
{
    EOO_0 = 0,
    EOO_90 = 1,
    EOO_180 = 2,
    EOO_270 = 3,
    EOO_FORCE_32BIT = 0x7FFFFFFF
};

//! Where getProcessBuffer takes its memory from.
enum E_PROCESS_BUFFER_TYPE
{
    //! The process-buffer heap; the caller gives the block back with releaseProcessBuffer.
    EPBT_TEMPORARY = 0,
    //! Kept in the mesh buffer's driver binding.
    EPBT_KEPT = 1
};

//! Answers of getProcessBuffer.
enum E_PROCESS_BUFFER_RESULT
{
    //! The arrays point at writable memory.
    EPBR_READY = 4,
    //! The arrays point into mapped memory of a hardware or compiled buffer (the EPBR_READY bit is set too).
    EPBR_MAPPED = 5,
    //! Nothing could be provided: empty range, empty mask or no memory.
    EPBR_FAILED = 8,
    //! A kept buffer exists, but for another range or component set.
    EPBR_OTHER_RANGE = 9,
    //! Nothing was prepared and nothing is needed.
    EPBR_NOT_NEEDED = 16
};

//! Platform handles of the driver's window and context; all zero in this engine.
struct SExposedVideoData
{
    void* Data[3] = {nullptr, nullptr, nullptr};
};

class IVideoDriver : public virtual IReferenceCounted
{
public:
    //! A caller's record into which a driver can compile batched geometry instead of drawing it; drivers that
    //! support recording define it.
    class ICompileData;

    // --- Frame and clearing ------------------------------------------------------------------------------------

    //! Starts a frame: the per-frame counters start at 0.
    virtual bool beginScene() = 0;
    //! Ends the frame: the counters are published to the frame-rate counter.
    virtual bool endScene() = 0;
    virtual bool swapBuffers(s32 clearFlags) = 0;
    //! Bit 1 colour, bit 2 depth.
    virtual void clearBuffers(s32 mask) = 0;
    virtual void setClearColor(const SColor& color) = 0;
    virtual SColor getClearColor() const = 0;
    virtual void setClearDepth(f32 depth) = 0;
    virtual f32 getClearDepth() const = 0;
    virtual void setClearStencil(s32 stencil) = 0;
    virtual s32 getClearStencil() const = 0;
    //! The 2D mode in which the HUD and menus are drawn.
    virtual bool beginScene2D() = 0;
    virtual bool endScene2D() = 0;
    virtual bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const = 0;
    virtual void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag = true) = 0;
    //! Whether the graphics context was lost; never detected in this engine.
    virtual bool checkDriverReset() = 0;

    // --- State -------------------------------------------------------------------------------------------------

    virtual void setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4& mat) = 0;
    virtual const core::CMatrix4& getTransform(E_TRANSFORMATION_STATE state) const = 0;
    virtual void setMaterial(const SMaterial& material) = 0;
    //! Adapts material for 2D drawing and makes it current.
    virtual void set2DMaterial(SMaterial& material) = 0;
    virtual void set2DTexture(const ITexture* texture, bool useAlphaChannel) = 0;
    virtual void set2DUseVertexAlpha(bool useVertexAlpha) = 0;

    // --- Textures (the cache returns borrowed pointers) --------------------------------------------------------

    //! The texture of that name, loaded on first use; null when it cannot be loaded.
    virtual ITexture* getTexture(const c8* fileName) = 0;
    virtual ITexture* getTexture(const core::stringc& fileName) = 0;
    //! The texture for an open file, named by the file's name.
    virtual ITexture* getTexture(io::IReadFile* file, bool flag = false) = 0;
    virtual ITexture* getTextureByIndex(u32 index) = 0;
    virtual u32 getTextureCount() const = 0;
    virtual void renameTexture(ITexture* texture, const c8* newName) = 0;
    //! An empty texture of that size and format, cached under name.
    virtual ITexture* addTexture(const core::dimension2d<s32>& size, const c8* name,
                                 ECOLOR_FORMAT format = ECF_A8R8G8B8) = 0;
    //! A texture made from an image, cached under name.
    virtual ITexture* addTexture(const c8* name, IImage* image) = 0;
    virtual ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr,
                                             ECOLOR_FORMAT format = ECF_A8R8G8B8) = 0;
    //! Older form of addRenderTargetTexture: the caller owns one reference of the result.
    virtual ITexture* createRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr) = 0;
    virtual void removeTexture(ITexture* texture) = 0;
    virtual void removeAllTextures() = 0;
    virtual void removeHardwareBuffer(const scene::IMeshBuffer* mb) = 0;
    virtual void removeAllHardwareBuffers() = 0;
    //! Pixels of the key colour become fully transparent black, all others opaque.
    virtual void makeColorKeyTexture(ITexture* texture, SColor color) const = 0;
    //! The key is the pixel at colorKeyPixelPos.
    virtual void makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) const = 0;
    //! Turns a height map (its red channel) into a normal map.
    virtual void makeNormalMapTexture(ITexture* texture, f32 amplitude = 1.0f) const = 0;
    //! Null draws into the screen again; clearFlags as clearBuffers.
    virtual bool setRenderTarget(ITexture* texture, s32 clearFlags) = 0;
    virtual void setViewPort(const core::rect<s32>& area) = 0;
    virtual ITexture* createDeviceDependentNativeTexture(const c8* name, s32 width, s32 height, s32 format,
                                                         void* data) = 0;
    virtual const core::rect<s32>& getViewPort() const = 0;

    // --- Drawing -----------------------------------------------------------------------------------------------

    //! Draws indexed primitives. vertexIndexEnd is one past the last vertex used; with vertex type 3 vertices is an
    //! S3DVertexComponentArrays. binding, when given, is the slot of the mesh buffer's driver binding.
    virtual void drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexIndexStart,
                                         u32 vertexIndexEnd, u32 primitiveCount, E_VERTEX_TYPE vType,
                                         scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType,
                                         IDriverBinding** binding = nullptr) = 0;
    virtual void draw3DLine(const core::vector3df& start, const core::vector3df& end,
                            SColor color = SColor(255, 255, 255, 255)) = 0;
    virtual void draw3DTriangle(const core::triangle3d<f32>& triangle, SColor color = SColor(255, 255, 255, 255)) = 0;
    virtual void draw3DBox(const core::aabbox3d<f32>& box, SColor color = SColor(255, 255, 255, 255)) = 0;
    //! The whole texture at pos.
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos) = 0;
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
                             const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = nullptr,
                             SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) = 0;
    //! One source rectangle after another, each chosen by the next entry of indices, moving right by its width
    //! plus kerningWidth.
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                             const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                             s32 kerningWidth = 0, const core::rect<s32>* clipRect = nullptr,
                             SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) = 0;
    //! Corner colours in the order top-left, bottom-left, bottom-right, top-right.
    virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
                             const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = nullptr,
                             const SColor* colors = nullptr, bool useAlphaChannelOfTexture = false) = 0;
    virtual void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = nullptr) = 0;
    //! Corner colours given top-left, bottom-left, top-right, bottom-right.
    virtual void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorLeftDown,
                                 SColor colorRightUp, SColor colorRightDown, const core::rect<s32>* clip = nullptr) = 0;
    virtual void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                            SColor color = SColor(255, 255, 255, 255)) = 0;
    //! A regular polygon of count corners, drawn as lines.
    virtual void draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color = SColor(100, 255, 255, 255),
                               s32 vertexCount = 10) = 0;
    //! The textured quad that the other 2D operations end in: sourceRect in texels of the current 2D texture,
    //! colours (top-left, bottom-left, bottom-right, top-right) or null.
    virtual void draw2DRectangle(const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                                 const SColor* colors, const core::rect<s32>* clip) = 0;
    virtual void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail) = 0;
    virtual void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(0, 0, 0, 0),
                                   SColor rightUpEdge = SColor(0, 0, 0, 0), SColor leftDownEdge = SColor(0, 0, 0, 0),
                                   SColor rightDownEdge = SColor(0, 0, 0, 0)) = 0;
    virtual void drawMeshBuffer(const scene::IMeshBuffer* mb) = 0;
    virtual void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f,
                        f32 end = 100.0f, f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false) = 0;

    // --- Queries and counters ----------------------------------------------------------------------------------

    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    virtual const core::dimension2d<s32>& getScreenSize() const = 0;
    virtual const core::dimension2d<s32>& getCurrentRenderTargetSize() const = 0;
    // The statistics describe the last frame that endScene registered.
    virtual s32 getFPS() const = 0;
    //! mode 0: last frame, 1: average per second, any other: total since start.
    virtual u32 getPrimitiveCountDrawn(u32 mode = 0) const = 0;
    virtual u32 getDrawCallCount() const = 0;
    virtual u32 getDrawCall2DCount() const = 0;
    virtual u32 getTextureBindingCount() const = 0;

    // --- Lights ------------------------------------------------------------------------------------------------

    virtual void deleteAllDynamicLights() = 0;
    //! Keeps a copy of the light.
    virtual void addDynamicLight(const SLight& light) = 0;
    virtual u32 getMaximalDynamicLightAmount() const = 0;
    virtual u32 getDynamicLightCount() const = 0;
    //! Null when index is not below the count.
    virtual const SLight* getDynamicLight(u32 index) const = 0;

    // --- Identity, images ----------------------------------------------------------------------------------------

    virtual const wchar_t* getName() const = 0;
    //! The driver grabs the loader; loaders added later are asked after the stock ones.
    virtual void addExternalImageLoader(IImageLoader* loader) = 0;
    virtual void addExternalImageWriter(IImageWriter* writer) = 0;
    virtual u32 getMaximalPrimitiveCount() const = 0;
    //! A new image decoded by the first loader that takes the file (one reference for the caller), or null.
    virtual IImage* createImageFromFile(const c8* filename) = 0;
    virtual IImage* createImageFromFile(io::IReadFile* file) = 0;
    //! Writes through the first writer for the name's extension that succeeds.
    virtual bool writeImageToFile(IImage* image, const c8* filename, u32 param = 0) = 0;
    // New images: one reference for the caller.
    virtual IImage* createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data,
                                        bool ownForeignMemory = false, bool deleteMemory = true) = 0;
    virtual IImage* createImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size) = 0;
    //! A copy of imageToCopy converted to format.
    virtual IImage* createImage(ECOLOR_FORMAT format, IImage* imageToCopy) = 0;
    //! A copy of the part of imageToCopy at pos with the given size.
    virtual IImage* createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                                const core::dimension2d<s32>& size) = 0;
    //! The screen changed size; a viewport that covered the whole old screen covers the whole new one.
    virtual void OnResize(const core::dimension2d<s32>& size) = 0;

    // --- Material renderers (the index of a renderer is its material type number) -------------------------------

    //! Grabs the renderer and answers its material type number, or -1 for null. Without a name the built-in name of
    //! that number is used (an empty name beyond the built-in types).
    virtual s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name = nullptr) = 0;
    virtual IMaterialRenderer* getMaterialRenderer(u32 idx) = 0;
    virtual u32 getMaterialRendererCount() const = 0;
    virtual const c8* getMaterialRendererName(u32 idx) const = 0;
    //! Built-in types keep their names.
    virtual void setMaterialRendererName(s32 idx, const c8* name) = 0;
    //! A new attribute store describing the material; the caller drops it.
    virtual io::IAttributes* createAttributesFromMaterial(const SMaterial& material) = 0;
    virtual void fillMaterialStructureFromAttributes(SMaterial& outMaterial, io::IAttributes* attributes) = 0;
    virtual const SExposedVideoData& getExposedVideoData() = 0;
    virtual E_DRIVER_TYPE getDriverType() const = 0;
    virtual IGPUProgrammingServices* getGPUProgrammingServices() = 0;
    virtual scene::IMeshManipulator* getMeshManipulator() = 0;
    //! A new image of the screen's contents, or null.
    virtual IImage* createScreenShot() = 0;
    //! The cached texture of that name, never loading; null when there is none.
    virtual ITexture* findTexture(const c8* filename) = 0;
    virtual bool setClipPlane(u32 index, const core::plane3d<f32>& plane, bool enable = false) = 0;
    virtual void enableClipPlane(u32 index, bool enable) = 0;
    virtual core::stringc getVendorInfo() = 0;
    virtual void setAmbientLight(const SColorf& color) = 0;
    virtual void setMaxTextureSize(const core::dimension2d<s32>& size) = 0;
    virtual const core::dimension2d<s32>& getMaxTextureSize() const = 0;

    // --- Screen orientation --------------------------------------------------------------------------------------

    virtual void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) = 0;
    virtual E_ORTHO_ORIENTATION getOrthoOrientation() const = 0;
    virtual void setOrientation3D(E_ORTHO_ORIENTATION orientation) = 0;
    virtual E_ORTHO_ORIENTATION getOrientation3D() const = 0;
    //! Adapts a perspective projection (16 floats) to the turn, in place.
    virtual void Orientation3DProjectionTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) = 0;
    //! Rotates a view matrix (16 floats) by the turn, in place.
    virtual void Orientation3DViewTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) = 0;
    //! Converts a screen position to the rotated internal position (current 3D orientation and viewport).
    virtual void Orientation3D_ScreenPos2Internal(s32& x, s32& y) = 0;
    virtual void Orientation3D_Internal2ScreenPos(s32& x, s32& y) = 0;

    // --- Remaining state ---------------------------------------------------------------------------------------

    virtual void setScissor(const core::rect<s32>& area) = 0;
    virtual void resetScissor() = 0;
    virtual void setColorMask(bool red, bool green, bool blue, bool alpha) = 0;
    virtual void setDepthRange(f32 zNear, f32 zFar) = 0;
    virtual const SColorf& getAmbientLight() const = 0;
    //! True when any of the E_DRIVER_OPTION bits is set.
    virtual bool getOption(u32 bits) const = 0;
    //! Setting any texture-depth bit first clears the whole texture-depth group; clearing clears exactly bits.
    virtual void setOption(u32 bits, bool enable) = 0;
    //! Draws what the driver holds back for batching; nothing by default.
    virtual void flush() {}
    virtual void beginCompile(ICompileData* data) = 0;
    virtual void endCompile() = 0;
    //! Writable vertex memory for [start, end) of the components in attributeMask; answers E_PROCESS_BUFFER_RESULT.
    virtual s32 getProcessBuffer(u32 start, u32 end, u32 attributeMask, E_PROCESS_BUFFER_TYPE type,
                                 S3DVertexComponentArrays& arrays, IDriverBinding** binding, bool allocate) = 0;
    virtual void releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, void* data, u32 start, u32 stride) = 0;

    ~IVideoDriver() override = default;

    //! With full-path mode texture names are made absolute before they are looked up.
    virtual void setTextureFullPathMode(bool fullPath) = 0;
};

} // namespace video
} // namespace irr
