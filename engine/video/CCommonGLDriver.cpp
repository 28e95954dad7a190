// Set-up, frame, transforms, viewport and read-back of the common GL driver.
#include "engine/video/CCommonGLDriver.h"

#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/CBatchBuffer.h"
#include "engine/video/CCommonGLTexture.h"
#include "engine/video/CProcessBufferHeap.h"
#include "engine/video/CTextureManager.h"
#include "engine/video/IImage.h"
#include "engine/video/IMaterialRenderer.h"
#include "engine/video/ITexture.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{
// Loads a matrix in the layout GL expects of a 2D texture matrix: the engine keeps the translation in 8 and 9.
void toGLTextureMatrix(const core::CMatrix4& m, GLfloat* out)
{
    std::memset(out, 0, 16 * sizeof(GLfloat));
    out[0] = m[0];
    out[1] = m[1];
    out[4] = m[4];
    out[5] = m[5];
    out[12] = m[8];
    out[13] = m[9];
    out[10] = 1.0f;
    out[15] = 1.0f;
}

bool nearlyIdentity(const core::CMatrix4& m)
{
    for (u32 i = 0; i < 16; ++i)
    {
        const f32 expected = (i % 5 == 0) ? 1.0f : 0.0f;
        if (std::fabs(m[i] - expected) > 0.000001f)
            return false;
    }
    return true;
}
} // namespace

CCommonGLDriver::CCommonGLDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
                                 CIrrDeviceIPhoneOS* device)
    : CNullDriver(io, params.WindowSize), GL(glFunctions()), OwnerDevice(device), DriverFlag(params.DriverFlag)
{
}

CCommonGLDriver::~CCommonGLDriver()
{
    if (BatchBuffer)
    {
        // A frame that never ended still holds the batch memory.
        if (BatchVertexBlock || BatchIndexBlock)
            releaseDynamicBatch(nullptr, nullptr);
        BatchBuffer->drop();
    }
    deleteMaterialRenders();
    for (u32 layer = 0; layer < MATERIAL_MAX_TEXTURES; ++layer)
    {
        AppliedMaterial.TextureLayer[layer].setTexture(nullptr);
        AppliedMaterial.TextureLayer[layer].clearTextureMatrix();
    }
}

bool CCommonGLDriver::initDriver(const core::dimension2d<s32>& screenSize, bool vsync, bool stencilBuffer)
{
    (void)vsync;
    // Without a current context every GL query answers nothing; the device then has no driver.
    if (!GL.GetString(GL_VERSION))
    {
        os::Printer::log("No OpenGL ES context is current: the GL driver cannot start.", ELL_ERROR);
        return false;
    }
    return genericDriverInit(screenSize, stencilBuffer);
}

