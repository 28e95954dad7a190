// The messages screen over the real message component, its replies fed as the web service would send them, drawn on
// a headless Mesa context: lists, selection and opening, scrolling limits, links, dates, sending, friend requests.
#include "online/CQMLive.h"
#include "online/QMLPlatform.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateMessage.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/SSEncDec.h"
#include "online/QMLBase64.h"
#include "tests/online/OnlineScreenFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace
{
using content::CDemoOnline;

//! n messages of the inbox reply (function 75): ids 100.., type 2 with Base64 titles, every second one unread.
std::string inboxReply(int n)
{
    std::string text = "f|75|r|s|x|" + std::to_string(n) + "|y|";
    for (int i = 0; i < n; ++i)
    {
        const std::string title = "Title " + std::to_string(i);
        text += (i ? "|" : "") + std::to_string(100 + i) + "^2^" +
                qmlive::base64_encode(reinterpret_cast<const unsigned char*>(title.data()), title.size()) + "^sender" +
                std::to_string(i) + "^e^2010-7-4 9:5:3^" + std::to_string(i % 2);
    }
    return text;
}

class MessageScreenTest : public OnlineScreenTest
{
protected:
    void SetUp() override
    {
        OnlineScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // No web service: the test answers each request itself.
        m_client = StartClientWithoutService();
    }
    void TearDown() override
    {
        m_client.reset();
        OnlineScreenTest::TearDown();
    }

    static qmlive::QMXPlayerMessage& mail() { return *QMLiveState::m_gl_message; }
    static void reply(qmlive::QMXPlayerWebComponent& c, const std::string& text)
    {
        c.ParseReply(text.c_str(), static_cast<int>(text.size()));
    }
    //! The request text a component last built.
    static std::string sent(const qmlive::QMXPlayerWebComponent& c)
    {
        const std::string& body = c.GetLastRequestBody();
        int length = 0;
        std::unique_ptr<char[]> text(qmlive::SSEncDec_Blob2String(body.c_str() + 2, &length));
        return text ? std::string(text.get(), static_cast<size_t>(length)) : std::string();
    }

    //! The messages screen over an inbox of n messages.
    QMLiveStateMessage* open(int n, char* recipient = nullptr)
    {
        m_client->PushQMLiveState(new QMLiveStateMessage(m_client.get(), recipient));
        m_client->Update();
        auto* screen = static_cast<QMLiveStateMessage*>(m_client->GetCurState());
        if (!recipient)
            reply(mail(), inboxReply(n));
        return screen;
    }

    //! One touch event at a layout point.
    static qmlive::_event event(int type, int x, int y)
    {
        qmlive::_event e;
        e.pressed = type == 1;
        e.type = type;
        e.x = sx(x);
        e.y = sy(y);
        return e;
    }
    static void tapAt(QMLiveStateMessage* screen, int x, int y)
    {
        screen->HandleEvent(event(1, x, y));
        screen->HandleEvent(event(2, x, y));
    }

    std::unique_ptr<CQMLive> m_client;
};
} // namespace

TEST_F(MessageScreenTest, TapSelectsTapAgainOpensAndADragNeverOpens)
{
    QMLiveStateMessage* screen = open(10);
    ASSERT_EQ(screen->State(), 8);
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_INBOX);
    EXPECT_EQ(screen->GetSelected(), 0);
    // Row 1 lies 46 units below the list's top.
    tapAt(screen, 200, 50 + 46 + 10);
    EXPECT_EQ(screen->GetSelected(), 1);
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_INBOX);
    // A drag of more than 2 units over the selected row opens nothing.
    screen->HandleEvent(event(1, 200, 50 + 46 + 10));
    screen->HandleEvent(event(3, 200, 50 + 46 + 6));
    screen->HandleEvent(event(2, 200, 50 + 46 + 6));
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_INBOX);
    tapAt(screen, 200, 50 + 46 + 10);
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_WAITING);
    EXPECT_TRUE(screen->IsProcess());
    EXPECT_EQ(sent(mail()), "f|76|i|1042|u||m|101|");
}

