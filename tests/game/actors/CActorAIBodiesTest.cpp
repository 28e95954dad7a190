// The sway, the bouncing body on a content-built collision floor, and the floating body.
#include "game/actors/ai/CActor_AIBuoyanceSystem.h"
#include "game/actors/ai/CActor_AIGravitySpringSystem.h"
#include "game/actors/ai/CActor_AISwayMove.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "tests/game/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using irr::core::vector3df;

// The largest angle is capped at 1.0471976, which is 60 degrees, and the start angle is then
// limited to plus or minus that capped value. In the third row 1.5707963 becomes 1.0471976 first,
// and the start of 5 follows it down to the same value. The last row shows that the sign is kept:
// -3 becomes -1.
TEST(CActorAISwayMoveTest, LargestAndStartAnglesAreLimited)
{
    struct Case
    {
        float max, start, wantMax, wantStart;
    };
    const Case cases[] = {
        {2.0f, 0.5f, 1.0471976f, 0.5f},
        {1.0f, 5.0f, 1.0f, 1.0f},
        {1.5707963f, 5.0f, 1.0471976f, 1.0471976f},
        {1.0f, -3.0f, 1.0f, -1.0f},
    };
    for (const Case& c : cases)
    {
        CActor_AISwayMove sway;
        SAISwayMoveParam p;
        p.vPivot.set(0, 100, 0);
        // Length 2 on purpose: the check for Z = 1 below shows that Initialize normalises the axis
        // in its own copy of the parameters.
        p.vAxis.set(0, 0, 2);
        p.fMaxAngle = c.max;
        p.fStartAngle = c.start;
        p.fLength = 50.0f;
        sway.Initialize(&p);
        EXPECT_FLOAT_EQ(sway.m_Param.fMaxAngle, c.wantMax) << c.max << " " << c.start;
        EXPECT_FLOAT_EQ(sway.m_Param.fStartAngle, c.wantStart) << c.max << " " << c.start;
        EXPECT_FLOAT_EQ(sway.m_Param.vAxis.Z, 1.0f);
        // The arm keeps its length through the swing.
        for (int i = 0; i < 50; ++i)
        {
            sway.Update(100);
            SAISwayMoveState s;
            sway.GetAIStateData(&s);
            EXPECT_NEAR(s.vOffset.getLength(), 50.0f, 1e-2f);
        }
    }
}

namespace
{
class CBodyFloor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager has to be set up first, since the background and object manager used below
        // are reached through it. ASSERT ends the setup on failure, before those pointers are
        // used.
        ASSERT_EQ(m_Driver.InitializeAIManagerByStep(), 0);
        content::CCollisionFileWriter writer;
        writer.addMesh(physics_test::FlatSquare());
        m_pWorld = physics_test::LoadWorld(writer);
        // The background only borrows the world; m_pWorld stays the owner.
        m_Driver.GetBackGround()->m_pPhysics = m_pWorld.get();
    }
    // Members are destroyed in reverse order, so m_pWorld goes before m_Driver. Clearing the
    // pointer keeps the background from holding a freed world while the manager is torn down.
    void TearDown() override { m_Driver.GetBackGround()->m_pPhysics = nullptr; }

    SAIGravitySpringParam Param(const vector3df& start, const vector3df& dir, float speed, bool onGround)
    {
        SAIGravitySpringParam p;
        p.pObjects = m_Driver.GetGameObjectManager();
        p.vStart = start;
        p.vDirection = dir;
        p.fSpeed = speed;
        p.bOnGround = onGround ? 1 : 0;
        p.vNormal.set(0, 1, 0);
        // A loss of 0.4 leaves 0.6 of the speed after a bounce, the factor the straight-drop test
        // checks.
        p.fLoss = 0.4f;
        p.fFriction = 0.2f;
        return p;
    }

    CAIManager m_Driver{nullptr};
    std::unique_ptr<CM3DXPhysics> m_pWorld;
};
} // namespace

// The body comes to rest height at Y = 10, so it falls 50 units. At 0.0098 that takes about 101
// updates of 1 and ends at a speed near 0.99, which leaves about 0.59 after the bounce.
TEST_F(CBodyFloor, StraightDropBouncesUpWithSixTenthsOfItsSpeed)
{
    CActor_AIGravitySpringSystem body;
    SAIGravitySpringParam p = Param(vector3df(500, 60, 500), vector3df(0, -1, 0), 0.0f, false); // from rest
    body.Initialize(&p);
    SAIGravitySpringState s;
    int t = 0;
    // Runs until the velocity points upwards, which is the update of the bounce. The limit of 1000
    // keeps a body that never lands from hanging the test, and the ASSERT after the loop tells the
    // two endings apart.
    do
    {
        body.Update(1);
        ++t;
        body.GetAIStateData(&s);
    } while (s.vVelocity.Y <= 0.0f && t < 1000);
    ASSERT_LT(t, 1000);
    EXPECT_FLOAT_EQ(s.vPos.Y, 10.0f);
    // From rest the speed is gravity times elapsed time, and with updates of 1 the loop counter is
    // that time.
    const float impact = 0.0098f * static_cast<float>(t);
    EXPECT_NEAR(s.vVelocity.getLength(), impact * 0.6f, 1e-4f);
    EXPECT_NEAR(s.vVelocity.X, 0.0f, 1e-6f);
    EXPECT_EQ(body.m_nState, CActor_AIGravitySpringSystem::STATE_STOP); // under 2: it stops
    EXPECT_EQ(s.bStopped, 1);
}

