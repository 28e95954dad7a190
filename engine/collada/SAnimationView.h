// An animation record of a scene file checked once against its block: each channel with the key times and key
// values of its sampler, ready for the tracks to read without touching the block's offsets again.
#pragma once

#include "engine/collada/SCollada.h"
#include "engine/core/irrTypes.h"

#include <vector>

namespace irr
{
namespace res
{
class File;
} // namespace res

namespace collada
{

class CResFile;

//! Channel types of SChannel::Type.
enum E_CHANNEL_TYPE : s32
{
    ECT_POSITION = 1,
    ECT_POSITION_X = 2,
    ECT_POSITION_Y = 3,
    ECT_POSITION_Z = 4,
    ECT_ROTATION = 5,
    ECT_ROTATION_ANGLE = 9,
    ECT_SCALE = 10,
    ECT_SCALE_X = 11,
    ECT_SCALE_Y = 12,
    ECT_SCALE_Z = 13,
    ECT_MORPH_WEIGHT = 14,
    ECT_IMAGE_FILE_LIST = 15,
    ECT_LIGHT_COLOR = 16,
    ECT_VISIBILITY = 20,
    ECT_DIFFUSE = 21,
    ECT_DIFFUSE_ALPHA = 25,
    ECT_TRANSPARENCY = 26,
    ECT_PARTICLE_FIRST = 28,
    ECT_PARTICLE_DIRECTION = 33,
    ECT_PARTICLE_SPIN_AXIS = 39,
    ECT_PARTICLE_LAST = 46,
    ECT_AMBIENT = 47,
    ECT_SPECULAR = 52,
    ECT_EMISSIVE = 57,
    ECT_EMISSIVE_ALPHA = 61,
    //! Texture transforms have this bit set; their low byte picks the component (1 to 5).
    ECT_TEXTURE_TRANSFORM = 256,
    ECT_TEXTURE_OFFSET_U = 257,
    ECT_TEXTURE_SCALE_V = 261
};

//! Whether a channel type is one of the five texture-transform components; the bare flag (256) is not.
inline bool isTextureTransformType(s32 type)
{
    return type >= ECT_TEXTURE_OFFSET_U && type <= ECT_TEXTURE_SCALE_V;
}

//! Bytes of one key in the output source of a channel type; 0 for types without a track.
u32 getChannelKeySize(s32 type);

//! Bytes of one element of an output source (its Count counts elements): 1 for colour keys, else 4.
u32 getChannelElementSize(s32 type);

//! Channel i of an animation read with sampler i.
struct SAnimationChannel
{
    //! The channel's target id ("" for a null text).
    const c8* TargetId = "";
    s32 Type = 0;
    u8 SubIndex = 0;
    s32 Interpolation = 0;
    //! At least 1 for channel 0; a further channel without keys is kept with 0 and never evaluated.
    s32 KeyCount = 0;
    //! KeyCount ascending times in milliseconds.
    const s32* Times = nullptr;
    //! KeyCount keys of getChannelKeySize(Type) bytes (the first channel's key size for later channels).
    const u8* Keys = nullptr;
    //! The sampler's own record (its Input and Output stay indices).
    const SChannel* Record = nullptr;
};

//! A checked animation: its record, its channels and its default value.
struct SAnimationView
{
    const SAnimation* Record = nullptr;
    //! The file whose side table the image file list's keys index (not referenced).
    CResFile* File = nullptr;
    //! Five floats (texture transforms) or four colour bytes (material colours), or null.
    const void* DefaultValue = nullptr;
    std::vector<SAnimationChannel> Channels;

    const SAnimationChannel& main() const { return Channels[0]; }
    //! Key time i of channel 0.
    s32 time(s32 key) const { return Channels[0].Times[key]; }
    template <typename T> const T* keys() const { return reinterpret_cast<const T*>(Channels[0].Keys); }
};

//! Reads record out of the block of file into view. False (one log line naming why) for a record that lies outside
//! the block, has no channel, fewer samplers than channels it needs, sampler indices outside its sources, a key
//! source without keys or with descending times, or key values shorter than its keys; fileName names the file in
//! the log. withTextures reads channel 0 as an image file list (source 1 of texture indices).
bool resolveAnimation(const res::File& block, const SAnimation* record, CResFile* file, SAnimationView& view,
                      const c8* fileName, bool imageFileList = false);

} // namespace collada
} // namespace irr
