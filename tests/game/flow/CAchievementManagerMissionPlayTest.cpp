// Stage 1's mission of kind 0 (every enemy beaten) in a game in play: set in the settings (offset 232 + 1) at the
// moment the last counted enemy of the stage is beaten, and not while one is left.
#include "tests/game/flow/PlayFixture.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_StrongBoss.h"
#include "game/flow/CAchievementManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_Trigger.h"
#include "tools/content/CDemoEnemyStages.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class CAchievementManagerMissionPlayTest : public PlayFixture
{
protected:
    CActorsManager* Actors() { return m_game->GetAIManager()->GetActorsManager(); }
    CActor_Hero* Hero() { return Actors()->GetHero(); }
    bool MissionDone() { return CAchievementManager::GetInstance()->IsStageMissionDone(0, 1); }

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

    //! Puts the hero at a place (its height taken from the ground there) facing a point.
    void PlaceHero(float x, float z, const irr::core::vector3df& facing)
    {
        CActor_Hero* hero = Hero();
        float y = hero->m_vPos.Y;
        m_game->GetAIManager()->GetBackGround()->GetHeight(x, z, 65535.0f, &y, nullptr, nullptr, nullptr, 0, nullptr);
        hero->m_vPos = hero->m_vPrevPos = irr::core::vector3df(x, y, z);
        FaceHero(facing);
    }
    void FaceHero(const irr::core::vector3df& at)
    {
        CActor_Hero* hero = Hero();
        const int angle = CVectorHelper::DegreeFromCoordinate(at.X - hero->m_vPos.X, at.Z - hero->m_vPos.Z);
        hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing = angle;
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
            frame();
        }
        return false;
    }
};

} // namespace

TEST_F(CAchievementManagerMissionPlayTest, StageOneMissionIsSetWhenItsLastEnemyIsBeatenAndNotBefore)
{
    // Stage 1 makes thirteen enemies (the villagers 1 to 6, the boss 7, the plant 8, the skull chain 9, the broom
    // and chain witches 10 and 11, the pumpkins 12 and 13), and its start script has the spawner send a wave of
    // three melee villagers and two throwers: 18 in all. Beating 17 of them (all but the farmer and the boss, then
    // the farmer) leaves the mission clear; the boss's ending, which counts the 18th, sets it.
    // The enemies play their clips to their ends (death clips, bursts) only with their models loaded.
    useNullDriver();
    enterStage(1, 0);
    tapAt(240, 180);
    CGamePlay* session = play();
    ASSERT_NE(Hero(), nullptr);
    CGameObjectManager* objects = m_game->GetAIManager()->GetGameObjectManager();
    for (int i = 0; i < 20 && session->m_aStartCounters[0] < 18; ++i)
        frame();
    ASSERT_EQ(session->m_aStartCounters[0], 18);
    ASSERT_EQ(session->m_aStartCounters[1], 0);
    EXPECT_FALSE(MissionDone());
    EXPECT_EQ(m_game->GetSettingByte(232 + 1), 0);

    CActor_Enemy* farmer = nullptr;
    CActor_Enemy* boss = nullptr;
    std::vector<CActor_Enemy*> others;
    for (CActor_Enemy* e : Enemies())
    {
        if (e->m_nType == 52)
            farmer = e;
        else if (e->m_nType == 38)
            boss = e;
        else
            others.push_back(e);
    }
    ASSERT_NE(farmer, nullptr);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(others.size(), 16u);

    // Sixteen beaten by the punch: the witches flung away, the pumpkins burst, the villagers blink out.
    ASSERT_TRUE(BeatOutright(others));
    EXPECT_EQ(session->m_aStartCounters[1], 16);
    EXPECT_FALSE(MissionDone());

    // The farmer only the roar drives off: the hero 300 from it and facing it roars.
    PlaceHero(farmer->m_vPos.X + 300.0f, farmer->m_vPos.Z, farmer->m_vPos);
    frame();
    FaceHero(farmer->m_vPos);
    ASSERT_LT(farmer->m_fHeroDistance, 500.0f);
    ASSERT_TRUE(farmer->IsCanbeScare());
    Actors()->CheckRoarByHero();
    for (int f = 0; f < 600 && farmer->IsActivate(); ++f)
        frame();
    ASSERT_FALSE(farmer->IsActivate());
    EXPECT_EQ(session->m_aStartCounters[1], 17);
    EXPECT_FALSE(MissionDone()) << "set with the boss still standing";
    EXPECT_EQ(m_game->GetSettingByte(232 + 1), 0);

    // The boss: the hero walks into its arena, which wakes it; its hit points worn down to none (the fight by its
    // damage sum is its own tests'), he punches it whenever it is not rushing until a punch raises its destroyed
    // event; its ending puts it down on the next frame.
    for (float z = -300.0f; z >= -1100.0f; z -= 100.0f)
    {
        PlaceHero(0.0f, z, irr::core::vector3df(0.0f, 0.0f, -1800.0f));
        frame();
    }
    ASSERT_TRUE(boss->IsActivate());
    boss->m_pProperty[0] = 0;
    CGameObject_Trigger* arena = objects->m_pTriggers->GetTriggerFromID(content::CDemoEnemyStages::BOSS_ARENA_TRIGGER);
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
        frame();
    }
    ASSERT_EQ(arena->m_Record.Disabled, 1) << "the boss never took its last punch";
    EXPECT_NE(boss->m_eEnemyState, ENEMY_STATE_DIE);
    EXPECT_FALSE(MissionDone());
    frame();
    EXPECT_EQ(boss->m_eEnemyState, ENEMY_STATE_DIE);
    EXPECT_EQ(session->m_aStartCounters[1], 18);
    EXPECT_TRUE(MissionDone());
    EXPECT_EQ(m_game->GetSettingByte(232 + 1), 1);
    // Seventeen defeated in the stage's results; the farmer, driven off, is not among them.
    EXPECT_EQ(m_game->GetStageResult(1)[2], 17);
}
