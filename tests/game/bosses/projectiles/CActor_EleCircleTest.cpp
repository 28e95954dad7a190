// The flash circle made through the actor manager on the projectile stage with the real hero, in both frame modes:
// its two rings of sixteen bolts stood round the centre (the inner from 0 degrees, the outer from 60, 22 degrees
// apart), fired ring by ring each time a ring's strike is over, each firing 400 beyond the last of either ring,
// until the inner ring has fired five times; the sound at the set-up and at each firing; the bolts it deactivates
// forgotten (the manager deletes them), and nothing done by a circle without bolts; a full actor table skipping the
// bolts it cannot make.
#include "tests/game/bosses/projectiles/EleStage.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using ele_stage::CEleStage;
using irr::core::vector3df;

CActor_EleCircle* CircleMake(CEleStage& s)
{
    return dynamic_cast<CActor_EleCircle*>(s.Actors()->CreateTempActor(10002));
}

float CircleLevelDistance(const vector3df& a, const vector3df& b)
{
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Z - b.Z) * (a.Z - b.Z));
}

//! A firing seen: the update, the ring (0 inner, 1 outer) and how far out it strikes.
struct SCircleFiring
{
    int Update;
    int Ring;
    float Radius;
};

TEST(CActor_EleCircleTest, TheRingsStandRoundTheCentreAndFireOutwardUntilTheFifthInnerFiring)
{
    struct SCase
    {
        int Mode;
        std::vector<SCircleFiring> Firings;
    };
    // r = 300: the set-up stands the rings at 300 and 800; the first update fires both, the inner at r + 900 and
    // the outer at r + 1300; each firing after is 400 beyond the last of either ring. A firing warns 500 ms (inner)
    // or 600 ms (outer), then the bolts fall from 2000 above; the circle fires a ring again in the update after its
    // last bolt is ready. 30 ms frames: the inner warning ends in the 17th update of a firing (510 > 500) and its
    // fall of 270 a frame in the 9th after (2000 - 8 x 270 < 0): ready in update 26, fired again in 27; the outer's
    // warning ends in the 21st (630 > 600): ready in 30, fired in 31. 60 ms frames: 9th (540) + 5 falls of 540:
    // fired every 14 updates; 11th (660) + 5: every 16.
    const SCase cases[] = {
        {1,
         {{1, 0, 1200},
          {1, 1, 1600},
          {27, 0, 2000},
          {31, 1, 2400},
          {53, 0, 2800},
          {61, 1, 3200},
          {79, 0, 3600},
          {91, 1, 4000},
          {105, 0, 4400}}},
        {0,
         {{1, 0, 1200},
          {1, 1, 1600},
          {15, 0, 2000},
          {17, 1, 2400},
          {29, 0, 2800},
          {33, 1, 3200},
          {43, 0, 3600},
          {49, 1, 4000},
          {57, 0, 4400}}},
    };
    const vector3df centre(200.0f, 0.0f, -100.0f);
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Mode);
        CEleStage s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        s.Script(vector3df(-1800.0f, 0.0f, -1800.0f), 0);
        const int before = s.Actors()->m_nTempCount;
        CActor_EleCircle* circle = CircleMake(s);
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(s.Actors()->m_nTempCount, before + 33) << "the circle and its 32 bolts";
        ASSERT_NE(circle->m_pMarker, nullptr);
        circle->StartEffect(centre);
        EXPECT_TRUE(circle->m_pMarker->isVisible());
        EXPECT_EQ(circle->m_pMarker->getPosition(), centre);
        EXPECT_EQ(circle->m_pMarker->getScale(), vector3df(1.5f, 1.0f, 1.5f));

        circle->Active_Init(centre, 300.0f);
        EXPECT_EQ(circle->GetState(), CActor_EleCircle::CIRCLE_FIRING);
        EXPECT_FALSE(circle->m_pMarker->isVisible());
        EXPECT_EQ(circle->m_fRadius, 800.0f);
        EXPECT_EQ(ele_stage::CountHeard(448), 3);
        for (int i = 0; i < 16; ++i)
        {
            SCOPED_TRACE(i);
            for (int ring : {0, 1})
            {
                CActor_FlashEle* bolt = ring ? circle->m_pOuter[i] : circle->m_pInner[i];
                ASSERT_NE(bolt, nullptr);
                EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_READY);
                EXPECT_EQ(bolt->m_nFlashType, CActor_FlashEle::FLASH_RING);
                const double a = (ring ? 60.0 : 0.0) + 22.0 * i;
                const float r = ring ? 800.0f : 300.0f;
                EXPECT_NEAR(bolt->m_vTarget.X, centre.X + r * std::cos(a * kDegree), 0.05f);
                EXPECT_NEAR(bolt->m_vTarget.Z, centre.Z + r * std::sin(a * kDegree), 0.05f);
                EXPECT_EQ(bolt->m_vHead.Y, bolt->m_vTarget.Y + (ring ? 3000.0f : 2000.0f));
                EXPECT_EQ(bolt->m_fDuration, ring ? 600.0f : 500.0f);
            }
        }

        std::vector<SCircleFiring> seen;
        float last[2] = {300.0f, 800.0f};
        int update = 0;
        std::vector<float> firstThickness;
        int innerState = circle->m_pInner[0]->GetState();
        //! One update, noting the inner bolt's thickness as each of its falls begins.
        auto step = [&]()
        {
            s.Step();
            CActor_FlashEle* inner = circle->m_pInner[0];
            if (inner->GetState() == CActor_FlashEle::FLASH_FALL && innerState != CActor_FlashEle::FLASH_FALL)
                firstThickness.push_back(inner->m_pBolt->m_pNode->getScale().X);
            innerState = inner->GetState();
        };
        while (circle->GetState() == CActor_EleCircle::CIRCLE_FIRING && update < 400)
        {
            step();
            ++update;
            for (int ring : {0, 1})
            {
                CActor_FlashEle* bolt = ring ? circle->m_pOuter[0] : circle->m_pInner[0];
                const float r = CircleLevelDistance(bolt->m_vTarget, centre);
                if (std::fabs(r - last[ring]) > 1.0f)
                {
                    seen.push_back({update, ring, r});
                    last[ring] = r;
                }
            }
        }
        EXPECT_EQ(circle->GetState(), CActor_EleCircle::CIRCLE_IDLE);
        ASSERT_EQ(seen.size(), c.Firings.size());
        for (size_t f = 0; f < seen.size(); ++f)
        {
            SCOPED_TRACE(f);
            EXPECT_EQ(seen[f].Update, c.Firings[f].Update);
            EXPECT_EQ(seen[f].Ring, c.Firings[f].Ring);
            EXPECT_NEAR(seen[f].Radius, c.Firings[f].Radius, 0.5f);
        }
        // Every bolt of a ring strikes together, on the same radius.
        for (int i = 1; i < 16; ++i)
            EXPECT_NEAR(CircleLevelDistance(circle->m_pInner[i]->m_vTarget, centre), 4400.0f, 0.5f);
        // 3 at the set-up, 2 at each of nine firings.
        EXPECT_EQ(ele_stage::CountHeard(448), 21);
        // The last firing's strike ends after the circle went idle; nothing fires again.
        for (int i = 0; i < 60; ++i)
            step();
        EXPECT_EQ(ele_stage::CountHeard(448), 21);
        // The first strike after the set-up is 4 thick, the four others 5.
        ASSERT_EQ(firstThickness.size(), 5u);
        EXPECT_EQ(firstThickness[0], 4.0f);
        for (size_t f = 1; f < firstThickness.size(); ++f)
            EXPECT_EQ(firstThickness[f], 5.0f);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(circle->m_pInner[i]->GetState(), CActor_FlashEle::FLASH_READY);
    }
}

