// The real garvo4 program with the online client against the stand-in web service and a chat server on the same
// loopback address (both with the accounts alice, bob and cy). The game reads a folder of links to the demo bundle
// with an "oconf.bar" of its own.
#pragma once

#include "online/CQMLive.h"
#include "online/QMLPlatform.h"
#include "tests/app/GameRun.h"
#include "tests/online/CProsodyServer.h"
#include "tests/online/CStandinService.h"
#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

//! A layout point (480 x 320) of the online client in screen pixels.
inline unsigned sx(int x)
{
    return static_cast<unsigned>(x * 1024 / 480);
}
inline unsigned sy(int y)
{
    return static_cast<unsigned>(y * 768 / 320);
}

// The title: a tap anywhere; then the title menu's Online item.
constexpr const char* kToOnline = "8984 down 1 512 600\n"
                                  "9184 up 1 512 600\n"
                                  "10984 down 1 335 497\n"
                                  "11184 up 1 335 497\n";

class OnlineGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("garvo4_online_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "docs");
        std::string error;
        // Links to every file of the bundle but its configuration, which points at this test's service (the link is
        // removed, so that writing the configuration leaves the shared bundle alone).
        ASSERT_TRUE(testsupport::makeDemoBundle(m_dir / "links", {}, &error)) << error;
        std::filesystem::remove(m_dir / "links" / "oconf.bar");
        const std::string why = m_service.start(m_dir.string(), CStandinService::threePlayers());
        ASSERT_TRUE(why.empty()) << why;
        // The sign-in ends with the chat login, on the same address.
        const std::string chat = m_chat.start(m_service.address(), CProsodyServer::threePlayers());
        ASSERT_TRUE(chat.empty()) << chat;
        std::ofstream(m_dir / "links" / "oconf.bar") << m_service.config();
    }

    void TearDown() override
    {
        if (HasFailure())
            std::cout << "--- prosody log ---\n" << m_chat.log() << "--- end of prosody log ---\n";
        m_chat.stop();
        m_service.stop();
        g_qmlSavePath[0] = 0;
        std::filesystem::remove_all(m_dir);
    }

    //! "profile.sav" as the client writes it, with remember-me on, in the game's Documents folder.
    void writeProfile(const char* name, const char* password)
    {
        std::snprintf(g_qmlSavePath, sizeof g_qmlSavePath, "%s/", (m_dir / "docs").c_str());
        ASSERT_EQ(CQMLive::SaveUserInfo(true, name, password, 0), 1);
    }

    //! The game's arguments for a run on the links with the replay (written to a file); screenshots every
    //! `every` frames.
    std::string arguments(const std::string& replay, int every)
    {
        const std::filesystem::path file = m_dir / "visit.replay";
        std::ofstream(file) << replay;
        return "--headless --skip-story-movie --fixed-step 31 --screenshot-every " + std::to_string(every) +
               " --screenshot-dir " + (m_dir / "shots").string() + " --documents " + (m_dir / "docs").string() +
               " --bundle " + (m_dir / "links").string() + " --replay " + file.string();
    }

    //! Runs the game to its end with the replay; screenshots every 10 frames.
    SRun play(const std::string& replay) { return runProgram(arguments(replay, 10)); }

    //! The screenshot of a frame.
    std::filesystem::path shot(int frame) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame + kIntroMovieFrames);
        return m_dir / "shots" / name;
    }

    //! The first screenshot from frame `from` on that passes the check; 0 when none does.
    int firstFrame(int from, int to, bool (*check)(const SImage&))
    {
        for (int frame = from; frame <= to; frame += 10)
        {
            SImage image;
            if (readPng(shot(frame), image) && check(image))
                return frame;
        }
        return 0;
    }

    std::filesystem::path m_dir;
    CStandinService m_service;
    CProsodyServer m_chat;
};
