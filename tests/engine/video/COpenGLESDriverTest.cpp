// The OpenGL ES driver on Mesa, headless: set-up, clears, lit and unlit triangles, screenshots and the engine
// device's driver type 9.
#include "GLDriverFixture.h"
#include "VideoTestDoubles.h"

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/video/CProcessBufferHeap.h"
#include "engine/video/SLight.h"

#include <cstring>

using namespace gltest;
using namespace irr;

namespace
{

// Adds only a triangle to the base fixture, which supplies the driver, beginFrame and the pixel
// reads. It leaves WithStencil alone, and StencilShadowsNeedAStencilBuffer relies on that.
class GLDriverSetUp : public GLDriverFixture
{
protected:
    //! The lower-left half of the screen as one red triangle whose normal faces the viewer.
    void drawTriangle()
    {
        // Positions are given directly in the -1 to 1 range of the screen, so (-1, -1) is the
        // lower-left corner and the long edge runs from lower right to upper left. Tests sample
        // near the lower-left corner for the triangle and near the upper-right one for the
        // background.
        const video::SColor red(255, 255, 0, 0);
        const video::S3DVertex v[3] = {video::S3DVertex(-1, -1, 0, 0, 0, -1, red, 0, 0),
                                       video::S3DVertex(1, -1, 0, 0, 0, -1, red, 0, 0),
                                       video::S3DVertex(-1, 1, 0, 0, 0, -1, red, 0, 0)};
        const u16 indices[3] = {0, 1, 2};
        m_driver->drawVertexPrimitiveList(v, indices, 0, 3, 1, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                          video::EIT_16BIT);
    }
};

} // namespace

TEST_F(GLDriverSetUp, StartsOnTheCurrentContextWithTheBuiltInRenderers)
{
    EXPECT_EQ(m_driver->getDriverType(), video::EDT_OGLES1_TEXTURES);
    const std::wstring name = m_driver->getName();
    EXPECT_NE(name.find(L"OpenGL ES-CM 1.1"), std::wstring::npos);
    EXPECT_GT(m_driver->getGLVersion(), 100u);
    EXPECT_EQ(m_driver->getMaterialRendererCount(), 27u);
    EXPECT_STREQ(m_driver->getMaterialRendererName(13), "trans_add");
    // Types 3 to 9 share one renderer, 18 to 23 another.
    EXPECT_EQ(m_driver->getMaterialRenderer(3), m_driver->getMaterialRenderer(9));
    EXPECT_EQ(m_driver->getMaterialRenderer(18), m_driver->getMaterialRenderer(23));
    // Pointers are compared, not behaviour: equal ones mean one object serves several type
    // numbers, while types 0 and 1 must have separate objects.
    EXPECT_NE(m_driver->getMaterialRenderer(0), m_driver->getMaterialRenderer(1));
    EXPECT_TRUE(m_driver->getMaterialRenderer(13)->isTransparent());
    EXPECT_FALSE(m_driver->getMaterialRenderer(15)->isTransparent());
    EXPECT_EQ(m_driver->getMaterialRenderer(20)->getRenderCapability(), 1);
    EXPECT_EQ(m_driver->getRenderMode(), 2);
    EXPECT_GE(m_driver->getTextureUnitCount(), 2u);
    EXPECT_LE(m_driver->getTextureUnitCount(), 4u);
}

TEST_F(GLDriverSetUp, ClearsColourAndNothingForFlagsZero)
{
    beginFrame(video::SColor(255, 10, 200, 30));
    m_driver->endScene();
    // Opposite corners are read, so a clear that covered only part of the screen would show.
    EXPECT_TRUE(near(pixel(0, 0), 10, 200, 30)) << describe(pixel(0, 0));
    EXPECT_TRUE(near(pixel(Width - 1, Height - 1), 10, 200, 30));

    // Red becomes the clear colour but must not reach the screen: the pixel keeps the 10, 200, 30
    // of the frame before.
    m_driver->setClearColor(video::SColor(255, 255, 0, 0));
    m_driver->clearBuffers(0);
    EXPECT_TRUE(near(pixel(5, 5), 10, 200, 30)) << "flags 0 clear nothing";
}

