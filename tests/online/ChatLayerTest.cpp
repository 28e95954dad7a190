// The chat layer without a chat server: number mappings, the room list and participants, refusals.
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatClient.h"
#include "online/QMXPlayerChatRoom.h"
#include "online/QMXPlayerChatRoomList.h"
#include "tests/online/CChatRecorder.h"
#include "tests/online/OnlineFixture.h"

#include <gloox/parser.h>

#include <fstream>
#include <memory>

namespace
{
using qmlive::QMXPlayerChat;
using qmlive::QMXPlayerChatRoom;
using qmlive::QMXPlayerChatRoomList;

class ChatLayerTest : public OnlineFolderTest
{
protected:
    // The base class comes first because it prepares the resource folder that the file is written
    // to. The temporary stream closes at the end of its statement, so the configuration is
    // complete before the chat layer is made.
    void SetUp() override
    {
        OnlineFolderTest::SetUp();
        // Nothing listens on the chat port of this address (the servers of the tests take 127.0.0.2 .. 251).
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar")
            << "QGI: 1\nChatServer: 127.0.0.253\nChatDomian: chat.test\nChatRoomDomian: conference.chat.test\n";
        m_chat = std::make_unique<QMXPlayerChat>();
        m_chat->SetConnectionObserver(&m_recorder);
        m_chat->SetRoomObserver(&m_recorder);
        m_recorder.chat = m_chat.get();
    }
    void TearDown() override
    {
        // The recorder is declared after the layer and would be destroyed first. Ending the layer
        // here keeps its observer alive for as long as it may be called, and comes before the
        // folder is taken down.
        m_chat.reset();
        OnlineFolderTest::TearDown();
    }
    QMXPlayerChatRoom* room(const std::string& address)
    {
        // Builds a room directly, without the checks and lower-casing of CreateChatRoom: "r@c"
        // gives the address "r@c", the name "r" and the nick "me". The caller owns the result.
        std::string a = address, name = address.substr(0, address.find('@')), nick = "me";
        return new QMXPlayerChatRoom(m_chat.get(), a, name, nick);
    }

    std::unique_ptr<QMXPlayerChat> m_chat;
    CChatRecorder m_recorder;
};

TEST_F(ChatLayerTest, PresenceNumbersAndRoomCodes)
{
    // The two scales agree up to 4 and then part. Extended away is 5 for a buddy but 3, the same
    // as away, in a room; unavailable is 6 for a buddy but 5 in a room. A 5 therefore means
    // nothing without knowing which scale it is from, and 0 marks types that have no number.
    const struct
    {
        gloox::Presence::PresenceType type;
        int number;
        int roomCode;
    } cases[] = {{gloox::Presence::Available, 1, 1}, {gloox::Presence::Chat, 2, 2}, {gloox::Presence::Away, 3, 3},
                 {gloox::Presence::DND, 4, 4},       {gloox::Presence::XA, 5, 3},   {gloox::Presence::Unavailable, 6, 5},
                 {gloox::Presence::Probe, 0, 0},     {gloox::Presence::Error, 0, 0}, {gloox::Presence::Invalid, 0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(QMXPlayerChat::PresenceNumber(c.type), c.number) << c.type;
        EXPECT_EQ(QMXPlayerChat::RoomPresenceCode(c.type), c.roomCode) << c.type;
    }
}

TEST_F(ChatLayerTest, ConfigurationKeysAndAnEmptyServer)
{
    EXPECT_EQ(m_chat->GetServer(), "127.0.0.253");
    // The file's keys are spelled ChatDomian and ChatRoomDomian, and the layer reads exactly these
    // spellings.
    EXPECT_EQ(m_chat->GetDomain(), "chat.test");
    EXPECT_EQ(m_chat->GetConferenceDomain(), "conference.chat.test");
    // An empty server leaves the configured one in force, whereas an empty domain is taken as
    // given. The test of refused logins relies on that difference.
    m_chat->SetServer("");
    EXPECT_EQ(m_chat->GetServer(), "127.0.0.253");
    m_chat->SetDomain("");
    EXPECT_EQ(m_chat->GetDomain(), "");
}

TEST_F(ChatLayerTest, ARefusedConnectionEndsTheLoginWithItsError)
{
    // Nobody listens at the address, so the attempt fails within the call and returns 0. The error
    // is not raised there: it waits for the next Update and is then reported once.
    EXPECT_EQ(m_chat->Login("Bob", "pw"), 0);
    EXPECT_EQ(m_chat->GetJid(), "bob@chat.test/QMXPlayerChat");
    m_chat->Update();
    // In gloox's ConnectionError, 9 is ConnConnectionRefused.
    EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"disconnect 9"});
    EXPECT_FALSE(m_chat->IsActive());
    m_chat->Update();
    EXPECT_EQ(m_recorder.calls.size(), 1u);
}

