// The doors' and switches' rules on the content-built doors stage (the real models, clips and collision world), each
// actor stepped on its own with a hero that records the blows it takes, in both frame modes where the frame time
// matters: the castle door's waits and modes and its crush only while falling; the prison gate's commands, its close
// during opening and its restores; the stone doors' commands, timed close, reopen and crush by position, both leaves
// of the double door; the sliding door; the lever's roar, its one event until re-armed, its box following it and its
// block; the plate's trigger box, the companion that does not press it and the press that leaves during the down clip.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/common/CVectorHelper.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_CastleDoor.h"
#include "game/props/CActor_PrisonDoor.h"
#include "game/props/CActor_PrisonSwitch.h"
#include "game/props/CActor_SildeDoor.h"
#include "game/props/CActor_SwitchDoor.h"
#include "game/props/CActor_SwitchTread.h"
#include "tools/content/CDemoDoors.h"

#include "engine/scene/ISceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace
{

using content::CDemoDoors;
using irr::core::aabbox3df;
using irr::core::vector3df;

vector3df CDemoDoorsPlace(const int (&at)[3])
{
    return vector3df(static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(at[2]));
}

//! A hero that takes every blow and records it: its box and attackability are the test's.
class CDoorTestHero : public CActorBase
{
public:
    CDoorTestHero() { m_nType = 1; }
    irr::core::aabbox3df* GetBeAttackBox() override { return m_bHasBox ? &m_Box : nullptr; }
    bool IsAttackAble(ATTACKTER_TYPE type) override
    {
        m_Asked.push_back(type);
        return m_bAttackable;
    }
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        m_Hits.push_back(*hit);
        return 1;
    }
    //! Stands at a place with a box 100 to either side and 400 up.
    void StandAt(const vector3df& at)
    {
        m_vPos = at;
        m_Box = aabbox3df(at - vector3df(100, 0, 100), at + vector3df(100, 400, 100));
    }
    aabbox3df m_Box;
    bool m_bHasBox = true;
    bool m_bAttackable = true;
    std::vector<ATTACKTER_TYPE> m_Asked;
    std::vector<ATTACK_PARAM> m_Hits;
};

//! The doors stage with the recording hero as the level's hero while it lives.
struct SDoorRules : enemy_play::CEnemyPlayStage
{
    explicit SDoorRules(int mode) : CEnemyPlayStage(CDemoDoors::STAGE, mode)
    {
        if (!m_bLoaded)
            return;
        m_pRealHero = m_AI.GetGameObjectManager()->m_pHero;
        m_AI.GetGameObjectManager()->m_pHero = &Hero;
        Hero.m_bActive = 1;
    }
    ~SDoorRules()
    {
        Made.clear();
        if (m_bLoaded)
            m_AI.GetGameObjectManager()->m_pHero = m_pRealHero;
    }
    template <class T> T* Get(int id) const { return dynamic_cast<T*>(Actor(id)); }
    //! One update of an actor with this mode's frame time, then the clips' clocks by the same time.
    void Step(CActorBase* actor)
    {
        actor->m_fFrameTime = static_cast<float>(FrameMs());
        actor->Update();
        CIrrDevice::GetSceneManager()->update(static_cast<irr::f32>(FrameMs()), false);
    }
    //! Updates until done (at most limit); how many ran, or -1 when done never came.
    template <class F> int StepsUntil(CActorBase* actor, F done, int limit = 200)
    {
        for (int n = 1; n <= limit; ++n)
        {
            Step(actor);
            if (done())
                return n;
        }
        return -1;
    }
    //! A door of a level type made beside the stage's (no record): the stage's scene, collision world and level.
    template <class T> T* MakeDoor(int type, const vector3df& at)
    {
        auto door = std::make_unique<T>();
        CActorBase* model = Actor(CDemoDoors::STONE_DOOR_ID);
        door->m_nType = type;
        door->m_vPos = at;
        door->m_nAngleY = model->m_nAngleY;
        door->m_pBackGround = model->m_pBackGround;
        door->m_pSceneManager = model->m_pSceneManager;
        door->m_pAIManager = model->m_pAIManager;
        door->m_pLevelObject = nullptr;
        door->Initialize();
        T* raw = door.get();
        Made.push_back(std::move(door));
        return raw;
    }
    CDoorTestHero Hero;
    CActorBase* m_pRealHero = nullptr;
    std::vector<std::unique_ptr<CActorBase>> Made;
};

// --- the castle door --------------------------------------------------------------------------------------------

TEST(CDoorsAndSwitchesTest, TheCastleDoorModeComesFromPropertyOne)
{
    struct SModeCase
    {
        int Property, Mode;
    };
    const SModeCase cases[] = {{0, 0}, {1, 1}, {7, 0}, {-1, 0}, {2, 0}};
    for (const SModeCase& c : cases)
    {
        SCOPED_TRACE(c.Property);
        CActor_CastleDoor door;
        door.AllocateProperties(4);
        door.m_pProperty[1] = c.Property;
        door.m_pProperty[2] = 5;
        door.m_pProperty[3] = 6;
        door.Initialize();
        EXPECT_EQ(door.m_nMode, c.Mode);
        EXPECT_EQ(door.m_nOpenWait, 5);
        EXPECT_EQ(door.m_nClosedWait, 6);
        EXPECT_EQ(door.m_eState, CActor_CastleDoor::ACTOR_STATE_RAISED);
        EXPECT_TRUE(door.m_bNoCameraClip);
        EXPECT_EQ(door.GetAttackBox(), nullptr) << "no geom without a collision world";
    }
}

