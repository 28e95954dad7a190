// Fuzzes the level shader scripts' reader: any text gives shaders or a refusal, never a read outside the input.
// Seed: the sample room's script (Samples/Meshes/scripts/room.shader in the demo bundle).
#include "engine/scene/CQ3ShaderParser.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // A copy of exactly the input's size, so reading past its end shows.
    std::vector<irr::c8> text(data, data + size);
    std::vector<irr::scene::quake3::SShader> shaders;
    if (irr::scene::CQ3ShaderParser::parse(text.data(), static_cast<irr::u32>(text.size()), shaders))
        for (const auto& shader : shaders)
            if (!irr::scene::CQ3ShaderParser::find(shaders, shader.Name.c_str()))
                __builtin_trap();
    return 0;
}
