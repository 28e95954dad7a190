// Morphing meshes of scene files on the null driver: blends read back from memory the test hands the mesh, and
// the refusal of morphs whose targets or weights do not cover the base.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaMorphingMesh.h"
#include "engine/collada/CMeshBufferProxy.h"
#include "engine/collada/IRootSceneNode.h"
#include "engine/scene/CColladaMeshSceneNode.h"
#include "tests/engine/collada/SceneFileFixture.h"

namespace irr
{
namespace test
{
namespace
{

using collada::CColladaDatabase;
using collada::CColladaMorphingMesh;

//! A quad base and the same quad one unit higher as the target of morph "m".
void addMorph(CBdaeWriter& writer, int32_t method, float weight, bool targetNormals = true)
{
    writer.Geometries.push_back(makeQuad("base"));
    // The target's corners share the base's x values and lie one unit higher in y, so a blend that
    // keeps the weights' sum at 1 leaves x alone.
    CBdaeWriter::SGeometry target = makeQuad("target", -0.5f, 0.5f, 0.5f, 1.5f);
    // With the normals cleared, the target has positions to blend but nothing to add to the base's
    // normals.
    if (!targetNormals)
        target.Normals.clear();
    else
        for (auto& n : target.Normals)
            n = {{0.0f, 1.0f, 0.0f}};
    writer.Geometries.push_back(target);
    // The base is named by "#base", but the target by its index in Geometries, so the base must be
    // pushed first and the target second for index 1 to hold.
    writer.Morphs.push_back({"m", "#base", method, {1}, {weight}});
    writer.Effects.push_back(colourEffect("e", 255, 255, 255));
    writer.Materials.push_back(makeMaterial("mat", 0));
    addVisualScene(writer, {controllerNode("morph", "m", {0})});
}

// Owns the scene a test builds and the arrays it blends into. A test calls build, then blend, then
// reads positions and normals; the mesh belongs to the scene and is not to be used after the next
// build.
class ColladaMorphingMeshTest : public SceneFileFixture
{
protected:
    void TearDown() override
    {
        // The test holds a reference to the scene and gives it up before the base fixture tears
        // down.
        if (scene)
            scene->drop();
        SceneFileFixture::TearDown();
    }

    // Returns null both when no scene was made and when the scene has no morphing mesh; scene
    // stays set in the second case, which is how the refusal tests tell the two apart.
    CColladaMorphingMesh* build(CBdaeWriter& writer)
    {
        // Tests call build in a loop, so the scene of the previous round is released before its
        // pointer is overwritten.
        if (scene)
            scene->drop();
        scene = CColladaDatabase::constructScene(writeScene(writer, "morph.bdae").c_str(), false,
                                                 &CColladaDatabase::DefaultFactory);
        if (!scene)
            return nullptr;
        auto* node = static_cast<scene::CColladaMeshSceneNode*>(scene->getSceneNodeFromType(scene::ESNT_COLLADA_MESH));
        return node ? static_cast<CColladaMorphingMesh*>(node->getMesh()) : nullptr;
    }

    //! Blends buffer 0 into the test's memory.
    void blend(CColladaMorphingMesh* mesh)
    {
        auto* proxy = static_cast<collada::CMeshBufferProxy*>(mesh->getMeshBuffer(0));
        // The stride of 12 bytes is three packed floats, so vertex v starts at positions[3 * v];
        // vertex 2 is read at 6, 7 and 8.
        proxy->Vertices.Position = {video::EVCT_FLOAT, positions, 12};
        proxy->Vertices.Normal = {video::EVCT_FLOAT, normals, 12};
        mesh->morph(0);
    }

