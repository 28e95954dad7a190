// The hero's punches and boxes, hits taken, death and respawn, the checkpoint record, the bank and replays.
#include "tests/game/hero/ChildProcessRecord.h"
#include "tests/game/hero/HeroStage.h"

#include <gtest/gtest.h>

#include "game/flow/CAchievementManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/hud/HUD.h"

#include "engine/os/Byteswap.h"


#include <cmath>
#include <cstring>
#include <random>

using namespace hero_test;

namespace
{
//! Waits long enough for the combo to start again at its first punch.
void Settle(CHeroStage& stage)
{
    stage.Frames(14);
}

//! Bank slots of the punches entered while attack is held from the first press on.
std::vector<int> PunchSequence(bool withEnemy)
{
    CHeroStage stage;
    if (withEnemy)
        stage.Add(new CTargetActor())->m_vPos.set(0, 0, -220);
    Settle(stage);
    std::vector<int> punches;
    stage.Frame({KEY_ATTACK});
    for (int i = 0; i < 60 && punches.size() < 3; ++i)
    {
        // A punch entered this frame has counted one frame time since its entry.
        if (stage.hero->m_nState == HERO_STATE_HIT && stage.hero->m_nStateTime == stage.FrameMs())
            punches.push_back(stage.hero->m_nCurAnim);
        stage.Frame();
    }
    return punches;
}
} // namespace

TEST(CActor_HeroAttackTest, TheTableRoundsTimesToTheNearestFrame)
{
    EXPECT_EQ(CActor_Hero::FindAttackEntry(6283), 0);
    EXPECT_EQ(CActor_Hero::FindAttackEntry(6250), 0);
    EXPECT_EQ(CActor_Hero::FindAttackEntry(6200), -1); // frame 186 has no box
    EXPECT_EQ(CActor_Hero::FindAttackEntry(6300), 1);  // frame 189
    const SAttackBoxTable& table = CActor_Hero::GetAttackTable();
    ASSERT_EQ(table.nCount, CActor_Hero::ATTACK_ENTRIES);
    EXPECT_EQ(table.pTime[0], 188.0f);
    EXPECT_EQ(table.pTime[CActor_Hero::ATTACK_ENTRIES - 1], 5135.0f);
    for (int i = 1; i < CActor_Hero::ATTACK_ENTRIES; ++i)
        EXPECT_LT(table.pTime[i - 1], table.pTime[i]);
    // Frames 249 to 258 share one box.
    const int a = CActor_Hero::FindAttackEntry(249 * 1000 / 30 + 1);
    const int b = CActor_Hero::FindAttackEntry(258 * 1000 / 30 + 1);
    ASSERT_GE(a, 0);
    EXPECT_EQ(b - a, 9);
    EXPECT_EQ(table.pPosition[3 * a + 2], 266.78f);
    EXPECT_EQ(table.pScale[3 * b + 1], 1.78319f);
}

TEST(CActor_HeroAttackTest, TheFirstPunchHitsTwoEnemiesWithOneSoundAndOneSlowDown)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    auto* a = stage.Add(new CTargetActor());
    a->m_vPos.set(0, 0, -220);
    auto* b = stage.Add(new CTargetActor());
    b->m_vPos.set(30, 0, -230);
    Settle(stage);
    stage.Frame({KEY_ATTACK}, {});
    stage.Frame({}, {KEY_ATTACK});
    ASSERT_EQ(hero->m_nState, HERO_STATE_HIT);
    EXPECT_EQ(hero->m_nCombo, 0);
    EXPECT_EQ(hero->m_nCurAnim, 4);
    EXPECT_TRUE(hero->Played(283));
    EXPECT_EQ(a->m_nHits + b->m_nHits, 0); // frame 187: no box yet
    stage.Frame();                         // the clip at 60 ms: 6260 on the time line, frame 188
    EXPECT_EQ(a->m_nHits, 1);
    EXPECT_EQ(b->m_nHits, 1);
    EXPECT_EQ(a->m_nLastDamage, 11); // property 1
    EXPECT_EQ(a->m_nLastType, 1);
    EXPECT_EQ(hero->CountPlayed(277), 1);
    // int(8 / 0.45), counted down once in the frame that set it; the clip slows to 0.3.
    EXPECT_EQ(hero->m_nHitStop, 17 - 1);
    EXPECT_EQ(hero->m_fAnimSpeed, 0.3f);
    // The box: frame 188's centre and scale turned half a turn about the vertical (the hero faces -z), at the feet
    // where the frame's hit test found them (before this frame's lunge).
    const irr::core::aabbox3df& box = hero->m_AttackBox;
    const float hx = 55.5646f * 0.986851f;
    const float hz = 55.5646f * 2.28696f;
    EXPECT_NEAR(box.MinEdge.X - hero->m_vPrevFootPos.X, -6.5366f - hx, 1e-3);
    EXPECT_NEAR(box.MaxEdge.X - hero->m_vPrevFootPos.X, -6.5366f + hx, 1e-3);
    EXPECT_NEAR(box.MinEdge.Z - hero->m_vPrevFootPos.Z, -207.31001f - hz, 1e-3);
    EXPECT_NEAR(box.MaxEdge.Z - hero->m_vPrevFootPos.Z, -207.31001f + hz, 1e-3);
    EXPECT_NEAR(box.MinEdge.Y, 206.626f - hx, 1e-3);
    stage.Frame();
    EXPECT_EQ(a->m_nHits, 1); // one hit a punch
}

