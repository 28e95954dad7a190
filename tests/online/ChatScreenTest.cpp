// The chat room screen and the invitation dialog in-process, with a logged-out chat layer (rooms send nothing).
#include "online/CQMLive.h"
#include "online/CQMLiveMessageBox.h"
#include "online/QMLiveStateChat.h"
#include "online/QMLiveStateChatInvitation.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatRoom.h"
#include "online/QMXPlayerUser.h"
#include "online/StringManager.h"
#include "tests/online/ChatScreenSetup.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineNetworkSupport.h"

#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the chat screen without a server: a test opens a room, calls the menu, touch and network
// callbacks by hand, then reads the outcome through getters. SetUp builds the client over a
// written configuration and signs bob in, so the static user and chat objects of QMLiveState are
// there before openChat uses them. No reply arrives by itself, so a join stays pending until a
// test delivers a configuration result or a presence, or moves the clock. The invitation tests
// derive from this fixture and put a dialog over the same client.
class ChatScreenTest : public OnlineFolderTest
{
protected:
    void SetUp() override
    {
        OnlineFolderTest::SetUp();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the client is constructed below.
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar")
            << "QGI: 1\nChatServer: 127.0.0.1\nChatDomian: chat.test\nChatRoomDomian: conference.chat.test\n";
        m_live = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, m_token, false);
        SignInAsBob(*m_live);
        ASSERT_STREQ(QMLiveState::m_gl_user->getUserName(), "bob");
    }
    void TearDown() override
    {
        // The client goes first, while what the base fixture set up is still in place.
        m_live.reset();
        OnlineFolderTest::TearDown();
    }
    //! A chat screen for a new room, pushed, with the friend list (empty) already there.
    QMLiveStateChat* openChat(const char* name = "1-bob")
    {
        return OpenChatAsBob(*m_live, name);
    }
    // The domain has to match the ChatRoomDomian entry written in SetUp, as rooms are looked up by
    // full address.
    static std::string address(const char* name) { return std::string(name) + "@conference.chat.test"; }
    // Turns a point of the 480 by 320 layout into one of a 1024 by 768 screen, rounding up so that
    // a truncating conversion back gives the same layout point. Layout x 200 becomes 205279 / 480
    // = 427, and 427 * 480 / 1024 is 200 again; rounding down would give 426, which comes back as
    // 199. Type 1 is a press, 2 a release and 3 a move.
    static qmlive::_event touch(int type, int layoutX, int layoutY)
    {
        qmlive::_event e;
        e.type = type;
        e.x = (layoutX * 1024 + 479) / 480;
        e.y = (layoutY * 768 + 319) / 320;
        return e;
    }

    char m_token[128] = {};
    std::unique_ptr<CQMLive> m_live;
};

TEST_F(ChatScreenTest, ColourPrefixes)
{
    // A prefix counts only as a whole: backslash, digits, backslash. Without the closing
    // backslash, without digits, with a minus sign or with 9, the text is shown unchanged in
    // colour 0. Leading zeros are accepted, so seven digits ending in 7 give 7, while the
    // eight-digit case is refused.
    const struct
    {
        const char* text;
        int color;
        const char* shown;
    } cases[] = {{"\\3\\hello", 3, "hello"},   {"\\5\\hi", 5, "hi"},         {"\\0\\", 0, ""},
                 {"plain", 0, "plain"},        {"\\9\\x", 0, "\\9\\x"},      {"\\3hello", 0, "\\3hello"},
                 {"\\12345678\\x", 0, "\\12345678\\x"}, {"\\\\x", 0, "\\\\x"}, {"\\-1\\x", 0, "\\-1\\x"},
                 {"\\0000007\\y", 7, "y"},     {"\\", 0, "\\"}};
    for (const auto& c : cases)
    {
        // Starts as null so that a call that failed to set it shows up as a mismatch; ParseColor
        // has to set it for plain text too.
        const char* shown = nullptr;
        EXPECT_EQ(QMLiveStateChat::ParseColor(c.text, shown), c.color) << c.text;
        EXPECT_STREQ(shown, c.shown) << c.text;
    }
}

