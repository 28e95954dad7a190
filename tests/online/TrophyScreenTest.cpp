// The trophy screen against the stand-in web service: its fetch chain one request at a time, the cover flow and the
// trophy grid under touches, pictures from the local files on a later visit, and the game-icon reply reader.
#include "online/CGLImage.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateTrophy.h"
#include "tests/online/SocialScreensTest.h"

namespace
{
const char* const kFiveGames = R"({
  "games": [["11", "Alpha", 10], ["12", "Beta", 20], ["13", "Gamma", 30], ["14", "Delta", 40],
            ["15", "Epsilon", 50]],
  "game_trophies": {
    "11": [[101, "A1", "d", 5, "x"], [102, "A2", "d", 5, "x"], [103, "A3", "d", 5, "x"], [104, "A4", "d", 5, "x"],
           [105, "A5", "d", 5, "x"], [106, "A6", "d", 5, "x"], [107, "A7", "d", 5, "x"], [108, "A8", "d", 5, "x"],
           [109, "A9", "d", 5, "x"]],
    "12": [[201, "B1", "d", 5, "x"], [202, "B2", "d", 5, "x"], [203, "B3", "d", 5, "x"], [204, "B4", "d", 5, "x"],
           [205, "B5", "d", 5, "x"], [206, "B6", "d", 5, "x"], [207, "B7", "d", 5, "x"], [208, "B8", "d", 5, "x"]],
    "13": [[301, "C1", "d", 5, "x"], [302, "C2", "d", 5, "x"]],
    "14": [[401, "D1", "d", 5, "x"], [402, "D2", "d", 5, "x"]],
    "15": [[501, "E1", "d", 5, "x"], [502, "E2", "d", 5, "x"]]},
  "user_trophies": {"alice": {"11": [101, 105], "12": [201], "14": [401]}}
  %FAULTS%
})";

std::string trophyScenario(const std::string& faults = "")
{
    std::string s = kFiveGames;
    s.replace(s.find("%FAULTS%"), 8, faults.empty() ? "" : ", \"faults\": " + faults);
    return s;
}

class TrophyScreenTest : public SocialScreensTest
{
protected:
    void openTrophies()
    {
        top<QMLiveState>()->OnMenuItemClicked(1024);
        ASSERT_TRUE(frames([this] { return topState() == 9; }));
    }
    QMLiveStateTrophy* trophies() { return top<QMLiveStateTrophy>(); }
    //! A sideways drag of dx layout units across the covers.
    void dragCovers(int dx)
    {
        const int x = dx < 0 ? 460 : 20;
        stroke(x, 150, {{x + dx, 150}});
    }
};

std::vector<int> repeat(int function, int times)
{
    return std::vector<int>(static_cast<size_t>(times), function);
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
} // namespace

TEST_F(TrophyScreenTest, FiveCoversFetchOneRequestAtATimeAndFollowTheFinger)
{
    CQMLive::BindTrophyAccount(1234);
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(trophyScenario()));
    ASSERT_NO_FATAL_FAILURE(openTrophies());
    settle();
    // Icons of the five games, the player's trophies per game, every game's trophies, then the held trophies' icons.
    ASSERT_EQ(functions(), join({{63}, repeat(90, 5), repeat(87, 5), repeat(86, 5), repeat(84, 4)}));
    EXPECT_EQ(requestsOf(87)[0], "|p|11|n|alice|");
    EXPECT_EQ(requestsOf(86)[4], "|p|15|");
    EXPECT_EQ(requestsOf(84), (std::vector<std::string>{"|t|101|", "|t|105|", "|t|201|", "|t|401|"}));
    QMLiveStateTrophy* screen = trophies();
    ASSERT_EQ(screen->GetGameCount(), 5);
    for (int g = 0; g < 5; ++g)
        EXPECT_NE(screen->GetPlayerGame(g).icon, nullptr) << g;
    EXPECT_EQ(screen->GetPlayerGame(0).trophyCount, 2);
    EXPECT_EQ(screen->GetFullList(0).trophyCount, 9);
    EXPECT_NE(screen->GetPlayerGame(0).trophies[1].icon, nullptr);
    EXPECT_EQ(screen->GetPlayerGame(2).trophyCount, 0);
    EXPECT_TRUE(docExists("game-13.png"));
    EXPECT_TRUE(docExists("trophy-401.png"));

    // Covers rest on multiples of 120 between -240 and 240: games 3, 1, 0, 2, 4 in front.
    const struct
    {
        int dx;
        int position;
        int game;
    } drags[] = {{-61, -120, 1}, {-59, -120, 1}, {-130, -240, 3}, {-200, -240, 3}, {400, 120, 2},
                 {300, 240, 4},  {-60, 240, 4},  {-180, 120, 2},  {-120, 0, 0}};
    for (const auto& d : drags)
    {
        dragCovers(d.dx);
        EXPECT_EQ(screen->GetCoverPosition(), d.position) << "drag " << d.dx;
        EXPECT_EQ(screen->GetCurrentGame(), d.game) << "drag " << d.dx;
    }
    EXPECT_EQ(topState(), 9);
}

