/*
 * Creates the driver's textures and material renderers and draws stencil shadows in two steps.
 * drawStencilShadowVolume counts volume faces into the stencil buffer with colour and depth writes
 * off, then drawStencilShadow blends a coloured quad wherever the count is not zero and can clear
 * the counts. Both wrap their GL changes in SKeptStencilState, which puts the earlier values back
 * when its scope ends. createOpenGLES1Driver constructs the driver first and initialises it
 * afterwards, giving null if that fails.
 */
#include "engine/video/COpenGLESDriver.h"

#include "engine/core/irrAllocator.h"
#include "engine/os/Printer.h"
#include "engine/video/CCommonGLMaterialRenderers.h"
#include "engine/video/COpenGLESTexture.h"
#include "engine/scene/CBatchBuffer.h"
#include "engine/video/IMaterialRenderer.h"

namespace irr
{
namespace video
{

COpenGLESDriver::COpenGLESDriver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
                                 CIrrDeviceIPhoneOS* device)
    : CCommonGLDriver(params, io, device)
{
}

COpenGLESDriver::~COpenGLESDriver()
{
    // The textures were built with a pointer to this driver, so they go while it is still whole;
    // the base destructor runs only after this body.
    deleteAllTextures();
}

bool COpenGLESDriver::swapBuffers(s32 clearFlags)
{
    return CCommonGLDriver::swapBuffers(clearFlags);
}

namespace
{
// The GL state the stencil operations change, read before and put back after.
struct SKeptStencilState
{
    // Asks GL itself for the current values, so the object has to be constructed before the first
    // change it is meant to undo.
    explicit SKeptStencilState(SGLFunctions& gl) : GL(gl)
    {
        for (u32 i = 0; i < 5; ++i)
            Enabled[i] = GL.IsEnabled(Capabilities[i]);
        GL.GetBooleanv(GL_DEPTH_WRITEMASK, &DepthMask);
        GL.GetBooleanv(GL_COLOR_WRITEMASK, ColorMask);
        for (u32 i = 0; i < 12; ++i)
            GL.GetIntegerv(Values[i], &Value[i]);
    }
    // Runs when the enclosing block ends, so whatever is drawn inside that block still sees the
    // shadow state.
    ~SKeptStencilState()
    {
        for (u32 i = 0; i < 5; ++i)
            Enabled[i] ? GL.Enable(Capabilities[i]) : GL.Disable(Capabilities[i]);
        GL.DepthMask(DepthMask);
        GL.ColorMask(ColorMask[0], ColorMask[1], ColorMask[2], ColorMask[3]);
        GL.DepthFunc(static_cast<GLenum>(Value[0]));
        GL.StencilFunc(static_cast<GLenum>(Value[1]), Value[2], static_cast<GLuint>(Value[3]));
        GL.StencilOp(static_cast<GLenum>(Value[4]), static_cast<GLenum>(Value[5]), static_cast<GLenum>(Value[6]));
        GL.CullFace(static_cast<GLenum>(Value[7]));
        GL.ShadeModel(static_cast<GLenum>(Value[8]));
        GL.FrontFace(static_cast<GLenum>(Value[9]));
        GL.BlendFunc(static_cast<GLenum>(Value[10]), static_cast<GLenum>(Value[11]));
    }
    // A copy would restore the same state a second time, perhaps after later changes, so copying
    // is ruled out.
    SKeptStencilState(const SKeptStencilState&) = delete;
    SKeptStencilState& operator=(const SKeptStencilState&) = delete;

