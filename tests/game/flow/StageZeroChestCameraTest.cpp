// Stage 0's chest played by the touch keys: a hero who walks up to it, lifts it and shakes it open is seen by a camera
// that stays on the field's side of the border fence all the while, so that the fence's rails never cross him.
#include "tests/game/flow/CTouchFingers.h"
#include "tests/game/flow/PlayFixture.h"

#include "tools/content/CDemoStage.h"
#include "tools/fightbot/CTouchKeys.h"

#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/props/CActor_Chest.h"

#include "engine/scene/ICameraSceneNode.h"

#include <algorithm>
#include <cmath>

namespace
{

using irr::core::vector3df;

//! Stage 0's map: 24 tiles of 200 each way about the origin, the border fence on its edges.
constexpr float kFieldEdge = 2400.0f;

class StageZeroChestCameraTest : public PlayFixture
{
protected:
    CGameCamera* Camera() { return m_game->GetAIManager()->GetGameCamera(); }
    CActorsManager* Actors() { return m_game->GetAIManager()->GetActorsManager(); }
};

TEST_F(StageZeroChestCameraTest, TheCameraStaysInsideTheFenceWhileTheHeroLiftsAndShakesTheChest)
{
    useNullDriver();
    enterRunningPlay();
    CActor_Hero* hero = Actors()->GetHero();
    auto* chest = dynamic_cast<CActor_Chest*>(Actors()->FindActor(content::CDemoStage::CHEST_ID));
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(Camera(), nullptr);
    ASSERT_NE(Camera()->m_pCameraNode, nullptr);
    // From where the field opens south-west of the chest, as a player comes from the start, to its front (west)
    // face: the stick held toward it, then the attack button pressed again and again (lift, hold, shake).
    const vector3df front(static_cast<float>(content::CDemoStage::CHEST_X) - 250.0f, 0.0f,
                          static_cast<float>(content::CDemoStage::CHEST_Z));
    float y = hero->m_vPos.Y;
    m_game->GetAIManager()->GetBackGround()->GetHeight(1700.0f, 1750.0f, 65535.0f, &y, nullptr, nullptr, nullptr, 0,
                                                        nullptr);
    hero->m_vPos = hero->m_vPrevPos = vector3df(1700.0f, y, 1750.0f);
    hero->m_nAngleY = hero->m_nFacing = hero->m_nTargetFacing = CTouchKeys::FacingTo(hero->m_vPos, front);
    Camera()->SetTargetActor(hero);
    CTouchFingers fingers(m_game.get());
    fingers.SetPace(4, 4);
    int held = 0, outside = 0;
    float furthest = -1e9f;
    for (int f = 0; f < 600 && chest->m_eChestState != ACTOR_CHEST_STATE_OPEN; ++f)
    {
        fingers.Step();
        if (hero->m_nState != HERO_STATE_HOLDCHEST && CTouchKeys::GroundDistance(hero->m_vPos, front) > 60.0f &&
            chest->m_eChestState == ACTOR_CHEST_STATE_IDLE)
            fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, front), Camera());
        else
        {
            fingers.Steer(-1, Camera());
            fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 4);
        }
        hero->m_nInvincible = 1000;
        frame();
        if (hero->m_nState == HERO_STATE_HOLDCHEST)
            ++held;
        const vector3df eye = Camera()->m_pCameraNode->getPosition();
        furthest = std::max({furthest, std::fabs(eye.X), std::fabs(eye.Z)});
        if (f > 30 && (std::fabs(eye.X) >= kFieldEdge || std::fabs(eye.Z) >= kFieldEdge) && outside++ < 3)
            ADD_FAILURE() << "frame " << f << ": the camera at (" << eye.X << ", " << eye.Y << ", " << eye.Z
                          << ") outside the fence, the hero at (" << hero->m_vPos.X << ", " << hero->m_vPos.Z
                          << ") in state " << hero->m_nState;
    }
    EXPECT_GT(held, 0) << "the hero never held the chest";
    EXPECT_EQ(chest->m_eChestState, ACTOR_CHEST_STATE_OPEN) << "the chest was not shaken open";
    EXPECT_EQ(outside, 0) << "frames with the camera outside the fence (furthest " << furthest << ")";
}

} // namespace
