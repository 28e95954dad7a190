/*
 * Pushes numbered dummy screens onto a real CQMLive and checks how the shared part of QMLiveState
 * reacts to network, chat and login events. Screens report into static counters, flags and
 * component pointers, and the client holds back the resulting disconnection or invitation screen,
 * which a test reads through GetQueuedDisconnect() or GetInvitation(). Because that state is
 * static, the fixture resets what a test could leave behind. Screen numbers decide the outcome:
 * the same event gives different results on 4, 3, 7 or 6. The last tests cover the static helpers
 * for input checks, error texts and cached files.
 */
#include "online/CQMLive.h"
#include "online/QMLiveState.h"
#include "online/QMLiveStateChatInvitation.h"
#include "online/QMLiveStateDisconnect.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerLogin.h"
#include "tests/online/OnlineFixture.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
//! A plain screen of a given number.
class CPlainScreen : public QMLiveState
{
public:
    CPlainScreen(QMLiveStateHandler* handler, int state) : QMLiveState(handler, true), m_state(state) {}
    int State() override { return m_state; }
    bool IsProcess() override { return false; }
    void SwitchState() override {}
    // Screen 6 records the message as the final receiver. The other numbers use the base class,
    // whose forwarding to screen 6 is what the room test checks.
    void OnChatRoomMessage(const char* room, const char* talker, const char* text) override
    {
        if (m_state == 6)
            m_heard = std::string(room) + "/" + talker + "/" + text;
        else
            QMLiveState::OnChatRoomMessage(room, talker, text);
    }
    std::string m_heard;

private:
    int m_state;
};

class QMLiveStateTest : public OnlineFolderTest
{
protected:
    void SetUp() override
    {
        OnlineFolderTest::SetUp();
        // Written before the client exists, because the first test expects the chat component to
        // report these two domains.
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar")
            << "QGI: 1\nChatServer: 127.0.0.1\nChatDomian: chat.test\nChatRoomDomian: conference.chat.test\n";
        m_live = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, m_token, false);
        // Both values are static and outlive the client, so a count of 2 left by one test would
        // make the next one disconnect on its first failure.
        QMLiveState::m_iKeepFailedCount = 0;
        QMLiveState::m_bLoginFromOtherPlace = false;
    }
    void TearDown() override
    {
        // The client goes before the folder fixture is torn down, and takes its screens and the
        // shared components with it.
        m_live.reset();
        OnlineFolderTest::TearDown();
    }
    // Hands the new screen to the client, which deletes it. The returned pointer is only for
    // calling and comparing while the screen is still on the stack.
    CPlainScreen* push(int state)
    {
        auto* s = new CPlainScreen(m_live.get(), state);
        m_live->PushQMLiveState(s);
        return s;
    }

    char m_token[128] = {};
    std::unique_ptr<CQMLive> m_live;
};
} // namespace

TEST_F(QMLiveStateTest, SharedComponentsLiveAsLongAsAScreen)
{
    // The client already exists here, so it is the first screen, not the client, that brings the
    // shared components into being.
    EXPECT_EQ(QMLiveState::m_gl_login, nullptr);
    CPlainScreen* login = push(4);
    ASSERT_NE(QMLiveState::m_gl_login, nullptr);
    ASSERT_NE(QMLiveState::m_gl_chat, nullptr);
    EXPECT_EQ(QMLiveState::m_gl_chat->GetDomain(), "chat.test");
    EXPECT_EQ(QMLiveState::m_gl_chat->GetConferenceDomain(), "conference.chat.test");
    CPlainScreen* menu = push(3);
    EXPECT_EQ(QMLiveState::m_instanceCount, 2);
    // The login component reports to one screen at a time, and a newly pushed screen takes that
    // place from the one below.
    EXPECT_EQ(QMLiveState::m_gl_login->GetObserver(), menu);
    (void)login;
    m_live.reset();
    EXPECT_EQ(QMLiveState::m_instanceCount, 0);
    EXPECT_EQ(QMLiveState::m_gl_login, nullptr);
    EXPECT_EQ(QMLiveState::m_gl_chat, nullptr);
}

