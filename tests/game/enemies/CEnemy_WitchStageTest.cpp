// The plain witch on a stage with the real hero, at 30 ms (mode 1) and 60 ms (mode 0): she turns to the hero behind
// her, casts a fan of three lights once her delay has run, the lights leaving in the first update whose frame has her
// hand box; sent down by a spawner she comes down 100 an update and lands; beaten, she blinks out uncounted.
#include "tests/game/enemies/WitchOnHeroStage.h"

#include "game/enemies/CEnemy_Witch.h"
#include "game/enemies/ai/CEnemyAI_Range.h"
#include "game/flow/CAchievementManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
//! The cast clip starts at 3500 ms (frame 105, no box); frame 106 (3517 ms on) has her hand box.
constexpr int WITCH_STAGE_CAST_START = 3500;

//! Without a model: a timeline the test moves with her clip time, the cast (clip 1) ending after 1000 ms.
using SWitchStageProbe = witch_stage::SWitchProbe<CEnemy_Witch>;
using CWitchStageLight = witch_stage::CCastCatcher;

//! The hero's stage with a witch placed through a level record, 1200 from the hero at the origin.
struct SWitchOnHeroStage : witch_stage::SPlacedWitch<SWitchStageProbe>
{
    //! lookZ: where she faces along z from her place (+ towards the hero). Her properties: hit points, no awards,
    //! awake at once, range 5000, delay 10 (150 ms).
    SWitchOnHeroStage(int mode, int hp, int lookZ)
        : SPlacedWitch(mode, new SWitchStageProbe(1, WITCH_STAGE_CAST_START), 66, {0, 0, -1200},
                       {0, 0, static_cast<float>(-1200 + lookZ)}, {hp, 0, 0, 0, 0, 0, 5000, 10},
                       CEnemyAI_Range::SPAWN_LIGHT)
    {
    }

    //! One frame, after which the timeline shows her clip time, as her animator would.
    void Step()
    {
        SPlacedWitch::Step();
        Witch->m_Clock.CurrentTime = WITCH_STAGE_CAST_START + Witch->m_nAnimTime;
    }
};
} // namespace

TEST(CEnemyWitchStageTest, TurnsToTheHeroAndCastsAFanAfterHerDelay)
{
    struct SCase
    {
        int mode;
        // Worked out by hand: frame 1 wakes her (wait) and frame 2 sees the hero half a turn round (turn); the turn
        // takes 0x800 an update, 16 updates; the throw clock runs through all of them, so the first wait after it
        // casts at once. The cast's second update reaches frame 106 and lets the fan go.
        int turnEnd, castFrame, lightFrame;
    };
    for (const SCase& c : {SCase{1, 18, 19, 21}, SCase{0, 18, 19, 21}})
    {
        SCOPED_TRACE(c.mode);
        SWitchOnHeroStage s(c.mode, 5, -1000); // facing away from the hero
        std::vector<int> states(1, s.Witch->m_eEnemyState);
        std::vector<int> angles(1, s.Witch->m_nAngleY);
        for (int f = 1; f <= c.lightFrame; ++f)
        {
            s.Step();
            states.push_back(s.Witch->m_eEnemyState);
            angles.push_back(s.Witch->m_nAngleY);
        }
        EXPECT_EQ(states[1], ENEMY_STATE_WAIT);
        EXPECT_EQ(states[2], ENEMY_STATE_TURN);
        EXPECT_NE(angles[3], angles[2]); // she moves: each turning update turns her
        EXPECT_EQ(states[static_cast<size_t>(c.turnEnd)], ENEMY_STATE_WAIT);
        EXPECT_EQ(angles[static_cast<size_t>(c.turnEnd)], s.Witch->m_nTargetAngle);
        EXPECT_EQ(states[static_cast<size_t>(c.castFrame)], ENEMY_STATE_ATTACK);
        EXPECT_EQ(s.Witch->m_nCurAnim, 1);
        // One fan of three from her hand box: the middle light at the hero, the others 10 degrees either side.
        ASSERT_EQ(CWitchStageLight::s_Casts.size(), 3u);
        const irr::core::vector3df hero = s.Stage.hero->m_vPos;
        const irr::core::vector3df from = CWitchStageLight::s_Casts[1].From;
        const irr::core::vector3df toHero = hero - s.Witch->m_vPos;
        for (const auto& cast : CWitchStageLight::s_Casts)
        {
            EXPECT_EQ(cast.Frame, c.lightFrame);
            EXPECT_EQ(cast.From, from);
            EXPECT_NEAR((cast.To - from).getLength(), toHero.getLength(), 0.5f);
        }
        EXPECT_NEAR(CWitchStageLight::s_Casts[1].To.X, from.X + toHero.X, 0.5f);
        EXPECT_NEAR(CWitchStageLight::s_Casts[1].To.Z, from.Z + toHero.Z, 0.5f);
        const float side = std::abs(CWitchStageLight::s_Casts[0].To.X - from.X);
        EXPECT_NEAR(side, toHero.getLength() * std::sin(2.0f * 0.174533f), 1.0f);
        EXPECT_NEAR(CWitchStageLight::s_Casts[0].To.X - from.X, -(CWitchStageLight::s_Casts[2].To.X - from.X), 1.0f);
        // The rest of the cast lets nothing more go; then she waits for her delay again.
        for (int i = 0; i < 1000 / s.Stage.FrameMs() + 1; ++i)
            s.Step();
        EXPECT_EQ(CWitchStageLight::s_Casts.size(), 3u);
        EXPECT_EQ(s.Witch->m_eEnemyState, ENEMY_STATE_WAIT);
        // She throws from where she was placed: the ranged witch does not walk.
        EXPECT_EQ(s.Witch->m_vPos, irr::core::vector3df(0, 0, -1200));
    }
}

