// The three particle forces on hand-placed particles: the worked examples of gravity, wind and the deflector.
#include "engine/ps/PDeflector.h"

#include <gtest/gtest.h>

#include "engine/ps/PGravity.h"
#include "engine/ps/PWind.h"
#include "tests/engine/ps/ParticleSystemTestHelpers.h"

#include <cmath>

namespace
{

using namespace irr;
using irr::core::vector3df;
using irr::test::CTestParticleSystem;

constexpr f32 Tolerance = 1e-5f;

void expectNear(const vector3df& a, const vector3df& b, const char* what)
{
    EXPECT_NEAR(a.X, b.X, Tolerance) << what;
    EXPECT_NEAR(a.Y, b.Y, Tolerance) << what;
    EXPECT_NEAR(a.Z, b.Z, Tolerance) << what;
}

class ParticleForceTest : public ::testing::Test
{
protected:
    //! One particle at position with velocity, and a step of dt.
    ps::SParticle& place(const vector3df& position, const vector3df& velocity, f32 dt = 0.1f)
    {
        // The tests share this one slot: a second place overwrites the particle that an earlier
        // reference still names. Assigning a default particle first clears what the last run left.
        // DeltaTime is written directly because the forces are applied without an update of the
        // system.
        t.System->Particles.set_used(1);
        ps::SParticle& p = t.System->Particles[0];
        p = ps::SParticle();
        p.Position = position;
        p.Velocity = velocity;
        t.System->DeltaTime = dt;
        return p;
    }

    //! A node matrix whose z axis is z, at position.
    static core::CMatrix4 facing(const vector3df& z, const vector3df& position)
    {
        core::CMatrix4 m;
        // Irrlicht matrices can carry a flag that lets operations treat them as identity without
        // reading the elements. It is cleared because the elements are written by hand below.
        m.setDefinitelyIdentityMatrix(false);
        // Columns chosen so that x, y and z stay a right-handed frame for the usual cases below.
        vector3df x = std::fabs(z.Y) > 0.9f ? vector3df(1, 0, 0) : vector3df(0, 1, 0).crossProduct(z);
        // For a slanted z the cross product is shorter than 1. The callers must pass a unit z; for
        // z = (0, 1, 0) the nearly vertical case picks x = (1, 0, 0), and y becomes (0, 0, -1).
        x.normalize();
        const vector3df y = z.crossProduct(x);
        const f32 values[16] = {x.X, x.Y, x.Z, 0, y.X,        y.Y,        y.Z,        0,
                                z.X, z.Y, z.Z, 0, position.X, position.Y, position.Z, 1};
        for (u32 i = 0; i < 16; ++i)
            m[i] = values[i];
        return m;
    }

