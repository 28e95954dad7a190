// The beam's and the glow's geometry, worked out by hand: the ribbons' corners, texture coordinates and normals
// segment by segment, the unnormalised side of a slanted beam, the 16-point limit, the U nudge of each draw; the
// glow's square from its centre, normal and size, collapsed for a normal along z.
#include "game/actors/CObjectLight.h"
#include "game/actors/CObjectSpot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using irr::core::vector3df;

namespace
{

void ExpectVertex(const irr::video::S3DVertex& v, const vector3df& pos, float u, float t)
{
    EXPECT_NEAR(v.Pos.X, pos.X, 1e-3f);
    EXPECT_NEAR(v.Pos.Y, pos.Y, 1e-3f);
    EXPECT_NEAR(v.Pos.Z, pos.Z, 1e-3f);
    EXPECT_FLOAT_EQ(v.TCoords.X, u);
    EXPECT_FLOAT_EQ(v.TCoords.Y, t);
    EXPECT_EQ(v.Color.color, 0xFFFFFFFFu);
}

TEST(CObjectLightTest, OnePointDrawsNothingAndThe17thPointIsDropped)
{
    auto light = std::make_unique<CObjectLight>();
    EXPECT_EQ(light->m_nWidth, 50);
    light->AddPoint(vector3df(1, 2, 3));
    light->CalcRenderMeshBuff(vector3df(0, 1, 0), 0.0f);
    light->Render();
    for (const irr::video::S3DVertex& v : light->m_Vertices1)
        ASSERT_EQ(v.Pos, vector3df(0, 0, 0));
    for (int i = 1; i < 17; ++i)
        light->AddPoint(vector3df(static_cast<float>(100 * i), 0, 0));
    EXPECT_EQ(light->m_nPointCount, 16);
    EXPECT_EQ(light->m_Points[15], vector3df(1500, 0, 0)) << "the 16th kept, the 17th (1600) dropped";
    light->Clear();
    EXPECT_EQ(light->m_nPointCount, 0);
    EXPECT_EQ(light->m_Points[0], vector3df(0, 0, 0));
}

TEST(CObjectLightTest, ASegmentsRibbonsRunItsLengthWithVFromTToTPlusWhole50s)
{
    struct SCase
    {
        float Length;
        float Repeats;
    };
    // L = int(D) / 50: 100 gives 2, 49 gives 0, 149.9 gives 2.
    const SCase cases[] = {{100.0f, 2.0f}, {49.0f, 0.0f}, {149.9f, 2.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Length);
        auto light = std::make_unique<CObjectLight>();
        light->AddPoint(vector3df(0, 0, 0));
        light->AddPoint(vector3df(c.Length, 0, 0));
        const float t = 0.75f;
        light->CalcRenderMeshBuff(vector3df(0, 1, 0), t);
        // dir (1, 0, 0), up (0, 1, 0): s = up x dir x 50 = (0, 0, -50).
        const vector3df p0(0, 0, 0), p1(c.Length, 0, 0), s(0, 0, -50);
        const irr::video::S3DVertex* v = light->m_Vertices1;
        ExpectVertex(v[0], p0 - s, 0, t);
        ExpectVertex(v[1], p1 - s, 0, t + c.Repeats);
        ExpectVertex(v[2], p0 + s, 1, t);
        ExpectVertex(v[3], p0 + s, 1, t);
        ExpectVertex(v[4], p1 - s, 0, t + c.Repeats);
        ExpectVertex(v[5], p1 + s, 1, t + c.Repeats);
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(v[i].Normal, vector3df(0, -1, 0)) << "every normal is -up";
            EXPECT_EQ(light->m_Indices1[i], i);
            EXPECT_EQ(light->m_Indices2[i], i);
        }
        // The second ribbon: the side turned a quarter turn about the beam, so it stands upright (y +-50).
        const irr::video::S3DVertex* w = light->m_Vertices2;
        EXPECT_NEAR(std::fabs(w[0].Pos.Y), 50.0f, 1e-3f);
        EXPECT_NEAR(w[0].Pos.Z, 0.0f, 1e-3f);
        EXPECT_NEAR(w[0].Pos.X, 0.0f, 1e-3f);
        EXPECT_NEAR(w[2].Pos.Y, -w[0].Pos.Y, 1e-3f);
        EXPECT_NEAR(w[5].Pos.X, c.Length, 1e-3f);
        EXPECT_FLOAT_EQ(w[5].TCoords.Y, t + c.Repeats);
        EXPECT_EQ(w[0].Normal, vector3df(0, -1, 0));
    }
}

