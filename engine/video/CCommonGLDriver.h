// The fixed-function OpenGL ES 1.1 driver that every frame is drawn through: set-up of the GL context, the frame,
// lazily uploaded transforms, shadowed material and texture state, direct and batched drawing, hardware buffers and
// the 2D mode. Abstract: COpenGLESDriver supplies textures and the material renderer table.
#pragma once

#include "engine/SIrrlichtCreationParameters.h"
#include "engine/core/plane3d.h"
#include "engine/scene/EHardwareBufferFlags.h"
#include "engine/video/CCommonGLExtensionHandler.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/IDriverBinding.h"
#include "engine/video/IMaterialRendererServices.h"
#include "engine/video/S3DVertexComponentArrays.h"
#include "engine/video/SGLFunctions.h"
#include "engine/video/SMaterial.h"

namespace irr
{
class CIrrDeviceIPhoneOS;

namespace scene
{
class CBatchBuffer;
}

namespace video
{

class CCommonGLDriver : public CNullDriver, public IMaterialRendererServices, public CCommonGLExtensionHandler
{
public:
    //! No GL call: initDriver does the set-up with the context current.
    CCommonGLDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io, CIrrDeviceIPhoneOS* device);
    ~CCommonGLDriver() override;

    //! False when no GL context is current; vsync is ignored.
    bool initDriver(const core::dimension2d<s32>& screenSize, bool vsync, bool stencilBuffer);
    bool genericDriverInit(const core::dimension2d<s32>& screenSize, bool stencilBuffer);

    // --- Frame ---------------------------------------------------------------------------------------------------
    bool beginScene() override;
    bool endScene() override;
    bool swapBuffers(s32 clearFlags) override;
    void clearBuffers(s32 flags) override;
    void setClearColor(const SColor& color) override { ClearColor = color; }
    SColor getClearColor() const override { return ClearColor; }
    void setClearDepth(f32 depth) override { ClearDepth = depth; }
    f32 getClearDepth() const override { return ClearDepth; }
    bool beginScene2D() override;
    bool endScene2D() override;
    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const override;

