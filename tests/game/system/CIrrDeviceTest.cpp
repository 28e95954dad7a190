// The game's engine wrapper on the real OpenGL ES driver, headless: the driver set-up it makes and the game's
// constant-colour material drawn on screen.
#include "tests/engine/video/GLDriverFixture.h"

#include "game/system/Application.h"
#include "game/system/CIrrDevice.h"
#include "game/system/CMCMaterialRenderer_CONST_COLOR.h"

#include "engine/IrrlichtDevice.h"
#include "engine/gui/IGUIStaticText.h"
#include "engine/video/SLight.h"
#include "tests/SharedDemoBundle.h"

#include <cmath>

using namespace gltest;

namespace
{

constexpr irr::u32 CONST_COLOR = 27;

class CIrrDeviceGLTest : public GLDriverFixture
{
protected:
    void SetUp() override
    {
        GLDriverFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_device = std::make_unique<CIrrDevice>();
        ASSERT_NE(CIrrDevice::GetVideoDriver(), nullptr);
        driver = CIrrDevice::GetVideoDriver();
    }

    void TearDown() override
    {
        m_device.reset();
        GLDriverFixture::TearDown();
    }

    //! Identity transforms, unturned, over the fixture's framebuffer (smaller than the game's screen): quads are
    //! given in normalised device coordinates.
    void flatTransforms()
    {
        driver->setOrientation3D(video::EOO_0);
        driver->OnResize(core::dimension2d<s32>(Width, Height));
        driver->setTransform(video::ETS_PROJECTION, core::CMatrix4());
        driver->setTransform(video::ETS_VIEW, core::CMatrix4());
        driver->setTransform(video::ETS_WORLD, core::CMatrix4());
    }

    //! The wrapper's driver (not the fixture's) clears to black and begins a frame.
    void beginFrame()
    {
        driver->setClearColor(video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(3);
    }

    static video::SMaterial constColour(video::SColor ambient, video::ITexture* texture = nullptr)
    {
        video::SMaterial m = flatMaterial(static_cast<video::E_MATERIAL_TYPE>(CONST_COLOR), texture);
        m.AmbientColor = ambient;
        return m;
    }

    std::unique_ptr<CIrrDevice> m_device;
    video::IVideoDriver* driver = nullptr;
};

} // namespace

TEST_F(CIrrDeviceGLTest, RegistersTheConstantColourRendererAsType27)
{
    ASSERT_EQ(driver->getMaterialRendererCount(), CONST_COLOR + 1);
    EXPECT_STREQ(driver->getMaterialRendererName(CONST_COLOR), "MC_EMT_CONST_COLOR");
    const video::IMaterialRenderer* renderer = driver->getMaterialRenderer(CONST_COLOR);
    ASSERT_NE(dynamic_cast<const CMCMaterialRenderer_CONST_COLOR*>(renderer), nullptr);
    EXPECT_FALSE(renderer->isTransparent());
    EXPECT_EQ(renderer->getVertexAttributeMask(), 1u);
    EXPECT_EQ(CIrrDevice::GetSceneManagerBackup(), nullptr);
    EXPECT_NE(CIrrDevice::GetSceneManager(), nullptr);
    EXPECT_NE(CIrrDevice::GetGUIEnvironment(), nullptr);
    EXPECT_NE(CIrrDevice::GetFPSText(), nullptr);
    EXPECT_EQ(CIrrDevice::GetFileSystem(), CIrrDevice::GetIrrlichtDevice()->getFileSystem());
    EXPECT_EQ(g_irrFileSystem, CIrrDevice::GetFileSystem());
    EXPECT_EQ(Application::GetInstance()->GetDevice(), CIrrDevice::GetIrrlichtDevice());
}

TEST_F(CIrrDeviceGLTest, TheApplicationForgetsTheDeviceWithTheWrapper)
{
    m_device.reset();
    EXPECT_EQ(Application::GetInstance()->GetDevice(), nullptr);
    EXPECT_EQ(g_irrFileSystem, nullptr);
}

TEST_F(CIrrDeviceGLTest, SetsUpProjectionLightOptionsAndFog)
{
    EXPECT_EQ(driver->getOrthoOrientation(), video::EOO_90);
    EXPECT_EQ(driver->getOrientation3D(), video::EOO_90);

    const core::CMatrix4& p = driver->getTransform(video::ETS_PROJECTION);
    const double h = 1.0 / std::tan(0.3020762503147125);
    const float expected[16] = {static_cast<float>(h / 0.6666667),
                                0,
                                0,
                                0,
                                0,
                                static_cast<float>(h),
                                0,
                                0,
                                0,
                                0,
                                1.00001f,
                                1,
                                0,
                                0,
                                -1.00001f,
                                0};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(p[i], expected[i]) << "element " << i;

    ASSERT_EQ(driver->getDynamicLightCount(), 1u);
    const video::SLight* light = driver->getDynamicLight(0);
    EXPECT_EQ(light->Type, video::ELT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(light->AmbientColor.r, 0.2f);
    EXPECT_FLOAT_EQ(light->SpecularColor.g, 0.6f);
    EXPECT_FLOAT_EQ(light->Direction.Y, -0.57735f);
    EXPECT_FALSE(light->CastShadows);

    EXPECT_FALSE(driver->getOption(video::EDO_TEXTURE_MIP_MAPS));

    GLfloat start = 0, end = 0, colour[4] = {0, 0, 0, 0};
    GLint mode = 0;
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_COLOR, colour);
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_FLOAT_EQ(start, 5000.0f);
    EXPECT_FLOAT_EQ(end, 6000.0f);
    EXPECT_EQ(mode, GL_LINEAR);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[3], 0.0f);
}