TEST(CObjectLightTest, ASlantedBeamsSideIsNotNormalisedAndEachDrawNudgesU)
{
    auto light = std::make_unique<CObjectLight>();
    light->m_nWidth = 80;
    // Up 45 degrees: up x dir = (0, 0, -0.7071), so the side is 80 x 0.7071 = 56.57 long.
    light->AddPoint(vector3df(0, 0, 0));
    light->AddPoint(vector3df(100, 100, 0));
    // A second segment along z: up x (0, 0, 1) = (1, 0, 0), the full 80; V from t to t + 4 (D = 200).
    light->AddPoint(vector3df(100, 100, 200));
    light->CalcRenderMeshBuff(vector3df(0, 1, 0), 0.0f);
    ExpectVertex(light->m_Vertices1[0], vector3df(0, 0, 56.5685f), 0, 0);
    ExpectVertex(light->m_Vertices1[6], vector3df(100 - 80, 100, 0), 0, 0);
    ExpectVertex(light->m_Vertices1[11], vector3df(100 + 80, 100, 200), 1, 4);
    EXPECT_EQ(light->m_Indices1[11], 11);
    // Each draw adds 0.1 to U on the 12 vertices of both ribbons.
    light->Render();
    light->Render();
    EXPECT_NEAR(light->m_Vertices1[0].TCoords.X, 0.2f, 1e-6f);
    EXPECT_NEAR(light->m_Vertices1[11].TCoords.X, 1.2f, 1e-6f);
    EXPECT_NEAR(light->m_Vertices2[5].TCoords.X, 1.2f, 1e-6f);
    EXPECT_EQ(light->m_Vertices1[12].TCoords.X, 0.0f) << "past the segments: untouched";
}

TEST(CObjectSpotTest, ThePatchIsASquareOfSidesNCrossZAndThatCrossN)
{
    auto spot = std::make_unique<CObjectSpot>();
    EXPECT_FALSE(spot->m_bVisible);
    EXPECT_EQ(spot->m_vNormal, vector3df(0, 1, 0));
    EXPECT_EQ(spot->m_nSize, 10);
    // n = (0, 1, 0): a1 = (1, 0, 0), a2 = a1 x n = (0, 0, 1); l = 10 about (10, 20, 30).
    spot->m_vCenter.set(10, 20, 30);
    spot->CalcMeshBuff();
    ExpectVertex(spot->m_Vertices[0], vector3df(0, 20, 40), 0, 1);
    ExpectVertex(spot->m_Vertices[1], vector3df(20, 20, 40), 1, 1);
    ExpectVertex(spot->m_Vertices[2], vector3df(0, 20, 20), 0, 0);
    ExpectVertex(spot->m_Vertices[3], vector3df(0, 20, 20), 0, 0);
    ExpectVertex(spot->m_Vertices[4], vector3df(20, 20, 40), 1, 1);
    ExpectVertex(spot->m_Vertices[5], vector3df(20, 20, 20), 1, 0);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(spot->m_Indices[i], i);
        EXPECT_EQ(spot->m_Vertices[i].Normal, vector3df(0, 1, 0));
    }
    // n = (1, 0, 0), size 130: a1 = (0, -1, 0), a2 = a1 x n = (0, 0, 1); not normalised for a slanted normal.
    spot->m_nSize = 130;
    spot->m_vCenter.set(0, 0, 0);
    spot->m_vNormal.set(1, 0, 0);
    spot->CalcMeshBuff();
    ExpectVertex(spot->m_Vertices[0], vector3df(0, 130, 130), 0, 1);
    ExpectVertex(spot->m_Vertices[5], vector3df(0, -130, -130), 1, 0);
}

TEST(CObjectSpotTest, ANormalAlongZCollapsesThePatchToItsCentre)
{
    for (float z : {1.0f, -1.0f})
    {
        SCOPED_TRACE(z);
        auto spot = std::make_unique<CObjectSpot>();
        spot->m_nSize = 130;
        spot->m_vCenter.set(5, 6, 7);
        spot->m_vNormal.set(0, 0, z);
        spot->CalcMeshBuff();
        for (const irr::video::S3DVertex& v : spot->m_Vertices)
            EXPECT_EQ(v.Pos, vector3df(5, 6, 7));
    }
}

} // namespace