TEST_F(ChatLayerTest, LoginsWithoutADomainOrWithAnInvalidAddressAreRefused)
{
    // The byte 0xFF cannot occur in UTF-8, so the second domain cannot form a valid address.
    for (const char* domain : {"", "\xff.test"})
    {
        SCOPED_TRACE(domain);
        m_recorder.calls.clear();
        m_chat->SetDomain(domain);
        EXPECT_EQ(m_chat->Login("bob", "pw"), 0);
        // The login is refused before a client exists, yet it still ends like a failed connection,
        // with one event at the next Update. Callers thus get their answer in the same way for
        // each kind of failure, and not from inside Login. In gloox's ConnectionError, 18 is
        // ConnNotConnected.
        EXPECT_EQ(m_chat->GetClient(), nullptr);
        EXPECT_TRUE(m_recorder.calls.empty());
        m_chat->Update();
        EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"disconnect 18"});
    }
    // A long name is kept whole, never cut into another account's name.
    m_chat->SetDomain("chat.test");
    const std::string name(100, 'N');
    // The result does not matter here, as nothing listens on the port; only the address built from
    // the name is checked.
    m_chat->Login(name.c_str(), "pw");
    EXPECT_EQ(m_chat->GetJid(), std::string(100, 'n') + "@chat.test/QMXPlayerChat");
}

TEST_F(ChatLayerTest, RoomsWhileLoggedOutSendNothingAndOverWideAddressesAreRefused)
{
    // Being logged out does not prevent creating a room. The object is complete but not joined,
    // and its calls return without doing anything.
    std::unique_ptr<QMXPlayerChatRoom> created(m_chat->CreateChatRoom("1-Bob", "bob"));
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->GetAddress(), "1-bob@conference.chat.test");
    EXPECT_FALSE(created->IsJoined());
    created->SendChatMessage("x");
    created->Invite("alice", "r", "Bob");
    created->Leave();

    // The limit applies to the name alone: 64 characters are refused and 63 accepted, although the
    // full address with its domain is longer still.
    EXPECT_EQ(m_chat->CreateChatRoom(std::string(64, 'r').c_str(), "bob"), nullptr);
    EXPECT_NE(std::unique_ptr<QMXPlayerChatRoom>(m_chat->CreateChatRoom(std::string(63, 'r').c_str(), "bob")),
              nullptr);
    // For an invitation the whole address counts: 60 characters plus the 5 of "@conf" make 65. The
    // same 60 as a bare name would pass in CreateChatRoom.
    EXPECT_EQ(m_chat->AcceptRoomInvitation((std::string(60, 'r') + "@conf").c_str(), "bob"), nullptr);
    std::unique_ptr<QMXPlayerChatRoom> accepted(m_chat->AcceptRoomInvitation("Room@Conference.Chat.Test", "bob"));
    ASSERT_NE(accepted, nullptr);
    EXPECT_STREQ(accepted->GetAddress(), "room@conference.chat.test");
    EXPECT_STREQ(accepted->GetName(), "room");
    // The result tells only whether the addresses were acceptable. It is 1 here with nobody logged
    // in, and 0 for the inviter's address of 64 characters below.
    EXPECT_EQ(m_chat->RejectRoomInvitation("room@conference.chat.test", "bob@chat.test", "me"), 1);
    EXPECT_EQ(m_chat->RejectRoomInvitation("room@conference.chat.test", std::string(64, 'b').c_str(), "me"), 0);
    EXPECT_TRUE(m_recorder.calls.empty());
}