// Function 16 is the keep-alive. Its failure and its timeout count, as does a network error, and
// the third in a row queues the disconnection screen.
TEST_F(QMLiveStateTest, ThirdFailedKeepAliveQueuesTheDisconnectionOnce)
{
    push(4);
    CPlainScreen* menu = push(3);
    menu->OnRequestFailure(16, 41);
    menu->OnNetworkError();
    EXPECT_EQ(m_live->GetQueuedDisconnect(), nullptr);
    // Other failures are the screens' own business.
    menu->OnRequestFailure(75, 12);
    // Two and not three: the failure of function 75 just before was left out of the count.
    EXPECT_EQ(QMLiveState::m_iKeepFailedCount, 2);
    menu->OnRequestTimeout(16);
    QMLiveState* queued = m_live->GetQueuedDisconnect();
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->State(), 11);
    EXPECT_EQ(static_cast<QMLiveStateDisconnect*>(queued)->GetTextId(), 176);
    // The box remembers the screen that was in front when the limit was reached.
    EXPECT_EQ(static_cast<QMLiveStateDisconnect*>(queued)->GetCovered(), menu);
    // A fourth failure neither replaces the queued screen nor raises the count above 3.
    menu->OnNetworkError();
    EXPECT_EQ(m_live->GetQueuedDisconnect(), queued);
    EXPECT_EQ(QMLiveState::m_iKeepFailedCount, 3);
    // A keep-alive that succeeds starts the count again.
    char payload[] = "";
    menu->OnRequestSuccess(16, payload, 0);
    EXPECT_EQ(QMLiveState::m_iKeepFailedCount, 0);
}

TEST_F(QMLiveStateTest, FailuresOnTheLoginScreenAreNotCounted)
{
    CPlainScreen* login = push(4);
    // Five errors are well over the limit of three, so a count of 0 shows that screen 4 ignores
    // them rather than merely staying below it.
    for (int i = 0; i < 5; ++i)
        login->OnNetworkError();
    EXPECT_EQ(QMLiveState::m_iKeepFailedCount, 0);
    EXPECT_EQ(m_live->GetQueuedDisconnect(), nullptr);
}

TEST_F(QMLiveStateTest, DisconnectionClosesAnOpenTextEntryAndReturnsToLogin)
{
    push(4);
    push(3);
    CPlainScreen* edit = push(7);
    // Starting at 2 makes the single error below the third one.
    QMLiveState::m_iKeepFailedCount = 2;
    edit->OnNetworkError();
    // Three screens were pushed and two remain: the text entry, screen 7, is taken off at once,
    // while the disconnection screen waits for the next Update().
    EXPECT_EQ(m_live->GetStateCount(), 2);
    m_live->Update();
    ASSERT_EQ(m_live->GetCurState()->State(), 11);
    // Set by hand so that the check for a logged-out state at the end can fail if the box does not
    // log the player out.
    QMLiveState::m_gl_login->SetLoggedIn(true);
    qmlive::_event release;
    release.type = 2;
    EXPECT_TRUE(m_live->GetCurState()->HandleEvent(release));
    EXPECT_EQ(m_live->GetCurState()->State(), 4);
    EXPECT_FALSE(QMLiveState::m_gl_login->IsLoggedIn());
}

// With the flag set, one chat disconnect is enough; no failures are counted first. The flag is
// cleared as the notice is queued, so it gives rise to one notice.
TEST_F(QMLiveStateTest, LoginFromElsewhereQueuesTheNoticeAtOnce)
{
    push(4);
    CPlainScreen* menu = push(3);
    QMLiveState::m_bLoginFromOtherPlace = true;
    menu->OnChatDisconnect(0);
    ASSERT_NE(m_live->GetQueuedDisconnect(), nullptr);
    EXPECT_EQ(static_cast<QMLiveStateDisconnect*>(m_live->GetQueuedDisconnect())->GetTextId(), 244);
    EXPECT_FALSE(QMLiveState::m_bLoginFromOtherPlace);
}

