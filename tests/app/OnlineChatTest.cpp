// The real garvo4 program in the chat room against a real chat server: bob signs in from a saved profile and opens
// his room from the main menu; meanwhile this test signs alice in through a chat layer of its own, joins his room and
// writes in colour 3, which his screen shows in that colour; then a second login of bob from here ends the game's
// chat connection with a conflict and his screen shows the disconnection notice.
#include "online/QMLiveStateChat.h"
#include "online/QMXPlayerChat.h"
#include "online/QMXPlayerChatClient.h"
#include "online/QMXPlayerChatRoom.h"
#include "tests/app/OnlineGameFixture.h"
#include "tests/online/CChatRecorder.h"
#include "tools/content/CDemoOnline.h"

#include <gloox/disco.h>
#include <gloox/discohandler.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace
{
using content::CDemoOnline;
using qmlive::QMXPlayerChat;
using qmlive::QMXPlayerChatRoom;
using Clock = std::chrono::steady_clock;

constexpr int kEvery = 10; // screenshot interval in frames

//! A chat layer of this test with its recorder as both observers, on the test's chat server.
struct SPlayer
{
    explicit SPlayer(const std::string& server)
    {
        recorder.chat = &chat;
        chat.SetConnectionObserver(&recorder);
        chat.SetRoomObserver(&recorder);
        chat.SetServer(server.c_str());
        chat.SetDomain(CProsodyServer::domain());
        chat.SetConferenceDomain(CProsodyServer::roomDomain());
    }
    QMXPlayerChat chat;
    CChatRecorder recorder;
};

//! Whether the chat server answers for a room (a room not yet made, or still locked, gives an error).
class CRoomInfo : public gloox::DiscoHandler
{
public:
    bool exists = false;
    bool answered = false;
    void handleDiscoInfo(const gloox::JID&, const gloox::Disco::Info&, int) override { exists = answered = true; }
    void handleDiscoItems(const gloox::JID&, const gloox::Disco::Items&, int) override {}
    void handleDiscoError(const gloox::JID&, const gloox::Error*, int) override { answered = true; }
};

//! Pixels of the chat screen's message area within 3 of a colour (0xAARRGGBB).
int messageAreaPixels(const SImage& image, unsigned argb)
{
    int count = 0;
    for (unsigned y = sy(72); y < sy(242); ++y)
        for (unsigned x = 0; x < image.width; ++x)
            count += isNear(image, x, y, argb, 3);
    return count;
}

//! The chat screen: its opening notice in colour 0.
bool showsChat(const SImage& shot)
{
    return messageAreaPixels(shot, g_chatColor[0]) > 20;
}

//! Text in colour 3 (nothing else on the screen has it; a few exact pixels a character, the rest blended).
bool showsColour3(const SImage& shot)
{
    return messageAreaPixels(shot, g_chatColor[3]) >= 10;
}

//! The notice box in the middle of the dimmed screen.
bool showsNotice(const SImage& shot)
{
    const uint32_t dimmed = (CDemoOnline::kBackground >> 1) & 0x7F7F7F;
    return isNear(shot, 512, 384, CDemoOnline::kDialog) && isNear(shot, sx(120), sy(100), CDemoOnline::kDialog) &&
           isNear(shot, 5, 5, dimmed, 3);
}

class OnlineChatTest : public OnlineGameTest
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            std::cout << "--- game output ---\n" << m_game.stop().output << "--- end of game output ---\n";
        m_game.stop();
        OnlineGameTest::TearDown();
    }

    //! Polls the test's chat layers until done holds; false when the time is over or the game has ended.
    bool until(const std::function<bool()>& done)
    {
        while (Clock::now() < m_deadline)
        {
            for (SPlayer* p : m_players)
                p->chat.Update();
            if (done())
                return true;
            if (!m_game.running())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    //! until, for at most a span of time.
    bool within(std::chrono::milliseconds span, const std::function<bool()>& done)
    {
        const auto from = Clock::now();
        return until([&] { return done() || Clock::now() - from > span; }) && done();
    }

    bool login(SPlayer& p, const char* name, const char* password)
    {
        m_players.push_back(&p);
        return p.chat.Login(name, password) == 1 && until([&] { return p.recorder.has("connected"); });
    }

    //! Reads the screenshots written since the last call (a shot is complete once the next one exists), in order:
    //! the first frame that passes the check, else 0.
    int nextShot(bool (*check)(const SImage&))
    {
        while (std::filesystem::exists(shot(m_next + kEvery)))
        {
            const int frame = m_next;
            m_next += kEvery;
            SImage image;
            if (!readPng(shot(frame), image))
                continue;
            m_colour3Seen = m_colour3Seen || showsColour3(image);
            m_noticeSeen = m_noticeSeen || showsNotice(image);
            std::filesystem::remove(shot(frame));
            if (check(image))
                return frame;
        }
        return 0;
    }

    //! The first coming screenshot that passes the check; 0 when none comes in time.
    int waitForShot(bool (*check)(const SImage&))
    {
        int frame = 0;
        until([&] { return (frame = nextShot(check)) > 0; });
        return frame;
    }

    CGameProcess m_game;
    // Only a guard against a hang: every wait ends on its event, and an instrumented game on a loaded machine takes
    // over a minute for the whole walk.
    Clock::time_point m_deadline = Clock::now() + std::chrono::seconds(180);
    std::vector<SPlayer*> m_players;
    int m_next = kEvery;
    bool m_colour3Seen = false;
    bool m_noticeSeen = false;
};

// The main menu's chat button (252, 96, 69 x 71 on the 480 x 320 layout) well after the automatic login; the quit
// only bounds a run the test has not ended.
const char* const kOpenChat = "21984 down 1 610 314\n"
                              "22184 up 1 610 314\n"
                              "3600000 quit\n";
} // namespace

