// The captive trolls on the content-built troll stage with the real hero, in both frame modes: each kind's start,
// the roar's reach through the actor manager's roar query, the walker's round from A to B and home again after ten
// idle seconds, the throw from the hands, the thrower and the scripted troll that never walk, the geom's two
// heights, the scripted troll's block and the trolls that outside data leaves resting.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Trolls.h"
#include "tools/content/CDemoTrolls.h"

#include "engine/scene/ITimelineController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using content::CDemoTrolls;
using irr::core::vector3df;

struct STrollStage : enemy_play::CEnemyPlayStage
{
    explicit STrollStage(int mode) : CEnemyPlayStage(CDemoTrolls::STAGE, mode) {}
    CActor_Trolls* Troll(int id) const { return dynamic_cast<CActor_Trolls*>(Actor(id)); }
    CActorsManager* Actors() { return m_AI.GetActorsManager(); }
    //! The hero waiting on the ground at (x, z).
    void HeroAt(float x, float z) { HoldHero(vector3df(x, CDemoTrolls::GROUND_Y, z), vector3df(0, 0, 1)); }
    //! A troll of a kind made from a record of the test's own (the stage's way point A as its second way point
    //! when asked); the test owns it.
    std::unique_ptr<CActor_Trolls> Extra(int kind, int wayPoint2, std::unique_ptr<CGameObject_Actor>& record)
    {
        record = std::make_unique<CGameObject_Actor>();
        record->m_pManager = m_AI.GetGameObjectManager();
        record->m_Record.Type = 186;
        record->m_Record.Active = 1;
        record->m_Record.WayPoint[0] = -1;
        record->m_Record.WayPoint[1] = wayPoint2;
        record->m_Record.LookAt[2] = 100;
        record->m_Record.PropertyCount = 2;
        record->m_pProperties = new int[2]{0, kind};
        std::unique_ptr<CActor_Trolls> t(dynamic_cast<CActor_Trolls*>(CActorBase::CreateActor(record.get())));
        record->m_pActor = nullptr;
        return t;
    }
};

float GeomHalfHeight(const CActor_Trolls* t)
{
    return t->m_pPhysicsGeom ? t->m_pPhysicsGeom->m_Box.getExtent().Y * 0.5f : -1.0f;
}

const int TROLL_MODES[] = {1, 0};

TEST(CTrollsTest, EachKindStartsAsItsRecordSays)
{
    for (int mode : TROLL_MODES)
    {
        SCOPED_TRACE(mode);
        STrollStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Trolls* walker = s.Troll(CDemoTrolls::WALKER_ID);
        CActor_Trolls* thrower = s.Troll(CDemoTrolls::THROWER_ID);
        CActor_Trolls* decoration = s.Troll(CDemoTrolls::DECORATION_ID);
        CActor_Trolls* scripted = s.Troll(CDemoTrolls::SCRIPTED_ID);
        ASSERT_TRUE(walker && thrower && decoration && scripted);
        ASSERT_NE(walker->m_pTimeline, nullptr) << "the content's troll";
        EXPECT_EQ(walker->m_pTimeline->getClipCount(), 10);
        struct SCase
        {
            CActor_Trolls* troll;
            int kind;
            int state;
            int clip;
            bool active;
            float halfHeight;
        };
        const SCase cases[] = {{walker, 0, 0, 0, true, 1000.0f},
                               {thrower, 1, 3, 3, true, 470.0f},
                               {decoration, 10, 0, 7, true, 1000.0f},
                               {scripted, 11, 1, 1, false, 1000.0f}};
        for (const SCase& c : cases)
        {
            // The geom takes its height from the state at each placing.
            c.troll->UpdateRotateAndPosition();
            EXPECT_EQ(c.troll->m_nKind, c.kind);
            EXPECT_EQ(c.troll->m_eState, c.state) << c.kind;
            EXPECT_EQ(c.troll->m_nCurAnim, c.clip) << c.kind;
            EXPECT_EQ(c.troll->IsActivate(), c.active) << c.kind;
            EXPECT_FLOAT_EQ(GeomHalfHeight(c.troll), c.halfHeight) << c.kind;
            EXPECT_FALSE(c.troll->m_bDeaf) << c.kind;
            EXPECT_EQ(c.troll->GetAttackBox(), nullptr) << "a troll never hurts";
        }
        // A and B: the walker's second way point and its link.
        EXPECT_FLOAT_EQ(walker->m_vPointA.X, CDemoTrolls::WALKER_A[0]);
        EXPECT_FLOAT_EQ(walker->m_vPointB.X, CDemoTrolls::WALKER_B[0]);
        EXPECT_FLOAT_EQ(std::fabs(walker->m_vPointB.Z - walker->m_vPointA.Z),
                        static_cast<float>(CDemoTrolls::WALKER_B[1] - CDemoTrolls::WALKER_A[1]));
    }
}

