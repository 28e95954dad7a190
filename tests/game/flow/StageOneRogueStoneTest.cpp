// Stage 1's skeleton rogue leaps back unhurt from every blow of the hero; a stone he picks up and throws beats it.
// Played through the touch keys only: the hero walks from where the stage starts him to the stones south of the
// crypt, takes one up, throws it at the rogue, and the rogue leaves play, counted. The rest of the stage is beaten
// first as set-up; with every other enemy beaten, the rogue's defeat is the one that completes the stage's
// every-enemy mission.
#include "tests/game/flow/CStoneThrowBot.h"
#include "tests/game/flow/StageOnePlayFixture.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/bosses/CActor_Weapon.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_SkeletonRogue.h"
#include "game/enemies/CEnemy_StrongBoss.h"
#include "game/flow/CAchievementManager.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager_ActorsGroup.h"
#include "tools/content/CDemoEnemyStages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Stages = content::CDemoEnemyStages;

//! Frames (31 ms) the played part is given: the walk, a throw or a few, and the rogue's fall and blinking out (some
//! 210 frames of their own); it takes about 470.
constexpr int kRogueStoneFrames = 1500;

class StageOneRogueStoneTest : public StageOnePlayFixture
{
protected:
    //! An enemy the set-up beats: counted and in play, neither the rogue nor the boss, in the stage's group or
    //! outside it as asked (null: none of those).
    CActor_Enemy* ToBeat(CActorBase* a, const CActorBase* rogue, bool group)
    {
        auto* e = dynamic_cast<CActor_Enemy*>(a);
        if (!e || e == rogue || !e->IsActivate() || e->m_nType == 38 || CActor_Enemy::NeverFinishes(e->m_nType))
            return nullptr;
        CGameObjectManager* objects = m_game->GetAIManager()->GetGameObjectManager();
        const CGameObject_ActorsGroup* stageGroup = objects->m_pActorsGroups->GetActorsGroupFromID(0);
        bool member = false;
        for (int m = 0; m < stageGroup->m_Record.MemberCount; ++m)
            member = member || objects->GetActorObject(stageGroup->m_Record.Members[m])->m_pActor == e;
        return member == group ? e : nullptr;
    }
    //! Beats those enemies: each takes the blow that beats it (the farmer the roar) in turn, then all fall and
    //! blink out together; one that has not taken its blow by then (one made meanwhile) is beaten on its own.
    bool BeatAllOf(const CActorBase* rogue, bool group)
    {
        for (int i = 0; i < Actors()->m_nActorCount; ++i)
            if (CActor_Enemy* e = ToBeat(Actors()->m_ppActors[i], rogue, group))
                if (!(e->m_nType == 52 ? DriveOffBeside(e) : BeatBeside(e, false)))
                    return false;
        for (int f = 0; f < 2000; ++f)
        {
            CActor_Enemy* left = nullptr;
            for (int i = 0; !left && i < Actors()->m_nActorCount; ++i)
                left = ToBeat(Actors()->m_ppActors[i], rogue, group);
            if (!left)
                return true;
            if (left->IsLiving() && left->IsAttackAble(ATTACKTER_TYPE_COMBAT))
            {
                if (!BeatBeside(left))
                    return false;
            }
            else
                SafeFrame();
        }
        return false;
    }

    //! The set-up, not played (how each kind is beaten is other tests' matter): every counted enemy in play but the
    //! rogue is beaten with the hero put beside it, the farmer driven off by the roar, the group's members last (they
    //! wait in the boss's arena, and the boss wakes at their defeat to rush at the hero wherever he stands); then the
    //! boss, its hit points worn to none, takes a punch whenever it is not rushing. Its ending reports the stage
    //! beaten (in play the stage would end there); the report is closed so that play runs on, and the hero is put
    //! back where the stage starts him. False when an enemy did not leave play or the report did not come.
    bool BeatAllButTheRogue(const CActorBase* rogue)
    {
        if (!BeatAllOf(rogue, false) || !BeatAllOf(rogue, true))
            return false;
        // The hero walks into its arena, as the boss's own tests have him do.
        WalkHero(0.0f, -300.0f, -1100.0f);
        for (int f = 0; f < 2000 && play()->GetGameMenu() != GAMEMENU_REPORT_RESULT; ++f)
        {
            for (int i = 0; i < Actors()->m_nActorCount; ++i)
            {
                auto* boss = dynamic_cast<CActor_Enemy*>(Actors()->m_ppActors[i]);
                if (!boss || boss->m_nType != 38 || !boss->IsActivate() ||
                    CEnemy_StrongBoss::IsRushing(boss->m_eEnemyState) || !boss->IsAttackAble(ATTACKTER_TYPE_COMBAT))
                    continue;
                boss->m_pProperty[0] = 0;
                ATTACK_PARAM punch;
                punch.Type = ATTACK_TYPE_HERO_PUNCH;
                punch.Damage = 10;
                punch.Attacker = Hero();
                boss->BeAttacked(&punch);
            }
            SafeFrame();
        }
        if (play()->GetGameMenu() != GAMEMENU_REPORT_RESULT)
            return false;
        play()->m_bReportPending = false;
        play()->EnterGameMenu(-1, 0);
        play()->Resume();
        const _ExportDefine_Actor& start = m_game->GetAIManager()->GetGameObjectManager()->GetActorObject(0)->m_Record;
        PlaceHero(static_cast<float>(start.Pos[0]), static_cast<float>(start.Pos[2]),
                  irr::core::vector3df(static_cast<float>(start.LookAt[0]), 0.0f, static_cast<float>(start.LookAt[2])));
        Hero()->m_pStandActor = nullptr;
        Hero()->m_nInvincible = 0;
        frame();
        return true;
    }
};

} // namespace

