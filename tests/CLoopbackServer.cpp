#include "tests/CLoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <strings.h>

const char* CLoopbackServer::kNeedsPort80 =
    "this process may not listen on port 80: run as root or lower net.ipv4.ip_unprivileged_port_start";

bool CLoopbackServer::start(const std::string& address, int port)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0)
        return false;
    const int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 8) != 0)
    {
        ::close(m_listen);
        m_listen = -1;
        return false;
    }
    socklen_t length = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
    m_port = ntohs(addr.sin_port);
    m_address = address;
    m_thread = std::thread([this] { serve(); });
    return true;
}

bool CLoopbackServer::startOnPort80()
{
    m_claim.release();
    // A claimed address whose port 80 is taken after all (by a program that takes no claims): the next one.
    while (m_claim.next())
        if (start(m_claim.address(), CLoopbackAddress::kWebPort))
            return true;
    return false;
}

bool CLoopbackServer::startForTestHosts()
{
    if (!startOnPort80())
        return false;
    ::setenv("GARVO4_TEST_SERVER", m_address.c_str(), 1);
    m_namesTestHosts = true;
    return true;
}

bool CLoopbackServer::privilegedPortsAllowed()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(80);
    ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    const bool refused = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno == EACCES;
    ::close(fd);
    return !refused;
}

void CLoopbackServer::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0)
        ::close(m_listen);
    m_listen = -1;
    m_claim.release();
    if (m_namesTestHosts)
        ::unsetenv("GARVO4_TEST_SERVER");
    m_namesTestHosts = false;
}

void CLoopbackServer::setReply(const SReply& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reply = reply;
}

void CLoopbackServer::setResponder(std::function<SReply(const std::string& request)> responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

void CLoopbackServer::setPage(const std::string& path, const SPage& page)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pages[path] = page;
}

CLoopbackServer::SReply CLoopbackServer::pageReply(const std::string& request) const
{
    const size_t begin = request.find(' ') == std::string::npos ? request.size() : request.find(' ') + 1;
    std::string target = request.substr(begin, request.find(' ', begin) - begin);
    // An absolute request line names the whole URL: keep the path and query.
    const size_t scheme = target.find("://");
    if (scheme != std::string::npos)
    {
        const size_t slash = target.find('/', scheme + 3);
        target = slash == std::string::npos ? "/" : target.substr(slash);
    }
    const auto it = m_pages.find(target.substr(0, target.find('?')));
    SPage page;
    if (it == m_pages.end())
        page.status = 404;
    else
        page = it->second;
    std::string head = "HTTP/1.0 " + std::to_string(page.status) + " X\r\nContent-Type: text/plain\r\n";
    if (!page.location.empty())
        head += "Location: " + page.location + "\r\n";
    if (!page.headOnly && page.cutAfter == 0)
        head += "Content-Length: " + std::to_string(page.body.size()) + "\r\n";
    head += "\r\n";
    SReply reply;
    reply.delayMs = page.stallMs;
    reply.chunks.push_back(head);
    if (!page.headOnly)
        reply.chunks.push_back(page.cutAfter ? page.body.substr(0, page.cutAfter) : page.body);
    return reply;
}

void CLoopbackServer::pause(int ms) const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

CLoopbackServer::SReply CLoopbackServer::ok(const std::string& body)
{
    SReply reply;
    reply.chunks.push_back("HTTP/1.1 200 OK\r\nServer: loopback\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: close\r\n\r\n" + body);
    return reply;
}

std::vector<std::string> CLoopbackServer::requests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::string CLoopbackServer::readRequest(int fd)
{
    std::string data;
    char buffer[4096];
    long wanted = -1;
    while (!m_stop)
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
        const size_t end = data.find("\r\n\r\n");
        if (end == std::string::npos)
            continue;
        if (wanted < 0)
        {
            wanted = 0;
            for (size_t at = 0; at < end; ++at)
                if (strncasecmp(data.c_str() + at, "\r\nContent-length:", 17) == 0)
                    wanted = std::atol(data.c_str() + at + 17);
        }
        if (static_cast<long>(data.size() - end - 4) >= wanted)
            break;
    }
    return data;
}

void CLoopbackServer::serve()
{
    while (!m_stop)
    {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        ++m_connections;
        const std::string request = readRequest(fd);
        SReply reply;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
            reply = m_responder ? m_responder(request) : !m_pages.empty() ? pageReply(request) : m_reply;
        }
        if (!reply.silent)
        {
            pause(reply.delayMs);
            for (size_t i = 0; i < reply.chunks.size() && !m_stop; ++i)
            {
                if (i > 0 && reply.pauseMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(reply.pauseMs));
                // A large chunk may go in several sends.
                for (size_t sent = 0; sent < reply.chunks[i].size();)
                {
                    const ssize_t n =
                        ::send(fd, reply.chunks[i].data() + sent, reply.chunks[i].size() - sent, MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += static_cast<size_t>(n);
                }
            }
        }
        if (reply.silent || !reply.close)
        {
            // Keep the connection open until the client closes it or the test ends.
            char sink[256];
            while (!m_stop)
            {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 10) > 0 && ::recv(fd, sink, sizeof sink, 0) <= 0)
                    break;
            }
        }
        ::close(fd);
    }
}
