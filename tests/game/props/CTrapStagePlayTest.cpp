// The traps on their content-built stage with the real hero, in both frame modes: every trap with its model, nodes
// and clips; a scripted run past them while the balls swing and circle with their chains and shadows, the spears
// cycle (the waiting one opened by the entry script), the shields turn and travel and the dragon flies its chain
// after its delay; the ball's loop and turning-point sound; one trail set after two starts; the block sizes and a
// checkpoint round trip.
#include "tests/game/enemies/EnemyPlayStage.h"
#include "tests/game/props/PropSounds.h"

#include "game/actors/CObjectChain.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/props/CActor_ChainBall.h"
#include "game/props/CActor_FireDragon.h"
#include "game/props/CActor_RotateShield.h"
#include "game/props/CActor_Spear.h"
#include "game/props/CActor_Spear_Short.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"
#include "tools/content/CDemoTraps.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{

using content::CDemoTraps;
using irr::core::vector3df;

struct STrapStage : enemy_play::CEnemyPlayStage
{
    explicit STrapStage(int mode) : CEnemyPlayStage(CDemoTraps::STAGE, mode) {}
    template <class T> T* Get(int id) const { return dynamic_cast<T*>(Actor(id)); }
};

//! The stage's traps by their ids.
struct STraps
{
    explicit STraps(const STrapStage& s)
        : Swing(s.Get<CActor_ChainBall>(CDemoTraps::SWING_BALL_ID)),
          Circle(s.Get<CActor_ChainBall>(CDemoTraps::CIRCLE_BALL_ID)),
          Timed(s.Get<CActor_Spear>(CDemoTraps::TIMED_SPEAR_ID)), Trig(s.Get<CActor_Spear>(CDemoTraps::TRIG_SPEAR_ID)),
          Short(s.Get<CActor_Spear_Short>(CDemoTraps::SHORT_SPEAR_ID)),
          Shields3(s.Get<CActor_RotateShield>(CDemoTraps::SHIELDS3_ID)),
          Shield1(s.Get<CActor_RotateShield>(CDemoTraps::SHIELD1_ID)),
          Dragon(s.Get<CActor_FireDragon>(CDemoTraps::DRAGON_ID))
    {
    }
    bool All() const { return Swing && Circle && Timed && Trig && Short && Shields3 && Shield1 && Dragon; }
    CActor_ChainBall *Swing, *Circle;
    CActor_Spear *Timed, *Trig;
    CActor_Spear_Short* Short;
    CActor_RotateShield *Shields3, *Shield1;
    CActor_FireDragon* Dragon;
};

