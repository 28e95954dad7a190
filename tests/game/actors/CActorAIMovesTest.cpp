// The motion components: factory, animation ids, straight, accelerated, wave, wandering, ballistic, rotate and spin
// moves and the solvers, with the cases that guard against NaN and zero times.
#include "game/actors/ai/CActor_AIAcceleratedMove.h"
#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/CActor_AIRandMove.h"
#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/actors/ai/CActor_AISpinMove.h"
#include "game/actors/ai/CActor_AIWaveMove.h"
#include "game/common/CRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using irr::core::vector3df;

namespace
{
// The tolerance applies to each component separately, not to the distance between the points. A
// tolerance of 0 asks for exact equality.
void ExpectNear(const vector3df& a, const vector3df& b, float tol)
{
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
    EXPECT_NEAR(a.Z, b.Z, tol);
}

// Rejects infinities as well as NaN, so both a division by zero and the root of a negative number
// would show.
bool Finite(const vector3df& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}
} // namespace

TEST(IActorAITest, FactoryRangeAndGravity)
{
    // Type numbers on either side of the valid range give null instead of an object.
    EXPECT_EQ(IActor_AI::CreateActorAI(17, nullptr), nullptr);
    EXPECT_EQ(IActor_AI::CreateActorAI(-1, nullptr), nullptr);
    std::unique_ptr<IActor_AI> plain(IActor_AI::CreateActorAI(EAAI_PARABOLA_MOVE, nullptr));
    ASSERT_NE(plain, nullptr);
    // Without a parameter the factory uses a gravity of 0.0098; with one, it reads a float through
    // the pointer, as the 0.02 case shows. The cast relies on the factory having made the type
    // asked for.
    EXPECT_FLOAT_EQ(static_cast<CActor_AIParabolaMove*>(plain.get())->m_fGravity, 0.0098f);
    float g = 0.02f;
    std::unique_ptr<IActor_AI> given(IActor_AI::CreateActorAI(EAAI_PARABOLA_MOVE, &g));
    EXPECT_FLOAT_EQ(static_cast<CActor_AIParabolaMove*>(given.get())->m_fGravity, 0.02f);
    for (int type : {0, 1, 3, 4, 6, 7, 11})
    {
        std::unique_ptr<IActor_AI> made(IActor_AI::CreateActorAI(type, nullptr));
        EXPECT_NE(made, nullptr) << type;
    }
}

TEST(IActorAITest, CombinedAnimationIds)
{
    // The id is type * 1000 + index, so 14 and 3 give 14003, and splitting it uses the quotient
    // and remainder by 1000. An index of 1000 or more would not survive the round trip.
    EXPECT_EQ(IActor_AI::CalcAIAnimIDByType(14, 3), 14003);
    int type = 0, index = 0;
    IActor_AI::CalcAITypeByAnimID(14003, type, index);
    EXPECT_EQ(type, 14);
    EXPECT_EQ(index, 3);
}

TEST(IActorAITest, HeaderWordsAreKeptAndCleared)
{
    CActor_AIConstantMove move;
    SAIConstantMoveParam p;
    p.nHeader[0] = 7;
    p.nHeader[2] = 9;
    // Initialize takes the header words over and zeroes them in the caller's block. A block used
    // for a second Initialize therefore no longer carries them unless they are set again.
    move.Initialize(&p);
    EXPECT_EQ(move.m_nHeader[0], 7);
    EXPECT_EQ(move.m_nHeader[2], 9);
    EXPECT_EQ(p.nHeader[0], 0);
    EXPECT_EQ(p.nHeader[2], 0);
}

TEST(CActorAIConstantMoveTest, DirectionIsNotNormalised)
{
    CActor_AIConstantMove move;
    SAIConstantMoveParam p;
    p.vStart.set(1, 2, 3);
    p.vDirection.set(0, 0, 2);
    p.fSpeed = 3.0f;
    move.Initialize(&p);
    move.Update(100);
    IAIStateData s;
    move.GetAIStateData(&s);
    // The direction's length of 2 multiplies the speed: 3 + 2 * 3 * 100 = 603, and the velocity is
    // 2 * 3 = 6. A normalising version would end at 303.
    ExpectNear(s.vPos, vector3df(1, 2, 603), 1e-3f);
    ExpectNear(s.vVelocity, vector3df(0, 0, 6), 1e-6f);
    EXPECT_EQ(s.bDone, 0);
    // Extra state such as SetExternalData and Reset changes nothing here.
    move.SetExternalData(nullptr);
    move.Reset();
    IAIStateData again;
    move.GetAIStateData(&again);
    ExpectNear(again.vPos, s.vPos, 0.0f);
}

