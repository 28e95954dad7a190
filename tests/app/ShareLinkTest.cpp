// The share link and the more-games page: the request text, the alert in the session's language and the way back to
// the front end when no connection can be made.
#include "app/ShareLink.h"

#include "app/MoreGarvoDelegate.h"
#include "app/TwitterUtilityDelegate.h"

#include "tests/CLoopbackServer.h"
#include "tests/game/flow/GameFixture.h"

#include "game/flow/CGameMoreGarvo.h"
#include "game/flow/CGameSelect.h"
#include "game/flow/CGameTwitter.h"
#include "game/menu/CGameMenuBase.h"
#include "game/sprite/StringManager.h"

#include "platform/views/CViewApplication.h"
#include "platform/views/CViewWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

TEST(ShareLinkTest, RequestCarriesTheGameCodeLanguageAndDeviceFacts)
{
    const std::string url = ShareLinkURL(4, "ES", "iPod touch", "3.1.3", "abc123");
    EXPECT_NE(url.find("/redir/?from=GV4I&op=IPHO&pp=1&t=twitter&game=GV4I&ver=1.0.0&lg=SP&country=ES&d=iPod_touch"
                       "&f=3.1.3&udid=abc123"),
              std::string::npos)
        << url;
    EXPECT_EQ(url.rfind("http://", 0), 0u) << url;
}

TEST(ShareLinkTest, LanguageCodesAndAlertTextsByLanguage)
{
    struct SCase
    {
        int language;
        const char* code;
        const char* button;
        const char* messageStart;
    };
    const SCase cases[] = {
        {0, "EN", "OK", "Cannot connect"},   {1, "FR", "OK", "Impossible de"}, {2, "DE", "OK", "Verbindung"},
        {3, "IT", "OK", "Impossibile"},      {4, "SP", "Acep.", "No se puede"}, {5, "EN", "Ok", "Cannot connect"},
        {6, "JP", "OK", "サーバー"},         {7, "EN", "OK", "Cannot connect"},
        // Outside the eight languages: English, not a read past the tables.
        {9, "EN", "OK", "Cannot connect"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.language);
        EXPECT_NE(ShareLinkURL(c.language, "", "", "", "").find(std::string("&lg=") + c.code + "&"),
                  std::string::npos);
        EXPECT_STREQ(LinkAlertButton(c.language), c.button);
        EXPECT_EQ(std::string(LinkAlertMessage(c.language)).rfind(c.messageStart, 0), 0u);
    }
}

namespace
{
class ShareLinkHandOverTest : public GameFixture
{
};

// Ticks the window, as the view does between frames, until the link's request has ended (its flag lowered); the
// bound is past the request's own time limit.
bool shareLinkTickUntilDone(const bool& flag)
{
    for (int i = 0; i < 8000 && flag; ++i)
    {
        platform::CViewWindow::shared().tick();
        if (flag)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !flag;
}
} // namespace

TEST_F(ShareLinkHandOverTest, WithoutANetworkTheAlertShowsAndTheFrontEndComesBack)
{
    struct SCase
    {
        int frontEndExit;
        int state;
        void (*start)();
        bool* flag;
    };
    const SCase cases[] = {{7, GAMESTATE_TWITTER,
                            []
                            {
                                TwitterInitialize();
                                TouchTwitter();
                            },
                            &g_bTouchTwitter},
                           {9, GAMESTATE_MOREGARVO,
                            []
                            {
                                MoreGarvoInitialize();
                                TouchMoreGarvo();
                            },
                            &g_bTouchMoreGarvo}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.state);
        CGame& game = startGame();
        game.ApplyLanguage(4);
        finishLoading();
        game.EnterState(GAMESTATE_FRONTEND, 0, 0);
        finishLoading();
        game.GetSession(GAMESTATE_FRONTEND)->StopGameWndSession(c.frontEndExit);
        game.OnMainLoop();
        ASSERT_EQ(game.GetState(), c.state);
        EXPECT_TRUE(*c.flag);
        finishLoading();

        // What the view's tick does in the state: the request cannot be made, and the alert goes up on the
        // window, centred in the landscape picture, with an empty title.
        platform::CViewWindow& window = platform::CViewWindow::shared();
        window.reset();
        c.start();
        ASSERT_TRUE(shareLinkTickUntilDone(*c.flag));
        platform::CAlertView* alert = window.frontAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->message(), LinkAlertMessage(4));
        EXPECT_EQ(alert->button().titleLabel().text(), "Acep.");
        EXPECT_FLOAT_EQ(alert->frame().x + alert->frame().width / 2, 512.f);
        EXPECT_FLOAT_EQ(alert->frame().y + alert->frame().height / 2, 384.f);
        // Its button takes it down.
        alert->button().sendAction();
        EXPECT_EQ(window.frontAlert(), nullptr);

        game.OnMainLoop(); // the session sees the flag down and finishes; the front end comes back at once
        ASSERT_EQ(game.GetState(), GAMESTATE_FRONTEND);
        // Back on the help and about screen, whose entry left.
        EXPECT_EQ(static_cast<CGameSelect*>(game.GetSession(GAMESTATE_FRONTEND))->GetMenu(), GAMEMENU_INFO);
        stopGame();
    }
}

