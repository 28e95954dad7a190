// The compositor on Mesa: backgrounds, pictures, text, clipping and the GL picture, probed by pixels.
#include "platform/CLandscapeMapping.h"
#include "platform/Utf8.h"
#include "platform/views/CFontRenderer.h"
#include "platform/views/CGLHostView.h"
#include "platform/views/CImageView.h"
#include "platform/views/CLabel.h"
#include "platform/views/CScrollView.h"
#include "platform/views/CViewCompositor.h"
#include "platform/views/CViewWindow.h"
#include "tests/platform/views/ViewsGLFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace
{

class ViewCompositorTest : public ViewsGLFixture
{
protected:
    void SetUp() override
    {
        ViewsGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_root = std::make_shared<CView>(SRect{0, 0, 768, 1024});
        CViewWindow::shared().addRoot(m_root);
    }

    std::shared_ptr<CView> m_root;
};

} // namespace

TEST_F(ViewCompositorTest, BackgroundsAndPicturesLandOnTheirFramesWithAlpha)
{
    auto box = std::make_shared<CView>(SRect{10, 20, 100, 50});
    box->setBackgroundColour({1, 0, 0, 1});
    m_root->addSubview(box);
    auto picture = std::make_shared<CImageView>(SRect{200, 300, 64, 32}, CImage::filled(8, 4, 0x0000FFFF));
    m_root->addSubview(picture);
    auto faded = std::make_shared<CView>(SRect{400, 400, 50, 50});
    faded->setBackgroundColour({1, 1, 1, 1});
    faded->setAlpha(0.5f);
    m_root->addSubview(faded);
    auto hidden = std::make_shared<CView>(SRect{500, 500, 50, 50});
    hidden->setBackgroundColour({0, 1, 0, 1});
    hidden->setHidden(true);
    m_root->addSubview(hidden);
    compose();
    EXPECT_EQ(at(11, 21), 0xFF0000FFu);
    EXPECT_EQ(at(108, 68), 0xFF0000FFu);
    EXPECT_EQ(at(111, 21), 0x000000FFu);
    EXPECT_EQ(at(10, 71), 0x000000FFu);
    EXPECT_EQ(at(232, 316), 0x0000FFFFu);
    EXPECT_EQ(at(265, 316), 0x000000FFu);
    const uint32_t half = at(425, 425);
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2);
    EXPECT_EQ(at(525, 525), 0x000000FFu);
}

TEST_F(ViewCompositorTest, AMirroredPictureShowsItsRightHalfOnTheLeft)
{
    // Four pixels a side, the left two columns red, the right two green.
    auto image = CImage::filled(4, 4, 0x00FF00FF);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
        {
            uint8_t* p = &image->pixels()[static_cast<size_t>((y * 4 + x) * 4)];
            p[0] = 255;
            p[1] = 0;
        }
    auto view = std::make_shared<CImageView>(SRect{100, 100, 200, 20}, image);
    m_root->addSubview(view);
    compose();
    EXPECT_EQ(at(120, 110), 0xFF0000FFu);
    EXPECT_EQ(at(280, 110), 0x00FF00FFu);
    view->setScaleX(-1);
    compose();
    EXPECT_EQ(at(120, 110), 0x00FF00FFu);
    EXPECT_EQ(at(280, 110), 0xFF0000FFu);
}