bool CCommonGLDriver::genericDriverInit(const core::dimension2d<s32>& screenSize, bool stencilBuffer)
{
    DriverName = L"";
    if (const c8* version = reinterpret_cast<const c8*>(GL.GetString(GL_VERSION)))
    {
        for (const c8* p = version; *p; ++p)
            DriverName.append(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    }
    printVersion();

    const c8* renderer = reinterpret_cast<const c8*>(GL.GetString(GL_RENDERER));
    const c8* vendor = reinterpret_cast<const c8*>(GL.GetString(GL_VENDOR));
    if (renderer && vendor)
    {
        os::Printer::log(renderer, vendor, ELL_INFORMATION);
        VendorText = vendor;
    }

    for (auto& bound : BoundTextures)
        bound = nullptr;

    initExtensions(GL, stencilBuffer);

    ClearColor = SColor(0u);
    ClearDepth = 1.0f;
    GL.Viewport(0, 0, screenSize.Width, screenSize.Height);

    setAmbientLight(SColorf(0.0f, 0.0f, 0.0f, 0.0f));

    GL.Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    GL.DepthFunc(GL_LEQUAL);
    GL.FrontFace(GL_CCW);

    ClipPlaneList.set_used(ClipPlaneCount);
    ClipPlaneOn.set_used(ClipPlaneCount);
    for (u32 i = 0; i < ClipPlaneCount; ++i)
    {
        ClipPlaneList[i] = core::plane3d<f32>();
        ClipPlaneOn[i] = false;
    }

    BatchBuffer = new (EMH_DEFAULT) scene::CBatchBuffer(this);
    // The 2D quad: position, texture coordinate and colour interleaved, 24 bytes a vertex.
    QuadArrays = S3DVertexComponentArrays();
    QuadArrays.Position = {EVCT_FLOAT, QuadVertices[0].Pos, sizeof(SQuadVertex)};
    QuadArrays.TexCoord[0].Type = EVCT_FLOAT;
    QuadArrays.TexCoord[0].Pointer = QuadVertices[0].TCoords;
    QuadArrays.TexCoord[0].Stride = sizeof(SQuadVertex);
    QuadArrays.Color = {EVCT_UNSIGNED_BYTE, &QuadVertices[0].Color, sizeof(SQuadVertex)};

    createMaterialRenderers();

    GL.Disable(GL_BLEND);
    GL.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);

    // ForceStateReset is still true: the batch buffer's default material goes out in full.
    setRenderStates3DMode();

    GL.AlphaFunc(GL_GREATER, 0.0f);
    setFog(FogColor, LinearFog, FogStart, FogEnd, FogDensity, PixelFog, RangeFog);

    FlipTextureMatrix = core::CMatrix4(core::CMatrix4::EM4CONST_ZERO);
    FlipTextureMatrix[0] = 1.0f;
    FlipTextureMatrix[5] = -1.0f;
    FlipTextureMatrix[9] = 1.0f;
    FlipTextureMatrix[10] = 1.0f;
    FlipTextureMatrix[15] = 1.0f;
    FlipTextureMatrix.setDefinitelyIdentityMatrix(false);
    TexGenMask = 0;
    for (u32& mode : TexGenModes)
        mode = 0;

    // The shadow of the client arrays starts as GL is: only the position array on. (Taking the batch buffer's mask
    // instead would claim arrays that GL never enabled.)
    GL.EnableClientState(GL_VERTEX_ARRAY);
    EnabledArrays = EVA_POSITION;

    GL.MatrixMode(GL_MODELVIEW);
    clearBuffers(1);
    return true;
}

// --- Frame -------------------------------------------------------------------------------------------------------

bool CCommonGLDriver::beginScene()
{
    CNullDriver::beginScene();
    if (!BatchVertexBlock)
        takeDynamicBatch(BatchVertexBytes, BatchIndexBytes);
    return true;
}

void CCommonGLDriver::takeDynamicBatch(u32 vertexBytes, u32 indexBytes)
{
    // No more vertices than 16-bit indices can reach, of the largest record.
    if (vertexBytes > 65535u * 44u)
        vertexBytes = 65535u * 44u;
    BatchVertexBlock = irr::allocProcessBuffer(static_cast<s32>(vertexBytes));
    BatchIndexBlock = irr::allocProcessBuffer(static_cast<s32>(indexBytes));
    BatchBuffer->setVertexBuffer(BatchVertexBlock, BatchVertexBlock ? vertexBytes : 0, false, false);
    BatchBuffer->setIndexBuffer(BatchIndexBlock, BatchIndexBlock ? indexBytes : 0, false, false);
}

bool CCommonGLDriver::endScene()
{
    flush();
    GL.Flush();
    CNullDriver::endScene();
    releaseDynamicBatch(nullptr, nullptr);
    return true;
}

void CCommonGLDriver::releaseDynamicBatch(u32* vertexBytes, u32* indexBytes)
{
    if (vertexBytes)
        *vertexBytes = BatchBuffer->getVertexCapacityBytes();
    if (indexBytes)
        *indexBytes = (BatchBuffer->getIndexCount() + BatchBuffer->getFreeIndexCount()) * 2;
    BatchBuffer->setVertexBuffer(nullptr, 0, false, false);
    BatchBuffer->setIndexBuffer(nullptr, 0, false, false);
    // Reverse order of allocation keeps the scratch heap a stack.
    irr::releaseProcessBuffer(BatchIndexBlock);
    irr::releaseProcessBuffer(BatchVertexBlock);
    BatchIndexBlock = nullptr;
    BatchVertexBlock = nullptr;
}

bool CCommonGLDriver::swapBuffers(s32 clearFlags)
{
    // Presenting belongs to the view; the device has nothing to flush.
    if (clearFlags)
        clearBuffers(clearFlags);
    return true;
}

