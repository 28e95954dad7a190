// The rope drawn for real on Mesa (OpenGL ES 1.1, headless) through an orthographic view, probed pixel by pixel: the
// upright ribbon seen from the side and the crossing one seen from above, 40 wide, the texture repeating every 200
// units from the drawn top end, the grab point drawn lowered by the wave, and the world transform left as it was.
#include "benchmarks/HeadlessScreen.h"
#include "game/props/CActor_Rope.h"

#include <gtest/gtest.h>

#include "engine/video/IImage.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/SColor.h"

#include <GLES/gl.h>

#include <array>
#include <cstdint>
#include <string>

using irr::core::vector3df;

namespace
{
const int ROPE_SCREEN = 256;

class CRopeGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pScreen = new benchgl::SHeadlessScreen();
        if (!s_pScreen->open(ROPE_SCREEN, ROPE_SCREEN, false))
            s_Error = "no headless GL screen";
    }
    static void TearDownTestSuite()
    {
        if (s_pScreen)
            s_pScreen->close();
        delete s_pScreen;
        s_pScreen = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Error.empty()) << s_Error;
        ASSERT_TRUE(s_pScreen->context->makeCurrent());
        m_pDriver = s_pScreen->driver;
    }

    //! The pixel under screen-plane point (a, b): one pixel is two units, the origin at the centre, a to the right
    //! and b up.
    static std::array<int, 3> ProbePixel(float a, float b)
    {
        const int px = ROPE_SCREEN / 2 + static_cast<int>(a / 2.0f);
        const int rowFromTop = ROPE_SCREEN / 2 - static_cast<int>(b / 2.0f);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(px, ROPE_SCREEN - 1 - rowFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    //! A rope from top to bottom with the probe texture (red over the first half of v, green over the second) on a
    //! black frame seen from eye towards the origin; the world transform set to a marker before and read after.
    void DrawRope(CActor_Rope& rope, const vector3df& eye, const vector3df& up)
    {
        uint32_t texels[16];
        for (int i = 0; i < 16; ++i)
            texels[i] = i < 8 ? 0xFFFF0000u : 0xFF00FF00u;
        irr::video::IImage* image = m_pDriver->createImageFromData(
            irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::s32>(4, 4), texels, true, false);
        ASSERT_NE(image, nullptr);
        irr::video::ITexture* texture = m_pDriver->addTexture("rope_ribbon_probe", image);
        image->drop();
        ASSERT_NE(texture, nullptr);
        rope.m_pDriver = m_pDriver;
        rope.m_Material.setTexture(0, texture);
        rope.m_Material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
        // Lit by a white ambient light only: the ribbons' zero normals take the texture as it is.
        m_pDriver->setAmbientLight(irr::video::SColorf(1.0f, 1.0f, 1.0f, 1.0f));
        m_pDriver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        ASSERT_TRUE(m_pDriver->beginScene());
        m_pDriver->clearBuffers(3);
        irr::core::CMatrix4 projection, view, marker;
        projection.buildProjectionMatrixOrthoLH(static_cast<float>(ROPE_SCREEN * 2),
                                                static_cast<float>(ROPE_SCREEN * 2), 1.0f, 5000.0f);
        view.buildCameraLookAtMatrixLH(eye, vector3df(0, 0, 0), up);
        m_pDriver->setTransform(irr::video::ETS_PROJECTION, projection);
        m_pDriver->setTransform(irr::video::ETS_VIEW, view);
        marker.setTranslation(vector3df(5, 6, 7));
        m_pDriver->setTransform(irr::video::ETS_WORLD, marker);
        rope.Render();
        glFinish();
        m_WorldAfter = m_pDriver->getTransform(irr::video::ETS_WORLD);
        m_WorldMarker = marker;
    }

    static inline benchgl::SHeadlessScreen* s_pScreen = nullptr;
    static inline std::string s_Error;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::core::CMatrix4 m_WorldAfter, m_WorldMarker;
};

bool RopeRed(const std::array<int, 3>& c)
{
    return c[0] > 200 && c[1] < 40 && c[2] < 40;
}
bool RopeGreen(const std::array<int, 3>& c)
{
    return c[0] < 40 && c[1] > 200 && c[2] < 40;
}
bool RopeBlack(const std::array<int, 3>& c)
{
    return c[0] < 10 && c[1] < 10 && c[2] < 10;
}

//! A level rope along x from (-200, 0, 0) to (200, 0, 0), held at its middle, without wave: drawn from x -400 to 400.
void LevelRope(CActor_Rope& rope)
{
    rope.m_vTop.set(-200, 0, 0);
    rope.m_vBottom.set(200, 0, 0);
    rope.m_vGrabPos.set(0, 0, 0);
    rope.m_fWave = 0.0f;
}

TEST_F(CRopeGLTest, TheUprightRibbonIs40WideAndRepeatsItsTextureEvery200Units)
{
    CActor_Rope rope;
    LevelRope(rope);
    DrawRope(rope, vector3df(0, 0, -1000), vector3df(0, 1, 0));
    // v runs from 0 at x -400: 200 units a texture, its first half red. x -150 and 50 lie a quarter in, -50 and 150
    // three quarters in.
    for (float x : {-150.0f, 50.0f})
        EXPECT_TRUE(RopeRed(ProbePixel(x, 0))) << x;
    for (float x : {-50.0f, 150.0f})
        EXPECT_TRUE(RopeGreen(ProbePixel(x, 0))) << x;
    // 20 each side of the line, nothing beyond.
    EXPECT_FALSE(RopeBlack(ProbePixel(50, 14)));
    EXPECT_FALSE(RopeBlack(ProbePixel(50, -14)));
    EXPECT_TRUE(RopeBlack(ProbePixel(50, 26)));
    EXPECT_TRUE(RopeBlack(ProbePixel(50, -26)));
    EXPECT_EQ(m_WorldAfter, m_WorldMarker) << "the world transform is restored";
    m_pDriver->endScene();
    rope.m_Material.setTexture(0, nullptr);
}

TEST_F(CRopeGLTest, TheCrossingRibbonLiesFlatAcrossTheRope)
{
    CActor_Rope rope;
    LevelRope(rope);
    // From above, +x to the right and +z up the screen: the upright ribbon is edge-on, the crossing one spans z -20
    // to 20 with the same texture.
    DrawRope(rope, vector3df(0, 1000, 0), vector3df(0, 0, 1));
    EXPECT_TRUE(RopeRed(ProbePixel(-150, 10)));
    EXPECT_TRUE(RopeGreen(ProbePixel(-50, -10)));
    EXPECT_TRUE(RopeRed(ProbePixel(50, 14)));
    EXPECT_TRUE(RopeBlack(ProbePixel(50, 26)));
    EXPECT_TRUE(RopeBlack(ProbePixel(50, -26)));
    m_pDriver->endScene();
    rope.m_Material.setTexture(0, nullptr);
}

TEST_F(CRopeGLTest, TheGrabPointIsDrawnLoweredByTheWave)
{
    CActor_Rope rope;
    LevelRope(rope);
    rope.m_fWave = 100.0f;
    DrawRope(rope, vector3df(0, 0, -1000), vector3df(0, 1, 0));
    // The ribbon bends down to (0, -100): at x 0 it covers -120 to -80, not the rope's own line.
    EXPECT_FALSE(RopeBlack(ProbePixel(0, -100)));
    EXPECT_TRUE(RopeBlack(ProbePixel(0, 0)));
    EXPECT_TRUE(RopeBlack(ProbePixel(0, -130)));
    // Halfway to the drawn end at 400 it sags by half.
    EXPECT_FALSE(RopeBlack(ProbePixel(200, -50)));
    m_pDriver->endScene();
    rope.m_Material.setTexture(0, nullptr);
}

TEST_F(CRopeGLTest, ARopeWithoutLengthDrawsNothing)
{
    CActor_Rope rope;
    DrawRope(rope, vector3df(0, 0, -1000), vector3df(0, 1, 0));
    for (float x : {-100.0f, 0.0f, 100.0f})
        EXPECT_TRUE(RopeBlack(ProbePixel(x, 0))) << x;
    m_pDriver->endScene();
    rope.m_Material.setTexture(0, nullptr);
}

} // namespace
