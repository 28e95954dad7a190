// The hero's side of the goose egg and the shackle chain on the content-built troll stage, driven through the pad: an
// egg offered in reach is picked up from Wait with the heavy clips, held in the hand, thrown with the attack button
// (straight ahead without a boss, homing with one, which he turns to; a switched-off boss is none), and left to land;
// a chain with the light clips and its own throw clips, the weapon states ending only when the chain is done.
#include "tests/game/bosses/final/EggStage.h"

#include "game/bosses/CActor_WeaponChain.h"
#include "game/common/CVectorHelper.h"

#include <gtest/gtest.h>

namespace final_hero_weapon_test
{
namespace
{

using final_egg_test::CListenedEgg;
using final_egg_test::CStandInBoss;
using final_egg_test::SEggStage;
using irr::core::vector3df;

const int MODES[] = {1, 0};

//! A kind-1 egg lying 300 ahead of the hero (he faces +x), landed and ready, turned to -x: the hero takes it up from
//! its back and so keeps facing +x.
CListenedEgg* EggAhead(SEggStage& s)
{
    CListenedEgg* egg = s.NewEgg();
    if (!egg)
        return nullptr;
    const vector3df at(SEggStage::HERO_X + 300.0f, 0.0f, SEggStage::HERO_Z);
    egg->InitForCreate(at + vector3df(0, 300, 0), at, 0.0f, 1);
    if (!s.RunUntil([&] { return egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_ON_GROUND; }, 3000))
        return nullptr;
    egg->m_nAngleY = 0xC000;
    return egg;
}

//! Frames until the hero is in state, at most limitMs.
bool HeroReaches(SEggStage& s, int state, int limitMs)
{
    return s.RunUntil([&] { return s.hero->m_nState == state; }, limitMs);
}

TEST(CHeroEggChainTest, TheHeroTakesAnEggUpHoldsItAndThrowsItStraightWithoutABoss)
{
    for (int mode : MODES)
    {
        SEggStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CListenedEgg* egg = EggAhead(s);
        ASSERT_NE(egg, nullptr);
        ASSERT_TRUE(HeroReaches(s, HERO_STATE_PICKWEAPON, 300)) << mode;
        EXPECT_EQ(s.hero->m_pWeaponActor, egg);
        EXPECT_EQ(s.hero->m_nCurAnim, 82) << "the egg is heavy";
        EXPECT_EQ(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
        EXPECT_EQ(egg->m_fCountdown, 20000.0f) << "the first pick-up restarts it";
        ASSERT_NE(egg->m_pHandNode, nullptr);

        ASSERT_TRUE(HeroReaches(s, HERO_STATE_WAITWITHWEAPON, 1500)) << mode;
        EXPECT_EQ(s.hero->m_nCurAnim, 83);
        EXPECT_EQ(s.hero->m_nAngleY, 0x4000) << "at the egg's back, facing its way reversed";
        s.Frame();
        EXPECT_EQ(egg->m_pSceneNode->getParent(), egg->m_pHandNode) << "in his hand";
        EXPECT_EQ(egg->m_pSceneNode->getPosition(), vector3df(0, -200, 0));
        EXPECT_EQ(egg->m_pSceneNode->getScale(), vector3df(5, 5, 5));

        // The attack button throws it: no boss, so straight along his facing.
        s.m_Touch.Touch(hero_test::KEY_ATTACK);
        s.Frame();
        s.m_Touch.UnTouch(hero_test::KEY_ATTACK);
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_WEAPONATTACK);
        EXPECT_EQ(s.hero->m_nCurAnim, 85);
        EXPECT_EQ(egg->m_fThrowSpeed, 200.0f);
        EXPECT_EQ(egg->m_nAimed, 0);
        EXPECT_EQ(egg->m_pBoss, nullptr);
        // In the hand until the throw has played past 200 ms.
        bool released = false;
        for (int i = 0; i < 40 && !released; ++i)
        {
            ASSERT_EQ(egg->GetState(), CActor_WeaponEgg::ACTOR_EGG_THROWN);
            s.Frame();
            released = s.hero->m_pWeaponActor == nullptr;
            if (!released)
                EXPECT_LE(s.hero->m_nAnimTime, 200);
            else
                EXPECT_GT(s.hero->m_nAnimTime, 200);
        }
        ASSERT_TRUE(released);
        EXPECT_EQ(egg->m_pSceneNode->getParent(), s.hero->m_pSceneManager->getRootSceneNode());
        const float heroX = s.hero->m_vPos.X;
        bool rolled = false;
        ASSERT_TRUE(s.RunUntil(
            [&]
            {
                rolled = rolled || egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_ROLLING;
                return egg->GetState() == CActor_WeaponEgg::ACTOR_EGG_ON_GROUND;
            },
            6000));
        EXPECT_TRUE(rolled) << "it drops and rolls before it lies";
        EXPECT_GT(egg->m_vPos.X, heroX + 300.0f) << "thrown ahead";
        EXPECT_NEAR(egg->m_vPos.Y, 0.0f, 0.01f);
        ASSERT_TRUE(HeroReaches(s, HERO_STATE_WAIT, 1000));
    }
}

TEST(CHeroEggChainTest, WithTheBossInPlayTheHeroTurnsToItAndTheEggIsAimedAtItsSpine)
{
    const struct
    {
        bool Active;
        bool Aimed;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases)
    {
        SEggStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        // The boss stands off to his left (+z).
        const vector3df bossAt(SEggStage::HERO_X + 1000.0f, 0.0f, SEggStage::HERO_Z + 1000.0f);
        CStandInBoss* boss = s.NewBoss(bossAt);
        ASSERT_NE(boss, nullptr);
        boss->SetActive(c.Active);
        CListenedEgg* egg = EggAhead(s);
        ASSERT_NE(egg, nullptr);
        ASSERT_TRUE(HeroReaches(s, HERO_STATE_WAITWITHWEAPON, 2000));
        // Holding it he keeps to his own facing.
        const int facing = s.hero->m_nAngleY;
        s.m_Touch.Touch(hero_test::KEY_ATTACK);
        s.Frame();
        s.m_Touch.UnTouch(hero_test::KEY_ATTACK);
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_WEAPONATTACK);
        EXPECT_EQ(egg->m_pBoss, c.Active ? boss : nullptr);
        EXPECT_EQ(egg->m_nAimed, c.Aimed ? 1 : 0);
        const vector3df to = bossAt - s.hero->m_vPos;
        EXPECT_EQ(s.hero->m_nTargetFacing, c.Active ? CVectorHelper::DegreeFromCoordinate(to.X, to.Z) : facing);
        ASSERT_TRUE(s.RunUntil([&] { return s.hero->m_pWeaponActor == nullptr; }, 1000));
        EXPECT_EQ(egg->GetState(), c.Aimed ? CActor_WeaponEgg::ACTOR_EGG_HOMING : CActor_WeaponEgg::ACTOR_EGG_THROWN);
    }
}

TEST(CHeroEggChainTest, TheHeroTakesAChainUpWithTheLightClipsAndItsThrowEndsOnlyWhenTheChainIsDone)
{
    for (int mode : MODES)
    {
        SEggStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* chain = dynamic_cast<CActor_WeaponChain*>(s.Actors()->CreateTempActor(CActor_WeaponChain::SPAWN_ID));
        ASSERT_NE(chain, nullptr) << "the run-time maker of 213";
        vector3df at(SEggStage::HERO_X + 300.0f, 0.0f, SEggStage::HERO_Z);
        chain->InitWeapon(at, nullptr);
        ASSERT_TRUE(chain->IsWeaponActor());

        ASSERT_TRUE(HeroReaches(s, HERO_STATE_PICKWEAPON, 300)) << mode;
        EXPECT_EQ(s.hero->m_pWeaponActor, chain);
        EXPECT_EQ(s.hero->m_nCurAnim, 67) << "the chain is light";
        EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_IN_HAND);
        ASSERT_TRUE(HeroReaches(s, HERO_STATE_WAITWITHWEAPON, 1500)) << mode;
        EXPECT_EQ(s.hero->m_nCurAnim, 68);

        s.m_Touch.Touch(hero_test::KEY_ATTACK);
        s.Frame();
        s.m_Touch.UnTouch(hero_test::KEY_ATTACK);
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_WEAPONATTACK);
        EXPECT_EQ(s.hero->m_nCurAnim, 168);
        EXPECT_EQ(chain->m_nAimed, 0) << "no boss";
        EXPECT_NE(chain->GetState(), CActor_WeaponChain::CHAIN_IN_HAND);