TEST(CActor_EleCircleTest, ADeactivatedCircleForgetsItsBoltsWhichTheManagerDeletes)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        CEleStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const int before = s.Actors()->m_nTempCount;
        CActor_EleCircle* circle = CircleMake(s);
        ASSERT_NE(circle, nullptr);
        circle->Active_Init(vector3df(), 300.0f);
        s.Steps(5);
        std::vector<CActor_FlashEle*> bolts;
        for (int i = 0; i < 16; ++i)
        {
            bolts.push_back(circle->m_pInner[i]);
            bolts.push_back(circle->m_pOuter[i]);
        }
        circle->DeActive_Actor();
        EXPECT_EQ(circle->GetState(), CActor_EleCircle::CIRCLE_DEACTIVATED);
        EXPECT_FALSE(circle->IsActivate());
        for (CActor_FlashEle* bolt : bolts)
        {
            EXPECT_EQ(bolt->GetState(), CActor_FlashEle::FLASH_DEACTIVATED);
            EXPECT_FALSE(bolt->IsActivate());
            EXPECT_EQ(bolt->m_pBolt->m_pNode, nullptr) << "out of the scene";
        }
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ(circle->m_pInner[i], nullptr);
            EXPECT_EQ(circle->m_pOuter[i], nullptr);
        }
        // Set up again before the manager has it: nothing to fire, one log line.
        {
            ele_stage::CWarnings warnings;
            circle->Active_Init(vector3df(), 300.0f);
            EXPECT_EQ(warnings.Count("without its bolts"), 1);
        }
        EXPECT_EQ(circle->GetState(), CActor_EleCircle::CIRCLE_DEACTIVATED);
        s.Steps(2);
        EXPECT_EQ(s.Actors()->m_nTempCount, before) << "the circle and its bolts deleted";
    }
}

