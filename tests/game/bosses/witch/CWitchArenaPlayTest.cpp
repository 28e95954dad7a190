// The flying witch's arena (stage 22) as the game plays it, from the shared demo bundle on the null driver: the hero
// stands unhurt while she flies in; over rounds of her loop she never sinks into the ground and swoops low enough for
// his jump attack (measured on him, touch keys for the jump and the attack) again and again; and jump attacks as she
// swoops low beat her, whose defeat ends the stage into the final boss's with the report.
#include "tests/game/flow/LevelStagePlayFixture.h"
#include "tests/game/hero/HeroStage.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/bosses/CBoss_WitchFly.h"
#include "game/flow/CGame.h"
#include "game/input/CTouchPad.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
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

//! Her rounds as the hero watches from where he starts: how often her box came within his jump attack's top (over
//! his ground) and how low she went (over the ground under her).
struct SLowPasses
{
    int Frames = 0;
    int InReach = 0;
    //! Separate runs of frames in reach, and the rounds without a frame in reach.
    int Stretches = 0;
    int RoundsWithout = 0;
    //! The most frames in a row out of reach.
    int LongestWait = 0;
    float LowestPlace = 1e9f;
    float LowestModel = 1e9f;
};

class CWitchArenaPlay : public LevelStagePlayFixture
{
protected:
    //! Rounds watched (the first after her arrival included) and what they must show. Her sway is slow (a leg of it
    //! takes some 9 s, half a round) and random, and decides her height; her patrol runs under the ground, so that
    //! she is in reach unless the sway lifts her well up. Measured over these four with two random sequences (the
    //! draws before her stage's load differ): 1138 and 1655 of 2156 frames in reach, in 7 and 6 stretches, every
    //! round with some, the longest wait 365 and 250 frames. The bounds leave room round that for other sequences:
    //! she comes low often and soon enough, yet flies out of reach for part of the time rather than hugging the
    //! ground.
    static constexpr int ROUNDS = 4;
    static constexpr int MIN_STRETCHES = 4;
    static constexpr int MIN_REACH_PERCENT = 40;
    static constexpr int MAX_REACH_PERCENT = 90;
    static constexpr int MAX_WAIT_FRAMES = 500;
    //! How far within his reach she is when he jumps: his rise takes some frames, during which she may climb.
    static constexpr float LOW_MARGIN = 100.0f;

    CBoss_WitchFly* witch()
    {
        CGameObject_Actor* placed = m_game->GetAIManager()->GetGameObjectManager()->GetActorObject(Arena::WITCH_ID);
        return placed ? dynamic_cast<CBoss_WitchFly*>(placed->m_pActor) : nullptr;
    }

    //! Whether her box's bottom is within a jump attack's top (over the ground).
    bool inReach(float ground, const SSweep& reach, float margin = 0.0f)
    {
        return witch()->GetBeAttackBox()->MinEdge.Y - ground <= reach.High - margin;
    }

