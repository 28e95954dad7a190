// The animated mesh node's clock: frames advance with the scene time at the node's speed, loop or stop at the end
// of the frame loop (telling the end call-back once), and the mesh of the frame now shown is the one drawn.
#include "engine/core/irrAllocator.h"
#include "engine/scene/CAnimatedMeshSceneNode.h"
#include "engine/io/CMemoryReadFile.h"
#include "engine/io/CAttributes.h"
#include "engine/io/CFileSystem.h"
#include "engine/scene/CMeshBuffer.h"
#include "engine/scene/CSkinnedMesh.h"
#include "engine/scene/IMeshSceneNode.h"
#include "engine/scene/IMeshCache.h"
#include "engine/scene/SAnimatedMesh.h"
#include "engine/scene/SMesh.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace animated_mesh_node_test
{

using namespace irr;
using namespace irr::scene;

constexpr f32 Tolerance = 1e-4f;

//! Counts the ends it is told of and remembers the frame then shown.
class CEndCounter : public IAnimationEndCallBack
{
public:
    void OnAnimationEnd(IAnimatedMeshSceneNode* node) override
    {
        ++ends;
        frames.push_back(node->getFrameNr());
    }
    int ends = 0;
    std::vector<f32> frames;
};

//! A mesh of count frames; frame i is one point at x = i, so the box tells the frame drawn.
SAnimatedMesh* makeFrames(u32 count)
{
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    for (u32 i = 0; i < count; ++i)
    {
        SMesh* frame = new (EMH_DEFAULT) SMesh();
        SMeshBuffer* buffer = new (EMH_DEFAULT) SMeshBuffer();
        buffer->Vertices.push_back(video::S3DVertex(static_cast<f32>(i), 0, 0, 0, 1, 0, video::SColor(0xFFFFFFFFu), 0, 0));
        buffer->recalculateBoundingBox();
        frame->addMeshBuffer(buffer);
        buffer->drop();
        frame->recalculateBoundingBox();
        animated->addMesh(frame);
        frame->drop();
    }
    animated->recalculateBoundingBox();
    return animated;
}

class AnimatedMeshNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mesh = makeFrames(10);
        node = new (EMH_DEFAULT) CAnimatedMeshSceneNode(mesh, -1);
        counter = new (EMH_DEFAULT) CEndCounter();
    }
    void TearDown() override
    {
        counter->drop();
        node->drop();
        mesh->drop();
    }

    SAnimatedMesh* mesh = nullptr;
    CAnimatedMeshSceneNode* node = nullptr;
    CEndCounter* counter = nullptr;
};

TEST_F(AnimatedMeshNodeTest, FramesFollowTheSceneClockThroughTheLoop)
{
    struct SCase
    {
        const char* Name;
        f32 Speed;
        bool Loop;
        std::initializer_list<u32> Times;
        f32 Frame;
        int Ends;
    };
    const SCase cases[] = {
        {"the first call only starts the clock", 10.0f, true, {5000}, 0.0f, 0},
        {"half a second at ten a second", 10.0f, true, {5000, 5500}, 5.0f, 0},
        {"past the end wraps to the start", 10.0f, true, {0, 1200}, 3.0f, 0},
        {"without a loop stops at the end", 10.0f, false, {0, 1200}, 9.0f, 1},
        {"and stays there, telling once", 10.0f, false, {0, 1200, 1300, 5000}, 9.0f, 1},
        {"exactly at the end tells once", 10.0f, false, {0, 900, 1000}, 9.0f, 1},
        {"backwards from the end", -10.0f, true, {0, 200}, 7.0f, 0},
        {"backwards past the start wraps to the end", -10.0f, true, {0, 1200}, 6.0f, 0},
        {"backwards without a loop stops at the start", -10.0f, false, {0, 2000, 2100}, 0.0f, 1},
        {"a stopped clock", 0.0f, false, {0, 2000}, 0.0f, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CAnimatedMeshSceneNode* played = new (EMH_DEFAULT) CAnimatedMeshSceneNode(mesh, -1);
        CEndCounter* ends = new (EMH_DEFAULT) CEndCounter();
        played->setAnimationSpeed(c.Speed);
        played->setLoopMode(c.Loop);
        played->setAnimationEndCallback(ends);
        played->setFrameLoop(0, 9); // a backward play starts at the end
        for (u32 t : c.Times)
            played->OnAnimate(t);
        EXPECT_NEAR(played->getFrameNr(), c.Frame, Tolerance);
        EXPECT_EQ(ends->ends, c.Ends);
        played->drop();
        ends->drop();
    }
}

TEST_F(AnimatedMeshNodeTest, FrameLoopIsOrderedAndClampedToTheMeshsFrames)
{
    struct SCase
    {
        s32 Begin, End, Start, Stop;
    };
    const SCase cases[] = {{2, 5, 2, 5}, {7, 3, 3, 7}, {-5, 100, 0, 9}, {12, 15, 9, 9}, {4, 4, 4, 4}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Begin << ".." << c.End);
        EXPECT_TRUE(node->setFrameLoop(c.Begin, c.End));
        EXPECT_EQ(node->getStartFrame(), c.Start);
        EXPECT_EQ(node->getEndFrame(), c.Stop);
        EXPECT_EQ(node->getFrameNr(), static_cast<f32>(c.Start));
    }
    node->setFrameLoop(2, 5);
    node->setCurrentFrame(8.0f);
    EXPECT_EQ(node->getFrameNr(), 5.0f);
    node->setCurrentFrame(-1.0f);
    EXPECT_EQ(node->getFrameNr(), 2.0f);

    // A one-frame loop shows that frame whatever the time.
    node->setFrameLoop(4, 4);
    node->setAnimationSpeed(30.0f);
    node->OnAnimate(0);
    node->OnAnimate(10000);
    EXPECT_EQ(node->getFrameNr(), 4.0f);
}

