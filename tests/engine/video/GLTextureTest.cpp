// GL textures drawn headless and probed: "BTEX" files of every pixel type (PVRTC decoded in software), images in
// BGRA and A1R5G5B5 layouts, power-of-two rounding, lock and unlock, render targets, and refused files.
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/GLDriverFixture.h"

#include "engine/io/CMemoryReadFile.h"
#include "engine/video/COpenGLESTexture.h"
#include "tools/content/CBtexWriter.h"
#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoBundle.h"

#include <cstring>
#include <functional>
#include <vector>

namespace
{

using namespace gltest;
using content::CBtexWriter;
using content::SBtexOptions;
using content::SPixelImage;

//! Four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right (0xAARRGGBB).
SPixelImage quadrants(uint32_t w, uint32_t h, uint32_t alpha = 0xFF)
{
    SPixelImage image(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
        {
            // Halves are split by integer division: in a 4 x 2 image columns 2 and 3 are right and
            // row 1 is bottom, so a quadrant is 2 x 1 texels.
            const bool right = x >= w / 2, bottom = y >= h / 2;
            const uint32_t rgb = !bottom ? (right ? 0x00FF00u : 0xFF0000u) : (right ? 0xFFFFFFu : 0x0000FFu);
            image.at(x, y) = (alpha << 24) | rgb;
        }
    return image;
}

// Adds loading, full-screen drawing and quadrant probes to the GL fixture. The usual path is
// writeAndLoad or addTexture, then drawFull, then expectQuadrants, which reads back the
// framebuffer that drawFull left behind.
class GLTexture : public GLDriverFixture
{
protected:
    //! A texture from "BTEX" bytes through the driver's cache, or null.
    video::ITexture* loadBtex(const std::vector<uint8_t>& bytes, const char* name)
    {
        io::IReadFile* file = new io::CMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), name, false);
        video::ITexture* texture = m_driver->getTexture(file);
        // Gives up this function's own reference to the file. The texture is returned without a
        // drop because the driver's cache holds it, and callers don't drop it either.
        file->drop();
        return texture;
    }

    // Encodes image in memory and loads the result. Different contents need different names, or a
    // cache lookup by name could answer with an earlier texture.
    video::ITexture* writeAndLoad(const SPixelImage& image, const SBtexOptions& options, const char* name)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // can't be used in a function that returns a pointer. A failed write is recorded and the
        // load is still tried.
        EXPECT_TRUE(CBtexWriter::write(image, options, bytes, &error)) << error;
        return loadBtex(bytes, name);
    }

    //! Draws texture over the whole framebuffer with nearest sampling.
    void drawFull(video::ITexture* texture)
    {
        // Nearest sampling keeps neighbouring texels from mixing, so a probe sees one texel's
        // colour even in a 4 x 2 texture. The filters stay set on the texture after the draw.
        texture->setMinFilter(video::ETF_NEAREST);
        texture->setMagFilter(video::ETF_NEAREST);
        // The grey 40, 40, 40 lies outside the tolerance of the colours the tests expect, so a
        // quad that was never drawn can't pass for a right one.
        beginFrame(video::SColor(255, 40, 40, 40));
        m_driver->setMaterial(flatMaterial(video::EMT_SOLID, texture));
        // White vertices leave the texture's colours unchanged when the two are multiplied.
        // makeQuad gives the top edge v = 0, so the image's first row lands at the top of the
        // framebuffer.
        drawQuad(m_driver, makeQuad(-1, -1, 1, 1, video::SColor(255, 255, 255, 255)));
        m_driver->endScene();
    }

    //! The centres of the four quadrants: top-left, top-right, bottom-left, bottom-right.
    SPixel quadrant(int i) const
    {
        // Bit 0 of i picks the right half and bit 1 the bottom half. With 96 x 128 pixels, i = 2
        // gives column 24 and row 96, the bottom-left centre.
        return pixel((i & 1) ? Width * 3 / 4 : Width / 4, (i & 2) ? Height * 3 / 4 : Height / 4);
    }

    // Rows of expected follow the order of quadrant(). Alpha is not compared, since near() looks
    // at red, green and blue.
    void expectQuadrants(const int expected[4][3], int tolerance, const std::string& what) const
    {
        for (int i = 0; i < 4; ++i)
        {
            const SPixel p = quadrant(i);
            EXPECT_TRUE(near(p, expected[i][0], expected[i][1], expected[i][2], tolerance))
                << what << " quadrant " << i << ": " << describe(p);
        }
    }
};

