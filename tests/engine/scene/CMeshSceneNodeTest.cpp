// The mesh-drawing nodes and the manager operations that make them: null meshes and the also-add flag, the
// rotation given as Euler angles, the reference rules, the named meshes and their cache, each buffer drawn with the
// node's material copy, attributes, and the dummy node's free matrix.
#include "engine/io/CAttributes.h"
#include "engine/scene/CAnimatedMeshSceneNode.h"
#include "engine/scene/CCubeSceneNode.h"
#include "engine/scene/CDummyTransformationSceneNode.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CMeshSceneNode.h"
#include "engine/scene/CSphereSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SMesh.h"
#include "engine/video/CImage.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace mesh_scene_node_test
{

using namespace irr;
using namespace irr::scene;
using core::vector3df;

constexpr f32 Tolerance = 1e-6f;

//! Logs every buffer drawn with the material it was drawn with and the pass it was drawn in.
class CBufferLogDriver : public test::CRecordingDriver
{
public:
    struct SDraw
    {
        const IMeshBuffer* Buffer;
        video::SMaterial Material;
    };
    void drawMeshBuffer(const IMeshBuffer* buffer) override { draws.push_back({buffer, lastMaterial}); }
    std::vector<SDraw> draws;
};

//! A mesh of count buffers, each a triangle whose material's diffuse colour tells it apart.
SMesh* makeMesh(u32 count)
{
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    for (u32 i = 0; i < count; ++i)
    {
        SMeshBuffer* buffer = new (EMH_DEFAULT) SMeshBuffer();
        const video::SColor white(255, 255, 255, 255);
        buffer->Vertices.push_back(video::S3DVertex(0, 0, 0, 0, 0, -1, white, 0, 0));
        buffer->Vertices.push_back(video::S3DVertex(0, 1, 0, 0, 0, -1, white, 0, 0));
        buffer->Vertices.push_back(video::S3DVertex(1, 0, 0, 0, 0, -1, white, 0, 0));
        buffer->Indices.push_back(0);
        buffer->Indices.push_back(1);
        buffer->Indices.push_back(2);
        buffer->Material.setDiffuseColor(video::SColor(255, 10 * (i + 1), 0, 0));
        buffer->recalculateBoundingBox();
        mesh->addMeshBuffer(buffer);
        buffer->drop();
    }
    mesh->recalculateBoundingBox();
    return mesh;
}

class MeshNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver = new (EMH_DEFAULT) CBufferLogDriver();
        smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
        mesh = makeMesh(2);
    }
    void TearDown() override
    {
        mesh->drop();
        smgr->drop();
        driver->drop();
    }

    //! One frame seen from (0, 0, -10) towards the origin.
    void drawFrame()
    {
        if (!smgr->getActiveCamera())
            smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -10), vector3df(0, 0, 0));
        driver->draws.clear();
        smgr->update(0.0f, false);
        smgr->drawAll();
    }

    CBufferLogDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
    SMesh* mesh = nullptr;
};

TEST_F(MeshNodeTest, NullMeshGivesNullUnlessTheFlagAsksForAnEmptyNode)
{
    EXPECT_EQ(smgr->addMeshSceneNode(nullptr), nullptr);
    EXPECT_EQ(smgr->addAnimatedMeshSceneNode(nullptr), nullptr);
    EXPECT_TRUE(smgr->getChildren().empty());

    const vector3df zero(0, 0, 0), one(1, 1, 1);
    IMeshSceneNode* plain = smgr->addMeshSceneNode(nullptr, nullptr, 3, zero, zero, one, true);
    IAnimatedMeshSceneNode* animated = smgr->addAnimatedMeshSceneNode(nullptr, nullptr, 4, zero, zero, one, true);
    for (ISceneNode* node : {static_cast<ISceneNode*>(plain), static_cast<ISceneNode*>(animated)})
    {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), smgr->getRootSceneNode());
        EXPECT_EQ(node->getReferenceCount(), 1); // the root's only
        EXPECT_EQ(node->getMaterialCount(), 0u);
    }
    EXPECT_EQ(plain->getMesh(), nullptr);
    EXPECT_EQ(plain->getType(), ESNT_MESH);
    EXPECT_EQ(animated->getType(), ESNT_ANIMATED_MESH);
    EXPECT_FALSE(animated->setFrameLoop(0, 3));
    // Nothing to draw: the empty nodes queue nothing.
    drawFrame();
    EXPECT_TRUE(driver->draws.empty());
    EXPECT_EQ(smgr->getSceneNodeFromId(3), plain);
}