TEST(CDoorsAndSwitchesTest, TheCastleDoorWaitsItsUpdatesWhateverTheFrameTime)
{
    // In state 1 the count rises to the wait, then the next update closes: wait + 1 updates after the one that
    // entered it. Likewise closed, in mode 0.
    for (int mode : {1, 0})
        for (int wait : {0, 1, 20})
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " wait " << wait);
            SDoorRules s(mode);
            ASSERT_TRUE(s.m_bLoaded);
            auto* door = s.Get<CActor_CastleDoor>(CDemoDoors::CASTLE_DOOR_ID);
            ASSERT_NE(door, nullptr);
            door->m_nOpenWait = door->m_nClosedWait = wait;
            door->EnterState(CActor_CastleDoor::ACTOR_STATE_WAIT_RAISED);
            EXPECT_EQ(s.StepsUntil(door, [&] { return door->m_eState == CActor_CastleDoor::ACTOR_STATE_CLOSING; }),
                      wait + 1);
            EXPECT_EQ(door->m_nOpenCount, 0);
            // The fall's clip (600 ms) ends, then the closed wait.
            ASSERT_GT(s.StepsUntil(door, [&] { return door->m_eState == CActor_CastleDoor::ACTOR_STATE_CLOSED; }), 0);
            EXPECT_EQ(s.StepsUntil(door, [&] { return door->m_eState == CActor_CastleDoor::ACTOR_STATE_OPENING; }),
                      wait + 1);
            ASSERT_GT(s.StepsUntil(door, [&] { return door->m_eState == CActor_CastleDoor::ACTOR_STATE_RAISED; }), 0);
            ASSERT_GT(
                s.StepsUntil(door, [&] { return door->m_eState == CActor_CastleDoor::ACTOR_STATE_WAIT_RAISED; }), 0)
                << "raised clip ended: round again";
        }
}

TEST(CDoorsAndSwitchesTest, ACastleDoorInModeOneWaitsForTheCinematicRaisedAndClosed)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* door = s.Get<CActor_CastleDoor>(CDemoDoors::CASTLE_DOOR_ID);
    door->m_nMode = 1;
    door->m_nOpenWait = 2;
    door->EnterState(CActor_CastleDoor::ACTOR_STATE_RAISED);
    // Its raised clip lasts 1000 ms: long after, it is still raised.
    EXPECT_EQ(s.StepsUntil(door, [&] { return door->m_eState != CActor_CastleDoor::ACTOR_STATE_RAISED; }, 100), -1);
    door->SetCinematicActorState(0);
    EXPECT_EQ(door->m_eState, CActor_CastleDoor::ACTOR_STATE_WAIT_RAISED);
    ASSERT_GT(s.StepsUntil(door, [&] { return door->m_eState == CActor_CastleDoor::ACTOR_STATE_CLOSED; }), 0);
    EXPECT_EQ(s.StepsUntil(door, [&] { return door->m_eState != CActor_CastleDoor::ACTOR_STATE_CLOSED; }, 100), -1);
    door->SetCinematicActorState(5);
    EXPECT_EQ(door->m_eState, CActor_CastleDoor::ACTOR_STATE_CLOSED) << "other values nothing";
    door->SetCinematicActorState(1);
    EXPECT_EQ(door->m_eState, CActor_CastleDoor::ACTOR_STATE_OPENING);
    ASSERT_GT(s.StepsUntil(door, [&] { return door->m_eState == CActor_CastleDoor::ACTOR_STATE_RAISED; }), 0);
    EXPECT_EQ(s.StepsUntil(door, [&] { return door->m_eState != CActor_CastleDoor::ACTOR_STATE_RAISED; }, 100), -1);
}

TEST(CDoorsAndSwitchesTest, TheCastleDoorCrushesOnlyWhileFalling)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SDoorRules s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* door = s.Get<CActor_CastleDoor>(CDemoDoors::CASTLE_DOOR_ID);
        door->m_nOpenWait = door->m_nClosedWait = 1000;
        // The hero under it, his box up to 400: the falling portcullis (its foot from 2000 to the ground) meets him
        // near the end of its fall.
        s.Hero.StandAt(CDemoDoorsPlace(CDemoDoors::CASTLE_DOOR_AT));
        door->EnterState(CActor_CastleDoor::ACTOR_STATE_RAISED);
        s.Step(door);
        EXPECT_TRUE(s.Hero.m_Hits.empty()) << "raised";
        door->EnterState(CActor_CastleDoor::ACTOR_STATE_CLOSING);
        int closingUpdates = 0;
        while (door->m_eState == CActor_CastleDoor::ACTOR_STATE_CLOSING && closingUpdates < 100)
        {
            s.Step(door);
            ++closingUpdates;
        }
        ASSERT_FALSE(s.Hero.m_Hits.empty());
        EXPECT_LT(static_cast<int>(s.Hero.m_Hits.size()), closingUpdates) << "not while still high";
        for (const ATTACK_PARAM& hit : s.Hero.m_Hits)
        {
            EXPECT_EQ(hit.Type, 7);
            EXPECT_EQ(hit.Damage, 1000);
            EXPECT_EQ(hit.Attacker, door);
        }
        EXPECT_EQ(s.Hero.m_Asked.back(), ATTACKTER_TYPE_MECHANISM);
        // Closed on him: no more blows.
        const size_t hits = s.Hero.m_Hits.size();
        for (int i = 0; i < 10; ++i)
            s.Step(door);
        EXPECT_EQ(door->m_eState, CActor_CastleDoor::ACTOR_STATE_CLOSED);
        EXPECT_EQ(s.Hero.m_Hits.size(), hits);
    }
}

