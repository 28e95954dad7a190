// A flight that leaves the float range (outside data far beyond the world: a caster block's huge but finite numbers)
// ends the projectile where it was, with one log line, instead of flying on as no number.
#include "tests/game/bosses/projectiles/ParabolaStage.h"

#include "game/bosses/projectiles/CActor_Projectile.h"
#include "game/bosses/projectiles/IActor_WeaponApple.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using irr::core::vector3df;
using parabola_stage::CLogLines;
using parabola_stage::CParabolaStage;

const SProjectileTable FLOAT_RANGE_TABLE = SProjectileTable();

//! A kind whose step in state 1 moves it to where it is told.
class CFloatRangeProbe : public CActor_Projectile
{
public:
    CFloatRangeProbe();
    void StepOne()
    {
        ++Steps;
        m_vPos = Next;
    }
    vector3df Next;
    int Steps = 0;
};

const SProjectileStateRow FLOAT_RANGE_ROWS[] = {
    {1, nullptr, PROJECTILE_HANDLER(CFloatRangeProbe, StepOne)},
};

CFloatRangeProbe::CFloatRangeProbe() : CActor_Projectile(FLOAT_RANGE_TABLE)
{
    SetStateTable(FLOAT_RANGE_ROWS, 1);
}

bool FloatRangeFinite(const vector3df& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

} // namespace

TEST(CProjectileFloatRangeTest, AStepToNoNumberEndsTheProjectileWhereItWas)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct SCase
    {
        const char* what;
        vector3df next;
        bool ends;
    };
    const SCase cases[] = {
        {"an infinite x", vector3df(inf, 0.0f, 0.0f), true},
        {"a y below minus infinity", vector3df(0.0f, -inf, 0.0f), true},
        {"z not a number", vector3df(0.0f, 0.0f, nan), true},
        {"the largest float", vector3df(std::numeric_limits<float>::max(), 0.0f, 0.0f), false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParabolaStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        auto* probe = s.Keep(new CFloatRangeProbe());
        probe->SetActive(true);
        probe->m_nRemoveDelay = 1;
        probe->m_vPos.set(100.0f, 200.0f, 300.0f);
        probe->EnterState(1);
        probe->Next = c.next;
        CLogLines log;
        s.Frame();
        EXPECT_EQ(probe->Steps, 1);
        EXPECT_EQ(probe->IsEnded(), c.ends);
        EXPECT_EQ(probe->IsActivate(), !c.ends);
        EXPECT_EQ(probe->m_vPos, c.ends ? vector3df(100.0f, 200.0f, 300.0f) : c.next);
        EXPECT_EQ(log.Count("left the float range"), c.ends ? 1 : 0);
    }
}

TEST(CProjectileFloatRangeTest, AnAppleThrownFarBeyondTheWorldEndsWhereItWas)
{
    // A target 7e36 away: the aim is finite, but its length overflows, and the flight would give no number.
    CParabolaStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    const vector3df start(30000.0f, 30000.0f, 30000.0f);
    auto* apple = s.Throw<IActor_WeaponApple>(9990, start, vector3df(6.9e36f, 3937.0f, 3937.0f),
                                              vector3df(10.0f, 10.0f, 10.0f));
    ASSERT_NE(apple, nullptr);
    CLogLines log;
    s.Frame();
    EXPECT_TRUE(FloatRangeFinite(apple->m_vPos)) << apple->m_vPos.X << " " << apple->m_vPos.Y;
    EXPECT_EQ(apple->m_vPos, start);
    EXPECT_TRUE(apple->IsEnded());
    EXPECT_FALSE(apple->IsActivate());
    EXPECT_EQ(log.Count("left the float range"), 1);
    // The table's extra update does nothing more; the apple is deleted.
    s.Frame();
    EXPECT_EQ(s.Temps(), 0);
}
