// The main menu drawn on a headless Mesa context from the content builder's packs: its panels and buttons, the
// avatar in its three kinds, the advertisement picture, the leaderboard item only when offered, the loading
// spinner, the error box, and touches on the avatar and reputation.
#include "online/CQMLive.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMLiveStateDisconnect.h"
#include "online/QMLiveStateMenu.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "tests/ContrastRatio.h"
#include "tests/online/OnlineNetworkSupport.h"
#include "tests/online/OnlineScreenFixture.h"
#include "tools/content/CPngEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

namespace
{
using content::CDemoOnline;

class MenuDrawTest : public OnlineScreenTest
{
protected:
    void TearDown() override
    {
        delete g_pAvatarImage;
        g_pAvatarImage = nullptr;
        OnlineScreenTest::TearDown();
    }

    //! A client with the main menu over its login screen, drawn once.
    std::unique_ptr<CQMLive> start(bool leaderboard)
    {
        std::unique_ptr<CQMLive> client(new CQMLive(nullptr, nullptr, nullptr, 0, nullptr, leaderboard));
        client->Update();
        client->LoadAdvertisementPicture();
        client->PushQMLiveState(new QMLiveStateMenu(client.get()));
        client->Update();
        return client;
    }

    static QMLiveStateMenu* menu(CQMLive& client) { return static_cast<QMLiveStateMenu*>(client.GetCurState()); }

    //! A touch of one frame at a layout point: press, then release.
    static void tap(CQMLive& client, int x, int y)
    {
        // The view's portrait point of a landscape point (x, y) is (768 - y, x).
        client.handleTouch(static_cast<float>(768 - sy(y)), static_cast<float>(sx(x)), true);
        client.Update();
        client.handleTouch(static_cast<float>(768 - sy(y)), static_cast<float>(sx(x)), false);
        client.Update();
    }
};
} // namespace

TEST_F(MenuDrawTest, PanelsButtonsAdvertisementAndAvatarKinds)
{
    auto client = start(false);
    ASSERT_EQ(client->GetCurState()->State(), 3);
    EXPECT_EQ(menu(*client)->GetPhase(), QMLiveStateMenu::PHASE_MAIN);
    // The player's panel, the six buttons, the advertisement's panel, the picture at the bottom left.
    EXPECT_EQ(at(sx(240), sy(140)), rgb(CDemoOnline::kDialog));
    for (const auto& b : {std::make_pair(252, 10), std::make_pair(326, 10), std::make_pair(400, 10),
                          std::make_pair(252, 96), std::make_pair(326, 96), std::make_pair(400, 96)})
        EXPECT_EQ(at(sx(b.first + 4), sy(b.second + 4)), rgb(CDemoOnline::kButton)) << b.first << "," << b.second;
    EXPECT_EQ(at(sx(470), sy(210)), rgb(CDemoOnline::kDialog));
    EXPECT_EQ(at(sx(150), sy(200)), rgb(CDemoOnline::kAdvertisement));
    // Between the panels: the background.
    EXPECT_EQ(at(sx(240), sy(185)), rgb(CDemoOnline::kBackground));
    // Reputation 0: five unlit stars; no leaderboard item.
    EXPECT_EQ(at(sx(136 + 9), sy(60 + 9)), rgb(CDemoOnline::kField));
    EXPECT_EQ(at(sx(136 + 4 * 21 + 9), sy(60 + 9)), rgb(CDemoOnline::kField));
    EXPECT_EQ(at(sx(290), sy(284)), rgb(CDemoOnline::kBackground));
    // Texts: the titles of the buttons and the player's numbers are drawn in white.
    EXPECT_GT(whitePixels(sx(252), sy(60), sx(69), sy(20)), 5);

    // No avatar information yet: the default picture (frame 227) in the avatar's place.
    EXPECT_EQ(at(sx(20 + 48), sy(30 + 48)), rgb(CDemoOnline::kField));
    // An account without avatar: the language's default (frame 228).
    g_pAvatarImage = new std::string();
    client->Update();
    EXPECT_EQ(at(sx(20 + 48), sy(30 + 48)), rgb(CDemoOnline::kField));
    // A picture: its pixels, scaled to the avatar's square.
    std::vector<uint8_t> png;
    ASSERT_TRUE(content::CPngEncoder::encode(content::SPixelImage(64, 64, 0xFF30C040u), png));
    *g_pAvatarImage = std::string(png.begin(), png.end());
    client->Update();
    EXPECT_EQ(at(sx(20 + 48), sy(30 + 48)), 0x30C040u);
    EXPECT_EQ(at(sx(20 + 5), sy(30 + 5)), 0x30C040u);
    // Square in screen pixels: 97 layout units across, as many pixels down.
    EXPECT_EQ(at(sx(20 + 92), sy(30) + sx(92)), 0x30C040u);
    EXPECT_EQ(at(sx(20 + 48), sy(30) + sx(97) + 4), rgb(CDemoOnline::kDialog));
}

