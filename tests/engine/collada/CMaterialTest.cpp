// Materials of scene files on the null driver: the render state a material record and its effect give.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CImage.h"
#include "engine/collada/IRootSceneNode.h"
#include "engine/scene/CColladaMeshSceneNode.h"
#include "tests/engine/collada/MeshSceneBuilders.h"
#include "tests/engine/collada/SceneFileFixture.h"

namespace irr
{
namespace test
{
namespace
{

using collada::CColladaDatabase;
using scene::CColladaMeshSceneNode;
using scene::ISceneNode;

// Writes small scene files with CBdaeWriter, loads them through CColladaDatabase::constructScene
// and checks the SMaterial that comes out on the mesh node. A test fills a writer with images,
// effects and materials, which refer to each other by index, and passes it to build, which adds a
// quad and a visual scene if the test gave none. The loaded scene is kept in a member, so the node
// and its material stay alive while the test reads them. TearDown releases that scene; a test that
// builds several times has to release each one itself before the next build.
class MaterialTest : public SceneFileFixture
{
protected:
    // A failed ASSERT returns from the test body early, but TearDown still runs, so the scene is
    // released on that path too. The pointer is null when loading failed or when a looping test
    // has already dropped its last scene. The scene goes before the base fixture takes down what
    // it set up.
    void TearDown() override
    {
        if (scene)
            scene->drop();
        SceneFileFixture::TearDown();
    }

    //! Writes one-byte image files so that the file texture cache makes textures for them.
    void addImages(CBdaeWriter& writer, std::initializer_list<std::string> names)
    {
        // The position in the list becomes the image index, provided the writer held no images
        // before: {"first", "second"} gives 0 and 1, the numbers that samplers and material
        // records then use.
        for (const std::string& name : names)
        {
            writeBytes({1, 2, 3, 4}, name + ".tga");
            writer.Images.push_back({name, name + ".tga", 0});
        }
    }

    //! Builds the scene and returns the mesh node of the node named name.
    CColladaMeshSceneNode* build(CBdaeWriter& writer, const std::string& name = "quad")
    {
        // The defaults go in just where the test left a list empty, so a test can supply its own
        // geometry and nodes and still load through this method.
        if (writer.Geometries.empty())
            writer.Geometries.push_back(makeQuad("quad"));
        if (writer.VisualScenes.empty())
            addVisualScene(writer, {meshNode("quad", "quad", {0})});
        // The member is overwritten without a drop, so an earlier scene has to be released first.
        // The file name is also the same on each call, and the scene-file cache hands back an
        // entry it still holds for a name.
        scene = CColladaDatabase::constructScene(writeScene(writer, "materials.bdae").c_str(), false,
                                                 &CColladaDatabase::DefaultFactory);
        if (!scene)
            return nullptr;
        // The name finds the ordinary scene node, and the search by type then finds the mesh node
        // that carries the materials. The cast relies on that type check, and a null result stays
        // null through it.
        ISceneNode* node = scene->getSceneNodeFromName(name.c_str());
        return node ? static_cast<CColladaMeshSceneNode*>(node->getSceneNodeFromType(scene::ESNT_COLLADA_MESH))
                    : nullptr;
    }

    static std::string textureName(const video::SMaterial& m, u32 layer)
    {
        video::ITexture* t = m.getTexture(layer);
        if (!t)
            return "";
        // Texture names can carry a folder, so the part after the last slash is compared. Without
        // a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        const std::string name = t->getName().c_str();
        return name.substr(name.find_last_of('/') + 1);
    }

