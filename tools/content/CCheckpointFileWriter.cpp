// Checkpoint file writer.
#include "tools/content/CCheckpointFileWriter.h"

#include "tools/content/FileBytes.h"

namespace content
{

// Builds checkpoint files in memory: one fixed header followed by three variable blocks. The plain
// form measures the blocks and hands the real sizes to the general form, which trusts whatever
// sizes it is given; the truncated form cuts the plain one, and the deleted form skips the header
// entirely.
std::vector<uint8_t> CCheckpointFileWriter::write(const SCheckpoint& c)
{
    return mismatched(c, static_cast<int32_t>(c.ActorData.size()), static_cast<int32_t>(c.Triggers.size()),
                      static_cast<int32_t>(c.CameraNodes.size()));
}

std::vector<uint8_t> CCheckpointFileWriter::mismatched(const SCheckpoint& c, int32_t actorSize, int32_t triggers,
                                                       int32_t nodes)
{
    // The ints at 144, 152, 160 and 220 are not set below and stay 0.
    std::vector<uint8_t> out(224, 0);
    putU32At(out, 0, static_cast<uint32_t>(c.Validity));
    putU32At(out, 4, static_cast<uint32_t>(c.CameraNode));
    // Seventeen ints each: Status fills bytes 8 to 75, so LevelStart begins at 76.
    for (int i = 0; i < 17; ++i)
    {
        putU32At(out, 8 + 4 * i, static_cast<uint32_t>(c.Status[i]));
        putU32At(out, 76 + 4 * i, static_cast<uint32_t>(c.LevelStart[i]));
    }
    putU32At(out, 148, static_cast<uint32_t>(triggers));
    putU32At(out, 156, static_cast<uint32_t>(actorSize));
    putU32At(out, 164, static_cast<uint32_t>(nodes));
    putU32At(out, 168, static_cast<uint32_t>(c.ActorCount));
    for (int i = 0; i < 11; ++i)
        putU32At(out, 172 + 4 * i, static_cast<uint32_t>(c.Counters[i]));
    putU32At(out, 216, static_cast<uint32_t>(c.Music));
    // The header gives sizes but no offsets, so this order is fixed: trigger bytes start at 224
    // plus the actor data's size.
    out.insert(out.end(), c.ActorData.begin(), c.ActorData.end());
    out.insert(out.end(), c.Triggers.begin(), c.Triggers.end());
    out.insert(out.end(), c.CameraNodes.begin(), c.CameraNodes.end());
    return out;
}

std::vector<uint8_t> CCheckpointFileWriter::deleted()
{
    return {1, 0, 0, 0};
}

std::vector<uint8_t> CCheckpointFileWriter::truncated(const SCheckpoint& checkpoint, size_t bytes)
{
    std::vector<uint8_t> out = write(checkpoint);
    // Only shrinks, since resize would pad a short file with zeros; the header still claims the
    // full sizes.
    if (bytes < out.size())
        out.resize(bytes);
    return out;
}

} // namespace content
