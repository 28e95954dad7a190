#include "engine/video/CFPSCounter.h"

namespace irr
{
namespace video
{

namespace
{

// count * 1000 / elapsed rounded up, in exact integer arithmetic: a float reciprocal would turn exactly 25 frames a
// second into 26. A rate beyond the signed range is held at its top.
s32 perSecond(u32 count, u32 elapsed)
{
    const u64 rate = (static_cast<u64>(count) * 1000u + elapsed - 1u) / elapsed;
    return rate > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<s32>(rate);
}

} // namespace

void CFPSCounter::registerFrame(u32 now, u32 primitives, u32 drawCalls, u32 drawCalls2D, u32 textureBindings)
{
    DrawCalls = drawCalls;
    DrawCalls2D = drawCalls2D;
    TextureBindings = textureBindings;
    Primitive = primitives;
    ++FramesCounted;
    PrimitiveTotal += primitives;
    PrimitivesCounted += primitives;

    // Unsigned, so a clock that wrapped below StartTime closes the window at once.
    const u32 elapsed = now - StartTime;
    if (elapsed < MIN_WINDOW_MS)
        return;

    FPS = perSecond(FramesCounted, elapsed);
    PrimitiveAverage = perSecond(PrimitivesCounted, elapsed);
    StartTime = now;
    FramesCounted = 0;
    PrimitivesCounted = 0;
}

} // namespace video
} // namespace irr
