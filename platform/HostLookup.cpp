// Host look-up through getaddrinfo, with the reserved ".invalid" names kept off the network.
#include "platform/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform
{

bool IsReservedTestHost(const std::string& host)
{
    static const char suffix[] = ".invalid";
    const size_t n = sizeof(suffix) - 1;
    if (host.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(host[host.size() - n + i])) != suffix[i])
            return false;
    return true;
}

std::string TestServerAddress()
{
    const char* value = std::getenv("GARVO4_TEST_SERVER");
    if (!value || !*value)
        return std::string();
    in_addr address{};
    if (inet_pton(AF_INET, value, &address) != 1 || (ntohl(address.s_addr) >> 24) != 127)
    {
        std::fprintf(stderr, "GARVO4_TEST_SERVER ignored: '%s' is not an address in 127.0.0.0/8\n", value);
        return std::string();
    }
    return value;
}

bool LookupHost(const std::string& host, std::string& address)
{
    if (IsReservedTestHost(host))
    {
        address = TestServerAddress();
        return !address.empty();
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || !result)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    const sockaddr_in* in = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
    const bool ok = inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)) != nullptr;
    freeaddrinfo(result);
    if (ok)
        address = text;
    return ok;
}

} // namespace platform
