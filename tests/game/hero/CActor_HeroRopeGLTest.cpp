// The carried hero's ropes drawn for real on Mesa (OpenGL ES 1.1, headless) through an orthographic view, probed
// pixel by pixel: a rope of 400 units shows its texture twice, a vertical rope shows nothing from the front.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "benchmarks/HeadlessScreen.h"

#include "engine/video/IImage.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SMaterial.h"

#include <GLES/gl.h>

#include <array>
#include <cstdint>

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
        s_pScreen = new benchgl::SHeadlessScreen();
        if (!s_pScreen->open(SIZE, SIZE, false))
            s_Error = "no headless GL screen";
    }
    static void TearDownTestSuite()
    {
        // The screen drops its driver and releases its arena, framebuffer and context itself.
        delete s_pScreen;
        s_pScreen = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Error.empty()) << s_Error;
        ASSERT_TRUE(s_pScreen->context->makeCurrent());
        m_pDriver = s_pScreen->driver;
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
        irr::video::IVideoDriver* driver = m_pDriver;
        uint32_t texels[16];
        for (int i = 0; i < 16; ++i)
            texels[i] = i < 8 ? 0xFFFF0000u : 0xFF00FF00u;
        irr::video::IImage* image = m_pDriver->createImageFromData(
            irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::s32>(4, 4), texels, true, false);
        ASSERT_NE(image, nullptr);
        irr::video::ITexture* texture = m_pDriver->addTexture("rope_probe", image);
        image->drop();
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

    static inline benchgl::SHeadlessScreen* s_pScreen = nullptr;
    static inline std::string s_Error;
    irr::video::IVideoDriver* m_pDriver = nullptr;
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
    stage.m_BG.m_pVideoDriver = m_pDriver;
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
    m_pDriver->endScene();
    stage.m_BG.m_pVideoDriver = nullptr;
}

TEST_F(CHeroRopeGLTest, AVerticalRopeSeenFromTheFrontCoversNoPixel)
{
    CHeroStage stage;
    stage.m_BG.m_pVideoDriver = m_pDriver;
    // Both quads lie on the rope's own vertical line here: the upright one edge-on, the crossing one of no width.
    // A zero-length rope draws nothing either; a level rope below them shows the frame was drawn.
    DrawRopes(stage.hero, {{vector3df(0, -200, 0), vector3df(0, 200, 0)},
                           {vector3df(0, -100, 0), vector3df(0, -100, 0)},
                           {vector3df(-100, -220, 0), vector3df(100, -220, 0)}});
    EXPECT_FALSE(IsBlack(PixelAt(0, -220)));
    for (float y : {-150.0f, -50.0f, 0.0f, 50.0f, 150.0f})
        for (float x : {-8.0f, -4.0f, 4.0f, 8.0f})
            EXPECT_TRUE(IsBlack(PixelAt(x, y))) << x << " " << y;
    m_pDriver->endScene();
    stage.m_BG.m_pVideoDriver = nullptr;
}
