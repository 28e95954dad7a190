// Reachability by a look-up and a UDP connect (which sends nothing).
#include "platform/CReachability.h"

#include "platform/HostLookup.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform
{

CReachability::EStatus CReachability::internetStatus() const
{
    std::string address;
    if (!LookupHost(m_host, address))
        return NOT_REACHABLE;
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return NOT_REACHABLE;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(80);
    inet_pton(AF_INET, address.c_str(), &target.sin_addr);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0;
    ::close(fd);
    return ok ? REACHABLE_VIA_WIFI : NOT_REACHABLE;
}

} // namespace platform
