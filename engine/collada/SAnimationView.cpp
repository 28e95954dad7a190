/*
 * Turns an animation record of a scene file into a view of plain pointers, checking once that the
 * sampler indices, key times and key values it uses hold together. For each channel the sampler
 * picks an input source of times and an output source of values, and channel 0's type sets the
 * byte size of a key for every channel. Apart from a type without a track, a refusal passes
 * through one logging helper.
 */
#include "engine/collada/SAnimationView.h"

#include "engine/os/Printer.h"
#include "engine/res/File.h"

#include <cstdio>

namespace irr
{
namespace collada
{

// Texture transforms are tested first, then the switch, then the ranges of single components. The
// order matters, since the ranges overlap the switch: type 33 needs 12 bytes, while the range from
// 28 to 46 would give it 4.
u32 getChannelKeySize(s32 type)
{
    if (isTextureTransformType(type))
        return 4u;
    switch (type)
    {
    case ECT_POSITION:
    case ECT_SCALE:
    case ECT_PARTICLE_DIRECTION:
    case ECT_PARTICLE_SPIN_AXIS:
        return 12;
    case ECT_ROTATION:
        return 16;
    case ECT_LIGHT_COLOR:
        return 3;
    case ECT_DIFFUSE:
    case ECT_AMBIENT:
    case ECT_SPECULAR:
    case ECT_EMISSIVE:
        return 4;
    default:
        break;
    }
    if ((type >= ECT_DIFFUSE + 1 && type <= ECT_DIFFUSE_ALPHA) || (type >= ECT_AMBIENT && type <= ECT_EMISSIVE_ALPHA))
        return 1;
    if ((type >= ECT_POSITION_X && type <= ECT_POSITION_Z) || type == ECT_ROTATION_ANGLE ||
        (type >= ECT_SCALE_X && type <= ECT_IMAGE_FILE_LIST) || type == ECT_VISIBILITY || type == ECT_TRANSPARENCY ||
        (type >= ECT_PARTICLE_FIRST && type <= ECT_PARTICLE_LAST))
        return 4;
    // Reached by the gaps between the ranges, such as 6 to 8 or 17 to 19, and by the bare 256.
    return 0;
}

u32 getChannelElementSize(s32 type)
{
    const bool colour = type == ECT_LIGHT_COLOR || (type >= ECT_DIFFUSE && type <= ECT_DIFFUSE_ALPHA) ||
                        (type >= ECT_AMBIENT && type <= ECT_EMISSIVE_ALPHA);
    return colour ? 1u : 4u;
}

namespace
{

bool refuse(const c8* fileName, const c8* why)
{
    c8 line[160];
    std::snprintf(line, sizeof(line), "Animation not built: %s", why);
    os::Printer::log(line, fileName ? fileName : "", ELL_WARNING);
    return false;
}

} // namespace

// A refusal in the loop can leave view with its record and some channels set, so it is to be read
// only after true.
bool resolveAnimation(const res::File& block, const SAnimation* record, CResFile* file, SAnimationView& view,
                      const c8* fileName, bool imageFileList)
{
    view = SAnimationView();
    view.File = file;
    if (!record)
        return refuse(fileName, "no record");
    const SSource* sources = block.items(record->Sources);
    const SSampler* samplers = block.items(record->Samplers);
    const SChannel* channels = block.items(record->Channels);
    if (!channels)
        return refuse(fileName, "no channel inside the file");
    const s32 type = channels[0].Type;
    const u32 keySize = imageFileList ? 4u : getChannelKeySize(type);
    if (keySize == 0)
        return false; // a type without a track: skipped without a word
    // Texture transforms read every channel with its own sampler, the others channel 0 with sampler 0.
    const s32 used = isTextureTransformType(type) && !imageFileList ? record->Channels.Count : 1;
    if (!samplers || record->Samplers.Count < used)
        return refuse(fileName, "fewer samplers than channels");
    if (!sources)
        return refuse(fileName, "no source inside the file");
    const s32 sourceCount = record->Sources.Count;
    view.Record = record;
    for (s32 c = 0; c < used; ++c)
    {
        const SSampler& sampler = samplers[c];
        if (sampler.Input < 0 || sampler.Input >= sourceCount || sampler.Output < 0 || sampler.Output >= sourceCount)
            return refuse(fileName, "sampler names a source it does not have");
        const SSource& input = sources[sampler.Input];
        const SSource& output = sources[sampler.Output];
        SAnimationChannel channel;
        const c8* target = block.get(channels[c].TargetId);
        channel.TargetId = target ? target : "";
        channel.Type = channels[c].Type;
        channel.SubIndex = channels[c].SubIndex;
        channel.Interpolation = sampler.Interpolation;
        channel.Record = &channels[c];
        if (input.Count <= 0)
        {
            // A sampler without keys would read key -1.
            if (c == 0)
                return refuse(fileName, "sampler without keys");
            // Kept without keys so that channel i of the view is still channel i of the record.
            view.Channels.push_back(channel);
            continue;
        }
        channel.Times = block.at<s32>(input.Data, static_cast<u32>(input.Count));
        if (!channel.Times)
            return refuse(fileName, "key times outside the file");
        // Equal neighbours pass. The difference is taken in 64 bits, as two far-apart s32 times
        // could overflow.
        for (s32 k = 1; k < input.Count; ++k)
            if (static_cast<s64>(channel.Times[k]) - static_cast<s64>(channel.Times[k - 1]) < 0)
                return refuse(fileName, "key times not ascending");
        // Output elements are floats (or texture indices), or bytes for colour keys; they must cover every key.
        const u64 needed = static_cast<u64>(input.Count) * keySize;
        // Count is in elements, so it becomes bytes before the comparison: 10 rotation keys need
        // 10 * 16 = 160, which 40 floats of 4 bytes just cover. An image file list passes type 0
        // to get four-byte elements.
        const u64 available =
            output.Count > 0 ? static_cast<u64>(output.Count) * getChannelElementSize(imageFileList ? 0 : type) : 0u;
        if (available < needed || needed > 0xffffffffu)
            return refuse(fileName, "fewer key values than keys");
        channel.Keys = block.at<u8>(output.Data, static_cast<u32>(needed));
        // Floats and texture indices are read in place through a typed pointer, so their address
        // must be a multiple of 4; colour bytes need no alignment.
        const bool floats = imageFileList || getChannelElementSize(type) == 4;
        if (!channel.Keys || (floats && reinterpret_cast<std::uintptr_t>(channel.Keys) % 4 != 0))
            return refuse(fileName, "key values outside the file");
        channel.KeyCount = input.Count;
        view.Channels.push_back(channel);
    }
    if (record->DefaultValue)
    {
        const bool transform = isTextureTransformType(type);
        view.DefaultValue = transform ? static_cast<const void*>(block.at<f32>(record->DefaultValue, 5))
                                      : static_cast<const void*>(block.at<u8>(record->DefaultValue, 4));
    }
    return true;
}

} // namespace collada
} // namespace irr
