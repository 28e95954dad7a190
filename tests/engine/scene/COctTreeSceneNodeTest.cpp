// The octree node without a screen: the manager's operations that make it and the octree selectors (with their
// null cases), its materials, its "Mesh" attribute, its copy, and triangles that name vertices beyond their buffer.
#include "engine/scene/COctTreeSceneNode.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/IrrlichtDevice.h"
#include "engine/io/CAttributes.h"
#include "engine/irrlicht.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/IMetaTriangleSelector.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SViewFrustum.h"
#include "engine/video/IVideoDriver.h"
#include "tests/engine/scene/OctTreeTestMeshes.h"

namespace oct_tree_scene_node_test
{

using namespace irr;
using scene::COctTreeSceneNode;
using scene::ISceneNode;

class OctTreeSceneNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = createDevice(video::EDT_NULL);
        ASSERT_NE(device, nullptr);
        smgr = device->getSceneManager();
        mesh = octtest::makeWall(4, 10, 5, -40.0f, 40.0f, -5.0f, 5.0f, 10.0f);
    }

    void TearDown() override
    {
        if (mesh)
            mesh->drop();
        if (device)
            device->drop();
    }

    COctTreeSceneNode* addNode(scene::IMesh* m, s32 minimal = 16)
    {
        ISceneNode* node = smgr->addOctTreeSceneNode(m, nullptr, 7, minimal, m == nullptr);
        EXPECT_NE(node, nullptr);
        EXPECT_EQ(node->getType(), scene::ESNT_OCT_TREE);
        return static_cast<COctTreeSceneNode*>(node);
    }

    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    scene::SMesh* mesh = nullptr;
};

TEST_F(OctTreeSceneNodeTest, TheManagerAddsNodesAsTheArgumentsSay)
{
    // A null mesh gives a node only when asked for one.
    EXPECT_EQ(smgr->addOctTreeSceneNode(static_cast<scene::IMesh*>(nullptr)), nullptr);
    COctTreeSceneNode* empty = addNode(nullptr);
    EXPECT_EQ(empty->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(empty->getReferenceCount(), 1);
    EXPECT_EQ(empty->getMesh(), nullptr);
    EXPECT_EQ(empty->getMaterialCount(), 0u);

    COctTreeSceneNode* node = addNode(mesh, 16);
    EXPECT_EQ(node->getID(), 7);
    EXPECT_EQ(node->getMinimalPolysPerNode(), 16);
    EXPECT_EQ(node->getMesh(), mesh);
    EXPECT_EQ(mesh->getReferenceCount(), 2);
    EXPECT_EQ(node->getMaterialCount(), 4u);
    EXPECT_EQ(node->getBoundingBox(), mesh->getBoundingBox());
    EXPECT_GT(node->getOctTreeNodeCount(), 4u);

    // The animated form: frame 0 of the mesh; null without frames unless a node is asked for anyway.
    scene::SAnimatedMesh* frames = new (EMH_DEFAULT) scene::SAnimatedMesh();
    EXPECT_EQ(smgr->addOctTreeSceneNode(frames), nullptr);
    ISceneNode* anyway = smgr->addOctTreeSceneNode(frames, nullptr, -1, 512, true);
    ASSERT_NE(anyway, nullptr);
    EXPECT_EQ(static_cast<COctTreeSceneNode*>(anyway)->getMesh(), nullptr);
    frames->addMesh(mesh);
    ISceneNode* framed = smgr->addOctTreeSceneNode(frames, nullptr, -1, 64);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(static_cast<COctTreeSceneNode*>(framed)->getMesh(), mesh);
    EXPECT_EQ(static_cast<COctTreeSceneNode*>(framed)->getMinimalPolysPerNode(), 64);
    frames->drop();

    // By type name, through the default factory.
    ISceneNode* named = smgr->addSceneNode("octTree");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getType(), scene::ESNT_OCT_TREE);
    EXPECT_STREQ(smgr->getSceneNodeTypeName(scene::ESNT_OCT_TREE), "octTree");
}

