// Checks on the sound files the content builder makes: a named entry of a list, and whether it is a 16-bit mono wave
// that can be heard.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace wavetest
{

//! The entry of name, or null.
inline const content::CDemoBundle::SEntry* FindEntry(const std::vector<content::CDemoBundle::SEntry>& entries,
                                                     const std::string& name)
{
    for (const content::CDemoBundle::SEntry& e : entries)
        if (e.Name == name)
            return &e;
    return nullptr;
}

//! Expects a 16-bit mono wave at least minMs long at rate whose loudest sample passes loudest.
inline void ExpectHeardMonoWave(const std::vector<uint8_t>& d, int rate, int minMs, int loudest,
                                const std::string& name)
{
    ASSERT_GT(d.size(), 44u + 2u * static_cast<size_t>(rate) * static_cast<size_t>(minMs) / 1000u) << name;
    EXPECT_EQ(std::memcmp(d.data(), "RIFF", 4), 0) << name;
    EXPECT_EQ(d[22] | d[23] << 8, 1) << name;  // mono
    EXPECT_EQ(d[34] | d[35] << 8, 16) << name; // 16-bit
    int peak = 0;
    for (size_t i = 44; i + 1 < d.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(d[i] | d[i + 1] << 8))));
    EXPECT_GT(peak, loudest) << name;
}

} // namespace wavetest
