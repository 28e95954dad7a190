#include "tests/game/flow/CFinalBossStageBot.h"

#include "game/flow/CGame.h"
#include "game/input/CMouseEventManager.h"

#include <algorithm>
#include <iterator>

namespace
{
//! A frame of the fixed step, in ms of the clock the bot times its touches on.
constexpr uint32_t kFrameMs = 31;
//! The fingers the bot numbers, told apart by these addresses in the touch queue.
int s_nFingers[4] = {};
} // namespace

void CFinalBossStageBot::Drive()
{
    m_Bot.Frame(m_nNowMs, m_Pending, m_Notes);
    m_nNowMs += kFrameMs;
    // One finger's touches come in order; the fingers' may interleave across frames.
    std::stable_sort(m_Pending.begin(), m_Pending.end(),
                     [](const platform::SReplayEvent& a, const platform::SReplayEvent& b) { return a.ms < b.ms; });
    CMouseEventManager* events = m_pGame->GetMouseEventManager();
    size_t due = 0;
    for (; due < m_Pending.size() && m_Pending[due].ms <= m_nNowMs; ++due)
    {
        const platform::SReplayEvent& e = m_Pending[due];
        int* finger = &s_nFingers[static_cast<size_t>(e.id) % std::size(s_nFingers)];
        if (e.kind == platform::SReplayEvent::Down)
            events->PadTouchEvent(e.x, e.y, finger);
        else if (e.kind == platform::SReplayEvent::Move)
            events->PadMoveEvent(e.x, e.y, finger);
        else if (e.kind == platform::SReplayEvent::Up)
            events->PadUntouchEvent(e.x, e.y, finger);
    }
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(due));
}

std::string CFinalBossStageBot::Report() const
{
    if (!m_Bot.Failure().empty())
        return "the fight bot gave up: " + m_Bot.Failure();
    return m_Notes.empty() ? std::string("no notes") : m_Notes.back();
}