TEST(CTrollsTest, TheRoarReachesARestingTrollWithin1500AndNothingElse)
{
    // The hero straight behind the walker along -z, at the distance given; the roar through the manager's query.
    struct SCase
    {
        float distance;
        int state;
    };
    const SCase cases[] = {{1400.0f, 1}, {1500.0f, 1}, {1501.0f, 0}, {3000.0f, 0}};
    for (const SCase& c : cases)
    {
        STrollStage s(1);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Trolls* walker = s.Troll(CDemoTrolls::WALKER_ID);
        CActor_Trolls* thrower = s.Troll(CDemoTrolls::THROWER_ID);
        s.HeroAt(walker->m_vPos.X, walker->m_vPos.Z - c.distance);
        s.hero->m_vPos.Y = walker->m_vPos.Y;
        s.Actors()->CheckRoarByHero();
        EXPECT_EQ(walker->m_eState, c.state) << c.distance;
        EXPECT_EQ(thrower->m_eState, 3) << "a waiting troll ignores the roar";
    }
}

//! Frames until the troll's state is one of two, at most limit; the frames run.
int TrollFramesUntil(STrollStage& s, CActor_Trolls* t, int a, int b, int limit)
{
    int n = 0;
    while (t->m_eState != a && t->m_eState != b && n < limit)
    {
        s.Frame();
        ++n;
    }
    return n;
}

TEST(CTrollsTest, AWalkerRousedWalksToBWaitsTenSecondsAndGoesHomeToRest)
{
    for (int mode : TROLL_MODES)
    {
        SCOPED_TRACE(mode);
        STrollStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Trolls* walker = s.Troll(CDemoTrolls::WALKER_ID);
        // 1442 from A, 2506 from B: near enough to rouse it, too far for it to reach out at B.
        s.HeroAt(0, -1400);
        s.Frame();
        s.Actors()->CheckRoarByHero();
        ASSERT_EQ(walker->m_eState, CActor_Trolls::TROLLS_ROUSED);
        TrollFramesUntil(s, walker, CActor_Trolls::TROLLS_WALK, -1, 100);
        ASSERT_EQ(walker->m_eState, CActor_Trolls::TROLLS_WALK);
        EXPECT_EQ(walker->m_eNextTurn, CActor_Trolls::ONSITE_TO_B);
        EXPECT_FLOAT_EQ(GeomHalfHeight(walker), 1000.0f) << "too high to jump over while it walks";
        // A to B is 1400 along +z: the facing turns to the heading of A - B (-z, 0) in steps of 1000.
        TrollFramesUntil(s, walker, CActor_Trolls::TROLLS_WAIT2, CActor_Trolls::TROLLS_WAIT, 400);
        ASSERT_EQ(walker->m_eState, CActor_Trolls::TROLLS_WAIT2);
        EXPECT_FLOAT_EQ(walker->m_vPos.X, walker->m_vPointB.X);
        EXPECT_FLOAT_EQ(walker->m_vPos.Z, walker->m_vPointB.Z);
        EXPECT_FLOAT_EQ(GeomHalfHeight(walker), 470.0f) << "waiting, its hands are in reach";
        EXPECT_EQ(walker->m_fIdleTime, 0.0f);
        // Idle: more than 10000 ms of waiting updates: 334 of 30 ms, 167 of 60 ms.
        const int waited = TrollFramesUntil(s, walker, CActor_Trolls::TROLLS_WALK, -1, 1000);
        EXPECT_EQ(waited, mode == 1 ? 334 : 167);
        EXPECT_EQ(walker->m_eNextTurn, CActor_Trolls::ONSITE_TO_A);
        TrollFramesUntil(s, walker, CActor_Trolls::TROLLS_REST, -1, 1000);
        ASSERT_EQ(walker->m_eState, CActor_Trolls::TROLLS_REST);
        EXPECT_FLOAT_EQ(walker->m_vPos.X, walker->m_vPointA.X);
        EXPECT_FLOAT_EQ(walker->m_vPos.Z, walker->m_vPointA.Z);
        EXPECT_EQ(walker->m_nAngleY,
                  CVectorHelper::DegreeFromCoordinate(walker->m_vPointA.X - walker->m_vPointB.X,
                                                      walker->m_vPointA.Z - walker->m_vPointB.Z));
    }
}