TEST_F(CIrrDeviceGLTest, ConstantColourIgnoresVertexColoursAndTextures)
{
    video::ITexture* texture =
        makeTexture("stripes", 4, 4,
                    [](s32 x, s32) { return x % 2 ? video::SColor(255, 0, 0, 255) : video::SColor(255, 255, 255, 0); });
    ASSERT_NE(texture, nullptr);
    flatTransforms();
    beginFrame();
    driver->setMaterial(constColour(video::SColor(255, 200, 40, 10), texture));
    drawQuad(driver, makeQuad(-1, -1, 1, 1, video::SColor(255, 0, 255, 0)));
    driver->endScene();
    for (int x : {5, Width / 2, Width - 5})
        EXPECT_TRUE(near(pixel(x, Height / 2), 200, 40, 10)) << x << ": " << describe(pixel(x, Height / 2));
}

TEST_F(CIrrDeviceGLTest, TwoConstantColourMaterialsInARowEachShowTheirColour)
{
    // Direct drawing and batched drawing (as during play) take different roads to the material.
    for (bool batching : {false, true})
    {
        SCOPED_TRACE(batching ? "batched" : "direct");
        driver->setOption(video::EDO_2D_BATCHING, batching);
        flatTransforms();
        beginFrame();
        driver->setMaterial(constColour(video::SColor(255, 255, 0, 0)));
        drawQuad(driver, makeQuad(-1, -1, 0, 1, 0xFFFFFFFFu));
        driver->setMaterial(constColour(video::SColor(255, 0, 255, 0)));
        drawQuad(driver, makeQuad(0, -1, 1, 1, 0xFFFFFFFFu));
        driver->endScene();
        EXPECT_TRUE(near(pixel(Width / 4, Height / 2), 255, 0, 0)) << describe(pixel(Width / 4, Height / 2));
        EXPECT_TRUE(near(pixel(Width * 3 / 4, Height / 2), 0, 255, 0)) << describe(pixel(Width * 3 / 4, Height / 2));
    }
}

TEST_F(CIrrDeviceGLTest, MaterialsAfterTheConstantColourDrawAsBefore)
{
    video::ITexture* texture = makeTexture("plain", 2, 2, [](s32, s32) { return video::SColor(255, 0, 0, 255); });
    flatTransforms();
    beginFrame();
    driver->setMaterial(constColour(video::SColor(255, 255, 255, 0)));
    drawQuad(driver, makeQuad(-1, -1, 1, 1, 0xFFFFFFFFu));
    // Untextured solid: the vertex colour; textured solid: the texture modulated by the vertex colour.
    driver->setMaterial(flatMaterial(video::EMT_SOLID));
    drawQuad(driver, makeQuad(-1, -1, 0, 1, video::SColor(255, 0, 128, 0)));
    driver->setMaterial(flatMaterial(video::EMT_SOLID, texture));
    drawQuad(driver, makeQuad(0, -1, 1, 1, 0xFFFFFFFFu));
    driver->endScene();
    EXPECT_TRUE(near(pixel(Width / 4, Height / 2), 0, 128, 0)) << describe(pixel(Width / 4, Height / 2));
    EXPECT_TRUE(near(pixel(Width * 3 / 4, Height / 2), 0, 0, 255)) << describe(pixel(Width * 3 / 4, Height / 2));
}

TEST_F(CIrrDeviceGLTest, FramesBeginAndEndThroughTheWrapper)
{
    driver->setClearColor(video::SColor(255, 10, 20, 30));
    m_device->BeginScene();
    EXPECT_TRUE(m_device->IsInScene());
    driver->clearBuffers(1);
    m_device->EndScene();
    EXPECT_FALSE(m_device->IsInScene());
    EXPECT_TRUE(near(pixel(Width / 2, Height / 2), 10, 20, 30)) << describe(pixel(Width / 2, Height / 2));
}

TEST_F(CIrrDeviceGLTest, DebugTextShowsInItsRectangleWithTheBuiltInFont)
{
    const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
    ASSERT_TRUE(m_device->AddZipFileArchive(archive.c_str(), true, false));
    irr::gui::IGUIStaticText* text = CIrrDevice::GetFPSText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getRelativePosition(), core::rect<s32>(370, 70, 480, 320));
    // The fixture's framebuffer is smaller than the game's screen and unturned: the element moves into it.
    const core::rect<s32> area(6, 10, Width - 6, Height - 10);
    text->setRelativePosition(area);
    m_device->SetOrientation(0);
    flatTransforms();

    auto drawOverlay = [&](const wchar_t* shown) {
        beginFrame();
        m_device->BeginScene2D();
        m_device->ShowDebugText(shown);
        m_device->DrawGUI();
        m_device->EndScene2D();
        driver->endScene();
        int inside = 0, outside = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (!near(pixel(x, y), 0, 0, 0, 0))
                    (area.isPointInside(core::position2d<s32>(x, y)) ? inside : outside) += 1;
        EXPECT_EQ(outside, 0);
        return inside;
    };
    // Touch, frame rate and primitives, as the game writes them (wrapped at the element's width).
    EXPECT_GT(drawOverlay(L"X:0\tY:0\nF:30\tT:1200\n 30HZ Mode"), 100);
    EXPECT_EQ(drawOverlay(L""), 0);
}
