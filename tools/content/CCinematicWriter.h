// Writes the cinematic element (element 6) of a stage design file: cinematics, their threads, keys and commands as
// little-endian int32 records, positions with z negated as the file keeps them.
#pragma once

#include "tools/content/CDesignFileWriter.h"

#include <cstdint>
#include <vector>

namespace content
{

struct SCinematicCommand
{
    int32_t Number = 0;
    std::vector<int32_t> Args;
};

struct SCinematicKey
{
    int32_t Tick = 0;
    std::vector<SCinematicCommand> Commands;
};

struct SCinematicThread
{
    int32_t Target = 0;
    int32_t Kind = 0; //!< 0 camera, 1 level, 2 actor
    std::vector<SCinematicKey> Keys;
};

struct SCinematic
{
    int32_t ID = 0;
    int32_t Length = 0;
    std::vector<SCinematicThread> Threads;
};

class CCinematicWriter
{
public:
    //! The element's records, back to back.
    static std::vector<uint8_t> records(const std::vector<SCinematic>& cinematics);
    //! A whole element 6 for CDesignFileWriter, its count the number of cinematics.
    static SDesignElement element(const std::vector<SCinematic>& cinematics);
    //! A command placing at scene (x, y, z): the file keeps (x, y, -z).
    static SCinematicCommand position(int32_t number, int32_t x, int32_t y, int32_t z);
    //! A timed camera move (11 position, 12 look-at) to scene (x, y, z) in the given milliseconds.
    static SCinematicCommand timedMove(int32_t number, int32_t milliseconds, int32_t x, int32_t y, int32_t z);
    //! Actor command 18: a turn about the scene point (x, y, z) at speed degrees a second, up to angle degrees.
    static SCinematicCommand rotateMove(int32_t flag, int32_t x, int32_t y, int32_t z, int32_t speed, int32_t angle);
};

} // namespace content
