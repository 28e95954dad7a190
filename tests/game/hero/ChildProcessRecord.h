// Bytes recorded in a separate process: the recording runs in a forked child and comes back through a pipe, so that
// a replay can be checked against a run that shares nothing with this process after the fork.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace hero_test
{

//! record() run in a child process; its bytes, or nothing when the child could not run or failed.
inline std::vector<unsigned char> RecordInChildProcess(const std::function<std::vector<unsigned char>()>& record)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (child == 0)
    {
        ::close(fds[0]);
        const std::vector<unsigned char> bytes = record();
        size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t n = ::write(fds[1], bytes.data() + sent, bytes.size() - sent);
            if (n <= 0)
                ::_exit(2);
            sent += static_cast<size_t>(n);
        }
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return bytes;
}

} // namespace hero_test
