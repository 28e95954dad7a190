/*
 * Drives the login, user, message and friend components from both ends without a server. Outgoing
 * calls are checked by decoding the request body a component last built; incoming replies are
 * handed straight to ParseReply and then read back through the getters. All four components report
 * to one recorder, so a test can compare the callbacks as plain text lines. Several tests send a
 * series of replies to the same component, and later expectations build on the state the earlier
 * replies left. The keep-alive tests also replace the system clock, so that exact milliseconds can
 * be checked.
 */
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerObserver.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/SSEncDec.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineNetworkSupport.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qmlive;

namespace
{

//! Components over a configuration without a web service: requests are built and encoded but never leave.
class OperationsTest : public OnlineFolderTest
{
public:
    void SetUp() override
    {
        // The base must run first: it sets up the resource folder that the next line writes into.
        OnlineFolderTest::SetUp();
        // The file has no XPlayerURL line, which is what keeps requests from leaving. QGI comes
        // back as the i field of the requests (i|1042) and GameVer as ver|1.0.0 in the login. The
        // unnamed stream is closed at the end of this statement, so the file is complete before a
        // component reads it.
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar") << "QGI: 1042\nXPPHPVerNo: 1\nGameVer: 1.0.0\n";
        // The components read the configuration when they are made.
        m_login = std::make_unique<QMXPlayerLogin>();
        m_user = std::make_unique<QMXPlayerUser>();
        m_message = std::make_unique<QMXPlayerMessage>();
        m_friend = std::make_unique<QMXPlayerUserFriend>();
        for (QMXPlayerWebComponent* c : components())
        {
            // One recorder serves all four; the request number in each line tells whose callback
            // it was.
            c->RegisterObserver(&m_calls);
            // This id is the u|7 of most expected texts. A successful login reply replaces it in
            // the login component.
            c->SetUID("7");
        }
    }
    // Plain pointers into the fixture's members, which keep the ownership; they are good only
    // while the fixture lives.
    std::vector<QMXPlayerWebComponent*> components()
    {
        return {m_login.get(), m_user.get(), m_message.get(), m_friend.get()};
    }
    //! The request text a component last built, decoded from its body.
    static std::string sent(const QMXPlayerWebComponent& c)
    {
        // The body is "b=" followed by the encoded text, so decoding starts two characters in.
        // "(nothing)" and "(bad)" keep a request that was never built apart from one that can't be
        // decoded.
        const std::string& body = c.GetLastRequestBody();
        if (body.compare(0, 2, "b=") != 0)
            return "(nothing)";
        int length = 0;
        // The decoder hands over a new array, which the unique_ptr frees; its length is reported
        // separately and used to build the string.
        std::unique_ptr<char[]> text(SSEncDec_Blob2String(body.c_str() + 2, &length));
        return text ? std::string(text.get(), static_cast<size_t>(length)) : "(bad)";
    }
    // Goes round the network, so no request has to be waiting. In "f|15|r|s|..." the second field
    // is the function number and the fourth is s for success or e for an error.
    static void reply(QMXPlayerWebComponent& c, const std::string& body)
    {
        c.ParseReply(body.c_str(), static_cast<int>(body.size()));
    }

    // Declared before the components so that it is destroyed after them: they were given its
    // address.
    CObserverCalls m_calls;
    std::unique_ptr<QMXPlayerLogin> m_login;
    std::unique_ptr<QMXPlayerUser> m_user;
    std::unique_ptr<QMXPlayerMessage> m_message;
    std::unique_ptr<QMXPlayerUserFriend> m_friend;
};
} // namespace

