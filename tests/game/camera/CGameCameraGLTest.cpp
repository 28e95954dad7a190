// The game camera's node drawn for real: a 1024 x 768 frame on Mesa (OpenGL ES 1.1, headless), markers drawn in the
// camera's view at its look point and beside it, probed pixel by pixel after the set-up snap.
#include "tests/game/camera/CameraRig.h"

#include "engine/video/IVideoDriver.h"
#include "engine/video/S3DVertex.h"
#include "engine/video/SMaterial.h"
#include "platform/CGLContext.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

using irr::core::vector3df;
using namespace cameratest;

namespace
{
// Draws the game camera's view into an off-screen framebuffer and compares pixels read back with
// positions worked out from the view geometry. One surface serves the whole suite, while the
// context, framebuffer and device are made anew for each test. The context has to be current
// before the framebuffer calls, and the framebuffer stays bound through the test, so drawing and
// reading meet in the same image. The test lets the camera snap, draws the scene, then lays flat
// markers over it and probes on and beside them.
const int WIDTH = 1024;
const int HEIGHT = 768;

class CGameCameraGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pSurface = new platform::CSurface();
        // A failed open is kept as text instead of stopping here; SetUp asserts on it, so the test
        // reports the reason rather than building a context on an unopened surface.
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
        // Eight bits a channel let a pure marker colour read back almost exactly. The depth buffer
        // below has the same size because an OES framebuffer is complete only when its attachments
        // match in size.
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, WIDTH, HEIGHT);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_Colour);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_Depth);
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, WIDTH, HEIGHT);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_Depth);
        ASSERT_EQ(fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
        m_pDevice = irr::createDevice(irr::video::EDT_OGLES1, irr::core::dimension2d<irr::s32>(WIDTH, HEIGHT));
        ASSERT_NE(m_pDevice, nullptr);
    }

    void TearDown() override
    {
        // TearDown also runs when an assertion ended SetUp early, so the device and the context
        // may both be null. The device is dropped first, while the context still exists.
        if (m_pDevice)
            m_pDevice->drop();
        if (m_pContext && m_pContext->makeCurrent())
        {
            platform::SFramebufferFunctions& fbo = platform::framebufferOES();
            fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
            // Names still 0 after an early stop in SetUp are ignored by the GL delete calls.
            fbo.deleteFramebuffers(1, &m_Framebuffer);
            fbo.deleteRenderbuffers(1, &m_Colour);
            fbo.deleteRenderbuffers(1, &m_Depth);
        }
        m_pContext.reset();
    }

    //! A square of half-size h facing the camera at p, in colour c, drawn with the camera's view and projection.
    void DrawMarker(const irr::scene::ICameraSceneNode* camera, const vector3df& p, float h, irr::video::SColor c)
    {
        irr::video::IVideoDriver* driver = m_pDevice->getVideoDriver();
        vector3df forward = camera->getTarget() - camera->getPosition();
        forward.normalize();
        // The view must not run along the y axis: the cross product would be zero and the square
        // would collapse. For forward (0, 0, 1) this gives right (-1, 0, 0) and up (0, 1, 0).
        vector3df right = forward.crossProduct(vector3df(0, 1, 0));
        right.normalize();
        const vector3df up = right.crossProduct(forward);
        const vector3df n = -forward;
        irr::video::S3DVertex v[4] = {
            irr::video::S3DVertex(p - right * h - up * h, n, c, {0, 0}),
            irr::video::S3DVertex(p + right * h - up * h, n, c, {1, 0}),
            irr::video::S3DVertex(p + right * h + up * h, n, c, {1, 1}),
            irr::video::S3DVertex(p - right * h + up * h, n, c, {0, 1}),
        };
        const irr::u16 indices[6] = {0, 1, 2, 0, 2, 3};
        irr::video::SMaterial m;
        // Without lighting the vertex colour arrives unchanged, without culling the winding does
        // not matter, and without the depth test the marker covers whatever the scene drew there.
        m.setFlag(irr::video::EMF_LIGHTING, false);
        m.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
        m.setFlag(irr::video::EMF_ZBUFFER, false);
        // Only the world transform is set here. View and projection are those the driver already
        // holds, so the scene must have been drawn through this camera first.
        driver->setTransform(irr::video::ETS_WORLD, irr::core::CMatrix4());
        driver->setMaterial(m);
        driver->drawVertexPrimitiveList(v, indices, 0, 4, 2, irr::video::EVT_STANDARD, irr::scene::EPT_TRIANGLES,
                                        irr::video::EIT_16BIT);
    }

    //! The red, green and blue of the pixel at column x and row y from the top.
    static std::array<int, 3> Pixel(int x, int y)
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL counts rows from the bottom: row 384 from the top is read as 768 - 1 - 384 = 383.
        glReadPixels(x, HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    static inline platform::CSurface* s_pSurface = nullptr;
    static inline std::string s_Error;
    std::unique_ptr<platform::CGLContext> m_pContext;
    GLuint m_Framebuffer = 0, m_Colour = 0, m_Depth = 0;
    irr::IrrlichtDevice* m_pDevice = nullptr;
};

