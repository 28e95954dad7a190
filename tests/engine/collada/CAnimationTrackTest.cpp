// Track values from files written by the content builder: key search, interpolation and each family's keys and
// blends.
#include "engine/collada/CScalarTrackEx.h"
#include "engine/collada/CTextureTransformEx.h"
#include "engine/collada/CTransformTrackEx.h"
#include "engine/core/quaternion.h"
#include "engine/scene/CEmptySceneNode.h"
#include "engine/video/SMaterial.h"
#include "tests/engine/collada/AnimationFixture.h"

#include <cmath>

namespace irr
{
namespace test
{
namespace
{

using collada::CAnimationTrack;
using content::CBdaeAnimationWriter;

class CAnimationTrackTest : public AnimationFixture
{
};

// Times before the first key give key 0 and times past the last give the last key, so with at
// least one key the index stays in range. For example 399 lies between 200 and 400 and gives key
// 2, while 400 itself gives key 3.
TEST(CAnimationTrackExTest, FindKeyPicksTheKeyAtOrBeforeTheTime)
{
    const s32 times[] = {0, 100, 200, 400};
    struct SCase
    {
        s32 Time;
        s32 Key;
    } cases[] = {{-50, 0}, {0, 0}, {99, 0}, {100, 1}, {150, 1}, {399, 2}, {400, 3}, {9999, 3}};
    for (const SCase& c : cases)
        EXPECT_EQ(collada::CAnimationTrackEx::findKey(times, 4, c.Time), c.Key) << c.Time;
    // A lone key answers for times on both sides of it, so there is no second key to read.
    const s32 single[] = {500};
    EXPECT_EQ(collada::CAnimationTrackEx::findKey(single, 1, 0), 0);
    EXPECT_EQ(collada::CAnimationTrackEx::findKey(single, 1, 900), 0);
}

TEST_F(CAnimationTrackTest, PositionInterpolatesBitForBitAndHoldsTheEnds)
{
    CAnimationTrack* t =
        track(one(CBdaeAnimationWriter::vectorChannel("n", 1, {0, 1000}, {{{0, 0, 0}}, {{8, -4, 2}}})));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getValueSize(), 12);
    // 250 is a quarter of the way from 0 to 1000, so the result is a quarter of (8, -4, 2), which
    // is (2, -1, 0.5). These values are exact in binary, which is why the comparisons allow no
    // tolerance.
    struct SCase
    {
        s32 Time;
        f32 X, Y, Z;
        s32 Key;
    } cases[] = {{250, 2.0f, -1.0f, 0.5f, 0}, {-10, 0, 0, 0, 0}, {1000, 8, -4, 2, 1}, {5000, 8, -4, 2, 1}};
    for (const SCase& c : cases)
    {
        // The 9s and the key of -1 are values no case expects, so an output that was never written
        // shows up.
        f32 out[3] = {9, 9, 9};
        s32 key = -1;
        t->getValue(c.Time, out, key, true);
        EXPECT_EQ(out[0], c.X) << c.Time;
        EXPECT_EQ(out[1], c.Y) << c.Time;
        EXPECT_EQ(out[2], c.Z) << c.Time;
        EXPECT_EQ(key, c.Key) << c.Time;
    }
}

TEST_F(CAnimationTrackTest, ATimeOnAKeyGivesThatKeyExactly)
{
    // 1/3 would not come back exactly from an interpolation with t = 1.
    CAnimationTrack* t = track(one(CBdaeAnimationWriter::vectorChannel(
        "n", 1, {0, 300, 700}, {{{0, 0, 0}}, {{1.0f / 3.0f, 0.1f, 7}}, {{5, 5, 5}}})));
    ASSERT_NE(t, nullptr);
    f32 out[3];
    t->getValue(300, out, true);
    EXPECT_EQ(out[0], 1.0f / 3.0f);
    EXPECT_EQ(out[1], 0.1f);
    EXPECT_EQ(out[2], 7.0f);
}

TEST_F(CAnimationTrackTest, StepSamplersAndNoInterpolationHoldTheEarlierKey)
{
    CBdaeAnimationWriter::SChannel channel =
        CBdaeAnimationWriter::vectorChannel("n", 1, {0, 1000}, {{{0, 0, 0}}, {{8, 8, 8}}});
    CAnimationTrack* linear = track(one(channel));
    // The linear track was built from a copy of the channel, so changing the interpolation here
    // affects the second track only.
    channel.Interpolation = 0;
    CAnimationTrack* step = track(one(channel));
    ASSERT_NE(linear, nullptr);
    ASSERT_NE(step, nullptr);
    f32 out[3];
    // One millisecond before the second key a linear blend would already be near 8, so 0 shows
    // that the first key is held.
    step->getValue(999, out, true);
    EXPECT_EQ(out[0], 0.0f);
    // Passing false holds the earlier key even though this track's sampler is linear.
    linear->getValue(999, out, false);
    EXPECT_EQ(out[0], 0.0f);
    linear->getValue(500, out, true);
    EXPECT_EQ(out[0], 4.0f);
}

TEST_F(CAnimationTrackTest, SingleAxisTracksLeaveTheOtherComponents)
{
    CAnimationTrack* y = track(one(CBdaeAnimationWriter::floatChannel("n", 3, {0, 100}, {2, 4})));
    CAnimationTrack* scaleX = track(one(CBdaeAnimationWriter::floatChannel("n", 11, {0, 100}, {3, 3})));
    ASSERT_NE(y, nullptr);
    ASSERT_NE(scaleX, nullptr);
    // Half-way between the keys 2 and 4 the track writes 3 into y alone. The 7s show that
    // applyValue leaves the caller's other components untouched, which lets several single-axis
    // tracks share one destination.
    f32 position[3] = {7, 7, 7};
    y->applyValue(50, position, true);
    EXPECT_EQ(position[0], 7.0f);
    EXPECT_EQ(position[1], 3.0f);
    EXPECT_EQ(position[2], 7.0f);
    f32 scale[3] = {1, 1, 1};
    scaleX->applyValue(50, scale, true);
    EXPECT_EQ(scale[0], 3.0f);
    EXPECT_EQ(scale[1], 1.0f);
    // The scale x track computes with the x singleton, which the database does not give for type 11.
    EXPECT_EQ(scaleX->getAnimationTrackEx(), &collada::CPositionXEx::s_Instance);
    EXPECT_EQ(collada::CColladaDatabase::getAnimationTrackExOfType(11), nullptr);
    EXPECT_EQ(collada::CColladaDatabase::getAnimationTrackExOfType(10), &collada::CVector3dEx::s_Instance);
}

TEST_F(CAnimationTrackTest, QuaternionSlerpHalfWayToAQuarterTurnIsAnEighthTurn)
{
    // A quaternion holds the sine and cosine of half the angle, so a quarter turn about y uses pi
    // / 4 and the eighth turn expected half-way uses pi / 8.
    const f32 s = std::sin(core::PI / 4.0f);
    CAnimationTrack* t =
        track(one(CBdaeAnimationWriter::rotationChannel("n", {0, 1000}, {{{0, 0, 0, 1}}, {{0, s, 0, s}}})));
    ASSERT_NE(t, nullptr);
    f32 out[4];
    t->getValue(500, out, true);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    EXPECT_NEAR(out[1], std::sin(core::PI / 8.0f), 1e-6f);
    EXPECT_NEAR(out[3], std::cos(core::PI / 8.0f), 1e-6f);
}

TEST_F(CAnimationTrackTest, QuaternionsTakeTheShorterArcAndNearlyEqualKeysLerp)
{
    const f32 s = std::sin(core::PI / 4.0f);
    // The second key is the quarter turn written negated: the same rotation the other way round.
    CAnimationTrack* t =
        track(one(CBdaeAnimationWriter::rotationChannel("n", {0, 1000}, {{{0, 0, 0, 1}}, {{0, -s, 0, -s}}})));
    ASSERT_NE(t, nullptr);
    f32 out[4];
    // The dot product of the two keys is negative. Without flipping one key's sign the path would
    // run the long way round, and half-way |W| would be cos(3 pi / 8), about 0.38, instead of
    // cos(pi / 8), about 0.92.
    t->getValue(500, out, true);
    core::quaternion q(out[0], out[1], out[2], out[3]);
    // An eighth turn up to sign: |w| = cos(pi / 8).
    EXPECT_NEAR(std::fabs(q.W), std::cos(core::PI / 8.0f), 1e-6f);

    // Both inputs are the same rotation, so the angle between them is zero or close to it, where a
    // slerp would divide by a vanishing sine. The result still has to be of unit length.
    const f32 blend[] = {0, 0.01f, 0, 0.99995f, 0, 0.01f, 0, 0.99995f};
    f32 weights[] = {0.5f, 0.5f};
    f32 near[4];
    collada::CQuaternionEx::s_Instance.getBlendedValue(const_cast<f32*>(blend), weights, 2, near);
    EXPECT_NEAR(near[1] * near[1] + near[3] * near[3], 1.0f, 1e-6f);
}

TEST_F(CAnimationTrackTest, AngleTracksTurnAboutTheDestinationsAxisOrY)
{
    CAnimationTrack* t = track(one(CBdaeAnimationWriter::floatChannel("n", 9, {0}, {core::PI})));
    ASSERT_NE(t, nullptr);
    // The angle track reads its axis from the quaternion already in the destination. The identity
    // has no axis, so y is used, and a key of PI gives the half turn (0, 1, 0, 0).
    f32 identity[4] = {0, 0, 0, 1};
    t->applyValue(0, identity, true);
    EXPECT_NEAR(identity[1], 1.0f, 1e-6f);
    EXPECT_NEAR(identity[3], 0.0f, 1e-6f);
    const f32 h = std::sin(0.25f);
    // This destination is a turn of half a radian about x. The track keeps that axis but replaces
    // the angle, so the outcome is the half turn (1, 0, 0, 0) and not a sum of both angles.
    f32 aboutX[4] = {h, 0, 0, std::cos(0.25f)};
    t->applyValue(0, aboutX, true);
    EXPECT_NEAR(aboutX[0], 1.0f, 1e-6f);
    EXPECT_NEAR(aboutX[1], 0.0f, 1e-6f);
}

TEST(CTransformBlendTest, PositionAndQuaternionBlends)
{
    const collada::CPositionEx& position = collada::CPositionEx::s_Instance;
    f32 two[] = {1, 1, 1, 5, 5, 5};
    struct SCase
    {
        // Weights are relative: 2 and 0 give the first value, 1 and 1 the mean of 1 and 5, which
        // is 3. With both weights zero the second value comes out, and with 1 and -1, whose sum is
        // zero, the first one stays.
        f32 W0, W1, X;
    } cases[] = {{0, 0, 5}, {2, 0, 1}, {1, 1, 3}, {1, -1, 1}};
    for (const SCase& c : cases)
    {
        f32 w[] = {c.W0, c.W1};
        f32 out[3] = {};
        position.getBlendedValue(two, w, 2, out);
        EXPECT_EQ(out[0], c.X) << c.W0 << " " << c.W1;
    }
    // Weights cancelling out along the way skip that step instead of dividing by zero.
    f32 three[] = {1, 1, 1, 5, 5, 5, 9, 9, 9};
    f32 cancel[] = {1, -1, 1};
    f32 out[3] = {};
    position.getBlendedValue(three, cancel, 3, out);
    EXPECT_TRUE(std::isfinite(out[0]));
    // 5 is half-way from 1 to 9. It comes out when the skipped step's weight is also left out of
    // the running sum, so that the third value enters with 1 of 2.
    EXPECT_EQ(out[0], 5.0f);
    f32 vectorCancel[] = {1, -1};
    collada::CVector3dEx::s_Instance.getBlendedValue(two, vectorCancel, 2, out);
    EXPECT_EQ(out[0], 1.0f);

    const collada::CQuaternionEx& rotation = collada::CQuaternionEx::s_Instance;
    const f32 s = std::sin(core::PI / 4.0f);
    // The inputs are the identity, a quarter turn about y and a quarter turn about x, with four
    // floats each.
    f32 quats[] = {0, 0, 0, 1, 0, s, 0, s, s, 0, 0, s};
    f32 zero[] = {0, 0, 0};
    // The 9s make sure that zero weights still write a full result, the identity, instead of
    // leaving the output alone.
    f32 q[4] = {9, 9, 9, 9};
    rotation.getBlendedValue(quats, zero, 3, q);
    EXPECT_EQ(q[3], 1.0f);
    EXPECT_EQ(q[1], 0.0f);
    // A weight of 1 takes that input whole and exactly, whatever the other weights are; here it is
    // the first input, and below the second one wins over a weight of 0.3.
    f32 firstWhole[] = {1, 0.5f, 0.5f};
    rotation.getBlendedValue(quats, firstWhole, 3, q);
    EXPECT_EQ(q[3], 1.0f);
    f32 secondWhole[] = {0.3f, 1};
    rotation.getBlendedValue(quats, secondWhole, 2, q);
    EXPECT_EQ(q[1], s);
}

TEST_F(CAnimationTrackTest, VisibilityTransparencyAndLightColour)
{
    CAnimationTrack* visibility =
        track(one(CBdaeAnimationWriter::floatChannel("n", 20, {0, 100, 200, 300}, {0.999f, 1.0f, 0.0f, 2.0f})));
    ASSERT_NE(visibility, nullptr);
    scene::CEmptySceneNode* node = new scene::CEmptySceneNode(-1);
    // A key shows the node from 1.0 upwards: 0.999 hides it, and 2.0 shows it but still reads back
    // as 1. At 199 the key from 100 holds although interpolation is requested, because a blend
    // towards 0 would already have hidden the node.
    struct SCase
    {
        s32 Time;
        bool Visible;
    } cases[] = {{0, false}, {100, true}, {199, true}, {200, false}, {300, true}};
    for (const SCase& c : cases)
    {
        visibility->applyValue(c.Time, node, true);
        EXPECT_EQ(node->isVisible(), c.Visible) << c.Time;
        s32 value = -1;
        visibility->getValue(c.Time, &value, true);
        EXPECT_EQ(value, c.Visible ? 1 : 0);
    }
    node->drop();

    CAnimationTrack* transparency =
        track(one(CBdaeAnimationWriter::floatChannel("m", 26, {0, 100, 200}, {0.5f, -3.0f, 7.0f})));
    ASSERT_NE(transparency, nullptr);
    video::SMaterial material;
    // The mask is cleared before each apply so that a bit found afterwards comes from that call.
    material.DirtyMask = 0;
    transparency->applyValue(0, &material, true);
    // 0.5 * 255 is 127.5, and the fraction is cut off.
    EXPECT_EQ(material.DiffuseColor.getAlpha(), 127u);
    EXPECT_NE(material.DirtyMask & video::EMD_DIFFUSE, 0u);
    material.DirtyMask = 0;
    // Applying the same value again changes nothing, so the material must not be marked dirty.
    transparency->applyValue(0, &material, true);
    EXPECT_EQ(material.DirtyMask, 0u);
    // Keys outside 0..1 are clamped rather than wrapped.
    transparency->applyValue(100, &material, true);
    EXPECT_EQ(material.DiffuseColor.getAlpha(), 0u);
    transparency->applyValue(200, &material, true);
    EXPECT_EQ(material.DiffuseColor.getAlpha(), 255u);

    CBdaeAnimationWriter::SChannel light;
    light.TargetId = "l";
    light.Type = 16;
    light.Times = {0};
    // Three byte keys become floats divided by 255. The fourth component of the destination has no
    // key, so its 0.25 has to survive.
    light.Bytes = {255, 128, 0};
    CAnimationTrack* colour = track(one(light));
    ASSERT_NE(colour, nullptr);
    f32 rgba[4] = {9, 9, 9, 0.25f};
    colour->applyValue(0, rgba, true);
    EXPECT_EQ(rgba[0], 1.0f);
    EXPECT_EQ(rgba[1], 128.0f / 255.0f);
    EXPECT_EQ(rgba[2], 0.0f);
    EXPECT_EQ(rgba[3], 0.25f);
}

TEST(CScalarBlendTest, WeightsSumAndVisibilityHides)
{
    // These blends are plain weighted sums without division by the total weight: 0.5 * 1 + 0.5 * 1
    // gives 1.0, where a mean would give 0.5.
    f32 values[] = {0.5f, 0.5f};
    f32 weights[] = {1, 1};
    f32 out = 0;
    collada::CWeightEx::s_Instance.getBlendedValue(values, weights, 2, &out);
    EXPECT_EQ(out, 1.0f);
    s32 shown[] = {1, 0};
    // A hidden input counts only if it carries weight: at weight 0 it is ignored, while 0.1 is
    // enough to hide the result.
    f32 hideNone[] = {1, 0};
    f32 hide[] = {1, 0.1f};
    s32 visible = -1;
    collada::CVisibilityEx::s_Instance.getBlendedValue(shown, hideNone, 2, &visible);
    EXPECT_EQ(visible, 1);
    collada::CVisibilityEx::s_Instance.getBlendedValue(shown, hide, 2, &visible);
    EXPECT_EQ(visible, 0);
}

TEST_F(CAnimationTrackTest, BadRecordsBuildNoTrack)
{
    // No keys: the key search would read key -1.
    EXPECT_EQ(track(one(CBdaeAnimationWriter::vectorChannel("n", 1, {}, {}))), nullptr);
    // A null track alone does not say which check refused the record, so the log text is matched
    // too.
    EXPECT_TRUE(logged("sampler without keys", ELL_WARNING));
    // Descending times.
    EXPECT_EQ(track(one(CBdaeAnimationWriter::floatChannel("n", 2, {100, 0}, {1, 2}))), nullptr);
    EXPECT_TRUE(logged("not ascending", ELL_WARNING));
    // Fewer values than keys times the key layout.
    CBdaeAnimationWriter::SChannel shortValues = CBdaeAnimationWriter::vectorChannel("n", 1, {0, 100}, {{{1, 2, 3}}});
    // Two keys of three floats need 24 bytes, but the record holds a single vector of 12.
    EXPECT_EQ(track(one(shortValues)), nullptr);
    EXPECT_TRUE(logged("fewer key values", ELL_WARNING));
    // A type without a track class.
    EXPECT_EQ(track(one(CBdaeAnimationWriter::floatChannel("n", 27, {0}, {1}))), nullptr);
}

TEST_F(CAnimationTrackTest, RecordsDamagedInTheBlockBuildNoTrack)
{
    // The file is written and loaded intact, and its records are then damaged in memory. The edits
    // stay in the block, so each kind of damage gets an animation of its own.
    content::CBdaeWriter writer;
    CBdaeAnimationWriter animation;
    CBdaeAnimationWriter::SAnimation transform;
    transform.Channels.push_back(CBdaeAnimationWriter::floatChannel("m", 257, {0}, {1}));
    transform.Channels.push_back(CBdaeAnimationWriter::floatChannel("m", 258, {0}, {1}));
    animation.Animations.push_back(transform);
    animation.Animations.push_back(one(CBdaeAnimationWriter::floatChannel("n", 2, {0}, {1})));
    animation.Animations.push_back(one(CBdaeAnimationWriter::floatChannel("n", 2, {0}, {1})));
    animation.Animations.push_back(one(CBdaeAnimationWriter::floatChannel("n", 2, {0}, {1})));
    load(writer, animation);
    const res::File& block = database.getContainer();
    // A texture transform reads a sampler per channel: one sampler for two channels is too few.
    collada::SAnimation* fewSamplers = database.getAnimation(0);
    fewSamplers->Samplers.Count = 1;
    EXPECT_EQ(database.constructAnimation(fewSamplers), nullptr);
    EXPECT_TRUE(logged("fewer samplers", ELL_WARNING));
    // A sampler naming a source the record does not have.
    collada::SAnimation* badIndex = database.getAnimation(1);
    block.items(badIndex->Samplers)[0].Output = 2;
    EXPECT_EQ(database.constructAnimation(badIndex), nullptr);
    EXPECT_TRUE(logged("names a source", ELL_WARNING));
    // Sources running past the block.
    collada::SAnimation* pastBlock = database.getAnimation(2);
    pastBlock->Sources.Count = 1000000;
    EXPECT_EQ(database.constructAnimation(pastBlock), nullptr);
    // Channels past the block.
    collada::SAnimation* noChannels = database.getAnimation(3);
    // The channels now start four bytes before the end of the block, so the start is still inside
    // and it is the record itself that does not fit. A check of the offset alone would miss this.
    noChannels->Channels.Offset = block.size - 4;
    EXPECT_EQ(database.constructAnimation(noChannels), nullptr);
    // Choosing the track class means reading the channel's type, so this lookup needs the same
    // bounds check.
    EXPECT_EQ(database.getAnimationTrackEx(noChannels, block), nullptr);
}

TEST_F(CAnimationTrackTest, GetAnimationByTargetFollowsItsMatchingRules)
{
    content::CBdaeWriter writer;
    CBdaeAnimationWriter animation;
    animation.Animations.push_back(one(CBdaeAnimationWriter::floatChannel("a", 2, {0}, {1})));
    animation.Animations.push_back(one(CBdaeAnimationWriter::floatChannel("a", 9, {0}, {1})));
    CBdaeAnimationWriter::SChannel scale = CBdaeAnimationWriter::vectorChannel("a", 10, {0}, {{{1, 1, 1}}});
    scale.SubIndex = 3;
    animation.Animations.push_back(one(scale));
    animation.Animations.push_back(one(CBdaeAnimationWriter::floatChannel("a", 3, {0}, {1})));
    load(writer, animation);
    // Asking for type 3 returns record 0, of type 2, although record 3 has exactly type 3: related
    // types match each other and the first match wins. In the same way type 5 finds the type 9
    // record below.
    EXPECT_EQ(database.getAnimation("a", 3, 0), database.getAnimation(0));
    EXPECT_EQ(database.getAnimation("a", 5, 0), database.getAnimation(1));
    EXPECT_EQ(database.getAnimation("a", 10, 3), database.getAnimation(2));
    // The sub-index has to match as well, and the type 10 record carries 3.
    EXPECT_EQ(database.getAnimation("a", 10, 0), nullptr);
    // Target names are compared with regard to case.
    EXPECT_EQ(database.getAnimation("A", 3, 0), nullptr);
    EXPECT_EQ(database.getAnimation(7), nullptr);
}

class CMaterialTrackTest : public AnimationFixture
{
protected:
    // Keys are passed as raw bytes, and their number has to be the key count times the key size of
    // the type: four bytes per key for type 21, one for type 22.
    static CBdaeAnimationWriter::SChannel bytes(s32 type, std::vector<s32> times, std::vector<u8> keys)
    {
        CBdaeAnimationWriter::SChannel channel;
        channel.TargetId = "m";
        channel.Type = type;
        channel.Times = std::move(times);
        channel.Bytes = std::move(keys);
        return channel;
    }
};

TEST_F(CMaterialTrackTest, TextureTransformTakesUndrivenComponentsFromTheDefault)
{
    CBdaeAnimationWriter::SAnimation record;
    record.Channels.push_back(CBdaeAnimationWriter::floatChannel("m", 257, {0, 100}, {0.0f, 0.5f}));
    // Offset v on keys of its own, past its last key at 50 ms.
    record.Channels.push_back(CBdaeAnimationWriter::floatChannel("m", 258, {0, 20}, {0.1f, 0.5f}));
    // The first two components are driven by channels, so their 9s must not appear in the result;
    // the other three come from here.
    record.DefaultFloats = {9, 9, 0, 1, 1};
    CAnimationTrack* t = track(record);
    ASSERT_NE(t, nullptr);
    video::SMaterial material;
    material.DirtyMask = 0;
    ASSERT_EQ(material.TextureLayer[0].TextureMatrix, nullptr);
    s32 key = 0;
    t->applyValue(50, &material, key, true);
    // The layer had no matrix before, so applying the track has to create one.
    ASSERT_NE(material.TextureLayer[0].TextureMatrix, nullptr);
    EXPECT_NE(material.DirtyMask & 16u, 0u);
    const core::CMatrix4& m = *material.TextureLayer[0].TextureMatrix;
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[5], 1.0f);
    // Each channel searches its own keys. At 50 the first is half-way from 0 to 0.5, giving 0.25,
    // while the second is past its last key and holds 0.5.
    EXPECT_EQ(m[8], 0.25f);
    EXPECT_EQ(m[9], 0.5f);
    EXPECT_EQ(m[10], 1.0f);
    EXPECT_EQ(m[15], 1.0f);
    EXPECT_EQ(m[1], 0.0f);
    // Positive and negative zero compare equal, so either sign passes.
    EXPECT_EQ(m[4], -0.0f);

