// Runs a chat server (prosody, found on PATH) for one test on a loopback address, port 5222, from a configuration of
// its own in a temporary folder, with the given accounts registered before the start. The address is one the test
// holds a claim on (CLoopbackAddress), mostly through the web server it runs beside.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CProsodyServer
{
public:
    using Accounts = std::vector<std::pair<std::string, std::string>>;

    ~CProsodyServer() { stop(); }

    //! Empty on success (the server accepts connections on address:5222), else why it failed. A server this object
    //! started before is stopped first; an address where something already listens on the chat port is refused, so
    //! a test never talks to another test's server.
    std::string start(const std::string& address, const Accounts& accounts);
    //! Once the server has seen its clients go, SIGKILL; while a client is still connected, SIGTERM, and SIGKILL once
    //! the server has logged that its shutdown is complete, or after 5 s. The folder is removed.
    void stop();

    //! In a child just forked from parent: the child gets SIGTERM when the test program ends, however it ends (an
    //! early exit, a crash, a kill), so no server outlives its test.
    static void endWithParent(pid_t parent);
    //! Ends a child of this process: SIGTERM, SIGKILL when it has not ended after graceMs or once done() holds;
    //! returns once it is reaped (its listening sockets are closed by then).
    static void endChild(pid_t pid, int graceMs, const std::function<bool()>& done = {});

    //! The server's log file.
    std::string log() const;
    //! The running server's process, -1 when there is none; its folder, empty when there is none.
    pid_t pid() const { return m_pid; }
    const std::string& folder() const { return m_folder; }
    //! The chat accounts of CStandinService::threePlayers().
    static Accounts threePlayers() { return {{"alice", "secret"}, {"bob", "pw"}, {"cy", "pw3"}}; }
    static const char* domain() { return "chat.test"; }
    static const char* roomDomain() { return "conference.chat.test"; }

private:
    std::string m_folder;
    std::string m_address;
    pid_t m_pid = -1;
};