TEST_F(CBodyFloor, GlancingBounceIsSteeperThanAMirror)
{
    CActor_AIGravitySpringSystem body;
    // Thrown along (0.8, 0.6) from the floor's height, it comes down along (0.8, -0.6).
    SAIGravitySpringParam p = Param(vector3df(500, 10, 500), vector3df(0.8f, 0.6f, 0), 1.0f, false);
    body.Initialize(&p);
    SAIGravitySpringState s;
    int t = 0;
    do
    {
        // Small steps keep the moment of landing, and so the incoming direction, close to the
        // ideal (0.8, -0.6).
        body.Update(1);
        ++t;
        body.GetAIStateData(&s);
    } while (body.m_nState == CActor_AIGravitySpringSystem::STATE_FLY && t < 1000);
    ASSERT_LT(t, 1000);
    // The expected direction is the incoming one plus twice the floor normal: (0.8, -0.6 + 2). A
    // mirror would add only 2 * 0.6 = 1.2. Normalised, this is about (0.50, 0.87), well clear of
    // the mirror's Y of 0.6.
    const vector3df want = vector3df(0.8f, 1.4f, 0).normalize();
    const vector3df got = vector3df(s.vVelocity).normalize();
    EXPECT_NEAR(got.X, want.X, 0.02f);
    EXPECT_NEAR(got.Y, want.Y, 0.02f);
    // A mirror bounce would leave along (0.8, 0.6).
    EXPECT_GT(got.Y, 0.7f);
}

TEST_F(CBodyFloor, SlowSlideOnTheFlatRestartsInPlaceAndFactorsAreClamped)
{
    CActor_AIGravitySpringSystem body;
    SAIGravitySpringParam p = Param(vector3df(500, 10, 500), vector3df(1, 0, 0), 1.0f, true);
    p.fLoss = -1.0f;
    p.fFriction = 2.0f;
    body.Initialize(&p);
    // The two factors are corrected differently: a negative loss falls back to 0.4 rather than 0,
    // while a friction above 1 is cut to 1.
    EXPECT_FLOAT_EQ(body.m_Param.fLoss, 0.4f);
    EXPECT_FLOAT_EQ(body.m_Param.fFriction, 1.0f);
    for (int i = 0; i < 5; ++i)
    {
        body.Update(1);
        EXPECT_EQ(body.m_nState, CActor_AIGravitySpringSystem::STATE_SLIDE);
    }
    SAIGravitySpringState s;
    body.GetAIStateData(&s);
    EXPECT_NEAR(s.vPos.Y, 10.0f, 1e-4f);
    // Five updates of 1 at the full starting speed of 1 would cover 5 units, so 510 is a loose
    // bound against a body that runs away.
    EXPECT_LT(s.vPos.X, 510.0f);
}

TEST_F(CBodyFloor, NoGroundMeansInTheAir)
{
    CActor_AIGravitySpringSystem body;
    // Beyond the floor: a slide finds no ground and turns into a flight instead of jumping to height 10.
    SAIGravitySpringParam p = Param(vector3df(5000, 300, 5000), vector3df(1, 0, 0), 5.0f, true);
    // The body starts in the sliding state because bOnGround is set; the missing floor is noticed
    // only during the update.
    body.Initialize(&p);
    body.Update(30);
    SAIGravitySpringState s;
    body.GetAIStateData(&s);
    EXPECT_EQ(body.m_nState, CActor_AIGravitySpringSystem::STATE_FLY);
    EXPECT_GT(s.vPos.Y, 200.0f);
    body.Update(30);
    body.GetAIStateData(&s);
    // Now the body really falls: 30 time units from rest cost about 0.5 * 0.0098 * 900 = 4.4
    // units, so the height drops below 300 but stays far above 200.
    EXPECT_LT(s.vPos.Y, 300.0f);
    EXPECT_GT(s.vPos.Y, 200.0f);
}

TEST(CActorAIBuoyanceSystemTest, PushedBodyDipsAndComesBackToBobbing)
{
    CActor_AIBuoyanceSystem body;
    SAIBuoyanceParam p;
    p.vRest.set(0, 100, 0);
    p.vWaveDirection.set(0, 1, 0);
    p.nWavePeriod = 2000;
    p.fWaveAmplitude = 5.0f;
    body.Initialize(&p);
    ASSERT_EQ(body.m_nState, CActor_AIBuoyanceSystem::STATE_BOB);
    SAIBuoyancePush push;
    push.vDirection.set(0, -1, 0);
    push.nPower = 10;
    // The push is handed over here, and the test looks for its effect only after the next update.
    body.SetExternalData(&push);
    body.Update(10);
    ASSERT_EQ(body.m_nState, CActor_AIBuoyanceSystem::STATE_SINK);
    EXPECT_FLOAT_EQ(body.m_Dip.m_Param.fSpeed, 0.8f);
    int elapsed = 0;
    // Stepping by 1 bounds the overshoot: at a return speed of about 0.8 the body can pass the
    // rest height by no more than 0.8 in one update. The earlier update of 10 is not part of
    // elapsed.
    while (body.m_nState == CActor_AIBuoyanceSystem::STATE_SINK && elapsed < 10000)
    {
        body.Update(1);
        ++elapsed;
        IAIStateData s;
        body.GetAIStateData(&s);
        EXPECT_LE(s.vPos.Y, 100.0f + 0.8f); // at most one update past the rest height
    }
    EXPECT_NEAR(elapsed, 2939, 2);
    EXPECT_EQ(body.m_nState, CActor_AIBuoyanceSystem::STATE_BOB); // 0.8 is below 1
    // The body comes back through the rest height about as fast as it was pushed down, 0.8, and
    // that speed is kept after the switch to bobbing.
    EXPECT_NEAR(body.m_vStoredVelocity.getLength(), 0.8f, 1e-3f);
}