    f32 value[5] = {};
    collada::CTextureTransformEx::s_Instance.getValue(t->getAnimation(), 50, value, key, true);
    EXPECT_EQ(value[0], 0.25f);
    EXPECT_EQ(value[1], 0.5f);
    EXPECT_EQ(value[3], 1.0f);
}

TEST_F(CMaterialTrackTest, OnlyTheFiveTextureTransformTypesBuildTransformTracks)
{
    // The bare flag 256 and the types past the scale are channels without a track.
    struct SCase
    {
        s32 Type;
        bool Track;
    } cases[] = {{255, false}, {256, false}, {257, true}, {259, true}, {261, true}, {262, false}, {511, false}};
    for (const SCase& c : cases)
    {
        CBdaeAnimationWriter::SAnimation record;
        record.Channels.push_back(CBdaeAnimationWriter::floatChannel("m", c.Type, {0}, {1.0f}));
        CAnimationTrack* t = track(record);
        // Track building, key size and class lookup each answer whether a type is supported, and
        // the three have to agree for every type in the table.
        EXPECT_EQ(t != nullptr, c.Track) << c.Type;
        EXPECT_EQ(collada::getChannelKeySize(c.Type), c.Track ? 4u : 0u) << c.Type;
        const collada::IAnimationTrackEx* ex = collada::CColladaDatabase::getAnimationTrackExOfType(c.Type);
        EXPECT_EQ(ex, c.Track ? &collada::CTextureTransformEx::s_Instance : nullptr) << c.Type;
    }
}

TEST_F(CMaterialTrackTest, TextureTransformWithoutDefaultStartsFromTheIdentityTransform)
{
    CBdaeAnimationWriter::SAnimation record;
    record.Channels.push_back(CBdaeAnimationWriter::floatChannel("m", 259, {0}, {0.0f}));
    CAnimationTrack* t = track(record);
    ASSERT_NE(t, nullptr);
    video::SMaterial material;
    s32 key = 0;
    t->applyValue(0, &material, key, true);
    const core::CMatrix4& m = *material.TextureLayer[0].TextureMatrix;
    // Only the third component has a key. Starting from zeros instead of the identity would leave
    // both scales at 0 and collapse the texture coordinates.
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[5], 1.0f);
    EXPECT_EQ(m[8], 0.0f);
}