TEST_F(GLTexture, EveryRawBtexPixelTypeDrawsItsColours)
{
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // Intensity types show the green channel as grey.
    const int grey[4][3] = {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}};
    // The format is what getColorFormat() must report, not the bit order in the file: both 1555
    // and 5551 come back as A1R5G5B5, while 4444 and the intensity types report ECF_UNKNOWN.
    const struct
    {
        content::EBtexPixelType type;
        bool intensity;
        video::ECOLOR_FORMAT format;
    } cases[] = {
        {content::EBPT_ARGB_1555, false, video::ECF_A1R5G5B5}, {content::EBPT_RGBA_4444, false, video::ECF_UNKNOWN},
        {content::EBPT_RGBA_5551, false, video::ECF_A1R5G5B5}, {content::EBPT_RGBA_8888, false, video::ECF_A8R8G8B8},
        {content::EBPT_RGB_565, false, video::ECF_R5G6B5},     {content::EBPT_RGB_888, false, video::ECF_R8G8B8},
        {content::EBPT_I_8, true, video::ECF_UNKNOWN},         {content::EBPT_AI_88, true, video::ECF_UNKNOWN}};
    for (const auto& c : cases)
    {
        SBtexOptions options;
        options.PixelType = c.type;
        const std::string name = "raw" + std::to_string(c.type) + ".btex";
        // Unequal sides would show up a swap of width and height, and both are powers of two, so
        // getSize() must equal the original size.
        video::ITexture* texture = writeAndLoad(quadrants(4, 2), options, name.c_str());
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->getOriginalSize(), core::dimension2d<s32>(4, 2));
        EXPECT_EQ(texture->getSize(), core::dimension2d<s32>(4, 2));
        EXPECT_EQ(texture->getColorFormat(), c.format) << name;
        EXPECT_EQ(texture->getDriverType(), video::EDT_OGLES1_TEXTURES);
        drawFull(texture);
        // Channels here are either 0 or full, and both ends survive 4, 5 or 6 bits exactly (31 of
        // 31 is 255 again), so a tolerance of 3 is enough.
        expectQuadrants(c.intensity ? grey : colours, 3, name);
    }
}

TEST_F(GLTexture, PvrtcLevelsAreDecodedWhenGLCannotSampleThem)
{
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (content::EBtexPixelType type : {content::EBPT_PVRTC_2, content::EBPT_PVRTC_4})
        for (bool alpha : {false, true})
        {
            SBtexOptions options;
            options.PixelType = type;
            options.Alpha = alpha;
            // Stores 64 x 64, 32 x 32 and 16 x 16, so the levels after the first have to be found
            // and decoded too.
            options.ExtraLevels = 2;
            const std::string name = "pvrtc" + std::to_string(type) + (alpha ? "a" : "") + ".btex";
            video::ITexture* texture = writeAndLoad(quadrants(64, 64), options, name.c_str());
            ASSERT_NE(texture, nullptr) << name;
            // The texture keeps reporting what the file held.
            EXPECT_EQ(texture->getColorFormat(), video::ECF_UNKNOWN);
            // The internal format must stay the compressed one that matches the file's type and
            // alpha flag, even where the texels given to GL were decoded first.
            const GLenum expected =
                type == content::EBPT_PVRTC_2
                    ? (alpha ? GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG)
                    : (alpha ? GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG);
            EXPECT_EQ(static_cast<video::CCommonGLTexture*>(texture)->getInternalFormat(), expected) << name;
            // The probe at column 24 of 96 falls on texel 16 of 64, which is 16 texels from both
            // the middle border and the outer edge. That is two blocks even at 2 bpp, where a
            // block is 8 texels wide.
            drawFull(texture);
            // Quadrant centres lie far from the borders, where blocks of other colours blend in.
            expectQuadrants(colours, 8, name);
        }
}

