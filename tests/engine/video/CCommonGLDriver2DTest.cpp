// The 2D mode on Mesa: rectangles and images in layout coordinates under the screen orientations, clipping, one
// draw call for a run of quads, and lines drawn over what is still waiting in the batch.
#include "GLDriverFixture.h"

using namespace gltest;
using namespace irr;

namespace
{

// Draws small 2D scenes through the driver and reads single pixels back, so the probes show both
// where a shape landed and in which colour. The tests share one path: begin a frame, open the 2D
// scene, queue draws, close the 2D scene, end the frame, then read. Quads may wait in a batch
// until something flushes it, so pixels and draw counts are read only after the frame has ended.
// For rotated layouts the probe point is first turned into a framebuffer position, which lets one
// set of layout coordinates serve the three orientations.
class GL2DMode : public GLDriverFixture
{
protected:
    // Where a layout point lands in the framebuffer (column, row from the top) for a 2D orientation. The portrait
    // framebuffer is Width x Height; under 1 and 3 the layout is Height wide and Width tall.
    static void toFramebuffer(video::E_ORTHO_ORIENTATION o, int x, int y, int& column, int& row)
    {
        // Layout point (15, 25) is read at column 25, row Height - 16 under EOO_90, at column
        // Width - 26, row 15 under EOO_270, and at column 15, row 25 otherwise. The extra -1 is
        // there because pixel indices end at Width - 1 and Height - 1.
        switch (o)
        {
        case video::EOO_90: // (x, y) enters as (y, H - x): GL row x from the bottom
            column = y;
            row = Height - 1 - x;
            break;
        case video::EOO_270: // (x, y) enters as (W - y, x)
            column = Width - 1 - y;
            row = x;
            break;
        default:
            column = x;
            row = y;
            break;
        }
    }

    SPixel layoutPixel(video::E_ORTHO_ORIENTATION o, int x, int y) const
    {
        int column = 0;
        int row = 0;
        toFramebuffer(o, x, y, column, row);
        return pixel(column, row);
    }
};

} // namespace

TEST_F(GL2DMode, RectanglesLandInLayoutCoordinatesUnderEachOrientation)
{
    for (video::E_ORTHO_ORIENTATION o : {video::EOO_0, video::EOO_90, video::EOO_270})
    {
        m_driver->setOrthoOrientation(o);
        beginFrame();
        m_driver->beginScene2D();
        // Unequal offsets and two colours make a mirrored or swapped axis visible: a wrong mapping
        // would move a rectangle away from its probes.
        m_driver->draw2DRectangle(video::SColor(255, 255, 0, 0), core::rect<s32>(10, 20, 30, 40));
        m_driver->draw2DRectangle(video::SColor(255, 0, 255, 0), core::rect<s32>(50, 5, 70, 15));
        m_driver->endScene2D();
        m_driver->endScene();
        // The first two probes lie inside the red rectangle, one of them close to its far corner.
        // The black ones lie two pixels left of x = 10 and two below y = 40, which leaves room for
        // rounding at the edges.
        EXPECT_TRUE(near(layoutPixel(o, 15, 25), 255, 0, 0)) << o << describe(layoutPixel(o, 15, 25));
        EXPECT_TRUE(near(layoutPixel(o, 28, 38), 255, 0, 0)) << o;
        EXPECT_TRUE(near(layoutPixel(o, 60, 10), 0, 255, 0)) << o << describe(layoutPixel(o, 60, 10));
        EXPECT_TRUE(near(layoutPixel(o, 8, 25), 0, 0, 0)) << o;
        EXPECT_TRUE(near(layoutPixel(o, 15, 42), 0, 0, 0)) << o;
        // Two untextured quads of one material: one draw.
        EXPECT_EQ(m_driver->getDrawCall2DCount(), 1u) << o;
    }
}

