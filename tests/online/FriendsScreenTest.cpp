// The friends screen against the stand-in web service: the list with its avatars, a friend's page, the comparison
// chain of games and trophies, playing together, and avatar downloads that fail.
#include "online/CGLImage.h"
#include "online/CQMLiveMessageBox.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateChat.h"
#include "online/QMLiveStateFriends.h"
#include "tests/online/SocialScreensTest.h"

namespace
{
//! bob (online, avatar c7, three common-game candidates) and carol (state 4: cannot be opened).
std::string friendsScenario(
    const std::string& bobGames = R"([["12", "Beta", 25], ["13", "Gamma", 35], ["14", "Delta", 45]])",
    const std::string& faults = "")
{
    // Both parameters are spliced in as raw JSON, so they must be valid JSON themselves; empty
    // faults become "{}" for that reason. With the default games, alice has 11, 12, 13 and bob 12,
    // 13, 14, which leaves 12 and 13 in common. In game 12 alice holds trophy 201 and bob 202 and
    // 203, nobody 204; in game 13 bob alone holds 302.
    return R"({
  "accounts": [
    {"name": "alice", "password": "secret", "uid": "77", "number": 1234, "email": "alice@example.test",
     "country": "DE", "avatar": "", "stamp": ""},
    {"name": "bob", "password": "pw", "uid": "78", "number": 1235, "email": "bob@example.test",
     "country": "FR", "avatar": "c7", "stamp": ""}],
  "friends": [["", "bob", "FR", "2.5,1,3", 120, 2, "", 0, "EN", "c7", ""],
              ["", "carol", "DE", "4,0,0", 50, 4, "Garvo4", 0, "DE", "", ""]],
  "games": [["11", "Alpha", 10], ["12", "Beta", 20], ["13", "Gamma", 30]],
  "user_games": {"bob": )" +
           bobGames + R"(},
  "game_trophies": {"12": [[201, "B1", "d", 5, "x"], [202, "B2", "d", 5, "x"], [203, "B3", "d", 5, "x"],
                           [204, "B4", "d", 5, "x"]],
                    "13": [[301, "C1", "d", 5, "x"], [302, "C2", "d", 5, "x"]]},
  "user_trophies": {"alice": {"12": [201]}, "bob": {"12": [202, 203], "13": [302]}},
  "faults": )" +
           (faults.empty() ? "{}" : faults) + "}";
}

// The tests go the same way: log in with a scenario, open the list, let the traffic settle, then
// open bob's page. The helpers assert fatally, which leaves just the helper, so callers wrap them
// in ASSERT_NO_FATAL_FAILURE to stop the test as well.
class FriendsScreenTest : public SocialScreensTest
{
protected:
    // Goes through the menu item of the state on top and runs frames until the friends screen,
    // state 2, has replaced it there. The pointer is fetched after that wait, since before it the
    // top state is still another type.
    void openFriends()
    {
        top<QMLiveState>()->OnMenuItemClicked(1029);
        ASSERT_TRUE(frames([this] { return topState() == 2; }));
        m_screen = top<QMLiveStateFriends>();
    }
    //! A tap on a detail-page item, through the touch input.
    void pressItem(int id)
    {
        // The tap aims at the item's centre as the menu reports it now, so it follows an item that
        // has been moved.
        const qmlive::_TouchRect r = m_screen->GetDetailMenu()->GetItemById(id)->GetRect();
        press(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Needs the list to be showing with bob in its first row. Rows start at y = 58 and are 50
    // high, so 80 falls into row 0 and 118, used for carol, into row 1.
    void openBob()
    {
        stroke(200, 80);
        ASSERT_EQ(m_screen->GetSubState(), 2);
        ASSERT_EQ(m_screen->GetDetailFriend(), 0);
    }

    // Borrowed from the client's states and set anew by openFriends(); it must not be used before
    // that call or after a new login without it.
    QMLiveStateFriends* m_screen = nullptr;
};
} // namespace

TEST_F(FriendsScreenTest, TheListShowsDownloadedAvatarsAndOpensOnlyReachableFriends)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(friendsScenario()));
    ASSERT_NO_FATAL_FAILURE(openFriends());
    settle();
    // One request for two friends: carol's avatar field is empty, so there is nothing to ask for.
    EXPECT_EQ(requestsOf(101), (std::vector<std::string>{"|d|c7|"}));
    ASSERT_NE(m_screen->GetAvatar(0), nullptr);
    EXPECT_FALSE(m_screen->GetAvatar(0)->IsNull());
    ASSERT_NE(m_screen->GetAvatar(1), nullptr);
    EXPECT_TRUE(m_screen->GetAvatar(1)->IsNull()) << "a friend without avatar gets the default one";
    EXPECT_TRUE(docExists("c7.png"));
    // The stand-in's avatar of c7 is one colour: (154 * 67, 154 * 151, 154 * 31) mod 256.
    EXPECT_EQ(at(100 * 1024 / 480 + 49, 63 * 768 / 320 + 49), 0x4ED6A6u);

    // carol (state 4) stays closed; bob opens.
    stroke(200, 58 + 50 + 10);
    // Sub-state 1 is the list and 2 the friend's page, so staying at 1 shows that the tap on carol
    // was ignored.
    EXPECT_EQ(m_screen->GetSubState(), 1);
    ASSERT_NO_FATAL_FAILURE(openBob());
    // The friend's page shows the avatar at (22, 15) in 97 x 97.
    EXPECT_EQ(at(22 * 1024 / 480 + 103, 15 * 768 / 320 + 103), 0x4ED6A6u);
    const qmlive::_TouchRect back = m_screen->GetStateMenu()->GetItem(0)->GetRect();
    press(back.x + back.w / 2, back.y + back.h / 2);
    EXPECT_EQ(m_screen->GetSubState(), 1);
}

