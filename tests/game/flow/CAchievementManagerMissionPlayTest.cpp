// Stage 1's mission of kind 0 (every enemy beaten) in a game in play: set in the settings (offset 232 + 1) at the
// moment the last counted enemy of the stage is beaten, and not while one is left.
#include "tests/game/flow/StageOnePlayFixture.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_StrongBoss.h"
#include "game/flow/CAchievementManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "game/level/CGameObject_Application.h"
#include "tools/content/CDemoEnemyStages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace
{

class CAchievementManagerMissionPlayTest : public StageOnePlayFixture
{
protected:
    //! The enemies of the stage in play: placed ones and those made during play.
    std::vector<CActor_Enemy*> Enemies()
    {
        std::vector<CActor_Enemy*> out;
        CActorsManager* actors = Actors();
        for (int i = 0; i < actors->m_nPlacedCount + actors->m_nTempCount; ++i)
            if (auto* e = dynamic_cast<CActor_Enemy*>(actors->m_ppActors[i]))
                out.push_back(e);
        return out;
    }

    //! Each frame, a killing first punch (as the hero's punch hands it: only to an active enemy that takes ordinary
    //! hits) for every enemy of the list not yet hit; frames run until all have left play. An enemy made during play
    //! is deleted soon after it leaves play: it is looked at no more once seen out. False when one has not left
    //! within the limit.
    bool BeatOutright(const std::vector<CActor_Enemy*>& enemies)
    {
        std::vector<bool> hit(enemies.size(), false);
        std::vector<bool> out(enemies.size(), false);
        for (int f = 0; f < 1500; ++f)
        {
            bool allOut = true;
            for (size_t i = 0; i < enemies.size(); ++i)
            {
                if (out[i])
                    continue;
                CActor_Enemy* e = enemies[i];
                if (!hit[i] && e->IsActivate() && e->IsAttackAble(ATTACKTER_TYPE_COMBAT))
                {
                    ATTACK_PARAM punch;
                    punch.Type = ATTACK_TYPE_HERO_PUNCH;
                    punch.Damage = 30000;
                    punch.Attacker = Hero();
                    e->BeAttacked(&punch);
                    hit[i] = true;
                }
                out[i] = hit[i] && !e->IsActivate();
                allOut = allOut && out[i];
            }
            if (allOut)
                return true;
            SafeFrame();
        }
        return false;
    }
};

} // namespace

