// The companion hero of the demo bundle: a skinned four-legged model of balls and boxes on a skeleton of its own
// (body, neck, head with ears, four legs, tail), facing -z, with no animator; one clip file per bank entry it plays,
// each a motion of the whole skeleton; and its sounds (hooves, jump, hurt, death, slide).
#pragma once

#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoRig.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content
{

class CDemoMule
{
public:
    static constexpr const char* SKIN_FILE = "Actors/mule_skin.bdae";
    static constexpr const char* TEXTURE_FILE = "Actors/mule_skin.tga";
    static constexpr const char* LIGHT_FILE = "Actors/mule_light.bdae";
    //! The coat's colour; the texture's other bands are the dark mane and hooves and the pale muzzle and belly.
    static constexpr std::array<uint8_t, 3> KEY = {{150, 118, 88}};

    using SJoint = CDemoRig::SJoint;
    //! The skeleton; the model faces -z (its heading 0) with its left side at -x and stands on y = 0.
    static const std::vector<SJoint>& joints();

    //! The bank entries the companion plays, each in "Actors/Mule/<n>.bdae".
    static const std::vector<int>& animations();
    static std::string clipFile(int n);
    //! Where entry n's one clip lies on its time line: start and length in ms.
    static std::pair<int32_t, int32_t> clipOf(int n);
    //! Whether entry n's motion plays over and over (its last pose turns every joint as its first).
    static bool loops(int n);
    //! The height of the body's root joint over the clip's time (model units above its rest place), for probes.
    static float liftAt(int n, float t);

    static std::vector<uint8_t> buildSkin();
    static std::vector<uint8_t> buildClip(int n);
    static std::vector<uint8_t> buildTexture();
    //! The light's glow: warm white, clear towards the rim.
    static std::vector<uint8_t> buildLightTexture();
    //! Archive names and bytes for data2.bar: the skin, its texture, the clips and the light with its texture.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> getFiles();
    //! Its sounds 320 to 327 at rate.
    static std::vector<CDemoBundle::SEntry> getSounds(int rate);
};

} // namespace content
