// The hero's side of the weapons on the content-built troll stage, driven through the pad: a stone offered within
// reach is picked up from Wait (23), held (22), thrown with the attack button (25; speed 200, no dragon: straight
// ahead) and left to land, slide and lie ready again while the hero returns to Wait; the burnt-bottom jump (41) with
// and without its burn; and the carried hero's binding to the dragon's "Dummy02".
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/hero/HeroStage.h"

#include "game/bosses/CActor_Weapon.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "tools/content/CDemoTrolls.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hero_weapon_tests
{
namespace
{

using irr::core::vector3df;

//! The test bank's weapon clips: pick-up 1000 ms, hold 1200, run 800, throw 700.
void AddWeaponClips()
{
    auto& c = hero_test::BankClips();
    c[82] = {300000, 1000};
    c[83] = {302000, 1200};
    c[84] = {304000, 800};
    c[85] = {306000, 700};
}

struct SHeroWeaponStage : enemy_play::CEnemyPlayStage
{
    explicit SHeroWeaponStage(int mode) : CEnemyPlayStage(content::CDemoTrolls::STAGE, mode)
    {
        if (!m_bLoaded)
            return;
        AddWeaponClips();
        HoldHero(vector3df(-1500, 0, -1800), vector3df(1, 0, 0));
        hero->UpdateRotateAndPosition();
    }
    int Sounds(int id) const
    {
        return static_cast<int>(std::count_if(hero->m_Played.begin(), hero->m_Played.end(),
                                              [id](const auto& p) { return p.second == id; }));
    }
};

const int MODES[] = {1, 0};

TEST(CHeroWeaponsTest, TheHeroPicksAStoneUpHoldsItThrowsItStraightAndItLiesReadyAgain)
{
    for (int mode : MODES)
    {
        SHeroWeaponStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActorsManager* actors = s.m_AI.GetActorsManager();
        auto* stone = dynamic_cast<CActor_Weapon*>(actors->CreateTempActor(133));
        ASSERT_NE(stone, nullptr) << "the run-time maker of 133";
        stone->m_vPos = vector3df(-1200, 0, -1800);
        stone->EnterState(CActor_Weapon::ACTOR_WEAPON_ON_GROUND);

        // Offered in Wait (the lookup), then taken up by Wait's step.
        int frames = 0;
        while (s.hero->m_nState != HERO_STATE_PICKWEAPON && frames < 3)
        {
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_PICKWEAPON) << mode;
        EXPECT_EQ(s.hero->m_pWeaponActor, stone);
        EXPECT_EQ(stone->GetState(), CActor_Weapon::ACTOR_WEAPON_IN_HAND);
        EXPECT_EQ(s.hero->m_nCurAnim, 82) << "the heavy pick-up";
        ASSERT_NE(stone->m_pHandBone, nullptr);

        // The pick-up walks him onto the stone, then he holds it.
        ASSERT_TRUE(s.RunUntil([&] { return s.hero->m_nState == HERO_STATE_WAITWITHWEAPON; }, 1500));
        EXPECT_EQ(s.hero->m_vPos.X, stone->m_vPos.X);
        EXPECT_EQ(s.hero->m_vPos.Z, stone->m_vPos.Z);
        EXPECT_EQ(s.hero->m_nCurAnim, 83);
        EXPECT_EQ(s.hero->m_nAngleY, 0x4000) << "still facing the way he walked onto it (+x)";
        EXPECT_EQ(stone->m_pSceneNode->getParent(), stone->m_pHandBone) << "in his hand";
        EXPECT_FALSE(stone->m_pSceneNode->getAnimators().empty()) << "his clip changes spare the held stone's";
        EXPECT_EQ(stone->GetState(), CActor_Weapon::ACTOR_WEAPON_IN_HAND);
        s.Frame();
        EXPECT_EQ(stone->GetState(), CActor_Weapon::ACTOR_WEAPON_IN_HAND) << "held while he waits with it";

        // The attack button throws it.
        s.m_Touch.Touch(1);
        s.Frame();
        s.m_Touch.UnTouch(1);
        ASSERT_EQ(s.hero->m_nState, HERO_STATE_WEAPONATTACK);
        EXPECT_EQ(s.hero->m_nCurAnim, 85);
        EXPECT_EQ(stone->m_fThrowSpeed, 200.0f);
        EXPECT_EQ(stone->m_nAim, 0) << "no dragon on this stage";
        EXPECT_EQ(stone->m_pTarget, nullptr);
        // In the hand until the throw has played past 200 ms, released in the first frame beyond.
        bool released = false;
        for (int i = 0; i < 40 && !released; ++i)
        {
            ASSERT_EQ(stone->GetState(), CActor_Weapon::ACTOR_WEAPON_THROWN);
            ASSERT_EQ(s.hero->m_pWeaponActor, stone) << "held at " << s.hero->m_nAnimTime;
            s.Frame();
            released = s.hero->m_pWeaponActor == nullptr;
            if (released)
                EXPECT_GT(s.hero->m_nAnimTime, 200);
            else
                EXPECT_LE(s.hero->m_nAnimTime, 200);
        }
        ASSERT_TRUE(released);
        EXPECT_EQ(stone->m_pSceneNode->getParent(), s.hero->m_pSceneManager->getRootSceneNode());
        const float heroX = s.hero->m_vPos.X;

        // It flies on, lands, slides and lies ready; the throw over, the hero waits empty-handed.
        ASSERT_TRUE(s.RunUntil([&] { return stone->GetState() == CActor_Weapon::ACTOR_WEAPON_ON_GROUND; }, 6000));
        EXPECT_GT(stone->m_vPos.X, heroX + 1000.0f) << "thrown ahead";
        EXPECT_NEAR(stone->m_vPos.Y, 0.0f, 0.01f);
        ASSERT_TRUE(s.RunUntil([&] { return s.hero->m_nState == HERO_STATE_WAIT; }, 1000));
        EXPECT_TRUE(stone->IsWeaponActor());
    }
}

TEST(CHeroWeaponsTest, HoldingAStoneTheControlsThrowJumpOrRun)
{
    struct SCase
    {
        int Pressed, Held;
        HERO_STATE Next;
    } cases[] = {
        {CActor_Hero::KEY_ATTACK, CActor_Hero::KEY_ATTACK, HERO_STATE_WEAPONATTACK},
        {0, CActor_Hero::KEY_ATTACK, HERO_STATE_WEAPONATTACK}, // held counts as well
        {CActor_Hero::KEY_JUMP, CActor_Hero::KEY_JUMP, HERO_STATE_JUMP},
        {0, CActor_Hero::KEY_UP, HERO_STATE_RUNWITHWEAPON},
        {0, 0, HERO_STATE_WAITWITHWEAPON},
    };
    SHeroWeaponStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* stone = dynamic_cast<CActor_Weapon*>(s.m_AI.GetActorsManager()->CreateTempActor(133));
    ASSERT_NE(stone, nullptr);
    for (const SCase& c : cases)
    {
        stone->m_vPos = vector3df(-1500, 0, -1800);
        stone->EnterState(CActor_Weapon::ACTOR_WEAPON_IN_HAND);
        s.hero->m_pWeaponActor = stone;
        s.hero->SetState(HERO_STATE_WAITWITHWEAPON, 0, 0);
        s.hero->m_nKeyPressed = c.Pressed;
        s.hero->m_nKeyHeld = c.Held;
        s.hero->ProcessState_WaitWithWeapon();
        EXPECT_EQ(s.hero->m_nState, c.Next) << c.Pressed << " " << c.Held;
        if (c.Next == HERO_STATE_WEAPONATTACK)
        {
            EXPECT_EQ(stone->GetState(), CActor_Weapon::ACTOR_WEAPON_THROWN);
        }
    }
    // Running on the pad: turned more than a quarter away from the wanted way he turns on the spot first.
    s.hero->m_fFrameTime = 30.0f;
    for (bool away : {true, false})
    {
        s.hero->SetState(HERO_STATE_RUNWITHWEAPON, 0, 0);
        s.hero->m_nKeyPressed = 0;
        s.hero->m_nKeyHeld = CActor_Hero::KEY_UP;
        s.hero->CheckInputDirection();
        const int wanted = s.hero->m_nTargetFacing;
        s.hero->m_nFacing = away ? (wanted + 0x4000) & 0xFFFF : wanted;
        s.hero->ProcessState_RunWithWeapon();
        const float f = 30.0f / 66.666664f;
        EXPECT_FLOAT_EQ(s.hero->m_fSpeed, away ? 0.0f : s.hero->m_fRunSpeed * f) << away;
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_RUNWITHWEAPON);
    }
    s.hero->m_nKeyHeld = 0;
    s.hero->ProcessState_RunWithWeapon();
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_WAITWITHWEAPON) << "no direction: he stands with it";
}

