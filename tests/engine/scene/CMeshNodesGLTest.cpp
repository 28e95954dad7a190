// The mesh-drawing nodes drawn for real on Mesa through the scene manager: a lit cube shows its colour only where
// the light falls, a lit sphere is round and darkens towards its rim, the stock shapes show their fronts from
// outside and nothing from inside, two nodes sharing a mesh keep their own materials, and the animated node shows
// the frame of the scene clock.
#include "engine/scene/CGeometryCreator.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/IAnimatedMeshSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/IMeshManipulator.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SMesh.h"
#include "tests/engine/collada/MeshSceneGLFixture.h"

#include <cstdlib>

namespace mesh_nodes_gl_test
{

using namespace irr;
using namespace irr::scene;
using core::vector3df;

const gltest::SPixel Background{0, 0, 0, 255};

class MeshNodesGLTest : public test::MeshSceneGLFixture
{
protected:
    void look(const vector3df& from, const vector3df& to = vector3df(0, 0, 0))
    {
        smgr->addCameraSceneNode(nullptr, from, to);
    }

    //! One frame: the scene clock advanced by deltaMs, then drawn.
    void frame(f32 deltaMs = 0.0f)
    {
        smgr->update(deltaMs, false);
        drawFrame();
    }

    static bool isBackground(const gltest::SPixel& p) { return gltest::near(p, 0, 0, 0); }
};

TEST_F(MeshNodesGLTest, LitCubeShowsItsColourOnlyWhereTheLightFalls)
{
    look(vector3df(0, 0, -30));
    IMeshSceneNode* cube = smgr->addCubeSceneNode(10.0f);
    ASSERT_NE(cube, nullptr);
    // The vertex colours give the surface its colour, which the light then scales.
    driver->getMeshManipulator()->setVertexColors(cube->getMesh()->getMeshBuffer(0), video::SColor(255, 230, 40, 40));
    smgr->addLightSceneNode(nullptr, vector3df(0, 0, -40), video::SColorf(1.0f, 1.0f, 1.0f), 1000.0f, 5);

    frame();
    const gltest::SPixel lit = at(0.0f, 0.0f);
    EXPECT_GT(lit.r, 120) << gltest::describe(lit);
    EXPECT_LT(lit.g, lit.r / 2) << gltest::describe(lit);
    EXPECT_TRUE(isBackground(at(0.9f, 0.9f))) << gltest::describe(at(0.9f, 0.9f));

    // The light behind the cube leaves the face towards the camera dark.
    smgr->getSceneNodeFromId(5)->setPosition(vector3df(0, 0, 40));
    frame();
    const gltest::SPixel dark = at(0.0f, 0.0f);
    EXPECT_LT(dark.r, 30) << gltest::describe(dark);
}

TEST_F(MeshNodesGLTest, LitSphereIsRoundAndDarkensTowardsItsRim)
{
    look(vector3df(0, 0, -40));
    IMeshSceneNode* sphere = smgr->addSphereSceneNode(10.0f, 32);
    ASSERT_NE(sphere, nullptr);
    driver->getMeshManipulator()->setVertexColors(sphere->getMesh()->getMeshBuffer(0),
                                                  video::SColor(255, 60, 220, 60));
    smgr->addLightSceneNode(nullptr, vector3df(0, 0, -40), video::SColorf(1.0f, 1.0f, 1.0f), 1000.0f);
    frame();

    const int cx = Width / 2, cy = Height / 2;
    int right = cx, down = cy;
    while (right + 1 < Width && !isBackground(pixel(right + 1, cy)))
        ++right;
    while (down + 1 < Height && !isBackground(pixel(cx, down + 1)))
        ++down;
    const int across = right - cx, along = down - cy;
    EXPECT_GT(across, 5);
    EXPECT_NEAR(across, along, 2); // round, not stretched
    EXPECT_LT(right + 1, Width);   // the whole sphere in view

    const gltest::SPixel centre = pixel(cx, cy);
    const gltest::SPixel rim = pixel(right, cy);
    EXPECT_GT(centre.g, 150) << gltest::describe(centre);
    EXPECT_LT(centre.r, centre.g / 2) << gltest::describe(centre);
    EXPECT_GT(centre.g, rim.g + 60) << gltest::describe(centre) << " vs " << gltest::describe(rim);
}

TEST_F(MeshNodesGLTest, StockShapesShowTheirFrontsFromOutsideAndNothingFromInside)
{
    struct SCase
    {
        const char* Name;
        vector3df Eye;
        bool Seen;
    };
    const SCase cases[] = {
        {"outside in front", vector3df(0, 0, -30), true}, {"outside above", vector3df(0, 30, 1), true},
        {"outside to the side", vector3df(30, 0, 0), true}, {"inside", vector3df(0, 0, -1), false},
    };
    for (const char* shape : {"cube", "sphere"})
    {
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << shape << " " << c.Name);
            smgr->clear();
            IMeshSceneNode* node = std::string(shape) == "cube" ? smgr->addCubeSceneNode(10.0f)
                                                                 : smgr->addSphereSceneNode(6.0f, 16);
            node->setMaterialFlag(video::EMF_LIGHTING, false);
            node->setMaterialFlag(video::EMF_BACK_FACE_CULLING, true);
            look(c.Eye);
            frame();
            const gltest::SPixel middle = at(0.0f, 0.0f);
            EXPECT_EQ(gltest::near(middle, 255, 255, 255), c.Seen) << gltest::describe(middle);
            EXPECT_EQ(isBackground(middle), !c.Seen) << gltest::describe(middle);
        }
    }
}