TEST_F(GLTexture, BtexLevelSizesFollowTheBlockMinimum)
{
    // PVRTC 4 bpp 8 x 8 with three more levels: every level is 2 x 2 blocks of 8 bytes, 128 bytes in all.
    SBtexOptions options;
    // Without the minimum of 2 x 2 blocks the levels 8, 4, 2 and 1 would take 32 + 8 + 8 + 8 = 56
    // bytes; with it each takes 32.
    options.PixelType = content::EBPT_PVRTC_4;
    options.ExtraLevels = 3;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CBtexWriter::write(quadrants(8, 8), options, bytes));
    // The 60 bytes are what stands ahead of the level data.
    EXPECT_EQ(bytes.size(), 60u + 128u);
    EXPECT_NE(loadBtex(bytes, "small.btex"), nullptr);
    // RGB 5-6-5 4 x 2: 16 bytes, and no mip-map filtering even with mip maps on.
    m_driver->setOption(video::EDO_TEXTURE_MIP_MAPS, true);
    options.PixelType = content::EBPT_RGB_565;
    options.ExtraLevels = 0;
    ASSERT_TRUE(CBtexWriter::write(quadrants(4, 2), options, bytes));
    // 4 x 2 texels of two bytes are 16. The total also shows that write() replaces what bytes held
    // from the PVRTC file instead of appending to it.
    EXPECT_EQ(bytes.size(), 60u + 16u);
    video::ITexture* texture = loadBtex(bytes, "flat.btex");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->hasMipMaps());
    // A file with one level must not get a mip-map filter, because GL treats a texture with
    // missing levels as incomplete under such a filter.
    EXPECT_EQ(texture->getMinFilter(), video::ETF_LINEAR);
    // With levels stored, the texture is mip-mapped and filters between texels of the nearest level.
    options.ExtraLevels = 2;
    // Two extra levels lead from 4 x 4 through 2 x 2 to 1 x 1, the full chain GL needs for
    // mip-mapped filtering.
    ASSERT_TRUE(CBtexWriter::write(quadrants(4, 4), options, bytes));
    texture = loadBtex(bytes, "mipped.btex");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->hasMipMaps());
    EXPECT_EQ(texture->getMinFilter(), video::ETF_LINEAR_MIPMAP_NEAREST);
}

