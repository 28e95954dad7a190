// Writes the animation side of a ".bdae" file into a CBdaeWriter: animation records (one sampler and a key-time and
// key-value source per channel), the clip library and the clip events.
#pragma once

#include "tools/content/CBdaeWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

class CBdaeAnimationWriter
{
public:
    //! The gap between two clips laid one after another on a time line, so that no two keys share a time.
    static constexpr int32_t CLIP_GAP = 10;

    //! One channel: the object it drives, its type and entry, and its keys. Values are floats (Floats) or, for
    //! colour types, bytes (Bytes), in the type's key layout.
    struct SChannel
    {
        std::string TargetId;
        int32_t Type = 1;
        uint8_t SubIndex = 0;
        //! 0 step, other values linear.
        int32_t Interpolation = 1;
        std::vector<int32_t> Times;
        std::vector<float> Floats;
        std::vector<uint8_t> Bytes;
    };

    //! An animation record: its channels (one, or up to five for a texture transform) and its default value
    //! (five floats or four colour bytes; none when both are empty).
    struct SAnimation
    {
        std::vector<SChannel> Channels;
        std::vector<float> DefaultFloats;
        std::vector<uint8_t> DefaultBytes;
    };

    struct SClip
    {
        std::string Name;
        int32_t Start = 0;
        int32_t End = 0;
    };

    //! The events at one time.
    struct SEventGroup
    {
        int32_t Time = 0;
        std::vector<std::string> Names;
    };

    std::vector<SAnimation> Animations;
    std::vector<SClip> Clips;
    std::vector<SEventGroup> Events;
    bool SharedKeyIndex = false;

    //! Places every record in writer's block and hooks them into its root record; call before writer.build().
    void writeInto(CBdaeWriter& writer) const;

    //! The list record of an animated image (4 bytes, then an animation of one channel of type 15 on imageId with
    //! the key times, a zero texture handle per key and the file names); its position.
    static CBresWriter::Pos writeImageFileList(CBresWriter& block, const std::string& imageId,
                                               const CBdaeWriter::SImageFileList& list);

    //! Helpers for the common channels.
    static SChannel vectorChannel(const std::string& target, int32_t type, const std::vector<int32_t>& times,
                                  const std::vector<std::array<float, 3>>& keys);
    static SChannel rotationChannel(const std::string& target, const std::vector<int32_t>& times,
                                    const std::vector<std::array<float, 4>>& keys);
    static SChannel floatChannel(const std::string& target, int32_t type, const std::vector<int32_t>& times,
                                 const std::vector<float>& keys);

private:
    void writeAnimation(CBresWriter& block, CBresWriter::Pos at, const SAnimation& animation) const;
};

} // namespace content
