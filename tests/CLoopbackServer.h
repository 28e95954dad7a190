// A scripted HTTP server on a loopback address for the online tests: it accepts one connection at a time, keeps what
// it received and answers with the reply the test set (in chunks, slowly, or not at all).
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CLoopbackServer
{
public:
    struct SReply
    {
        std::vector<std::string> chunks; //!< sent in order
        int pauseMs = 0;                 //!< between chunks
        bool silent = false;             //!< read the request, answer nothing, keep the connection open
        bool close = true;               //!< close after the reply
    };

    ~CLoopbackServer() { stop(); }

    //! Listens on address:port (port 0: any); false when it cannot bind.
    bool start(const std::string& address, int port);
    //! Listens on 127.0.0.N, port 80, with N from a start derived from the process id (the next N when taken).
    bool startOnPort80();
    //! False when this process may not listen on ports below 1024 (not root, no capability): tests of the
    //! client's fixed port 80 skip then instead of failing on the machine.
    static bool privilegedPortsAllowed();
    void stop();

    void setReply(const SReply& reply);
    //! Answers each request through responder (the request as received gives the reply); replaces setReply's.
    void setResponder(std::function<SReply(const std::string& request)> responder);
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

    int m_listen = -1;
    int m_port = 0;
    std::string m_address;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::mutex m_mutex;
    SReply m_reply;
    std::function<SReply(const std::string&)> m_responder;
    std::vector<std::string> m_requests;
};
