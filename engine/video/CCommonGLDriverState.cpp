// Material and fixed-function state of the common GL driver: the current material, the material switch through the
// renderers, the basic states, texture binding, lights, ambient light and fog, all guarded by shadows of GL state.
#include "engine/video/CCommonGLDriver.h"

#include "engine/os/Printer.h"
#include "engine/scene/CBatchBuffer.h"
#include "engine/video/CCommonGLTexture.h"
#include "engine/video/IMaterialRenderer.h"
#include "engine/video/SLight.h"

namespace irr
{
namespace video
{

namespace
{
// Indexed with the low three bits of a material's ZBufferFunc, so the order must follow that
// numbering: 3 gives GL_LEQUAL, for example. Eight entries cover each masked index.
constexpr GLenum ZBufferFuncMap[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                      GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// The texture-environment values a unit's shadow keeps, in the order of STexEnv::Values.
constexpr GLenum TexEnvNames[15] = {GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB,    GL_COMBINE_ALPHA, GL_SRC0_RGB,
                                    GL_SRC1_RGB,         GL_SRC2_RGB,       GL_SRC0_ALPHA,    GL_SRC1_ALPHA,
                                    GL_SRC2_ALPHA,       GL_OPERAND0_RGB,   GL_OPERAND1_RGB,  GL_OPERAND2_RGB,
                                    GL_OPERAND0_ALPHA,   GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA};

// Decides in setBasicRenderStates whether depth writes need the EDO_ZWRITE_ON_TRANSPARENT option.
// A type missing from the list counts as opaque and writes depth whenever its flag asks for it.
bool isTransparentType(E_MATERIAL_TYPE type)
{
    switch (type)
    {
    case EMT_TRANSPARENT_ADD_COLOR:
    case EMT_TRANSPARENT_ALPHA_CHANNEL:
    case EMT_TRANSPARENT_VERTEX_ALPHA:
    case EMT_TRANSPARENT_REFLECTION_2_LAYER:
    case EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA:
    case EMT_2D_ALPHA:
        return true;
    default:
        return false;
    }
}

// Writes red, green, blue, alpha in the order GL expects, so out must have room for four floats. A
// channel of 255 becomes 1.0 and one of 51 becomes 0.2.
void toFloats(SColor color, GLfloat* out)
{
    out[0] = color.getRed() / 255.0f;
    out[1] = color.getGreen() / 255.0f;
    out[2] = color.getBlue() / 255.0f;
    out[3] = color.getAlpha() / 255.0f;
}
} // namespace

// Tells whether geometry queued under current can no longer share a batch with geometry using
// next. Both hashes are refreshed first, since the comparison would otherwise work on stale
// values.
bool CCommonGLDriver::differsForBatch(const SMaterial& next, const SMaterial& current)
{
    next.updateHashValue();
    current.updateHashValue();
    if (next.HashValue != current.HashValue || next.MaterialType != current.MaterialType ||
        next.AmbientColor != current.AmbientColor || next.EmissiveColor != current.EmissiveColor ||
        next.SpecularColor != current.SpecularColor || next.Shininess != current.Shininess ||
        next.Thickness != current.Thickness || next.Flags != current.Flags || next.ZBufferFunc != current.ZBufferFunc)
        return true;
    // With colour material on, GL takes the diffuse colour from the vertices, so a different
    // material diffuse need not break the batch. The flags are known to be equal here, so testing
    // next alone covers both materials.
    if (!(next.Flags & EMF_COLOR_MATERIAL) && next.DiffuseColor != current.DiffuseColor)
        return true;
    if (next.MaterialTypeParam != current.MaterialTypeParam || next.MaterialTypeParam2 != current.MaterialTypeParam2 ||
        next.ReservedWord1 != current.ReservedWord1 || next.ReservedWord2 != current.ReservedWord2)
        return true;
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
    {
        if (next.TextureLayer[i].Texture != current.TextureLayer[i].Texture)
            return true;
    }
    return false;
}

// Makes material the one the batch draws with, then brings vertex layout, batch limit and texture
// matrices in line with it. current refers to the batch's own material, the one
// setRenderStates2DMode reads, so queued geometry has to be flushed before it is overwritten.
void CCommonGLDriver::setCurrentMaterial(const SMaterial& material)
{
    SMaterial& current = BatchBuffer->getMaterial();
    if (getOption(EDO_2D_BATCHING) && differsForBatch(material, current))
        flush();
    current = material;

    // The set of vertex attributes follows from the new material, so it is computed after the copy
    // and committed only when it differs from what the batch already uses.
    const u32 mask = scene::CBatchBuffer::computeAttributeMask(this, current);
    if (mask != BatchBuffer->getVertexAttributeMask())
        BatchBuffer->commitMaterialChanges(mask);

    // The vertex cap is the smaller of what fits in the buffer and BatchVertexLimit. With 65536
    // bytes and a stride of 32, 2048 vertices fit. A stride of 0 gives capacity 0 instead of a
    // division by zero.
    const u32 stride = BatchBuffer->getStride();
    const u32 capacity = stride ? BatchBuffer->getVertexCapacityBytes() / stride : 0;
    // Outside a frame the batch has no memory; the limit stays so that the next frame can batch again.
    BatchVertexCap = capacity && capacity < BatchVertexLimit ? capacity : BatchVertexLimit;

    for (u32 unit = 0; unit < 2; ++unit)
    {
        // A unit whose texture coordinates are not in the batch has no use for a texture matrix,
        // so its transform stays as it is.
        if (!(BatchBuffer->getVertexAttributeMask() & (EVA_TEXCOORD0 << unit)))
            continue;
        const SMaterialLayer& layer = current.TextureLayer[unit];
        const E_TRANSFORMATION_STATE state = static_cast<E_TRANSFORMATION_STATE>(ETS_TEXTURE_0 + unit);
        // Without a matrix of its own the layer needs the identity, or the previous material's
        // matrix would still apply. The call is skipped when the identity is already in place,
        // except for render target textures, which go through setTransform each time.
        if (layer.TextureMatrix)
            setTransform(state, *layer.TextureMatrix);
        else if (!Transforms[state].getDefinitelyIdentityMatrix() || (layer.Texture && layer.Texture->isRenderTarget()))
            setTransform(state, core::CMatrix4());
    }
}

// Uses the same material switch as 2D mode. On entry from another mode it first puts blending into
// a known state and forces a full reset, because the shadows can't be relied on across the change.
void CCommonGLDriver::setRenderStates3DMode()
{
    if (RenderMode != ERM_3D)
    {
        GL.Disable(GL_BLEND);
        GL.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        DirtyTransforms |= 7;
        // Must be set before the call below, which reads the flag and clears it again.
        ForceStateReset = true;
    }
    setRenderStates2DMode();
    RenderMode = ERM_3D;
}

// Brings GL from AppliedMaterial to the batch's material. The old renderer is unset, the new one
// is set with both materials at hand, and then its onRender runs. A material type beyond the
// renderer count has no renderer and is handled without one.
void CCommonGLDriver::setRenderStates2DMode()
{
    const SMaterial& material = BatchBuffer->getMaterial();
    const u32 count = getMaterialRendererCount();
    IMaterialRenderer* next = material.MaterialType < count ? getMaterialRenderer(material.MaterialType) : nullptr;

    if (!ForceStateReset && material == AppliedMaterial)
    {
        // onRender runs even when the material is unchanged, so a renderer can do work for each
        // draw there.
        if (next)
            next->onRender(this, EVT_STANDARD);
        return;
    }

    if (material.MaterialType != AppliedMaterial.MaterialType)
    {
        // The old renderer has to undo its own state before the new one sets up, or it could wipe
        // out what the new one has just set. A change of parameters within the same type skips
        // this step.
        IMaterialRenderer* previous =
            AppliedMaterial.MaterialType < count ? getMaterialRenderer(AppliedMaterial.MaterialType) : nullptr;
        if (previous)
            previous->onUnsetMaterial();
    }
    if (next)
        next->onSetMaterial(material, AppliedMaterial, ForceStateReset, this);
    else
        setBasicRenderStates(material, AppliedMaterial, ForceStateReset); // a type without renderer still draws
    // Updated only now, because the renderer needed the old material and the reset flag to work
    // out what changed.
    AppliedMaterial = material;
    ForceStateReset = false;
    if (next)
        next->onRender(this, EVT_STANDARD);
}

// Sends without looking at GLMaterialCache or updating it; the callers keep the cache in step.
// OpenGL ES 1.x accepts material values for both faces together only.
void CCommonGLDriver::sendMaterialColor(GLenum pname, SColor color)
{
    GLfloat values[4];
    toFloats(color, values);
    GL.Materialfv(GL_FRONT_AND_BACK, pname, values);
}

// Sends the states that differ between material and last, or all of them on reset. Material
// renderers can share it, and setRenderStates2DMode falls back on it for a type without renderer.
void CCommonGLDriver::setBasicRenderStates(const SMaterial& material, const SMaterial& last, bool reset)
{
    const u32 flags = material.Flags;
    // XOR leaves a bit set for each flag that differs: 0101 against 0001 gives 0100. On reset all
    // bits are set, so each flag test below passes.
    const u32 changed = reset ? 0xFFFFFFFFu : (flags ^ last.Flags);

    // Colours matter only under lighting, so unlit materials skip them. That is why the
    // comparisons use GLMaterialCache and not last: last may hold colours that were never sent.
    if (reset || (flags & EMF_LIGHTING))
    {
        if (material.AmbientColor != GLMaterialCache.Ambient)
        {
            sendMaterialColor(GL_AMBIENT, material.AmbientColor);
            GLMaterialCache.Ambient = material.AmbientColor;
        }
        if (flags & EMF_COLOR_MATERIAL)
        {
            if (!ColorMaterialOn)
            {
                GL.Enable(GL_COLOR_MATERIAL);
                ColorMaterialOn = true;
            }
            // Only the cache takes this colour, as GL follows the vertex colours for now. It
            // reaches GL when colour material is switched off.
            GLMaterialCache.Diffuse = material.DiffuseColor;
        }
        else
        {
            if (material.DiffuseColor != GLMaterialCache.Diffuse)
            {
                sendMaterialColor(GL_DIFFUSE, material.DiffuseColor);
                GLMaterialCache.Diffuse = material.DiffuseColor;
            }
            if (ColorMaterialOn)
            {
                // While colour material was on, GL took ambient and diffuse from the vertex colours.
                GL.Disable(GL_COLOR_MATERIAL);
                // These must follow the Disable, since GL ignores values sent for tracked colours
                // while colour material is on. They are sent without a comparison because the
                // cache does not know the last vertex colour.
                sendMaterialColor(GL_AMBIENT, GLMaterialCache.Ambient);
                sendMaterialColor(GL_DIFFUSE, GLMaterialCache.Diffuse);
                ColorMaterialOn = false;
            }
        }
        if (material.Shininess != GLMaterialCache.Shininess)
        {
            GL.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, material.Shininess);
            GLMaterialCache.Shininess = material.Shininess;
        }
        // With a shininess of 0 the specular colour is left alone. The cache is then left alone
        // too, so a later shiny material still sees the difference and sends its colour.
        if (material.Shininess != 0.0f && material.SpecularColor != GLMaterialCache.Specular)
        {
            sendMaterialColor(GL_SPECULAR, material.SpecularColor);
            GLMaterialCache.Specular = material.SpecularColor;
        }
        if (material.EmissiveColor != GLMaterialCache.Emissive)
        {
            sendMaterialColor(GL_EMISSION, material.EmissiveColor);
            GLMaterialCache.Emissive = material.EmissiveColor;
        }
    }

