// The clip timeline of an animator: which clip plays, its range, speed, looping and the end callback.
#pragma once

#include "engine/scene/ITimeController.h"

namespace irr
{
namespace scene
{

class ITimelineController : public ITimeController
{
public:
    //! Called once when the time passes the range end without looping.
    using EndCallbackFunction = void (*)(ITimelineController* controller, void* userData);

    ~ITimelineController() override = default;

    void jumpTo(s32 ms) override { CurrentTime = ms; }

    //! Plays the clip at index (0 to getClipCount() - 1) from its start.
    virtual void setClip(s32 index) = 0;
    //! Plays the clip of that name (letter case ignored); returns its index, or -1 and changes nothing.
    virtual s32 setClip(const c8* name) = 0;
    //! Index of the first clip of that name (letter case ignored), or -1.
    virtual s32 getClipIndex(const c8* name) const = 0;
    virtual s32 getClipCount() const = 0;
    virtual s32 getClipStart(s32 index) const = 0;
    virtual s32 getClipEnd(s32 index) const = 0;
    virtual s32 getClipLength(s32 index) const = 0;
    virtual s32 getCurrentClipStart() const = 0;
    virtual s32 getCurrentClipEnd() const = 0;
    virtual s32 getCurrentClipLength() const = 0;
    virtual s32 getCurrentClipIndex() const = 0;
    virtual const c8* getClipName(s32 index) const = 0;
    virtual void setLoop(bool loop) = 0;
    virtual bool getLoop() const { return false; }
    //! Speed factor of the animation time; ignored here.
    virtual void setScale(f32 scale) { (void)scale; }
    virtual f32 getScale() const { return 1.0f; }
    //! Plays the range startMs to endMs when there is no clip library.
    virtual void setRange(s32 startMs, s32 endMs) = 0;

    //! Set and read directly by the game.
    EndCallbackFunction EndCallback = nullptr;
    void* UserData = nullptr;
    s32 RangeStart = 0;
    s32 RangeEnd = 0;
};

} // namespace scene
} // namespace irr
