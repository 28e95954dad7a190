// The link resolver: the start-up connectivity probe ("/empty.txt" of the catalog server) and the resolution of a
// redirect link into the store link its final reply carries as plain text. Each request runs on a worker this object
// owns; a new request cancels the previous one, and the destructor ends and joins it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class ZORLinkGrabber
{
public:
    enum EStatus
    {
        FAILED = -1,
        IDLE = 0,
        RESOLVING = 1,
        RESOLVED = 2,
        PROBING = 3
    };

    ZORLinkGrabber() = default;
    ~ZORLinkGrabber();
    ZORLinkGrabber(const ZORLinkGrabber&) = delete;
    ZORLinkGrabber& operator=(const ZORLinkGrabber&) = delete;

    void pokeConnectivity();
    //! Resolves link; offline the status fails at once and no request starts.
    void getRedirectLink(const std::string& link);
    int currentStatus() const { return m_status.load(); }
    std::string getFinalLink() const;

    //! Time limits of the two requests in seconds (tests shorten them).
    static double s_probeTimeout;
    static double s_linkTimeout;

    //! Judges a final reply's body: a store link of 5 to 254 bytes, every byte above 0x20.
    static bool acceptLink(const std::string& body);

private:
    void start(const std::string& url, double timeout, bool probe);
    void cancel();

    std::atomic<int> m_status{IDLE};
    std::atomic<bool> m_abort{false};
    std::thread m_worker;
    mutable std::mutex m_mutex;
    std::string m_finalLink;
};