TEST_F(ChatScreenTest, MessagesAreShownWhenTheRoomDeliversThemOnly)
{
    QMLiveStateChat* chat = openChat();
    const std::string room = address("1-bob");
    ASSERT_EQ(chat->GetCurInfo()->messages.size(), 1u); // the opening notice
    // Sub-state 2 is the wait for the join; the configuration result below ends it and leads to 1,
    // the normal view.
    EXPECT_EQ(chat->GetSubState(), 2);
    chat->OnChatRoomConfigResult(room.c_str(), true);
    EXPECT_EQ(chat->GetSubState(), 1);

    // Item 3072 sends the input. The field is emptied at once, but the list stays at one entry,
    // because a line is added only when the room delivers it.
    std::strcpy(chat->GetInput(), "abc");
    chat->OnMenuItemClicked(3072);
    EXPECT_EQ(chat->GetInput()[0], 0);
    EXPECT_EQ(chat->GetCurInfo()->messages.size(), 1u);

    chat->OnChatRoomMessage(room.c_str(), "bob", "\\3\\abc");
    chat->OnChatRoomMessage(room.c_str(), "alice", "\\9\\x");
    // A message without a talker adds no line: the notice, bob's and alice's lines make the three
    // expected below.
    chat->OnChatRoomMessage(room.c_str(), "", "server notice");
    const auto& messages = chat->GetCurInfo()->messages;
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages.back().talker, "alice");
    EXPECT_EQ(messages.back().text, "\\9\\x");
    EXPECT_EQ(messages.back().color, 0);
    // The second entry, just after the opening notice, is bob's line with its colour prefix taken
    // off.
    EXPECT_EQ(std::next(messages.begin())->color, 3);
    EXPECT_EQ(chat->GetScroll(), chat->GetMaxScroll());
}

TEST_F(ChatScreenTest, NewRoomsAreNumberedPastOpenOnesAndEightIsTheLimit)
{
    // "1-bobby" merely begins like "1-bob", so number 1 is still free for bob. Names are compared
    // whole and without regard to case, as the IsExist checks show.
    QMLiveStateChat* chat = openChat("1-bobby");
    chat->OnMenuItemClicked(3077);
    EXPECT_STREQ(chat->GetCurRoom()->GetAddress(), address("1-bob").c_str());
    EXPECT_TRUE(chat->IsExist("1-BOB"));
    EXPECT_FALSE(chat->IsExist("1-bo"));
    chat->OnMenuItemClicked(3077);
    EXPECT_STREQ(chat->GetCurRoom()->GetAddress(), address("2-bob").c_str());
    // Three rooms are open by now, so five more reach the limit of eight. The next request adds
    // nothing and puts up a message box in sub-state 7, which a release closes.
    for (int i = 0; i < 5; ++i)
        chat->OnMenuItemClicked(3077);
    EXPECT_EQ(chat->GetRoomCount(), 8);
    chat->OnMenuItemClicked(3077);
    EXPECT_EQ(chat->GetRoomCount(), 8);
    EXPECT_EQ(chat->GetSubState(), 7);
    EXPECT_STREQ(chat->GetMessageBox()->GetText(), qmlive::GetString(208, -1));
    chat->HandleEvent(touch(2, 200, 150));
    EXPECT_EQ(chat->GetSubState(), 1);
}

TEST_F(ChatScreenTest, TabsShareTheStripAndTheCurrentOneIsWider)
{
    QMLiveStateChat* chat = openChat();
    int x = 0, w = 0;
    // A single tab takes the whole strip, from 136 to the layout's right edge at 136 + 344 = 480.
    chat->GetTab(0, x, w);
    EXPECT_EQ(x, 136);
    EXPECT_EQ(w, 344);
    chat->OnMenuItemClicked(3077); // 2-bob, current, sorts after 1-bob
    int x0 = 0, w0 = 0, x1 = 0, w1 = 0;
    chat->GetTab(0, x0, w0);
    chat->GetTab(1, x1, w1);
    // The current tab counts as 1.75 shares and the other as one, 2.75 in total. 344 / 2.75 is cut
    // to 125 and 1.75 times that share to 218, so rounding leaves one unit of the strip over.
    EXPECT_EQ(w0, static_cast<int>(344 / 2.75));
    EXPECT_EQ(w1, static_cast<int>(1.75 * 344 / 2.75));
    // A release on the first tab makes it current.
    chat->OnChatRoomConfigResult(address("2-bob").c_str(), true);
    chat->HandleEvent(touch(1, x0 + 10, 30));
    chat->HandleEvent(touch(2, x0 + 10, 30));
    EXPECT_STREQ(chat->GetCurRoom()->GetAddress(), address("1-bob").c_str());
}

