// The dust, spark, trail and glow textures the effects draw, read from the built files through the engine's image
// loaders: each is a soft shape whose alpha falls smoothly from its body to 0 on every edge, never a filled square.
#include <gtest/gtest.h>

#include "engine/IrrlichtDevice.h"
#include "engine/irrlicht.h"
#include "engine/video/IImage.h"
#include "engine/video/IVideoDriver.h"
#include "tests/game/level/ArchiveMount.h"

#include "tools/content/CDemoEffects.h"
#include "tools/content/CZipWriter.h"

#include <algorithm>
#include <cstdlib>

namespace
{

class CSfxSoftTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pDevice = irr::createDevice(irr::video::EDT_NULL);
        ASSERT_NE(m_pDevice, nullptr);
        content::CZipWriter zip(true);
        for (const auto& f : content::CDemoEffects::getFiles())
            ASSERT_TRUE(zip.addEntry(f.first, f.second, content::EZM_STORED)) << f.first;
        MountArchive(m_pDevice->getFileSystem(), m_Archives, zip);
    }
    void TearDown() override
    {
        if (m_pDevice)
            m_pDevice->drop();
    }
    irr::IrrlichtDevice* m_pDevice = nullptr;
    std::vector<std::vector<uint8_t>> m_Archives;
};

} // namespace

TEST_F(CSfxSoftTextureTest, ParticleAndTrailTexturesFadeToNothingAtTheirEdges)
{
    // Dust puffs, water, sparks, flares (bitmaps), the fire tail, the shock ring and both trails.
    for (const char* name :
         {"sfx/particle_footsmoke_1.tga", "sfx/particle_footsmoke_2.tga", "sfx/particle_footsmoke_3.tga",
          "sfx/particle_water.tga", "sfx/particle_hitchip_1.tga", "sfx/particle_hitchip_2.tga",
          "sfx/particle_hitchip_3.tga", "sfx/flare1.bmp", "sfx/flare2.bmp", "sfx/particle_firetail.tga",
          "sfx/particle_light.tga", "sfx/corla_effect_2.tga", "sfx/water_trace.tga", "sfx/yellow_trace.tga"})
    {
        SCOPED_TRACE(name);
        irr::video::IImage* image = m_pDevice->getVideoDriver()->createImageFromFile(name);
        ASSERT_NE(image, nullptr);
        const int w = image->getDimension().Width, h = image->getDimension().Height;
        ASSERT_GE(w, 16);
        ASSERT_GE(h, 16);
        // Every texel of the outermost ring is clear.
        int edgeMost = 0;
        for (int i = 0; i < w; ++i)
            edgeMost = std::max({edgeMost, static_cast<int>(image->getPixel(i, 0).getAlpha()),
                                 static_cast<int>(image->getPixel(i, h - 1).getAlpha())});
        for (int j = 0; j < h; ++j)
            edgeMost = std::max({edgeMost, static_cast<int>(image->getPixel(0, j).getAlpha()),
                                 static_cast<int>(image->getPixel(w - 1, j).getAlpha())});
        EXPECT_EQ(edgeMost, 0);
        // The body shows strongly somewhere.
        int most = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                most = std::max(most, static_cast<int>(image->getPixel(i, j).getAlpha()));
        EXPECT_GT(most, 200);
        // Soft: from the strongest texel of the middle row out to its edge the alpha never jumps by more than a
        // quarter of its range between neighbours, and it passes through half strength on the way.
        const int row = h / 2;
        int peak = 0;
        for (int i = 0; i < w; ++i)
            if (image->getPixel(i, row).getAlpha() > image->getPixel(peak, row).getAlpha())
                peak = i;
        bool half = false;
        const int top = static_cast<int>(image->getPixel(peak, row).getAlpha());
        for (int i = peak; i > 0; --i)
        {
            const int a = static_cast<int>(image->getPixel(i, row).getAlpha());
            const int b = static_cast<int>(image->getPixel(i - 1, row).getAlpha());
            EXPECT_LE(std::abs(a - b), 64) << "at " << i;
            half = half || (b > top / 4 && b < top * 3 / 4);
        }
        EXPECT_TRUE(half);
        image->drop();
    }
}
