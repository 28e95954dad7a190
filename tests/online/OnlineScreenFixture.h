// A Mesa context and a resource folder holding the content builder's online files (fonts, pictures, texts,
// advertisement, a configuration for 127.0.0.1), for tests that draw the client's screens and probe pixels.
#pragma once

#include "online/CQMLive.h"
#include "online/QMLPlatform.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineGLFixture.h"
#include "tools/content/CDemoOnline.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OnlineScreenTest : public OnlineGLFixtureOn<OnlineFolderTest>
{
protected:
    void SetUp() override
    {
        OnlineGLFixtureOn<OnlineFolderTest>::SetUp();
        if (HasFatalFailure())
            return;
        const SDemoFiles& demo = demoFiles();
        ASSERT_TRUE(demo.error.empty()) << demo.error;
        for (const auto& file : demo.files)
        {
            std::ofstream out(std::string(g_qmlResourcePath) + file.first, std::ios::binary | std::ios::trunc);
            out.write(file.second.data(), static_cast<std::streamsize>(file.second.size()));
            ASSERT_TRUE(out.flush()) << file.first;
        }
    }

    struct SDemoFiles
    {
        std::vector<std::pair<std::string, std::string>> files; //!< name and bytes
        std::string error;
    };
    //! What the content builder writes into a resource folder, built once a program (the font pack alone takes most of
    //! a second) in a folder of its own, and read back.
    static const SDemoFiles& demoFiles()
    {
        static const SDemoFiles demo = []
        {
            SDemoFiles d;
            char pattern[] = "/tmp/garvo_online_demo_XXXXXX";
            if (!::mkdtemp(pattern))
            {
                d.error = "no temporary folder";
                return d;
            }
            if (content::CDemoOnline::writeTo(pattern, &d.error))
            {
                for (const auto& entry : std::filesystem::directory_iterator(pattern))
                {
                    std::ifstream in(entry.path(), std::ios::binary);
                    d.files.emplace_back(entry.path().filename().string(),
                                         std::string(std::istreambuf_iterator<char>(in), {}));
                }
            }
            std::error_code ec;
            std::filesystem::remove_all(pattern, ec);
            return d;
        }();
        return demo;
    }

    static uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

    static bool near(uint32_t a, uint32_t b, int tolerance = 3)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    }

    //! Pixels of the landscape rectangle that are (nearly) white: glyph pixels, as no layer of the pack is.
    static int whitePixels(int x, int y, int w, int h)
    {
        int count = 0;
        for (uint32_t p : block(x, y, w, h))
            count += ((p >> 16) & 0xFF) >= 0xF0 && ((p >> 8) & 0xFF) >= 0xF0 && (p & 0xFF) >= 0xF0;
        return count;
    }

    //! A configuration without a web service: requests are built and wait (the test answers them itself).
    static void WriteConfigWithoutService()
    {
        std::ofstream(std::string(g_qmlResourcePath) + "oconf.bar") << "QGI: 1042\nXPPHPVerNo: 1\nGameVer: 1.0.0\n";
    }
    //! The client on that configuration after its first update (the login screen on top).
    static std::unique_ptr<CQMLive> StartClientWithoutService()
    {
        WriteConfigWithoutService();
        auto client = std::make_unique<CQMLive>(nullptr, nullptr, nullptr, 0, nullptr, false);
        client->Update();
        return client;
    }

    //! A layout point (480 x 320) in screen pixels.
    static int sx(int x) { return x * 1024 / 480; }
    static int sy(int y) { return y * 768 / 320; }
};