TEST_F(StageOneRogueStoneTest, AThrownStoneBeatsTheRogueAndItsDefeatCompletesTheEveryEnemyMission)
{
    CGamePlay* session = playStageOne();
    ASSERT_FALSE(session->IsLoading());
    CGameObjectManager* objects = m_game->GetAIManager()->GetGameObjectManager();
    auto* rogue = dynamic_cast<CEnemy_SkeletonRogue*>(objects->GetActorObject(Stages::ROGUE)->m_pActor);
    ASSERT_NE(rogue, nullptr);
    std::vector<CActor_Weapon*> stones;
    for (int k = 0; k < Stages::THROWING_STONE_COUNT; ++k)
    {
        auto* stone = dynamic_cast<CActor_Weapon*>(objects->GetActorObject(Stages::FIRST_THROWING_STONE + k)->m_pActor);
        ASSERT_NE(stone, nullptr) << k;
        EXPECT_TRUE(stone->IsWeaponActor()) << k;
        stones.push_back(stone);
    }

    ASSERT_TRUE(BeatAllButTheRogue(rogue)) << "the stage was not reported beaten";
    const int created = session->m_aStartCounters[0];
    ASSERT_EQ(session->m_aStartCounters[1], created - 1) << "only the rogue is left";
    ASSERT_TRUE(rogue->IsActivate());
    EXPECT_FALSE(MissionDone()) << "set with the rogue standing";
    const int defeated = m_game->GetStageResult(1)[2];

    // From the start east past the wave's band and the yard (x 2300), south to the arena's row (z -1300), west along it
    // past the boss's arena and the field of holes, then north to the stones south of the crypt: no trigger lies on
    // the way, so nothing comes into play.
    const std::vector<irr::core::vector3df> route = {
        {1100.0f, 0.0f, 900.0f},   {2300.0f, 0.0f, 900.0f},   {2300.0f, 0.0f, -1100.0f}, {2300.0f, 0.0f, -1300.0f},
        {1900.0f, 0.0f, -1300.0f}, {1100.0f, 0.0f, -1300.0f}, {-1300.0f, 0.0f, -1300.0f},
    };
    CStoneThrowBot bot(m_game.get(), route, rogue);
    int f = 0;
    int hitAt = -1;
    bool stoneNear = false;
    for (; f < kRogueStoneFrames && rogue->IsActivate(); ++f)
    {
        bot.Drive();
        frame();
        if (hitAt < 0 && rogue->GetState() == CEnemy_SkeletonRogue::STATE_COLLAPSE)
        {
            // What felled it: a stone the hero threw, in flight or sliding after its landing, by it (a stone's hit
            // reaches 400 every way, the rogue's body 200 to either side).
            hitAt = f;
            for (const CActor_Weapon* s : stones)
                stoneNear = stoneNear || ((s->GetState() == CActor_Weapon::ACTOR_WEAPON_THROWN ||
                                           s->GetState() == CActor_Weapon::ACTOR_WEAPON_SLIDING) &&
                                          s->m_vPos.getDistanceFrom(rogue->m_vPos) < 1000.0f);
        }
        ASSERT_EQ(session->m_aStartCounters[0], created) << "an enemy came into play on the way";
        if (rogue->IsActivate())
            ASSERT_FALSE(MissionDone()) << "set before the rogue was beaten, frame " << f;
    }
    SCOPED_TRACE("after " + std::to_string(f) + " frames: " + bot.Report());
    ASSERT_FALSE(rogue->IsActivate()) << "the rogue is still in play";
    ASSERT_GE(hitAt, 0) << "the rogue never fell";
    EXPECT_TRUE(stoneNear) << "no thrown stone by the rogue when it fell";
    EXPECT_GE(bot.Pickups(), 1);
    EXPECT_GE(bot.Throws(), 1);
    // Its defeat, the last of the stage's: counted, and the mission set with it.
    EXPECT_EQ(session->m_aStartCounters[1], created);
    EXPECT_TRUE(MissionDone());
    EXPECT_EQ(m_game->GetSettingByte(232 + 1), 1);
    EXPECT_EQ(m_game->GetStageResult(1)[2], defeated + 1);
}