TEST(CTrollsTest, ARoarWhileItWalksHomeTurnsItBackTowardsB)
{
    STrollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Trolls* walker = s.Troll(CDemoTrolls::WALKER_ID);
    s.HeroAt(0, -1400);
    walker->m_vPos = walker->m_vPointB;
    walker->EnterState(CActor_Trolls::TROLLS_WAIT);
    walker->EnterState(CActor_Trolls::TROLLS_WALK);
    ASSERT_EQ(walker->m_eNextTurn, CActor_Trolls::ONSITE_TO_A);
    for (int i = 0; i < 200 && walker->m_nWalkStep != CActor_Trolls::WALK_TO_A; ++i)
        s.Frame();
    ASSERT_EQ(walker->m_nWalkStep, CActor_Trolls::WALK_TO_A);
    s.HeroAt(walker->m_vPos.X + 1400, walker->m_vPos.Z);
    s.Actors()->CheckRoarByHero();
    EXPECT_EQ(walker->m_eState, CActor_Trolls::TROLLS_ROUSED_BACK);
    TrollFramesUntil(s, walker, CActor_Trolls::TROLLS_WALK, -1, 100);
    EXPECT_EQ(walker->m_nWalkStep, CActor_Trolls::WALK_TURN);
    EXPECT_EQ(walker->m_eNextTurn, CActor_Trolls::ONSITE_TO_B);
}

TEST(CTrollsTest, TheHandsThrowAWaitingHeroLiftedAndALandedOneWhereHeIs)
{
    struct SCase
    {
        int mode;
        bool jumping;
        float speed; // the frame mode's jump constant times 2.3 (mode 1) or 2.0 (mode 0)
    };
    const SCase cases[] = {{1, false, 230.0f}, {1, true, 230.0f}, {0, false, 380.0f}, {0, true, 380.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode * 10 + c.jumping);
        STrollStage s(c.mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Trolls* thrower = s.Troll(CDemoTrolls::THROWER_ID);
        thrower->EnterState(CActor_Trolls::TROLLS_HANDS_OUT);
        thrower->UpdateRotateAndPosition();
        const vector3df at = thrower->m_vPos + vector3df(120, 0, -150);
        s.HeroAt(at.X, at.Z);
        s.hero->m_vFootPos = s.hero->m_vPrevFootPos = s.hero->m_vPos;
        if (c.jumping)
        {
            s.hero->SetState(HERO_STATE_JUMP, 0, 0);
            s.hero->m_nSubState = 1;
            thrower->UpdateCarryActor();
            EXPECT_EQ(thrower->m_eState, CActor_Trolls::TROLLS_HANDS_OUT) << "still in the air";
            s.hero->m_nSubState = 2;
        }
        const float y = s.hero->m_vPos.Y;
        thrower->UpdateCarryActor();
        EXPECT_EQ(thrower->m_eState, CActor_Trolls::TROLLS_THROW);
        EXPECT_EQ(thrower->m_fIdleTime, 0.0f);
        EXPECT_EQ(s.hero->m_nState, HERO_STATE_JUMP);
        EXPECT_EQ(s.hero->m_bPadLaunch, 1);
        EXPECT_FLOAT_EQ(s.hero->m_fVSpeed, c.speed);
        EXPECT_EQ(s.hero->m_fSpeed, 0.0f);
        EXPECT_FLOAT_EQ(s.hero->m_vPos.X, thrower->m_vPos.X);
        EXPECT_FLOAT_EQ(s.hero->m_vPos.Z, thrower->m_vPos.Z);
        EXPECT_FLOAT_EQ(s.hero->m_vPos.Y, c.jumping ? y : y + 500.0f);
    }
}

TEST(CTrollsTest, AHeroOutsideTheHandsOrInAnotherStateIsNotThrown)
{
    STrollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    CActor_Trolls* thrower = s.Troll(CDemoTrolls::THROWER_ID);
    thrower->EnterState(CActor_Trolls::TROLLS_HANDS_OUT);
    thrower->UpdateRotateAndPosition();
    // Beyond the cylinder's 270 and the hero's own box.
    s.HeroAt(thrower->m_vPos.X + 800, thrower->m_vPos.Z);
    thrower->UpdateCarryActor();
    EXPECT_EQ(thrower->m_eState, CActor_Trolls::TROLLS_HANDS_OUT);
    // In the hands but sliding.
    s.HeroAt(thrower->m_vPos.X, thrower->m_vPos.Z - 100);
    s.hero->m_nState = HERO_STATE_SLIDE;
    thrower->UpdateCarryActor();
    EXPECT_EQ(thrower->m_eState, CActor_Trolls::TROLLS_HANDS_OUT);
    EXPECT_NE(s.hero->m_nState, HERO_STATE_JUMP);
}

TEST(CTrollsTest, ThrowersAndScriptedTrollsNeverTimeOutAndTheScriptWakesTheScriptedOne)
{
    for (int mode : TROLL_MODES)
    {
        SCOPED_TRACE(mode);
        STrollStage s(mode);
        ASSERT_TRUE(s.m_bLoaded);
        CActor_Trolls* thrower = s.Troll(CDemoTrolls::THROWER_ID);
        CActor_Trolls* scripted = s.Troll(CDemoTrolls::SCRIPTED_ID);
        s.HeroAt(-1800, -1800);
        scripted->METHOD_ACTIVATE(0);
        EXPECT_FALSE(scripted->IsActivate()) << "only 1 wakes it";
        scripted->METHOD_ACTIVATE(1);
        EXPECT_TRUE(scripted->IsActivate());
        const vector3df home = thrower->m_vPos;
        // 15 s of updates: both wait, alternating their two clips, and never walk.
        const int frames = 15000 / s.FrameMs();
        bool walked = false;
        for (int i = 0; i < frames; ++i)
        {
            s.Frame();
            walked = walked || thrower->m_eState == 2 || scripted->m_eState == 2;
        }
        EXPECT_FALSE(walked);
        EXPECT_TRUE(thrower->m_eState == 3 || thrower->m_eState == 7) << thrower->m_eState;
        EXPECT_TRUE(scripted->m_eState == 3 || scripted->m_eState == 7) << scripted->m_eState;
        EXPECT_EQ(thrower->m_vPos, home);
    }
}

TEST(CTrollsTest, AnUnknownKindOrAWalkerWithoutItsWayPointsRestsAndIgnoresRoars)
{
    STrollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    struct SCase
    {
        int kind;
        int wayPoint;
    };
    const SCase cases[] = {{5, CDemoTrolls::WAYPOINT_A}, {-1, -1}, {0, -1}, {0, 999}, {0, CDemoTrolls::WAYPOINT_B}};
    for (const SCase& c : cases)
    {
        std::unique_ptr<CGameObject_Actor> record;
        std::unique_ptr<CActor_Trolls> t = s.Extra(c.kind, c.wayPoint, record);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->m_bDeaf) << c.kind << " " << c.wayPoint;
        EXPECT_EQ(t->m_eState, 0);
        s.HeroAt(t->m_vPos.X, t->m_vPos.Z - 300);
        t->ProcessHeorRoar();
        EXPECT_EQ(t->m_eState, 0) << c.kind << " " << c.wayPoint;
        EXPECT_FALSE(t->RoarWouldRouse());
    }
    // A walker with both points hears it.
    std::unique_ptr<CGameObject_Actor> record;
    std::unique_ptr<CActor_Trolls> t = s.Extra(0, CDemoTrolls::WAYPOINT_A, record);
    EXPECT_FALSE(t->m_bDeaf);
    s.HeroAt(t->m_vPos.X, t->m_vPos.Z - 300);
    t->ProcessHeorRoar();
    EXPECT_EQ(t->m_eState, 1);
}

