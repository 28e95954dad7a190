// The software rasterizer: textured and light-mapped triangles in perspective, nearer surfaces in front, triangles
// through the near plane cut, the sky by elevation.
#include "tools/content/CSceneRasterizer.h"

#include <gtest/gtest.h>

namespace
{

//! A quad square to the view at distance z, from (x0, y0) to (x1, y1), as two triangles.
void SceneRasterizerQuad(content::CSceneRasterizer& raster, float x0, float y0, float x1, float y1, float z,
                         const content::SPixelImage& texture, const content::SPixelImage* light = nullptr)
{
    raster.drawTriangles({{{x0, y0, z}}, {{x1, y0, z}}, {{x1, y1, z}}, {{x0, y1, z}}},
                         {{{0.0f, 1.0f}}, {{1.0f, 1.0f}}, {{1.0f, 0.0f}}, {{0.0f, 0.0f}}},
                         {{{0.0f, 0.0f}}, {{1.0f, 0.0f}}, {{1.0f, 1.0f}}, {{0.0f, 1.0f}}}, {0, 1, 2, 0, 2, 3}, texture,
                         light, 1.0f);
}

} // namespace

TEST(CSceneRasterizer, NearerSurfacesHideFartherOnesWhateverTheOrder)
{
    const content::SPixelImage red(2, 2, 0xFFFF0000u), blue(2, 2, 0xFF0000FFu);
    for (bool nearFirst : {false, true})
    {
        content::CSceneRasterizer raster(64, 48);
        raster.setCamera({{0, 0, 0}}, {{0, 0, 10}}, 1.0f, 0.5f);
        if (nearFirst)
            SceneRasterizerQuad(raster, -1, -1, 1, 1, 5, red);
        SceneRasterizerQuad(raster, -10, -10, 10, 10, 20, blue);
        if (!nearFirst)
            SceneRasterizerQuad(raster, -1, -1, 1, 1, 5, red);
        EXPECT_EQ(raster.image().at(32, 24), 0xFFFF0000u) << nearFirst;
        EXPECT_EQ(raster.image().at(14, 8), 0xFF0000FFu) << nearFirst;
    }
}

TEST(CSceneRasterizer, TextureAndLightMapFollowTheCoordinates)
{
    // Left half of the texture green, right half white; the light map dark at its bottom row (v 1).
    content::SPixelImage texture(4, 4, 0xFFFFFFFFu);
    for (uint32_t y = 0; y < 4; ++y)
        texture.at(0, y) = texture.at(1, y) = 0xFF00FF00u;
    content::SPixelImage light(2, 2, 0xFFFFFFFFu);
    light.at(0, 1) = light.at(1, 1) = 0xFF808080u;
    content::CSceneRasterizer raster(64, 64);
    raster.setCamera({{0, 0, 0}}, {{0, 0, 1}}, 1.0f, 0.1f);
    SceneRasterizerQuad(raster, -1, -1, 1, 1, 2, texture, &light);
    // The texture's u runs to the right; the light map's v upward, so the upper half is dimmed.
    EXPECT_EQ(raster.image().at(28, 40), 0xFF00FF00u);
    EXPECT_EQ(raster.image().at(36, 40), 0xFFFFFFFFu);
    EXPECT_EQ(raster.image().at(28, 24), 0xFF008000u);
    EXPECT_EQ(raster.image().at(36, 24), 0xFF808080u);
}

TEST(CSceneRasterizer, TrianglesThroughTheNearPlaneAreCutNotDropped)
{
    // A floor under the camera reaching from behind it into the distance.
    const content::SPixelImage grey(2, 2, 0xFF808080u);
    content::CSceneRasterizer raster(64, 48);
    raster.setCamera({{0, 5, 0}}, {{0, 0, 20}}, 1.0f, 1.0f);
    raster.drawTriangles({{{-50, 0, -50}}, {{50, 0, -50}}, {{50, 0, 200}}, {{-50, 0, 200}}}, {}, {},
                         {0, 1, 2, 0, 2, 3}, grey, nullptr, 1.0f);
    // The bottom of the picture shows the floor close by, its top the empty sky.
    EXPECT_EQ(raster.image().at(32, 47), 0xFF808080u);
    EXPECT_EQ(raster.image().at(32, 0), 0xFF000000u);
}

TEST(CSceneRasterizer, SkyRowsFollowTheElevation)
{
    // Rows: the top half blue (above the horizon), the bottom half white.
    content::SPixelImage sky(4, 8, 0xFFFFFFFFu);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            sky.at(x, y) = 0xFF2040C0u;
    content::CSceneRasterizer raster(32, 32);
    raster.setCamera({{0, 0, 0}}, {{0, 0, 10}}, 1.2f, 0.1f);
    raster.drawSky(sky);
    EXPECT_EQ(raster.image().at(16, 2), 0xFF2040C0u);
    EXPECT_EQ(raster.image().at(16, 29), 0xFFFFFFFFu);
    const content::SPixelImage half = content::CSceneRasterizer::halve(raster.image());
    EXPECT_EQ(half.Width, 16u);
    EXPECT_EQ(half.at(8, 1), 0xFF2040C0u);
}
