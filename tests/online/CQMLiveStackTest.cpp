/*
 * Drives the front object's screen stack frame by frame and checks the order in which screens are
 * updated, sent events, painted, re-entered and deleted. The test screens write each of these
 * steps to one journal, and taking the journal also empties it, so a comparison covers only what
 * happened since the last one. The front object owns the screens it accepts, and their destructors
 * write to the journal too, so it has to go before the journal does. Further tests cover queued
 * invitations and disconnections, the display setup, the picture table and the status bar.
 */
#include "online/CQMLive.h"
#include "online/CQMLiveDisplay.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveState.h"
#include "online/QMLiveStateChatInvitation.h"
#include "online/QMXPlayerLogin.h"
#include "tests/online/OnlineFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
//! A screen that writes what the front object does with it into a shared journal.
class CJournalScreen : public QMLiveState
{
public:
    CJournalScreen(QMLiveStateHandler* handler, std::vector<std::string>& journal, std::string name, int state = 3)
        : QMLiveState(handler), m_journal(journal), m_name(std::move(name)), m_state(state)
    {
    }
    ~CJournalScreen() override { m_journal.push_back(m_name + ".delete"); }

    int State() override { return m_state; }
    // A test sets the flag to make the screen look occupied, which holds back a queued invitation.
    bool IsProcess() override { return m_busy; }
    void UpdateAnimation() override
    {
        m_journal.push_back(m_name + ".update");
        // Runs inside the frame, after the update is journalled, so a test can change the stack
        // while the front object is working on it.
        if (m_onUpdate)
            m_onUpdate();
    }
    bool HandleEvent(qmlive::_event e) override
    {
        m_journal.push_back(m_name + ".event" + std::to_string(e.type));
        return false;
    }
    void Paint() override { m_journal.push_back(m_name + ".paint"); }
    void SwitchState() override { m_journal.push_back(m_name + ".switch"); }
    void CancelRequest() override { m_journal.push_back(m_name + ".cancel"); }

    bool m_busy = false;
    std::function<void()> m_onUpdate;

private:
    // Held by reference, so the journal must outlive every screen, popped ones included.
    std::vector<std::string>& m_journal;
    std::string m_name;
    int m_state;
};

class CQMLiveStackTest : public OnlineFolderTest
{
protected:
    void SetUp() override
    {
        OnlineFolderTest::SetUp();
        m_live = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, m_token, false);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so without this the journal would go first and
        // the screens' destructors would write into a dead vector.
        m_live.reset();
        OnlineFolderTest::TearDown();
    }
    CJournalScreen* push(const std::string& name, int state = 3)
    {
        // From here the front object deletes the screen. The returned pointer is good only until
        // the frame after the screen is popped.
        auto* s = new CJournalScreen(m_live.get(), m_journal, name, state);
        EXPECT_EQ(m_live->PushQMLiveState(s), 1);
        return s;
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(m_journal);
        return out;
    }

    char m_token[128] = {};
    std::unique_ptr<CQMLive> m_live;
    std::vector<std::string> m_journal;
};

using Journal = std::vector<std::string>;
} // namespace

TEST_F(CQMLiveStackTest, ConstructionTakesTheLanguageAndShowsTheBusyIndicatorUntilTheFirstFrame)
{
    EXPECT_EQ(g_pQMLiveInstance, m_live.get());
    EXPECT_TRUE(QMLIndicatorShown());
    push("a");
    EXPECT_FALSE(m_live->Update());
    EXPECT_TRUE(m_live->IsInitialized());
    EXPECT_FALSE(QMLIndicatorShown());
    // Even with no input the frame delivers one event, of type 0, between update and paint.
    EXPECT_EQ(take(), (Journal{"a.update", "a.event0", "a.paint"}));

    // Values outside 0 to 5 fall back to language 0, on both sides of the range; 5 itself is kept.
    for (int language : {-1, 6, 100})
        EXPECT_EQ(CQMLive(nullptr, nullptr, nullptr, language, m_token, false).GetLanguage(), 0) << language;
    EXPECT_EQ(CQMLive(nullptr, nullptr, nullptr, 5, m_token, true).GetLanguage(), 5);
}

TEST_F(CQMLiveStackTest, TheFirstFrameSetsUpTheDisplayTheRendererAndItsCamera)
{
    EXPECT_EQ(m_live->GetDisplay(), nullptr);
    EXPECT_EQ(m_live->GetRenderer().GetInitCount(), 0);
    push("a");
    m_live->Update();
    // The second frame shows that the setup is not repeated: the renderer's count below is still 2
    // after it.
    m_live->Update();
    ASSERT_NE(m_live->GetDisplay(), nullptr);
    EXPECT_TRUE(m_live->GetDisplay()->InitializeScreen());
    // The mode asked for and the mode in use are separate values; the width and height below
    // follow the one in use, entry 0 of the size table.
    EXPECT_EQ(m_live->GetDisplay()->GetRequestedMode(), qmlive::kDisplayMode1024x768);
    EXPECT_EQ(m_live->GetDisplay()->GetDisplayMode(), 0);
    EXPECT_EQ(m_live->GetDisplayWidth(), qmlive::kScreenSize[0].width);
    EXPECT_EQ(m_live->GetDisplayHeight(), qmlive::kScreenSize[0].height);
    // Tests for 4:3 without dividing: 1024 by 768 would give 3072 on both sides.
    EXPECT_EQ(m_live->GetDisplayWidth() * 3, m_live->GetDisplayHeight() * 4);
    // Set up once, with the aspect inverted there and back: two applications.
    EXPECT_EQ(m_live->GetRenderer().GetInitCount(), 2);
    EXPECT_EQ(m_live->GetRenderer().GetCamera(), &m_live->GetCamera());
    EXPECT_EQ(m_live->GetCamera().GetOwner(), m_live.get());
    EXPECT_FALSE(m_live->GetCamera().IsPerspective());
    EXPECT_EQ(qmlive::CQMLiveDisplay().GetRequestedMode(), 1);
}

