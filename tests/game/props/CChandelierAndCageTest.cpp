// The falling chandelier and the troll cage on the content-built troll stage with the real hero, in both frame modes:
// the fall under their gravity, the chandelier's landing below 50 and its eleven blinks on the phase all chandeliers
// share, the cage's landing on the ground with its three coins away from the hero and its freed troll, a cage over a
// hole, the hits on the hero, their blocks and restores, and a variant outside 0..1.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/AwardLog.h"

#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Bonus.h"
#include "game/props/CActor_Chandelier.h"
#include "game/props/CActor_TrollCage.h"
#include "game/sfx/SSfx3DSprite.h"
#include "tools/content/CDemoTrolls.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

using content::CDemoTrolls;
using irr::core::vector3df;

// Loads the troll stage in the given frame mode, makes its chandelier and both cages visible, and
// parks the hero at a corner of his own. If the stage does not load, the constructor stops before
// touching any actor, so each test must check m_bLoaded before it uses the props.
struct SFallStage : enemy_play::CEnemyPlayStage
{
    explicit SFallStage(int mode) : CEnemyPlayStage(CDemoTrolls::STAGE, mode)
    {
        if (!m_bLoaded)
            return;
        // Kept in play wherever the camera looks.
        for (int id : {CDemoTrolls::CHANDELIER_ID, CDemoTrolls::CAGE_ID, CDemoTrolls::SCRIPT_CAGE_ID})
        {
            Actor(id)->m_bNoCameraClip = 1;
            Actor(id)->SetVisiable(true);
        }
        HoldHero(vector3df(-1800, 0, -1800), vector3df(0, 0, 1));
    }
    // The cast gives null when the actor is missing or of another type, so a wrong stage shows up
    // as a failed assertion rather than a bad call.
    CActor_Chandelier* Lamp() const { return dynamic_cast<CActor_Chandelier*>(Actor(CDemoTrolls::CHANDELIER_ID)); }
    CActor_TrollCage* Cage(int id = CDemoTrolls::CAGE_ID) const { return dynamic_cast<CActor_TrollCage*>(Actor(id)); }
    //! A 20-byte block of a state at a place.
    static void Block(unsigned char (&b)[20], int state, const vector3df& at)
    {
        // Layout of the block: 0 at offset 0, the state at 4, then X, Y and Z as floats at 8, 12
        // and 16. That makes the 20 bytes that Save and Load are expected to report.
        CActor_Prop::PutInt(b, 0, 0);
        CActor_Prop::PutInt(b, 4, state);
        CActor_Prop::PutFloat(b, 8, at.X);
        CActor_Prop::PutFloat(b, 12, at.Y);
        CActor_Prop::PutFloat(b, 16, at.Z);
    }
};

// Mode 1 steps the game by 30 ms and mode 0 by 60 ms, so step counts differ between them while the
// distance fallen in a given time does not.
const int FALL_MODES[] = {1, 0};
// Half the gravity in units per ms squared. Multiplied by the square of the milliseconds since the
// drop it gives the distance fallen: after 300 ms, 0.00163333 * 90000 = 147 units.
constexpr float FALL_HALF_G = 0.5f * 0.0032666668f;

