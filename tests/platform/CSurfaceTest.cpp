// Real OpenGL ES 1.1 on Mesa, headless: clears, renderbuffers and the turned present.
#include "platform/CGLContext.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"

#include <gtest/gtest.h>

#include <GLES/glext.h>

using namespace platform;

namespace
{

class SurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_surface.open(true, error)) << error;
        m_context = std::make_unique<CGLContext>(m_surface);
        ASSERT_TRUE(m_context->isValid());
        ASSERT_TRUE(m_context->makeCurrent());
        SFramebufferFunctions& fbo = framebufferOES();
        fbo.genFramebuffers(1, &m_framebuffer);
        fbo.genRenderbuffers(1, &m_colour);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
        ASSERT_TRUE(m_context->renderbufferStorageFromLayer());
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colour);
        ASSERT_EQ(fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
    }

    void TearDown() override
    {
        if (m_context && m_context->makeCurrent())
        {
            framebufferOES().deleteFramebuffers(1, &m_framebuffer);
            framebufferOES().deleteRenderbuffers(1, &m_colour);
        }
        m_context.reset();
        m_surface.close();
    }

    // Fills the view and puts a marker square in its top-left corner (view points, top-left origin).
    void drawMarker(float r, float g, float b, int size)
    {
        framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
        glViewport(0, 0, 768, 1024);
        glClearColor(0.f, 0.f, 1.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 1024 - size, size, size);
        glClearColor(r, g, b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    const SPicture& presentAndCapture()
    {
        m_surface.captureNextPresent();
        framebufferOES().bindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
        EXPECT_TRUE(m_context->presentRenderbuffer());
        return m_surface.lastCapture();
    }

    CSurface m_surface;
    std::unique_ptr<CGLContext> m_context;
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
};

} // namespace

TEST_F(SurfaceTest, HeadlessContextIsOpenGLES11AndClearsToTheColour)
{
    EXPECT_TRUE(m_surface.isHeadless());
    std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("OpenGL ES-CM 1.1"), std::string::npos) << version;

    framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    glClearColor(1.f, 0.f, 0.f, 1.f); // pure colours survive RGB565 exactly
    glClear(GL_COLOR_BUFFER_BIT);
    GLubyte pixel[4] = {};
    glReadPixels(100, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
}

TEST_F(SurfaceTest, PresentTurnsTheViewForBothLandscapeOrientations)
{
    struct SCase
    {
        int orientation;
        int cornerX, cornerY; // where the view's top-left corner must show in the landscape picture
    };
    const SCase cases[] = {{CLandscapeMapping::kLandscapeLeft, 0, 767}, {CLandscapeMapping::kLandscapeRight, 1023, 0}};
    for (const SCase& c : cases)
    {
        m_surface.setOrientation(c.orientation);
        drawMarker(1.f, 0.f, 0.f, 32);
        const SPicture& picture = presentAndCapture();
        ASSERT_EQ(picture.width, 1024);
        ASSERT_EQ(picture.height, 768);
        EXPECT_EQ(picture.pixel(c.cornerX, c.cornerY), 0xFF0000FFu) << "orientation " << c.orientation;
        // Just outside the marker, and the three other corners, show the background.
        int insideX = c.cornerX == 0 ? 31 : 1023 - 31, insideY = c.cornerY == 0 ? 31 : 767 - 31;
        int outsideX = c.cornerX == 0 ? 32 : 1023 - 32;
        EXPECT_EQ(picture.pixel(insideX, insideY), 0xFF0000FFu);
        EXPECT_EQ(picture.pixel(outsideX, insideY), 0x0000FFFFu);
        EXPECT_EQ(picture.pixel(1023 - c.cornerX, c.cornerY), 0x0000FFFFu);
        EXPECT_EQ(picture.pixel(c.cornerX, 767 - c.cornerY), 0x0000FFFFu);
        EXPECT_EQ(picture.pixel(1023 - c.cornerX, 767 - c.cornerY), 0x0000FFFFu);
    }
}

TEST_F(SurfaceTest, PortraitStatusBarShowsTheViewUprightBetweenBlackBands)
{
    m_surface.setOrientation(CLandscapeMapping::kPortrait);
    drawMarker(1.f, 0.f, 0.f, 32);
    const SPicture& picture = presentAndCapture();
    ASSERT_EQ(picture.width, 1024);
    // The view's top-left corner shows at (224, 0); its 32-point marker spans 24 window pixels.
    EXPECT_EQ(picture.pixel(226, 2), 0xFF0000FFu);
    EXPECT_EQ(picture.pixel(244, 20), 0xFF0000FFu);
    EXPECT_EQ(picture.pixel(250, 2), 0x0000FFFFu);
    EXPECT_EQ(picture.pixel(797, 765), 0x0000FFFFu);
    // Beside the picture: black.
    EXPECT_EQ(picture.pixel(100, 384), 0x000000FFu);
    EXPECT_EQ(picture.pixel(900, 384), 0x000000FFu);
    m_surface.setOrientation(CLandscapeMapping::kLandscapeLeft);
}

