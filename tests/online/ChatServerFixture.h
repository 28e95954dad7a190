// A test with the stand-in web service and a chat server (prosody) on the same loopback address, the client's
// "oconf.bar" pointing at both. Test suites built on it carry "Prosody" in their names (CTest label prosody).
#pragma once

#include "tests/CLoopbackServer.h"
#include "tests/online/CProsodyServer.h"
#include "tests/online/CStandinService.h"
#include "tests/online/OnlineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

class ChatServerTest : public OnlineFolderTest
{
protected:
    void SetUp() override
    {
        OnlineFolderTest::SetUp();
        if (!CLoopbackServer::privilegedPortsAllowed())
            GTEST_SKIP() << "this process may not listen on port 80";
        // The stand-in runs for the whole suite, reset for each test; the chat server is each test's own, its rosters
        // and rooms fresh.
        if (s_standin.running())
        {
            ASSERT_EQ(s_standin.reset(CStandinService::threePlayers()), "");
        }
        else
        {
            char pattern[] = "/tmp/garvo_chat_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            s_folder = pattern;
            ASSERT_EQ(s_standin.start(s_folder, CStandinService::threePlayers()), "");
        }
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar") << s_standin.config();
        const std::string chat = m_prosody.start(s_standin.address(), CProsodyServer::threePlayers());
        ASSERT_EQ(chat, "");
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cout << "--- prosody log ---\n" << m_prosody.log() << "--- end of prosody log ---\n";
        m_prosody.stop();
        OnlineFolderTest::TearDown();
    }
    static void TearDownTestSuite()
    {
        s_standin.stop();
        if (!s_folder.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(s_folder, ec);
            s_folder.clear();
        }
    }

    static inline CStandinService s_standin;
    static inline std::string s_folder;
    CProsodyServer m_prosody;
};
