// The share link and the more-games page: the request text, the alert in the session's language and the way back to
// the front end when no connection can be made.
#include "app/ShareLink.h"

#include "tests/game/flow/GameFixture.h"

#include "game/flow/CGameMoreGarvo.h"
#include "game/flow/CGameSelect.h"
#include "game/flow/CGameTwitter.h"
#include "game/menu/CGameMenuBase.h"
#include "game/sprite/StringManager.h"

#include "platform/views/CViewWindow.h"

#include <gtest/gtest.h>

#include <string>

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
    const SCase cases[] = {{7, GAMESTATE_TWITTER, TouchTwitter, &g_bTouchTwitter},
                           {9, GAMESTATE_MOREGARVO, TouchMoreGarvo, &g_bTouchMoreGarvo}};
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
        EXPECT_FALSE(*c.flag);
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