TEST_F(ChatScreenTest, LeavingTheLastRoomClosesTheScreen)
{
    QMLiveStateChat* chat = openChat();
    chat->OnMenuItemClicked(3077);
    // Item 3076 only asks, in sub-state 5; item 1792 confirms and leaves the current room.
    chat->OnMenuItemClicked(3076);
    EXPECT_EQ(chat->GetSubState(), 5);
    chat->OnMenuItemClicked(1792);
    EXPECT_EQ(chat->GetRoomCount(), 1);
    EXPECT_EQ(chat->GetSubState(), 1);
    EXPECT_EQ(m_live->GetCurState(), chat);
    chat->OnMenuItemClicked(3076);
    chat->OnMenuItemClicked(1792);
    // Only the pointer is compared here; chat must not be used once its last room is left.
    EXPECT_NE(m_live->GetCurState(), chat);
}

TEST_F(ChatScreenTest, AJoinWithoutAnswerEndsAfterMoreThan30000MsAlsoAcrossTheClockWrap)
{
    // The second start lies 10000 ms before the clock's wrap at 65536000, so the 30000 ms wait
    // ends about 20000 ms past it. A plain difference of the two times would be negative there.
    for (const unsigned start : {5000u, 65536000u - 10000u})
    {
        SCOPED_TRACE(start);
        // Has to exist before the screen is opened, so that the join time is taken from the
        // virtual clock.
        CVirtualClockScope clock;
        clock.clock().advance(start);
        QMLiveStateChat* chat = openChat();
        chat->UpdateAnimation();
        clock.clock().advance(30000);
        chat->UpdateAnimation();
        EXPECT_EQ(chat->GetSubState(), 2);
        // Exactly 30000 ms is still within the wait; the 30001st ends it with a notice, and
        // joinTime goes back to -1, meaning no join is pending.
        clock.clock().advance(1);
        chat->UpdateAnimation();
        EXPECT_EQ(chat->GetSubState(), 1);
        EXPECT_EQ(chat->GetCurInfo()->messages.back().text, qmlive::GetString(210, -1));
        EXPECT_EQ(chat->GetCurInfo()->joinTime, -1);
        // Takes the screen away and runs a client frame, so the next case can open a room of the
        // same name afresh.
        m_live->PopQMLiveState(false);
        m_live->Update();
    }
}

TEST_F(ChatScreenTest, AFlingSlowsByFivePerFrame)
{
    const struct
    {
        int drag;
        // Scroll distance of each frame after the release, five less than the one before and never
        // below zero: a drag of 12 gives 7, 2 and then 0, a drag of 5 stops at once.
        std::vector<int> steps;
    } cases[] = {{12, {7, 2, 0}}, {5, {0}}};
    for (const auto& c : cases)
    {
        QMLiveStateChat* chat = openChat();
        const std::string room = address("1-bob");
        chat->OnChatRoomConfigResult(room.c_str(), true);
        // Enough lines to scroll well over 100 units, so that the drag and its fling, 12 + 7 + 2 =
        // 21 at most, can't run into the top and be cut short.
        for (int i = 0; i < 40; ++i)
            chat->OnChatRoomMessage(room.c_str(), "alice", "a line of text");
        ASSERT_GT(chat->GetMaxScroll(), 100);
        chat->HandleEvent(touch(1, 200, 200));
        chat->UpdateAnimation();
        const int before = chat->GetScroll();
        chat->HandleEvent(touch(3, 200, 200 + c.drag)); // dragging down scrolls back
        // The frame between move and release applies the drag one to one, and its distance is the
        // speed the fling starts from.
        chat->UpdateAnimation();
        EXPECT_EQ(chat->GetScroll(), before - c.drag);
        chat->HandleEvent(touch(2, 200, 200 + c.drag));
        for (int step : c.steps)
        {
            const int at = chat->GetScroll();
            chat->UpdateAnimation();
            EXPECT_EQ(at - chat->GetScroll(), step) << c.drag;
        }
        m_live->PopQMLiveState(false);
        m_live->Update();
    }
}