void CCommonGLDriver::clearBuffers(s32 flags)
{
    flush();
    GLbitfield mask = 0;
    if (flags & 1)
    {
        GL.ClearColor(ClearColor.getRed() / 255.0f, ClearColor.getGreen() / 255.0f, ClearColor.getBlue() / 255.0f,
                      ClearColor.getAlpha() / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & 2)
    {
        GL.DepthMask(GL_TRUE);
        if (!(AppliedMaterial.Flags & EMF_ZWRITE_ENABLE))
        {
            AppliedMaterial.Flags |= EMF_ZWRITE_ENABLE;
            AppliedMaterial.DirtyMask |= EMD_STATE;
        }
        GL.ClearDepthf(ClearDepth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask)
        GL.Clear(mask);
}

bool CCommonGLDriver::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
    // A feature switched off with disableFeature stays off whatever GL offers.
    return feature >= 0 && feature < EVDF_COUNT && FeatureEnabled[feature] &&
           CCommonGLExtensionHandler::queryFeature(feature);
}

// --- Transforms --------------------------------------------------------------------------------------------------

void CCommonGLDriver::setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4& mat)
{
    switch (state)
    {
    case ETS_VIEW:
    case ETS_PROJECTION:
        flush();
        Transforms[state] = mat;
        DirtyTransforms |= static_cast<u16>(1u << state);
        break;
    case ETS_WORLD:
        // Batched vertices are already in world space, so a world change never flushes.
        Transforms[state] = mat;
        if (RenderMode != ERM_2D)
            DirtyTransforms |= 2;
        break;
    case ETS_TEXTURE_0:
    case ETS_TEXTURE_1:
    case ETS_TEXTURE_2:
    case ETS_TEXTURE_3:
    {
        const u32 unit = state - ETS_TEXTURE_0;
        const ITexture* texture = BatchBuffer ? BatchBuffer->getMaterial().TextureLayer[unit].Texture : nullptr;
        const bool flipped = texture && texture->isRenderTarget();
        Transforms[state] = mat;
        bool identity = mat.getDefinitelyIdentityMatrix();
        if (!identity && nearlyIdentity(mat))
        {
            identity = true;
            const_cast<core::CMatrix4&>(mat).setDefinitelyIdentityMatrix(true);
        }
        Transforms[state].setDefinitelyIdentityMatrix(identity && !flipped);
        DirtyTransforms |= static_cast<u16>(1u << state);
        break;
    }
    default:
        break;
    }
}

const core::CMatrix4& CCommonGLDriver::getTransform(E_TRANSFORMATION_STATE state) const
{
    return state < ETS_COUNT ? Transforms[state] : DummyTransform;
}

