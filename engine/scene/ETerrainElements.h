// Sizes of the square patches a terrain is split into: vertices along a patch's side.
#pragma once

namespace irr
{
namespace scene
{

enum E_TERRAIN_PATCH_SIZE
{
    ETPS_9 = 9,
    ETPS_17 = 17,
    ETPS_33 = 33,
    ETPS_65 = 65,
    ETPS_129 = 129
};

} // namespace scene
} // namespace irr
