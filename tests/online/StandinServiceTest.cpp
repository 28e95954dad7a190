#include "online/CQMLive.h"
#include "online/QMLiveState.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerObserver.h"
#include "online/QMXPlayerUser.h"
#include "tests/CLoopbackServer.h"
#include "tests/online/CProsodyServer.h"
#include "tests/online/CStandinService.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineNetworkSupport.h"
#include "tools/content/CQmlPackWriter.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class StandinServiceTest : public OnlineFolderTest
{
protected:
    void SetUp() override
    {
        OnlineFolderTest::SetUp();
        if (!CLoopbackServer::privilegedPortsAllowed())
            GTEST_SKIP() << "this process may not listen on port 80";
    }
    // An empty string from start means success. The output streams are temporaries, so both files
    // are flushed and closed when their statements end, before a client can look for them.
    void startService(const std::string& scenario = "")
    {
        const std::string error = m_service.start(documents().string(), scenario);
        ASSERT_EQ(error, "");
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar") << m_service.config();
        const std::vector<uint8_t> pack = content::CQmlPackWriter(0).build();
        std::ofstream(std::string(g_qmlResourcePath) + "qml_res.pak", std::ios::binary)
            .write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
    }
    // GoogleTest calls this even after SetUp skipped or failed, when m_live is still null and
    // neither server was started. The client goes first so that it is not left talking to stopped
    // servers, and the chat log is printed before the chat server stops.
    void TearDown() override
    {
        m_live.reset();
        if (HasFailure())
            std::cout << "--- prosody log ---\n" << m_chat.log() << "--- end of prosody log ---\n";
        m_chat.stop();
        m_service.stop();
        OnlineFolderTest::TearDown();
    }
    // Stores the credentials as a remembered profile, from which the new CQMLive signs in by
    // itself. The ASSERT macros leave just this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with a null m_live.
    void login(const char* user, const char* password)
    {
        // The sign-in chain ends with the chat login.
        ASSERT_EQ(m_chat.start(m_service.address(), {{"alice", "secret"}, {"bob", "pw"}}), "");
        // Zeroed buffers and a copy limit of 15 keep the last byte as terminator, since strncpy
        // adds none when the text fills its limit.
        char name[16] = {}, pw[16] = {};
        std::strncpy(name, user, 15);
        std::strncpy(pw, password, 15);
        ASSERT_EQ(CQMLive::SaveUserInfo(true, name, pw, 0), 1);
        m_live = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, m_token, false);
        m_live->Update();
    }
    int topState() { return m_live->GetCurState() ? m_live->GetCurState()->State() : 0; }
    // The cast is unchecked: it relies on slot 1 holding the login state.
    QMLiveStateLogin* loginScreen() { return static_cast<QMLiveStateLogin*>(m_live->GetStateSlot(1)); }
    //! The function numbers of the logged request texts, in order.
    std::vector<int> loggedFunctions()
    {
        std::vector<int> out;
        std::istringstream lines(m_service.log());
        std::string line;
        // Two characters are skipped, then atoi reads digits up to the first other character, so
        // the number has to begin at the third character of a line.
        while (std::getline(lines, line))
            out.push_back(std::atoi(line.c_str() + 2));
        return out;
    }
    bool frames(const std::function<bool()>& done)
    {
        return stepUntil([this] { m_live->Update(); }, done);
    }

    // Declared first, so the virtual clock is in place before the other members are built and
    // outlives them.
    CVirtualClockScope m_clock;
    CStandinService m_service;
    char m_token[128] = {};
    std::unique_ptr<CQMLive> m_live;
    CProsodyServer m_chat;
};

} // namespace

TEST_F(StandinServiceTest, AutoLoginReachesTheMainMenuAndBackLogsOut)
{
    startService();
    ASSERT_NO_FATAL_FAILURE(login("alice", "secret"));
    ASSERT_TRUE(frames([this] { return topState() == 3; })) << "sub-state " << loginScreen()->GetSubState();
    // The order matters as well as the set: 15 is the sign-in itself, and the others follow once
    // it has succeeded.
    EXPECT_EQ(loggedFunctions(), (std::vector<int>{15, 99, 73, 74, 86, 81, 88}));
    m_live->GetCurState()->OnMenuItemClicked(0);
    bool done = false;
    // Update answers true when the client has finished, so the step keeps its result for the
    // condition to test. The logout request, 17, must be the last one logged by then.
    ASSERT_TRUE(stepUntil([&] { done = m_live->Update(); }, [&] { return done; }));
    EXPECT_EQ(loggedFunctions().back(), 17);
}

TEST_F(StandinServiceTest, WrongPasswordShowsTheServersError)
{
    startService();
    ASSERT_NO_FATAL_FAILURE(login("alice", "wrong"));
    ASSERT_TRUE(frames([this] { return loginScreen()->GetSubState() == QMLiveStateLogin::OSS_MESSAGEBOX; }));
    EXPECT_EQ(loginScreen()->GetErrorCode(), 49);
    EXPECT_EQ(loginScreen()->GetBoxTextId(), 144);
    // Further updates prove that the client stays at the message box: no retry of 15 and no later
    // request appears in the log.
    for (int i = 0; i < 10; ++i)
        m_live->Update();
    EXPECT_EQ(loggedFunctions(), (std::vector<int>{15}));
}

