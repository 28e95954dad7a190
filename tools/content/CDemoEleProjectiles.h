// The lightning and sound-wave projectiles of the demo bundle: the bolt (a crackling zig-zag round a bright core, 800
// long along +z, for the electric net's beams, the strikes and the witch's ground bolt), the strike's splash on the
// ground and its warning ring, and two looks of the sound waves (a humming ring, a flame; the witch's lava ball and
// light come with the other projectiles' content). Each is built of boxes over a texture of its own that glows in its
// key colour, with a looping clip.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoEleProjectiles
{
public:
    //! The bolt's length along +z and the half width of its core.
    static constexpr float BOLT_LENGTH = 800.0f;
    static constexpr float BOLT_CORE = 5.0f;
    //! The looping clips' lengths (ms): the bolt's crackle, the splash, the warning's pulse, the waves' hum and
    //! flicker.
    static constexpr int BOLT_CLIP = 240;
    static constexpr int SPLASH_CLIP = 400;
    static constexpr int HINT_CLIP = 600;
    static constexpr int RING_CLIP = 500;
    static constexpr int FLAME_CLIP = 300;

    //! A model's file and its key colour.
    struct SKind
    {
        const char* File;
        std::array<uint8_t, 3> Key;
    };
    //! The models, in the order getFiles writes them.
    static const std::vector<SKind>& kinds();

    static std::vector<uint8_t> buildBolt();
    static std::vector<uint8_t> buildSplash();
    static std::vector<uint8_t> buildHint();
    static std::vector<uint8_t> buildWaveRing();
    static std::vector<uint8_t> buildWaveFlame();
    //! 32 x 32: white hot in the middle, the key colour round it, darker towards the rim.
    static std::vector<uint8_t> glowTexture(const std::array<uint8_t, 3>& key);
    //! The models and their textures for data2.bar.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
};

} // namespace content
