// Probe and link resolution over the platform's URL loading.
#include "catalog/ZORLinkGrabber.h"

#include "catalog/ZORLinks.h"
#include "catalog/ZORLog.h"
#include "platform/CReachability.h"
#include "platform/CUrlLoader.h"

double ZORLinkGrabber::s_probeTimeout = 10.0;
double ZORLinkGrabber::s_linkTimeout = 13.0;

ZORLinkGrabber::~ZORLinkGrabber()
{
    // The worker uses this object's members, so it has to be joined before they are destroyed.
    cancel();
    trace(128, "Releasing LinkGrabber\n");
}

// Blocks until the worker has ended. The flag is lowered only after the join, so that the old
// request sees it and the next one does not start aborted. The status stays as it was; the callers
// set it next.
void ZORLinkGrabber::cancel()
{
    m_abort = true;
    if (m_worker.joinable())
        m_worker.join();
    m_abort = false;
}

bool ZORLinkGrabber::acceptLink(const std::string& body)
{
    if (body.size() <= 4 || body.size() > 254)
        return false;
    // Read as unsigned char, so bytes from 0x80 up pass instead of comparing as negative; spaces,
    // tabs and line ends are refused.
    for (unsigned char c : body)
        if (c < 0x21)
            return false;
    return true;
}

// Call only after cancel: assigning to a thread that is still joinable ends the program. The
// lambda copies url because the caller's string may be gone before the worker reads it.
void ZORLinkGrabber::start(const std::string& url, double timeout, bool probe)
{
    m_worker = std::thread(
        [this, url, timeout, probe]
        {
            const platform::CUrlLoader::SResult result = platform::CUrlLoader::load(url, timeout, &m_abort);
            if (m_abort.load())
                return;
            if (!result.ok)
            {
                trace(4, "Error while trying to connect\n");
                m_status = FAILED;
                return;
            }
            if (probe)
            {
                trace(4, "Poke successful\n");
                // A successful probe goes back to IDLE, and its body is not looked at.
                m_status = IDLE;
                return;
            }
            trace(4, "Link received\n");
            const std::string body(result.body.begin(), result.body.end());
            if (!acceptLink(body))
            {
                trace(4, "Bad link:%.254s\n", body.c_str());
                m_status = FAILED;
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_finalLink = body;
            }
            trace(4, "Good link:%s\n", body.c_str());
            // Set after the link is stored, so whoever sees RESOLVED finds the link in
            // getFinalLink.
            m_status = RESOLVED;
        });
}

void ZORLinkGrabber::pokeConnectivity()
{
    cancel();
    trace(4, "Trying to poke!\n");
    m_status = PROBING;
    start(std::string(ZORLinks::kCatalogServer) + "/empty.txt", s_probeTimeout, true);
}

void ZORLinkGrabber::getRedirectLink(const std::string& link)
{
    // Comes before the clearing below; otherwise the old worker could still store its link
    // afterwards.
    cancel();
    trace(4, "Attempting to get redirect link\n");
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finalLink.clear();
    }
    m_status = RESOLVING;
    if (platform::CReachability(ZORLinks::kReachabilityHost).internetStatus() == platform::CReachability::NOT_REACHABLE)
    {
        trace(4, "Connectivity not found!\n");
        m_status = FAILED;
        return;
    }
    start(link, s_linkTimeout, false);
}

std::string ZORLinkGrabber::getFinalLink() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finalLink;
}