    // --- Transforms, viewport, scissor ----------------------------------------------------------------------------
    void setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4& mat) override;
    const core::CMatrix4& getTransform(E_TRANSFORMATION_STATE state) const override;
    //! Uploads the dirty transforms (all of them with force).
    void applyMatricesChanges(bool force);
    void setViewPort(const core::rect<s32>& area) override;
    void OnResize(const core::dimension2d<s32>& size) override;
    void setScissor(const core::rect<s32>& area) override;
    void resetScissor() override;
    bool setClipPlane(u32 index, const core::plane3d<f32>& plane, bool enable = false) override;
    void enableClipPlane(u32 index, bool enable) override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    void setDepthRange(f32 zNear, f32 zFar) override;
    void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) override { OrthoOrientation = orientation; }
    E_ORTHO_ORIENTATION getOrthoOrientation() const override { return OrthoOrientation; }
    void setOrientation3D(E_ORTHO_ORIENTATION orientation) override { Orientation3D = orientation; }
    E_ORTHO_ORIENTATION getOrientation3D() const override { return Orientation3D; }

    // --- Render targets and read-back -------------------------------------------------------------------------------
    bool setRenderTarget(ITexture* texture, s32 clearFlags) override;
    const core::dimension2d<s32>& getCurrentRenderTargetSize() const override;
    ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr,
                                     ECOLOR_FORMAT format = ECF_A8R8G8B8) override;
    ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name, bool a, bool b);
    IImage* createScreenShot() override;

    // --- Information --------------------------------------------------------------------------------------------
    const wchar_t* getName() const override { return DriverName.c_str(); }
    core::stringc getVendorInfo() override { return VendorText; }
    E_DRIVER_TYPE getDriverType() const override { return EDT_COMMON_GL; }
    u32 getMaximalPrimitiveCount() const override { return 65535; }
    ECOLOR_FORMAT getColorFormat() const override { return ScreenColorFormat; }
    IGPUProgrammingServices* getGPUProgrammingServices() override;
    s32 addShaderMaterial(const c8* vertexShaderProgram = nullptr, const c8* pixelShaderProgram = nullptr,
                          IShaderConstantSetCallBack* callback = nullptr, E_MATERIAL_TYPE baseMaterial = EMT_SOLID,
                          s32 userData = 0) override;
    s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                   E_VERTEX_SHADER_TYPE vsCompileTarget, const c8* pixelShaderProgram,
                                   const c8* pixelShaderEntryPointName, E_PIXEL_SHADER_TYPE psCompileTarget,
                                   IShaderConstantSetCallBack* callback = nullptr,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;

    // --- Material renderer services ------------------------------------------------------------------------------
    void setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
                              bool resetAllRenderstates) override;
    bool setVertexShaderConstant(const c8* name, const f32* floats, s32 count) override;
    void setVertexShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) override;
    bool setPixelShaderConstant(const c8* name, const f32* floats, s32 count) override;
    void setPixelShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) override;
    IVideoDriver* getVideoDriver() override { return this; }

    // --- Material and fixed-function state --------------------------------------------------------------------------
    void setMaterial(const SMaterial& material) override { setCurrentMaterial(material); }
    //! Makes material the batch buffer's material, flushing first when batched geometry would change its look.
    void setCurrentMaterial(const SMaterial& material);
    void setRenderStates3DMode();
    void setRenderStates2DMode();
    //! Binds texture to unit (null turns the unit's texturing off); false for a unit beyond the unit count or a
    //! texture of another driver.
    bool setTexture(u32 unit, const ITexture* texture);
    bool disableTextures(u32 fromUnit = 0);
    void addDynamicLight(const SLight& light) override;
    void deleteAllDynamicLights() override;
    u32 getMaximalDynamicLightAmount() const override { return LightCount; }
    void setAmbientLight(const SColorf& color) override;
    void setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog, bool rangeFog) override;
    void setOption(u32 bits, bool enable) override;

    // What the material renderers use: the active unit and the texture environment go through shadows.
    void selectTextureUnit(u32 unit);
    void selectClientTextureUnit(u32 unit);
    //! glTexEnvi / glTexEnvf on the active unit, only when the value differs from the unit's shadow.
    void setTexEnvi(GLenum pname, GLint value);
    void setTexEnvf(GLenum pname, GLfloat value);
    //! Software texture coordinates for unit: 0 none, 1 sphere map from positions and normals, 2 from normals.
    void setTexGen(u32 unit, u32 mode);
    SGLFunctions& gl() { return GL; }

    // --- Drawing
    // ------------------------------------------------------------------------------------------------------
    void drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType, IDriverBinding** binding = nullptr) override;
    //! The direct draw; hardware says that vertices and indices are offsets into bound GL buffers.
    void drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType, bool hardware);
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override;
    void draw3DLine(const core::vector3df& start, const core::vector3df& end,
                    SColor color = SColor(255, 255, 255, 255)) override;
    //! Draws and empties the batch.
    void flush() override;
    //! Until endCompile, batched draws are recorded into data instead of drawn, and other draws are dropped.
    void beginCompile(ICompileData* data) override;
    void endCompile() override;
    //! Gives the frame's batch memory back; the sizes are reported into the non-null arguments.
    void releaseDynamicBatch(u32* vertexBytes, u32* indexBytes);
    //! Opens a segment when none is, records the range of a batched draw and ties the draw's binding to it.
    void recordCompiledDraw(u32 firstVertex, u32 vertexCount, u32 firstIndex, u32 indexCount, IDriverBinding** binding);
    //! Lends the batch buffer vertex and index memory of the process-buffer heap.
    void takeDynamicBatch(u32 vertexBytes, u32 indexBytes);

    //! Vertex memory lent to a caller: from the process-buffer heap (temporary) or kept in the mesh buffer's binding.
    s32 getProcessBuffer(u32 start, u32 end, u32 attributeMask, E_PROCESS_BUFFER_TYPE type,
                         S3DVertexComponentArrays& arrays, IDriverBinding** binding, bool allocate) override;
    //! Temporary: the block at data + start * stride goes back to the heap. Kept: data is the binding, whose block
    //! is freed.
    void releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, void* data, u32 start, u32 stride) override;

    //! The binding this driver attaches to a mesh buffer: a block of vertices kept for it, with the range and the
    //! components it was made for.
    struct SBinding : IDriverBinding
    {
        explicit SBinding(CCommonGLDriver* driver) : Driver(driver) {}
        ~SBinding() override;
        E_DRIVER_TYPE getDriverType() const override { return EDT_COMMON_GL; }
        //! The compile record, segment and range of the draw that made the binding while recording.
        ICompileData* CompileData = nullptr;
        s32 Segment = -1;
        s32 Range = -1;
        u8* Block = nullptr;
        u32 Start = 0;
        u32 End = 0;
        u32 Mask = 0;
        u32 Stride = 0;
        CCommonGLDriver* Driver;
    };

    // Hardware buffers
    SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb) override;
    bool updateHardwareBuffer(SHWBufferLink* link) override;
    void drawHardwareBuffer(SHWBufferLink* link) override;
    void deleteHardwareBuffer(SHWBufferLink* link) override;

    // --- 2D
    // -----------------------------------------------------------------------------------------------------------
    void set2DMaterial(SMaterial& material) override;
    void set2DTexture(const ITexture* texture, bool useAlphaChannel) override;
    void set2DUseVertexAlpha(bool useVertexAlpha) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos) override
    {
        CNullDriver::draw2DImage(texture, destPos);
    }
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, SColor color = SColor(255, 255, 255, 255),
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, const SColor* colors = nullptr,
                     bool useAlphaChannelOfTexture = false) override;
    //! The kerning of the interface is not used: each image starts where the last one ended.
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                     const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                     s32 kerningWidth = 0, const core::rect<s32>* clipRect = nullptr,
                     SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) override;
    void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = nullptr) override;
    void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorLeftDown, SColor colorRightUp,
                         SColor colorRightDown, const core::rect<s32>* clip = nullptr) override;
    void draw2DRectangle(const core::rect<s32>& destRect, const core::rect<s32>& sourceRect, const SColor* colors,
                         const core::rect<s32>* clip) override;
    void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                    SColor color = SColor(255, 255, 255, 255)) override;

    // --- For the texture classes and tests
    // ----------------------------------------------------------------------------
    //! Made by the concrete driver: a texture drawn into through a framebuffer object.
    virtual ITexture* createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool a,
                                                     bool b) = 0;
    ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag) override;
    scene::CBatchBuffer* getBatchBuffer() const { return BatchBuffer; }
    const SMaterial& getAppliedMaterial() const { return AppliedMaterial; }
    s32 getRenderMode() const { return RenderMode; }
    u32 getEnabledArrays() const { return EnabledArrays; }
    u32 getBatchVertexCap() const { return BatchVertexCap; }
    //! The GL name of the texture bound to unit, as the shadow holds it.
    const ITexture* getBoundTexture(u32 unit) const { return unit < 4 ? BoundTextures[unit] : nullptr; }

    //! The driver's hardware-buffer link: GL buffer names of a mesh buffer's vertices and indices.
    struct SHWBufferLink_opengl : SHWBufferLink
    {
        explicit SHWBufferLink_opengl(const scene::IMeshBuffer* mb) : SHWBufferLink(mb) {}
        u32 VertexChangedId = 0;
        u32 IndexChangedId = 0;
        scene::E_HARDWARE_MAPPING VertexMapping = scene::EHM_NEVER;
        scene::E_HARDWARE_MAPPING IndexMapping = scene::EHM_NEVER;
        GLuint VertexBufferName = 0;
        GLuint IndexBufferName = 0;
        u32 VertexBufferBytes = 0;
        u32 IndexBufferBytes = 0;
    };

