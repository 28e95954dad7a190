/*
 * Drives a CQMLive client through login, main menu and logout against a scripted HTTP server and a
 * chat server. The responder decodes a request, records its text in m_texts and picks the reply
 * from m_answers by the function number, so a test can check both the order of the requests and
 * their contents. Tests set up the profile and special answers first, then call start(), then step
 * the client with Update() until a state or request shows up. Time limits are tested by moving a
 * virtual clock. The responder and the test share their data under m_mutex.
 */
#include "online/CQMLive.h"
#include "online/QMLiveState.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMLiveStateMenu.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMLBase64.h"
#include "online/SSEncDec.h"
#include "tests/CLoopbackAddress.h"
#include "tests/CLoopbackServer.h"
#include "tests/online/CProsodyServer.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineNetworkSupport.h"
#include "platform/CTextInput.h"
#include "tools/content/CQmlPackWriter.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <limits>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
//! The request text inside an HTTP request's "b=" parameter.
std::string requestText(const std::string& http)
{
    const size_t b = http.find("b=");
    if (b == std::string::npos)
        return std::string();
    // The value ends at the next parameter, at the space before the HTTP version or at the line
    // end: "GET /x?b=QUJD&c=1" gives "QUJD".
    const size_t end = http.find_first_of("& \r", b + 2);
    const std::string blob = http.substr(b + 2, end == std::string::npos ? std::string::npos : end - b - 2);
    int length = 0;
    // The unique_ptr takes over the decoded buffer and frees it with delete[]. Building the string
    // from length keeps zero bytes inside the text, and a null result becomes an empty string.
    std::unique_ptr<char[]> text(qmlive::SSEncDec_Blob2String(blob.c_str(), &length));
    return text ? std::string(text.get(), static_cast<size_t>(length)) : std::string();
}

// Skips the leading "f|" and lets atoi stop at the next bar: "f|15|i|1042|" gives 15.
int functionOf(const std::string& text)
{
    return std::atoi(text.c_str() + 2);
}