TEST(CActor_HeroAttackTest, TheThirdPunchComesOnlyWhileTheSecondPunchsSlowDownRuns)
{
    EXPECT_EQ(PunchSequence(true), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(PunchSequence(false), (std::vector<int>{4, 5, 4}));
}

TEST(CActor_HeroAttackTest, AZeroFrameTimeTakesTheFrameModesOwnFactorForTheHitStop)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    stage.Add(new CTargetActor())->m_vPos.set(0, 0, -220);
    Settle(stage);
    stage.Frame({KEY_ATTACK}, {});
    stage.Frame({}, {KEY_ATTACK});
    // Drive the clip onto frame 188 and step with a frozen clock.
    hero->m_pTimeline->jumpTo(6260);
    hero->m_fFrameTime = 0.0f;
    hero->ProcessState_Hit();
    EXPECT_EQ(hero->m_nHitStop, static_cast<int>(8.0f / 0.45f));
}

TEST(CActor_HeroAttackTest, TheBeAttackBoxIsTurnedWithTheHero)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    hero->m_nAngleY = 0x4000; // facing +x: the wide side lies along z
    const irr::core::aabbox3df box = *hero->GetBeAttackBox();
    EXPECT_NEAR(box.MaxEdge.Z - box.MinEdge.Z, 400.0f, 1e-2);
    EXPECT_NEAR(box.MaxEdge.X - box.MinEdge.X, 140.0f, 1e-2);
    EXPECT_EQ(box.MinEdge.Y, 0.0f);
    EXPECT_EQ(box.MaxEdge.Y, 300.0f);
}

TEST(CActor_HeroDamageTest, DifficultyScalesTheDamage)
{
    struct Case
    {
        int difficulty, type, damage, loss;
    };
    const Case cases[] = {{0, 1, 15, 10}, {0, 1, 30, 20}, {2, 1, 15, 30}, {1, 11, 50, 10}, {1, 1, 25, 25}};
    for (const Case& c : cases)
    {
        CHeroStage stage;
        stage.m_Game.SetSettingInt(SETTING_DIFFICULTY, c.difficulty);
        stage.hero->m_bUntouched = 1;
        ATTACK_PARAM hit = HitOf(c.type, c.damage);
        EXPECT_TRUE(stage.hero->BeAttacked(&hit));
        EXPECT_EQ(stage.hero->m_bUntouched, 0); // the results screen sees the hurt
        EXPECT_EQ(stage.hero->m_nHP, 100 - c.loss) << c.difficulty << " " << c.damage;
        EXPECT_EQ(stage.hero->PROPERTY_GET(0), 100 - c.loss);
        EXPECT_EQ(stage.hero->m_nState, HERO_STATE_HURT);
        EXPECT_TRUE(stage.hero->Played(272));
        // A hit the invulnerability ignores hurts nothing.
        stage.hero->m_bUntouched = 1;
        EXPECT_TRUE(stage.hero->BeAttacked(&hit));
        EXPECT_EQ(stage.hero->m_nHP, 100 - c.loss);
        EXPECT_EQ(stage.hero->m_bUntouched, 1);
    }
}