TEST_F(MessageScreenTest, ListsScrollToTheirLastFourRowsOnly)
{
    const struct
    {
        int messages, limit;
    } cases[] = {{10, 276}, {3, 0}, {4, 0}, {5, 46}};
    for (const auto& c : cases)
    {
        QMLiveStateMessage* screen = open(c.messages);
        // A finger's drag over the list, from one height to another in small steps.
        auto drag = [&](int from, int to)
        {
            screen->HandleEvent(event(1, 200, from));
            for (int y = from; y != to; y += to > from ? 2 : -2)
                screen->HandleEvent(event(3, 200, y));
            screen->HandleEvent(event(2, 200, to));
        };
        for (int k = 0; k < 3; ++k)
            drag(230, 60);
        EXPECT_EQ(screen->GetOffset(), c.limit) << c.messages;
        for (int k = 0; k < 3; ++k)
            drag(60, 230);
        EXPECT_EQ(screen->GetOffset(), 0) << c.messages;
        m_client->PopQMLiveState(false);
        m_client->Update();
    }
}

TEST_F(MessageScreenTest, LinksAreFoundInAnyCaseAndKeepTheirCapitals)
{
    const struct
    {
        const char* text;
        int start, end;
    } cases[] = {
        {"see HTTP://Example.org/Page next", 4, 27},
        {"http://a.b", 0, 10},
        {"x http://a\tb", 2, 10},
        {"line\nhttp://a.b/c\nmore", 5, 17},
        {"no link here", -1, -1},
        {"http://", -1, -1},
        {"", -1, -1},
    };
    for (const auto& c : cases)
    {
        int start = 0, end = 0;
        QMLiveStateMessage::checkHttpLink(c.text, start, end);
        EXPECT_EQ(start, c.start) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
    int start = 0, end = 0;
    QMLiveStateMessage::checkHttpLink(nullptr, start, end);
    EXPECT_EQ(start, -1);
}

TEST_F(MessageScreenTest, DatesInTheOrderOfEachLanguageAndLongPartsCut)
{
    const struct
    {
        const char* text;
        int language;
        const char* shown;
    } cases[] = {
        {"2010-07-04 09:05:03", 0, "07/04/2010 09:05:03"},
        {"2010-07-04 09:05:03", 1, "07/04/2010 09:05:03"},
        {"2010-07-04 09:05:03", 2, "04.07.2010 09:05:03"},
        {"2010-07-04 09:05:03", 3, "04/07/2010 09:05:03"},
        {"2010-07-04 09:05:03", 5, "04/07/2010 09:05:03"},
        {"2010-12-31 23:59:59", 2, "31.12.2010 23:59:59"},
        {"2010-7-4 9:5:3", 0, "07/04/2010 09:05:03"},
        // A part past 31 characters is cut to its first 31 (out of an int's range: read as 0).
        {"2010-123456789012345678901234567890123-4", 4, "04/00/2010 00:00:00"},
    };
    for (const auto& c : cases)
    {
        char shown[64] = "unchanged";
        QMLiveStateMessage::GetDateTimeStrByLang(c.text, shown, sizeof shown, c.language);
        EXPECT_STREQ(shown, c.shown) << c.text << " " << c.language;
    }
    char shown[16] = "unchanged";
    QMLiveStateMessage::GetDateTimeStrByLang("", shown, sizeof shown, 0);
    EXPECT_STREQ(shown, "unchanged");
}

TEST_F(MessageScreenTest, SendingTakesTheTitleFromTheBodysFirstLine)
{
    const struct
    {
        const char* body;
        const char* title;
    } cases[] = {
        {"Hello\nhow are you?", "Hello"},
        {"A first line much longer than thirty-one characters", "A first line much longer than t"},
        {"short", "short"},
    };
    for (const auto& c : cases)
    {
        char recipient[] = "bo";
        QMLiveStateMessage* screen = open(0, recipient);
        ASSERT_EQ(screen->GetState(), QMLiveStateMessage::STATE_WRITING);
        std::snprintf(screen->GetBody(), 180, "%s", c.body);
        screen->OnMenuItemClicked(1);
        EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_WAITING);
        const std::string title64 =
            qmlive::base64_encode(reinterpret_cast<const unsigned char*>(c.title), std::strlen(c.title));
        const std::string body64 =
            qmlive::base64_encode(reinterpret_cast<const unsigned char*>(c.body), std::strlen(c.body));
        EXPECT_EQ(sent(mail()), "f|77|i|1042|u||t|2|l|" + title64 + "|o|" + body64 + "|n|bo|") << c.body;
        // Opened from another screen: the notice at once, and closing it leaves the screen.
        char ok[] = "f|77|r|s|";
        reply(mail(), ok);
        EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_BOX);
        const int depth = m_client->GetStateCount();
        tapAt(screen, 240, 160);
        EXPECT_EQ(m_client->GetStateCount(), depth - 1);
        m_client->Update();
    }
}