// Runs each sender once and compares the whole text, so a changed order of fields fails too.
// Optional arguments passed as null leave their field out, as does a message type of -1. Type
// masks are written as lists of bits: 63 becomes 1,2,4,8,16,32 in a header request but stops at 16
// in a count request. An avatar id such as "s12-2010-06-21 10@00@00" is sent as s12, the part
// before its first dash.
TEST_F(OperationsTest, EveryRequestText)
{
    // The lambdas capture these arrays by value and carry their own copies. Three ids are joined
    // as 3,11,4; a single one goes without a comma.
    const int trophies[] = {3, 11, 4};
    const int oneTrophy[] = {9};
    const struct
    {
        // Takes the fixture as an argument because the table is built without capturing it.
        std::function<void(OperationsTest&)> send;
        const char* text;
    } cases[] = {
        {[](OperationsTest& t) { t.m_login->SendLogin("alice", "pw", 1234, 1, false, "tok", "EN", "udid0"); },
         "f|15|i|1042|u|alice|p|pw|o|1|d|tok|udid|udid0|ver|1.0.0|un|1|n|0|l|EN|t|1234|"},
        {[](OperationsTest& t) { t.m_login->SendLogin("bob", "x", 0, 0, true, nullptr, "FR", nullptr); },
         "f|15|i|1042|u|bob|p|x|ver|1.0.0|un|1|n|1|l|FR|t|0|"},
        {[](OperationsTest& t) { t.m_login->SendKeepAlive(); }, "f|16|i|1042|u|7|t|0|"},
        {[](OperationsTest& t) { t.m_login->SendLogout(); }, "f|17|i|1042|u|7|t|0|"},
        {[](OperationsTest& t) { t.m_user->sendRegister("al", "pw", "a@b", "DE", 1, "tok", "DE", "ud"); },
         "f|11|i|1042|u|al|p|pw|e|a@b|c|DE|ef|1|o|1|l|DE|d|tok|udid|ud|"},
        {[](OperationsTest& t) { t.m_user->sendChangeUserName("al", "pw", "al2"); },
         "f|14|i|1042|u|al|p|pw|nu|al2|o|1|"},
        {[](OperationsTest& t) { t.m_user->sendChangePassword("al", "pw", "n", "n"); },
         "f|50|i|1042|u|al|p|pw|np|n|vp|n|"},
        {[](OperationsTest& t) { t.m_user->sendRetrievalPassword("al"); }, "f|52|i|1042|u|al|"},
        {[](OperationsTest& t) { t.m_friend->sendAddUserFriend("bo", "hi"); }, "f|59|i|1042|u|7|n|bo|m|hi|"},
        {[](OperationsTest& t) { t.m_friend->sendAddUserFriend("bo", nullptr); }, "f|59|i|1042|u|7|n|bo|"},
        {[](OperationsTest& t) { t.m_friend->sendDelUserFriend("bo"); }, "f|60|i|1042|u|7|n|bo|"},
        {[](OperationsTest& t) { t.m_friend->sendGetUserFriends(0, 0); }, "f|61|i|1042|u|7|a|0|c|0|"},
        {[](OperationsTest& t) { t.m_friend->sendConfirmUserFriend("bo", true); }, "f|62|i|1042|u|7|n|bo|c|1|"},
        {[](OperationsTest& t) { t.m_user->sendGetUserGameList(nullptr, 0, 0); }, "f|63|i|1042|u|7|d|0|l|0|"},
        {[](OperationsTest& t) { t.m_user->sendGetUserGameList("bo", 0, 0); }, "f|63|i|1042|u|7|d|0|l|0|n|bo|"},
        {[](OperationsTest& t) { t.m_user->sendGetReputation(nullptr); }, "f|67|i|1042|u|7|"},
        {[](OperationsTest& t) { t.m_user->sendPointUserReputation("bo", 5); }, "f|68|i|1042|u|7|n|bo|r|5|"},
        {[](OperationsTest& t) { t.m_user->sendGetUserPhoto("bo"); }, "f|70|i|1042|u|7|n|bo|"},
        {[](OperationsTest& t) { t.m_user->sendUploadUserPhoto("s12-2010-06-21 10@00@00"); }, "f|71|i|1042|u|7|d|s12|"},
        {[](OperationsTest& t) { t.m_friend->sendGetUserFriendsCount(); }, "f|73|i|1042|u|7|"},
        {[](OperationsTest& t) { t.m_message->SendGetMessageCount(-1, 0); }, "f|74|i|1042|u|7|"},
        {[](OperationsTest& t) { t.m_message->SendGetMessageCount(63, 1); }, "f|74|i|1042|u|7|t|1,2,4,8,16|r|1|"},
        {[](OperationsTest& t) { t.m_message->SendGetMessageHeader(63, 0, 0, 10); },
         "f|75|i|1042|u|7|t|1,2,4,8,16,32|r|0|a|0|c|10|"},
        {[](OperationsTest& t) { t.m_message->SendGetMessageHeader(-1, 0, 5, 10); }, "f|75|i|1042|u|7|r|0|a|5|c|10|"},
        {[](OperationsTest& t) { t.m_message->SendReadMessage(31); }, "f|76|i|1042|u|7|m|31|"},
        {[](OperationsTest& t) { t.m_message->SendOnlineMessage("bo", 2, "Hi", "Body", 4); },
         "f|77|i|1042|u|7|t|2|l|Hi|o|Body|n|bo|"},
        {[](OperationsTest& t) { t.m_message->SendDeleteMessage(31); }, "f|78|i|1042|u|7|m|31|"},
        {[](OperationsTest& t) { t.m_user->sendGetUserInfo(nullptr); }, "f|81|i|1042|u|7|"},
        {[](OperationsTest& t) { t.m_user->sendUpdateUserInfo(nullptr, 1, "FR", nullptr, nullptr, -1, "1990-1-2"); },
         "f|82|i|1042|u|7|email_flag|1|country|FR|birthday|1990-1-2|"},
        {[](OperationsTest& t) { t.m_user->sendGetTrophyIcon(4); }, "f|84|i|1042|u|7|t|4|"},
        {[trophies](OperationsTest& t) { t.m_user->sendAwardTrophy(trophies, 3); }, "f|85|i|1042|u|7|t|3,11,4|"},
        {[oneTrophy](OperationsTest& t) { t.m_user->sendAwardTrophy(oneTrophy, 1); }, "f|85|i|1042|u|7|t|9|"},
        {[](OperationsTest& t) { t.m_user->sendGetGameTrophyList(-1); }, "f|86|i|1042|u|7|"},
        {[](OperationsTest& t) { t.m_user->sendGetUserGameTrophyList(2, "bo"); }, "f|87|i|1042|u|7|p|2|n|bo|"},
        {[](OperationsTest& t) { t.m_user->sendGetAdvRSS(-1); }, "f|88|i|1042|u|7|"},
        {[](OperationsTest& t) { t.m_user->sendGetGameIcon(3); }, "f|90|i|1042|u|7|p|3|"},
        {[](OperationsTest& t) { t.m_message->SendGetMySentMessageHeader(2, 0, 10); }, "f|92|i|1042|u|7|t|2|a|0|c|10|"},
        {[](OperationsTest& t) { t.m_message->SendReadMySentMessage(8); }, "f|93|i|1042|u|7|m|8|"},
        {[](OperationsTest& t) { t.m_message->SendDeleteMySentMessage(8); }, "f|94|i|1042|u|7|m|8|"},
        {[](OperationsTest& t) { t.m_user->sendGetGeneralCondition("IT"); }, "f|98|i|1042|u|12345|l|IT|"},
        {[](OperationsTest& t) { t.m_user->sendGetAttention(); }, "f|99|i|1042|u|7|"},
        {[](OperationsTest& t) { t.m_user->sendDownloadAvatar("s12-2010-06-21 10@00@00"); }, "f|101|i|1042|u|7|d|s12|"},
        {[](OperationsTest& t) { t.m_user->sendDelCustomAvatar("c5"); }, "f|102|i|1042|u|7|d|c5|"},
        {[](OperationsTest& t) { t.m_user->sendGetAvatarList(); }, "f|103|i|1042|u|7|"},
    };
    for (const auto& c : cases)
    {
        // The previous case's request is still waiting, as nothing answers it. Without this cancel
        // its component would stay busy and could be mistaken below for the one just used.
        for (QMXPlayerWebComponent* component : components())
            component->Cancel();
        // Cleared after the cancels, so that only callbacks of the send itself are counted.
        m_calls.calls.clear();
        c.send(*this);
        // Stays "(none)" when no component took the request, which makes such a case fail with a
        // readable difference.
        std::string text = "(none)";
        for (QMXPlayerWebComponent* component : components())
            if (component->IsBusy())
                text = sent(*component);
        EXPECT_EQ(text, c.text);
        // A request that waits has neither succeeded nor failed, so nothing may be reported yet.
        EXPECT_TRUE(m_calls.calls.empty()) << c.text;
    }
}

