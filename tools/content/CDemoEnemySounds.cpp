// The enemies' sounds from sweeps and noise bursts: voices are falling or rising sweeps (gruff and low for the
// villagers, high and wavering for the witches, a squeak for the mouse), swings are noise bands, blows are knocks.
#include "tools/content/CDemoEnemySounds.h"

#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"

#include <string>

namespace content
{

namespace
{

using EnemySamples = std::vector<int16_t>;

//! A voice: a sweep from one pitch to another with a little breath under it.
EnemySamples voice(double from, double to, double seconds, int rate, uint32_t seed)
{
    EnemySamples s = CSoundGenerator::sweep(from, to, seconds, rate, 0.5, 3.0);
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(from * 4.0, seconds, rate, seed, 0.12, 3.0));
    return s;
}

//! A swing or a throw through the air.
EnemySamples swish(double brightness, double seconds, int rate, uint32_t seed)
{
    EnemySamples s = CSoundGenerator::burst(brightness, seconds, rate, seed, 0.45, 2.5);
    CSoundGenerator::mixInto(s, CSoundGenerator::sweep(brightness / 3.0, brightness / 6.0, seconds, rate, 0.15, 3.0));
    return s;
}

//! A knock or a burst: a low falling thud over a crack.
EnemySamples blow(double low, double seconds, int rate, uint32_t seed)
{
    EnemySamples s = CSoundGenerator::sweep(low, low / 3.0, seconds, rate, 0.6, 4.0);
    CSoundGenerator::mixInto(s, CSoundGenerator::burst(2500.0, seconds * 0.5, rate, seed, 0.45, 6.0));
    return s;
}

} // namespace

std::vector<CDemoBundle::SEntry> CDemoEnemySounds::getEntries(int rate)
{
    std::vector<CDemoBundle::SEntry> entries;
    auto add = [&](const std::string& name, const EnemySamples& samples)
    { entries.push_back({"Sound/sfx/" + name + ".wav", CWavWriter::pcm16File(samples, 1, rate)}); };
    const std::string e = "enemies/";
    add(e + "sfx_enemy_troll_turn", swish(900.0, 0.25, rate, 442u));          // 442 melee swing, strong swing
    add(e + "sfx_enemy_furniture_spin", swish(1800.0, 0.3, rate, 444u));      // 444 stone throw
    add(e + "sfx_enemy_farmer", voice(220.0, 140.0, 0.35, rate, 390u));       // 390 farmer attack
    add(e + "sfx_enemy_bandit_hold_power", voice(90.0, 180.0, 0.5, rate, 396u)); // 396 strong wind-up
    add(e + "sfx_enemy_bandit_injure", voice(260.0, 120.0, 0.3, rate, 379u)); // 379 strong hurt
    add(e + "sfx_enemy_chain_skeleton", blow(300.0, 0.3, rate, 381u));        // 381 skull chain strike
    add(e + "sfx_enemy_chain_skeleton_dead", blow(200.0, 0.5, rate, 386u));   // 386 skull chain falls apart
    add(e + "sfx_enemy_mouse", voice(2200.0, 3000.0, 0.12, rate, 382u));      // 382 squeak
    add(e + "sfx_enemy_witch_injure", voice(900.0, 500.0, 0.3, rate, 384u));  // 384
    add(e + "sfx_enemy_witch_2", voice(600.0, 1100.0, 0.35, rate, 398u));     // 398 apples thrown
    add(e + "sfx_enemy_witch_3", voice(700.0, 1300.0, 0.3, rate, 399u));      // 399
    add(e + "sfx_enemy_witch_4", voice(1000.0, 700.0, 0.4, rate, 401u));      // 401
    add(e + "sfx_witch_magic_shot_1", swish(3200.0, 0.3, rate, 291u));        // 291 witch's spell
    add(e + "sfx_enemy_chain_witch_attack", swish(1400.0, 0.35, rate, 436u)); // 436 the chain thrown
    add(e + "sfx_enemy_pumpkin", blow(180.0, 0.2, rate, 393u));               // 393 a hop
    add(e + "sfx_enemy_pumpkin_bomb", blow(90.0, 0.6, rate, 392u));           // 392 the explosion
    add("main_character/interaction/sfx_garvo_turn_chain_witch", swish(700.0, 0.3, rate, 440u)); // 440 a whirl
    return entries;
}

} // namespace content
