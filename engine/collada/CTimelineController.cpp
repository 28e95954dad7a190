/*
 * Keeps the playback position in float seconds, moves it by clock differences times Scale, and
 * publishes it as whole milliseconds in CurrentTime. The range played comes from setClip when a
 * clip library is loaded and from setRange when there is none; both fill the range fields by which
 * update wraps or holds. setClipLibrary leaves the range and ClipIndex as they were, so setClip
 * has to follow it before a clip's times take effect.
 */
#include "engine/collada/CTimelineController.h"

#include "engine/os/Printer.h"

#include <cmath>
#include <strings.h>

namespace irr
{
namespace collada
{

namespace
{

inline f32 toSeconds(s32 ms)
{
    return static_cast<f32>(ms) / 1000.0f;
}

// Truncated toward zero; times beyond the 32-bit range (a clock run far past a file's range) are held at its ends.
inline s32 toMs(f32 seconds)
{
    const f32 ms = seconds * 1000.0f;
    // The negated comparison also catches NaN, which becomes 0. Casting a float outside the s32
    // range is undefined, so the bounds are the closest floats inside it.
    if (!(ms > -2147483520.0f))
        return ms < 0.0f ? -2147483647 - 1 : 0;
    return ms < 2147483520.0f ? static_cast<s32>(ms) : 2147483647;
}

// The span from start to end in seconds; the difference in 64 bits.
inline f32 spanSeconds(s32 startMs, s32 endMs)
{
    return static_cast<f32>(static_cast<s64>(endMs) - startMs) / 1000.0f;
}

} // namespace

void CTimelineController::setClipLibrary(const SLibraryAnimationClips* clips, const res::File* block)
{
    // Cleared first, so a refused library leaves no clips instead of the previous ones.
    Clips = nullptr;
    m_block = block;
    m_records = nullptr;
    m_clipCount = 0;
    if (!clips || !block || clips->Count == 0)
        return;
    m_records = clips->Count > 0 ? block->at<SAnimationClip>(clips->Clips, static_cast<u32>(clips->Count)) : nullptr;
    if (!m_records)
    {
        os::Printer::log("Clip library refused: its clips lie outside the file", ELL_WARNING);
        return;
    }
    Clips = clips;
    m_clipCount = clips->Count;
}

const SAnimationClip* CTimelineController::clip(s32 index) const
{
    return index >= 0 && index < m_clipCount ? m_records + index : nullptr;
}

void CTimelineController::update(s32 nowMs)
{
    const f32 now = toSeconds(nowMs);
    f32 step = 0.0f;
    if (!Started)
        Started = true;
    else
        // The step from the whole-millisecond difference: a float clock loses milliseconds after hours of play.
        step = Scale * (static_cast<f32>(static_cast<s64>(nowMs) - LastClockMs) / 1000.0f);
    LastClock = now;
    LastClockMs = nowMs;
    Seconds += step;
    const f32 end = toSeconds(RangeEnd);
    if (Seconds > end)
    {
        if (Loop)
        {
            // Carries the overshoot into the next round: in a range of 1 s to 3 s, a position of
            // 3.5 s becomes 1.5 s. A step over several rounds still makes one callback. A zero
            // length is kept away from fmod, which would return NaN.
            Seconds = LengthSeconds == 0.0f ? StartSeconds : StartSeconds + std::fmod(Seconds - end, LengthSeconds);
            if (EndCallback)
                EndCallback(this, UserData);
        }
        else
        {
            Seconds = end;
            if (!EndReached)
            {
                // Set before the callback, so that a jumpTo or setClip made inside it can clear
                // the flag again.
                EndReached = true;
                if (EndCallback)
                    EndCallback(this, UserData);
            }
        }
    }
    // Converted after the callbacks, so a position set inside one is the one published.
    CurrentTime = toMs(Seconds);
}

void CTimelineController::jumpTo(s32 ms)
{
    CurrentTime = ms;
    Seconds = toSeconds(ms);
    EndReached = false;
    Started = false;
}

void CTimelineController::setClip(s32 index)
{
    // An index that names no clip (or no clip library) would read a missing record: nothing changes.
    if (!clip(index))
        return;
    EndReached = false;
    // Must change before the two getters below, which read the clip through it. Started stays as
    // it is, unlike in jumpTo, so the next update still steps from the last clock reading.
    ClipIndex = index;
    RangeStart = getCurrentClipStart();
    RangeEnd = getCurrentClipEnd();
    CurrentTime = RangeStart;
    StartSeconds = toSeconds(RangeStart);
    Seconds = StartSeconds;
    LengthSeconds = spanSeconds(RangeStart, RangeEnd);
}

s32 CTimelineController::setClip(const c8* name)
{
    const s32 index = getClipIndex(name);
    if (index >= 0)
        setClip(index);
    return index;
}

s32 CTimelineController::getClipIndex(const c8* name) const
{
    if (!name)
        return -1;
    // Of clips with equal names the first one wins.
    for (s32 i = 0; i < m_clipCount; ++i)
    {
        const c8* clipName = m_block->get(m_records[i].Name);
        if (strcasecmp(clipName ? clipName : "", name) == 0)
            return i;
    }
    return -1;
}

s32 CTimelineController::getClipCount() const
{
    return m_clipCount;
}

s32 CTimelineController::getClipStart(s32 index) const
{
    const SAnimationClip* c = clip(index);
    return c ? c->Start : RangeStart;
}

s32 CTimelineController::getClipEnd(s32 index) const
{
    const SAnimationClip* c = clip(index);
    return c ? c->End : RangeEnd;
}

s32 CTimelineController::getClipLength(s32 index) const
{
    return static_cast<s32>(static_cast<s64>(getClipEnd(index)) - getClipStart(index));
}

s32 CTimelineController::getCurrentClipStart() const
{
    return getClipStart(ClipIndex);
}

s32 CTimelineController::getCurrentClipEnd() const
{
    return getClipEnd(ClipIndex);
}

s32 CTimelineController::getCurrentClipLength() const
{
    return getClipLength(ClipIndex);
}

s32 CTimelineController::getCurrentClipIndex() const
{
    return ClipIndex;
}

const c8* CTimelineController::getClipName(s32 index) const
{
    const SAnimationClip* c = clip(index);
    if (!c)
        return nullptr;
    const c8* name = m_block->get(c->Name);
    return name ? name : "";
}

void CTimelineController::setRange(s32 startMs, s32 endMs)
{
    // With clips loaded the arguments are ignored and the call only rewinds to the start of the
    // current range.
    if (!Clips)
    {
        RangeStart = startMs;
        RangeEnd = endMs;
        StartSeconds = toSeconds(startMs);
        LengthSeconds = spanSeconds(startMs, endMs);
    }
    jumpTo(RangeStart);
}

} // namespace collada
} // namespace irr
