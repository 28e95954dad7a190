// The cover flow on Mesa: covers probed by their pixels, the outline they were drawn with, and the touch code.
#include "catalog/CatalogViewController.h"
#include "catalog/WhatsNewViewController.h"
#include "catalog/ZORTexture.h"
#include "platform/CGLContext.h"
#include "platform/CSurface.h"
#include "platform/SFramebufferFunctions.h"
#include "tools/content/CPngEncoder.h"

#include "tests/catalog/CatalogFixture.h"

#include <GLES/glext.h>

namespace
{

using G = content::CCatalogWriter::SGame;

// Channels are widened from bytes to int, 0 to 255, so that tolerances and comparisons work on
// plain numbers.
struct SPixel
{
    int r, g, b, a;
};

// The suite shares one surface and one context, while each test draws into a framebuffer of its
// own. A test calls start() to write the bundle files and bring a catalog to idle, frame() to
// paint, and then reads pixels with at() or sends input with touch(). Cover outlines come from the
// last drawing, so a frame has to be painted before corners or centres are used.
class ZORCoverFlowTest : public CatalogFixture
{
protected:
    // If the surface does not open, the context stays null and the assertion in SetUp() reports it
    // for each test.
    static void SetUpTestSuite()
    {
        s_surface = new platform::CSurface();
        std::string error;
        if (!s_surface->open(true, error))
            return;
        s_context = new platform::CGLContext(*s_surface);
    }
    static void TearDownTestSuite()
    {
        // The context was built on the surface, so it is deleted first.
        delete s_context;
        s_context = nullptr;
        delete s_surface;
        s_surface = nullptr;
    }

