// Turns the driver's per-frame counters into the figures it reports: frames and primitives per second, measured
// over windows of at least 1.5 seconds, and the last frame's counts.
#pragma once

#include "engine/core/irrTypes.h"

namespace irr
{
namespace video
{

class CFPSCounter
{
public:
    CFPSCounter() = default;

    //! Registers one finished frame at real time now (milliseconds) with its counters.
    void registerFrame(u32 now, u32 primitives, u32 drawCalls, u32 drawCalls2D, u32 textureBindings);

    //! Frames per second of the last completed window; 60 until the first window closes.
    s32 getFPS() const { return FPS; }
    //! Primitives of the last frame.
    u32 getPrimitive() const { return Primitive; }
    //! Primitives per second of the last completed window.
    s32 getPrimitiveAverage() const { return PrimitiveAverage; }
    //! Primitives since construction.
    u32 getPrimitiveTotal() const { return PrimitiveTotal; }
    u32 getDrawCalls() const { return DrawCalls; }
    u32 getDrawCalls2D() const { return DrawCalls2D; }
    u32 getTextureBindings() const { return TextureBindings; }

    //! Shortest window, in milliseconds, after which the per-second figures are computed again.
    static constexpr u32 MIN_WINDOW_MS = 1500;

private:
    s32 FPS = 60;
    u32 Primitive = 0;
    u32 StartTime = 0;
    u32 FramesCounted = 0;
    u32 PrimitivesCounted = 0;
    s32 PrimitiveAverage = 0;
    u32 PrimitiveTotal = 0;
    u32 DrawCalls = 0;
    u32 DrawCalls2D = 0;
    u32 TextureBindings = 0;
};

} // namespace video
} // namespace irr
