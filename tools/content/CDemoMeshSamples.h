// The sample meshes of the stock mesh formats ("Samples/Meshes/"): one textured crate written in every format the
// content builder can write, so the engine's mesh loaders are tried on real files.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoMeshSamples
{
public:
    //! The crate's corners (right-handed, Y up), its colour 0xRRGGBB and its texture's two colours.
    static const float CRATE_MIN[3];
    static const float CRATE_MAX[3];
    static constexpr uint32_t CRATE_RGB = 0xD08030;
    static constexpr uint32_t CHECKER_ARGB[2] = {0xFFE0A040u, 0xFF603010u};
    //! The lightmap colour of the lightmapped formats.
    static constexpr uint32_t LIGHTMAP_RGB = 0xC0B0A0;
    //! The picture the packed ".my3d" crate holds in its file: rows of the first colour above rows of the second
    //! (the first a grey, so its bytes run and pack).
    static constexpr uint32_t PACKED_ARGB[2] = {0xFFF0F0F0u, 0xFF2060C0u};
    static constexpr uint32_t PACKED_SIDE = 8;
    //! The crate's height in the second frame of the vertex-animated formats (stretched upwards).
    static constexpr float STRETCHED_HEIGHT = 12.0f;

    //! Archive names and bytes for data.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