    if (changed & EMF_GOURAUD_SHADING)
        GL.ShadeModel((flags & EMF_GOURAUD_SHADING) ? GL_SMOOTH : GL_FLAT);
    if (changed & EMF_LIGHTING)
        (flags & EMF_LIGHTING) ? GL.Enable(GL_LIGHTING) : GL.Disable(GL_LIGHTING);
    if (changed & EMF_ZBUFFER)
        (flags & EMF_ZBUFFER) ? GL.Enable(GL_DEPTH_TEST) : GL.Disable(GL_DEPTH_TEST);
    // Compares only the three bits that select the table entry, so other bits in ZBufferFunc cause
    // no GL call.
    if (reset || ((material.ZBufferFunc ^ last.ZBufferFunc) & 7))
        GL.DepthFunc(ZBufferFuncMap[material.ZBufferFunc & 7]);

    // Depth writing depends on a driver option and the material type as well as on the flag, so
    // the changed bits alone could not tell whether it differs. The mask is therefore sent on each
    // call.
    const bool depthWrites = (flags & EMF_ZWRITE_ENABLE) &&
                             (getOption(EDO_ZWRITE_ON_TRANSPARENT) || !isTransparentType(material.MaterialType));
    GL.DepthMask(depthWrites ? GL_TRUE : GL_FALSE);