TEST(CDoorsAndSwitchesTest, ADoorWithoutItsNodeKeepsItsBoxAtItsPlace)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* door = s.Get<CActor_CastleDoor>(CDemoDoors::CASTLE_DOOR_ID);
    ASSERT_NE(door->m_pDummy, nullptr);
    EXPECT_NEAR(door->m_pPhysicsGeom->m_vPosition.Y, 3000.0f, 0.5f) << "raised with its leaf's node";
    EXPECT_EQ(door->FindDoorNode("Dummy09"), nullptr);
    door->m_pDummy = nullptr;
    door->UpdateRotateAndPosition();
    EXPECT_EQ(door->m_pPhysicsGeom->m_vPosition, door->m_vPos);
}

// --- the prison gate --------------------------------------------------------------------------------------------

TEST(CDoorsAndSwitchesTest, ThePrisonGateClosesOnTwoAndOpensOnAnythingElse)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* gate = s.Get<CActor_PrisonDoor>(CDemoDoors::PRISON_DOOR_ID);
    ASSERT_NE(gate, nullptr);
    struct SCommand
    {
        int N;
        CActor_PrisonDoor::ACTOR_PRISONDOOR_STATE State;
    };
    const SCommand cases[] = {{2, CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSING},
                              {0, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING},
                              {1, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING},
                              {5, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING},
                              {-1, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING}};
    for (const SCommand& c : cases)
    {
        SCOPED_TRACE(c.N);
        gate->EnterState(CActor_PrisonDoor::ACTOR_PRISONDOOR_OPEN);
        gate->METHOD_ACTIVATE(c.N);
        EXPECT_EQ(gate->m_eState, c.State);
        EXPECT_EQ(gate->m_nCurAnim, c.State == CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSING ? 2 : 4);
    }
}

TEST(CDoorsAndSwitchesTest, ThePrisonGateClosedDuringItsOpeningCrushesEveryUpdateUntilShut)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SDoorRules s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* gate = s.Get<CActor_PrisonDoor>(CDemoDoors::PRISON_DOOR_ID);
        // The hero in the doorway with a box reaching above the open gate's foot: inside its box all the way.
        const vector3df at = CDemoDoorsPlace(CDemoDoors::PRISON_DOOR_AT);
        s.Hero.StandAt(at);
        s.Hero.m_Box.MaxEdge.Y = 5000.0f;
        gate->METHOD_ACTIVATE(0);
        ASSERT_GT(s.StepsUntil(gate, [&] { return gate->m_eState == CActor_PrisonDoor::ACTOR_PRISONDOOR_OPEN; }), 0);
        EXPECT_TRUE(s.Hero.m_Hits.empty()) << "no crush while opening or open";
        gate->METHOD_ACTIVATE(0);
        s.Step(gate);
        gate->METHOD_ACTIVATE(2);
        EXPECT_EQ(gate->m_eState, CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSING) << "closing at once";
        const int updates =
            s.StepsUntil(gate, [&] { return gate->m_eState == CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSED; });
        ASSERT_GT(updates, 0);
        // The 800 ms clip: a blow in every update of the closing, the last (which closes it) too.
        EXPECT_EQ(static_cast<int>(s.Hero.m_Hits.size()), updates);
        for (const ATTACK_PARAM& hit : s.Hero.m_Hits)
        {
            EXPECT_EQ(hit.Type, 7);
            EXPECT_EQ(hit.Damage, 1000);
            EXPECT_EQ(hit.Attacker, gate);
        }
        for (int i = 0; i < 5; ++i)
            s.Step(gate);
        EXPECT_EQ(static_cast<int>(s.Hero.m_Hits.size()), updates) << "shut: no more";
        // A hero who takes no mechanism blow, or has no box, is not hit.
        for (bool attackable : {false, true})
        {
            s.Hero.m_Hits.clear();
            s.Hero.m_bAttackable = attackable;
            s.Hero.m_bHasBox = !attackable;
            gate->METHOD_ACTIVATE(2);
            s.Step(gate);
            EXPECT_TRUE(s.Hero.m_Hits.empty());
        }
    }
}

TEST(CDoorsAndSwitchesTest, ThePrisonGateRestoresOnlyClosedOrOpenWhenItStartsOpen)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* gate = s.Get<CActor_PrisonDoor>(CDemoDoors::PRISON_DOOR_ID);
    struct SRestore
    {
        int Saved, OpenFlag;
        CActor_PrisonDoor::ACTOR_PRISONDOOR_STATE After;
    };
    // The gate stands opening before each restore.
    const SRestore cases[] = {{4, 0, CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSED},
                              {1, 101, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPEN},
                              {1, 0, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING},
                              {3, 101, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING},
                              {0, 0, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING},
                              {99, 0, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING}};
    for (const SRestore& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Saved << " " << c.OpenFlag);
        gate->m_nOpenFlag = c.OpenFlag;
        gate->EnterState(CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING);
        int block[5] = {0, c.Saved, 0, 0, 0};
        int size = -1;
        gate->Load(block, &size);
        EXPECT_EQ(size, 20);
        EXPECT_EQ(gate->m_eState, c.After);
    }
    int block[5] = {9, 9, 9, 9, 9};
    int size = 0;
    gate->EnterState(CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSING);
    gate->Save(block, &size);
    EXPECT_EQ(size, 20);
    const int expected[5] = {0, 3, 0, 0, 0};
    EXPECT_TRUE(std::equal(block, block + 5, expected));
}