TEST_F(AnimatedMeshNodeTest, TheMeshDrawnIsTheFrameNowShown)
{
    EXPECT_EQ(node->getAnimationSpeed(), CAnimatedMeshSceneNode::DEFAULT_FRAMES_PER_SECOND);
    node->setAnimationSpeed(10.0f);
    node->OnAnimate(100);
    node->OnAnimate(450); // 3.5 frames on
    EXPECT_NEAR(node->getFrameNr(), 3.5f, Tolerance);
    EXPECT_EQ(node->getMeshForCurrentFrame(), mesh->getMesh(3));
    EXPECT_EQ(node->getBoundingBox().MinEdge.X, 3.0f);
    // The world box follows the frame.
    node->updateAbsolutePosition(false);
    EXPECT_EQ(node->getTransformedBoundingBox().MinEdge.X, 3.0f);
    node->OnAnimate(650);
    EXPECT_EQ(node->getTransformedBoundingBox().MinEdge.X, 5.0f);
}

TEST_F(AnimatedMeshNodeTest, EndCallBackIsHeldByReferenceAndToldWithTheNode)
{
    node->setAnimationEndCallback(counter);
    EXPECT_EQ(counter->getReferenceCount(), 2);
    node->setAnimationEndCallback(counter);
    EXPECT_EQ(counter->getReferenceCount(), 2);
    node->setLoopMode(false);
    node->setAnimationSpeed(100.0f);
    node->OnAnimate(0);
    node->OnAnimate(1000);
    ASSERT_EQ(counter->ends, 1);
    EXPECT_EQ(counter->frames[0], 9.0f);

    // Back to the start, the end is told again when reached again.
    node->setCurrentFrame(0.0f);
    node->OnAnimate(2000);
    EXPECT_EQ(counter->ends, 2);

    // A suspended or hidden node does not move.
    node->setCurrentFrame(0.0f);
    node->SetOption(EOF_SUSPEND_ANIMATION, true);
    node->OnAnimate(3000);
    EXPECT_EQ(node->getFrameNr(), 0.0f);

    node->setAnimationEndCallback(nullptr);
    EXPECT_EQ(counter->getReferenceCount(), 1);
}

TEST_F(AnimatedMeshNodeTest, NewMeshPlaysAllItsFramesAndNoMeshPlaysNothing)
{
    node->setFrameLoop(3, 4);
    SAnimatedMesh* shorter = makeFrames(3);
    node->setMesh(shorter);
    EXPECT_EQ(shorter->getReferenceCount(), 2);
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    EXPECT_EQ(node->getStartFrame(), 0);
    EXPECT_EQ(node->getEndFrame(), 2);
    EXPECT_EQ(node->getMaterialCount(), 1u);

    node->setMesh(nullptr);
    EXPECT_EQ(shorter->getReferenceCount(), 1);
    EXPECT_EQ(node->getMeshForCurrentFrame(), nullptr);
    EXPECT_EQ(node->getMaterialCount(), 0u);
    EXPECT_FALSE(node->setFrameLoop(0, 1));
    node->OnAnimate(0);
    node->OnAnimate(1000);
    EXPECT_EQ(node->getFrameNr(), 0.0f);
    shorter->drop();

    // The joint mode is kept as given; these meshes have no joints.
    node->setJointMode(EJUOR_CONTROL);
    EXPECT_EQ(node->getJointMode(), EJUOR_CONTROL);
    EXPECT_EQ(node->getJointCount(), 0u);
}

