// The tests' HTTP server on a loopback address (online client, catalog, share link): it accepts one connection at a
// time and keeps what it received. A test answers either with scripted bytes (in chunks, slowly, or not at all: the
// online tests) or with pages by path (status, body, redirect, head only, a cut body, a stall: the URL loader's
// tests). Started for the reserved test hosts, every name under ".invalid" resolves to it (GARVO4_TEST_SERVER).
#pragma once

#include "tests/CLoopbackAddress.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CLoopbackServer
{
public:
    //! Scripted bytes.
    struct SReply
    {
        std::vector<std::string> chunks; //!< sent in order
        int pauseMs = 0;                 //!< between chunks
        int delayMs = 0;                 //!< before the first chunk (the test's end cuts it short)
        bool silent = false;             //!< read the request, answer nothing, keep the connection open
        bool close = true;               //!< close after the reply
    };

    //! An HTTP/1.0 reply to a path; paths without a page answer 404.
    struct SPage
    {
        int status = 200;
        std::string body;
        std::string location;  //!< a redirect target
        bool headOnly = false; //!< headers and no body
        size_t cutAfter = 0;   //!< close after this many body bytes (0: whole body)
        int stallMs = 0;       //!< wait before replying
    };

    CLoopbackServer() = default;
    CLoopbackServer(const CLoopbackServer&) = delete;
    CLoopbackServer& operator=(const CLoopbackServer&) = delete;
    ~CLoopbackServer() { stop(); }

    //! Listens on address:port (port 0: any); false when it cannot bind.
    bool start(const std::string& address, int port);
    //! Listens on port 80 of a loopback address it claims until stop (a chat server may follow on it).
    bool startOnPort80();
    //! startOnPort80, and GARVO4_TEST_SERVER names the address until stop: the platform's look-up resolves every
    //! name under ".invalid" to this server.
    bool startForTestHosts();
    //! False when this process may not listen on ports below 1024 (not root, no capability): tests of the
    //! client's fixed port 80 skip then instead of failing on the machine.
    static bool privilegedPortsAllowed();
    //! Why a test that needs port 80 cannot run.
    static const char* kNeedsPort80;
    void stop();

    void setReply(const SReply& reply);
    //! Answers each request through responder (the request as received gives the reply); replaces setReply's.
    void setResponder(std::function<SReply(const std::string& request)> responder);
    //! Answers requests for path (the query left out) with page; once a page is set, every request is answered by
    //! its path.
    void setPage(const std::string& path, const SPage& page);
    //! A plain HTTP/1.1 200 reply carrying body.
    static SReply ok(const std::string& body);
    int port() const { return m_port; }
    const std::string& address() const { return m_address; }
    //! Every request received so far, each up to the end of its head plus its Content-length body.
    std::vector<std::string> requests();
    int connections() const { return m_connections; }

private:
    void serve();
    std::string readRequest(int fd);
    SReply pageReply(const std::string& request) const;
    void pause(int ms) const;

    int m_listen = -1;
    int m_port = 0;
    std::string m_address;
    CLoopbackAddress m_claim;
    bool m_namesTestHosts = false;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::mutex m_mutex;
    SReply m_reply;
    std::function<SReply(const std::string&)> m_responder;
    std::map<std::string, SPage> m_pages;
    std::vector<std::string> m_requests;
};
