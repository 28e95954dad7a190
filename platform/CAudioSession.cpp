// The process's audio session stand-in.
#include "platform/CAudioSession.h"

namespace platform
{

CAudioSession& CAudioSession::shared()
{
    static CAudioSession session;
    return session;
}

void CAudioSession::initialize(InterruptionListener listener, void* user)
{
    m_listener = listener;
    m_user = user;
}

void CAudioSession::deliverInterruption(unsigned long state)
{
    if (m_listener)
        m_listener(m_user, state);
}

void CAudioSession::removeListener(void* user)
{
    if (m_user == user)
    {
        m_listener = nullptr;
        m_user = nullptr;
    }
}

} // namespace platform
