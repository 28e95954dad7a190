#include "tests/CLoopbackAddress.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

namespace
{
constexpr int kFirstAddress = 2;
constexpr int kAddressCount = 250;
} // namespace

bool CLoopbackAddress::listening(const std::string& address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return true;
    // A listener whose queue is full lets the attempt wait: that one is taken too.
    const timeval limit{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &to.sin_addr);
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 || errno != ECONNREFUSED;
    ::close(fd);
    return answered;
}

bool CLoopbackAddress::next()
{
    giveUp();
    const int first = static_cast<int>(::getpid() % kAddressCount);
    while (m_tried < kAddressCount)
    {
        const std::string address = "127.0.0." + std::to_string(kFirstAddress + (first + m_tried++) % kAddressCount);
        // Without close-on-exec: the servers forked while the claim is held take the lock with them.
        const int fd = ::open(("/tmp/garvo4_loopback_" + address + ".lock").c_str(), O_RDONLY | O_CREAT, 0644);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && !listening(address, kWebPort) && !listening(address, kChatPort))
        {
            m_lock = fd;
            m_address = address;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void CLoopbackAddress::release()
{
    giveUp();
    m_tried = 0;
}

void CLoopbackAddress::giveUp()
{
    // Closing, not unlocking: servers started on the address hold the lock on until they end.
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
    m_address.clear();
}
