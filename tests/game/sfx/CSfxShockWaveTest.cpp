// The shock wave: its rings at the start and while they grow, the fade, the end of the wave, a reset, and the two
// layers it draws.
#include "game/sfx/CSfxShockWave.h"

#include <gtest/gtest.h>

#include "engine/video/CNullDriver.h"

#include <cmath>
#include <vector>

namespace
{

using namespace irr;
using irr::core::vector3df;

//! Counts the indexed draws and keeps their vertex and triangle counts.
class CDrawCountingDriver : public video::CNullDriver
{
public:
    // The null driver does no real rendering, so the wave can be drawn without a window or a
    // graphics device.
    CDrawCountingDriver() : CNullDriver(nullptr, core::dimension2d<s32>(768, 1024)) {}
    void drawVertexPrimitiveList(const void*, const void*, u32, u32 vertexEnd, u32 primitives, video::E_VERTEX_TYPE,
                                 scene::E_PRIMITIVE_TYPE, video::E_INDEX_TYPE, video::IDriverBinding**) override
    {
        draws.push_back({vertexEnd, primitives});
    }
    // One pair for each draw call, in call order: the vertex end first, then the triangle count.
    std::vector<std::pair<u32, u32>> draws;
};

TEST(SfxShockWaveTest, RadiiAndAlphaFollowTheTime)
{
    CSfxShockWave wave;
    wave.Initialize(CSfxShockWave::SInitParam(), nullptr, nullptr, video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_FALSE(wave.m_bActive);
    EXPECT_EQ(wave.GetInnerRadius(), 50);
    EXPECT_EQ(wave.GetMiddleRadius(), 227);
    EXPECT_EQ(wave.GetOuterRadius(), 300);
    // Each segment takes 6 vertices, two triangles of three, so 216 vertices mean 36 segments by
    // default.
    EXPECT_EQ(wave.GetVertexCount(), 216);
    EXPECT_EQ(wave.GetMaterial(0).MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);

    wave.Update(100); // inactive: nothing moves
    EXPECT_EQ(wave.GetElapsed(), 0);
    wave.m_bActive = true;
    wave.Update(250);
    EXPECT_EQ(wave.GetInnerRadius(), 175);
    EXPECT_EQ(wave.GetMiddleRadius(), 438);
    EXPECT_EQ(wave.GetOuterRadius(), 500);
    // At 250 of 500 ms half the life is gone, and half of 255 is 127.5, cut down to 127. Both
    // layers fade alike.
    EXPECT_EQ(wave.GetLayer(0)[0].Color.getAlpha(), 127u);
    EXPECT_EQ(wave.GetLayer(1)[5].Color.getAlpha(), 127u);

    // Axis straight down: inner and outer rings on the ground, the middle ring raised by 0.2 x (300 - 50).
    for (int k = 0; k < wave.GetVertexCount(); ++k)
        EXPECT_NEAR(wave.GetLayer(0)[k].Pos.Y, 0.0f, 1e-3f) << k;
    const video::S3DVertex& middle = wave.GetLayer(1)[0];
    // The lift stays tied to the starting radii: 0.2 times the present span, 500 - 175 = 325,
    // would give 65 instead.
    EXPECT_NEAR(middle.Pos.Y, 50.0f, 1e-3f);
    EXPECT_NEAR(std::sqrt(middle.Pos.X * middle.Pos.X + middle.Pos.Z * middle.Pos.Z), 438.0f, 1e-2f);
    const video::S3DVertex& outer = wave.GetLayer(0)[1];
    EXPECT_NEAR(outer.Pos.getLength(), 500.0f, 1e-2f);
    EXPECT_EQ(outer.TCoords.Y, 0.5f);

    // 250 + 250 lands exactly on 500, so reaching the limit ends the wave; it need not be passed.
    wave.Update(250); // 500 ms: the wave ends
    EXPECT_FALSE(wave.m_bActive);
}

TEST(SfxShockWaveTest, ResetRestartsAndStopsTheWave)
{
    CSfxShockWave wave;
    wave.Initialize(CSfxShockWave::SInitParam(), nullptr, nullptr, video::EMT_SOLID);
    wave.m_bActive = true;
    wave.Update(100);
    CSfxShockWave::SInitParam param;
    param.Segments = 8;
    param.Center = vector3df(10.0f, 0.0f, 0.0f);
    // Reset is called in mid-wave on purpose: it must clear both the running flag and the 100 ms
    // already counted, and rebuild the rings for the new segment count, 8 x 6 = 48 vertices.
    wave.Reset(param);
    EXPECT_FALSE(wave.m_bActive);
    EXPECT_EQ(wave.GetElapsed(), 0);
    EXPECT_EQ(wave.GetVertexCount(), 48);
}

TEST(SfxShockWaveTest, ActiveWaveDrawsTwoLayersWithTheFirstMaterial)
{
    CDrawCountingDriver* driver = new CDrawCountingDriver();
    {
        // The inner block destroys the wave while the driver still exists; only afterwards does
        // the test drop its own reference.
        CSfxShockWave wave;
        wave.SetVideoDriver(driver);
        wave.Initialize(CSfxShockWave::SInitParam(), nullptr, nullptr, video::EMT_SOLID);
        wave.Render();
        EXPECT_TRUE(driver->draws.empty());
        wave.m_bActive = true;
        // A short step keeps the wave well below its 500 ms end, so it is still active when
        // rendered.
        wave.Update(16);
        wave.Render();
        ASSERT_EQ(driver->draws.size(), 2u);
        // 72 triangles of three vertices use all 216 vertices of a layer.
        EXPECT_EQ(driver->draws[0], std::make_pair(216u, 72u));
        EXPECT_EQ(driver->draws[1], std::make_pair(216u, 72u));
    }
    driver->drop();
}

} // namespace