TEST_F(ChatLayerTest, ParticipantsFollowThePresenceCodes)
{
    std::unique_ptr<QMXPlayerChatRoom> r(room("r@c"));
    // Only code 1 adds somebody. Another status for an unknown name is ignored, so a stray update
    // cannot create an occupant.
    r->OnParticipantPresence("ann", 3); // unknown: nobody added
    EXPECT_EQ(r->GetParticipantCount(), 0);
    r->OnParticipantPresence("ann", 1);
    r->OnParticipantPresence("ben", 1);
    // A repeated arrival updates the existing entry, so the count stays at two.
    r->OnParticipantPresence("ann", 1);
    ASSERT_EQ(r->GetParticipantCount(), 2);
    r->OnParticipantPresence("ann", 4);
    EXPECT_EQ(r->FindParticipant("ann")->status, 4);
    // Nicks are compared with their case, unlike account and room names, which are lower-cased.
    EXPECT_EQ(r->FindParticipant("Ann"), nullptr);
    // 7 is not a room code, so ben keeps his status of 1.
    r->OnParticipantPresence("ben", 7);
    EXPECT_EQ(r->FindParticipant("ben")->status, 1);
    EXPECT_STREQ(r->GetParticipant(1)->name, "ben");
    EXPECT_EQ(r->GetParticipant(2), nullptr);
    EXPECT_EQ(r->GetParticipant(-1), nullptr);
    // Code 5 means that the occupant has left and takes the entry out, which is why removing ann
    // by hand then finds nothing and returns 0.
    r->OnParticipantPresence("ann", 5);
    EXPECT_EQ(r->GetParticipantCount(), 1);
    EXPECT_EQ(r->RemoveParticipant("ann"), 0);
    EXPECT_EQ(r->RemoveParticipant("ben"), 1);
}

TEST_F(ChatLayerTest, TheRoomListRemovesAndNamesTheNextRoom)
{
    QMXPlayerChatRoomList list;
    // The list takes ownership of the rooms. They are added out of order to show that it sorts
    // them by address.
    for (const char* a : {"b@c", "a@c", "c@c"})
        list.Add(a, room(a));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_STREQ(list.Get(0)->GetAddress(), "a@c");
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Remove("x@c"), nullptr);
    EXPECT_EQ(list.Count(), 3);
    // Remove deletes the named room and returns the one that follows it, which still belongs to
    // the list. With a, b and c, removing a gives b; removing c from b and c wraps round to b.
    EXPECT_STREQ(list.Remove("a@c")->GetAddress(), "b@c");
    EXPECT_STREQ(list.Remove("c@c")->GetAddress(), "b@c"); // the last one names the first
    // Null has two meanings: the address was unknown, as with "x@c" above, or the list is now
    // empty, as here. Count tells them apart.
    EXPECT_EQ(list.Remove("b@c"), nullptr);
    EXPECT_EQ(list.Count(), 0);
    list.Add("d@c", room("d@c"));
    list.Add("d@c", room("d@c")); // replaces (and deletes) the first
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ChatLayerTest, TextsAreCutOnCharacterBoundaries)
{
    // The last character takes two bytes, so the text is four bytes long. A cut at 3 would split
    // it, so the cut moves back to 2.
    std::string text = "ab\xC3\xA9";
    QMXPlayerChat::CutText(text, 3);
    EXPECT_EQ(text, "ab");
    text = "abc";
    // A text of exactly the limit stays whole; no byte is set aside for a terminator.
    QMXPlayerChat::CutText(text, 3);
    EXPECT_EQ(text, "abc");
    char lower[8];
    QMXPlayerChat::ToLower("AbZ-9", lower);
    EXPECT_STREQ(lower, "abz-9");
    // A null source or target has to be tolerated; these two calls need only return.
    QMXPlayerChat::ToLower(nullptr, lower);
    QMXPlayerChat::ToLower("x", nullptr);
}
} // namespace

namespace
{
//! Feeds stanzas to the chat layer's client as if the server had sent them after opening the stream.
class ChatStanzaTest : public ChatLayerTest
{
protected:
    void SetUp() override
    {
        ChatLayerTest::SetUp();
        // Makes the client without connecting it, so stanzas can be fed in with no server present.
        ASSERT_TRUE(m_chat->PrepareLogin("bob", "pw"));
        // The parser hands each finished element to the client, the same entry point that data
        // from a connection takes.
        m_parser = std::make_unique<gloox::Parser>(m_chat->GetClient());
        // The stream element is left open on purpose. Each stanza fed later is then a child of it
        // and is delivered as soon as it closes.
        std::string open = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                           "from='chat.test' id='t' version='1.0'>";
        m_parser->feed(open);
    }
    void TearDown() override
    {
        // The parser points at the layer's client, so it goes before the base class deletes the
        // layer.
        m_parser.reset();
        ChatLayerTest::TearDown();
    }
    // The stanza is taken by value because the parser's feed wants a string it may change.
    void feed(std::string stanza) { m_parser->feed(stanza); }
    // An empty room or from leaves the attribute out entirely instead of writing an empty one. The
    // texts before and after go on either side of the x block, to show that the display name is
    // found in both places.
    static std::string invitation(const std::string& room, const std::string& from, const std::string& before,
                                  const std::string& after)
    {
        return "<message" + (room.empty() ? std::string() : " from='" + room + "'") + " to='bob@chat.test'>" + before +
               "<x xmlns='http://jabber.org/protocol/muc#user'><invite" +
               (from.empty() ? std::string() : " from='" + from + "'") +
               "><reason>r</reason></invite></x>" + after + "</message>";
    }

