// The play session's on-screen pad steers the hero: a finger on the direction pad's floating thumb or on the
// eight-way stick makes the hero of the demo stage run, and letting go stops him.
#include "tests/game/flow/PlayFixture.h"

#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/level/CActorsManager.h"

#include <cmath>

namespace
{
class CGamePlayPadTest : public PlayFixture
{
protected:
    CActor_Hero* hero() { return m_game->GetAIManager()->GetActorsManager()->GetHero(); }
    void touch(int x, int y) { m_game->GetMouseEventManager()->PadTouchEvent(px(x), px(y), kFinger); }
    void move(int x, int y) { m_game->GetMouseEventManager()->PadMoveEvent(px(x), px(y), kFinger); }
    void lift(int x, int y) { m_game->GetMouseEventManager()->PadUntouchEvent(px(x), px(y), kFinger); }
    //! The hero's feet on the ground plane.
    irr::core::vector3df feet() { return hero()->m_vFootPos; }
    static float groundDistance(const irr::core::vector3df& a, const irr::core::vector3df& b)
    {
        return std::hypot(b.X - a.X, b.Z - a.Z);
    }
};

struct SSteerCase
{
    const char* name;
    int padType;
    // Layout positions: where the finger lands, then where it moves to (each in a frame of its own).
    int downX, downY;
    std::vector<std::pair<int, int>> moves;
};
} // namespace

TEST_F(CGamePlayPadTest, AFingerOnThePadRunsTheHeroAndLettingGoStopsHim)
{
    // Both steering controls held toward the right: the direction pad's first move only places its centre.
    const SSteerCase cases[] = {
        {"direction pad", CGamePad::PAD_TYPE_D, 60, 250, {{62, 250}, {100, 250}}},
        {"stick", CGamePad::PAD_TYPE_8, 58 + 40, 258, {}},
    };
    irr::core::vector3df directions[2];
    int n = 0;
    for (const SSteerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        enterRunningPlay();
        ASSERT_NE(hero(), nullptr);
        ASSERT_NE(play()->GetGamePad(), nullptr);
        play()->GetGamePad()->m_nPadType = c.padType;
        // The hero reaches the session's pad through the game, not a pad handed to him.
        EXPECT_EQ(hero()->m_pGamePad, nullptr);
        EXPECT_EQ(hero()->GetGamePad(), play()->GetGamePad());
        for (int i = 0; i < 10; ++i)
            frame();
        const irr::core::vector3df standing = feet();
        for (int i = 0; i < 10; ++i)
            frame();
        EXPECT_LT(groundDistance(standing, feet()), 1.0f) << "no finger, no movement";

        touch(c.downX, c.downY);
        frame();
        for (const auto& m : c.moves)
        {
            move(m.first, m.second);
            frame();
        }
        const irr::core::vector3df start = feet();
        // He starts on a raised tile and drops off it on the way (a few frames in the air), then runs on.
        for (int i = 0; i < 12; ++i)
            frame();
        EXPECT_EQ(hero()->m_nState, HERO_STATE_RUN);
        const irr::core::vector3df ran = feet();
        // Twelve frames of 31 ms at the run speed cover several hundred units.
        EXPECT_GT(groundDistance(start, ran), 300.0f);
        directions[n] = irr::core::vector3df(ran.X - start.X, 0.0f, ran.Z - start.Z).normalize();

        lift(c.downX, c.downY);
        for (int i = 0; i < 40; ++i)
            frame();
        const irr::core::vector3df stopped = feet();
        frame();
        frame();
        EXPECT_LT(groundDistance(stopped, feet()), 1.0f) << "the hero stands again once the finger lifts";
        EXPECT_NE(hero()->m_nState, HERO_STATE_RUN);
        stopGame();
        ++n;
    }
    // The stick and the direction pad both held right steer the same way.
    EXPECT_GT(directions[0].dotProduct(directions[1]), 0.9f);
}