TEST_F(CAchievementManagerMissionPlayTest, StageOneMissionIsSetWhenItsLastEnemyIsBeatenAndNotBefore)
{
    // Stage 1 makes thirteen enemies of the first part (the villagers 1 to 6, the boss 7, the plant 8, the skull
    // chain 9, the broom and chain witches 10 and 11, the pumpkins 12 and 13); the hero's crossing of the wave's band
    // has the spawner send a wave of three melee villagers and two throwers: 18. Every counted kind of the second
    // part that is built adds its one (the statue, the fish and the holes are none that counts: they are never
    // beaten), and the yard's spawner two attacking witches once the hero enters the yard. The whack-a-mole game
    // runs meanwhile: its heads are no enemies of the count either. Beating the first part's kinds, the farmer and
    // the boss (its ending counts it) leaves the mission clear while any of the second part's is left; the last of
    // those sets it.
    using Stages = content::CDemoEnemyStages;
    CGamePlay* session = playStageOne();
    ASSERT_NE(Hero(), nullptr);
    CGameObjectManager* objects = m_game->GetAIManager()->GetGameObjectManager();
    // The second part's counted kinds on the stage, the group's standing witch and porcupine last: those built, and
    // in play (a kind whose model the bundle lacks is out of play from its set-up, and out of the count).
    std::vector<CActor_Enemy*> partTwo;
    for (int id : {Stages::KITCHEN_COOK, Stages::CLEANER, Stages::PATH_COOK, Stages::CABINET, Stages::PORTER,
                   Stages::SWORDER, Stages::DARK_SWORDER, Stages::ROGUE, Stages::DEFENDER, Stages::MAGE,
                   Stages::DARK_MAGE, Stages::PIG, Stages::WOLF, Stages::STANDING_WITCH,
                   Stages::PORCUPINE})
        if (auto* e = dynamic_cast<CActor_Enemy*>(objects->GetActorObject(id)->m_pActor))
            if (e->IsActivate())
                partTwo.push_back(e);
    const int placed = 13 + static_cast<int>(partTwo.size());
    for (int i = 0; i < 20; ++i)
        SafeFrame();
    ASSERT_EQ(session->m_aStartCounters[0], placed) << "the wave waits for the hero";
    WalkHero(float(Stages::WAVE_BAND[0]), float(Stages::WAVE_BAND[1] + Stages::WAVE_BAND[3] + 100),
             float(Stages::WAVE_BAND[1] - Stages::WAVE_BAND[3] - 100));
    for (int i = 0; i < 20 && session->m_aStartCounters[0] < placed + 2; ++i)
        SafeFrame();
    ASSERT_EQ(session->m_aStartCounters[0], placed + 2) << "the wave comes";
    ASSERT_EQ(session->m_aStartCounters[1], 0);
    EXPECT_FALSE(MissionDone());
    EXPECT_EQ(m_game->GetSettingByte(232 + 1), 0);

    // The hero walks into the field of holes: the game starts and its heads come up while the rest is fought.
    WalkHero(2100.0f, -1050.0f, -1750.0f);
    ASSERT_NE(session->GetHUD(), nullptr);
    EXPECT_TRUE(session->GetHUD()->m_bTrollActive);

    CActor_Enemy* farmer = nullptr;
    CActor_Enemy* boss = nullptr;
    std::vector<CActor_Enemy*> others;
    for (CActor_Enemy* e : Enemies())
    {
        // The first part's kinds only: not the second part's, nor the pieces they make.
        static const int firstPart[] = {26, 29, 30, 38, 52, 63, 64, 102, 103, 104, 209};
        if (std::find(std::begin(firstPart), std::end(firstPart), e->m_nType) == std::end(firstPart))
            continue;
        if (e->m_nType == 52)
            farmer = e;
        else if (e->m_nType == 38)
            boss = e;
        else
            others.push_back(e);
    }
    ASSERT_NE(farmer, nullptr);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(others.size(), 13u);

    // Thirteen beaten by the punch: the witches flung away, the pumpkins burst, the villagers blink out.
    ASSERT_TRUE(BeatOutright(others));
    EXPECT_EQ(session->m_aStartCounters[1], 13);
    EXPECT_FALSE(MissionDone());

    // The farmer only the roar drives off: the hero 300 from it and facing it roars.
    ASSERT_TRUE(DriveOffBeside(farmer));
    EXPECT_EQ(session->m_aStartCounters[1], 14);
    EXPECT_FALSE(MissionDone()) << "set with the boss still standing";
    EXPECT_EQ(m_game->GetSettingByte(232 + 1), 0);

    // Into the yard: its spawner sends its attacking witches down (the kind, once built), counted as they come.
    const int before = session->m_aStartCounters[0];
    WalkHero(1600.0f, 250.0f, -350.0f);
    for (int f = 0; f < 5; ++f)
        SafeFrame();
    std::vector<CActor_Enemy*> yardWitches;
    for (CActor_Enemy* e : Enemies())
        if (e->m_nType == 107 && e->m_bTempActor && e->IsActivate())
            yardWitches.push_back(e);
    EXPECT_EQ(session->m_aStartCounters[0], before + static_cast<int>(yardWitches.size()));

    // The yard's witches, then the second part's kinds, one by one with the hero beside each; the group's (the
    // standing witch and the porcupine, hurt only after a roar) last, whose defeat wakes the boss. (The witches
    // first: the group and the boss down end the stage, and its report would halt play with a spawned witch still
    // about.)
    for (CActor_Enemy* e : yardWitches)
        ASSERT_TRUE(BeatBeside(e)) << "a yard witch never left play";
    for (CActor_Enemy* e : partTwo)
        ASSERT_TRUE(BeatBeside(e)) << "type " << e->m_nType << " never left play";
    const int beaten = 14 + static_cast<int>(partTwo.size() + yardWitches.size());
    EXPECT_EQ(session->m_aStartCounters[1], beaten);
    EXPECT_FALSE(MissionDone()) << "set with the boss still standing";
    EXPECT_EQ(m_game->GetSettingByte(232 + 1), 0);

    // The boss, woken by the group's defeat: the hero walks into its arena; its hit points worn down to none (the
    // fight by its damage sum is its own tests'), he punches it whenever it is not rushing until a punch raises its
    // destroyed event; its ending puts it down on the next frame, the last enemy of the stage beaten.
    WalkHero(0.0f, -300.0f, -1100.0f);
    ASSERT_TRUE(boss->IsActivate());
    boss->m_pProperty[0] = 0;
    CGameObject_Trigger* arena = objects->m_pTriggers->GetTriggerFromID(Stages::BOSS_ARENA_TRIGGER);
    for (int f = 0; f < 2000 && !arena->m_Record.Disabled; ++f)
    {
        if (!CEnemy_StrongBoss::IsRushing(boss->m_eEnemyState) && boss->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        {
            ATTACK_PARAM punch;
            punch.Type = ATTACK_TYPE_HERO_PUNCH;
            punch.Damage = 10;
            punch.Attacker = Hero();
            boss->BeAttacked(&punch);
            if (arena->m_Record.Disabled)
                break;
        }
        SafeFrame();
    }
    ASSERT_EQ(arena->m_Record.Disabled, 1) << "the boss never took its last punch";
    EXPECT_NE(boss->m_eEnemyState, ENEMY_STATE_DIE);
    EXPECT_FALSE(MissionDone());
    SafeFrame();
    EXPECT_EQ(boss->m_eEnemyState, ENEMY_STATE_DIE);
    EXPECT_EQ(session->m_aStartCounters[1], beaten + 1);
    EXPECT_EQ(session->m_aStartCounters[1], session->m_aStartCounters[0]);
    EXPECT_TRUE(MissionDone());
    EXPECT_EQ(m_game->GetSettingByte(232 + 1), 1);
    // All but the farmer, driven off, among the defeated of the stage's results.
    EXPECT_EQ(m_game->GetStageResult(1)[2], beaten);
}

TEST_F(CAchievementManagerMissionPlayTest, FieldOfHolesStartsTheWhackAMoleGameOnceAndItsWinSetsTheStagesFlag)
{
    // Entering the field runs the holes' script: the HUD's game starts with the won-game script kept; the session's
    // whack-a-mole flag comes up once the HUD's ready-go has run (6000 ms after the start, then the countdown
    // display). Walking in again does not start it over. The won game's script sets the stage's flag.
    using Stages = content::CDemoEnemyStages;
    CGamePlay* session = playStageOne();
    HUD* hud = session->GetHUD();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->m_bTrollActive);
    WalkHero(2100.0f, -1050.0f, -1750.0f);
    EXPECT_TRUE(hud->m_bTrollActive);
    EXPECT_EQ(hud->m_nTrollScript, Stages::HOLES_WON_SCRIPT);
    EXPECT_FALSE(session->m_bTrollHint) << "the flag came up before the game's ready-go";
    bool flagged = false;
    for (int f = 0; f < 600 && !flagged; ++f)
    {
        SafeFrame();
        flagged = session->m_bTrollHint;
    }
    ASSERT_TRUE(flagged) << "the game's flag never came up";
    hud->m_nTrollScore = 40;
    WalkHero(2100.0f, -1050.0f, -1750.0f);
    EXPECT_EQ(hud->m_nTrollScore, 40) << "the game started over";
    CGameObject_Application* application = m_game->GetAIManager()->GetGameObjectManager()->GetApplication();
    EXPECT_EQ(application->GetMyProperty(Stages::HOLES_WON_FLAG), 0);
    application->METHOD_EXECUTESCRIPT(hud->m_nTrollScript);
    EXPECT_EQ(application->GetMyProperty(Stages::HOLES_WON_FLAG), 1);
}