TEST_F(CQMLiveStackTest, NineteenScreensAtMostAndSlotZeroStaysEmpty)
{
    // The screens fill slots 1 to 19, so the next push has no place left.
    for (int i = 1; i <= 19; ++i)
        push("s" + std::to_string(i));
    EXPECT_EQ(m_live->GetStateSlot(0), nullptr);
    testing::internal::CaptureStdout();
    // Lives on the test's own stack because a refused push leaves the screen with its caller. If
    // the push took it, it would be deleted twice.
    CJournalScreen extra(m_live.get(), m_journal, "extra");
    EXPECT_EQ(m_live->PushQMLiveState(&extra), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Too more game state! Push failed!\n");
    EXPECT_EQ(m_live->GetStateCount(), 19);
    EXPECT_NE(m_live->GetCurState(), &extra);
}

TEST_F(CQMLiveStackTest, PoppedScreenLivesUntilTheNextFrame)
{
    push("login");
    CJournalScreen* menu = push("menu");
    // The screen pops itself from within its own update. Deleting it at once would destroy the
    // function that is still running.
    menu->m_onUpdate = [this] { m_live->PopQMLiveState(false); };
    m_live->Update();
    // The screen below is exposed without re-entering; the frame goes on with it and the popped one is deleted only
    // at the start of the next frame.
    EXPECT_EQ(take(), (Journal{"menu.update", "login.cancel", "login.event0", "login.paint"}));
    m_live->Update();
    EXPECT_EQ(take(), (Journal{"menu.delete", "login.update", "login.event0", "login.paint"}));
}

TEST_F(CQMLiveStackTest, PopWithSwitchReEntersTheExposedScreen)
{
    CJournalScreen* login = push("login");
    push("menu");
    // The login component is shared by all screens, so its observer has to follow the top of the
    // stack.
    EXPECT_EQ(QMLiveState::m_gl_login->GetObserver(), m_live->GetCurState());
    EXPECT_EQ(m_live->PopQMLiveState(true), 1);
    // The exposed screen is cancelled first and then re-entered; a pop with false leaves out the
    // second step.
    EXPECT_EQ(take(), (Journal{"login.cancel", "login.switch"}));
    // The exposed screen receives the components' callbacks again.
    EXPECT_EQ(QMLiveState::m_gl_login->GetObserver(), login);
}

TEST_F(CQMLiveStackTest, PushIntoThePoppedScreensSlotStillDeletesIt)
{
    push("login");
    CJournalScreen* a = push("a");
    a->m_onUpdate = [this, a]
    {
        // Frees slot 2, which b then takes in the same update. The popped screen must therefore be
        // remembered apart from the slots, or b would overwrite the last pointer to it.
        m_live->PopQMLiveState(false);
        a->m_onUpdate = nullptr;
        push("b");
    };
    m_live->Update();
    take();
    m_live->Update();
    const Journal next = take();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front(), "a.delete");
    // The two are login and b.
    EXPECT_EQ(m_live->GetStateCount(), 2);
}

TEST_F(CQMLiveStackTest, EmptyStackEndsTheClientWithoutDrawing)
{
    push("login");
    m_live->PopQMLiveState(false);
    // True tells the caller to stop. The popped screen is still deleted in this call, but nothing
    // is updated or painted.
    EXPECT_TRUE(m_live->Update());
    EXPECT_EQ(take(), (Journal{"login.delete"}));
    EXPECT_TRUE(m_live->Update());
}

TEST_F(CQMLiveStackTest, TerminateEndsAfterTheFrame)
{
    CJournalScreen* login = push("login");
    login->m_onUpdate = [this] { m_live->TerminateGame(); };
    // The request does not cut the frame short: event and paint still follow the update that made
    // it.
    EXPECT_TRUE(m_live->Update());
    EXPECT_EQ(take(), (Journal{"login.update", "login.event0", "login.paint"}));
}