// --- the stone doors --------------------------------------------------------------------------------------------

TEST(CDoorsAndSwitchesTest, TheStoneDoorsCommands)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* door = s.Get<CActor_SwitchDoor>(CDemoDoors::STONE_DOOR_ID);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->m_nVariant, 1) << "property 1 = 2 gives the first clip set";
    struct SCommand
    {
        int N;
        CActor_SwitchDoor::ACTOR_STATE State;
        bool Timed;
        int Delay;
    };
    const SCommand cases[] = {{1, CActor_SwitchDoor::ACTOR_STATE_OPENING, false, -1},
                              {0, CActor_SwitchDoor::ACTOR_STATE_CLOSED, false, -1},
                              {2, CActor_SwitchDoor::ACTOR_STATE_CLOSED, false, -1},
                              {5, CActor_SwitchDoor::ACTOR_STATE_CLOSED, false, -1},
                              {10, CActor_SwitchDoor::ACTOR_STATE_CLOSED, false, -1},
                              {11, CActor_SwitchDoor::ACTOR_STATE_CLOSED, true, 11},
                              {-3, CActor_SwitchDoor::ACTOR_STATE_CLOSED, false, -1}};
    for (const SCommand& c : cases)
    {
        SCOPED_TRACE(c.N);
        door->EnterState(CActor_SwitchDoor::ACTOR_STATE_CLOSED);
        door->m_bTimed = false;
        door->m_nCloseDelay = -1;
        door->METHOD_ACTIVATE(c.N);
        EXPECT_EQ(door->m_eState, c.State);
        EXPECT_EQ(door->m_bTimed, c.Timed);
        EXPECT_EQ(door->m_nCloseDelay, c.Delay);
    }
    // Clip sets by state: opening, open, closing, closed.
    struct SClip
    {
        int Variant, Opening, Open, Closing, Closed;
    };
    const SClip sets[] = {{1, 1, 2, 3, 0}, {2, 4, 5, 6, 0}, {3, 7, 8, 9, 0}};
    for (const SClip& c : sets)
    {
        door->m_nVariant = c.Variant;
        const int want[4] = {c.Opening, c.Open, c.Closing, c.Closed};
        for (int state = 1; state <= 4; ++state)
        {
            door->EnterState(static_cast<CActor_SwitchDoor::ACTOR_STATE>(state));
            EXPECT_EQ(door->m_nCurAnim, want[state - 1]) << c.Variant << " " << state;
        }
    }
}

TEST(CDoorsAndSwitchesTest, TheStoneDoorClosesAfterItsTimeInBothFrameModes)
{
    struct STimed
    {
        int Mode, Delay, Updates; // updates in state 2 until closing: the first whose summed frame times reach it
    };
    const STimed cases[] = {{1, 100, 4}, {0, 100, 2}, {1, 11, 1}, {0, 11, 1}, {1, 120, 4}, {0, 120, 2}};
    for (const STimed& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Mode << " " << c.Delay);
        SDoorRules s(c.Mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* door = s.Get<CActor_SwitchDoor>(CDemoDoors::STONE_DOOR_ID);
        door->m_bNoCameraClip = 1;
        door->SetVisiable(true);
        door->EnterState(CActor_SwitchDoor::ACTOR_STATE_OPEN);
        door->METHOD_ACTIVATE(c.Delay);
        EXPECT_EQ(s.StepsUntil(door, [&] { return door->m_eState == CActor_SwitchDoor::ACTOR_STATE_CLOSING; }),
                  c.Updates);
        EXPECT_FALSE(door->m_bTimed);
        EXPECT_EQ(door->m_nCloseTime, 0) << "cleared on entry";
    }
    // Without a time it stays open.
    SDoorRules s(1);
    auto* door = s.Get<CActor_SwitchDoor>(CDemoDoors::STONE_DOOR_ID);
    door->m_bNoCameraClip = 1;
    door->SetVisiable(true);
    door->EnterState(CActor_SwitchDoor::ACTOR_STATE_OPEN);
    EXPECT_EQ(s.StepsUntil(door, [&] { return door->m_eState != CActor_SwitchDoor::ACTOR_STATE_OPEN; }, 100), -1);
}

TEST(CDoorsAndSwitchesTest, AReopenAskedWhileClosingOpensOnceClosed)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* door = s.Get<CActor_SwitchDoor>(CDemoDoors::STONE_DOOR_ID);
    door->m_bNoCameraClip = 1;
    door->SetVisiable(true);
    door->EnterState(CActor_SwitchDoor::ACTOR_STATE_CLOSING);
    door->METHOD_ACTIVATE(1);
    EXPECT_TRUE(door->m_bReopen);
    EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_CLOSING);
    ASSERT_GT(s.StepsUntil(door, [&] { return door->m_eState == CActor_SwitchDoor::ACTOR_STATE_CLOSED; }), 0);
    s.Step(door);
    EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_OPENING) << "the next update";
    EXPECT_FALSE(door->m_bReopen);
}

