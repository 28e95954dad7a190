// The driver that draws nothing: it keeps every piece of driver state that does not depend on the graphics library
// (texture cache, image loaders and writers, dynamic lights, material renderers, hardware-buffer links, frame
// counters, options, fog, viewport) and gives every drawing operation a harmless default. Every concrete driver
// derives from it and overrides what touches the graphics library.
#pragma once

#include "engine/core/CMatrix4.h"
#include "engine/video/CFPSCounter.h"
#include "engine/video/IGPUProgrammingServices.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SLight.h"

namespace irr
{
namespace io
{
class IFileSystem;
}

namespace video
{

class CTextureManager;

class CNullDriver : public IVideoDriver, public IGPUProgrammingServices
{
public:
    //! Grabs the file system (when not null) and registers the stock image loaders and writers. The material
    //! renderer table starts empty: createNullDriver fills it.
    CNullDriver(io::IFileSystem* io, const core::dimension2d<s32>& screenSize);
    ~CNullDriver() override;

    // Frame and clearing
    bool beginScene() override;
    bool endScene() override;
    bool swapBuffers(s32 clearFlags) override;
    void clearBuffers(s32 mask) override;
    void setClearColor(const SColor& color) override;
    SColor getClearColor() const override;
    void setClearDepth(f32 depth) override;
    f32 getClearDepth() const override;
    void setClearStencil(s32 stencil) override;
    s32 getClearStencil() const override;
    bool beginScene2D() override;
    bool endScene2D() override;
    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const override;
    void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag = true) override;
    bool checkDriverReset() override;

    // State
    void setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4& mat) override;
    const core::CMatrix4& getTransform(E_TRANSFORMATION_STATE state) const override;
    void setMaterial(const SMaterial& material) override;
    void set2DMaterial(SMaterial& material) override;
    void set2DTexture(const ITexture* texture, bool useAlphaChannel) override;
    void set2DUseVertexAlpha(bool useVertexAlpha) override;