// Each test gets its own HTTP server, answer table and client, while the chat server and its
// address are static and shared by the suite.
class LoginChainTest : public OnlineFolderTest
{
protected:
    void SetUp() override
    {
        OnlineFolderTest::SetUp();
        // A skip in SetUp leaves out the test body, but TearDown still runs, so it has to cope
        // with a null m_live and a server that was not started.
        if (!CLoopbackServer::privilegedPortsAllowed())
            GTEST_SKIP() << "this process may not listen on port 80";
        ASSERT_TRUE(m_server.startOnPort80()) << "cannot listen on port 80 of any 127.0.0.N (needs root)";
        // The chain ends with the chat login.
        ASSERT_NO_FATAL_FAILURE(chatServer(kAccounts));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // start() makes a client. The 1042 set here is the number the expected requests carry
        // after "i|".
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar")
            << "QGI: 1042\nXPlayerURL: http://" << m_server.address()
            << "/xplayer/index.php\nXPPHPVerNo: 1.0\nChatServer: " << s_chatAddress.address()
            << "\nChatDomian: chat.test\nChatRoomDomian: conference.chat.test\n";
        const std::vector<uint8_t> pack = content::CQmlPackWriter(0).build();
        std::ofstream(std::string(g_qmlResourcePath) + "qml_res.pak", std::ios::binary)
            .write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
        // Keyed by function number; "r|s" marks success and "r|e|12|" error 12. The values 77 and
        // 5000 in the login reply come back in later requests, as in "f|17|i|1042|u|77|t|5000|".
        // No lock is needed yet, as the responder that reads the table is installed below.
        m_answers = {{15, "f|15|r|s|u|77|t|5000|"},
                     {99, "f|99|r|s|Welcome"},
                     {73, "f|73|r|s|0"},
                     {74, "f|74|r|s|x^0^0^0"},
                     {86, "f|86|r|s|3^A^d^10^x|5^B^d^20^x"},
                     {85, "f|85|r|s|"},
                     {81, "f|81|r|s|un|1234|n|alice|e|a@b|ef|0|c|DE|a||as|"},
                     {88, "f|88|r|s|<rss><item><title>Ad</title><link>http://x</link></item></rss>"},
                     {17, "f|17|r|s|"},
                     {16, "f|16|r|s|t|5001|"}};
        m_server.setResponder(
            [this](const std::string& http)
            {
                const std::string text = requestText(http);
                std::lock_guard<std::mutex> lock(m_mutex);
                // Recorded before the reply goes out, so a test can see a request while the client
                // still waits for its answer.
                m_texts.push_back(text);
                // A function without an entry gets error 1 instead of silence, so an unplanned
                // request does not have to run into a time limit.
                const auto answer = m_answers.find(functionOf(text));
                return CLoopbackServer::ok(answer == m_answers.end() ? "f|0|r|e|1|" : answer->second);
            });
    }
    void TearDown() override
    {
        // Its chat session ends with the client.
        m_live.reset();
        if (HasFailure())
            std::cout << "--- prosody log ---\n" << s_chat.log() << "--- end of prosody log ---\n";
        {
            // Answers a test held back go out now, so the server can stop.
            std::lock_guard<std::mutex> lock(m_mutex);
            // With the largest possible count the wait condition holds for every request index.
            // The server is stopped after this, since a responder still waiting could hold it up
            // for as long as ten seconds.
            m_releasedCount = std::numeric_limits<size_t>::max();
        }
        m_released.notify_all();
        m_server.stop();
        OnlineFolderTest::TearDown();
    }
    static void TearDownTestSuite()
    {
        s_chat.stop();
        s_chatAccounts.clear();
        s_chatAddress.release();
    }
    //! The chat server runs for the whole suite on an address of its own, with these accounts: it starts again only
    //! for a test that needs other accounts than the one before.
    static void chatServer(const CProsodyServer::Accounts& accounts)
    {
        // Both checks matter: the process must be running and must have been started with the same
        // accounts.
        if (s_chat.pid() > 0 && s_chatAccounts == accounts)
            return;
        // Forgotten before the restart, so that after a failed start the next test does not take
        // the old list for the running one.
        s_chatAccounts.clear();
        // The address is picked once and kept over restarts. SetUp has already written it to
        // oconf.bar, so a test can call chatServer() again with other accounts without writing
        // that file anew.
        if (s_chatAddress.address().empty())
        {
            ASSERT_TRUE(s_chatAddress.next()) << "no loopback address is free for the chat server";
        }
        ASSERT_EQ(s_chat.start(s_chatAddress.address(), accounts), "");
        s_chatAccounts = accounts;
    }
    // With remember set and a password stored, start() goes straight into the login; with remember
    // false the client stays on the form.
    void writeProfile(const char* user, const char* password, bool remember)
    {
        // The zeroed arrays and the limit of 15 characters keep a terminating zero in place;
        // longer input is cut.
        char name[16] = {}, pw[16] = {};
        std::strncpy(name, user, 15);
        std::strncpy(pw, password, 15);
        ASSERT_EQ(CQMLive::SaveUserInfo(remember, name, pw, 0), 1);
    }
    void start()
    {
        // The new client is built before the assignment destroys an old one. Tests that start
        // twice therefore call m_live.reset() first, so that two clients do not exist at once.
        m_live = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, m_token, false);
        m_live->Update();
    }
    // The tests meet 3 for the main menu, 4 for login, 7 for text input and 9 for the trophy
    // screen; 0 means no current state.
    int topState() { return m_live->GetCurState() ? m_live->GetCurState()->State() : 0; }
    // Slot 1 is a position, not the State() number, which is 4 for login. It can be read while
    // another state is on top, but start() must have run.
    QMLiveStateLogin* login() { return static_cast<QMLiveStateLogin*>(m_live->GetStateSlot(1)); }
    bool runUntil(const std::function<bool()>& done)
    {
        return stepUntil([this] { m_live->Update(); }, done);
    }
    std::vector<int> functions()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int> out;
        for (const std::string& t : m_texts)
            out.push_back(functionOf(t));
        return out;
    }
    std::vector<std::string> texts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts;
    }
    // The responder looks the entry up when a request arrives, so a change counts from the next
    // request on.
    void answer(int function, const std::string& body)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers[function] = body;
    }

    static inline const CProsodyServer::Accounts kAccounts = {{"alice", "secret"}, {"bob", "pw"}};
    static inline CLoopbackAddress s_chatAddress;
    static inline CProsodyServer s_chat;
    static inline CProsodyServer::Accounts s_chatAccounts;

    CVirtualClockScope m_clock;
    CLoopbackServer m_server;
    // Guards m_answers, m_texts and m_releasedCount once the client is running. functions() and
    // texts() return copies so that callers can work without the lock.
    std::mutex m_mutex;
    //! Answers a test holds back: the server answers request k (counted from 1) once k <= m_releasedCount.
    std::condition_variable m_released;
    // The largest value holds nothing back. Only a responder that waits on m_released looks at it.
    size_t m_releasedCount = std::numeric_limits<size_t>::max();
    std::map<int, std::string> m_answers;
    std::vector<std::string> m_texts;
    char m_token[128] = {};
    std::unique_ptr<CQMLive> m_live;
};
} // namespace

