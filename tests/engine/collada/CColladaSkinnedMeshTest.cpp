// Skinned meshes of scene files on the null driver: the skinning sums read back from memory the test hands the
// mesh, the refusal of skins whose records do not cover their vertices, and the box.
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/collada/CMeshBufferProxy.h"
#include "engine/scene/CColladaMeshSceneNode.h"
#include "tests/engine/collada/SceneFileFixture.h"

#include <cmath>

namespace irr
{
namespace test
{
namespace
{

using collada::CColladaDatabase;
using collada::CColladaSkinnedMesh;

// Builds a six-vertex bar with two joints and skins it into arrays the test can read. The scene
// owns the mesh, so each build ends the life of the mesh returned before it.
class ColladaSkinnedMeshTest : public SceneFileFixture
{
protected:
    void TearDown() override
    {
        if (scene)
            scene->drop();
        SceneFileFixture::TearDown();
    }

    //! The bar with joint B lifted to (0.5, 1, 0): joint A's skinning matrix is the identity, joint B's a lift of
    //! 1 in y. change adjusts the skin before the file is written.
    CColladaSkinnedMesh* build(void (*change)(CBdaeWriter::SSkin&) = nullptr)
    {
        CBdaeWriter writer;
        addBendingBar(writer);
        writer.VisualScenes[0].Nodes[0].Children[0].Position = {{0.5f, 1.0f, 0.0f}};
        // The change has to come before writeScene, since the scene is built from the written file
        // and not from the writer.
        if (change)
            change(writer.Skins[0]);
        if (scene)
            scene->drop();
        scene = CColladaDatabase::constructScene(writeScene(writer, "skin.bdae").c_str(), false,
                                                 &CColladaDatabase::DefaultFactory);
        if (!scene)
            return nullptr;
        auto* node = static_cast<scene::CColladaMeshSceneNode*>(scene->getSceneNodeFromType(scene::ESNT_COLLADA_SKIN));
        return node ? static_cast<CColladaSkinnedMesh*>(node->getMesh()) : nullptr;
    }

    //! Skins buffer 0 into the test's own memory and returns vertex v.
    core::vector3df skinned(CColladaSkinnedMesh* mesh, u32 v)
    {
        // Pointing the proxy at the test's arrays makes skin write there. The whole buffer is
        // skinned on each call, so normals can be read for other vertices too.
        auto* proxy = static_cast<collada::CMeshBufferProxy*>(mesh->getMeshBuffer(0));
        proxy->Vertices.Position = {video::EVCT_FLOAT, positions, 12};
        proxy->Vertices.Normal = {video::EVCT_FLOAT, normals, 12};
        mesh->skin(0);
        return core::vector3df(positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]);
    }

    // Six vertices of three floats each.
    f32 positions[18] = {};
    f32 normals[18] = {};
    scene::ISceneNode* scene = nullptr;
};

// Joint A leaves vertex 4 at y -0.05 and joint B lifts it to 0.95. Equal weights give (-0.05 +
// 0.95) / 2 = 0.45, whether they are 0.5 each or 1 each, because the sum is divided by the total
// weight. A single weight of 2 gives 2 * 0.95 / 2 = 0.95.
TEST_F(ColladaSkinnedMeshTest, WeightedSumsOfTheJointMatrices)
{
    // Vertex 4 lies at (1, -0.05, 0); weights: index 0 = 1, 1 = 0.5, 2 = 0, 3 = 2.
    struct SCase
    {
        const char* What;
        // Pairs of joint index and weight index, in that order; the second number picks from the
        // weight table and is not a weight itself.
        std::vector<u16> Pairs;
        core::vector3df Expected;
    };
    const SCase cases[] = {
        {"halves", {0, 1, 1, 1}, {1.0f, 0.45f, 0.0f}},
        {"ones averaged", {0, 0, 1, 0}, {1.0f, 0.45f, 0.0f}},
        {"zero weight skipped", {0, 0, 1, 2}, {1.0f, -0.05f, 0.0f}},
        {"zero weight on A", {0, 2, 1, 0}, {1.0f, 0.95f, 0.0f}},
        {"sum 2 divided out", {1, 3}, {1.0f, 0.95f, 0.0f}},
        {"all zero keeps its place", {0, 2, 1, 2}, {1.0f, -0.05f, 0.0f}},
    };
    for (const SCase& c : cases)
    {
        // build takes a plain function pointer, so the lambda cannot capture; a static variable is
        // how the case's pairs reach it.
        static std::vector<u16> pairs;
        pairs = c.Pairs;
        CColladaSkinnedMesh* mesh = build(
            [](CBdaeWriter::SSkin& skin)
            {
                skin.Weights = {1.0f, 0.5f, 0.0f, 2.0f};
                // One count per vertex. Vertex 4 takes as many pairs as the case has, and the
                // pairs lie in vertex order: four for vertices 0 to 3, then the case's, then
                // vertex 5's.
                skin.InfluenceCounts = {1, 1, 1, 1, static_cast<uint8_t>(pairs.size() / 2), 1};
                skin.Influences = {0, 0, 0, 0, 0, 0, 0, 0};
                skin.Influences.insert(skin.Influences.end(), pairs.begin(), pairs.end());
                skin.Influences.insert(skin.Influences.end(), {1, 0});
            });
        ASSERT_NE(mesh, nullptr) << c.What;
        EXPECT_TRUE(mesh->isBindShapeIdentity());
        const core::vector3df p = skinned(mesh, 4);
        // A total weight of zero, as in the last case, would give values that are not finite if it
        // were divided by.
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)) << c.What;
        EXPECT_NEAR(p.X, c.Expected.X, 1e-5) << c.What;
        EXPECT_NEAR(p.Y, c.Expected.Y, 1e-5) << c.What;
        EXPECT_NEAR(p.Z, c.Expected.Z, 1e-5) << c.What;
        // Vertex 5 follows joint B alone; its normal is turned, not moved.
        EXPECT_NEAR(skinned(mesh, 5).Y, 1.05f, 1e-5) << c.What;
        // Joint B's matrix is a pure lift, so the normal must stay (0, 0, 1); a y of 1 here would
        // mean the translation was applied to it.
        EXPECT_NEAR(normals[3 * 5 + 2], 1.0f, 1e-5);
        EXPECT_NEAR(normals[3 * 5 + 1], 0.0f, 1e-5);
    }
}

