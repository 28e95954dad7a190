// Replay scripts: the line grammar, the errors with file and line, and delivery through the real input handler on
// the loop's clock.
#include "platform/CInput.h"
#include "platform/CReplayScript.h"
#include "platform/CSurface.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

using namespace platform;

namespace
{
struct SReplayRecorder : IEventListener
{
    std::vector<std::vector<STouch>> touches;
    std::vector<double> readings;
    int quits = 0;
    void onTouches(const std::vector<STouch>& t) override { touches.push_back(t); }
    void onAcceleration(double x, double y, double z) override { readings.insert(readings.end(), {x, y, z}); }
    void onOrientationChanged(int) override {}
    void onActiveChanged(bool) override {}
    void onQuit() override { ++quits; }
};
} // namespace

TEST(CReplayScriptTest, ParsesEveryKindOfLineAndSkipsCommentsAndBlanks)
{
    const std::string text = "# title to stage\n"
                             "\n"
                             "100 down 3 200 100\r\n"
                             "  130   move 3 210 100\n"
                             "130 up 3 210 100\n"
                             "200 key Left down\n"
                             "260 key Left up\n"
                             "900 quit\n";
    std::vector<SReplayEvent> events;
    std::string error;
    ASSERT_TRUE(CReplayScript::parse(text, "t.replay", events, error)) << error;
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, SReplayEvent::Down);
    EXPECT_EQ(events[0].ms, 100u);
    EXPECT_EQ(events[0].id, 3);
    EXPECT_EQ(events[0].x, 200);
    EXPECT_EQ(events[0].y, 100);
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].kind, SReplayEvent::Move);
    EXPECT_EQ(events[2].kind, SReplayEvent::Up);
    EXPECT_EQ(events[3].kind, SReplayEvent::Key);
    EXPECT_EQ(events[3].key, SDLK_LEFT);
    EXPECT_TRUE(events[3].keyDown);
    EXPECT_FALSE(events[4].keyDown);
    EXPECT_EQ(events[5].kind, SReplayEvent::Quit);
    EXPECT_EQ(events[5].ms, 900u);
}

TEST(CReplayScriptTest, FormattedEventsParseBackToTheSameEvents)
{
    const std::string text = "100 down 3 200 100\n"
                             "130 move 3 1023 767\n"
                             "130 up 3 0 0\n"
                             "200 key Left down\n"
                             "260 key Return up\n"
                             "300 text  two  blanks \n"
                             "900 quit\n";
    std::vector<SReplayEvent> events;
    std::string error;
    ASSERT_TRUE(CReplayScript::parse(text, "t.replay", events, error)) << error;
    std::string written;
    for (const SReplayEvent& e : events)
        written += CReplayScript::format(e) + "\n";
    EXPECT_EQ(written, text);
    std::vector<SReplayEvent> again;
    ASSERT_TRUE(CReplayScript::parse(written, "again.replay", again, error)) << error;
    ASSERT_EQ(again.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(again[i].ms, events[i].ms);
        EXPECT_EQ(again[i].kind, events[i].kind);
        EXPECT_EQ(again[i].id, events[i].id);
        EXPECT_EQ(again[i].x, events[i].x);
        EXPECT_EQ(again[i].y, events[i].y);
        EXPECT_EQ(again[i].key, events[i].key);
        EXPECT_EQ(again[i].keyDown, events[i].keyDown);
        EXPECT_EQ(again[i].text, events[i].text);
    }
}

