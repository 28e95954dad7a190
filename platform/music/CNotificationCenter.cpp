#include "platform/music/CNotificationCenter.h"

#include "platform/CRunLoop.h"

#include <algorithm>
#include <chrono>

namespace platform
{

CNotificationCenter& CNotificationCenter::defaultCenter()
{
    static CNotificationCenter center;
    return center;
}

void CNotificationCenter::addObserver(const void* observer, const std::string& name, const void* object,
                                      Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.push_back({m_nextId++, observer, name, object, std::move(handler)});
}

void CNotificationCenter::removeObserver(const void* observer, const std::string& name, const void* object)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [&](const SObserver& o) {
                                         return o.observer == observer && (name.empty() || o.name == name) &&
                                                (!object || o.object == object);
                                     }),
                      m_observers.end());
}

void CNotificationCenter::postNotification(const std::string& name, const void* object)
{
    CRunLoop* loop = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back({name, object});
        // One delivery on the loop takes everything queued before it runs.
        if (m_loop && !m_deliveryPosted)
        {
            m_deliveryPosted = true;
            loop = m_loop;
        }
    }
    m_queued.notify_all();
    if (loop)
        loop->post([this] { deliverPending(); });
}

bool CNotificationCenter::isRegistered(uint64_t id) const
{
    return std::any_of(m_observers.begin(), m_observers.end(), [id](const SObserver& o) { return o.id == id; });
}

size_t CNotificationCenter::deliverPending()
{
    std::vector<SNotification> pending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pending.swap(m_pending);
        m_deliveryPosted = false;
    }
    for (const SNotification& notification : pending)
    {
        // The registrations as they stand now; a handler may add or remove some, so each is checked again before
        // its call, and handlers run without the lock so that they may post.
        std::vector<SObserver> matching;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const SObserver& o : m_observers)
                if (o.name == notification.name && (!o.object || o.object == notification.object))
                    matching.push_back(o);
        }
        for (const SObserver& o : matching)
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!isRegistered(o.id))
                    continue;
            }
            o.handler(notification);
        }
    }
    return pending.size();
}

bool CNotificationCenter::waitForPending(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_queued.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_pending.empty(); });
}

void CNotificationCenter::attachRunLoop(CRunLoop* loop)
{
    bool deliverNow = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loop = loop;
        m_deliveryPosted = false;
        if (loop && !m_pending.empty())
        {
            m_deliveryPosted = true;
            deliverNow = true;
        }
    }
    if (deliverNow)
        loop->post([this] { deliverPending(); });
}

void CNotificationCenter::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.clear();
    m_pending.clear();
}

} // namespace platform
