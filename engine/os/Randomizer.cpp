#include "engine/os/Randomizer.h"

namespace irr
{
namespace os
{

s32 Randomizer::seed = Randomizer::InitialSeed;

s32 Randomizer::rand()
{
    // Schrage's split of the modulus keeps every product inside 32 bits.
    constexpr s32 m = 2147483399; // 0x7FFFFF07
    constexpr s32 a = 40692;
    constexpr s32 q = m / a; // 52774
    constexpr s32 r = m % a; // 3791

    seed = a * (seed % q) - r * (seed / q);
    if (seed < 0)
        seed += m;
    return seed;
}

void Randomizer::reset()
{
    seed = InitialSeed;
}

} // namespace os
} // namespace irr
