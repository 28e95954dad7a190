// A small HTTP server on port 80 of the first free loopback address from 127.0.0.2 up, for the catalog's network
// tests: replies by path (status, body, head only, cut body, stall, redirect) and a log of the requests' bytes.
// GARVO4_TEST_SERVER names its address while it runs.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Answers HTTP requests from a background thread, so that a test can script what the network
// returns. The constructor binds a socket and starts the thread; the test checks running(),
// registers replies with set() and later reads requests(). The thread takes one connection at a
// time, logs the request, looks up its path and closes the connection after the reply. A mutex
// guards the replies and the log, which both threads use, and the destructor stops and joins the
// thread.
class LoopbackServer
{
public:
    struct SReply
    {
        int status = 200;
        std::string body;
        std::string location;  //!< a redirect target
        bool headOnly = false; //!< headers and no body
        size_t cutAfter = 0;   //!< close after this many body bytes (0: whole body)
        int stallMs = 0;       //!< wait before replying
    };

    LoopbackServer()
    {
        for (int last = 2; last < 250 && m_fd < 0; ++last)
        {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            int one = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(80);
            const std::string text = "127.0.0." + std::to_string(last);
            inet_pton(AF_INET, text.c_str(), &address.sin_addr);
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && ::listen(fd, 16) == 0)
            {
                m_fd = fd;
                m_address = text;
            }
            else
            {
                // Saved before close can change errno. An earlier failure stays here even when a
                // later address succeeds, which is why refusedForPrivilege() tests m_fd as well.
                m_bindError = errno;
                ::close(fd);
            }
        }
        if (m_fd >= 0)
        {
            setenv("GARVO4_TEST_SERVER", m_address.c_str(), 1);
            // Started in the constructor body, when the mutex and maps declared after m_thread
            // already exist.
            m_thread = std::thread([this] { serve(); });
        }
    }

    ~LoopbackServer()
    {
        // The flag comes first, then the join, then the close, so the thread never polls a closed
        // descriptor.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
        unsetenv("GARVO4_TEST_SERVER");
    }

    bool running() const { return m_fd >= 0; }
    //! Not running because this process may not listen on port 80 (not root, no capability).
    bool refusedForPrivilege() const { return m_fd < 0 && m_bindError == EACCES; }
    std::string whyNot() const
    {
        return "no loopback address took port 80 (" + std::string(strerror(m_bindError)) +
               "): run as root or lower net.ipv4.ip_unprivileged_port_start";
    }
    const std::string& address() const { return m_address; }

    void set(const std::string& path, const SReply& reply)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_replies[path] = reply;
    }
    std::vector<std::string> requests() const
    {
        // The caller gets a copy made under the lock, so the thread can go on logging meanwhile.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    static void sendAll(int fd, const std::string& text)
    {
        size_t sent = 0;
        while (sent < text.size())
        {
            // MSG_NOSIGNAL turns a client that hung up into an error return; otherwise SIGPIPE
            // could end the test process. send may also take only part of the text, hence the
            // loop.
            const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }

    void serve()
    {
        while (!m_stop)
        {
            pollfd p{m_fd, POLLIN, 0};
            // The 50 ms limit lets an idle thread notice m_stop.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                continue;
            handle(client);
            ::close(client);
        }
    }

    void handle(int client)
    {
        std::string request;
        char c;
        // Reads up to the blank line that ends the headers. A client that closes or stays silent
        // for two seconds before that gets no reply and no log entry.
        while (request.find("\r\n\r\n") == std::string::npos)
        {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0 || ::recv(client, &c, 1, 0) != 1)
                return;
            request += c;
        }
        // Skips a three-letter method and its space: "GET /a?b HTTP/1.0" gives "/a?b".
        std::string target = request.substr(4, request.find(' ', 4) - 4);
        // An absolute request line names the whole URL: keep the path and query.
        const size_t scheme = target.find("://");
        if (scheme != std::string::npos)
        {
            const size_t slash = target.find('/', scheme + 3);
            target = slash == std::string::npos ? "/" : target.substr(slash);
        }
        const std::string path = target.substr(0, target.find('?'));
        // A copy, so the lock is not held through the stall and set() can run meanwhile.
        SReply reply;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
            const auto it = m_replies.find(path);
            if (it == m_replies.end())
                reply.status = 404;
            else
                reply = it->second;
        }
        // Waits in 10 ms steps so that the destructor need not sit out a long stall.
        for (int waited = 0; waited < reply.stallMs && !m_stop; waited += 10)
            ::usleep(10000);
        if (m_stop)
            return;
        std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " X\r\nContent-Type: text/plain\r\n";
        if (!reply.location.empty())
            head += "Location: " + reply.location + "\r\n";
        // Without a length, an HTTP/1.0 body ends where the connection closes.
        if (!reply.headOnly && reply.cutAfter == 0)
            head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        head += "\r\n";
        sendAll(client, head);
        if (reply.headOnly)
            return;
        sendAll(client, reply.cutAfter ? reply.body.substr(0, reply.cutAfter) : reply.body);
    }

    int m_fd = -1;
    int m_bindError = 0;
    std::string m_address;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // Mutable so that the const requests() can lock it.
    mutable std::mutex m_mutex;
    std::map<std::string, SReply> m_replies;
    std::vector<std::string> m_requests;
};
