// The online client's drawing on a headless Mesa context, probed by pixels: anchors, transforms and clipping,
// scaling, reflection, lines, batching against immediate drawing, and the pictures' formats.
#include "online/CGLImage.h"
#include "online/CQMLiveGlRenderer.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMemoryStream.h"
#include "online/QMLPlatform.h"
#include "platform/CGLStateSnapshot.h"
#include "platform/CPngWriter.h"
#include "tests/online/OnlineGLFixture.h"
#include "tools/content/CGtxWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

using qmlive::CGLImage;
using qmlive::CQMLiveGraphicsGL;

namespace
{
// Colours as at() reports them, 0xRRGGBB without alpha. Drawing colours and picture pixels carry
// alpha in the top byte, so red is 0xFFFF0000 there.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

//! Every pixel its own colour, so a shifted or turned region shows.
content::SPixelImage gradient(int w, int h)
{
    // Red rises by 16 per column and green by 32 per row, which stays within a byte up to 16 x 8:
    // 15 * 16 = 240 and 7 * 32 = 224. The constant blue of 200 keeps the first pixel apart from
    // the black background.
    content::SPixelImage picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.at(x, y) = content::SPixelImage::argb(255, x * 16, y * 32, 200);
    return picture;
}

//! Red top-left, green top-right, blue bottom-left, white bottom-right quarters.
content::SPixelImage quarters(int w, int h)
{
    content::SPixelImage picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // With an odd side the extra column or row goes to the right or bottom half: of 5
            // columns, 0 and 1 are left and 2 to 4 right.
            const bool right = x >= w / 2;
            const bool bottom = y >= h / 2;
            picture.at(x, y) = bottom ? (right ? 0xFFFFFFFFu : 0xFF0000FFu) : (right ? 0xFF00FF00u : 0xFFFF0000u);
        }
    return picture;
}

// The stream ends with this call, so the image has to take all it needs from the bytes in its
// constructor. A refused record still gives an object, with IsNull() true, and no null pointer.
std::unique_ptr<CGLImage> gtxImage(const std::vector<uint8_t>& bytes, bool flip = false)
{
    qmlive::CQMLiveMemoryStream stream(bytes.data(), bytes.size());
    return std::make_unique<CGLImage>(stream, flip);
}

// Drawing goes through begin() and end() around the calls on m_graphics; the pixels are probed
// after end(), when batched drawing has been sent as well.
class GraphicsGLTest : public OnlineGLFixture
{
protected:
    void SetUp() override
    {
        OnlineGLFixture::SetUp();
        // A fatal failure in the base class returns from its own SetUp() alone, so it is asked for
        // here before anything is built on a context that may not be there.
        if (HasFatalFailure())
            return;
        m_graphics = std::make_unique<CQMLiveGraphicsGL>();
        // The switch is static and shared by all images. It is put back before and after each
        // test, since the palette test turns it on and could end early on a failed assertion.
        CGLImage::ForceSoftwarePalettes(false);
    }

    void TearDown() override
    {
        CGLImage::ForceSoftwarePalettes(false);
        // The graphics object goes before the base class takes down what it set up, the reverse of
        // the order in SetUp().
        m_graphics.reset();
        OnlineGLFixture::TearDown();
    }

    // The view is given as 768 by 1024 while drawing runs 1024 wide and 768 high, because the view
    // is turned. Resetting the clip lets a new drawing begin without the rectangle that an earlier
    // one set.
    void begin()
    {
        m_graphics->BeginDraw2D(768, 1024);
        m_graphics->ResetClip();
    }

    void end() { m_graphics->EndDraw2D(); }

