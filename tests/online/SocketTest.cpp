/*
 * Runs the HTTP socket of the online client against a loopback server and checks the state it ends
 * in and what it hands to its observer. Start() begins an exchange and each Run() moves it on,
 * through ES_RESOLVE, ES_CONNECT and ES_RECEIVE, to ES_DONE, ES_ERROR or ES_CANCELLED. Nothing
 * happens between calls, so the tests step the socket themselves. Time limits are measured on a
 * virtual clock, which lets a test pass thirty seconds without waiting.
 */
#include "online/CIPhoneSocket.h"
#include "online/QMXPlayerSocketObserver.h"
#include "tests/CLoopbackServer.h"
#include "tests/online/OnlineNetworkSupport.h"

#include <memory>
#include <string>

using qmlive::CIPhoneSocket;
using qmlive::QMXPlayerSocket;

namespace
{
// Supplies a fixed request and keeps the last body. The socket is given a pointer to this object,
// so it has to outlive the socket.
class CRecordingRequest : public qmlive::QMXPlayerSocketObserver
{
public:
    std::string request = "GET /x HTTP/1.1\r\nHost: test\r\n\r\n";
    std::string response;
    int responses = 0;
    const char* GetRequestData() override { return request.c_str(); }
    int GetRequestLength() override { return static_cast<int>(request.size()); }
    void SetResponseData(const char* data, int length) override
    {
        // Copied by length, as the data is only taken to be valid during the call. The counter
        // tells a second identical response from none.
        response.assign(data, static_cast<size_t>(length));
        ++responses;
    }
};

class SocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CIPhoneSocket::Startup();
        ASSERT_TRUE(m_server.start("127.0.0.1", 0));
    }
    // A port of -1 stands for the fixture's own server; a test that needs a dead port passes its
    // number. The caller owns the socket.
    std::unique_ptr<QMXPlayerSocket> socket(int port = -1)
    {
        return std::unique_ptr<QMXPlayerSocket>(
            qmlive::QMXPlayerSocketFactory::GetSocket("127.0.0.1", port < 0 ? m_server.port() : port, &m_request));
    }
    // Returns false if the exchange is still running when stepUntil gives up, so callers assert on
    // it before they look at the state.
    bool finish(QMXPlayerSocket& s)
    {
        return stepUntil([&] { s.Run(); }, [&] { return !s.IsInProgress(); });
    }

    CVirtualClockScope m_clock;
    CLoopbackServer m_server;
    CRecordingRequest m_request;
};
} // namespace

TEST_F(SocketTest, ExchangeSendsTheRequestAndHandsOverTheBody)
{
    m_server.setReply(CLoopbackServer::ok("f|99|r|s|"));
    auto s = socket();
    EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_IDLE);
    s->Start();
    EXPECT_TRUE(s->IsInProgress());
    ASSERT_TRUE(finish(*s));
    EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_DONE);
    // The observer sees the body alone; the status line and headers are stripped.
    EXPECT_EQ(m_request.response, "f|99|r|s|");
    ASSERT_EQ(m_server.requests().size(), 1u);
    EXPECT_EQ(m_server.requests()[0], m_request.request);
    EXPECT_EQ(CIPhoneSocket::GetHostCacheCount(), 1);

    // The socket is reused: a second exchange opens its own connection.
    s->Start();
    ASSERT_TRUE(finish(*s));
    EXPECT_EQ(m_request.responses, 2);
    EXPECT_EQ(m_server.connections(), 2);
}

TEST_F(SocketTest, HeadArrivingAByteAtATimeStillCompletes)
{
    const std::string reply = CLoopbackServer::ok("payload").chunks[0];
    CLoopbackServer::SReply slow;
    // One chunk for each byte, so the blank line that ends the head is split over several reads
    // and must be recognised across them.
    for (char c : reply)
        slow.chunks.emplace_back(1, c);
    slow.pauseMs = 1;
    m_server.setReply(slow);
    auto s = socket();
    s->Start();
    ASSERT_TRUE(finish(*s));
    EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_DONE);
    EXPECT_EQ(m_request.response, "payload");
}

