// The breaking cart and the felled trunk on the content-built stage, in both frame modes: the cart's one hit and its
// going; the trunk's size-0 box, its wait while unseen, its fall hurting what stands under it each update, its
// landing shake and box, and a raised trunk that leaves no box behind; the under-the-trunk test by hand.
#include "tests/game/props/FallingStage.h"

#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/FallTables.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using content::CDemoFalling;
using falling_test::CHeroSwap;
using falling_test::CHitRecorder;
using falling_test::Place;
using falling_test::SFallingStage;
using irr::core::aabbox3df;
using irr::core::vector3df;

//! Whether the screen moves in one of the effects manager's next five shake steps.
bool FallShakes(CSpecialFXManager* fx)
{
    bool moved = false;
    for (int i = 0; i < 5; ++i)
    {
        fx->UpdateShakeScreenSfx();
        moved = moved || fx->GetShakeOffset() != vector3df(0, 0, 0);
    }
    return moved;
}

TEST(CCartAndTrunkTest, TheCartBurstsOnItsFirstTouchOnlyAndIsGone)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SFallingStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_NE(s.LoadEffects(), nullptr);
        s.Frame();
        auto* cart = s.Prop<CActor_Trolley>(CDemoFalling::CART_ID);
        ASSERT_NE(cart, nullptr);
        ASSERT_NE(cart->m_pSceneNode, nullptr) << "the bundle's forest cart";
        ASSERT_NE(cart->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(cart->m_pPhysicsGeom->GetMask(), 3);
        // A box 250 to every side of its place.
        const vector3df at = Place(CDemoFalling::CART_AT);
        ASSERT_NE(cart->GetBeAttackBox(), nullptr);
        EXPECT_EQ(cart->GetBeAttackBox()->MinEdge, at - vector3df(250, 250, 250));
        EXPECT_EQ(cart->GetBeAttackBox()->MaxEdge, at + vector3df(250, 250, 250));
        // Nothing when what touches it takes no hazard's blow, or when nothing touches it (the boxes' faces meeting
        // is a touch).
        CHitRecorder recorder;
        recorder.Open = false;
        recorder.Box = aabbox3df(at + vector3df(-50, 0, 200), at + vector3df(50, 180, 400));
        {
            CHeroSwap swap(s.m_AI.GetGameObjectManager(), &recorder);
            cart->Update();
            recorder.Open = true;
            recorder.Box = aabbox3df(at + vector3df(-50, 0, 251), at + vector3df(50, 180, 400));
            cart->Update();
            EXPECT_TRUE(recorder.Hits.empty());
            EXPECT_TRUE(cart->IsActivate());
            recorder.Box = aabbox3df(at + vector3df(-50, 0, 250), at + vector3df(50, 180, 400));
            cart->Update();
            cart->Update();
        }
        ASSERT_EQ(recorder.Hits.size(), 1u) << "once only";
        EXPECT_EQ(recorder.Hits[0].Type, 12);
        EXPECT_EQ(recorder.Hits[0].Damage, 10);
        EXPECT_EQ(recorder.Hits[0].Point, vector3df(0, 0, 0));
        EXPECT_EQ(recorder.Hits[0].Attacker, cart);
        EXPECT_EQ(recorder.Asked.front(), ATTACKTER_TYPE_MECHANISM);
        EXPECT_TRUE(cart->m_bHit);
        EXPECT_FALSE(cart->IsActivate());
        EXPECT_FALSE(cart->IsVisiable());
        EXPECT_EQ(cart->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(cart->GetBeAttackBox(), nullptr);
        EXPECT_EQ(cart->m_pSceneNode->getParent(), nullptr) << "out of the scene";
    }
}

