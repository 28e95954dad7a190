// The spin attack on the hero's stage: its start out of a dash, the slow-down, the stop or run-out at its end, the hit
// stop of a landed hit and the finishing blow asked for only while it runs, the jump out of it, and the landing of
// the aerial spin.
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "tools/content/CDemoHeroBank.h"

#include <algorithm>
#include <vector>

using namespace hero_test;

namespace
{
float TimeFactor(int mode)
{
    return (mode == 1 ? 30.0f : 60.0f) / 66.666664f;
}

//! The hero's stage with the clips of the finishing blow and the aerial spin's landings (the spin lies over the
//! attack table's frames 308-328 in the test bank).
struct SSpinStage
{
    explicit SSpinStage(int mode) : stage(Options(mode))
    {
        auto& c = BankClips();
        c[34] = {100000, 700};
        c[47] = {14000, 600};
        c[54] = {15000, 400};
        c[55] = {16000, 400};
    }
    static SHeroStageOptions Options(int mode)
    {
        // A plain wide enough for a spin slowed by many hit stops.
        content::SCollisionMesh mesh;
        AddQuad(mesh, -30000, -30000, 30000, 30000, 0, 0, GROUND_PLAIN);
        SHeroStageOptions o;
        o.Mode = mode;
        o.Collision = CollisionOfMesh(mesh);
        return o;
    }
    //! Out of a dash with attack: the spin's first frame.
    void Spin()
    {
        stage.Frame({KEY_DASH});
        stage.Frame({KEY_ATTACK}, {KEY_DASH});
    }
    CHeroStage stage;
};

//! An enemy that can be hit once.
class COneHitTarget : public CTargetActor
{
public:
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        m_bAttackable = false;
        return CTargetActor::BeAttacked(hit);
    }
};

bool PlayedInFrame(const CTestHero* hero, int id, int frame)
{
    for (const auto& p : hero->m_Played)
        if (p.first == frame && p.second == id)
            return true;
    return false;
}
} // namespace

TEST(CActor_HeroSpinTest, TheSpinLiesOverItsAttackFramesInTheBank)
{
    const auto spin = content::CDemoHeroBank::clipOf(25);
    const auto blow = content::CDemoHeroBank::clipOf(34);
    int boxes = 0;
    for (const auto& rows : {std::make_pair(308, 328), std::make_pair(3003, 3014)})
        for (int frame = rows.first; frame <= rows.second; ++frame)
        {
            const int ms = frame * 1000 / 30 + 1;
            ASSERT_GE(CActor_Hero::FindAttackEntry(ms), 0) << frame;
            const auto& clip = frame < 1000 ? spin : blow;
            EXPECT_GE(ms, clip.first) << frame;
            EXPECT_LT(ms, clip.first + clip.second) << frame;
            ++boxes;
        }
    EXPECT_EQ(boxes, 33);
    // The spin is long enough for its finishing blow (after 866.67 ms) and its trail's end (1000 ms).
    EXPECT_GT(spin.second, 1000);
}

TEST(CActor_HeroSpinTest, AttackOutOfADashSpinsAtThreeQuartersOfTheRunSpeed)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SSpinStage s(mode);
        CTestHero* hero = s.stage.hero;
        s.Spin();
        ASSERT_EQ(hero->m_nState, HERO_STATE_SPIN);
        EXPECT_EQ(hero->m_nSubState, 0);
        EXPECT_EQ(hero->m_nCombo, 0);
        EXPECT_EQ(hero->m_nCurAnim, 25);
        EXPECT_FLOAT_EQ(hero->m_fSpeed, 0.75f * hero->m_fRunSpeed * TimeFactor(mode));
        EXPECT_TRUE(PlayedInFrame(hero, 275, hero->m_nFrame));
        EXPECT_EQ(hero->m_nTrailSlot[3], 0);
        EXPECT_EQ(hero->m_nTrailSlot[4], 0);
        EXPECT_EQ(hero->m_nTrailSlot[5], -1);
    }
}

