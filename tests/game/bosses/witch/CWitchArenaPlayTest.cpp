// The flying witch's arena (stage 22) as the game plays it, from the shared demo bundle on the null driver: the hero
// stands unhurt while she flies in; her box stays within his jump attack's sweep (measured on him, touch keys for the
// jump and the attack) along a whole round of her loop; and jump attacks as she passes beat her, whose defeat ends
// the stage into the final boss's with the report.
#include "tests/game/flow/LevelStagePlayFixture.h"
#include "tests/game/hero/HeroStage.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/bosses/CBoss_WitchFly.h"
#include "game/flow/CGame.h"
#include "game/input/CTouchPad.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "tools/content/CDemoWitchBoss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace witch_arena_play
{

using irr::core::vector3df;
using Arena = content::CDemoWitchBoss;

//! What a jump attack's box swept, above the ground the hero jumped from: its lowest bottom and its highest top.
struct SSweep
{
    float Low = 1e9f;
    float High = -1e9f;
};

class CWitchArenaPlay : public LevelStagePlayFixture
{
protected:
    CBoss_WitchFly* witch()
    {
        CGameObject_Actor* placed = m_game->GetAIManager()->GetGameObjectManager()->GetActorObject(Arena::WITCH_ID);
        return placed ? dynamic_cast<CBoss_WitchFly*>(placed->m_pActor) : nullptr;
    }

    //! One frame with a touch key pressed, let go after it.
    void press(int key)
    {
        m_game->GetTouchPad()->Touch(key);
        frame();
        m_game->GetTouchPad()->UnTouch(key);
    }

    //! The hero jumps (a tap), asks for the attack as his rise ends and plays it out until he waits again; before
    //! every frame `steer` may move him. What his attack box swept over the ground he stood on.
    SSweep jumpAttack(const std::function<void()>& steer = [] {})
    {
        SSweep sweep;
        const float ground = m_pHero->m_vPos.Y;
        steer();
        press(hero_test::KEY_JUMP);
        for (int f = 0; f < 40 && m_pHero->m_nState == HERO_STATE_JUMP && m_pHero->m_nSubState == 0; ++f)
        {
            steer();
            frame();
        }
        steer();
        press(hero_test::KEY_ATTACK);
        for (int f = 0; f < 200 && m_pHero->m_nState != HERO_STATE_WAIT; ++f)
        {
            if (m_pHero->m_nState == HERO_STATE_HIPATTACK || m_pHero->m_nState == HERO_STATE_SPIN)
                if (const irr::core::aabbox3df* box = m_pHero->GetAttackBox())
                {
                    sweep.Low = std::min(sweep.Low, box->MinEdge.Y - ground);
                    sweep.High = std::max(sweep.High, box->MaxEdge.Y - ground);
                }
            steer();
            m_pHero->m_nHP = m_nWholeHP;
            frame();
        }
        return sweep;
    }
};

TEST_F(CWitchArenaPlay, SheFliesInWithoutHurtingTheHeroPatrolsWithinHisJumpAttackAndJumpAttacksBeatHer)
{
    startOn(Arena::STAGE);
    ASSERT_FALSE(HasFatalFailure());
    CBoss_WitchFly* boss = witch();
    ASSERT_NE(boss, nullptr);
    const vector3df start = m_pHero->m_vPos;
    const float ground = start.Y;

    // A fair start: nothing hurts the hero standing where he starts while she flies in to her loop.
    for (int f = 0; f < 400 && boss->GetState() != CBoss_WitchFly::STATE_PATROL; ++f)
        frame();
    ASSERT_EQ(boss->GetState(), CBoss_WitchFly::STATE_PATROL);
    EXPECT_EQ(m_pHero->m_nHP, m_nWholeHP);

    // His jump attack where he stands.
    ASSERT_EQ(m_pHero->m_nState, HERO_STATE_WAIT);
    const SSweep reach = jumpAttack();
    ASSERT_LT(reach.Low, reach.High) << "the jump attack has a box";

    // A whole round of her loop from her first corner on: every frame her box's bottom over the ground is within
    // the attack's top, and its top above the attack's bottom, whatever her sway.
    const vector3df first(static_cast<float>(Arena::WITCH_CHAIN[0][0]), static_cast<float>(Arena::WITCH_CHAIN[0][1]),
                          static_cast<float>(Arena::WITCH_CHAIN[0][2]));
    int corners = 0;
    float highestBottom = -1e9f;
    float lowestTop = 1e9f;
    const auto roundDone = [&]
    {
        const irr::core::aabbox3df* box = boss->GetBeAttackBox();
        highestBottom = std::max(highestBottom, box->MinEdge.Y - ground);
        lowestTop = std::min(lowestTop, box->MaxEdge.Y - ground);
        const int state = boss->GetState();
        EXPECT_TRUE(state == CBoss_WitchFly::STATE_PATROL || state == CBoss_WitchFly::STATE_CAST);
        if (boss->m_pTrace->m_vPos == first && boss->m_pTrace->m_nLegTime == 0)
            ++corners;
        return corners == 2;
    };
    // Back at the first corner, then round to it again.
    ASSERT_TRUE(holdHeroAt(start.X, start.Z, 2000, roundDone));
    EXPECT_LE(highestBottom, reach.High);
    EXPECT_GE(lowestTop, reach.Low);
    std::printf("jump attack over the ground %.1f to %.1f; her box's bottom at most %.1f, its top at least %.1f\n",
                reach.Low, reach.High, highestBottom, lowestTop);

    // Jump attacks under her as she passes (he steers to her in the air) take her hit points to none.
    const int booked = m_game->GetStageResult(Arena::STAGE)[2];
    const int hp = boss->PROPERTY_GET(0);
    int attacks = 0;
    for (; attacks < 30 && boss->GetState() != CBoss_WitchFly::STATE_FLUNG &&
           boss->GetState() != CBoss_WitchFly::STATE_GONE;
         ++attacks)
    {
        // Her flinch refuses blows: he waits it out.
        for (int f = 0; f < 100 && !boss->IsAttackAble(ATTACKTER_TYPE_COMBAT); ++f)
            frame();
        jumpAttack(
            [&]
            {
                m_pHero->m_vPos.X = boss->m_vPos.X;
                m_pHero->m_vPos.Z = boss->m_vPos.Z;
            });
    }
    EXPECT_LT(attacks, 30);
    EXPECT_GT(hp, 0);
    EXPECT_EQ(boss->PROPERTY_GET(0), 0);
    for (int f = 0; f < 2000 && boss->GetState() != CBoss_WitchFly::STATE_GONE; ++f)
        frame();
    ASSERT_EQ(boss->GetState(), CBoss_WitchFly::STATE_GONE);
    EXPECT_EQ(m_game->GetStageResult(Arena::STAGE)[2], booked + 1);
    // Her defeat's script ends the stage into the final boss's: the report first.
    for (int f = 0; f < 200 && play()->GetGameMenu() != GAMEMENU_REPORT_RESULT; ++f)
        frame();
    EXPECT_EQ(play()->GetGameMenu(), GAMEMENU_REPORT_RESULT);
    EXPECT_EQ(m_game->GetAIManager()->GetGameObjectManager()->GetApplication()->m_nLevelEndStage, Arena::NEXT_STAGE);
}

} // namespace witch_arena_play