TEST_F(OperationsTest, PostRequestsKeepTheirTextAsWritten)
{
    // The three requests follow each other on one component with no cancel or reply between them;
    // the last body built is the one read each time.
    m_user->sendGetAdvRSS(2);
    EXPECT_EQ(sent(*m_user), "f|88|i|1042|u|7|p|2|");
    // This text has no dash and goes out whole, unlike the avatar id in the table above, which is
    // cut at its first dash.
    m_user->sendUploadUserPhoto("iVBORw0KGgo");
    EXPECT_EQ(sent(*m_user), "f|71|i|1042|u|7|d|iVBORw0KGgo|");
    m_user->sendGetAvatarList();
    EXPECT_EQ(sent(*m_user), "f|103|i|1042|u|7|");
}

// The refusals cover missing names, an address or a picture that is null, two new passwords that
// differ, and values out of range: a reputation of 3 is refused where 5 is accepted above, and
// message type 1 where 2 is accepted. A message length of 0, an update with nothing to change and
// a null trophy list are refused as well.
TEST_F(OperationsTest, RefusedArgumentsReportMinus100AtOnce)
{
    const struct
    {
        std::function<void(OperationsTest&)> send;
        // The function number of the refused request, then the code: "failure 15 -100" is a
        // refused login.
        const char* call;
    } cases[] = {
        {[](OperationsTest& t) { t.m_login->SendLogin(nullptr, "pw", 0, 1, false, nullptr, "EN", nullptr); },
         "failure 15 -100"},
        {[](OperationsTest& t) { t.m_user->sendRegister("a", "b", nullptr, "US", 0, nullptr, "EN", nullptr); },
         "failure 11 -100"},
        {[](OperationsTest& t) { t.m_user->sendChangePassword("a", "b", "new", "other"); }, "failure 50 -100"},
        {[](OperationsTest& t) { t.m_user->sendRetrievalPassword(nullptr); }, "failure 52 -100"},
        {[](OperationsTest& t) { t.m_user->sendGetUserGameList(nullptr, -1, 0); }, "failure 63 -100"},
        {[](OperationsTest& t) { t.m_user->sendPointUserReputation("bo", 3); }, "failure 68 -100"},
        {[](OperationsTest& t) { t.m_user->sendUploadUserPhoto(nullptr); }, "failure 71 -100"},
        {[](OperationsTest& t) { t.m_message->SendOnlineMessage("bo", 1, "t", "b", 1); }, "failure 77 -100"},
        {[](OperationsTest& t) { t.m_message->SendOnlineMessage("bo", 2, "t", "b", 0); }, "failure 77 -100"},
        {[](OperationsTest& t) { t.m_user->sendUpdateUserInfo(nullptr, -1, nullptr, nullptr, nullptr, -1, nullptr); },
         "failure 82 -100"},
        {[](OperationsTest& t) { t.m_user->sendAwardTrophy(nullptr, 2); }, "failure 85 -100"},
    };
    for (const auto& c : cases)
    {
        m_calls.calls.clear();
        c.send(*this);
        // Comparing the whole list demands exactly one callback, made before the sender returns.
        EXPECT_EQ(m_calls.calls, (std::vector<std::string>{c.call}));
        // A refused call must leave no component waiting, which is also why this loop needs no
        // cancel between its cases.
        for (QMXPlayerWebComponent* component : components())
            EXPECT_FALSE(component->IsBusy()) << c.call;
    }
}