TEST_F(LoginChainTest, AutoLoginRunsTheSignInSequenceToTheMainMenu)
{
    writeProfile("alice", "secret", true);
    start();
    ASSERT_EQ(topState(), 4);
    EXPECT_TRUE(login()->IsProcess());
    ASSERT_TRUE(runUntil([this] { return topState() == 3; })) << "sub-state " << login()->GetSubState();
    // 85 is missing because no trophies are pending, and 101 because the avatar field "a" in
    // answer 81 is empty.
    EXPECT_EQ(functions(), (std::vector<int>{15, 99, 73, 74, 86, 81, 88}));
    const std::vector<std::string> sent = texts();
    EXPECT_EQ(sent[0], "f|15|i|1042|u|alice|p|secret|o|1|d||udid|0000000000000000000000000000000000000000|un|1|n|0|"
                       "l|EN|t|0|");
    EXPECT_EQ(sent[1], "f|99|i|1042|u|77|");
    EXPECT_EQ(login()->GetSubState(), QMLiveStateLogin::OSS_LOGIN);
    EXPECT_STREQ(m_live->GetAdvertisement().title, "Ad");
    EXPECT_STREQ(m_live->GetAdvertisement().link, "http://x");
    EXPECT_TRUE(QMLiveState::m_gl_login->IsLoggedIn());

    // Back on the main menu logs out and ends the client.
    m_live->GetCurState()->OnMenuItemClicked(0);
    ASSERT_TRUE(runUntil([this] { return functions().back() == 17; }));
    bool done = false;
    // runUntil() drops the result of Update(), so this steps by hand to catch the true that
    // reports the end of the client.
    ASSERT_TRUE(stepUntil([&] { done = m_live->Update(); }, [&] { return done; }));
    EXPECT_EQ(texts().back(), "f|17|i|1042|u|77|t|5000|");
}

TEST_F(LoginChainTest, WrongPasswordShowsTheErrorAndNothingAfterTheLogin)
{
    writeProfile("alice", "wrong", true);
    answer(15, "f|15|r|e|12|");
    start();
    ASSERT_TRUE(runUntil([this] { return login()->GetSubState() == QMLiveStateLogin::OSS_MESSAGEBOX; }));
    // The code is the number after "e|" in the reply set above.
    EXPECT_EQ(login()->GetErrorCode(), 12);
    EXPECT_EQ(login()->GetBoxTextId(), 138);
    // Extra steps give a request wrongly sent after the failed login the chance to show up in the
    // list below.
    for (int i = 0; i < 20; ++i)
        m_live->Update();
    EXPECT_EQ(functions(), (std::vector<int>{15}));
    EXPECT_FALSE(QMLiveState::m_gl_login->IsLoggedIn());
    // A release closes the box; the login form keeps the user name.
    qmlive::_event release;
    release.type = 2;
    login()->HandleEvent(release);
    EXPECT_EQ(login()->GetSubState(), QMLiveStateLogin::OSS_LOGIN);
    EXPECT_STREQ(login()->GetUserName(), "alice");
}