TEST(CDoorsAndSwitchesTest, TheStoneDoorCrushesAHeroWhosePositionIsInAClosingLeaf)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* door = s.Get<CActor_SwitchDoor>(CDemoDoors::STONE_DOOR_ID);
    door->m_bNoCameraClip = 1;
    door->SetVisiable(true);
    door->EnterState(CActor_SwitchDoor::ACTOR_STATE_CLOSED);
    s.Step(door);
    // The closed leaf: x -200 to 200, y 0 to 2400, z -2800 to -800.
    struct SPlace
    {
        float X, Y;
        bool Hit;
    };
    const SPlace cases[] = {{0, 100, true}, {200, 100, true}, {250, 100, false}, {0, 2500, false}};
    for (const SPlace& c : cases)
    {
        SCOPED_TRACE(c.X);
        s.Hero.m_Hits.clear();
        s.Hero.StandAt(vector3df(c.X, c.Y, -1800));
        // His box reaches the leaf even when his position does not.
        s.Hero.m_Box = aabbox3df(-1000, 0, -2000, 1000, 3000, -1600);
        door->m_eState = CActor_SwitchDoor::ACTOR_STATE_CLOSING;
        door->UpdateAttack();
        ASSERT_EQ(s.Hero.m_Hits.size(), c.Hit ? 1u : 0u);
        if (c.Hit)
        {
            EXPECT_EQ(s.Hero.m_Hits[0].Type, 0);
            EXPECT_EQ(s.Hero.m_Hits[0].Damage, 1000);
            EXPECT_EQ(s.Hero.m_Asked.back(), ATTACKTER_TYPE_COMBAT);
        }
        // Not while closed.
        s.Hero.m_Hits.clear();
        door->m_eState = CActor_SwitchDoor::ACTOR_STATE_CLOSED;
        door->UpdateAttack();
        EXPECT_TRUE(s.Hero.m_Hits.empty());
    }
}

TEST(CDoorsAndSwitchesTest, TheDoubleStoneDoorsLeavesFollowTheirNodesAndBothCrush)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* door = s.MakeDoor<CActor_SwitchDoor>(188, vector3df(0, 0, 0));
    ASSERT_NE(door->m_pPhysicsGeom, nullptr);
    ASSERT_NE(door->m_pGeom2, nullptr);
    ASSERT_NE(door->m_pDummy1, nullptr);
    ASSERT_NE(door->m_pDummy2, nullptr);
    EXPECT_EQ(door->m_nCurAnim, 2) << "closed";
    door->m_bNoCameraClip = 1;
    door->SetVisiable(true);
    s.Step(door);
    // The door looks along x: leaves 500 to either side of z -500 and 500, 200 through x.
    aabbox3df second;
    ASSERT_NE(CActor_DoorBase::OrderedGeomBox(door->m_pGeom2, second), nullptr);
    const aabbox3df* first = door->GetAttackBox();
    EXPECT_NEAR(first->MaxEdge.X - first->MinEdge.X, 400.0f, 0.5f);
    EXPECT_NEAR(std::fabs((first->MinEdge.Z + first->MaxEdge.Z) / 2.0f), 500.0f, 0.5f);
    EXPECT_NEAR((first->MinEdge.Z + first->MaxEdge.Z) / 2.0f, -(second.MinEdge.Z + second.MaxEdge.Z) / 2.0f, 0.5f);
    // Opened: both leaves part, 1100 further each.
    door->METHOD_ACTIVATE(1);
    EXPECT_EQ(door->m_nCurAnim, 3);
    ASSERT_GT(s.StepsUntil(door, [&] { return door->m_eState == CActor_SwitchDoor::ACTOR_STATE_OPEN; }), 0);
    EXPECT_EQ(door->m_nCurAnim, 0);
    aabbox3df secondOpen;
    CActor_DoorBase::OrderedGeomBox(door->m_pGeom2, secondOpen);
    EXPECT_NEAR(std::fabs((secondOpen.MinEdge.Z + secondOpen.MaxEdge.Z) / 2.0f), 1600.0f, 0.5f);
    // Closing: a hero in either leaf is hit once, by that leaf's test.
    door->EnterState(CActor_SwitchDoor::ACTOR_STATE_CLOSED);
    s.Step(door);
    aabbox3df leaves[2];
    CActor_DoorBase::OrderedGeomBox(door->m_pPhysicsGeom, leaves[0]);
    CActor_DoorBase::OrderedGeomBox(door->m_pGeom2, leaves[1]);
    door->m_eState = CActor_SwitchDoor::ACTOR_STATE_CLOSING;
    for (const aabbox3df& leaf : leaves)
    {
        s.Hero.m_Hits.clear();
        s.Hero.StandAt(vector3df(0, 100, (leaf.MinEdge.Z + leaf.MaxEdge.Z) / 2.0f));
        door->UpdateAttack();
        EXPECT_EQ(s.Hero.m_Hits.size(), 1u);
    }
}