    void SetUp() override
    {
        CatalogFixture::SetUp();
        ASSERT_TRUE(s_context && s_context->isValid() && s_context->makeCurrent()) << "no OpenGL ES context";
        platform::SFramebufferFunctions& fbo = platform::framebufferOES();
        fbo.genFramebuffers(1, &m_framebuffer);
        fbo.genRenderbuffers(1, &m_colour);
        fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
        fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_colour);
        // The size equals the 768 x 1024 view, so one view point is one pixel and at() needs no
        // scaling.
        fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, 768, 1024);
        fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colour);
        ASSERT_EQ(fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
    }

    void TearDown() override
    {
        // The catalog goes first, while the context is current and the framebuffer still exists,
        // because releasing textures needs a current context.
        m_zor.reset();
        platform::SFramebufferFunctions& fbo = platform::framebufferOES();
        fbo.deleteRenderbuffers(1, &m_colour);
        fbo.deleteFramebuffers(1, &m_framebuffer);
        CatalogFixture::TearDown();
    }

    //! A catalog offline on games whose covers are 256 x 256 pictures of one colour; all in the first tab's list.
    void start(const std::vector<uint32_t>& colours)
    {
        writeZorData();
        writeDateI();
        std::vector<G> games;
        std::vector<std::pair<std::string, content::CCatalogWriter::SPack>> packs;
        for (size_t i = 0; i < colours.size(); ++i)
        {
            G g;
            // The code keeps its four characters only up to ten colours; index 10 would give
            // "G0010".
            g.code = "G00" + std::to_string(i);
            // Priorities count up from 1, giving each game its own place; the tests take
            // listGame(i) to be the game with colours[i].
            g.priority[2] = static_cast<int>(i + 1);
            games.push_back(g);
            content::CCatalogWriter::SPack pack;
            pack.cover = content::CPngEncoder::framed(256, 256, colours[i], colours[i], 0);
            pack.name = "Game " + std::to_string(i);
            // The pack is tied to its game by the code at the start of its name, for example
            // "G000_FR.ZOR".
            packs.push_back({g.code + "_FR.ZOR", pack});
        }
        writeBundle("ZORConfig", content::CCatalogWriter::config(games));
        writeBundle("textures", content::CCatalogWriter::textures(packs));
        m_zor = std::make_unique<ZOR>(nullptr, nullptr, nullptr, 1);
        // Loading advances with the frames painted. The limit of 2000 rounds turns a catalog that
        // never becomes idle into a failure instead of a hang.
        for (int i = 0; i < 2000 && m_zor->getState() != ZOR_STATE_IDLE; ++i)
        {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion in a helper leaves only the helper; the test that called start() runs
        // on.
        ASSERT_EQ(m_zor->getState(), ZOR_STATE_IDLE);
    }

    void frame()
    {
        if (!m_zor)
            return;
        // With a black background, any brightness read later comes from what the catalog drew in
        // this frame.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_zor->PaintZOR();
    }

    //! The pixel at a view point (origin top left, y down).
    static SPixel at(float x, float y)
    {
        unsigned char p[4] = {};
        // GL counts rows from the bottom, so y is flipped: view y 793.6 is cut to 793 and read
        // from row 1023 - 793 = 230.
        glReadPixels(static_cast<int>(x), 1023 - static_cast<int>(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    // The corners are x, y pairs in view points. For a side cover drawn in perspective their mean
    // is not the picture's exact middle, but it still lies inside the outline.
    static void centreOf(const ZORTexture& texture, float& x, float& y)
    {
        const float* c = texture.corners();
        x = (c[0] + c[2] + c[4] + c[6]) / 4;
        y = (c[1] + c[3] + c[5] + c[7]) / 4;
    }

    // In these tests phase 0 begins a touch, 1 moves it and 3 ends it. A touch that stays in place
    // passes the same point as previous and current.
    void touch(int phase, float prevX, float prevY, float x, float y, int taps = 1)
    {
        m_zor->handleTouch(Touch{phase, prevX, prevY, x, y, taps});
    }

    ZORGame& listGame(int i) { return *m_zor->m_bsList.games[i]; }

    static platform::CSurface* s_surface;
    static platform::CGLContext* s_context;
    GLuint m_framebuffer = 0, m_colour = 0;
    std::unique_ptr<ZOR> m_zor;
};

platform::CSurface* ZORCoverFlowTest::s_surface = nullptr;
platform::CGLContext* ZORCoverFlowTest::s_context = nullptr;

TEST_F(ZORCoverFlowTest, FrontCoverShowsItsColourWhereItsOutlineLies)
{
    start({0xD02020FF});
    // One more frame makes the pixels and the stored outline belong to the same drawing.
    frame();
    ZORTexture* splash = listGame(0).GetSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->side(), 256);
    float x, y;
    centreOf(*splash, x, y);
    // The projection's shift of -0.55 puts the row of covers in the lower part of the view: y 0 maps to
    // 1024 - 512 x (1 - 0.55).
    EXPECT_NEAR(x, 384, 2);
    EXPECT_NEAR(y, 793.6f, 2);
    const SPixel centre = at(x, y);
    // Colours are given as RGBA with red in the top byte, so 0xD02020FF expects 0xD0, 0x20 and
    // 0x20; the tolerance of 3 leaves room for rounding while drawing.
    EXPECT_NEAR(centre.r, 0xD0, 3);
    EXPECT_NEAR(centre.g, 0x20, 3);
    EXPECT_NEAR(centre.b, 0x20, 3);
    EXPECT_TRUE(splash->pointInRect(x, y));
    EXPECT_FALSE(splash->pointInRect(20, 20));
    // Straight below the cover, on the same x: what is drawn under the picture is not part of the
    // outline that takes touches.
    EXPECT_FALSE(splash->pointInRect(x, 1000));
}

TEST_F(ZORCoverFlowTest, DrawingLeavesTheGLStateAsItFoundIt)
{
    start({0xF0F0F0FF, 0xF0F0F0FF});
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    // The four numbers all differ, so a viewport restored with its fields mixed up would show.
    glViewport(10, 20, 300, 400);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(2, 2, 2);
    glEnableClientState(GL_NORMAL_ARRAY);
    // Painted directly instead of through frame(), so that only the catalog touches GL between the
    // settings above and the checks below.
    m_zor->PaintZOR();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    GLint value = 0, viewport[4] = {};
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ZERO);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[3], 400);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // GL matrices are stored by columns: glTranslatef(1, 2, 3) on the identity puts 1, 2 and 3
    // into elements 12, 13 and 14. Element 0 of the other matrix is its x scale.
    EXPECT_FLOAT_EQ(m[13], 2);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 2);
    // The context outlives this test, so settings left on would carry over into the next one's
    // drawing.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisableClientState(GL_NORMAL_ARRAY);
    glViewport(0, 0, 768, 1024);
}