    // Textures
    ITexture* getTexture(const c8* fileName) override;
    ITexture* getTexture(const core::stringc& fileName) override;
    ITexture* getTexture(io::IReadFile* file, bool flag = false) override;
    ITexture* getTextureByIndex(u32 index) override;
    u32 getTextureCount() const override;
    void renameTexture(ITexture* texture, const c8* newName) override;
    ITexture* addTexture(const core::dimension2d<s32>& size, const c8* name,
                         ECOLOR_FORMAT format = ECF_A8R8G8B8) override;
    ITexture* addTexture(const c8* name, IImage* image) override;
    ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr,
                                     ECOLOR_FORMAT format = ECF_A8R8G8B8) override;
    ITexture* createRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr) override;
    void removeTexture(ITexture* texture) override;
    void removeAllTextures() override;
    void removeHardwareBuffer(const scene::IMeshBuffer* mb) override;
    void removeAllHardwareBuffers() override;
    void makeColorKeyTexture(ITexture* texture, SColor color) const override;
    void makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) const override;
    void makeNormalMapTexture(ITexture* texture, f32 amplitude = 1.0f) const override;
    bool setRenderTarget(ITexture* texture, s32 clearFlags) override;
    void setViewPort(const core::rect<s32>& area) override;
    ITexture* createDeviceDependentNativeTexture(const c8* name, s32 width, s32 height, s32 format,
                                                 void* data) override;
    const core::rect<s32>& getViewPort() const override;

    // Drawing
    void drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexIndexStart, u32 vertexIndexEnd,
                                 u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType, IDriverBinding** binding = nullptr) override;
    void draw3DLine(const core::vector3df& start, const core::vector3df& end,
                    SColor color = SColor(255, 255, 255, 255)) override;
    void draw3DTriangle(const core::triangle3d<f32>& triangle, SColor color = SColor(255, 255, 255, 255)) override;
    void draw3DBox(const core::aabbox3d<f32>& box, SColor color = SColor(255, 255, 255, 255)) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, SColor color = SColor(255, 255, 255, 255),
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                     const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                     s32 kerningWidth = 0, const core::rect<s32>* clipRect = nullptr,
                     SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, const SColor* colors = nullptr,
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = nullptr) override;
    void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorLeftDown, SColor colorRightUp,
                         SColor colorRightDown, const core::rect<s32>* clip = nullptr) override;
    void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                    SColor color = SColor(255, 255, 255, 255)) override;
    void draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color = SColor(100, 255, 255, 255),
                       s32 vertexCount = 10) override;
    void draw2DRectangle(const core::rect<s32>& destRect, const core::rect<s32>& sourceRect, const SColor* colors,
                         const core::rect<s32>* clip) override;
    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail) override;
    void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(0, 0, 0, 0),
                           SColor rightUpEdge = SColor(0, 0, 0, 0), SColor leftDownEdge = SColor(0, 0, 0, 0),
                           SColor rightDownEdge = SColor(0, 0, 0, 0)) override;
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override;
    void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f, f32 end = 100.0f,
                f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false) override;

    // Queries and counters
    ECOLOR_FORMAT getColorFormat() const override;
    const core::dimension2d<s32>& getScreenSize() const override;
    const core::dimension2d<s32>& getCurrentRenderTargetSize() const override;
    s32 getFPS() const override;
    u32 getPrimitiveCountDrawn(u32 mode = 0) const override;
    u32 getDrawCallCount() const override;
    u32 getDrawCall2DCount() const override;
    u32 getTextureBindingCount() const override;

    // Lights
    void deleteAllDynamicLights() override;
    void addDynamicLight(const SLight& light) override;
    u32 getMaximalDynamicLightAmount() const override;
    u32 getDynamicLightCount() const override;
    const SLight* getDynamicLight(u32 index) const override;

    // Identity, images
    const wchar_t* getName() const override;
    void addExternalImageLoader(IImageLoader* loader) override;
    void addExternalImageWriter(IImageWriter* writer) override;
    u32 getMaximalPrimitiveCount() const override;
    IImage* createImageFromFile(const c8* filename) override;
    IImage* createImageFromFile(io::IReadFile* file) override;
    bool writeImageToFile(IImage* image, const c8* filename, u32 param = 0) override;
    IImage* createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data,
                                bool ownForeignMemory = false, bool deleteMemory = true) override;
    IImage* createImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size) override;
    IImage* createImage(ECOLOR_FORMAT format, IImage* imageToCopy) override;
    IImage* createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                        const core::dimension2d<s32>& size) override;
    void OnResize(const core::dimension2d<s32>& size) override;

    // Material renderers and the rest
    s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name = nullptr) override;
    IMaterialRenderer* getMaterialRenderer(u32 idx) override;
    u32 getMaterialRendererCount() const override;
    const c8* getMaterialRendererName(u32 idx) const override;
    void setMaterialRendererName(s32 idx, const c8* name) override;
    io::IAttributes* createAttributesFromMaterial(const SMaterial& material) override;
    void fillMaterialStructureFromAttributes(SMaterial& outMaterial, io::IAttributes* attributes) override;
    const SExposedVideoData& getExposedVideoData() override;
    E_DRIVER_TYPE getDriverType() const override;
    IGPUProgrammingServices* getGPUProgrammingServices() override;
    scene::IMeshManipulator* getMeshManipulator() override;
    IImage* createScreenShot() override;
    ITexture* findTexture(const c8* filename) override;
    bool setClipPlane(u32 index, const core::plane3d<f32>& plane, bool enable = false) override;
    void enableClipPlane(u32 index, bool enable) override;
    core::stringc getVendorInfo() override;
    void setAmbientLight(const SColorf& color) override;
    void setMaxTextureSize(const core::dimension2d<s32>& size) override;
    const core::dimension2d<s32>& getMaxTextureSize() const override;

    // Orientation: this driver keeps none (getters answer 0); the conversions serve every driver.
    void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrthoOrientation() const override;
    void setOrientation3D(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrientation3D() const override;
    void Orientation3DProjectionTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) override;
    void Orientation3DViewTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) override;
    void Orientation3D_ScreenPos2Internal(s32& x, s32& y) override;
    void Orientation3D_Internal2ScreenPos(s32& x, s32& y) override;

    void setScissor(const core::rect<s32>& area) override;
    void resetScissor() override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    void setDepthRange(f32 zNear, f32 zFar) override;
    const SColorf& getAmbientLight() const override;
    bool getOption(u32 bits) const override;
    void setOption(u32 bits, bool enable) override;
    void beginCompile(ICompileData* data) override;
    void endCompile() override;
    s32 getProcessBuffer(u32 start, u32 end, u32 attributeMask, E_PROCESS_BUFFER_TYPE type,
                         S3DVertexComponentArrays& arrays, IDriverBinding** binding, bool allocate) override;
    void releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, void* data, u32 start, u32 stride) override;
    void setTextureFullPathMode(bool fullPath) override;

    //! What a driver keeps for a mesh buffer whose data it holds in hardware buffers. The link holds a reference
    //! to its mesh buffer; concrete drivers derive their own links from it.
    struct SHWBufferLink
    {
        explicit SHWBufferLink(const scene::IMeshBuffer* meshBuffer);
        virtual ~SHWBufferLink();
        SHWBufferLink(const SHWBufferLink&) = delete;
        SHWBufferLink& operator=(const SHWBufferLink&) = delete;

        const scene::IMeshBuffer* MeshBuffer;
        //! Frames since the link was last drawn.
        u32 LastUsed = 0;
    };

    //! The link of a mesh buffer that asks for hardware buffers, created on first need; null otherwise.
    virtual SHWBufferLink* getBufferLink(const scene::IMeshBuffer* mb);
    virtual bool updateHardwareBuffer(SHWBufferLink* link);
    virtual SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb);
    virtual void drawHardwareBuffer(SHWBufferLink* link);
    //! Ages every link by one frame and deletes those idle for more than HW_BUFFER_MAX_IDLE_FRAMES.
    virtual void updateAllHardwareBuffers();
    //! Removes the link from the map and destroys it.
    virtual void deleteHardwareBuffer(SHWBufferLink* link);
    virtual bool isHardwareBufferRecommend(const scene::IMeshBuffer* mb);

    // Shader materials are refused.
    s32 addShaderMaterial(const c8* vertexShaderProgram = nullptr, const c8* pixelShaderProgram = nullptr,
                          IShaderConstantSetCallBack* callback = nullptr, E_MATERIAL_TYPE baseMaterial = EMT_SOLID,
                          s32 userData = 0) override;
    s32 addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
                                   IShaderConstantSetCallBack* callback = nullptr,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* pixelShaderProgramFileName,
                                   IShaderConstantSetCallBack* callback = nullptr,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                   E_VERTEX_SHADER_TYPE vsCompileTarget, const c8* pixelShaderProgram,
                                   const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
                                   IShaderConstantSetCallBack* callback = nullptr,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addHighLevelShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* vertexShaderEntryPointName,
                                            E_VERTEX_SHADER_TYPE vsCompileTarget, const c8* pixelShaderProgramFileName,
                                            const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
                                            IShaderConstantSetCallBack* callback = nullptr,
                                            E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addHighLevelShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                            E_VERTEX_SHADER_TYPE vsCompileTarget, io::IReadFile* pixelShaderProgram,
                                            const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
                                            IShaderConstantSetCallBack* callback = nullptr,
                                            E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;

    //! How the texture cache turns an image into a texture of the concrete driver; null here.
    virtual ITexture* createDeviceDependentTexture(IImage* image, const c8* name);
    //! How the texture cache turns a "BTEX" file into a texture of the concrete driver; null here.
    virtual ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag);

    //! Logs "Using renderer: " and the driver's name.
    void printVersion();
    //! False, with an error line, when count exceeds getMaximalPrimitiveCount().
    bool checkPrimitiveCount(u32 count);
    void deleteAllTextures();
    //! Drops every material renderer and empties the table.
    void deleteMaterialRenders();
    //! Registers the renderer under its built-in name and gives up the caller's reference; answers its number.
    s32 addAndDropMaterialRenderer(IMaterialRenderer* renderer);

    //! Cuts a destination rectangle to clip, moving the texture-coordinate rectangle source and the corner colours
    //! (top-left, bottom-left, bottom-right, top-right; may be null) with it. False, with nothing changed, when
    //! the two do not overlap (touching edges overlap).
    static bool clip(core::rect<s32>& dest, core::rect<f32>& source, const core::rect<s32>& clip, SColor* colors);

    //! The file system the driver opens files through (may be null).
    io::IFileSystem* getFileSystem() const { return FileSystem; }
    //! Number of hardware-buffer links the driver holds.
    u32 getHardwareBufferLinkCount() const { return HardwareBufferMap.size(); }

    //! Frames a hardware-buffer link may stay undrawn before it is released.
    static constexpr u32 HW_BUFFER_MAX_IDLE_FRAMES = 20000;

