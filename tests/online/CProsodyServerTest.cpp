#include "tests/online/CProsodyServer.h"

#include "tests/CLoopbackAddress.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{
//! Whether process pid has ended (gone, or a zombie nobody reaped yet).
bool prosodyServerEnded(pid_t pid)
{
    // Signal 0 delivers nothing and only asks whether the process exists.
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may contain some itself, so the last one counts.
    // In "12 (lua) Z 1" it is at index 7 and the state at 9. An empty text means the process went
    // away in between.
    const size_t paren = text.rfind(')');
    return paren == std::string::npos || (paren + 2 < text.size() && text[paren + 2] == 'Z');
}

//! In a forked test program: a server on a claimed loopback address; its process id and folder go down the pipe.
void prosodyServerStartInChild(int fd)
{
    // Neither is ever stopped: the test program ends without its teardown.
    auto* claim = new CLoopbackAddress();
    auto* server = new CProsodyServer();
    while (claim->next())
    {
        if (server->start(claim->address(), {{"alice", "secret"}}).empty())
        {
            const std::string line = std::to_string(server->pid()) + " " + server->folder() + "\n";
            if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                ::_exit(4);
            return;
        }
    }
    ::_exit(5);
}
} // namespace

TEST(CProsodyServerTest, AServerEndsWithTheTestProgramThatStartedItHoweverItEnds)
{
    const struct
    {
        const char* how;
        bool killed;
    } endings[] = {{"an early exit", false}, {"a kill", true}};
    for (const auto& ending : endings)
    {
        SCOPED_TRACE(ending.how);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0)
        {
            ::close(fds[0]);
            prosodyServerStartInChild(fds[1]);
            if (ending.killed)
                for (;;)
                    ::pause();
            ::_exit(3);
        }
        ::close(fds[1]);
        std::string line;
        char c = 0;
        // Stops at the newline, or at the end of the pipe when the child exits without reporting,
        // which leaves the line empty.
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            line.push_back(c);
        ::close(fds[0]);
        if (ending.killed)
            ::kill(program, SIGKILL);
        int status = 0;
        ::waitpid(program, &status, 0);
        ASSERT_FALSE(line.empty()) << "the server did not start (exit status " << status << ")";
        // The conversion stops at the space: "4321 /tmp/x" gives 4321, and the folder is what
        // follows.
        const pid_t server = static_cast<pid_t>(std::stol(line));
        const std::string folder = line.substr(line.find(' ') + 1);
        ASSERT_GT(server, 0);
        // The server is a grandchild, so it cannot be reaped with waitpid here and is polled
        // instead.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!prosodyServerEnded(server) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const bool ended = prosodyServerEnded(server);
        if (!ended)
            ::kill(server, SIGKILL);
        EXPECT_TRUE(ended) << "prosody " << server << " outlived its test program";
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}