TEST_F(MessageScreenTest, RefusedSendsShowTheirBoxAndKeepTheWritingView)
{
    // No recipient, a recipient with a blank, an empty body: each its box, nothing sent, the writing view kept.
    const struct
    {
        const char* recipient;
        const char* body;
    } cases[] = {{"", "text"}, {"b o", "text"}, {"bo", ""}};
    for (const auto& c : cases)
    {
        char recipient[16];
        std::snprintf(recipient, sizeof recipient, "%s", c.recipient);
        QMLiveStateMessage* screen = open(0, recipient);
        std::snprintf(screen->GetBody(), 180, "%s", c.body);
        const std::string before = mail().GetLastRequestBody();
        screen->OnMenuItemClicked(1);
        EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_BOX) << c.recipient << "/" << c.body;
        EXPECT_EQ(screen->GetReturnState(), QMLiveStateMessage::STATE_WRITING);
        EXPECT_EQ(mail().GetLastRequestBody(), before);
        tapAt(screen, 240, 160);
        EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_WRITING);
        m_client->PopQMLiveState(false);
        m_client->Update();
    }
}

TEST_F(MessageScreenTest, FriendRequestAnsweredNoSendsTheRefusalThenReloads)
{
    // One friend request (type 4): opening it reloads the list first, then reads it and shows it with yes and no.
    QMLiveStateMessage* screen = open(0);
    const std::string list = "f|75|r|s|x|1|y|7^4^Friends?^cy^e^2010-7-4 9:5:3^0";
    reply(mail(), list);
    tapAt(screen, 200, 60);
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_WAITING);
    EXPECT_EQ(sent(mail()).rfind("f|75|", 0), 0u);
    reply(mail(), list);
    EXPECT_EQ(sent(mail()), "f|76|i|1042|u||m|7|");
    reply(mail(), "f|76|r|s|Be my friend");
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_BOX);
    EXPECT_TRUE(screen->IsYesNoShown());
    screen->OnMenuItemClicked(1793);
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_WAITING);
    EXPECT_EQ(sent(*QMLiveState::m_gl_userFriend), "f|62|i|1042|u||n|cy|c|0|");
    reply(*QMLiveState::m_gl_userFriend, "f|62|r|s|");
    EXPECT_EQ(sent(mail()), "f|75|i|1042|u||t|1,2,4,8,16,32|r|0|a|0|c|0|");
    reply(mail(), "f|75|r|s|x|0|y|");
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_INBOX);
    EXPECT_EQ(screen->GetSelected(), -1);
}

