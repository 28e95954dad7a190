// The flying witch's casts worked out by hand for chosen aims (the lava volley's side vectors and straight times, the
// two cones of sound waves), the turn about an axis, and which of the death motion's requests play her clips.
#include "game/bosses/CBoss_WitchFly.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using irr::core::vector3df;

void ExpectNearWitchVector(const vector3df& got, const vector3df& want, float tolerance = 1e-4f)
{
    EXPECT_NEAR(got.X, want.X, tolerance);
    EXPECT_NEAR(got.Y, want.Y, tolerance);
    EXPECT_NEAR(got.Z, want.Z, tolerance);
}

TEST(CBoss_WitchFlyCastsTest, TheLavaVolleyFliesOneBallStraightAndTwelveVeeringInThreeGroups)
{
    // The aim (0.6, 0, -0.8): b = (-aim.z, 0, aim.x) = (0.8, 0, 0.6), a = up. Turned 45 degrees about the aim
    // (right-handed): aim x a = (0.8, 0, 0.6), aim x b = (0, -1, 0), both at right angles to the aim, so
    // a' = a cos 45 + (aim x a) sin 45 = (0.565685, 0.707107, 0.424264) and b' = (0.565685, -0.707107, 0.424264).
    const vector3df aim(0.6f, 0.0f, -0.8f);
    const float h = 0.70710678f;
    struct SCase
    {
        bool Turned;
        vector3df A, B;
    };
    const SCase cases[] = {
        {false, vector3df(0.0f, 1.0f, 0.0f), vector3df(0.8f, 0.0f, 0.6f)},
        {true, vector3df(0.8f * h, h, 0.6f * h), vector3df(0.8f * h, -h, 0.6f * h)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Turned);
        CBoss_WitchFly::SLavaShot shots[13];
        CBoss_WitchFly::LavaVolley(aim, c.Turned, shots);
        // 2 units a ms along the aim, every one.
        for (const CBoss_WitchFly::SLavaShot& shot : shots)
            ExpectNearWitchVector(shot.vVelocity, vector3df(1.2f, 0.0f, -1.6f));
        ExpectNearWitchVector(shots[0].vSide, vector3df(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(shots[0].nStraightTime, 3000);
        const vector3df sides[4] = {c.A, c.B, -c.A, -c.B};
        const int straight[12] = {0, 0, 0, 0, 400, 400, 400, 400, 800, 800, 800, 800};
        for (int i = 0; i < 12; ++i)
        {
            SCOPED_TRACE(i);
            ExpectNearWitchVector(shots[i + 1].vSide, sides[i % 4]);
            EXPECT_EQ(shots[i + 1].nStraightTime, straight[i]);
        }
    }
}

TEST(CBoss_WitchFlyCastsTest, TheWavesLeaveInTwoConesOfTwelveRoundTheAimAndThirtySixDegreesAside)
{
    // The aim +z. The first cone's aim is +z turned 36 degrees toward -x: (-sin 36, 0, cos 36); the second is +z.
    // Each cone's edge is its aim turned 30 degrees further the same way; the waves go round the cone's level aim
    // 30 degrees apart, 4 units a ms, spinning along the cone's aim by pi / 100000 a ms.
    const vector3df aim(0.0f, 0.0f, 1.0f);
    CBoss_WitchFly::SWaveShot shots[24];
    CBoss_WitchFly::WaveCones(aim, shots);
    const float s36 = 0.58778525f, c36 = 0.80901699f;
    ExpectNearWitchVector(shots[0].vSpin, vector3df(-s36, 0.0f, c36) * 3.1415926e-5f, 1e-9f);
    ExpectNearWitchVector(shots[12].vSpin, vector3df(0.0f, 0.0f, 3.1415926e-5f), 1e-9f);
    // The second cone: edge (-0.5, 0, 0.866025) turned about +z by 0, 90, 180 and 270 degrees.
    const float c30 = 0.8660254f;
    struct SWave
    {
        int Index;
        vector3df Velocity;
    };
    const SWave second[] = {
        {12, vector3df(-2.0f, 0.0f, 4.0f * c30)},
        {15, vector3df(0.0f, -2.0f, 4.0f * c30)},
        {18, vector3df(2.0f, 0.0f, 4.0f * c30)},
        {21, vector3df(0.0f, 2.0f, 4.0f * c30)},
    };
    for (const SWave& w : second)
    {
        SCOPED_TRACE(w.Index);
        ExpectNearWitchVector(shots[w.Index].vVelocity, w.Velocity);
    }
    // The first cone's edge: +z turned 66 degrees toward -x, 4 long.
    ExpectNearWitchVector(shots[0].vVelocity, vector3df(-std::sin(1.1519173f), 0.0f, std::cos(1.1519173f)) * 4.0f);
    // Every wave of a cone keeps the same angle (30 degrees) to the cone's aim, 30 degrees from its neighbours.
    const vector3df cones[2] = {vector3df(-s36, 0.0f, c36), aim};
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 12; ++j)
        {
            SCOPED_TRACE(k * 12 + j);
            const vector3df& v = shots[k * 12 + j].vVelocity;
            EXPECT_NEAR(v.getLength(), 4.0f, 1e-4f);
            EXPECT_NEAR(v.dotProduct(cones[k]), 4.0f * c30, 1e-4f);
            const vector3df& next = shots[k * 12 + (j + 1) % 12].vVelocity;
            // Neighbours 30 degrees apart round a cone of half-angle 30: |v - next| = 2 x 4 sin 30 x sin 15.
            EXPECT_NEAR((v - next).getLength(), 8.0f * 0.5f * 0.25881905f, 1e-3f);
        }
}

TEST(CBoss_WitchFlyCastsTest, ATurnAboutNoAxisLeavesTheVectorAsItIs)
{
    const vector3df v(3.0f, -4.0f, 5.0f);
    ExpectNearWitchVector(CBoss_WitchFly::TurnAbout(v, vector3df(0.0f, 0.0f, 0.0f), 1.0f), v);
    // A quarter turn about +y carries +z onto +x.
    ExpectNearWitchVector(
        CBoss_WitchFly::TurnAbout(vector3df(0.0f, 0.0f, 1.0f), vector3df(0.0f, 1.0f, 0.0f), 1.5707963f),
        vector3df(1.0f, 0.0f, 0.0f));
    // A hero straight below the cast origin: no level aim, the waves of a cone all leave along its edge.
    CBoss_WitchFly::SWaveShot shots[24];
    CBoss_WitchFly::WaveCones(vector3df(0.0f, -1.0f, 0.0f), shots);
    for (const CBoss_WitchFly::SWaveShot& shot : shots)
        ExpectNearWitchVector(shot.vVelocity, vector3df(0.0f, -4.0f, 0.0f));
}

TEST(CBoss_WitchFlyCastsTest, OnlyTheDeathMotionsRequestsPlayHerClipsOutsideACinematic)
{
    CBoss_WitchFly witch;
    struct SCase
    {
        int Id;
        int Clip; //!< -1: ignored, the clip before stays
    };
    const SCase cases[] = {{16000, 0}, {16001, 5}, {16002, 6}, {16003, 7}, {16004, 7}, {16005, 7},
                           {16006, 7}, {16007, -1}, {16008, -1}, {11001, -1}, {7000, -1}, {2, -1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Id);
        witch.m_nCurAnim = 99;
        witch.SetCurrentAnimation(c.Id, false);
        EXPECT_EQ(witch.m_nCurAnim, c.Clip < 0 ? 99 : c.Clip);
    }
    // In a cinematic the id is the clip.
    witch.m_bInCinematic = 1;
    witch.SetCurrentAnimation(3, true);
    EXPECT_EQ(witch.m_nCurAnim, 3);
}

} // namespace