TEST_F(OperationsTest, AwardListTooLongForAGetIsRefusedNotCut)
{
    // The ids 0 to 299 take 10 + 180 + 600 = 790 digits and 299 commas, so the list alone is 1089
    // characters, past 1024 before any other field or the encoding is added.
    std::vector<int> ids(300);
    for (int i = 0; i < 300; ++i)
        ids[static_cast<size_t>(i)] = i;
    // Without a web service nothing would leave anyway; with one the request would not fit in 1024 bytes: the
    // component builds the whole list, and the sender refuses it.
    std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar") << "QGI: 1\nXPlayerURL: http://127.0.0.1/x.php\n";
    // A new component is needed: those of the fixture read their configuration in SetUp and would
    // not see the address just written.
    QMXPlayerUser user;
    user.RegisterObserver(&m_calls);
    user.sendAwardTrophy(ids.data(), 300);
    EXPECT_EQ(m_calls.calls, (std::vector<std::string>{"failure 85 -100"}));
    // The refused text is still kept as the last body, so it can be decoded to see that the list
    // was built in full.
    int length = 0;
    std::unique_ptr<char[]> text(SSEncDec_Blob2String(user.GetLastRequestBody().c_str() + 2, &length));
    ASSERT_NE(text, nullptr);
    // The bar after 299 shows that the field was closed behind its last id.
    EXPECT_NE(std::string(text.get()).find(",298,299|"), std::string::npos);
}