    //! The rectangle holds colour at its corners and black just outside each side.
    static void expectFilled(int x, int y, int w, int h, uint32_t colour)
    {
        // Probes two opposite corners and one pixel beyond the middle of each side. For 100, 50,
        // 40, 30 that is colour at (100, 50) and (139, 79), black at (99, 65), (140, 65), (120,
        // 49) and (120, 80). The rectangle needs a free pixel all round it on the screen.
        EXPECT_EQ(at(x, y), colour);
        EXPECT_EQ(at(x + w - 1, y + h - 1), colour);
        EXPECT_EQ(at(x - 1, y + h / 2), kBlack);
        EXPECT_EQ(at(x + w, y + h / 2), kBlack);
        EXPECT_EQ(at(x + w / 2, y - 1), kBlack);
        EXPECT_EQ(at(x + w / 2, y + h), kBlack);
    }

    std::unique_ptr<CQMLiveGraphicsGL> m_graphics;
};

TEST_F(GraphicsGLTest, FillRectKeepsToTheClipAndLandsOnTheTurnedView)
{
    begin();
    m_graphics->SetClip(100, 50, 40, 30);
    m_graphics->m_color = 0xFFFF0000u;
    // The rectangle covers the full screen, so the shape that is left comes from the clip alone.
    m_graphics->FillRect(0, 0, 1024, 768);
    end();
    expectFilled(100, 50, 40, 30, kRed);
}

TEST_F(GraphicsGLTest, ImageAnchors)
{
    const std::unique_ptr<CGLImage> image = gtxImage(content::CGtxWriter::rgba(quarters(8, 8)));
    ASSERT_FALSE(image->IsNull());
    // The anchor's bits place the 8 x 8 picture at (200, 200): 1 centres it across and 2 down (200
    // - 4 = 196), 8 puts its right edge there and 32 its bottom edge (200 - 8 = 192). The last two
    // cases mix centre and edge on one axis, and the centre wins: 1 | 8 gives left 196, not 192.
    struct Case
    {
        int anchor;
        int left;
        int top;
    } cases[] = {{0, 200, 200}, {1 | 2, 196, 196}, {8 | 32, 192, 192}, {1 | 8, 196, 200}, {2 | 32, 200, 196}};
    for (const Case& c : cases)
    {
        // Wiped for each case, as the pictures overlap and the black probes would hit the one
        // before.
        clear(0, 0, 0);
        begin();
        m_graphics->DrawImage(image.get(), 200, 200, c.anchor);
        end();
        EXPECT_EQ(at(c.left, c.top), kRed) << "anchor " << c.anchor;
        EXPECT_EQ(at(c.left + 7, c.top), kGreen) << "anchor " << c.anchor;
        EXPECT_EQ(at(c.left, c.top + 7), kBlue) << "anchor " << c.anchor;
        EXPECT_EQ(at(c.left + 7, c.top + 7), kWhite) << "anchor " << c.anchor;
        EXPECT_EQ(at(c.left - 1, c.top), kBlack) << "anchor " << c.anchor;
        EXPECT_EQ(at(c.left, c.top - 1), kBlack) << "anchor " << c.anchor;
    }
}

