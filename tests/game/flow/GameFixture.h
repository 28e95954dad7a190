// A game object initialised against a temporary bundle (the demo archives) and Documents folder.
#pragma once

#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/flow/CHQGameWndSession.h"
#include "game/input/CMouseEventManager.h"
#include "game/system/AppPaths.h"

#include "tests/SharedDemoBundle.h"
#include "tests/game/system/CTestDocuments.h"

#include "platform/CPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        m_oldCwd = fs::current_path();
        m_root = fs::temp_directory_path() /
                 ("garvo4_game_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        std::string error;
        ASSERT_TRUE(testsupport::makeDemoBundle(bundle(), {}, &error)) << error;
        // The folders the platform layer gives the game, as the application host resolves them at start.
        m_documents.emplace(documents(), bundle());
        ASSERT_TRUE(fs::is_directory(documents()));
        std::snprintf(g_AppPath, sizeof g_AppPath, "%s", bundle().c_str());
        ASSERT_EQ(::chdir(g_AppPath), 0);
        g_shouldDidRotate = -1;
    }

    void TearDown() override
    {
        m_game.reset();
        m_documents.reset();
        g_shouldDidRotate = -1;
        std::filesystem::current_path(m_oldCwd);
        std::filesystem::remove_all(m_root);
        g_AppPath[0] = '\0';
    }

    std::filesystem::path bundle() const { return m_root / "bundle"; }
    std::filesystem::path documents() const { return m_root / "docs"; }
    std::filesystem::path settingsFile() const { return documents() / "garvo4save.sav"; }
    //! The int at offset of the settings block in the saved file (after its 4-byte tag); INT_MIN when the file is
    //! missing or short.
    int savedSettingInt(int offset) const
    {
        std::ifstream in(settingsFile(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int value = INT_MIN;
        if (offset >= 0 && bytes.size() >= static_cast<size_t>(offset) + 8)
            std::memcpy(&value, bytes.data() + 4 + offset, 4);
        return value;
    }

    //! The byte at offset of the settings block in the saved file; -1 when the file is missing or short.
    int savedSettingByte(int offset) const
    {
        std::ifstream in(settingsFile(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return offset >= 0 && bytes.size() > static_cast<size_t>(offset) + 4
                   ? static_cast<unsigned char>(bytes[static_cast<size_t>(offset) + 4])
                   : -1;
    }

    CGame& startGame()
    {
        m_game = std::make_unique<CGame>();
        m_game->OnInitialize();
        return *m_game;
    }

    void stopGame() { m_game.reset(); }

    //! Runs frames until the current session has finished loading (at most a few dozen); play's loading screen is
    //! tapped away once its stage is ready.
    void finishLoading()
    {
        for (int i = 0; i < 50; ++i)
        {
            CHQGameWndSession* session = m_game->GetSession(m_game->GetState());
            if (!session || !session->IsLoading())
                return;
            // Play's stage is ready and its loading screen waits for a tap: tap.
            static int finger;
            if (m_game->GetState() == GAMESTATE_GAMEPLAY && static_cast<CGamePlay*>(session)->IsStageReady())
                m_game->GetMouseEventManager()->PadTouchEvent(100, 100, &finger);
            m_game->OnMainLoop();
        }
        FAIL() << "session did not finish loading";
    }

    std::unique_ptr<CGame> m_game;
    std::optional<CTestDocuments> m_documents;
    std::filesystem::path m_root;
    std::filesystem::path m_oldCwd;
};
