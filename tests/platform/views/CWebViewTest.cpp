// The web view's text and links, link resolution, and a load that fails at once.
#include "platform/CUrlConnection.h"
#include "platform/views/CButton.h"
#include "platform/views/CWebView.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <thread>

using namespace platform;

TEST(WebViewTest, PagesBecomeLinesOfTextAndLinks)
{
    const auto lines = CWebView::parse("<html><head><style>p{}</style><script>x()</script></head><body>"
                                       "<h1>Top  deals</h1><p>Save &amp; play\n today</p>"
                                       "<a href=\"http://store.invalid/app?id=1&amp;x=2\">Sky <b>Orchard</b></a>"
                                       "<br>last<a href='/next.php'>Next</a></body></html>");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", "Top deals"}, {"", "Save & play today"}, {"http://store.invalid/app?id=1&x=2", "Sky Orchard"},
        {"", "last"},      {"/next.php", "Next"},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(CWebView::parse("").empty());
    EXPECT_EQ(CWebView::parse("<a href=x>unended").size(), 1u);
}

TEST(WebViewTest, LinksResolveAgainstThePage)
{
    struct SCase
    {
        const char* base;
        const char* href;
        const char* url;
    };
    const SCase cases[] = {
        {"http://redirect.invalid/redir/topdeals/index.php?a=1", "http://store.invalid/x", "http://store.invalid/x"},
        {"http://redirect.invalid/redir/topdeals/index.php?a=1", "/y", "http://redirect.invalid/y"},
        {"http://redirect.invalid/redir/topdeals/index.php?a=1", "z.php",
         "http://redirect.invalid/redir/topdeals/z.php"},
        {"http://redirect.invalid", "z", "http://redirect.invalid/z"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CWebView::resolve(c.base, c.href), c.url) << c.href;
}

TEST(WebViewTest, ADelegateHearsEveryLoadAndAFailureOnTheMainThread)
{
    unsetenv("GARVO4_TEST_SERVER");
    CWebView view({0, 0, 768, 900});
    std::vector<std::pair<std::string, int>> asked;
    int started = 0, finished = 0;
    std::string failure;
    bool allow = false;
    view.delegate.shouldStartLoad = [&](const std::string& url, int type)
    {
        asked.push_back({url, type});
        return allow;
    };
    view.delegate.didStartLoad = [&started] { ++started; };
    view.delegate.didFinishLoad = [&finished] { ++finished; };
    view.delegate.didFailLoad = [&failure](const std::string& error) { failure = error; };
    view.loadRequest("http://redirect.invalid/a");
    EXPECT_EQ(started, 0); // refused
    allow = true;
    view.tapLink("http://redirect.invalid/b");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].second, CWebView::kNavigationOther);
    EXPECT_EQ(asked[1].second, CWebView::kNavigationLinkClicked);
    EXPECT_EQ(started, 1);
    // ".invalid" names are not found at once without the test server: the failure arrives with a later step.
    for (int i = 0; i < 500 && failure.empty(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        CUrlConnection::stepAll();
    }
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(view.isLoading());
}

TEST(WebViewTest, ALinkTheLoaderRefusesStillStartsAndFailsThroughTheDelegate)
{
    CWebView view({0, 0, 768, 900});
    int started = 0, finished = 0;
    std::string failure;
    view.delegate.didStartLoad = [&started] { ++started; };
    view.delegate.didFinishLoad = [&finished] { ++finished; };
    view.delegate.didFailLoad = [&failure](const std::string& error) { failure = error; };
    view.loadRequest("mailto:someone@example.test");
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(view.isLoading()) << "the refusal arrives with a step, as any outcome does";
    for (int i = 0; i < 500 && failure.empty(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        CUrlConnection::stepAll();
    }
    EXPECT_EQ(failure, "not an http or https link");
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(view.isLoading());
    EXPECT_EQ(view.url(), "mailto:someone@example.test");
}