TEST(CActor_HeroSpinTest, TheSpinSlowsOnlyLateNeverBelowZeroAndEndsStandingOrRunningOut)
{
    struct SCase
    {
        int Mode;
        bool Direction;
        int SlowFrame;  //!< the first frame slowing (800 ms, 933.33 ms in mode 0)
        float Slow;     //!< by this much a frame
        int ChoiceFrame; //!< the frame the run-out starts (from 800 ms) or the spin ends (1200 ms)
        int End;
    };
    const SCase cases[] = {
        {1, false, 27, 8.0f, 40, HERO_STATE_WAIT},
        {0, false, 16, 5.0f * TimeFactor(0), 20, HERO_STATE_WAIT},
        {1, true, 27, 8.0f, 27, HERO_STATE_RUN},
        {0, true, 16, 5.0f * TimeFactor(0), 14, HERO_STATE_RUN},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Mode << " " << c.Direction);
        SSpinStage s(c.Mode);
        CTestHero* hero = s.stage.hero;
        s.Spin();
        const float start = hero->m_fSpeed;
        ASSERT_GT(start, 0.0f);
        s.stage.Frame(c.Direction ? std::initializer_list<int>{KEY_UP} : std::initializer_list<int>{}, {KEY_ATTACK});
        for (int n = 2; n <= c.ChoiceFrame; ++n)
        {
            if (n < c.ChoiceFrame)
            {
                ASSERT_EQ(hero->m_nSubState, 0) << n;
            }
            s.stage.Frame();
            if (n < c.ChoiceFrame && hero->m_nSubState == 0)
            {
                const float expected = n < c.SlowFrame ? start : std::max(0.0f, start - c.Slow * (n - c.SlowFrame + 1));
                EXPECT_NEAR(hero->m_fSpeed, expected, 1e-3f) << n;
            }
        }
        if (c.Direction)
        {
            EXPECT_EQ(hero->m_nState, HERO_STATE_SPIN);
            EXPECT_EQ(hero->m_nSubState, 2);
            EXPECT_EQ(hero->m_nCurAnim, 35);
            EXPECT_EQ(hero->m_nTrailSlot[3], -1) << "the spin's trails end with it";
            for (int i = 0; i < 40 && hero->m_nState == HERO_STATE_SPIN; ++i)
                s.stage.Frame();
        }
        EXPECT_EQ(hero->m_nState, c.End);
        EXPECT_GE(hero->m_fSpeed, 0.0f);
    }
}

TEST(CActor_HeroSpinTest, AttackIsRememberedOnlyWhileALandedHitsStopRuns)
{
    struct SCase
    {
        int After; //!< frames after the hit's frame that attack is pressed
        bool Remembered;
    };
    for (const SCase& c : {SCase{0, false}, SCase{1, true}, SCase{3, true}, SCase{4, false}})
    {
        SCOPED_TRACE(c.After);
        SSpinStage s(1);
        CTestHero* hero = s.stage.hero;
        COneHitTarget* target = s.stage.Add(new COneHitTarget());
        s.Spin();
        target->m_vPos = hero->m_vPos + irr::core::vector3df(0, 0, -150);
        // The spin's box first comes up at 60 ms (frame 308 of the attack table).
        const int hitFrame = 2;
        for (int n = 1; n < hitFrame + c.After; ++n)
        {
            s.stage.Frame({}, {KEY_ATTACK});
            if (n == hitFrame)
            {
                ASSERT_EQ(target->m_nHits, 1);
                EXPECT_TRUE(PlayedInFrame(hero, 281, hero->m_nFrame));
                EXPECT_EQ(hero->m_nHitStop, 3);
                EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 0.3f);
            }
        }
        s.stage.Frame({KEY_ATTACK});
        if (c.After == 0)
            ASSERT_EQ(target->m_nHits, 1);
        EXPECT_EQ(hero->m_nCombo, c.Remembered ? 2 : 0);
        s.stage.Frame({}, {KEY_ATTACK});
        // The slow-down runs four frames in all.
        for (int i = 0; i < 4; ++i)
            s.stage.Frame();
        EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 1.0f);
        EXPECT_EQ(hero->m_nHitStop, 0);

        // The finishing blow starts with the first frame past 866.67 ms of the spin.
        int before = hero->m_nAnimTime;
        bool blow = false;
        for (int i = 0; i < 80 && hero->m_nState == HERO_STATE_SPIN; ++i)
        {
            before = hero->m_nAnimTime;
            s.stage.Frame();
            if (hero->m_nSubState == 1 && !blow)
            {
                blow = true;
                EXPECT_EQ(hero->m_nCurAnim, 34);
                EXPECT_LE(before, 866);
                EXPECT_EQ(hero->m_nTrailSlot[3], -1);
            }
        }
        EXPECT_EQ(blow, c.Remembered);
        EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    }
}

