// A headless OpenGL ES 1.1 context on Mesa with the online client's portrait 768 x 1024 framebuffer (RGBA and
// depth), and probes that read it at points of the client's landscape drawing space.
#pragma once

#include "platform/CGLContext.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

//! Base is the fixture the GL one builds on (a folder fixture, for instance).
template <class Base = ::testing::Test> class OnlineGLFixtureOn : public Base
{
public:
    static constexpr int kViewWidth = 768;
    static constexpr int kViewHeight = 1024;

    static void SetUpTestSuite()
    {
        s_surface = new platform::CSurface();
        std::string error;
        if (!s_surface->open(true, error))
            s_error = error.empty() ? "no headless surface" : error;
    }

    static void TearDownTestSuite()
    {
        if (s_surface)
            s_surface->close();
        delete s_surface;
        s_surface = nullptr;
    }

    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(s_error.empty()) << s_error;
        m_context = std::make_unique<platform::CGLContext>(*s_surface);
        ASSERT_TRUE(m_context->isValid());
        ASSERT_TRUE(m_context->makeCurrent());
        platform::SFramebufferFunctions& fbo = platform::framebufferOES();
        fbo.genFramebuffers(1, &m_framebuffer);
        fbo.genRenderbuffers(1, &m_colour);
        fbo.genRenderbuffers(1, &m_depth);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, kViewWidth, kViewHeight);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colour);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_depth);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, kViewWidth, kViewHeight);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_depth);
        ASSERT_EQ(fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
        clear(0, 0, 0);
    }

    void TearDown() override
    {
        if (m_context && m_context->makeCurrent())
        {
            platform::SFramebufferFunctions& fbo = platform::framebufferOES();
            fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
            fbo.deleteFramebuffers(1, &m_framebuffer);
            fbo.deleteRenderbuffers(1, &m_colour);
            fbo.deleteRenderbuffers(1, &m_depth);
        }
        m_context.reset();
        Base::TearDown();
    }

    static void clear(float r, float g, float b)
    {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    //! The colour at landscape point (x, y) as 0xRRGGBB: the portrait framebuffer holds it at (767 - y, x) from the
    //! top.
    static uint32_t at(int x, int y)
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(kViewWidth - 1 - y, kViewHeight - 1 - x, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (static_cast<uint32_t>(rgba[0]) << 16) | (static_cast<uint32_t>(rgba[1]) << 8) | rgba[2];
    }

    //! The landscape rectangle (x, y, w, h) as 0xRRGGBB words, rows from the top.
    static std::vector<uint32_t> block(int x, int y, int w, int h)
    {
        std::vector<uint32_t> out;
        out.reserve(static_cast<size_t>(w) * h);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                out.push_back(at(x + col, y + row));
        return out;
    }

    //! Every pixel of the framebuffer.
    static std::vector<unsigned char> allPixels()
    {
        std::vector<unsigned char> rgba(static_cast<size_t>(kViewWidth) * kViewHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kViewWidth, kViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    static inline platform::CSurface* s_surface = nullptr;
    static inline std::string s_error;
    std::unique_ptr<platform::CGLContext> m_context;

private:
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
    GLuint m_depth = 0;
};

using OnlineGLFixture = OnlineGLFixtureOn<>;