TEST_F(GraphicsGLTest, TransformsMirrorAndTurn)
{
    // A 16 x 8 picture: the quarter turns give an 8 x 16 destination. Corners: TL, TR, BL, BR of the destination.
    const std::unique_ptr<CGLImage> image = gtxImage(content::CGtxWriter::rgba(quarters(16, 8)));
    // From the table, 1 swaps the rows, 2 swaps the columns and 3 does both. 5 is a quarter turn
    // to the left and 6 one to the right, while 7 and 4 mirror about the two diagonals. Picture 0
    // shows red, green over blue, white; turned right, its left column becomes the top row, blue
    // then red.
    struct Case
    {
        int transform;
        uint32_t tl, tr, bl, br;
    } cases[] = {
        {0, kRed, kGreen, kBlue, kWhite},  {1, kBlue, kWhite, kRed, kGreen}, {2, kGreen, kRed, kWhite, kBlue},
        {3, kWhite, kBlue, kGreen, kRed},  {4, kWhite, kGreen, kBlue, kRed}, {5, kGreen, kWhite, kRed, kBlue},
        {6, kBlue, kRed, kWhite, kGreen}, {7, kRed, kBlue, kGreen, kWhite},
    };
    for (const Case& c : cases)
    {
        clear(0, 0, 0);
        begin();
        m_graphics->DrawRegion(image.get(), 0, 0, 16, 8, c.transform, 300, 300, 0);
        end();
        // Transforms 4 to 7 exchange the sides, so the far corners and the black probes move with
        // them.
        const bool turned = c.transform >= 4;
        const int w = turned ? 8 : 16;
        const int h = turned ? 16 : 8;
        EXPECT_EQ(at(300, 300), c.tl) << "transform " << c.transform;
        EXPECT_EQ(at(300 + w - 1, 300), c.tr) << "transform " << c.transform;
        EXPECT_EQ(at(300, 300 + h - 1), c.bl) << "transform " << c.transform;
        EXPECT_EQ(at(300 + w - 1, 300 + h - 1), c.br) << "transform " << c.transform;
        // With anchor 0 the turned picture too has its top-left corner at the given point, so the
        // first free column and row follow from the destination's size.
        EXPECT_EQ(at(300 + w, 300), kBlack) << "transform " << c.transform;
        EXPECT_EQ(at(300, 300 + h), kBlack) << "transform " << c.transform;
    }
}

TEST_F(GraphicsGLTest, ClippingKeepsTheVisiblePixelsInPlaceUnderEveryTransform)
{
    const std::unique_ptr<CGLImage> image = gtxImage(content::CGtxWriter::rgba(gradient(16, 8)));
    // Clip rectangles cutting the drawn region from each side in turn (region at 400, 400; at most 16 x 16).
    struct Clip
    {
        int x, y, w, h;
    } clips[] = {{405, 0, 600, 768}, {0, 0, 410, 768}, {0, 403, 1024, 365}, {0, 0, 1024, 409}};
    // For each transform the unclipped drawing serves as the reference, so this test checks just
    // the cutting; whether the transforms themselves are right is the previous test's matter.
    for (int transform = 0; transform < 8; ++transform)
    {
        clear(0, 0, 0);
        begin();
        m_graphics->DrawRegion(image.get(), 0, 0, 16, 8, transform, 400, 400, 0);
        end();
        // The block starts two pixels before the region and ends two after its largest extent, so
        // pixels drawn beside it are caught too.
        const std::vector<uint32_t> whole = block(398, 398, 20, 20);
        for (const Clip& clip : clips)
        {
            clear(0, 0, 0);
            begin();
            m_graphics->SetClip(clip.x, clip.y, clip.w, clip.h);
            m_graphics->DrawRegion(image.get(), 0, 0, 16, 8, transform, 400, 400, 0);
            end();
            const std::vector<uint32_t> cut = block(398, 398, 20, 20);
            for (int row = 0; row < 20; ++row)
                for (int col = 0; col < 20; ++col)
                {
                    const int x = 398 + col;
                    const int y = 398 + row;
                    // A clip includes its left and top edge and excludes the right and bottom one:
                    // with x = 0 and w = 410, column 409 is kept and 410 is black.
                    const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                    const uint32_t expected = inside ? whole[row * 20 + col] : kBlack;
                    // Fatal, so that a shifted picture reports one pixel and not up to 400 for
                    // each clip.
                    ASSERT_EQ(cut[row * 20 + col], expected)
                        << "transform " << transform << " clip " << clip.x << "," << clip.y << " at " << x << ","
                        << y;
                }
        }
    }
}