TEST_F(GL2DMode, ImagesShowTheirSourceRectangleUpright)
{
    // Left half red, right half green, top row band blue: 16 x 16 texels.
    video::ITexture* t = makeTexture("image", 16, 16,
                                     [](s32 x, s32 y)
                                     {
                                         // The blue band is tested first, so it covers both
                                         // halves. That gives the image a distinct top as well as
                                         // a distinct left and right, and a flip on either axis
                                         // would show.
                                         if (y < 4)
                                             return video::SColor(255, 0, 0, 255);
                                         return x < 8 ? video::SColor(255, 255, 0, 0) : video::SColor(255, 0, 255, 0);
                                     });
    // Nearest filtering keeps texel colours unmixed, so probes near the band or the middle still
    // read pure colours.
    t->setMinFilter(video::ETF_NEAREST);
    t->setMagFilter(video::ETF_NEAREST);
    for (video::E_ORTHO_ORIENTATION o : {video::EOO_0, video::EOO_90, video::EOO_270})
    {
        m_driver->setOrthoOrientation(o);
        beginFrame();
        m_driver->beginScene2D();
        m_driver->draw2DImage(t, core::position2d<s32>(20, 30), core::rect<s32>(0, 0, 16, 16));
        m_driver->endScene2D();
        m_driver->endScene();
        // With its corner at (20, 30) the image covers x 20 to 36 and y 30 to 46. Point (22, 31)
        // is texel (2, 1), in the blue band; (22, 42) is texel (2, 12), red; (33, 42) is texel
        // (13, 12), green; and x = 37 is already past the right edge.
        EXPECT_TRUE(near(layoutPixel(o, 22, 31), 0, 0, 255)) << o << describe(layoutPixel(o, 22, 31));
        EXPECT_TRUE(near(layoutPixel(o, 22, 42), 255, 0, 0)) << o << describe(layoutPixel(o, 22, 42));
        EXPECT_TRUE(near(layoutPixel(o, 33, 42), 0, 255, 0)) << o << describe(layoutPixel(o, 33, 42));
        EXPECT_TRUE(near(layoutPixel(o, 37, 42), 0, 0, 0)) << o;
    }
}

TEST_F(GL2DMode, ClipRectangleCutsTheImageAndItsTextureCoordinates)
{
    video::ITexture* t =
        makeTexture("clip", 16, 16,
                    [](s32 x, s32) { return x < 8 ? video::SColor(255, 255, 0, 0) : video::SColor(255, 0, 255, 0); });
    t->setMagFilter(video::ETF_NEAREST);
    beginFrame();
    m_driver->beginScene2D();
    // The clip starts at x = 28, halfway through an image spanning 20 to 36. What remains is 28 to
    // 36, showing source columns 8 to 16, the green half.
    const core::rect<s32> clip(28, 0, 100, 100);
    m_driver->draw2DImage(t, core::rect<s32>(20, 20, 36, 36), core::rect<s32>(0, 0, 16, 16), &clip);
    // Entirely outside the clip rectangle: nothing.
    m_driver->draw2DImage(t, core::rect<s32>(0, 60, 16, 76), core::rect<s32>(0, 0, 16, 16), &clip);
    m_driver->endScene2D();
    m_driver->endScene();
    // Column 24 belongs to the part cut away and stays black. Column 32 shows texel 12, green; if
    // the cut moved the edge but still began at source column 0, it would show texel 4, red.
    EXPECT_TRUE(near(pixel(24, 28), 0, 0, 0)) << describe(pixel(24, 28));
    EXPECT_TRUE(near(pixel(32, 28), 0, 255, 0)) << describe(pixel(32, 28));
    EXPECT_TRUE(near(pixel(8, 68), 0, 0, 0)) << describe(pixel(8, 68));
}

TEST_F(GL2DMode, LineIsDrawnOverQuadsStillInTheBatch)
{
    beginFrame();
    m_driver->beginScene2D();
    // This rectangle is still waiting when the line is issued. The line is drawn directly, so the
    // batch has to go out first or the white quad would later cover it.
    m_driver->draw2DRectangle(video::SColor(255, 255, 255, 255), core::rect<s32>(0, 0, 60, 60));
    m_driver->draw2DLine(core::position2d<s32>(0, 30), core::position2d<s32>(60, 30), video::SColor(255, 255, 0, 0));
    m_driver->endScene2D();
    m_driver->endScene();
    // Row 30 red proves the order, and row 40 white proves the rectangle was drawn and not lost.
    EXPECT_TRUE(near(pixel(20, 30), 255, 0, 0)) << describe(pixel(20, 30));
    EXPECT_TRUE(near(pixel(20, 40), 255, 255, 255)) << describe(pixel(20, 40));
}