TEST_F(MeshNodeTest, EveryNodeAddingOperationTakesTheRotationAsEulerAngles)
{
    SAnimatedMesh* animatedMesh = new (EMH_DEFAULT) SAnimatedMesh();
    animatedMesh->addMesh(mesh);
    ISceneNode* parent = smgr->addEmptySceneNode();
    const vector3df position(1, 2, 3), rotation(0.0f, core::PI / 2.0f, 0.0f), scale(2, 3, 4);
    struct SCase
    {
        const char* Name;
        std::function<ISceneNode*()> Add;
        ESCENE_NODE_TYPE Type;
    };
    const SCase cases[] = {
        {"mesh", [&] { return smgr->addMeshSceneNode(mesh, parent, 7, position, rotation, scale); }, ESNT_MESH},
        {"animated",
         [&] { return smgr->addAnimatedMeshSceneNode(animatedMesh, parent, 7, position, rotation, scale); },
         ESNT_ANIMATED_MESH},
        {"cube", [&] { return smgr->addCubeSceneNode(2.0f, parent, 7, position, rotation, scale); }, ESNT_CUBE},
        {"sphere", [&] { return smgr->addSphereSceneNode(2.0f, 8, parent, 7, position, rotation, scale); },
         ESNT_SPHERE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ISceneNode* node = c.Add();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getType(), c.Type);
        EXPECT_EQ(node->getID(), 7);
        EXPECT_EQ(node->getParent(), parent);
        EXPECT_EQ(node->getSceneManager(), smgr);
        EXPECT_EQ(node->getReferenceCount(), 1);
        EXPECT_EQ(node->getPosition(), position);
        EXPECT_EQ(node->getScale(), scale);
        const core::quaternion& q = node->getRotation();
        EXPECT_NEAR(q.X, 0.0f, Tolerance);
        EXPECT_NEAR(q.Y, std::sin(core::PI / 4.0f), Tolerance);
        EXPECT_NEAR(q.Z, 0.0f, Tolerance);
        EXPECT_NEAR(q.W, std::cos(core::PI / 4.0f), Tolerance);
    }
    EXPECT_EQ(parent->getChildren().size(), 4u);
    animatedMesh->drop();
}

TEST_F(MeshNodeTest, SphereBuiltUnderTheRootWhenNoParentIsGivenHasOneReference)
{
    IMeshSceneNode* sphere = smgr->addSphereSceneNode(3.0f, 0);
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(sphere->getReferenceCount(), 1);
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);
    // A polygon count below 2 is raised to the least that encloses anything.
    auto* typed = static_cast<CSphereSceneNode*>(sphere);
    EXPECT_EQ(typed->getPolyCountX(), 0u);
    EXPECT_EQ(sphere->getMesh()->getMeshBuffer(0)->getVertexCount(), 9u);
    EXPECT_EQ(sphere->getBoundingBox().MaxEdge, vector3df(3, 3, 3));
}

TEST_F(MeshNodeTest, NamedMeshesAreBuiltOnceAndKeptInTheCache)
{
    video::CImage* picture = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(4, 4));
    picture->fill(video::SColor(255, 128, 128, 128));
    struct SCase
    {
        const char* Name;
        std::function<IAnimatedMesh*(const c8*, f32)> Add;
    };
    const SCase cases[] = {
        {"ball", [&](const c8* name, f32 v) { return smgr->addSphereMesh(name, v, 8, 8); }},
        {"arrow",
         [&](const c8* name, f32 v) {
             return smgr->addArrowMesh(name, video::SColor(0xFFFFFFFFu), video::SColor(0xFFFFFFFFu), 4, 8, v);
         }},
        {"hills",
         [&](const c8* name, f32 v) {
             return smgr->addHillPlaneMesh(name, core::dimension2d<f32>(v, v), core::dimension2d<u32>(4, 4));
         }},
        {"land",
         [&](const c8* name, f32 v) {
             return smgr->addTerrainMesh(name, picture, picture, core::dimension2d<f32>(v, v));
         }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Add(nullptr, 1.0f), nullptr);
        const u32 before = smgr->getMeshCache()->getMeshCount();
        IAnimatedMesh* first = c.Add(c.Name, 1.0f);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getFrameCount(), 1u);
        EXPECT_GT(first->getMeshBufferCount(), 0u);
        EXPECT_EQ(first->getBoundingBox().MaxEdge, first->getMesh(0)->getBoundingBox().MaxEdge);
        EXPECT_EQ(first->getReferenceCount(), 1); // the cache's only
        EXPECT_EQ(smgr->getMeshCache()->getMeshByFilename(c.Name), first);
        // The cached mesh comes back whatever the other arguments; nothing new is built.
        const core::aabbox3df box = first->getBoundingBox();
        EXPECT_EQ(c.Add(c.Name, 9.0f), first);
        EXPECT_EQ(first->getBoundingBox().MaxEdge, box.MaxEdge);
        EXPECT_EQ(smgr->getMeshCache()->getMeshCount(), before + 1);
    }
    // A build that fails caches nothing.
    EXPECT_EQ(smgr->addTerrainMesh("nothing", nullptr, picture), nullptr);
    EXPECT_EQ(smgr->addHillPlaneMesh("huge", core::dimension2d<f32>(1, 1), core::dimension2d<u32>(1000, 1000)),
              nullptr);
    EXPECT_EQ(smgr->getMeshCache()->getMeshByFilename("nothing"), nullptr);
    EXPECT_EQ(smgr->getMeshCache()->getMeshByFilename("huge"), nullptr);
    picture->drop();
}