TEST(CTextureTransformBlendTest, ScalesAreWeightedSumsAndInputsStay)
{
    // Two inputs of five floats each, at half weight: the first offset is (0 + 2) / 2 = 1 and the
    // scales are (1 + 3) / 2 = 2.
    f32 values[] = {0, 0, 0, 1, 1, 2, 2, 0, 3, 3};
    f32 weights[] = {0.5f, 0.5f};
    f32 out[5];
    collada::CTextureTransformEx::s_Instance.getBlendedValue(values, weights, 2, out);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[3], 2.0f);
    EXPECT_EQ(out[4], 2.0f);
    // The blend must not use its inputs as scratch space, so the scales in them are checked
    // afterwards.
    EXPECT_EQ(values[3], 1.0f);
    EXPECT_EQ(values[8], 3.0f);
}

TEST_F(CMaterialTrackTest, ColourMembersReadTheirKeysOverTheDefaultColour)
{
    // With the default (10, 20, 30, 40), a single-byte type replaces one member and takes the
    // other three from the default. Blends cut off the fraction: 10 to 20 at a quarter is 12.5 and
    // gives 12, and 0 to 255 half-way gives 127.
    struct SCase
    {
        s32 Type;
        std::vector<u8> Keys;
        s32 Time;
        u32 R, G, B, A;
    } cases[] = {
        {22, {200, 200}, 0, 200, 20, 30, 40},  // red over the default
        {25, {0, 0}, 0, 10, 20, 30, 0},        // alpha over the default
        {22, {10, 20}, 25, 12, 20, 30, 40},    // 10 to 20 at a quarter
        {22, {200, 100}, 50, 150, 20, 30, 40}, // 200 to 100 half-way
        {21, {0, 0, 0, 0, 255, 255, 255, 255}, 50, 127, 127, 127, 127},
        {21, {1, 2, 3, 4, 1, 2, 3, 4}, 0, 1, 2, 3, 4}, // whole colours ignore the default
    };
    for (const SCase& c : cases)
    {
        CBdaeAnimationWriter::SAnimation record;
        record.Channels.push_back(bytes(c.Type, {0, 100}, c.Keys));
        record.DefaultBytes = {10, 20, 30, 40};
        CAnimationTrack* t = track(record);
        ASSERT_NE(t, nullptr) << c.Type;
        // The value is a whole colour of four bytes even when the key is a single byte.
        EXPECT_EQ(t->getValueSize(), 4);
        u8 out[4] = {};
        t->getValue(c.Time, out, true);
        EXPECT_EQ(out[0], c.R) << c.Type << " " << c.Time;
        EXPECT_EQ(out[1], c.G) << c.Type;
        EXPECT_EQ(out[2], c.B) << c.Type;
        EXPECT_EQ(out[3], c.A) << c.Type;
    }
}