TEST_F(GraphicsGLTest, DrawingAnImageUntintedLeavesTheColourWhite)
{
    const std::unique_ptr<CGLImage> image = gtxImage(content::CGtxWriter::rgba(quarters(8, 8)));
    begin();
    // This green must have no effect on the image and is lost with it: the untinted drawing sets
    // the colour to white. Whoever fills or draws lines after an image has to set the colour
    // again, as the white rectangle shows.
    m_graphics->m_color = 0xFF00FF00u;
    m_graphics->DrawImage(image.get(), 10, 10, 0);
    EXPECT_EQ(m_graphics->m_color, 0xFFFFFFFFu);
    m_graphics->FillRect(50, 50, 4, 4);
    end();
    EXPECT_EQ(at(51, 51), kWhite);

    // Tinted, the image takes the colour: the white quarter becomes the tint, the red one loses its green.
    clear(0, 0, 0);
    begin();
    // The tint multiplies the channels: white times green is green, at (17, 17) in the white
    // quarter, and red times green is black, at (10, 10).
    m_graphics->m_bTintImages = true;
    m_graphics->m_color = 0xFF00FF00u;
    m_graphics->DrawImage(image.get(), 10, 10, 0);
    m_graphics->m_bTintImages = false;
    end();
    EXPECT_EQ(at(17, 17), kGreen);
    EXPECT_EQ(at(10, 10), kBlack);
}

TEST_F(GraphicsGLTest, ScaleAboutTheCentreKeepsTheClipOnScreen)
{
    begin();
    m_graphics->SetClip(100, 100, 824, 568);
    // Halving about (512, 384) sends x to 256 + x / 2 and y to 192 + y / 2. The clip goes the
    // other way, so its left edge of 100 becomes (100 - 256) * 2 = -312, its top -184 and its
    // width 1648.
    m_graphics->BeginScale(0.5f, 0.5f, 512, 384);
    // The clip widens so that it covers the same screen area in the scaled space.
    EXPECT_EQ(m_graphics->GetClipLeft(), (100 - 256) * 2);
    EXPECT_EQ(m_graphics->GetClipTop(), (100 - 192) * 2);
    EXPECT_EQ(m_graphics->GetClipRight() - m_graphics->GetClipLeft(), 824 * 2);
    m_graphics->m_color = 0xFFFF0000u;
    m_graphics->FillRect(0, 0, 1024, 768);
    // Ends the scale and brings back the clip as it was set, with right edge 100 + 824 = 924 and
    // bottom edge 100 + 568 = 668. It has to precede the checks on the original values.
    m_graphics->EndScale();
    EXPECT_EQ(m_graphics->GetClipLeft(), 100);
    EXPECT_EQ(m_graphics->GetClipTop(), 100);
    EXPECT_EQ(m_graphics->GetClipRight(), 924);
    EXPECT_EQ(m_graphics->GetClipBottom(), 668);
    end();
    // The full-screen rectangle shrank to the middle quarter of the screen.
    expectFilled(256, 192, 512, 384, kRed);
}

TEST_F(GraphicsGLTest, ReflectionDrawsAFadedMirrorUnderTheImage)
{
    const std::unique_ptr<CGLImage> image = gtxImage(content::CGtxWriter::rgba(quarters(8, 8)));
    begin();
    // The flag stays in force until it is cleared, so it is put back right after the one image it
    // is meant for.
    m_graphics->m_bReflection = true;
    m_graphics->DrawImage(image.get(), 100, 100, 0);
    m_graphics->m_bReflection = false;
    end();
    // Four rows under the image: its bottom quarters mirrored, at a quarter of their strength over black.
    const uint32_t nearBlue = at(100, 108);
    // The image fills rows 100 to 107. Row 108 mirrors its last row, so it shows blue on the left
    // and white on the right, and the mirror ends with row 111.
    const uint32_t nearWhite = at(107, 108);
    // A quarter of 255 is about 64; the margin of 2 leaves room for the rounding in the blending.
    EXPECT_NEAR(static_cast<int>(nearBlue & 0xFF), 64, 2);
    EXPECT_EQ(nearBlue >> 8, 0u);
    EXPECT_NEAR(static_cast<int>(nearWhite >> 16), 64, 2);
    EXPECT_EQ(at(100, 112), kBlack);
}

