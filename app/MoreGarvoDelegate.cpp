#include "app/MoreGarvoDelegate.h"

#include "app/ShareLink.h"
#include "game/flow/CGameMoreGarvo.h"

#include "platform/views/CViewApplication.h"

#include <cstdio>

MoreGarvoDelegate::MoreGarvoDelegate() : m_activity(MakeLinkActivityIndicator()) {}

MoreGarvoDelegate::~MoreGarvoDelegate()
{
    m_connection.reset();
    RemoveLinkActivityIndicator(*m_activity);
}

void MoreGarvoDelegate::start(const std::string& url)
{
    ShowLinkActivityIndicator(*m_activity);
    std::fprintf(stderr, "garvo4: %s\n", url.c_str());
    // Only whether the link answers counts: its response and data are not read.
    m_connection = platform::CUrlConnection::start(url, kLinkTimeoutSeconds,
                                                   {nullptr, nullptr, [this] { connectionDidFinishLoading(); },
                                                    [this](const std::string& error) { connectionDidFailWithError(error); }});
    if (!m_connection)
        connectionDidFailWithError("no connection could be made");
}

void MoreGarvoDelegate::connectionDidFinishLoading()
{
    release();
    platform::CViewApplication::shared().openURL(k_moreGarvoLink);
    g_bTouchMoreGarvo = false;
}

void MoreGarvoDelegate::connectionDidFailWithError(const std::string& error)
{
    std::fprintf(stderr, "garvo4: more games failed: %s\n", error.c_str());
    release();
    ShowLinkAlert(moreGarvoLanguageNumber);
    g_bTouchMoreGarvo = false;
}

void MoreGarvoDelegate::release()
{
    if (g_pMoreGarvoDelegate == this)
        g_pMoreGarvoDelegate = nullptr;
    delete this;
}