TEST(CHeroWeaponsTest, ANonStoneWeaponIsSwungNotThrown)
{
    SHeroWeaponStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* club = dynamic_cast<CActor_Weapon*>(s.m_AI.GetActorsManager()->CreateTempActor(96));
    ASSERT_NE(club, nullptr);
    club->m_vPos = vector3df(-1300, 0, -1800);
    club->EnterState(CActor_Weapon::ACTOR_WEAPON_ON_GROUND);
    s.hero->m_pWeaponActor = club;
    EXPECT_FALSE(s.hero->CheckPickUpWeapone()) << "only stones are taken up from standing";
    club->EnterState(CActor_Weapon::ACTOR_WEAPON_IN_HAND);
    s.hero->SetState(HERO_STATE_WAITWITHWEAPON, 0, 0);
    EXPECT_EQ(s.hero->m_nCurAnim, 68) << "the light hold";
    s.hero->SetState(HERO_STATE_WEAPONATTACK, 200, 0);
    EXPECT_EQ(s.hero->m_nCurAnim, 69) << "the swing";
    EXPECT_EQ(club->GetState(), CActor_Weapon::ACTOR_WEAPON_IN_HAND);
}

TEST(CHeroWeaponsTest, TheBurntBottomJumpBurnsUnlessToldAndDeathWaitsForTheLanding)
{
    struct SCase
    {
        int A, B;
        int Hp;
        int HpAfter;
        int Hurt; //!< sound 272 played
        bool Dies;
    } cases[] = {
        {0, 0, 100, 70, 1, false}, // the burn: 30 and the cry
        {0, 1, 100, 100, 0, false}, // the dragon's fire has already taken its due
        {1, 0, 100, 70, 1, false},  // without the flame
        {0, 0, 20, 0, 1, true},     // the last hit points: dies on landing, not in the air
    };
    for (int mode : MODES)
        for (const SCase& c : cases)
        {
            SHeroWeaponStage s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            s.hero->m_nHP = c.Hp;
            s.hero->m_Played.clear();
            s.hero->SetState(HERO_STATE_HURTHIP, c.A, c.B);
            ASSERT_EQ(s.hero->m_nState, HERO_STATE_HURTHIP);
            EXPECT_EQ(s.hero->m_nHP, c.HpAfter);
            EXPECT_EQ(s.Sounds(272), c.Hurt);
            EXPECT_EQ(s.hero->m_bNoFireTail, c.A);
            EXPECT_EQ(s.hero->m_nCurAnim, 176);
            EXPECT_EQ(s.hero->m_fVSpeed, 0.8f * s.hero->m_fConst[CActor_Hero::CONST_JUMP_SPEED]);
            EXPECT_EQ(s.hero->m_fBodyY, s.hero->m_vPos.Y);
            // Up first, then down to the ground.
            s.Frame();
            EXPECT_GT(s.hero->m_fBodyY, s.hero->m_vPos.Y);
            EXPECT_EQ(s.hero->m_nState, HERO_STATE_HURTHIP) << "in the air, even without hit points";
            ASSERT_TRUE(s.RunUntil([&] { return s.hero->m_nState != HERO_STATE_HURTHIP; }, 3000));
            EXPECT_EQ(s.hero->m_nState, c.Dies ? HERO_STATE_DIE : HERO_STATE_WAIT) << c.A << c.B << c.Hp;
            EXPECT_EQ(s.hero->m_fBodyY, s.hero->m_vPos.Y);
        }
}

