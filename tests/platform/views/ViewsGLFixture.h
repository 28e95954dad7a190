// The views' headless-GL fixture: an offscreen OpenGL ES 1.1 context on Mesa with a 768 x 1024 RGBA8 framebuffer (the
// portrait view), a compositor, and pixel probes in view points (top-left origin). The window starts and ends empty.
#pragma once

#include "platform/CGLContext.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"
#include "platform/views/CViewCompositor.h"
#include "platform/views/CViewWindow.h"

#include <gtest/gtest.h>

#include <GLES/glext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ViewsGLFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace platform;
        std::string error;
        ASSERT_TRUE(m_surface.open(true, error)) << error;
        m_context = std::make_unique<CGLContext>(m_surface);
        ASSERT_TRUE(m_context->isValid() && m_context->makeCurrent());
        SFramebufferFunctions& fbo = framebufferOES();
        fbo.genFramebuffers(1, &m_framebuffer);
        fbo.genRenderbuffers(1, &m_colour);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, 768, 1024);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colour);
        ASSERT_EQ(fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
        CViewWindow::shared().reset();
    }

    void TearDown() override
    {
        platform::CViewWindow::shared().reset();
        if (m_context && m_context->makeCurrent())
        {
            m_compositor.releaseTextures();
            platform::framebufferOES().deleteRenderbuffers(1, &m_colour);
            platform::framebufferOES().deleteFramebuffers(1, &m_framebuffer);
        }
        m_context.reset();
        m_surface.close();
    }

    //! Clears to black and composes the window (orientation as CViewCompositor::compose takes it).
    void compose(int orientation = 0)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_compositor.compose(platform::CViewWindow::shared(), orientation);
    }

    //! The pixel at a view point (top-left origin) as 0xRRGGBBAA.
    static uint32_t at(int x, int y)
    {
        unsigned char p[4] = {};
        glReadPixels(x, 1023 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }

    //! Pixels of a rectangle brighter than grey.
    static int bright(int x0, int y0, int w, int h)
    {
        if (w <= 0 || h <= 0)
            return 0;
        std::vector<unsigned char> p(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        glReadPixels(x0, 1024 - y0 - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        int n = 0;
        for (size_t i = 0; i < p.size(); i += 4)
            n += p[i] > 128 && p[i + 1] > 128 && p[i + 2] > 128 ? 1 : 0;
        return n;
    }

    platform::CSurface m_surface;
    std::unique_ptr<platform::CGLContext> m_context;
    GLuint m_framebuffer = 0, m_colour = 0;
    platform::CViewCompositor m_compositor;
};