TEST_F(MeshNodeTest, EachBufferIsDrawnWithTheNodesCopyUnlessTheMaterialsAreReadOnly)
{
    IMeshSceneNode* node = smgr->addMeshSceneNode(mesh);
    ASSERT_EQ(node->getMaterialCount(), 2u);
    node->getMaterial(1)->setDiffuseColor(video::SColor(255, 0, 200, 0));
    EXPECT_EQ(mesh->getMeshBuffer(1)->getMaterial().DiffuseColor, video::SColor(255, 20, 0, 0));
    EXPECT_EQ(node->getMaterial(2), nullptr);

    drawFrame();
    ASSERT_EQ(driver->draws.size(), 2u);
    EXPECT_EQ(driver->draws[0].Buffer, mesh->getMeshBuffer(0));
    EXPECT_EQ(driver->draws[0].Material.DiffuseColor, video::SColor(255, 10, 0, 0));
    EXPECT_EQ(driver->draws[1].Buffer, mesh->getMeshBuffer(1));
    EXPECT_EQ(driver->draws[1].Material.DiffuseColor, video::SColor(255, 0, 200, 0));

    node->setReadOnlyMaterials(true);
    EXPECT_EQ(node->getMaterial(1), &mesh->getMeshBuffer(1)->getMaterial());
    drawFrame();
    ASSERT_EQ(driver->draws.size(), 2u);
    EXPECT_EQ(driver->draws[1].Material.DiffuseColor, video::SColor(255, 20, 0, 0));

    // A node out of view queues none of its buffers.
    node->setPosition(vector3df(0, 0, -50));
    drawFrame();
    EXPECT_TRUE(driver->draws.empty());
}

TEST_F(MeshNodeTest, SetMeshHoldsOneReferenceAndTakesTheNewMaterials)
{
    CMeshSceneNode* node = new (EMH_DEFAULT) CMeshSceneNode(mesh, -1);
    EXPECT_EQ(mesh->getReferenceCount(), 2);
    SMesh* other = makeMesh(3);
    node->setMesh(other);
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    EXPECT_EQ(other->getReferenceCount(), 2);
    EXPECT_EQ(node->getMaterialCount(), 3u);
    EXPECT_EQ(node->getMaterial(2)->DiffuseColor, video::SColor(255, 30, 0, 0));

    ISceneNode* copy = node->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<CMeshSceneNode*>(copy)->getMesh(), other);
    EXPECT_EQ(other->getReferenceCount(), 3);
    copy->drop();
    node->drop();
    EXPECT_EQ(other->getReferenceCount(), 1);
    other->drop();
}

TEST_F(MeshNodeTest, MeshNodesWriteTheCachedMeshNameAndLoadItBack)
{
    SAnimatedMesh* cached = new (EMH_DEFAULT) SAnimatedMesh();
    cached->addMesh(mesh);
    smgr->getMeshCache()->addMesh("crate.obj", cached);

    IMeshSceneNode* plain = smgr->addMeshSceneNode(mesh);
    plain->setReadOnlyMaterials(true);
    IAnimatedMeshSceneNode* animated = smgr->addAnimatedMeshSceneNode(cached);
    animated->setAnimationSpeed(12.5f);
    animated->setLoopMode(false);

    struct SCase
    {
        ISceneNode* Source;
        ISceneNode* Target;
    };
    const vector3df zero(0, 0, 0), one(1, 1, 1);
    const SCase cases[] = {
        {plain, smgr->addMeshSceneNode(nullptr, nullptr, -1, zero, zero, one, true)},
        {animated, smgr->addAnimatedMeshSceneNode(nullptr, nullptr, -1, zero, zero, one, true)},
    };
    for (const SCase& c : cases)
    {
        io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
        c.Source->serializeAttributes(attributes);
        EXPECT_STREQ(attributes->getAttributeAsString("Mesh").c_str(), "crate.obj");
        c.Target->deserializeAttributes(attributes);
        attributes->drop();
    }
    EXPECT_EQ(static_cast<IMeshSceneNode*>(cases[0].Target)->getMesh(), mesh);
    EXPECT_TRUE(static_cast<IMeshSceneNode*>(cases[0].Target)->isReadOnlyMaterials());
    auto* loaded = static_cast<IAnimatedMeshSceneNode*>(cases[1].Target);
    EXPECT_EQ(loaded->getMesh(), cached);
    EXPECT_FLOAT_EQ(loaded->getAnimationSpeed(), 12.5f);
    EXPECT_FALSE(loaded->getLoopMode());

    // A mesh the cache does not hold is written as an empty name.
    SMesh* loose = makeMesh(1);
    plain->setMesh(loose);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    plain->serializeAttributes(attributes);
    EXPECT_STREQ(attributes->getAttributeAsString("Mesh").c_str(), "");
    attributes->drop();
    loose->drop();
    cached->drop();
}