// A login needs both its u and its t field: the second case lacks t, the third has x in place of
// u, and both end in code 40. An error reply passes its own code on, here 12. Whatever follows the
// time stamp is handed to the observer as it stands, bars included.
TEST_F(OperationsTest, LoginReplyStartsTheSessionOrFailsWith40)
{
    const struct
    {
        const char* body;
        const char* call;
        bool loggedIn;
    } cases[] = {
        {"f|15|r|s|u|77|t|5000|gct|Terms changed", "success 15 gct|Terms changed", true},
        {"f|15|r|s|u|77|", "failure 15 40", false},
        {"f|15|r|s|x|77|t|5|", "failure 15 40", false},
        {"f|15|r|e|12|", "failure 15 12", false},
    };
    for (const auto& c : cases)
    {
        m_calls.calls.clear();
        // The first case logs in, so without this reset the failing cases would still find the
        // component logged in.
        m_login->SetLoggedIn(false);
        reply(*m_login, c.body);
        EXPECT_EQ(m_calls.calls, (std::vector<std::string>{c.call})) << c.body;
        EXPECT_EQ(m_login->IsLoggedIn(), c.loggedIn) << c.body;
    }
    reply(*m_login, "f|15|r|s|u|77|t|5000|");
    EXPECT_STREQ(m_login->GetUID(), "77");
    EXPECT_EQ(m_login->GetTimeStamp(), 5000);
    // A user id longer than a token is cut to 255 characters.
    reply(*m_login, "f|15|r|s|u|" + std::string(300, '9') + "|t|1|");
    EXPECT_EQ(std::string(m_login->GetUID()), std::string(255, '9'));
    // After the overlong id and its t|1, an ordinary reply must again be read correctly.
    reply(*m_login, "f|15|r|s|u|77|t|5000|");
    EXPECT_EQ(m_login->GetTimeStamp(), 5000);
}

TEST_F(OperationsTest, KeepAlivesFollowEachOtherJustOver50SecondsApart)
{
    // Time moves only through advance(), so the limit can be tested to the millisecond.
    CVirtualClockScope clock;
    reply(*m_login, "f|15|r|s|u|77|t|5000|");
    // Without a web service every keep-alive ends in a network error at once; what was sent still shows.
    clock.clock().advance(50000);
    m_login->Update();
    // At exactly 50000 ms nothing goes out; the interval has to be exceeded. The body is empty
    // because the login was only a reply, and this component has sent nothing so far.
    EXPECT_TRUE(m_login->GetLastRequestBody().empty());
    clock.clock().advance(1);
    m_login->Update();
    EXPECT_EQ(sent(*m_login), "f|16|i|1042|u|77|t|5000|");
    EXPECT_EQ(m_calls.calls.back(), "network");
    // Each keep-alive reply brings a new time stamp, which the next request has to carry: the
    // logout below sends t|6000.
    reply(*m_login, "f|16|r|s|t|6000|");
    EXPECT_EQ(m_login->GetTimeStamp(), 6000);
    // The last keep-alive went out at 50001 ms, so 50000 ms later the limit is met but not passed.
    // Another one would add a "network" line, so an unchanged count shows that none was sent.
    const size_t calls = m_calls.calls.size();
    clock.clock().advance(50000);
    m_login->Update();
    EXPECT_EQ(m_calls.calls.size(), calls);
    m_login->SendLogout();
    EXPECT_EQ(sent(*m_login), "f|17|i|1042|u|77|t|6000|");
    // With the waiting logout cancelled and 60000 ms gone by, the body still holding function 17
    // shows that keep-alives end with the logout.
    m_login->Cancel();
    clock.clock().advance(60000);
    m_login->Update();
    EXPECT_EQ(sent(*m_login), "f|17|i|1042|u|77|t|6000|");
}

