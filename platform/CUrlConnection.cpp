#include "platform/CUrlConnection.h"

#include <set>

namespace platform
{

namespace
{
// The connections not yet delivered; touched only on the stepping thread.
std::set<CUrlConnection*>& pending()
{
    static std::set<CUrlConnection*> connections;
    return connections;
}
} // namespace

std::unique_ptr<CUrlConnection> CUrlConnection::start(const std::string& url, double timeoutSeconds, SDelegate delegate)
{
    if (CUrlLoader::hostOf(url).empty())
        return nullptr;
    return startAny(url, timeoutSeconds, std::move(delegate));
}

std::unique_ptr<CUrlConnection> CUrlConnection::startAny(const std::string& url, double timeoutSeconds,
                                                         SDelegate delegate)
{
    std::unique_ptr<CUrlConnection> connection(new CUrlConnection(std::move(delegate)));
    CUrlConnection* c = connection.get();
    pending().insert(c);
    c->m_worker = std::thread(
        [c, url, timeoutSeconds]
        {
            c->m_result = CUrlLoader::load(url, timeoutSeconds, &c->m_abort);
            c->m_done = true;
        });
    return connection;
}

CUrlConnection::~CUrlConnection()
{
    pending().erase(this);
    m_abort = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CUrlConnection::stepAll()
{
    const std::set<CUrlConnection*> connections = pending();
    for (CUrlConnection* connection : connections)
        if (pending().count(connection))
            connection->step();
}

void CUrlConnection::step()
{
    if (!m_done)
        return;
    m_worker.join();
    m_delivered = true;
    pending().erase(this);
    const CUrlLoader::SResult result = std::move(m_result);
    const SDelegate delegate = m_delegate;
    // From here on the delegate may end this connection: nothing below touches it.
    if (!result.ok)
    {
        if (delegate.didFailWithError)
            delegate.didFailWithError(result.error);
        return;
    }
    if (delegate.didReceiveResponse)
        delegate.didReceiveResponse(result.status);
    if (delegate.didReceiveData && !result.body.empty())
        delegate.didReceiveData(result.body);
    if (delegate.didFinishLoading)
        delegate.didFinishLoading();
}

} // namespace platform
