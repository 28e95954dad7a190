// The rig the skinned creatures share: a rigid piece bound wholly to its joint inside its texture band, the banded
// texture, and motions keyed every 50 ms and at their ends into one channel a joint and the root's place.
#include "tools/content/CDemoRig.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

using content::CBdaeAnimationWriter;
using content::CBdaeWriter;
using content::CDemoRig;

const std::vector<CDemoRig::SJoint>& rigTestJoints()
{
    static const std::vector<CDemoRig::SJoint> joints = {{"Bip01", -1, {{0, 100, 0}}},
                                                         {"Bip01_Head", 0, {{0, 300, 0}}}};
    return joints;
}

} // namespace

TEST(CDemoRig, APieceIsBoundWhollyToItsJointInsideItsBand)
{
    for (const bool ball : {true, false})
    {
        CBdaeWriter::SGeometry g;
        CBdaeWriter::SGeometryBuffer buffer;
        CBdaeWriter::SSkin skin;
        // A piece of another shape before it keeps its own binding.
        CDemoRig::addPiece({0, !ball, {{0, 0, 0}}, {{10, 10, 10}}, 0}, g, buffer, skin);
        const size_t first = g.Positions.size();
        CDemoRig::addPiece({1, ball, {{0, 300, 0}}, {{50, 40, 30}}, 2}, g, buffer, skin);
        ASSERT_GT(g.Positions.size(), first);
        ASSERT_EQ(skin.InfluenceCounts.size(), g.Positions.size());
        ASSERT_EQ(skin.Influences.size(), 2 * g.Positions.size());
        for (size_t v = 0; v < g.Positions.size(); ++v)
        {
            const uint16_t joint = v < first ? 0 : 1;
            EXPECT_EQ(skin.InfluenceCounts[v], 1) << v;
            EXPECT_EQ(skin.Influences[2 * v], joint) << v;
            EXPECT_EQ(skin.Influences[2 * v + 1], 0) << v; // the skin's one weight, 1
        }
        // Band 2 is rows 16 to 23; the piece keeps a row clear of either edge.
        for (size_t v = first; v < g.TexCoords.size(); ++v)
        {
            EXPECT_GE(g.TexCoords[v][1], 17.0f / 32.0f) << v;
            EXPECT_LE(g.TexCoords[v][1], 23.0f / 32.0f) << v;
        }
    }
}

TEST(CDemoRig, TheBandedTextureColoursEachBandShadedPerTexel)
{
    const float bands[4][3] = {{200, 100, 50}, {10, 20, 30}, {40, 50, 60}, {250, 240, 230}};
    const std::vector<uint8_t> tga =
        CDemoRig::bandedTexture(bands, [](uint32_t x, uint32_t y) { return x == 0 && y % 8 == 1 ? 0.5f : 1.0f; });
    ASSERT_GE(tga.size(), 18u + 32u * 32u * 4u);
    EXPECT_EQ(tga[2], 2); // true colour
    EXPECT_EQ(tga[16], 32);
    // Rows bottom first, each texel blue, green, red, alpha.
    auto texel = [&tga](uint32_t x, uint32_t y)
    {
        const size_t at = 18 + ((31 - y) * 32 + x) * 4;
        return std::array<int, 4>{{tga[at + 2], tga[at + 1], tga[at], tga[at + 3]}};
    };
    EXPECT_EQ(texel(5, 0), (std::array<int, 4>{{200, 100, 50, 255}}));
    EXPECT_EQ(texel(0, 1), (std::array<int, 4>{{100, 50, 25, 255}}));
    EXPECT_EQ(texel(0, 9), (std::array<int, 4>{{5, 10, 15, 255}}));
    EXPECT_EQ(texel(31, 20), (std::array<int, 4>{{40, 50, 60, 255}}));
    EXPECT_EQ(texel(0, 25), (std::array<int, 4>{{125, 120, 115, 255}}));
    EXPECT_EQ(texel(7, 31), (std::array<int, 4>{{250, 240, 230, 255}}));
}

TEST(CDemoRig, MotionsAreKeyedEveryFiftyMsAndAtTheirEndsThroughOneChannelAJoint)
{
    // Each frame turns the head by its point through the motion and lifts the root by it.
    auto frameAt = [](float lift) {
        return [lift](float at) { return CDemoRig::SFrame{{{{0, 0, 0, 1}}, {{at, 0, 0, 1}}}, {{0, lift * at, 7}}}; };
    };
    CBdaeAnimationWriter animation;
    CDemoRig::addMotions(animation, rigTestJoints(), {{0, 120, frameAt(100)}, {200, 50, frameAt(10)}});
    ASSERT_EQ(animation.Animations.size(), 3u);
    const std::vector<int32_t> times = {0, 50, 100, 120, 200, 250};
    const std::vector<float> ats = {0, 50.0f / 120.0f, 100.0f / 120.0f, 1, 0, 1};
    const std::vector<float> lifts = {0, 100 * ats[1], 100 * ats[2], 100, 0, 10};
    const CBdaeAnimationWriter::SChannel& root = animation.Animations[0].Channels.at(0);
    const CBdaeAnimationWriter::SChannel& head = animation.Animations[1].Channels.at(0);
    const CBdaeAnimationWriter::SChannel& place = animation.Animations[2].Channels.at(0);
    EXPECT_EQ(root.TargetId, "Bip01");
    EXPECT_EQ(head.TargetId, "Bip01_Head");
    EXPECT_EQ(place.TargetId, "Bip01");
    EXPECT_EQ(head.Type, 5);
    EXPECT_EQ(place.Type, 1);
    for (const CBdaeAnimationWriter::SChannel* c : {&root, &head, &place})
        EXPECT_EQ(c->Times, times);
    ASSERT_EQ(head.Floats.size(), 4 * times.size());
    ASSERT_EQ(place.Floats.size(), 3 * times.size());
    for (size_t k = 0; k < times.size(); ++k)
    {
        EXPECT_FLOAT_EQ(root.Floats[4 * k + 3], 1.0f) << k;
        EXPECT_FLOAT_EQ(head.Floats[4 * k], ats[k]) << k;
        // The root's place: its rest place (0, 100, 0) shifted.
        EXPECT_FLOAT_EQ(place.Floats[3 * k], 0.0f) << k;
        EXPECT_FLOAT_EQ(place.Floats[3 * k + 1], 100.0f + lifts[k]) << k;
        EXPECT_FLOAT_EQ(place.Floats[3 * k + 2], 7.0f) << k;
    }
}
