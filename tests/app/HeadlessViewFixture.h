// The program's view and delegate on a headless surface, a virtual clock and a demo bundle of the test's own: the
// fixture of the tests that drive the view's tick in-process.
#pragma once

#include "app/EAGLView.h"
#include "app/GameEntry.h"
#include "app/Garvo4AppDelegate.h"

#include "game/flow/MoviePlayer.h"

#include "platform/CApplicationHost.h"
#include "platform/CVirtualClock.h"

#include "tests/SharedDemoBundle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

class HeadlessViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldCwd = std::filesystem::current_path();
        m_root = std::filesystem::temp_directory_path() /
                 ("garvo4_view_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::string error;
        ASSERT_TRUE(testsupport::makeDemoBundle(m_root / "bundle", {}, &error)) << error;
        m_options.headless = true;
        m_options.fixedStepMs = 1;
        m_options.bundleDir = (m_root / "bundle").string();
        m_options.documentsDir = (m_root / "docs").string();
        chooseOptions(m_options);
        m_host = std::make_unique<platform::CApplicationHost>(m_options);
        ASSERT_TRUE(m_host->open(error)) << error;
        m_view = std::make_unique<EAGLView>(m_host->surface(), m_host->runLoop());
        ASSERT_TRUE(m_view->isValid());
        m_delegate = std::make_unique<Garvo4AppDelegate>(*m_host, *m_view);
        m_host->attach(m_delegate.get(), m_view.get());
        m_delegate->applicationDidFinishLaunching();
    }

    void TearDown() override
    {
        GameRelease();
        m_host->attach(nullptr, nullptr);
        m_delegate.reset();
        m_view.reset();
        m_host.reset();
        g_shouldDidRotate = -1;
        m_nMoviePlayState = 0;
        std::filesystem::current_path(m_oldCwd);
        std::filesystem::remove_all(m_root);
    }

    //! A fixture's own run options (a device language, the story movie's skip), before the host opens.
    virtual void chooseOptions(platform::COptions&) {}

    platform::CVirtualClock& clock() { return static_cast<platform::CVirtualClock&>(platform::getSystemClock()); }

    //! Lets time pass, then runs one timer tick; returns whether it ran a game frame.
    bool tickAfter(uint32_t ms)
    {
        clock().advance(ms);
        const int64_t before = m_view->gameFrames();
        m_view->drawView();
        return m_view->gameFrames() > before;
    }

    platform::COptions m_options;
    std::unique_ptr<platform::CApplicationHost> m_host;
    std::unique_ptr<EAGLView> m_view;
    std::unique_ptr<Garvo4AppDelegate> m_delegate;
    std::filesystem::path m_root;
    std::filesystem::path m_oldCwd;
};