TEST(CActor_HeroDamageTest, A960MsInvulnerabilityInBothModes)
{
    for (int mode : {1, 0})
    {
        SHeroStageOptions o;
        o.Mode = mode;
        CHeroStage stage(o);
        ATTACK_PARAM hit = HitOf(1, 20);
        stage.hero->BeAttacked(&hit);
        ASSERT_EQ(stage.hero->m_nHP, 80);
        int frames = 0;
        while (stage.hero->m_nHP == 80 && frames < 100)
        {
            stage.Frame();
            ++frames;
            ATTACK_PARAM faint = HitOf(17, 0);
            stage.hero->BeAttacked(&faint); // ignored as long as the hero is invulnerable
            if (stage.hero->m_nState == HERO_STATE_FAINT)
                break;
            stage.hero->BeAttacked(&hit);
        }
        EXPECT_EQ(frames * stage.FrameMs(), 960) << mode;
    }
}

TEST(CActor_HeroDamageTest, AKnockBackPushesTheHeroAwayFromItsAttacker)
{
    CHeroStage stage;
    auto* enemy = stage.Add(new CTargetActor());
    enemy->m_vPos.set(0, 0, -300);
    ATTACK_PARAM hit = HitOf(5, 10);
    hit.Attacker = enemy;
    stage.hero->BeAttacked(&hit);
    ASSERT_EQ(stage.hero->m_nCurAnim, 37);
    stage.Frames(3);
    EXPECT_GT(stage.hero->m_vPos.Z, 0.0f);
    EXPECT_EQ(stage.hero->m_vPos.X, 0.0f);
}

TEST(CActor_HeroDamageTest, DeathRespawnsWithFullHealthAndTakesALife)
{
    SHeroStageOptions options;
    options.X = 100;
    options.Z = 200;
    CHeroStage stage(options);
    CTestHero* hero = stage.hero;
    CBlackScreen black(&stage.m_Game);
    hero->m_pBlackScreen = &black;
    stage.m_Game.SetSettingInt(SETTING_LIVES, 1);
    stage.Frame({KEY_UP});
    stage.Frames(5);
    ASSERT_NE(hero->m_vPos.Z, 200.0f);
    hero->METHOD_SETHP(5);
    ATTACK_PARAM hit = HitOf(1, 10);
    EXPECT_FALSE(hero->BeAttacked(&hit));
    EXPECT_EQ(hero->m_nHP, 0);
    EXPECT_EQ(hero->PROPERTY_GET(0), 0);
    EXPECT_EQ(hero->m_nState, HERO_STATE_DIE);
    ASSERT_GE(hero->m_Played.size(), 2u);
    EXPECT_EQ(hero->m_Played[hero->m_Played.size() - 2].second, 272);
    EXPECT_EQ(hero->m_Played.back().second, 271);
    int frames = 0;
    while (hero->m_nState == HERO_STATE_DIE && frames < 100)
    {
        stage.Frame();
        black.Render(); // the play session's 2D pass steps the iris
        ++frames;
    }
    EXPECT_EQ(black.GetBackState(), BLACK_STATE_LEVEL_CLOSE);
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    EXPECT_EQ(hero->m_nHP, 100);
    EXPECT_EQ(hero->PROPERTY_GET(0), 100);
    EXPECT_EQ(stage.m_Game.GetSettingInt(SETTING_LIVES), 0);
    EXPECT_EQ(hero->m_vPos.X, 100.0f);
    EXPECT_EQ(hero->m_vPos.Z, 200.0f);
    EXPECT_EQ(hero->m_nInvincible, 32);
}

TEST(CActor_HeroDamageTest, TheClosedScreenRespawnsOnlyWithoutAPendingStageChange)
{
    // A stage change asked for during the death takes the same closed screen: the new stage places the hero.
    for (bool pending : {false, true})
    {
        CHeroStage stage;
        CTestHero* hero = stage.hero;
        stage.m_Record.m_pManager = &stage.m_Objects;
        CBlackScreen black(&stage.m_Game);
        hero->m_pBlackScreen = &black;
        stage.m_Game.SetSettingInt(SETTING_LIVES, 2);
        stage.m_Objects.m_bSceneChange = pending ? 1 : 0;
        hero->METHOD_SETHP(0);
        for (int i = 0; i < 100 && black.GetBackState() != BLACK_STATE_LEVEL_CLOSE; ++i)
        {
            stage.Frame();
            black.Render();
        }
        ASSERT_EQ(black.GetBackState(), BLACK_STATE_LEVEL_CLOSE) << pending;
        stage.Frames(3);
        EXPECT_EQ(hero->m_nState, pending ? HERO_STATE_DIE : HERO_STATE_WAIT) << pending;
        EXPECT_EQ(hero->m_bDeathHandled, pending ? 1 : 0) << pending;
        EXPECT_EQ(hero->m_nHP, pending ? 0 : 100) << pending;
        EXPECT_EQ(stage.m_Game.GetSettingInt(SETTING_LIVES), pending ? 2 : 1) << pending;
    }
}