TEST(CActorAIAcceleratedMoveTest, OffsetAndVelocity)
{
    CActor_AIAcceleratedMove move;
    SAIAcceleratedMoveParam p;
    p.vDirection.set(0, 1, 0);
    p.fAcceleration = 0.01f;
    move.Initialize(&p);
    move.Update(10);
    IAIStateData s;
    move.GetAIStateData(&s);
    // From rest the offset is 0.5 * 0.01 * 10 * 10 = 0.5 and the velocity 0.01 * 10 = 0.1.
    EXPECT_NEAR(s.vOffset.Y, 0.5f, 1e-6f);
    EXPECT_NEAR(s.vVelocity.Y, 0.1f, 1e-6f);
}

// The solver looks for t in s = u * t + a * t² / 2. In the last row the radicand is 1 - 2 * 10 =
// -19; counted as 0, it makes both roots -u / a = 1, the moment the body turns round.
TEST(CActorAIAcceleratedMoveTest, TimeByDistanceAndDegenerateCases)
{
    struct Case
    {
        float u, a, s, t1, t2;
    };
    const Case cases[] = {
        {0.0f, 2.0f, 1.0f, -1.0f, 1.0f},  // the two roots of t² - 1
        {2.0f, 0.0f, 10.0f, 5.0f, 5.0f},  // no acceleration: the linear case
        {0.0f, 0.0f, 10.0f, 0.0f, 0.0f},  // nothing moves
        {1.0f, -1.0f, 10.0f, 1.0f, 1.0f}, // never reaches: the radicand counts as 0
    };
    for (const Case& c : cases)
    {
        // Starting from 99, a value no row expects, shows up a result the solver failed to write.
        float t1 = 99.0f, t2 = 99.0f;
        CActor_AIAcceleratedMove::CalcTimeByDistance(c.u, c.a, c.s, t1, t2);
        EXPECT_NEAR(t1, c.t1, 1e-5f) << c.u << " " << c.a << " " << c.s;
        EXPECT_NEAR(t2, c.t2, 1e-5f) << c.u << " " << c.a << " " << c.s;
    }
    vector3df out;
    CActor_AIAcceleratedMove::CalcSpeed1(vector3df(0, 50, 0), 0.0f, 0.0098f, out);
    // The speed after a distance follows from v² = u² + 2as: here the root of 0.98, about 0.99,
    // along the displacement's direction.
    EXPECT_NEAR(out.Y, std::sqrt(2.0f * 0.0098f * 50.0f), 1e-5f);
    CActor_AIAcceleratedMove::CalcSpeed1(vector3df(0, 50, 0), 0.0f, -1.0f, out); // negative radicand
    ExpectNear(out, vector3df(), 0.0f);
    CActor_AIAcceleratedMove::CalcSpeed1(vector3df(), 3.0f, 1.0f, out); // zero distance: zero direction
    // The speed itself would be 3, but a zero displacement gives no direction to apply it to, so
    // the result is the zero vector.
    ExpectNear(out, vector3df(), 0.0f);
}

TEST(CActorAIWaveMoveTest, QuarterPeriodAndZeroUpdate)
{
    CActor_AIWaveMove move;
    SAIWaveMoveParam p;
    p.vCentre.set(10, 0, 0);
    p.vDirection.set(0, 2, 0);
    p.nPeriod = 1000;
    p.fAmplitude = 5.0f;
    p.nPhase = 250;
    move.Initialize(&p);
    move.Update(1000);
    IAIStateData s;
    move.GetAIStateData(&s);
    // A phase of 250 in a period of 1000 is a quarter wave, and the update of 1000 adds one full
    // period, so the sine is 1. The offset is 5 * 2 = 10 because the direction's length is not
    // normalised away.
    ExpectNear(s.vPos, vector3df(10, 10, 0), 1e-4f);
    // The velocity is the change of offset over the update time, not the derivative of the sine,
    // which would be 0 at the crest.
    ExpectNear(s.vVelocity, vector3df(0, 10.0f / 1000.0f, 0), 1e-6f);
    // A frozen actor's update of 0 ms: the position stays exact and the velocity is zero, not a division by 0.
    move.Update(0);
    move.GetAIStateData(&s);
    ExpectNear(s.vPos, vector3df(10, 10, 0), 1e-4f);
    ExpectNear(s.vVelocity, vector3df(), 0.0f);
}