protected:
    //! The link stored under mb, or null.
    SHWBufferLink* findHardwareBufferLink(const scene::IMeshBuffer* mb) const;
    //! Stores the link under its mesh buffer. When that buffer already has a link, the stored one stays and the
    //! answer is false: the caller still owns link.
    bool insertHardwareBufferLink(SHWBufferLink* link);

    struct SMaterialRenderer
    {
        core::stringc Name;
        IMaterialRenderer* Renderer = nullptr;
    };

    //! One slot of the hardware-buffer map, ordered by mesh-buffer address.
    struct SHWBufferEntry
    {
        const scene::IMeshBuffer* Key;
        SHWBufferLink* Link;
        bool operator<(const SHWBufferEntry& other) const;
    };

    CTextureManager* TextureManager = nullptr;
    core::array<IImageLoader*> ImageLoaders;
    core::array<IImageWriter*> ImageWriters;
    core::array<SLight> DynamicLights;
    core::array<SMaterialRenderer> MaterialRenderers;
    core::array<SHWBufferEntry> HardwareBufferMap;
    io::IFileSystem* FileSystem = nullptr;
    scene::IMeshManipulator* MeshManipulator = nullptr;
    core::rect<s32> ViewPort;
    core::dimension2d<s32> ScreenSize;
    core::CMatrix4 DummyTransform;
    CFPSCounter FPSCounter;

    // Per-frame counters, zeroed by beginScene and published by endScene.
    u32 PrimitivesDrawn = 0;
    u32 DrawCalls = 0;
    u32 DrawCalls2D = 0;
    u32 TextureBindings = 0;

    u32 Options = EDO_DEFAULT;

    f32 FogStart = 50.0f;
    f32 FogEnd = 100.0f;
    f32 FogDensity = 0.01f;
    SColor FogColor = SColor(0x00FFFFFFu);
    bool LinearFog = true;
    bool PixelFog = false;
    bool RangeFog = false;

    SExposedVideoData ExposedData;
    bool FeatureEnabled[EVDF_COUNT];
    core::dimension2d<s32> MaxTextureSize;
    SColorf AmbientLight = SColorf(0.0f, 0.0f, 0.0f, 1.0f);

private:
    //! Position of the first entry whose key is not below mb.
    u32 lowerBoundHardwareBuffer(const scene::IMeshBuffer* mb) const;
};

//! A new null driver (one reference for the caller) with the 27 built-in material types, each served by a
//! do-nothing renderer.
IVideoDriver* createNullDriver(io::IFileSystem* io, const core::dimension2d<s32>& screenSize);

} // namespace video
} // namespace irr
