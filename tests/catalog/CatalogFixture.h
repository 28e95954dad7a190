// A temporary bundle and Documents folder for the catalog, filled by the content builder's catalog writers.
#pragma once

#include "catalog/ZOR.h"
#include "catalog/ZORDevice.h"
#include "catalog/ZORGame.h"
#include "catalog/ZORcStr.h"
#include "platform/CPaths.h"
#include "platform/views/CFontRenderer.h"
#include "platform/views/CViewApplication.h"
#include "platform/views/CViewWindow.h"
#include "tools/content/CCatalogWriter.h"
#include "tools/content/FileBytes.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Gives each catalog test its own temporary folder tree and a known process-wide state. SetUp
// makes the folders, points the process paths at them and resets the device facts, the window and
// the locale buffers. The test then writes its files through the helpers, and TearDown frees the
// catalog's static data, restores the earlier paths and deletes the tree. A derived fixture has to
// run this SetUp before it writes files, since the helpers build on m_root.
class CatalogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        // mkdtemp replaces the six X characters in place, so the string must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "garvo4-catalog-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::create_directories(bundle());
        fs::create_directories(documents());
        m_savedPaths = platform::CPaths::process();
        platform::CPaths paths;
        std::string error;
        ASSERT_TRUE(paths.resolve(bundle().string(), documents().string(), error)) << error;
        platform::CPaths::setProcess(paths);
        platform::SDeviceFacts facts;
        facts.country = "FR";
        ZORDevice::setFacts(facts);
        unsetenv("GARVO4_TEST_SERVER");
        platform::CViewApplication::shared().clearOpenedUrls();
        platform::CViewWindow::shared().reset();
        // These buffers are static and outlive a test, so a value left by an earlier one in the
        // same process would still be there.
        std::memset(ZOR::s_zorDataLang, 0, sizeof(ZOR::s_zorDataLang));
        std::memset(ZOR::s_zorDataLocale, 0, sizeof(ZOR::s_zorDataLocale));
    }

    void TearDown() override
    {
        ZORGame::FreePackIndex();
        ZORcStr::Free();
        platform::CViewWindow::shared().reset();
        ZORDevice::setFacts(platform::SDeviceFacts());
        unsetenv("GARVO4_TEST_SERVER");
        platform::CPaths::setProcess(m_savedPaths);
        // The error code overload keeps a failed delete from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    std::filesystem::path bundle() const { return m_root / "bundle"; }
    std::filesystem::path documents() const { return m_root / "docs"; }

    void writeBundle(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // A failed ASSERT returns from this helper only: the test is marked failed, but the caller
        // runs on.
        ASSERT_TRUE(content::writeBytesToFile(bytes, (bundle() / name).string(), nullptr));
    }
    void writeDocuments(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(content::writeBytesToFile(bytes, (documents() / name).string(), nullptr));
    }
    static std::vector<uint8_t> readFile(const std::filesystem::path& path)
    {
        // A file that cannot be opened gives an empty vector, the same result as an empty file.
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::vector<uint8_t> bytes(const std::string& text)
    {
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    //! "zordata" with game "GV4I", version "1.0.0" and the six catalog languages.
    void writeZorData()
    {
        writeBundle("zordata", content::CCatalogWriter::zordata("GV4I", "1.0.0", {"EN", "FR", "DE", "IT", "SP", "JP"}));
    }
    void writeDateI() { writeDocuments("dateI", bytes("2026-01-02_03:04:05")); }

    std::filesystem::path m_root;
    platform::CPaths m_savedPaths;
};
