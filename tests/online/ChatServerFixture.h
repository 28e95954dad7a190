// A test with the stand-in web service and a chat server (prosody) on the same loopback address, the client's
// "oconf.bar" pointing at both. Test suites built on it carry "Prosody" in their names (CTest label prosody).
#pragma once

#include "tests/CLoopbackServer.h"
#include "tests/online/CProsodyServer.h"
#include "tests/online/CStandinService.h"
#include "tests/online/OnlineFixture.h"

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
        const std::string folder = documents().parent_path().string();
        const std::string standin = m_standin.start(folder, CStandinService::threePlayers());
        ASSERT_EQ(standin, "");
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar") << m_standin.config();
        const std::string chat = m_prosody.start(m_standin.address(), CProsodyServer::threePlayers());
        ASSERT_EQ(chat, "");
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cout << "--- prosody log ---\n" << m_prosody.log() << "--- end of prosody log ---\n";
        m_prosody.stop();
        m_standin.stop();
        OnlineFolderTest::TearDown();
    }

    CStandinService m_standin;
    CProsodyServer m_prosody;
};