TEST(CActor_HeroDamageTest, TheHerosDeathCompletesTheLostLifeAchievement)
{
    // The hero's life goes the same way as the companion's and the cart's: with the lost-life achievement.
    CHeroStage stage;
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    ASSERT_FALSE(achievements->IsCompleted(0));
    CTestHero* hero = stage.hero;
    CBlackScreen black(&stage.m_Game);
    hero->m_pBlackScreen = &black;
    stage.m_Game.SetSettingInt(SETTING_LIVES, 2);
    hero->METHOD_SETHP(5);
    ATTACK_PARAM hit = HitOf(1, 10);
    EXPECT_FALSE(hero->BeAttacked(&hit));
    ASSERT_EQ(hero->m_nState, HERO_STATE_DIE);
    for (int i = 0; i < 100 && hero->m_nState == HERO_STATE_DIE; ++i)
    {
        stage.Frame();
        black.Render();
    }
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    EXPECT_EQ(stage.m_Game.GetSettingInt(SETTING_LIVES), 1);
    EXPECT_TRUE(achievements->IsCompleted(0));
}

TEST(CActor_HeroDamageTest, ADeathWithLivesLeftClosesTheIrisWithItsFrame)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    CBlackScreen black(&stage.m_Game);
    hero->m_pBlackScreen = &black;
    // A stage opened without the frame leaves the flag clear; the death's close must draw it again.
    black.EnterState(BLACK_STATE_LEVEL_OPEN, false);
    for (int i = 0; i < 16; ++i)
        black.Render();
    ASSERT_EQ(black.GetBackState(), BLACK_STATE_LEVEL_OPEN);
    ASSERT_FALSE(black.GetFrameFlag());
    stage.m_Game.SetSettingInt(SETTING_LIVES, 2);
    hero->METHOD_SETHP(0);
    for (int i = 0; i < 60 && black.GetBlackState() != BLACK_STATE_LEVEL_CLOSE; ++i)
        stage.Frame();
    EXPECT_EQ(black.GetBlackState(), BLACK_STATE_LEVEL_CLOSE);
    EXPECT_TRUE(black.GetFrameFlag());
    EXPECT_EQ(hero->m_nDeathOutcome, 1);
}

TEST(CActor_HeroDamageTest, WithoutLivesTheDeathEndsInTheGameOver)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    CBlackScreen black(&stage.m_Game);
    hero->m_pBlackScreen = &black;
    stage.m_Game.SetSettingInt(SETTING_LIVES, 0);
    hero->METHOD_SETHP(0);
    EXPECT_TRUE(hero->Played(369));
    stage.Frames(60);
    EXPECT_EQ(hero->m_nState, HERO_STATE_DIE);
    EXPECT_EQ(hero->m_nDeathOutcome, 2);
    EXPECT_EQ(black.GetBackState(), BLACK_STATE_NONE);
    EXPECT_EQ(hero->m_nHP, 0);
}

TEST(CActor_HeroDamageTest, FaintLastsThreeSecondsOfRealTime)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    hero->m_nClock = 1000;
    ATTACK_PARAM faint = HitOf(17, 0);
    EXPECT_FALSE(hero->BeAttacked(&faint));
    EXPECT_EQ(hero->m_nState, HERO_STATE_FAINT);
    stage.Frames(200); // many frames, but the clock stands
    EXPECT_EQ(hero->m_nState, HERO_STATE_FAINT);
    EXPECT_EQ(hero->m_nCurAnim, 141);
    EXPECT_EQ(hero->m_bDizzyShown, 1);
    hero->m_nClock = 4000;
    stage.Frame();
    EXPECT_EQ(hero->m_nState, HERO_STATE_FAINT);
    hero->m_nClock = 4001;
    stage.Frame();
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    EXPECT_EQ(hero->m_bDizzyShown, 0);
}