vector3df At(const int (&p)[3])
{
    return vector3df(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
}

TEST(CTrapStagePlayTest, EveryTrapStandsWithItsModelNodesAndClips)
{
    STrapStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    const STraps t(s);
    ASSERT_TRUE(t.All());
    auto *swing = t.Swing, *circle = t.Circle;
    auto *timed = t.Timed, *trig = t.Trig;
    auto* shortSpear = t.Short;
    auto *shields3 = t.Shields3, *shield1 = t.Shield1;
    auto* dragon = t.Dragon;
    for (CActorBase* a : std::vector<CActorBase*>{swing, circle, timed, trig, shortSpear, shields3, shield1, dragon})
        EXPECT_NE(a->m_pSceneNode, nullptr) << a->m_nType;
    // The balls: a swing from (-1200, 300 + 800, 0), a circle about its place with its red trail.
    EXPECT_EQ(swing->m_eState, CActor_ChainBall::STATE_SWING);
    EXPECT_EQ(swing->m_vSwingPivot, vector3df(-1200, 1100, 0));
    EXPECT_EQ(circle->m_eState, CActor_ChainBall::STATE_CIRCLE);
    EXPECT_EQ(circle->m_vAnchor, At(CDemoTraps::CIRCLE_BALL_AT) + vector3df(0, 1000, 0));
    EXPECT_EQ(swing->m_pTrail, nullptr);
    ASSERT_NE(circle->m_pTrail, nullptr);
    EXPECT_FLOAT_EQ(circle->m_pTrail->GetWidth(), 700.0f);
    EXPECT_EQ(swing->m_pChain->m_nRadius, 20);
    EXPECT_NE(swing->m_pShadowNode, nullptr);
    // The spears' geoms; the short spear's flash with its timeline.
    EXPECT_NE(timed->m_pPhysicsGeom, nullptr);
    EXPECT_NE(trig->m_pPhysicsGeom, nullptr);
    EXPECT_EQ(trig->m_nMode, 1);
    ASSERT_NE(shortSpear->m_pEffect, nullptr);
    EXPECT_NE(shortSpear->m_pEffect->m_pNode, nullptr);
    EXPECT_NE(shortSpear->m_pEffect->m_pTimeline, nullptr);
    // The shields: their dummies and three clips; the dragon's six.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(shields3->m_pDummy[i], nullptr) << i;
    EXPECT_NE(shield1->m_pDummy[0], nullptr);
    EXPECT_EQ(shield1->m_pDummy[1], nullptr);
    EXPECT_FLOAT_EQ(shields3->m_fPause, 10.0f) << "on its way points";
    EXPECT_FLOAT_EQ(shield1->m_fPause, 1200.0f);
    ASSERT_NE(shields3->m_pTimeline, nullptr);
    ASSERT_EQ(shields3->m_pTimeline->getClipCount(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(shields3->m_pTimeline->getClipLength(c), CDemoTraps::SHIELD_CLIPS[c]) << c;
    ASSERT_NE(dragon->m_pTimeline, nullptr);
    ASSERT_EQ(dragon->m_pTimeline->getClipCount(), 6);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(dragon->m_pTimeline->getClipLength(c), CDemoTraps::DRAGON_CLIPS[c]) << c;
    EXPECT_FLOAT_EQ(dragon->m_fSpeed, 1.5f);
}

TEST(CTrapStagePlayTest, AScriptedRunPastTheTrapsWhileTheyAllRun)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        STrapStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        const STraps t(s);
        ASSERT_TRUE(t.All());
        auto *swing = t.Swing, *circle = t.Circle;
        auto *timed = t.Timed, *trig = t.Trig;
        auto* shortSpear = t.Short;
        auto *shields3 = t.Shields3, *shield1 = t.Shield1;
        auto* dragon = t.Dragon;
        // The hero runs along the spears' row (z 1000) from its west end, the stick up (the camera's forward, +x),
        // through the long spear's box, past the short spear and on east, the balls to his right.
        s.HoldHero(vector3df(-1800, static_cast<float>(CDemoTraps::GROUND_Y), 1000), vector3df(1, 0, 0));
        const int startHp = s.hero->m_nHP;
        const int shield1Facing = shield1->m_nAngleY;
        std::set<int> timedStates, trigStates, shortStates;
        int seenBalls = 0, flashFrames = 0, lowest = startHp;
        bool dragonFlew = false;
        for (int f = 0; f < 8000 / s.FrameMs(); ++f)
        {
            if (s.hero->m_vPos.X < 1700.0f)
                s.m_Touch.Touch(10);
            s.Frame();
            lowest = std::min(lowest, s.hero->m_nHP);
            timedStates.insert(timed->m_eState);
            trigStates.insert(trig->m_eState);
            shortStates.insert(shortSpear->m_eState);
            dragonFlew = dragonFlew || dragon->m_eState == CActor_FireDragon::STATE_FLY;
            flashFrames += shortSpear->m_pEffect->m_pNode->isVisible() ? 1 : 0;
            for (CActor_ChainBall* ball : {swing, circle})
            {
                if (!ball->IsVisiable())
                    continue;
                // The chain from its upper end to the ball; the shadow on the ground under the ball.
                EXPECT_EQ(ball->m_pChain->GetPointCount(), 2);
                EXPECT_EQ(ball->m_vChainEnd, ball->m_vPos);
                const vector3df shadow = ball->m_pShadowNode->getPosition();
                EXPECT_FLOAT_EQ(shadow.X, ball->m_vPos.X) << f;
                EXPECT_FLOAT_EQ(shadow.Z, ball->m_vPos.Z) << f;
                EXPECT_NEAR(shadow.Y, CDemoTraps::GROUND_Y + 20.0f, 1.0f) << f;
                EXPECT_TRUE(ball->m_pShadowNode->isVisible());
            }
            if (swing->IsVisiable())
            {
                EXPECT_NEAR((swing->m_vPos - swing->m_vSwingPivot).getLength(), 800.0f, 0.1f);
            }
            if (circle->IsVisiable())
            {
                EXPECT_NEAR((circle->m_vPos - At(CDemoTraps::CIRCLE_BALL_AT)).getLength(), 500.0f, 0.1f);
            }
            seenBalls += swing->IsVisiable() && circle->IsVisiable() ? 1 : 0;
        }
        EXPECT_GT(seenBalls, 0) << "the balls were seen";
        EXPECT_EQ(timedStates, (std::set<int>{0, 1, 2, 3, 4}));
        EXPECT_TRUE(trigStates.count(CActor_Spear::STATE_RETURN)) << "opened by the entry script's 600";
        EXPECT_TRUE(trigStates.count(CActor_Spear::STATE_IN));
        EXPECT_EQ(shortStates, (std::set<int>{0, 1, 2, 3, 4}));
        // The flash shows more than 300 ms at each full reach (out 600): hidden after 300.
        EXPECT_GT(flashFrames, 0);
        // The shields travel their chain (x from -800 towards 200) and both have turned; the still one stays.
        EXPECT_GT(shields3->m_vPos.X, static_cast<float>(CDemoTraps::SHIELDS3_AT[0]) + 100.0f);
        EXPECT_NE(shield1->m_nAngleY, shield1Facing);
        EXPECT_EQ(shield1->m_vPos, At(CDemoTraps::SHIELD1_AT));
        // The dragon flew its chain after its delay and rests at its end, breathing.
        EXPECT_TRUE(dragonFlew);
        EXPECT_EQ(dragon->m_eState, CActor_FireDragon::STATE_DONE);
        EXPECT_NEAR(dragon->m_vPos.X, -CDemoTraps::DRAGON_AT[0], 1.0f);
        EXPECT_EQ(dragon->m_nCurAnim, 5);
        // In the long spear's row the hero took its blows; he ran on past the short spear.
        EXPECT_GT(s.hero->m_vPos.X, 1000.0f);
        EXPECT_LT(lowest, startHp);
    }
}

TEST(CTrapStagePlayTest, TheBallsLoopStartsAgainWhenItComesBackIntoViewAndItsTurnsAreHeardWithin3000)
{
    STrapStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    prop_test::SPropSounds sounds;
    ASSERT_TRUE(sounds.Vaz->IsInitialized());
    auto* swing = s.Get<CActor_ChainBall>(CDemoTraps::SWING_BALL_ID);
    auto* circle = s.Get<CActor_ChainBall>(CDemoTraps::CIRCLE_BALL_ID);
    ASSERT_TRUE(swing && circle);
    const int loop = 238;
    // The circling ball out of view for good: its loop stops and stays stopped.
    circle->m_bNoCameraClip = 1;
    circle->SetVisiable(false);
    circle->Update();
    EXPECT_FALSE(circle->m_bSoundOn);
    swing->m_bNoCameraClip = 1;
    swing->m_fFrameTime = 30.0f;
    for (int round = 0; round < 2; ++round)
    {
        swing->SetVisiable(false);
        swing->Update();
        EXPECT_FALSE(swing->m_bSoundOn) << round;
        EXPECT_EQ(sounds.Vaz->GetSoundRefCount(loop), 0) << round;
        swing->SetVisiable(true);
        swing->Update();
        EXPECT_TRUE(swing->m_bSoundOn) << round;
        EXPECT_EQ(sounds.Vaz->GetSoundRefCount(loop), 1) << "back in view, heard again";
    }
    // Its turns replay the sound on a channel of its own within 3000 of the hero, not beyond. At each turn the ball
    // is 800 sin 45 = 565.7 to a side of the pivot (-1200, 1100, 0) and 800 cos 45 below it (y 534.3): the hero on
    // the ground 2000 along z from under the pivot is 2146 from it, 3000 along z 3099.
    for (float away : {2000.0f, 3000.0f})
    {
        SCOPED_TRACE(away);
        const vector3df feet(swing->m_vSwingPivot.X, 0.0f, swing->m_vSwingPivot.Z + away);
        s.PlaceHero(feet, swing->m_vSwingPivot);
        int turns = 0, heard = 0;
        for (int i = 0; i < 4000 / 30; ++i)
        {
            const int emitters = sounds.Vaz->GetChannelEmitterCount(loop);
            swing->Update();
            if (swing->m_bTurned)
            {
                ++turns;
                heard += sounds.Vaz->GetChannelEmitterCount(loop) > emitters ? 1 : 0;
            }
        }
        EXPECT_GE(turns, 2);
        EXPECT_EQ(heard, away < 3000.0f ? turns : 0);
    }
}

TEST(CTrapStagePlayTest, TwoStartsAndARestoreLeaveOneTrailSetRegistered)
{
    STrapStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CSpecialFXManager* fx = s.LoadEffects();
    ASSERT_NE(fx, nullptr);
    auto* shields3 = s.Get<CActor_RotateShield>(CDemoTraps::SHIELDS3_ID);
    ASSERT_NE(shields3, nullptr);
    // The entry script started the shields before the effects were loaded: their trails were never registered.
    const int before = fx->GetTrailSfxCount();
    shields3->METHOD_ACTIVATE(1);
    EXPECT_EQ(fx->GetTrailSfxCount(), before + 3);
    shields3->METHOD_ACTIVATE(1);
    EXPECT_EQ(fx->GetTrailSfxCount(), before + 3) << "the first set ended and went";
    for (CSfxTrailSceneNode* trail : shields3->m_pTrails)
    {
        ASSERT_NE(trail, nullptr);
        EXPECT_TRUE(fx->IsTrailRegistered(trail));
        EXPECT_FLOAT_EQ(trail->GetWidth(), 50.0f);
    }
    int size = 0;
    unsigned char block[20];
    shields3->Save(block, &size);
    shields3->Load(block, &size);
    EXPECT_EQ(fx->GetTrailSfxCount(), before + 3) << "a restore too";
    // Turning, each blade's ribbon is fed its point 90 % out along the blade.
    for (int f = 0; f < 2000 / s.FrameMs(); ++f)
        s.Frame();
    for (int i = 0; i < 3; ++i)
    {
        const irr::core::line3df& blade = shields3->m_Segments[i];
        const vector3df kept = blade.start + (blade.end - blade.start) * 0.9f;
        EXPECT_NEAR((shields3->m_TrailPoints[i][0] - kept).getLength(), 0.0f, 0.01f) << i;
        EXPECT_NEAR(blade.getLength(), CDemoTraps::BLADE_REACH * 1.5f, 1.0f) << "the dummy at the blade's tip";
        EXPECT_GT(shields3->m_pTrails[i]->GetSampleCount(), 0) << i;
    }
}

TEST(CTrapStagePlayTest, TheBladesHurtTheHeroTheySweepThroughAndTheBlockSizesAgreeAndACheckpointRestores)
{
    STrapStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    auto* shield1 = s.Get<CActor_RotateShield>(CDemoTraps::SHIELD1_ID);
    auto* dragon = s.Get<CActor_FireDragon>(CDemoTraps::DRAGON_ID);
    ASSERT_TRUE(shield1 && dragon);
    // Turning, the blade's segment runs from the hub's axis at the blade's height out to its dummy; the hero
    // standing under its middle is hit by it, once a check, while he can take a hazard's blow.
    for (int f = 0; f < 3000 / s.FrameMs(); ++f)
        s.Frame();
    ASSERT_EQ(shield1->m_eState >= CActor_RotateShield::STATE_TURN, true);
    const irr::core::line3df blade = shield1->m_Segments[0];
    EXPECT_FLOAT_EQ(blade.start.X, shield1->m_vPos.X);
    EXPECT_FLOAT_EQ(blade.start.Z, shield1->m_vPos.Z);
    EXPECT_FLOAT_EQ(blade.start.Y, blade.end.Y);
    const vector3df middle = (blade.start + blade.end) * 0.5f;
    const vector3df feet(middle.X, static_cast<float>(CDemoTraps::GROUND_Y), middle.Z);
    s.HoldHero(feet, vector3df(0, 0, 1));
    const int hp = s.hero->m_nHP;
    shield1->CheckAttack();
    EXPECT_EQ(s.hero->m_nHP, hp - 10) << "swept";
    // Away from the blade's reach, nothing.
    const vector3df away(shield1->m_vPos.X, static_cast<float>(CDemoTraps::GROUND_Y), shield1->m_vPos.Z - 1500.0f);
    s.HoldHero(away, vector3df(0, 0, 1));
    const int hp2 = s.hero->m_nHP;
    shield1->CheckAttack();
    EXPECT_EQ(s.hero->m_nHP, hp2);

    // Every trap's three block sizes agree.
    for (int id = 1; id <= CDemoTraps::DRAGON_ID; ++id)
    {
        CActorBase* a = s.Actor(id);
        ASSERT_NE(a, nullptr);
        int none = -1, saved = -2, loaded = -3;
        a->Save(nullptr, &none);
        std::vector<unsigned char> block(static_cast<size_t>(none > 0 ? none : 1));
        a->Save(block.data(), &saved);
        a->Load(block.data(), &loaded);
        EXPECT_EQ(none, saved) << id;
        EXPECT_EQ(saved, loaded) << id;
    }

    // A checkpoint while the shields turn: they start again from their start clip. The dragon keeps no block (its
    // size is 0), so the checkpoint passes it by.
    CActorsManager* actors = s.m_AI.GetActorsManager();
    actors->SaveStatus();
    for (int f = 0; f < 500 / s.FrameMs(); ++f)
        s.Frame();
    ASSERT_TRUE(actors->LoadStatusFromFile(1));
    actors->LoadStatus();
    EXPECT_EQ(shield1->m_eState, CActor_RotateShield::STATE_START);
    EXPECT_EQ(shield1->m_nCurAnim, 1);
    EXPECT_TRUE(shield1->IsActivate());
    int dragonBlock = -1;
    dragon->Save(nullptr, &dragonBlock);
    EXPECT_EQ(dragonBlock, 0);
}

} // namespace
