/*
 * Lays out animations, clips and timed events as fixed-size records in the block of a CBdaeWriter.
 * For each list that is not empty, writeInto reserves the records, fills them and then enters them
 * in the root record; writeAnimation adds the sources, samplers, channels and key data of one
 * animation. Parents refer to their data through slots and vectors put at fixed byte offsets, so
 * the size constants and the offsets in the code must agree. writeImageFileList builds a similar
 * animation for an image and leaves it to the caller to link the returned position. The channel
 * helpers only fill structures in memory.
 */
#include "tools/content/CBdaeAnimationWriter.h"

namespace content
{

namespace
{

using Pos = CBresWriter::Pos;

// Sizes in bytes, used both to reserve an array and to step through it. They must cover the last
// field written: a channel's final four bytes start at 12, which makes 16, and a sampler is five
// words, which makes 20.
constexpr uint32_t AnimationSize = 36;
constexpr uint32_t SamplerSize = 20;
constexpr uint32_t ChannelSize = 16;
constexpr uint32_t ClipSize = 12;
constexpr uint32_t EventLibrarySize = 20;
constexpr uint32_t EventGroupSize = 8;

// Byte offsets of fields in the root record, used by writeInto.
constexpr uint32_t SharedKeyIndexField = 12;
constexpr uint32_t EventsField = 24;
constexpr uint32_t ClipsField = 28;

} // namespace

// Fills the 36-byte record that writeInto reserved at the given position. Its three vectors go at
// offsets 4, 12 and 20 and the optional default value at 32; everything they refer to is allocated
// here.
void CBdaeAnimationWriter::writeAnimation(CBresWriter& block, Pos at, const SAnimation& animation) const
{
    const uint32_t n = static_cast<uint32_t>(animation.Channels.size());
    // Each channel has two neighbouring sources, key times first and key values second, so channel
    // c owns sources 2c and 2c + 1.
    const Pos sources = block.allocate(CBdaeWriter::SOURCE_SIZE * 2 * n);
    const Pos samplers = block.allocate(SamplerSize * n);
    const Pos channels = block.allocate(ChannelSize * n);
    block.putVector(at + 4, 2 * n, sources);
    block.putVector(at + 12, n, samplers);
    block.putVector(at + 20, n, channels);
    for (uint32_t c = 0; c < n; ++c)
    {
        const SChannel& channel = animation.Channels[c];
        // Key times, then key values: counted in elements (floats, or bytes for colour keys).
        const Pos input = sources + CBdaeWriter::SOURCE_SIZE * 2 * c;
        const Pos output = input + CBdaeWriter::SOURCE_SIZE;
        const uint32_t keys = static_cast<uint32_t>(channel.Times.size());
        const Pos times = block.allocate(4 * keys);
        for (uint32_t k = 0; k < keys; ++k)
            block.putS32(times + 4 * k, channel.Times[k]);
        // The count is written even when it is 0, but the slot is put only when there are keys, so
        // nothing refers to an empty allocation.
        block.putS32(input + 4, static_cast<int32_t>(keys));
        if (keys)
            block.putSlot(input + 8, times);
        // Bytes win when a channel has both kinds of values; the floats are then ignored.
        const bool bytes = !channel.Bytes.empty();
        const uint32_t elements = static_cast<uint32_t>(bytes ? channel.Bytes.size() : channel.Floats.size());
        // Elements are single values and not keys: ten keys of three floats give 30 elements and
        // 120 bytes, while ten colour keys of four bytes give 40 elements and 40 bytes.
        const Pos values = block.allocate(bytes ? elements : 4 * elements);
        if (bytes)
            block.putBytes(values, channel.Bytes.data(), elements);
        else
            for (uint32_t v = 0; v < elements; ++v)
                block.putF32(values + 4 * v, channel.Floats[v]);
        block.putS32(output + 4, static_cast<int32_t>(elements));
        if (elements)
            block.putSlot(output + 8, values);

        const Pos sampler = samplers + SamplerSize * c;
        block.putS32(sampler, channel.Interpolation);
        // Indices into this animation's source array, not positions in the block. Channel 1, for
        // example, names source 2 for its times and source 3 for its values.
        block.putS32(sampler + 4, static_cast<int32_t>(2 * c));
        block.putS32(sampler + 8, static_cast<int32_t>(2 * c + 1));
        block.putS32(sampler + 12, -1);
        block.putS32(sampler + 16, -1);

        const Pos record = channels + ChannelSize * c;
        block.putString(record + 4, channel.TargetId);
        block.putS32(record + 8, channel.Type);
        // Written as bytes and not as a 32-bit number, so the index is in the first byte whatever
        // the byte order, with three zero bytes after it.
        const uint8_t sub[4] = {channel.SubIndex, 0, 0, 0};
        block.putBytes(record + 12, sub, 4);
    }
    // Float and byte defaults share the slot at offset 32, and floats win if both are given. No
    // flag in the record tells them apart, and with neither the slot is not put.
    if (!animation.DefaultFloats.empty())
    {
        const Pos value = block.allocate(4 * static_cast<uint32_t>(animation.DefaultFloats.size()));
        for (size_t v = 0; v < animation.DefaultFloats.size(); ++v)
            block.putF32(value + 4 * static_cast<uint32_t>(v), animation.DefaultFloats[v]);
        block.putSlot(at + 32, value);
    }
    else if (!animation.DefaultBytes.empty())
    {
        const Pos value = block.allocate(static_cast<uint32_t>(animation.DefaultBytes.size()));
        block.putBytes(value, animation.DefaultBytes.data(), static_cast<uint32_t>(animation.DefaultBytes.size()));
        block.putSlot(at + 32, value);
    }
}

void CBdaeAnimationWriter::writeInto(CBdaeWriter& writer) const
{
    CBresWriter& block = writer.block();
    if (!Animations.empty())
    {
        // The whole array is reserved before any record is filled. writeAnimation allocates as it
        // goes, and reserving the records one by one would put key data between them, while the
        // library is entered as a count and one first position.
        const Pos first = block.allocate(AnimationSize * static_cast<uint32_t>(Animations.size()));
        for (size_t a = 0; a < Animations.size(); ++a)
            writeAnimation(block, first + AnimationSize * static_cast<uint32_t>(a), Animations[a]);
        writer.setLibrary(CBdaeWriter::EL_ANIMATIONS, static_cast<uint32_t>(Animations.size()), first);
    }
    if (!Clips.empty())
    {
        const Pos first = block.allocate(ClipSize * static_cast<uint32_t>(Clips.size()));
        for (size_t c = 0; c < Clips.size(); ++c)
        {
            const Pos clip = first + ClipSize * static_cast<uint32_t>(c);
            block.putString(clip, Clips[c].Name);
            block.putS32(clip + 4, Clips[c].Start);
            block.putS32(clip + 8, Clips[c].End);
        }
        // The cast passes a root offset as a library id, which relies on the values of ELibrary
        // being root offsets themselves.
        writer.setLibrary(static_cast<CBdaeWriter::ELibrary>(ClipsField), static_cast<uint32_t>(Clips.size()), first);
    }
    if (!Events.empty())
    {
        const uint32_t n = static_cast<uint32_t>(Events.size());
        // Unlike the two libraries above, events get a record of their own that the root reaches
        // through a single slot. It holds the count and two parallel arrays, so time e belongs to
        // group e.
        const Pos library = block.allocate(EventLibrarySize);
        const Pos times = block.allocate(4 * n);
        const Pos groups = block.allocate(EventGroupSize * n);
        block.putS32(library + 4, static_cast<int32_t>(n));
        block.putSlot(library + 8, times);
        block.putSlot(library + 16, groups);
        for (uint32_t e = 0; e < n; ++e)
        {
            block.putS32(times + 4 * e, Events[e].Time);
            const uint32_t count = static_cast<uint32_t>(Events[e].Names.size());
            const Pos names = block.allocate(4 * count);
            for (uint32_t i = 0; i < count; ++i)
                block.putString(names + 4 * i, Events[e].Names[i]);
            // A time without names keeps its group with a count of 0, so that the two arrays stay
            // aligned.
            block.putS32(groups + EventGroupSize * e, static_cast<int32_t>(count));
            if (count)
                block.putSlot(groups + EventGroupSize * e + 4, names);
        }
        writer.setRootSlot(EventsField, library);
    }
    // The root word is touched only when the flag is set.
    if (SharedKeyIndex)
        writer.setRootWord(SharedKeyIndexField, 1);
}

CBresWriter::Pos CBdaeAnimationWriter::writeImageFileList(CBresWriter& block, const std::string& imageId,
                                                          const CBdaeWriter::SImageFileList& list)
{
    const uint32_t keys = static_cast<uint32_t>(list.Times.size());
    // The 4 leading bytes and the 36-byte animation are one allocation. Offsets inside the
    // animation count from record + 4, but the caller gets the position of the whole record.
    const Pos record = block.allocate(4 + AnimationSize);
    const Pos animation = record + 4;
    const Pos sources = block.allocate(3 * CBdaeWriter::SOURCE_SIZE);
    const Pos sampler = block.allocate(SamplerSize);
    const Pos channel = block.allocate(ChannelSize);
    block.putVector(animation + 4, 3, sources);
    block.putVector(animation + 12, 1, sampler);
    block.putVector(animation + 20, 1, channel);
    const Pos times = block.allocate(4 * keys);
    // The loop below fills the times and names but leaves the handles as allocate returned them.
    const Pos handles = block.allocate(4 * keys);
    const Pos names = block.allocate(4 * keys);
    for (uint32_t k = 0; k < keys; ++k)
    {
        block.putS32(times + 4 * k, list.Times[k]);
        // Times sets the number of keys: a missing file name becomes an empty string, and names
        // beyond the last time are dropped.
        block.putString(names + 4 * k, k < list.Files.size() ? list.Files[k] : std::string());
    }
    // The order here fixes the source indices. The sampler below reads times from source 0 and
    // handles from source 1; the names are source 2, which it does not mention.
    const Pos parts[3] = {times, handles, names};
    for (uint32_t s = 0; s < 3; ++s)
    {
        block.putS32(sources + CBdaeWriter::SOURCE_SIZE * s + 4, static_cast<int32_t>(keys));
        if (keys)
            block.putSlot(sources + CBdaeWriter::SOURCE_SIZE * s + 8, parts[s]);
    }
    // Interpolation 0 is step, so a picture stays until the next key instead of being blended.
    block.putS32(sampler, 0);
    block.putS32(sampler + 4, 0);
    block.putS32(sampler + 8, 1);
    block.putS32(sampler + 12, -1);
    block.putS32(sampler + 16, -1);
    block.putString(channel + 4, imageId);
    block.putS32(channel + 8, 15);
    return record;
}

// Flattens the keys to three floats each, so two keys give six floats. The number of times is not
// compared with the number of keys, so the caller must keep them equal. Interpolation stays at its
// default, linear.
CBdaeAnimationWriter::SChannel CBdaeAnimationWriter::vectorChannel(const std::string& target, int32_t type,
                                                                   const std::vector<int32_t>& times,
                                                                   const std::vector<std::array<float, 3>>& keys)
{
    SChannel channel;
    channel.TargetId = target;
    channel.Type = type;
    channel.Times = times;
    for (const auto& key : keys)
        channel.Floats.insert(channel.Floats.end(), key.begin(), key.end());
    return channel;
}

// Works like vectorChannel but with the fixed type 5 and four floats per key, kept in the order
// given.
CBdaeAnimationWriter::SChannel CBdaeAnimationWriter::rotationChannel(const std::string& target,
                                                                     const std::vector<int32_t>& times,
                                                                     const std::vector<std::array<float, 4>>& keys)
{
    SChannel channel;
    channel.TargetId = target;
    channel.Type = 5;
    channel.Times = times;
    for (const auto& key : keys)
        channel.Floats.insert(channel.Floats.end(), key.begin(), key.end());
    return channel;
}

// Takes the floats as they are, so a type with several floats per key needs them already
// flattened.
CBdaeAnimationWriter::SChannel CBdaeAnimationWriter::floatChannel(const std::string& target, int32_t type,
                                                                  const std::vector<int32_t>& times,
                                                                  const std::vector<float>& keys)
{
    SChannel channel;
    channel.TargetId = target;
    channel.Type = type;
    channel.Times = times;
    channel.Floats = keys;
    return channel;
}

} // namespace content