TEST(CActor_HeroDamageTest, BurningGroundTakesTenHitPointsFromBothCopiesNeverBelowZero)
{
    for (int hp : {100, 5})
    {
        SHeroStageOptions options;
        options.X = -1000;
        options.Z = -1950;
        options.Properties[0] = hp;
        CHeroStage stage(options);
        CTestHero* hero = stage.hero;
        hero->m_bUntouched = 1;
        stage.Frame({KEY_UP});
        int n = 0;
        while (hero->m_nState == HERO_STATE_RUN && n < 20)
        {
            stage.Frame();
            ++n;
        }
        ASSERT_EQ(hero->m_nState, HERO_STATE_HURTFEET);
        EXPECT_EQ(hero->m_nGroundKind, GROUND_BURNING);
        EXPECT_EQ(hero->m_nHP, hp == 100 ? 90 : 0);
        EXPECT_EQ(hero->PROPERTY_GET(0), hero->m_nHP);
        EXPECT_EQ(hero->m_bUntouched, 0);
        stage.Frame();
        EXPECT_EQ(hero->m_nState, hp == 100 ? HERO_STATE_HURTFEET : HERO_STATE_DIE);
    }
}

TEST(CActor_HeroRecordTest, TheRecordHoldsEightLittleEndianValues)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    stage.m_Game.SetSettingInt(SETTING_COINS, 7);
    stage.m_Game.SetSettingInt(SETTING_LIVES, 4);
    hero->METHOD_SETHP(77);
    unsigned char buffer[40];
    std::memset(buffer, 0xAB, sizeof buffer);
    int size = 0;
    hero->Save(buffer, &size);
    EXPECT_EQ(size, 32);
    EXPECT_EQ(buffer[0], 77);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(irr::os::Byteswap::readLittle32(buffer + 4), 7u);
    EXPECT_EQ(irr::os::Byteswap::readLittle32(buffer + 12), 4u);
    EXPECT_EQ(buffer[32], 0xAB); // nothing past the record
    hero->Save(nullptr, &size);
    EXPECT_EQ(size, 32);

    // Loaded back: hit points, lives and coins; lives kept within 0 to 99.
    irr::os::Byteswap::writeLittle32(buffer + 0, 55);
    irr::os::Byteswap::writeLittle32(buffer + 12, 150);
    irr::os::Byteswap::writeLittle32(buffer + 4, 3);
    hero->Load(buffer, &size);
    EXPECT_EQ(size, 32);
    EXPECT_EQ(hero->m_nHP, 55);
    EXPECT_EQ(hero->PROPERTY_GET(0), 55);
    EXPECT_EQ(stage.m_Game.GetSettingInt(SETTING_LIVES), 99);
    EXPECT_EQ(stage.m_Game.GetSettingInt(SETTING_COINS), 3);
}

TEST(CActor_HeroRecordTest, ASaveDuringTheDeathWritesTheLastRecordAgain)
{
    for (bool savedBefore : {true, false})
    {
        CHeroStage stage;
        CTestHero* hero = stage.hero;
        stage.m_Game.SetSettingInt(SETTING_LIVES, 2);
        unsigned char first[32] = {};
        int size = 0;
        if (savedBefore)
        {
            hero->METHOD_SETHP(60);
            hero->Save(first, &size);
        }
        hero->METHOD_SETHP(0);
        stage.Frames(40);
        ASSERT_EQ(hero->m_bDeathHandled, 1);
        unsigned char during[32];
        std::memset(during, 0xCD, sizeof during);
        hero->Save(during, &size);
        EXPECT_EQ(size, 32);
        if (savedBefore)
            EXPECT_EQ(std::memcmp(first, during, 32), 0);
        else
        {
            EXPECT_EQ(irr::os::Byteswap::readLittle32(during), 100u);
            EXPECT_EQ(irr::os::Byteswap::readLittle32(during + 12), 2u);
        }
        // Loading while dying keeps the lives and restores the hit points.
        stage.m_Game.SetSettingInt(SETTING_LIVES, 5);
        hero->Load(during, &size);
        EXPECT_EQ(stage.m_Game.GetSettingInt(SETTING_LIVES), 5);
        EXPECT_EQ(hero->m_nHP, savedBefore ? 60 : 100);
    }
}

