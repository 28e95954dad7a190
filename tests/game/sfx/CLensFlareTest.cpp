// The lens flare's spots: where they sit along the flare line, how they fade as the sun leaves the screen, and the
// modules they paint from the halo bank.
#include "game/sfx/CLensFlare.h"

#include <gtest/gtest.h>

#include "game/sprite/ASprite.h"
#include "tools/content/CBspriteWriter.h"

#include <vector>

namespace
{

//! A bank of five one-module frames that records what it is asked to paint instead of drawing.
class CRecordingBank : public ASprite
{
public:
    struct SPaint
    {
        int module, x, y, scaleX, alpha;
    };

    CRecordingBank() : ASprite(-1, false, false)
    {
        content::SBspriteBank bank;
        for (int i = 0; i < 5; ++i)
        {
            content::SBspriteModule module;
            module.Width = 4;
            module.Height = 4;
            bank.Modules.push_back(module);
            content::SBspriteFModule fm;
            fm.Index = static_cast<uint16_t>(i);
            bank.FModules.push_back(fm);
            content::SBspriteFrame frame;
            frame.ModuleCount = 1;
            frame.FirstModule = static_cast<uint16_t>(i);
            bank.Frames.push_back(frame);
        }
        const std::vector<uint8_t> bytes = content::CBspriteWriter::write(bank);
        loaded = Load(bytes.data(), static_cast<long>(bytes.size()));
    }

    void PaintModule(int module, float x, float y, int, int, int scaleX, int, int alpha, EXT_DRAW_INFO*) override
    {
        // This bank does not scale: its positions are whole layout units.
        paints.push_back({module, static_cast<int>(x), static_cast<int>(y), scaleX, alpha});
    }

    bool loaded = false;
    std::vector<SPaint> paints;
};

TEST(LensFlareTest, SpotsLieAlongTheLineThroughTheCentre)
{
    CLensFlare flare(nullptr);
    flare.Load(nullptr);
    struct SCase
    {
        int sunX, sunY;
        int spot, x, y;
    };
    const SCase cases[] = {
        {100, 100, 0, 85, 89},   // vx 329, vy 227; factor 1.3
        {100, 100, 7, 775, 565}, // factor -0.8
        {512, 384, 0, 512, 384}, // the sun in the centre: every spot there
        {512, 384, 7, 512, 384},
    };
    for (const SCase& c : cases)
    {
        flare.Render(c.sunX, c.sunY, 1024, 768, false);
        EXPECT_EQ(flare.GetSpot(c.spot).m_nX, c.x) << c.sunX << "," << c.sunY << " spot " << c.spot;
        EXPECT_EQ(flare.GetSpot(c.spot).m_nY, c.y) << c.sunX << "," << c.sunY << " spot " << c.spot;
    }
}

TEST(LensFlareTest, FadeFollowsTheDistanceOutsideTheScreen)
{
    CLensFlare flare(nullptr);
    flare.Load(nullptr);
    struct SCase
    {
        int sunX, sunY;
        bool hidden;
        int alpha;
    };
    const SCase cases[] = {{100, 100, false, 255},
                           {-1500, 100, false, 127},
                           {100, 768 + 3000, false, 0},
                           {5000, 100, false, 0},
                           {100, 100, true, 0}};
    for (const SCase& c : cases)
    {
        flare.Render(c.sunX, c.sunY, 1024, 768, c.hidden);
        for (int i = 0; i < CLensFlare::SPOT_COUNT; ++i)
            EXPECT_EQ(flare.GetSpot(i).m_nAlpha, c.alpha) << c.sunX << "," << c.sunY << " spot " << i;
    }
}

TEST(LensFlareTest, EachSpotPaintsItsHaloFrameAtItsPlace)
{
    CRecordingBank* bank = new CRecordingBank();
    ASSERT_TRUE(bank->loaded);
    CLensFlare flare(nullptr);
    flare.Load(bank);
    flare.Render(100, 100, 1024, 768, false);
    ASSERT_EQ(bank->paints.size(), 8u);
    const int modules[8] = {0, 2, 1, 2, 3, 2, 2, 4};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(bank->paints[i].module, modules[i]) << i;
        EXPECT_EQ(bank->paints[i].x, flare.GetSpot(i).m_nX) << i;
        EXPECT_EQ(bank->paints[i].y, flare.GetSpot(i).m_nY) << i;
        EXPECT_EQ(bank->paints[i].scaleX, 100) << i;
        EXPECT_EQ(bank->paints[i].alpha, 255) << i;
    }
    bank->drop();
}

} // namespace
