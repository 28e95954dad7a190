#include "tests/online/CStandinService.h"

#include "tests/online/CProsodyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#ifndef GARVO_SOURCE_DIR
#define GARVO_SOURCE_DIR "."
#endif

namespace
{
//! Reads the child's output until a line "ready" (true), a line saying a command failed, its end, or the time limit.
//! The limit is real time: on a loaded machine (a suite running beside it) the interpreter alone can take many seconds
//! to start.
bool waitForReady(int fd, std::string& output)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    size_t lineStart = output.size();
    while (std::chrono::steady_clock::now() < until)
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        output.append(buffer, static_cast<size_t>(n));
        for (size_t end = output.find('\n', lineStart); end != std::string::npos; end = output.find('\n', lineStart))
        {
            const std::string line = output.substr(lineStart, end - lineStart);
            lineStart = end + 1;
            if (line == "ready")
                return true;
            if (line.compare(0, 13, "reset failed:") == 0 || line.compare(0, 16, "unknown command:") == 0)
                return false;
        }
    }
    return false;
}

//! The stand-in's interpreter: the system's own when present (scripts/setup.sh installs it), else the first "python3"
//! on PATH. A version manager's shim there takes a good part of a second to start each time, more under load.
const char* interpreter()
{
    static const char* const path = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    return path;
}
} // namespace

std::string CStandinService::start(const std::string& folder, const std::string& scenarioJson)
{
    const std::string script = std::string(GARVO_SOURCE_DIR) + "/tests/online/webservice_standin.py";
    m_scenarioPath = folder + "/standin_scenario.json";
    const std::string& scenario = m_scenarioPath;
    if (!scenarioJson.empty())
        std::ofstream(scenario) << scenarioJson;
    m_logPath = folder + "/standin.log";
    stop();
    std::string reasons;
    while (m_claim.next())
    {
        const std::string& address = m_claim.address();
        // Close-on-exec: no other child (a chat server started beside it) holds them open. The commands go through a
        // socket, whose sends can refuse a service that has ended without a SIGPIPE.
        int replies[2];
        int commands[2];
        if (::pipe2(replies, O_CLOEXEC) != 0)
        {
            m_claim.release();
            return "no pipe";
        }
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, commands) != 0)
        {
            ::close(replies[0]);
            ::close(replies[1]);
            m_claim.release();
            return "no pipe";
        }
        // Everything the child needs is made before the fork: it only execs.
        const char* program = interpreter();
        std::vector<const char*> args = {"python3",   script.c_str(), "--address", address.c_str(),   "--port",   "80",
                                         "--game-id", "1042",         "--log",     m_logPath.c_str(), "--control"};
        if (!scenarioJson.empty())
        {
            args.push_back("--scenario");
            args.push_back(scenario.c_str());
        }
        args.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            CProsodyServer::endWithParent(parent);
            // dup2 leaves the copies open across exec.
            ::dup2(commands[0], 0);
            ::dup2(replies[1], 1);
            ::dup2(replies[1], 2);
            ::execvp(program, const_cast<char* const*>(args.data()));
            ::_exit(127);
        }
        ::close(replies[1]);
        ::close(commands[0]);
        std::string output;
        const bool ready = pid > 0 && waitForReady(replies[0], output);
        if (ready)
        {
            m_pid = pid;
            m_replies = replies[0];
            m_commands = commands[1];
            return std::string();
        }
        ::close(replies[0]);
        ::close(commands[1]);
        int status = 0;
        if (pid > 0)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        // Status 3: port 80 is taken after all (by a program that takes no claims); the next address may be free.
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 3))
        {
            m_claim.release();
            return "the stand-in did not start: " + output;
        }
        reasons = output;
    }
    m_claim.release();
    return "the stand-in could not bind port 80 of any 127.0.0.N (needs root): " + reasons;
}

std::string CStandinService::reset(const std::string& scenarioJson)
{
    if (m_pid <= 0)
        return "the stand-in is not running";
    std::string command = "reset\n";
    if (!scenarioJson.empty())
    {
        std::ofstream(m_scenarioPath, std::ios::trunc) << scenarioJson;
        command = "reset " + m_scenarioPath + "\n";
    }
    if (::send(m_commands, command.data(), command.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(command.size()))
        return "the stand-in takes no commands";
    std::string output;
    if (!waitForReady(m_replies, output))
        return "the stand-in did not reset: " + output;
    return std::string();
}

void CStandinService::stop()
{
    if (m_pid > 0)
        CProsodyServer::endChild(m_pid, 2000);
    m_pid = -1;
    for (int* fd : {&m_commands, &m_replies})
    {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    m_claim.release();
}

std::string CStandinService::log() const
{
    std::ifstream in(m_logPath);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string CStandinService::config() const
{
    return "QGI: 1042\nXPlayerURL: http://" + address() +
           "/xplayer/index.php\nXPPHPVerNo: 1.0\nGameVer: 1.0.0\n"
           "ChatServer: " +
           address() + "\nChatDomian: chat.test\nChatRoomDomian: conference.chat.test\n";
}

const char* CStandinService::threePlayers()
{
    return R"({"accounts": [
        {"name": "alice", "password": "secret", "uid": "77", "number": 1234, "email": "alice@example.test",
         "country": "DE", "avatar": "", "stamp": ""},
        {"name": "bob", "password": "pw", "uid": "78", "number": 1235, "email": "bob@example.test",
         "country": "US", "avatar": "", "stamp": ""},
        {"name": "cy", "password": "pw3", "uid": "79", "number": 1236, "email": "cy@example.test",
         "country": "FR", "avatar": "", "stamp": ""}]})";
}
