// The spider's silk thread drawn for real on Mesa through the game's engine device: seen from the side through an
// orthographic view (one unit a pixel across, six up), the content builder's pale silk hangs straight up from 200 to
// 5000 above the spider, 20 wide, from the front and from behind, and nothing is drawn once the spider is gone.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/actors/CObjectSilk.h"
#include "game/enemies/CEnemy_Spider.h"

#include "tools/content/CDemoEnemiesCrawlers.h"

namespace
{

class CEnemySpiderSilkGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        MountFiles(content::CDemoEnemiesCrawlers::getFiles());
    }

    static constexpr float SILK_UNITS_UP = 6.0f;
    static constexpr float SILK_MIDDLE_Y = 2600.0f;

    //! The silk of spider drawn alone over magenta, seen from eyeZ towards +z or -z along the z axis.
    void DrawSilk(CEnemy_Spider& spider, float eyeZ)
    {
        irr::core::CMatrix4 projection, view;
        projection.buildProjectionMatrixOrthoLH(static_cast<float>(WIDTH), HEIGHT * SILK_UNITS_UP, 10.0f, 10000.0f);
        const irr::core::vector3df eye(spider.m_vPos.X, SILK_MIDDLE_Y, eyeZ);
        view.buildCameraLookAtMatrixLH(eye, irr::core::vector3df(spider.m_vPos.X, SILK_MIDDLE_Y, spider.m_vPos.Z),
                                       irr::core::vector3df(0, 1, 0));
        // White light all round: the silk shows its texture as it is.
        driver->setAmbientLight(irr::video::SColorf(1.0f, 1.0f, 1.0f, 1.0f));
        driver->setClearColor(irr::video::SColor(255, 255, 0, 255));
        ASSERT_TRUE(driver->beginScene());
        driver->clearBuffers(3);
        driver->setTransform(irr::video::ETS_PROJECTION, projection);
        driver->setTransform(irr::video::ETS_VIEW, view);
        spider.Render();
        driver->endScene();
        glFinish();
        m_fEyeZ = eyeZ;
        m_vSpider = spider.m_vPos;
    }

    //! The pixel showing the point across (x) and up (y) of the thread's plane.
    std::array<int, 3> SilkAt(float x, float y) const
    {
        // Seen from -z, +x is to the right; from +z it is to the left.
        const float across = m_fEyeZ < m_vSpider.Z ? x - m_vSpider.X : m_vSpider.X - x;
        const int column = WIDTH / 2 + static_cast<int>(std::floor(across));
        const int rowFromTop = HEIGHT / 2 - static_cast<int>(std::floor((y - SILK_MIDDLE_Y) / SILK_UNITS_UP));
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(column, HEIGHT - 1 - rowFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    static bool IsMagenta(const std::array<int, 3>& c) { return c[0] > 240 && c[1] < 15 && c[2] > 240; }
    //! The pale silk: light grey, no channel far from the others.
    static bool IsSilk(const std::array<int, 3>& c)
    {
        return c[0] > 150 && c[1] > 150 && c[2] > 130 && std::abs(c[0] - c[1]) < 30 && std::abs(c[1] - c[2]) < 40;
    }

    float m_fEyeZ = 0.0f;
    irr::core::vector3df m_vSpider;
};

TEST_F(CEnemySpiderSilkGLTest, TheSilkHangsFrom200To5000AboveTheSpiderSeenFromEitherSide)
{
    CEnemy_Spider spider;
    spider.m_vPos.set(100.0f, 0.0f, 0.0f);
    spider.Initialize();
    ASSERT_NE(spider.m_pSilk, nullptr);
    ASSERT_NE(spider.m_pSilk->m_Material.getTexture(0), nullptr);
    for (float eyeZ : {-3000.0f, 3000.0f})
    {
        SCOPED_TRACE(eyeZ);
        DrawSilk(spider, eyeZ);
        // Up the middle from just above 200 to just below 5000.
        for (float y : {230.0f, 1000.0f, 2600.0f, 4000.0f, 4970.0f})
            EXPECT_TRUE(IsSilk(SilkAt(100.0f, y))) << y;
        for (float y : {-200.0f, 150.0f, 5040.0f, 5400.0f})
            EXPECT_TRUE(IsMagenta(SilkAt(100.0f, y))) << y;
        // 20 wide: 10 to either side of the spider's x, nothing beyond.
        for (float x : {93.0f, 107.0f})
            EXPECT_TRUE(IsSilk(SilkAt(x, 2600.0f))) << x;
        for (float x : {85.0f, 115.0f, 0.0f})
            EXPECT_TRUE(IsMagenta(SilkAt(x, 2600.0f))) << x;
    }

    // It goes with the spider.
    spider.m_vPos.set(100.0f, 1500.0f, 0.0f);
    DrawSilk(spider, -3000.0f);
    EXPECT_TRUE(IsMagenta(SilkAt(100.0f, 1600.0f)));
    EXPECT_TRUE(IsSilk(SilkAt(100.0f, 1760.0f)));

    // Gone: no silk.
    spider.m_eState = CEnemy_Spider::STATE_GONE;
    DrawSilk(spider, -3000.0f);
    for (float y : {1760.0f, 2600.0f, 4000.0f})
        EXPECT_TRUE(IsMagenta(SilkAt(100.0f, y))) << y;
}

} // namespace