TEST(ShareLinkTest, BothLinksAskTheServerAndOpenTheBrowserOrShowTheAlert)
{
    if (!CLoopbackServer::privilegedPortsAllowed())
        GTEST_SKIP() << CLoopbackServer::kNeedsPort80;
    CLoopbackServer server;
    ASSERT_TRUE(server.startForTestHosts()) << "no loopback address took port 80";
    enum EOutcome
    {
        kAnswered,
        kRedirected,
        kRefused
    };
    struct SCase
    {
        bool share;
        EOutcome outcome;
        int language;
        const char* opened; //!< the browser's link, null when the alert shows instead
        const char* alert;  //!< the alert's message start
        const char* button;
    };
    const SCase cases[] = {
        {true, kAnswered, 0, "http://store.invalid/app/garvo", nullptr, nullptr},
        {true, kRedirected, 4, "http://store.invalid/app/moved", nullptr, nullptr},
        {true, kRefused, 5, nullptr, "Cannot connect to server.", "Ok"},
        {false, kAnswered, 1, "http://more.invalid/", nullptr, nullptr},
        // The more-games link opens its own fixed link whatever its server answers.
        {false, kRedirected, 2, "http://more.invalid/", nullptr, nullptr},
        {false, kRefused, 6, nullptr, "サーバーに接続できません。", "OK"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.share ? "share " : "more games ") + std::to_string(c.outcome));
        const std::string path = c.share ? "/redir/" : "/";
        CLoopbackServer::SPage page;
        if (c.outcome == kRedirected)
        {
            page.status = 302;
            page.location = "http://redirect.invalid/moved";
            CLoopbackServer::SPage moved;
            moved.body = "http://store.invalid/app/moved";
            server.setPage("/moved", moved);
        }
        else
            page.body = "http://store.invalid/app/garvo";
        server.setPage(path, page);
        // Refused: the reserved names lead to a loopback address where nothing listens.
        if (c.outcome == kRefused)
            setenv("GARVO4_TEST_SERVER", "127.0.0.254", 1);
        const size_t asked = server.requests().size();
        platform::CViewWindow& window = platform::CViewWindow::shared();
        window.reset();
        platform::CViewApplication::shared().clearOpenedUrls();

        bool& flag = c.share ? g_bTouchTwitter : g_bTouchMoreGarvo;
        flag = true;
        std::shared_ptr<platform::CActivityIndicatorView> activity;
        if (c.share)
        {
            languageSelectedNumber = c.language;
            TwitterInitialize();
            ASSERT_NE(g_pTwDelegate, nullptr);
            activity = g_pTwDelegate->activity();
            EXPECT_TRUE(activity->hidden());
            TouchTwitter();
        }
        else
        {
            moreGarvoLanguageNumber = c.language;
            MoreGarvoInitialize();
            ASSERT_NE(g_pMoreGarvoDelegate, nullptr);
            activity = g_pMoreGarvoDelegate->activity();
            EXPECT_TRUE(activity->hidden());
            TouchMoreGarvo();
        }
        // Until the next tick hands the outcome over, the indicator spins on the game's view, in the middle of its
        // portrait points (the middle of the landscape picture), and the window composes it over the game's frames.
        EXPECT_TRUE(flag);
        EXPECT_FALSE(activity->hidden());
        EXPECT_TRUE(activity->isAnimating());
        EXPECT_EQ(activity->superview(), window.glView().get());
        EXPECT_TRUE(window.overlaysGLPicture());
        EXPECT_FLOAT_EQ(activity->center().x, 384.f);
        EXPECT_FLOAT_EQ(activity->center().y, 512.f);

        ASSERT_TRUE(shareLinkTickUntilDone(flag));
        EXPECT_EQ(c.share ? static_cast<void*>(g_pTwDelegate) : static_cast<void*>(g_pMoreGarvoDelegate), nullptr);
        EXPECT_FALSE(activity->isAnimating());
        EXPECT_EQ(activity->superview(), nullptr);
        EXPECT_FALSE(window.overlaysGLPicture());
        const std::vector<std::string>& opened = platform::CViewApplication::shared().openedUrls();
        if (c.opened)
        {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], c.opened);
            EXPECT_EQ(window.frontAlert(), nullptr);
            const std::vector<std::string> requests = server.requests();
            ASSERT_GT(requests.size(), asked);
            const std::string& first = requests[asked];
            if (c.share)
                EXPECT_EQ(first.rfind("GET /redir/?from=GV4I&op=IPHO&pp=1&t=twitter&game=GV4I&ver=1.0.0&lg=" +
                                          std::string(k_langText[c.language]) + "&",
                                      0),
                          0u)
                    << first;
            else
                EXPECT_EQ(first.rfind("GET / HTTP/", 0), 0u) << first;
            EXPECT_EQ(requests.size() - asked, c.outcome == kRedirected ? 2u : 1u);
        }
        else
        {
            EXPECT_TRUE(opened.empty());
            platform::CAlertView* alert = window.frontAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->title(), "");
            EXPECT_EQ(alert->message(), LinkAlertMessage(c.language));
            EXPECT_EQ(alert->message().rfind(c.alert, 0), 0u) << alert->message();
            EXPECT_EQ(alert->button().titleLabel().text(), c.button);
            EXPECT_EQ(server.requests().size(), asked);
            setenv("GARVO4_TEST_SERVER", server.address().c_str(), 1);
        }
    }
    platform::CViewWindow::shared().reset();
    platform::CViewApplication::shared().clearOpenedUrls();
}
