// The heroine's clone on her arena with the real hero: it flies its straight path at its whole speed and ends by
// touching the ground, by being more than 2000 from the hero once past its aim point, or by hitting the hero; a hero
// who refuses ordinary hits lets it through. The frame a clone ends in is worked out from its path: a clone made
// between frames starts in its first update (state 0 to 1, no step) and moves one step in each update after.
#include "tests/game/bosses/heroine/HeroineArena.h"

#include "game/hero/CActor_Hero.h"

#include <gtest/gtest.h>

namespace
{
using heroine_arena::CHeroineArena;
using Flash = CBoss_CorlaFlash;
using irr::core::vector3df;

struct SFlashRun
{
    int Frames = 0;      //!< updates until it ended (0: not within the limit)
    vector3df EndedAt;   //!< where it was when it ended
    int HeroHp = 0;      //!< the hero's hit points after it ended
};

//! Starts a clone on the stage and steps until it ends (state 8), the hero held at heroAt; at most limit frames.
SFlashRun FlyFlash(CHeroineArena& s, const vector3df& heroAt, const vector3df& from, const vector3df& to,
                   float speed, int limit, bool heroRefuses = false)
{
    s.HoldHero(heroAt, vector3df(0, 0, 1000));
    Flash* flash = Flash::CreateTempActor(nullptr, &s.m_AI);
    SFlashRun run;
    if (!flash)
        return run;
    flash->InitForTemp(from, to, speed);
    for (int f = 1; f <= limit; ++f)
    {
        s.PlaceHero(heroAt, heroAt + vector3df(0, 0, 1000));
        s.hero->m_nInvincible = heroRefuses ? 1000 : 0;
        s.Step();
        // The manager deletes it one update after it has gone: it is read only in the update it ends in.
        if (flash->GetState() == Flash::STATE_GONE)
        {
            EXPECT_FALSE(flash->IsActivate());
            run.Frames = f;
            run.EndedAt = flash->m_vPos;
            run.HeroHp = s.hero->m_nHP;
            s.Step();
            return run;
        }
    }
    return run;
}

TEST(CBossCorlaFlashTest, EndsByGroundDistanceOrHitAtTheFrameItsPathGives)
{
    struct SCase
    {
        const char* what;
        vector3df hero, from, to;
        float speed;
        int frame; //!< the update it ends in
        float endZ;
    };
    const SCase cases[] = {
        // Down toward the ground: step (0, -400, 1000) / 1077.03 x 100 = (0, -37.139, 92.848); height 300 - 37.139 n
        // is at or below 0 first for n = 9 steps, in update 10.
        {"ground", {1500, 0, -1500}, {0, 300, 0}, {0, -100, 1000}, 100.0f, 10, 835.63f},
        // Level at 300, 100 a step: it arrives at z 1000 after 10 steps (update 11), 1529.7 from the hero at
        // z -500, and flies on until more than 2000 from him: (z + 500)^2 + 300^2 > 2000^2 first at z 1500, 15 steps.
        {"past the aim point, far from the hero", {0, 0, -500}, {0, 300, 0}, {0, 300, 1000}, 100.0f, 16, 1500.0f},
        // Far from the hero already before it arrives (2121 at z 200), it flies on to its aim point and ends there.
        {"far before arriving", {0, 0, -1900}, {0, 300, 0}, {0, 300, 1000}, 100.0f, 11, 1000.0f},
        // The speed is cut to a whole number: 99.9 flies 99 a step, arriving after 11 steps (1089 >= 1000), update
        // 12, 2915 from the hero.
        {"whole speed", {0, 0, -1900}, {0, 300, 0}, {0, 300, 1000}, 99.9f, 12, 1089.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CHeroineArena s(1);
        ASSERT_TRUE(s.m_bLoaded);
        const SFlashRun run = FlyFlash(s, c.hero, c.from, c.to, c.speed, 60);
        EXPECT_EQ(run.Frames, c.frame);
        EXPECT_NEAR(run.EndedAt.Z, c.endZ, 0.05f);
        EXPECT_EQ(run.HeroHp, 100);
    }
}

TEST(CBossCorlaFlashTest, HitsTheHeroOnceAndEndsUnlessHeRefusesOrdinaryHits)
{
    for (const bool refuses : {false, true})
    {
        SCOPED_TRACE(refuses);
        CHeroineArena s(1);
        ASSERT_TRUE(s.m_bLoaded);
        // Straight at the hero's body from 1000 in front of him, 50 a step, level with his chest.
        const vector3df hero(0, 0, -1000);
        const SFlashRun run = FlyFlash(s, hero, {0, 200, 0}, {0, 200, -1000}, 50.0f, 80, refuses);
        if (!refuses)
        {
            // It ends where its box (150 about it) first meets his: before it reaches his position.
            ASSERT_GT(run.Frames, 0);
            EXPECT_GT(run.EndedAt.Z, hero.Z);
            EXPECT_LT(run.HeroHp, 100);
        }
        else
        {
            // Through him and on: past its aim point (update 21) it ends only once more than 2000 from him, at
            // z -1000 - sqrt(2000^2 - 200^2) = -2989.9: z -3000, 60 steps, update 61.
            EXPECT_EQ(run.Frames, 61);
            EXPECT_NEAR(run.EndedAt.Z, -3000.0f, 0.05f);
            EXPECT_EQ(run.HeroHp, 100);
        }
    }
}

} // namespace