TEST_F(OperationsTest, KeepAliveIntervalHoldsAcrossTheClockWrap)
{
    CVirtualClockScope clock;
    // The clock starts again from 0 after 65,536,000 ms. The first keep-alive goes out at
    // 65,516,000; 50000 ms later the clock reads 30000, and a plain comparison of the two readings
    // would take the time as running backwards.
    const unsigned wrap = 65536u * 1000u;
    clock.clock().advance(wrap - 20000);
    reply(*m_login, "f|15|r|s|u|77|t|5000|");
    // The first keep-alive goes at once (none was sent yet), twenty seconds before the clock wraps.
    m_login->Update();
    EXPECT_EQ(sent(*m_login), "f|16|i|1042|u|77|t|5000|");
    // The new stamp marks the next request: as long as the body says t|5000 it is still the first
    // keep-alive, and t|6000 shows the second.
    reply(*m_login, "f|16|r|s|t|6000|");
    clock.clock().advance(50000);
    m_login->Update();
    EXPECT_EQ(sent(*m_login), "f|16|i|1042|u|77|t|5000|");
    clock.clock().advance(1);
    m_login->Update();
    EXPECT_EQ(sent(*m_login), "f|16|i|1042|u|77|t|6000|");
}

TEST_F(OperationsTest, MessageCountsListsAndBodies)
{
    // The fields stand for the types 1, 2, 4, 8, 16 and 32 in that order. Type 2 is the second
    // field, whose last number is 6; type 32 is the sixth, with 12. The fourth and fifth are empty
    // and count as 0.
    reply(*m_message, "f|74|r|s|x^1^2^3|x^4^5^6|x^7^8^9|||x^0^0^12");
    EXPECT_EQ(m_message->getMsgCount(1, 0), 1);
    EXPECT_EQ(m_message->getMsgCount(2, 2), 6);
    EXPECT_EQ(m_message->getMsgCount(32, 2), 12);
    EXPECT_EQ(m_message->getMsgCount(8, 1), 0);
    EXPECT_EQ(m_message->getMsgCount(3, 0), -1);
    EXPECT_EQ(m_message->getMsgCount(1, 3), -1);

    reply(*m_message, "f|75|r|s|x|3|y|5^2^Hello^bo^e^2010-6-21 23:30:0^1|6^4^Hi^cy^e^2010-6-22 1:0:0^0");
    ASSERT_EQ(m_message->getMsgListCount(), 3);
    EXPECT_EQ(m_message->getMsgID(0), 5);
    EXPECT_EQ(m_message->getMsgType(1), 4);
    EXPECT_STREQ(m_message->getMsgTitle(0), "Hello");
    EXPECT_STREQ(m_message->getMsgSender(1), "cy");
    EXPECT_EQ(m_message->getMsgReadState(0), 1);
    // Announced but absent: an empty third entry.
    EXPECT_EQ(m_message->getMsgID(2), 0);
    EXPECT_STREQ(m_message->getMsgTitle(2), "");
    // Outside the list the getters answer -1 or null, which differs from the 0 and empty text of
    // an announced entry that never came.
    EXPECT_EQ(m_message->getMsgID(3), -1);
    EXPECT_EQ(m_message->getMsgTitle(-1), nullptr);

    // The sent list replaces the inbox list. Its records have no type, so the title follows the id
    // directly, the type reads 0, and the sender getter returns the recipient.
    reply(*m_message, "f|92|r|s|x|1|y|9^Sent^e^bo^2010-6-21 23:30:0^1");
    ASSERT_EQ(m_message->getMsgListCount(), 1);
    EXPECT_EQ(m_message->getMsgID(0), 9);
    EXPECT_EQ(m_message->getMsgType(0), 0);
    EXPECT_STREQ(m_message->getMsgSender(0), "bo");

    // The reply carries no message id, so the request has to come first: it tells the component
    // which message the body belongs to, here id 9 at position 0.
    m_message->SendReadMySentMessage(9);
    reply(*m_message, "f|93|r|s|The body|with bars");
    EXPECT_STREQ(m_message->getMsgBody(), "The body|with bars");
    EXPECT_EQ(m_message->getCurrentMsgPosition(), 0);

    // The announced number can't be trusted to size the list: the reply holds one record, and even
    // 999999999 may not give more than 7 entries.
    for (const char* count : {"-4", "999999999"})
    {
        reply(*m_message, std::string("f|75|r|s|x|") + count + "|y|5^2^A^b^e^t^0");
        EXPECT_LE(m_message->getMsgListCount(), 7) << count;
    }
}

