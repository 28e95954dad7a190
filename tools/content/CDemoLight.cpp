#include "tools/content/CDemoLight.h"

#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/SPixelImage.h"

#include <cmath>

namespace content
{

namespace
{

using V = std::array<float, 3>;
using SBox = CDemoDoors::SBox;

//! The beam's node: a small bright lens where the beam enters and leaves, 250 above the foot.
CDemoDoors::SPart lightBeamNode(float half)
{
    return {"Dummy01", {{{{-half, -half, -half}}, {{half, half, half}}}}, {{0, CDemoLight::BEAM_HEIGHT, 0}}};
}

CDemoDoors::SModel lamp()
{
    // A brass lantern on a short post: the lens in the lantern's middle.
    return {"Actors/mirror_f.bdae",
            "Actors/mirror_f.tga",
            {{200, 150, 60}},
            {{"post",
              {{{{-150, 0, -150}}, {{150, 30, 150}}},
               {{{-50, 30, -50}}, {{50, 170, 50}}},
               {{{-120, 170, -120}}, {{120, 190, 120}}},
               {{{-120, 310, -120}}, {{120, 330, 120}}},
               {{{-150, 330, -150}}, {{150, 360, 150}}},
               {{{-120, 190, -120}}, {{-100, 310, -100}}},
               {{{100, 190, -120}}, {{120, 310, -100}}},
               {{{-120, 190, 100}}, {{-100, 310, 120}}},
               {{{100, 190, 100}}, {{120, 310, 120}}}},
              {{0, 0, 0}}},
             lightBeamNode(60)},
            {},
            false,
            {}};
}

CDemoDoors::SModel mirror()
{
    // A tall pane between two uprights on a foot, its face square to z.
    return {"Actors/mirror.bdae",
            "Actors/mirror.tga",
            {{170, 190, 220}},
            {{"stand",
              {{{{-220, 0, -120}}, {{220, 40, 120}}},
               {{{-210, 40, -25}}, {{-170, 520, 25}}},
               {{{170, 40, -25}}, {{210, 520, 25}}},
               {{{-170, 480, -25}}, {{170, 520, 25}}},
               {{{-170, 40, -12}}, {{170, 480, 12}}}},
              {{0, 0, 0}}},
             lightBeamNode(20)},
            {},
            false,
            {}};
}

CDemoDoors::SModel hourglass()
{
    // Two bulbs joined by a neck in a frame; the sand stands in the top bulb and runs down when solved.
    const V top{{0, 370, 0}}, bottom{{0, 130, 0}};
    return {"Actors/hourglass.bdae",
            "Actors/hourglass.tga",
            {{215, 180, 110}},
            {{"frame",
              {{{{-200, 0, -200}}, {{200, 50, 200}}},
               {{{-200, 450, -200}}, {{200, 500, 200}}},
               {{{-190, 50, -190}}, {{-160, 450, -160}}},
               {{{160, 50, -190}}, {{190, 450, -160}}},
               {{{-15, 50, 160}}, {{15, 450, 190}}},
               {{{-130, 300, -130}}, {{130, 310, 130}}},
               {{{-130, 190, -130}}, {{130, 200, 130}}},
               {{{-30, 200, -30}}, {{-20, 300, 30}}},
               {{{20, 200, -30}}, {{30, 300, 30}}}},
              {{0, 0, 0}}},
             lightBeamNode(15)},
            {{"sand", {{{{-90, -50, -90}}, {{90, 50, 90}}}}, top}},
            false,
            {{"standing", 1000, {top}, {top}}, {"running", CDemoLight::SAND_RUN_MS, {top}, {bottom}}}};
}

std::vector<uint8_t> tgaOf(const SPixelImage& image)
{
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

uint32_t scaled(const std::array<uint8_t, 3>& c, float k)
{
    return SPixelImage::argb(255, static_cast<uint32_t>(c[0] * k), static_cast<uint32_t>(c[1] * k),
                             static_cast<uint32_t>(c[2] * k));
}

} // namespace

const std::vector<CDemoDoors::SModel>& CDemoLight::models()
{
    static const std::vector<CDemoDoors::SModel> all = {lamp(), mirror(), hourglass()};
    return all;
}

std::vector<uint8_t> CDemoLight::beamTexture()
{
    // Full colour over the middle half of u, fading to black over the outer quarters.
    SPixelImage image(16, 16);
    for (uint32_t x = 0; x < 16; ++x)
    {
        const float edge = std::fabs(static_cast<float>(x) - 7.5f);
        const float k = edge <= 4.0f ? 1.0f : std::fmax(0.0f, 1.0f - (edge - 4.0f) / 4.0f);
        for (uint32_t y = 0; y < 16; ++y)
            image.at(x, y) = scaled(BEAM_COLOUR, k);
    }
    return tgaOf(image);
}

std::vector<uint8_t> CDemoLight::spotTexture()
{
    // Full colour within a quarter of the side from the centre, black beyond half of it.
    SPixelImage image(16, 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const float r = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
            const float k = r <= 4.0f ? 1.0f : std::fmax(0.0f, 1.0f - (r - 4.0f) / 4.0f);
            image.at(x, y) = scaled(SPOT_COLOUR, k);
        }
    return tgaOf(image);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoLight::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = CDemoDoors::filesOf(models());
    files.push_back({"Actors/mirror_light_alpharef.tga", beamTexture()});
    files.push_back({"Actors/light_spot_alphare.tga", spotTexture()});
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoLight::getSounds(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const std::vector<int16_t>& samples)
    { entries.push_back({"Sound/sfx/objects/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    // The beam: a steady hum of a fifth that loops.
    std::vector<int16_t> hum = CSoundGenerator::tone(220.0, 1.0, rate, 0.25);
    CSoundGenerator::mixInto(hum, CSoundGenerator::tone(330.0, 1.0, rate, 0.15));
    add("sfx_mirror_beam_loop", hum);
    // The reflection: a bright rising ping.
    add("sfx_mirror_beam_reflect", CSoundGenerator::sweep(1800.0, 2600.0, 0.2, rate, 0.45, 4.0));
    return entries;
}

std::array<int, 2> CDemoLight::lookAt(const int (&at)[2], float dx, float dz, float degrees)
{
    // Turned as the hero's hold turns a mirror by a positive angle about the vertical axis.
    const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz);
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double x = dx / len, z = dz / len;
    const double tx = x * std::cos(a) - z * std::sin(a);
    const double tz = x * std::sin(a) + z * std::cos(a);
    return {{at[0] + static_cast<int>(std::lround(tx * 1000.0)), at[1] + static_cast<int>(std::lround(tz * 1000.0))}};
}

CDemoLevelCourse::SCourse CDemoLight::course()
{
    return CDemoPropStage::course(STAGE, NEXT_STAGE, true, SOLVED_SCRIPT + 1);
}

SStageOptions CDemoLight::getOptions()
{
    return CDemoPropStage::courseOptions(STAGE, GROUND_Y);
}

namespace
{

SDesignActor lightAid(int id, int type, const int (&at)[2], const std::array<int, 2>& look,
                      std::vector<int32_t> properties)
{
    SDesignActor a = CDemoPropStage::standing(id, type, at, CDemoLight::GROUND_Y, std::move(properties));
    a.Record.LookAt[0] = look[0];
    a.Record.LookAt[2] = look[1];
    return a;
}

} // namespace

std::vector<uint8_t> CDemoLight::buildDesign()
{
    enum
    {
        kSolved = SOLVED_SCRIPT
    };
    const CDemoLevelCourse::SCourse c = course();
    SDesignActor hero = CDemoLevelCourse::hero(c, CDemoPropStage::HERO_LEAD);
    // The lamp shines along +x. Mirror A passes the beam on along +z with its normal halfway between the beam's
    // way back (-x) and +z; mirror B passes it on along -x with its normal halfway between -z and -x. Both stand
    // turned back by their offsets and may be turned (their second word 1).
    SDesignActor lampActor = lightAid(LAMP_ID, 135, LAMP_AT, lookAt(LAMP_AT, 1, 0, 0), {0});
    SDesignActor mirrorA = lightAid(MIRROR_A_ID, 136, MIRROR_A_AT, lookAt(MIRROR_A_AT, -1, 1, -MIRROR_A_OFFSET), {0, 1});
    SDesignActor mirrorB = lightAid(MIRROR_B_ID, 136, MIRROR_B_AT, lookAt(MIRROR_B_AT, -1, -1, -MIRROR_B_OFFSET), {0, 1});
    SDesignActor glass = lightAid(HOURGLASS_ID, 137, HOURGLASS_AT, lookAt(HOURGLASS_AT, 1, 0, 0), {0});
    glass.Events.push_back({0, 0, kSolved, 4}); // activated
    SDesignActor reward = CDemoPropStage::standing(REWARD_ID, 10, REWARD_AT, GROUND_Y, {0, 0, 0});
    // The entry switches the lamp on (its activation, method 0); the solved hourglass brings the coin to the middle
    // (method 2 takes z negated).
    return CDemoLevelCourse::design(
        c, {hero, lampActor, mirrorA, mirrorB, glass, reward}, {}, {}, {},
        {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, LAMP_ID, 0, 0, {1})},
        {{kSolved, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, REWARD_ID, 2, 0, {REWARD_TO[0], -REWARD_TO[1]})}}});
}

bool CDemoLight::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