TEST_F(ZORCoverFlowTest, ReflectionFadesBelowTheCover)
{
    start({0xF0F0F0FF});
    frame();
    ZORTexture* splash = listGame(0).GetSplash();
    ASSERT_NE(splash, nullptr);
    const float* c = splash->corners();
    // Elements 4 to 7 hold the two lower corners, so x is the middle of the lower edge.
    const float x = (c[4] + c[6]) / 2;
    const float bottom = (c[5] + c[7]) / 2; // the outline's lower edge
    const SPixel inCover = at(x, bottom - 30);
    const SPixel nearEdge = at(x, bottom + 30);
    const SPixel farther = at(x, bottom + 200);
    EXPECT_GT(inCover.r, nearEdge.r);
    // Above 20 on a black background means a reflection was really drawn; the other two checks
    // would also hold for a weak trace of one.
    EXPECT_GT(nearEdge.r, 20);
    EXPECT_GT(nearEdge.r, farther.r);
}

TEST_F(ZORCoverFlowTest, SideCoversAreDarkerAndATapBringsOneToTheFront)
{
    start({0xF0F0F0FF, 0xF0F0F0FF, 0xF0F0F0FF});
    frame();
    ASSERT_EQ(m_zor->m_bsList.count, 3);
    EXPECT_EQ(m_zor->m_coverIndex[1], 0);
    float fx, fy, sx, sy;
    centreOf(*listGame(0).GetSplash(), fx, fy);
    centreOf(*listGame(1).GetSplash(), sx, sy);
    // The next cover stands to the right of the selected one, far enough for its right edge to
    // stay visible and tappable.
    EXPECT_GT(sx, fx + 60);
    const SPixel front = at(fx, fy);
    // A point of the side cover that the front cover does not hide.
    const SPixel side = at(listGame(1).GetSplash()->corners()[2] - 10, sy);
    EXPECT_GT(front.r, side.r);
    EXPECT_GT(side.r, 0);

    // Tap the side cover: it becomes the selection and glides to the front.
    const float tx = listGame(1).GetSplash()->corners()[2] - 10;
    touch(0, tx, sy, tx, sy);
    touch(3, tx, sy, tx, sy);
    EXPECT_EQ(m_zor->m_coverIndex[1], 1);
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_MOVING);
    int frames = 0;
    // The bound of 100 frames keeps a glide that never settles from hanging the test; the idle
    // check after the loop then fails.
    while (m_zor->getState() == ZOR_STATE_MOVING && frames < 100)
    {
        frame();
        ++frames;
    }
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_IDLE);
    // More than three frames shows that the cover glides instead of jumping into place.
    EXPECT_GT(frames, 3);
    // The glide stops near its target, not exactly on it: up to 9 units either way count as
    // arrived.
    EXPECT_LE(std::abs(m_zor->m_coverPos[2]), 9.0f);
}