TEST_F(QMLiveStateTest, RoomInvitationsAreQueuedOnOneScreen)
{
    CPlainScreen* login = push(4);
    // An invitation that arrives on the login screen is dropped.
    login->OnChatRoomInvitation("room@conf", "bob@chat.test", "play", "", nullptr);
    EXPECT_EQ(m_live->GetInvitation(), nullptr);

    push(3);
    CPlainScreen* edit = push(7);
    edit->OnChatRoomInvitation("room@conf", "bob@chat.test/res", "play", "", nullptr);
    QMLiveStateChatInvitation* invitation = m_live->GetInvitation();
    ASSERT_NE(invitation, nullptr);
    // Of the screens 4, 3 and 7 two are left, so the text entry gives way to an invitation as it
    // does to a disconnection.
    EXPECT_EQ(m_live->GetStateCount(), 2);
    // The second invitation joins the existing screen, so the pointer stays the same and only its
    // count grows.
    m_live->GetCurState()->OnChatRoomInvitation("room2@conf", "cy@chat.test", "", "", "Cy");
    EXPECT_EQ(m_live->GetInvitation(), invitation);
    EXPECT_EQ(invitation->GetInvitationCount(), 2);
}

TEST_F(QMLiveStateTest, LongInviterNamesAreCutOnACharacterBoundary)
{
    push(4);
    CPlainScreen* menu = push(3);
    // 126 letters and two 2-byte characters make 130 bytes. A plain cut after 127 would keep the
    // first half of an accented letter; the expected name drops that half and ends at 126.
    std::string name(126, 'a');
    name += "\xc3\xa9\xc3\xa9"; // 130 bytes, an accented letter across byte 127
    menu->OnChatRoomInvitation("room@conf", "x@chat.test", "", "", name.c_str());
    ASSERT_NE(m_live->GetInvitation(), nullptr);
    EXPECT_EQ(m_live->GetInvitation()->GetLastInviter(), std::string(126, 'a'));
}

TEST_F(QMLiveStateTest, RoomEventsGoToTheChatScreen)
{
    push(4);
    CPlainScreen* chat = push(6);
    CPlainScreen* friends = push(2);
    // Screen 2 is in front and screen 6 lies below it, so the message has to be passed down the
    // stack to be heard.
    friends->OnChatRoomMessage("room", "bob", "hi");
    EXPECT_EQ(chat->m_heard, "room/bob/hi");
}

TEST_F(QMLiveStateTest, CountriesChecksAndErrorTexts)
{
    EXPECT_EQ(QMLiveState::CountryToIndex("US"), 1);
    // Unknown codes and null fall back to index 1, the same as "US". In the other direction 0 and
    // 86 lie outside the table and give an empty string.
    EXPECT_EQ(QMLiveState::CountryToIndex("XX"), 1);
    EXPECT_EQ(QMLiveState::CountryToIndex(nullptr), 1);
    EXPECT_EQ(QMLiveState::CountryToIndex("FR"), 19);
    EXPECT_EQ(QMLiveState::CountryToIndex("ZH"), 85);
    EXPECT_STREQ(QMLiveState::IndexToCountry(68), "AS");
    EXPECT_STREQ(QMLiveState::IndexToCountry(0), "");
    EXPECT_STREQ(QMLiveState::IndexToCountry(86), "");
    EXPECT_TRUE(QMLiveState::CheckInput(""));
    EXPECT_TRUE(QMLiveState::CheckInput("Abc_09"));
    EXPECT_FALSE(QMLiveState::CheckInput("a b"));
    // The bar separates the fields of a request, so input that contains one could not be told from
    // two fields.
    EXPECT_FALSE(QMLiveState::CheckInput("a|b"));
    EXPECT_FALSE(QMLiveState::CheckEmail("a b@c"));
    EXPECT_TRUE(QMLiveState::CheckEmail("a@b.c"));
    EXPECT_EQ(QMLiveState::GetErrorStringId(41), 139);
    EXPECT_EQ(QMLiveState::GetErrorStringId(55), 18);
    EXPECT_EQ(QMLiveState::GetErrorStringId(1005), 246);
    // A code without a text of its own gets the general text 138.
    EXPECT_EQ(QMLiveState::GetErrorStringId(12345), 138);
}