TEST_F(OperationsTest, FriendsListWithMissingEntriesAndAvatarIds)
{
    // Announces three friends but brings two. An avatar id starting with s is joined to its time
    // by a dash, with each colon turned into @; c7 stays as it is, and its time is dropped.
    reply(*m_friend, "f|61|r|s|x|3|y|f^bo^DE^4.5,1,9^120^1^Garvo^0^DE^s12^2010-06-21 10:00:00|"
                     "f^cy^FR^2,0,0^5^0^^0^FR^c7^x");
    ASSERT_EQ(m_friend->GetFriendsCount(), 3);
    EXPECT_STREQ(m_friend->GetName(0), "bo");
    // Only the first of the three numbers in "4.5,1,9" is the reputation.
    EXPECT_DOUBLE_EQ(m_friend->GetReputation(0), 4.5);
    EXPECT_EQ(m_friend->GetTotalTrophyScore(0), 120);
    EXPECT_EQ(m_friend->GetState(0), 1);
    EXPECT_STREQ(m_friend->GetCurrentGame(0), "Garvo");
    EXPECT_STREQ(m_friend->GetCurrentLanguage(0), "DE");
    EXPECT_STREQ(m_friend->GetAvatarId(0), "s12-2010-06-21 10@00@00");
    EXPECT_STREQ(m_friend->GetAvatarId(1), "c7");
    EXPECT_STREQ(m_friend->GetName(2), "");
    EXPECT_EQ(m_friend->GetTotalTrophyScore(2), 0);
    EXPECT_EQ(m_friend->GetName(3), nullptr);
    EXPECT_EQ(m_friend->GetState(-1), -1);
    EXPECT_DOUBLE_EQ(m_friend->GetReputation(3), -1.0);

    // This reply brings just a number, yet it resizes the list: two entries remain, and the names
    // read before are gone.
    reply(*m_friend, "f|73|r|s|2");
    EXPECT_EQ(m_friend->GetFriendsCount(), 2);
    EXPECT_STREQ(m_friend->GetName(1), "");
}