TEST_F(GLTexture, BadBtexFilesGiveNoTexture)
{
    SBtexOptions options;
    options.PixelType = content::EBPT_RGBA_8888;
    options.ExtraLevels = 1;
    std::vector<uint8_t> good;
    ASSERT_TRUE(CBtexWriter::write(quadrants(4, 4), options, good));
    // Overwrites four bytes, lowest first, as the header stores its numbers: 44 becomes 2C 00 00
    // 00.
    const auto set32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // The good file has 140 bytes: 60 of header, 64 for 4 x 4 and 16 for 2 x 2 at four bytes a
    // texel. So size - 61 is 79, one less than the 80 bytes of data, and size - 59 is 81. Two
    // extra levels would need 84 bytes, and a count of 0xFFFFFFFF wraps to 0 when one is added in
    // 32 bits.
    const struct
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"kind", [](std::vector<uint8_t>& b) { b[6] = 'x'; }},
        {"header size", [&](std::vector<uint8_t>& b) { set32(b, 8, 44); }},
        {"identifier", [](std::vector<uint8_t>& b) { b[52] = 'X'; }},
        {"data size one less", [&](std::vector<uint8_t>& b) { set32(b, 28, static_cast<uint32_t>(b.size() - 61)); }},
        {"data size one more", [&](std::vector<uint8_t>& b) { set32(b, 28, static_cast<uint32_t>(b.size() - 59)); }},
        {"pixel type 0x14", [&](std::vector<uint8_t>& b) { set32(b, 24, 0x14); }},
        {"levels past the data", [&](std::vector<uint8_t>& b) { set32(b, 20, 2); }},
        {"level count far past the data", [&](std::vector<uint8_t>& b) { set32(b, 20, 0xFFFFFFFFu); }},
        {"bits per pixel lie", [&](std::vector<uint8_t>& b) { set32(b, 32, 8); }},
        {"size past the data", [&](std::vector<uint8_t>& b) { set32(b, 16, 4000); }},
        {"zero width", [&](std::vector<uint8_t>& b) { set32(b, 16, 0); }},
        {"truncated header", [](std::vector<uint8_t>& b) { b.resize(40); }},
        {"magic only", [](std::vector<uint8_t>& b) { b.resize(4); }},
    };
    for (const auto& c : cases)
    {
        // Each case spoils a new copy, so that a refusal has a single cause.
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        // Must be in place before the load to catch its message, and is made anew for each case so
        // that an earlier case's message can't count for this one.
        test::CScopedCaptureLogger logger;
        const std::string name = std::string("bad-") + c.what;
        EXPECT_EQ(loadBtex(bytes, name.c_str()), nullptr) << c.what;
        bool logged = false;
        // Other messages may come along with it; one entry with exactly this text is enough.
        for (const auto& e : logger.get().entries)
            logged = logged || e.text == "Could not load texture";
        EXPECT_TRUE(logged) << c.what;
    }
    // The unspoiled bytes still load, which ties the refusals above to the changed bytes and shows
    // that the driver carries on after them.
    EXPECT_NE(loadBtex(good, "good.btex"), nullptr);
}