TEST_F(ChatScreenTest, TalkersAreOfferedAsFriendsUnlessTheirNamesAreTooLong)
{
    const struct
    {
        // Fifteen characters is the longest name offered. With 16 the press leaves the screen in
        // sub-state 1 and the name to add empty, instead of opening sub-state 6.
        std::string talker;
        bool offered;
    } cases[] = {{"alice", true}, {std::string(15, 'a'), true}, {std::string(16, 'a'), false}};
    for (const auto& c : cases)
    {
        QMLiveStateChat* chat = openChat();
        const std::string room = address("1-bob");
        chat->OnChatRoomConfigResult(room.c_str(), true);
        chat->OnChatRoomMessage(room.c_str(), c.talker.c_str(), "hi");
        // The second message's band: 70 plus its height (10 without fonts), give or take 10.
        chat->HandleEvent(touch(1, 400, 85));
        EXPECT_EQ(chat->GetSubState(), c.offered ? 6 : 1) << c.talker;
        EXPECT_EQ(chat->GetAddName(), c.offered ? c.talker : std::string()) << c.talker;
        m_live->PopQMLiveState(false);
        m_live->Update();
    }
}

TEST_F(ChatScreenTest, AnAvatarReplyForARoomLeftMeanwhileIsDropped)
{
    QMLiveStateChat* chat = openChat("2-bob");
    // Number 1 is free because only 2-bob is open. The room left later is thus the current one,
    // and 2-bob remains to show whether a late reply lands in the wrong place.
    chat->OnMenuItemClicked(3077); // 1-bob, current
    const std::string room = address("1-bob");
    chat->OnChatRoomPresence(room.c_str(), "bob", 1);
    chat->OnChatRoomPresence(room.c_str(), "alice", 1);
    // The photo is asked for in the one-to-one view, which needs exactly the two participants just
    // announced.
    ASSERT_TRUE(chat->GetInfo(room.c_str())->oneToOne);
    chat->UpdateAnimation(); // asks for alice's photo for 1-bob
    chat->OnMenuItemClicked(3076);
    chat->OnMenuItemClicked(1792);
    ASSERT_EQ(chat->GetInfo(room.c_str()), nullptr);
    // Both a photo reply and a failed request come in after the room's info is gone; neither may
    // crash or give the remaining room a picture.
    chat->OnRequestSuccess(101, const_cast<char*>("xAAAA"), 5);
    chat->OnRequestFailure(70, 41);
    EXPECT_EQ(chat->GetInfo(address("2-bob").c_str())->pAvatar, nullptr);
}

TEST_F(ChatScreenTest, PresencesAddNoticesAndTheOneToOneView)
{
    QMLiveStateChat* chat = openChat();
    const std::string room = address("1-bob");
    chat->OnChatRoomPresence(room.c_str(), "bob", 1);
    EXPECT_EQ(chat->GetSubState(), 1); // the own presence ends the join
    chat->OnChatRoomPresence(room.c_str(), "alice", 1);
    EXPECT_EQ(chat->GetCurRoom()->GetParticipantCount(), 2);
    EXPECT_TRUE(chat->GetCurInfo()->oneToOne);
    // A line from a third talker ends the one-to-one view, though a message alone adds no
    // participant: the count is still two until alice leaves.
    chat->OnChatRoomMessage(room.c_str(), "cy", "hello");
    EXPECT_FALSE(chat->GetCurInfo()->oneToOne);
    // Status 3 only updates alice's entry, whereas status 5 below removes her and adds one notice.
    chat->OnChatRoomPresence(room.c_str(), "alice", 3);
    EXPECT_EQ(chat->GetCurRoom()->FindParticipant("alice")->status, 3);
    const size_t before = chat->GetCurInfo()->messages.size();
    chat->OnChatRoomPresence(room.c_str(), "alice", 5);
    EXPECT_EQ(chat->GetCurInfo()->messages.size(), before + 1);
    EXPECT_EQ(chat->GetCurRoom()->GetParticipantCount(), 1);
    chat->OnChatDisconnect(7);
    EXPECT_EQ(chat->GetCurInfo()->messages.back().text,
              QMLiveStateChat::FormatOne(qmlive::GetString(164, -1), "7"));
}