TEST(CReplayScriptTest, BadLinesNameTheFileAndLine)
{
    struct SCase
    {
        const char* text;
        const char* error;
    };
    const SCase cases[] = {
        {"100 down 1 5 5\n50 up 1 5 5\n", "f:2: time goes back"},
        {"x down 1 5 5\n", "f:1: bad time"},
        {"-5 quit\n", "f:1: bad time"},
        {"10 down 1 1024 5\n", "f:1: position outside"},
        {"10 down 1 5 768\n", "f:1: position outside"},
        {"10 down 1 5\n", "f:1: down needs ID X Y"},
        {"10 down -1 5 5\n", "f:1: bad finger id"},
        {"10 key Nosuchkey down\n", "f:1: unknown key"},
        {"10 key Left sideways\n", "f:1: key needs NAME down|up"},
        {"# fine\n10 jump\n", "f:2: unknown event"},
        {"10 quit now\n", "f:1: quit takes nothing"},
        {"10\n", "f:1: missing event"},
        {"99999999999 quit\n", "f:1: bad time"},
        {"10 text\n", "f:1: text needs TEXT"},
        {"10 text \n", "f:1: text needs TEXT"},
        {"10 text 0123456789012345678901234567890X\n", "f:1: text longer than 31 bytes"},
        {"10 text a\tb\n", "f:1: text is not printable UTF-8"},
        {"10 text \xC3\n", "f:1: text is not printable UTF-8"},
    };
    for (const SCase& c : cases)
    {
        std::vector<SReplayEvent> events;
        std::string error;
        EXPECT_FALSE(CReplayScript::parse(c.text, "f", events, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
        EXPECT_TRUE(events.empty());
    }
}

TEST(CReplayScriptTest, EventsReachTheInputHandlerWhenTheirTimeComes)
{
    std::vector<SReplayEvent> events;
    std::string error;
    ASSERT_TRUE(CReplayScript::parse("100 down 7 200 100\n100 move 7 200 110\n250 up 7 200 110\n"
                                     "300 key Right down\n400 quit\n",
                                     "r", events, error));
    CReplayScript script(std::move(events));
    CSurface surface; // not opened: the orientation is all the input needs
    SReplayRecorder recorder;
    CInput input(surface, recorder);

    script.deliver(99, input);
    EXPECT_TRUE(recorder.touches.empty());
    script.deliver(100, input);
    ASSERT_EQ(recorder.touches.size(), 2u);
    EXPECT_EQ(recorder.touches[0][0].phase, ETouchPhase::Began);
    // The picture's pixel (200, 100) is the portrait view point (768 - 100, 200), as a mouse click there gives.
    EXPECT_NEAR(recorder.touches[0][0].location.x, 668.f, 0.01f);
    EXPECT_NEAR(recorder.touches[0][0].location.y, 200.f, 0.01f);
    EXPECT_EQ(recorder.touches[1][0].phase, ETouchPhase::Moved);
    script.deliver(260, input);
    ASSERT_EQ(recorder.touches.size(), 3u);
    EXPECT_EQ(recorder.touches[2][0].phase, ETouchPhase::Ended);
    EXPECT_TRUE(input.touches().empty());
    script.deliver(399, input);
    input.sampleAccelerometer();
    ASSERT_GE(recorder.readings.size(), 3u); // the held arrow key tilts
    EXPECT_EQ(recorder.quits, 0);
    EXPECT_FALSE(script.finished());
    script.deliver(400, input);
    EXPECT_EQ(recorder.quits, 1);
    EXPECT_TRUE(script.finished());
}

TEST(CReplayScriptTest, TextLinesBecomeTextInputEventsKeepingTheirBlanks)
{
    std::vector<SReplayEvent> events;
    std::string error;
    ASSERT_TRUE(CReplayScript::parse("10 text alice\n  20   text  two words \n30 text caf\xC3\xA9\n"
                                     "40 text 0123456789012345678901234567890\n",
                                     "t", events, error))
        << error;
    ASSERT_EQ(events.size(), 4u);
    const char* const expected[] = {"alice", " two words ", "caf\xC3\xA9", "0123456789012345678901234567890"};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(events[i].kind, SReplayEvent::Text);
        EXPECT_EQ(events[i].text, expected[i]);
        const SDL_Event sdl = CReplayScript::toSdlEvent(events[i]);
        EXPECT_EQ(sdl.type, static_cast<uint32_t>(SDL_TEXTINPUT));
        EXPECT_STREQ(sdl.text.text, expected[i]);
    }
}

TEST(CReplayScriptTest, MissingFileIsAnError)
{
    std::vector<SReplayEvent> events;
    std::string error;
    EXPECT_FALSE(CReplayScript::load("/nonexistent/garvo4.replay", events, error));
    EXPECT_NE(error.find("/nonexistent/garvo4.replay"), std::string::npos);
}

namespace
{
//! A fresh folder of the test's own under the temporary folder.
std::filesystem::path replayScriptTestFolder()
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("garvo4_replay_load_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "a-folder.replay");
    return dir;
}
} // namespace

TEST(CReplayScriptTest, LoadReadsAFileAndRefusesAFolderOrAMissingFileNamingThePath)
{
    const std::filesystem::path dir = replayScriptTestFolder();
    const std::string file = (dir / "walk.replay").string();
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("10 down 1 5 5\n20 up 1 5 5\n30 quit\n", out);
    std::fclose(out);

    std::vector<SReplayEvent> events;
    std::string error;
    ASSERT_TRUE(CReplayScript::load(file, events, error)) << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].kind, SReplayEvent::Quit);

    for (const std::string& path : {(dir / "a-folder.replay").string(), (dir / "missing.replay").string()})
    {
        events.clear();
        error.clear();
        EXPECT_FALSE(CReplayScript::load(path, events, error)) << path;
        EXPECT_EQ(error, "cannot read the replay file " + path);
        EXPECT_TRUE(events.empty());
    }
    std::filesystem::remove_all(dir);
}