TEST_F(OnlineChatTest, AMessageFromAnotherPlayerShowsInItsColourAndASecondLoginShowsTheDisconnection)
{
    writeProfile("bob", "pw");
    ASSERT_TRUE(m_game.start(arguments(std::string(kToOnline) + kOpenChat, kEvery), m_dir / "game.log"));
    const auto started = Clock::now();

    SPlayer alice(m_service.address());
    ASSERT_TRUE(login(alice, "alice", "secret")) << alice.recorder.dump();

    // Bob's room once the server answers for it (it opens after his instant-room answer), then alice in it with him.
    const std::string address = std::string("1-bob@") + CProsodyServer::roomDomain();
    const std::string bobThere = "roompresence " + address + " bob 1";
    std::unique_ptr<QMXPlayerChatRoom> room;
    while (!room && Clock::now() < m_deadline)
    {
        ASSERT_TRUE(m_game.running()) << "the game ended";
        CRoomInfo info;
        alice.chat.GetClient()->disco()->getDiscoInfo(gloox::JID(address), "", &info, 0);
        ASSERT_TRUE(until([&] { return info.answered; }));
        alice.chat.GetClient()->disco()->removeDiscoHandler(&info);
        if (!info.exists)
        {
            within(std::chrono::milliseconds(250), [] { return false; });
            continue;
        }
        room.reset(alice.chat.AcceptRoomInvitation(address.c_str(), "alice"));
        ASSERT_NE(room, nullptr);
        // A room still locked turns her away: again.
        if (!within(std::chrono::seconds(3), [&] { return alice.recorder.has(bobThere); }))
            room.reset();
    }
    ASSERT_NE(room, nullptr) << alice.recorder.dump();
    const auto joined = Clock::now();

    // His screen shows the room before her message, without colour 3.
    const int chat = waitForShot(showsChat);
    ASSERT_GT(chat, 0) << "no screenshot shows the chat room";
    nextShot([](const SImage&) { return false; });
    EXPECT_FALSE(m_colour3Seen);

    ASSERT_EQ(room->SendChatMessage("\\3\\hello bob, here is alice"), 1);
    ASSERT_TRUE(
        until([&] { return alice.recorder.has("roommessage " + address + " [alice] \\3\\hello bob, here is alice"); }));
    const int message = waitForShot(showsColour3);
    ASSERT_GT(message, 0) << "no screenshot shows her message in colour 3";
    EXPECT_FALSE(m_noticeSeen);

    // The same account from here: the game's connection ends with a conflict.
    SPlayer second(m_service.address());
    ASSERT_TRUE(login(second, "bob", "pw")) << second.recorder.dump();
    const int notice = waitForShot(showsNotice);
    ASSERT_GT(notice, 0) << "no screenshot shows the disconnection notice";
    // The server ended the game's session for the new one (its log may come a little later).
    const std::string conflict = "<stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>";
    EXPECT_TRUE(until([&] { return m_chat.log().find(conflict) != std::string::npos; }));

    const auto seen = Clock::now();
    const SRun run = m_game.stop();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto ms = [&](Clock::time_point t)
    { return std::chrono::duration_cast<std::chrono::milliseconds>(t - started).count(); };
    std::cout << "chat room frame " << chat << ", message frame " << message << ", notice frame " << notice
              << "; alice joined after " << ms(joined) << " ms, notice seen after " << ms(seen)
              << " ms, game ended after " << ms(Clock::now()) << " ms\n";
}