TEST_F(GLDriverSetUp, UnlitTriangleTakesItsVertexColours)
{
    beginFrame();
    m_driver->setMaterial(flatMaterial());
    drawTriangle();
    m_driver->endScene();
    // Lower-left half red, upper-right corner still clear.
    EXPECT_TRUE(near(pixel(5, Height - 5), 255, 0, 0)) << describe(pixel(5, Height - 5));
    // Pixel rows count from the top: y = 3 is near the upper edge, Height - 5 near the lower one.
    EXPECT_TRUE(near(pixel(Width - 3, 3), 0, 0, 0)) << describe(pixel(Width - 3, 3));
    EXPECT_EQ(m_driver->getDrawCallCount(), 1u);
    EXPECT_EQ(m_driver->getPrimitiveCountDrawn(), 1u);
}

TEST_F(GLDriverSetUp, LitTriangleIsShadedByTheLightDirection)
{
    // A directional light along +z towards the triangle whose normal faces -z (towards the viewer at -z).
    auto drawLit = [this](const core::vector3df& direction)
    {
        beginFrame();
        // The lambda runs three times on one driver; without this the lights of earlier calls
        // would add to the new one.
        m_driver->deleteAllDynamicLights();
        video::SLight light;
        light.Type = video::ELT_DIRECTIONAL;
        light.Direction = direction;
        light.DiffuseColor = video::SColorf(1, 1, 1, 1);
        // With ambient and specular black, the diffuse term alone decides the pixel.
        light.AmbientColor = video::SColorf(0, 0, 0, 1);
        light.SpecularColor = video::SColorf(0, 0, 0, 1);
        m_driver->addDynamicLight(light);
        video::SMaterial m;
        // With culling off the result does not depend on the triangle's winding, only on its
        // normals.
        m.setFlag(video::EMF_BACK_FACE_CULLING, false);
        m.setFlag(video::EMF_ZBUFFER, false);
        // Otherwise the red of the vertices would stand in for the material's green.
        m.setFlag(video::EMF_COLOR_MATERIAL, false);
        m.setAmbientColor(video::SColor(255, 0, 0, 0));
        m.setDiffuseColor(video::SColor(255, 0, 200, 0));
        m_driver->setMaterial(m);
        drawTriangle();
        m_driver->endScene();
        return pixel(5, Height - 5);
    };
    // Facing the light: the full diffuse colour (vertex colours are ignored: lighting without colour material).
    SPixel lit = drawLit(core::vector3df(0, 0, -1));
    EXPECT_TRUE(near(lit, 0, 200, 0, 4)) << describe(lit);
    // At 60 degrees half of it.
    SPixel slanted = drawLit(core::vector3df(0.8660254f, 0, -0.5f));
    // Diffuse light scales with the dot product of normal and Direction: (0, 0, -1) with (0.866,
    // 0, -0.5) gives 0.5, and 200 * 0.5 = 100. The first case gives 1; the last gives -1, which is
    // clamped to 0. Direction therefore acts here as the vector from the surface to the light.
    EXPECT_TRUE(near(slanted, 0, 100, 0, 4)) << describe(slanted);
    // Lit from behind: black.
    SPixel behind = drawLit(core::vector3df(0, 0, 1));
    EXPECT_TRUE(near(behind, 0, 0, 0, 2)) << describe(behind);
}