TEST(CEnemyWitchStageTest, SentDownSheComesDownAHundredAnUpdateAndLands)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SWitchOnHeroStage s(mode, 5, 1000);
        s.Step(); // awake
        // As a spawner sends her: from 3000 above where she stands.
        s.Witch->SetEnemyState(ENEMY_STATE_DROP_IN, 3000);
        EXPECT_FLOAT_EQ(s.Witch->m_vPos.Y, 3000.0f);
        std::vector<float> heights;
        while (s.Witch->m_eEnemyState == ENEMY_STATE_DROP_IN && heights.size() < 100)
        {
            s.Step();
            heights.push_back(s.Witch->m_vPos.Y);
        }
        // 2900 down to 0 in 30 updates, whatever the frame time, then landed on the 31st.
        ASSERT_EQ(heights.size(), 31u);
        for (size_t i = 0; i < 30; ++i)
            EXPECT_FLOAT_EQ(heights[i], 2900.0f - 100.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(heights.back(), 0.0f);
        EXPECT_EQ(s.Witch->m_eEnemyState, ENEMY_STATE_LANDED);
        EXPECT_EQ(s.Witch->m_nCurAnim, 9);
        for (int i = 0; i < 4 && s.Witch->m_eEnemyState == ENEMY_STATE_LANDED; ++i)
            s.Step();
        EXPECT_EQ(s.Witch->m_eEnemyState, ENEMY_STATE_WAIT);
    }
}

TEST(CEnemyWitchStageTest, BeatenSheBlinksOutUncounted)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SWitchOnHeroStage s(mode, 5, 1000);
        s.Step();
        const int before = CAchievementManager::GetInstance()->GetCount(0);
        ATTACK_PARAM hit;
        hit.Damage = 100;
        hit.Attacker = s.Stage.hero;
        EXPECT_EQ(s.Witch->BeAttacked(&hit), 0);
        EXPECT_EQ(s.Witch->m_eEnemyState, ENEMY_STATE_DIE);
        for (int i = 0; i < 600 && s.Witch->IsActivate(); ++i)
            s.Step();
        // Out of play at the blink's end (the blink shows and hides her model; this stage has none).
        EXPECT_FALSE(s.Witch->IsActivate());
        EXPECT_EQ(s.Witch->m_eEnemyState, ENEMY_STATE_DISAPPEAR);
        // Her defeat is not counted.
        EXPECT_EQ(CAchievementManager::GetInstance()->GetCount(0), before);
    }
}
