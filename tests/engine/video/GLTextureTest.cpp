// GL textures drawn headless and probed: "BTEX" files of every pixel type (PVRTC decoded in software), images in
// BGRA and A1R5G5B5 layouts, power-of-two rounding, lock and unlock, render targets, and refused files.
#include "tests/engine/os/CCaptureLogger.h"
#include "tests/engine/video/GLDriverFixture.h"

#include "engine/io/CMemoryReadFile.h"
#include "engine/video/COpenGLESTexture.h"
#include "tools/content/CBtexWriter.h"

#include <cstring>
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
            const bool right = x >= w / 2, bottom = y >= h / 2;
            const uint32_t rgb = !bottom ? (right ? 0x00FF00u : 0xFF0000u) : (right ? 0xFFFFFFu : 0x0000FFu);
            image.at(x, y) = (alpha << 24) | rgb;
        }
    return image;
}

class GLTexture : public GLDriverFixture
{
protected:
    //! A texture from "BTEX" bytes through the driver's cache, or null.
    video::ITexture* loadBtex(const std::vector<uint8_t>& bytes, const char* name)
    {
        io::IReadFile* file = new io::CMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), name, false);
        video::ITexture* texture = m_driver->getTexture(file);
        file->drop();
        return texture;
    }

    video::ITexture* writeAndLoad(const SPixelImage& image, const SBtexOptions& options, const char* name)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(CBtexWriter::write(image, options, bytes, &error)) << error;
        return loadBtex(bytes, name);
    }

    //! Draws texture over the whole framebuffer with nearest sampling.
    void drawFull(video::ITexture* texture)
    {
        texture->setMinFilter(video::ETF_NEAREST);
        texture->setMagFilter(video::ETF_NEAREST);
        beginFrame(video::SColor(255, 40, 40, 40));
        m_driver->setMaterial(flatMaterial(video::EMT_SOLID, texture));
        drawQuad(m_driver, makeQuad(-1, -1, 1, 1, video::SColor(255, 255, 255, 255)));
        m_driver->endScene();
    }

    //! The centres of the four quadrants: top-left, top-right, bottom-left, bottom-right.
    SPixel quadrant(int i) const
    {
        return pixel((i & 1) ? Width * 3 / 4 : Width / 4, (i & 2) ? Height * 3 / 4 : Height / 4);
    }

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
        video::ITexture* texture = writeAndLoad(quadrants(4, 2), options, name.c_str());
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->getOriginalSize(), core::dimension2d<s32>(4, 2));
        EXPECT_EQ(texture->getSize(), core::dimension2d<s32>(4, 2));
        EXPECT_EQ(texture->getColorFormat(), c.format) << name;
        EXPECT_EQ(texture->getDriverType(), video::EDT_OGLES1_TEXTURES);
        drawFull(texture);
        expectQuadrants(c.intensity ? grey : colours, 3, name);
    }
}

} // namespace
