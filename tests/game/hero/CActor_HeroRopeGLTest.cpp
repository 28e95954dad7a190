// The carried hero's ropes drawn for real on Mesa (OpenGL ES 1.1, headless) through an orthographic view, probed
// pixel by pixel: a rope of 400 units shows its texture twice, a vertical rope shows nothing from the front.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"
#include "platform/CGLContext.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"

#include "tools/content/CTgaWriter.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <array>
#include <cstdlib>
#include <memory>

using namespace hero_test;
using irr::core::vector3df;

namespace
{
const int SIZE = 256;

class CHeroRopeGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pSurface = new platform::CSurface();
        if (!s_pSurface->open(true, s_Error))
            s_Error = "no headless surface: " + s_Error;
    }
    static void TearDownTestSuite()
    {
        s_pSurface->close();
        delete s_pSurface;
        s_pSurface = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Error.empty()) << s_Error;
        m_pContext = std::make_unique<platform::CGLContext>(*s_pSurface);
        ASSERT_TRUE(m_pContext->isValid());
        ASSERT_TRUE(m_pContext->makeCurrent());
        platform::SFramebufferFunctions& fbo = platform::framebufferOES();
        fbo.genFramebuffers(1, &m_Framebuffer);
        fbo.genRenderbuffers(1, &m_Colour);
        fbo.genRenderbuffers(1, &m_Depth);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_Framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_Colour);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, SIZE, SIZE);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_Colour);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_Depth);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, SIZE, SIZE);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_Depth);
        ASSERT_EQ(fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
        m_pDevice = irr::createDevice(irr::video::EDT_OGLES1, irr::core::dimension2d<irr::s32>(SIZE, SIZE));
        ASSERT_NE(m_pDevice, nullptr);
    }
    void TearDown() override
    {
        if (m_pDevice)
            m_pDevice->drop();
        if (m_pContext && m_pContext->makeCurrent())
        {
            platform::SFramebufferFunctions& fbo = platform::framebufferOES();
            fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
            fbo.deleteFramebuffers(1, &m_Framebuffer);
            fbo.deleteRenderbuffers(1, &m_Colour);
            fbo.deleteRenderbuffers(1, &m_Depth);
        }
        m_pContext.reset();
    }

    //! The pixel under world point (x, y) on the z = 0 plane: one pixel is two units, the origin at the centre.
    static std::array<int, 3> PixelAt(float x, float y)
    {
        const int px = SIZE / 2 + static_cast<int>(x / 2.0f);
        const int rowFromTop = SIZE / 2 - static_cast<int>(y / 2.0f);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(px, SIZE - 1 - rowFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    //! Draws the ropes a to b on a black frame seen from -z, the rope texture red over its first half of v and
    //! green over its second.
    void DrawRopes(CActor_Hero* hero, std::initializer_list<std::pair<vector3df, vector3df>> ropes)
    {
        irr::video::IVideoDriver* driver = m_pDevice->getVideoDriver();
        content::SPixelImage image(4, 4);
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                image.at(x, y) = y < 2 ? content::SPixelImage::argb(255, 255, 0, 0)
                                       : content::SPixelImage::argb(255, 0, 255, 0);
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("garvo4_rope_" + std::to_string(::getpid()) + ".tga"))
                                     .string();
        ASSERT_TRUE(content::CTgaWriter::writeFile(image, content::STgaOptions(), path));
        irr::video::ITexture* texture = driver->getTexture(path.c_str());
        std::filesystem::remove(path);
        ASSERT_NE(texture, nullptr);
        hero->m_RopeMaterial.setTexture(0, texture);
        hero->m_RopeMaterial.setFlag(irr::video::EMF_LIGHTING, false);
        hero->m_RopeMaterial.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);

        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        ASSERT_TRUE(driver->beginScene());
        driver->clearBuffers(3);
        irr::core::CMatrix4 projection, view;
        projection.buildProjectionMatrixOrthoLH(static_cast<float>(SIZE * 2), static_cast<float>(SIZE * 2), 1.0f,
                                                5000.0f);
        view.buildCameraLookAtMatrixLH(vector3df(0, 0, -1000), vector3df(0, 0, 0), vector3df(0, 1, 0));
        driver->setTransform(irr::video::ETS_PROJECTION, projection);
        driver->setTransform(irr::video::ETS_VIEW, view);
        for (const auto& rope : ropes)
            hero->DrawRope(rope.first, rope.second);
        glFinish();
    }

    static inline platform::CSurface* s_pSurface = nullptr;
    static inline std::string s_Error;
    std::unique_ptr<platform::CGLContext> m_pContext;
    GLuint m_Framebuffer = 0, m_Colour = 0, m_Depth = 0;
    irr::IrrlichtDevice* m_pDevice = nullptr;
};