TEST_F(CAchievementManagerMissionPlayTest, EnemiesThatNeverFinishAreNoPartOfTheStagesCount)
{
    // Made while the stage plays: an ordinary enemy counts as created, and as one of the stage's enemies when it is
    // placed; the kinds that never finish (here the statue placed, the cabinet's scissors and the whack-a-mole head
    // made at run time, none with a model to load) count as neither, so the every-enemy mission stays within reach.
    CGamePlay* session = playStageOne();
    const int created = session->m_aStartCounters[0];
    const int total = m_game->GetStageTotal(1)[2];
    struct CBareEnemy : CActor_Enemy
    {
        void Init() override { LoadEnemyScene("Actors/no_such_enemy.bdae"); }
    };
    const auto placed = [&](int type)
    {
        CGameObject_Actor record;
        record.m_Record.Type = type;
        record.m_Record.Active = 1;
        auto enemy = std::make_unique<CBareEnemy>();
        enemy->m_pAIManager = m_game->GetAIManager();
        enemy->m_pLevelObject = &record;
        enemy->Initialize();
        enemy->m_pLevelObject = nullptr;
        return enemy;
    };
    {
        auto villager = placed(26);
        EXPECT_EQ(session->m_aStartCounters[0], created + 1);
        EXPECT_EQ(m_game->GetStageTotal(1)[2], total + 1);
        auto statue = placed(119);
        std::unique_ptr<CBareEnemy> pieces[2];
        const int pieceIds[2] = {9981, 9980};
        for (int p = 0; p < 2; ++p)
        {
            pieces[p] = std::make_unique<CBareEnemy>();
            pieces[p]->m_pAIManager = m_game->GetAIManager();
            pieces[p]->m_nType = pieceIds[p];
            pieces[p]->InitForTemp();
        }
        EXPECT_EQ(session->m_aStartCounters[0], created + 1);
        EXPECT_EQ(m_game->GetStageTotal(1)[2], total + 1);
        // One that cannot show itself for want of its model is out of play from its set-up, and out of the count.
        villager->Init();
        EXPECT_FALSE(villager->IsActivate());
        EXPECT_EQ(session->m_aStartCounters[0], created);
        EXPECT_EQ(m_game->GetStageTotal(1)[2], total);
    }
    EXPECT_TRUE(CActor_Enemy::NeverFinishes(119));
    EXPECT_FALSE(CActor_Enemy::NeverFinishes(120));
}

TEST_F(CAchievementManagerMissionPlayTest, ADefeatSetsTheMissionOnceTheFinishedReachTheCreated)
{
    // A boss beaten on a stage that created nothing finishes one more than was created: that reaches the target
    // too. Each case books on its own stage, so that a flag set by one is no answer for the next.
    CGamePlay* session = enterPlay();
    ASSERT_NE(session, nullptr);
    const struct
    {
        int stage;
        int created;
        int finishedBefore;
        bool done;
    } cases[] = {{2, 0, 0, true}, {3, 2, 0, false}, {4, 2, 1, true}};
    for (const auto& c : cases)
    {
        ASSERT_FALSE(CAchievementManager::GetInstance()->IsStageMissionDone(0, c.stage)) << c.stage;
        session->m_aStartCounters[0] = c.created;
        session->m_aStartCounters[1] = c.finishedBefore;
        CActor_Enemy::BookDefeat(c.stage);
        EXPECT_EQ(session->m_aStartCounters[1], c.finishedBefore + 1) << c.stage;
        EXPECT_EQ(CAchievementManager::GetInstance()->IsStageMissionDone(0, c.stage), c.done) << c.stage;
    }
}