// Walks the chandelier through its whole life: hanging, falling, landing, blinking, gone. Each
// stage is reached by running frames after the single activation, so the order of the checks is
// the order of the states.
TEST(CChandelierTest, ItFallsUnderItsGravityLandsBelow50BlinksElevenTimesAndIsGone)
{
    for (int mode : FALL_MODES)
    {
        SCOPED_TRACE(mode);
        SFallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Chandelier* lamp = s.Lamp();
        ASSERT_NE(lamp, nullptr);
        ASSERT_NE(lamp->m_pTimeline, nullptr) << "the content's chandelier";
        ASSERT_NE(lamp->m_pDummy1, nullptr);
        EXPECT_EQ(lamp->m_eState, CActor_Chandelier::STATE_HANGING);
        for (int i = 0; i < 5; ++i)
            s.Frame();
        EXPECT_FLOAT_EQ(lamp->m_vPos.Y, CDemoTrolls::CHANDELIER_Y) << "it hangs until a script drops it";
        // The argument does not matter to the chandelier: 0 drops it here, and 7 and 1 do so in
        // other tests. The cage differs and ignores 0.
        lamp->METHOD_ACTIVATE(0);
        ASSERT_EQ(lamp->m_eState, CActor_Chandelier::STATE_FALLING);
        // From 900 at rest: y = 900 - g t^2 / 2 passes below 50 after 721.4 ms: at 750 ms (25 updates of 30) or
        // 780 ms (13 of 60); the next update sees it and lands.
        const int steps = mode == 1 ? 25 : 13;
        // At 720 ms the height is still 900 - 846.7 = 53.3 in both modes. The last step takes it
        // to -18.8 at 750 ms or -93.7 at 780 ms, yet the state must still be falling, because the
        // height is tested before the move and not after it.
        for (int k = 1; k <= steps; ++k)
        {
            s.Frame();
            const float t = static_cast<float>(k * s.FrameMs());
            ASSERT_NEAR(lamp->m_vPos.Y, CDemoTrolls::CHANDELIER_Y - FALL_HALF_G * t * t, 0.05f) << k;
            ASSERT_EQ(lamp->m_eState, CActor_Chandelier::STATE_FALLING) << k;
        }
        // Kept for an exact comparison: the chandelier stays at the height its last falling step
        // reached and is not set back to 50 or to the ground.
        const float landedY = lamp->m_vPos.Y;
        s.Frame();
        EXPECT_EQ(lamp->m_eState, CActor_Chandelier::STATE_LANDING);
        EXPECT_EQ(lamp->m_vPos.Y, landedY) << "the landing update does not move it";
        EXPECT_EQ(lamp->m_nCurAnim, 1);
        int frames = 0;
        // The cap of 100 keeps a landing clip that never ends from hanging the test; the state
        // assertion after the loop then fails instead.
        while (lamp->m_eState == CActor_Chandelier::STATE_LANDING && frames < 100)
        {
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(lamp->m_eState, CActor_Chandelier::STATE_BLINKING);
        // The phase is static and carries over from one stage to the next, so its value here is
        // not fixed. It is read before the first blink and compared with its opposite at the end,
        // since eleven flips are an odd number.
        const bool phase = CActor_Chandelier::s_bVisible;
        // A blink each time more than 500 ms have gathered: 17 updates of 30 ms, 9 of 60; gone after the 11th.
        frames = 0;
        // 16 updates of 30 ms make 480 and the 17th makes 510; 8 of 60 make 480 and the 9th 540.
        // The totals of 187 and 99 frames hold only if the gathered time restarts from 0 at each
        // blink: carrying the remainder over would make some blinks an update shorter.
        while (lamp->m_eState == CActor_Chandelier::STATE_BLINKING && frames < 1000)
        {
            s.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, 11 * (mode == 1 ? 17 : 9));
        EXPECT_EQ(lamp->m_eState, CActor_Chandelier::STATE_GONE);
        EXPECT_EQ(lamp->m_nBlinkCount, 11);
        EXPECT_EQ(lamp->m_pPhysicsGeom, nullptr);
        EXPECT_FALSE(lamp->IsActivate());
        EXPECT_FALSE(lamp->m_pSceneNode->isVisible());
        EXPECT_EQ(CActor_Chandelier::s_bVisible, !phase) << "eleven flips of the shared phase";
    }
}

// Starting at 49 separates the height test from the fall: the first update finds the prop already
// below 50 and lands it without moving it, so Y stays exactly 49.
TEST(CChandelierTest, OnePlacedBelow50LandsOnItsFirstFallingUpdate)
{
    SFallStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Chandelier* lamp = s.Lamp();
    unsigned char block[20];
    SFallStage::Block(block, 0, vector3df(-400, 49, 1200));
    int size = 0;
    lamp->Load(block, &size);
    EXPECT_EQ(size, 20);
    // Load leaves the prop hidden, so it has to be shown again before frames are run.
    lamp->m_bNoCameraClip = 1;
    lamp->SetVisiable(true);
    lamp->METHOD_ACTIVATE(7);
    s.Frame();
    EXPECT_EQ(lamp->m_eState, CActor_Chandelier::STATE_LANDING);
    EXPECT_FLOAT_EQ(lamp->m_vPos.Y, 49.0f);
}

TEST(CChandelierTest, TheHeroUnderTheFallingChandelierLoses20AndUnderTheCage10)
{
    for (int mode : FALL_MODES)
    {
        SCOPED_TRACE(mode);
        SFallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        struct SCase
        {
            // The base pointer lets the chandelier and the cage share one loop through Load and
            // METHOD_ACTIVATE.
            CActor_FallingProp* prop;
            int damage;
        };
        const SCase cases[] = {{s.Lamp(), 20}, {s.Cage(), 10}};
        for (const SCase& c : cases)
        {
            // Dropped from just above the hero's head: its box comes down onto his.
            unsigned char block[20];
            const vector3df over(c.prop->m_vPos.X, 400, c.prop->m_vPos.Z);
            SFallStage::Block(block, 0, over);
            int size = 0;
            c.prop->Load(block, &size);
            c.prop->m_bNoCameraClip = 1;
            c.prop->SetVisiable(true);
            s.HoldHero(vector3df(over.X, 0, over.Z), vector3df(0, 0, 1));
            c.prop->METHOD_ACTIVATE(1);
            int hurt = 0;
            // Stops at the first loss of health, so a single hit is measured. Twenty updates allow
            // a fall of 588 units in mode 1, more than the 400 from which the prop is dropped.
            for (int i = 0; i < 20 && !hurt; ++i)
            {
                s.Frame();
                // Counts from a full 100 in both cases. If the chandelier's 20 were still missing
                // when the cage's turn came, the first update would read 20 and not the cage's 10.
                hurt = 100 - s.hero->m_nHP;
            }
            EXPECT_EQ(hurt, c.damage);
        }
    }
}

// Follows the cage from hanging through falling and landing to broken, checking the coins at the
// moment of landing and the troll once the cage has broken.
TEST(CTrollCageTest, ItLandsOnTheGroundThrowsThreeCoinsAwayFromTheHeroAndFreesItsTroll)
{
    for (int mode : FALL_MODES)
    {
        SCOPED_TRACE(mode);
        SFallStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        // Has to exist before the cage lands, since the award is made on entering the landing
        // state.
        prop_test::SAwardLog awards;
        CActor_TrollCage* cage = s.Cage();
        ASSERT_NE(cage, nullptr);
        ASSERT_NE(cage->m_pDummy1, nullptr);
        ASSERT_NE(cage->m_pTroll->m_pNode, nullptr) << "the captive's model";
        EXPECT_EQ(cage->m_nVariant, 0);
        EXPECT_EQ(cage->m_pTroll->m_pNode->getParent(), cage->m_pDummy1) << "inside the cage";
        EXPECT_FLOAT_EQ(cage->m_pTroll->m_pNode->getScale().X, 0.1f);
        cage->METHOD_ACTIVATE(0);
        EXPECT_EQ(cage->m_eState, CActor_TrollCage::STATE_HANGING) << "only 1 drops it";
        cage->METHOD_ACTIVATE(1);
        int frames = 0;
        while (cage->m_eState == CActor_TrollCage::STATE_FALLING && frames < 200)
        {
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(cage->m_eState, CActor_TrollCage::STATE_LANDING);
        // Exact equality, because the cage is placed on the ground height however far its last
        // step went past it. The chandelier keeps its overshoot.
        EXPECT_EQ(cage->m_vPos.Y, CDemoTrolls::GROUND_Y) << "set onto the ground it passed";
        // The three coins come from one award call with a count of 3, not from three calls.
        ASSERT_EQ(awards.Calls.size(), 1u);
        EXPECT_EQ(awards.Calls[0].nKind, AWARD_BONUS_COIN);
        EXPECT_EQ(awards.Calls[0].nCount, 3);
        EXPECT_EQ(awards.Calls[0].vFrom, cage->m_vPos);
        // The expected direction is the unit vector from the hero to the cage, height included.
        vector3df away = cage->m_vPos - s.hero->m_vPos;
        away.normalize();
        EXPECT_NEAR((awards.Calls[0].vDirection - away).getLength(), 0.0f, 1e-5f);
        frames = 0;
        while (cage->m_eState == CActor_TrollCage::STATE_LANDING && frames < 100)
        {
            s.Frame();
            ++frames;
        }
        ASSERT_EQ(cage->m_eState, CActor_TrollCage::STATE_BROKEN);
        irr::scene::ISceneNode* troll = cage->m_pTroll->m_pNode;
        // The troll has to leave the cage's dummy node, because a scene node under a hidden parent
        // is not drawn and the cage's own node is hidden next. Under the root, its relative
        // position is also its world position.
        EXPECT_EQ(troll->getParent(), CIrrDevice::GetSceneManager()->getRootSceneNode());
        EXPECT_TRUE(troll->isVisible());
        EXPECT_FLOAT_EQ(troll->getScale().X, 0.7f);
        EXPECT_EQ(troll->getPosition(), cage->m_vPos);
        EXPECT_FALSE(cage->m_pSceneNode->isVisible());
        EXPECT_NE(cage->m_pPhysicsGeom, nullptr) << "the broken cage's box stays where it landed";
        // Its turning clip is played again each time it ends.
        ASSERT_FALSE(cage->m_pTroll->m_bFinished);
        bool replayed = false;
        for (int i = 0; i < 200 && !replayed; ++i)
        {
            const bool finishedBefore = cage->m_pTroll->m_bFinished;
            s.Frame();
            // A replay shows as the finished flag going from set to clear within one frame, so the
            // flag is sampled just before each update.
            replayed = finishedBefore && !cage->m_pTroll->m_bFinished;
        }
        EXPECT_TRUE(replayed);
    }
}

TEST(CTrollCageTest, ACageLandingOnTheHeroThrowsItsCoinsWithNoDirection)
{
    SFallStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    prop_test::SAwardLog awards;
    CActor_TrollCage* cage = s.Cage();
    s.HoldHero(vector3df(cage->m_vPos.X, 0, cage->m_vPos.Z), vector3df(0, 0, 1));
    s.hero->m_nInvincible = 1000;
    // With X, Y and Z all equal, the vector from hero to cage is zero and has no direction. The
    // award must then carry a zero vector, not the result of dividing by a zero length. Entering
    // the landing state directly keeps the fall from changing the height.
    cage->m_vPos.Y = s.hero->m_vPos.Y;
    cage->EnterState(CActor_TrollCage::STATE_LANDING);
    ASSERT_EQ(awards.Calls.size(), 1u);
    EXPECT_EQ(awards.Calls[0].vDirection.getLength(), 0.0f);
}

TEST(CTrollCageTest, ACageOverAHoleKeepsFalling)
{
    SFallStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_TrollCage* cage = s.Cage();
    unsigned char block[20];
    SFallStage::Block(block, 0, vector3df(60000, 800, 60000));
    int size = 0;
    cage->Load(block, &size);
    cage->m_bNoCameraClip = 1;
    cage->SetVisiable(true);
    cage->METHOD_ACTIVATE(1);
    for (int k = 1; k <= 150; ++k)
        s.Frame();
    EXPECT_EQ(cage->m_eState, CActor_TrollCage::STATE_FALLING);
    // 4500 ms of falling cover about 33075 units, so the cage ends near -32275. The tolerance is
    // 1.0 here, against 0.05 for the short fall, to leave room for rounding over 150 steps at such
    // heights.
    const float t = 150.0f * 30.0f;
    EXPECT_NEAR(cage->m_vPos.Y, 800.0f - FALL_HALF_G * t * t, 1.0f);
}

TEST(CTrollCageTest, TheScriptsCageHidesItsTrollAndAVariantOutside0To1CountsAs0)
{
    SFallStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_TrollCage* cage = s.Cage(CDemoTrolls::SCRIPT_CAGE_ID);
    EXPECT_EQ(cage->m_nVariant, 1);
    ASSERT_NE(cage->m_pTroll->m_pNode, nullptr);
    EXPECT_TRUE(cage->m_pTroll->m_pNode->isVisible());
    EXPECT_FLOAT_EQ(cage->m_pTroll->m_pNode->getScale().X, 0.13f);
    // Goes straight from hanging to broken, without the fall or the landing. The troll of variant
    // 1 still leaves the cage's node, but is hidden where that of variant 0 is shown.
    cage->EnterState(CActor_TrollCage::STATE_BROKEN);
    EXPECT_FALSE(cage->m_pTroll->m_pNode->isVisible());
    EXPECT_NE(cage->m_pTroll->m_pNode->getParent(), cage->m_pDummy1);
    // Values just above, just below and well above the range, all of which must come out as 0.
    for (int variant : {2, -1, 7})
    {
        CGameObject_Actor record;
        record.m_pManager = s.m_AI.GetGameObjectManager();
        record.m_Record.Type = 264;
        record.m_Record.Active = 1;
        record.m_Record.Pos[1] = 700;
        record.m_Record.PropertyCount = 2;
        // The second property is the variant the cage reads; the first stays 0.
        record.m_pProperties = new int[2]{0, variant};
        std::unique_ptr<CActorBase> made(CActorBase::CreateActor(&record));
        // The unique_ptr owns the actor, so the record must not keep a pointer to it. The record
        // is declared first and therefore outlives the actor that was built from it.
        record.m_pActor = nullptr;
        auto* odd = dynamic_cast<CActor_TrollCage*>(made.get());
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->m_nVariant, 0) << variant;
    }
}

TEST(CTrollCageTest, BlocksAgreeARestoreHangsItAgainAndALandedOneStaysBroken)
{
    SFallStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    // The casts give both entries the same type, without which the braced list could not be
    // deduced.
    for (CActor_FallingProp* p : {static_cast<CActor_FallingProp*>(s.Lamp()), static_cast<CActor_FallingProp*>(s.Cage())})
    {
        int a = -1, b = -1, c = -1;
        unsigned char block[20] = {};
        // With a null buffer, Save still reports the size, so a caller can ask how much room to
        // provide before writing.
        p->Save(nullptr, &a);
        p->Save(block, &b);
        EXPECT_EQ(a, 20);
        EXPECT_EQ(b, 20);
        EXPECT_EQ(CActor_Prop::GetInt(block, 4), 0);
        const vector3df hanging = p->m_vPos;
        EXPECT_EQ(CActor_Prop::GetFloat(block, 12), hanging.Y);
        p->METHOD_ACTIVATE(1);
        for (int i = 0; i < 10; ++i)
            s.Frame();
        // Ten updates of 30 ms drop it about 147 units, so the restore that follows has a real
        // move to undo.
        ASSERT_LT(p->m_vPos.Y, hanging.Y);
        p->Load(block, &c);
        EXPECT_EQ(c, 20);
        EXPECT_EQ(p->m_vPos, hanging);
        EXPECT_FALSE(p->IsVisiable()) << "hidden until the camera shows it";
        p->m_bNoCameraClip = 1;
        p->SetVisiable(true);
        s.Frame();
        EXPECT_EQ(p->m_vPos, hanging) << "it hangs again";
        // A saved state outside the set, or any but 0, changes nothing.
        for (int saved : {9, -3, 2})
        {
            CActor_Prop::PutInt(block, 4, saved);
            // A height of 5 marks the block: if Load accepted any of these states, the prop would
            // leave its hanging position and the comparison would fail.
            CActor_Prop::PutFloat(block, 12, 5.0f);
            p->Load(block, &c);
            EXPECT_EQ(p->m_vPos, hanging) << saved;
        }
    }
    // A cage restored after landing stays broken; one saved hanging brings its troll back inside.
    CActor_TrollCage* cage = s.Cage();
    unsigned char hanging[20];
    int size = 0;
    cage->Save(hanging, &size);
    // The states are entered by hand in their normal order, which breaks the cage without running
    // any frames.
    cage->EnterState(CActor_TrollCage::STATE_LANDING);
    cage->EnterState(CActor_TrollCage::STATE_BROKEN);
    unsigned char broken[20];
    cage->Save(broken, &size);
    cage->Load(broken, &size);
    EXPECT_EQ(cage->m_eState, CActor_TrollCage::STATE_BROKEN);
    // The block saved before the landing undoes the break completely: the state returns to hanging
    // and the troll's node goes back under the cage's dummy.
    cage->Load(hanging, &size);
    EXPECT_EQ(cage->m_eState, CActor_TrollCage::STATE_HANGING);
    EXPECT_EQ(cage->m_pTroll->m_pNode->getParent(), cage->m_pDummy1);
}

} // namespace
