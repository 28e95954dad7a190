// The hero's sounds, built from sweeps and noise bursts: each ground has a colour of its own (a low thud for dirt, a
// brushing hiss for grass, a hard click for stone, a wet bubble for swamp and water, a hollow knock for wood).
#include "tools/content/CDemoHeroSounds.h"

#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include <string>

namespace content
{
namespace
{
using Samples = std::vector<int16_t>;

//! The grounds in the order of the sound table's file names.
const char* const GROUNDS[] = {"dirt", "grass", "stone", "swamp", "water", "wood"};

//! One contact of a foot (or, heavier, of the whole body) with a ground: variant 0 or 1 for the two feet.
Samples contact(int ground, int variant, double weight, int rate)
{
    const double length = 0.07 + 0.05 * weight;
    const uint32_t seed = 17u + static_cast<uint32_t>(ground * 7 + variant * 3) + static_cast<uint32_t>(weight * 100);
    const double pitch = 1.0 + 0.08 * variant; // the second foot a little higher
    Samples s;
    switch (ground)
    {
    case 0: // dirt
        s = CSoundGenerator::burst(900.0 * pitch, length, rate, seed, 0.45 * weight, 7.0);
        CSoundGenerator::mixInto(s, CSoundGenerator::sweep(110.0 * pitch, 60.0, length, rate, 0.35 * weight, 6.0));
        break;
    case 1: // grass
        s = CSoundGenerator::burst(4000.0 * pitch, length * 1.3, rate, seed, 0.35 * weight, 5.0);
        break;
    case 2: // stone
        s = CSoundGenerator::burst(7000.0, length * 0.6, rate, seed, 0.35 * weight, 12.0);
        CSoundGenerator::mixInto(s, CSoundGenerator::sweep(1400.0 * pitch, 900.0, length * 0.5, rate, 0.2 * weight));
        break;
    case 3: // swamp
        s = CSoundGenerator::sweep(180.0 * pitch, 420.0, length * 1.4, rate, 0.4 * weight, 4.0);
        CSoundGenerator::mixInto(s, CSoundGenerator::burst(600.0, length * 1.4, rate, seed, 0.3 * weight, 5.0));
        break;
    case 4: // water
        s = CSoundGenerator::burst(2500.0 * pitch, length * 1.5, rate, seed, 0.4 * weight, 4.0);
        CSoundGenerator::mixInto(s, CSoundGenerator::sweep(300.0 * pitch, 900.0, length, rate, 0.25 * weight, 5.0));
        break;
    default: // wood
        s = CSoundGenerator::sweep(330.0 * pitch, 260.0, length * 1.2, rate, 0.45 * weight, 6.0);
        CSoundGenerator::mixInto(s, CSoundGenerator::burst(2000.0, length * 0.4, rate, seed, 0.25 * weight, 10.0));
        break;
    }
    return s;
}

//! A swing through the air: a band of noise whose brightness rises with the variant.
Samples whoosh(int variant, int rate)
{
    Samples s = CSoundGenerator::burst(1200.0 + 600.0 * variant, 0.18, rate, 91u + variant, 0.5, 2.5);
    CSoundGenerator::mixInto(s, CSoundGenerator::sweep(500.0 + 150.0 * variant, 250.0, 0.16, rate, 0.12, 3.0));
    return s;
}

//! A fist landing: a low knock over a short crack, heavier for the later blows of the combination.
Samples punch(int variant, int rate)
{
    Samples s = CSoundGenerator::sweep(160.0 - 20.0 * variant, 55.0, 0.16 + 0.03 * variant, rate, 0.6, 5.0);
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(3000.0, 0.05, rate, 31u + variant, 0.5, 8.0));
    return s;
}

//! Notes one after another, each a fading sweep held at its pitch.
Samples notes(const std::vector<double>& hz, double seconds, int rate, double amplitude)
{
    Samples out;
    for (double f : hz)
    {
        const Samples n = CSoundGenerator::sweep(f, f, seconds, rate, amplitude, 2.0);
        out.insert(out.end(), n.begin(), n.end());
    }
    return out;
}
} // namespace

std::vector<CDemoBundle::SEntry> CDemoHeroSounds::getEntries(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const Samples& samples)
    { entries.push_back({"Sound/sfx/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    const std::string hero = "main_character/";
    for (int g = 0; g < 6; ++g)
    {
        for (int v = 0; v < 2; ++v)
        {
            const std::string suffix = std::string(GROUNDS[g]) + "_" + std::to_string(v + 1);
            add(hero + "walk/sfx_garvo_walk_" + suffix, contact(g, v, 0.7, rate));
            add(hero + "run/sfx_garvo_run_" + suffix, contact(g, v, 1.0, rate));
        }
        add(hero + "land/sfx_garvo_land_" + GROUNDS[g], contact(g, 0, 1.8, rate));
    }
    // Jump: a springy rise; hurt: a short falling cry; death: a long fall over a low thud.
    add(hero + "jump/sfx_garvo_jump", CSoundGenerator::sweep(260.0, 820.0, 0.18, rate, 0.55, 2.0));
    Samples hurt = CSoundGenerator::sweep(700.0, 300.0, 0.25, rate, 0.5, 2.0);
    CSoundGenerator::mixInto(hurt, CSoundGenerator::sweep(1050.0, 450.0, 0.25, rate, 0.2, 2.0));
    add(hero + "interaction/sfx_garvo_hurt", hurt);
    Samples dead = CSoundGenerator::sweep(600.0, 90.0, 0.9, rate, 0.5, 1.5);
    CSoundGenerator::mixInto(dead, CSoundGenerator::sweep(120.0, 50.0, 0.4, rate, 0.4, 4.0));
    add(hero + "interaction/sfx_garvo_dead", dead);
    // The bounce attack: a deep boing.
    add(hero + "fight/sfx_garvo_bounce_attk", CSoundGenerator::sweep(90.0, 360.0, 0.3, rate, 0.6, 2.5));
    for (int v = 0; v < 3; ++v)
    {
        add(hero + "fight/sfx_garvo_hit_fist_" + std::to_string(v + 1), punch(v, rate));
        add(hero + "fight/sfx_garvo_whoosh_fist_" + std::to_string(v + 1), whoosh(v, rate));
    }
    // A collectible: a bright rising arpeggio.
    add("bonus/sfx_jingle_collectible_item", notes({784.0, 988.0, 1175.0, 1568.0}, 0.09, rate, 0.4));
    // The hero's fall when its hit points run out: a wooden tumble.
    Samples fall = contact(5, 0, 1.6, rate);
    const Samples second = contact(5, 1, 1.2, rate);
    fall.resize(fall.size() + static_cast<size_t>(rate / 12), 0);
    fall.insert(fall.end(), second.begin(), second.end());
    add("objects/sfx_wooden_barrel_roll_fall_1", fall);
    return entries;
}

} // namespace content
