// Keyed poses of the content builder's creatures: a pose is a fixed set of named values (angles, lifts), a clip is
// a list of keys through it (0 to 1), and what lies between two keys is their straight blend.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tools/content/CDemoHeroPoses.h"

namespace content
{
namespace pose_curve
{

template <size_t N> struct SKey
{
    float At; // 0 to 1 through the clip
    std::array<float, N> Values;
};

//! Pose p with some of its values changed, as (index, value).
template <size_t N>
std::array<float, N> with(std::array<float, N> p, std::initializer_list<std::pair<int, float>> changes)
{
    for (const auto& c : changes)
        p[static_cast<size_t>(c.first)] = c.second;
    return p;
}

//! The pose at 'at' (0 to 1) of keys in order of At: the two keys about it blended, held past the last.
template <size_t N> std::array<float, N> at(const std::vector<SKey<N>>& keys, float at)
{
    size_t k = 0;
    while (k + 2 < keys.size() && keys[k + 1].At <= at)
        ++k;
    const SKey<N>& a = keys[k];
    const SKey<N>& b = keys[std::min(k + 1, keys.size() - 1)];
    const float span = b.At - a.At;
    const float w = span > 0.0f ? std::min(1.0f, std::max(0.0f, (at - a.At) / span)) : 0.0f;
    std::array<float, N> p{};
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = a.Values[i] + (b.Values[i] - a.Values[i]) * w;
    return p;
}

//! Turns about the axes, as the engine's quaternions.
inline std::array<float, 4> aboutX(float a)
{
    return CDemoHeroPoses::turn(1, 0, 0, a);
}
inline std::array<float, 4> aboutY(float a)
{
    return CDemoHeroPoses::turn(0, 1, 0, a);
}
inline std::array<float, 4> aboutZ(float a)
{
    return CDemoHeroPoses::turn(0, 0, 1, a);
}

} // namespace pose_curve
} // namespace content
