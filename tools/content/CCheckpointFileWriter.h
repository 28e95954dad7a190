// Writes checkpoint files ("garvo4status.sav") for tests and fixtures: valid ones from their fields, the deleted
// form, and truncated or mismatched ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace content
{

struct SCheckpoint
{
    int32_t Validity = 0;
    int32_t CameraNode = 0;
    int32_t Status[17] = {};
    int32_t LevelStart[17] = {};
    std::vector<uint8_t> ActorData;
    std::vector<uint8_t> Triggers;
    std::vector<uint8_t> CameraNodes;
    int32_t ActorCount = 0;
    int32_t Counters[11] = {};
    int32_t Music = -1;
};

class CCheckpointFileWriter
{
public:
    //! The file: the 224-byte header (unread fields 0), then actor data, trigger bytes and camera node bytes.
    static std::vector<uint8_t> write(const SCheckpoint& checkpoint);
    //! What a new game leaves: the int 1 alone.
    static std::vector<uint8_t> deleted();
    //! The file cut to bytes.
    static std::vector<uint8_t> truncated(const SCheckpoint& checkpoint, size_t bytes);
    //! A file whose header claims sizes (actor data, triggers, camera nodes) other than the data it holds.
    static std::vector<uint8_t> mismatched(const SCheckpoint& checkpoint, int32_t actorSize, int32_t triggers,
                                           int32_t nodes);
};

} // namespace content