TEST_F(FriendsScreenTest, ComparisonChainOfGamesTrophiesAndIcons)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(friendsScenario()));
    ASSERT_NO_FATAL_FAILURE(openFriends());
    settle();
    ASSERT_NO_FATAL_FAILURE(openBob());
    // Marks where the comparison's traffic begins. The same count is used below to cut the request
    // texts, which works because both logs hold one entry per request.
    const size_t before = functions().size();
    pressItem(1540);
    settle();
    ASSERT_EQ(m_screen->GetSubState(), 6);
    std::vector<std::string> sent = texts();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    // The order is fixed: alice's games, bob's games, then for each common game alice's and bob's
    // trophies, then function 86 and function 90 per game. Games 11 and 14 belong to one player
    // alone and so do not appear.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "f|63|i|1042|u|77|d|0|l|0|",
                        "f|63|i|1042|u|77|d|0|l|0|n|bob|",
                        "f|87|i|1042|u|77|p|12|n|alice|",
                        "f|87|i|1042|u|77|p|12|n|bob|",
                        "f|87|i|1042|u|77|p|13|n|alice|",
                        "f|87|i|1042|u|77|p|13|n|bob|",
                        "f|86|i|1042|u|77|p|12|",
                        "f|86|i|1042|u|77|p|13|",
                        "f|90|i|1042|u|77|p|12|",
                        "f|90|i|1042|u|77|p|13|",
                    }));
    // Records 0 and 1 are read below, so a wrong count has to end the test first.
    ASSERT_EQ(m_screen->GetCommonCount(), 2);
    EXPECT_EQ(m_screen->GetList(QMLiveStateFriends::kCommonGameList).count, 2);
    // The shared number counts trophies that at least one of the two holds, not those both hold:
    // in game 12 alice's 201 and bob's 202 and 203 make 3 of 4, though they have none in common.
    // In game 13 bob's 302 makes 1 of 2.
    const struct
    {
        int gameId;
        int total;
        int shared;
        int own;
        int theirs;
    } games[] = {{12, 4, 3, 1, 2}, {13, 2, 1, 0, 1}};
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(m_screen->GetCommonRecord(i).gameId, games[i].gameId);
        EXPECT_EQ(m_screen->GetGameTotal(i), games[i].total);
        EXPECT_EQ(m_screen->GetSharedCount(i), games[i].shared);
        EXPECT_EQ(m_screen->GetOwnGame(games[i].gameId)->trophyCount, games[i].own);
        EXPECT_EQ(m_screen->GetFriendGame(games[i].gameId)->trophyCount, games[i].theirs);
        EXPECT_NE(m_screen->GetCommonRecord(i).icon, nullptr);
    }
    EXPECT_STREQ(m_screen->GetCommonRecord(0).name, "Beta");

    // The first common game's page loads the icons of the trophies either player holds.
    stroke(200, 164 + 13);
    ASSERT_EQ(m_screen->GetSubState(), 7);
    settle();
    // Trophy 204 is held by neither player, so no icon is requested for it.
    EXPECT_EQ(requestsOf(84), (std::vector<std::string>{"|t|201|", "|t|202|", "|t|203|"}));
    EXPECT_EQ(m_screen->GetList(QMLiveStateFriends::kTrophyList).count, 3);
    EXPECT_NE(m_screen->GetCommonRecord(0).trophies[2].icon, nullptr);
    // Three icons were loaded for four trophies, so the last entry stays without one.
    EXPECT_EQ(m_screen->GetCommonRecord(0).trophies[3].icon, nullptr);

    // The item's rectangle is read once and serves both steps back, from the trophy page (7) to
    // the games (6) and from there to the friend's page (2).
    const qmlive::_TouchRect back = m_screen->GetStateMenu()->GetItem(0)->GetRect();
    press(back.x + back.w / 2, back.y + back.h / 2);
    EXPECT_EQ(m_screen->GetSubState(), 6);
    press(back.x + back.w / 2, back.y + back.h / 2);
    EXPECT_EQ(m_screen->GetSubState(), 2);

    // A second comparison asks only for the friend's list; the icons come from the local files.
    const size_t second = functions().size();
    pressItem(1540);
    settle();
    // Seven requests instead of ten: alice's own game list is kept from the first time, and both
    // icon requests (90) fall away.
    EXPECT_EQ(functionsSince(second), (std::vector<int>{63, 87, 87, 87, 87, 86, 86}));
    EXPECT_EQ(m_screen->GetSubState(), 6);
    EXPECT_NE(m_screen->GetCommonRecord(1).icon, nullptr);
}

