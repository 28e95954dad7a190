// The final boss fought to its defeat on its content-built arena: the real hero set by the test each frame as a
// player would move him, fixed 30 ms frames, the game's generator started afresh and the engine's clock driven, and
// every actor made by the game's makers. The summoned witches die of blows, the chain witch's chain is picked up and
// thrown by the hero so that it locks and pulls the goose, the arena's key scripts run their methods, and blows on the
// grounded goose in its last phase take its hit points to 0; it dies, is switched off by its key-9 script and the
// defeat is booked. The test moves the hero by placing him (to the chain, and with it to 600 short of the goose); the
// only direct calls are the sword's blows, on the witches and on the grounded goose, given to their hit tests.
#include "tests/game/bosses/final/EggStage.h"
#include "tests/game/bosses/final/FinalArenaStage.h"
#include "tests/game/hero/HeroStage.h"

#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/CActor_WeaponChain.h"
#include "game/bosses/tables/TarvikPoboTables.h"
#include "game/common/CRandom.h"
#include "game/system/CIrrDevice.h"
#include "engine/ITimer.h"
#include "engine/IrrlichtDevice.h"
#include "tools/content/CDemoFinalBossArena.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using irr::core::aabbox3df;
using irr::core::vector3df;
using B = CActor_Boss_TarvikPobo;
using A = content::CDemoFinalBossArena;
using C = CActor_WeaponChain;

struct CFullFight : final_arena::CFinalArenaStage
{
    CFullFight() : CFinalArenaStage(1)
    {
        CRandom::GetRandom()->Restart();
        if (!m_bLoaded)
            return;
        // The hero's clips of taking up, holding, throwing and pulling in the test's bank.
        final_egg_test::AddWeaponClips();
        // The game's per-stage counters, where a defeat is booked.
        if (!m_Game.GetStageResult(A::STAGE))
            m_Game.CreateStageRecords();
        boss = dynamic_cast<B*>(Actor(A::BOSS_ID));
        heroAt = vector3df(static_cast<float>(A::HERO_AT[0]), static_cast<float>(A::HERO_AT[1]),
                           static_cast<float>(A::HERO_AT[2]));
    }

    //! One frame with the engine's clock moved on by the frame's time.
    void Step()
    {
        m_nNow += static_cast<irr::u32>(FrameMs());
        if (irr::IrrlichtDevice* device = CIrrDevice::GetIrrlichtDevice())
            device->getTimer()->setTime(m_nNow);
        Frame();
        ++frames;
    }

    bool Armed() const
    {
        const int s = hero->m_nState;
        return s >= HERO_STATE_WAITWITHWEAPON && s <= HERO_STATE_WEAPONATTACK;
    }

    //! What the player does before the frame: strikes the summoned witches, goes to a chain lying about and takes it
    //! up, throws what he holds, and otherwise keeps to his place.
    void Play()
    {
        // The sword's blows on the witches, given as their hit test takes them (the test does not walk him to each).
        for (int i = 0; i < B::SUMMON_SLOTS; ++i)
            if (CActorBase* witch = boss->Summon(i))
            {
                ATTACK_PARAM hit;
                hit.Type = 0;
                hit.Damage = 100;
                hit.Attacker = hero;
                witch->BeAttacked(&hit);
            }
        if (Armed())
        {
            if (hero->m_nState == HERO_STATE_WAITWITHWEAPON)
            {
                // He carries it under the goose, to a place 600 short of it, facing it, and throws.
                vector3df to(boss->m_vPos.X - hero->m_vPos.X, 0.0f, boss->m_vPos.Z - hero->m_vPos.Z);
                const float d = to.getLength();
                if (d > 700.0f)
                {
                    const vector3df at = hero->m_vPos + to * ((d - 600.0f) / d);
                    PlaceHero(vector3df(at.X, hero->m_vPos.Y, at.Z), vector3df(boss->m_vPos.X, hero->m_vPos.Y,
                                                                                boss->m_vPos.Z));
                    hero->m_vFootPos = hero->m_vPrevFootPos = hero->m_vPos;
                }
                else
                    m_Touch.Touch(hero_test::KEY_ATTACK);
            }
            return;
        }
        C* chain = dynamic_cast<C*>(m_AI.GetActorsManager()->FindFirstActor(C::SPAWN_ID));
        if (chain && chain->GetState() == C::CHAIN_ON_GROUND)
        {
            // He walks up to it, so that it lies a step ahead of him, and waits there to take it up.
            const vector3df to(chain->m_vPos.X, heroAt.Y, chain->m_vPos.Z - 150.0f);
            if (std::fabs(hero->m_vPos.X - to.X) > 1.0f || std::fabs(hero->m_vPos.Z - to.Z) > 1.0f)
                HoldHero(to, vector3df(0.0f, 0.0f, 1.0f));
            return;
        }
        HoldHero(heroAt, vector3df(0.0f, 0.0f, 1.0f));
    }

    B* boss = nullptr;
    vector3df heroAt;
    irr::u32 m_nNow = 0;
    int frames = 0;
};

