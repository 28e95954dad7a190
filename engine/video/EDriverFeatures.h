// Capabilities that a video driver may or may not offer (queryFeature, disableFeature).
#pragma once

namespace irr
{
namespace video
{

enum E_VIDEO_DRIVER_FEATURE
{
    EVDF_RENDER_TO_TARGET = 0,
    EVDF_HARDWARE_TL,
    EVDF_MULTITEXTURE,
    EVDF_BILINEAR_FILTER,
    EVDF_MIP_MAP,
    EVDF_MIP_MAP_AUTO_UPDATE,
    EVDF_STENCIL_BUFFER,
    EVDF_VERTEX_SHADER_1_1,
    EVDF_VERTEX_SHADER_2_0,
    EVDF_VERTEX_SHADER_3_0,
    EVDF_PIXEL_SHADER_1_1,
    EVDF_PIXEL_SHADER_1_2,
    EVDF_PIXEL_SHADER_1_3,
    EVDF_PIXEL_SHADER_1_4,
    EVDF_PIXEL_SHADER_2_0,
    EVDF_PIXEL_SHADER_3_0,
    EVDF_ARB_VERTEX_PROGRAM_1,
    EVDF_ARB_FRAGMENT_PROGRAM_1,
    EVDF_ARB_GLSL,
    EVDF_HLSL,
    //! Textures whose sides differ.
    EVDF_TEXTURE_NSQUARE,
    //! Textures whose sides are not powers of two.
    EVDF_TEXTURE_NPOT,
    EVDF_FRAMEBUFFER_OBJECT,
    EVDF_VERTEX_BUFFER_OBJECT,

    //! Number of features.
    EVDF_COUNT
};

static_assert(EVDF_COUNT == 24, "24 driver features");
static_assert(EVDF_FRAMEBUFFER_OBJECT == 22, "feature numbers are fixed");

} // namespace video
} // namespace irr