        // The throw's clip ends long before the chain comes home: the hero stays in the throw until the pull, whose
        // clip he plays, and then until the chain is done.
        // (The hero sees the chain's state on his update after the chain's.)
        int pulling = 0;
        int frames = 0;
        while (chain->GetState() != CActor_WeaponChain::CHAIN_DONE && frames++ < 400)
        {
            const bool wasPulling = chain->GetState() == CActor_WeaponChain::CHAIN_PULLING;
            s.Frame();
            ASSERT_EQ(s.hero->m_nState, HERO_STATE_WEAPONATTACK) << "chain state " << chain->GetState();
            if (wasPulling)
            {
                EXPECT_EQ(s.hero->m_nCurAnim, 169);
                ++pulling;
            }
            else if (pulling == 0)
            {
                EXPECT_EQ(s.hero->m_nCurAnim, 168);
            }
        }
        ASSERT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_DONE) << mode;
        EXPECT_GT(pulling, 0);
        ASSERT_TRUE(HeroReaches(s, HERO_STATE_WAIT, 1500)) << mode;
        EXPECT_EQ(s.hero->m_pWeaponActor, nullptr);
        EXPECT_EQ(chain->GetState(), CActor_WeaponChain::CHAIN_REMOVED);
    }
}

TEST(CHeroEggChainTest, OnlyWhatIsFreeToTakeIsPickedUp)
{
    SEggStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* chain = dynamic_cast<CActor_WeaponChain*>(s.Actors()->CreateTempActor(CActor_WeaponChain::SPAWN_ID));
    ASSERT_NE(chain, nullptr);
    CListenedEgg* egg = s.NewEgg();
    ASSERT_NE(egg, nullptr);
    const vector3df at(SEggStage::HERO_X + 300.0f, 0.0f, SEggStage::HERO_Z);
    egg->InitForCreate(at, at, 0.0f, 1);
    egg->m_nState = CActor_WeaponEgg::ACTOR_EGG_ON_GROUND;
    const struct
    {
        CActorBase* Offered;
        int State;
        int Life;
        bool Taken;
    } cases[] = {
        {chain, CActor_WeaponChain::CHAIN_ON_GROUND, 0, true},
        {chain, CActor_WeaponChain::CHAIN_VANISHING, 0, false},
        {egg, CActor_WeaponEgg::ACTOR_EGG_ON_GROUND, CActor_WeaponEgg::ACTOR_EGG_LIFE_COUNTDOWN, true},
        // A pointer a frame old: the egg bursting, or in the air.
        {egg, CActor_WeaponEgg::ACTOR_EGG_ON_GROUND, CActor_WeaponEgg::ACTOR_EGG_LIFE_BURST, false},
        {egg, CActor_WeaponEgg::ACTOR_EGG_FLYING, CActor_WeaponEgg::ACTOR_EGG_LIFE_NEW, false},
    };
    for (const auto& c : cases)
    {
        s.HoldHero(vector3df(SEggStage::HERO_X, 0, SEggStage::HERO_Z), vector3df(1, 0, 0));
        auto* projectile = static_cast<CActor_Projectile*>(c.Offered);
        projectile->m_nState = c.State;
        if (c.Offered == egg)
            egg->m_nLife = c.Life;
        s.hero->m_pWeaponActor = c.Offered;
        EXPECT_EQ(s.hero->CheckPickUpWeapone(), c.Taken) << c.State << " " << c.Life;
        EXPECT_EQ(s.hero->m_nState, c.Taken ? HERO_STATE_PICKWEAPON : HERO_STATE_WAIT);
        if (c.Taken)
        {
            EXPECT_EQ(projectile->GetState(), c.Offered == egg ? CActor_WeaponEgg::ACTOR_EGG_IN_HAND
                                                               : static_cast<int>(CActor_WeaponChain::CHAIN_IN_HAND));
        }
    }
}

} // namespace
} // namespace final_hero_weapon_test