protected:
    //! Fills the material renderer table in its fixed order.
    virtual void createMaterialRenderers() = 0;

    enum ERenderMode
    {
        ERM_NONE = 0,
        ERM_2D = 1,
        ERM_3D = 2
    };

    //! Shadow of one texture unit's environment; GL's defaults at start. Values follow the order of TexEnvNames:
    //! mode, colour and alpha combine functions, colour sources 0 to 2, alpha sources 0 to 2, colour operands 0 to 2,
    //! alpha operands 0 to 2.
    struct STexEnv
    {
        GLint Values[15] = {GL_MODULATE,  GL_MODULATE,  GL_MODULATE,  GL_TEXTURE,   GL_PREVIOUS,
                            GL_CONSTANT,  GL_TEXTURE,   GL_PREVIOUS,  GL_CONSTANT,  GL_SRC_COLOR,
                            GL_SRC_COLOR, GL_SRC_ALPHA, GL_SRC_ALPHA, GL_SRC_ALPHA, GL_SRC_ALPHA};
        GLfloat RGBScale = 1.0f;
        GLfloat AlphaScale = 1.0f;
        GLfloat LODBias = 0.0f;
    };

    //! The material values GL holds; GL's defaults at start.
    struct SGLMaterialCache
    {
        SColor Ambient = SColor(255, 51, 51, 51);
        SColor Diffuse = SColor(255, 204, 204, 204);
        SColor Specular = SColor(255, 0, 0, 0);
        SColor Emissive = SColor(255, 0, 0, 0);
        f32 Shininess = 0.0f;
    };

    //! Whether batched geometry drawn with current would look different with next. Texture matrices do not count:
    //! batched coordinates are already transformed.
    static bool differsForBatch(const SMaterial& next, const SMaterial& current);
    void sendMaterialColor(GLenum pname, SColor color);
    //! glColor4ub with the colour's bytes in memory order.
    void sendColor(SColor color);
    //! One GL_LINE_LOOP over corners (as 16- or 32-bit indices, by type).
    void drawLoop(const u32* corners, u32 count, E_INDEX_TYPE type);
    //! Client arrays for mask over arrays; answers the mask in force.
    u32 setupArrays(u32 mask, const S3DVertexComponentArrays* arrays, bool hardware, bool* textureMatrixMode);
    //! Only the enables of the normal, colour and texture-coordinate arrays follow mask (lines).
    void setupArrayEnables(u32 mask);
    void setClientArray(u32 bit, GLenum array, bool on);
    //! Points ConvertedArrays at records of type 0 to 2.
    bool convertVertexType(const void* vertices, E_VERTEX_TYPE type);
    //! Generates sphere-map coordinates for units into blocks of the process-buffer heap (released by the caller).
    void softTexGen(u32 units, void** blocks, S3DVertexComponentArrays* arrays, u32 start, u32 end);
    void issueDraw(const void* indexList, u32 primitiveCount, scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType);
    bool updateVertexHardwareBuffer(SHWBufferLink_opengl* link);
    bool updateIndexHardwareBuffer(SHWBufferLink_opengl* link);
    bool uploadBuffer(GLenum target, GLuint& name, u32& allocated, const void* data, u32 bytes,
                      scene::E_HARDWARE_MAPPING mapping);
    void bindArrayBuffer(GLuint name);
    void bindElementBuffer(GLuint name);
    //! The texture-coordinate rectangle of source in the current 2D texture, and the quad through the batch.
    void drawQuad(core::rect<s32> dest, const core::rect<s32>& source, const SColor* colors,
                  const core::rect<s32>* clip);
    //! Sets one of the two 2D alpha bits of the current material (and, with setTexture, its layer 0 texture),
    //! flushing first when anything changes.
    void set2DFlag(u32 flag, bool value, const ITexture* texture, bool setTexture);

    SGLFunctions& GL;

    core::stringw DriverName;
    core::CMatrix4 Transforms[ETS_COUNT];
    u16 DirtyTransforms = 0;
    core::CMatrix4 Saved2DProjection;
    core::CMatrix4 Saved2DWorld;
    core::CMatrix4 Saved2DView;
    s32 RenderMode = ERM_NONE;
    E_ORTHO_ORIENTATION OrthoOrientation = EOO_0;
    E_ORTHO_ORIENTATION Orientation3D = EOO_0;
    SColor ClearColor = SColor(0u);
    f32 ClearDepth = 1.0f;
    bool ForceStateReset = true;
    bool SavedBatchingOption = false;
    bool DrawingBatch = false;
    bool DrawingBatchBefore = false;
    scene::CBatchBuffer* BatchBuffer = nullptr;

    // Batching and drawing
    u32 BatchVertexLimit = 128;
    u32 BatchVertexCap = 128;
    u32 EnabledArrays = EVA_POSITION;
    u32 BatchVertexBytes = 32768;
    u32 BatchIndexBytes = 4096;
    void* BatchVertexBlock = nullptr;
    void* BatchIndexBlock = nullptr;
    //! Compile recording: the record, its open segment (-1 none), the last range, and what was in force before.
    ICompileData* CompileData = nullptr;
    s32 CompileSegment = -1;
    s32 CompileRange = -1;
    u32 SavedBatchVertexLimit = 128;
    u32 SavedVertexBytes = 0;
    u32 SavedIndexBytes = 0;
    bool SavedCompileBatching = false;
    S3DVertexComponentArrays ConvertedArrays;
    u32 TexGenMask = 0;
    u32 TexGenModes[4] = {0, 0, 0, 0};
    GLuint BoundArrayBuffer = 0;
    GLuint BoundElementBuffer = 0;

    // Material state
    SMaterial AppliedMaterial;
    const ITexture* BoundTextures[4] = {nullptr, nullptr, nullptr, nullptr};
    s32 LastLightIndex = -1;
    STexEnv TexEnvCache[4];
    SGLMaterialCache GLMaterialCache;
    bool ColorMaterialOn = false;

    // 2D quad: position, texture coordinate and colour per vertex
    struct SQuadVertex
    {
        f32 Pos[3];
        f32 TCoords[2];
        SColor Color;
    };
    SQuadVertex QuadVertices[4];
    S3DVertexComponentArrays QuadArrays;

    ITexture* CurrentRenderTarget = nullptr;
    core::array<core::plane3d<f32>> ClipPlaneList;
    core::array<bool> ClipPlaneOn;
    core::dimension2d<s32> RenderTargetSize = core::dimension2d<s32>(0, 0);
    core::stringc VendorText;
    core::CMatrix4 FlipTextureMatrix;
    ECOLOR_FORMAT ScreenColorFormat = ECF_R8G8B8;
    CIrrDeviceIPhoneOS* OwnerDevice;
    bool DriverFlag = false;
};

} // namespace video
} // namespace irr