TEST_F(TrophyScreenTest, TheGridSelectsOnTapsAndScrollsOnlyPastTwoRows)
{
    CQMLive::BindTrophyAccount(1234);
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(trophyScenario()));
    ASSERT_NO_FATAL_FAILURE(openTrophies());
    settle();
    QMLiveStateTrophy* screen = trophies();
    ASSERT_EQ(screen->GetCurrentGame(), 0);
    EXPECT_EQ(screen->GetSelectedTrophy(0), 0);

    // Game 0 has 9 trophies: three rows, a scroll range of 0 to -74.
    const struct
    {
        const char* what;
        int x, y;
        std::vector<std::pair<int, int>> path;
        int selected;
        int scroll;
    } steps[] = {
        {"tap on the second trophy", 170, 140, {}, 1, 0},
        {"tap moved two units", 100, 140, {{102, 142}}, 0, 0},
        {"touch moved three units", 250, 140, {{250, 143}}, 0, 0},
        {"tap outside the grid", 420, 140, {}, -1, 0},
        {"grid dragged up past its end", 200, 270, {{200, 230}, {200, 170}}, -1, -74},
        {"tap on the scrolled grid", 100, 140, {}, 4, -74},
        {"grid dragged down past its start", 200, 140, {{200, 200}, {200, 270}}, 4, 0},
    };
    for (const auto& s : steps)
    {
        stroke(s.x, s.y, s.path);
        EXPECT_EQ(screen->GetSelectedTrophy(0), s.selected) << s.what;
        EXPECT_EQ(screen->GetGridScroll(0), s.scroll) << s.what;
    }
    EXPECT_EQ(screen->GetPageLines(0), 3);

    // Game 1 has 8 trophies: two rows, no scrolling.
    dragCovers(-100);
    ASSERT_EQ(screen->GetCurrentGame(), 1);
    EXPECT_EQ(screen->GetPageLines(1), 2);
    stroke(200, 270, {{200, 230}, {200, 170}});
    EXPECT_EQ(screen->GetGridScroll(1), 0);
}

TEST_F(TrophyScreenTest, ASecondVisitTakesThePicturesFromTheLocalFiles)
{
    CQMLive::BindTrophyAccount(1234);
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(trophyScenario()));
    ASSERT_NO_FATAL_FAILURE(openTrophies());
    settle();
    const size_t first = functions().size();

    // Back through the bottom bar's back button.
    const qmlive::_TouchRect back = trophies()->GetStateMenu()->GetItem(0)->GetRect();
    ASSERT_GT(back.w, 0);
    ASSERT_GT(back.h, 0);
    press(back.x + back.w / 2, back.y + back.h / 2);
    ASSERT_TRUE(frames([this] { return topState() == 3; }));
    ASSERT_NO_FATAL_FAILURE(openTrophies());
    QMLiveStateTrophy* screen = trophies();
    frame();
    for (int g = 0; g < 5; ++g)
        EXPECT_NE(screen->GetPlayerGame(g).icon, nullptr) << "game icon " << g << " on the first frame";
    settle();
    // The main menu refreshes itself on its return (its own requests interleave as the answers come); the second
    // visit starts with its game-list request and asks for no picture (90, 84).
    std::vector<int> second = functionsSince(first);
    second.erase(second.begin(), std::find(second.begin(), second.end(), 63));
    second.erase(std::remove_if(second.begin(), second.end(),
                                [](int f) { return f != 63 && f != 84 && f != 86 && f != 87 && f != 90; }),
                 second.end());
    ASSERT_EQ(second, join({{63}, repeat(87, 5), repeat(86, 5)}));
    EXPECT_NE(screen->GetPlayerGame(3).trophies[0].icon, nullptr);
}

