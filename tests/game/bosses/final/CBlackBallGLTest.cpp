// A black ball drawn for real on Mesa (OpenGL ES 1.1, headless) through the game's own device on the content-built
// stage: the ball's ring of sparks is turned to face the game camera wherever the camera looks from, so it shows
// round the core on all four sides; left as its model stands and seen from the side, the ring shows edge-on, no
// wider than the core one way.
#include "tests/game/bosses/final/BlackMagicStage.h"

#include "benchmarks/HeadlessScreen.h"
#include "game/camera/CGameCamera.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <vector>
#include <memory>
#include <string>

namespace black_ball_gl_tests
{
namespace
{

using black_magic_stage::CBlackMagicStage;
using irr::core::vector3df;

//! The game device's screen, one world unit a pixel.
constexpr int WIDTH = 768;
constexpr int HEIGHT = 1024;
//! The ball's drawn scale.
constexpr float BALL_SCALE = 2.5f;

class CBlackBallGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Screen.open(WIDTH, HEIGHT, false));
        // The game makes its own driver on the current context.
        m_Screen.driver->drop();
        m_Screen.driver = nullptr;
        m_pStage = std::make_unique<CBlackMagicStage>(1, false);
        ASSERT_TRUE(m_pStage->m_bLoaded);
    }
    void TearDown() override
    {
        m_pStage.reset();
        m_Screen.close();
    }

    //! The game camera at eye looking at target, one unit a pixel, as the active camera.
    void Look(const vector3df& eye, const vector3df& target)
    {
        CGameCamera* game = m_pStage->m_AI.GetGameCamera();
        ASSERT_NE(game, nullptr);
        irr::scene::ICameraSceneNode* camera = game->m_pCameraNode;
        ASSERT_NE(camera, nullptr);
        camera->setPosition(eye);
        camera->setTarget(target);
        camera->setUpVector(vector3df(0, 1, 0));
        camera->updateAbsolutePosition(false);
        irr::core::CMatrix4 ortho;
        ortho.buildProjectionMatrixOrthoLH(static_cast<float>(WIDTH), static_cast<float>(HEIGHT), 10.0f, 5000.0f);
        camera->setProjectionMatrix(ortho, true);
        CIrrDevice::GetSceneManager()->setActiveCamera(camera);
    }

    //! The scene, placed as the play loop places it (no time passing), over a green clear colour.
    void Draw()
    {
        CIrrDevice::GetSceneManager()->update(0.0f, false);
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->setClearColor(irr::video::SColor(255, 0, 255, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        CIrrDevice::GetSceneManager()->drawAll();
        driver->endScene();
        glFinish();
    }

    //! The drawn pixels' extent (not the clear colour): {left, top, right, bottom}, from the top left.
    static std::array<int, 4> Extent()
    {
        std::vector<unsigned char> rgba(static_cast<size_t>(WIDTH) * HEIGHT * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::array<int, 4> e{{WIDTH, HEIGHT, -1, -1}};
        for (int row = 0; row < HEIGHT; ++row)
            for (int x = 0; x < WIDTH; ++x)
            {
                const unsigned char* p = &rgba[(static_cast<size_t>(row) * WIDTH + x) * 4];
                if (p[0] == 0 && p[1] == 255 && p[2] == 0)
                    continue;
                const int y = HEIGHT - 1 - row;
                e = {std::min(e[0], x), std::min(e[1], y), std::max(e[2], x), std::max(e[3], y)};
            }
        return e;
    }

    benchgl::SHeadlessScreen m_Screen;
    std::unique_ptr<CBlackMagicStage> m_pStage;
};

TEST_F(CBlackBallGLTest, TheRingOfSparksFacesTheCameraFromWhereverItLooks)
{
    CActor_BlackBall* ball = m_pStage->MakeBall();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->m_pSceneNode, nullptr) << "the bundle's black ball model";
    // High above the stage, where nothing else is drawn.
    const vector3df at(0.0f, 3000.0f, 0.0f);
    ball->InitForCreate(at - vector3df(0.0f, 1600.0f, 0.0f), 1000.0f, false);
    ball->m_fScale = BALL_SCALE;
    ball->ApplyScale(BALL_SCALE);
    struct SView
    {
        const char* What;
        vector3df Eye;
    };
    const SView views[] = {
        {"from -z", at + vector3df(0.0f, 0.0f, -2000.0f)},
        {"from +x", at + vector3df(2000.0f, 0.0f, 0.0f)},
        {"from below, behind and aside", at + vector3df(-800.0f, -1200.0f, 1400.0f)},
    };
    // Facing the camera, the ring (66 round, its sparks 11 thick, 45 degrees apart and turning) reaches at least
    // 66 cos 22.5 + 11 = 72 beside the core on every side; edge-on it adds nothing beside the core (60).
    const int ringAcross = static_cast<int>(2.0f * 70.0f * BALL_SCALE);
    const int coreAcross = static_cast<int>(2.0f * 62.0f * BALL_SCALE);
    for (const SView& v : views)
    {
        SCOPED_TRACE(v.What);
        Look(v.Eye, at);
        ball->UpdateRotateAndPosition();
        Draw();
        const auto e = Extent();
        const int w = e[2] - e[0] + 1, h = e[3] - e[1] + 1;
        EXPECT_GT(w, ringAcross) << "sparks beside the core";
        EXPECT_GT(h, ringAcross) << "sparks above and below the core";
        EXPECT_LT(w, static_cast<int>(2.0f * 80.0f * BALL_SCALE));
        EXPECT_LT(h, static_cast<int>(2.0f * 80.0f * BALL_SCALE));
        // Drawn about the middle of the picture, where the camera looks.
        EXPECT_NEAR((e[0] + e[2]) / 2, WIDTH / 2, 4);
        EXPECT_NEAR((e[1] + e[3]) / 2, HEIGHT / 2, 4);
    }

    // The control: the same ball left as its model stands and seen from +x shows its ring edge-on: the picture is
    // no wider than the core one way and as wide as the ring the other.
    Look(at + vector3df(2000.0f, 0.0f, 0.0f), at);
    ball->UpdateRotateAndPosition();
    ball->m_pSceneNode->setRotation(irr::core::quaternion());
    Draw();
    const auto e = Extent();
    const int w = e[2] - e[0] + 1, h = e[3] - e[1] + 1;
    EXPECT_LT(std::min(w, h), coreAcross);
    EXPECT_GT(std::max(w, h), ringAcross);
}

} // namespace
} // namespace black_ball_gl_tests
