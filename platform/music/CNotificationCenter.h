// Named notifications between the platform's stand-ins and their observers. Anyone may post, from any thread; the
// observers are called on the main thread only, when the run loop (or a test) delivers what was queued.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform
{

class CRunLoop;

struct SNotification
{
    std::string name;
    const void* object = nullptr; //!< who posted it; only compared, never dereferenced here
};

class CNotificationCenter
{
public:
    using Handler = std::function<void(const SNotification&)>;

    //! The process's one centre.
    static CNotificationCenter& defaultCenter();

    //! Main thread. Calls handler for every notification called name whose object is object (null: any object).
    //! The same observer may register several names.
    void addObserver(const void* observer, const std::string& name, const void* object, Handler handler);
    //! Main thread. Forgets observer's registrations for name (empty: every name) and object (null: any object).
    //! A notification already queued is not delivered to a removed registration.
    void removeObserver(const void* observer, const std::string& name = std::string(), const void* object = nullptr);

    //! Any thread: queues the notification. With a run loop attached the loop delivers it on its next turn.
    void postNotification(const std::string& name, const void* object = nullptr);
    //! Main thread: calls the observers of everything queued so far, in post order; returns how many were queued.
    size_t deliverPending();
    //! Blocks until something is queued or timeoutMs passed; true when something is queued (for callers that wait
    //! on another thread's post without a run loop).
    bool waitForPending(uint32_t timeoutMs);

    //! Delivery through this loop (null: only deliverPending delivers). The loop must outlive the attachment.
    void attachRunLoop(CRunLoop* loop);

    //! Drops every registration and everything queued.
    void reset();

private:
    struct SObserver
    {
        uint64_t id;
        const void* observer;
        std::string name;
        const void* object;
        Handler handler;
    };

    bool isRegistered(uint64_t id) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::vector<SObserver> m_observers;
    std::vector<SNotification> m_pending;
    CRunLoop* m_loop = nullptr;
    bool m_deliveryPosted = false;
    uint64_t m_nextId = 1;
};

} // namespace platform