TEST_F(FriendsScreenTest, AComparisonWithoutCommonGamesShowsAnEmptyList)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(friendsScenario(R"([["99", "Other", 5]])")));
    ASSERT_NO_FATAL_FAILURE(openFriends());
    settle();
    ASSERT_NO_FATAL_FAILURE(openBob());
    const size_t before = functions().size();
    pressItem(1540);
    settle();
    // Both game lists are fetched, and with game 99 unknown to alice the chain ends there: no
    // trophy or icon requests follow.
    EXPECT_EQ(functionsSince(before), (std::vector<int>{63, 63}));
    EXPECT_EQ(m_screen->GetSubState(), 6);
    EXPECT_EQ(m_screen->GetCommonCount(), 0);
    EXPECT_EQ(m_screen->GetList(QMLiveStateFriends::kCommonGameList).count, 0);
    // Taps in the empty list do nothing.
    stroke(200, 164 + 13);
    EXPECT_EQ(m_screen->GetSubState(), 6);
}

TEST_F(FriendsScreenTest, PlayingTogetherLogsOutAndEndsTheClient)
{
    // The second case lets the service answer function 17 with an error. The client has to end all
    // the same, after the same two requests.
    const struct
    {
        const char* faults;
        int mode;
    } cases[] = {{"", 1}, {R"({"17": {"error": 5}})", 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.faults);
        ASSERT_NO_FATAL_FAILURE(startLoggedIn(friendsScenario(R"([])", c.faults)));
        ASSERT_NO_FATAL_FAILURE(openFriends());
        settle();
        ASSERT_NO_FATAL_FAILURE(openBob());
        pressItem(1537);
        ASSERT_EQ(m_screen->GetSubState(), 8);
        // The two buttons lie side by side; their centres are (157, 190) for mode 1 and (323, 190)
        // for mode 3.
        const qmlive::_TouchRect mode =
            c.mode == 1 ? qmlive::_TouchRect{78, 172, 158, 37} : qmlive::_TouchRect{244, 172, 158, 37};
        const size_t before = functions().size();
        press(mode.x + mode.w / 2, mode.y + mode.h / 2);
        ASSERT_TRUE(frames([this] { return m_done; }));
        // The screen is read after the client reported its end, so it has to outlive that moment.
        EXPECT_EQ(m_screen->GetPlayMode(), c.mode);
        EXPECT_EQ(functionsSince(before), (std::vector<int>{61, 17}));
    }
}