TEST_F(GLDriverSetUp, ScreenshotIsUprightRgb)
{
    beginFrame(video::SColor(255, 0, 0, 255));
    m_driver->setMaterial(flatMaterial());
    drawQuad(m_driver, makeQuad(-1, 0, 1, 1, video::SColor(255, 255, 255, 0))); // top half yellow
    m_driver->endScene();
    video::IImage* shot = m_driver->createScreenShot();
    // Fatal, because the lines below dereference the image.
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getColorFormat(), video::ECF_R8G8B8);
    EXPECT_EQ(shot->getDimension(), core::dimension2d<s32>(Width, Height));
    // OpenGL reads pixel rows from the bottom up, while row 0 of an image is its top. Without a
    // flip the yellow half would turn up at Height - 3. Yellow and blue also reveal swapped
    // channels: yellow would come back as 0, 255, 255.
    const video::SColor top = shot->getPixel(3, 3);
    const video::SColor bottom = shot->getPixel(3, Height - 3);
    EXPECT_EQ(top.getRed(), 255u);
    EXPECT_EQ(top.getGreen(), 255u);
    EXPECT_EQ(top.getBlue(), 0u);
    EXPECT_EQ(bottom.getRed(), 0u);
    EXPECT_EQ(bottom.getBlue(), 255u);
    // The screenshot was created for the caller, who holds its reference and has to give it up.
    shot->drop();
}

TEST_F(GLDriverSetUp, EngineDeviceCreatesThisDriverForTypeNine)
{
    IrrlichtDevice* device = createDevice(video::EDT_OGLES1, core::dimension2d<s32>(Width, Height));
    ASSERT_NE(device, nullptr);
    video::IVideoDriver* driver = device->getVideoDriver();
    ASSERT_NE(driver, nullptr);
    // The device is asked for EDT_OGLES1, but the driver reports itself as EDT_OGLES1_TEXTURES.
    EXPECT_EQ(driver->getDriverType(), video::EDT_OGLES1_TEXTURES);
    EXPECT_EQ(driver->getMaterialRendererCount(), 27u);
    driver->setClearColor(video::SColor(255, 0, 128, 255));
    driver->beginScene();
    driver->clearBuffers(1);
    driver->endScene();
    EXPECT_TRUE(near(pixel(10, 10), 0, 128, 255)) << describe(pixel(10, 10));
    // Only the device is dropped; the driver pointer was merely borrowed from it and is dead
    // afterwards.
    device->drop();
}

namespace
{
class GLStencilShadows : public GLDriverFixture
{
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which prepares the context and would otherwise do so
        // without a stencil buffer.
        WithStencil = true;
        GLDriverFixture::SetUp();
    }

    //! A front-facing triangle over the lower-left half as a shadow volume, then the shadow quad.
    void drawShadow(bool zfail)
    {
        const core::vector3df volume[3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
        beginFrame(video::SColor(255, 200, 200, 200));
        // The stencil is cleared by direct GL calls, so the volume starts counting from 0
        // everywhere.
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The volume is a single open triangle on purpose: a closed one would have back faces that
        // cancel the count of the front faces.
        m_driver->drawStencilShadowVolume(volume, 3, zfail);
        // All four corners share one colour, so the shadow is even over the marked area.
        m_driver->drawStencilShadow(true, video::SColor(128, 0, 0, 0), video::SColor(128, 0, 0, 0),
                                    video::SColor(128, 0, 0, 0), video::SColor(128, 0, 0, 0));
        m_driver->endScene();
    }
};
} // namespace

TEST_F(GLStencilShadows, VolumeMarksTheStencilAndTheQuadDarkensIt)
{
    drawShadow(false);
    // Black with alpha 128 leaves 1 - 128 / 255, about half, of the background: 200 * 0.498 is
    // about 100. The unmarked corner keeps its 200.
    EXPECT_TRUE(near(pixel(5, Height - 5), 100, 100, 100)) << describe(pixel(5, Height - 5));
    EXPECT_TRUE(near(pixel(Width - 5, 5), 200, 200, 200)) << describe(pixel(Width - 5, 5));
    EXPECT_EQ(m_driver->getDrawCallCount(), 2u);

    // The state around the shadow is back as it was: a later draw is unaffected (no blending, colours written).
    beginFrame();
    m_driver->setMaterial(flatMaterial());
    drawQuad(m_driver, makeQuad(-1, -1, 1, 1, video::SColor(255, 0, 255, 0)));
    m_driver->endScene();
    EXPECT_TRUE(near(pixel(5, Height - 5), 0, 255, 0)) << describe(pixel(5, Height - 5));
}