TEST_F(MeshNodesGLTest, NodesSharingAMeshDrawWithTheirOwnMaterials)
{
    look(vector3df(0, 0, -40));
    IMesh* cube = CGeometryCreator().createCubeMesh(vector3df(8, 8, 8));
    IMeshSceneNode* left = smgr->addMeshSceneNode(cube, nullptr, -1, vector3df(-8, 0, 0));
    IMeshSceneNode* right = smgr->addMeshSceneNode(cube, nullptr, -1, vector3df(8, 0, 0));
    cube->drop();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Lit without lights: only the emissive colour shows.
    left->getMaterial(0)->setEmissiveColor(video::SColor(255, 255, 0, 0));
    right->getMaterial(0)->setEmissiveColor(video::SColor(255, 0, 0, 255));
    frame();

    // Probed where each node's centre lands on the screen.
    ISceneCollisionManager* collision = smgr->getSceneCollisionManager();
    const core::position2d<s32> leftAt = collision->getScreenCoordinatesFrom3DPosition(vector3df(-8, 0, -4));
    const core::position2d<s32> rightAt = collision->getScreenCoordinatesFrom3DPosition(vector3df(8, 0, -4));
    const gltest::SPixel leftPixel = pixel(leftAt.X, leftAt.Y), rightPixel = pixel(rightAt.X, rightAt.Y);
    EXPECT_TRUE(gltest::near(leftPixel, 255, 0, 0)) << gltest::describe(leftPixel);
    EXPECT_TRUE(gltest::near(rightPixel, 0, 0, 255)) << gltest::describe(rightPixel);
    EXPECT_TRUE(isBackground(at(0.0f, 0.0f)));
    EXPECT_EQ(left->getMesh()->getMeshBuffer(0)->getMaterial().EmissiveColor, video::SColor(0u));
}

TEST_F(MeshNodesGLTest, AnimatedNodeShowsTheFrameOfTheSceneClock)
{
    look(vector3df(0, 0, -20));
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    for (video::SColor colour : {video::SColor(255, 255, 0, 0), video::SColor(255, 0, 255, 0),
                                 video::SColor(255, 0, 0, 255)})
    {
        IMesh* quad = CGeometryCreator().createCubeMesh(vector3df(10, 10, 10));
        auto* buffer = static_cast<SMeshBuffer*>(quad->getMeshBuffer(0));
        for (u32 i = 0; i < buffer->Vertices.size(); ++i)
            buffer->Vertices[i].Color = colour;
        animated->addMesh(quad);
        quad->drop();
    }
    animated->recalculateBoundingBox();
    IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(animated);
    animated->drop();
    ASSERT_NE(node, nullptr);
    node->setMaterialFlag(video::EMF_LIGHTING, false);
    node->setAnimationSpeed(10.0f);
    node->setLoopMode(false);

    struct SStep
    {
        f32 DeltaMs;
        int R, G, B;
    };
    // 100 ms a frame; the play stops on the last frame.
    const SStep steps[] = {{0.0f, 255, 0, 0}, {50.0f, 255, 0, 0}, {60.0f, 0, 255, 0}, {100.0f, 0, 0, 255},
                           {500.0f, 0, 0, 255}};
    for (const SStep& s : steps)
    {
        frame(s.DeltaMs);
        const gltest::SPixel middle = at(0.0f, 0.0f);
        EXPECT_TRUE(gltest::near(middle, s.R, s.G, s.B))
            << "frame " << node->getFrameNr() << ": " << gltest::describe(middle);
    }
}

} // namespace mesh_nodes_gl_test
