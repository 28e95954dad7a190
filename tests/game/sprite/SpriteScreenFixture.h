// A test suite's headless OpenGL ES screen on Mesa at 1024 x 768 with the OpenGL ES driver over it, opened once per
// suite, for drawing sprite banks and probing pixels.
#pragma once

#include "benchmarks/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <string>

class SpriteScreenFixture : public ::testing::Test
{
public:
    static constexpr int W = 1024;
    static constexpr int H = 768;

    static void SetUpTestSuite()
    {
        s_screen = new benchgl::SHeadlessScreen();
        if (!s_screen->open(W, H, false))
            s_error = "no headless GL screen";
    }
    static void TearDownTestSuite()
    {
        // The screen drops its driver and releases its arena, framebuffer and context itself.
        delete s_screen;
        s_screen = nullptr;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(s_screen->context->makeCurrent());
        m_driver = s_screen->driver;
    }

    irr::video::COpenGLESDriver* m_driver = nullptr;
    static inline benchgl::SHeadlessScreen* s_screen = nullptr;
    static inline std::string s_error;
};