TEST_F(OperationsTest, UserInformationAvatarsGamesAndReputation)
{
    reply(*m_user, "f|81|r|s|un|1234|n|alice|e|a@b.c|ef|1|c|DE|a|s3|as|2010-01-02 03:04:05|r|4|x|y|x|y|x|1|x|z|x|5|"
                   "tt|77");
    EXPECT_EQ(m_user->getUserNumber(), 1234);
    EXPECT_STREQ(m_user->getUserName(), "alice");
    EXPECT_STREQ(m_user->getEmail(), "a@b.c");
    EXPECT_EQ(m_user->getEmailFlag(), 1);
    EXPECT_STREQ(m_user->getCountry(), "DE");
    EXPECT_STREQ(m_user->getAvatarId(), "s3-2010-01-02 03@04@05");
    EXPECT_DOUBLE_EQ(m_user->getUserReputation(), 4);
    EXPECT_EQ(m_user->getTotalTrophy(), 77);

    // The position of the name matters: n before un is the other user, n after it is the user's
    // own name, which is cut to 15 characters.
    reply(*m_user, "f|81|r|s|n|bob|un|99|n|bob_the_very_long_name|e|x");
    EXPECT_EQ(m_user->getUserNumber(), 99);
    EXPECT_STREQ(m_user->getUserName(), "bob_the_very_lo");
    EXPECT_STREQ(m_user->getOtherUserName(), "bob");

    reply(*m_user, "f|67|r|s|n|bob|3.5,2,8");
    EXPECT_DOUBLE_EQ(m_user->getUserReputation(), 3.5);
    EXPECT_EQ(m_user->getUserBadReputationCount(), 2);
    EXPECT_EQ(m_user->getUserGoodReputationCount(), 8);

    // Kept for comparison: a photo reply that names a user must change only the other user's
    // avatar, while one without a name replaces the user's own.
    const std::string ownAvatar = m_user->getAvatarId();
    reply(*m_user, "f|70|r|s|n|bob|a|s9|s|1:2");
    EXPECT_STREQ(m_user->getOtherUserAvatar(), "s9-1@2");
    EXPECT_EQ(m_user->getAvatarId(), ownAvatar);
    reply(*m_user, "f|70|r|s|a|c4|s|1:2");
    EXPECT_STREQ(m_user->getAvatarId(), "c4");

    reply(*m_user, "f|63|r|s|g1^Garvo^14|g2^Other^3|");
    // The bar at the end opens a third, empty record, so the count is 3 and index 2 gives an empty
    // id, while index 3 gives null.
    ASSERT_EQ(m_user->getNumberUserGameList(), 3);
    EXPECT_STREQ(m_user->getUserGameName(1), "Other");
    EXPECT_EQ(m_user->getUserGameTrophy(0), 14);
    EXPECT_STREQ(m_user->getUserGamePID(2), "");
    EXPECT_EQ(m_user->getUserGamePID(3), nullptr);
    // After the "n" pair only the fields that follow it are games: no empty record with id 0.
    reply(*m_user, "f|63|r|s|n|bob|g1^Garvo^2");
    ASSERT_EQ(m_user->getNumberUserGameList(), 1);
    EXPECT_EQ(m_user->getUserGameTrophy(0), 2);
    EXPECT_EQ(m_user->getUserGamePID(1), nullptr);
    reply(*m_user, "f|63|r|s|n|bob|g1^Garvo^2|g7^Seven^5");
    ASSERT_EQ(m_user->getNumberUserGameList(), 2);
    EXPECT_STREQ(m_user->getUserGamePID(1), "g7");
    EXPECT_EQ(m_user->getUserGameTrophy(1), 5);
    // With a name in front, a closing bar adds no empty game: the count is 0 with it and without
    // it.
    reply(*m_user, "f|63|r|s|n|bob|");
    EXPECT_EQ(m_user->getNumberUserGameList(), 0);
    reply(*m_user, "f|63|r|s|n|bob");
    EXPECT_EQ(m_user->getNumberUserGameList(), 0);

    reply(*m_user, "f|103|r|s|c1^^0|s2^12:00^1");
    ASSERT_EQ(m_user->getNumberAvatarList(), 2);
    EXPECT_STREQ(m_user->getUserAvatarId(1), "s2-12@00");
    EXPECT_EQ(m_user->getUserAvatarState(1), 1);
    EXPECT_EQ(m_user->getUserAvatarState(-1), -1);

    reply(*m_user, "f|99|r|s|Read this|now");
    // The text is taken as one piece after the status, so a bar inside it does not cut it.
    EXPECT_EQ(m_user->m_attention, "Read this|now");
}

TEST_F(OperationsTest, RegistrationRefusalKeepsTheSuggestedName)
{
    reply(*m_user, "f|11|r|e|48|u|alice_2010_and_more");
    EXPECT_EQ(m_calls.calls, (std::vector<std::string>{"failure 11 48"}));
    // Cut to 16 characters, one more than the user's own name above.
    EXPECT_STREQ(m_user->getSuggestedUserName(), "alice_2010_and_m");
}
