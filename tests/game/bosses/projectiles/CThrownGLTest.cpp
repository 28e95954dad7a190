// A thrown stone drawn for real on Mesa (OpenGL ES 1.1, headless) through the game's engine device and the effects
// manager that draws its registered ribbon: seen from the side through an orthographic camera, the ribbon lies over
// the points the stone passed, in the colour of its texture, and nothing is drawn a little above them; the stone's
// own model is drawn where it is.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/bosses/projectiles/CActor_Stone.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "tools/content/CDemoEffects.h"
#include "tools/content/CDemoThrownProjectiles.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/SPixelImage.h"

#include <memory>

namespace
{

using irr::core::vector3df;

class CThrownGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The stones' models, the effects' files, and a plain red ribbon texture under the name the stone's table
        // asks for.
        content::CZipWriter zip(true);
        for (const auto& files : {content::CDemoThrownProjectiles::getFiles(), content::CDemoEffects::getFiles()})
            for (const auto& f : files)
                ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED)) << f.first;
        content::SPixelImage red(8, 8, content::SPixelImage::argb(255, 255, 0, 0));
        std::vector<uint8_t> tga;
        ASSERT_TRUE(content::CTgaWriter::write(red, content::STgaOptions(), tga));
        ASSERT_TRUE(zip.addEntry("sfx/red_trace.tga", tga, content::EZM_STORED));
        MountArchive(CIrrDevice::GetFileSystem(), m_Archives, zip);
        // A level: its driver with a hero, and the effects manager that steps and draws the registered ribbons.
        m_pGame = std::make_unique<CGame>();
        m_pEffects = std::make_unique<CSpecialFXManager>(m_pGame.get());
        m_pEffects->Load();
        m_pLevel = std::make_unique<CAIManager>(nullptr);
        m_pLevel->InitializeAIManagerByStep();
        m_pHero = std::make_unique<CActor_Hero>();
        // Well out of the stone's way.
        m_pHero->m_vPos = m_pHero->m_vFootPos = vector3df(9000, 0, 9000);
        m_pLevel->GetGameObjectManager()->m_pHero = m_pHero.get();
        m_pEffects->SetAIManager(m_pLevel.get());
        m_pLevel->SetSpecialFXManager(m_pEffects.get());
    }

    void TearDown() override
    {
        m_pStone.reset();
        if (m_pLevel)
        {
            m_pLevel->SetSpecialFXManager(nullptr);
            m_pLevel->GetGameObjectManager()->m_pHero = nullptr;
        }
        m_pEffects.reset();
        if (m_pLevel)
            m_pLevel->ReleaseAIManager();
        m_pLevel.reset();
        m_pHero.reset();
        m_pGame.reset();
        GameSceneGLFixture::TearDown();
    }

    //! The camera 3000 in front of centre (towards -z) looking at it, y up the picture, two units a pixel.
    void SideCamera(const vector3df& centre)
    {
        irr::scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, centre + vector3df(0, 0, -3000), centre);
        camera->setUpVector(vector3df(0, 1, 0));
        irr::core::CMatrix4 ortho;
        ortho.buildProjectionMatrixOrthoLH(WIDTH * 2.0f, HEIGHT * 2.0f, 10.0f, 6000.0f);
        camera->setProjectionMatrix(ortho, true);
        smgr->setActiveCamera(camera);
    }

    //! The scene, animated by 30 ms as play does, and the effects manager's ribbons over black.
    void DrawLevel()
    {
        smgr->update(30.0f, false);
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(3);
        smgr->drawAll();
        m_pEffects->Render();
        driver->endScene();
        glFinish();
    }

    //! The pixel (red, green, blue) where world point p is projected.
    std::array<int, 3> Seen(const vector3df& p) const
    {
        int x = 0, y = 0;
        EXPECT_TRUE(CSpecialFXManager::ProjectToScreen(p, WIDTH, HEIGHT, x, y));
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    std::unique_ptr<CGame> m_pGame;
    std::unique_ptr<CSpecialFXManager> m_pEffects;
    std::unique_ptr<CAIManager> m_pLevel;
    std::unique_ptr<CActor_Hero> m_pHero;
    std::unique_ptr<CActor_Stone> m_pStone;
};

TEST_F(CThrownGLTest, TheStonesRibbonLiesRedOverThePointsItPassed)
{
    // Thrown level along +x at 1.5 units a ms from (-300, 600, 0): after update k of 30 ms it is at
    // (-300 + 45 k, 600 - 4.41 k^2, 0). The ribbon (100 wide, upright) runs through those points. This level has no
    // ground: the stone would rest at its target's height, far below.
    m_pStone = std::make_unique<CActor_Stone>();
    m_pStone->m_pAIManager = m_pLevel.get();
    m_pStone->InitForTemp();
    ASSERT_NE(m_pStone->m_pSceneNode, nullptr);
    ASSERT_TRUE(m_pEffects->IsTrailRegistered(m_pStone->GetTrail()));
    const vector3df start(-300, 600, 0);
    m_pStone->InitForCreate(start, vector3df(0, -2000, 0), vector3df(0, 0, 0));
    m_pStone->LaunchParabola(start, vector3df(1.5f, 0, 0));
    auto passed = [](int k)
    { return vector3df(-300.0f + 45.0f * static_cast<float>(k), 600.0f - 4.41f * static_cast<float>(k * k), 0); };
    for (int k = 1; k <= 10; ++k)
    {
        m_pStone->m_fFrameTime = 30.0f;
        m_pStone->Update();
        m_pEffects->Update();
        ASSERT_EQ(m_pStone->GetState(), CActor_Stone::STATE_FLYING);
        ASSERT_NEAR(m_pStone->m_vPos.getDistanceFrom(passed(k)), 0.0f, 0.05f) << k;
    }
    SideCamera(vector3df(0, 400, 0));
    // A white ambient light, as a stage's light would: the stone shows its texture's grey.
    smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
    DrawLevel();
    // The ribbon grows by 3 of its samples an update from the second on, 4 samples to the 40 units between two
    // track points: after 10 updates it holds 27 samples, a little under 7 of the 9 spans behind the stone. On it,
    // well behind the stone: red, as its texture is.
    for (int k : {5, 6, 7})
    {
        const std::array<int, 3> c = Seen(passed(k));
        EXPECT_GT(c[0], 100) << k << ": " << c[0] << ", " << c[1] << ", " << c[2];
        EXPECT_LT(c[1], 60) << k;
        EXPECT_LT(c[2], 60) << k;
        // 120 above the path: beyond the ribbon's half width, nothing.
        EXPECT_LT(Sum(Seen(passed(k) + vector3df(0, 120, 0))), 30) << k;
    }
    // Not yet grown back as far as the second point.
    EXPECT_LT(Sum(Seen(passed(2))), 30);
    // The stone itself (a lump about 70 across whose middle is 35 over its place), just ahead of the ribbon's head
    // at its place: drawn, and not red.
    const std::array<int, 3> stone = Seen(passed(10) + vector3df(25, 35, 0));
    EXPECT_GT(Sum(stone), 30) << stone[0] << ", " << stone[1] << ", " << stone[2];
    EXPECT_LT(stone[0], stone[1] + stone[2]);
}

} // namespace
