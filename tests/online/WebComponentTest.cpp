#include "online/CIPhoneSocket.h"
#include "online/QMXPlayerConfig.h"
#include "online/QMXPlayerHttp.h"
#include "online/QMXPlayerObserver.h"
#include "online/QMXPlayerWebComponent.h"
#include "online/SSEncDec.h"
#include "tests/CLoopbackServer.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineNetworkSupport.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using qmlive::QMXPlayerWebComponent;

namespace
{

class WebComponentTest : public OnlineFolderTest
{
protected:
    void SetUp() override
    {
        OnlineFolderTest::SetUp();
        qmlive::CIPhoneSocket::Startup();
        if (!CLoopbackServer::privilegedPortsAllowed())
            GTEST_SKIP() << "this process may not listen on port 80";
        ASSERT_TRUE(m_server.startOnPort80()) << "cannot listen on port 80 of any 127.0.0.N (needs root)";
        writeConfig("QGI: 1042\nXPlayerURL: http://" + m_server.address() +
                    "/xplayer/v2/index.php\nXPPHPVerNo: 1.0.3\nGameVer:1.0.0\n");
    }
    void TearDown() override
    {
        m_component.reset();
        m_server.stop();
        OnlineFolderTest::TearDown();
    }
    void writeConfig(const std::string& text)
    {
        std::ofstream out(std::string(g_qmlResourcePath) + "oconf.bar", std::ios::binary | std::ios::trunc);
        out << text;
    }
    QMXPlayerWebComponent& component()
    {
        if (!m_component)
        {
            m_component = std::make_unique<QMXPlayerWebComponent>();
            m_component->RegisterObserver(&m_log);
        }
        return *m_component;
    }
    bool finish()
    {
        return stepUntil([&] { component().Update(); }, [&] { return !component().IsBusy(); });
    }
    std::string send(const char* text, const std::string& reply)
    {
        m_server.setReply(CLoopbackServer::ok(reply));
        // Room for the "|" the sender may add.
        std::vector<char> buffer(text, text + std::strlen(text));
        buffer.resize(buffer.size() + 2, '\0');
        component().SendByGet(buffer.data());
        EXPECT_TRUE(finish());
        return m_log.calls.empty() ? std::string() : m_log.calls.back();
    }
    static std::string encoded(const std::string& text)
    {
        std::unique_ptr<char[]> blob(qmlive::SSEncDec_String2Blob(text.c_str()));
        return blob.get();
    }

    CVirtualClockScope m_clock;
    CLoopbackServer m_server;
    CObserverCalls m_log;
    std::unique_ptr<QMXPlayerWebComponent> m_component;
};
} // namespace

TEST_F(WebComponentTest, GetRequestIsWrittenByteForByte)
{
    EXPECT_EQ(send("f|15|i|1042|u|alice|p|pw", "f|15|r|s|u|7|t|99|"), "success 15 u|7|t|99|");
    ASSERT_EQ(m_server.requests().size(), 1u);
    const std::string url = "http://" + m_server.address() + "/xplayer/v2/index.php";
    EXPECT_EQ(m_server.requests()[0], "GET " + url + "?b=" + encoded("f|15|i|1042|u|alice|p|pw|") +
                                          "&v=1.0.3 HTTP/1.1\r\nHost: " + m_server.address() + "\r\n\r\n");
    // A text that already ends in "|" goes out as it is.
    send("f|99|i|1042|u|7|", "f|99|r|s|");
    EXPECT_NE(m_server.requests()[1].find("?b=" + encoded("f|99|i|1042|u|7|") + "&v="), std::string::npos);
}

TEST_F(WebComponentTest, PostRequestCarriesTheTextUnchanged)
{
    m_server.setReply(CLoopbackServer::ok("f|80|r|s|"));
    char text[] = "f|80|i|1042|u|7|d|abc";
    component().SendByPost(text);
    ASSERT_TRUE(finish());
    const std::string body = "b=" + encoded("f|80|i|1042|u|7|d|abc") + "&v=1.0.3";
    ASSERT_EQ(m_server.requests().size(), 1u);
    EXPECT_EQ(m_server.requests()[0], "POST http://" + m_server.address() +
                                          "/xplayer/v2/index.php HTTP/1.1\r\nHost: " + m_server.address() +
                                          "\r\nContent-type: application/x-www-form-urlencoded\r\nContent-length: " +
                                          std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"success 80 "}));
}

TEST_F(WebComponentTest, ReplyStatusBecomesOneCallback)
{
    const struct
    {
        const char* reply;
        const char* call; // "" for none
    } cases[] = {
        {"f|74|r|s|a^b|c", "success 74 a^b|c"},
        {"g|74|r|s|x", "success 574 x"},
        {"f|15|r|e|48|u|alice2", "failure 15 48"},
        {"f|15|r|e|", "failure 15 0"},
        {"f|74|r|q|", ""},
        {"h|74|r|s|", "network"},
        {"f|74|x|s|", "network"},
        {"", "network"},
    };
    for (const auto& c : cases)
    {
        m_log.calls.clear();
        send("f|74|i|1042|u|7|", c.reply);
        EXPECT_EQ(m_log.calls.size(), std::string(c.call).empty() ? 0u : 1u) << c.reply;
        if (!m_log.calls.empty())
        {
            EXPECT_EQ(m_log.calls.back(), c.call) << c.reply;
        }
        EXPECT_FALSE(component().IsBusy());
    }
}

