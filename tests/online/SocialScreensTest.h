// The online client in-process on a headless Mesa context against the stand-in web service and a chat server
// (prosody), logged in as alice and driven through its touch input on the virtual clock: the fixture of the trophy,
// friends and profile screen tests (CTest label prosody). The servers run for a whole suite: each test resets the
// service to its own scenario, and the chat server's accounts are the same for all.
#pragma once

#include "online/CQMLive.h"
#include "online/QMLiveState.h"
#include "online/QMLiveStateLogin.h"
#include "online/QMXPlayerLogin.h"
#include "online/QMXPlayerMessage.h"
#include "online/QMXPlayerUser.h"
#include "online/QMXPlayerUserFriend.h"
#include "online/StringManager.h"
#include "tests/CLoopbackServer.h"
#include "tests/online/CProsodyServer.h"
#include "tests/online/CStandinService.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineGLFixture.h"
#include "tests/online/OnlineNetworkSupport.h"
#include "tools/content/CDemoOnline.h"
#include "tools/content/COnlineFontWriter.h"
#include "tools/content/CQmlPackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class SocialScreensTest : public OnlineGLFixtureOn<OnlineFolderTest>
{
protected:
    void SetUp() override
    {
        OnlineGLFixtureOn<OnlineFolderTest>::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        if (!CLoopbackServer::privilegedPortsAllowed())
            GTEST_SKIP() << "this process may not listen on port 80";
        const SPacks& packs = builtPacks();
        writePack("qml_res.pak", packs.res);
        ASSERT_FALSE(packs.fonts.empty()) << packs.fontError;
        writePack("qml_font.pak", packs.fonts);
        writePack("qml_str.pak", packs.strings);
        m_prosodyLogFrom = s_prosody.log().size();
    }

    void TearDown() override
    {
        m_live.reset();
        if (HasFailure())
            std::cout << "--- prosody log ---\n"
                      << s_prosody.log().substr(std::min(m_prosodyLogFrom, s_prosody.log().size()))
                      << "--- end of prosody log ---\n";
        OnlineGLFixtureOn<OnlineFolderTest>::TearDown();
    }

    static void TearDownTestSuite()
    {
        stopServers();
        OnlineGLFixtureOn<OnlineFolderTest>::TearDownTestSuite();
    }

    static void writePack(const char* name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(std::string(g_qmlResourcePath) + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    struct SPacks
    {
        std::vector<uint8_t> res;
        std::vector<uint8_t> fonts;
        std::string fontError;
        std::vector<uint8_t> strings;
    };
    //! The packs every test writes, built once a program: the font pack alone takes most of a second.
    static const SPacks& builtPacks()
    {
        static const SPacks packs = []
        {
            SPacks p;
            p.res = content::CDemoOnline::resPack();
            p.fonts = content::COnlineFontWriter::fontPack(&p.fontError);
            p.strings = stringPack();
            return p;
        }();
        return packs;
    }

    //! English texts "S<id>" (the client's language 0), so a test can tell which text a box shows.
    static std::vector<uint8_t> stringPack()
    {
        const int n = qmlive::StringManager::kTextCount;
        std::vector<uint8_t> off(2), bin;
        off[0] = static_cast<uint8_t>(n);
        off[1] = static_cast<uint8_t>(n >> 8);
        for (int id = 0; id < n; ++id)
        {
            const std::string text = "S" + std::to_string(id);
            bin.insert(bin.end(), text.begin(), text.end());
            bin.push_back(0);
            off.push_back(static_cast<uint8_t>(bin.size()));
            off.push_back(static_cast<uint8_t>(bin.size() >> 8));
        }
        content::CQmlPackWriter writer(0);
        writer.addRecord("EN.off", off);
        writer.addRecord("EN.bin", bin);
        return writer.build();
    }

    //! Gives the service a scenario (the suite's servers are started first when they are not running: the service and
    //! the chat server with alice, alice2 for a renamed alice, and bob), and logs alice in (auto-login) up to the main
    //! menu; the client of an earlier start is ended first, and with it its chat session.
    void startLoggedIn(const std::string& scenario)
    {
        m_live.reset();
        ASSERT_NO_FATAL_FAILURE(serve(scenario));
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar") << s_service.config();
        char name[16] = "alice";
        char password[16] = "secret";
        ASSERT_EQ(CQMLive::SaveUserInfo(true, name, password, 0), 1);
        m_live = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, m_token, false);
        ASSERT_TRUE(frames([this] { return topState() == 3; })) << "the login did not reach the main menu";
        m_loginRequests = 0;
        m_loginRequests = functions().size();
    }

    //! The service reset to the scenario, its log empty; the servers started when they are not running.
    static void serve(const std::string& scenario)
    {
        if (s_service.running() && s_prosody.pid() > 0)
        {
            ASSERT_EQ(s_service.reset(scenario), "");
            return;
        }
        stopServers();
        char pattern[] = "/tmp/garvo_social_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        s_folder = pattern;
        ASSERT_EQ(s_service.start(s_folder, scenario), "");
        ASSERT_EQ(s_prosody.start(s_service.address(), {{"alice", "secret"}, {"alice2", "secret"}, {"bob", "pw"}}), "");
    }
    static void stopServers()
    {
        s_prosody.stop();
        s_service.stop();
        if (!s_folder.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(s_folder, ec);
            s_folder.clear();
        }
    }

    int topState() { return m_live->GetCurState() ? m_live->GetCurState()->State() : 0; }
    template <class T> T* top() { return static_cast<T*>(m_live->GetCurState()); }

    bool frames(const std::function<bool()>& done)
    {
        return stepUntil([this] { m_done = m_live->Update(); }, done);
    }
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            m_done = m_live->Update();
    }
    //! Frames until no component waits for an answer. The screens' chains send each next request from the answer's
    //! callback in the frame that takes the answer, so a frame that ends with every component idle ends the chain,
    //! however long the service took. stepUntil's real-time limit only bounds a wait that fails.
    void settle() { awaitAnswers(0, 0); }
    //! Frames until the one request outstanding is of a function the stand-in was told never to answer, and it has
    //! taken count of them since the login (the answered ones all taken in).
    void settleSilent(int function, size_t count) { awaitAnswers(function, count); }
    void awaitAnswers(int silent, size_t count)
    {
        const std::vector<int> waitedFor = silent ? std::vector<int>{silent} : std::vector<int>{};
        auto taken = [&]
        {
            const std::vector<int> sent = functions();
            return static_cast<size_t>(std::count(sent.begin(), sent.end(), silent)) >= count;
        };
        if (stepUntil([this] { m_done = m_live->Update(); }, [&] { return outstanding() == waitedFor && taken(); }))
            return;
        std::ostringstream waiting;
        for (int function : outstanding())
            waiting << ' ' << function;
        ADD_FAILURE() << "the requests did not settle within the time limit; outstanding:" << waiting.str();
    }
    //! The functions of the requests the web components wait for.
    static std::vector<int> outstanding()
    {
        std::vector<int> out;
        if (!QMLiveState::m_gl_login)
            return out;
        const qmlive::QMXPlayerWebComponent* const components[] = {
            QMLiveState::m_gl_login, QMLiveState::m_gl_user, QMLiveState::m_gl_message, QMLiveState::m_gl_userFriend};
        for (const qmlive::QMXPlayerWebComponent* c : components)
            if (c->IsBusy())
                out.push_back(c->GetFunctionID());
        return out;
    }

    //! The decoded request texts, those of the login left out.
    std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        std::istringstream lines(s_service.log());
        std::string line;
        while (std::getline(lines, line))
            out.push_back(line);
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(std::min(m_loginRequests, out.size())));
        return out;
    }
    std::vector<int> functions()
    {
        std::vector<int> out;
        std::istringstream lines(s_service.log());
        std::string line;
        while (std::getline(lines, line))
            out.push_back(std::atoi(line.c_str() + 2));
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(std::min(m_loginRequests, out.size())));
        return out;
    }
    //! The function numbers of the requests after the first count of them.
    std::vector<int> functionsSince(size_t count)
    {
        std::vector<int> all = functions();
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())));
        return all;
    }
    //! Requests of one function, with the text after the user id.
    std::vector<std::string> requestsOf(int function)
    {
        std::vector<std::string> out;
        const std::string head = "f|" + std::to_string(function) + "|i|1042|u|77";
        for (const std::string& t : texts())
            if (t.compare(0, head.size(), head) == 0 && (t.size() == head.size() || t[head.size()] == '|'))
                out.push_back(t.substr(head.size()));
        return out;
    }

    // Touches at layout points (480 x 320), through the front object's touch input.
    static int pixelX(int x) { return (x * 1024 + 479) / 480; }
    static int pixelY(int y) { return (y * 768 + 319) / 320; }
    void touch(int x, int y, bool down)
    {
        m_live->handleTouch(static_cast<float>(768 - pixelY(y)), static_cast<float>(pixelX(x)), down);
        frame();
    }
    //! A finger down at (x, y), moved to each point one frame apart, held a frame there and lifted.
    void stroke(int x, int y, const std::vector<std::pair<int, int>>& path = {}, int holdFrames = 1)
    {
        touch(x, y, true);
        for (const auto& p : path)
        {
            x = p.first;
            y = p.second;
            touch(x, y, true);
        }
        for (int i = 0; i < holdFrames; ++i)
            touch(x, y, true);
        touch(x, y, false);
    }
    //! A menu item's click: pressed, held past the click delay and released.
    void press(int x, int y)
    {
        stroke(x, y, {}, 8);
        frame(8);
    }

    static const char* text(int id) { return qmlive::GetString(id, -1); }

    static inline CStandinService s_service;
    static inline CProsodyServer s_prosody;
    static inline std::string s_folder;

    CVirtualClockScope m_clock;
    char m_token[128] = {};
    size_t m_prosodyLogFrom = 0;
    std::unique_ptr<CQMLive> m_live;
    size_t m_loginRequests = 0;
    bool m_done = false;
};