TEST(CActor_HeroBankTest, SlotsLoadOnDemandAndResetsKeepTheResidentSet)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    for (int slot : {0, 1, 3, 35})
        EXPECT_TRUE(hero->IsSlotLoaded(slot)) << slot;
    EXPECT_FALSE(hero->IsSlotLoaded(2));
    EXPECT_EQ(hero->m_nRunCycle, 600);
    hero->SetCurrentAnimation(2, true);
    EXPECT_TRUE(hero->IsSlotLoaded(2));
    EXPECT_EQ(hero->m_nCurAnim, 2);
    hero->ResetMultiAnimator();
    EXPECT_FALSE(hero->IsSlotLoaded(2));
    for (int slot : {0, 1, 35})
        EXPECT_TRUE(hero->IsSlotLoaded(slot));
    EXPECT_EQ(hero->m_nCurAnim, 0);
    EXPECT_EQ(hero->m_bAnimLoop, 0);
    EXPECT_EQ(hero->m_nAnimTime, 0);

    // A slot without a clip plays nothing and ends at once; a slot outside the bank changes nothing.
    hero->SetCurrentAnimation(77, false);
    EXPECT_EQ(hero->m_nCurAnim, 77);
    EXPECT_EQ(hero->m_pTimeline, nullptr);
    EXPECT_FALSE(hero->IsSlotLoaded(77));
    hero->SetCurrentAnimation(226, true);
    hero->SetCurrentAnimation(-1, true);
    EXPECT_EQ(hero->m_nCurAnim, 77);
    stage.Frame();
    EXPECT_EQ(hero->m_nCurAnim, 0); // the idle took over when the empty clip ended
}

TEST(CActor_HeroStateTest, HoldsWithoutAPropChangeNothingAndJumpLikeStatesAreFixed)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    // The chest and the wrench need a prop in hand: asked for with none, the hero stays where he is.
    for (int s : {18, 30})
    {
        hero->SetState(static_cast<HERO_STATE>(s), 0, 0);
        EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT) << s;
    }
    // The spin and the balance are built: asked for, they are entered.
    for (int s : {17, 21})
    {
        hero->SetState(static_cast<HERO_STATE>(s), 0, 0);
        EXPECT_EQ(hero->m_nState, s);
        hero->SetState(HERO_STATE_WAIT, 0, 0);
    }
    // The roar and the slide are entered too (their steps: CActor_HeroSlideTest).
    for (HERO_STATE s : {HERO_STATE_ROAR, HERO_STATE_SLIDE})
    {
        hero->SetState(s, 0, 0);
        EXPECT_EQ(hero->m_nState, s);
        hero->SetState(HERO_STATE_WAIT, 0, 0);
    }
    // Climbing asked for with no wall: entered, and its first step finds no wall (on the ground: Wait).
    hero->SetState(HERO_STATE_CLIMBWALL, 0, 0);
    EXPECT_EQ(hero->m_nState, HERO_STATE_CLIMBWALL);
    EXPECT_EQ(hero->m_nCurAnim, 87);
    stage.Frame();
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
    // Debug mode is taken, and while in it no other state is.
    hero->SetState(HERO_STATE_DEBUGMODE, 0, 0);
    EXPECT_EQ(hero->m_nState, HERO_STATE_DEBUGMODE);
    hero->SetState(HERO_STATE_WAIT, 0, 0);
    EXPECT_EQ(hero->m_nState, HERO_STATE_DEBUGMODE);
    hero->m_nState = HERO_STATE_WAIT;
    for (int s = 1; s <= 45; ++s)
    {
        const bool expected = s == 6 || s == 11 || s == 13 || s == 15 || s == 19 || s == 26 || s == 27 || s == 35 ||
                              s == 36 || s == 37 || s == 41 || s == 43 || s == 45;
        EXPECT_EQ(CActor_Hero::IsJumpLikeState(s), expected) << s;
    }
    // Stagger: speed -5 and Wait when its clip ends.
    hero->SetState(HERO_STATE_STAGGER, 0, 0);
    EXPECT_EQ(hero->m_fSpeed, -5.0f);
    stage.Frames(17);
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
}