TEST(CFinalBossFullFightTest, TheGooseIsFoughtThroughItsThreePhasesToItsDefeatOnTheArena)
{
    CFullFight f;
    ASSERT_TRUE(f.m_bLoaded);
    ASSERT_NE(f.boss, nullptr);
    B* boss = f.boss;
    ASSERT_EQ(boss->m_nHP, A::BOSS_HP);
    int* results = f.m_Game.GetStageResult(A::STAGE);
    ASSERT_NE(results, nullptr);
    // The stage's defeats (the witches' too) before the blow or frame that kills the goose.
    int booked = results[2];

    int phase = 0;
    std::vector<int> phases = {0};
    int locks = 0;
    int qteOnArrival = 0;
    int lockKeys = 0;
    int bigLightKeys = 0;
    int chainsTaken = 0;
    bool wasLocked = false;
    bool qteThisLock = false;
    bool wasTaken = false;
    int blows = 0;
    int dyingAt = -1;
    const int limit = 600000 / f.FrameMs();
    while (f.frames < limit && boss->GetState() != B::STATE_DYING)
    {
        f.Play();
        booked = results[2];
        const int before = boss->m_nHP;
        // In the last phase the goose lands under its ring: the sword's blows on its body, given as its hit test
        // takes them (the test does not walk the hero to it).
        if (boss->m_nPhase == 2 && boss->GetState() == B::STATE_BIG_LIGHT && boss->m_nBigLightStep == 3 &&
            boss->GetBeAttackBox())
        {
            aabbox3df body = *boss->GetBeAttackBox();
            ATTACK_PARAM hit;
            hit.Type = 13;
            hit.Damage = 100;
            hit.Attacker = f.hero;
            if (boss->CheckBeAttached(&body, f.hero, &hit) == 1)
            {
                ++blows;
                EXPECT_EQ(boss->m_nHP, before - 100);
            }
        }
        if (boss->GetState() == B::STATE_DYING)
            break;
        booked = results[2];
        const int hpBefore = boss->m_nHP;
        f.Step();
        if (boss->m_nPhase != phase)
        {
            phase = boss->m_nPhase;
            phases.push_back(phase);
        }
        const bool taken = f.hero->m_pWeaponActor && f.hero->m_pWeaponActor->m_nType == C::SPAWN_ID;
        if (taken && !wasTaken)
            ++chainsTaken;
        wasTaken = taken;
        const bool locked = boss->GetState() == B::STATE_LOCKED;
        if (locked && !wasLocked)
        {
            ++locks;
            qteThisLock = false;
        }
        wasLocked = locked;
        // Pulled home, the goose waits for the hero with its flag set.
        if (locked && boss->m_bQTE && !qteThisLock)
        {
            ++qteOnArrival;
            qteThisLock = true;
        }
        // Each lock's key: 8 in the first phase, 11 after; its script strikes the hero and lands two blows.
        for (int key : {8, 11})
            if (f.Variable(key) == 1)
            {
                EXPECT_EQ(key, boss->m_nPhase == 0 ? 8 : 11);
                EXPECT_TRUE(qteThisLock);
                EXPECT_EQ(boss->m_bQTE, 0);
                EXPECT_EQ(hpBefore - boss->m_nHP, tarvik_tables::BLOW_DAMAGE_STRONG + tarvik_tables::BLOW_DAMAGE_WEAK);
                ++lockKeys;
                f.App()->m_aVariables[key] = 0;
            }
        if (f.Variable(10) == 1)
        {
            EXPECT_EQ(boss->m_nPhase, 2);
            ++bigLightKeys;
            f.App()->m_aVariables[10] = 0;
        }
    }
    ASSERT_EQ(boss->GetState(), B::STATE_DYING) << "hp " << boss->m_nHP << " phase " << boss->m_nPhase << " state "
                                                << boss->GetState();
    dyingAt = f.frames;
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
    EXPECT_GE(chainsTaken, 2);
    EXPECT_GE(locks, 2);
    EXPECT_EQ(qteOnArrival, locks);
    EXPECT_EQ(lockKeys, locks);
    EXPECT_GE(bigLightKeys, 1);
    EXPECT_GE(blows, 1);
    EXPECT_LE(boss->m_nHP, 0);
    EXPECT_EQ(results[2], booked + 1) << "the defeat is booked";
    booked = results[2];

    // Down on the ground: key 9, whose script switches it off (method 1).
    while (f.frames < dyingAt + 20000 / f.FrameMs() && boss->GetState() == B::STATE_DYING)
    {
        f.HoldHero(f.heroAt, vector3df(0.0f, 0.0f, 1.0f));
        f.Step();
    }
    EXPECT_EQ(f.Variable(9), 1);
    EXPECT_EQ(boss->GetState(), B::STATE_OFF);
    EXPECT_FALSE(boss->IsActivate());
    for (int i = 0; i < 3; ++i)
        f.Step();
    EXPECT_EQ(boss->GetState(), B::STATE_OFF);
    EXPECT_EQ(results[2], booked) << "booked once";
}

} // namespace