bool IsRed(const std::array<int, 3>& c)
{
    return c[0] > 200 && c[1] < 40 && c[2] < 40;
}
bool IsGreen(const std::array<int, 3>& c)
{
    return c[0] < 40 && c[1] > 200 && c[2] < 40;
}
bool IsBlack(const std::array<int, 3>& c)
{
    return c[0] < 10 && c[1] < 10 && c[2] < 10;
}
} // namespace

TEST_F(CHeroRopeGLTest, A400UnitRopeShowsItsTextureTwiceAlongItsLength)
{
    CHeroStage stage;
    stage.m_BG.m_pVideoDriver = m_pDevice->getVideoDriver();
    DrawRopes(stage.hero, {{vector3df(-200, 0, 0), vector3df(200, 0, 0)}});
    // From B (x 200, v 0) to A (x -200, v 2): each 200 units one full texture, its two halves in two colours.
    const std::array<int, 3> first = PixelAt(150, 0), second = PixelAt(50, 0);
    EXPECT_TRUE((IsRed(first) && IsGreen(second)) || (IsGreen(first) && IsRed(second)));
    EXPECT_EQ(PixelAt(-50, 0), first);
    EXPECT_EQ(PixelAt(-150, 0), second);
    // 20 wide: 10 units above and below the line, nothing beyond.
    EXPECT_FALSE(IsBlack(PixelAt(150, 6)));
    EXPECT_TRUE(IsBlack(PixelAt(150, 16)));
    EXPECT_TRUE(IsBlack(PixelAt(150, -16)));
    // Nothing past the ends.
    EXPECT_TRUE(IsBlack(PixelAt(230, 0)));
    EXPECT_TRUE(IsBlack(PixelAt(-230, 0)));
    m_pDevice->getVideoDriver()->endScene();
    stage.m_BG.m_pVideoDriver = nullptr;
}

TEST_F(CHeroRopeGLTest, AVerticalRopeSeenFromTheFrontCoversNoPixel)
{
    CHeroStage stage;
    stage.m_BG.m_pVideoDriver = m_pDevice->getVideoDriver();
    // Both quads lie on the rope's own vertical line here: the upright one edge-on, the crossing one of no width.
    // A zero-length rope draws nothing either; a level rope below them shows the frame was drawn.
    DrawRopes(stage.hero, {{vector3df(0, -200, 0), vector3df(0, 200, 0)},
                           {vector3df(0, -100, 0), vector3df(0, -100, 0)},
                           {vector3df(-100, -220, 0), vector3df(100, -220, 0)}});
    EXPECT_FALSE(IsBlack(PixelAt(0, -220)));
    for (float y : {-150.0f, -50.0f, 0.0f, 50.0f, 150.0f})
        for (float x : {-8.0f, -4.0f, 4.0f, 8.0f})
            EXPECT_TRUE(IsBlack(PixelAt(x, y))) << x << " " << y;
    m_pDevice->getVideoDriver()->endScene();
    stage.m_BG.m_pVideoDriver = nullptr;
}