void CCommonGLDriver::applyMatricesChanges(bool force)
{
    if (DrawingBatch != DrawingBatchBefore)
    {
        if (DrawingBatch)
            DirtyTransforms |= 1;
        else
            DirtyTransforms |= Transforms[ETS_WORLD].getDefinitelyIdentityMatrix() ? 1 : 3;
        DrawingBatchBefore = DrawingBatch;
    }

    bool modelView = force;
    if (!force)
    {
        if (!(DirtyTransforms & 0x7F))
            return;
        modelView = (DirtyTransforms & 1) || ((DirtyTransforms & 2) && !DrawingBatch);
    }

    if (modelView)
    {
        const core::CMatrix4& view = Transforms[ETS_VIEW];
        const core::CMatrix4& world = Transforms[ETS_WORLD];
        if (DrawingBatch)
        {
            GL.LoadMatrixf(view.pointer());
        }
        else if (!view.getDefinitelyIdentityMatrix() && !world.getDefinitelyIdentityMatrix())
        {
            core::CMatrix4 product;
            product.setbyproduct(view, world);
            GL.LoadMatrixf(product.pointer());
        }
        else if (view.getDefinitelyIdentityMatrix())
        {
            GL.LoadMatrixf(world.pointer());
        }
        else
        {
            GL.LoadMatrixf(view.pointer());
        }
        DirtyTransforms &= static_cast<u16>(~3u);
        // GL keeps clip planes in eye space: they follow the new model-view matrix.
        for (u32 i = 0; i < ClipPlaneList.size(); ++i)
        {
            if (ClipPlaneOn[i])
            {
                const GLfloat plane[4] = {ClipPlaneList[i].Normal.X, ClipPlaneList[i].Normal.Y,
                                          ClipPlaneList[i].Normal.Z, ClipPlaneList[i].D};
                GL.ClipPlanef(GL_CLIP_PLANE0 + i, plane);
            }
        }
    }

    if (force || (DirtyTransforms & 4))
    {
        core::CMatrix4 projection = Transforms[ETS_PROJECTION];
        if (RenderMode == ERM_2D && OrthoOrientation != EOO_0)
        {
            // The 2D projection turns with the screen: a rotation about z and a translation back on screen.
            const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
            const f32 w = static_cast<f32>(size.Width);
            const f32 h = static_cast<f32>(size.Height);
            f64 angle = 0.0;
            f32 tx = 0.0f;
            f32 ty = 0.0f;
            switch (OrthoOrientation)
            {
            case EOO_90:
                angle = -90.0;
                ty = h;
                break;
            case EOO_180:
                angle = 180.0;
                tx = w;
                ty = h;
                break;
            default:
                angle = 90.0;
                tx = w;
                break;
            }
            const f64 radians = angle * 3.14159265358979323846 / 180.0;
            core::CMatrix4 rotation(core::CMatrix4::EM4CONST_ZERO);
            rotation[0] = static_cast<f32>(std::cos(radians));
            rotation[1] = static_cast<f32>(std::sin(radians));
            rotation[4] = -static_cast<f32>(std::sin(radians));
            rotation[5] = static_cast<f32>(std::cos(radians));
            rotation[10] = 1.0f;
            rotation[12] = tx;
            rotation[13] = ty;
            rotation[15] = 1.0f;
            projection[12] = -1.0f;
            projection[13] = 1.0f;
            projection[14] = 0.0f;
            core::CMatrix4 turned;
            turned.setbyproduct(projection, rotation);
            projection = turned;
        }
        GL.MatrixMode(GL_PROJECTION);
        GL.LoadMatrixf(projection.pointer());
        GL.MatrixMode(GL_MODELVIEW);
        DirtyTransforms &= static_cast<u16>(~4u);
    }

    if (!DrawingBatch)
    {
        if (force || (DirtyTransforms & 0x80))
        {
            DirtyTransforms &= static_cast<u16>(~0x80u);
            DirtyTransforms |= 0x78;
        }
        if (DirtyTransforms & 0x78)
        {
            GL.MatrixMode(GL_TEXTURE);
            for (u32 unit = 0; unit < TextureUnitCount; ++unit)
            {
                if (!(DirtyTransforms & (8u << unit)))
                    continue;
                selectTextureUnit(unit);
                const core::CMatrix4& stored = Transforms[ETS_TEXTURE_0 + unit];
                if (stored.getDefinitelyIdentityMatrix())
                {
                    GL.LoadIdentity();
                    continue;
                }
                core::CMatrix4 matrix = stored;
                const ITexture* texture = BatchBuffer->getMaterial().TextureLayer[unit].Texture;
                if (texture && texture->isRenderTarget() && !FlipTextureMatrix.getDefinitelyIdentityMatrix())
                    matrix.setbyproduct(stored, FlipTextureMatrix);
                GLfloat glMatrix[16];
                toGLTextureMatrix(matrix, glMatrix);
                GL.LoadMatrixf(glMatrix);
            }
            GL.MatrixMode(GL_MODELVIEW);
            DirtyTransforms &= static_cast<u16>(~0x78u);
        }
    }
    else if (force || !(DirtyTransforms & 0x80))
    {
        GL.MatrixMode(GL_TEXTURE);
        for (u32 unit = 0; unit < TextureUnitCount; ++unit)
        {
            selectTextureUnit(unit);
            GL.LoadIdentity();
        }
        GL.MatrixMode(GL_MODELVIEW);
        DirtyTransforms |= 0x80;
        DirtyTransforms &= static_cast<u16>(~0x78u);
    }
}

// --- Viewport, scissor, clip planes, masks -----------------------------------------------------------------------

void CCommonGLDriver::setViewPort(const core::rect<s32>& area)
{
    const core::dimension2d<s32>& target = getCurrentRenderTargetSize();
    const s32 x1 = core::min_(area.LowerRightCorner.X, target.Width);
    const s32 y1 = core::min_(area.LowerRightCorner.Y, target.Height);
    const s32 x0 = core::min_(core::max_(area.UpperLeftCorner.X, 0), x1);
    const s32 y0 = core::min_(core::max_(area.UpperLeftCorner.Y, 0), y1);
    if (y1 - y0 > 0 && x1 - x0 > 0)
        GL.Viewport(x0, target.Height - y1, x1 - x0, y1 - y0);
    ViewPort = core::rect<s32>(x0, y0, x1, y1);
}