TEST_F(MenuDrawTest, LeaderboardItemOnlyWhenOffered)
{
    auto client = start(true);
    EXPECT_TRUE(menu(*client)->GetMenu()->GetItemById(1030)->IsVisible());
    EXPECT_EQ(at(sx(290), sy(284)), rgb(CDemoOnline::kButton));
    auto without = start(false);
    EXPECT_FALSE(menu(*without)->GetMenu()->GetItemById(1030)->IsVisible());
}

TEST_F(MenuDrawTest, SpinnerWhileWaitingAndTheErrorBoxAfter)
{
    auto client = start(false);
    QMLiveStateMenu* m = menu(*client);
    // A press on the avatar asks for the profile: the spinner over the menu, touches swallowed.
    tap(*client, 60, 70);
    ASSERT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_WAITING);
    EXPECT_TRUE(m->IsProcess());
    const uint32_t hub = at(sx(240), sy(160));
    EXPECT_GT(static_cast<int>((hub >> 16) & 0xFF), static_cast<int>(hub & 0xFF) + 40) << std::hex << hub;
    // The answer fails: the error box over the dimmed menu; a release closes it.
    m->OnRequestFailure(81, 12);
    client->Update();
    EXPECT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_ERROR);
    EXPECT_EQ(m->GetBoxTitleId(), 22);
    EXPECT_EQ(m->GetBoxTextId(), 138);
    EXPECT_EQ(at(512, 384), rgb(CDemoOnline::kDialog));
    EXPECT_TRUE(near(at(sx(20), sy(170)), (rgb(CDemoOnline::kBackground) >> 1) & 0x7F7F7F, 2));
    tap(*client, 10, 10);
    EXPECT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_MAIN);
    EXPECT_EQ(at(sx(20), sy(170)), rgb(CDemoOnline::kBackground));
}

TEST_F(MenuDrawTest, TheErrorBoxsTitleAndTextAreTallAndStandOutFromTheBox)
{
    auto client = start(false);
    QMLiveStateMenu* m = menu(*client);
    tap(*client, 60, 70);
    m->OnRequestFailure(81, 12);
    client->Update();
    ASSERT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_ERROR);
    // The box's own colour beside the title, and the glyphs of the title ("Error") and of the text's first line.
    const uint32_t box = at(sx(105), sy(92));
    struct SBand
    {
        const char* name;
        int top, bottom; //!< layout rows round the line
    };
    for (const SBand& band : {SBand{"title", 90, 112}, SBand{"text", 160, 190}})
    {
        // The first glyph: the first run of columns holding white pixels (the font's colour); its rows.
        const int x0 = sx(100), w = sx(380) - x0, y0 = sy(band.top), h = sy(band.bottom) - y0;
        const std::vector<uint32_t> pixels = block(x0, y0, w, h);
        auto white = [&](int x, int y) { return near(pixels[static_cast<size_t>(y) * w + x], 0xFFFFFF, 12); };
        int first = -1, last = -1, top = h, bottom = -1;
        for (int x = 0; x < w && (first < 0 || last < 0); ++x)
        {
            bool any = false;
            for (int y = 0; y < h; ++y)
                if (white(x, y))
                {
                    any = true;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            if (any && first < 0)
                first = x;
            else if (!any && first >= 0)
                last = x;
        }
        ASSERT_GE(first, 0) << band.name << ": no text";
        // A capital at least 14 pixels high, white on the box at better than 4.5 : 1.
        EXPECT_GE(bottom - top + 1, 14) << band.name;
        const double ratio = testsupport::contrastRatio(testsupport::relativeLuminance(0xFFFFFF),
                                                        testsupport::relativeLuminance(box));
        EXPECT_GE(ratio, 4.5) << band.name << " on " << std::hex << box;
    }
}