    // Holds the one reference that constructScene returned. Mesh nodes and materials handed to the
    // tests are borrowed from it and must not be used after it is dropped.
    ISceneNode* scene = nullptr;
};

TEST_F(MaterialTest, ColourEffectWithTransparencyHalvesAlphaAndBlends)
{
    CBdaeWriter writer;
    writer.Effects.push_back(colourEffect("e", 10, 20, 30, 128));
    // Transparency scales the alpha of the effect's colour: 128 * 0.5 = 64. The writer takes red,
    // green, blue, alpha while SColor takes alpha first, hence SColor(64, 10, 20, 30). An alpha
    // below 255 also turns the material type into the blended one.
    writer.Effects[0].Transparency = 0.5f;
    writer.Materials.push_back(makeMaterial("m", 0));
    CColladaMeshSceneNode* node = build(writer);
    ASSERT_NE(node, nullptr);
    const video::SMaterial& m = *node->getMaterial(0);
    EXPECT_EQ(m.DiffuseColor, video::SColor(64, 10, 20, 30));
    EXPECT_EQ(m.MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
}

TEST_F(MaterialTest, TransparencyBeyondOneClampsAlpha)
{
    // Both ends of the clamp are covered: 200 * 3 = 600 is held at 255, and 200 * -2 = -400 is
    // held at 0. Without it the product would not fit an eight-bit channel.
    for (const float transparency : {3.0f, -2.0f})
    {
        CBdaeWriter writer;
        writer.Effects.push_back(colourEffect("e", 10, 20, 30, 200));
        writer.Effects[0].Transparency = transparency;
        writer.Materials.push_back(makeMaterial("m", 0));
        CColladaMeshSceneNode* node = build(writer);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getMaterial(0)->DiffuseColor.getAlpha(), transparency > 0 ? 255u : 0u) << transparency;
        // Released here because the next build overwrites the pointer. It is set to null so that
        // TearDown, or a failed ASSERT in the next round, does not drop the same scene twice.
        scene->drop();
        scene = nullptr;
    }
}

TEST_F(MaterialTest, SecondImageWithTransparentFlagMakesTransparentReflection)
{
    CBdaeWriter writer;
    addImages(writer, {"first", "second"});
    writer.Effects.push_back(colourEffect("e", 255, 255, 255));
    CBdaeWriter::SMaterial material = makeMaterial("m", 0);
    material.Image = 0;
    // The two indices choose the layers: image 0 goes to texture layer 0 and image 1 to layer 1.
    // The effect has no texture of its own, so both come from the material record.
    material.SecondImage = 1;
    material.Transparent = 1;
    material.TypeParam = 0.25f;
    // The record's colour replaces the effect's white. It is stored as red, green, blue, alpha, so
    // {1, 2, 3, 4} is expected as SColor(4, 1, 2, 3).
    material.Color = {{1, 2, 3, 4}};
    writer.Materials.push_back(material);
    CColladaMeshSceneNode* node = build(writer);
    ASSERT_NE(node, nullptr);
    const video::SMaterial& m = *node->getMaterial(0);
    EXPECT_EQ(m.MaterialType, video::EMT_TRANSPARENT_REFLECTION_2_LAYER);
    EXPECT_EQ(textureName(m, 0), "first.tga");
    EXPECT_EQ(textureName(m, 1), "second.tga");
    EXPECT_FLOAT_EQ(m.MaterialTypeParam, 0.25f);
    EXPECT_EQ(m.DiffuseColor, video::SColor(4, 1, 2, 3));
}

TEST_F(MaterialTest, AmbientTextureWinsOverAdditive)
{
    CBdaeWriter writer;
    addImages(writer, {"light"});
    CBdaeWriter::SEffect effect = colourEffect("e", 255, 255, 255);
    effect.Ambient.IsTexture = true;
    // The sampler refers to image 0. The texture is expected in layer 1, although the effect has
    // no diffuse texture to fill layer 0.
    effect.Ambient.Textures.push_back({effect.addSampler(0), {{0, 0, 0, 1, 1}}});
    writer.Effects.push_back(effect);
    CBdaeWriter::SMaterial material = makeMaterial("m", 0);
    // The additive flag is set as well so that two rules compete for the material type; the
    // ambient texture decides it, giving EMT_LIGHTMAP.
    material.Additive = 1;
    writer.Materials.push_back(material);
    CColladaMeshSceneNode* node = build(writer);
    ASSERT_NE(node, nullptr);
    const video::SMaterial& m = *node->getMaterial(0);
    EXPECT_EQ(m.MaterialType, video::EMT_LIGHTMAP);
    EXPECT_EQ(textureName(m, 1), "light.tga");
}

TEST_F(MaterialTest, TextureMatrixOnlyWhenNotIdentity)
{
    struct SCase
    {
        std::array<float, 5> Transform;
        bool HasMatrix;
    };
    // The last case shows that the comparison has a tolerance: 1.0000001f is stored as the next
    // float above 1, so an exact test would create a matrix for it. The second and third cases
    // show that a scale or an offset alone is enough to need one.
    for (const SCase& c : {SCase{{{0, 0, 0, 1, 1}}, false}, SCase{{{0, 0, 0, 2, 1}}, true},
                           SCase{{{0.25f, 0.5f, 0, 1, 1}}, true}, SCase{{{0, 0, 0, 1.0000001f, 1}}, false}})
    {
        CBdaeWriter writer;
        addImages(writer, {"tex"});
        writer.Effects.push_back(textureEffect("e", 0, c.Transform));
        writer.Materials.push_back(makeMaterial("m", 0));
        CColladaMeshSceneNode* node = build(writer);
        ASSERT_NE(node, nullptr);
        const video::SMaterial& m = *node->getMaterial(0);
        EXPECT_EQ(textureName(m, 0), "tex.tga");
        EXPECT_EQ(m.TextureLayer[0].TextureMatrix != nullptr, c.HasMatrix) << c.Transform[3];
        if (c.HasMatrix)
        {
            const core::CMatrix4& matrix = *m.TextureLayer[0].TextureMatrix;
            EXPECT_FLOAT_EQ(matrix[0], c.Transform[3]);
            // The offset lands in elements 8 and 9, the third row of the matrix, and the first
            // scale in element 0. For the third case that means 0.25 and 0.5 there and 1 in
            // element 0.
            EXPECT_FLOAT_EQ(matrix[8], c.Transform[0]);
            EXPECT_FLOAT_EQ(matrix[9], c.Transform[1]);
            // The matrix carries a flag saying it is known to be the identity. It has to be off
            // once other values are written.
            EXPECT_FALSE(matrix.getDefinitelyIdentityMatrix());
        }
        scene->drop();
        scene = nullptr;
    }
}

TEST_F(MaterialTest, FiveDiffuseLayersFillTheFourTextureLayers)
{
    CBdaeWriter writer;
    addImages(writer, {"t0", "t1", "t2", "t3", "t4"});
    CBdaeWriter::SEffect effect;
    effect.Id = "e";
    effect.Diffuse.IsTexture = true;
    // Sampler i refers to image i, so there is one diffuse texture more than a material has
    // layers. The first four keep their order, t0 to t3 in layers 0 to 3, and t4 must not displace
    // any of them.
    for (int32_t i = 0; i < 5; ++i)
        effect.Diffuse.Textures.push_back({effect.addSampler(i), {{0, 0, 0, 1, 1}}});
    writer.Effects.push_back(effect);
    writer.Materials.push_back(makeMaterial("m", 0));
    CColladaMeshSceneNode* node = build(writer);
    ASSERT_NE(node, nullptr);
    const video::SMaterial& m = *node->getMaterial(0);
    for (u32 layer = 0; layer < 4; ++layer)
        EXPECT_EQ(textureName(m, layer), "t" + std::to_string(layer) + ".tga");
}

TEST_F(MaterialTest, CullingFollowsTheRecordUnlessDoubleSided)
{
    struct SCase
    {
        int32_t DoubleSided, Back, Front;
        bool BackFlag, FrontFlag;
    };
    // The culling flags come from the material record and the double-sided flag from the effect.
    // The third case asks for both kinds of culling and gets neither, which shows that the
    // effect's flag overrides the record.
    for (const SCase& c : {SCase{0, 1, 0, true, false}, SCase{0, 0, 1, false, true}, SCase{1, 1, 1, false, false}})
    {
        CBdaeWriter writer;
        writer.Effects.push_back(colourEffect("e", 1, 2, 3));
        writer.Effects[0].DoubleSided = c.DoubleSided;
        CBdaeWriter::SMaterial material = makeMaterial("m", 0);
        material.BackfaceCulling = c.Back;
        material.FrontfaceCulling = c.Front;
        writer.Materials.push_back(material);
        CColladaMeshSceneNode* node = build(writer);
        ASSERT_NE(node, nullptr);
        const video::SMaterial& m = *node->getMaterial(0);
        EXPECT_EQ(m.getFlag(video::EMF_BACK_FACE_CULLING), c.BackFlag);
        EXPECT_EQ(m.getFlag(video::EMF_FRONT_FACE_CULLING), c.FrontFlag);
        scene->drop();
        scene = nullptr;
    }
}

TEST_F(MaterialTest, ColoursFromTheEffectAndTheDefaults)
{
    CBdaeWriter writer;
    CBdaeWriter::SEffect effect = colourEffect("e", 9, 8, 7, 255);
    // The twelve red, green and blue values are chosen so that each colour has its own triple; a
    // swapped channel or a colour put in the wrong slot then fails the comparison.
    effect.Ambient.Color = {{1, 2, 3, 255}};
    effect.Specular.Color = {{4, 5, 6, 255}};
    effect.Emission.Color = {{7, 8, 9, 255}};
    effect.Shininess = 12.0f;
    writer.Effects.push_back(effect);
    writer.Materials.push_back(makeMaterial("m", 0));
    CColladaMeshSceneNode* node = build(writer);
    ASSERT_NE(node, nullptr);
    const video::SMaterial& m = *node->getMaterial(0);
    // With a full alpha of 255 and no texture or flag asking for another type, the material stays
    // solid.
    EXPECT_EQ(m.MaterialType, video::EMT_SOLID);
    EXPECT_EQ(m.DiffuseColor, video::SColor(255, 9, 8, 7));
    EXPECT_EQ(m.AmbientColor, video::SColor(255, 1, 2, 3));
    EXPECT_EQ(m.SpecularColor, video::SColor(255, 4, 5, 6));
    EXPECT_EQ(m.EmissiveColor, video::SColor(255, 7, 8, 9));
    EXPECT_FLOAT_EQ(m.Shininess, 12.0f);
    // Nothing in this file sets lighting or the depth test, so these two flags show the defaults a
    // loaded material starts with.
    EXPECT_TRUE(m.getFlag(video::EMF_LIGHTING));
    EXPECT_TRUE(m.getFlag(video::EMF_ZBUFFER));
}

TEST_F(MaterialTest, NodesBindingOneMaterialIdShareIt)
{
    CBdaeWriter writer;
    writer.Effects.push_back(colourEffect("e", 1, 2, 3));
    writer.Materials.push_back(makeMaterial("m", 0));
    writer.Geometries.push_back(makeQuad("quad"));
    // Both nodes bind material index 0. As geometry and visual scene are supplied here, build adds
    // nothing of its own.
    addVisualScene(writer, {meshNode("a", "quad", {0}), meshNode("b", "quad", {0})});
    CColladaMeshSceneNode* a = build(writer, "a");
    ASSERT_NE(a, nullptr);
    auto* b = static_cast<CColladaMeshSceneNode*>(
        scene->getSceneNodeFromName("b")->getSceneNodeFromType(scene::ESNT_COLLADA_MESH));
    ASSERT_NE(b, nullptr);
    // Pointers are compared, not contents: both nodes refer to one material object, so a change
    // made through one node shows on the other.
    EXPECT_EQ(a->getMaterial(0), b->getMaterial(0));
}

TEST_F(MaterialTest, AnimatedImagesReplacedByALaterOneAreGivenBack)
{
    CBdaeWriter writer;
    // The third value is 1 here, where addImages writes 0, and marks the image as animated. No
    // image files are written for these two.
    writer.Images.push_back({"anim1", "a.tga", 1});
    writer.Images.push_back({"anim2", "b.tga", 1});
    CBdaeWriter::SEffect effect;
    effect.Id = "e";
    effect.Diffuse.IsTexture = true;
    effect.Diffuse.Textures.push_back({effect.addSampler(0), {{0, 0, 0, 1, 1}}});
    effect.Diffuse.Textures.push_back({effect.addSampler(1), {{0, 0, 0, 1, 1}}});
    writer.Effects.push_back(effect);
    writer.Materials.push_back(makeMaterial("m", 0));
    ASSERT_NE(build(writer), nullptr);
    // The scene's image list holds both; only the last is also the material's image.
    collada::IRootSceneNode* root = dynamic_cast<collada::IRootSceneNode*>(scene);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Images.size(), 2u);
    std::vector<s32> counts;
    for (collada::CImage* image : root->Images)
        counts.push_back(image->getReferenceCount());
    // The order matters: the first image is held by the list alone, the second by the list and the
    // material. The first was the material's image until the second replaced it, so a reference
    // not given back at that moment would show as 2 instead of 1.
    EXPECT_EQ(counts, (std::vector<s32>{1, 2}));
}

} // namespace
} // namespace test
} // namespace irr