TEST(CDoorsAndSwitchesTest, TheStoneDoorRestoresOnlyClosed)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* door = s.Get<CActor_SwitchDoor>(CDemoDoors::STONE_DOOR_ID);
    for (int saved : {4, 2, 1, 3, 0, -7})
    {
        SCOPED_TRACE(saved);
        door->EnterState(CActor_SwitchDoor::ACTOR_STATE_OPEN);
        door->m_nCloseDelay = 500;
        door->SetVisiable(true);
        int block[5] = {0, saved, 0, 0, 0};
        int size = 0;
        door->Load(block, &size);
        EXPECT_EQ(size, 20);
        if (saved == 4)
        {
            EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_CLOSED);
            EXPECT_EQ(door->m_nCloseDelay, -1);
            EXPECT_FALSE(door->IsVisiable()) << "until the camera shows it";
        }
        else
        {
            EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_OPEN);
            EXPECT_EQ(door->m_nCloseDelay, 500);
        }
    }
}

// --- the sliding door -------------------------------------------------------------------------------------------

TEST(CDoorsAndSwitchesTest, TheSlidingDoorOpensOnceAndARestoreClosesIt)
{
    for (int property : {1, 0})
    {
        SCOPED_TRACE(property);
        SDoorRules s(1);
        ASSERT_TRUE(s.m_bLoaded);
        s.Hero.StandAt(vector3df(0, 0, 0));
        auto* door = s.MakeDoor<CActor_SildeDoor>(245, vector3df(-1500, 0, 0));
        door->AllocateProperties(2);
        door->m_pProperty[1] = property;
        ASSERT_NE(door->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(door->m_eState, CActor_SildeDoor::ACTOR_STATE_CLOSED);
        for (int n : {0, -2})
        {
            door->METHOD_ACTIVATE(n);
            EXPECT_EQ(door->m_eState, CActor_SildeDoor::ACTOR_STATE_CLOSED);
        }
        s.Step(door);
        // Its geom at its leaf's node (2000 up), its box left where it was made.
        const aabbox3df made = door->m_pPhysicsGeom->m_Box;
        EXPECT_NEAR(door->m_pPhysicsGeom->m_vPosition.Y, 2000.0f, 0.5f);
        door->METHOD_ACTIVATE(1);
        EXPECT_EQ(door->m_nCurAnim, property ? 1 : 3);
        ASSERT_GT(s.StepsUntil(door, [&] { return door->m_eState == CActor_SildeDoor::ACTOR_STATE_OPEN; }), 0);
        EXPECT_EQ(door->m_nCurAnim, property ? 2 : 4);
        // Its node is placed but never turned: the leaf slides along the model's own x.
        EXPECT_NEAR(std::fabs(door->m_pPhysicsGeom->m_vPosition.X + 1500.0f), 1700.0f, 0.5f) << "slid aside";
        EXPECT_EQ(door->m_pPhysicsGeom->m_Box.MinEdge, made.MinEdge);
        // Nothing saved; a restore closes it.
        int size = -1;
        door->Save(nullptr, &size);
        EXPECT_EQ(size, 0);
        size = -1;
        door->Load(nullptr, &size);
        EXPECT_EQ(size, 0);
        EXPECT_EQ(door->m_eState, CActor_SildeDoor::ACTOR_STATE_CLOSED);
        // Beyond 20000 from the hero it hides and stops.
        s.Hero.StandAt(vector3df(20000, 0, 0));
        door->METHOD_ACTIVATE(1);
        s.Step(door);
        EXPECT_FALSE(door->IsVisiable());
    }
}

// --- the lever --------------------------------------------------------------------------------------------------

TEST(CDoorsAndSwitchesTest, TheLeverTakesTheRoarOfAHeroFacingItNearerThan2000)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* lever = s.Get<CActor_PrisonSwitch>(CDemoDoors::LEVER_ID);
    ASSERT_NE(lever, nullptr);
    const vector3df at = lever->m_vPos;
    // The hero west of the lever (along -x); the facing that looks at it is the one toward +x.
    const int toLever = CVectorHelper::DegreeFromCoordinate(1.0f, 0.0f);
    struct SRoar
    {
        float Distance;
        int Turn; // off the facing toward the lever
        bool Pulls;
    };
    const SRoar cases[] = {{1999.0f, 0, true},      {2000.0f, 0, false},     {500.0f, 0x3FFF, true},
                           {500.0f, -0x3FFF, true}, {500.0f, 0x4000, false}, {500.0f, 0x8000, false}};
    for (const SRoar& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Distance << " " << c.Turn);
        lever->EnterState(CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY);
        s.Hero.StandAt(at - vector3df(c.Distance, 0, 0));
        s.Hero.m_nAngleY = (toLever + c.Turn) & 0xFFFF;
        s.m_AI.GetActorsManager()->CheckRoarByHero();
        EXPECT_EQ(lever->m_eState, c.Pulls ? CActor_PrisonSwitch::ACTOR_PRISONSWITCH_PULLING
                                           : CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY);
    }
    // An inactive lever is not reached.
    lever->EnterState(CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY);
    s.Hero.StandAt(at - vector3df(500, 0, 0));
    s.Hero.m_nAngleY = toLever;
    lever->SetActive(false);
    s.m_AI.GetActorsManager()->CheckRoarByHero();
    EXPECT_EQ(lever->m_eState, CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY);
    lever->SetActive(true);
}

