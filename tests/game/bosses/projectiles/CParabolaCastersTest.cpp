// The fire brand, the apple and the fireball cast through the real CActor_Enemy::CreateCaster on the content-built
// test stage: without a block from the enemy at the hero with spread (10, 10, 10), with a block from its nine
// floats; a block holding a number that is not finite throws nothing (one log line), the made actor left idle for the
// actor table to delete.
#include "tests/game/bosses/projectiles/ParabolaStage.h"

#include "game/bosses/projectiles/CActor_WeaponFireBrand.h"
#include "game/bosses/projectiles/IActor_WeaponApple.h"
#include "game/bosses/projectiles/IActor_WeaponFireBall.h"
#include "game/enemies/CActor_Enemy.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{

using irr::core::vector3df;
using parabola_stage::CLogLines;
using parabola_stage::CParabolaStage;
using Parabola = IActor_WeaponParabola;
namespace tables = parabola_tables;

//! An enemy of no kind of its own at a place on the stage, the hero its target.
struct SCastersEnemy
{
    explicit SCastersEnemy(CParabolaStage& s, const vector3df& at)
    {
        Enemy.m_pAIManager = &s.m_AI;
        Enemy.m_pBackGround = s.m_AI.GetBackGround();
        Enemy.m_vPos = at;
        Enemy.m_pTarget = s.hero;
    }
    CActor_Enemy Enemy;
};

} // namespace

TEST(CParabolaCastersTest, TheEnemyCastsTheArcKindsFromItselfOrFromABlock)
{
    struct SCase
    {
        const char* What;
        int SpawnId;
        bool Block;
        int State;
    };
    const SCase cases[] = {
        {"fire brand", tables::SPAWN_FIRE_BRAND, false, Parabola::STATE_FLYING},
        {"fire brand, block", tables::SPAWN_FIRE_BRAND, true, Parabola::STATE_FLYING},
        {"apple", tables::SPAWN_APPLE, false, Parabola::STATE_FLYING},
        {"apple, block", tables::SPAWN_APPLE, true, Parabola::STATE_FLYING},
        {"fireball", tables::SPAWN_FIRE_BALL, false, IActor_WeaponFireBall::STATE_FLAME_1},
        {"fireball, block", tables::SPAWN_FIRE_BALL, true, IActor_WeaponFireBall::STATE_FLAME_1},
    };
    const vector3df enemyAt(-1000, 0, 200);
    // The block: start, target, spread.
    float block[9] = {-800, 150, -300, 400, 0, 600, 25, 5, 25};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        CParabolaStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        SCastersEnemy caster(s, enemyAt);
        auto* made = dynamic_cast<Parabola*>(caster.Enemy.CreateCaster(c.SpawnId, c.Block ? block : nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->m_nType, c.SpawnId);
        EXPECT_EQ(made->GetState(), c.State);
        EXPECT_TRUE(made->IsActivate());
        const vector3df start = c.Block ? vector3df(block[0], block[1], block[2]) : enemyAt;
        const vector3df target = c.Block ? vector3df(block[3], block[4], block[5]) : s.hero->m_vPos;
        const vector3df spread = c.Block ? vector3df(block[6], block[7], block[8]) : vector3df(10, 10, 10);
        EXPECT_EQ(made->m_vStart, start);
        EXPECT_EQ(made->m_vTarget, target);
        EXPECT_EQ(made->m_vSpread, spread);
        if (c.SpawnId == tables::SPAWN_FIRE_BALL)
        {
            // 500 ahead toward the target, at the start's height.
            vector3df d(target.X - start.X, 0, target.Z - start.Z);
            d.normalize();
            const vector3df at = start + d * 500.0f;
            EXPECT_NEAR(made->m_vPos.X, at.X, 1e-3f);
            EXPECT_NEAR(made->m_vPos.Y, start.Y, 1e-3f);
            EXPECT_NEAR(made->m_vPos.Z, at.Z, 1e-3f);
        }
        else
        {
            EXPECT_EQ(made->m_vPos, start);
            s.Frame();
            EXPECT_NE(made->m_vPos, start) << "on its way";
        }
    }
}

TEST(CParabolaCastersTest, ABlockWithANumberThatIsNotFiniteThrowsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        int SpawnId;
        int Word;
        float Value;
    };
    const SCase cases[] = {
        {tables::SPAWN_FIRE_BRAND, 0, nan}, {tables::SPAWN_APPLE, 4, inf}, {tables::SPAWN_FIRE_BALL, 8, -inf},
        {tables::SPAWN_FIRE_BALL, 5, nan},  {tables::SPAWN_APPLE, 7, nan},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.SpawnId << " word " << c.Word);
        CParabolaStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        SCastersEnemy caster(s, vector3df(-1000, 0, 200));
        float block[9] = {-800, 150, -300, 400, 0, 600, 25, 5, 25};
        block[c.Word] = c.Value;
        CLogLines log;
        auto* made = dynamic_cast<Parabola*>(caster.Enemy.CreateCaster(c.SpawnId, block));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(log.Count("caster block not finite, throw refused"), 1);
        EXPECT_EQ(made->GetState(), Parabola::STATE_IDLE);
        EXPECT_FALSE(made->IsActivate());
        // Left idle, it is deleted after its one extra update.
        s.Frame();
        s.Frame();
        EXPECT_EQ(s.Temps(), 0);
    }
}