TEST(CActor_EleCircleTest, APlacedCircleHasNoBoltsAndFiresNothing)
{
    CEleStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_EleCircle circle;
    circle.m_pAIManager = &s.m_AI;
    circle.m_pBackGround = s.m_AI.GetBackGround();
    circle.Initialize();
    ele_stage::CWarnings warnings;
    circle.Active_Init(vector3df(), 300.0f);
    EXPECT_EQ(warnings.Count("without its bolts"), 1);
    EXPECT_EQ(circle.GetState(), CActor_EleCircle::CIRCLE_IDLE);
    circle.m_fFrameTime = 30.0f;
    circle.Update();
    EXPECT_EQ(ele_stage::CountHeard(448), 0);
}

TEST(CActor_EleCircleTest, AFullActorTableSkipsTheBoltsItCannotMake)
{
    CEleStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActorsManager* actors = s.Actors();
    // Emitters without a set-up (no model, idle) fill the table to eleven slots short of its 1024: the circle takes
    // one, its first ten bolts (inner and outer in turn: five of each ring) the rest.
    while (actors->m_nActorCount < CActorsManager::MAX_ACTORS - 11)
        ASSERT_NE(actors->CreateTempActor(9988), nullptr);
    ele_stage::CWarnings warnings;
    CActor_EleCircle* circle = CircleMake(s);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(warnings.Count("flash circle: no actor of spawn id 10001 could be made, throw skipped"), 22);
    EXPECT_EQ(actors->m_nActorCount, CActorsManager::MAX_ACTORS);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(circle->m_pInner[i] != nullptr, i < 5) << i;
        EXPECT_EQ(circle->m_pOuter[i] != nullptr, i < 5) << i;
    }
    // The rings it has still fire: each watched by its last bolt.
    circle->Active_Init(vector3df(), 300.0f);
    EXPECT_EQ(circle->GetState(), CActor_EleCircle::CIRCLE_FIRING);
    s.Step();
    EXPECT_EQ(circle->m_pInner[4]->GetState(), CActor_FlashEle::FLASH_WARN);
    EXPECT_EQ(circle->m_pOuter[4]->GetState(), CActor_FlashEle::FLASH_WARN);
    EXPECT_NEAR(circle->m_fRadius, 1600.0f, 1e-3f);
}

} // namespace
