// Raw HTTP/1.0 over a non-blocking BSD socket.
#include "catalog/ZORHttpClient.h"

#include "catalog/ZORFiles.h"
#include "catalog/ZORLog.h"
#include "platform/HostLookup.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

// Both hosts are fixed here: fetch looks up kCatalogHost, and request writes kHostHeader, whatever
// host the URL names.
const char* const ZORHttpClient::kCatalogHost = "catalog.invalid";
const char* const ZORHttpClient::kHostHeader = "www.invalid";
int ZORHttpClient::s_idleTimeoutMs = 20000;
int ZORHttpClient::s_connectTimeoutMs = 5000;

namespace
{
// The limit is tested after the end-of-head test, so a head fails when its 16385th byte does not
// complete the CR LF CR LF.
const size_t kMaxHead = 16384;

// Returns false for an abort as well as for a refusal or a timeout, so the caller has to look at
// the abort flag to tell them apart.
bool connectWithin(int fd, const sockaddr_in& address, int timeoutMs, const std::atomic<bool>& abort)
{
    int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    if (result == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    // waited counts poll rounds, not measured time: 5000 ms makes 50 rounds of 100 ms, and a round
    // cut short by a signal counts in full.
    for (int waited = 0; waited < timeoutMs && !abort.load(); waited += 100)
    {
        pollfd p{fd, POLLOUT, 0};
        const int n = ::poll(&p, 1, 100);
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
        {
            // A socket also turns writable when its connect has failed; only SO_ERROR tells the
            // two outcomes apart.
            int error = 0;
            socklen_t length = sizeof(error);
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            return error == 0;
        }
    }
    return false;
}

//! Waits for a readable socket; 1 readable, 0 abort, -1 idle too long or error.
int waitReadable(int fd, const std::atomic<bool>& abort)
{
    // The count starts again at each call, so the limit is on silence, not on the whole transfer:
    // 20000 ms is 200 rounds without a byte.
    for (int waited = 0; waited < ZORHttpClient::s_idleTimeoutMs; waited += 100)
    {
        if (abort.load())
            return 0;
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, 100);
        // poll also returns here for a hang-up or a socket error; the recv that follows reports
        // which it was.
        if (n > 0)
            return 1;
        if (n < 0 && errno != EINTR)
            return -1;
    }
    trace(1, "No data for %d ms, giving up\n", ZORHttpClient::s_idleTimeoutMs);
    return -1;
}

bool sendAll(int fd, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size())
    {
        // send may take only part of the text, so sent marks where to go on. MSG_NOSIGNAL turns a
        // write to a closed connection into an error instead of a SIGPIPE, which by default ends
        // the process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
        {
            // A full send buffer gives EAGAIN; waiting for room keeps the loop from spinning.
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}
} // namespace

std::string ZORHttpClient::request(const std::string& url)
{
    // url goes into the request line as it stands, so it must hold no spaces or line breaks.
    return "GET " + url + " HTTP/1.0\r\nFrom: ZORClient!\r\nHost: " + kHostHeader + "\r\nUser-Agent: ZORClient\r\n\r\n";
}

// OK means that the server closed the connection: the status line is not examined, and body may be
// empty. Use body only after OK, since an abort or a failed read can leave the bytes received so
// far.
ZORHttpClient::EResult ZORHttpClient::fetch(const std::string& url, const std::atomic<bool>& abort,
                                            std::vector<unsigned char>& body)
{
    body.clear();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0)
    {
        trace(1, "Couldn't get a socket.\n");
        return FAILED;
    }
    // Closes the socket on every return below. It holds the descriptor's number, which the retries
    // keep, so it covers their sockets too.
    struct SCloser
    {
        int fd;
        ~SCloser() { ::close(fd); }
    } closer{fd};

    std::string address;
    bool found = false;
    for (int attempt = 0; attempt < 3 && !found; ++attempt)
        found = platform::LookupHost(kCatalogHost, address);
    if (!found)
    {
        trace(1, "Couldn't do gethostbyname.\n");
        return FAILED;
    }
    trace(1, "gethostbyname is ok.\n");
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(80);
    inet_pton(AF_INET, address.c_str(), &target.sin_addr);

    bool connected = connectWithin(fd, target, s_connectTimeoutMs, abort);
    // Up to five retries follow the first attempt, so at 5000 ms each the connecting can take
    // about 30 s.
    for (int attempt = 1; !connected && attempt <= 5 && !abort.load(); ++attempt)
    {
        trace(1, "Failed connection attempt n\xAA%d\n", attempt);
        // A refused non-blocking connect leaves the socket unusable: retry on a fresh one in its place.
        const int fresh = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // dup2 closes the old socket and puts the fresh one under the same number, still
        // non-blocking; the spare descriptor is then closed.
        if (fresh < 0 || ::dup2(fresh, fd) < 0)
        {
            if (fresh >= 0)
                ::close(fresh);
            break;
        }
        ::close(fresh);
        connected = connectWithin(fd, target, s_connectTimeoutMs, abort);
    }
    // Tested before connected, because an aborted connect also comes back as false.
    if (abort.load())
    {
        trace(1, "Aborting download\n");
        return ABORTED;
    }
    if (!connected)
    {
        trace(1, "Couldn't connect.\n");
        return FAILED;
    }
    trace(1, "Attempting to download %s\n", url.c_str());
    if (!sendAll(fd, request(url)))
        return FAILED;

    std::string head;
    bool inBody = false;
    unsigned char chunk[512];
    for (;;)
    {
        const int ready = waitReadable(fd, abort);
        if (ready == 0)
        {
            trace(1, "Aborting download\n");
            return ABORTED;
        }
        if (ready < 0)
            return FAILED;
        // The head is read one byte at a time so that the body starts exactly after its CR LF CR LF.
        const ssize_t n = ::recv(fd, chunk, inBody ? sizeof(chunk) : 1, 0);
        // Readiness can be gone by the time recv runs, so this goes back to waiting.
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n < 0)
            return FAILED;
        // The server's close is the normal end of the reply; no Content-Length is looked at.
        if (n == 0)
            break;
        if (!inBody)
        {
            head += static_cast<char>(chunk[0]);
            if (head.size() >= 4 && head.compare(head.size() - 4, 4, "\r\n\r\n") == 0)
                inBody = true;
            else if (head.size() > kMaxHead)
            {
                trace(1, "%s: reply head over 16384 bytes\n", url.c_str());
                return FAILED;
            }
            continue;
        }
        // Tested before the insert, so body never grows past the limit; a reply of exactly that
        // size passes.
        if (body.size() + static_cast<size_t>(n) > ZOR_BUFFER_SIZE)
        {
            trace(1, "%s: reply over 524288 bytes at offset %zu\n", url.c_str(), body.size());
            body.clear();
            return FAILED;
        }
        body.insert(body.end(), chunk, chunk + n);
    }
    trace(1, "Received %d bytes\n", static_cast<int>(body.size()));
    return OK;
}