TEST(CDoorsAndSwitchesTest, ARoarAtThePulledLeverReplaysThePullWithoutASecondEventUntilReArmed)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SDoorRules s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* lever = s.Get<CActor_PrisonSwitch>(CDemoDoors::LEVER_ID);
        auto* door = s.Get<CActor_SwitchDoor>(CDemoDoors::STONE_DOOR_ID);
        lever->m_bNoCameraClip = 1;
        lever->SetVisiable(true);
        s.Hero.StandAt(lever->m_vPos - vector3df(500, 0, 0));
        s.Hero.m_nAngleY = CVectorHelper::DegreeFromCoordinate(1.0f, 0.0f);
        auto pullAndWait = [&]
        {
            s.m_AI.GetActorsManager()->CheckRoarByHero();
            EXPECT_EQ(lever->m_nCurAnim, 1);
            EXPECT_GT(s.StepsUntil(lever,
                                   [&] { return lever->m_eState == CActor_PrisonSwitch::ACTOR_PRISONSWITCH_PULLED; }),
                      0);
            EXPECT_EQ(lever->m_nCurAnim, 2);
            s.Step(lever);
        };
        // The first pull: its event runs the script, which opens the stone door.
        pullAndWait();
        EXPECT_TRUE(lever->m_bEventSent);
        EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_OPENING);
        // The door shut again by hand; a second roar pulls again but sends nothing.
        door->EnterState(CActor_SwitchDoor::ACTOR_STATE_CLOSED);
        pullAndWait();
        EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_CLOSED);
        // Re-armed by a script: ready, and the next pull sends again.
        lever->METHOD_ACTIVATE(0);
        EXPECT_EQ(lever->m_eState, CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY);
        EXPECT_FALSE(lever->m_bEventSent);
        EXPECT_TRUE(lever->IsChestActor());
        pullAndWait();
        EXPECT_EQ(door->m_eState, CActor_SwitchDoor::ACTOR_STATE_OPENING);
    }
}

TEST(CDoorsAndSwitchesTest, TheLeversBoxFollowsItWhenMovedAndTurned)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* lever = s.Get<CActor_PrisonSwitch>(CDemoDoors::LEVER_ID);
    ASSERT_NE(lever->m_pPhysicsGeom, nullptr);
    // Looking along x its box is 150 deep along x and 100 wide along z; turned a quarter, the other way round.
    struct SPlace
    {
        vector3df At;
        int Facing;
        float HalfX, HalfZ;
    };
    const SPlace cases[] = {{vector3df(300, 200, -400), lever->m_nAngleY, 150.0f, 100.0f},
                            {vector3df(-700, 250, 900), (lever->m_nAngleY + 0x4000) & 0xFFFF, 100.0f, 150.0f}};
    for (const SPlace& c : cases)
    {
        lever->m_vPos = c.At;
        lever->m_nAngleY = c.Facing;
        lever->UpdateRotateAndPosition();
        const aabbox3df& box = lever->m_pPhysicsGeom->m_Box;
        EXPECT_NEAR(box.MinEdge.X, c.At.X - c.HalfX, 0.5f);
        EXPECT_NEAR(box.MaxEdge.X, c.At.X + c.HalfX, 0.5f);
        EXPECT_NEAR(box.MinEdge.Y, c.At.Y - 120.0f, 0.5f);
        EXPECT_NEAR(box.MinEdge.Z, c.At.Z - c.HalfZ, 0.5f);
        EXPECT_NEAR(box.MaxEdge.Z, c.At.Z + c.HalfZ, 0.5f);
    }
}

TEST(CDoorsAndSwitchesTest, TheLeversBlockRestoresAReadyLeverAtItsPlace)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* lever = s.Get<CActor_PrisonSwitch>(CDemoDoors::LEVER_ID);
    lever->m_vPos.set(10, 20, 30);
    lever->EnterState(CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY);
    unsigned char ready[20] = {};
    int size = 0;
    lever->Save(ready, &size);
    EXPECT_EQ(size, 20);
    float xyz[3];
    std::memcpy(xyz, ready + 8, sizeof xyz);
    EXPECT_EQ(vector3df(xyz[0], xyz[1], xyz[2]), vector3df(10, 20, 30));
    lever->EnterState(CActor_PrisonSwitch::ACTOR_PRISONSWITCH_PULLED);
    unsigned char pulled[20] = {};
    lever->Save(pulled, &size);

    // Pulled and moved: the ready block re-arms it where it was.
    lever->m_bEventSent = true;
    lever->m_vPos.set(0, 0, 0);
    lever->Load(ready, &size);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(lever->m_eState, CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY);
    EXPECT_FALSE(lever->m_bEventSent);
    EXPECT_EQ(lever->m_vPos, vector3df(10, 20, 30));
    EXPECT_FALSE(lever->IsVisiable()) << "until the camera shows it";
    // A pulled block changes nothing.
    lever->EnterState(CActor_PrisonSwitch::ACTOR_PRISONSWITCH_PULLING);
    lever->m_vPos.set(1, 2, 3);
    lever->Load(pulled, &size);
    EXPECT_EQ(lever->m_eState, CActor_PrisonSwitch::ACTOR_PRISONSWITCH_PULLING);
    EXPECT_EQ(lever->m_vPos, vector3df(1, 2, 3));
    // A place that is not finite keeps the current one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(ready + 12, &nan, sizeof nan);
    lever->Load(ready, &size);
    EXPECT_EQ(lever->m_eState, CActor_PrisonSwitch::ACTOR_PRISONSWITCH_READY);
    EXPECT_EQ(lever->m_vPos, vector3df(1, 2, 3));
}

