#include "app/TwitterUtilityDelegate.h"

#include "app/ShareLink.h"
#include "game/flow/CGameTwitter.h"

#include "platform/views/CViewApplication.h"

#include <cstdio>

TwitterUtilityDelegate::TwitterUtilityDelegate() : m_activity(MakeLinkActivityIndicator()) {}

TwitterUtilityDelegate::~TwitterUtilityDelegate()
{
    m_connection.reset();
    RemoveLinkActivityIndicator(*m_activity);
}

void TwitterUtilityDelegate::start(const std::string& url)
{
    ShowLinkActivityIndicator(*m_activity);
    std::fprintf(stderr, "garvo4: %s\n", url.c_str());
    m_connection = platform::CUrlConnection::start(
        url, kLinkTimeoutSeconds,
        {[this](long status) { connectionDidReceiveResponse(status); },
         [this](const std::vector<unsigned char>& data) { connectionDidReceiveData(data); },
         [this] { connectionDidFinishLoading(); },
         [this](const std::string& error) { connectionDidFailWithError(error); }});
    if (m_connection)
        m_receivedData = std::make_unique<std::vector<unsigned char>>();
    else
        connectionDidFailWithError("no connection could be made");
}

void TwitterUtilityDelegate::connectionDidReceiveResponse(long)
{
    // A new response restarts the body.
    if (m_receivedData)
        m_receivedData->clear();
}

void TwitterUtilityDelegate::connectionDidReceiveData(const std::vector<unsigned char>& data)
{
    if (m_receivedData)
        m_receivedData->insert(m_receivedData->end(), data.begin(), data.end());
}

void TwitterUtilityDelegate::connectionDidFinishLoading()
{
    std::fprintf(stderr, "garvo4: Succeeded! connectionDidFinishLoading.\n");
    const std::string link = m_receivedData ? std::string(m_receivedData->begin(), m_receivedData->end()) : "";
    std::fprintf(stderr, "garvo4: %s\n", link.c_str());
    release();
    // The server's answer is the link, opened as it stands.
    platform::CViewApplication::shared().openURL(link);
    g_bTouchTwitter = false;
}

void TwitterUtilityDelegate::connectionDidFailWithError(const std::string& error)
{
    std::fprintf(stderr, "garvo4: share link failed: %s\n", error.c_str());
    release();
    ShowLinkAlert(languageSelectedNumber);
    g_bTouchTwitter = false;
}

void TwitterUtilityDelegate::release()
{
    if (g_pTwDelegate == this)
        g_pTwDelegate = nullptr;
    delete this;
}