bool Near(const std::array<int, 3>& c, int r, int g, int b)
{
    // Each channel may be off by 3 to allow for rounding: 252 passes for 255, 251 does not.
    return std::abs(c[0] - r) <= 3 && std::abs(c[1] - g) <= 3 && std::abs(c[2] - b) <= 3;
}
} // namespace

TEST_F(CGameCameraGLTest, LookPointLandsOnTheScreenCentreAfterTheSnap)
{
    CameraRig rig(content::CDemoCameraRoutes::build(), m_pDevice);
    rig.SetUp(vector3df(600, 200, 1200), 0x4000);
    irr::scene::ICameraSceneNode* camera = rig.m_Camera.m_pCameraNode;
    ASSERT_NE(camera, nullptr);
    // The aspect must match the framebuffer, 1024 / 768; only then does the vertical focal length
    // also hold for the horizontal distance used below.
    camera->setAspectRatio(static_cast<float>(WIDTH) / HEIGHT);
    // Snapped: the node stands at the wanted eye and looks at the wanted target, above the hero.
    EXPECT_EQ(camera->getPosition(), rig.m_Camera.m_vWantedEye);
    EXPECT_EQ(camera->getTarget(), rig.m_Camera.m_vWantedTarget);
    EXPECT_NEAR(camera->getTarget().X, 600.0f, 1e-3f);
    EXPECT_NEAR(camera->getTarget().Y, 200.0f + 490.0f, 1e-3f);

    irr::video::IVideoDriver* driver = m_pDevice->getVideoDriver();
    // Black is the background, so a probe that expects 0, 0, 0 checks that no marker reached that
    // pixel.
    driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
    ASSERT_TRUE(driver->beginScene());
    driver->clearBuffers(3);
    m_pDevice->getSceneManager()->drawAll();
    const vector3df target = camera->getTarget();
    const float distance = camera->getPosition().getDistanceFrom(target);
    vector3df forward = (target - camera->getPosition()) / distance;
    vector3df right = forward.crossProduct(vector3df(0, 1, 0));
    right.normalize();
    DrawMarker(camera, target, 10.0f, irr::video::SColor(255, 255, 0, 0));
    DrawMarker(camera, target + right * 400.0f, 10.0f, irr::video::SColor(255, 0, 255, 0));
    glFinish();

    EXPECT_TRUE(Near(Pixel(WIDTH / 2, HEIGHT / 2), 255, 0, 0));
    // A marker reaches about 10 * focal / distance pixels to each side, with focal about 927, so
    // 40 pixels lie outside it at distances above about 232.
    EXPECT_TRUE(Near(Pixel(WIDTH / 2 - 40, HEIGHT / 2), 0, 0, 0));
    // 400 units to the side at the look distance, through a vertical field of view of a quarter turn's half.
    const float focal = (HEIGHT / 2.0f) / std::tan(0.7853982f / 2.0f);
    // At a distance of 2000, for example, the offset is 400 * 927 / 2000, about 185 pixels, which
    // gives column 697.
    const int x = static_cast<int>(std::lround(WIDTH / 2.0f + 400.0f * focal / distance));
    // forward x up points to the right of the picture in the engine's left-handed view.
    EXPECT_TRUE(Near(Pixel(x, HEIGHT / 2), 0, 255, 0)) << x;
    EXPECT_TRUE(Near(Pixel(x + 14, HEIGHT / 2), 0, 0, 0)) << x;
    // The mirrored column must stay black; this catches a picture flipped left to right, which the
    // centre probe cannot show.
    EXPECT_TRUE(Near(Pixel(WIDTH - x, HEIGHT / 2), 0, 0, 0)) << x;
    driver->endScene();
}
