// Meshes of scene files drawn headless on Mesa through the scene manager, checked by pixel probes.
#include "tests/engine/collada/MeshSceneGLFixture.h"

#include "engine/scene/CColladaMeshSceneNode.h"
#include "engine/io/IFileSystem.h"
#include "engine/scene/ICameraSceneNode.h"
#include "tools/content/CDemoBundle.h"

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

TEST_F(ColladaMeshGLTest, AlphaBlendedAndAdditiveMaterialsOverABackground)
{
    struct SCase
    {
        const char* What;
        u32 Texel;
        bool Additive;
        int R, G, B;
    };
    // Background blue 100; an alpha-blended half-transparent red texel, and an additive dark-red one.
    for (const SCase& c :
         {SCase{"alpha", 0x80FF0000u, false, 128, 0, 50}, SCase{"additive", 0xFF640000u, true, 100, 0, 100}})
    {
        content::SPixelImage image(2, 2, c.Texel);
        // Each case its own file: the driver keeps textures by name.
        const std::string file = std::string(c.What) + ".tga";
        writeTexture(image, file);
        CBdaeWriter writer;
        writer.Images.push_back({"texel", file, 0});
        writer.Effects.push_back(textureEffect("e", 0));
        CBdaeWriter::SMaterial material = makeMaterial("m", 0);
        material.Transparent = c.Additive ? 0 : 1;
        material.Additive = c.Additive ? 1 : 0;
        writer.Materials.push_back(material);
        writer.Geometries.push_back(makeQuad("quad"));
        addVisualScene(writer, {meshNode("quad", "quad", {0})});
        ASSERT_TRUE(load(writer)) << c.What;
        unlit(scene);
        drawFrame(video::SColor(255, 0, 0, 100));
        EXPECT_TRUE(close(pixel(Width / 2, Height / 2), c.R, c.G, c.B))
            << c.What << describe(pixel(Width / 2, Height / 2));
        EXPECT_TRUE(close(pixel(2, 2), 0, 0, 100)) << c.What;
        scene->remove();
        scene->drop();
        scene = nullptr;
    }
}

TEST_F(ColladaMeshGLTest, PointLightGivesALitWhiteQuadItsColour)
{
    for (const bool withLight : {false, true})
    {
        CBdaeWriter writer;
        writer.Effects.push_back(colourEffect("white", 255, 255, 255));
        writer.Materials.push_back(makeMaterial("m", 0));
        writer.Geometries.push_back(makeQuad("quad"));
        CBdaeWriter::SLight light;
        light.Id = "lamp";
        light.Color = {{255, 0, 0, 255}};
        writer.Lights.push_back(light);
        CBdaeWriter::SNode lamp = makeNode("lamp", 0.0f, 0.0f, 1.0f);
        lamp.Instances.push_back({CBdaeWriter::EK_LIGHT, "#lamp", "", {}, 0, {}, 0});
        std::vector<CBdaeWriter::SNode> nodes{meshNode("quad", "quad", {0})};
        if (withLight)
            nodes.push_back(lamp);
        addVisualScene(writer, nodes);
        ASSERT_TRUE(load(writer));
        drawFrame();
        const gltest::SPixel centre = pixel(Width / 2, Height / 2);
        if (withLight)
            EXPECT_TRUE(centre.r > 150 && centre.g < 20 && centre.b < 20) << describe(centre);
        else
            EXPECT_TRUE(close(centre, 0, 0, 0)) << describe(centre);
        scene->remove();
        scene->drop();
        scene = nullptr;
    }
}

TEST_F(ColladaMeshGLTest, FileCameraCentresItsTarget)
{
    CBdaeWriter writer;
    writer.Effects.push_back(colourEffect("white", 255, 255, 255));
    writer.Materials.push_back(makeMaterial("m", 0));
    writer.Geometries.push_back(makeQuad("quad"));
    writer.Cameras.push_back({"cam", 0, 40.0f, 0.75f, "#target-id"});
    CBdaeWriter::SNode eye = makeNode("eye", 1.0f, 1.0f, 10.0f);
    eye.Instances.push_back({CBdaeWriter::EK_CAMERA, "#cam", "", {}, 0, {}, 0});
    CBdaeWriter::SNode target = meshNode("target", "quad", {0}, 3.0f, 2.0f, 0.0f);
    addVisualScene(writer, {eye, target});
    ASSERT_TRUE(load(writer));
    unlit(scene);
    auto* camera = static_cast<scene::ICameraSceneNode*>(scene->getSceneNodeFromType(scene::ESNT_COLLADA_CAMERA));
    ASSERT_NE(camera, nullptr);
    smgr->setActiveCamera(camera);
    drawFrame();
    EXPECT_TRUE(close(pixel(Width / 2, Height / 2), 255, 255, 255)) << describe(pixel(Width / 2, Height / 2));
    EXPECT_TRUE(close(pixel(2, 2), 0, 0, 0)) << describe(pixel(2, 2));
    EXPECT_TRUE(close(pixel(Width - 3, Height - 3), 0, 0, 0));
    smgr->setActiveCamera(nullptr);
}

} // namespace
} // namespace test
} // namespace irr

namespace irr
{
namespace test
{
namespace
{

TEST_F(ColladaMeshGLTest, DemoCrateFromData2DrawsAsAMeshNode)
{
    ASSERT_TRUE(loadFromDemoBundle("data2.bar", "Actors/crate.bdae"));
    scene::ISceneNode* crate = scene->getSceneNodeFromType(scene::ESNT_COLLADA_MESH);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->getMaterialCount(), 1u);
    ASSERT_NE(crate->getMaterial(0)->getTexture(0), nullptr);
    unlit(scene);
    // The crate is 400 wide and 360 high from 90 below its origin: seen from 3000 in front of its middle (y 90)
    // with a view 30 degrees high, its front face (z -200) is 2800 away and fills 360 / (2 x 2800 x tan 15) = 0.24
    // of the height, 400 / (2 x 2800 x tan 15 x 4 / 3) = 0.2 of the width.
    scene::ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 90, -3000), core::vector3df(0, 90, 0));
    camera->setFOV(core::PI / 6.0f);
    camera->setAspectRatio(static_cast<f32>(Width) / static_cast<f32>(Height));
    smgr->setActiveCamera(camera);
    drawFrame();
    // The middle of the front face shows the planks' colour; beyond a quarter of the width from the middle (the face
    // reaches 0.1 of it) the clear colour.
    EXPECT_TRUE(close(pixel(Width / 2, Height / 2 + 2), 190, 140, 80)) << describe(pixel(Width / 2, Height / 2 + 2));
    EXPECT_TRUE(close(pixel(Width / 4, Height / 2), 0, 0, 0)) << describe(pixel(Width / 4, Height / 2));
    EXPECT_TRUE(close(pixel(Width / 2, Height / 8), 0, 0, 0)) << describe(pixel(Width / 2, Height / 8));
    smgr->setActiveCamera(nullptr);
}

} // namespace
} // namespace test
} // namespace irr
