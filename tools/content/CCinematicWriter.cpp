// The cinematic element writer.
#include "tools/content/CCinematicWriter.h"

namespace content
{
namespace
{
void put(std::vector<uint8_t>& out, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
} // namespace

std::vector<uint8_t> CCinematicWriter::records(const std::vector<SCinematic>& cinematics)
{
    std::vector<uint8_t> out;
    for (const SCinematic& c : cinematics)
    {
        put(out, c.ID);
        put(out, c.Length);
        put(out, static_cast<int32_t>(c.Threads.size()));
        for (const SCinematicThread& t : c.Threads)
        {
            put(out, t.Target);
            put(out, t.Kind);
            put(out, static_cast<int32_t>(t.Keys.size()));
            for (const SCinematicKey& k : t.Keys)
            {
                put(out, k.Tick);
                put(out, static_cast<int32_t>(k.Commands.size()));
                for (const SCinematicCommand& m : k.Commands)
                {
                    put(out, m.Number);
                    put(out, static_cast<int32_t>(m.Args.size()));
                    for (int32_t a : m.Args)
                        put(out, a);
                }
            }
        }
    }
    return out;
}

SDesignElement CCinematicWriter::element(const std::vector<SCinematic>& cinematics)
{
    SDesignElement e;
    e.Type = 6;
    e.Count = static_cast<int32_t>(cinematics.size());
    e.Raw = records(cinematics);
    return e;
}

SCinematicCommand CCinematicWriter::position(int32_t number, int32_t x, int32_t y, int32_t z)
{
    return {number, {x, y, -z}};
}

SCinematicCommand CCinematicWriter::timedMove(int32_t number, int32_t milliseconds, int32_t x, int32_t y, int32_t z)
{
    return {number, {milliseconds, x, y, -z}};
}

SCinematicCommand CCinematicWriter::rotateMove(int32_t flag, int32_t x, int32_t y, int32_t z, int32_t speed,
                                               int32_t angle)
{
    return {18, {flag, x, y, -z, speed, angle}};
}

} // namespace content
