// The chat layer's seam.
#include "online/QMXPlayerChat.h"

#include "engine/os/Printer.h"
#include "online/QMLPlatform.h"
#include "online/QMXPlayerChatRoom.h"
#include "online/QMXPlayerConfig.h"
#include "online/QMXPlayerObserver.h"

#include <cstring>
#include <vector>

namespace qmlive
{

QMXPlayerChat::QMXPlayerChat()
{
    LoadConfig();
}

int QMXPlayerChat::LoadConfig()
{
    char path[512];
    QMLGetConfigFilePath(path, "oconf.bar");
    QMXPlayerConfig config;
    if (!config.load(path, true))
    {
        irr::os::Printer::log("[QMXPlayerChat] load config - not found", path, irr::ELL_WARNING);
        return 0;
    }
    SetServer(config.m_chatServer.c_str());
    SetDomain(config.m_chatDomain.c_str());
    SetConferenceDomain(config.m_chatRoomDomain.c_str());
    return 1;
}

int QMXPlayerChat::SetServer(const char* server)
{
    if (server && *server)
        m_server = server;
    return 1;
}

int QMXPlayerChat::SetDomain(const char* domain)
{
    m_domain = domain ? domain : "";
    return 1;
}

int QMXPlayerChat::SetConferenceDomain(const char* domain)
{
    m_conferenceDomain = domain ? domain : "";
    return 1;
}

int QMXPlayerChat::Login(const char* user, const char* /*password*/)
{
    char lower[64] = {};
    if (user)
    {
        std::vector<char> copy(std::strlen(user) + 1);
        ToLower(user, copy.data());
        std::strncpy(lower, copy.data(), sizeof lower - 1);
    }
    m_jid = std::string(lower) + "@" + m_domain + "/QMXPlayerChat";
    m_active = true;
    m_connectPending = true;
    m_streamError.clear();
    irr::os::Printer::log("[QMXPlayerChat] chat not available; reporting the login as connected", m_jid.c_str());
    return 1;
}

void QMXPlayerChat::Logout()
{
    m_active = false;
    m_connectPending = false;
}

void QMXPlayerChat::Update()
{
    if (!m_connectPending)
        return;
    m_connectPending = false;
    if (m_connectionObserver)
        m_connectionObserver->OnChatConnected();
}

QMXPlayerChatRoom* QMXPlayerChat::CreateChatRoom(const char* name, const char* /*nick*/)
{
    m_lastRoom = name ? name : "";
    irr::os::Printer::log("[QMXPlayerChat] chat not available; room not joined", m_lastRoom.c_str());
    return new QMXPlayerChatRoom(m_lastRoom.c_str());
}

void QMXPlayerChat::ToLower(const char* src, char* dst)
{
    if (!src || !dst)
        return;
    do
    {
        *dst++ = (*src >= 'A' && *src <= 'Z') ? static_cast<char>(*src - 'A' + 'a') : *src;
    } while (*src++);
}

} // namespace qmlive