TEST_F(WebComponentTest, TokensAreCutAt255Characters)
{
    const std::string wide(400, 'w');
    m_server.setReply(CLoopbackServer::ok("f|74|r|s|" + wide + "|5"));
    char text[] = "f|74|i|1042|u|7|";
    component().SendByGet(text);
    ASSERT_TRUE(finish());
    char token[QMXPlayerWebComponent::kTokenSize];
    // The payload cursor still stands after "s"; reading on takes the wide token cut and then the next one.
    component().GetNextResponseToken(token);
    EXPECT_EQ(std::string(token), std::string(255, 'w'));
    EXPECT_EQ(component().GetNextResponseIntToken(), 5);
}

TEST_F(WebComponentTest, SilentServerTimesOutAfter18000MillisecondsAlsoAcrossTheClockWrap)
{
    CLoopbackServer::SReply silent;
    silent.silent = true;
    m_server.setReply(silent);
    // From the clock's start, and from two seconds before the millisecond clock wraps.
    for (unsigned start : {0u, 65536u * 1000u - 2000u})
    {
        m_log.calls.clear();
        const unsigned wrap = 65536u * 1000u;
        m_clock.clock().advance((start + wrap - m_clock.clock().nowMs() % wrap) % wrap);
        const size_t before = m_server.requests().size();
        char text[] = "f|73|i|1042|u|7|";
        component().SendByGet(text);
        ASSERT_TRUE(stepUntil([&] { component().Update(); }, [&] { return m_server.requests().size() > before; }));
        m_clock.clock().advance(18000);
        component().Update();
        EXPECT_TRUE(m_log.calls.empty()) << start;
        EXPECT_TRUE(component().IsBusy()) << start;
        m_clock.clock().advance(1);
        component().Update();
        EXPECT_EQ(m_log.calls, (std::vector<std::string>{"timeout 73"})) << start;
        EXPECT_FALSE(component().IsBusy()) << start;
        EXPECT_EQ(component().GetFunctionID(), -1) << start;
    }
}

TEST_F(WebComponentTest, ClosedConnectionIsANetworkError)
{
    CLoopbackServer::SReply early;
    early.chunks.push_back("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nf|74|r|s|");
    m_server.setReply(early);
    char text[] = "f|74|i|1042|u|7|";
    component().SendByGet(text);
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"network"}));
}

TEST_F(WebComponentTest, OverlongGetFailsAtOnceWithNothingSent)
{
    std::string text = "f|80|i|1042|u|7|d|" + std::string(900, 'x') + "|";
    component().SendByGet(&text[0]);
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"failure 80 -100"}));
    EXPECT_FALSE(component().IsBusy());
    component().Update();
    EXPECT_EQ(m_server.connections(), 0);
}

TEST_F(WebComponentTest, WithoutAUrlTheNextUpdateReportsANetworkError)
{
    writeConfig("QGI: 1042\n");
    char text[] = "f|15|i|1042|u|alice|";
    component().SendByGet(text);
    EXPECT_TRUE(m_log.calls.empty());
    component().Update();
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"network"}));
    EXPECT_FALSE(component().IsBusy());
}

TEST_F(WebComponentTest, CancelledRequestGivesNoCallback)
{
    CLoopbackServer::SReply silent;
    silent.silent = true;
    m_server.setReply(silent);
    char text[] = "f|73|i|1042|u|7|";
    component().SendByGet(text);
    component().Update();
    component().Cancel();
    m_clock.clock().advance(20000);
    component().Update();
    EXPECT_TRUE(m_log.calls.empty());
}

TEST(OnlineConfigTest, LinesKeysAndValues)
{
    qmlive::QMXPlayerConfig config;
    config.parse("QGI:77\r\nXPlayerURL: http://example.test/a/b/c.php\r\nXPPHPVerNo: 2.0  \r\n XPPHPVerNo : 9\r\n"
                 "ChatServer: chat.example\r\nChatDomian: d\r\nChatRoomDomian: conference.d\r\n\r\nQGI: 5\r\n");
    EXPECT_EQ(config.m_gameId, 77);
    EXPECT_EQ(config.m_url, "http://example.test/a/b/c.php");
    EXPECT_EQ(config.m_host, "example.test");
    EXPECT_EQ(config.m_path, "/a/b/c.php");
    EXPECT_EQ(config.m_version, "2.0  ");
    EXPECT_FALSE(config.m_hasGameVersion);
    EXPECT_EQ(config.m_chatServer, "chat.example");
    EXPECT_EQ(config.m_chatRoomDomain, "conference.d");

    qmlive::QMXPlayerConfig secondEmpty;
    secondEmpty.parse("QGI: 3\n\nGameVer: 1\n");
    EXPECT_EQ(secondEmpty.m_gameId, 3);
    EXPECT_FALSE(secondEmpty.m_hasGameVersion);

    qmlive::QMXPlayerConfig firstEmpty;
    firstEmpty.parse("\nQGI: 3\n");
    EXPECT_EQ(firstEmpty.m_gameId, 3);
    qmlive::QMXPlayerConfig chatReading;
    chatReading.parse("\nChatServer: x\n", true);
    EXPECT_EQ(chatReading.m_chatServer, "");

    qmlive::QMXPlayerConfig tooWide;
    tooWide.parse("XPPHPVerNo: " + std::string(256, 'v') + "\n" + std::string(32, 'k') + ": 1\nQGI: 4\n");
    EXPECT_EQ(tooWide.m_version, "");
    EXPECT_EQ(tooWide.m_gameId, 4);
}

TEST(OnlineConfigTest, HostIsTheTextBetweenTheSecondAndThirdSlash)
{
    EXPECT_EQ(qmlive::QMXPlayerHttp::HostOfUrl("http://127.0.0.9/xplayer/index.php"), "127.0.0.9");
    EXPECT_EQ(qmlive::QMXPlayerHttp::HostOfUrl("http://host.only"), "host.only");
    EXPECT_EQ(qmlive::QMXPlayerHttp::HostOfUrl("nothing"), "");
}