TEST_F(StandinServiceTest, AvatarOfTheServiceIsDownloadedAsPng)
{
    startService(R"({"accounts": [{"name": "bob", "password": "pw", "uid": "9", "number": 9, "email": "b@x",
                    "country": "FR", "avatar": "s4", "stamp": "2010-06-21 10:00:00"}]})");
    ASSERT_NO_FATAL_FAILURE(login("bob", "pw"));
    ASSERT_TRUE(frames([this] { return topState() == 3; })) << "sub-state " << loginScreen()->GetSubState();
    // An account with an avatar adds request 101 between 81 and 88, compared with the plain
    // sign-in.
    EXPECT_EQ(loggedFunctions(), (std::vector<int>{15, 99, 73, 74, 86, 81, 101, 88}));
    ASSERT_NE(g_pAvatarImage, nullptr);
    EXPECT_EQ(g_pAvatarImage->compare(0, 4, "\x89PNG"), 0);
    // The cached file is named after the avatar and its stamp, with the colons of the time turned
    // into '@': 10:00:00 becomes 10@00@00.
    EXPECT_TRUE(docExists("s4-2010-06-21 10@00@00.png"));
}

// Each case attaches one fault to function 99 and expects exactly one callback. A large or slow
// reply still succeeds, a malformed or broken one ends as "network", and an error number from the
// service arrives as "failure" with that number.
TEST_F(StandinServiceTest, FaultsOfTheServiceReachTheComponentAsTheyShould)
{
    const struct
    {
        const char* fault;
        const char* call;
    } cases[] = {
        {R"({"bytes": 102400})", "success 99 xxxxxxxxxxxxxxxxxxxx"},
        {R"({"byte_every_ms": 1})", "success 99 Welcome to the stand-in service."},
        {R"({"no_content_length": true})", "network"},
        {R"({"nul": true})", "network"},
        {R"({"more_than_announced": true})", "network"},
        {R"({"no_grammar": true})", "network"},
        {R"({"close": true})", "network"},
        {R"({"error": 1005})", "failure 99 1005"},
    };
    for (const auto& c : cases)
    {
        // The service of the first case takes each next one's fault from a reset.
        const std::string scenario = std::string(R"({"faults": {"99": )") + c.fault + "}}";
        if (m_service.running())
            ASSERT_EQ(m_service.reset(scenario), "") << c.fault;
        else
            ASSERT_NO_FATAL_FAILURE(startService(scenario));
        // The observer is declared before the user object, so it is destroyed after it. Fresh
        // objects per case keep an earlier outcome out of the next one.
        CObserverCalls log;
        qmlive::QMXPlayerUser user;
        user.RegisterObserver(&log);
        user.SetUID("77");
        user.sendGetAttention();
        ASSERT_TRUE(stepUntil([&] { user.Update(); }, [&] { return !user.IsBusy(); })) << c.fault;
        ASSERT_EQ(log.calls.size(), 1u) << c.fault;
        // The expected text is a prefix, so the first case needs just the start of its long reply;
        // the length check below covers the rest.
        EXPECT_EQ(log.calls[0].substr(0, std::strlen(c.call)), c.call) << c.fault;
        // Matches the first case alone: "byte_every_ms" does not contain "bytes".
        if (std::strstr(c.fault, "bytes"))
        {
            EXPECT_EQ(log.lastLength, 102400 - 9);
        }
    }
}

TEST_F(StandinServiceTest, OverWideFieldsAreCut)
{
    startService(R"({"faults": {"81": {"wide": true}}})");
    CObserverCalls log;
    qmlive::QMXPlayerUser user;
    user.RegisterObserver(&log);
    user.SetUID("77");
    user.sendGetUserInfo(nullptr);
    ASSERT_TRUE(stepUntil([&] { user.Update(); }, [&] { return !user.IsBusy(); }));
    ASSERT_EQ(log.calls.size(), 1u);
    // The over-wide first field took the place of "un"; every text read stays within its width.
    EXPECT_LE(std::strlen(user.getUserName()), 15u);
    // Both limits are text lengths without the terminator.
    EXPECT_LE(std::strlen(user.getEmail()), 127u);
}

TEST_F(StandinServiceTest, SilentServiceTimesOutAt18001Milliseconds)
{
    startService(R"({"faults": {"99": {"silent": true}}})");
    CObserverCalls log;
    qmlive::QMXPlayerUser user;
    user.RegisterObserver(&log);
    user.SetUID("77");
    user.sendGetAttention();
    // The clock may move only after the request has reached the service, or the wait would not be
    // one for a reply.
    ASSERT_TRUE(stepUntil([&] { user.Update(); }, [&] { return !m_service.log().empty(); }));
    // Exactly 18000 ms is still within the limit, so nothing is reported. One more millisecond
    // makes 18001 and brings the timeout.
    m_clock.clock().advance(18000);
    user.Update();
    EXPECT_TRUE(log.calls.empty());
    m_clock.clock().advance(1);
    user.Update();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"timeout 99"}));
}

TEST_F(StandinServiceTest, RequestsTheServiceCannotReadAreRefused)
{
    // The service has to start first, because startService writes its own oconf.bar, which is then
    // replaced here.
    startService();
    // The client's GET from a component whose host is another name than the service's address.
    std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar")
        << "QGI: 7\nXPlayerURL: http://" << m_service.address() << "/x.php\nXPPHPVerNo: 1\n";
    CObserverCalls log;
    qmlive::QMXPlayerUser user;
    user.RegisterObserver(&log);
    user.sendGetAttention();
    ASSERT_TRUE(stepUntil([&] { user.Update(); }, [&] { return !user.IsBusy(); }));
    // Game id 7 is not the service's: a 400 reply without body, which is no reply text.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"network"}));
    // A refused request leaves no trace in the service's log.
    EXPECT_EQ(m_service.log(), "");
}