TEST_F(LoginChainTest, TypedLoginChecksItsFieldsFirst)
{
    writeProfile("alice", "", false);
    // The scripted service answers every login as alice; the chat account takes the password typed below.
    ASSERT_NO_FATAL_FAILURE(chatServer({{"alice", "pw"}}));
    start();
    EXPECT_EQ(login()->GetSubState(), QMLiveStateLogin::OSS_LOGIN);
    EXPECT_TRUE(functions().empty());
    login()->SetUserName("bob");
    login()->OnMenuItemClicked(256);
    EXPECT_EQ(login()->GetErrorCode(), 47);
    EXPECT_EQ(login()->GetSubState(), QMLiveStateLogin::OSS_MESSAGEBOX);
    qmlive::_event release;
    release.type = 2;
    login()->HandleEvent(release);
    login()->SetPassword("pw");
    login()->OnMenuItemClicked(256);
    ASSERT_TRUE(runUntil([this] { return topState() == 3; }));
    // This is the first request recorded, so the earlier click with an empty password was refused
    // without asking the server.
    EXPECT_EQ(texts()[0].substr(0, 26), "f|15|i|1042|u|bob|p|pw|o|1");
}

TEST_F(LoginChainTest, PendingTrophiesAreUploadedAndChangedTermsAsked)
{
    // Trophies earned before the login, bound to account 1234 (the user number of the reply).
    ASSERT_EQ(CQMLive::NotifyTrophy(1), 1);
    ASSERT_EQ(CQMLive::BindTrophyAccount(1234), 1);
    ASSERT_EQ(CQMLive::NotifyTrophy(1), 1);
    // "gct|v2" in the login reply makes the client fetch the terms with 98 before it goes on.
    // "un|1234" matches the account the trophies were bound to.
    answer(15, "f|15|r|s|u|77|t|5000|gct|v2|un|1234");
    answer(98, "f|98|r|s|t|Terms text|g|v2");
    writeProfile("alice", "secret", true);
    start();
    ASSERT_TRUE(runUntil([this] { return login()->GetSubState() == QMLiveStateLogin::OSS_PROTOCOL; }));
    EXPECT_EQ(login()->GetTermsText(), "Terms text");
    EXPECT_STREQ(login()->GetTermsVersion(), "v2");
    // Continue is refused until the terms are accepted.
    login()->OnMenuItemClicked(519);
    EXPECT_EQ(login()->GetSubState(), QMLiveStateLogin::OSS_PROTOCOL);
    login()->OnMenuItemClicked(518);
    login()->OnMenuItemClicked(519);
    ASSERT_TRUE(runUntil([this] { return topState() == 3; }));
    EXPECT_EQ(functions(), (std::vector<int>{15, 98, 99, 73, 74, 86, 85, 81, 88}));
    // Index 6 is the 85 in the list above. The same trophy was notified twice, yet its id 5 is
    // sent once.
    EXPECT_EQ(texts()[6], "f|85|i|1042|u|77|t|5|");
    EXPECT_TRUE(docExists("gctime_alice"));

    // The next login finds the accepted version and skips the terms.
    m_live->GetCurState()->OnMenuItemClicked(0);
    bool done = false;
    ASSERT_TRUE(stepUntil([&] { done = m_live->Update(); }, [&] { return done; }));
    m_live.reset();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.clear();
    }
    start();
    ASSERT_TRUE(runUntil([this] { return topState() == 3; }));
    // 98 is gone, but 85 comes again: a successful upload does not keep the trophy from being sent
    // at the next login.
    EXPECT_EQ(functions(), (std::vector<int>{15, 99, 73, 74, 86, 85, 81, 88}));
}

TEST_F(LoginChainTest, AvatarIsDownloadedOnceThenReadFromTheCache)
{
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    answer(81, "f|81|r|s|un|1234|n|alice|e|a@b|ef|0|c|DE|a|s3|as|2010-1-1 1:2:3|");
    // The "x" before the base64 text is not part of the image, as the comparison with png below
    // shows.
    answer(101, "f|101|r|s|x" + qmlive::base64_encode(png, sizeof png));
    writeProfile("alice", "secret", true);
    start();
    ASSERT_TRUE(runUntil([this] { return topState() == 3; }));
    EXPECT_EQ(functions(), (std::vector<int>{15, 99, 73, 74, 86, 81, 101, 88}));
    EXPECT_EQ(texts()[6], "f|101|i|1042|u|77|d|s3|");
    ASSERT_NE(g_pAvatarImage, nullptr);
    EXPECT_EQ(*g_pAvatarImage, std::string(reinterpret_cast<const char*>(png), sizeof png));
    // The name joins the "a" and "as" fields of answer 81, with each colon of the time turned into
    // "@".
    EXPECT_TRUE(docExists("s3-2010-1-1 1@2@3.png"));

    m_live.reset();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.clear();
    }
    start();
    ASSERT_TRUE(runUntil([this] { return topState() == 3; }));
    // The server would still answer 101, so its absence means the picture came from the stored
    // file.
    EXPECT_EQ(functions(), (std::vector<int>{15, 99, 73, 74, 86, 81, 88}));
}

