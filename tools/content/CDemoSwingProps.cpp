#include "tools/content/CDemoSwingProps.h"

#include "tools/content/CDemoPropStage.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/SPixelImage.h"

#include <array>

namespace content
{

namespace
{
//! The second rope's key colour: a reddish tarred hemp, apart from the first rope's.
constexpr std::array<uint8_t, 3> ROPE2_KEY = {{170, 96, 60}};

std::vector<uint8_t> wav(const std::vector<int16_t>& samples, int rate)
{
    return CWavWriter::pcm16File(samples, 1, rate);
}

//! A creak: a falling glide over a short knock of wood, pitched by size.
std::vector<int16_t> creak(double fromHz, double seconds, int rate, uint32_t seed)
{
    std::vector<int16_t> s = CSoundGenerator::sweep(fromHz, fromHz * 0.7, seconds, rate, 0.35, 4.0);
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(900.0, 0.08, rate, seed, 0.3));
    return s;
}

using V = std::array<float, 3>;
using Box = CDemoDoors::SBox;

//! A model without clips: its fixed parts only.
CDemoDoors::SModel still(const std::string& name, const std::array<uint8_t, 3>& key, std::vector<Box> boxes)
{
    return {"Actors/" + name + ".bdae", "Actors/" + name + ".tga", key, {{name, std::move(boxes), {{0, 0, 0}}}}, {},
            false, {}};
}

CDemoDoors::SModel leaves()
{
    // A strand up to the swing's pivot and a fan of blades at its end, which the clips flex about x: clip k flexes
    // from its band's angle half a band further.
    std::vector<CDemoDoors::SClip> clips;
    for (int k = 0; k < 22; ++k)
    {
        const float flex = CDemoSwingProps::leavesFlex(k);
        const float further = k <= 10 ? 3.0f : -3.0f;
        clips.push_back({"flex" + std::to_string(k), CDemoSwingProps::LEAVES_FLEX_MS, {{{flex, 0, 0}}},
                         {{{flex + further, 0, 0}}}});
    }
    return {"Actors/obj_leaves3.bdae",
            "Actors/obj_leaves3.tga",
            {{96, 190, 60}},
            {{"strand", {{{{-12, 0, -12}}, {{12, 900, 12}}}}, {{0, 0, 0}}}},
            {{"blades",
              {{{{-260, -20, -60}}, {{-20, 10, 60}}},
               {{{20, -20, -60}}, {{260, 10, 60}}},
               {{{-60, -20, -300}}, {{60, 10, -20}}},
               {{{-60, -20, 20}}, {{60, 10, 300}}}},
              {{0, 0, 0}}}},
            true,
            clips};
}

CDemoDoors::SModel candlestick()
{
    // A stand with a crossbar of three candles on "Dummy01" and a flame over the middle one: the knock jolts the
    // head aside and back, the burn flickers the flame.
    const float y = static_cast<float>(CDemoSwingProps::CANDLE_DUMMY_Y);
    const V head{{0, y, 0}}, flame{{0, y + 160, 0}};
    const int knock = CDemoSwingProps::CANDLE_KNOCK_MS;
    return {"Actors/candlestick.bdae",
            "Actors/candlestick.tga",
            {{222, 178, 70}},
            {{"stand", {{{{-120, 0, -120}}, {{120, 40, 120}}}, {{{-30, 40, -30}}, {{30, y - 60, 30}}}}, {{0, 0, 0}}}},
            {{"Dummy01",
              {{{{-160, -70, -30}}, {{160, -40, 30}}},
               {{{-145, -40, -15}}, {{-115, 140, 15}}},
               {{{-15, -40, -15}}, {{15, 140, 15}}},
               {{{115, -40, -15}}, {{145, 140, 15}}}},
              head},
             {"flame", {{{{-10, 0, -10}}, {{10, 40, 10}}}}, flame}},
            false,
            {{"knock", knock, {{{70, y, 0}}, {{70, y + 160, 0}}}, {head, flame}},
             {"burn", 800, {head, flame}, {head, {{0, y + 172, 0}}}}}};
}

CDemoDoors::SModel flag()
{
    // A post with an arm and a striped banner hanging from it on "Dummy01": it flutters, and the knock swings it out
    // and back.
    const float y = static_cast<float>(CDemoSwingProps::FLAG_DUMMY_Y);
    const V rest{{0, y, 0}};
    return {"Actors/flag_anim.bdae",
            "Actors/flag_anim.tga",
            {{40, 120, 200}},
            {{"post", {{{{60, 0, -20}}, {{100, 900, 20}}}, {{{-60, 860, -20}}, {{100, 900, 20}}}}, {{0, 0, 0}}}},
            {{"Dummy01",
              {{{{-50, -560, -15}}, {{50, 220, 15}}},
               {{{-52, -200, -17}}, {{52, -120, 17}}},
               {{{-52, 40, -17}}, {{52, 120, 17}}}},
              rest}},
            false,
            {{"wave", 1000, {rest}, {{{0, y, 40}}}}, {"knock", CDemoSwingProps::FLAG_KNOCK_MS, {{{140, y, 0}}}, {rest}}}};
}
} // namespace

float CDemoSwingProps::leavesFlex(int clip)
{
    return clip <= 10 ? 6.0f * static_cast<float>(clip) : -6.0f * static_cast<float>(clip - 11);
}

