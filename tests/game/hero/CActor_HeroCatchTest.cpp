// The catch, entered directly (nothing in play enters it) on a content-built stage with a standing witch: the witch
// in front within reach is held (her state 8), drawn in from where she was to the grip over the first 500 ms and then
// carried by the right hand, flung (her state 4) 500 below what held her when the catch clip ends, and the hero flies
// on when the fling ends; a catch of nobody, or whose witch goes mid-catch, ends with its clip.
#include "tests/game/enemies/StateEnemyStage.h"
#include "tests/game/hero/HeroStage.h"

#include "game/enemies/CEnemy_WitchStand.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <string>

using namespace hero_test;
using irr::core::vector3df;

namespace
{

constexpr int kCatchClipMs = 1020;
constexpr int kFlingClipMs = 420;
const vector3df kGrip(-221.68f, 264.86f, -41.48f);

void AddCatchClips()
{
    BankClips()[180] = {320000, kCatchClipMs};
    BankClips()[181] = {322000, kFlingClipMs};
}

//! The hero at (0, 0, -1500) looking along +z; an idle standing witch (speed 0) at (0, 0, witchZ).
state_stage::SStagePlan CatchPlan(int witchZ)
{
    state_stage::SStagePlan plan;
    content::SStageClearing ground;
    ground.I0 = ground.J0 = 1;
    ground.I1 = ground.J1 = 22;
    ground.Group = 0;
    plan.Clearings = {ground};
    plan.Actors.push_back(state_stage::Standing(1, 169, 0, witchZ, {100, 0, 0, 0, 0, 0, 5000, 0, 0, 0, 0, 1}));
    return plan;
}

//! The catch stage in a frame mode, the hero waiting at (0, 0, -1500) looking along +z after one frame.
struct SCatchStage
{
    SCatchStage(int witchZ, int mode) : s(CatchPlan(witchZ), mode)
    {
        AddCatchClips();
        hero = s.hero;
        witch = s.Get<CEnemy_WitchStand>(1);
        if (!Ok())
            return;
        s.Hold(vector3df(0, 0, -1500));
        s.Frame();
    }
    bool Ok() const { return s.m_bLoaded && hero && witch; }
    state_stage::CStateEnemyStage s;
    CTestHero* hero = nullptr;
    CEnemy_WitchStand* witch = nullptr;
};

bool FlyAsked(const CTestHero* hero)
{
    return !hero->m_States.empty() && hero->m_States.back().State == HERO_STATE_FLY;
}

TEST(CActor_HeroCatchTest, TheWitchInFrontIsDrawnToTheGripCarriedByTheHandFlungAndTheHeroFliesOn)
{
    for (const state_stage::SFrameMode& m : state_stage::FRAME_MODES)
    {
        SCOPED_TRACE("frame mode " + std::to_string(m.Mode));
        SCatchStage c(0, m.Mode);
        ASSERT_TRUE(c.Ok());
        state_stage::CStateEnemyStage& s = c.s;
        CTestHero* hero = c.hero;
        CEnemy_WitchStand* witch = c.witch;
        ASSERT_NE(hero->m_pSceneNode, nullptr);

        hero->SetState(HERO_STATE_CATCH, 0, 0);
        ASSERT_EQ(hero->m_nState, HERO_STATE_CATCH);
        ASSERT_EQ(hero->m_pCaughtWitch, witch);
        EXPECT_EQ(witch->GetState(), CEnemy_WitchStand::STATE_HELD);
        EXPECT_EQ(hero->m_nCurAnim, 180);
        EXPECT_FALSE(hero->m_bAnimLoop);
        ASSERT_NE(hero->m_pHandNode, nullptr);
        EXPECT_EQ(hero->m_pHandNode, hero->m_pSceneNode->getSceneNodeFromName("Bip01_R_Hand"));
        const vector3df grip = hero->m_vFootPos + kGrip;
        const vector3df offset = witch->m_vPos + vector3df(0, 600, 0) - grip;
        EXPECT_EQ(hero->m_vCatchOffset, offset);
        EXPECT_EQ(hero->m_vCatchOffsetNow, offset);

        // Standing still: no velocity to add. Frame k of the clip runs at k x ms.
        const int frames = kCatchClipMs / m.Ms;
        for (int k = 1; k < frames; ++k)
        {
            s.Frame();
            ASSERT_EQ(hero->m_nCurAnim, 180) << k;
            ASSERT_EQ(hero->m_vVelocity, vector3df(0, 0, 0));
            const int t = k * m.Ms;
            if (t < 500)
            {
                const vector3df now = offset * (static_cast<float>(500 - t) * 0.002f);
                EXPECT_EQ(hero->m_vCatchOffsetNow, now) << t;
                EXPECT_EQ(witch->m_vPos, hero->m_vFootPos + kGrip + now - vector3df(0, 600, 0)) << t;
            }
            else
            {
                EXPECT_EQ(hero->m_vCatchOffsetNow, vector3df(0, 0, 0)) << t;
                EXPECT_EQ(witch->m_vPos, hero->m_pHandNode->getAbsolutePosition() - vector3df(0, 600, 0)) << t;
            }
            EXPECT_EQ(witch->GetState(), CEnemy_WitchStand::STATE_HELD);
        }
        // The catch clip ends: the fling clip, and the witch flung from 500 below the hand (her own fall has begun).
        const vector3df hand = hero->m_pHandNode->getAbsolutePosition();
        s.Frame();
        EXPECT_EQ(hero->m_nCurAnim, 181);
        // Flung; below her floor at once on this low stage, she is gone in her own update.
        EXPECT_TRUE(witch->GetState() == CEnemy_WitchStand::STATE_THROWN ||
                    (witch->GetState() == CEnemy_WitchStand::STATE_GONE &&
                     witch->m_ePrevState == CEnemy_WitchStand::STATE_THROWN))
            << witch->GetState();
        EXPECT_NEAR(witch->m_vPos.X, hand.X, 0.01f);
        EXPECT_NEAR(witch->m_vPos.Z, hand.Z, 0.01f);
        EXPECT_LE(witch->m_vPos.Y, hand.Y - 500.0f);
        EXPECT_EQ(hero->m_pCaughtWitch, witch);
        for (int k = 1; k < kFlingClipMs / m.Ms; ++k)
        {
            s.Frame();
            EXPECT_FALSE(FlyAsked(hero)) << k;
        }
        s.Frame();
        EXPECT_TRUE(FlyAsked(hero));
        EXPECT_EQ(hero->m_pCaughtWitch, nullptr);
    }
}

TEST(CActor_HeroCatchTest, ACatchOfNobodyOrOfAWitchGoneMidCatchEndsWithItsClip)
{
    struct SCase
    {
        const char* What;
        int WitchZ;
        bool Caught;
        bool Gone; // the witch goes 200 ms into the catch
    };
    const SCase cases[] = {{"the witch behind him", -3000, false, false},
                           {"the witch beyond 4000", 3000, false, false},
                           {"the witch gone mid-catch", 0, true, true}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        SCatchStage stage(c.WitchZ, 1);
        ASSERT_TRUE(stage.Ok());
        state_stage::CStateEnemyStage& s = stage.s;
        CTestHero* hero = stage.hero;
        CEnemy_WitchStand* witch = stage.witch;
        const vector3df witchAt = witch->m_vPos;
        hero->SetState(HERO_STATE_CATCH, 0, 0);
        ASSERT_EQ(hero->m_nState, HERO_STATE_CATCH);
        EXPECT_EQ(hero->m_pCaughtWitch != nullptr, c.Caught);
        EXPECT_EQ(hero->m_nCurAnim, 180);
        const int frames = kCatchClipMs / 30;
        for (int k = 1; k < frames; ++k)
        {
            if (c.Gone && k == 200 / 30)
                hero->CheckTmpPtrRefrence(witch); // as the witch's going tells the hero
            s.Frame();
            ASSERT_EQ(hero->m_nCurAnim, 180) << k;
            EXPECT_FALSE(FlyAsked(hero)) << k;
        }
        if (!c.Caught)
            EXPECT_EQ(witch->m_vPos, witchAt);
        s.Frame();
        // No fling: the catch clip's end is the end.
        EXPECT_TRUE(FlyAsked(hero));
        EXPECT_EQ(hero->m_pCaughtWitch, nullptr);
        EXPECT_NE(witch->GetState(), CEnemy_WitchStand::STATE_THROWN);
    }
}

} // namespace