    //! Her patrol watched with the hero held where he stands, from her next pass by her first corner for some
    //! rounds; she stays on patrol throughout.
    SLowPasses watchRounds(const vector3df& first, float ground, const SSweep& reach, int rounds)
    {
        SLowPasses passes;
        CBoss_WitchFly* boss = witch();
        const vector3df at = m_pHero->m_vPos;
        int corners = 0;
        int wait = 0;
        int roundInReach = 0;
        float under = ground;
        bool was = false;
        const auto roundDone = [&]
        {
            const int state = boss->GetState();
            EXPECT_TRUE(state == CBoss_WitchFly::STATE_PATROL || state == CBoss_WitchFly::STATE_CAST);
            if (boss->m_pTrace->m_vPos == first && boss->m_pTrace->m_nLegTime == 0)
            {
                if (corners > 0 && roundInReach == 0)
                    ++passes.RoundsWithout;
                roundInReach = 0;
                ++corners;
            }
            if (corners == 0)
                return false;
            // Past the level ground round her loop the land lies lower: her height is taken over the ground
            // under her.
            // (where none lies under her, the last she passed).
            m_game->GetAIManager()->GetBackGround()->GetHeight(boss->m_vPos.X, boss->m_vPos.Z, 5000.0f, &under,
                                                               nullptr, nullptr, nullptr, 0, nullptr);
            passes.LowestPlace = std::min(passes.LowestPlace, boss->m_vPos.Y - under);
            if (boss->m_pSceneNode)
                passes.LowestModel =
                    std::min(passes.LowestModel, boss->m_pSceneNode->getTransformedBoundingBox().MinEdge.Y - under);
            const bool reached = inReach(ground, reach);
            ++passes.Frames;
            passes.InReach += reached ? 1 : 0;
            roundInReach += reached ? 1 : 0;
            passes.Stretches += reached && !was ? 1 : 0;
            wait = reached ? 0 : wait + 1;
            passes.LongestWait = std::max(passes.LongestWait, wait);
            was = reached;
            return corners == rounds + 1;
        };
        EXPECT_TRUE(holdHeroAt(at.X, at.Z, 600 * (rounds + 1), roundDone));
        return passes;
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

TEST_F(CWitchArenaPlay, SheFliesInWithoutHurtingTheHeroSwoopsWithinHisJumpAttackAboveTheGroundAndJumpAttacksBeatHer)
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

    // Rounds of her loop from her first corner on: her model (its lowest point, feet swinging included) never goes
    // under the ground, and her box's bottom dips within the attack's top in separate stretches as she sways.
    const vector3df first(static_cast<float>(Arena::WITCH_CHAIN[0][0]), static_cast<float>(Arena::WITCH_CHAIN[0][1]),
                          static_cast<float>(Arena::WITCH_CHAIN[0][2]));
    // Her model is what the player sees under the ground or not.
    ASSERT_NE(boss->m_pSceneNode, nullptr);
    const SLowPasses passes = watchRounds(first, ground, reach, ROUNDS);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("jump attack over the ground %.1f to %.1f; %d rounds of %d frames: in reach %d, %d stretches (rounds "
                "with none: %d), longest wait %d frames; her place at least %.1f, her model at least %.1f over the "
                "ground\n",
                reach.Low, reach.High, ROUNDS, passes.Frames / ROUNDS, passes.InReach, passes.Stretches,
                passes.RoundsWithout, passes.LongestWait, passes.LowestPlace, passes.LowestModel);
    EXPECT_GE(passes.LowestModel, 0.0f);
    EXPECT_GE(passes.LowestPlace, 0.0f);
    EXPECT_GE(passes.Stretches, MIN_STRETCHES);
    EXPECT_GE(passes.InReach * 100, passes.Frames * MIN_REACH_PERCENT);
    EXPECT_LE(passes.InReach * 100, passes.Frames * MAX_REACH_PERCENT);
    EXPECT_LE(passes.LongestWait, MAX_WAIT_FRAMES);

    // Jump attacks under her as she swoops low (he steers to her in the air) take her hit points to none.
    const int booked = m_game->GetStageResult(Arena::STAGE)[2];
    const int hp = boss->PROPERTY_GET(0);
    int attacks = 0;
    for (; attacks < 30 && boss->GetState() != CBoss_WitchFly::STATE_FLUNG &&
           boss->GetState() != CBoss_WitchFly::STATE_GONE;
         ++attacks)
    {
        // He waits for her to swoop low (well within his reach, so that she stays there through his rise) and for
        // her flinch, which refuses blows, to end.
        for (int f = 0;
             f < MAX_WAIT_FRAMES && (!inReach(ground, reach, LOW_MARGIN) || !boss->IsAttackAble(ATTACKTER_TYPE_COMBAT));
             ++f)
            frame();
        ASSERT_TRUE(inReach(ground, reach, LOW_MARGIN));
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