TEST_F(OctTreeSceneNodeTest, TheManagerCreatesTheSelectorsOrNullWithoutTheirInputs)
{
    ISceneNode* node = addNode(mesh);
    EXPECT_EQ(smgr->createTriangleSelectorFromBoundingBox(nullptr), nullptr);
    EXPECT_EQ(smgr->createOctTreeTriangleSelector(nullptr, node), nullptr);
    EXPECT_EQ(smgr->createOctTreeTriangleSelector(mesh, nullptr), nullptr);

    scene::ITriangleSelector* box = smgr->createTriangleSelectorFromBoundingBox(node);
    scene::ITriangleSelector* octree = smgr->createOctTreeTriangleSelector(mesh, node, 8);
    scene::IMetaTriangleSelector* meta = smgr->createMetaTriangleSelector();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(octree, nullptr);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(box->getReferenceCount(), 1);
    EXPECT_EQ(octree->getReferenceCount(), 1);
    EXPECT_EQ(meta->getReferenceCount(), 1);
    EXPECT_EQ(box->getTriangleCount(), 12);
    EXPECT_EQ(octree->getTriangleCount(), 4 * 10 * 5 * 2);
    meta->addTriangleSelector(box);
    meta->addTriangleSelector(octree);
    EXPECT_EQ(meta->getTriangleCount(), 12 + 400);
    meta->drop();
    octree->drop();
    box->drop();
}

TEST_F(OctTreeSceneNodeTest, MaterialsAreTheNodesOwnUnlessReadOnly)
{
    COctTreeSceneNode* node = addNode(mesh);
    node->getMaterial(1)->setFlag(video::EMF_WIREFRAME, true);
    EXPECT_TRUE(node->getMaterial(1)->getFlag(video::EMF_WIREFRAME));
    EXPECT_FALSE(mesh->getMeshBuffer(1)->getMaterial().getFlag(video::EMF_WIREFRAME));
    EXPECT_EQ(node->getMaterial(4), nullptr);
    node->setReadOnlyMaterials(true);
    EXPECT_EQ(node->getMaterial(1), &mesh->getMeshBuffer(1)->getMaterial());
}

TEST_F(OctTreeSceneNodeTest, TheMeshAttributeNamesTheCachedMeshAndLoadsIt)
{
    scene::SAnimatedMesh* cached = new (EMH_DEFAULT) scene::SAnimatedMesh();
    cached->addMesh(mesh);
    smgr->getMeshCache()->addMesh("walls/wall.obj", cached);
    cached->drop();

    COctTreeSceneNode* node = addNode(mesh);
    node->setPosition(core::vector3df(1, 2, 3));
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    node->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsString("Mesh"), core::stringc("walls/wall.obj"));

    COctTreeSceneNode* loaded = addNode(nullptr);
    loaded->deserializeAttributes(attributes);
    EXPECT_EQ(loaded->getMesh(), mesh);
    EXPECT_EQ(loaded->getMaterialCount(), 4u);
    EXPECT_EQ(loaded->getPosition(), core::vector3df(1, 2, 3));
    attributes->drop();

    // A mesh the cache does not know is written without a name.
    scene::SMesh* loose = octtest::makeScatter(10, 1);
    COctTreeSceneNode* other = addNode(loose);
    attributes = new (EMH_DEFAULT) io::CAttributes();
    other->serializeAttributes(attributes);
    EXPECT_TRUE(attributes->existsAttribute("Mesh"));
    EXPECT_EQ(attributes->getAttributeAsString("Mesh"), core::stringc(""));
    attributes->drop();
    loose->drop();
}

TEST_F(OctTreeSceneNodeTest, ACopySharesTheMeshAndKeepsItsOwnMaterials)
{
    COctTreeSceneNode* node = addNode(mesh);
    node->setPosition(core::vector3df(4, 5, 6));
    node->getMaterial(0)->setFlag(video::EMF_WIREFRAME, true);
    ISceneNode* copy = node->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getType(), scene::ESNT_OCT_TREE);
    EXPECT_EQ(static_cast<COctTreeSceneNode*>(copy)->getMesh(), mesh);
    EXPECT_EQ(mesh->getReferenceCount(), 3);
    EXPECT_EQ(copy->getPosition(), core::vector3df(4, 5, 6));
    ASSERT_EQ(copy->getMaterialCount(), 4u);
    EXPECT_TRUE(copy->getMaterial(0)->getFlag(video::EMF_WIREFRAME));
    EXPECT_NE(copy->getMaterial(0), node->getMaterial(0));
    copy->drop();
    EXPECT_EQ(mesh->getReferenceCount(), 2);
}

