// The content-built doors stage with the real hero, in both frame modes: the doors and switches stand as placed with
// their models' clips and boxes; the lever pulled runs its script and the stone door opens, so that the hero walks on
// where it had stopped him; the plate pressed by the hero opens the prison gate, and let go as he stands in the doorway
// it closes the gate on him; the statue pushed onto the plate holds it down.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_CastleDoor.h"
#include "game/props/CActor_PrisonDoor.h"
#include "game/props/CActor_PrisonSwitch.h"
#include "game/props/CActor_StautePush.h"
#include "game/props/CActor_SwitchDoor.h"
#include "game/props/CActor_SwitchTread.h"
#include "tools/content/CDemoDoors.h"

#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using content::CDemoDoors;
using irr::core::vector3df;

vector3df DoorStagePlace(const int (&at)[3])
{
    return vector3df(static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(at[2]));
}

//! The doors stage in play in a frame mode (1: 30 ms, 0: 60 ms).
struct SDoorStage : enemy_play::CEnemyPlayStage
{
    explicit SDoorStage(int mode) : CEnemyPlayStage(CDemoDoors::STAGE, mode) {}
    CActor_SwitchDoor* Stone() const { return dynamic_cast<CActor_SwitchDoor*>(Actor(CDemoDoors::STONE_DOOR_ID)); }
    CActor_PrisonSwitch* Lever() const { return dynamic_cast<CActor_PrisonSwitch*>(Actor(CDemoDoors::LEVER_ID)); }
    CActor_PrisonDoor* Prison() const { return dynamic_cast<CActor_PrisonDoor*>(Actor(CDemoDoors::PRISON_DOOR_ID)); }
    CActor_SwitchTread* Plate() const { return dynamic_cast<CActor_SwitchTread*>(Actor(CDemoDoors::PLATE_ID)); }
    //! The hero on the ground at a place, facing a point, his feet there too.
    void StandHeroAt(const vector3df& at, const vector3df& facing)
    {
        PlaceHero(at, facing);
        hero->m_vFootPos = hero->m_vPrevFootPos = at;
    }
};

TEST(CDoorStagePlayTest, TheDoorsAndSwitchesStandWithTheirClipsAndBoxes)
{
    SDoorStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    for (int f = 0; f < 3; ++f)
        s.Frame();
    struct SClips
    {
        int Id, Clips;
    };
    const SClips clips[] = {{CDemoDoors::STONE_DOOR_ID, 10}, {CDemoDoors::LEVER_ID, 3},
                            {CDemoDoors::PRISON_DOOR_ID, 5}, {CDemoDoors::PLATE_ID, 4},
                            {CDemoDoors::CASTLE_DOOR_ID, 5}};
    for (const SClips& c : clips)
    {
        SCOPED_TRACE(c.Id);
        CActorBase* actor = s.Actor(c.Id);
        ASSERT_NE(actor, nullptr);
        ASSERT_NE(actor->m_pTimeline, nullptr);
        EXPECT_EQ(actor->m_pTimeline->getClipCount(), c.Clips);
    }
    ASSERT_NE(dynamic_cast<CActor_CastleDoor*>(s.Actor(CDemoDoors::CASTLE_DOOR_ID)), nullptr);

    // The closed prison gate's box follows its leaf's node at (0, 1500, 0) of the model: its half sides 1400 along
    // z (the door looks toward +z), 1500 up and 180 through.
    CActor_PrisonDoor* prison = s.Prison();
    ASSERT_NE(prison, nullptr);
    EXPECT_EQ(prison->m_eState, CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSED);
    const irr::core::aabbox3df* box = prison->GetAttackBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->MinEdge.X, -180.0f, 0.5f);
    EXPECT_NEAR(box->MaxEdge.X, 180.0f, 0.5f);
    EXPECT_NEAR(box->MinEdge.Y, 0.0f, 0.5f);
    EXPECT_NEAR(box->MaxEdge.Y, 3000.0f, 0.5f);
    EXPECT_NEAR(box->MinEdge.Z, 300.0f, 0.5f);
    EXPECT_NEAR(box->MaxEdge.Z, 3100.0f, 0.5f);

    // The lever: held as a lever, offered within 500 while ready; its box 100, 120, 150 about its place.
    CActor_PrisonSwitch* lever = s.Lever();
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->m_nHoldKind, 2);
    EXPECT_FLOAT_EQ(lever->GetChestSize(), 500.0f);
    EXPECT_TRUE(lever->IsChestActor());
    ASSERT_NE(lever->m_pPhysicsGeom, nullptr);
    const vector3df leverAt = DoorStagePlace(CDemoDoors::LEVER_AT);
    EXPECT_NEAR(lever->m_pPhysicsGeom->m_Box.MinEdge.Y, leverAt.Y - 120.0f, 0.5f);
    EXPECT_NEAR(lever->m_pPhysicsGeom->m_Box.MaxEdge.Y, leverAt.Y + 120.0f, 0.5f);

    // The plate has no geom, so no blow reaches it.
    CActor_SwitchTread* plate = s.Plate();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(plate->GetBeAttackBox(), nullptr);
    EXPECT_NE(plate->m_pPlateNode, nullptr) << "the frame model";
    EXPECT_EQ(plate->m_eState, CActor_SwitchTread::ACTOR_STATE_UP);
}