TEST_F(LoginChainTest, SlowSequenceEndsAfterNinetySecondsAlsoAcrossTheClockWrap)
{
    // Thirty seconds before the millisecond clock wraps: the limit runs over the wrap.
    m_clock.clock().advance(65536u * 1000u - 30000u);
    writeProfile("alice", "secret", true);
    // Every answer takes 17 virtual seconds: each request stays within its own limit, the whole sequence does not.
    // The server holds each answer until the test has moved the clock for it, so the client never reads an answer
    // at the time its request went out, however the threads are scheduled.
    m_releasedCount = 0;
    m_server.setResponder(
        [&](const std::string& http)
        {
            const std::string text = requestText(http);
            std::unique_lock<std::mutex> lock(m_mutex);
            m_texts.push_back(text);
            const size_t index = m_texts.size();
            // Waiting gives the mutex back, which functions() needs to notice the new request; a
            // lock_guard could not do that. The ten real seconds bound the wait if the test stops
            // releasing answers.
            m_released.wait_for(lock, std::chrono::seconds(10), [&] { return m_releasedCount >= index; });
            const auto answer = m_answers.find(functionOf(text));
            return CLoopbackServer::ok(answer == m_answers.end() ? "f|0|r|e|1|" : answer->second);
        });
    start();
    size_t seen = 0;
    ASSERT_TRUE(stepUntil(
        [&]
        {
            const size_t n = functions().size();
            if (n != seen)
            {
                // The clock moves before the count is raised, so the answer cannot be read at the
                // old time. The factor covers several requests seen in one step: two new ones add
                // 34000 ms.
                m_clock.clock().advance(static_cast<uint32_t>(17000 * (n - seen)));
                seen = n;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_releasedCount = n;
                }
                m_released.notify_all();
            }
            m_live->Update();
        },
        [&] { return login()->GetSubState() == QMLiveStateLogin::OSS_MESSAGEBOX; }));
    EXPECT_EQ(login()->GetErrorCode(), 41);
    EXPECT_EQ(topState(), 4);
    // Five answers take 85 seconds, still within the limit; the sixth brings the clock to 102
    // seconds, so no seventh request may follow.
    EXPECT_LE(functions().size(), 6u);
}

TEST_F(LoginChainTest, SilentServerFailsTheLoginAfter18001Milliseconds)
{
    CLoopbackServer::SReply silent;
    silent.silent = true;
    m_server.setResponder(
        [&](const std::string& http)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_texts.push_back(requestText(http));
            return silent;
        });
    writeProfile("alice", "secret", true);
    start();
    // The request must have reached the server before the clock moves, or the limit would not be
    // running yet.
    ASSERT_TRUE(runUntil([this] { return !functions().empty(); }));
    m_clock.clock().advance(18000);
    m_live->Update();
    // The limit must be exceeded, not just reached: at 18000 ms the login still waits, and one
    // millisecond more ends it.
    EXPECT_EQ(login()->GetSubState(), QMLiveStateLogin::OSS_WAITING);
    m_clock.clock().advance(1);
    m_live->Update();
    EXPECT_EQ(login()->GetSubState(), QMLiveStateLogin::OSS_MESSAGEBOX);
    EXPECT_EQ(login()->GetErrorCode(), 41);
}

