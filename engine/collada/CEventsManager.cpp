/*
 * Checks the event tables of a clip once, then calls the callback for each event time the timeline
 * passes over. The constructor stores the tables only after all checks succeed, so a refused
 * record leaves a count of 0 and fire finds nothing. fire turns a step of the timeline into one or
 * two closed ranges, and fireRange walks the groups inside each.
 */
#include "engine/collada/CEventsManager.h"

#include "engine/os/Printer.h"

namespace irr
{
namespace collada
{

void FxEchoNotHandledEvents(const STriggeredEvent& event, void* userData)
{
    (void)userData;
    os::Printer::log("Warning - Event not handled : See collada::CSceneNodeAnimator::setEventsCallback",
                     ELL_INFORMATION);
    os::Printer::log(event.Name ? event.Name : "", ELL_INFORMATION);
}

CEventsManager::CEventsManager(const SLibraryEvents* events, const res::File* block, EventsCallbackFunction callback,
                               void* callbackData)
    : Events(events), Callback(callback), CallbackData(callbackData), m_block(block)
{
    if (!events || !block || events->Count <= 0)
        return;
    const u32 count = static_cast<u32>(events->Count);
    const s32* times = block->at<s32>(events->Times, count);
    const SEventGroup* groups = block->at<SEventGroup>(events->Groups, count);
    if (!times || !groups)
    {
        os::Printer::log("Clip events refused: their tables lie outside the file", ELL_WARNING);
        return;
    }
    // fireRange narrows the table from both ends, which needs sorted times; equal neighbours are
    // refused too.
    for (u32 i = 1; i < count; ++i)
        if (times[i] <= times[i - 1])
        {
            os::Printer::log("Clip events refused: their times are not ascending", ELL_WARNING);
            return;
        }
    m_times = times;
    m_groups = groups;
    m_count = events->Count;
}

void CEventsManager::fire(s32 previous, s32 current, s32 clipStart, s32 clipEnd) const
{
    if (previous == current || !Callback)
        return;
    // Example for a clip 0..100 going from 90 to 10: the first range is 90..100 with base 10 + 100
    // - 0 = 110, so an event at 95 gets delay 15; the second is 0..10 with base 10, so an event at
    // 4 gets delay 6.
    if (previous < current)
    {
        fireRange(previous, current, current);
        return;
    }
    // The timeline wrapped (or jumped back): the end of the clip, then its start, delays across the wrap.
    fireRange(previous, clipEnd, static_cast<s32>(static_cast<s64>(current) + clipEnd - clipStart));
    fireRange(clipStart, current, current);
}

void CEventsManager::fireRange(s32 low, s32 high, s32 base) const
{
    s32 first = 0;
    while (first < m_count && m_times[first] < low)
        ++first;
    s32 last = m_count - 1;
    while (last >= 0 && m_times[last] > high)
        --last;
    // With no time in the range first ends up above last and nothing fires: times 10, 20, 30 with
    // range 12..18 give first 1 and last 0.
    for (s32 i = first; i <= last; ++i)
    {
        const SEventGroup& group = m_groups[i];
        const res::String* names =
            group.Count > 0 ? m_block->at<res::String>(group.Names, static_cast<u32>(group.Count)) : nullptr;
        // An empty group, or one whose names lie outside the block, is skipped alone; later groups
        // still fire.
        if (!names)
            continue;
        for (s32 e = 0; e < group.Count; ++e)
        {
            const c8* name = m_block->get(names[e]);
            const STriggeredEvent event{static_cast<s32>(static_cast<s64>(base) - m_times[i]), name ? name : ""};
            Callback(event, CallbackData);
        }
    }
}

} // namespace collada
} // namespace irr