TEST_F(ViewCompositorTest, TextIsDrawnInsideItsLabelAndScrollingViewsClipTheirContent)
{
    auto label = std::make_shared<CLabel>(SRect{100, 100, 400, 60});
    label->setText("Sky Orchard");
    label->setFont({40, SFont::Bold});
    label->setTextColour({1, 1, 1, 1});
    label->setAlignment(CLabel::Centre);
    m_root->addSubview(label);
    auto scroller = std::make_shared<CScrollView>(SRect{0, 600, 768, 100});
    auto inside = std::make_shared<CView>(SRect{0, 50, 768, 200});
    inside->setBackgroundColour({1, 1, 1, 1});
    scroller->addSubview(inside);
    m_root->addSubview(scroller);
    compose();
    const int text = bright(100, 100, 400, 60);
    EXPECT_GT(text, 400);
    EXPECT_LT(text, 400 * 60 / 2);
    EXPECT_EQ(bright(0, 100, 100, 60) + bright(500, 100, 268, 60), 0); // centred, within the label
    EXPECT_EQ(bright(0, 600, 768, 50), 0);
    EXPECT_EQ(bright(0, 650, 768, 50), 768 * 50);
    EXPECT_EQ(bright(0, 700, 768, 100), 0); // cut at the scrolling view's bottom
    scroller->setContentOffset({0, 50});
    compose();
    EXPECT_EQ(bright(0, 600, 768, 100), 768 * 100);
    // An empty text draws nothing; a changed one draws anew and the old texture goes.
    const size_t before = m_compositor.textureCount();
    label->setText("");
    compose();
    EXPECT_EQ(bright(100, 100, 400, 60), 0);
    EXPECT_LT(m_compositor.textureCount(), before);
}

TEST_F(ViewCompositorTest, TheGLViewShowsTheCapturedPictureInItsFrameAndGLStateComesBack)
{
    // The GL side draws: blue everywhere, a red square at the top-left.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 1024 - 64, 64, 64);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    m_compositor.capturePicture();
    auto gl = std::make_shared<CGLHostView>();
    m_root->addSubview(gl);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ZERO);
    compose();
    EXPECT_EQ(at(10, 10), 0xFF0000FFu);
    EXPECT_EQ(at(100, 100), 0x0000FFFFu);
    EXPECT_EQ(at(700, 1000), 0x0000FFFFu);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint src = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    EXPECT_EQ(src, GL_ONE);
    // Half size at an offset: the picture is scaled into the frame.
    gl->setFrame({100, 200, 384, 512});
    compose();
    EXPECT_EQ(at(110, 210), 0xFF0000FFu);
    EXPECT_EQ(at(140, 240), 0x0000FFFFu);
    EXPECT_EQ(at(50, 50), 0x000000FFu);
    // Touches on it come back in the picture's points.
    STouch seen;
    gl->onTouch = [&seen](const STouch& t) { seen = t; };
    STouch t;
    t.location = t.previousLocation = {110, 210};
    CViewWindow::shared().sendTouches({t});
    EXPECT_FLOAT_EQ(seen.location.x, 20);
    EXPECT_FLOAT_EQ(seen.location.y, 20);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(ViewCompositorTest, AnAlertDimsTheViewsUnderIt)
{
    m_root->setBackgroundColour({1, 1, 1, 1});
    auto alert = std::make_shared<CAlertView>("", "The page could not be opened.", "OK");
    alert->show();
    compose();
    EXPECT_NEAR(static_cast<int>(at(10, 10) >> 24), 153, 2); // white under 40 % black
    const SRect f = alert->frame();
    EXPECT_GT(bright(static_cast<int>(f.x), static_cast<int>(f.y) + 44, static_cast<int>(f.width), 90), 100);
}

