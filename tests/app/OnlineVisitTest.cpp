// The real garvo4 program visits the online client from the title menu against the stand-in web service: an
// automatic login from a saved profile reaches the main menu, a wrong password shows the error box, and back returns
// to the title. The game reads a folder of links to the demo bundle with an "oconf.bar" of its own.
#include "online/CQMLive.h"
#include "online/QMLPlatform.h"
#include "tests/app/GameRun.h"
#include "tests/online/CProsodyServer.h"
#include "tests/online/CStandinService.h"
#include "tools/content/CDemoBundle.h"
#include "tools/content/CDemoOnline.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using content::CDemoOnline;

//! Whether a screenshot pixel (0xRRGGBBAA) is within a few steps of a colour (0xAARRGGBB).
bool near(const SImage& image, unsigned x, unsigned y, uint32_t argb, int tolerance = 8)
{
    const uint32_t p = image.pixel(x, y);
    const int d[3] = {int(p >> 24) - int((argb >> 16) & 0xFF), int((p >> 16) & 0xFF) - int((argb >> 8) & 0xFF),
                      int((p >> 8) & 0xFF) - int(argb & 0xFF)};
    for (int c : d)
        if (c < -tolerance || c > tolerance)
            return false;
    return true;
}

//! A layout point (480 x 320) of the online client in screen pixels.
unsigned sx(int x)
{
    return static_cast<unsigned>(x * 1024 / 480);
}
unsigned sy(int y)
{
    return static_cast<unsigned>(y * 768 / 320);
}

//! The main menu: its player panel and two of its buttons.
bool showsMainMenu(const SImage& shot)
{
    return near(shot, sx(240), sy(140), CDemoOnline::kDialog) && near(shot, sx(256), sy(14), CDemoOnline::kButton) &&
           near(shot, sx(404), sy(100), CDemoOnline::kButton);
}

//! The error box over the dimmed login form.
bool showsErrorBox(const SImage& shot)
{
    const uint32_t dimmed = (CDemoOnline::kBackground >> 1) & 0x7F7F7F;
    return near(shot, 512, 384, CDemoOnline::kDialog) && near(shot, 5, 5, dimmed, 3);
}

//! The title menu: the frame strip in its key colour and the corner picture.
bool showsTitleMenu(const SImage& shot)
{
    return near(shot, 512, 211, 0xFFC87828u) && near(shot, 1000, 60, 0xFF30A0A0u);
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

class OnlineVisitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("garvo4_online_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "docs");
        std::string error;
        ASSERT_TRUE(content::CDemoBundle::build((m_dir / "bundle").string(), nullptr, &error)) << error;
        // Links to every file of the bundle but its configuration, which points at this test's service.
        fs::create_directories(m_dir / "links");
        for (const auto& entry : fs::directory_iterator(m_dir / "bundle"))
            if (entry.path().filename() != "oconf.bar")
                fs::create_symlink(entry.path(), m_dir / "links" / entry.path().filename());
        const std::string why = m_service.start(m_dir.string());
        ASSERT_TRUE(why.empty()) << why;
        // The sign-in ends with the chat login, on the same address.
        const std::string chat = m_chat.start(m_service.address(), {{"alice", "secret"}});
        ASSERT_TRUE(chat.empty()) << chat;
        std::ofstream(m_dir / "links" / "oconf.bar") << m_service.config();
    }

    void TearDown() override
    {
        m_chat.stop();
        m_service.stop();
        g_qmlSavePath[0] = 0;
        fs::remove_all(m_dir);
    }

    //! "profile.sav" as the client writes it, with remember-me on, in the game's Documents folder.
    void writeProfile(const char* name, const char* password)
    {
        std::snprintf(g_qmlSavePath, sizeof g_qmlSavePath, "%s/", (m_dir / "docs").c_str());
        ASSERT_EQ(CQMLive::SaveUserInfo(true, name, password, 0), 1);
    }

    //! Runs the game on the links with a replay; screenshots every 10 frames.
    SRun play(const std::string& replay)
    {
        const fs::path file = m_dir / "visit.replay";
        std::ofstream(file) << replay;
        return runProgram("--headless --fixed-step 31 --screenshot-every 10 --screenshot-dir " +
                          (m_dir / "shots").string() + " --documents " + (m_dir / "docs").string() + " --bundle " +
                          (m_dir / "links").string() + " --replay " + file.string());
    }

    //! The first screenshot from frame `from` on that passes the check; 0 when none does.
    int firstFrame(int from, int to, bool (*check)(const SImage&))
    {
        for (int frame = from; frame <= to; frame += 10)
        {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%06d.png", frame);
            SImage shot;
            if (readPng(m_dir / "shots" / name, shot) && check(shot))
                return frame;
        }
        return 0;
    }

    fs::path m_dir;
    CStandinService m_service;
    CProsodyServer m_chat;
};

// The title: a tap anywhere; the title menu's Online item; later a tap on the online client's back item.
const char* const kVisit = "7000 down 1 512 600\n"
                           "7200 up 1 512 600\n"
                           "9000 down 1 335 497\n"
                           "9200 up 1 335 497\n";
} // namespace

TEST_F(OnlineVisitTest, AutomaticLoginReachesTheMainMenuAndBackLogsOutToTheTitle)
{
    writeProfile("alice", "secret");
    const SRun run = play(std::string(kVisit) + "20000 down 1 70 660\n20200 up 1 70 660\n26000 quit\n");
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
    const SRun run = play(std::string(kVisit) + "14000 down 1 512 100\n14200 up 1 512 100\n"
                                                "20000 down 1 70 660\n20200 up 1 70 660\n26000 quit\n");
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
        play(std::string(kVisit) + "12000 down 1 512 283\n12200 up 1 512 283\n"
                                   "13000 text ali\n13100 text ce\n13500 key Return down\n13600 key Return up\n"
                                   "14500 down 1 512 420\n14700 up 1 512 420\n"
                                   "15500 text secret\n16000 key Return down\n16100 key Return up\n"
                                   "17000 down 1 544 674\n17200 up 1 544 674\n"
                                   "25000 down 1 70 660\n25200 up 1 70 660\n30000 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(firstFrame(300, 420, showsMainMenu), 0) << run.output;
    EXPECT_GT(firstFrame(450, 510, showsTitleMenu), 0);
    const std::string log = m_service.log();
    EXPECT_EQ(log.rfind("f|15|i|1042|u|alice|p|secret|", 0), 0u) << log;
    EXPECT_EQ(functions(log), (std::vector<int>{15, 99, 73, 74, 86, 81, 88, 17})) << log;
}
