// The client's screens with a real chat server: bob's client (the front object with its chat layer) and alice as a
// second chat layer of the test.
#include "online/CQMLive.h"
#include "online/QMLiveStateChat.h"
#include "online/QMLiveStateChatInvitation.h"
#include "online/QMLiveStateDisconnect.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatClient.h"
#include "online/QMXPlayerChatRoom.h"
#include "online/QMXPlayerUser.h"
#include "tests/online/CChatRecorder.h"
#include "tests/online/ChatScreenSetup.h"
#include "tests/online/ChatServerFixture.h"
#include "tests/online/OnlineNetworkSupport.h"

#include <cstring>
#include <memory>

namespace
{
using qmlive::QMXPlayerChat;
using qmlive::QMXPlayerChatRoom;

// Runs bob's whole client and a bare chat layer for alice against one chat server, so that what
// one side does is checked by what the other receives. Nothing moves unless it is stepped: frames
// updates both sides until a condition holds, and the tests wait that way after each network
// action. Alice's callbacks are kept as text lines in m_aliceCalls, while bob's side is read from
// his current screen.
class ChatScreensProsodyTest : public ChatServerTest
{
protected:
    void SetUp() override
    {
        ChatServerTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here. TearDown still runs then, with the pointers empty.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_live = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, m_token, false);
        SignInAsBob(*m_live);
        ASSERT_EQ(QMLiveState::m_gl_chat->Login("bob", "pw"), 1);
        // Login returning 1 only means that it has begun; the sign-in completes over the following
        // frames.
        ASSERT_TRUE(frames([] { return QMLiveState::m_gl_chat->GetClient()->authed(); }));
        // Made after the fixture wrote the configuration it reads.
        m_pAlice = std::make_unique<QMXPlayerChat>();
        // The observers are set before Login, so that the "connected" line waited for below can't
        // be missed.
        m_pAlice->SetConnectionObserver(&m_aliceCalls);
        m_pAlice->SetRoomObserver(&m_aliceCalls);
        ASSERT_EQ(m_pAlice->Login("alice", "secret"), 1);
        ASSERT_TRUE(frames([this] { return m_aliceCalls.has("connected"); }));
    }
    void TearDown() override
    {
        // The room goes before the chat layer that created it. The explicit resets also matter for
        // m_aliceCalls: it is declared after m_pAlice and would otherwise be destroyed while the
        // layer still points to it.
        m_aliceRoom.reset();
        m_pAlice.reset();
        m_live.reset();
        ChatServerTest::TearDown();
    }
    //! Runs bob's client and alice's layer until done holds (about five seconds).
    bool frames(const std::function<bool()>& done)
    {
        return stepUntil(
            [this]
            {
                m_live->Update();
                // Alice's layer doesn't exist yet while SetUp waits for bob's sign-in.
                if (m_pAlice)
                    m_pAlice->Update();
            },
            done);
    }
    //! Alice's room "1-alice", joined.
    void aliceOpensARoom()
    {
        m_aliceRoom.reset(m_pAlice->CreateChatRoom("1-alice", "alice"));
        // Waits for the server to confirm the room's configuration, so the tests can invite and
        // send at once.
        ASSERT_TRUE(frames([this] { return m_aliceCalls.has("config 1-alice@conference.chat.test ok"); }));
    }

    char m_token[128] = {};
    std::unique_ptr<CQMLive> m_live;
    std::unique_ptr<QMXPlayerChat> m_pAlice;
    CChatRecorder m_aliceCalls;
    std::unique_ptr<QMXPlayerChatRoom> m_aliceRoom;
};

TEST_F(ChatScreensProsodyTest, ASecondLoginOfTheAccountShowsTheDisconnectionNotice)
{
    QMXPlayerChat other;
    CChatRecorder otherCalls;
    other.SetConnectionObserver(&otherCalls);
    ASSERT_EQ(other.Login("bob", "pw"), 1);
    // Calls stepUntil directly because the second login has to be stepped along with bob's client,
    // which frames would not do. State 11 is the disconnection notice.
    ASSERT_TRUE(stepUntil(
        [&]
        {
            m_live->Update();
            other.Update();
        },
        [this] { return m_live->GetCurState()->State() == 11; }));
    auto* notice = static_cast<QMLiveStateDisconnect*>(m_live->GetCurState());
    EXPECT_EQ(notice->GetTextId(), 244);
    EXPECT_FALSE(QMLiveState::m_gl_chat->IsActive());
}