    static constexpr GLenum Capabilities[5] = {GL_LIGHTING, GL_FOG, GL_STENCIL_TEST, GL_CULL_FACE, GL_BLEND};
    // The order is a contract with the destructor, which picks entries by index: 0 is the depth
    // function, 1 to 3 the stencil function, 4 to 6 the stencil operations, 7 to 9 cull face,
    // shade model and front face, 10 and 11 the blend factors. A new entry in the middle shifts
    // the rest, and the loop bound and the Value array have to grow with it.
    static constexpr GLenum Values[12] = {GL_DEPTH_FUNC,
                                          GL_STENCIL_FUNC,
                                          GL_STENCIL_REF,
                                          GL_STENCIL_VALUE_MASK,
                                          GL_STENCIL_FAIL,
                                          GL_STENCIL_PASS_DEPTH_FAIL,
                                          GL_STENCIL_PASS_DEPTH_PASS,
                                          GL_CULL_FACE_MODE,
                                          GL_SHADE_MODEL,
                                          GL_FRONT_FACE,
                                          GL_BLEND_SRC,
                                          GL_BLEND_DST};
    SGLFunctions& GL;
    GLboolean Enabled[5] = {};
    GLboolean DepthMask = GL_TRUE;
    GLboolean ColorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLint Value[12] = {};
};
} // namespace

// Draws the same triangles twice, adding one for faces of one orientation and taking one away for
// the other. With zfail false, a surface inside the volume has only the front face before it and
// ends at 1; a surface beyond the volume has both faces before it and ends at 1 - 1 = 0. count is
// a number of vertices, three to a triangle.
void COpenGLESDriver::drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail)
{
    if (!HasStencil || count <= 0 || !triangles)
        return;
    if (RenderMode == ERM_3D)
    {
        // The material type is checked against the renderer count before the lookup, so a type
        // without a renderer just skips the unset call.
        const u32 type = BatchBuffer->getMaterial().MaterialType;
        if (IMaterialRenderer* renderer = type < getMaterialRendererCount() ? getMaterialRenderer(type) : nullptr)
            renderer->onUnsetMaterial();
        ForceStateReset = true;
    }
    // Has to come before the state is saved and changed, so that its work is done under the old
    // settings and not with colour writes off.
    flush();
    applyMatricesChanges(false);
    // Only the position array may stay on: the others would read the caller's count of vertices from old pointers.
    setupArrayEnables(EVA_POSITION);
    {
        const SKeptStencilState kept(GL);
        GL.Disable(GL_LIGHTING);
        GL.Disable(GL_FOG);
        GL.DepthFunc(GL_LEQUAL);
        // The volume is invisible geometry: it is tested against the scene's depth but must not
        // alter it, or the second pass would be compared with the volume itself.
        GL.DepthMask(GL_FALSE);
        GL.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        GL.Enable(GL_STENCIL_TEST);
        GL.Enable(GL_POLYGON_OFFSET_FILL);
        GL.PolygonOffset(0.0f, 1.0f);
        // GL reads straight from the caller's array during the two draws below, so the array only
        // has to stay valid until this call returns.
        GL.VertexPointer(3, GL_FLOAT, sizeof(core::vector3df), triangles);
        GL.StencilMask(~0u);
        GL.StencilFunc(GL_ALWAYS, 0, ~0u);
        GL.Enable(GL_CULL_FACE);
        // Depth fail counts the volume's faces behind the scene; depth pass those in front of it.
        GL.CullFace(zfail ? GL_FRONT : GL_BACK);
        // The adding pass goes first because GL_DECR stops at 0: taking away first would lose
        // counts and leave lit surfaces marked as shadowed.
        GL.StencilOp(GL_KEEP, zfail ? GL_INCR : GL_KEEP, zfail ? GL_KEEP : GL_INCR);
        GL.DrawArrays(GL_TRIANGLES, 0, count);
        GL.CullFace(zfail ? GL_BACK : GL_FRONT);
        GL.StencilOp(GL_KEEP, zfail ? GL_DECR : GL_KEEP, zfail ? GL_KEEP : GL_DECR);
        GL.DrawArrays(GL_TRIANGLES, 0, count);
        ++DrawCalls;
    }
    // The polygon offset and the stencil write mask are not part of the kept state; they are put back here.
    GL.Disable(GL_POLYGON_OFFSET_FILL);
}