TEST_F(MenuDrawTest, ReputationTapOpensTheDetailAndAPressClosesIt)
{
    auto client = start(false);
    QMLiveStateMenu* m = menu(*client);
    tap(*client, 140, 75);
    ASSERT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_WAITING);
    char reply[] = "";
    m->OnRequestSuccess(67, reply, 0);
    EXPECT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_REPUTATION);
    client->Update();
    // The detail's box over the dimmed menu.
    EXPECT_EQ(at(sx(240), sy(100)), rgb(CDemoOnline::kDialog));
    tap(*client, 10, 10);
    EXPECT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_MAIN);
}

TEST_F(MenuDrawTest, DisconnectionNoticeCoversTheMenuAndAReleaseReturnsToTheLoginForm)
{
    auto client = start(false);
    client->QueueDisconnect(new QMLiveStateDisconnect(client.get(), client->GetCurState()));
    client->Update();
    ASSERT_EQ(client->GetCurState()->State(), 11);
    // The notice over the dimmed menu: its box in the middle, the menu's panel dimmed at the side.
    EXPECT_EQ(at(512, 384), rgb(CDemoOnline::kDialog));
    EXPECT_TRUE(near(at(sx(20), sy(170)), (rgb(CDemoOnline::kBackground) >> 1) & 0x7F7F7F, 2));
    EXPECT_GT(whitePixels(sx(99), sy(150), sx(280), sy(40)), 10);
    tap(*client, 240, 160);
    client->Update();
    EXPECT_EQ(client->GetCurState()->State(), 4);
}

TEST_F(MenuDrawTest, NewMessagesOpenTheNoticeWhoseTapInsideOpensTheMessages)
{
    for (const bool inside : {true, false})
    {
        CQMLive client(nullptr, nullptr, nullptr, 0, nullptr, false);
        client.Update();
        // Counts of function 74: three unread user messages (type 2) and one unread notice (type 1).
        const std::string counts = "f|74|r|s|1^1^1^0|2^5^3^2|4^0^0^0|8^0^0^0|16^0^0^0|32^0^0^0";
        QMLiveState::m_gl_message->ParseReply(counts.c_str(), static_cast<int>(counts.size()));
        ASSERT_EQ(QMLiveStateMenu::GetNewMsgCount(), 4);
        client.PushQMLiveState(new QMLiveStateMenu(&client));
        client.Update();
        auto* m = static_cast<QMLiveStateMenu*>(client.GetCurState());
        ASSERT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_NOTIFY);
        EXPECT_EQ(at(sx(240), sy(100)), rgb(CDemoOnline::kDialog));
        EXPECT_TRUE(near(at(sx(20), sy(170)), (rgb(CDemoOnline::kBackground) >> 1) & 0x7F7F7F, 2));
        // The count's text in the box.
        EXPECT_GT(whitePixels(sx(120), sy(205), sx(240), sy(30)), 10);
        if (inside)
        {
            tap(client, 240, 150);
            EXPECT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_WAITING);
        }
        else
        {
            tap(client, 30, 290);
            EXPECT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_MAIN);
        }
    }
}

TEST_F(MenuDrawTest, TheMinutesRefreshStartsAfterSixtySecondsAcrossTheClocksWrap)
{
    // No web service: the refresh's first request is built and waits.
    WriteConfigWithoutService();
    CVirtualClockScope clock;
    // Thirty seconds before the client's clock wraps (every 65,536 s).
    clock.clock().advance(65536u * 1000u - 30000u);
    auto client = start(false);
    QMLiveStateMenu* m = menu(*client);
    EXPECT_FALSE(m->IsRefreshing());
    clock.clock().advance(60000);
    client->Update();
    EXPECT_FALSE(m->IsRefreshing());
    clock.clock().advance(1);
    client->Update();
    EXPECT_TRUE(m->IsRefreshing());
    EXPECT_EQ(m->GetPhase(), QMLiveStateMenu::PHASE_MAIN);
    // Reputation, message counts, friend count: the chain ends and the next minute starts from here.
    const struct
    {
        qmlive::QMXPlayerWebComponent* component;
        const char* reply;
    } chain[] = {{QMLiveState::m_gl_user, "f|67|r|s|"},
                 {QMLiveState::m_gl_message, "f|74|r|s|"},
                 {QMLiveState::m_gl_userFriend, "f|73|r|s|2"}};
    for (const auto& step : chain)
    {
        EXPECT_TRUE(m->IsRefreshing());
        step.component->ParseReply(step.reply, static_cast<int>(std::strlen(step.reply)));
    }
    EXPECT_FALSE(m->IsRefreshing());
    clock.clock().advance(60000);
    client->Update();
    EXPECT_FALSE(m->IsRefreshing());
}