TEST_F(GLDriverSetUp, StencilShadowsNeedAStencilBuffer)
{
    const core::vector3df volume[3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
    beginFrame();
    // Created after beginFrame, so the count covers just the two shadow calls and endScene.
    CGLCallRecorder recorder;
    m_driver->drawStencilShadowVolume(volume, 3, true);
    // Called through the interface, whose declaration lets the four colours be left out.
    static_cast<video::IVideoDriver*>(m_driver)->drawStencilShadow(true);
    m_driver->endScene();
    EXPECT_EQ(recorder.count("DrawArrays"), 0u);
    EXPECT_EQ(m_driver->getDrawCallCount(), 0u);
}

TEST_F(GLDriverSetUp, DriverDroppedInsideAFrameGivesItsBatchMemoryBack)
{
    acquireProcessBufferHeap(); // the arena, as an engine device holds it
    // The arena has to be acquired before this reading and before beginFrame, since the used size
    // counts arena blocks only.
    const u32 before = getProcessBufferHeap().getUsedSize();
    beginFrame();
    EXPECT_GT(getProcessBufferHeap().getUsedSize(), before);
    // No endScene comes first: dropping the driver in the middle of a frame must itself return
    // what beginFrame allocated.
    m_driver->drop();
    // The object is gone, so the fixture must not be left with a dangling pointer.
    m_driver = nullptr;
    EXPECT_EQ(getProcessBufferHeap().getUsedSize(), before);
    // Balances the acquire above; a user left over would break tests in the same process that
    // expect to start with none.
    releaseProcessBufferHeap();
}

TEST_F(GLDriverSetUp, RenderTargetTakesWhatWasDrawnAndShowsItUpright)
{
    video::ITexture* target = m_driver->addRenderTargetTexture(core::dimension2d<s32>(32, 32), nullptr);
    ASSERT_NE(target, nullptr);
    // A target added with a null name is registered as "rt" and can be found under it.
    EXPECT_EQ(target->getName(), "rt");
    EXPECT_TRUE(target->isRenderTarget());
    EXPECT_EQ(m_driver->findTexture("rt"), target);

    beginFrame();
    // The clear colour is set before the switch because setRenderTarget with flag 1 clears the new
    // target at once: red for the texture here, blue for the screen further down.
    m_driver->setClearColor(video::SColor(255, 255, 0, 0));
    ASSERT_TRUE(m_driver->setRenderTarget(target, 1));
    EXPECT_EQ(m_driver->getCurrentRenderTargetSize(), core::dimension2d<s32>(32, 32));
    m_driver->setMaterial(flatMaterial());
    drawQuad(m_driver, makeQuad(-1, 0, 1, 1, video::SColor(255, 0, 255, 0))); // the target's top half green
    m_driver->setClearColor(video::SColor(255, 0, 0, 255));
    ASSERT_TRUE(m_driver->setRenderTarget(nullptr, 1));
    EXPECT_EQ(m_driver->getCurrentRenderTargetSize(), core::dimension2d<s32>(Width, Height));

    m_driver->beginScene2D();
    m_driver->draw2DImage(target, core::position2d<s32>(10, 10), core::rect<s32>(0, 0, 32, 32));
    m_driver->endScene2D();
    m_driver->endScene();
    // The 32 by 32 image covers rows 10 to 41, so row 14 lies in its green top half and row 38 in
    // its red bottom half; shown upside down, the two would swap. Pixel (60, 60) is outside it and
    // shows the screen's blue.
    EXPECT_TRUE(near(pixel(26, 14), 0, 255, 0)) << describe(pixel(26, 14));
    EXPECT_TRUE(near(pixel(26, 38), 255, 0, 0)) << describe(pixel(26, 38));
    EXPECT_TRUE(near(pixel(60, 60), 0, 0, 255)) << describe(pixel(60, 60));

    // A texture of another driver is refused.
    videotest::CTestTexture* foreign =
        new videotest::CTestTexture("foreign", core::dimension2d<s32>(4, 4), video::ECF_A8R8G8B8);
    EXPECT_FALSE(m_driver->setRenderTarget(foreign, 0));
    foreign->drop();
}