TEST_F(OctTreeSceneNodeTest, TrianglesNamingMissingVerticesAreLeftOut)
{
    // Three vertices, two triangles of which the second names vertex 9.
    scene::SMesh* broken = new (EMH_DEFAULT) scene::SMesh();
    scene::SMeshBuffer* buffer = new (EMH_DEFAULT) scene::SMeshBuffer();
    for (int i = 0; i < 3; ++i)
        buffer->Vertices.push_back(video::S3DVertex(core::vector3df(static_cast<f32>(i), static_cast<f32>(i & 1), 5),
                                                    core::vector3df(0, 0, -1), video::SColor(255, 255, 255, 255),
                                                    core::vector2df(0, 0)));
    const u16 indices[] = {0, 1, 2, 0, 9, 2};
    for (u16 index : indices)
        buffer->Indices.push_back(index);
    buffer->recalculateBoundingBox();
    broken->addMeshBuffer(buffer);
    buffer->drop();
    broken->recalculateBoundingBox();

    COctTreeSceneNode* node = addNode(broken);
    smgr->addCameraSceneNode(nullptr, core::vector3df(1, 0, -10), core::vector3df(1, 0, 5));
    video::IVideoDriver* driver = smgr->getVideoDriver();
    driver->beginScene();
    smgr->update(0.0f, false);
    smgr->drawAll();
    driver->endScene();
    EXPECT_EQ(node->getVisibleTriangleCount(), 1u);
    EXPECT_EQ(driver->getPrimitiveCountDrawn(0), 1u);
    broken->drop();
}

// Positions are read from records of each vertex type's own size: a lightmapped wall seen from close by keeps exactly
// the triangles a standard one does.
TEST_F(OctTreeSceneNodeTest, LeavesAtTheEdgeOfTheViewKeepOnlyTrianglesThatCanShowForEveryVertexType)
{
    scene::SMesh* lightmapped = new (EMH_DEFAULT) scene::SMesh();
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* standard = mesh->getMeshBuffer(b);
        scene::SMeshBufferLightMap* buffer = new (EMH_DEFAULT) scene::SMeshBufferLightMap();
        buffer->Material = standard->getMaterial();
        const video::S3DVertex* vertices = static_cast<const video::S3DVertex*>(standard->getVertices());
        for (u32 v = 0; v < standard->getVertexCount(); ++v)
            buffer->Vertices.push_back(video::S3DVertex2TCoords(vertices[v].Pos, vertices[v].Normal, vertices[v].Color,
                                                                vertices[v].TCoords, core::vector2df(0.5f, 0.5f)));
        for (u32 i = 0; i < standard->getIndexCount(); ++i)
            buffer->Indices.push_back(standard->getIndices()[i]);
        buffer->recalculateBoundingBox();
        lightmapped->addMeshBuffer(buffer);
        buffer->drop();
    }
    lightmapped->recalculateBoundingBox();

    smgr->addCameraSceneNode(nullptr, core::vector3df(-7, 1.3f, 2), core::vector3df(-2, -0.4f, 10));
    video::IVideoDriver* driver = smgr->getVideoDriver();
    u32 drawn[2] = {};
    scene::SMesh* meshes[2] = {mesh, lightmapped};
    for (u32 m = 0; m < 2; ++m)
    {
        COctTreeSceneNode* node = addNode(meshes[m], 8);
        driver->beginScene();
        smgr->update(0.0f, false);
        smgr->drawAll();
        driver->endScene();
        drawn[m] = driver->getPrimitiveCountDrawn(0);
        const scene::SViewFrustum& frustum = *smgr->getActiveCamera()->getViewFrustum();
        EXPECT_LE(drawn[m],
                  octtest::trianglesNotBehindAPlane(meshes[m], frustum, node->getAbsoluteTransformation(), 0.01f));
        EXPECT_GE(drawn[m],
                  octtest::trianglesNotBehindAPlane(meshes[m], frustum, node->getAbsoluteTransformation(), -0.01f));
        node->remove();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_GT(drawn[0], 0u);
    EXPECT_LT(drawn[0], mesh->getMeshBuffer(0)->getIndexCount() / 3 * mesh->getMeshBufferCount() / 2);
    lightmapped->drop();
}

} // namespace oct_tree_scene_node_test
