/*
 * Turns each material type into fixed-function GL state: texture environment, blending, alpha test
 * and generated coordinates. The base class calls setOwnState once textures and basic states are
 * sent, and onUnsetMaterial puts back what later materials would otherwise inherit. Renderers with
 * two layers set up unit 1 only when multitexture() holds, and their unset methods end on unit 0.
 * Environment values act on the selected unit, so the order of the unit() and env() calls matters.
 */
#include "engine/video/CCommonGLMaterialRenderers.h"

#include "engine/os/Printer.h"
#include "engine/video/CCommonGLDriver.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace video
{

void CCommonGLMaterialRenderer_SOLID::setOwnState(const SMaterial&)
{
    env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void CCommonGLMaterialRenderer_SOLID_2_LAYER::setOwnState(const SMaterial&)
{
    if (!multitexture())
        return;
    unit(1);
    env(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    env(GL_COMBINE_ALPHA, GL_REPLACE);
    env(GL_SRC0_ALPHA, GL_PRIMARY_COLOR);
    // GL_INTERPOLATE gives source0 * a + source1 * (1 - a), with a taken from source 2. In the
    // plain form a is the vertex alpha, so 0.25 shows a quarter of layer 0 and three quarters of
    // layer 1. In the decal form a is layer 1's own alpha, and 1 shows layer 1 alone.
    env(GL_COMBINE_RGB, GL_INTERPOLATE);
    env(GL_SRC0_RGB, Decal ? GL_TEXTURE : GL_PREVIOUS);
    env(GL_SRC1_RGB, Decal ? GL_PREVIOUS : GL_TEXTURE);
    env(GL_SRC2_RGB, Decal ? GL_TEXTURE : GL_PRIMARY_COLOR);
    env(GL_OPERAND2_RGB, GL_SRC_ALPHA);
}

void CCommonGLMaterialRenderer_SOLID_2_LAYER::onUnsetMaterial()
{
    if (!multitexture())
        return;
    unit(1);
    env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The operand is put back as well as the mode; a later GL_COMBINE with a third source would
    // otherwise still read alpha in place of colour.
    env(GL_OPERAND2_RGB, GL_SRC_COLOR);
    unit(0);
}

void CCommonGLMaterialRenderer_LIGHTMAP::setOwnState(const SMaterial& material)
{
    const E_MATERIAL_TYPE type = material.MaterialType;
    const bool lit =
        type == EMT_LIGHTMAP_LIGHTING || type == EMT_LIGHTMAP_LIGHTING_M2 || type == EMT_LIGHTMAP_LIGHTING_M4;
    unit(0);
    // Lit types multiply the first texture by the vertex colour; the others take the texture
    // alone, so vertex lighting has no effect on them.
    env(GL_TEXTURE_ENV_MODE, lit ? GL_MODULATE : GL_REPLACE);
    if (!multitexture())
        return;
    unit(1);
    // GL_ADD_SIGNED computes previous + texture - 0.5, so a lightmap value of 0.5 leaves the base
    // unchanged, while lower values darken and higher ones brighten it.
    combine(type == EMT_LIGHTMAP_ADD ? GL_ADD_SIGNED : GL_MODULATE, GL_PREVIOUS, GL_TEXTURE, GL_MODULATE, GL_PREVIOUS,
            GL_PREVIOUS);
    // The scale multiplies the combined colour before it is clamped: under an M4 type a base of
    // 0.5 and a lightmap of 0.5 give 0.25 * 4 = 1.0. The plain types send 1 explicitly, since this
    // one object may have left 2 or 4 there for the type before.
    f32 scale = 1.0f;
    if (type == EMT_LIGHTMAP_M2 || type == EMT_LIGHTMAP_LIGHTING_M2)
        scale = 2.0f;
    else if (type == EMT_LIGHTMAP_M4 || type == EMT_LIGHTMAP_LIGHTING_M4)
        scale = 4.0f;
    envf(GL_RGB_SCALE, scale);
}

void CCommonGLMaterialRenderer_LIGHTMAP::onUnsetMaterial()
{
    if (multitexture())
    {
        unit(1);
        // Reset the scale while unit 1 is still selected, or the next material to combine on this
        // unit would come out too bright.
        envf(GL_RGB_SCALE, 1.0f);
        env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    unit(0);
    env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void CCommonGLMaterialRenderer_DETAIL_MAP::setOwnState(const SMaterial&)
{
    if (!multitexture())
        return;
    unit(1);
    env(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // Signed addition makes mid-grey neutral: base 0.6 with detail 0.7 gives 0.8, and detail 0.5
    // leaves 0.6.
    env(GL_COMBINE_RGB, GL_ADD_SIGNED);
    env(GL_SRC0_RGB, GL_PREVIOUS);
    env(GL_SRC1_RGB, GL_TEXTURE);
    unit(0);
}

void CCommonGLMaterialRenderer_DETAIL_MAP::onUnsetMaterial()
{
    unit(1);
    env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    unit(0);
}

void CCommonGLMaterialRenderer_SPHERE_MAP::setOwnState(const SMaterial&)
{
    Driver->setTexGen(0, 2);
}

void CCommonGLMaterialRenderer_SPHERE_MAP::onUnsetMaterial()
{
    // Undoes the setting made in setOwnState, so that unit 0 does not keep it for the next
    // material.
    Driver->setTexGen(0, 0);
}

void CCommonGLMaterialRenderer_REFLECTION_2_LAYER::setOwnState(const SMaterial&)
{
    if (multitexture())
    {
        unit(1);
        env(GL_TEXTURE_ENV_MODE, GL_COMBINE);
        env(GL_COMBINE_RGB, GL_ADD);
        env(GL_SRC0_RGB, GL_PREVIOUS);
        env(GL_SRC1_RGB, GL_TEXTURE);
        Driver->setTexGen(1, 2);
    }
    // The result is s + d * (1 - s), which cannot pass 1 for values between 0 and 1: a reflection
    // of 0.4 over 0.5 gives 0.4 + 0.3 = 0.7.
    if (Transparent)
        blend(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
}

void CCommonGLMaterialRenderer_REFLECTION_2_LAYER::onUnsetMaterial()
{
    if (multitexture())
    {
        unit(1);
        env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
        if (!Transparent)
            env(GL_COMBINE_RGB, GL_MODULATE);
        Driver->setTexGen(1, 0);
        unit(0);
    }
    if (Transparent)
        disableBlend();
}

void CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR::setOwnState(const SMaterial&)
{
    // Adds the source, weighted by its alpha, to what is there: 0.4 at alpha 0.5 over 0.3 gives
    // 0.5. The background is never darkened.
    Driver->gl().BlendFunc(GL_SRC_ALPHA, GL_ONE);
    env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Driver->gl().Enable(GL_BLEND);
}

bool CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::needsOwnState(const SMaterial& material,
                                                                        const SMaterial& lastMaterial, bool reset) const
{
    return CCommonGLMaterialRenderer::needsOwnState(material, lastMaterial, reset) ||
           material.MaterialTypeParam != lastMaterial.MaterialTypeParam;
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL::setOwnState(const SMaterial&)
{
    // On unit 0 GL_PREVIOUS is the vertex colour, so colour is texture times vertex colour, while
    // alpha is the texture's alone and vertex alpha is ignored.
    combine(GL_MODULATE, GL_TEXTURE, GL_PREVIOUS, GL_REPLACE, GL_TEXTURE);
    blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF::setOwnState(const SMaterial&)
{
    combine(GL_MODULATE, GL_TEXTURE, GL_PREVIOUS, GL_REPLACE, GL_TEXTURE);
    Driver->gl().Enable(GL_ALPHA_TEST);
    // The comparison is strict: an 8-bit alpha of 128 (0.502) is drawn and 127 (0.498) is cut.
    Driver->gl().AlphaFunc(GL_GREATER, 0.5f);
}

void CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF::onUnsetMaterial()
{
    Driver->gl().Disable(GL_ALPHA_TEST);
}

void CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::setOwnState(const SMaterial&)
{
    combine(GL_MODULATE, GL_PRIMARY_COLOR, GL_TEXTURE, GL_REPLACE, GL_PRIMARY_COLOR);
    // Colour is added at full strength and alpha only dims the background: 0.6 at alpha 0.25 over
    // 0.4 gives 0.6 + 0.3 = 0.9.
    blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA::onUnsetMaterial()
{
    unit(0);
    env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The combine sources are put back along with the mode, because setOwnState changed their
    // order and a later GL_COMBINE may set only some of them.
    env(GL_COMBINE_ALPHA, GL_MODULATE);
    env(GL_SRC0_ALPHA, GL_TEXTURE);
    env(GL_SRC1_ALPHA, GL_PREVIOUS);
    env(GL_COMBINE_RGB, GL_MODULATE);
    env(GL_SRC0_RGB, GL_TEXTURE);
    env(GL_SRC1_RGB, GL_PREVIOUS);
    disableBlend();
}

void CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA::setOwnState(const SMaterial&)
{
    // GL_MODULATE multiplies the alphas too, so texture alpha 0.5 with vertex alpha 0.5 blends at
    // 0.25.
    env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

namespace
{
GLenum blendFactor(u32 code)
{
    // The position in the table is the packed code. Keep the alpha factors at 6 to 10, because
    // ONETEXTURE_BLEND tests that range; codes past the end become GL_ZERO.
    static const GLenum factors[11] = {GL_ZERO,
                                       GL_ONE,
                                       GL_DST_COLOR,
                                       GL_ONE_MINUS_DST_COLOR,
                                       GL_SRC_COLOR,
                                       GL_ONE_MINUS_SRC_COLOR,
                                       GL_SRC_ALPHA,
                                       GL_ONE_MINUS_SRC_ALPHA,
                                       GL_DST_ALPHA,
                                       GL_ONE_MINUS_DST_ALPHA,
                                       GL_SRC_ALPHA_SATURATE};
    return code < 11 ? factors[code] : GL_ZERO;
}
} // namespace

void CCommonGLMaterialRenderer_ONETEXTURE_BLEND::setOwnState(const SMaterial& material)
{
    const f32 param = material.MaterialTypeParam;
    // The parameter is a whole number held in a float, exact for the three bytes used. 67079 is
    // 0x010607: scale 1, source 6 (GL_SRC_ALPHA), destination 7 (GL_ONE_MINUS_SRC_ALPHA). Negative
    // values become 0 first, as converting them to unsigned is undefined.
    const u32 packed = param > 0.0f ? static_cast<u32>(param) : 0u;
    const u32 destination = packed & 0xFF;
    const u32 source = (packed >> 8) & 0xFF;
    const u32 scale = (packed >> 16) & 0xFF;
    unit(0);
    env(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    env(GL_COMBINE_RGB, GL_MODULATE);
    env(GL_SRC0_RGB, GL_TEXTURE);
    // GL accepts only 1, 2 or 4 here, so the third byte must hold one of these.
    envf(GL_RGB_SCALE, static_cast<f32>(scale));
    blend(blendFactor(source), blendFactor(destination));
    const bool readsAlpha = (source >= 6 && source <= 10) || (destination >= 6 && destination <= 10);
    // When a factor reads alpha, the alpha is set to the texture's own, free of the vertex alpha.
    if (readsAlpha)
    {
        env(GL_COMBINE_ALPHA, GL_REPLACE);
        env(GL_SRC0_ALPHA, GL_TEXTURE);
        env(GL_SRC1_RGB, GL_PRIMARY_COLOR);
    }
    else
    {
        env(GL_SRC1_RGB, GL_PREVIOUS);
    }
}

void CCommonGLMaterialRenderer_ONETEXTURE_BLEND::onUnsetMaterial()
{
    unit(0);
    env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    envf(GL_RGB_SCALE, 1.0f);
    env(GL_SRC1_RGB, GL_PREVIOUS);
    disableBlend();
}

void CCommonGLMaterialRenderer_2D_ALPHA::onSetMaterial(const SMaterial& material, const SMaterial& lastMaterial,
                                                       bool reset, IMaterialRendererServices*)
{
    blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Driver->disableTextures(1);
    Driver->setTexture(0, material.TextureLayer[0].Texture);
    Driver->setBasicRenderStates(material, lastMaterial, reset);
    const bool vertexAlpha = (material.Flags & EMF_2D_USE_VERTEX_ALPHA) != 0;
    const bool textureAlpha = (material.Flags & EMF_2D_USE_TEXTURE_ALPHA) != 0;
    unit(0);
    // With exactly one flag set, that source alone supplies the alpha. With both or neither,
    // GL_MODULATE multiplies the two alphas. This runs on every call, because the flags can change
    // while the material type stays the same.
    if (vertexAlpha != textureAlpha)
    {
        env(GL_TEXTURE_ENV_MODE, GL_COMBINE);
        env(GL_COMBINE_ALPHA, GL_REPLACE);
        env(GL_SRC0_ALPHA, vertexAlpha ? GL_PRIMARY_COLOR : GL_TEXTURE);
        env(GL_COMBINE_RGB, GL_MODULATE);
        env(GL_SRC0_RGB, GL_TEXTURE);
        env(GL_SRC1_RGB, GL_PRIMARY_COLOR);
    }
    else
    {
        env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
}

void CCommonGLMaterialRenderer_2D_ALPHA::onUnsetMaterial()
{
    disableBlend();
    unit(0);
    // Restoring the mode is enough to make the combine settings idle, as GL reads them only under
    // GL_COMBINE.
    env(GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void CCommonGLMaterialRenderer_UNSUPPORTED::onSetMaterial(const SMaterial&, const SMaterial&, bool,
                                                          IMaterialRendererServices*)
{
    os::Printer::log("Unsupported material renderer", ELL_WARNING);
}

} // namespace video
} // namespace irr
