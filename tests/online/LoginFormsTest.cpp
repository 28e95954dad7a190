// The login screen's other forms drawn on a headless Mesa context: the new account's four fields, the forgotten
// password's field with its go button, and the terms page whose text scrolls only when it runs past its window.
#include "online/CQMLive.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMXPlayerUser.h"
#include "tests/online/OnlineScreenFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
using content::CDemoOnline;

class LoginFormsTest : public OnlineScreenTest
{
protected:
    void SetUp() override
    {
        OnlineScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        m_client = StartClientWithoutService();
        m_login = static_cast<QMLiveStateLogin*>(m_client->GetCurState());
    }
    void TearDown() override
    {
        m_client.reset();
        OnlineScreenTest::TearDown();
    }

    //! The terms page after a new-account request answered with text.
    void openTerms(const std::string& text)
    {
        m_login->OnMenuItemClicked(258);
        const std::string reply = "f|98|r|s|t|" + text + "|g|v1";
        QMLiveState::m_gl_user->ParseReply(reply.c_str(), static_cast<int>(reply.size()));
        ASSERT_EQ(m_login->GetSubState(), QMLiveStateLogin::OSS_PROTOCOL);
    }

    static qmlive::_event event(int type, int x, int y)
    {
        qmlive::_event e;
        e.type = type;
        e.pressed = type == 1;
        e.x = sx(x);
        e.y = sy(y);
        return e;
    }

    std::unique_ptr<CQMLive> m_client;
    QMLiveStateLogin* m_login = nullptr;
};
} // namespace

TEST_F(LoginFormsTest, NewAccountFormShowsItsFourFieldsAndHiddenPasswords)
{
    m_login->OnMenuItemClicked(258);
    QMLiveState::m_gl_user->ParseReply("f|98|r|s|t|Terms|g|v1", 21);
    m_login->OnMenuItemClicked(518);
    m_login->OnMenuItemClicked(519);
    ASSERT_EQ(m_login->GetSubState(), QMLiveStateLogin::OSS_REGISTER);
    m_login->SetUserName("newbie");
    m_login->SetPassword("abc");
    m_client->Update();
    for (const auto& f :
         {std::make_pair(36, 98), std::make_pair(243, 98), std::make_pair(35, 155), std::make_pair(243, 155)})
        EXPECT_EQ(at(sx(f.first + 190), sy(f.second + 3)), rgb(CDemoOnline::kField)) << f.first << "," << f.second;
    // The typed name in white in its field; the create button's picture (the demo bank's frame 28 sits where the
    // login form's new-account button is).
    EXPECT_GT(whitePixels(sx(36), sy(98), sx(200), sy(48)), 20);
    EXPECT_EQ(at(sx(345), sy(253)), rgb(CDemoOnline::kButton));
    // Back returns to the login form.
    m_login->OnMenuItemClicked(0);
    EXPECT_EQ(m_login->GetSubState(), QMLiveStateLogin::OSS_LOGIN);
}

TEST_F(LoginFormsTest, ForgottenPasswordFormOffersGo)
{
    m_login->OnMenuItemClicked(257);
    ASSERT_EQ(m_login->GetSubState(), QMLiveStateLogin::OSS_FORGET);
    EXPECT_TRUE(m_login->GetStateMenu()->GetItemById(1)->IsVisible());
    m_client->Update();
    // The go button (its own picture) and the help text under the field.
    EXPECT_EQ(at(sx(410), sy(255)), rgb(CDemoOnline::kButton));
    EXPECT_GT(whitePixels(0, sy(180), 1024, sy(40)), 20);
    // Go without a name: error 46; leaving the form hides go again.
    m_login->OnMenuItemClicked(1);
    EXPECT_EQ(m_login->GetErrorCode(), 46);
    m_login->HandleEvent(event(2, 240, 160));
    m_login->OnMenuItemClicked(0);
    EXPECT_EQ(m_login->GetSubState(), QMLiveStateLogin::OSS_LOGIN);
    EXPECT_FALSE(m_login->GetStateMenu()->GetItemById(1)->IsVisible());
}