void CCommonGLDriver::OnResize(const core::dimension2d<s32>& size)
{
    CNullDriver::OnResize(size);
    GL.Viewport(0, 0, size.Width, size.Height);
}

void CCommonGLDriver::setScissor(const core::rect<s32>& area)
{
    flush();
    GL.Enable(GL_SCISSOR_TEST);
    const core::dimension2d<s32>& target = getCurrentRenderTargetSize();
    const s32 W = target.Width;
    const s32 H = target.Height;
    const s32 x = area.UpperLeftCorner.X;
    const s32 y = area.UpperLeftCorner.Y;
    const s32 w = area.getWidth();
    const s32 h = area.getHeight();
    switch (Orientation3D)
    {
    case EOO_90:
        GL.Scissor(y, x, h, w);
        break;
    case EOO_180:
        GL.Scissor(W - x - w, y, w, h);
        break;
    case EOO_270:
        GL.Scissor(W - y - h, H - x - w, h, w);
        break;
    default:
        GL.Scissor(x, H - y - h, w, h);
        break;
    }
}

void CCommonGLDriver::resetScissor()
{
    GL.Disable(GL_SCISSOR_TEST);
}

bool CCommonGLDriver::setClipPlane(u32 index, const core::plane3d<f32>& plane, bool enable)
{
    if (index >= ClipPlaneList.size())
        return false;
    ClipPlaneList[index] = plane;
    enableClipPlane(index, enable);
    return true;
}

void CCommonGLDriver::enableClipPlane(u32 index, bool enable)
{
    if (index >= ClipPlaneList.size())
        return;
    flush();
    if (enable && !ClipPlaneOn[index])
    {
        const GLfloat plane[4] = {ClipPlaneList[index].Normal.X, ClipPlaneList[index].Normal.Y,
                                  ClipPlaneList[index].Normal.Z, ClipPlaneList[index].D};
        GL.ClipPlanef(GL_CLIP_PLANE0 + index, plane);
        GL.Enable(GL_CLIP_PLANE0 + index);
    }
    else if (!enable)
    {
        GL.Disable(GL_CLIP_PLANE0 + index);
    }
    ClipPlaneOn[index] = enable;
}

void CCommonGLDriver::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    flush();
    GL.ColorMask(red, green, blue, alpha);
}

void CCommonGLDriver::setDepthRange(f32 zNear, f32 zFar)
{
    flush();
    GL.DepthRangef(zNear, zFar);
}

// --- Render targets and read-back --------------------------------------------------------------------------------

bool CCommonGLDriver::setRenderTarget(ITexture* texture, s32 clearFlags)
{
    flush();
    if (texture && texture->getDriverType() != getDriverType())
    {
        os::Printer::log("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR);
        return false;
    }
    setTexture(0, nullptr);
    ForceStateReset = true;
    if (CurrentRenderTarget)
        static_cast<CCommonGLTexture*>(CurrentRenderTarget)->unbindRTT();
    if (texture)
    {
        CurrentRenderTarget = texture;
        static_cast<CCommonGLTexture*>(texture)->bindRTT();
        texture->setIsRenderTarget(true);
        RenderTargetSize = texture->getSize();
    }
    else
    {
        GL.Viewport(0, 0, ScreenSize.Width, ScreenSize.Height);
        CurrentRenderTarget = nullptr;
        RenderTargetSize = core::dimension2d<s32>(0, 0);
    }
    if (clearFlags)
        clearBuffers(clearFlags);
    return true;
}

const core::dimension2d<s32>& CCommonGLDriver::getCurrentRenderTargetSize() const
{
    return RenderTargetSize.Width != 0 ? RenderTargetSize : ScreenSize;
}

ITexture* CCommonGLDriver::addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name,
                                                  ECOLOR_FORMAT format)
{
    (void)format;
    return addRenderTargetTexture(size, name, true, false);
}

