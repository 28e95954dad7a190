// The collision response animator and the collision manager's ellipsoid sweep: sliding on a floor, stopping at and
// sliding along a wall, falling with gravity and landing, and jumping, on a driven clock.
#include <gtest/gtest.h>

#include "engine/io/CAttributes.h"
#include "engine/scene/CEmptySceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CSceneNodeAnimatorCollisionResponse.h"
#include "engine/scene/CTriangleSelector.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"
#include "tests/engine/scene/SceneTestDoubles.h"

#include <string>

namespace collision_response_test
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;

const vector3df Radius(30.0f, 60.0f, 30.0f);

//! A floor at y = 0 and a wall at x = 50, both 2000 wide, as one mesh.
test::CTestMesh* newWorldMesh()
{
    test::CTestMesh* mesh = new (EMH_DEFAULT) test::CTestMesh();
    mesh->addBuffer(new (EMH_DEFAULT) test::CTestMeshBuffer(
        {vector3df(-1000, 0, -1000), vector3df(1000, 0, -1000), vector3df(1000, 0, 1000), vector3df(-1000, 0, 1000)},
        {0, 1, 2, 0, 2, 3}));
    mesh->addBuffer(new (EMH_DEFAULT) test::CTestMeshBuffer(
        {vector3df(50, -100, -1000), vector3df(50, 300, -1000), vector3df(50, 300, 1000), vector3df(50, -100, 1000)},
        {0, 1, 2, 0, 2, 3}));
    return mesh;
}

class CollisionResponseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver = new (EMH_DEFAULT) test::CRecordingDriver();
        smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr);
        mesh = newWorldMesh();
        world = new (EMH_DEFAULT) CTriangleSelector(mesh, nullptr);
        node = new (EMH_DEFAULT) CEmptySceneNode(-1);
        smgr->getRootSceneNode()->addChild(node);
        node->drop();
    }
    void TearDown() override
    {
        world->drop();
        mesh->drop();
        smgr->drop();
        driver->drop();
    }

    CSceneNodeAnimatorCollisionResponse* respond(const vector3df& gravity)
    {
        CSceneNodeAnimatorCollisionResponse* animator =
            new (EMH_DEFAULT) CSceneNodeAnimatorCollisionResponse(smgr, world, node, Radius, gravity);
        node->addAnimator(animator);
        animator->drop();
        return animator;
    }

    //! Moves the node by move (as a game would), then lets the scene animate ms later.
    void step(const vector3df& move, u32 ms = 100)
    {
        node->setPosition(node->getPosition() + move);
        smgr->update(static_cast<f32>(ms), false);
    }

    test::CRecordingDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
    test::CTestMesh* mesh = nullptr;
    CTriangleSelector* world = nullptr;
    CEmptySceneNode* node = nullptr;
};

TEST_F(CollisionResponseTest, SlidesOverTheFloorWithoutSinking)
{
    node->setPosition(vector3df(-500, 61, 0));
    CSceneNodeAnimatorCollisionResponse* animator = respond(vector3df(0, -100, 0));
    step(vector3df());
    for (int i = 0; i < 20; ++i)
        step(vector3df(10, 0, 5));
    const vector3df p = node->getPosition();
    EXPECT_NEAR(p.X, -300.0f, 0.5f);
    EXPECT_NEAR(p.Z, 100.0f, 0.5f);
    EXPECT_GE(p.Y, 59.9f);
    EXPECT_LE(p.Y, 61.0f);
    EXPECT_FALSE(animator->isFalling());
}

TEST_F(CollisionResponseTest, StopsAtAWallAndSlidesAlongIt)
{
    node->setPosition(vector3df(0, 61, 0));
    respond(vector3df(0, -100, 0));
    step(vector3df());
    // Straight at the wall: the centre stays a radius (30) away from x = 50.
    for (int i = 0; i < 10; ++i)
        step(vector3df(10, 0, 0));
    EXPECT_NEAR(node->getPosition().X, 20.0f, 0.1f);
    EXPECT_LE(node->getPosition().X, 20.0f);

    // At a slant: the part along the wall goes through.
    for (int i = 0; i < 10; ++i)
        step(vector3df(10, 0, 10));
    EXPECT_NEAR(node->getPosition().X, 20.0f, 0.1f);
    EXPECT_NEAR(node->getPosition().Z, 100.0f, 0.5f);
}

TEST_F(CollisionResponseTest, FallsWithGravityAndLands)
{
    node->setPosition(vector3df(0, 500, 0));
    CSceneNodeAnimatorCollisionResponse* animator = respond(vector3df(0, -100, 0));
    step(vector3df());
    EXPECT_EQ(node->getPosition(), vector3df(0, 500, 0));

    // 100 units a second squared in steps of 0.1 s: the speed grows by 10 a step and each step falls speed x 0.1,
    // so ten steps fall 1 + 2 + ... + 10 = 55.
    for (int i = 0; i < 10; ++i)
        step(vector3df());
    EXPECT_NEAR(node->getPosition().Y, 445.0f, 0.01f);
    EXPECT_TRUE(animator->isFalling());

    for (int i = 0; i < 100; ++i)
        step(vector3df());
    EXPECT_NEAR(node->getPosition().Y, 60.0f, 0.1f);
    EXPECT_GE(node->getPosition().Y, 60.0f);
    EXPECT_FALSE(animator->isFalling());
    EXPECT_TRUE(animator->collisionOccurred());
    EXPECT_NEAR(animator->getCollisionPoint().Y, 0.0f, 0.1f);
}

