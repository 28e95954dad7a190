// A linear ramp of one float, advanced by the engine update; done one update after it reached its target.
#pragma once

namespace vaz
{

struct Fader
{
    float start = 0.0f;
    float target = 1.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;
    bool done = false;

    void Set(float from, float to, float time)
    {
        start = from;
        target = to;
        elapsed = 0.0f;
        duration = time;
        done = false;
    }
    void Advance(float step)
    {
        if (elapsed < duration)
            elapsed += step;
        else
            done = true;
    }
    float Value() const
    {
        if (!(elapsed < duration))
            return target;
        return duration > 0.0f ? start + elapsed * (target - start) / duration : start;
    }
};

} // namespace vaz