TEST_F(LoginChainTest, LoginTypedThroughTextInputWorks)
{
    // SDL reads the driver name while it starts video, so this has to come first. The dummy driver
    // needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    writeProfile("", "", false);
    start();
    SDL_Event e{};
    login()->OnMenuItemClicked(259);
    ASSERT_EQ(topState(), 7);
    e.type = SDL_TEXTINPUT;
    // The text field of an SDL event is a fixed array of 32 bytes, so a typed string may have at
    // most 31.
    std::strcpy(e.text.text, "alice");
    platform::CTextInput::dispatch(e);
    // SDL_Event is a union: without the reset, bytes of the typed text would remain in the key
    // fields.
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    platform::CTextInput::dispatch(e);
    // The finished input is taken over in Update(), which brings the login form back on top.
    m_live->Update();
    ASSERT_EQ(topState(), 4);
    login()->OnMenuItemClicked(260);
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "secret");
    platform::CTextInput::dispatch(e);
    // The password entry is closed through menu item 1 instead of the Return key, so both ways are
    // covered. The text input is on top here, hence GetCurState() and not login().
    m_live->GetCurState()->OnMenuItemClicked(1);
    m_live->Update();
    EXPECT_STREQ(login()->GetUserName(), "alice");
    EXPECT_STREQ(login()->GetPasswordText(), "secret");
    login()->OnMenuItemClicked(256);
    ASSERT_TRUE(runUntil([this] { return topState() == 3; }));
    EXPECT_EQ(texts()[0].substr(0, 30), "f|15|i|1042|u|alice|p|secret|o");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(LoginChainTest, MainMenuTrophyQuestionBindsAndUploads)
{
    // Trophies earned before any login: the menu asks, and yes binds them to this account and uploads them.
    ASSERT_EQ(CQMLive::NotifyTrophy(0), 1);
    answer(81, "f|81|r|s|un|1234|n|alice|e|a@b|ef|0|c|DE|a||as|");
    answer(63, "f|63|r|s|1042^Garvo4^14");
    writeProfile("alice", "secret", true);
    start();
    ASSERT_TRUE(runUntil([this] { return topState() == 3; }));
    auto* menu = static_cast<QMLiveStateMenu*>(m_live->GetCurState());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Drops the requests of the login, so the indices below count from the click on the trophy
        // item.
        m_texts.clear();
    }
    menu->OnMenuItemClicked(1024);
    ASSERT_TRUE(runUntil([menu] { return menu->GetPhase() == 5; }));
    EXPECT_EQ(menu->GetBoxTextId(), 198);
    menu->OnMenuItemClicked(1792);
    // The account is bound at the click itself, before another Update(). The number is the "un"
    // value of answer 81.
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), 1234);
    // 86 -> 85 -> 81 -> 63 -> the trophy screen (9), which then fetches on by itself.
    ASSERT_TRUE(runUntil(
        [this]
        {
            const std::vector<int> f = functions();
            return f.size() >= 5 && topState() == 9;
        }));
    std::vector<int> chain = functions();
    // How many further requests have arrived depends on timing, so just the first five are
    // compared. The wait above makes sure there are that many. The leading 63 was sent before the
    // question appeared.
    chain.resize(5);
    EXPECT_EQ(chain, (std::vector<int>{63, 86, 85, 81, 63}));
    // Flag 0 is the first trophy of the game's list, id 3.
    EXPECT_EQ(texts()[2], "f|85|i|1042|u|77|t|3|");
}

TEST_F(LoginChainTest, SwitchAccountReturnsToTheLoginFormWithoutAutoLogin)
{
    writeProfile("alice", "secret", true);
    start();
    ASSERT_TRUE(runUntil([this] { return topState() == 3; }));
    m_live->GetCurState()->OnMenuItemClicked(1027);
    ASSERT_TRUE(runUntil([this] { return topState() == 4; }));
    EXPECT_FALSE(QMLiveState::m_bAutoLogin);
    // The logout goes out as with menu item 0, but here the client carries on with the login form.
    EXPECT_EQ(functions().back(), 17);
    EXPECT_EQ(login()->GetSubState(), QMLiveStateLogin::OSS_LOGIN);
    // The profile saved on re-entering keeps no password.
    char name[16], password[16] = "x";
    ASSERT_EQ(CQMLive::ReadUserInfo(name, sizeof name, password, sizeof password, nullptr), 1);
    EXPECT_STREQ(password, "");
}

TEST_F(LoginChainTest, FailedLogoutStillEndsTheClient)
{
    answer(17, "f|17|r|e|12|");
    writeProfile("alice", "secret", true);
    start();
    ASSERT_TRUE(runUntil([this] { return topState() == 3; }));
    m_live->GetCurState()->OnMenuItemClicked(0);
    bool done = false;
    // An error reply to 17 must not keep the client open: Update() still has to return true.
    ASSERT_TRUE(stepUntil([&] { done = m_live->Update(); }, [&] { return done; }));
    EXPECT_EQ(functions().back(), 17);
}