TEST(CCartAndTrunkTest, TheUnderTheTrunkTestByHand)
{
    // n = (a.z, 0, -a.x) normalised, m = a x n normalised: |r . n| < 250 and |r . m| < 300. A trunk lying along x
    // has n = (0, 0, -1) and m = (0, 1, 0); lying along z, n = (1, 0, 0) and m = (0, 1, 0); upright, both are zero
    // and every point counts as under it.
    struct SUnder
    {
        vector3df R, A;
        bool Under;
    };
    const SUnder cases[] = {
        {{700, 0, 249}, {1600, 0, 0}, true},
        {{0, 0, 250}, {1600, 0, 0}, false},
        {{0, 0, -250}, {1600, 0, 0}, false},
        {{0, 299.9f, 0}, {1600, 0, 0}, true},
        {{0, 300, 0}, {1600, 0, 0}, false},
        {{10000, 0, 0}, {1600, 0, 0}, true},
        {{240, 290, 9999}, {0, 0, 1600}, true},
        {{260, 0, 0}, {0, 0, 1600}, false},
        {{5000, 0, 5000}, {0, 1600, 0}, true},
        // Tilted 45 degrees towards +x in the xy plane: n = (0, 0, -1), m = (-0.7071, 0.7071, 0).
        {{-200, 200, 0}, {1131.37f, 1131.37f, 0}, true},  // r . m = 282.8
        {{-220, 220, 0}, {1131.37f, 1131.37f, 0}, false}, // r . m = 311.1
    };
    for (const SUnder& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.R.X << " " << c.R.Y << " " << c.R.Z);
        EXPECT_EQ(CActor_BlockTrunk::IsUnderTrunk(c.R, c.A), c.Under);
    }
}

TEST(CCartAndTrunkTest, TheTrunkStandsWithAnEmptyBoxAndWaitsUnseenOnceTriggered)
{
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    s.Frame();
    auto* trunk = s.Prop<CActor_BlockTrunk>(CDemoFalling::TRUNK_ID);
    ASSERT_NE(trunk, nullptr);
    ASSERT_NE(trunk->m_pSceneNode, nullptr);
    ASSERT_NE(trunk->m_pTimeline, nullptr);
    ASSERT_EQ(trunk->m_pTimeline->getClipCount(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(trunk->m_pTimeline->getClipLength(c), CDemoFalling::TRUNK_CLIPS[c]) << c;
    EXPECT_NE(trunk->m_pSceneNode->getSceneNodeFromName("DummyHead"), nullptr);
    EXPECT_NE(trunk->m_pSceneNode->getSceneNodeFromName("DummyTail"), nullptr);
    EXPECT_EQ(trunk->m_nAngleY, 0) << "looking along -z";
    EXPECT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_STANDING);
    EXPECT_EQ(trunk->m_nCurAnim, 0);
    EXPECT_TRUE(trunk->m_bAnimLoop);
    ASSERT_NE(trunk->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(trunk->m_pPhysicsGeom->GetMask(), 0x43);
    const vector3df at = Place(CDemoFalling::TRUNK_AT);
    EXPECT_EQ(trunk->m_pPhysicsGeom->m_Box.MinEdge, at) << "size 0: it blocks nothing";
    EXPECT_EQ(trunk->m_pPhysicsGeom->m_Box.MaxEdge, at);
    // Other values do nothing; 1 triggers it, but unseen it waits.
    trunk->METHOD_ACTIVATE(5);
    EXPECT_FALSE(trunk->m_bTriggered);
    _CameraWayPointNode* saved[3] = {};
    SFallingStage::HideFromCamera(trunk, saved);
    trunk->METHOD_ACTIVATE(1);
    EXPECT_TRUE(trunk->m_bTriggered);
    for (int f = 0; f < 3000 / s.FrameMs(); ++f)
        s.Frame();
    EXPECT_FALSE(trunk->IsVisiable());
    EXPECT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_STANDING);
    SFallingStage::ShowToCamera(trunk, saved);
    s.Frame();
    EXPECT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_FALLING) << "seen: it falls";
    EXPECT_EQ(trunk->m_nCurAnim, 1);
    EXPECT_FALSE(trunk->m_bAnimLoop);
}

