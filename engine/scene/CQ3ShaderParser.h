// Reads shader scripts: a sequence of "name { global keywords { stage } ... }" blocks with // and /* */ comments.
#pragma once

#include "engine/scene/SQ3Shader.h"

namespace irr
{
namespace scene
{

class CQ3ShaderParser
{
public:
    //! Appends the script's shaders to out (IDs continue from out's size); a shader already in out under the same
    //! name (case ignored) is kept and the new one skipped, as the first script to define a shader wins. False,
    //! with out as it was, when the braces do not close or a block has no name.
    static bool parse(const c8* text, u32 size, std::vector<quake3::SShader>& out);

    //! The shader of that name in list (case ignored), or null.
    static const quake3::SShader* find(const std::vector<quake3::SShader>& list, const c8* name);
};

} // namespace scene
} // namespace irr