TEST(CActorAIRandMoveTest, TargetsLieAllAroundTheCentre)
{
    CActor_AIRandMove move;
    SAIRandMoveParam p;
    p.vCentre.set(100, 100, 100);
    p.fRadius = 50.0f;
    // 1000 * 30 = 30000 units per update, far more than the 100-unit width of the area, so each of
    // the 200 updates ends on a target.
    p.fSpeed = 1000.0f; // every update reaches the target
    move.Initialize(&p);
    bool below[3] = {false, false, false};
    for (int i = 0; i < 200; ++i)
    {
        move.Update(30);
        IAIStateData s;
        move.GetAIStateData(&s);
        EXPECT_LE(s.vOffset.getLength(), 50.001f);
        // The flags gather over all updates: each axis must fall below the centre at least once.
        // Targets drawn only from positive offsets would leave a flag false.
        below[0] |= s.vPos.X < 100.0f;
        below[1] |= s.vPos.Y < 100.0f;
        below[2] |= s.vPos.Z < 100.0f;
    }
    EXPECT_TRUE(below[0] && below[1] && below[2]);
}

TEST(CActorAIParabolaMoveTest, FallsFromRestAndAlwaysStartsUpwards)
{
    CActor_AIParabolaMove move;
    SAIParabolaMoveParam p;
    move.Initialize(&p);
    move.Update(100);
    IAIStateData s;
    move.GetAIStateData(&s);
    // Zero direction and speed leave only gravity: -0.5 * 0.0098 * 10000 = -49.
    EXPECT_NEAR(s.vOffset.Y, -0.5f * 0.0098f * 100.0f * 100.0f, 1e-3f);

    for (float ly : {1.0f, -1.0f})
    {
        p.vDirection.set(1, ly, 0);
        p.fFactor = 1.0f;
        // Initialising again must also restart the clock: the X offset of 1 after an update of 1
        // would not fit if the earlier 100 still counted.
        move.Initialize(&p);
        move.Update(1);
        move.GetAIStateData(&s);
        // Both signs of the vertical direction must start upwards, so the downward one is turned
        // round while X keeps its value.
        EXPECT_GT(s.vOffset.Y, 0.0f) << ly;
        EXPECT_NEAR(s.vOffset.X, 1.0f, 1e-5f) << ly;
    }
}

TEST(CActorAIParabolaMoveTest, SolversAndTheDistanceCheck)
{
    vector3df out;
    // A horizontal throw gets its flight time from the drop alone: falling 100 units takes 142.86,
    // so covering 100 units sideways in that time needs a speed of about 0.7.
    CActor_AIParabolaMove::CalcAimAt_HThrow(vector3df(0, 100, 0), vector3df(100, 0, 0), out, 0.0098f);
    const float t = std::sqrt(200.0f / 0.0098f);
    EXPECT_NEAR(t, 142.86f, 0.01f);
    ExpectNear(out, vector3df(100.0f / t, 0, 0), 1e-4f);
    // A target above or level with the start: no flight time, the zero vector rather than NaN.
    CActor_AIParabolaMove::CalcAimAt_HThrow(vector3df(0, 0, 0), vector3df(100, 50, 0), out, 0.0098f);
    ExpectNear(out, vector3df(), 0.0f);
    const float unused = 0.0f;
    CActor_AIParabolaMove::CalcAimAt(vector3df(), vector3df(100, 0, 0), vector3df(), unused, out, 0.0098f, false);
    EXPECT_TRUE(Finite(out));
    ExpectNear(out, vector3df(), 0.0f); // same height without the arc: no flight time

    CActor_AIParabolaMove move;
    move.CalcAimAt1(vector3df(), vector3df(100, -50, 0), out, 0.0098f, 0.0f, 0.0f, true, true);
    EXPECT_FLOAT_EQ(out.Y, 0.0f); // factor 0 and a lower target: no vertical speed
    EXPECT_GT(out.X, 0.0f);
    move.CalcAimAt1(vector3df(), vector3df(100, 50, 0), out, 0.0098f, 0.0f, 0.0f, true, true);
    // For a higher target the vertical speed is the one that just reaches 50 units, about 0.99,
    // plus a tenth, so the body passes over the height instead of only touching it.
    EXPECT_NEAR(out.Y, 1.1f * std::sqrt(2.0f * 0.0098f * 50.0f), 1e-5f);

    // The distance check turns true only once the travelled distance exceeds the aimed one.
    move.m_fAimDistance = 10.0f;
    move.m_fTravelled = 0.0f;
    move.m_fCheckSpeed = 1.0f;
    SAIParabolaMoveParam p;
    move.Initialize(&p);
    // At speed 1 the first call brings the distance to exactly 10, which is not yet more than the
    // aim; the next makes it 11. The fields were set before Initialize, so the check also depends
    // on Initialize leaving them alone.
    EXPECT_FALSE(move.Update_Check(10));
    EXPECT_TRUE(move.Update_Check(1));
}