ITexture* CCommonGLDriver::addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name, bool a, bool b)
{
    const bool mipMaps = getOption(EDO_TEXTURE_MIP_MAPS);
    CNullDriver::setOption(EDO_TEXTURE_MIP_MAPS, false);
    if (!name)
        name = "rt";
    ITexture* texture = nullptr;
    if (queryFeature(EVDF_FRAMEBUFFER_OBJECT))
    {
        texture = createDeviceDependentRTTexture(size, name, a, b);
        if (texture)
        {
            TextureManager->addTexture(texture);
            texture->drop();
        }
    }
    else
    {
        texture = addTexture(size, name, ECF_A8R8G8B8);
        if (texture)
        {
            texture->grab();
            texture->setIsRenderTarget(true);
        }
    }
    CNullDriver::setOption(EDO_TEXTURE_MIP_MAPS, mipMaps);
    return texture;
}

IImage* CCommonGLDriver::createScreenShot()
{
    flush();
    const s32 width = ScreenSize.Width;
    const s32 height = ScreenSize.Height;
    IImage* image = createImage(ECF_R8G8B8, ScreenSize);
    if (!image)
        return nullptr;
    u8* pixels = static_cast<u8*>(image->lock());
    if (!pixels)
    {
        image->drop();
        return nullptr;
    }
    // RGBA with unsigned bytes is the one read format every GL ES implementation takes.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    u8* rgba = static_cast<u8*>(irr::allocProcessBuffer(static_cast<s32>(rowBytes * static_cast<size_t>(height))));
    if (!rgba)
    {
        image->unlock();
        image->drop();
        return nullptr;
    }
    GL.PixelStorei(GL_PACK_ALIGNMENT, 1);
    GL.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const u32 pitch = image->getPitch();
    for (s32 y = 0; y < height; ++y)
    {
        // GL's rows run from the bottom.
        const u8* source = rgba + static_cast<size_t>(height - 1 - y) * rowBytes;
        u8* target = pixels + static_cast<size_t>(y) * pitch;
        for (s32 x = 0; x < width; ++x)
        {
            target[3 * x] = source[4 * x];
            target[3 * x + 1] = source[4 * x + 1];
            target[3 * x + 2] = source[4 * x + 2];
        }
    }
    irr::releaseProcessBuffer(rgba);
    image->unlock();
    return image;
}

ITexture* CCommonGLDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag)
{
    (void)file;
    (void)name;
    (void)flag;
    return nullptr;
}

// --- Shader programs are not supported ---------------------------------------------------------------------------

IGPUProgrammingServices* CCommonGLDriver::getGPUProgrammingServices()
{
    os::Printer::log("Error: CCommonGLDriver::getGPUProgrammingServices() not supported.", ELL_INFORMATION);
    return nullptr;
}

s32 CCommonGLDriver::addShaderMaterial(const c8*, const c8*, IShaderConstantSetCallBack*, E_MATERIAL_TYPE, s32)
{
    os::Printer::log("Error: CCommonGLDriver::addShaderMaterial() not supported.", ELL_INFORMATION);
    return 0;
}

s32 CCommonGLDriver::addHighLevelShaderMaterial(const c8*, const c8*, E_VERTEX_SHADER_TYPE, const c8*, const c8*,
                                                E_PIXEL_SHADER_TYPE, IShaderConstantSetCallBack*, E_MATERIAL_TYPE, s32)
{
    os::Printer::log("Error: CCommonGLDriver::addHighLevelShaderMaterial() not supported.", ELL_INFORMATION);
    return 0;
}

bool CCommonGLDriver::setVertexShaderConstant(const c8*, const f32*, s32)
{
    os::Printer::log("Error: CCommonGLDriver::setVertexShaderConstant() not supported.", ELL_INFORMATION);
    return false;
}

void CCommonGLDriver::setVertexShaderConstant(const f32*, s32, s32)
{
    os::Printer::log("Error: CCommonGLDriver::setVertexShaderConstant() not supported.", ELL_INFORMATION);
}

bool CCommonGLDriver::setPixelShaderConstant(const c8*, const f32*, s32)
{
    os::Printer::log("Error: CCommonGLDriver::setPixelShaderConstant() not supported.", ELL_INFORMATION);
    return false;
}

void CCommonGLDriver::setPixelShaderConstant(const f32*, s32, s32)
{
    os::Printer::log("Error: CCommonGLDriver::setPixelShaderConstant() not supported.", ELL_INFORMATION);
}

} // namespace video
} // namespace irr
