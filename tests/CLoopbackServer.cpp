#include "tests/online/CLoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <strings.h>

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
    const int first = 2 + static_cast<int>(::getpid() % 200);
    for (int i = 0; i < 50; ++i)
    {
        const int n = 2 + (first - 2 + i) % 250;
        if (start("127.0.0." + std::to_string(n), 80))
            return true;
    }
    return false;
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
            reply = m_responder ? m_responder(request) : m_reply;
        }
        if (!reply.silent)
        {
            for (size_t i = 0; i < reply.chunks.size() && !m_stop; ++i)
            {
                if (i > 0 && reply.pauseMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(reply.pauseMs));
                ::send(fd, reply.chunks[i].data(), reply.chunks[i].size(), MSG_NOSIGNAL);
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