const std::vector<CDemoDoors::SModel>& CDemoSwingProps::models()
{
    static const std::vector<CDemoDoors::SModel> all = {
        // The ring: a square hoop under a rope's end.
        still("rings", {{186, 60, 150}},
              {{{{-120, -120, -15}}, {{120, -95, 15}}},
               {{{-120, 95, -15}}, {{120, 120, 15}}},
               {{{-120, -95, -15}}, {{-95, 95, 15}}},
               {{{95, -95, -15}}, {{120, 95, 15}}},
               {{{-10, 120, -10}}, {{10, 600, 10}}}}),
        // The hanging lamp: a chain, a brass shade and a glowing bulb.
        still("obj_droplight2", {{200, 150, 60}},
              {{{{-8, 0, -8}}, {{8, 600, 8}}},
               {{{-120, -80, -120}}, {{120, 0, 120}}},
               {{{-60, -130, -60}}, {{60, -80, 60}}}}),
        // The vine: a strand with leaves along it.
        still("vines", {{58, 120, 40}},
              {{{{-15, -200, -15}}, {{15, 900, 15}}},
               {{{15, 100, -40}}, {{120, 120, 40}}},
               {{{-120, 400, -40}}, {{-15, 420, 40}}},
               {{{15, 700, -40}}, {{120, 720, 40}}}}),
        leaves(),
        // The fire vent: a sooty rim round a pit.
        still("keng", {{120, 70, 56}},
              {{{{-90, -30, -140}}, {{-60, 20, 140}}},
               {{{60, -30, -140}}, {{90, 20, 140}}},
               {{{-60, -30, -140}}, {{60, 20, -110}}},
               {{{-60, -30, 110}}, {{60, 20, 140}}},
               {{{-60, -40, -110}}, {{60, -30, 110}}}}),
        candlestick(),
        flag(),
    };
    return all;
}

std::vector<uint8_t> CDemoSwingProps::buildRope2Texture()
{
    // 16 x 16: two strands twisting round, each a band slanting one texel a row, so row 16 meets row 0.
    SPixelImage image(16, 16);
    const auto& k = ROPE2_KEY;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
        {
            const uint32_t phase = (x + y) % 8;
            const bool groove = phase == 0;
            const bool lit = phase >= 2 && phase <= 4;
            const int shade = groove ? 2 : (lit ? 0 : 1);
            image.at(x, y) = SPixelImage::argb(255, k[0] - shade * 40, k[1] - shade * 28, k[2] - shade * 20);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoSwingProps::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = CDemoDoors::filesOf(models());
    files.push_back({"Actors/rope2.tga", buildRope2Texture()});
    return files;
}

std::vector<CDemoBundle::SEntry> CDemoSwingProps::getSounds(int rate)
{
    const std::string objects = "Sound/sfx/objects/";
    const std::string hero = "Sound/sfx/main_character/interaction/";
    return {
        {objects + "sfx_ceiling_light_swing_big.wav", wav(creak(260.0, 0.7, rate, 346), rate)},
        {objects + "sfx_ceiling_light_swing_medium.wav", wav(creak(340.0, 0.5, rate, 347), rate)},
        {objects + "sfx_ceiling_light_swing_small.wav", wav(creak(440.0, 0.35, rate, 348), rate)},
        {hero + "sfx_garvo_grab_liana.wav", wav(CSoundGenerator::burst(2500.0, 0.12, rate, 422, 0.5, 9.0), rate)},
        {hero + "sfx_garvo_hand_release_liana.wav",
         wav(CSoundGenerator::burst(1800.0, 0.1, rate, 423, 0.4, 10.0), rate)},
        {hero + "sfx_garvo_hang_1.wav", wav(CSoundGenerator::sweep(220.0, 180.0, 0.3, rate, 0.3), rate)},
        {hero + "sfx_garvo_hang_2.wav", wav(CSoundGenerator::sweep(200.0, 240.0, 0.3, rate, 0.3), rate)},
        {hero + "sfx_garvo_swing_1.wav", wav(CSoundGenerator::burst(700.0, 0.4, rate, 427, 0.35, 3.0), rate)},
        {hero + "sfx_garvo_swing_2.wav", wav(CSoundGenerator::burst(500.0, 0.45, rate, 428, 0.35, 3.0), rate)},
        {objects + "sfx_mechanism_fire_hole.wav", wav(CSoundGenerator::burst(350.0, 1.2, rate, 431, 0.6, 2.5), rate)},
    };
}

SStageOptions CDemoSwingProps::getOptions()
{
    return CDemoPropStage::flatOptions(STAGE, GROUND_Y);
}

std::vector<uint8_t> CDemoSwingProps::buildDesign()
{
    auto standing = [](int id, int type, const int (&at)[2], std::vector<int32_t> properties)
    { return CDemoPropStage::standing(id, type, at, GROUND_Y, std::move(properties)); };
    // The vent: (unused), scale in hundredths, start delay, (unused), pause unit. The entry starts it bursting over
    // and over (its activation, method 0, with 1).
    return CDemoPropStage::design({CDemoPropStage::hero(0, -1700, GROUND_Y),
                                   standing(RING_ID, 105, RING_AT, {}),
                                   standing(LAMP_ID, 112, LAMP_AT, {}),
                                   standing(VINE_ID, 152, VINE_AT, {}),
                                   standing(LEAVES_ID, 228, LEAVES_AT, {}),
                                   standing(VENT_ID, 138, VENT_AT, {0, 100, VENT_DELAY, 0, VENT_PAUSE_UNIT}),
                                   standing(CANDLE_ID, 166, CANDLE_AT, {}),
                                   standing(FLAG_ID, 167, FLAG_AT, {})},
                                  {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, VENT_ID, 0, 0, {1})});
}

bool CDemoSwingProps::addTo(CZipWriter& zip, std::string* error)
{
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), getOptions(), buildDesign(), error);
}

} // namespace content