TEST_F(GL2DMode, VertexAlphaAndTextureAlphaBlend)
{
    video::ITexture* t = makeTexture("alpha", 2, 2, [](s32, s32) { return video::SColor(128, 255, 0, 0); });
    // A blue background makes the destination's share of the blend measurable.
    beginFrame(video::SColor(255, 0, 0, 200));
    m_driver->beginScene2D();
    m_driver->draw2DImage(t, core::position2d<s32>(0, 0), core::rect<s32>(0, 0, 2, 2), nullptr,
                          video::SColor(255, 255, 255, 255), true);
    // The four texels are alike, so stretching 2 x 2 to 20 x 20 pixels gives one flat colour
    // whatever the filter does.
    m_driver->draw2DImage(t, core::rect<s32>(10, 10, 30, 30), core::rect<s32>(0, 0, 2, 2), nullptr, nullptr, true);
    // The same colour with alpha 64 is drawn under both settings; only the switch decides whether
    // that alpha counts for an untextured rectangle.
    m_driver->set2DUseVertexAlpha(true);
    m_driver->draw2DRectangle(video::SColor(64, 0, 255, 0), core::rect<s32>(40, 10, 60, 30));
    m_driver->set2DUseVertexAlpha(false);
    m_driver->draw2DRectangle(video::SColor(64, 0, 255, 0), core::rect<s32>(70, 10, 90, 30));
    m_driver->endScene2D();
    m_driver->endScene();
    // Texture alpha 128 gives red 255 * 128 / 255 = 128 and leaves blue 200 * 127 / 255, about
    // 100. Vertex alpha 64 gives green 64 and blue 200 * 191 / 255, about 150. With vertex alpha
    // off the rectangle is opaque green.
    EXPECT_TRUE(near(pixel(20, 20), 128, 0, 100)) << describe(pixel(20, 20));
    EXPECT_TRUE(near(pixel(50, 20), 0, 64, 150)) << describe(pixel(50, 20));
    EXPECT_TRUE(near(pixel(80, 20), 0, 255, 0)) << describe(pixel(80, 20));
}

TEST_F(GL2DMode, IndexListStopsAtAnInvertedRectangle)
{
    video::ITexture* t = makeTexture("font", 8, 8, [](s32, s32) { return video::SColor(255, 255, 255, 0); });
    core::array<core::rect<s32>> sources;
    sources.push_back(core::rect<s32>(0, 0, 4, 8));
    sources.push_back(core::rect<s32>(4, 0, 8, 8));
    sources.push_back(core::rect<s32>(8, 0, 4, 8)); // inverted
    core::array<s32> indices;
    // Index 2 picks the inverted rectangle, and the valid 0 after it shows whether the list ends
    // there or merely skips an entry.
    for (s32 i : {0, 1, 2, 0})
        indices.push_back(i);
    beginFrame();
    m_driver->beginScene2D();
    m_driver->draw2DImage(t, core::position2d<s32>(10, 10), sources, indices);
    m_driver->endScene2D();
    m_driver->endScene();
    // The sources are 4 wide and set side by side, at x 10 to 14 and 14 to 18. Were the inverted
    // entry only skipped, the next one would fill 18 to 22 and column 20 would be yellow.
    EXPECT_TRUE(near(pixel(12, 12), 255, 255, 0));
    EXPECT_TRUE(near(pixel(16, 12), 255, 255, 0));
    EXPECT_TRUE(near(pixel(20, 12), 0, 0, 0)) << "the fourth entry is not drawn";
}

TEST_F(GL2DMode, EndRestoresTheTransformsAndTheBatchingOption)
{
    core::CMatrix4 view;
    // A translation that differs from identity is needed here; otherwise a view left at identity
    // by the 2D mode would pass as restored.
    view.setTranslation(core::vector3df(1, 2, 3));
    beginFrame();
    m_driver->setTransform(video::ETS_VIEW, view);
    EXPECT_FALSE(m_driver->getOption(video::EDO_2D_BATCHING));
    m_driver->beginScene2D();
    // The 2D mode switches batching on by itself, and its end must put back the value found at the
    // start, here off.
    EXPECT_TRUE(m_driver->getOption(video::EDO_2D_BATCHING));
    EXPECT_EQ(m_driver->getRenderMode(), 1);
    m_driver->endScene2D();
    EXPECT_FALSE(m_driver->getOption(video::EDO_2D_BATCHING));
    EXPECT_EQ(m_driver->getRenderMode(), 2);
    EXPECT_EQ(m_driver->getTransform(video::ETS_VIEW), view);
    m_driver->endScene();
}