// A quad in XY whose right edge hangs on the joint "Tip", which slides four units along +X over four ticks.
const char* const SlidingQuadX = R"(xof 0303txt 0032
Frame Base {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 Frame Tip {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 }
 Mesh Quad {
  4;
  0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;;
  2;
  3;0,2,1;, 3;0,3,2;;
  XSkinMeshHeader { 1; 1; 1; }
  SkinWeights {
   "Tip";
   2;
   1,2;
   1.0,1.0;
   1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;;
  }
 }
}
AnimTicksPerSecond { 4; }
AnimationSet Slide {
 Animation {
  { Tip }
  AnimationKey { 2; 2; 0;3;0.0,0.0,0.0;;, 4;3;4.0,0.0,0.0;;; }
 }
}
)";

TEST(AnimatedMeshNodeSkinnedTest, SkinnedMeshMovesThroughItsJointsAsTheNodePlays)
{
    test::CRecordingDriver* driver = new (EMH_DEFAULT) test::CRecordingDriver();
    io::IFileSystem* fileSystem = io::createFileSystem();
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, fileSystem);
    io::IReadFile* file =
        io::createMemoryReadFile(SlidingQuadX, static_cast<s32>(std::strlen(SlidingQuadX)), "Models/slide.x", false);
    IAnimatedMesh* mesh = smgr->getMesh(file);
    file->drop();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getMeshType(), CSkinnedMesh::SKINNED_MESH_TYPE);
    ASSERT_EQ(mesh->getFrameCount(), 5u);

    IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(mesh);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getJointCount(), static_cast<CSkinnedMesh*>(mesh)->getJointCount());
    EXPECT_GE(node->getJointCount(), 1u);
    EXPECT_EQ(node->getEndFrame(), 4);
    node->setAnimationSpeed(4.0f); // one frame a tick
    node->setLoopMode(false);

    struct SStep
    {
        f32 DeltaMs;
        f32 Right;
    };
    // The right edge follows the joint frame by frame, then holds at the end.
    const SStep steps[] = {{0.0f, 1.0f}, {250.0f, 2.0f}, {500.0f, 4.0f}, {250.0f, 5.0f}, {1000.0f, 5.0f}};
    for (const SStep& step : steps)
    {
        smgr->update(step.DeltaMs, false);
        SCOPED_TRACE(testing::Message() << "frame " << node->getFrameNr());
        EXPECT_NEAR(node->getBoundingBox().MaxEdge.X, step.Right, Tolerance);
        EXPECT_NEAR(node->getBoundingBox().MinEdge.X, 0.0f, Tolerance);
    }
    // Writing nodes names their cached meshes without posing the skinned one anew: a static mesh cached after it
    // is looked up by its first frame, which the skinned mesh is not asked for.
    SAnimatedMesh* still = new (EMH_DEFAULT) SAnimatedMesh();
    SMesh* stillFrame = new (EMH_DEFAULT) SMesh();
    still->addMesh(stillFrame);
    smgr->getMeshCache()->addMesh("still", still);
    IMeshSceneNode* stillNode = smgr->addMeshSceneNode(stillFrame);
    stillFrame->drop();
    still->drop();
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    node->serializeAttributes(attributes);
    EXPECT_STREQ(attributes->getAttributeAsString("Mesh").c_str(), smgr->getMeshCache()->getMeshFilename(0));
    EXPECT_NE(attributes->getAttributeAsString("Mesh").size(), 0u);
    attributes->clear();
    stillNode->serializeAttributes(attributes);
    EXPECT_STREQ(attributes->getAttributeAsString("Mesh").c_str(), "still");
    attributes->drop();
    const IMeshBuffer* posed = mesh->getMeshBuffer(0u);
    f32 right = 0.0f;
    for (u32 i = 0; i < posed->getVertexCount(); ++i)
        right = std::max(right, posed->getPosition(i).X);
    EXPECT_NEAR(right, 5.0f, Tolerance);
    smgr->drop();
    fileSystem->drop();
    driver->drop();
}

} // namespace animated_mesh_node_test
