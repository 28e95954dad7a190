// The hero's bank clips: each slot's motion of the whole skeleton over its place on the time line.
#include "tools/content/CDemoHeroBank.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoHeroPoses.h"

#include <cstdio>

namespace content
{

const std::vector<int>& CDemoHeroBank::slots()
{
    // The resident set without 0 and 1, and every other slot the ground, jump, punch and damage states play.
    static const std::vector<int> list = {2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 16, 18,  19, 20,
                                          21, 23, 24, 25, 32, 33, 35, 36, 37, 40, 42, 44, 46, 141, 176,
                                          // carrying and throwing weapons
                                          67, 68, 69, 74, 82, 83, 84, 85,
                                          // climbing, ropes and swings
                                          // balance beams, ledges and the spin
                                          // pushing and holding
                                          // the flying stage and the hip attack
                                          // slide, roar, thrash and the catch
                                          91, 114, 115, 116, 117, 118, 119, 120, 121, 168, 169, 180, 181,
                                          // bound, whirled, celebrating, debug mode
    };
    return list;
}

std::pair<int32_t, int32_t> CDemoHeroBank::clipOf(int slot)
{
    switch (slot)
    {
    case 2:
        return {0, 600}; // dash
    case 3:
        return {0, 500}; // stop
    // The punches over frames 188-190, 224-227 and 244-271 of the attack table (30 frames a second).
    case 4:
        return {6200, 600};
    case 5:
        return {7400, 700};
    case 6:
        return {8100, 1000};
    case 8:
        return {0, 800}; // death
    case 10:
        return {0, 300}; // hurt, faint start
    case 11:
    case 23:
        return {0, 1500}; // idle variations
    case 12:
        return {0, 2000}; // jump, fall
    case 46:
        return {0, 800}; // walk
    case 141:
        return {0, 600}; // dizzy
    case 16:
        return {0, 600}; // a roll after a dash jump
    case 82:
    case 67:
        return {0, 1000}; // picking a weapon up
    case 83:
    case 68:
        return {0, 1200}; // holding it
    case 84:
    case 74:
        return {0, 800}; // running with it
    case 85:
    case 69:
        return {0, 700}; // the throw or swing: released at 200 ms
    // climbing, ropes and swings
    // balance beams, ledges and the spin
    // pushing and holding
    // the flying stage and the hip attack
    // slide, roar, thrash and the catch
    case 9:
    case 91:
        return {0, 800}; // a slide's sway
    case 20:
        return {0, 1500}; // the roar: cut short after 600 ms at the earliest
    case 114:
    case 115:
        return {0, 600}; // a paddle stroke
    case 168:
        return {0, 900}; // the chain whirled and let go
    case 169:
        return {0, 1000}; // the chain pulled home
    case 180:
        return {0, 1000}; // the catch: drawn in over the first 500 ms
    // bound, whirled, celebrating, debug mode
    default:
        return {0, 500};
    }
}

std::vector<uint8_t> CDemoHeroBank::buildSlot(int slot)
{
    const auto clip = clipOf(slot);
    CBdaeAnimationWriter animation;
    char name[32];
    std::snprintf(name, sizeof name, "slot%d", slot);
    CDemoHeroPoses::addClip(animation, slot, clip.first, clip.second, name);
    CBdaeWriter writer;
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoHeroBank::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (int slot : slots())
    {
        char name[64];
        std::snprintf(name, sizeof name, "Actors/Garvo/garvo_anim_%d.bdae", slot);
        files.push_back({name, buildSlot(slot)});
    }
    return files;
}

} // namespace content