TEST_F(CQMLiveStackTest, QueuedInvitationWaitsForAnIdleTopScreen)
{
    CJournalScreen* login = push("login");
    login->m_busy = true;
    auto* invitation = new QMLiveStateChatInvitation(m_live.get(), login);
    invitation->PushInvitation("room@conf", "bob", "", "bob@chat.test");
    m_live->SetInvitation(invitation);
    m_live->Update();
    EXPECT_EQ(m_live->GetCurState(), login);
    login->m_busy = false;
    // Drops what the waiting frame wrote, so the next comparison sees one frame only.
    take();
    // Pushed in this frame, the dialog is drawn over the screen below it.
    m_live->Update();
    EXPECT_EQ(m_live->GetCurState(), invitation);
    // No longer on top, login gets neither update nor event, only the paint.
    EXPECT_EQ(take(), (Journal{"login.paint"}));
    // Declined, it leaves; its slot is free once it is gone.
    invitation->OnMenuItemClicked(1793);
    EXPECT_EQ(m_live->GetCurState(), login);
    m_live->Update();
    EXPECT_EQ(m_live->GetInvitation(), nullptr);
    // Declining pops with re-entry, hence the cancel and switch before the normal frame.
    EXPECT_EQ(take(), (Journal{"login.cancel", "login.switch", "login.update", "login.event0", "login.paint"}));
}

TEST_F(CQMLiveStackTest, DisconnectionGoesOverAnInvitationPushedInTheSameFrame)
{
    push("login");
    m_live->SetInvitation(new QMLiveStateChatInvitation(m_live.get()));
    auto* disconnect = new CJournalScreen(m_live.get(), m_journal, "disconnect", 11);
    disconnect->m_busy = true;
    m_live->QueueDisconnect(disconnect);
    m_live->Update();
    // From the bottom: login, the invitation in slot 2, the disconnection in slot 3. The
    // invitation goes first, so the busy disconnection screen does not hold it back.
    EXPECT_EQ(m_live->GetStateCount(), 3);
    EXPECT_EQ(m_live->GetStateSlot(2)->State(), 10);
    EXPECT_EQ(m_live->GetCurState(), disconnect);
    // Once pushed, the screen belongs to the stack alone; left in the queue as well, it would be
    // deleted twice.
    EXPECT_EQ(m_live->GetQueuedDisconnect(), nullptr);
}

TEST_F(CQMLiveStackTest, InvitationIsNotShownOverTheDisconnectionScreen)
{
    push("login");
    CJournalScreen* disconnect = push("disconnect", 11);
    disconnect->m_busy = true;
    m_live->SetInvitation(new QMLiveStateChatInvitation(m_live.get()));
    m_live->Update();
    EXPECT_EQ(m_live->GetCurState(), disconnect);
    // The invitation stays queued and is not dropped.
    EXPECT_NE(m_live->GetInvitation(), nullptr);
}

TEST_F(CQMLiveStackTest, ChatScreenIsFoundOnTheStackAndAmongPoppedScreens)
{
    push("login");
    EXPECT_EQ(m_live->GetChatState(), nullptr);
    CJournalScreen* chat = push("chat", 6);
    push("friends", 2);
    EXPECT_EQ(m_live->GetChatState(), chat);
    // Takes off friends, then chat. Both stay alive until the next frame, so the search by state
    // number 6 still finds the chat screen.
    m_live->PopQMLiveState(false);
    m_live->PopQMLiveState(false);
    EXPECT_EQ(m_live->GetChatState(), chat);
    m_live->Update();
    EXPECT_EQ(m_live->GetChatState(), nullptr);
}

TEST_F(CQMLiveStackTest, PictureTableHoldsTwentyNames)
{
    // The integers only lend 21 distinct addresses, one more than the table holds; the checks
    // compare pointers and need no real pictures.
    int pictures[21];
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(m_live->AddImage(("p" + std::to_string(i) + ".gtx").c_str(),
                                     reinterpret_cast<qmlive::CGLImage*>(&pictures[i])));
    EXPECT_FALSE(m_live->AddImage("p20.gtx", reinterpret_cast<qmlive::CGLImage*>(&pictures[20])));
    EXPECT_EQ(m_live->GetImageByName("p7.gtx"), reinterpret_cast<qmlive::CGLImage*>(&pictures[7]));
    EXPECT_EQ(m_live->GetImageByName("p20.gtx"), nullptr);
}

TEST_F(CQMLiveStackTest, DestructorDeletesStackedPoppedAndQueuedScreens)
{
    push("login");
    push("menu");
    m_live->PopQMLiveState(false);
    m_live->QueueDisconnect(new CJournalScreen(m_live.get(), m_journal, "disconnect", 11));
    // Drops the cancel written by the pop, so that only deletions remain to compare.
    take();
    m_live.reset();
    Journal deleted = take();
    // Sorted because the test asks only that each screen is deleted once, not in which order.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (Journal{"disconnect.delete", "login.delete", "menu.delete"}));
}

TEST_F(CQMLiveStackTest, StatusBarFollowsTheLandscapeSideAndIsRestored)
{
    m_live->SetOrientation(1);
    EXPECT_TRUE(qml_isLandscapeRight);
    EXPECT_EQ(qmlStatusBarOrientation(), 4);
    // Going back to 0 must change both the flag and the status bar again, from 4 to 3.
    m_live->SetOrientation(0);
    EXPECT_FALSE(qml_isLandscapeRight);
    EXPECT_EQ(qmlStatusBarOrientation(), 3);
}