TEST_F(ColladaSkinnedMeshTest, BindShapeAppliesBeforeTheJointsAndToUnweightedVertices)
{
    CColladaSkinnedMesh* mesh = build(
        [](CBdaeWriter::SSkin& skin)
        {
            skin.BindShape = CBdaeWriter::translation(0.0f, 0.0f, 1.0f);
            skin.Weights = {1.0f, 0.0f};
            // The last two pairs are vertex 4 on joint A with weight index 1, which is 0, and
            // vertex 5 on joint B with weight 1.
            skin.Influences = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0};
        });
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->isBindShapeIdentity());
    // Vertex 4's only weight is 0: the bind shape alone places it.
    const core::vector3df unweighted = skinned(mesh, 4);
    EXPECT_NEAR(unweighted.Z, 1.0f, 1e-5);
    EXPECT_NEAR(unweighted.Y, -0.05f, 1e-5);
    // Vertex 5 gets both moves: 1 in z from the bind shape and 1 in y from joint B, from 0.05 to
    // 1.05.
    const core::vector3df lifted = skinned(mesh, 5);
    EXPECT_NEAR(lifted.Y, 1.05f, 1e-5);
    EXPECT_NEAR(lifted.Z, 1.0f, 1e-5);
}

TEST_F(ColladaSkinnedMeshTest, MissingJointCountsAsZeroWeight)
{
    CColladaSkinnedMesh* mesh = build(
        [](CBdaeWriter::SSkin& skin)
        {
            // No node bears this name. That is a warning and not a refusal, so the skin is still
            // built and the joint's influences drop out.
            skin.Joints[1] = "nowhere";
            skin.InfluenceCounts = {1, 1, 1, 1, 2, 1};
            skin.Weights = {1.0f};
            // Vertex 4 has joints A and B at equal weight and would lie at y 0.45 if B counted;
            // vertex 5 has B alone.
            skin.Influences = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
        });
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(logged("Skin joint not found", ELL_WARNING));
    // Vertex 4: joint A alone counts. Vertex 5: nothing moves it.
    EXPECT_NEAR(skinned(mesh, 4).Y, -0.05f, 1e-5);
    EXPECT_NEAR(skinned(mesh, 5).Y, 0.05f, 1e-5);
}

TEST_F(ColladaSkinnedMeshTest, JointNamesIgnoreCase)
{
    // Had the name not matched, vertex 5 would stay at y 0.05 as in the test above.
    CColladaSkinnedMesh* mesh = build([](CBdaeWriter::SSkin& skin) { skin.Joints[1] = "JOINTb"; });
    ASSERT_NE(mesh, nullptr);
    EXPECT_NEAR(skinned(mesh, 5).Y, 1.05f, 1e-5);
}

