// Stage 0's deadly pit played by touches: a player who puts a finger on the stick during the respawn's black screen
// and holds it there steers the hero as soon as play is back, without lifting or moving the finger again.
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/PlayFixture.h"

#include "tools/content/CDemoStage.h"
#include "tools/fightbot/CTouchKeys.h"

#include "game/flow/CBlackScreen.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/level/CActorsManager.h"

#include <algorithm>

namespace
{

using irr::core::vector3df;

class PadHeldAcrossRespawnPlayTest : public PlayFixture
{
protected:
    CActor_Hero* Hero() { return m_game->GetAIManager()->GetActorsManager()->GetHero(); }
    //! The black screen's state: 1 while its iris closes or opens, 2 once closed (black), 3 once open again.
    int BlackState() { return m_game->GetBlackScreen() ? m_game->GetBlackScreen()->GetBackState() : 0; }
};

int g_heldFinger = 0;

TEST_F(PadHeldAcrossRespawnPlayTest, AFingerPutOnTheStickDuringTheBlackScreenSteersOncePlayIsBack)
{
    useNullDriver();
    enterRunningPlay();
    ASSERT_NE(Hero(), nullptr);
    CGameCamera* camera = m_game->GetAIManager()->GetGameCamera();
    const vector3df pit(static_cast<float>(content::CDemoStage::DEADLY_PIT[0]), 0.0f,
                        static_cast<float>(content::CDemoStage::DEADLY_PIT[1]));

    // The stick held toward the pit ahead until the fall closes the iris, then let go.
    CTouchFingers fingers(m_game.get());
    for (int f = 0; f < 400 && BlackState() != 1; ++f)
    {
        fingers.Step();
        fingers.Steer(CTouchKeys::FacingTo(Hero()->m_vPos, pit), camera);
        frame();
    }
    ASSERT_EQ(BlackState(), 1) << "the hero did not fall into the pit";
    fingers.Step();
    fingers.Steer(-1, camera);
    frame();

    // While the iris closes: a finger comes down on the stick, moves a little (the stick's centre) and on down the
    // screen, then stays there.
    CMouseEventManager* events = m_game->GetMouseEventManager();
    const int x = CTouchKeys::STICK_X, y = CTouchKeys::STICK_Y;
    events->PadTouchEvent(x, y, &g_heldFinger);
    frame();
    events->PadMoveEvent(x + 1, y, &g_heldFinger);
    frame();
    events->PadMoveEvent(x + 1, y + CTouchKeys::STICK_REACH, &g_heldFinger);
    frame();
    ASSERT_EQ(BlackState(), 1) << "the iris closed before the finger was down";

    // Black, back at the checkpoint, then the iris opens again.
    int waited = 0;
    for (; waited < 400 && BlackState() != 3; ++waited)
        frame();
    ASSERT_EQ(BlackState(), 3) << "play did not come back";
    // Play is back: the finger, still down and still, steers the hero.
    const vector3df back = Hero()->m_vPos;
    float furthest = 0.0f;
    for (int f = 0; f < 30; ++f)
    {
        frame();
        furthest = std::max(furthest, CTouchKeys::GroundDistance(back, Hero()->m_vPos));
    }
    EXPECT_EQ(m_game->GetGamePad()->m_pPadD->pTouch, &g_heldFinger) << "the stick does not follow the finger";
    EXPECT_GT(furthest, 300.0f) << "the hero stood for 30 frames after play came back, " << waited
                                << " frames after the finger came down";
    events->PadUntouchEvent(x + 1, y + CTouchKeys::STICK_REACH, &g_heldFinger);
    frame();
}

} // namespace