TEST(CActor_HeroSpinTest, HitsAfterTheRequestSlowToATenthAndTheFinishingBlowHitsWithItsOwnSound)
{
    SSpinStage s(1);
    CTestHero* hero = s.stage.hero;
    CTargetActor* target = s.stage.Add(new CTargetActor());
    // An enemy that keeps close before the hero.
    auto keepClose = [&] { target->m_vPos = hero->m_vPos + irr::core::vector3df(0, 0, -100); };
    keepClose();
    s.Spin();
    keepClose();
    s.stage.Frame({}, {KEY_ATTACK});
    keepClose();
    s.stage.Frame();
    ASSERT_EQ(target->m_nHits, 1);
    EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 0.3f);
    EXPECT_EQ(target->m_nLastType, 4);
    EXPECT_EQ(target->m_nLastDamage, hero->PROPERTY_GET(5));
    keepClose();
    s.stage.Frame({KEY_ATTACK});
    EXPECT_EQ(hero->m_nCombo, 2);
    EXPECT_EQ(target->m_nHits, 2);
    EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 0.1f);
    s.stage.m_Pad.KeyClick(KEY_ATTACK, false);
    int blowHits = 0;
    for (int i = 0; i < 1500 && hero->m_nState == HERO_STATE_SPIN; ++i)
    {
        keepClose();
        const int hits = target->m_nHits;
        s.stage.Frame();
        if (hero->m_nSubState == 1 && target->m_nHits > hits)
        {
            ++blowHits;
            EXPECT_TRUE(PlayedInFrame(hero, 282, hero->m_nFrame));
            EXPECT_FALSE(PlayedInFrame(hero, 281, hero->m_nFrame));
        }
    }
    EXPECT_GT(blowHits, 0);
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
}

TEST(CActor_HeroSpinTest, JumpLeavesTheSpinAtOnce)
{
    SSpinStage s(0);
    CTestHero* hero = s.stage.hero;
    s.Spin();
    s.stage.Frame({}, {KEY_ATTACK});
    s.stage.Frame({KEY_JUMP});
    EXPECT_EQ(hero->m_nState, HERO_STATE_JUMP);
    EXPECT_GT(hero->m_fBodyY, hero->m_vPos.Y) << "the jump's first step ran in the same frame";
}

TEST(CActor_HeroSpinTest, TheAerialSpinLandsIntoARunOrAStopByTheHeldDirection)
{
    struct SCase
    {
        int Mode;
        bool Direction;
        int Anim, End;
    };
    for (const SCase& c : {SCase{1, true, 55, HERO_STATE_RUN}, SCase{1, false, 54, HERO_STATE_WAIT},
                           SCase{0, true, 55, HERO_STATE_RUN}, SCase{0, false, 54, HERO_STATE_WAIT}})
    {
        SCOPED_TRACE(testing::Message() << c.Mode << " " << c.Direction);
        SSpinStage s(c.Mode);
        CTestHero* hero = s.stage.hero;
        // Nothing lands the aerial spin on this stage yet: it is entered as the hip attack's landing enters it.
        hero->SetCurrentAnimation(47, false);
        hero->m_fSpeed = 30.0f;
        hero->SetState(HERO_STATE_SPIN, 1, 0);
        EXPECT_EQ(hero->m_nSubState, 3);
        EXPECT_EQ(hero->m_nCurAnim, 47);
        EXPECT_EQ(hero->m_nTrailSlot[3], -1);
        s.stage.Frame(c.Direction ? std::initializer_list<int>{KEY_UP} : std::initializer_list<int>{});
        EXPECT_EQ(hero->m_fSpeed, 30.0f) << "the dive's speed carries the aerial spin";
        for (int i = 0; i < 30 && hero->m_nCurAnim == 47; ++i)
            s.stage.Frame();
        ASSERT_EQ(hero->m_nCurAnim, c.Anim);
        EXPECT_EQ(hero->m_nSubState, 3);
        s.stage.Frame();
        EXPECT_FLOAT_EQ(hero->m_fSpeed, c.Direction ? hero->m_fRunSpeed * TimeFactor(c.Mode) : 0.0f);
        for (int i = 0; i < 30 && hero->m_nState == HERO_STATE_SPIN; ++i)
            s.stage.Frame();
        EXPECT_EQ(hero->m_nState, c.End);
    }
}

TEST(CActor_HeroSpinTest, TheSlowDownCountsTheHitStopOutAndRestoresTheSpeedOnlyAtItsEnd)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    hero->SetAnimSpeed(0.3f);
    hero->m_nHitStop = 2;
    hero->UpdateSlowDown();
    EXPECT_EQ(hero->m_nHitStop, 1);
    EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 0.3f);
    hero->UpdateSlowDown();
    EXPECT_EQ(hero->m_nHitStop, 0);
    EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 1.0f);
    // Without a hit stop it leaves the speed alone.
    hero->SetAnimSpeed(0.5f);
    hero->UpdateSlowDown();
    EXPECT_EQ(hero->m_nHitStop, 0);
    EXPECT_FLOAT_EQ(hero->m_fAnimSpeed, 0.5f);
}