TEST_F(ChatScreensProsodyTest, InvitationsShowTheDisplayNameOrTheInvitersNameAndADeclineReachesTheInviter)
{
    aliceOpensARoom();
    m_aliceRoom->Invite("bob", "join us", "Ally");
    ASSERT_TRUE(frames([this] { return m_live->GetCurState()->State() == 10; }));
    auto* dialog = static_cast<QMLiveStateChatInvitation*>(m_live->GetCurState());
    EXPECT_STREQ(dialog->GetShown()->name, "Ally");
    EXPECT_STREQ(dialog->GetShown()->reason, "join us");
    EXPECT_STREQ(dialog->GetShown()->room, "1-alice@conference.chat.test");

    // With an empty display name the dialog falls back to the inviter's own name. This newer
    // invitation covers the first, so declining it brings "Ally" back.
    m_aliceRoom->Invite("bob", "", "");
    ASSERT_TRUE(frames([dialog] { return dialog->GetInvitationCount() == 2; }));
    EXPECT_STREQ(dialog->GetShown()->name, "alice");
    dialog->OnMenuItemClicked(1793);
    // Only the beginning is compared, since more may follow bob's address in the recorded line.
    ASSERT_TRUE(frames([this] { return m_aliceCalls.hasPrefix("decline 1-alice@conference.chat.test bob@chat.test"); }))
        << m_aliceCalls.dump();
    EXPECT_STREQ(dialog->GetShown()->name, "Ally");
}

TEST_F(ChatScreensProsodyTest, AcceptingOpensTheChatScreenWhereMessagesArriveInTheirColour)
{
    aliceOpensARoom();
    // Sent before bob is in the room, so it can reach him only as history replayed by the server
    // on joining.
    m_aliceRoom->SendChatMessage("\\5\\before you came");
    m_aliceRoom->Invite("bob", "", "Ally");
    ASSERT_TRUE(frames([this] { return m_live->GetCurState()->State() == 10; }));
    m_live->GetCurState()->OnMenuItemClicked(1792);
    ASSERT_TRUE(frames([this] { return m_live->GetCurState()->State() == 6; }));
    auto* chat = static_cast<QMLiveStateChat*>(m_live->GetCurState());
    const char* room = "1-alice@conference.chat.test";
    // Both sides have to see the join done before alice writes; otherwise her line could arrive as
    // history rather than as a live message.
    ASSERT_TRUE(frames([&] { return m_aliceCalls.has(std::string("roompresence ") + room + " bob 1"); }));
    ASSERT_TRUE(frames([&] { return chat->GetSubState() == 1; }));
    m_aliceRoom->SendChatMessage("\\3\\hello bob");
    ASSERT_TRUE(frames([&] { return chat->GetInfo(room)->messages.back().text == "hello bob"; }));
    const auto& messages = chat->GetInfo(room)->messages;
    EXPECT_EQ(messages.back().color, 3);
    EXPECT_EQ(messages.back().talker, "alice");
    bool history = false;
    // Searches the whole list, because notices and the live message surround the replayed line.
    for (const auto& m : messages)
        history = history || (m.text == "before you came" && m.color == 5);
    EXPECT_TRUE(history);

    // Bob writes in colour 2; it shows once the room sends it back.
    chat->OnMenuItemClicked(3074);
    // Presses and releases at layout point (247, 140) in the colour choice opened by item 3074.
    // The rounding up makes x 527, which converts back to 247 when truncated.
    chat->HandleEvent([] { qmlive::_event e; e.type = 1; e.x = (247 * 1024 + 479) / 480; e.y = (140 * 768 + 319) / 320; return e; }());
    chat->HandleEvent([] { qmlive::_event e; e.type = 2; e.x = (247 * 1024 + 479) / 480; e.y = (140 * 768 + 319) / 320; return e; }());
    ASSERT_EQ(chat->GetColor(), 2);
    std::strcpy(chat->GetInput(), "hi alice");
    chat->OnMenuItemClicked(3072);
    // The colour travels as a prefix in the text itself, so alice's plain chat layer records it
    // unparsed.
    ASSERT_TRUE(frames([&] { return m_aliceCalls.has(std::string("roommessage ") + room + " [bob] \\2\\hi alice"); }));
}
} // namespace