TEST_F(ColladaSkinnedMeshTest, BoxHoldsEveryJoint)
{
    CColladaSkinnedMesh* mesh = build();
    ASSERT_NE(mesh, nullptr);
    // The box is read after onAnimate, since it depends on where the joints stand.
    mesh->onAnimate(0);
    const core::aabbox3df& box = mesh->getBoundingBox();
    // Without joint boxes the joints' origins span the box: A at (0, 0, 0) and B at (0.5, 1, 0).
    EXPECT_EQ(box.MinEdge, core::vector3df(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.MaxEdge, core::vector3df(0.5f, 1.0f, 0.0f));

    // Each box is its minimum followed by its maximum, relative to its joint. B's is moved by
    // (0.5, 1, 0) and reaches (1.5, 3, 3); A's supplies the minimum of -1.
    mesh = build([](CBdaeWriter::SSkin& skin) { skin.JointBoxes = {{{-1, -1, -1, 0, 0, 0}}, {{0, 0, 0, 1, 2, 3}}}; });
    ASSERT_NE(mesh, nullptr);
    mesh->onAnimate(0);
    EXPECT_EQ(mesh->getBoundingBox().MinEdge, core::vector3df(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(mesh->getBoundingBox().MaxEdge, core::vector3df(1.5f, 3.0f, 3.0f));
}

TEST_F(ColladaSkinnedMeshTest, BadSkinsAreRefused)
{
    struct SCase
    {
        const char* What;
        void (*Change)(CBdaeWriter::SSkin&);
        const char* Fault;
    };
    // Each case breaks one rule of the skin. Influences[10] and [11] are vertex 5's pair: joint
    // index 2 is past the two joints and weight index 1 past the single weight. A count of 3 for
    // vertex 5 asks for eight pairs where six are stored.
    const SCase cases[] = {
        {"matrices", [](CBdaeWriter::SSkin& s) { s.InverseBind.pop_back(); }, "inverse bind"},
        {"boxes",
         [](CBdaeWriter::SSkin& s) {
             // One box for two joints; boxes must match the joints in number when there are any.
             s.JointBoxes = {{{0, 0, 0, 1, 1, 1}}};
         },
         "joint boxes"},
        {"counts", [](CBdaeWriter::SSkin& s) { s.InfluenceCounts.pop_back(); }, "miss vertices"},
        {"pairs", [](CBdaeWriter::SSkin& s) { s.InfluenceCounts[5] = 3; }, "past their array"},
        {"joint index", [](CBdaeWriter::SSkin& s) { s.Influences[10] = 2; }, "names no joint"},
        {"weight index", [](CBdaeWriter::SSkin& s) { s.Influences[11] = 1; }, "names no joint or weight"},
        {"source", [](CBdaeWriter::SSkin& s) { s.Source = "#missing"; }, "no source mesh"},
    };
    for (const SCase& c : cases)
    {
        logger->entries.clear();
        EXPECT_EQ(build(c.Change), nullptr) << c.What;
        ASSERT_NE(scene, nullptr) << c.What;
        // The rest of the scene is still built, so the node that would have carried the skin is
        // there without it.
        EXPECT_NE(scene->getSceneNodeFromName("bar"), nullptr) << c.What;
        EXPECT_TRUE(logged("skin \"bar-skin\" not built", ELL_ERROR)) << c.What;
        EXPECT_TRUE(logged(c.Fault, ELL_ERROR)) << c.What;
    }
}

TEST_F(ColladaSkinnedMeshTest, ABufferWithoutIndicesWhoseRangeLiesPastItsVerticesIsRefused)
{
    CBdaeWriter writer;
    addBendingBar(writer);
    const std::string path = writeScene(writer, "range.bdae");
    collada::CResFile* file = cache->load(path.c_str());
    ASSERT_NE(file, nullptr);
    // The database works on the loaded file's memory, so the test can alter the buffer record
    // after loading and build the scene from the altered data.
    const CColladaDatabase database(file, &CColladaDatabase::DefaultFactory);
    const res::File& block = database.getContainer();
    collada::SMesh* mesh = block.at<collada::SMesh>(database.getGeometry(0)->Mesh);
    ASSERT_NE(mesh, nullptr);
    collada::SMeshBuffer* buffer = block.at<collada::SMeshBuffer>(mesh->Buffers);
    ASSERT_NE(buffer, nullptr);
    // Without indices a range whose start lies far past the vertices still bounds what skinning reads: the
    // geometry's buffers are checked against their vertices whether or not they have indices.
    buffer->IndexCount = 0;
    buffer->MinVertex = 9000;
    // 5 is the last vertex of the bar, so a check of the range's end alone would pass; the start
    // has to be checked as well.
    buffer->MaxVertex = 5;
    // Stored in the fixture's member so that TearDown drops it.
    scene = database.constructScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSceneNodeFromType(scene::ESNT_COLLADA_SKIN), nullptr);
    EXPECT_TRUE(logged("vertex range 9000..5", ELL_ERROR) || logged("vertex range 9000..5", ELL_WARNING));
}

} // namespace
} // namespace test
} // namespace irr