//! Records the segments left after clipping.
class CRecordingGraphics : public CQMLiveGraphicsGL
{
public:
    // DrawLine() ends in this virtual call once a line has been clipped, and a line wholly outside
    // does not reach it. Passing the call on keeps the line visible for the pixel probes.
    void DrawLine_NoClip_NoTranslat(int x0, int y0, int x1, int y1) override
    {
        segments.push_back({x0, y0, x1, y1});
        CQMLiveGraphicsGL::DrawLine_NoClip_NoTranslat(x0, y0, x1, y1);
    }
    // One entry of x0, y0, x1, y1 per call, in drawing order.
    std::vector<std::vector<int>> segments;
};

TEST_F(GraphicsGLTest, LinesAreClipped)
{
    CRecordingGraphics graphics;
    graphics.BeginDraw2D(768, 1024);
    // The clip spans columns 50 to 299 and rows 50 to 449, both ends included, which gives the end
    // points expected below. The fourth line falls one row per column, so it enters at x = 50 with
    // y = 60 + 50 = 110.
    graphics.SetClip(50, 50, 250, 400);
    graphics.m_color = 0xFFFFFFFFu;
    graphics.DrawLine(100, 100, 500, 100); // crosses the right edge
    graphics.DrawLine(400, 200, 500, 220); // wholly outside
    graphics.DrawLine(60, 0, 60, 1000);    // crosses top and bottom
    graphics.DrawLine(0, 60, 100, 160);    // enters through the left edge
    graphics.EndDraw2D();
    const std::vector<std::vector<int>> expected = {
        {100, 100, 299, 100}, {60, 50, 60, 449}, {50, 110, 100, 160}};
    // Four lines give three segments; comparing the whole list also catches a segment recorded for
    // the line outside.
    EXPECT_EQ(graphics.segments, expected);
    EXPECT_EQ(at(200, 100), kWhite);
    EXPECT_EQ(at(300, 100), kBlack);
    EXPECT_EQ(at(60, 300), kWhite);
    EXPECT_EQ(at(60, 451), kBlack);
    EXPECT_EQ(at(450, 210), kBlack);
}

TEST_F(GraphicsGLTest, BatchedDrawingEqualsImmediate)
{
    const std::unique_ptr<CGLImage> a = gtxImage(content::CGtxWriter::rgba(quarters(8, 8)));
    const std::unique_ptr<CGLImage> b = gtxImage(content::CGtxWriter::rgba(gradient(16, 8)));
    // Draws the same picture with or without batches and returns the screen. The mode is chosen
    // before begin() and switched off after end(), so that it does not change with quads still
    // waiting.
    auto scene = [&](bool batch) {
        clear(0, 0, 0);
        m_graphics->EnableBatch(batch);
        begin();
        // 600 quads of one texture: more than one batch holds.
        for (int i = 0; i < 600; ++i)
            m_graphics->DrawImage(a.get(), (i % 60) * 10, (i / 60) * 10, 0);
        // 40 tints of another: more batches than there are.
        m_graphics->m_bTintImages = true;
        // The tint differs in red alone, from 0 to 39 * 6 = 234, and the transforms rotate through
        // all eight. Steps of 20 keep pictures of up to 16 x 16 apart, and x starts at 620, clear
        // of the 600 quads that end at 597.
        for (int i = 0; i < 40; ++i)
        {
            m_graphics->m_color = 0xFF000000u | static_cast<uint32_t>(i * 6) << 16 | 0x80FF;
            m_graphics->DrawRegion(b.get(), 0, 0, 16, 8, i % 8, 620 + (i % 10) * 20, 20 + (i / 10) * 20, 0);
        }
        m_graphics->m_bTintImages = false;
        // Later images cover earlier ones across batches.
        m_graphics->DrawImage(b.get(), 4, 4, 0);
        // This one lies partly on the picture before, which in turn covers some of the first
        // quads. Batches sent in another order than the calls would show in these pixels.
        m_graphics->DrawImage(a.get(), 8, 6, 0);
        end();
        m_graphics->EnableBatch(false);
        return allPixels();
    };
    const std::vector<unsigned char> immediate = scene(false);
    // The counter is cleared after the immediate run, so the limit of 100 applies to the batched
    // one, which draws 600 + 40 + 2 = 642 pictures.
    m_graphics->ResetDrawCalls();
    const std::vector<unsigned char> batched = scene(true);
    EXPECT_LT(m_graphics->GetDrawCalls(), 100);
    // Compared byte for byte without a tolerance: batching may change the number of draw calls,
    // not a single pixel.
    EXPECT_TRUE(immediate == batched);
}