TEST_F(ViewCompositorTest, TheScissorBoxOfTheGLSideComesBackAfterClippingViews)
{
    // The GL side keeps the scissor test on with a box of the whole view, as a screen that clipped its own drawing
    // and then opened the clip again leaves it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 768, 1024);
    auto scroller = std::make_shared<CScrollView>(SRect{0, 600, 768, 100});
    scroller->addSubview(std::make_shared<CView>(SRect{0, 0, 768, 100}));
    m_root->addSubview(scroller);
    compose();
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[2], 768);
    EXPECT_EQ(box[3], 1024);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // What the GL side clears next reaches every pixel.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(bright(0, 0, 768, 1024), 768 * 1024);
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(ViewCompositorTest, InALandscapeLayoutAnAlertStandsUprightWhereTheSurfaceShowsIt)
{
    CViewWindow::shared().reset(); // no pages: only the alert over the GL side's picture
    auto alert = std::make_shared<CAlertView>("", "Cannot connect to server.", "OK");
    const SRect f = alert->frame();
    alert->setFrame({(1024 - f.width) / 2, (768 - f.height) / 2, f.width, f.height});
    alert->show();
    for (int orientation : {CLandscapeMapping::kLandscapeLeft, CLandscapeMapping::kLandscapeRight})
    {
        SCOPED_TRACE(orientation);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_compositor.compose(CViewWindow::shared(), orientation);
        // Every corner of the alert's window frame, a little inside, is the alert's dark face in the view; a little
        // outside, the dimmed picture.
        const SRect a = alert->frame();
        const SPoint inside[] = {{a.x + 4, a.y + 4}, {a.x + a.width - 4, a.y + 4}, {a.x + 4, a.y + a.height - 4}};
        for (const SPoint& w : inside)
        {
            const SPoint v = CLandscapeMapping::viewFromWindow(orientation, w);
            EXPECT_LT(at(static_cast<int>(v.x), static_cast<int>(v.y)) >> 24, 60u) << w.x << "," << w.y;
        }
        const SPoint outside[] = {{a.x - 4, a.y + 20}, {a.x + a.width + 4, a.y + 20}, {a.x + 20, a.y - 4}};
        for (const SPoint& w : outside)
        {
            const SPoint v = CLandscapeMapping::viewFromWindow(orientation, w);
            EXPECT_NEAR(static_cast<int>(at(static_cast<int>(v.x), static_cast<int>(v.y)) >> 24), 153, 2)
                << w.x << "," << w.y;
        }
        // The message's text lies across the view's height (the window's width turned): its band holds bright
        // pixels, and the same band of the upright portrait layout outside the alert does not.
        const SPoint m0 = CLandscapeMapping::viewFromWindow(orientation, {a.x + 10, a.y + 44});
        const SPoint m1 = CLandscapeMapping::viewFromWindow(orientation, {a.x + a.width - 10, a.y + 134});
        const int x0 = static_cast<int>(std::min(m0.x, m1.x)), y0 = static_cast<int>(std::min(m0.y, m1.y));
        EXPECT_GT(bright(x0, y0, static_cast<int>(std::fabs(m1.x - m0.x)), static_cast<int>(std::fabs(m1.y - m0.y))),
                  100);
    }
    // The alert's button is hit in window points.
    EXPECT_EQ(CViewWindow::shared().hitTest({alert->frame().x + 200, alert->frame().y + 164}), &alert->button());
}

TEST_F(ViewCompositorTest, JapaneseTextIsDrawnAndWrapsBetweenCharacters)
{
    // The link alert's Japanese message: no spaces, wider than its label.
    const std::string text = "サーバーに接続できません。ネットワークが見つかりません。のちほどもう一度お試しください。";
    const SSize one = CFontRenderer::shared().measureGlyphs(text, {20, SFont::Regular}, {0, 0});
    const SSize wrapped = CFontRenderer::shared().measureGlyphs(text, {20, SFont::Regular}, {380, 0});
    EXPECT_GT(one.width, 380.f * 2);
    EXPECT_LE(wrapped.width, 380.f);
    EXPECT_GE(wrapped.height, 3 * 20.f); // three lines at least
    auto label = std::make_shared<CLabel>(SRect{100, 100, 380, 120});
    label->setText(text);
    label->setFont({20, SFont::Regular});
    label->setTextColour({1, 1, 1, 1});
    label->setNumberOfLines(0);
    m_root->addSubview(label);
    compose();
    // Glyphs on each of three lines of 24 pixels.
    for (int line = 0; line < 3; ++line)
        EXPECT_GT(bright(100, 100 + 24 * line + 12, 380, 24), 200) << line;
}

