// The clip events of a scene file and the callback they go to: texts placed at times of the clip timeline.
#pragma once

#include "engine/collada/SCollada.h"
#include "engine/core/IReferenceCounted.h"
#include "engine/res/File.h"

namespace irr
{
namespace collada
{

//! An event handed to the events callback: its text and how far the timeline has gone past its time.
struct STriggeredEvent
{
    s32 Delay;
    const c8* Name;
};

using EventsCallbackFunction = void (*)(const STriggeredEvent& event, void* userData);

//! The default events callback: logs that nobody handles the event, then its name.
void FxEchoNotHandledEvents(const STriggeredEvent& event, void* userData);

class CEventsManager : public IReferenceCounted
{
public:
    //! events lies in block; times or groups outside it, or times not ascending, leave the manager without events
    //! (one log line).
    CEventsManager(const SLibraryEvents* events, const res::File* block, EventsCallbackFunction callback,
                   void* callbackData);
    ~CEventsManager() override = default;

    //! Hands over the events between previous and current (both ends included); when the time went back, those
    //! from previous to clipEnd then those from clipStart to current, the delays measured across the wrap.
    void fire(s32 previous, s32 current, s32 clipStart, s32 clipEnd) const;

    //! Number of event times (0 when the record was refused).
    s32 getTimeCount() const { return m_count; }

    const SLibraryEvents* Events;
    EventsCallbackFunction Callback;
    void* CallbackData;

private:
    //! Fires every time T with low <= T <= high, Delay = base - T.
    void fireRange(s32 low, s32 high, s32 base) const;

    const res::File* m_block;
    const s32* m_times = nullptr;
    const SEventGroup* m_groups = nullptr;
    s32 m_count = 0;
};

} // namespace collada
} // namespace irr