TEST_F(CollisionResponseTest, AJumpRisesAndComesBack)
{
    node->setPosition(vector3df(0, 61, 0));
    CSceneNodeAnimatorCollisionResponse* animator = respond(vector3df(0, -100, 0));
    step(vector3df());
    step(vector3df());
    ASSERT_FALSE(animator->isFalling());
    animator->jump(100.0f);
    step(vector3df());
    const f32 risen = node->getPosition().Y;
    EXPECT_GT(risen, 65.0f);
    EXPECT_TRUE(animator->isFalling());
    for (int i = 0; i < 40; ++i)
        step(vector3df());
    EXPECT_NEAR(node->getPosition().Y, 60.0f, 0.1f);
    EXPECT_FALSE(animator->isFalling());
}

TEST_F(CollisionResponseTest, TheSweepItselfReportsTheTriangleAndThePoint)
{
    ISceneCollisionManager* collision = smgr->getSceneCollisionManager();
    core::triangle3df triangle;
    vector3df hit(-1, -1, -1);
    bool falling = true;
    // Down onto the floor from 100 above it, no gravity.
    const vector3df end = collision->getCollisionResultPosition(world, vector3df(0, 100, 0), Radius,
                                                                vector3df(0, -100, 0), triangle, hit, falling);
    EXPECT_NEAR(end.Y, 60.0f, 0.1f);
    EXPECT_FALSE(falling);
    EXPECT_NEAR(hit.Y, 0.0f, 0.1f);
    EXPECT_EQ(triangle.pointA.Y, 0.0f);
    EXPECT_EQ(triangle.pointB.Y, 0.0f);

    // Without a selector or with a flat ellipsoid nothing moves and nothing is reported.
    const struct
    {
        ITriangleSelector* selector;
        vector3df radius;
    } refusals[] = {{nullptr, Radius}, {world, vector3df(30, 0, 30)}};
    for (const auto& r : refusals)
    {
        core::triangle3df untouched(vector3df(1, 1, 1), vector3df(2, 2, 2), vector3df(3, 3, 3));
        vector3df point(7, 7, 7);
        const vector3df stay = collision->getCollisionResultPosition(r.selector, vector3df(0, 100, 0), r.radius,
                                                                     vector3df(0, -100, 0), untouched, point, falling,
                                                                     0.0005f, vector3df(0, -5, 0));
        EXPECT_EQ(stay, vector3df(0, 100, 0));
        EXPECT_EQ(point, vector3df(7, 7, 7));
        EXPECT_FALSE(falling);
    }
}

TEST_F(CollisionResponseTest, ALeavingMoveIsNotHeldByTheSurfaceItStartsIn)
{
    // Started half sunk into the floor, the ellipsoid can still move up and away.
    ISceneCollisionManager* collision = smgr->getSceneCollisionManager();
    core::triangle3df triangle;
    vector3df hit;
    bool falling = false;
    const vector3df end = collision->getCollisionResultPosition(world, vector3df(0, 30, 0), Radius,
                                                                vector3df(0, 50, 0), triangle, hit, falling);
    EXPECT_NEAR(end.Y, 80.0f, 0.001f);
}

TEST_F(CollisionResponseTest, AttributesAndClone)
{
    CSceneNodeAnimatorCollisionResponse* animator = respond(vector3df(0, -9, 0));
    animator->setEllipsoidTranslation(vector3df(0, 5, 0));
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    animator->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsVector3d("Radius"), Radius);
    EXPECT_EQ(attributes->getAttributeAsVector3d("Gravity"), vector3df(0, -9, 0));
    EXPECT_EQ(attributes->getAttributeAsVector3d("Translation"), vector3df(0, 5, 0));

    CSceneNodeAnimatorCollisionResponse* copy =
        new (EMH_DEFAULT) CSceneNodeAnimatorCollisionResponse(smgr, nullptr, nullptr);
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(copy->getEllipsoidRadius(), Radius);
    EXPECT_EQ(copy->getEllipsoidTranslation(), vector3df(0, 5, 0));

    const s32 worldRefs = world->getReferenceCount();
    ISceneNodeAnimator* clone = animator->createClone();
    EXPECT_EQ(clone->getType(), ESNAT_COLLISION_RESPONSE);
    EXPECT_EQ(static_cast<CSceneNodeAnimatorCollisionResponse*>(clone)->getWorld(), world);
    EXPECT_EQ(world->getReferenceCount(), worldRefs + 1);
    clone->drop();
    EXPECT_EQ(world->getReferenceCount(), worldRefs);
    copy->drop();
    attributes->drop();
}

} // namespace collision_response_test