TEST_F(ViewCompositorTest, ATurnedViewDrawsAboutItsCentreAndCutsItsSubviewsWhereItShows)
{
    // A 200 x 100 panel about (400, 350): a red head (its first 50 points) and a green tail that reaches 50 points
    // past its end, which the panel cuts.
    auto panel = std::make_shared<CView>(SRect{300, 300, 200, 100});
    panel->setClipsToBounds(true);
    auto head = std::make_shared<CView>(SRect{0, 0, 50, 100});
    head->setBackgroundColour({1, 0, 0, 1});
    auto tail = std::make_shared<CView>(SRect{150, 0, 100, 100});
    tail->setBackgroundColour({0, 1, 0, 1});
    panel->addSubview(head);
    panel->addSubview(tail);
    m_root->addSubview(panel);
    const struct
    {
        float radians;
        int headY, tailY, cutY; // the view rows where the head, the tail's kept part and its cut part fall
    } cases[] = {
        {1.5707964f, 275, 425, 475}, // a quarter turn clockwise: the panel's x runs down
        {4.712389f, 425, 275, 225},  // three quarters: it runs up
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.radians);
        panel->setRotation(c.radians);
        compose();
        for (int x : {352, 400, 448})
        {
            EXPECT_EQ(at(x, c.headY), 0xFF0000FFu) << x;
            EXPECT_EQ(at(x, c.tailY), 0x00FF00FFu) << x;
            EXPECT_EQ(at(x, c.cutY), 0x000000FFu) << x;
        }
        // Nothing beside the turned panel, where the unturned one would lie.
        EXPECT_EQ(at(320, 350), 0x000000FFu);
        EXPECT_EQ(at(480, 350), 0x000000FFu);
        EXPECT_EQ(at(346, 350), 0x000000FFu);
        EXPECT_EQ(at(454, 350), 0x000000FFu);
    }
}

TEST_F(ViewCompositorTest, TheGameViewsSubviewsLieInItsPortraitPointsInEitherLandscape)
{
    // The game draws its own picture (the GL view is in no tree); a box on it keeps its portrait place however the
    // surface shows the view, and the landscape layout applies to roots only.
    CViewWindow::shared().reset();
    auto box = std::make_shared<CView>(SRect{10, 20, 30, 40});
    box->setBackgroundColour({1, 0, 0, 1});
    CViewWindow::shared().glView()->addSubview(box);
    for (int orientation : {0, CLandscapeMapping::kLandscapeLeft, CLandscapeMapping::kLandscapeRight})
    {
        SCOPED_TRACE(orientation);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_compositor.compose(CViewWindow::shared(), orientation);
        EXPECT_EQ(at(11, 21), 0xFF0000FFu);
        EXPECT_EQ(at(38, 58), 0xFF0000FFu);
        EXPECT_EQ(at(41, 30), 0x000000FFu);
        EXPECT_EQ(at(20, 61), 0x000000FFu);
    }
    box->removeFromSuperview();
}

TEST_F(ViewCompositorTest, HanAndHangulTextTakeTheirGlyphsFromTheFallbackFonts)
{
    // DejaVu has neither; Droid Sans Fallback has the Han characters but not these Hangul syllables, which come from
    // Nanum Gothic. A character no font has draws the missing-glyph box.
    CFontRenderer& renderer = CFontRenderer::shared();
    const SFont font{24, SFont::Regular};
    auto alone = [&renderer, &font](uint32_t code)
    {
        std::string text;
        AppendUtf8(text, code);
        return renderer.render(text, font, 40, 30, 0, 1);
    };
    const std::vector<uint8_t> missing = alone(0x10FFFD);
    const uint32_t codes[] = {0x6F22, 0x5B57, 0x66F2, 0xD55C, 0xAE00, 0xB178, 0xB798};
    std::vector<std::vector<uint8_t>> drawn;
    for (uint32_t code : codes)
    {
        SCOPED_TRACE(code);
        drawn.push_back(alone(code));
        EXPECT_NE(drawn.back(), missing) << "a glyph of its own";
        const int inked = static_cast<int>(
            std::count_if(drawn.back().begin(), drawn.back().end(), [](uint8_t v) { return v > 128; }));
        EXPECT_GT(inked, 40);
    }
    for (size_t a = 0; a < drawn.size(); ++a)
        for (size_t b = a + 1; b < drawn.size(); ++b)
            EXPECT_NE(drawn[a], drawn[b]) << a << " " << b;
    // Han and Hangul words on one line, as wide as their characters.
    const SSize han = renderer.measureGlyphs("\xE6\xBC\xA2\xE5\xAD\x97\xE6\x9B\xB2", font, {0, 0});
    const SSize hangul = renderer.measureGlyphs("\xED\x95\x9C\xEA\xB8\x80 \xEB\x85\xB8\xEB\x9E\x98", font, {0, 0});
    EXPECT_GT(han.width, 24.f * 2.5f);
    EXPECT_GT(hangul.width, 24.f * 3.5f);
}