TEST_F(ChatScreenTest, FormatsFromTheStringTableTakeOnlyTheirFirstField)
{
    // The value is passed as text, so it fits a %d as well as a %s. Later fields stay as written,
    // so a table string with more fields than expected never asks for arguments that were not
    // given.
    EXPECT_EQ(QMLiveStateChat::FormatOne("%s has left", "ann"), "ann has left");
    EXPECT_EQ(QMLiveStateChat::FormatOne("lost (%d) %s %n", "7"), "lost (7) %s %n");
    EXPECT_EQ(QMLiveStateChat::FormatOne("no field", "x"), "no field");
}

class InvitationScreenTest : public ChatScreenTest
{
protected:
    // Feeds invitations, each given as room, inviter's address and display name, through the
    // screen on top, as the chat layer would. The dialog waits until Update makes it the current
    // screen, so the pointer is fetched first. The last entry given is the one shown.
    QMLiveStateChatInvitation* queue(const std::vector<std::array<const char*, 3>>& invitations)
    {
        QMLiveState* top = m_live->GetCurState();
        for (const auto& i : invitations)
            top->OnChatRoomInvitation(i[0], i[1], "", "", i[2]);
        QMLiveStateChatInvitation* dialog = m_live->GetInvitation();
        m_live->Update();
        return dialog;
    }
};

TEST_F(InvitationScreenTest, TheNewestIsShownFirst)
{
    // The login screen drops invitations, so a menu-like screen is on top.
    QMLiveStateChat* chat = openChat();
    QMLiveStateChatInvitation* dialog = queue({{"a@conference.chat.test", "ann@chat.test/r", ""},
                                               {"b@conference.chat.test", "ben@chat.test/r", "Benny"},
                                               {"c@conference.chat.test", "cy@chat.test/r", ""}});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(m_live->GetCurState(), dialog);
    EXPECT_EQ(dialog->GetLastState(), chat);
    EXPECT_EQ(dialog->GetInvitationCount(), 3);
    // Without a display name the part of the inviter's address before the @ is shown, "cy" here;
    // the full address is kept in invitor.
    EXPECT_STREQ(dialog->GetShown()->name, "cy");
    dialog->OnMenuItemClicked(1793);
    EXPECT_EQ(dialog->GetInvitationCount(), 2);
    EXPECT_STREQ(dialog->GetShown()->name, "Benny");
    EXPECT_STREQ(dialog->GetShown()->invitor, "ben@chat.test/r");
}

TEST_F(InvitationScreenTest, AFiftyFirstInvitationIsDeclined)
{
    openChat();
    // Fifty-one equal invitations: repeats are not merged, so the count stops at the limit of 50,
    // and a direct push is refused too.
    std::vector<std::array<const char*, 3>> many(51, {"r@conference.chat.test", "ann@chat.test", ""});
    QMLiveStateChatInvitation* dialog = queue(many);
    EXPECT_EQ(dialog->GetInvitationCount(), 50);
    EXPECT_FALSE(dialog->PushInvitation("r@c", "x", "", "x@chat.test"));
}

TEST_F(InvitationScreenTest, AcceptingWithEightRoomsOpenDeclinesAndShowsTheMessage)
{
    QMLiveStateChat* chat = openChat();
    for (int i = 0; i < 7; ++i)
        chat->OnMenuItemClicked(3077);
    ASSERT_EQ(chat->GetRoomCount(), 8);
    QMLiveStateChatInvitation* dialog = queue({{"x@conference.chat.test", "ann@chat.test", ""}});
    dialog->OnMenuItemClicked(1792);
    // The invitation is still counted while the message is up; the press that closes the message
    // removes it and, as it was the last, ends the dialog.
    EXPECT_TRUE(dialog->IsShowingMessage());
    EXPECT_EQ(dialog->GetInvitationCount(), 1);
    EXPECT_EQ(chat->GetRoomCount(), 8);
    dialog->HandleEvent(touch(1, 240, 160));
    EXPECT_FALSE(dialog->IsShowingMessage());
    EXPECT_EQ(dialog->GetInvitationCount(), 0);
    EXPECT_EQ(m_live->GetCurState(), chat);
}

