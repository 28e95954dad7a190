// The octree node drawn for real on Mesa: seen from close by, only the buffers and tree nodes in view are drawn, so
// a frame costs fewer draw calls and triangles than with culling off, and the picture is the same to the pixel.
#include "engine/scene/COctTreeSceneNode.h"

#include "engine/scene/CMeshSceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/ICameraSceneNode.h"
#include "tests/engine/scene/OctTreeTestMeshes.h"
#include "tests/engine/video/GLDriverFixture.h"

#include <vector>

namespace oct_tree_scene_node_gl_test
{

using namespace irr;
using core::vector3df;

// Four strips from x = -40 to 40 at z = 10, 400 triangles each.
constexpr u32 STRIPS = 4;
constexpr u32 WALL_TRIANGLES = STRIPS * 20 * 10 * 2;

struct SFrame
{
    std::vector<unsigned char> pixels;
    u32 drawCalls = 0;
    u32 primitives = 0;
};

struct SView
{
    const char* name;
    //! Eye and the point looked at, in the wall's own space (carried through the node's turn).
    vector3df eye;
    vector3df lookAt;
    f32 turnY;
    u32 drawCalls;
    bool fewerTriangles;
    //! Strip whose colour shows in the middle of the frame.
    u32 middleStrip;
};

class OctTreeSceneNodeGLTest : public gltest::GLDriverFixture, public ::testing::WithParamInterface<SView>
{
protected:
    void SetUp() override
    {
        GLDriverFixture::SetUp();
        smgr = new (EMH_DEFAULT) scene::CSceneManager(m_driver, nullptr);
        mesh = octtest::makeWall(STRIPS, 20, 10, -40.0f, 40.0f, -5.0f, 5.0f, 10.0f);
        node = new (EMH_DEFAULT) scene::COctTreeSceneNode(-1, 16);
        ASSERT_TRUE(node->createTree(mesh));
        smgr->getRootSceneNode()->addChild(node);
        node->drop();
    }

    void TearDown() override
    {
        if (smgr)
            smgr->drop();
        if (mesh)
            mesh->drop();
        GLDriverFixture::TearDown();
    }

    SFrame frame()
    {
        beginFrame();
        smgr->update(0.0f, false);
        smgr->drawAll();
        m_driver->endScene();
        SFrame f;
        f.pixels = allPixels();
        f.drawCalls = m_driver->getDrawCallCount();
        f.primitives = m_driver->getPrimitiveCountDrawn(0);
        return f;
    }

    u32 trianglesNotBehindAPlane(f32 margin) const
    {
        return octtest::trianglesNotBehindAPlane(mesh, *smgr->getActiveCamera()->getViewFrustum(),
                                                 node->getAbsoluteTransformation(), margin);
    }

    scene::CSceneManager* smgr = nullptr;
    scene::SMesh* mesh = nullptr;
    scene::COctTreeSceneNode* node = nullptr;
};

TEST_P(OctTreeSceneNodeGLTest, DrawsOnlyWhatIsInViewAndTheSamePicture)
{
    const SView& view = GetParam();
    node->setRotation(core::quaternion(0.0f, view.turnY, 0.0f));
    node->updateAbsolutePosition(false);
    vector3df eye = view.eye, target = view.lookAt;
    node->getAbsoluteTransformation().transformVect(eye);
    node->getAbsoluteTransformation().transformVect(target);
    smgr->addCameraSceneNode(nullptr, eye, target);

    const SFrame culled = frame();
    EXPECT_EQ(node->getVisibleTriangleCount(), culled.primitives);
    // Of the leaves only partly in view, the triangles wholly outside it are left out too; every other one is drawn.
    EXPECT_LE(culled.primitives, trianglesNotBehindAPlane(0.01f));
    EXPECT_GE(culled.primitives, trianglesNotBehindAPlane(-0.01f));
    smgr->disableCulling();
    const SFrame whole = frame();
    smgr->enableCulling();

    EXPECT_EQ(whole.drawCalls, STRIPS);
    EXPECT_EQ(whole.primitives, WALL_TRIANGLES);
    EXPECT_EQ(culled.drawCalls, view.drawCalls);
    if (view.fewerTriangles)
        EXPECT_LT(culled.primitives, WALL_TRIANGLES / 2);
    else
        EXPECT_EQ(culled.primitives, WALL_TRIANGLES);

    // The same picture, and one that shows the wall.
    ASSERT_EQ(culled.pixels.size(), whole.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < culled.pixels.size(); ++i)
        differing += culled.pixels[i] != whole.pixels[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    beginFrame();
    smgr->drawAll();
    m_driver->endScene();
    const video::SColor expected = octtest::stripColour(view.middleStrip);
    const gltest::SPixel middle = pixel(Width / 2, Height / 2);
    EXPECT_TRUE(gltest::near(middle, static_cast<int>(expected.getRed()), static_cast<int>(expected.getGreen()),
                             static_cast<int>(expected.getBlue()), 4))
        << gltest::describe(middle);
}

INSTANTIATE_TEST_SUITE_P(
    Views, OctTreeSceneNodeGLTest,
    ::testing::Values(
        // From far back everything is in view: no triangle is left out.
        SView{"whole_wall", vector3df(0, 0, -100), vector3df(5, 0, 10), 0.0f, STRIPS, false, 2},
        // Close to the middle: the two outer strips go, and most of the inner ones.
        SView{"close_middle", vector3df(0, 0, 0), vector3df(0.5f, 0, 10), 0.0f, 2, true, 2},
        SView{"close_left_end", vector3df(-30, 0, 0), vector3df(-30, 0, 10), 0.0f, 1, true, 0},
        // The node turned: the frustum is carried into the wall's own space.
        SView{"turned_node", vector3df(30, 0, 4), vector3df(30, 0, 10), 1.2f, 1, true, 3}),
    [](const ::testing::TestParamInfo<SView>& info) { return info.param.name; });

TEST_F(OctTreeSceneNodeGLTest, ShowsWhatThePlainMeshNodeShowsWithFewerTriangles)
{
    scene::CMeshSceneNode* plain = new (EMH_DEFAULT) scene::CMeshSceneNode(mesh, -1);
    smgr->getRootSceneNode()->addChild(plain);
    plain->drop();
    smgr->addCameraSceneNode(nullptr, vector3df(-8, 2, 0), vector3df(3, -1, 10));

    plain->setVisible(false);
    const SFrame octree = frame();
    plain->setVisible(true);
    node->setVisible(false);
    const SFrame reference = frame();

    EXPECT_EQ(reference.primitives, WALL_TRIANGLES);
    EXPECT_LT(octree.primitives, WALL_TRIANGLES / 2);
    EXPECT_LT(octree.drawCalls, reference.drawCalls);
    ASSERT_EQ(octree.pixels.size(), reference.pixels.size());
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < octree.pixels.size(); ++i)
    {
        differing += octree.pixels[i] != reference.pixels[i] ? 1 : 0;
        lit += octree.pixels[i] != 0 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(lit, octree.pixels.size() / 2);
}

TEST_F(OctTreeSceneNodeGLTest, NothingInViewDrawsNothing)
{
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, -10));
    const SFrame f = frame();
    EXPECT_EQ(f.drawCalls, 0u);
    EXPECT_EQ(f.primitives, 0u);
}

} // namespace oct_tree_scene_node_gl_test