TEST_F(QMLiveStateTest, CacheNamesFromRepliesAreCheckedBeforeTheyBecomeFiles)
{
    // One name for each rule: a parent folder, either kind of slash, two dots inside a name, a
    // control character, and no name at all.
    const char* refused[] = {"../escape", "a/b", "a\\b", "x..y", "bell\a", ""};
    for (const char* name : refused)
    {
        EXPECT_FALSE(QMLiveState::IsSafeCacheName(name)) << name;
        EXPECT_FALSE(QMLiveState::SavePicToLocal(name, "png", 3)) << name;
    }
    // The longest name accepted is 127 characters.
    EXPECT_FALSE(QMLiveState::IsSafeCacheName(std::string(128, 'a').c_str()));
    EXPECT_TRUE(QMLiveState::IsSafeCacheName(std::string(127, 'a').c_str()));
    EXPECT_FALSE(docExists("escape.png"));

    // Saving lowers the case of the name and adds ".png". Loading lowers it too, so the upper-case
    // extension below still finds the file.
    EXPECT_TRUE(QMLiveState::SavePicToLocal("S12-2010-06-21 10@00@00", "data", 4));
    EXPECT_TRUE(docExists("s12-2010-06-21 10@00@00.png"));
    char* data = nullptr;
    int length = 0;
    ASSERT_TRUE(QMLiveState::LoadFileFromLocal("S12-2010-06-21 10@00@00.PNG", data, length));
    // The loader allocates the buffer with new[] and leaves it to the caller to free.
    std::unique_ptr<char[]> owned(data);
    EXPECT_EQ(std::string(data, static_cast<size_t>(length)), "data");
    EXPECT_FALSE(QMLiveState::LoadFileFromLocal("missing.png", data, length));
    EXPECT_FALSE(QMLiveState::SaveFileToLocal("x", nullptr, 3));
    EXPECT_FALSE(QMLiveState::SaveFileToLocal("x", "abc", 0));
}

// Login() returns 0 at once, but the screen hears of error 18 only from its next
// UpdateAnimation(), and only once: the second update adds nothing to the list.
TEST_F(QMLiveStateTest, ChatLoginWithoutADomainIsRefusedAndReportedInTheNextUpdate)
{
    push(4);
    // Overrides the disconnect handler without calling the base class, so the error is only
    // recorded and no notice is queued.
    struct CHeard : CPlainScreen
    {
        using CPlainScreen::CPlainScreen;
        std::vector<int> errors;
        void OnChatDisconnect(int error) override { errors.push_back(error); }
    };
    auto* menu = new CHeard(m_live.get(), 3);
    m_live->PushQMLiveState(menu);
    // Replaces the domain that came from the configuration file.
    QMLiveState::m_gl_chat->SetDomain("");
    EXPECT_EQ(QMLiveState::m_gl_chat->Login("Alice", "pw"), 0);
    EXPECT_FALSE(QMLiveState::m_gl_chat->IsActive());
    EXPECT_TRUE(menu->errors.empty());
    menu->UpdateAnimation();
    EXPECT_EQ(menu->errors, std::vector<int>{18});
    menu->UpdateAnimation();
    EXPECT_EQ(menu->errors, std::vector<int>{18});
    char lower[8];
    qmlive::QMXPlayerChat::ToLower("AbC-9", lower);
    EXPECT_STREQ(lower, "abc-9");
}
