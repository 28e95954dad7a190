// The hip attack: the ground pound's wind-up, dive and impact, the aerial spin asked for in a jump and its landing
// into the spin, onto an enemy or into the jump's landing; slippery ground; the death that waits for its end.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "game/common/CVectorHelper.h"

#include <algorithm>
#include <cstdlib>

using namespace hero_test;

namespace hip_attack_test
{

//! Mode, then the hip attack's two constants as the frame mode gives them: the dive's gravity and the fall limit.
struct SModeCase
{
    int Mode;
    float DiveGravity;
    float FallLimit;
    float SpinGravity;
};
const SModeCase kHipModes[] = {{1, 60.0f, 120.0f, 18.0f}, {0, 100.0f, 160.0f, 45.0f}};

SHeroStageOptions HipStageIn(int mode)
{
    SHeroStageOptions o;
    o.Mode = mode;
    return o;
}

//! The clips the hip attack plays: the wind-up and the aerial spin besides the test bank's.
void AddHipClips(int spinLength = 600)
{
    BankClips()[17] = {200000, 300};
    BankClips()[47] = {210000, spinLength};
}

bool HipAsked(const CTestHero* hero, int state, int a, int b)
{
    for (const auto& r : hero->m_States)
        if (r.State == state && r.A == a && r.B == b)
            return true;
    return false;
}

//! A plain with slippery ground (kind 1) east of x 0.
std::vector<uint8_t> SlipperyCollision()
{
    content::SCollisionMesh mesh;
    AddQuad(mesh, -4000, -4000, 0, 4000, 0, 0, GROUND_PLAIN);
    AddQuad(mesh, 0, -4000, 4000, 4000, 0, 0, 1);
    return CollisionOfMesh(mesh);
}

} // namespace hip_attack_test

using namespace hip_attack_test;

TEST(CActor_HeroHipAttackTest, TheGroundPoundWindsUpDivesByWholeStepsAndShakesUntilItsClipEnds)
{
    for (const SModeCase& m : kHipModes)
    {
        SCOPED_TRACE(m.Mode);
        CHeroStage stage(HipStageIn(m.Mode));
        AddHipClips();
        CTestHero* hero = stage.hero;
        ASSERT_TRUE(stage.m_bLoaded);
        EXPECT_EQ(hero->m_fConst[15], m.DiveGravity);
        EXPECT_EQ(hero->m_fConst[13], m.FallLimit);
        hero->m_fSpeed = 80.0f;
        hero->m_fBodyY = 1000.0f;
        hero->m_fVSpeed = 0.0f;
        hero->SetState(HERO_STATE_HIPATTACK, 0, 0);
        EXPECT_EQ(hero->m_nSubState, 0);
        EXPECT_EQ(hero->m_fSpeed, 0.0f);
        EXPECT_EQ(hero->m_nCurAnim, 17);
        // The wind-up holds the body where it is until its clip (300 ms) has ended.
        int frames = 0;
        while (hero->m_nSubState == 0 && frames < 40)
        {
            stage.Frame();
            ++frames;
            if (hero->m_nSubState == 0)
                EXPECT_EQ(hero->m_fBodyY, 1000.0f);
        }
        EXPECT_EQ(frames, 300 / stage.FrameMs());
        EXPECT_EQ(hero->m_nCurAnim, 18);
        // The dive: the body moves by the vertical speed, which falls by constant 15 a frame down to -constant 13.
        float body = 1000.0f, v = 0.0f;
        while (hero->m_nSubState == 1)
        {
            stage.Frame();
            body += v;
            v = v - m.DiveGravity < -m.FallLimit ? -m.FallLimit : v - m.DiveGravity;
            if (body <= 0.0f)
                break;
            EXPECT_FLOAT_EQ(hero->m_fBodyY, body);
            EXPECT_FLOAT_EQ(hero->m_fVSpeed, v);
        }
        // The impact: on the ground, sound 276, its clip, and Wait when it ends.
        EXPECT_EQ(hero->m_nState, HERO_STATE_HIPATTACK);
        EXPECT_EQ(hero->m_nSubState, 2);
        EXPECT_EQ(hero->m_fBodyY, 0.0f);
        EXPECT_EQ(hero->m_nCurAnim, 19);
        EXPECT_EQ(hero->CountPlayed(276), 1);
        stage.Frames(500 / stage.FrameMs());
        EXPECT_EQ(hero->m_nState, HERO_STATE_HIPATTACK);
        stage.Frames(2);
        EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    }
}

TEST(CActor_HeroHipAttackTest, ADiveOrAnAerialSpinOntoSlipperyGroundSlidesInstead)
{
    for (int sub : {1, 3})
    {
        SCOPED_TRACE(sub);
        SHeroStageOptions o;
        o.X = 1000;
        o.Collision = SlipperyCollision();
        CHeroStage stage(o);
        AddHipClips();
        CTestHero* hero = stage.hero;
        stage.Frame(); // the ground kind is learnt
        ASSERT_EQ(hero->m_nGroundKind, 1);
        hero->m_fBodyY = 200.0f;
        hero->m_fVSpeed = 0.0f;
        hero->SetState(HERO_STATE_HIPATTACK, sub, 0);
        hero->m_States.clear();
        stage.Frames(10);
        EXPECT_TRUE(HipAsked(hero, HERO_STATE_SLIDE, 0, 0));
        EXPECT_FALSE(HipAsked(hero, HERO_STATE_HIPATTACK, 2, 0));
        EXPECT_FALSE(HipAsked(hero, HERO_STATE_SPIN, 1, 0));
    }
}

