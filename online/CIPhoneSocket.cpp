// BSD sockets and the threaded host lookup of the web components.
#include "online/CIPhoneSocket.h"

#include "engine/os/Printer.h"
#include "online/QMLPlatform.h"
#include "online/XPAPI.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <pthread.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>

namespace qmlive
{

struct CIPhoneSocket::SLookup
{
    std::string name;
    std::atomic<bool> busy{false};
    //! Set when the socket that asked goes away: the answer is then of no use to anybody but the cache.
    std::atomic<bool> abandoned{false};
};

namespace
{
struct SHostEntry
{
    std::string name;
    in_addr address{};
};

std::mutex l_hostMutex;
SHostEntry l_host[CIPhoneSocket::kHostCacheSize];
int l_count = 0;

bool findHost(const char* name, in_addr& address)
{
    std::lock_guard<std::mutex> lock(l_hostMutex);
    for (int i = 0; i < l_count; ++i)
    {
        if (l_host[i].name == name)
        {
            address = l_host[i].address;
            return true;
        }
    }
    return false;
}

void* threadGetHostByNameProcess(void* arg)
{
    // The thread owns one share of the request, handed over at its start.
    std::unique_ptr<std::shared_ptr<CIPhoneSocket::SLookup>> share(
        static_cast<std::shared_ptr<CIPhoneSocket::SLookup>*>(arg));
    const std::shared_ptr<CIPhoneSocket::SLookup> lookup = *share;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(lookup->name.c_str(), nullptr, &hints, &result) == 0 && result)
    {
        const in_addr address = reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr;
        std::lock_guard<std::mutex> lock(l_hostMutex);
        bool known = false;
        for (int i = 0; i < l_count; ++i)
            known = known || l_host[i].name == lookup->name;
        if (!known && l_count < CIPhoneSocket::kHostCacheSize)
        {
            l_host[l_count].name = lookup->name;
            l_host[l_count].address = address;
            ++l_count;
        }
    }
    if (result)
        freeaddrinfo(result);
    lookup->busy = false;
    return nullptr;
}
} // namespace

CIPhoneSocket::CIPhoneSocket(const char* host, int port, QMXPlayerSocketObserver* observer)
    : QMXPlayerSocket(host, port, observer), m_lookup(std::make_shared<SLookup>())
{
}

CIPhoneSocket::~CIPhoneSocket()
{
    // A lookup still running keeps its own share of the request and ends by itself.
    m_lookup->abandoned = true;
    CloseSocket();
}

void CIPhoneSocket::Startup()
{
    Clearup();
    std::signal(SIGPIPE, SIG_IGN);
}

void CIPhoneSocket::Clearup()
{
    std::lock_guard<std::mutex> lock(l_hostMutex);
    for (SHostEntry& entry : l_host)
        entry = SHostEntry();
    l_count = 0;
}

int CIPhoneSocket::GetHostCacheCount()
{
    std::lock_guard<std::mutex> lock(l_hostMutex);
    return l_count;
}

bool CIPhoneSocket::GetHostByName(const char* name, in_addr& address)
{
    if (!name || std::strlen(name) > 1024)
        return false;
    if (findHost(name, address))
        return true;
    if (m_lookup->busy)
        return false;
    m_lookupStart = QMLGetMSTime();
    m_lookup->name.assign(name, std::min<size_t>(std::strlen(name), 1023));
    m_lookup->busy = true;
    auto* share = new std::shared_ptr<SLookup>(m_lookup);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    if (pthread_create(&thread, &attr, threadGetHostByNameProcess, share) != 0)
    {
        delete share;
        m_lookup->busy = false;
    }
    pthread_attr_destroy(&attr);
    return false;
}

int CIPhoneSocket::CreateSocket()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_socket < 0)
    {
        m_socket = -1;
        m_state = ES_ERROR;
        irr::os::Printer::log("Online request failed", "no socket", irr::ELL_WARNING);
        return 0;
    }
    return 1;
}

int CIPhoneSocket::SetNonBlocking()
{
    const int flags = ::fcntl(m_socket, F_GETFL, 0);
    if (flags < 0 || ::fcntl(m_socket, F_SETFL, flags | O_NONBLOCK) < 0)
    {
        CloseSocket();
        m_state = ES_ERROR;
        return 0;
    }
    return 1;
}

int CIPhoneSocket::Connect()
{
    if (m_connectStep == 0)
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(m_port));
        addr.sin_addr = m_hostAddress;
        if (!SetNonBlocking())
        {
            m_connectStep = 3;
            return 0;
        }
        if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 || errno == EINPROGRESS)
        {
            m_connectStart = QMLGetMSTime();
            m_connectStep = 1;
            return 0;
        }
        CloseSocket();
        m_state = ES_ERROR;
        m_connectStep = 3;
        return 0;
    }
    if (m_connectStep != 1)
        return 0;
    const int ready = Select(XSSF_WRITE);
    if (ready == 0)
    {
        if (QMLElapsedMs(QMLGetMSTime(), m_connectStart) > kConnectLimitMs)
        {
            CloseSocket();
            m_state = ES_ERROR;
            m_connectStep = 3;
        }
        return 0;
    }
    int error = 0;
    socklen_t length = sizeof error;
    const int flags = ready > 0 ? ::fcntl(m_socket, F_GETFL, 0) : -1;
    if (ready < 0 || ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0 || flags < 0 ||
        ::fcntl(m_socket, F_SETFL, flags & ~O_NONBLOCK) < 0)
    {
        CloseSocket();
        m_state = ES_ERROR;
        m_connectStep = 3;
        return 0;
    }
    XP_DEBUG_OUT("XSocket::Run(): Connected \n");
    m_connectStep = 2;
    return 1;
}

int CIPhoneSocket::CloseSocket()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    return 1;
}

int CIPhoneSocket::Select(XSocketSelectFlag flag)
{
    m_ready = false;
    if (m_socket < 0 || m_socket >= FD_SETSIZE || (flag != XSSF_READ && flag != XSSF_WRITE))
        return -1;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(m_socket, &set);
    timeval zero{};
    const int result =
        ::select(m_socket + 1, flag == XSSF_READ ? &set : nullptr, flag == XSSF_WRITE ? &set : nullptr, nullptr, &zero);
    m_ready = result > 0 && FD_ISSET(m_socket, &set);
    return result;
}

int CIPhoneSocket::Send(const char* data, int length)
{
    if (m_socket < 0 || !data || length < 0)
        return -1;
    int sent = 0;
    while (sent < length)
    {
        const ssize_t n = ::send(m_socket, data + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        sent += static_cast<int>(n);
    }
    return sent;
}

int CIPhoneSocket::Recv(char* buffer, int length)
{
    if (m_socket < 0)
        return -1;
    return static_cast<int>(::recv(m_socket, buffer, static_cast<size_t>(length), 0));
}

int CIPhoneSocket::GetLastError()
{
    return errno;
}

} // namespace qmlive
