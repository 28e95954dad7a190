#include "tools/content/CDemoHeroWeapons.h"

#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include <array>

namespace content
{

namespace
{

using V = std::array<float, 3>;
using Box = CDemoDoors::SBox;

//! One moving body under "Dummy01" whose clip 0 settles it: a little drop from above onto its rest.
CDemoDoors::SModel weapon(const char* file, const char* texture, std::array<uint8_t, 3> key, std::vector<Box> body,
                          float drop)
{
    const V rest{{0, 0, 0}};
    const V above{{0, drop, 0}};
    return {file,
            texture,
            key,
            {},
            {{"Dummy01", std::move(body), rest}},
            false,
            {{"settle", CDemoHeroWeapons::SETTLE_MS, {above}, {rest}}}};
}

//! The club: a brown handle with a thick knob at its end.
CDemoDoors::SModel club()
{
    return weapon("Actors/w_tree.bdae", "Actors/w_tree.tga", {{130, 80, 40}},
                  {{{{-25, 0, -25}}, {{25, 600, 25}}},
                   {{{-70, 600, -70}}, {{70, 850, 70}}},
                   {{{-50, 850, -50}}, {{50, 900, 50}}}},
                  30.0f);
}

//! The stone: a grey boulder of three overlapping blocks, lumpy from every side.
CDemoDoors::SModel stone()
{
    return weapon("Actors/weapons_stone.bdae", "Actors/weapons_stone.tga", {{140, 140, 150}},
                  {{{{-300, -250, -260}}, {{300, 250, 260}}},
                   {{{-240, -300, -200}}, {{220, 300, 230}}},
                   {{{-200, -200, -320}}, {{260, 180, 300}}}},
                  100.0f);
}

//! The broom: a long yellow stick with a fan of bristles at its far end.
CDemoDoors::SModel broom()
{
    return weapon("Actors/saoba_2.bdae", "Actors/saoba_2.tga", {{220, 190, 60}},
                  {{{{-20, -20, 0}}, {{20, 20, 1400}}},
                   {{{-160, -30, 1400}}, {{160, 30, 1750}}},
                   {{{-120, -30, 1750}}, {{120, 30, 1800}}}},
                  30.0f);
}

//! The shackle: an iron ring (four bars about an opening) with a short chain of links.
CDemoDoors::SModel shackle()
{
    return weapon("Actors/dragon_kao_shou.bdae", "Actors/dragon_kao_shou.tga", {{70, 80, 110}},
                  {{{{-120, -20, -120}}, {{120, 20, -90}}},
                   {{{-120, -20, 90}}, {{120, 20, 120}}},
                   {{{-120, -20, -90}}, {{-90, 20, 90}}},
                   {{{90, -20, -90}}, {{120, 20, 90}}},
                   {{{-15, -15, 120}}, {{15, 15, 200}}},
                   {{{-15, -15, 220}}, {{15, 15, 300}}}},
                  20.0f);
}

} // namespace

const std::vector<CDemoDoors::SModel>& CDemoHeroWeapons::models()
{
    static const std::vector<CDemoDoors::SModel> all = {club(), stone(), broom(), shackle()};
    return all;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoHeroWeapons::getFiles()
{
    return CDemoDoors::filesOf(models());
}

std::vector<CDemoBundle::SEntry> CDemoHeroWeapons::getSounds(int rate)
{
    // A stone bursting: a hard crack over a crumbling rumble.
    std::vector<int16_t> crack = CSoundGenerator::burst(3800.0, 0.1, rate, 409u, 0.6, 14.0);
    const std::vector<int16_t> crumble = CSoundGenerator::burst(600.0, 0.45, rate, 4090u, 0.45, 4.0);
    crack.insert(crack.end(), crumble.begin(), crumble.end());
    return {{"Sound/sfx/ambiances/sfx_stone_break.wav", CWavWriter::pcm16File(crack, 1, rate)}};
}

} // namespace content