TEST_F(InvitationScreenTest, AcceptingJoinsOrFindsTheRoomOpen)
{
    QMLiveStateChat* chat = openChat();
    // The second entry is the newer one and so is accepted first; its room is open already. The
    // other address is found in lower case afterwards, so room addresses match regardless of case.
    QMLiveStateChatInvitation* dialog = queue({{"X@Conference.Chat.Test", "ann@chat.test", ""},
                                               {"1-bob@conference.chat.test", "ann@chat.test", ""}});
    dialog->OnMenuItemClicked(1792); // already open: nothing joined
    EXPECT_EQ(chat->GetRoomCount(), 1);
    dialog->OnMenuItemClicked(1792);
    EXPECT_EQ(chat->GetRoomCount(), 2);
    EXPECT_TRUE(chat->IsInRoom("x@conference.chat.test"));
    EXPECT_EQ(m_live->GetCurState(), chat);
}

TEST_F(InvitationScreenTest, AcceptingWithoutAChatScreenOpensOneAndKeepsTheOthers)
{
    ASSERT_EQ(m_live->GetChatState(), nullptr);
    auto* dialog = new QMLiveStateChatInvitation(m_live.get(), m_live->GetCurState());
    dialog->PushInvitation("a@conference.chat.test", "ann", "", "ann@chat.test");
    dialog->PushInvitation("b@conference.chat.test", "ben", "", "ben@chat.test");
    dialog->PushInvitation("c@conference.chat.test", "cy", "", "cy@chat.test");
    m_live->SetInvitation(dialog);
    m_live->Update();
    ASSERT_EQ(m_live->GetCurState(), dialog);
    dialog->OnMenuItemClicked(1792);
    auto* fresh = static_cast<QMLiveStateChatInvitation*>(m_live->GetCurState());
    // State 10 is the invitation dialog. Accepting opened a chat screen and moved the two
    // remaining invitations to a new dialog above it, leaving the old one empty.
    ASSERT_EQ(fresh->State(), 10);
    ASSERT_NE(fresh, dialog);
    EXPECT_EQ(fresh->GetInvitationCount(), 2);
    EXPECT_STREQ(fresh->GetShown()->name, "ben");
    auto* opened = static_cast<QMLiveStateChat*>(m_live->GetChatState());
    ASSERT_NE(opened, nullptr);
    EXPECT_STREQ(opened->GetCurRoom()->GetAddress(), "c@conference.chat.test");
    EXPECT_EQ(dialog->GetInvitationCount(), 0);
    // The last one accepted with the chat screen there adds a tab.
    fresh->OnMenuItemClicked(1793);
    fresh->OnMenuItemClicked(1792);
    EXPECT_EQ(opened->GetRoomCount(), 2);
}

TEST_F(InvitationScreenTest, AGameInvitationStartsTheGameWhateverTheLogoutAnswer)
{
    const struct
    {
        bool logoutOk;
        const char* name;
        // The name the game starts with: the part before any @, cut to 15 characters, so the 18 of
        // "averyverylongname1" become "averyverylongna".
        const char* started;
    } cases[] = {{true, "alice", "alice"}, {false, "alice@chat.test", "alice"}, {true, "averyverylongname1", "averyverylongna"}};
    for (const auto& c : cases)
    {
        // Each case ends its client, so the next needs a new one. Without the reset, the
        // assignment would construct the new client while the old one still existed, and both
        // share QMLiveState's static objects.
        m_live.reset();
        m_live = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, m_token, false);
        CQMLive* live = m_live.get();
        live->PushQMLiveState(new CMenuLikeScreen(live));
        auto* dialog = new QMLiveStateChatInvitation(live, live->GetCurState());
        dialog->PushInvitation("-gameinv-42", c.name, "", "");
        live->SetInvitation(dialog);
        live->Update();
        dialog->OnMenuItemClicked(1792);
        // Accepting a "-gameinv-" room first sends a logout, request 17, and waits; success and
        // failure both lead on to the start.
        EXPECT_TRUE(dialog->IsWaitingLogout());
        if (c.logoutOk)
            dialog->OnRequestSuccess(17, nullptr, 0);
        else
            dialog->OnRequestFailure(17, -2);
        EXPECT_STREQ(dialog->GetStartName(), c.started);
        EXPECT_TRUE(live->Update()) << "the online client ends";
    }
}
} // namespace