    CTestParticleSystem t;
};

// The pull follows the z axis of the matrix, here straight down: 9.8 * 0.1 = 0.98 is added to the
// velocity per call. The particle's place plays no part, and the force leaves moving it to the
// system.
TEST_F(ParticleForceTest, DirectionalGravityAddsItsPullEveryFrame)
{
    const core::CMatrix4 m = facing(vector3df(0, -1, 0), vector3df(0, 0, 0));
    ps::SGravityParams params;
    params.Transform = &m;
    params.Strength = 9.8f;
    ps::PGravity gravity(&params);
    ps::SParticle& p = place(vector3df(3, 7, 1), vector3df(1, 0, 0));
    gravity.apply(0, 1, *t.System);
    expectNear(p.Velocity, vector3df(1, -0.98f, 0), "first frame");
    gravity.apply(0, 1, *t.System);
    expectNear(p.Velocity, vector3df(1, -1.96f, 0), "second frame");
    EXPECT_EQ(p.Position, vector3df(3, 7, 1));
}

TEST_F(ParticleForceTest, PointGravityDecaysWithDistance)
{
    core::CMatrix4 m;
    m.setTranslation(vector3df(2, 0, 0));
    ps::SGravityParams params;
    params.Transform = &m;
    params.Strength = 3.0f;
    params.Decay = 1.0f;
    params.Type = 1;
    ps::PGravity gravity(&params);
    ps::SParticle& p = place(vector3df(0, 0, 0), vector3df(0, 0, 0), 1.0f);
    gravity.apply(0, 1, *t.System);
    // The pull is strength * exp(-decay * distance) * dt, 3 * exp(-2) or about 0.406, directed
    // from the particle towards the force.
    expectNear(p.Velocity, vector3df(3.0f * std::exp(-2.0f), 0, 0), "at distance 2");

    // A particle exactly at the force's position is not pulled.
    ps::SParticle& q = place(vector3df(2, 0, 0), vector3df(0, 0, 0), 1.0f);
    gravity.apply(0, 1, *t.System);
    EXPECT_EQ(q.Velocity, vector3df(0, 0, 0));
}

TEST_F(ParticleForceTest, WindMovesThePositionNotTheVelocity)
{
    const core::CMatrix4 m = facing(vector3df(1, 0, 0), vector3df(0, 0, 0));
    ps::SWindParams params;
    params.Transform = &m;
    params.Strength = 1.0f;
    ps::PWind wind(&params);
    ps::SParticle& p = place(vector3df(0, 0, 0), vector3df(0, 5, 0));
    wind.apply(0, 1, *t.System);
    // The shift is strength * dt * dt = 1 * 0.1 * 0.1 = 0.01. Y stays 0 despite the velocity of 5,
    // since the wind does not carry out the particle's own motion.
    expectNear(p.Position, vector3df(0.01f, 0, 0), "moved");
    EXPECT_EQ(p.Velocity, vector3df(0, 5, 0));
}

TEST_F(ParticleForceTest, WindTurbulenceRepeatsAfterAReset)
{
    const core::CMatrix4 m = facing(vector3df(1, 0, 0), vector3df(0, 0, 0));
    ps::SWindParams params;
    params.Transform = &m;
    params.Turbulence = 2.0f;
    params.Frequency = 3.0f;
    ps::PWind wind(&params);
    // The reset brings the system back to its start before each gust, without which the second
    // could differ from the first. The lambda returns the position by value, so the first result
    // survives the reuse of the slot.
    auto gust = [&]()
    {
        t.System->reset();
        ps::SParticle& p = place(vector3df(0, 0, 0), vector3df(0, 0, 0));
        wind.apply(0, 1, *t.System);
        return p.Position;
    };
    const vector3df first = gust();
    EXPECT_GT(first.getLength(), 0.0f);
    EXPECT_EQ(gust(), first);
}

struct SDeflectorCase
{
    const char* what;
    vector3df position;
    vector3df velocity;
    f32 friction;
    vector3df expectedPosition;
    vector3df expectedVelocity;
};

// In a step of 0.1 s a speed of 10 covers 1 unit, so the particle at height 0.5 crosses the plane
// and the one at 1.5 does not. X = 3 lies beyond the half width of 2. A hit reverses the normal
// speed and halves it, 10 to 5. In the friction row the crossing comes after 0.05 s, at x = 2 *
// 0.05 = 0.1, and the sideways speed is gone.
TEST_F(ParticleForceTest, DeflectorBouncesWhatCrossesItsRectangle)
{
    const core::CMatrix4 m = facing(vector3df(0, 1, 0), vector3df(0, 0, 0));
    ps::SDeflectorParams params;
    params.Transform = &m;
    params.Bounce = 0.5f;
    params.Width = 4.0f;
    params.Length = 4.0f;
    const SDeflectorCase cases[] = {
        {"hit from the front", vector3df(0, 0.5f, 0), vector3df(0, -10, 0), 0.0f, vector3df(0, 0.3f, 0),
         vector3df(0, 5, 0)},
        {"outside the rectangle", vector3df(3, 0.5f, 0), vector3df(0, -10, 0), 0.0f, vector3df(3, 0.5f, 0),
         vector3df(0, -10, 0)},
        {"too far this frame", vector3df(0, 1.5f, 0), vector3df(0, -10, 0), 0.0f, vector3df(0, 1.5f, 0),
         vector3df(0, -10, 0)},
        {"from behind", vector3df(0, -0.5f, 0), vector3df(0, 10, 0), 0.0f, vector3df(0, 0.3f, 0), vector3df(0, -5, 0)},
        {"full friction stops the slide", vector3df(0, 0.5f, 0), vector3df(2, -10, 0), 1.0f, vector3df(0.1f, 0.3f, 0),
         vector3df(0, 5, 0)},
    };
    for (const SDeflectorCase& c : cases)
    {
        params.Friction = c.friction;
        // A deflector remembers the plane's last matrix, so each row gets a new one and inherits
        // nothing from the row before.
        ps::PDeflector deflector(&params);
        ps::SParticle& p = place(c.position, c.velocity);
        deflector.apply(0, 1, *t.System);
        expectNear(p.Position, c.expectedPosition, c.what);
        expectNear(p.Velocity, c.expectedVelocity, c.what);
    }
}

TEST_F(ParticleForceTest, DeflectorWithChaosKeepsParticlesInFrontAndAddsThePlanesMotion)
{
    core::CMatrix4 m = facing(vector3df(0, 1, 0), vector3df(0, 0, 0));
    ps::SDeflectorParams params;
    params.Transform = &m;
    params.Bounce = 1.0f;
    params.Chaos = 1.0f;
    params.Width = 4.0f;
    params.Length = 4.0f;
    ps::PDeflector deflector(&params);
    // Chaos scatters the direction at random, so several bounces are tried. Whatever the
    // direction, the particle must leave on the front side and, with a bounce of 1, keep its speed
    // of 10.
    for (int i = 0; i < 20; ++i)
    {
        ps::SParticle& p = place(vector3df(0, 0.5f, 0), vector3df(0, -10, 0));
        deflector.apply(0, 1, *t.System);
        EXPECT_GE(p.Velocity.Y, 0.0f);
        EXPECT_NEAR(p.Velocity.getLength(), 10.0f, 1e-3f);
    }

    params.Chaos = 0.0f;
    params.InheritVelocity = 1.0f;
    ps::PDeflector moving(&params); // remembers the plane at the origin
    // The deflector reads the matrix through the pointer in its parameters, so this move after its
    // construction is what it sees as the plane's motion.
    m.setTranslation(vector3df(0, 0.2f, 0));
    ps::SParticle& p = place(vector3df(0, 0.5f, 0), vector3df(0, -10, 0));
    moving.apply(0, 1, *t.System);
    // The displacement is added as it is, 10 + 0.2; it is not divided by the step of 0.1, which
    // would give 12.
    expectNear(p.Velocity, vector3df(0, 10.2f, 0), "plane moved up by 0.2");
    // The matrix just used is kept as the starting point for measuring the motion of the next
    // frame.
    EXPECT_EQ(moving.Previous, m);
}

} // namespace