TEST_F(SocketTest, FailuresEndInTheErrorState)
{
    // Announces 10 bytes. The cases then send 3, or 10 with a zero among them, or 11; the last
    // case sends a body without announcing any length.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n";
    const struct
    {
        const char* name;
        std::vector<std::string> chunks;
    } cases[] = {
        {"closed early", {head + "abc"}},
        {"zero byte", {head + std::string("abc\0efghij", 10)}},
        {"more than announced", {head + "abcdefghijk"}},
        {"no length, body", {"HTTP/1.1 200 OK\r\n\r\nabc"}},
    };
    for (const auto& c : cases)
    {
        CLoopbackServer::SReply reply;
        reply.chunks = c.chunks;
        m_server.setReply(reply);
        auto s = socket();
        s->Start();
        ASSERT_TRUE(finish(*s)) << c.name;
        EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_ERROR) << c.name;
        EXPECT_TRUE(s->IsErrorOccurred()) << c.name;
    }
    // No part of a broken reply reaches the observer, not even the bytes that arrived correctly.
    EXPECT_EQ(m_request.responses, 0);
}

TEST_F(SocketTest, RefusedConnectFails)
{
    // A port that was just free: bind and close a listener to find one.
    CLoopbackServer closed;
    ASSERT_TRUE(closed.start("127.0.0.1", 0));
    const int port = closed.port();
    closed.stop();
    auto s = socket(port);
    s->Start();
    ASSERT_TRUE(finish(*s));
    EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_ERROR);
}

TEST_F(SocketTest, CancelStopsARunningExchangeOnly)
{
    CLoopbackServer::SReply silent;
    // The server accepts the request but never answers, which holds the socket in ES_RECEIVE until
    // it is cancelled.
    silent.silent = true;
    m_server.setReply(silent);
    auto s = socket();
    s->Start();
    ASSERT_TRUE(stepUntil([&] { s->Run(); }, [&] { return s->GetState() == QMXPlayerSocket::ES_RECEIVE; }));
    s->Cancel();
    EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_CANCELLED);
    EXPECT_FALSE(s->IsInProgress());
    // Running a cancelled socket changes nothing; only a new Start() brings it back to work.
    s->Run();
    EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_CANCELLED);

    m_server.setReply(CLoopbackServer::ok("x"));
    s->Start();
    ASSERT_TRUE(finish(*s)) << "state " << s->GetState();
    // Cancelling after the end leaves the result as it is.
    s->Cancel();
    EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_DONE);
}

TEST_F(SocketTest, ConnectThatNeverCompletesFailsAfterThirtySeconds)
{
    // 10.255.255.1 is routed nowhere on test machines; a connect there stays in progress.
    auto s =
        std::unique_ptr<QMXPlayerSocket>(qmlive::QMXPlayerSocketFactory::GetSocket("10.255.255.1", 80, &m_request));
    s->Start();
    // Waits only until the address is resolved. The next Run() then shows whether the connect is
    // pending or was refused at once, in which case there is no wait to measure.
    ASSERT_TRUE(stepUntil([&] { s->Run(); }, [&] { return s->GetState() != QMXPlayerSocket::ES_RESOLVE; }));
    s->Run();
    if (s->GetState() == QMXPlayerSocket::ES_ERROR)
        GTEST_SKIP() << "this machine refuses the unroutable address at once";
    ASSERT_EQ(s->GetState(), QMXPlayerSocket::ES_CONNECT);
    // The limit is exclusive: after 30000 ms the socket still waits, and one more millisecond
    // makes it fail.
    m_clock.clock().advance(30000);
    s->Run();
    EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_CONNECT);
    m_clock.clock().advance(1);
    s->Run();
    EXPECT_EQ(s->GetState(), QMXPlayerSocket::ES_ERROR);
}