TEST_F(MessageScreenTest, ReadingShowsTheBodyAndALinkOpensInTheBrowser)
{
    QMLiveStateMessage* screen = open(2);
    tapAt(screen, 200, 60);
    const std::string body = "Visit http://garvo.test/news today";
    reply(mail(),
          "f|76|r|s|" + qmlive::base64_encode(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
    // A user message loads the friends to know whether to offer adding the sender.
    EXPECT_EQ(sent(*QMLiveState::m_gl_userFriend).rfind("f|61|", 0), 0u);
    reply(*QMLiveState::m_gl_userFriend, "f|61|r|s|x|0|y|");
    ASSERT_EQ(screen->GetState(), QMLiveStateMessage::STATE_READING);
    EXPECT_STREQ(screen->GetLinkText(), "http://garvo.test/news");
    m_client->Update();
    // The text's box with white glyphs in it; the reading view's reply button.
    EXPECT_EQ(at(sx(360), sy(270)), rgb(CDemoOnline::kDialog));
    EXPECT_GT(whitePixels(sx(105), sy(115), sx(265), sy(20)), 10);
    EXPECT_EQ(at(sx(410), sy(305)), rgb(CDemoOnline::kButton));
    // A tap inside the link ("Visit " is six characters before it) opens it.
    tapAt(screen, 105 + 60, 115 + 6);
    EXPECT_EQ(QMLLastLink(), "http://garvo.test/news");
}

TEST_F(MessageScreenTest, InboxDrawnWithRowsEnvelopesAndTheSelection)
{
    open(10);
    m_client->Update();
    // Header band, the selected first row; row 0's envelope unread (62 below the row's top), row 1's read (57).
    EXPECT_EQ(at(sx(300), sy(10)), rgb(CDemoOnline::kDialog));
    EXPECT_EQ(at(sx(440), sy(52)), rgb(CDemoOnline::kButton));
    EXPECT_EQ(at(sx(25), sy(62 + 8)), rgb(CDemoOnline::kButton));
    EXPECT_EQ(at(sx(25), sy(46 + 57 + 5)), rgb(CDemoOnline::kField));
    // Titles arrive in Base64 and are shown decoded: their white glyphs in row 0's title column.
    EXPECT_GT(whitePixels(sx(165), sy(62), sx(60), sy(16)), 10);
    // The write, delete and sent-box buttons.
    for (int x : {255, 332, 408})
        EXPECT_EQ(at(sx(x + 3), sy(253)), rgb(CDemoOnline::kButton)) << x;
}

TEST_F(MessageScreenTest, SentBoxOpensReadsWithoutReplyAndDeletesThenReloads)
{
    QMLiveStateMessage* screen = open(1);
    screen->OnMenuItemClicked(2053);
    EXPECT_EQ(sent(mail()), "f|92|i|1042|u||t|2|a|0|c|0|");
    // Sent entries: id, title (Base64), extra, recipient, date.
    const std::string title = qmlive::base64_encode(reinterpret_cast<const unsigned char*>("To you"), 6);
    reply(mail(), "f|92|r|s|x|2|y|8^" + title + "^e^bo^2010-7-4 9:5:3|9^" + title + "^e^cy^2010-7-5 9:5:3");
    ASSERT_EQ(screen->GetState(), QMLiveStateMessage::STATE_SENT);
    EXPECT_STREQ(mail().getMsgTitle(0), "To you");
    // The first row is selected: a tap on it opens it; reply and add-friend are hidden while reading it.
    tapAt(screen, 200, 50 + 8 + 10);
    EXPECT_EQ(sent(mail()), "f|93|i|1042|u||m|8|");
    reply(mail(), "f|93|r|s|" + qmlive::base64_encode(reinterpret_cast<const unsigned char*>("Hi bo"), 5));
    ASSERT_EQ(screen->GetState(), QMLiveStateMessage::STATE_READING);
    EXPECT_STREQ(mail().getMsgBody(), "Hi bo");
    EXPECT_FALSE(screen->GetReadingMenu()->GetItemById(2304)->IsVisible());
    EXPECT_FALSE(screen->GetReadingMenu()->GetItemById(2306)->IsVisible());
    // Delete, asked first: no keeps it, yes deletes it and the sent box reloads.
    screen->OnMenuItemClicked(2305);
    ASSERT_TRUE(screen->IsYesNoShown());
    screen->OnMenuItemClicked(1793);
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_READING);
    screen->OnMenuItemClicked(2305);
    screen->OnMenuItemClicked(1792);
    EXPECT_EQ(sent(mail()), "f|94|i|1042|u||m|8|");
    reply(mail(), "f|94|r|s|");
    EXPECT_EQ(sent(mail()), "f|92|i|1042|u||t|2|a|0|c|0|");
    reply(mail(), "f|92|r|s|x|1|y|9^" + title + "^e^cy^2010-7-5 9:5:3");
    EXPECT_EQ(screen->GetState(), QMLiveStateMessage::STATE_SENT);
    EXPECT_EQ(screen->GetSelected(), 0);
}

TEST_F(MessageScreenTest, AFlungListGlidesOnAndStopsOnAWholeRow)
{
    QMLiveStateMessage* screen = open(10);
    // A quick drag upwards, a frame between moves, then let go.
    screen->HandleEvent(event(1, 200, 220));
    for (int y = 212; y >= 180; y -= 8)
    {
        screen->HandleEvent(event(3, 200, y));
        m_client->Update();
    }
    screen->HandleEvent(event(2, 200, 180));
    const int released = screen->GetOffset();
    EXPECT_EQ(released, 40);
    // It glides until a frame leaves the list where it was: the motion only ever slows down, and the ends hold it.
    bool stopped = false;
    for (int frame = 0; frame < 200 && !stopped; ++frame)
    {
        const int before = screen->GetOffset();
        m_client->Update();
        stopped = screen->GetOffset() == before;
    }
    EXPECT_TRUE(stopped);
    EXPECT_GT(screen->GetOffset(), released);
    EXPECT_EQ(screen->GetOffset() % QMLiveStateMessage::kRowHeight, 0) << screen->GetOffset();
}