TEST_F(GraphicsGLTest, PaletteMagentaIsTransparentInHardwareAndSoftware)
{
    // Entry 0 magenta (see-through), entry 1 red, entry 0xF8 blue: index bytes equal to halves of magenta stay indices.
    std::vector<uint16_t> colours(256, 0);
    // 0xF81F is magenta in RGB565, full red and blue without green. Its two bytes are 0xF8 and
    // 0x1F, which is why these two entries get colours of their own: a search for magenta among
    // the index bytes would make them vanish.
    colours[0] = 0xF81F;
    colours[1] = content::CGtxWriter::rgb565(0xFFFF0000u);
    colours[0xF8] = content::CGtxWriter::rgb565(0xFF0000FFu);
    colours[0x1F] = content::CGtxWriter::rgb565(0xFFFFFFFFu);
    std::vector<uint8_t> indices(8 * 8, 1);
    // The top three rows use entries 0, 0xF8 and 0x1F, and the other five stay at entry 1, red.
    for (int x = 0; x < 8; ++x)
    {
        indices[x] = 0;
        indices[8 + x] = 0xF8;
        indices[16 + x] = 0x1F;
    }
    // Four bits reach up to index 15, so the small palette takes blue into its last entry. The
    // indices follow: 0xF8 becomes 15, and 0x1F becomes 1, which turns the third row red instead
    // of white.
    std::vector<uint16_t> colours16(colours.begin(), colours.begin() + 16);
    colours16[15] = colours[0xF8];
    std::vector<uint8_t> indices16(indices);
    for (uint8_t& i : indices16)
        i = i == 0xF8 ? 15 : (i == 0x1F ? 1 : i);

    for (bool software : {false, true})
    {
        // Set before the image is made, because the choice between the two ways falls while the
        // picture is loaded.
        CGLImage::ForceSoftwarePalettes(software);
        for (bool eightBit : {true, false})
        {
            const std::unique_ptr<CGLImage> image =
                gtxImage(eightBit ? content::CGtxWriter::palette8(colours, indices, 8, 8)
                                  : content::CGtxWriter::palette4(colours16, indices16, 8, 8));
            ASSERT_FALSE(image->IsNull());
            // The reported format is the record's own in both modes, even where the palette is
            // resolved in software.
            EXPECT_EQ(image->GetFormat(), eightBit ? 0x8B99u : 0x8B94u);
            // A green background tells a see-through pixel from a black one.
            clear(0, 1, 0);
            begin();
            m_graphics->DrawImage(image.get(), 40, 40, 0);
            end();
            const std::string what = std::string(software ? "software " : "paletted ") + (eightBit ? "8" : "4");
            EXPECT_EQ(at(43, 40), kGreen) << what;
            // The palette keeps few bits per channel, so the low three bits may differ between the
            // two ways and are masked off.
            EXPECT_EQ(at(43, 41) & 0xF8F8F8, kBlue & 0xF8F8F8) << what;
            EXPECT_EQ(at(43, 42) & 0xF8F8F8, eightBit ? 0xF8F8F8u : kRed & 0xF8F8F8) << what;
            EXPECT_EQ(at(43, 45) & 0xF8F8F8, kRed & 0xF8F8F8) << what;
        }
    }
}

