// The game's one random-number generator: a linear congruential sequence that every caller shares.
#pragma once

#include "engine/core/irrTypes.h"

//! The game object holds the one registered instance, so every run draws the same sequence from state 0. Callers draw
//! through the static operations, which use the registered instance.
class CRandom
{
public:
    //! Registers this object as the shared generator and starts its sequence at state 0.
    CRandom();
    //! Unregisters this object when it is the registered one.
    ~CRandom();

    CRandom(const CRandom&) = delete;
    CRandom& operator=(const CRandom&) = delete;

    //! The registered generator. While none is registered (tools, tests, or before the game object exists) a
    //! process-wide stand-in is returned, so a draw never goes through a null pointer.
    static CRandom* GetRandom();

    //! A number in [a, b]. The range is taken modulo 2^32, so a + (value mod (b - a + 1)) in unsigned arithmetic.
    static int Random(int a, int b);
    //! A number in [0, n], in unsigned arithmetic like the two-bound form.
    static int Random(int n);

    //! Advances the state and returns its upper 16 bits (0..65535).
    irr::u32 Next();

    //! Starts the sequence again at state 0, as a new game object would.
    void Restart() { m_state = 0; }
    //! Overwrites the state: the next draw continues from it (the mini-games reseed the shared generator).
    void SetState(irr::u32 state) { m_state = state; }

    irr::u32 GetState() const { return m_state; }

private:
    static CRandom* m_pRandom;

    struct SUnregistered
    {
    };
    explicit CRandom(SUnregistered) {}

    irr::u32 m_state = 0;
};