TEST(CCartAndTrunkTest, TheFallHurtsWhatStandsUnderItEachUpdateThenItLiesDownAndShakesTheScreen)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SFallingStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CSpecialFXManager* fx = s.LoadEffects();
        ASSERT_NE(fx, nullptr);
        s.Frame();
        auto* trunk = s.Prop<CActor_BlockTrunk>(CDemoFalling::TRUNK_ID);
        ASSERT_NE(trunk, nullptr);
        // No stones on the path meanwhile: the stand-ins hear from the trunk alone.
        s.Prop<CActor_DropStoneEmitter>(CDemoFalling::EMITTER_ID)->METHOD_ACTIVATE(0);
        for (int f = 0; f < 3000 / s.FrameMs(); ++f)
            s.Frame();
        const vector3df at = Place(CDemoFalling::TRUNK_AT);
        // At the foot, on the fall's line: |r . n| is 0 and |r . m| is 100 sin(angle), under 300 all along.
        CHitRecorder foot;
        foot.m_vPos = at + vector3df(0, 0, CDemoFalling::TRUNK_PIVOT_Z);
        // Beside it, 400 across the fall: |r . n| = 400, never under.
        CHitRecorder side;
        side.m_vPos = foot.m_vPos + vector3df(0, 0, 400);
        EXPECT_FALSE(FallShakes(fx)) << "no shake before the fall";
        int fallUpdates = 0;
        {
            CHeroSwap swap(s.m_AI.GetGameObjectManager(), &foot);
            trunk->METHOD_ACTIVATE(1);
            s.Frame();
            ASSERT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_FALLING);
            EXPECT_TRUE(foot.Hits.empty()) << "the update that starts the fall tests nothing";
            while (trunk->m_nState == CActor_BlockTrunk::TRUNK_FALLING && fallUpdates < 100)
            {
                s.Frame();
                ++fallUpdates;
            }
        }
        // Hit in every update of the fall, the last (in which it lands) included.
        EXPECT_EQ(static_cast<int>(foot.Hits.size()), fallUpdates);
        const int clipUpdates = CDemoFalling::TRUNK_CLIPS[1] / s.FrameMs();
        EXPECT_GE(fallUpdates, clipUpdates - 1);
        EXPECT_LE(fallUpdates, clipUpdates + 1);
        for (const ATTACK_PARAM& hit : foot.Hits)
        {
            EXPECT_EQ(hit.Type, 0);
            EXPECT_EQ(hit.Damage, 10);
            EXPECT_EQ(hit.Attacker, trunk);
        }
        // The trunk asks for ordinary hits (the cart asks the same stand-in for hazards' every update).
        EXPECT_EQ(std::count(foot.Asked.begin(), foot.Asked.end(), ATTACKTER_TYPE_COMBAT), fallUpdates);
        // Down: clip 2 looped, no longer triggered, the preset shake started.
        EXPECT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_FALLEN);
        EXPECT_EQ(trunk->m_nCurAnim, 2);
        EXPECT_TRUE(trunk->m_bAnimLoop);
        EXPECT_FALSE(trunk->m_bTriggered);
        EXPECT_TRUE(FallShakes(fx)) << "the landing's shake";
        // Once its shudder (the lying clip's first 300 ms) is over, its top lies 1600 along +x from its foot, 100 up
        // and 150 across: where its box is.
        for (int f = 0; f < 500 / s.FrameMs(); ++f)
            s.Frame();
        const vector3df head = trunk->m_pSceneNode->getSceneNodeFromName("DummyHead")->getAbsolutePosition();
        EXPECT_NEAR(head.X, at.X + CDemoFalling::TRUNK_LENGTH, 1.0f);
        EXPECT_NEAR(head.Y, at.Y + CDemoFalling::TRUNK_PIVOT_Y, 1.0f);
        EXPECT_NEAR(head.Z, at.Z + CDemoFalling::TRUNK_PIVOT_Z, 1.0f);
        // The box: sizes 800, 100, 150 about (x + 800, y + 100, z + 150). At facing 0 the collision world holds a
        // box turned a quarter (90 degrees stored) with its x and z sizes swapped by the resize: 800 along x, 150
        // along z; so x to x + 1600, y to y + 200, z to z + 300.
        ASSERT_NE(trunk->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(trunk->m_pPhysicsGeom->m_Box.MinEdge, at);
        EXPECT_EQ(trunk->m_pPhysicsGeom->m_Box.MaxEdge, at + vector3df(1600, 200, 300));
        // Beside the fall nothing is hit.
        trunk->METHOD_ACTIVATE(0);
        {
            CHeroSwap swap(s.m_AI.GetGameObjectManager(), &side);
            trunk->METHOD_ACTIVATE(1);
            for (int f = 0; f < 3000 / s.FrameMs() && trunk->m_nState != CActor_BlockTrunk::TRUNK_FALLEN; ++f)
                s.Frame();
        }
        EXPECT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_FALLEN);
        EXPECT_TRUE(side.Hits.empty());
        EXPECT_EQ(std::count(side.Asked.begin(), side.Asked.end(), ATTACKTER_TYPE_COMBAT), 0)
            << "not under it: not even asked";
    }
}