TEST_F(ZORCoverFlowTest, SingleTapOnTheFrontCoverOpensTheGamePageDoubleTapDoesNot)
{
    start({0xF0F0F0FF, 0xF0F0F0FF});
    // The cover page learns its game once the selection's screenshots are loaded.
    for (int i = 0; i < 500 && !m_zor->m_bsView->currentGame(); ++i)
    {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(m_zor->m_bsView->currentGame(), &listGame(0));
    float x, y;
    centreOf(*listGame(0).GetSplash(), x, y);
    // The double tap goes first, while the cover page is on top; after the single tap the
    // information page covers it and the check would prove nothing.
    touch(0, x, y, x, y, 2);
    touch(3, x, y, x, y, 2);
    EXPECT_EQ(m_zor->m_bsView->topViewController(), m_zor->m_bsView->subPage());
    touch(0, x, y, x, y, 1);
    touch(3, x, y, x, y, 1);
    EXPECT_EQ(m_zor->m_bsView->topViewController(), m_zor->m_catalogView->infoViewController());
    EXPECT_EQ(m_zor->m_catalogView->infoViewController()->game(), &listGame(0));
    EXPECT_FALSE(m_zor->MustRender());
    EXPECT_EQ(m_zor->m_coverIndex[1], 0);
    // Closing: no cover reacts any more.
    m_zor->quit();
    // This is the point both taps used and the outline held then, so the refusal comes from
    // closing and not from the position.
    EXPECT_FALSE(listGame(0).GetSplash()->pointInRect(x, y));
}

TEST_F(ZORCoverFlowTest, DragsMoveTheSelectionByTheirRules)
{
    start({0xF0F0F0FF, 0xF0F0F0FF, 0xF0F0F0FF});
    // A 60-point swipe to the left (clamped to 50) selects the next cover and leaves 25.
    touch(0, 500, 600, 500, 600);
    touch(1, 500, 600, 440, 600);
    EXPECT_EQ(m_zor->getState(), ZOR_STATE_MOVING);
    EXPECT_EQ(m_zor->m_coverIndex[1], 1);
    // One step costs 25: the clamped 50 leaves 25. That remainder does not select a second cover
    // within the same move.
    EXPECT_EQ(m_zor->m_dragVelocity, 25);
    // A small further move selects another.
    touch(1, 440, 600, 438, 600);
    EXPECT_EQ(m_zor->m_coverIndex[1], 2);
    // The remaining 25 plus the 2 points of this move make 27, and the step takes 25, leaving 2.
    EXPECT_EQ(m_zor->m_dragVelocity, 2);
    // At the last cover a drag to the left clears the velocity.
    touch(1, 438, 600, 400, 600);
    EXPECT_EQ(m_zor->m_coverIndex[1], 2);
    EXPECT_EQ(m_zor->m_dragVelocity, 0);
    touch(3, 400, 600, 400, 600);
    // Touches that begin above y 240 do not drag.
    touch(0, 500, 100, 500, 100);
    // From the last cover a drag to the right has somewhere to go, so the unchanged index shows
    // that the start height was what stopped it.
    touch(1, 500, 100, 560, 100);
    EXPECT_EQ(m_zor->m_coverIndex[1], 2);
    EXPECT_EQ(m_zor->m_dragVelocity, 0);
}

TEST_F(ZORCoverFlowTest, HiddenTapSequenceTogglesLinkTestMode)
{
    start({0xF0F0F0FF});
    // '2' is x >= 270 with y - 350 > 49; '1' is y >= 350 with x <= 50.
    const float two[2] = {400, 500}, one[2] = {20, 500};
    const std::string sequence = "22212222";
    // The first round switches the mode on and the second, with the same digits, switches it off
    // again.
    for (int round = 0; round < 2; ++round)
    {
        for (char digit : sequence)
        {
            const float* p = digit == '1' ? one : two;
            touch(0, p[0], p[1], p[0], p[1]);
            // The touch closes with phase 4, not with the 3 that picks or opens covers in the
            // tests above; the digit counts all the same.
            touch(4, p[0], p[1], p[0], p[1]);
        }
        EXPECT_EQ(m_zor->getCheatState(), round == 0);
    }
    // A wrong digit starts over.
    touch(0, 400, 500, 400, 500);
    // At y 10 the point belongs to neither digit, so the progress made by the first touch is lost.
    touch(0, 400, 10, 400, 10);
    EXPECT_EQ(m_zor->m_tapIndex, 0);
}

TEST_F(ZORCoverFlowTest, TexturesAreSquaresOfAPowerOfTwoAndOversizedImagesAreRefused)
{
    const struct
    {
        unsigned w, h;
        int side;
    } cases[] = {{10, 10, 64}, {64, 64, 64}, {65, 20, 128}, {300, 200, 512}};
    for (const auto& c : cases)
    {
        const std::vector<uint8_t> png = content::CPngEncoder::framed(c.w, c.h, 0xFF0000FF, 0xFF0000FF, 0);
        // The total is shared by all textures, so only the change from here is compared. The inner
        // scope destroys the texture, which has to give back exactly what it took.
        const int before = ZORTexture::totalUsedMemory;
        {
            ZORTexture texture(png.data(), png.size(), false, 0);
            EXPECT_EQ(texture.side(), c.side);
            EXPECT_EQ(ZORTexture::totalUsedMemory - before, c.side * c.side * 4);
        }
        EXPECT_EQ(ZORTexture::totalUsedMemory, before);
    }
    // The width alone rules this image out, although it is a single pixel high.
    const std::vector<uint8_t> huge = content::CPngEncoder::framed(4097, 1, 0xFF0000FF, 0xFF0000FF, 0);
    EXPECT_FALSE(ZORTexture(huge.data(), huge.size(), false, 0).isValid());
    const std::vector<uint8_t> junk = {1, 2, 3};
    EXPECT_FALSE(ZORTexture(junk.data(), junk.size(), false, 0).isValid());
}

// Plain arithmetic without GL, so the test needs neither the fixture nor a context.
TEST(ZORCoverHelpersTest, EasingAndTriangles)
{
    EXPECT_FLOAT_EQ(lineal(5, 10, 0, 100), 50);
    // Times before the start or past the duration are held at the end values, so the result does
    // not overshoot.
    EXPECT_FLOAT_EQ(lineal(-1, 10, 0, 100), 0);
    EXPECT_FLOAT_EQ(lineal(20, 10, 0, 100), 100);
    EXPECT_FLOAT_EQ(parabolic(0, 1024, 1, 0), 1);
    // Halfway, half the distance remains and is squared: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(parabolic(512, 1024, 1, 0), 0.25f);
    EXPECT_FLOAT_EQ(parabolic(2000, 1024, 1, 0), 0);
    // A third of the difference is taken, limited to 100 either way: 30 gives 10, while 900 would
    // give 300 and is cut to 100.
    EXPECT_FLOAT_EQ(blendDif(30, 0), 10);
    EXPECT_FLOAT_EQ(blendDif(900, 0), 100);
    EXPECT_FLOAT_EQ(blendDif(-900, 0), -100);
    EXPECT_TRUE(pointInTriangle(1, 1, 0, 0, 10, 0, 0, 10));
    // The point lies within the triangle's bounding box but beyond its slanted side, where x + y =
    // 10.
    EXPECT_FALSE(pointInTriangle(9, 9, 0, 0, 10, 0, 0, 10));
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float zero[16] = {};
    const int viewport[4] = {0, 0, 768, 1024};
    float x, y, z;
    // With identity matrices the origin stays at 0, which maps to the middle of the viewport: 768
    // x (0 + 1) / 2 = 384.
    EXPECT_TRUE(gluProject(0, 0, 0, m, m, viewport, &x, &y, &z));
    EXPECT_FLOAT_EQ(x, 384);
    EXPECT_FLOAT_EQ(y, 512);
    // An all-zero projection makes w zero, and the division by w is impossible, so the call
    // reports failure.
    EXPECT_FALSE(gluProject(0, 0, 0, m, zero, viewport, &x, &y, &z));
}

} // namespace