TEST(CActor_HeroStateTest, ScriptMethodsAndCinematicStates)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    int args[] = {42};
    hero->ExecuteMethod(8, 1, args);
    EXPECT_EQ(hero->m_nHP, 42);
    EXPECT_EQ(hero->PROPERTY_GET(0), 42);
    hero->ExecuteMethod(8, 0, nullptr); // no argument: ignored
    EXPECT_EQ(hero->m_nHP, 42);
    hero->METHOD_SETHP(0);
    EXPECT_EQ(hero->CountPlayed(369), 1);
    hero->METHOD_SETHP(0); // already without hit points: no sound again
    EXPECT_EQ(hero->CountPlayed(369), 1);
    hero->METHOD_SETHP(50);
    hero->SetState(HERO_STATE_JUMP, 0, 0);
    hero->m_fBodyY = 300.0f;
    EXPECT_TRUE(hero->IsCinematicCanRun());
    EXPECT_EQ(hero->m_vPos.Y, 300.0f);
    hero->SetCinematicActorState(9);
    EXPECT_EQ(hero->m_nState, HERO_STATE_WAIT);
}

TEST(CActor_HeroStateTest, CrossingATriggerClosesOnlyTheBlockingToast)
{
    // The blocking toast hides the pad; a trigger the hero walks through closes it, other toasts stay.
    struct SCase
    {
        int Hint;
        bool Closed;
    };
    for (const SCase& c : {SCase{HINT_BLOCKING, true}, SCase{HINT_FIRST_TOAST, false}})
    {
        CHeroStage stage;
        CTestHero* hero = stage.hero;
        HUD hud;
        hero->m_pHUD = &hud;
        hud.SetTextOutActive(false, c.Hint, -1, -1, 0);
        ASSERT_TRUE(hud.IsToastShown(c.Hint));
        hero->OnTriggerEvent(-1);
        EXPECT_EQ(hud.IsToastShown(c.Hint), !c.Closed) << c.Hint;
        hero->m_pHUD = nullptr;
    }
}

TEST(CActor_HeroStateTest, CheckTmpPtrRefrenceClearsEveryKeptPointer)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    auto* other = stage.Add(new CTargetActor());
    hero->m_pStandActor = hero->m_pFaceTarget = hero->m_pLastAttacker = hero->m_pAheadActor = other;
    hero->m_pHoldActor = hero->m_pWeaponActor = hero->m_pSwingActor = hero->m_pClimbWall = other;
    hero->m_pWitchStand = hero->m_pBindWitch = hero->m_pDragon = other;
    hero->CheckTmpPtrRefrence(other);
    for (CActorBase* p : {hero->m_pStandActor, hero->m_pFaceTarget, hero->m_pLastAttacker, hero->m_pAheadActor,
                          hero->m_pHoldActor, hero->m_pWeaponActor, hero->m_pSwingActor, hero->m_pClimbWall,
                          hero->m_pWitchStand, hero->m_pBindWitch, hero->m_pDragon})
        EXPECT_EQ(p, nullptr);
}

namespace
{
//! Runs frames frames of keys drawn from a fixed seed and gives the hero's positions and facings as bytes.
std::vector<unsigned char> RecordRun(int mode, unsigned seed, int frames)
{
    SHeroStageOptions o;
    o.Mode = mode;
    CHeroStage stage(o);
    stage.Add(new CTargetActor())->m_vPos.set(500, 0, -600);
    std::mt19937 random(seed);
    const int keys[] = {1, 2, 8, 10, 11, 12, 13};
    std::vector<unsigned char> out;
    for (int i = 0; i < frames; ++i)
    {
        const int key = keys[random() % 7];
        const bool down = random() % 3 != 0;
        if (down)
            stage.Frame({key});
        else
            stage.Frame({}, {key});
        const float values[] = {stage.hero->m_vPos.X, stage.hero->m_vPos.Y, stage.hero->m_vPos.Z, stage.hero->m_fBodyY};
        const unsigned char* p = reinterpret_cast<const unsigned char*>(values);
        out.insert(out.end(), p, p + sizeof values);
        const int facing = stage.hero->m_nFacing;
        const unsigned char* q = reinterpret_cast<const unsigned char*>(&facing);
        out.insert(out.end(), q, q + sizeof facing);
    }
    return out;
}
} // namespace