TEST_F(GLTexture, ImageColoursComeOutRightInEveryLayout)
{
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // Each case gives the source image's format, the creation options and the format the texture
    // must end up with. The options can narrow the format, widen it or take its alpha away.
    const struct
    {
        video::ECOLOR_FORMAT image;
        u32 options;
        video::ECOLOR_FORMAT texture;
    } cases[] = {{video::ECF_A8R8G8B8, 0, video::ECF_A8R8G8B8},
                 {video::ECF_A8R8G8B8, video::EDO_TEXTURE_16_BIT, video::ECF_A1R5G5B5},
                 {video::ECF_A1R5G5B5, 0, video::ECF_A1R5G5B5},
                 {video::ECF_R8G8B8, 0, video::ECF_A8R8G8B8},
                 {video::ECF_R5G6B5, video::EDO_TEXTURE_32_BIT, video::ECF_A8R8G8B8},
                 {video::ECF_A8R8G8B8, video::EDO_TEXTURE_16_BIT | video::EDO_TEXTURE_NO_ALPHA, video::ECF_R5G6B5},
                 {video::ECF_A8R8G8B8, video::EDO_TEXTURE_NO_ALPHA, video::ECF_R8G8B8}};
    int n = 0;
    for (const auto& c : cases)
    {
        // The cases share one driver, so the low eight option bits are cleared first. Otherwise
        // the 16-bit option of the second case would still be set for the fourth, which expects 32
        // bits.
        m_driver->setOption(0xFF, false);
        m_driver->setOption(c.options, true);
        video::IImage* image = m_driver->createImage(c.image, core::dimension2d<s32>(4, 4));
        const SPixelImage q = quadrants(4, 4);
        for (s32 y = 0; y < 4; ++y)
            for (s32 x = 0; x < 4; ++x)
            {
                const uint32_t p = q.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                // Takes 0xAARRGGBB apart into SColor's order of alpha, red, green, blue:
                // 0xFFFF0000 becomes 255, 255, 0, 0.
                image->setPixel(x, y, video::SColor(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            }
        const std::string name = "image" + std::to_string(n++);
        video::ITexture* texture = m_driver->addTexture(name.c_str(), image);
        // Dropped before the draw, so the texture has to do without the caller's reference to the
        // image.
        image->drop();
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->getColorFormat(), c.texture) << name;
        drawFull(texture);
        expectQuadrants(colours, 3, name);
    }
}

TEST_F(GLTexture, SidesRoundUpToPowersOfTwoWithoutNpotSupport)
{
    // Makes the driver behave as if GL lacked the feature, so the rounding is tested on contexts
    // that do have it.
    m_driver->disableFeature(video::EVDF_TEXTURE_NPOT, true);
    video::ITexture* texture =
        makeTexture("odd", 100, 60,
                    [](s32 x, s32) { return x < 50 ? video::SColor(255, 255, 0, 0) : video::SColor(255, 0, 0, 255); });
    ASSERT_NE(texture, nullptr);
    // Each side goes up to the next power of two, 100 to 128 and 60 to 64, while getOriginalSize()
    // keeps the image's own sides.
    EXPECT_EQ(texture->getSize(), core::dimension2d<s32>(128, 64));
    EXPECT_EQ(texture->getOriginalSize(), core::dimension2d<s32>(100, 60));
    // The picture is scaled over the whole texture, so it still fills the quad.
    drawFull(texture);
    // Red ends at half the width, column 48 of 96, so columns 24 and 72 lie well inside their
    // colours.
    EXPECT_TRUE(near(pixel(Width / 4, Height / 2), 255, 0, 0)) << describe(pixel(Width / 4, Height / 2));
    EXPECT_TRUE(near(pixel(Width * 3 / 4, Height / 2), 0, 0, 255)) << describe(pixel(Width * 3 / 4, Height / 2));

    m_driver->disableFeature(video::EVDF_TEXTURE_NPOT, false);
    // Lifting the ban brings the feature back where the context has it, so the exact size is
    // checked under that condition.
    if (m_driver->queryFeature(video::EVDF_TEXTURE_NPOT))
    {
        video::ITexture* npot = makeTexture("npot", 100, 60, [](s32, s32) { return video::SColor(255, 1, 2, 3); });
        ASSERT_NE(npot, nullptr);
        EXPECT_EQ(npot->getSize(), core::dimension2d<s32>(100, 60));
    }
}

TEST_F(GLTexture, OnlyAWritingLockIsSentBack)
{
    // A lambda must capture nothing to become a plain GL function pointer, so the counter and the
    // original table are static. The counter is set to 0 again because statics outlive one run of
    // the test.
    static int subImages = 0;
    subImages = 0;
    video::SGLFunctions saved = video::glFunctions();
    static video::SGLFunctions original;
    original = saved;
    video::glFunctions().TexSubImage2D =
        [](GLenum t, GLint l, GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum ty, const GLvoid* p)
    {
        ++subImages;
        original.TexSubImage2D(t, l, x, y, w, h, f, ty, p);
    };
    video::ITexture* texture = makeTexture("locked", 4, 4, [](s32, s32) { return video::SColor(255, 0, 0, 0); });
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->lock(true), nullptr);
    texture->unlock();
    // The hook was in place before the texture was made, so 0 means that neither its creation nor
    // the read-only lock went through TexSubImage2D.
    EXPECT_EQ(subImages, 0);

    // A writing lock: the whole level becomes yellow.
    u32* pixels = static_cast<u32*>(texture->lock(false));
    ASSERT_NE(pixels, nullptr);
    // Four texels of four bytes make 16, so rows follow one another without padding and the loop
    // below can run through all 16 texels with one index.
    EXPECT_EQ(texture->getPitch(), 16u);
    for (int i = 0; i < 16; ++i)
        pixels[i] = 0xFFFFFF00u; // A8R8G8B8: opaque yellow
    texture->unlock();
    EXPECT_EQ(subImages, 1);
    video::glFunctions() = saved;
    drawFull(texture);
    EXPECT_TRUE(near(pixel(Width / 2, Height / 2), 255, 255, 0)) << describe(pixel(Width / 2, Height / 2));
}