TEST_F(CMaterialTrackTest, ColourAppliesMarkOnlyChangesAndKeepUndrivenBytesWithoutDefault)
{
    CAnimationTrack* green = track(one(bytes(49, {0}, {99})));
    ASSERT_NE(green, nullptr);
    video::SMaterial material;
    // SColor takes alpha first and then red, green and blue, so the key 99 replaces the third
    // argument.
    material.AmbientColor = video::SColor(40, 10, 20, 30);
    material.DirtyMask = 0;
    green->applyValue(0, &material, true);
    // Without a default colour the other bytes are the material's own.
    EXPECT_EQ(material.AmbientColor, video::SColor(40, 10, 99, 30));
    EXPECT_NE(material.DirtyMask, 0u);
    material.DirtyMask = 0;
    green->applyValue(0, &material, true);
    EXPECT_EQ(material.DirtyMask, 0u);

    // Diffuse equal to ambient with lighting on turns colour material on, and a different one off again.
    CAnimationTrack* diffuse = track(one(bytes(21, {0, 100}, {10, 99, 30, 40, 1, 1, 1, 1})));
    ASSERT_NE(diffuse, nullptr);
    // The starting state is fixed first: flag off, lighting on, and a diffuse colour that differs
    // from the ambient one. The key at 0 is in red, green, blue, alpha order and equals the
    // ambient colour set above.
    material.setFlag(video::EMF_COLOR_MATERIAL, false);
    material.setFlag(video::EMF_LIGHTING, true);
    material.setDiffuseColor(video::SColor(255, 255, 255, 255));
    ASSERT_EQ(material.Flags & video::EMF_COLOR_MATERIAL, 0u);
    diffuse->applyValue(0, &material, true);
    EXPECT_NE(material.Flags & video::EMF_COLOR_MATERIAL, 0u);
    diffuse->applyValue(100, &material, true);
    EXPECT_EQ(material.Flags & video::EMF_COLOR_MATERIAL, 0u);

    // Under a weight other than 1 colours stay as they are.
    const video::SColor before = material.DiffuseColor;
    // The material holds the colour of the key at 100, so the key at 0 would visibly change it if
    // the weight were ignored.
    diffuse->applyValue(0, &material, 0.5f, true);
    EXPECT_EQ(material.DiffuseColor, before);
}