// --- the plate --------------------------------------------------------------------------------------------------

TEST(CDoorsAndSwitchesTest, ThePlatesTriggerBoxAndWhoPressesIt)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* plate = s.Get<CActor_SwitchTread>(CDemoDoors::PLATE_ID);
    CActorsManager* actors = s.m_AI.GetActorsManager();
    const vector3df at = plate->m_vPos;
    // The hero the manager lists is the stage's real one (type 1): placed about the plate.
    CActorBase* hero = s.m_pRealHero;
    struct SPress
    {
        vector3df Offset;
        bool Pressed;
    };
    const SPress cases[] = {{vector3df(250, 100, 250), true},   {vector3df(-250, -100, -250), true},
                            {vector3df(250.5f, 0, 0), false},   {vector3df(0, 100.5f, 0), false},
                            {vector3df(0, 0, -250.5f), false}, {vector3df(0, 0, 0), true}};
    for (const SPress& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Offset.X << " " << c.Offset.Y << " " << c.Offset.Z);
        hero->m_vPos = at + c.Offset;
        EXPECT_EQ(actors->CheckTriggerForSwitchTread(plate), c.Pressed ? hero : nullptr);
    }
    // A companion hero type does not press it.
    hero->m_vPos = at;
    hero->m_nType = 157;
    EXPECT_EQ(actors->CheckTriggerForSwitchTread(plate), nullptr);
    hero->m_nType = 1;
    EXPECT_EQ(plate->GetTriggerBox().MinEdge, at - vector3df(250, 100, 250));
}

TEST(CDoorsAndSwitchesTest, APressLeavingDuringTheDownClipStillGoesDownThenComesUp)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SDoorRules s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* plate = s.Get<CActor_SwitchTread>(CDemoDoors::PLATE_ID);
        auto* gate = s.Get<CActor_PrisonDoor>(CDemoDoors::PRISON_DOOR_ID);
        CActorBase* hero = s.m_pRealHero;
        hero->m_vPos = plate->m_vPos;
        s.Step(plate);
        EXPECT_EQ(plate->m_eState, CActor_SwitchTread::ACTOR_STATE_GOING_DOWN);
        EXPECT_EQ(plate->m_nCurAnim, 3);
        EXPECT_EQ(gate->m_eState, CActor_PrisonDoor::ACTOR_PRISONDOOR_OPENING) << "its script ran";
        hero->m_vPos = plate->m_vPos + vector3df(0, 0, 2000);
        // Its 300 ms clip runs out whatever stands on it: the clock starts at the scene update after the press, the
        // clip ends once its time passes 300 (300 / f + 1 frames of f ms), and the plate sees it at its next update.
        const int down =
            s.StepsUntil(plate, [&] { return plate->m_eState != CActor_SwitchTread::ACTOR_STATE_GOING_DOWN; });
        EXPECT_EQ(down, 300 / s.FrameMs() + 2);
        EXPECT_EQ(plate->m_eState, CActor_SwitchTread::ACTOR_STATE_DOWN);
        s.Step(plate);
        EXPECT_EQ(plate->m_eState, CActor_SwitchTread::ACTOR_STATE_COMING_UP);
        EXPECT_EQ(plate->m_nCurAnim, 0);
        EXPECT_EQ(gate->m_eState, CActor_PrisonDoor::ACTOR_PRISONDOOR_CLOSING) << "its other script ran";
        ASSERT_GT(s.StepsUntil(plate, [&] { return plate->m_eState == CActor_SwitchTread::ACTOR_STATE_UP_AGAIN; }),
                  0);
        EXPECT_EQ(plate->m_nCurAnim, 1);
        // Up again it is pressed as before.
        hero->m_vPos = plate->m_vPos;
        s.Step(plate);
        EXPECT_EQ(plate->m_eState, CActor_SwitchTread::ACTOR_STATE_GOING_DOWN);
    }
}

// --- every class's block ------------------------------------------------------------------------------------------

TEST(CDoorsAndSwitchesTest, EveryClassReportsOneBlockSize)
{
    SDoorRules s(1);
    ASSERT_TRUE(s.m_bLoaded);
    struct SBlock
    {
        CActorBase* Actor;
        int Size;
    };
    const SBlock cases[] = {{s.Actor(CDemoDoors::CASTLE_DOOR_ID), 0},
                            {s.Actor(CDemoDoors::PRISON_DOOR_ID), 20},
                            {s.Actor(CDemoDoors::STONE_DOOR_ID), 20},
                            {s.MakeDoor<CActor_SildeDoor>(245, vector3df(0, 0, 0)), 0},
                            {s.Actor(CDemoDoors::LEVER_ID), 20}};
    for (const SBlock& c : cases)
    {
        ASSERT_NE(c.Actor, nullptr);
        SCOPED_TRACE(c.Actor->m_nType);
        unsigned char block[32] = {};
        int sizes[3] = {-1, -1, -1};
        c.Actor->Save(nullptr, &sizes[0]);
        c.Actor->Save(block, &sizes[1]);
        c.Actor->Load(block, &sizes[2]);
        for (int size : sizes)
            EXPECT_EQ(size, c.Size);
    }
}

} // namespace