TEST_F(GraphicsGLTest, RgbByteRecordsAreRepackedAndFlipSwapsRows)
{
    const content::SPixelImage picture = quarters(4, 2);
    const std::unique_ptr<CGLImage> rgb = gtxImage(content::CGtxWriter::rgbPadded(picture));
    // Flipping swaps the rows and leaves the columns: the picture's bottom row, blue then white,
    // comes out on top.
    const std::unique_ptr<CGLImage> flipped = gtxImage(content::CGtxWriter::rgba(picture), true);
    begin();
    m_graphics->DrawImage(rgb.get(), 10, 10, 0);
    m_graphics->DrawImage(flipped.get(), 30, 10, 0);
    end();
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(13, 10), kGreen);
    EXPECT_EQ(at(10, 11), kBlue);
    EXPECT_EQ(at(13, 11), kWhite);
    EXPECT_EQ(at(30, 10), kBlue);
    EXPECT_EQ(at(33, 11), kGreen);
}

TEST_F(GraphicsGLTest, DamagedGtxRecordsGiveEmptyImages)
{
    // Each copy below breaks one thing in a good record: 8 bytes leave the head incomplete, one
    // byte less leaves the pixels short, and the other three alter the format, give a side of 6
    // and a side of 0.
    const std::vector<uint8_t> good = content::CGtxWriter::rgba(quarters(8, 8));
    std::vector<uint8_t> shortHead(good.begin(), good.begin() + 8);
    std::vector<uint8_t> shortData(good.begin(), good.end() - 1);
    std::vector<uint8_t> otherFormat = good;
    otherFormat[0] = 0x01;
    std::vector<uint8_t> notPowerOfTwo = good;
    notPowerOfTwo[4] = 6;
    std::vector<uint8_t> zeroSide = good;
    zeroSide[6] = 0;
    for (const std::vector<uint8_t>* bytes : {&shortHead, &shortData, &otherFormat, &notPowerOfTwo, &zeroSide})
    {
        const std::unique_ptr<CGLImage> image = gtxImage(*bytes);
        EXPECT_TRUE(image->IsNull());
        EXPECT_EQ(image->GetWidth(), 0);
    }
    // The untouched record loads, so the refusals above come from the damage and not from the
    // record as such.
    EXPECT_FALSE(gtxImage(good)->IsNull());
}

// Makes a PNG in memory by way of a temporary file, which is removed after reading. The upper h /
// 2 rows have one colour and the rest the other, so 57 rows split into 28 and 29. On a failed
// write the result is empty, which callers have to check.
std::vector<char> pngBytes(int w, int h, uint32_t top, uint32_t bottom)
{
    platform::SPicture picture;
    picture.width = w;
    picture.height = h;
    // The cast comes first so that the product is worked out in size_t and not in int.
    picture.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const uint32_t c = y < h / 2 ? top : bottom;
            uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
            p[3] = 255;
        }
    const std::string path = ::testing::TempDir() + "online_picture_" + std::to_string(w) + ".png";
    std::string error;
    if (!platform::CPngWriter::write(picture, path, error))
        return {};
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being read as the
    // declaration of a function.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

TEST_F(GraphicsGLTest, PicturesFromPngDrawUprightWithTheVerticalMirror)
{
    std::vector<char> bytes = pngBytes(100, 57, kRed, kBlue);
    ASSERT_FALSE(bytes.empty());
    CGLImage image(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_NE(image.GetTexture(), 0u);
    // The texture is square with the next power of two above the longer side, 128 for 100. The
    // width and height are the texture's, so the picture's own 100 x 57 has to be passed when
    // drawing.
    EXPECT_EQ(image.GetWidth(), 128);
    EXPECT_EQ(image.GetHeight(), 128);
    begin();
    // Transform 1 swaps the rows, and with it the red half comes out on top, on rows 100 to 127.
    // The probe for blue skips row 128, where linear filtering may mix in the neighbour.
    m_graphics->DrawRegion(&image, 0, 0, 100, 57, 1, 200, 100, 0);
    end();
    // The picture is filtered linearly: its colours come through within a step or two.
    auto near = [](uint32_t a, uint32_t b) {
        // Compares channel by channel, since a difference of the whole numbers would weigh red far
        // more than blue.
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 4)
                return false;
        return true;
    };
    EXPECT_TRUE(near(at(200, 100), kRed)) << at(200, 100);
    EXPECT_TRUE(near(at(299, 127), kRed)) << at(299, 127);
    EXPECT_TRUE(near(at(200, 129), kBlue)) << at(200, 129);
    EXPECT_TRUE(near(at(299, 156), kBlue)) << at(299, 156);
    EXPECT_EQ(at(300, 120), kBlack);
    EXPECT_EQ(at(250, 157), kBlack);
}