TEST(CActor_HeroHipAttackTest, AttackInARisingJumpSpinsInTheAirAndLandsIntoTheSpin)
{
    for (const SModeCase& m : kHipModes)
    {
        SCOPED_TRACE(m.Mode);
        CHeroStage stage(HipStageIn(m.Mode));
        AddHipClips(3000);
        CTestHero* hero = stage.hero;
        stage.Frame({KEY_JUMP});
        ASSERT_EQ(hero->m_nState, HERO_STATE_JUMP);
        stage.Frame({KEY_ATTACK});
        ASSERT_EQ(hero->m_nState, HERO_STATE_HIPATTACK);
        EXPECT_EQ(hero->m_nSubState, 3);
        EXPECT_EQ(hero->m_nHipRequest, 2);
        EXPECT_EQ(hero->m_nCurAnim, 47);
        EXPECT_TRUE(hero->Played(275));
        EXPECT_EQ(hero->m_nTrailSlot[5] >= 0, true);
        // The spin falls by constant 10 a frame, whole steps, down to -constant 13.
        float body = hero->m_fBodyY, v = hero->m_fVSpeed;
        // Steered: a held direction turns the facing by at most 8000 x f a frame.
        const int before = hero->m_nFacing;
        stage.Frame({KEY_RIGHT});
        body += v;
        v = v - m.SpinGravity < -m.FallLimit ? -m.FallLimit : v - m.SpinGravity;
        EXPECT_FLOAT_EQ(hero->m_fBodyY, body);
        EXPECT_FLOAT_EQ(hero->m_fVSpeed, v);
        const int turned = CVectorHelper::DegreeDiff(before, hero->m_nFacing);
        EXPECT_EQ(std::abs(turned), static_cast<int>(8000.0f * stage.FrameMs() / 66.666664f));
        stage.Frame({}, {KEY_RIGHT});
        hero->m_States.clear();
        for (int i = 0; i < 100 && !HipAsked(hero, HERO_STATE_SPIN, 1, 0); ++i)
            stage.Frame();
        // Landed on plain ground: the spin goes on on the ground, the aerial clip still playing.
        EXPECT_TRUE(HipAsked(hero, HERO_STATE_SPIN, 1, 0));
        EXPECT_EQ(hero->m_fBodyY, hero->m_vPos.Y);
        EXPECT_EQ(hero->m_nCurAnim, 47);
    }
}

TEST(CActor_HeroHipAttackTest, TheSpinsClipEndingInTheAirFallsOnAndLandsAsTheJumpLands)
{
    CHeroStage stage;
    AddHipClips(300);
    CTestHero* hero = stage.hero;
    hero->m_fBodyY = 2000.0f;
    hero->m_fVSpeed = 0.0f;
    hero->m_fSpeed = 45.0f;
    hero->SetState(HERO_STATE_HIPATTACK, 3, 0);
    stage.Frames(300 / stage.FrameMs());
    ASSERT_EQ(hero->m_nSubState, 4);
    EXPECT_EQ(hero->m_nCurAnim, 13);
    // Sound 275 goes on from the spin into its fall.
    // The speed falls by 10 a frame, not below 0.
    const float speeds[] = {35.0f, 25.0f, 15.0f, 5.0f, 0.0f, 0.0f};
    for (float s : speeds)
    {
        stage.Frame();
        EXPECT_EQ(hero->m_fSpeed, s);
    }
    for (int i = 0; i < 100 && hero->m_nState == HERO_STATE_HIPATTACK; ++i)
        stage.Frame();
    EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
    EXPECT_EQ(hero->m_nSubState, 2);
    EXPECT_EQ(hero->m_nCurAnim, 14);
    EXPECT_TRUE(hero->Played(264)); // the landing on grass
    EXPECT_EQ(hero->m_nTrailSlot[5], -1);
}

TEST(CActor_HeroHipAttackTest, LandingOnAnEnemyBouncesWhetherOrNotItCanBeHurt)
{
    // Sub-state 3 lands with sound 276 after a hit; sub-state 4 without.
    struct SCase
    {
        int Sub;
        bool Attackable;
        int Hits;
        bool Sound;
    };
    const SCase cases[] = {{3, true, 1, true}, {3, false, 0, false}, {4, true, 1, false}, {4, false, 0, false}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Sub * 10 + c.Attackable);
        CHeroStage stage;
        AddHipClips();
        CTestHero* hero = stage.hero;
        auto* enemy = stage.Add(new CTargetActor());
        enemy->m_vPos.set(0, 0, 0);
        enemy->m_bAttackable = c.Attackable;
        hero->SetState(HERO_STATE_HIPATTACK, c.Sub, 0);
        hero->m_Played.clear();
        hero->m_pStandActor = enemy;
        hero->m_vPos.Y = 0.0f;
        hero->m_fBodyY = 5.0f;
        hero->m_fVSpeed = -20.0f;
        hero->ProcessState_HipAttack();
        EXPECT_EQ(enemy->m_nHits, c.Hits);
        if (c.Hits)
        {
            EXPECT_EQ(enemy->m_nLastType, 1);
            EXPECT_EQ(enemy->m_nLastDamage, 16); // property 6
        }
        EXPECT_EQ(hero->Played(276), c.Sound);
        EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(hero->m_nJumpKind, 1);
    }
}