TEST(CCartAndTrunkTest, ARaisedTrunkLeavesNoBoxBehind)
{
    SFallingStage s(0);
    ASSERT_TRUE(s.m_bLoaded);
    s.Frame();
    auto* trunk = s.Prop<CActor_BlockTrunk>(CDemoFalling::TRUNK_ID);
    ASSERT_NE(trunk, nullptr);
    const vector3df at = Place(CDemoFalling::TRUNK_AT);
    trunk->METHOD_ACTIVATE(1);
    for (int f = 0; f < 3000 / s.FrameMs() && trunk->m_nState != CActor_BlockTrunk::TRUNK_FALLEN; ++f)
        s.Frame();
    s.Frame();
    ASSERT_EQ(trunk->m_pPhysicsGeom->m_Box.MaxEdge, at + vector3df(1600, 200, 300));
    // Raised by its script: standing, clip 0 looped, untriggered, and its box back to size 0 at its place.
    trunk->METHOD_ACTIVATE(0);
    EXPECT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_STANDING);
    EXPECT_EQ(trunk->m_nCurAnim, 0);
    EXPECT_TRUE(trunk->m_bAnimLoop);
    EXPECT_FALSE(trunk->m_bTriggered);
    EXPECT_EQ(trunk->m_pPhysicsGeom->m_Box.MinEdge, at);
    EXPECT_EQ(trunk->m_pPhysicsGeom->m_Box.MaxEdge, at);
    for (int f = 0; f < 5; ++f)
        s.Frame();
    EXPECT_EQ(trunk->m_pPhysicsGeom->m_Box.MaxEdge, at) << "standing keeps it empty";
    // Felled again, it lies down again with its box.
    trunk->METHOD_ACTIVATE(1);
    for (int f = 0; f < 3000 / s.FrameMs() && trunk->m_nState != CActor_BlockTrunk::TRUNK_FALLEN; ++f)
        s.Frame();
    s.Frame();
    EXPECT_EQ(trunk->m_pPhysicsGeom->m_Box.MaxEdge, at + vector3df(1600, 200, 300));
}

TEST(CCartAndTrunkTest, ATrunkWithoutItsEndNodesSkipsTheHitTestOnceLoggedAndStillComesDown)
{
    // No model (so no "DummyHead" or "DummyTail", and no clip to wait for), a stand-in at its foot.
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CHitRecorder foot;
    CHeroSwap swap(s.m_AI.GetGameObjectManager(), &foot);
    CActor_BlockTrunk trunk;
    trunk.m_pAIManager = &s.m_AI;
    trunk.m_bNoCameraClip = 1;
    trunk.SetVisiable(true);
    trunk.METHOD_ACTIVATE(1);
    trunk.Update();
    EXPECT_EQ(trunk.m_nState, CActor_BlockTrunk::TRUNK_FALLING);
    EXPECT_FALSE(trunk.m_bNodeMissingLogged);
    trunk.Update();
    EXPECT_TRUE(trunk.m_bNodeMissingLogged);
    EXPECT_EQ(trunk.m_nState, CActor_BlockTrunk::TRUNK_FALLEN);
    EXPECT_TRUE(foot.Hits.empty());
    EXPECT_TRUE(foot.Asked.empty());
    trunk.Update();
    EXPECT_EQ(trunk.m_pPhysicsGeom, nullptr) << "no box was registered without a collision world";
}

} // namespace
