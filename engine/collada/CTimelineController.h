// The clip timeline of a scene file's animator: plays one clip of the file's clip library (or the range its tracks
// cover) at a speed, wrapping or holding at the end, and calls the end callback when the end is passed.
#pragma once

#include "engine/collada/SCollada.h"
#include "engine/res/File.h"
#include "engine/scene/ITimelineController.h"

namespace irr
{
namespace collada
{

class CTimelineController : public scene::ITimelineController
{
public:
    CTimelineController() = default;
    ~CTimelineController() override = default;

    //! Advances the time by the clock's step since the previous update (none on the first after jumpTo).
    void update(s32 nowMs) override;
    //! Moves to ms and waits: the next update only reads the clock.
    void jumpTo(s32 ms) override;

    void setClip(s32 index) override;
    s32 setClip(const c8* name) override;
    s32 getClipIndex(const c8* name) const override;
    s32 getClipCount() const override;
    //! Clip getters answer the current range for an index that names no clip (or without clips).
    s32 getClipStart(s32 index) const override;
    s32 getClipEnd(s32 index) const override;
    s32 getClipLength(s32 index) const override;
    s32 getCurrentClipStart() const override;
    s32 getCurrentClipEnd() const override;
    s32 getCurrentClipLength() const override;
    s32 getCurrentClipIndex() const override;
    //! Null for an index that names no clip.
    const c8* getClipName(s32 index) const override;
    void setLoop(bool loop) override { Loop = loop; }
    bool getLoop() const override { return Loop; }
    void setScale(f32 scale) override { Scale = scale; }
    f32 getScale() const override { return Scale; }
    void setRange(s32 startMs, s32 endMs) override;

    //! The clip library (not owned) and the block it lies in; null: no clips. Clips outside the block count as
    //! none (one log line).
    void setClipLibrary(const SLibraryAnimationClips* clips, const res::File* block);

    bool Loop = false;
    f32 StartSeconds = 0.0f;
    f32 LengthSeconds = 0.0f;
    f32 LastClock = 0.0f;
    f32 Seconds = 0.0f;
    f32 Scale = 1.0f;
    const SLibraryAnimationClips* Clips = nullptr;
    s32 ClipIndex = 0;
    bool EndReached = false;
    bool Started = false;
    //! The previous clock reading in milliseconds: steps come from whole-millisecond differences.
    s32 LastClockMs = 0;

private:
    //! The clip at index, or null.
    const SAnimationClip* clip(s32 index) const;

    const res::File* m_block = nullptr;
    //! The checked clip records, m_clipCount of them.
    const SAnimationClip* m_records = nullptr;
    s32 m_clipCount = 0;
};

} // namespace collada
} // namespace irr
