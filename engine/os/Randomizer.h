// The engine's pseudo-random generator: a fixed sequence, the same in every run.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace os
{

//! Multiplicative linear congruential generator (multiplier 40692, modulus 2147483399).
class Randomizer
{
public:
    //! The next value, from 1 to 2147483398.
    static s32 rand();

    //! Back to the start of the sequence; the engine never calls it, tests and reproducible runs may.
    static void reset();

    static constexpr s32 InitialSeed = 0x0F0F0F0F;

private:
    static s32 seed;
};

} // namespace os
} // namespace irr