TEST_F(FriendsScreenTest, ChatWithAnOnlineFriendOpensTheChatScreen)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(friendsScenario()));
    ASSERT_NO_FATAL_FAILURE(openFriends());
    settle();
    ASSERT_NO_FATAL_FAILURE(openBob());
    // bob is online (state 2): after the refresh a room and the chat screen over the friend's page, no message.
    const size_t before = functions().size();
    pressItem(1538);
    ASSERT_TRUE(frames([this] { return topState() == 6; }));
    // The refresh of the friend list (61) has to come first, because it tells whether the friend
    // is still online. What follows it is left open here.
    EXPECT_EQ(functionsSince(before).at(0), 61);
    EXPECT_TRUE(requestsOf(77).empty());
    // The friends screen keeps its place beneath the chat screen, still on bob's page.
    EXPECT_EQ(m_screen->GetSubState(), 2);
}

TEST_F(FriendsScreenTest, ChatWithAnOfflineFriendSendsTheInvitationAsAMessage)
{
    std::string offline = friendsScenario();
    // Changes bob's state from 2 to 1 in the JSON text. The pattern is 7 characters long and must
    // match the scenario's spacing exactly; if it is not found, replace() throws.
    offline.replace(offline.find("120, 2,"), 7, "120, 1,");
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(offline));
    ASSERT_NO_FATAL_FAILURE(openFriends());
    settle();
    ASSERT_NO_FATAL_FAILURE(openBob());
    pressItem(1538);
    settle();
    EXPECT_EQ(m_screen->GetSubState(), 2);
    const std::vector<std::string> messages = requestsOf(77);
    // The first message is read next, so an empty list has to end the test here.
    ASSERT_EQ(messages.size(), 1u);
    // Type 2, the Base64 of texts 168 and 161 ("S168", "S161"), to bob.
    EXPECT_EQ(messages[0], "|t|2|l|UzE2OA==|o|UzE2MQ==|n|bob|");
}

TEST_F(FriendsScreenTest, FailedAvatarDownloads)
{
    // A refused download leaves the default picture and the list goes on; a time-out asks again.
    const struct
    {
        const char* faults;
        bool empty;
        size_t requests;
    } cases[] = {{R"({"101": {"error": 5}})", true, 1}, {R"({"101": {"silent": true}})", false, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.faults);
        // Both cases start without a local picture, so that the avatar has to be requested and the
        // counts below hold.
        std::filesystem::remove(documents() / "c7.png");
        ASSERT_NO_FATAL_FAILURE(startLoggedIn(friendsScenario(R"([])", c.faults)));
        ASSERT_NO_FATAL_FAILURE(openFriends());
        if (!c.empty)
        {
            // A request without an answer stays pending, so the wait is for the first request 101
            // to arrive. Moving the clock by 18001 passes the client's time limit, and the second
            // request follows.
            settleSilent(101, 1);
            m_clock.clock().advance(18001);
            settleSilent(101, 2);
            // Null means that no picture has been settled on yet. After a refusal there is an
            // image object instead, whose IsNull() is true.
            EXPECT_EQ(m_screen->GetAvatar(0), nullptr);
        }
        else
        {
            settle();
            ASSERT_NE(m_screen->GetAvatar(0), nullptr);
            EXPECT_TRUE(m_screen->GetAvatar(0)->IsNull());
            // The error box over the list.
            EXPECT_EQ(m_screen->GetSubState(), 9);
            // Dialog coordinates are in 480 x 320 and the pixels in 1024 x 768, so (110, 95) is
            // probed at (234, 228). The mask drops the alpha byte, which the probe does not carry.
            EXPECT_EQ(at(110 * 1024 / 480, 95 * 768 / 320), content::CDemoOnline::kDialog & 0xFFFFFFu);
        }
        // The count is per case: the first case's request must not show up in the second one's 2.
        EXPECT_EQ(requestsOf(101).size(), c.requests);
    }
}

