// The chat layer against a real chat server: two or three layers in one test, each with a recording observer.
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatClient.h"
#include "online/QMXPlayerChatRoom.h"
#include "tests/online/CChatRecorder.h"
#include "tests/online/ChatServerFixture.h"
#include "tests/online/OnlineNetworkSupport.h"

#include <gloox/event.h>
#include <gloox/eventhandler.h>
#include <gloox/loghandler.h>
#include <gloox/message.h>
#include <gloox/rostermanager.h>

#include <memory>

namespace
{
using qmlive::QMXPlayerChat;
using qmlive::QMXPlayerChatRoom;

//! One player: a chat layer with its recorder as both observers.
struct SPlayer
{
    // The recorder and the layer hold each other's addresses from here on, so a player must never
    // be copied or moved. That is why player() hands it out on the heap.
    SPlayer()
    {
        recorder.chat = &chat;
        chat.SetConnectionObserver(&recorder);
        chat.SetRoomObserver(&recorder);
    }
    QMXPlayerChat chat;
    CChatRecorder recorder;
};

//! The client's outgoing XML, as the library logs it.
class COutgoingLog : public gloox::LogHandler
{
public:
    // One entry per logged send, in order. Tests clear it just before an action so that what
    // remains is that action's own traffic.
    std::vector<std::string> sent;
    void handleLog(gloox::LogLevel, gloox::LogArea area, const std::string& message) override
    {
        if (area == gloox::LogAreaXmlOutgoing)
            sent.push_back(message);
    }
    // Counts the entries that are exactly one space, which is how a whitespace keep-alive looks on
    // the stream. A stanza that merely contains spaces is not counted.
    int spaces() const { return static_cast<int>(std::count(sent.begin(), sent.end(), std::string(" "))); }
};

//! Counts the server's answers to pings.
class CPongCounter : public gloox::EventHandler
{
public:
    int answers = 0;
    // The comparison adds 1 for a pong and 0 for any other ping event. An error reply therefore
    // leaves the count alone, and a wait for one answer runs into its time limit instead of
    // passing.
    void handleEvent(const gloox::Event& event) override { answers += event.eventType() == gloox::Event::PingPong; }
};

// The tests are single-threaded: a layer moves on while its Update is called, so a wait has to
// name each player whose reaction it depends on. A player left out of a pump simply lags behind
// until it is polled again.
class ChatLayerProsodyTest : public ChatServerTest
{
protected:
    std::unique_ptr<SPlayer> player()
    {
        return std::make_unique<SPlayer>();
    }
    //! Polls every layer until done holds (about five seconds).
    bool pump(std::initializer_list<SPlayer*> players, const std::function<bool()>& done)
    {
        return stepUntil(
            [&]
            {
                for (SPlayer* p : players)
                    p->chat.Update();
            },
            done);
    }
    //! Polls every layer for about ms milliseconds.
    void settle(std::initializer_list<SPlayer*> players, int ms)
    {
        // Each round sleeps at least a millisecond, so the wait lasts ms milliseconds or more. It
        // serves checks that something does not happen, where there is no condition for pump to
        // wait on.
        for (int i = 0; i < ms; ++i)
        {
            for (SPlayer* p : players)
                p->chat.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool login(SPlayer& p, const char* name, const char* password)
    {
        // A result of 1 means only that the attempt has begun; whether the account is accepted
        // shows up later, while polling. With any other result there is nothing to wait for.
        if (p.chat.Login(name, password) != 1)
            return false;
        // The recorder keeps old calls, so a player that logs in a second time must have its calls
        // cleared first. Otherwise the "connected" of the earlier login ends this wait at once.
        return pump({&p}, [&] { return p.recorder.has("connected"); });
    }
    // The name is used as given, without lower-casing, so callers pass "1-bob" even where the room
    // was asked for as "1-Bob".
    std::string room(const std::string& name) const { return name + "@" + CProsodyServer::roomDomain(); }
};

TEST_F(ChatLayerProsodyTest, LoginLowerCasesTheNameAndAWrongPasswordGivesAuthenticationFailed)
{
    auto bob = player();
    ASSERT_TRUE(login(*bob, "BoB", "pw")) << bob->recorder.dump();
    EXPECT_EQ(bob->chat.GetJid(), "bob@chat.test/QMXPlayerChat");
    EXPECT_TRUE(bob->chat.IsActive());

    auto alice = player();
    // A wrong password still returns 1, because the connection itself starts normally; the refusal
    // arrives with the polling below.
    ASSERT_EQ(alice->chat.Login("alice", "wrong"), 1);
    ASSERT_TRUE(pump({alice.get()}, [&] { return alice->recorder.hasPrefix("disconnect"); }));
    // Comparing the whole list also proves that no "connected" came before the failure. In gloox's
    // ConnectionError, 16 is ConnAuthenticationFailed.
    EXPECT_EQ(alice->recorder.calls, std::vector<std::string>{"disconnect 16"});
    EXPECT_FALSE(alice->chat.IsActive());
    EXPECT_EQ(alice->chat.GetAuthError(), gloox::SaslNotAuthorized);
}

TEST_F(ChatLayerProsodyTest, ASubscriptionAcceptedAddsTheBuddyOnBothSides)
{
    auto bob = player();
    auto alice = player();
    ASSERT_TRUE(login(*bob, "bob", "pw"));
    ASSERT_TRUE(login(*alice, "alice", "secret"));
    // Alice asks through the library's roster manager directly, which puts bob into her roster
    // under group "f" and sends him the text with the request.
    alice->chat.GetClient()->rosterManager()->subscribe(gloox::JID("bob@chat.test"), "Bob", gloox::StringList(1, "f"),
                                                       "hello bob");
    // The wait takes any request and the next line checks its exact text, so a wrong text fails at
    // once with a dump rather than as a time-out.
    ASSERT_TRUE(pump({bob.get(), alice.get()}, [&] { return bob->recorder.hasPrefix("request"); }));
    EXPECT_TRUE(bob->recorder.has("request alice@chat.test hello bob")) << bob->recorder.dump();

    EXPECT_EQ(bob->chat.AcceptBuddyRequest(const_cast<char*>("alice@chat.test"), const_cast<char*>("Alice"),
                                           const_cast<char*>("friends")),
              1);
    // Bob's acceptance reaches alice; his own request back is answered by her.
    ASSERT_TRUE(pump({bob.get(), alice.get()}, [&] { return alice->recorder.hasPrefix("request bob@chat.test"); }))
        << alice->recorder.dump();
    // No further wait is needed: bob's approval went out before his own request, and one stream
    // keeps the order, so the request just seen implies that the approval has arrived.
    EXPECT_TRUE(alice->recorder.has("add bob@chat.test")) << alice->recorder.dump();
    // This second acceptance completes the other direction. Only after it can bob be told that
    // alice was added and see her presence.
    alice->chat.AcceptBuddyRequest("bob@chat.test", "Bob", "f");
    ASSERT_TRUE(pump({bob.get(), alice.get()}, [&] { return bob->recorder.has("add alice@chat.test"); }))
        << bob->recorder.dump();
    // Now each sees the other's presence under the group given.
    ASSERT_TRUE(pump({bob.get(), alice.get()},
                     [&] { return bob->recorder.has("presence alice@chat.test Alice friends 1"); }))
        << bob->recorder.dump();
}

TEST_F(ChatLayerProsodyTest, AContactInThreeGroupsGivesThreePresencesAndOneInNoGroupNone)
{
    auto bob = player();
    auto alice = player();
    auto cy = player();
    ASSERT_TRUE(login(*bob, "bob", "pw"));
    ASSERT_TRUE(login(*alice, "alice", "secret"));
    ASSERT_TRUE(login(*cy, "cy", "pw3"));
    gloox::StringList groups;
    groups.push_back("g1");
    groups.push_back("g2");
    groups.push_back("g3");
    // The two contacts differ only in their groups: alice is filed under three, cy under none.
    // Presence is reported once per group, so cy should produce nothing even though she is online.
    bob->chat.GetClient()->rosterManager()->subscribe(gloox::JID("alice@chat.test"), "Alice", groups, "");
    bob->chat.GetClient()->rosterManager()->subscribe(gloox::JID("cy@chat.test"), "Cy", gloox::StringList(), "");
    ASSERT_TRUE(pump({bob.get(), alice.get(), cy.get()},
                     [&] { return alice->recorder.hasPrefix("request") && cy->recorder.hasPrefix("request"); }));
    // The plain library acknowledgement grants bob's request without asking him back, unlike
    // AcceptBuddyRequest, so the exchange stays one-sided and bob's recorder sees no requests.
    alice->chat.GetClient()->rosterManager()->ackSubscriptionRequest(gloox::JID("bob@chat.test"), true);
    cy->chat.GetClient()->rosterManager()->ackSubscriptionRequest(gloox::JID("bob@chat.test"), true);
    ASSERT_TRUE(pump({bob.get(), alice.get(), cy.get()},
                     [&]
                     {
                         return bob->recorder.has("presence alice@chat.test Alice g1 1") &&
                                bob->recorder.has("presence alice@chat.test Alice g2 1") &&
                                bob->recorder.has("presence alice@chat.test Alice g3 1") &&
                                bob->recorder.has("add cy@chat.test");
                     }))
        << bob->recorder.dump();
    // Whatever the server sent bob before its answer to a ping he sends now has reached him with the answer (one
    // stream, in order): a presence of cy would have come with her roster push.
    CPongCounter pongs;
    // Waiting a fixed time could not prove that cy's presence is missing. The ping gives a
    // definite point in the stream after which its absence counts.
    bob->chat.GetClient()->xmppPing(gloox::JID(CProsodyServer::domain()), &pongs);
    ASSERT_TRUE(pump({bob.get(), alice.get(), cy.get()}, [&] { return pongs.answers == 1; }));
    // Her coming online gives one event per group (in the order the server keeps them), all with the same value.
    int available = 0;
    for (const std::string& call : bob->recorder.calls)
        available += call.compare(0, 24, "presence alice@chat.test") == 0 && call.substr(call.size() - 2) == " 1";
    EXPECT_EQ(available, 3) << bob->recorder.dump();
    // The total of three alone would also accept g1 twice and g3 missing; together with these
    // checks it means exactly one event per group.
    for (const char* group : {"g1", "g2", "g3"})
        EXPECT_TRUE(bob->recorder.has(std::string("presence alice@chat.test Alice ") + group + " 1"))
            << bob->recorder.dump();
    EXPECT_EQ(bob->recorder.count("presence cy@chat.test"), 0);
}

TEST_F(ChatLayerProsodyTest, ARoomIsCreatedByJoiningAndASecondJoinerGetsItsHistory)
{
    auto bob = player();
    auto alice = player();
    ASSERT_TRUE(login(*bob, "bob", "pw"));
    ASSERT_TRUE(login(*alice, "alice", "secret"));
    // The caller owns the room that CreateChatRoom returns. Declared after the players, it is
    // destroyed before them, while its chat layer still exists.
    std::unique_ptr<QMXPlayerChatRoom> bobRoom(bob->chat.CreateChatRoom("1-Bob", "bob"));
    ASSERT_NE(bobRoom, nullptr);
    EXPECT_STREQ(bobRoom->GetAddress(), "1-bob@conference.chat.test");
    EXPECT_STREQ(bobRoom->GetName(), "1-bob");
    const std::string address = room("1-bob");
    ASSERT_TRUE(pump({bob.get()}, [&] { return bob->recorder.has("config " + address + " ok"); }))
        << bob->recorder.dump();
    // A joiner's own presence is reported like anyone else's, under his nick and with room code 1
    // for available.
    EXPECT_TRUE(bob->recorder.has("roompresence " + address + " bob 1"));
    // The server sends a room message back to its sender as well. Waiting for that echo makes sure
    // the text is in the room's history before alice joins.
    bobRoom->SendChatMessage("before alice");
    ASSERT_TRUE(pump({bob.get()}, [&] { return bob->recorder.has("roommessage " + address + " [bob] before alice"); }));

    // An invitation's address with capitals joins the lower-cased room.
    std::unique_ptr<QMXPlayerChatRoom> aliceRoom(alice->chat.AcceptRoomInvitation("1-BOB@conference.chat.test", "alice"));
    ASSERT_NE(aliceRoom, nullptr);
    EXPECT_STREQ(aliceRoom->GetAddress(), "1-bob@conference.chat.test");
    ASSERT_TRUE(pump({bob.get(), alice.get()},
                     [&]
                     {
                         return alice->recorder.has("roommessage " + address + " [bob] before alice") &&
                                bob->recorder.has("roompresence " + address + " alice 1");
                     }))
        << alice->recorder.dump() << bob->recorder.dump();
    // This needs no wait of its own, since a multi-user chat room sends the occupants' presences
    // to a newcomer before the history that was already awaited.
    EXPECT_TRUE(alice->recorder.has("roompresence " + address + " bob 1"));

    // The text is \3\hello, a colour prefix with its message. It has to arrive with the prefix
    // intact on both sides, because the colour is picked only when the text is drawn.
    aliceRoom->SendChatMessage("\\3\\hello");
    ASSERT_TRUE(pump({bob.get(), alice.get()},
                     [&]
                     {
                         return alice->recorder.has("roommessage " + address + " [alice] \\3\\hello") &&
                                bob->recorder.has("roommessage " + address + " [alice] \\3\\hello");
                     }))
        << alice->recorder.dump() << bob->recorder.dump();

    aliceRoom->Leave();
    // Room code 5 stands for unavailable, so this is how the others learn that she has left.
    ASSERT_TRUE(pump({bob.get(), alice.get()}, [&] { return bob->recorder.has("roompresence " + address + " alice 5"); }));
    aliceRoom.reset();
    bobRoom->Leave();
}

TEST_F(ChatLayerProsodyTest, InvitationsCarryTheDisplayNameAndADeclineReachesTheInviter)
{
    auto bob = player();
    auto alice = player();
    ASSERT_TRUE(login(*bob, "bob", "pw"));
    ASSERT_TRUE(login(*alice, "alice", "secret"));
    COutgoingLog sent;
    bob->chat.GetClient()->logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaXmlOutgoing, &sent);
    std::unique_ptr<QMXPlayerChatRoom> bobRoom(bob->chat.CreateChatRoom("1-bob", "bob"));
    const std::string address = room("1-bob");
    ASSERT_TRUE(pump({bob.get()}, [&] { return bob->recorder.has("config " + address + " ok"); }));

    // Joining and configuring the room were logged too; they are dropped so that the count of one
    // below covers the invitation alone.
    sent.sent.clear();
    bobRoom->Invite("alice", "come and play", "Bobby");
    const std::string from = "bob@chat.test/QMXPlayerChat";
    ASSERT_TRUE(pump({bob.get(), alice.get()}, [&] { return alice->recorder.hasPrefix("invitation"); }));
    EXPECT_EQ(alice->recorder.calls.back(), "invitation " + address + " " + from + " [come and play] [] [Bobby]");
    // The display name travels inside the invitation's own message, not in a second one.
    ASSERT_EQ(sent.sent.size(), 1u);
    const std::string& stanza = sent.sent[0];
    // The bare name "alice" has been completed with the chat domain. The invitorName element
    // stands beside the x block, not within it, and closes the message.
    EXPECT_NE(stanza.find("<invite to='alice@chat.test'><reason>come and play</reason></invite></x>"
                          "<invitorName>Bobby</invitorName></message>"),
              std::string::npos)
        << stanza;

    sent.sent.clear();
    bobRoom->Invite("alice", "", "");
    ASSERT_TRUE(pump({bob.get(), alice.get()}, [&] { return alice->recorder.count("invitation") == 2; }));
    EXPECT_EQ(alice->recorder.calls.back(), "invitation " + address + " " + from + " [] [] []");
    ASSERT_EQ(sent.sent.size(), 1u);
    // Empty texts leave their elements out altogether instead of sending them empty.
    EXPECT_EQ(sent.sent[0].find("invitorName"), std::string::npos) << sent.sent[0];
    EXPECT_EQ(sent.sent[0].find("reason"), std::string::npos) << sent.sent[0];

    // An invitee address over 127 bytes is refused before anything is sent.
    sent.sent.clear();
    // The chat domain is appended first: 120 characters plus the 10 of "@chat.test" make 130,
    // which is over 127.
    bobRoom->Invite(std::string(120, 'x').c_str(), "", "");
    settle({bob.get(), alice.get()}, 100);
    EXPECT_TRUE(sent.sent.empty());

    // The decline needs the inviter's full address, resource included, just as the invitation
    // delivered it.
    EXPECT_EQ(alice->chat.RejectRoomInvitation(address.c_str(), from.c_str(), "alice"), 1);
    ASSERT_TRUE(pump({bob.get(), alice.get()}, [&] { return bob->recorder.hasPrefix("decline"); }))
        << bob->recorder.dump();
    EXPECT_TRUE(bob->recorder.has("decline " + address + " alice@chat.test/QMXPlayerChat []")) << bob->recorder.dump();
    // The log instance holds a bare pointer to sent, which is destroyed before bob. Without this
    // call, what his client sends while closing would be logged into a dead object.
    bob->chat.GetClient()->logInstance().removeLogHandler(&sent);
}

TEST_F(ChatLayerProsodyTest, OneToOneMessagesOpenASessionOncePerPeer)
{
    auto bob = player();
    auto alice = player();
    ASSERT_TRUE(login(*bob, "bob", "pw"));
    ASSERT_TRUE(login(*alice, "alice", "secret"));
    for (const char* text : {"first", "second"})
    {
        gloox::Message message(gloox::Message::Chat, gloox::JID("bob@chat.test/QMXPlayerChat"), text);
        alice->chat.GetClient()->send(message);
    }
    // The list is compared as a whole below, which is what rules out a second "session" line
    // before the second message.
    ASSERT_TRUE(pump({bob.get(), alice.get()}, [&] { return bob->recorder.count("message") == 2; }))
        << bob->recorder.dump();
    // The peer is user@server: the resource never reaches the screens.
    EXPECT_EQ(bob->recorder.calls, (std::vector<std::string>{"connected", "session alice@chat.test",
                                                              "message alice@chat.test first",
                                                              "message alice@chat.test second"}));
}

TEST_F(ChatLayerProsodyTest, ASecondLoginOfTheSameAccountEndsTheFirstWithAConflict)
{
    auto first = player();
    auto second = player();
    ASSERT_TRUE(login(*first, "bob", "pw"));
    // Only the second player is polled during this login, so the first learns of its end in the
    // pump that follows.
    ASSERT_TRUE(login(*second, "bob", "pw"));
    ASSERT_TRUE(pump({first.get(), second.get()}, [&] { return first->recorder.hasPrefix("disconnect"); }));
    // In gloox's ConnectionError, 1 is ConnStreamError; the word after it names the stream error.
    EXPECT_EQ(first->recorder.calls.back(), "disconnect 1 conflict");
    EXPECT_FALSE(first->chat.IsActive());
    EXPECT_TRUE(second->chat.IsActive());
    // Polling after the end makes no library call and raises nothing.
    first->chat.Update();
    EXPECT_EQ(first->recorder.count("disconnect"), 1);
}

TEST_F(ChatLayerProsodyTest, AKeepAliveGoesOutOnlyAfterMoreThan180000Ms)
{
    // Started well before the clock's wrap and shortly before it.
    for (const unsigned start : {1000u, 65536000u - 1000u})
    {
        // The second start lies 1000 ms before 65536000, so the 180000 ms added below run 179000
        // past it. Comparing clock readings without allowing for the wrap would fail in that
        // round.
        SCOPED_TRACE(start);
        CVirtualClockScope clock;
        clock.clock().advance(start);
        auto bob = player();
        ASSERT_TRUE(login(*bob, "bob", "pw"));
        COutgoingLog sent;
        bob->chat.GetClient()->logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaXmlOutgoing,
                                                                &sent);
        // Exactly 180000 ms are not enough. One more makes 180001 and sends the first keep-alive.
        clock.clock().advance(180000);
        bob->chat.Update();
        EXPECT_EQ(sent.spaces(), 0);
        clock.clock().advance(1);
        bob->chat.Update();
        EXPECT_EQ(sent.spaces(), 1);
        // The interval counts from the keep-alive just sent, so another 180000 ms are again one
        // short.
        clock.clock().advance(180000);
        bob->chat.Update();
        EXPECT_EQ(sent.spaces(), 1);
        // The handler must go in each round, since sent ends with the round and before bob does.
        bob->chat.GetClient()->logInstance().removeLogHandler(&sent);
    }
}

TEST_F(ChatLayerProsodyTest, LeavingAfterADisconnectOrANewLoginTouchesNoClient)
{
    auto bob = player();
    ASSERT_TRUE(login(*bob, "bob", "pw"));
    std::unique_ptr<QMXPlayerChatRoom> oldRoom(bob->chat.CreateChatRoom("1-bob", "bob"));
    ASSERT_TRUE(pump({bob.get()}, [&] { return bob->recorder.has("config " + room("1-bob") + " ok"); }));
    EXPECT_TRUE(oldRoom->IsJoined());

    // The same account elsewhere ends this connection; the client is then deleted.
    auto other = player();
    ASSERT_TRUE(login(*other, "bob", "pw"));
    ASSERT_TRUE(pump({bob.get(), other.get()}, [&] { return bob->recorder.hasPrefix("disconnect"); }));
    bob->chat.Logout();
    // With its client deleted, the room can only clear its own state. Reaching for the connection
    // here would use freed memory.
    oldRoom->Leave();
    EXPECT_FALSE(oldRoom->IsJoined());
    // The result 1 is no sign of delivery: it comes back even though there is no connection left
    // to send on.
    EXPECT_EQ(oldRoom->SendChatMessage("after the end"), 1);
    oldRoom.reset();

    // A room of the login before the current one leaves locally too.
    std::unique_ptr<QMXPlayerChatRoom> previous(other->chat.CreateChatRoom("2-bob", "bob"));
    ASSERT_TRUE(pump({other.get()}, [&] { return other->recorder.has("config " + room("2-bob") + " ok"); }));
    other->chat.Logout();
    // Without this the "connected" of the first login would satisfy login below before the new one
    // is through.
    other->recorder.calls.clear();
    ASSERT_TRUE(login(*other, "bob", "pw"));
    // A new login does not revive the membership of an older one, even for the same account and
    // layer.
    EXPECT_FALSE(previous->IsJoined());
    previous->Leave();
    previous->Invite("alice", "", "");
    previous.reset();
    // None of the old room's calls may disturb the session that has replaced its own.
    EXPECT_TRUE(other->chat.IsActive());
}

TEST_F(ChatLayerProsodyTest, LogoutTwiceIsHarmlessAndRaisesNothing)
{
    auto bob = player();
    ASSERT_TRUE(login(*bob, "bob", "pw"));
    bob->recorder.calls.clear();
    bob->chat.Logout();
    bob->chat.Logout();
    bob->chat.Update();
    // A logout the program asks for raises no "disconnect", neither during the call nor at the
    // next Update.
    EXPECT_TRUE(bob->recorder.calls.empty());
    EXPECT_FALSE(bob->chat.IsActive());
    EXPECT_EQ(bob->chat.GetClient(), nullptr);
}
} // namespace