TEST(CTrollsTest, OnlyTheScriptedTrollKeepsABlockAndARestoreAsleepPutsItBack)
{
    STrollStage s(1);
    ASSERT_TRUE(s.m_bLoaded);
    for (int id : {CDemoTrolls::WALKER_ID, CDemoTrolls::THROWER_ID, CDemoTrolls::DECORATION_ID})
    {
        int a = -1, b = -1, c = -1;
        unsigned char buffer[20] = {};
        s.Troll(id)->Save(nullptr, &a);
        s.Troll(id)->Save(buffer, &b);
        s.Troll(id)->Load(buffer, &c);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
        EXPECT_EQ(c, 0);
    }
    CActor_Trolls* scripted = s.Troll(CDemoTrolls::SCRIPTED_ID);
    int a = -1, b = -1, c = -1;
    unsigned char buffer[20] = {};
    scripted->Save(nullptr, &a);
    scripted->Save(buffer, &b);
    EXPECT_EQ(a, 20);
    EXPECT_EQ(b, 20);
    const vector3df asleep = scripted->m_vPos;
    // Awake and moved, then restored asleep.
    scripted->METHOD_ACTIVATE(1);
    scripted->EnterState(CActor_Trolls::TROLLS_WAIT);
    scripted->m_vPos += vector3df(300, 0, 0);
    scripted->Load(buffer, &c);
    EXPECT_EQ(c, 20);
    EXPECT_EQ(scripted->m_eState, 1);
    EXPECT_FALSE(scripted->IsActivate());
    EXPECT_EQ(scripted->m_vPos, asleep);
    // A block saved awake, or with a state outside 0..9, changes nothing.
    scripted->METHOD_ACTIVATE(1);
    scripted->EnterState(CActor_Trolls::TROLLS_WAIT);
    for (int saved : {3, 10, -1})
    {
        CActor_Prop::PutInt(buffer, 4, saved);
        scripted->Load(buffer, &c);
        EXPECT_EQ(scripted->m_eState, 3) << saved;
        EXPECT_TRUE(scripted->IsActivate()) << saved;
    }
}

} // namespace