TEST_F(FriendsScreenTest, RatingAndDeletingActOnTheShownFriend)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(friendsScenario()));
    ASSERT_NO_FATAL_FAILURE(openFriends());
    settle();
    ASSERT_NO_FATAL_FAILURE(openBob());
    // The reputation area asks for the friend's reputation and opens the rating dialog.
    stroke(200, 70);
    settle();
    ASSERT_EQ(m_screen->GetSubState(), 5);
    EXPECT_EQ(requestsOf(67), (std::vector<std::string>{"|n|bob|"}));
    // Good, released on the button: rated 5; the notice's dismissal refreshes the list and returns to the page.
    stroke(152 + 29, 136 + 29);
    settle();
    ASSERT_EQ(m_screen->GetSubState(), 9);
    EXPECT_STREQ(m_screen->GetMessageBox()->GetText(), text(200));
    EXPECT_EQ(requestsOf(68), (std::vector<std::string>{"|n|bob|r|5|"}));
    const size_t beforeDismissal = functions().size();
    // The middle of the 480 x 320 screen, where the notice takes its dismissing tap.
    stroke(240, 160);
    settle();
    EXPECT_EQ(functionsSince(beforeDismissal), (std::vector<int>{61}));
    EXPECT_EQ(m_screen->GetSubState(), 2);
    // A press that slides off the button rates nothing; a touch outside the dialog closes it.
    stroke(200, 70);
    settle();
    ASSERT_EQ(m_screen->GetSubState(), 5);
    // The press starts on the Good button and is released at (240, 160). The release point
    // decides, so the count of rating requests stays at the 1 from before.
    stroke(152 + 29, 136 + 29, {{240, 160}});
    EXPECT_EQ(requestsOf(68).size(), 1u);
    stroke(20, 20);
    EXPECT_EQ(m_screen->GetSubState(), 2);

    // Delete asks first; accepting deletes bob and the refreshed list opens.
    pressItem(1536);
    ASSERT_EQ(m_screen->GetSubState(), 4);
    EXPECT_STREQ(m_screen->GetMessageBox()->GetText(), text(37));
    press(276 + 31, 167 + 22);
    settle();
    EXPECT_EQ(requestsOf(60), (std::vector<std::string>{"|n|bob|"}));
    EXPECT_EQ(m_screen->GetSubState(), 1);
    // Of the two friends carol is left, which shows that the list was fetched again after the
    // deletion.
    EXPECT_EQ(m_screen->GetList(QMLiveStateFriends::kFriendList).count, 1);
}

TEST_F(FriendsScreenTest, AnEmptyListAndTheHiddenPlayItem)
{
    std::string empty = friendsScenario();
    // Gives the scenario an empty friends array and moves the old entries under a key called
    // "unused", which keeps the JSON well formed without cutting the array out. The pattern is 12
    // characters long.
    empty.replace(empty.find("\"friends\": ["), 12, "\"friends\": [], \"unused\": [");
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(empty));
    // Set after the login, when the client exists, and before the friends screen opens, so that
    // its detail menu is laid out with the flag off.
    m_live->SetInviteToPlay(false);
    ASSERT_NO_FATAL_FAILURE(openFriends());
    settle();
    EXPECT_EQ(m_screen->GetList(QMLiveStateFriends::kFriendList).count, 0);
    // The place where the first row would be; without a friend there the list must stay open.
    stroke(200, 80);
    EXPECT_EQ(m_screen->GetSubState(), 1);
    EXPECT_TRUE(requestsOf(101).empty());
    // Without the invite-to-play flag the chat item takes the middle.
    EXPECT_FALSE(m_screen->GetDetailMenu()->GetItemById(1537)->IsVisible());
    EXPECT_EQ(m_screen->GetDetailMenu()->GetItemById(1538)->GetRect().x, 191);
}