void COpenGLESDriver::drawStencilShadow(bool clearStencilBuffer, SColor leftUpEdge, SColor rightUpEdge,
                                        SColor leftDownEdge, SColor rightDownEdge)
{
    // Without a stencil buffer GL treats the stencil test as passed, so the quad would darken
    // shadowed and lit pixels alike.
    if (!HasStencil)
        return;
    flush();
    // With texturing off, the quad's colour comes from the four edge colours alone.
    disableTextures(0);
    // The vertex and colour arrays point at this quad; the others are switched off, so that the shadow of the
    // enabled arrays stays true for the next draw.
    setupArrayEnables(EVA_POSITION | EVA_COLOR);
    const SKeptStencilState kept(GL);
    GL.Disable(GL_LIGHTING);
    GL.Disable(GL_FOG);
    GL.DepthMask(GL_FALSE);
    GL.ShadeModel(GL_FLAT);
    GL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GL.Enable(GL_BLEND);
    // The source alpha sets the strength of the shadow: black with alpha 128 leaves about half
    // (127/255) of the colour already there.
    GL.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GL.Enable(GL_STENCIL_TEST);
    // Passes where the volume passes left a count other than 0, whatever its size, so overlapping
    // volumes darken a pixel once and not once for each volume.
    GL.StencilFunc(GL_NOTEQUAL, 0, ~0u);
    GL.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    ++DrawCalls;

    GL.PushMatrix();
    GL.LoadIdentity();
    const GLfloat positions[12] = {-1.1f, 1.1f, 0.9f, -1.1f, -1.1f, 0.9f, 1.1f, 1.1f, 0.9f, 1.1f, -1.1f, 0.9f};
    // Strip order is left up, left down, right up, right down, to match the positions above; the
    // parameters arrive in a different order, so the two middle ones change places.
    const SColor colours[4] = {leftUpEdge, leftDownEdge, rightUpEdge, rightDownEdge};
    GL.VertexPointer(3, GL_FLOAT, 0, positions);
    GL.ColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
    GL.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // When the flag is false the counts stay in the buffer, and volumes drawn later add to them.
    if (clearStencilBuffer)
        GL.Clear(GL_STENCIL_BUFFER_BIT);
    GL.PopMatrix();
    // The model-view matrix was put back as it was; the material is sent in full again.
    ForceStateReset = true;
}

namespace
{
//! A new texture, or null (the texture dropped) when GL could not make it.
ITexture* validOrNull(COpenGLESTexture* texture)
{
    // A fresh texture has one reference, held by its creator, so drop destroys the failed one and
    // callers need to test only for null.
    if (texture->isValid())
        return texture;
    texture->drop();
    return nullptr;
}
} // namespace

ITexture* COpenGLESDriver::createDeviceDependentTexture(IImage* image, const c8* name)
{
    if (!image)
        return nullptr;
    return validOrNull(new (EMH_DEFAULT) COpenGLESTexture(image, name, this));
}

ITexture* COpenGLESDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag)
{
    (void)flag;
    if (!file)
        return nullptr;
    return validOrNull(new (EMH_DEFAULT) COpenGLESTexture(file, name, this));
}

ITexture* COpenGLESDriver::createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool a,
                                                          bool b)
{
    (void)a;
    (void)b;
    // The last argument is the depth flag: the render target gets a colour texture only.
    return validOrNull(new (EMH_DEFAULT) COpenGLESTexture(size, name, this, false));
}

// Renderers are looked up by material type number, so the order of registration must follow the
// order of the types. Leaving one out or moving it would give later types the wrong renderer.
void COpenGLESDriver::createMaterialRenderers()
{
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SOLID(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SOLID_2_LAYER(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL(this));

    // One object serves several types: registered once for each, then the creator's reference goes.
    auto addShared = [this](IMaterialRenderer* renderer, u32 first, u32 last)
    {
        // Both ends are included, so a range of n types takes n slots, all pointing at the one
        // object.
        for (u32 i = first; i <= last; ++i)
            addMaterialRenderer(renderer);
        renderer->drop();
    };
    addShared(new (EMH_DEFAULT) CCommonGLMaterialRenderer_LIGHTMAP(this), EMT_LIGHTMAP, EMT_LIGHTMAP_LIGHTING_M4);

    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_DETAIL_MAP(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SPHERE_MAP(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_REFLECTION_2_LAYER(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER(this));

    // The normal map and parallax map types still take their slots, which keeps the types after
    // them at their right numbers.
    addShared(new CCommonGLMaterialRenderer_UNSUPPORTED(this), EMT_NORMAL_MAP_SOLID,
              EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA);

    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_ONETEXTURE_BLEND(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_2D_ALPHA(this));
}

IVideoDriver* createOpenGLES1Driver(const SIrrlichtCreationParameters& params, io::IFileSystem* io,
                                    CIrrDeviceIPhoneOS* device)
{
    COpenGLESDriver* driver = new (EMH_DEFAULT) COpenGLESDriver(params, io, device);
    // Initialisation is a separate step because virtual calls made from a base class constructor
    // would not reach this class's overrides.
    if (!driver->initDriver(params.WindowSize, params.Vsync, params.Stencilbuffer))
    {
        driver->drop();
        return nullptr;
    }
    return driver;
}

} // namespace video
} // namespace irr
