// The cinematic element writer.
#include "tools/content/CCinematicWriter.h"

#include "tools/content/FileBytes.h"
namespace content
{
namespace
{
} // namespace

// Turns nested cinematics into one flat run of ints and wraps it as a design element. Each list is
// preceded by its count and nothing stores an offset, so a reader has to walk the records from the
// start. The command helpers flip z while a command is being built, and the serialising step
// copies arguments untouched.
std::vector<uint8_t> CCinematicWriter::records(const std::vector<SCinematic>& cinematics)
{
    std::vector<uint8_t> out;
    for (const SCinematic& c : cinematics)
    {
        appendI32(out, c.ID);
        appendI32(out, c.Length);
        appendI32(out, static_cast<int32_t>(c.Threads.size()));
        for (const SCinematicThread& t : c.Threads)
        {
            appendI32(out, t.Target);
            appendI32(out, t.Kind);
            appendI32(out, static_cast<int32_t>(t.Keys.size()));
            for (const SCinematicKey& k : t.Keys)
            {
                appendI32(out, k.Tick);
                appendI32(out, static_cast<int32_t>(k.Commands.size()));
                for (const SCinematicCommand& m : k.Commands)
                {
                    appendI32(out, m.Number);
                    appendI32(out, static_cast<int32_t>(m.Args.size()));
                    // A command built without the helpers must already carry its z negated.
                    for (int32_t a : m.Args)
                        appendI32(out, a);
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
    // Scene (100, 50, 300) becomes the arguments 100, 50, -300.
    return {number, {x, y, -z}};
}

SCinematicCommand CCinematicWriter::timedMove(int32_t number, int32_t milliseconds, int32_t x, int32_t y, int32_t z)
{
    // The duration comes before the point, so z is the fourth argument here.
    return {number, {milliseconds, x, y, -z}};
}

SCinematicCommand CCinematicWriter::rotateMove(int32_t flag, int32_t x, int32_t y, int32_t z, int32_t speed,
                                               int32_t angle)
{
    // Only the point's z changes sign; speed and angle go through as given.
    return {18, {flag, x, y, -z, speed, angle}};
}

} // namespace content