TEST(CDoorStagePlayTest, TheLeverPulledOpensTheStoneDoorAndTheHeroWalksOnWhereItStoppedHim)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SDoorStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_SwitchDoor* door = s.Stone();
        CActor_PrisonSwitch* lever = s.Lever();
        ASSERT_NE(door, nullptr);
        ASSERT_NE(lever, nullptr);
        const vector3df doorAt = DoorStagePlace(CDemoDoors::STONE_DOOR_AT);
        // He runs toward the closed door along x: its box (200 to either side of x = 0) stops him.
        s.StandHeroAt(vector3df(-1400, 0, doorAt.Z), vector3df(0, 0, doorAt.Z));
        float reached = s.hero->m_vPos.X;
        s.RunUntil(
            [&]
            {
                reached = std::fmax(reached, s.hero->m_vPos.X);
                return false;
            },
            2500, true);
        EXPECT_GT(reached, -800.0f) << "he ran";
        EXPECT_LT(reached, -200.0f) << "the closed door stopped him";
        EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_CLOSED);

        // He turns to the lever and roars (the query the hero's roar runs): it is pulled, its clip ends, its
        // script opens the door.
        const vector3df leverAt = DoorStagePlace(CDemoDoors::LEVER_AT);
        const vector3df at = s.hero->m_vPos;
        s.StandHeroAt(at, vector3df(leverAt.X, at.Y, leverAt.Z));
        s.Frame();
        s.m_AI.GetActorsManager()->CheckRoarByHero();
        EXPECT_EQ(lever->m_eState, CActor_PrisonSwitch::ACTOR_PRISONSWITCH_PULLING);
        EXPECT_FALSE(lever->IsChestActor()) << "no hold while pulled";
        ASSERT_TRUE(s.RunUntil([&] { return lever->m_eState == CActor_PrisonSwitch::ACTOR_PRISONSWITCH_PULLED; },
                               1000));
        ASSERT_TRUE(s.RunUntil([&] { return door->m_eState == CActor_SwitchDoor::ACTOR_STATE_OPENING; }, 200));
        EXPECT_TRUE(lever->m_bEventSent);
        EXPECT_TRUE(door->m_bRollSound) << "the rolling stone plays while it moves";
        ASSERT_TRUE(s.RunUntil([&] { return door->m_eState == CActor_SwitchDoor::ACTOR_STATE_OPEN; }, 2000));
        EXPECT_FALSE(door->m_bRollSound);
        // Risen: its box 2400 above the ground now.
        EXPECT_NEAR(door->GetAttackBox()->MinEdge.Y, 2400.0f, 1.0f);

        // Through the doorway: where it stopped him, he runs on past the far side of the box.
        s.StandHeroAt(s.hero->m_vPos, vector3df(1000, 0, doorAt.Z));
        EXPECT_TRUE(s.RunUntil([&] { return s.hero->m_vPos.X > 600.0f; }, 3000, true));
        // Through the doorway, between the door's sides (1000 to either side of its middle).
        EXPECT_GT(s.hero->m_vPos.Z, doorAt.Z - 1000.0f);
        EXPECT_LT(s.hero->m_vPos.Z, doorAt.Z + 1000.0f);
        // Without a close time the door stays open.
        EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_OPEN);
    }
}