    // Four quad vertices of three floats each; a base with more vertices would be written past the
    // end.
    f32 positions[12] = {};
    f32 normals[12] = {};
    scene::ISceneNode* scene = nullptr;
};

TEST_F(ColladaMorphingMeshTest, BlendsByMethodAndWeight)
{
    // Method 0 gives the base what the targets leave of 1: at 0.25, y is 0.75 * 0.5 + 0.25 * 1.5 =
    // 0.75. Method 1 keeps the base at 1 and adds the targets: at 1, y is 0.5 + 1.5 = 2 and x is
    // 0.5 + 0.5 = 1. Normals are summed the same way and not rescaled to length 1.
    struct SCase
    {
        int32_t Method;
        float Weight;
        bool TargetNormals;
        float Y, X, NormalY, NormalZ, BaseWeight;
    };
    // Vertex 2: base (0.5, 0.5, 0) with normal (0, 0, 1); target (0.5, 1.5, 0) with normal (0, 1, 0).
    for (const SCase& c :
         {SCase{0, 0.25f, true, 0.75f, 0.5f, 0.25f, 0.75f, 0.75f}, SCase{0, 1.0f, true, 1.5f, 0.5f, 1.0f, 0.0f, 0.0f},
          SCase{1, 0.0f, true, 0.5f, 0.5f, 0.0f, 1.0f, 1.0f}, SCase{1, 1.0f, true, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f},
          SCase{1, 0.5f, false, 1.25f, 0.75f, 0.0f, 1.0f, 1.0f}})
    {
        CBdaeWriter writer;
        addMorph(writer, c.Method, c.Weight, c.TargetNormals);
        CColladaMorphingMesh* mesh = build(writer);
        ASSERT_NE(mesh, nullptr);
        // Entry 0 is the base and entry 1 the target, so weights in the file start at entry 1.
        ASSERT_EQ(mesh->getEntryCount(), 2u);
        blend(mesh);
        EXPECT_FLOAT_EQ(mesh->getWeight(0), c.BaseWeight) << c.Method << " " << c.Weight;
        EXPECT_FLOAT_EQ(positions[7], c.Y) << c.Method << " " << c.Weight;
        EXPECT_FLOAT_EQ(positions[6], c.X) << c.Method << " " << c.Weight;
        EXPECT_FLOAT_EQ(normals[7], c.NormalY) << c.Method << " " << c.Weight;
        EXPECT_FLOAT_EQ(normals[8], c.NormalZ) << c.Method << " " << c.Weight;
    }
}

TEST_F(ColladaMorphingMeshTest, WeightsWrittenLaterTakeEffectAndTheRootListsTheMorph)
{
    CBdaeWriter writer;
    addMorph(writer, 0, 0.0f);
    CColladaMorphingMesh* mesh = build(writer);
    ASSERT_NE(mesh, nullptr);
    auto* root = dynamic_cast<collada::IRootSceneNode*>(scene);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->MorphingMeshes.size(), 1u);
    // The base's weight must follow this write: 0.5 * 0.5 + 0.5 * 1.5 = 1. With the base still at
    // its loaded weight of 1 the result would be 1.25.
    mesh->getWeight(1) = 0.5f;
    blend(mesh);
    EXPECT_FLOAT_EQ(positions[7], 1.0f);
}

TEST_F(ColladaMorphingMeshTest, BadMorphsAreRefused)
{
    struct SCase
    {
        const char* What;
        void (*Change)(CBdaeWriter&);
        const char* Fault;
    };
    const SCase cases[] = {
        {"weights", [](CBdaeWriter& w) { w.Morphs[0].Weights.clear(); }, "weights fewer than targets"},
        {"short target",
         [](CBdaeWriter& w)
         {
             // Positions, normals, texture coordinates and indices are cut together, so the target
             // is a sound triangle by itself and its three vertices against the base's four are
             // the one fault.
             w.Geometries[1].Positions.resize(3), w.Geometries[1].Normals.resize(3),
                 w.Geometries[1].TexCoords.resize(3), w.Geometries[1].Buffers[0].Indices = {0, 1, 2};
         },
         "shorter than the base"},
        {"no base", [](CBdaeWriter& w) { w.Morphs[0].Source = "#nothing"; }, "no base mesh"},
    };
    for (const SCase& c : cases)
    {
        CBdaeWriter writer;
        addMorph(writer, 0, 0.5f);
        c.Change(writer);
        // Without this a message logged by an earlier case could satisfy the checks below.
        logger->entries.clear();
        EXPECT_EQ(build(writer), nullptr) << c.What;
        // A refused morph costs the scene its mesh, not the scene itself.
        ASSERT_NE(scene, nullptr) << c.What;
        EXPECT_TRUE(logged("morph \"m\" not built", ELL_ERROR)) << c.What;
        EXPECT_TRUE(logged(c.Fault, ELL_ERROR)) << c.What;
    }
    // A target that names no geometry takes no part.
    CBdaeWriter writer;
    addMorph(writer, 1, 1.0f);
    // The file holds geometries 0 and 1. Method 1 at weight 1 would give y 2 if the target
    // counted; 0.5 is the base alone.
    writer.Morphs[0].Targets = {7};
    CColladaMorphingMesh* mesh = build(writer);
    ASSERT_NE(mesh, nullptr);
    blend(mesh);
    EXPECT_FLOAT_EQ(positions[7], 0.5f);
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

TEST_F(ColladaMorphingMeshTest, ControllerThatIsItsOwnSourceIsRefused)
{
    CBdaeWriter writer;
    addMorph(writer, 0, 0.5f);
    // The morph now names itself as its base, so following sources never reaches a geometry; the
    // build has to stop with an error instead of recursing without end.
    writer.Morphs[0].Source = "#m";
    logger->entries.clear();
    EXPECT_EQ(build(writer), nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(logged("nest too deep or in a loop", ELL_ERROR));
}

} // namespace
} // namespace test
} // namespace irr
