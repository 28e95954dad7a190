// The hero's bank clips: a swing of the arms and legs over each slot's place on the time line.
#include "tools/content/CDemoHeroBank.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace content
{

namespace
{
constexpr float Pi = 3.14159265358979f;

CBdaeAnimationWriter::SChannel swingOver(const std::string& target, float amplitude, float phase, int32_t start,
                                         int32_t length)
{
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> keys;
    const int32_t step = 50;
    for (int32_t t = 0; t <= length; t += step)
    {
        const float angle = amplitude * std::sin(2.0f * Pi * static_cast<float>(t) / length + phase);
        times.push_back(start + t);
        keys.push_back({{std::sin(angle / 2.0f), 0.0f, 0.0f, std::cos(angle / 2.0f)}});
    }
    return CBdaeAnimationWriter::rotationChannel(target, times, keys);
}
} // namespace

const std::vector<int>& CDemoHeroBank::slots()
{
    // The resident set without 0 and 1, and every other slot the ground, jump, punch and damage states play.
    static const std::vector<int> list = {2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 16, 18,  19, 20,
                                          21, 23, 24, 25, 32, 33, 35, 36, 37, 40, 42, 44, 46, 141, 176};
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
    case 12:
        return {0, 2000}; // jump, fall
    case 46:
        return {0, 800}; // walk
    case 141:
        return {0, 600}; // dizzy
    default:
        return {0, 500};
    }
}

std::vector<uint8_t> CDemoHeroBank::buildSlot(int slot)
{
    const auto clip = clipOf(slot);
    CBdaeAnimationWriter animation;
    const float phase = static_cast<float>(slot % 7) * 0.4f;
    for (const char* joint : {"Bip01_L_UpperArm", "Bip01_R_UpperArm", "Bip01_L_Thigh", "Bip01_R_Thigh"})
        animation.Animations.push_back({{swingOver(joint, 0.5f, phase, clip.first, clip.second)}, {}, {}});
    char name[32];
    std::snprintf(name, sizeof name, "slot%d", slot);
    animation.Clips.push_back({name, clip.first, clip.first + clip.second});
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
