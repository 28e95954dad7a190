// The shared linear congruential generator.
#include "game/common/CRandom.h"

CRandom* CRandom::m_pRandom = nullptr;

namespace
{
// Numerical Recipes constants; the sequence must stay the same from run to run.
const irr::u32 RANDOM_MULTIPLIER = 1664525u;
const irr::u32 RANDOM_INCREMENT = 1013904223u;

// Draws v mod size with size taken modulo 2^32: a size of 0 stands for the full 2^32 range.
irr::u32 ReduceDraw(irr::u32 value, irr::u32 size)
{
    return size == 0 ? value : value % size;
}
} // namespace

CRandom::CRandom()
{
    m_pRandom = this;
}

CRandom::~CRandom()
{
    if (m_pRandom == this)
        m_pRandom = nullptr;
}

CRandom* CRandom::GetRandom()
{
    if (m_pRandom)
        return m_pRandom;
    // Not registered on purpose: the game object's own generator replaces it while it lives.
    static CRandom s_standIn{SUnregistered{}};
    return &s_standIn;
}

irr::u32 CRandom::Next()
{
    m_state = m_state * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    return m_state >> 16;
}

int CRandom::Random(int a, int b)
{
    const irr::u32 size = static_cast<irr::u32>(b) - static_cast<irr::u32>(a) + 1u;
    const irr::u32 value = GetRandom()->Next();
    return static_cast<int>(static_cast<irr::u32>(a) + ReduceDraw(value, size));
}

int CRandom::Random(int n)
{
    const irr::u32 value = GetRandom()->Next();
    return static_cast<int>(ReduceDraw(value, static_cast<irr::u32>(n) + 1u));
}
