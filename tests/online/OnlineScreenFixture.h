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
#include <fstream>
#include <memory>
#include <string>

class OnlineScreenTest : public OnlineGLFixtureOn<OnlineFolderTest>
{
protected:
    void SetUp() override
    {
        OnlineGLFixtureOn<OnlineFolderTest>::SetUp();
        if (HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(content::CDemoOnline::writeTo(g_qmlResourcePath, &error)) << error;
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