TEST_F(SurfaceTest, PresentLeavesTheCallersContextAndBindingsAlone)
{
    drawMarker(0.f, 1.f, 0.f, 16);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(2.f, 2.f, 2.f);
    presentAndCapture();
    EXPECT_TRUE(m_context->isCurrent());
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture);
    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_FLOAT_EQ(projection[0], 2.f);
    glDeleteTextures(1, &texture);
}

TEST_F(SurfaceTest, PresentWithoutRenderbufferFails)
{
    framebufferOES().bindRenderbuffer(GL_RENDERBUFFER_OES, 0);
    EXPECT_FALSE(m_context->presentRenderbuffer());
    EXPECT_FALSE(m_surface.present(0));
}

TEST_F(SurfaceTest, PresentAgainShowsTheLastShownPictureKeptOrNotNotTheRenderbuffersNewContents)
{
    // Nothing was shown yet.
    m_surface.captureNextPresent();
    EXPECT_FALSE(m_surface.presentAgain());
    EXPECT_TRUE(m_surface.capturePending());

    drawMarker(1.f, 0.f, 0.f, 32);
    presentAndCapture();
    drawMarker(0.f, 1.f, 0.f, 64);
    ASSERT_TRUE(m_surface.present(m_colour, false));
    // The renderbuffer is cleared to black and not presented; the picture shown again is the last shown (the
    // unkept green one), captured like any presented one.
    framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_surface.captureNextPresent();
    EXPECT_TRUE(m_surface.presentAgain());
    EXPECT_FALSE(m_surface.capturePending());
    EXPECT_EQ(m_surface.lastCapture().pixel(40, 767), 0x00FF00FFu);
    EXPECT_EQ(m_surface.lastCapture().pixel(512, 384), 0x0000FFFFu);
    EXPECT_TRUE(m_context->isCurrent());
}

TEST_F(SurfaceTest, RestorePictureBringsBackTheKeptPictureUnderTheNextDrawing)
{
    // Nothing was kept yet: there is no picture to put back.
    EXPECT_FALSE(m_surface.restorePicture(m_colour));

    drawMarker(1.f, 0.f, 0.f, 32);
    presentAndCapture();
    // A picture shown without keeping it (another module's) leaves the kept one as it was.
    drawMarker(0.f, 1.f, 0.f, 64);
    m_surface.captureNextPresent();
    ASSERT_TRUE(m_surface.present(m_colour, false));
    EXPECT_EQ(m_surface.lastCapture().pixel(40, 767), 0x00FF00FFu);
    // The renderbuffer is cleared; the kept picture goes back into it, and what is drawn next goes over it.
    framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(m_surface.restorePicture(m_colour));
    EXPECT_TRUE(m_context->isCurrent());
    glEnable(GL_SCISSOR_TEST);
    glScissor(700, 0, 68, 68);
    glClearColor(1.f, 1.f, 1.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    m_surface.captureNextPresent();
    ASSERT_TRUE(m_surface.present(m_colour, false));
    const SPicture& picture = m_surface.lastCapture();
    EXPECT_EQ(picture.pixel(0, 767), 0xFF0000FFu);
    EXPECT_EQ(picture.pixel(31, 736), 0xFF0000FFu);
    EXPECT_EQ(picture.pixel(40, 767), 0x0000FFFFu) << "the unkept marker is not brought back";
    EXPECT_EQ(picture.pixel(512, 384), 0x0000FFFFu);
    EXPECT_EQ(picture.pixel(1023, 0), 0xFFFFFFFFu) << "the drawing after it lies over it";

    // keepPicture keeps a picture without showing it.
    drawMarker(0.f, 1.f, 0.f, 64);
    ASSERT_TRUE(m_surface.keepPicture(m_colour));
    framebufferOES().bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(m_surface.restorePicture(m_colour));
    m_surface.captureNextPresent();
    ASSERT_TRUE(m_surface.present(m_colour, false));
    EXPECT_EQ(m_surface.lastCapture().pixel(40, 767), 0x00FF00FFu);
    EXPECT_TRUE(m_context->isCurrent());
}