TEST(CHeroWeaponsTest, TheCarriedHeroHangsOnTheDragonsDummy02WhileBound)
{
    SHeroWeaponStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    s.hero->m_nType = 193;
    irr::scene::ISceneManager* scene = s.hero->m_pSceneManager;
    irr::scene::ISceneNode* root = scene->getRootSceneNode();
    int on[1] = {1};
    // No dragon: he stays free (one log line).
    s.hero->ExecuteMethod(16, 1, on);
    EXPECT_EQ(s.hero->m_nDragonBind, 0);
    EXPECT_EQ(s.hero->m_pSceneNode->getParent(), root);

    CActorBase dragon;
    dragon.m_pSceneNode = scene->addEmptySceneNode(root);
    dragon.m_pSceneNode->grab();
    dragon.m_pSceneNode->setPosition(vector3df(300, 0, 900));
    irr::scene::ISceneNode* dummy = scene->addEmptySceneNode(dragon.m_pSceneNode);
    dummy->setName("Dummy02");
    dummy->setPosition(vector3df(0, 700, 100));
    s.hero->m_pDragon = &dragon;

    s.hero->ExecuteMethod(16, 1, on);
    EXPECT_EQ(s.hero->m_nDragonBind, 1);
    EXPECT_EQ(s.hero->m_pSceneNode->getParent(), dummy);
    s.Frame();
    EXPECT_EQ(s.hero->m_vPos, vector3df(300, 700, 1000)) << "placed from the node on Dummy02";
    EXPECT_EQ(s.hero->m_vFootPos, s.hero->m_vPos);
    // The dragon moves: the hero with it.
    dragon.m_pSceneNode->setPosition(vector3df(-200, 100, 900));
    s.Frame();
    EXPECT_EQ(s.hero->m_vPos, vector3df(-200, 800, 1000));

    // 2 sets the flag and leaves the node where it hangs; 0 takes it back to the root.
    int two[1] = {2};
    s.hero->ExecuteMethod(16, 1, two);
    EXPECT_EQ(s.hero->m_nDragonBind, 2);
    EXPECT_EQ(s.hero->m_pSceneNode->getParent(), dummy);
    int off[1] = {0};
    s.hero->ExecuteMethod(16, 1, off);
    EXPECT_EQ(s.hero->m_nDragonBind, 0);
    EXPECT_EQ(s.hero->m_pSceneNode->getParent(), root);
    s.hero->m_pDragon = nullptr;
    dragon.m_pSceneNode->remove();
}

} // namespace
} // namespace hero_weapon_tests