TEST_F(MeshNodeTest, CubeAndSphereRebuildFromTheirAttributesKeepingTheirMaterial)
{
    IMeshSceneNode* cube = smgr->addCubeSceneNode(2.0f);
    IMeshSceneNode* sphere = smgr->addSphereSceneNode(1.0f, 8);
    for (IMeshSceneNode* node : {cube, sphere})
        node->getMaterial(0)->setDiffuseColor(video::SColor(255, 1, 2, 3));

    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    cube->serializeAttributes(attributes);
    EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("Size"), 2.0f);
    attributes->setAttribute("Size", 6.0f);
    cube->deserializeAttributes(attributes);
    EXPECT_EQ(cube->getBoundingBox().MaxEdge, vector3df(3, 3, 3));
    attributes->clear();

    sphere->serializeAttributes(attributes);
    EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("Radius"), 1.0f);
    EXPECT_EQ(attributes->getAttributeAsInt("PolyCountX"), 8);
    attributes->setAttribute("Radius", 4.0f);
    attributes->setAttribute("PolyCountY", -3); // from a damaged file: raised to the least, not wrapped round
    sphere->deserializeAttributes(attributes);
    EXPECT_EQ(sphere->getBoundingBox().MaxEdge, vector3df(4, 4, 4));
    EXPECT_EQ(sphere->getMesh()->getMeshBuffer(0)->getVertexCount(), 9u * 3u);
    attributes->drop();

    for (IMeshSceneNode* node : {cube, sphere})
    {
        EXPECT_EQ(node->getMaterial(0)->DiffuseColor, video::SColor(255, 1, 2, 3));
        ISceneNode* copy = node->clone();
        EXPECT_EQ(copy->getMaterial(0)->DiffuseColor, video::SColor(255, 1, 2, 3));
        EXPECT_EQ(copy->getBoundingBox().MaxEdge, node->getBoundingBox().MaxEdge);
        copy->drop();
    }
    // Both draw their one buffer.
    drawFrame();
    EXPECT_EQ(driver->draws.size(), 2u);
}

TEST_F(MeshNodeTest, DummyNodePlacesItsChildrenByItsFreeMatrix)
{
    auto* dummy = static_cast<IDummyTransformationSceneNode*>(smgr->addDummyTransformationSceneNode(nullptr, 9));
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->getType(), ESNT_DUMMY_TRANSFORMATION);
    EXPECT_EQ(dummy->getReferenceCount(), 1);
    ISceneNode* child = smgr->addEmptySceneNode(dummy);
    child->setPosition(vector3df(1, 0, 0));

    // A shear that position, rotation and scale could not express.
    core::CMatrix4& matrix = dummy->getRelativeTransformationMatrix();
    matrix.setTranslation(vector3df(10, 20, 30));
    matrix[4] = 0.5f; // y moves x as well
    smgr->update(0.0f, false);
    EXPECT_EQ(child->getAbsolutePosition(), vector3df(11, 20, 30));
    child->setPosition(vector3df(0, 2, 0));
    smgr->update(0.0f, false);
    EXPECT_EQ(child->getAbsolutePosition(), vector3df(11, 22, 30));

    // Writing the matrix again is followed at the next update.
    dummy->getRelativeTransformationMatrix().setTranslation(vector3df(0, 0, 0));
    smgr->update(0.0f, false);
    EXPECT_EQ(child->getAbsolutePosition(), vector3df(1, 2, 0));
    // Its position plays no part.
    dummy->setPosition(vector3df(100, 100, 100));
    smgr->update(0.0f, false);
    EXPECT_EQ(child->getAbsolutePosition(), vector3df(1, 2, 0));
}

} // namespace mesh_scene_node_test
