// A web view: loads a page through a URL connection, tells its delegate of each load (with its navigation
// type: 0 for a tapped link) and its start, finish or failure on the main thread, and shows the page's text with
// its links as buttons.
#pragma once

#include "platform/CUrlConnection.h"
#include "platform/views/CScrollView.h"

#include <memory>
#include <string>
#include <vector>

namespace platform
{

class CWebView : public CScrollView
{
public:
    static constexpr int kNavigationLinkClicked = 0;
    static constexpr int kNavigationOther = 5;
    //! A load's time limit.
    static double s_loadTimeout;

    struct SDelegate
    {
        std::function<bool(const std::string& url, int navigationType)> shouldStartLoad;
        std::function<void()> didStartLoad;
        std::function<void()> didFinishLoad;
        std::function<void(const std::string& error)> didFailLoad;
    };

    explicit CWebView(SRect frame = {});
    ~CWebView() override;

    SDelegate delegate;
    bool scalesPageToFit = false;

    //! Loads url as navigation type kNavigationOther (nothing when the delegate refuses it).
    void loadRequest(const std::string& url) { load(url, kNavigationOther); }
    //! What tapping a link does.
    void tapLink(const std::string& href);
    bool isLoading() const { return m_connection && m_connection->isLoading(); }
    const std::string& url() const { return m_url; }
    //! The text shown and the links (absolute) of the last page.
    const std::string& text() const { return m_text; }
    const std::vector<std::string>& links() const { return m_links; }

    //! A page's visible text and its links: one entry a line, a link line starting with its href and a tab.
    static std::vector<std::pair<std::string, std::string>> parse(const std::string& html);
    //! href against the page's URL.
    static std::string resolve(const std::string& base, const std::string& href);

private:
    void load(const std::string& url, int navigationType);
    void finish();
    void show(const std::string& html);

    std::string m_url;
    std::string m_text;
    std::vector<std::string> m_links;
    //! The load under way; its outcome arrives when the connections are stepped.
    std::unique_ptr<CUrlConnection> m_connection;
    long m_status = 0;
    std::vector<unsigned char> m_body;
};

} // namespace platform