TEST(CDoorStagePlayTest, ThePlatePressedOpensThePrisonGateWhichClosesOnTheHeroInTheDoorway)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SDoorStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_PrisonDoor* gate = s.Prison();
        CActor_SwitchTread* plate = s.Plate();
        ASSERT_NE(gate, nullptr);
        ASSERT_NE(plate, nullptr);
        const vector3df plateAt = DoorStagePlace(CDemoDoors::PLATE_AT);
        // He runs onto the plate and stops on it.
        s.StandHeroAt(vector3df(-1700, 0, plateAt.Z), vector3df(0, 0, plateAt.Z));
        ASSERT_TRUE(s.RunUntil([&] { return s.hero->m_vPos.X > plateAt.X - 100.0f; }, 3000, true));
        ASSERT_TRUE(s.RunUntil([&] { return plate->m_eState == CActor_SwitchTread::ACTOR_STATE_GOING_DOWN; }, 300));
        // Pressed: its script opens the gate.
        EXPECT_EQ(gate->m_eState, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING);
        ASSERT_TRUE(s.RunUntil([&] { return gate->m_eState == CActor_PrisonDoor::ACTOR_PRISONDOOR_OPEN; }, 2000));
        EXPECT_EQ(plate->m_eState, CActor_SwitchTread::ACTOR_STATE_DOWN);
        EXPECT_NEAR(gate->GetAttackBox()->MinEdge.Y, 3100.0f, 1.0f) << "slid up";

        // Into the doorway (the gate's box lies 180 to either side of x = 0), off the plate: it comes up, its
        // script closes the gate on him. Watched every frame: the first blow from the gate and the gate's state as
        // the frame began (the update that ends the closing clip still crushes).
        const int hp = s.hero->m_nHP;
        int hitState = -1;
        int stateBefore = gate->m_eState;
        float hitX = 0.0f;
        auto watch = [&]
        {
            if (hitState < 0 && s.hero->m_pLastAttacker == gate)
            {
                hitState = stateBefore;
                hitX = s.hero->m_vPos.X;
            }
            stateBefore = gate->m_eState;
        };
        ASSERT_TRUE(s.RunUntil(
            [&]
            {
                watch();
                return s.hero->m_vPos.X > -60.0f;
            },
            3000, true));
        EXPECT_EQ(hitState, -1) << "the gate still above him";
        ASSERT_TRUE(s.RunUntil(
            [&]
            {
                watch();
                return gate->m_eState == CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSED;
            },
            3000));
        EXPECT_GE(plate->m_eState, CActor_SwitchTread::ACTOR_STATE_COMING_UP) << "let go";
        EXPECT_EQ(hitState, CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSING) << "hit while closing";
        EXPECT_GT(hitX, -180.0f - 100.0f);
        EXPECT_LT(hitX, 180.0f + 100.0f);
        EXPECT_EQ(s.hero->m_nHP, hp - 1000 < 0 ? 0 : hp - 1000) << "1000 of damage";
    }
}

TEST(CDoorStagePlayTest, TheStatuePushedOntoThePlateHoldsItDownWhenTheHeroStepsOff)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SDoorStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_PrisonDoor* gate = s.Prison();
        CActor_SwitchTread* plate = s.Plate();
        auto* statue = dynamic_cast<CActor_StautePush*>(s.Actor(CDemoDoors::STATUE_ID));
        ASSERT_NE(statue, nullptr);
        const vector3df plateAt = DoorStagePlace(CDemoDoors::PLATE_AT);
        // The hero on the plate first, then the statue pushed onto it as the hero's push moves it, 100 an update.
        s.StandHeroAt(plateAt, plateAt + vector3df(100, 0, 0));
        ASSERT_TRUE(s.RunUntil([&] { return plate->m_eState == CActor_SwitchTread::ACTOR_STATE_DOWN; }, 1500));
        for (int i = 0; i < 10; ++i)
        {
            statue->BePushMove(vector3df(0, 0, -100));
            s.Frame();
        }
        EXPECT_NEAR(statue->m_vPos.Z, plateAt.Z, 1.0f);
        // He steps off: the statue keeps it down and the gate open.
        s.StandHeroAt(plateAt + vector3df(0, 0, -1500), plateAt + vector3df(0, 0, -2000));
        for (int f = 0; f < 1500 / s.FrameMs(); ++f)
            s.Frame();
        EXPECT_EQ(plate->m_eState, CActor_SwitchTread::ACTOR_STATE_DOWN);
        EXPECT_EQ(gate->m_eState, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPEN);
        EXPECT_EQ(s.m_AI.GetActorsManager()->CheckTriggerForSwitchTread(plate), statue);
    }
}

} // namespace