TEST_F(CMaterialTrackTest, ColourBlendsTruncateEveryStep)
{
    const collada::IAnimationTrackEx* ex = collada::CColladaDatabase::getAnimationTrackExOfType(21);
    ASSERT_NE(ex, nullptr);
    // Repeated lookups have to return the same object, not a new one per call.
    EXPECT_EQ(ex, collada::CColladaDatabase::getAnimationTrackExOfType(21));
    // Each input byte is repeated over the four members of a colour and the first member is
    // returned. The preset 7 reveals a blend that writes nothing.
    auto blend = [ex](std::vector<u8> bytes, std::vector<f32> weights)
    {
        std::vector<u8> values;
        for (u8 b : bytes)
            values.insert(values.end(), {b, b, b, b});
        u8 out[4] = {7, 7, 7, 7};
        ex->getBlendedValue(values.data(), weights.data(), static_cast<s32>(weights.size()), out);
        return out[0];
    };
    // 255 and 0 give 127.5, cut to 127; then two thirds of 127 is 84.67, cut to 84. Summing first
    // and dividing once would give 85.
    EXPECT_EQ(blend({255, 0, 0}, {1, 1, 1}), 84);
    // Unlike the position blend, the cancelled weight stays in the running sum: 1 - 1 + 1 is 1, so
    // the third value enters whole and gives 30 rather than a mean with the first.
    EXPECT_EQ(blend({10, 20, 30}, {1, -1, 1}), 30);
    EXPECT_EQ(blend({0, 200}, {1, 3}), 150);
    // With zero weights the outcome depends on the count: two inputs give the second, three give
    // the first.
    EXPECT_EQ(blend({10, 20}, {0, 0}), 20);
    EXPECT_EQ(blend({10, 20}, {5, 0}), 10);
    EXPECT_EQ(blend({10, 20, 30}, {0, 0, 0}), 10);
    EXPECT_EQ(blend({42}, {0}), 42);
    // Without inputs the output is left as it was.
    EXPECT_EQ(blend({}, {}), 7);
}

} // namespace
} // namespace test
} // namespace irr
