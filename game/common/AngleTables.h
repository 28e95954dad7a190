// Lookup tables for the game's integer angles: a sine table of 4096 steps a turn and an arctangent table.
#pragma once

#include "engine/core/irrTypes.h"

#include <array>

//! sin(2*pi*i/4096) * 4096, truncated toward zero.
extern const std::array<irr::s16, 4096> TSIN;

//! atan(i/512) in units of 2048 a turn, rounded down, for i = 0..512. Entry 512 is 255 rather than 256: stored angles
//! were computed with it, so it must not change.
extern const std::array<irr::u8, 513> AtanTab;
