// A chain drawn for real on Mesa through the game's engine device, seen from straight above: a tube of the content
// builder's link texture between two points, unlit, drawn in world coordinates whatever the world transform was, and
// that transform left as it was.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/actors/CObjectChain.h"

#include "tools/content/CDemoChains.h"

#include <algorithm>

namespace
{

class CObjectChainGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        content::CZipWriter zip(true);
        for (const auto& f : content::CDemoChains::getFiles())
            ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED)) << f.first;
        MountArchive(CIrrDevice::GetFileSystem(), m_Archives, zip);
    }

    static bool IsMagenta(const std::array<int, 3>& c) { return c[0] > 240 && c[1] < 15 && c[2] > 240; }
};

TEST_F(CObjectChainGLTest, AChainBetweenTwoPointsShowsItsLinks)
{
    TopCamera(irr::core::vector3df(0, 0, 0));
    auto chain = std::make_unique<CObjectChain>();
    chain->m_pDriver = driver;
    chain->SetTexture("Actors/chains_mine.tga");
    ASSERT_NE(chain->m_Material.getTexture(0), nullptr);
    // Along x the tube's ring is (x, +-43.3, 25), (x, 0, -50): from above, its upper side covers z -50 to 25.
    chain->AddPoint(irr::core::vector3df(-600, 0, 0));
    chain->AddPoint(irr::core::vector3df(600, 0, 0));

    // A world transform left over from a node: the chain ignores it and gives it back.
    irr::core::CMatrix4 world;
    world.setTranslation(irr::core::vector3df(3000, 0, 3000));
    smgr->update(30.0f, false);
    driver->setClearColor(irr::video::SColor(255, 255, 0, 255));
    ASSERT_TRUE(driver->beginScene());
    driver->clearBuffers(3);
    smgr->drawAll();
    driver->setTransform(irr::video::ETS_WORLD, world);
    chain->Render();
    EXPECT_EQ(driver->getTransform(irr::video::ETS_WORLD), world);
    driver->endScene();
    glFinish();

    for (const auto& p : {std::make_pair(-560.0f, 0.0f), std::make_pair(0.0f, -40.0f), std::make_pair(0.0f, 16.0f),
                          std::make_pair(560.0f, -20.0f)})
        EXPECT_FALSE(IsMagenta(At(p.first, p.second))) << p.first << "," << p.second;
    for (const auto& p : {std::make_pair(0.0f, 60.0f), std::make_pair(0.0f, -80.0f), std::make_pair(-660.0f, 0.0f),
                          std::make_pair(660.0f, -20.0f), std::make_pair(0.0f, 700.0f)})
        EXPECT_TRUE(IsMagenta(At(p.first, p.second))) << p.first << "," << p.second;

    // Down the middle of the side the links repeat every 50 units: light metal and dark gaps, no shading from a
    // light (the chain draws unlit), and the same pattern at both ends.
    for (float start : {-500.0f, 300.0f})
    {
        int darkest = 255 * 3, lightest = 0;
        for (float x = start; x < start + 200.0f; x += 2.0f)
        {
            const std::array<int, 3> c = At(x, -12.0f);
            ASSERT_FALSE(IsMagenta(c)) << x;
            darkest = std::min(darkest, Sum(c));
            lightest = std::max(lightest, Sum(c));
        }
        EXPECT_LT(darkest, 150) << start;
        EXPECT_GT(lightest, 450) << start;
    }
}

} // namespace
