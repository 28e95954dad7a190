// The network reachability monitor: Wi-Fi when the host it tests resolves and a UDP socket connects to it, else none
// (there is no cellular data here).
#pragma once

#include <string>

namespace platform
{

class CReachability
{
public:
    enum EStatus
    {
        NOT_REACHABLE = 0,
        REACHABLE_VIA_WWAN = 1,
        REACHABLE_VIA_WIFI = 2
    };

    explicit CReachability(const std::string& host) : m_host(host) {}
    EStatus internetStatus() const;

private:
    std::string m_host;
};

} // namespace platform