    // One GL switch serves both flags, so a change in either recomputes the whole state. With both
    // set, GL drops all polygons but still draws points and lines.
    if (changed & (EMF_BACK_FACE_CULLING | EMF_FRONT_FACE_CULLING))
    {
        const bool front = (flags & EMF_FRONT_FACE_CULLING) != 0;
        const bool back = (flags & EMF_BACK_FACE_CULLING) != 0;
        if (front || back)
        {
            GL.CullFace(front && back ? GL_FRONT_AND_BACK : (front ? GL_FRONT : GL_BACK));
            GL.Enable(GL_CULL_FACE);
        }
        else
        {
            GL.Disable(GL_CULL_FACE);
        }
    }
    if (changed & EMF_FOG_ENABLE)
        (flags & EMF_FOG_ENABLE) ? GL.Enable(GL_FOG) : GL.Disable(GL_FOG);
    if (changed & EMF_NORMALIZE_NORMALS)
        (flags & EMF_NORMALIZE_NORMALS) ? GL.Enable(GL_NORMALIZE) : GL.Disable(GL_NORMALIZE);
    if (reset || material.Thickness != last.Thickness)
    {
        GL.PointSize(material.Thickness);
        GL.LineWidth(material.Thickness);
    }
    // Leaves unit 0 active, so that a following setTexEnvi or setTexEnvf, which act on the active
    // unit, starts from a known place.
    selectTextureUnit(0);
}

// Binds texture to unit, or switches the unit off for null. Returns false for a unit out of range
// or a texture of another driver type, and true when the wanted texture is already bound.
bool CCommonGLDriver::setTexture(u32 unit, const ITexture* texture)
{
    if (unit >= TextureUnitCount)
        return false;
    if (texture != BoundTextures[unit])
    {
        selectTextureUnit(unit);
        BoundTextures[unit] = texture;
        if (!texture)
        {
            GL.Disable(GL_TEXTURE_2D);
            return true;
        }
        // Has to come before the casts to CCommonGLTexture below, which are valid only for this
        // driver's textures. On refusal the unit ends up off and its shadow is null again, so both
        // still agree.
        if (texture->getDriverType() != getDriverType())
        {
            BoundTextures[unit] = nullptr;
            GL.Disable(GL_TEXTURE_2D);
            os::Printer::log("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR);
            return false;
        }
        ++TextureBindings;
        GL.Enable(GL_TEXTURE_2D);
        // GL keeps this bias with the texture unit and not with the texture, so it is cached per
        // unit and compared at each new binding.
        const f32 bias = texture->getLODBias();
        if (bias != TexEnvCache[unit].LODBias)
        {
            GL.TexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, bias);
            TexEnvCache[unit].LODBias = bias;
        }
        GL.BindTexture(GL_TEXTURE_2D, static_cast<const CCommonGLTexture*>(texture)->getOpenGLTextureName());
    }
    else if (!texture)
    {
        return true;
    }
    if (texture->getDirtyFlags() & ETDF_SAMPLER)
    {
        // Needed when the texture was already bound, because another unit may be active by now and
        // the parameters go to the texture bound on the active unit.
        selectTextureUnit(unit);
        const_cast<CCommonGLTexture*>(static_cast<const CCommonGLTexture*>(texture))->updateParameters();
    }
    return true;
}

// Switches off the units from fromUnit upwards. The results are combined without short-circuiting,
// so one failure does not keep the later units on. A start beyond the last unit does nothing and
// returns true.
bool CCommonGLDriver::disableTextures(u32 fromUnit)
{
    bool result = true;
    for (u32 unit = fromUnit; unit < TextureUnitCount; ++unit)
        result &= setTexture(unit, nullptr);
    return result;
}

// Relies on the GL_TEXTURE0 constants being consecutive. The unit is not range-checked here;
// setTexture does that before it calls.
void CCommonGLDriver::selectTextureUnit(u32 unit)
{
    const GLenum wanted = GL_TEXTURE0 + unit;
    if (ActiveTextureUnit != wanted)
    {
        GL.ActiveTexture(wanted);
        ActiveTextureUnit = wanted;
    }
}

// GL keeps a separate active unit for texture coordinate arrays, so it needs its own shadow beside
// ActiveTextureUnit.
void CCommonGLDriver::selectClientTextureUnit(u32 unit)
{
    const GLenum wanted = GL_TEXTURE0 + unit;
    if (ClientActiveTextureUnit != wanted)
    {
        GL.ClientActiveTexture(wanted);
        ClientActiveTextureUnit = wanted;
    }
}

// Acts on the active unit, so selectTextureUnit must come first. A name found in TexEnvNames is
// sent only when its value changes; other names have no slot and are sent on each call.
void CCommonGLDriver::setTexEnvi(GLenum pname, GLint value)
{
    STexEnv& env = TexEnvCache[ActiveTextureUnit - GL_TEXTURE0];
    GLint* slot = nullptr;
    for (u32 i = 0; i < 15; ++i)
    {
        if (TexEnvNames[i] == pname)
            slot = &env.Values[i];
    }
    if (slot && *slot == value)
        return;
    GL.TexEnvi(GL_TEXTURE_ENV, pname, value);
    if (slot)
        *slot = value;
}

// The float counterpart of setTexEnvi, also for the active unit. Only the two scale factors are
// shadowed.
void CCommonGLDriver::setTexEnvf(GLenum pname, GLfloat value)
{
    STexEnv& env = TexEnvCache[ActiveTextureUnit - GL_TEXTURE0];
    GLfloat* slot = pname == GL_RGB_SCALE ? &env.RGBScale : (pname == GL_ALPHA_SCALE ? &env.AlphaScale : nullptr);
    if (slot && *slot == value)
        return;
    GL.TexEnvf(GL_TEXTURE_ENV, pname, value);
    if (slot)
        *slot = value;
}

// Records the mode without calling GL. Bit n of TexGenMask is set while unit n has a nonzero mode:
// with units 0 and 2 in use the mask is 5, and mode 0 for unit 2 brings it to 1.
void CCommonGLDriver::setTexGen(u32 unit, u32 mode)
{
    if (unit >= 4)
        return;
    TexGenModes[unit] = mode;
    if (mode)
        TexGenMask |= 1u << unit;
    else
        TexGenMask &= ~(1u << unit);
}

// --- Lights, ambient light, fog, options -------------------------------------------------------------------------

void CCommonGLDriver::addDynamicLight(const SLight& light)
{
    // LastLightIndex is -1 when there are no lights, so adding 1 gives the next free index. With 8
    // lights, index 7 is the last one and a ninth light is dropped, without reaching the base
    // class either.
    if (static_cast<u32>(LastLightIndex + 1) >= LightCount)
        return;
    // Positions are given in view space: the world matrix must be the identity while they are sent.
    setTransform(ETS_WORLD, core::CMatrix4());
    // GL transforms a light's position by the modelview matrix in force at the moment of the call,
    // so the matrices have to be up to date before the first send.
    applyMatricesChanges(false);
    ++LastLightIndex;
    CNullDriver::addDynamicLight(light);
    const GLenum n = GL_LIGHT0 + static_cast<GLenum>(LastLightIndex);

    // For GL_POSITION, w = 1 marks a place and w = 0 a direction from infinitely far away. GL
    // reads only three values for GL_SPOT_DIRECTION.
    auto send = [this, n](GLenum pname, const core::vector3df& v, f32 w)
    {
        const GLfloat data[4] = {v.X, v.Y, v.Z, w};
        GL.Lightfv(n, pname, data);
    };
    // Spot lights cut off at their outer cone; points and directional lights shine all around.
    switch (light.Type)
    {
    case ELT_SPOT:
        send(GL_SPOT_DIRECTION, light.Direction, 0.0f);
        send(GL_POSITION, light.Position, 1.0f);
        break;
    case ELT_DIRECTIONAL:
        send(GL_POSITION, light.Direction, 0.0f);
        break;
    case ELT_POINT:
        send(GL_POSITION, light.Position, 1.0f);
        break;
    default:
        break;
    }
    if (light.Type == ELT_SPOT || light.Type == ELT_DIRECTIONAL || light.Type == ELT_POINT)
    {
        // Other types get an exponent of 0 and a cutoff of 180, the GL value for no cone. They
        // must be sent, because the same GL light may have been a spot earlier.
        const bool spot = light.Type == ELT_SPOT;
        GL.Lightf(n, GL_SPOT_EXPONENT, spot ? light.Falloff : 0.0f);
        GL.Lightf(n, GL_SPOT_CUTOFF, spot ? light.OuterCone : 180.0f);
    }
    const SColorf* colors[3] = {&light.DiffuseColor, &light.SpecularColor, &light.AmbientColor};
    const GLenum names[3] = {GL_DIFFUSE, GL_SPECULAR, GL_AMBIENT};
    for (u32 i = 0; i < 3; ++i)
    {
        const GLfloat c[4] = {colors[i]->r, colors[i]->g, colors[i]->b, colors[i]->a};
        GL.Lightfv(n, names[i], c);
    }
    GL.Lightf(n, GL_CONSTANT_ATTENUATION, light.Attenuation.X);
    GL.Lightf(n, GL_LINEAR_ATTENUATION, light.Attenuation.Y);
    GL.Lightf(n, GL_QUADRATIC_ATTENUATION, light.Attenuation.Z);
    GL.Enable(n);
}

void CCommonGLDriver::deleteAllDynamicLights()
{
    // Indices are handed out without gaps, so this covers each light in use. With LastLightIndex
    // at -1 the loop does not run.
    for (s32 i = 0; i <= LastLightIndex; ++i)
        GL.Disable(GL_LIGHT0 + static_cast<GLenum>(i));
    LastLightIndex = -1;
    CNullDriver::deleteAllDynamicLights();
}

void CCommonGLDriver::setAmbientLight(const SColorf& color)
{
    AmbientLight = color;
    const GLfloat data[4] = {color.r, color.g, color.b, color.a};
    GL.LightModelfv(GL_LIGHT_MODEL_AMBIENT, data);
}

// Sets the fog parameters but does not switch fog on; setBasicRenderStates does that from
// EMF_FOG_ENABLE. Linear fog uses start and end, exponential fog only density. rangeFog goes to
// the base class alone.
void CCommonGLDriver::setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog,
                             bool rangeFog)
{
    CNullDriver::setFog(color, linearFog, start, end, density, pixelFog, rangeFog);
    if (linearFog)
    {
        GL.Fogf(GL_FOG_MODE, GL_LINEAR);
        GL.Fogf(GL_FOG_START, start);
        GL.Fogf(GL_FOG_END, end);
    }
    else
    {
        GL.Fogf(GL_FOG_MODE, GL_EXP);
        GL.Fogf(GL_FOG_DENSITY, density);
    }
    GL.Hint(GL_FOG_HINT, pixelFog ? GL_NICEST : GL_FASTEST);
    GLfloat data[4];
    toFloats(color, data);
    GL.Fogfv(GL_FOG_COLOR, data);
}

void CCommonGLDriver::setOption(u32 bits, bool enable)
{
    CNullDriver::setOption(bits, enable);
    // Once batching is off, setCurrentMaterial no longer flushes on a material change, so queued
    // geometry has to go out now, while its material is still current.
    if ((bits & EDO_2D_BATCHING) && !enable)
    {
        flush();
        // Recording needs batching: it stays on until endCompile.
        if (CompileData)
            Options |= EDO_2D_BATCHING;
    }
}

} // namespace video
} // namespace irr