TEST_F(GLTexture, RenderTargetsTakeWhatWasDrawnWithoutAnFboError)
{
    // Set up before the target is created, since that is when an incomplete framebuffer object
    // would be logged.
    test::CScopedCaptureLogger logger;
    video::ITexture* target = m_driver->addRenderTargetTexture(core::dimension2d<s32>(32, 32), "target");
    ASSERT_NE(target, nullptr);
    for (const auto& e : logger.get().entries)
        EXPECT_NE(e.text, "FBO error");
    EXPECT_TRUE(target->isRenderTarget());
    EXPECT_EQ(target->getSize(), core::dimension2d<s32>(32, 32));

    beginFrame();
    ASSERT_TRUE(m_driver->setRenderTarget(target, 0));
    m_driver->setMaterial(flatMaterial(video::EMT_SOLID));
    // The two quads meet at x = 0 and cover the whole target, so its contents before the draw
    // don't matter.
    drawQuad(m_driver, makeQuad(-1, -1, 0, 1, video::SColor(255, 0, 255, 0)));
    drawQuad(m_driver, makeQuad(0, -1, 1, 1, video::SColor(255, 255, 0, 255)));
    // Drawing must leave the target before drawFull() samples it, as GL leaves reading from the
    // texture being drawn to undefined. It must also lead back to the fixture's framebuffer, which
    // pixel() reads.
    ASSERT_TRUE(m_driver->setRenderTarget(nullptr, 0));
    m_driver->endScene();
    drawFull(target);
    // Both colours run the full height, so these probes tell left from right but not which way up
    // the target is stored.
    EXPECT_TRUE(near(pixel(Width / 4, Height / 2), 0, 255, 0)) << describe(pixel(Width / 4, Height / 2));
    EXPECT_TRUE(near(pixel(Width * 3 / 4, Height / 2), 255, 0, 255)) << describe(pixel(Width * 3 / 4, Height / 2));
}

TEST_F(GLTexture, DemoBundleTexturesDrawInTheirColours)
{
    // Each texture with a texel (as a fraction of its side) and the colour the bundle painted there.
    const struct
    {
        const char* archive;
        const char* name;
        float u, v;
        int r, g, b;
    } cases[] = {{"data.bar", "Stage/Stage0/grass.btex", 0.0625f, 0.0625f, 0x28, 0x6E, 0x1E},
                 {"data.bar", "Stage/Stage0/grass.btex", 0.1875f, 0.0625f, 0x3C, 0x96, 0x28},
                 {"data.bar", "Stage/Stage0/planks.btex", 0.5f, 0.125f, 0x78, 0x4A, 0x1E},
                 {"data.bar", "Stage/Stage0/planks.btex", 0.5f, 0.375f, 0xA0, 0x64, 0x2A},
                 {"sfx.bar", "Effect/glow.btex", 0.5f, 0.5f, 0xFF, 0xFF, 0xFF}, // 0xF0 in 4 bits is 0xFF
                 {"sprite.bar", "Sprite/coin.btex", 0.5f, 0.5f, 0xF0, 0xC0, 0x20}};
    for (const auto& c : cases)
    {
        // Kept in a local because entry points into it and is used until the end of the pass.
        const std::vector<content::CDemoBundle::SEntry> entries = testsupport::demoBundleEntries(c.archive);
        const content::CDemoBundle::SEntry* entry = nullptr;
        for (const auto& e : entries)
            entry = e.Name == c.name ? &e : entry;
        ASSERT_NE(entry, nullptr) << c.name;
        video::ITexture* texture = loadBtex(entry->Data, c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        drawFull(texture);
        // The quad fills the framebuffer, so a fraction of the texture's side is the same fraction
        // of the screen: 0.1875 and 0.0625 give column 18 and row 8.
        const SPixel p = pixel(static_cast<int>(c.u * Width), static_cast<int>(c.v * Height));
        EXPECT_TRUE(near(p, c.r, c.g, c.b, 10)) << c.name << " at " << c.u << "," << c.v << ": " << describe(p);
    }
}

} // namespace