TEST_F(TrophyScreenTest, FailuresOfTheChain)
{
    const struct
    {
        const char* faults;
        std::vector<int> requests;
        int heldInGame0;
        bool iconOfGame0;
    } cases[] = {
        // A failed player's list stops the fetching for good.
        {R"({"87": {"error": 5}})", join({{63}, repeat(90, 5), {87}}), 0, true},
        // Failed icons are skipped and the chain goes on.
        {R"({"90": {"error": 5}, "84": {"error": 5}})",
         join({{63}, repeat(90, 5), repeat(87, 5), repeat(86, 5), repeat(84, 4)}), 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.faults);
        for (const auto& entry : std::filesystem::directory_iterator(documents()))
            if (entry.path().extension() == ".png")
                std::filesystem::remove(entry.path());
        CQMLive::BindTrophyAccount(1234);
        ASSERT_NO_FATAL_FAILURE(startLoggedIn(trophyScenario(c.faults)));
        ASSERT_NO_FATAL_FAILURE(openTrophies());
        settle();
        EXPECT_EQ(functions(), c.requests);
        EXPECT_EQ(trophies()->GetPlayerGame(0).trophyCount, c.heldInGame0);
        EXPECT_EQ(trophies()->GetPlayerGame(0).icon != nullptr, c.iconOfGame0);
        EXPECT_EQ(topState(), 9);
    }
}

TEST(TrophyReplyTest, TheGameIconPictureLiesWithinTheReply)
{
    const struct
    {
        const char* reply;
        bool found;
        int count;
    } cases[] = {
        {"d|QUJD|t|png", true, 4},
        {"d|QUJD|t|png|n|7", true, 8},           // more fields than the formula knows: still within the reply
        {"d|QUJD|t|averyverylongtype", true, 4}, // field 3 over nine characters is measured, not cut
        {"d||t|png", false, 0},
        {"d|", false, 0},
        {"", false, 0},
        {"|||||||||", true, 4},
        {"d|Q|", false, 0}, // shorter than the separators claim
    };
    for (const auto& c : cases)
    {
        int start = 0;
        int count = 0;
        const int length = static_cast<int>(std::strlen(c.reply));
        EXPECT_EQ(QMLiveStateTrophy::GameIconRange(c.reply, length, start, count), c.found) << c.reply;
        if (c.found)
        {
            EXPECT_EQ(start, 2);
            EXPECT_EQ(count, c.count) << c.reply;
            EXPECT_LE(start + count, length);
        }
    }
}

TEST(TrophyReplyTest, RestPositionsRoundHalvesAwayFromZeroWithinTheGames)
{
    const struct
    {
        int position;
        int games;
        int rest;
    } cases[] = {{59, 5, 0},      {60, 5, 120}, {-60, 5, -120}, {-59, 5, 0}, {400, 5, 240},
                 {-400, 5, -240}, {100, 0, 0},  {-100, 1, 0},   {130, 2, 0}, {-130, 2, -120}};
    for (const auto& c : cases)
        EXPECT_EQ(QMLiveStateTrophy::RestPosition(c.position, c.games), c.rest) << c.position << " " << c.games;
    EXPECT_EQ(QMLiveStateTrophy::GameAtCover(0), 0);
    EXPECT_EQ(QMLiveStateTrophy::GameAtCover(1), 2);
    EXPECT_EQ(QMLiveStateTrophy::GameAtCover(-1), 1);
    EXPECT_EQ(QMLiveStateTrophy::GameAtCover(-2), 3);
}

TEST(TrophyReplyTest, GameNamesAreCutAt63BytesOnACharacterBoundary)
{
    const std::string ascii(127, 'g');
    // 62 ASCII bytes, then a two-byte character across byte 63.
    const std::string straddling = std::string(62, 'a') + "\xC3\xA9" + "tail";
    const struct
    {
        std::string name;
        size_t kept;
    } cases[] = {{"Garvo4", 6}, {ascii, 63}, {straddling, 62}, {std::string(63, 'x'), 63}, {"", 0}};
    for (const auto& c : cases)
    {
        QMLiveGameInfo game;
        game.SetName(c.name.c_str());
        EXPECT_EQ(std::strlen(game.name), c.kept) << c.name;
        EXPECT_EQ(std::string(game.name), c.name.substr(0, c.kept));
    }
    QMLiveGameInfo none;
    none.SetName(nullptr);
    EXPECT_STREQ(none.name, "");
}