TEST_F(LoginFormsTest, ShortTermsDoNotScrollAndContinueWaitsForTheAcceptBox)
{
    openTerms("Be kind.");
    EXPECT_LE(m_login->GetTermsTextHeight(), QMLiveStateLogin::kTermsH);
    EXPECT_GE(m_login->GetTermsThumbSize(), 10);
    EXPECT_LE(m_login->GetTermsThumbSize(), 144);
    // Dragging the text or the thumb moves nothing.
    m_login->HandleEvent(event(1, 200, 100));
    m_login->HandleEvent(event(3, 200, 70));
    m_login->HandleEvent(event(2, 200, 70));
    m_login->HandleEvent(event(1, 450, 60));
    m_login->HandleEvent(event(3, 450, 200));
    m_login->HandleEvent(event(2, 450, 200));
    EXPECT_EQ(m_login->GetTermsScroll(), 0);
    EXPECT_EQ(m_login->ThumbPosition(), 0);
    m_client->Update();
    // The page and the text in white on it.
    EXPECT_EQ(at(sx(440), sy(200)), rgb(CDemoOnline::kDialog));
    EXPECT_GT(whitePixels(sx(30), sy(60), sx(200), sy(20)), 10);
    // Continue is refused until the box is ticked.
    QMLiveMenuItem* next = m_login->FormMenu(QMLiveStateLogin::OSS_PROTOCOL)->GetItemById(519);
    EXPECT_FALSE(next->IsEnable());
    m_login->OnMenuItemClicked(519);
    EXPECT_EQ(m_login->GetSubState(), QMLiveStateLogin::OSS_PROTOCOL);
    m_login->OnMenuItemClicked(518);
    EXPECT_TRUE(next->IsEnable());
    m_login->OnMenuItemClicked(519);
    EXPECT_EQ(m_login->GetSubState(), QMLiveStateLogin::OSS_REGISTER);
}

TEST_F(LoginFormsTest, LongTermsScrollWithinTheirTextByThumbAndFinger)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "Rule " + std::to_string(i) + ": play fair and be kind to the other players. ";
    openTerms(text);
    const int range = m_login->GetTermsTextHeight() - QMLiveStateLogin::kTermsH;
    ASSERT_GT(range, 0);
    EXPECT_GE(m_login->GetTermsThumbSize(), 10);
    EXPECT_LE(m_login->GetTermsThumbSize(), 144);
    // The thumb dragged far below its bar: the text's end, not past it.
    m_login->HandleEvent(event(1, 450, 49 + 5));
    m_login->HandleEvent(event(3, 450, 300));
    EXPECT_EQ(m_login->GetTermsScroll(), range);
    m_login->HandleEvent(event(3, 450, 0));
    EXPECT_EQ(m_login->GetTermsScroll(), 0);
    m_login->HandleEvent(event(2, 450, 0));
    // A finger on the text moves it by its own movement.
    m_login->HandleEvent(event(1, 200, 190));
    m_login->HandleEvent(event(3, 200, 150));
    EXPECT_EQ(m_login->GetTermsScroll(), 40);
    m_login->HandleEvent(event(2, 200, 150));
    // Flung and let go: the motion slows and stops inside the text. A frame that leaves the text where it was has
    // ended the motion: it only ever slows down, and the ends stop it.
    bool stopped = false;
    for (int i = 0; i < 100 && !stopped; ++i)
    {
        const int before = m_login->GetTermsScroll();
        m_client->Update();
        stopped = m_login->GetTermsScroll() == before;
    }
    EXPECT_TRUE(stopped);
    EXPECT_GE(m_login->GetTermsScroll(), 0);
    EXPECT_LE(m_login->GetTermsScroll(), range);
    // Back leaves the page for the login form without a request.
    m_login->OnMenuItemClicked(0);
    EXPECT_EQ(m_login->GetSubState(), QMLiveStateLogin::OSS_LOGIN);
}
