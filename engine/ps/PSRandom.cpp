#include "engine/ps/PSRandom.h"

namespace irr
{
namespace ps
{

s32 PSRandom::next()
{
    const s32 q = m_state / 44488;
    s32 state = 48271 * (m_state - 44488 * q) - 3399 * q;
    if (state < 0)
        state += 2147483647;
    m_state = state;
    return state;
}

f32 PSRandom::draw()
{
    return static_cast<f32>(static_cast<f64>(next()) / 2147483647.0);
}

} // namespace ps
} // namespace irr
