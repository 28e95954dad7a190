// The bomb's burn drawn for real on Mesa (OpenGL ES 1.1, headless) through the game's own device: the final boss of
// its small content-built stage, seen from the front, is drawn clearly darker once the bomb ball has landed and its
// skin has taken the burnt texture.
#include "tests/game/bosses/final/FinalBossStage.h"

#include "benchmarks/HeadlessScreen.h"
#include "game/bosses/CActor_BlackBall.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/video/IVideoDriver.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bomb_burn_gl_tests
{
namespace
{

using irr::core::vector3df;

//! The game device's screen, one world unit a pixel.
constexpr int WIDTH = 768;
constexpr int HEIGHT = 1024;

//! The boss's stage drawn on the current GL screen.
class CDrawnBossStage : public enemy_play::CEnemyPlayStage
{
public:
    CDrawnBossStage()
        : CEnemyPlayStage(final_boss_test::STAGE, 1, &final_boss_test::RecordingFactory,
                          &final_boss_test::StageArchive(), false)
    {
        boss = dynamic_cast<CActor_Boss_TarvikPobo*>(Actor(final_boss_test::BOSS_ID));
    }
    CActor_Boss_TarvikPobo* boss = nullptr;
};

class CBombBurnGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Screen.open(WIDTH, HEIGHT, false));
        m_Screen.driver->drop();
        m_Screen.driver = nullptr;
        m_pStage = std::make_unique<CDrawnBossStage>();
        ASSERT_TRUE(m_pStage->m_bLoaded);
        ASSERT_NE(m_pStage->boss, nullptr);
    }
    void TearDown() override
    {
        m_pStage.reset();
        m_Screen.close();
    }

    //! The boss drawn alone (the rest of the scene hidden) from 2000 before it, over a green clear colour; the mean
    //! brightness (red + green + blue) of the pixels it covers, and how many those are.
    float DrawBoss(int* covered)
    {
        CActor_Boss_TarvikPobo* boss = m_pStage->boss;
        irr::scene::ISceneManager* smgr = CIrrDevice::GetSceneManager();
        irr::scene::ICameraSceneNode* camera = m_pStage->m_AI.GetGameCamera()->m_pCameraNode;
        const vector3df at = boss->m_vPos + vector3df(0.0f, 250.0f, 0.0f);
        const vector3df front = CVectorHelper::Vec3FromDegreeAndLen(2000.0f, boss->m_nAngleY + 0x8000);
        camera->setPosition(at - front);
        camera->setTarget(at);
        camera->setUpVector(vector3df(0, 1, 0));
        irr::core::CMatrix4 ortho;
        ortho.buildProjectionMatrixOrthoLH(static_cast<float>(WIDTH), static_cast<float>(HEIGHT), 10.0f, 5000.0f);
        camera->setProjectionMatrix(ortho, true);
        smgr->setActiveCamera(camera);
        std::vector<std::pair<irr::scene::ISceneNode*, bool>> others;
        for (irr::scene::ISceneNode* node : smgr->getRootSceneNode()->getChildren())
            if (node != boss->m_pSceneNode && node != camera)
            {
                others.push_back({node, node->isVisible()});
                node->setVisible(false);
            }
        smgr->update(0.0f, false);
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->setClearColor(irr::video::SColor(255, 0, 255, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        smgr->drawAll();
        driver->endScene();
        glFinish();
        for (const auto& o : others)
            o.first->setVisible(o.second);
        std::vector<unsigned char> rgba(static_cast<size_t>(WIDTH) * HEIGHT * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        double sum = 0.0;
        int n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
        {
            if (rgba[i] == 0 && rgba[i + 1] == 255 && rgba[i + 2] == 0)
                continue;
            sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
            ++n;
        }
        *covered = n;
        return n ? static_cast<float>(sum / n) : 0.0f;
    }

    benchgl::SHeadlessScreen m_Screen;
    std::unique_ptr<CDrawnBossStage> m_pStage;
};

TEST_F(CBombBurnGLTest, TheBossIsDrawnCharredOnceTheBombHasLanded)
{
    CDrawnBossStage& s = *m_pStage;
    s.Frame();
    int before = 0;
    const float normal = DrawBoss(&before);
    ASSERT_GT(before, 2000) << "the boss fills part of the picture";
    auto* bomb = dynamic_cast<CActor_BlackBall*>(s.m_AI.GetActorsManager()->CreateTempActor(10003));
    ASSERT_NE(bomb, nullptr);
    bomb->InitForCreate(vector3df(200.0f, -1390.0f, -200.0f), 10.0f, true);
    s.Frame();
    s.Frame();
    ASSERT_EQ(bomb->GetState(), CActor_BlackBall::BLACKBALL_GONE);
    int after = 0;
    const float burnt = DrawBoss(&after);
    ASSERT_GT(after, 2000);
    EXPECT_LT(burnt, normal * 0.8f) << "normal " << normal << ", burnt " << burnt;
}

} // namespace
} // namespace bomb_burn_gl_tests