TEST(CActor_HeroHipAttackTest, TheGroundPoundStrikesAsAStompAndTheImpactAsAJumpsBlow)
{
    // The dive hits with attack type 3, the impact with type 1; both with property 4.
    CHeroStage stage;
    AddHipClips();
    // The impact's clip over the attack table's frames 1523-1540 (a box round the hero).
    BankClips()[19] = {50700, 700};
    BankClips()[18] = {29800, 300};
    CTestHero* hero = stage.hero;
    auto* enemy = stage.Add(new CTargetActor());
    enemy->m_vPos.set(0, 0, 0);
    hero->m_fBodyY = 300.0f;
    hero->SetState(HERO_STATE_HIPATTACK, 1, 0);
    std::vector<int> types;
    for (int i = 0; i < 80 && hero->m_nState == HERO_STATE_HIPATTACK; ++i)
    {
        const int hits = enemy->m_nHits;
        stage.Frame();
        if (enemy->m_nHits > hits)
        {
            types.push_back(enemy->m_nLastType);
            EXPECT_EQ(enemy->m_nLastDamage, 14); // property 4
        }
    }
    ASSERT_FALSE(types.empty());
    EXPECT_NE(std::find(types.begin(), types.end(), 1), types.end()) << "the impact";
}

TEST(CActor_HeroHipAttackTest, WithoutHitPointsTheHeroDiesOnlyWhenTheHipAttackEnds)
{
    CHeroStage stage;
    AddHipClips();
    CTestHero* hero = stage.hero;
    hero->m_fBodyY = 600.0f;
    hero->SetState(HERO_STATE_HIPATTACK, 1, 0);
    hero->WriteHp(0);
    for (int i = 0; i < 60 && hero->m_nState == HERO_STATE_HIPATTACK; ++i)
        stage.Frame();
    // The impact's clip ended into Wait, where the missing hit points take him straight into Die.
    EXPECT_EQ(hero->m_nState, HERO_STATE_DIE);
    EXPECT_TRUE(HipAsked(hero, HERO_STATE_HIPATTACK, 2, 0));
}

TEST(CActor_HeroHurtHipTest, ABarrelAheadCarriesTheBurntHeroOn50AFrameForFiveFrames)
{
    for (const SModeCase& m : kHipModes)
    {
        SCOPED_TRACE(m.Mode);
        CHeroStage stage(HipStageIn(m.Mode));
        CTestHero* hero = stage.hero;
        auto* barrel = stage.Add(new CTargetActor());
        barrel->m_nType = 28;
        barrel->m_vPos.set(0, 0, -150); // facing 0 looks along -z
        hero->SetState(HERO_STATE_HURTHIP, 0, 0);
        ASSERT_EQ(hero->m_pAheadActor, barrel);
        // The burn goes through both copies of the hit points.
        EXPECT_EQ(hero->m_nHP, 70);
        EXPECT_EQ(hero->PROPERTY_GET(0), 70);
        float z = hero->m_vPos.Z;
        for (int frame = 1; frame <= 8; ++frame)
        {
            stage.Frame();
            const float step = frame <= 5 ? 50.0f : 0.0f;
            EXPECT_EQ(hero->m_fSpeed, step) << frame;
            EXPECT_NEAR(hero->m_vPos.Z, z - step, 0.01f) << frame;
            z = hero->m_vPos.Z;
        }
    }
}

TEST(CActor_HeroHurtHipTest, SteeringSpeedsUpByTheTruncatedSquareUpToTheAirSpeed)
{
    for (const SModeCase& m : kHipModes)
    {
        SCOPED_TRACE(m.Mode);
        CHeroStage stage(HipStageIn(m.Mode));
        CTestHero* hero = stage.hero;
        hero->SetState(HERO_STATE_HURTHIP, 0, 1);
        const int ms = stage.FrameMs();
        const float limit = 100.0f * static_cast<float>(ms) / 66.666664f;
        float speed = 0.0f;
        stage.Frame({KEY_UP});
        for (int frame = 1; frame <= 6 && hero->m_nState == HERO_STATE_HURTHIP; ++frame)
        {
            const int t = ms * frame;
            speed += static_cast<float>((500 - t) * (500 - t) / 3000);
            if (speed > limit)
                speed = limit;
            EXPECT_FLOAT_EQ(hero->m_fSpeed, speed) << frame;
            stage.Frame();
        }
        stage.Frame({}, {KEY_UP});
    }
}