TEST(CActor_HeroReplayTest, AReplayOnAFreshStageGivesEveryPositionAgain)
{
    for (int mode : {1, 0})
    {
        // Recorded in a program of its own first, so that the program started for it records little else.
        const std::vector<unsigned char> third = RecordInChildProcess([mode] { return RecordRun(mode, 1234u, 600); });
        const std::vector<unsigned char> first = RecordRun(mode, 1234u, 600);
        const std::vector<unsigned char> second = RecordRun(mode, 1234u, 600);
        ASSERT_EQ(first.size(), second.size());
        EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size()), 0) << mode;
        ASSERT_EQ(third.size(), first.size());
        EXPECT_EQ(std::memcmp(first.data(), third.data(), first.size()), 0) << mode;
        // The run went somewhere: not every recorded position is the start.
        const std::vector<unsigned char> still = RecordRun(mode, 1234u, 1);
        EXPECT_NE(std::memcmp(first.data() + first.size() - still.size(), still.data(), still.size()), 0);
    }
}

TEST(CActor_HeroEffectTest, TheCombosTrailsFollowTheirSlotsAndNoneIsLeftRunning)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    stage.Add(new CTargetActor())->m_vPos.set(0, 0, -220);
    Settle(stage);
    stage.Frame({KEY_ATTACK});
    for (int i = 0; i < 60 && !(hero->m_nState == HERO_STATE_HIT && hero->m_nCurAnim == 6 && hero->m_nAnimTime > 300);
         ++i)
        stage.Frame();
    ASSERT_EQ(hero->m_nCurAnim, 6);
    bool running[2] = {false, false};
    bool punch0 = false, punch1 = false, punch2 = false;
    for (const auto& e : hero->m_Trails)
    {
        if (e.Start)
        {
            // A trail is never started over a running one: that one is ended first.
            EXPECT_FALSE(running[e.Which]) << e.Frame;
            running[e.Which] = true;
            punch0 = punch0 || (e.Anim == 4 && e.Which == 0 && e.AnimTime == 0);
            punch1 = punch1 || (e.Anim == 5 && e.Which == 1 && e.AnimTime == 0);
            punch2 = punch2 || (e.Anim == 6 && e.Which == 0 && e.AnimTime >= 244 && e.AnimTime < 300);
        }
        else
        {
            running[e.Which] = false;
        }
    }
    EXPECT_TRUE(punch0);
    EXPECT_TRUE(punch1);
    EXPECT_TRUE(punch2);
    // Leaving the punches for Wait ends every trail at once.
    stage.Frame({}, {KEY_ATTACK});
    for (int i = 0; i < 60 && hero->m_nState == HERO_STATE_HIT; ++i)
        stage.Frame();
    EXPECT_EQ(hero->m_nTrailEffect[0], -1);
    EXPECT_EQ(hero->m_nTrailEffect[1], -1);
    for (int s : hero->m_nTrailSlot)
        EXPECT_EQ(s, -1);
}

TEST(CActor_HeroEffectTest, TheKeyEffectEndsInTheFiftiethUpdateOf20Ms)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    hero->StartKeyEffect();
    EXPECT_EQ(hero->m_nKeyEffectTime, 1);
    hero->m_fFrameTime = 20.0f;
    for (int i = 1; i < 50; ++i)
    {
        hero->UpdateEffect();
        EXPECT_EQ(hero->m_nKeyEffectTime, 1 + 20 * i);
        hero->StartKeyEffect(); // a second request while it shows does nothing
    }
    hero->UpdateEffect();
    EXPECT_EQ(hero->m_nKeyEffectTime, 0);
    hero->StartKeyEffect();
    EXPECT_EQ(hero->m_nKeyEffectTime, 1);
}

TEST(CActor_HeroDamageTest, AScriptThatTakesTheLastHitPointsCountsAFall)
{
    CHeroStage stage;
    CTestHero* hero = stage.hero;
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    const int before = achievements->GetCount(ACHIEVE_COUNT_FALL);
    hero->METHOD_SETHP(40);
    EXPECT_EQ(achievements->GetCount(ACHIEVE_COUNT_FALL), before);
    hero->METHOD_SETHP(0);
    EXPECT_EQ(achievements->GetCount(ACHIEVE_COUNT_FALL), before + 1);
    // Already at 0: no sound again and nothing counted.
    const size_t played = hero->m_Played.size();
    hero->METHOD_SETHP(0);
    EXPECT_EQ(achievements->GetCount(ACHIEVE_COUNT_FALL), before + 1);
    EXPECT_EQ(hero->m_Played.size(), played);
}
