// The real garvo4 program visits the online client from the title menu against the stand-in web service: an
// automatic login from a saved profile reaches the main menu, a wrong password shows the error box, and back returns
// to the title (a tap on the online client's back item).
#include "tests/app/OnlineGameFixture.h"
#include "tools/content/CDemoOnline.h"

#include <regex>
#include <string>
#include <vector>

namespace
{
using content::CDemoOnline;

//! The main menu: its player panel and two of its buttons.
bool showsMainMenu(const SImage& shot)
{
    return isNear(shot, sx(240), sy(140), CDemoOnline::kDialog) && isNear(shot, sx(256), sy(14), CDemoOnline::kButton) &&
           isNear(shot, sx(404), sy(100), CDemoOnline::kButton);
}

//! The error box over the dimmed login form.
bool showsErrorBox(const SImage& shot)
{
    const uint32_t dimmed = (CDemoOnline::kBackground >> 1) & 0x7F7F7F;
    return isNear(shot, 512, 384, CDemoOnline::kDialog) && isNear(shot, 5, 5, dimmed, 3);
}

//! The title menu: the frame strip in its key colour and the corner picture.
bool showsTitleMenu(const SImage& shot)
{
    return isNear(shot, 512, 211, 0xFFC87828u) && isNear(shot, 1000, 60, 0xFF30A0A0u);
}

//! The function numbers of the request texts in the stand-in's log, in order.
std::vector<int> functions(const std::string& log)
{
    std::vector<int> out;
    static const std::regex line("f\\|(\\d+)\\|");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        out.push_back(std::stoi((*it)[1]));
    return out;
}

class OnlineVisitTest : public OnlineGameTest
{
};
} // namespace

TEST_F(OnlineVisitTest, AutomaticLoginReachesTheMainMenuAndBackLogsOutToTheTitle)
{
    writeProfile("alice", "secret");
    const SRun run = play(std::string(kToOnline) + "21984 down 1 70 660\n22184 up 1 70 660\n27984 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The title menu before the visit, the main menu during it (an account without avatar), the title after it.
    const int before = firstFrame(130, 150, showsTitleMenu);
    EXPECT_GT(before, 0);
    const int menu = firstFrame(160, 320, showsMainMenu);
    ASSERT_GT(menu, 0) << run.output;
    const int after = firstFrame(340, 440, showsTitleMenu);
    EXPECT_GT(after, 0);
    EXPECT_EQ(firstFrame(after, 440, showsMainMenu), 0);
    // The sign-in chain, then the logout of back.
    EXPECT_EQ(functions(m_service.log()), (std::vector<int>{15, 99, 73, 74, 86, 81, 88, 17})) << m_service.log();
}

TEST_F(OnlineVisitTest, WrongPasswordShowsTheErrorBoxAndSendsNothingMore)
{
    writeProfile("alice", "wrong");
    // The box closes on a release; back on the login form ends the visit.
    const SRun run = play(std::string(kToOnline) + "15984 down 1 512 100\n16184 up 1 512 100\n"
                                                   "21984 down 1 70 660\n22184 up 1 70 660\n27984 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const int box = firstFrame(160, 230, showsErrorBox);
    ASSERT_GT(box, 0) << run.output;
    EXPECT_EQ(firstFrame(160, 320, showsMainMenu), 0);
    EXPECT_GT(firstFrame(340, 440, showsTitleMenu), 0);
    EXPECT_EQ(functions(m_service.log()), (std::vector<int>{15})) << m_service.log();
}

TEST_F(OnlineVisitTest, ALoginTypedThroughTextInputReachesTheMainMenu)
{
    // No saved profile: the user name field, typed text and Return; the password field the same; then Log in.
    const SRun run =
        play(std::string(kToOnline) + "13984 down 1 512 283\n14184 up 1 512 283\n"
                                      "14984 text ali\n15084 text ce\n15484 key Return down\n15584 key Return up\n"
                                      "16484 down 1 512 420\n16684 up 1 512 420\n"
                                      "17484 text secret\n17984 key Return down\n18084 key Return up\n"
                                      "18984 down 1 544 674\n19184 up 1 544 674\n"
                                      "26984 down 1 70 660\n27184 up 1 70 660\n31984 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(firstFrame(300, 420, showsMainMenu), 0) << run.output;
    EXPECT_GT(firstFrame(450, 510, showsTitleMenu), 0);
    const std::string log = m_service.log();
    EXPECT_EQ(log.rfind("f|15|i|1042|u|alice|p|secret|", 0), 0u) << log;
    EXPECT_EQ(functions(log), (std::vector<int>{15, 99, 73, 74, 86, 81, 88, 17})) << log;
}
