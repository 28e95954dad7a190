// A shader of a level's shader scripts ("scripts/*.shader"): the global keywords the renderer uses and its texture
// stages in the order they are drawn, one pass a stage.
#pragma once

#include "engine/core/irrString.h"
#include "engine/core/irrTypes.h"

#include <vector>

namespace irr
{
namespace scene
{
namespace quake3
{

//! Blend factors of "blendFunc", in the order the one-texture blend material packs them.
enum E_BLEND_FACTOR
{
    EBF_ZERO = 0,
    EBF_ONE,
    EBF_DST_COLOR,
    EBF_ONE_MINUS_DST_COLOR,
    EBF_SRC_COLOR,
    EBF_ONE_MINUS_SRC_COLOR,
    EBF_SRC_ALPHA,
    EBF_ONE_MINUS_SRC_ALPHA,
    EBF_DST_ALPHA,
    EBF_ONE_MINUS_DST_ALPHA,
    EBF_SRC_ALPHA_SATURATE
};

enum E_ALPHA_FUNC
{
    EAF_NONE = 0,
    EAF_GT0,
    EAF_LT128,
    EAF_GE128
};

enum E_RGB_GEN
{
    ERG_IDENTITY = 0,
    ERG_IDENTITY_LIGHTING,
    ERG_VERTEX,
    ERG_EXACT_VERTEX,
    ERG_CONST,
    //! "wave" and the entity forms: parsed, drawn as identity.
    ERG_UNSUPPORTED
};

enum E_CULL
{
    ECULL_FRONT = 0, //!< the default: back sides are not drawn
    ECULL_BACK,
    ECULL_NONE
};

enum E_TCMOD
{
    ETM_SCROLL = 0, //!< Values: s and t speeds (texture widths a second)
    ETM_SCALE,      //!< Values: s and t factors
    ETM_ROTATE      //!< Values[0]: degrees a second
};

struct STcMod
{
    E_TCMOD Type;
    f32 Values[2];
};

struct SShaderStage
{
    //! Texture name as written; "$lightmap" for the face's lightmap, "$whiteimage" for white.
    core::stringc Map;
    //! The file the level's loader found for Map (beside the level, else from the root); empty when none.
    core::stringc File;
    //! "clampMap" rather than "map".
    bool Clamp = false;
    //! Without "blendFunc" a stage replaces what lies below it.
    bool Blend = false;
    E_BLEND_FACTOR Source = EBF_ONE;
    E_BLEND_FACTOR Destination = EBF_ZERO;
    E_ALPHA_FUNC AlphaFunc = EAF_NONE;
    E_RGB_GEN RgbGen = ERG_IDENTITY;
    //! The colour of "rgbGen const ( r g b )", each 0..1.
    f32 ConstColor[3] = {1.0f, 1.0f, 1.0f};
    //! "depthWrite": blended stages write depth only when they ask.
    bool DepthWrite = false;
    //! "tcGen environment": drawn with the base coordinates.
    bool EnvironmentMap = false;
    //! Applied in order, as written.
    std::vector<STcMod> TcMods;
};

struct SShader
{
    //! Compared without regard to case: the texture name faces give.
    core::stringc Name;
    //! Index in the level's shader list.
    s32 ID = -1;
    E_CULL Cull = ECULL_FRONT;
    //! Global keywords and stage keywords the renderer does not draw (surfaceparm, deformVertexes, sort, ...),
    //! each once.
    std::vector<core::stringc> Ignored;
    std::vector<SShaderStage> Stages;
};

} // namespace quake3
} // namespace scene
} // namespace irr
