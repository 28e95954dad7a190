// The content-built stage of falling things with the real hero driven by the stick, in both frame modes: he runs into
// the forest cart, which bursts and knocks him once; he waits on the path under the stones, which hurt him; he runs
// through the trunk's trigger past the forest bird, which takes off, and the trunk falls and lies across its box. Then
// every class's status block and a checkpoint round trip.
#include "tests/game/props/FallingStage.h"

#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Catkins.h"
#include "game/props/CActor_Effect.h"
#include "game/props/CActor_Smoke2.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

using content::CDemoFalling;
using falling_test::Place;
using falling_test::SFallingStage;
using irr::core::vector3df;

//! Frames with the stick held up (the hero runs along +x here, the camera's forward) until done or the time is up.
template <class Done> bool FallingRunUntil(SFallingStage& s, Done done, int limitMs)
{
    for (int f = 0; f < limitMs / s.FrameMs(); ++f)
    {
        if (done())
            break;
        s.m_Touch.Touch(10);
        s.Frame();
    }
    s.m_Touch.UnTouch(10);
    return done();
}

TEST(CFallingStagePlayTest, TheHeroBurstsTheCartWaitsUnderTheStonesAndFellsTheTrunk)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SFallingStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        ASSERT_NE(s.LoadEffects(), nullptr);
        s.Frame();
        auto* cart = s.Prop<CActor_Trolley>(CDemoFalling::CART_ID);
        auto* trunk = s.Prop<CActor_BlockTrunk>(CDemoFalling::TRUNK_ID);
        auto* bird = s.Prop<CActor_Bird>(CDemoFalling::FOREST_BIRD_ID);
        ASSERT_NE(cart, nullptr);
        ASSERT_NE(trunk, nullptr);
        ASSERT_NE(bird, nullptr);

        // 800 short of the cart along x, he runs at it: it bursts at his touch, taking 10 of his 100 once.
        const vector3df cartAt = Place(CDemoFalling::CART_AT);
        s.HoldHero(cartAt - vector3df(800, 0, 0), vector3df(1, 0, 0));
        EXPECT_TRUE(FallingRunUntil(
            s, [&] { return !cart->IsActivate(); }, 4000));
        EXPECT_TRUE(cart->m_bHit);
        EXPECT_EQ(cart->m_pPhysicsGeom, nullptr);
        for (int f = 0; f < 1000 / s.FrameMs(); ++f)
            s.Frame();
        EXPECT_EQ(s.hero->m_nHP, 90) << "one hit of 10";

        // On the path under the switched-on emitter, waiting: every stone that reaches him hurts him by 10 (his
        // guard after a hit spares him the same stone's landing blow). Within two intervals at least one lands.
        s.HoldHero(Place(CDemoFalling::EMITTER_AT) - vector3df(0, CDemoFalling::EMITTER_AT[1], 0), vector3df(1, 0, 0));
        for (int f = 0; f < (2 * CDemoFalling::EMITTER_INTERVAL + 1500) / s.FrameMs(); ++f)
            s.Frame();
        EXPECT_LT(s.hero->m_nHP, 100);
        EXPECT_EQ(s.hero->m_nHP % 10, 0);

        // Away from the stones, he runs along z 200 through the trunk's trigger, passing the forest bird.
        s.HoldHero(vector3df(-1950, 0, 200), vector3df(1, 0, 0));
        EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_RESTING);
        EXPECT_TRUE(FallingRunUntil(
            s, [&] { return trunk->m_bTriggered || trunk->m_nState != 0; }, 4000));
        EXPECT_TRUE(FallingRunUntil(
            s, [&] { return s.hero->m_vPos.X > -1000.0f; }, 4000));
        EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_TAKING_OFF) << "he came within 1000 of it";
        for (int f = 0; f < 2000 / s.FrameMs() && trunk->m_nState != CActor_BlockTrunk::TRUNK_FALLEN; ++f)
            s.Frame();
        s.Frame();
        EXPECT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_FALLEN);
        const vector3df trunkAt = Place(CDemoFalling::TRUNK_AT);
        ASSERT_NE(trunk->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(trunk->m_pPhysicsGeom->m_Box.MaxEdge, trunkAt + vector3df(1600, 200, 300));
        // He stays out of it.
        EXPECT_FALSE(trunk->m_pPhysicsGeom->m_Box.isPointInside(s.hero->m_vPos + vector3df(0, 50, 0)));
    }
}

TEST(CFallingStagePlayTest, EveryClassKeepsNoStatusBlockAndARestoreLeavesThemAsTheyAre)
{
    SFallingStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    s.Frame();
    CActor_DropStone* stone = CActor_DropStone::CreateTempDropStone(&s.m_AI);
    ASSERT_NE(stone, nullptr);
    std::vector<CActorBase*> all = {stone};
    for (int id = CDemoFalling::EMITTER_ID; id <= CDemoFalling::TRUNK_ID; ++id)
        all.push_back(s.Actor(id));
    std::array<unsigned char, 64> buffer{};
    for (CActorBase* actor : all)
    {
        ASSERT_NE(actor, nullptr);
        SCOPED_TRACE(actor->m_nType);
        int sizes[3] = {-1, -1, -1};
        actor->Save(nullptr, &sizes[0]);
        actor->Save(buffer.data(), &sizes[1]);
        actor->Load(buffer.data(), &sizes[2]);
        EXPECT_EQ(sizes[0], 0);
        EXPECT_EQ(sizes[1], 0);
        EXPECT_EQ(sizes[2], 0);
    }

    // A checkpoint taken with everything standing; then the cart burst, the trunk down, the emitter off, a bird up.
    CActorsManager* actors = s.m_AI.GetActorsManager();
    actors->SaveStatus();
    auto* cart = s.Prop<CActor_Trolley>(CDemoFalling::CART_ID);
    auto* trunk = s.Prop<CActor_BlockTrunk>(CDemoFalling::TRUNK_ID);
    auto* emitter = s.Prop<CActor_DropStoneEmitter>(CDemoFalling::EMITTER_ID);
    auto* bird = s.Prop<CActor_Bird>(CDemoFalling::SWAMP_BIRD_ID);
    s.HoldHero(Place(CDemoFalling::CART_AT) - vector3df(0, 0, 200), vector3df(0, 0, 1));
    for (int f = 0; f < 3 && cart->IsActivate(); ++f)
        s.Frame();
    ASSERT_FALSE(cart->IsActivate());
    trunk->METHOD_ACTIVATE(1);
    for (int f = 0; f < 3000 / s.FrameMs() && trunk->m_nState != CActor_BlockTrunk::TRUNK_FALLEN; ++f)
        s.Frame();
    ASSERT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_FALLEN);
    emitter->METHOD_ACTIVATE(0);
    bird->EnterState(CActor_Bird::BIRD_TAKING_OFF);
    ASSERT_TRUE(actors->LoadStatusFromFile(1));
    actors->LoadStatus();
    // Nothing is brought back by a restore: they keep no block.
    EXPECT_FALSE(cart->IsActivate()) << "gone for the rest of the stage";
    EXPECT_EQ(cart->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(trunk->m_nState, CActor_BlockTrunk::TRUNK_FALLEN);
    EXPECT_EQ(emitter->m_nState, 0);
    EXPECT_EQ(bird->m_nState, CActor_Bird::BIRD_TAKING_OFF);
}

} // namespace
