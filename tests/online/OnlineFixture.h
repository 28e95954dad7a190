// A Documents and a resource folder of their own for each online test, installed as the process's folders.
#pragma once

#include "online/QMLPlatform.h"
#include "platform/CPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Builds a new temporary tree for each test and points both the process's paths and the online
// client's global folder strings at it. SetUp must finish before a test or derived fixture uses
// g_qmlResourcePath or the document helpers, which work on names below docs. TearDown puts the
// earlier paths back, empties the global strings and deletes the tree.
class OnlineFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the first assertion: gtest runs TearDown even when SetUp fails, and it
        // restores from this.
        m_saved = platform::CPaths::process();
        char pattern[] = "/tmp/garvo_online_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        platform::CPaths paths;
        std::string error;
        ASSERT_TRUE(paths.resolve((m_root / "bundle").string(), (m_root / "docs").string(), error)) << error;
        std::filesystem::create_directories(m_root / "bundle");
        platform::CPaths::setProcess(paths);
        InitMacPathForQML();
    }
    void TearDown() override
    {
        platform::CPaths::setProcess(m_saved);
        g_qmlSavePath[0] = 0;
        g_qmlResourcePath[0] = 0;
        // With an error code, remove_all reports a failure here instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    std::filesystem::path documents() const { return m_root / "docs"; }

    std::vector<unsigned char> readDoc(const std::string& name) const
    {
        std::ifstream in(documents() / name, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }
    void writeDoc(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        std::ofstream out(documents() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool docExists(const std::string& name) const { return std::filesystem::exists(documents() / name); }

private:
    platform::CPaths m_saved;
    std::filesystem::path m_root;
};
