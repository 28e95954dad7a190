// The electric net's beams and a lightning strike drawn for real on Mesa through the game's engine device, with the
// content builder's bolt: the projectile stage's design on level ground played through the level managers, probed
// pixel by pixel. Seen from above, a burning net draws its beams along the diagonals between its posts and nothing
// beside them; seen from the side, a falling bolt reaches from high above down to its mark, and nothing shows there
// while it only warns.
#include "tests/game/actors/GameSceneGLFixture.h"
#include "tests/game/bosses/projectiles/EleStage.h"

#include "tools/content/CDemoEleProjectiles.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace
{

using irr::core::vector3df;

//! The projectile stage's design over the hero tests' level ground, on the device the fixture made.
class CEleGLLevel : public enemy_stage::CEnemyLevelBase
{
public:
    CEleGLLevel()
    {
        BeginLevel(1, nullptr);
        CBackGround* back = m_AI.GetBackGround();
        back->m_pPhysics = new CM3DXPhysics(back);
        const std::vector<uint8_t> collision = hero_test::BuildStageCollision();
        m_Design = ele_stage::BuildDesign();
        CGameObjectManager* objects = m_AI.GetGameObjectManager();
        m_bLoaded = back->m_pPhysics->LoadPhysicsFromMemory(collision.data(), collision.size(), 0, 0, "ele") ==
                        CM3DXPhysics::LOAD_OK &&
                    objects->LoadDesign(m_Design.data(), static_cast<long>(m_Design.size()), "ele");
        if (!m_bLoaded)
            return;
        CActorsManager* actors = m_AI.GetActorsManager();
        actors->StartLoadActorsFromGameObjectManager();
        while (actors->UpdateLoadActorsFromGameObjectManager() != 0)
        {
        }
        TakeHero();
    }
    //! One level frame with the hero kept out of the pictures.
    void Step()
    {
        StepLevel();
        if (hero && hero->m_pSceneNode)
            hero->m_pSceneNode->setVisible(false);
    }
    std::vector<uint8_t> m_Design;
};

class CEleProjectilesGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        content::CZipWriter zip(true);
        for (const auto& f : content::CDemoEleProjectiles::getFiles())
            ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED)) << f.first;
        MountArchive(CIrrDevice::GetFileSystem(), m_Archives, zip);
    }

    //! The active camera: 3000 in front of centre along -z looking along +z, y up, two units a pixel.
    void SideCamera(const vector3df& centre)
    {
        irr::scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, centre - vector3df(0, 0, 3000), centre);
        camera->setUpVector(vector3df(0, 1, 0));
        irr::core::CMatrix4 ortho;
        ortho.buildProjectionMatrixOrthoLH(WIDTH * 2.0f, HEIGHT * 2.0f, 10.0f, 6000.0f);
        camera->setProjectionMatrix(ortho, true);
        smgr->setActiveCamera(camera);
        m_Centre = centre;
    }

    //! The pixel seen at height y, side units beside the centre (which side is left does not matter here).
    std::array<int, 3> SideAt(float side, float y) const
    {
        const int column = WIDTH / 2 + static_cast<int>(side / 2.0f);
        const int rowFromTop = HEIGHT / 2 - static_cast<int>((y - m_Centre.Y) / 2.0f);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(column, HEIGHT - 1 - rowFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
};

//! The bolt's electric blue: bright, blue at least as strong as red.
bool EleLit(const std::array<int, 3>& c)
{
    return c[0] + c[1] + c[2] > 150 && c[2] >= c[0];
}

TEST_F(CEleProjectilesGLTest, ABurningNetDrawsItsBeamsBetweenItsPosts)
{
    auto level = std::make_unique<CEleGLLevel>();
    ASSERT_TRUE(level->m_bLoaded);
    CActor_EleNet* net = dynamic_cast<CActor_EleNet*>(level->Actor(ele_stage::NET_SQUARE));
    ASSERT_NE(net, nullptr);
    ASSERT_EQ(net->m_nBeamCount, 4);
    const vector3df middle(-1200.0f, 0.0f, -1200.0f);
    TopCamera(middle);
    struct SProbe
    {
        float Dx, Dz;
        bool OnBeam;
    };
    // The square's posts stand 400 out on both axes; its beams are its diagonals. Beside them: the middle of a side
    // of the square, a point inside it 212 from both diagonals, and outside it.
    const SProbe probes[] = {{0, 0, true},      {-300, -300, true}, {300, 300, true}, {300, -300, true},
                             {-300, 300, true}, {150, 150, true},   {0, 400, false},  {300, 0, false},
                             {0, -300, false},  {0, 700, false}};
    net->METHOD_ACTIVATE(1);
    level->Step();
    DrawFrame();
    std::vector<std::array<int, 3>> on;
    for (const SProbe& p : probes)
        on.push_back(At(middle.X + p.Dx, middle.Z + p.Dz));
    net->METHOD_ACTIVATE(0);
    level->Step();
    DrawFrame();
    for (size_t i = 0; i < std::size(probes); ++i)
    {
        SCOPED_TRACE(std::to_string(probes[i].Dx) + ", " + std::to_string(probes[i].Dz));
        const std::array<int, 3> off = At(middle.X + probes[i].Dx, middle.Z + probes[i].Dz);
        if (probes[i].OnBeam)
        {
            EXPECT_TRUE(EleLit(on[i])) << on[i][0] << " " << on[i][1] << " " << on[i][2];
            EXPECT_GT(Sum(on[i]), Sum(off) + 100);
        }
        else
            EXPECT_EQ(on[i], off);
    }
    level.reset();
}

TEST_F(CEleProjectilesGLTest, AFallingBoltReachesItsMark)
{
    auto level = std::make_unique<CEleGLLevel>();
    ASSERT_TRUE(level->m_bLoaded);
    hero_test::CTestHero* hero = level->hero;
    ASSERT_NE(hero, nullptr);
    const vector3df mark(-1000.0f, 0.0f, 1400.0f);
    auto* bolt = dynamic_cast<CActor_FlashEle*>(level->m_AI.GetActorsManager()->CreateTempActor(10001));
    ASSERT_NE(bolt, nullptr);
    bolt->Active_Init(vector3df(), vector3df(), 0.0f, 0.0f, CActor_FlashEle::FLASH_AT_HERO);
    SideCamera(mark + vector3df(0.0f, 1000.0f, 0.0f));
    // The heights probed: just above the mark, and half way up the bolt; and 500 to either side.
    const float heights[] = {150.0f, 1800.0f};
    auto place = [&]() { hero->m_vPos = hero->m_vPrevPos = hero->m_vFootPos = mark; };
    place();
    level->Step();
    ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_WARN);
    ASSERT_EQ(bolt->m_vTarget, mark);
    DrawFrame();
    for (float y : heights)
        EXPECT_EQ(Sum(SideAt(0.0f, y)), 0) << "only a warning at " << y;
    for (int fall = 0; fall < 2; ++fall)
    {
        SCOPED_TRACE(fall);
        place();
        level->Step();
        ASSERT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_FALL);
        DrawFrame();
        for (float y : heights)
        {
            const std::array<int, 3> c = SideAt(0.0f, y);
            EXPECT_TRUE(EleLit(c)) << y << ": " << c[0] << " " << c[1] << " " << c[2];
            EXPECT_EQ(Sum(SideAt(-500.0f, y)), 0) << y;
            EXPECT_EQ(Sum(SideAt(500.0f, y)), 0) << y;
        }
    }
    level.reset();
}

} // namespace
