// The iris and the letterbox drawn for real on Mesa through the game's own engine device, probed by pixels of the
// 768 x 1024 view: the iris window shrinks to black, the letterbox bars cover the top and bottom of the landscape
// picture (the left and right sides of the portrait view).
#include "tests/game/flow/GameFixture.h"

#include "benchmarks/HeadlessScreen.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CCinematicBlack.h"
#include "game/system/CIrrDevice.h"

namespace
{
class IrisAndLetterboxDrawTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_TRUE(m_screen.open(768, 1024, false));
        // The game makes its own driver on the current context.
        m_screen.driver->drop();
        m_screen.driver = nullptr;
        startGame();
        ASSERT_NE(CIrrDevice::GetVideoDriver(), nullptr);
    }
    void TearDown() override
    {
        stopGame();
        m_screen.close();
        GameFixture::TearDown();
    }
    //! One frame: white, then the drawing.
    template <class F> void draw(F&& body)
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        driver->setClearColor(irr::video::SColor(255, 255, 255, 255));
        driver->beginScene();
        driver->clearBuffers(3);
        CIrrDevice::BeginScene2D();
        CIrrDevice::FillScreen(0xFFFFFFFFu);
        body();
        CIrrDevice::EndScene2D();
        driver->endScene();
        glFinish();
    }
    //! Red channel of a pixel of the portrait view (top-left origin).
    static int red(int x, int y)
    {
        unsigned char rgba[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, 1023 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return rgba[0];
    }

    benchgl::SHeadlessScreen m_screen;
};
} // namespace

TEST_F(IrisAndLetterboxDrawTest, IrisWindowShrinksToBlack)
{
    finishLoading(); // the splash's loading steps make the iris and read its mask
    CBlackScreen* black = m_game->GetBlackScreen();
    ASSERT_NE(black, nullptr);
    black->EnterState(BLACK_STATE_LEVEL_CLOSE, true);
    // Edge midpoints of the view and its centre.
    const int probes[4][2] = {{4, 512}, {763, 512}, {384, 4}, {384, 1019}};
    for (int frame = 0; frame < 16; ++frame)
    {
        draw([&] { black->Render(); });
        if (frame == 2)
        {
            EXPECT_GT(red(384, 512), 200);
            for (const auto& p : probes)
                EXPECT_GT(red(p[0], p[1]), 200) << p[0] << "," << p[1];
        }
        if (frame == 10)
        {
            EXPECT_GT(red(384, 512), 200);
            for (const auto& p : probes)
                EXPECT_LT(red(p[0], p[1]), 40) << p[0] << "," << p[1];
        }
    }
    EXPECT_LT(red(384, 512), 40); // the sixteenth frame: all black
    EXPECT_EQ(black->GetBackState(), 2);
}

TEST_F(IrisAndLetterboxDrawTest, LetterboxBarsCoverTheLandscapeTopAndBottom)
{
    CCinematicBlack box(m_game.get());
    box.InitCinematicBlack(CINEMATIC_BLACK_HELD, true, false);
    draw([&] { box.DrawCinematicBlankByStep(); });
    // 60 rows of the landscape picture at each long edge: columns 0..59 and 708..767 of the portrait view.
    EXPECT_LT(red(10, 512), 40);
    EXPECT_LT(red(58, 512), 40);
    EXPECT_LT(red(757, 512), 40);
    EXPECT_GT(red(64, 512), 200);
    EXPECT_GT(red(384, 512), 200);
    EXPECT_GT(red(703, 512), 200);
}
