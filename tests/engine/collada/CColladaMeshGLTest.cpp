// Meshes of scene files drawn headless on Mesa through the scene manager, checked by pixel probes.
#include "tests/engine/collada/MeshSceneGLFixture.h"

#include "engine/scene/CColladaMeshSceneNode.h"

namespace irr
{
namespace test
{
namespace
{

using gltest::describe;

// The probes sit near, not on, texel centres: bilinear filtering blends in a few percent of the neighbours.
bool close(const gltest::SPixel& p, int r, int g, int b)
{
    return gltest::near(p, r, g, b, 24);
}

class ColladaMeshGLTest : public MeshSceneGLFixture
{
protected:
    //! Pixel of the quad's quadrant: column 0 left, row 0 top (the quad spans the middle half of the screen).
    gltest::SPixel quadrant(int column, int row) const
    {
        return pixel(Width * (3 + 2 * column) / 8, Height * (3 + 2 * row) / 8);
    }

    //! A scene of one quad with the four-colour texture through geometry g.
    bool loadTexturedQuad(CBdaeWriter::SGeometry g, std::array<float, 5> transform = {{0, 0, 0, 1, 1}})
    {
        writeTexture(fourColours(), "four.tga");
        CBdaeWriter writer;
        writer.Images.push_back({"four-image", "four.tga", 0});
        writer.Effects.push_back(textureEffect("four-effect", 0, transform));
        writer.Materials.push_back(makeMaterial("four", 0));
        writer.Geometries.push_back(g);
        addVisualScene(writer, {meshNode("quad", g.Id, {0})});
        if (!load(writer))
            return false;
        unlit(scene);
        return true;
    }

    void expectFourColours()
    {
        EXPECT_TRUE(close(quadrant(0, 0), 255, 0, 0)) << describe(quadrant(0, 0));
        EXPECT_TRUE(close(quadrant(1, 0), 0, 255, 0)) << describe(quadrant(1, 0));
        EXPECT_TRUE(close(quadrant(0, 1), 0, 0, 255)) << describe(quadrant(0, 1));
        EXPECT_TRUE(close(quadrant(1, 1), 255, 255, 255)) << describe(quadrant(1, 1));
        // Outside the quad the clear colour stays.
        EXPECT_TRUE(close(pixel(2, 2), 0, 0, 0)) << describe(pixel(2, 2));
    }
};

TEST_F(ColladaMeshGLTest, TexturedQuadShowsItsFourTexels)
{
    ASSERT_TRUE(loadTexturedQuad(makeQuad("quad")));
    drawFrame();
    expectFourColours();
}

TEST_F(ColladaMeshGLTest, InterleavedQuantisedQuadShowsTheSamePixels)
{
    CBdaeWriter::SGeometry g = makeQuad("quad");
    g.Interleaved = true;
    g.PositionType = CBdaeWriter::ET_SHORT;
    g.TexCoordType = CBdaeWriter::ET_BYTE;
    ASSERT_TRUE(loadTexturedQuad(g));
    drawFrame();
    expectFourColours();
}

TEST_F(ColladaMeshGLTest, ScaleUTwoRepeatsTheTexture)
{
    ASSERT_TRUE(loadTexturedQuad(makeQuad("quad"), {{0, 0, 0, 2, 1}}));
    drawFrame();
    // Across the quad the texture now runs twice: red, green, red, green along the top row.
    const int y = Height * 3 / 8;
    const int xs[4] = {Width * 5 / 16, Width * 7 / 16, Width * 9 / 16, Width * 11 / 16};
    EXPECT_TRUE(close(pixel(xs[0], y), 255, 0, 0)) << describe(pixel(xs[0], y));
    EXPECT_TRUE(close(pixel(xs[1], y), 0, 255, 0)) << describe(pixel(xs[1], y));
    EXPECT_TRUE(close(pixel(xs[2], y), 255, 0, 0)) << describe(pixel(xs[2], y));
    EXPECT_TRUE(close(pixel(xs[3], y), 0, 255, 0)) << describe(pixel(xs[3], y));
}

} // namespace
} // namespace test
} // namespace irr