    std::unique_ptr<gloox::Parser> m_parser;
};

TEST_F(ChatStanzaTest, InvitationsFromTheNetwork)
{
    const std::string room = "1-ann@conference.chat.test";
    const std::string ann = "ann@chat.test/x";
    // At 200 characters this is over the limit for a display name, which is cut to 127 and not
    // refused. Addresses are treated the other way: a cut one would name somebody else, so the
    // over-long ones below drop the invitation.
    const std::string longName(200, 'n');
    const struct
    {
        std::string stanza;
        // Dropped are an absent room or inviter, a room address without a name before the domain,
        // and addresses that are too wide: 60 characters plus "@conference.chat.test" make 81, and
        // 60 plus "@chat.test" make 70.
        std::string expected; // empty: dropped
    } cases[] = {
        {invitation(room, ann, "", "<invitorName>Ann</invitorName>"), "invitation " + room + " " + ann + " [r] [] [Ann]"},
        {invitation(room, ann, "<invitorName>Ann</invitorName>", ""), "invitation " + room + " " + ann + " [r] [] [Ann]"},
        {invitation(room, ann, "", ""), "invitation " + room + " " + ann + " [r] [] []"},
        {invitation(room, ann, "", "<invitorName>A<b>x</b>n</invitorName>"),
         "invitation " + room + " " + ann + " [r] [] [An]"},
        {invitation(room, ann, "", "<invitorName>" + longName + "</invitorName>"),
         "invitation " + room + " " + ann + " [r] [] [" + std::string(127, 'n') + "]"},
        {invitation("", ann, "", ""), ""},
        {invitation("conference.chat.test", ann, "", ""), ""},
        {invitation(room, "", "", ""), ""},
        {invitation(std::string(60, 'r') + "@conference.chat.test", ann, "", ""), ""},
        {invitation(room, std::string(60, 'a') + "@chat.test", "", ""), ""},
    };
    for (const auto& c : cases)
    {
        m_recorder.calls.clear();
        // Parsing, handling and the observer's call all happen inside feed, so the result can be
        // checked without an Update. If a name outlived its invitation, the third case, which has
        // none, would show the "Ann" of the second.
        feed(c.stanza);
        if (c.expected.empty())
            EXPECT_TRUE(m_recorder.calls.empty()) << c.stanza;
        else
            EXPECT_EQ(m_recorder.calls, std::vector<std::string>{c.expected}) << c.stanza;
        // The name is kept only while its invitation is handled.
        EXPECT_EQ(m_chat->GetClient()->GetInvitorName(), "");
    }
}

TEST_F(ChatStanzaTest, RoomMessagesAndPresences)
{
    std::unique_ptr<QMXPlayerChatRoom> joined(m_chat->CreateChatRoom("1-bob", "bob"));
    // The room counts as joined as soon as the request is made on the prepared client; no answer
    // from a server is needed.
    ASSERT_TRUE(joined->IsJoined());
    const std::string from = "1-bob@conference.chat.test/ann";
    const std::string x = "<x xmlns='http://jabber.org/protocol/muc#user'><item affiliation='none' role='participant'/></x>";
    feed("<presence from='" + from + "'>" + x + "</presence>");
    feed("<presence from='" + from + "'><show>xa</show>" + x + "</presence>");
    feed("<presence type='probe' from='" + from + "'>" + x + "</presence>");
    feed("<presence type='unavailable' from='" + from + "'>" + x + "</presence>");
    std::string body(1500, 'z');
    // The two-byte character fills bytes 1022 and 1023. A cut between them has to fall back to
    // 1022, so the expected text is 1022 times z with no half character at its end.
    body.replace(1022, 2, "\xC3\xA9");
    feed("<message type='groupchat' from='" + from + "'><body>" + body + "</body></message>");
    // An error presence ends the library's membership (a failed join); it raises no room event.
    feed("<presence type='error' from='" + from + "'>" + x + "</presence>");
    const std::string address = "1-bob@conference.chat.test";
    // Six stanzas went in and four events came out: the probe has no room code and the error
    // presence raises nothing.
    ASSERT_EQ(m_recorder.calls.size(), 4u) << m_recorder.dump();
    EXPECT_EQ(m_recorder.calls[0], "roompresence " + address + " ann 1");
    EXPECT_EQ(m_recorder.calls[1], "roompresence " + address + " ann 3");
    EXPECT_EQ(m_recorder.calls[2], "roompresence " + address + " ann 5");
    EXPECT_EQ(m_recorder.calls[3], "roommessage " + address + " [ann] " + std::string(1022, 'z'));
    EXPECT_FALSE(joined->IsJoined());
}

//! Keeps a copy of the one stanza a parser reads.
class CStanzaCopy : public gloox::TagHandler
{
public:
    // The parser deletes its tag once the handler returns, so only a clone can be looked at
    // afterwards.
    void handleTag(gloox::Tag* tag) override { copy.reset(tag->clone()); }
    std::unique_ptr<gloox::Tag> copy;
};

TEST_F(ChatStanzaTest, RoomUserBlocksKeepOneOfEachTextTheLibraryReads)
{
    // The room has to exist on the client, or the presences below would have no one to reach.
    std::unique_ptr<QMXPlayerChatRoom> joined(m_chat->CreateChatRoom("1-bob", "bob"));
    const std::string from = "from='1-bob@conference.chat.test/ann'";
    const std::string x = "<x xmlns='http://jabber.org/protocol/muc#user'>";
    const std::string invite = "<invite from='ann@chat.test/x'><reason>r</reason></invite>";
    const struct
    {
        std::string stanza;
        // The first item, invitation and password stay, and so does every status code. A destroy
        // beside an item, a decline beside an invitation, an unknown element and a second x block
        // are taken out.
        std::string kept;
    } cases[] = {
        // Two occupants' items in one block: the smallest stanza the library lost memory on.
        {"<presence " + from + ">" + x + "<item jid='ann@chat.test/x'/><item jid='bob@chat.test/y'/></x></presence>",
         "<presence " + from + ">" + x + "<item jid='ann@chat.test/x'/></x></presence>"},
        {"<presence " + from + ">" + x + "<item nick='a'><reason>q</reason></item><status code='170'/>" +
             "<destroy jid='r@conference.chat.test'><reason>r</reason></destroy><status code='100'/>" +
             "<password>a</password><password>b</password><other/></x></presence>",
         "<presence " + from + ">" + x + "<item nick='a'><reason>q</reason></item><status code='170'/>" +
             "<status code='100'/><password>a</password></x></presence>"},
        {"<presence " + from + ">" + x + "<item jid='ann@chat.test/x'/></x>" + x +
             "<item jid='ann@chat.test/x'/></x></presence>",
         "<presence " + from + ">" + x + "<item jid='ann@chat.test/x'/></x></presence>"},
        // An invitation as it comes is whole; a second one, or a decline with it, is dropped.
        {"<message from='2-ann@conference.chat.test'>" + x + invite + "<password>p</password></x></message>",
         "<message from='2-ann@conference.chat.test'>" + x + invite + "<password>p</password></x></message>"},
        {"<message from='2-ann@conference.chat.test'>" + x + invite + invite +
             "<decline from='c@chat.test'><reason>r</reason></decline></x></message>",
         "<message from='2-ann@conference.chat.test'>" + x + invite + "</x></message>"},
    };
    for (const auto& c : cases)
    {
        CStanzaCopy read;
        // This parser has no enclosing stream, so the stanza itself is the root element and
        // arrives once it is closed.
        gloox::Parser parser(&read);
        std::string text = c.stanza;
        parser.feed(text);
        ASSERT_NE(read.copy, nullptr) << c.stanza;
        // The client trims the tag it is given in place before the library reads it, so the copy
        // shows afterwards exactly what was kept.
        m_chat->GetClient()->handleTag(read.copy.get());
        EXPECT_EQ(read.copy->xml(), c.kept);
    }
    // The occupant's presences still reach the room.
    EXPECT_EQ(m_recorder.count("roompresence 1-bob@conference.chat.test ann "), 3) << m_recorder.dump();
}
} // namespace