TEST(CActorAIRotateMoveTest, HalfTurnAndCentre)
{
    CActor_AIRotateMove move;
    SAIRotateMoveParam p;
    p.vCentre.set(5, 0, 5);
    p.vPoint = p.vCentre + vector3df(100, 0, 0);
    p.vAxis.set(0, 3, 0); // normalised by Initialize
    // Half a turn in 1000 time units, so one update of 1000 carries the point to the opposite side
    // of the centre.
    p.fSpeed = static_cast<float>(M_PI) / 1000.0f;
    move.Initialize(&p);
    move.Update(1000);
    SAIRotateMoveState s;
    move.GetAIStateData(&s);
    ExpectNear(s.vPos, p.vCentre + vector3df(-100, 0, 0), 1e-3f);
    // Angles are reported in units of 65536 to a full turn, so half a turn is 32768.
    EXPECT_EQ(s.nAngle, 32768);
    EXPECT_EQ(s.bDone, 0);

    // A point on the centre gives an arm of length zero. The exact comparisons below make sure
    // that no NaN from normalising it reaches the position.
    p.vPoint = p.vCentre;
    move.Initialize(&p);
    move.Update(500);
    move.GetAIStateData(&s);
    ExpectNear(s.vPos, p.vCentre, 0.0f);
    ExpectNear(s.vOffset, vector3df(), 0.0f);
}

TEST(CActorAISpinMoveTest, ZeroAxisAndAngles)
{
    CActor_AISpinMove move;
    SAISpinMoveParam p;
    // No axis is set, so the rotation's vector part stays zero while W is still the cosine of half
    // the angle: 0.002 * 500 = 1 radian gives cos(0.5). The result is therefore not a unit
    // quaternion.
    p.fSpeed = 0.002f;
    move.Initialize(&p);
    move.Update(500);
    SAISpinMoveState s;
    move.GetAIStateData(&s);
    EXPECT_FLOAT_EQ(s.qRotation.X, 0.0f);
    EXPECT_FLOAT_EQ(s.qRotation.Y, 0.0f);
    EXPECT_FLOAT_EQ(s.qRotation.Z, 0.0f);
    EXPECT_NEAR(s.qRotation.W, std::cos(0.5f), 1e-6f);
    // One radian is 65536 / (2 * pi) = 10430.38 units, and the conversion to int drops the
    // fraction, giving 10430.
    EXPECT_EQ(s.nAngle, static_cast<int>(1.0 / (2.0 * M_PI) * 65536.0));
    // After the first update the step and the total are the same; the second update tells them
    // apart.
    EXPECT_EQ(s.nStepAngle, s.nAngle);
    move.Update(250);
    move.GetAIStateData(&s);
    // The step angle covers only the latest update: 0.002 * 250 = 0.5 radian, or 5215 units, not
    // the 1.5 radians turned so far.
    EXPECT_EQ(s.nStepAngle, static_cast<int>(0.5 / (2.0 * M_PI) * 65536.0));
}
