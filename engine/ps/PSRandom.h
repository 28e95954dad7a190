// The particle library's random source: the minimal standard generator (multiplier 48271, modulus 2^31 - 1)
// stepped by Schrage's method, so that a seed always gives the same sequence.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace ps
{

class PSRandom
{
public:
    explicit PSRandom(s32 seed = 123456789) : m_state(seed) {}

    void setSeed(s32 seed) { m_state = seed; }
    s32 getSeed() const { return m_state; }

    //! Advances the state and answers it divided by 2^31 - 1.
    f32 draw();
    //! Advances the state and answers it.
    s32 next();

private:
    s32 m_state;
};

} // namespace ps
} // namespace irr