TEST_F(GraphicsGLTest, PictureSizesAndRefusals)
{
    struct Case
    {
        // The side follows the longer edge: 100 x 40 gives 128 and 1024 x 8 gives 1024. At 1025
        // the picture is refused, and then the name is 0 while both sizes still report 64, so the
        // name is what tells success.
        int w, h;
        int side;
        bool texture;
    } cases[] = {{50, 50, 64, true}, {64, 64, 64, true}, {100, 40, 128, true}, {1024, 8, 1024, true},
                 {1025, 4, 64, false}};
    for (const Case& c : cases)
    {
        std::vector<char> bytes = pngBytes(c.w, c.h, kRed, kGreen);
        ASSERT_FALSE(bytes.empty());
        int width = 0;
        int height = 0;
        const unsigned name = GenTextureFromPNGBuf(bytes.data(), static_cast<int>(bytes.size()), width, height);
        EXPECT_EQ(name != 0, c.texture) << c.w << " x " << c.h;
        EXPECT_EQ(width, c.side) << c.w << " x " << c.h;
        EXPECT_EQ(height, c.side) << c.w << " x " << c.h;
        // A refused picture made no texture, so there is nothing to delete.
        if (name)
            glDeleteTextures(1, &name);
    }
    // The 14 bytes include the terminating zero. Unlike a damaged GTX record, which gives width 0,
    // a refused picture buffer gives 64, so the width is no sign of a loaded image here.
    char junk[] = "not a picture";
    CGLImage image(junk, sizeof(junk));
    EXPECT_EQ(image.GetTexture(), 0u);
    EXPECT_EQ(image.GetWidth(), 64);
}

TEST_F(GraphicsGLTest, TheHostsStateComesBackAfterTheClientDrew)
{
    // The host's state as a renderer with shadows left it.
    GLuint hostTexture = 0;
    // These values differ from what the client's two-dimensional drawing needs, and each is read
    // back at the end. They must be in place before capture(), which records the state of that
    // moment.
    glGenTextures(1, &hostTexture);
    glBindTexture(GL_TEXTURE_2D, hostTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    platform::CGLStateSnapshot snapshot;
    snapshot.capture();

    const std::unique_ptr<CGLImage> image = gtxImage(content::CGtxWriter::rgba(quarters(8, 8)));
    // Init() sets the GL state the client draws with. The renderer object is a temporary, so what
    // counts here is its effect on the context.
    CQMLiveGlRenderer().Init();
    begin();
    m_graphics->DrawImage(image.get(), 10, 10, 0);
    m_graphics->m_color = 0xFF00FF00u;
    m_graphics->FillRect(40, 40, 10, 10);
    end();

    // Read before restore(): if the host's texture were still bound, the comparison after it would
    // hold without anything having been restored.
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    ASSERT_NE(static_cast<GLuint>(texture), hostTexture); // the client did change it
    snapshot.restore();
    GLint mode = 0, src = 0, dst = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(static_cast<GLuint>(texture), hostTexture);
    EXPECT_EQ(mode, GL_REPLACE);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    glDeleteTextures(1, &hostTexture);
}

} // namespace
