// The bounce pads, the climb wall, the oil slick and the light ball on the hero's test stage with a recording hero,
// in both frame modes: what sets a pad off and what its launch does to the hero, the couch's shifted box, the leaves'
// reach, the wall's edge, the slide at every update of contact, the ball's blow, burst and restores, and bad scales.
#include "tests/game/hero/HeroStage.h"

#include "game/level/CGameObjectManager_Actor.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Bubble.h"
#include "game/props/CActor_ClimbWall.h"
#include "game/props/CActor_Jumper.h"
#include "game/props/CActor_Oil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using irr::core::vector3df;

//! The recording hero, also counting the blows he takes.
class CPadHero : public hero_test::CTestHero
{
public:
    int BeAttacked(ATTACK_PARAM* hit) override
    {
        m_Blows.push_back(*hit);
        return CTestHero::BeAttacked(hit);
    }
    std::vector<ATTACK_PARAM> m_Blows;
    int SlideRequests() const
    {
        int n = 0;
        for (const SStateRequest& r : m_States)
            n += r.State == HERO_STATE_SLIDE;
        return n;
    }
};

//! The hero's stage in a frame mode (1: 30 ms, 0: 60 ms) with props placed from records of their own.
struct SPadStage
{
    explicit SPadStage(int mode)
    {
        hero_test::SHeroStageOptions o;
        o.Mode = mode;
        stage = std::make_unique<hero_test::CHeroStage>(o);
        // The stage's hero swapped for the one that counts blows.
        stage->m_Actors.m_ppActors[0] = hero = new CPadHero();
        delete stage->hero;
        stage->hero = hero;
        hero->m_pAIManager = &stage->m_AI;
        hero->m_pBackGround = &stage->m_BG;
        hero->m_pGame = &stage->m_Game;
        hero->m_pPad = &stage->m_Pad;
        hero->m_pLevelObject = &stage->m_Record;
        stage->m_Record.m_pProperties = new int[8]{100, 11, 12, 13, 14, 15, 16, 500};
        stage->m_Objects.m_pHero = hero;
        hero->Initialize();
        hero->SetState(HERO_STATE_WAIT, 0, 0);
        hero->m_States.clear();
    }

    //! A prop of a type at a place, looking at a point, with properties; shown and out of the camera's test.
    template <class T>
    T* Place(int type, const vector3df& at, const vector3df& lookAt, const std::vector<int>& properties)
    {
        auto* record = new CGameObject_Actor();
        records.emplace_back(record);
        record->m_pManager = &stage->m_Objects;
        record->m_Record.Type = type;
        record->m_Record.Active = 1;
        record->m_Record.Pos[0] = static_cast<int>(at.X);
        record->m_Record.Pos[1] = static_cast<int>(at.Y);
        record->m_Record.Pos[2] = static_cast<int>(at.Z);
        record->m_Record.LookAt[0] = static_cast<int>(lookAt.X);
        record->m_Record.LookAt[1] = static_cast<int>(lookAt.Y);
        record->m_Record.LookAt[2] = static_cast<int>(lookAt.Z);
        record->m_Record.PropertyCount = static_cast<int>(properties.size());
        record->m_pProperties = properties.empty() ? nullptr : new int[properties.size()];
        for (size_t i = 0; i < properties.size(); ++i)
            record->m_pProperties[i] = properties[i];
        T* actor = stage->Add(new T());
        actor->m_pLevelObject = record;
        actor->Initialize();
        actor->m_fFrameTime = static_cast<float>(stage->FrameMs());
        actor->m_bNoCameraClip = 1;
        actor->SetVisiable(true);
        return actor;
    }
    //! Facing -z.
    template <class T> T* Place(int type, const vector3df& at, const std::vector<int>& properties = {0, 1})
    {
        return Place<T>(type, at, at - vector3df(0, 0, 100), properties);
    }

    //! The hero's feet (which his box follows) and his place at a point.
    void FeetAt(const vector3df& at)
    {
        hero->m_vPos = hero->m_vPrevPos = hero->m_vFootPos = hero->m_vPrevFootPos = at;
    }

    // The records outlive the actors the stage deletes.
    std::vector<std::unique_ptr<CGameObject_Actor>> records;
    std::unique_ptr<hero_test::CHeroStage> stage;
    CPadHero* hero = nullptr;
};

const int MODES[] = {1, 0};

// --- bounce pads ---------------------------------------------------------------------------------------------------

TEST(CJumperTest, EachKindLaunchesTheHeroStandingOnItByItsFactor)
{
    struct SCase
    {
        int type;
        float factor;
        bool clearsAirTime;
    };
    const SCase cases[] = {{54, 1.8f, true},  {55, 1.8f, true},  {56, 1.8f, true},  {57, 1.8f, true},
                           {142, 2.0f, true}, {143, 2.0f, true}, {154, 1.8f, true}, {237, 3.2f, false},
                           {240, 6.0f, false}};
    for (int mode : MODES)
        for (const SCase& c : cases)
        {
            SPadStage s(mode);
            const float standard = s.hero->m_fConst[8];
            ASSERT_GT(standard, 0.0f);
            // Property 1 = 1: the chair and couch react to standing only; the leaves far from the hero's last ground.
            CActor_Jumper* pad = s.Place<CActor_Jumper>(c.type, vector3df(0, 0, 20000), {0, 1});
            ASSERT_NE(pad->m_pPhysicsGeom, nullptr) << c.type;
            EXPECT_EQ(pad->m_eState, ACTOR_JUMPER_IDLE);
            pad->Update();
            EXPECT_EQ(pad->m_eState, ACTOR_JUMPER_IDLE) << "nobody on it";

            s.hero->m_pStandActor = pad;
            s.hero->m_nAirTime = 7;
            pad->Update();
            EXPECT_EQ(pad->m_eState, ACTOR_JUMPER_BOUNCING) << c.type;
            EXPECT_EQ(pad->m_nBounceCount, 1);
            EXPECT_EQ(s.hero->m_nState, HERO_STATE_JUMP);
            EXPECT_EQ(s.hero->m_nSubState, 0);
            EXPECT_EQ(s.hero->m_bPadLaunch, 1);
            EXPECT_FLOAT_EQ(s.hero->m_fVSpeed, standard * c.factor) << c.type << " mode " << mode;
            EXPECT_EQ(s.hero->m_nAirTime, c.clearsAirTime ? 0 : 7) << c.type;
        }
}

TEST(CJumperTest, AJumpBouncesOnlyOnceLandedAndAHipAttackNever)
{
    for (int mode : MODES)
    {
        SPadStage s(mode);
        CActor_Jumper* pad = s.Place<CActor_Jumper>(54, vector3df(0, 0, 0));
        s.hero->SetState(HERO_STATE_JUMP, 0, 0);
        s.hero->m_pStandActor = pad;
        for (int sub : {0, 1})
        {
            s.hero->m_nSubState = sub;
            pad->Update();
            EXPECT_EQ(pad->m_eState, ACTOR_JUMPER_IDLE) << "jump sub-state " << sub;
        }
        s.hero->m_nState = HERO_STATE_HIPATTACK;
        pad->Update();
        EXPECT_EQ(pad->m_eState, ACTOR_JUMPER_IDLE) << "hip attack";
        EXPECT_EQ(pad->m_nBounceCount, 0);

        s.hero->m_nState = HERO_STATE_JUMP;
        s.hero->m_nSubState = 2;
        pad->Update();
        EXPECT_EQ(pad->m_eState, ACTOR_JUMPER_BOUNCING) << "landed";
        EXPECT_EQ(s.hero->m_nSubState, 0) << "launched again";
        // Without a clip to wait for, the pad is idle at its next update and the standing hero bounces again after.
        pad->Update();
        EXPECT_EQ(pad->m_eState, ACTOR_JUMPER_IDLE);
        s.hero->m_nSubState = 2;
        pad->Update();
        EXPECT_EQ(pad->m_nBounceCount, 2);
    }
}

TEST(CJumperTest, ADyingHeroIsNotLaunchedAndThePadStaysReady)
{
    SPadStage s(1);
    CActor_Jumper* pad = s.Place<CActor_Jumper>(55, vector3df(0, 0, 0));
    s.hero->m_pStandActor = pad;
    s.hero->m_nState = HERO_STATE_DIE;
    const float vspeed = s.hero->m_fVSpeed;
    pad->Update();
    EXPECT_EQ(pad->m_eState, ACTOR_JUMPER_IDLE);
    EXPECT_EQ(pad->m_nBounceCount, 0);
    EXPECT_EQ(s.hero->m_nState, HERO_STATE_DIE);
    EXPECT_EQ(s.hero->m_fVSpeed, vspeed);
    s.hero->m_nState = HERO_STATE_WAIT;
    pad->Update();
    EXPECT_EQ(pad->m_nBounceCount, 1) << "once he is back, the pad fires";
}

TEST(CJumperTest, AHiddenPadDoesNotFire)
{
    SPadStage s(1);
    CActor_Jumper* pad = s.Place<CActor_Jumper>(54, vector3df(0, 0, 0));
    pad->SetVisiable(false);
    s.hero->m_pStandActor = pad;
    pad->Update();
    EXPECT_EQ(pad->m_eState, ACTOR_JUMPER_IDLE);
}

TEST(CJumperTest, TheLeavesFireFromTheHerosLastGroundWithinTheirReach)
{
    struct SCase
    {
        int type;
        float distance;
        bool fires;
    };
    const SCase cases[] = {{240, 2999.0f, true}, {240, 3000.0f, false}, {237, 599.0f, true}, {237, 600.0f, false},
                           {54, 10.0f, false}};
    for (const SCase& c : cases)
    {
        SPadStage s(0);
        CActor_Jumper* pad = s.Place<CActor_Jumper>(c.type, vector3df(0, 0, 0));
        s.hero->m_vGroundPoint = vector3df(0, 0, c.distance);
        s.hero->m_vPos = vector3df(0, 0, 50000); // no contact: only the last ground point is near
        pad->Update();
        EXPECT_EQ(pad->m_eState == ACTOR_JUMPER_BOUNCING, c.fires) << c.type << " at " << c.distance;
        if (c.fires && c.type == 240)
        {
            EXPECT_FLOAT_EQ(s.hero->m_fVSpeed, 6.0f * s.hero->m_fConst[8]);
        }
    }
}

TEST(CJumperTest, TheCouchsBoxLies100OffInXAndZAndItsTouchFiresWhenProperty1Is0)
{
    SPadStage s(1);
    CActor_Jumper* couch = s.Place<CActor_Jumper>(143, vector3df(1000, 0, 1000), {0, 0});
    const irr::core::aabbox3df& box = couch->m_pPhysicsGeom->m_Box;
    EXPECT_FLOAT_EQ((box.MinEdge.X + box.MaxEdge.X) / 2, 900.0f);
    EXPECT_FLOAT_EQ((box.MinEdge.Z + box.MaxEdge.Z) / 2, 900.0f);
    // A geom's sizes reach that far to either side of its centre: 500 across x and 250 along z, x 400 to 1400.
    EXPECT_FLOAT_EQ(box.MinEdge.X, 400.0f);
    EXPECT_FLOAT_EQ(box.MaxEdge.X, 1400.0f);
    EXPECT_FLOAT_EQ(box.MaxEdge.Z - box.MinEdge.Z, 500.0f);

    // The hero's box reaches 200 to either side of his feet across x (facing -z): at x 199 it ends at 399.
    s.FeetAt(vector3df(199, 0, 900));
    const irr::core::aabbox3df* heroBox = s.hero->GetBeAttackBox();
    ASSERT_FLOAT_EQ(heroBox->MaxEdge.X, 399.0f);
    couch->Update();
    EXPECT_EQ(couch->m_eState, ACTOR_JUMPER_IDLE);
    // At 200 the boxes meet at x 400, which the unshifted box (500 to 1500) would not reach.
    s.FeetAt(vector3df(200, 0, 900));
    couch->Update();
    EXPECT_EQ(couch->m_eState, ACTOR_JUMPER_BOUNCING);

    // With property 1 set, a touch does nothing.
    CActor_Jumper* chair = s.Place<CActor_Jumper>(142, vector3df(-3000, 0, 0), {0, 1});
    s.FeetAt(vector3df(-3000, 0, 0));
    chair->Update();
    EXPECT_EQ(chair->m_eState, ACTOR_JUMPER_IDLE);
    CActor_Jumper* touchy = s.Place<CActor_Jumper>(142, vector3df(-3000, 0, 0), {0, 0});
    touchy->Update();
    EXPECT_EQ(touchy->m_eState, ACTOR_JUMPER_BOUNCING);
}

// --- climb wall ----------------------------------------------------------------------------------------------------

TEST(CClimbWallTest, TheEdgesEndsLieAQuarterTurnFromTheFacingWidthLess100Away)
{
    struct SCase
    {
        vector3df look; // from the wall
        vector3df half; // the end's offset
    };
    const SCase cases[] = {{vector3df(0, 0, -100), vector3df(900, 0, 0)}, {vector3df(100, 0, 0), vector3df(0, 0, 900)}};
    for (const SCase& c : cases)
    {
        SPadStage s(1);
        const vector3df at(500, 200, -300);
        CActor_ClimbWall* wall = s.Place<CActor_ClimbWall>(106, at, at + c.look, {0, 1000, 2000});
        EXPECT_EQ(wall->m_fWidth, 1000.0f);
        EXPECT_EQ(wall->m_fHeight, 2000.0f);
        EXPECT_NEAR(wall->m_vLeftEnd.X, at.X - c.half.X, 1e-3f);
        EXPECT_NEAR(wall->m_vLeftEnd.Z, at.Z - c.half.Z, 1e-3f);
        EXPECT_NEAR(wall->m_vRightEnd.X, at.X + c.half.X, 1e-3f);
        EXPECT_NEAR(wall->m_vRightEnd.Z, at.Z + c.half.Z, 1e-3f);
        EXPECT_EQ(wall->m_vLeftEnd.Y, at.Y);
        ASSERT_NE(wall->m_pPhysicsGeom, nullptr);
        const vector3df size = wall->m_pPhysicsGeom->m_Box.getExtent();
        // The geom's sizes reach that far to either side of its centre.
        EXPECT_NEAR(size.Y, 4000.0f, 1e-2f);
        EXPECT_NEAR(std::fmax(size.X, size.Z), 2000.0f, 1e-2f);
        EXPECT_NEAR(std::fmin(size.X, size.Z), 200.0f, 1e-2f);
        wall->Update();
        EXPECT_EQ(wall->m_bInView, 0) << "no camera sees it";
    }
}

// --- oil slick -----------------------------------------------------------------------------------------------------

TEST(COilTest, TheHeroSlidesAgainAtEveryUpdateOfContact)
{
    for (int mode : MODES)
    {
        SPadStage s(mode);
        CActor_Oil* oil = s.Place<CActor_Oil>(121, vector3df(0, 0, 0), {0, 100});
        s.FeetAt(vector3df(0, 0, 3000));
        oil->Update();
        EXPECT_EQ(s.hero->SlideRequests(), 0);
        s.FeetAt(vector3df(0, 0, 0));
        for (int i = 0; i < 3; ++i)
            oil->Update();
        EXPECT_EQ(s.hero->SlideRequests(), 3);
        EXPECT_TRUE(oil->IsActivate());
        EXPECT_TRUE(oil->IsVisiable());
    }
}

TEST(COilTest, ItsBoxFollowsTheScaleAndAScaleOf0OrLessCountsAs100)
{
    struct SCase
    {
        int hundredths;
        float half;
    };
    const SCase cases[] = {{100, 130.0f}, {250, 325.0f}, {50, 65.0f}, {0, 130.0f}, {-40, 130.0f}};
    for (const SCase& c : cases)
    {
        SPadStage s(1);
        CActor_Oil* oil = s.Place<CActor_Oil>(121, vector3df(100, 50, 200), {0, c.hundredths});
        const irr::core::aabbox3df* box = oil->GetBeAttackBox();
        EXPECT_FLOAT_EQ(box->MinEdge.X, 100 - c.half) << c.hundredths;
        EXPECT_FLOAT_EQ(box->MaxEdge.Z, 200 + c.half) << c.hundredths;
        EXPECT_FLOAT_EQ(box->MinEdge.Y, 40.0f);
        EXPECT_FLOAT_EQ(box->MaxEdge.Y, 60.0f);
    }
}

TEST(COilTest, ItsBlockIsTheSlipperyFlagAndALoadLeavesItSlippery)
{
    SPadStage s(1);
    CActor_Oil* oil = s.Place<CActor_Oil>(121, vector3df(0, 0, 0));
    int size = -1;
    oil->Save(nullptr, &size);
    EXPECT_EQ(size, 4);
    int block = -1;
    oil->Save(&block, &size);
    EXPECT_EQ(block, 1);
    int zero = 0;
    size = -1;
    oil->Load(&zero, &size);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(oil->m_bSlippery, 1);
    s.FeetAt(vector3df(0, 0, 0));
    oil->Update();
    EXPECT_EQ(s.hero->SlideRequests(), 1);
}

// --- light ball ----------------------------------------------------------------------------------------------------

TEST(CBubbleTest, TheBallRisesByItsScaleAndItsCylinderFollows)
{
    struct SCase
    {
        int hundredths;
        float scale;
    };
    const SCase cases[] = {{100, 1.0f}, {50, 0.5f}, {200, 2.0f}, {0, 1.0f}, {-5, 1.0f}};
    for (const SCase& c : cases)
    {
        SPadStage s(1);
        CActor_Bubble* ball = s.Place<CActor_Bubble>(191, vector3df(0, 100, 0), {30, c.hundredths});
        EXPECT_FLOAT_EQ(ball->m_fScale, c.scale);
        EXPECT_FLOAT_EQ(ball->m_vPos.Y, 100 + 340 * c.scale);
        const irr::core::aabbox3df* box = ball->GetBeAttackBox();
        ASSERT_NE(box, nullptr);
        // The cylinder's sizes reach that far to either side of its centre.
        EXPECT_NEAR(box->getExtent().X, 600 * c.scale, 1e-2f);
        EXPECT_NEAR(box->getExtent().Y, 1400 * c.scale, 1e-2f);
        EXPECT_NEAR(box->getExtent().Z, 600 * c.scale, 1e-2f);
    }
    CActor_Bubble unset;
    EXPECT_FLOAT_EQ(unset.m_fScale, 2.4f);
}

TEST(CBubbleTest, TouchHurtsTheHeroBy10WhenHeCanBeHurtAndNotWhileItBursts)
{
    for (int mode : MODES)
    {
        SPadStage s(mode);
        CActor_Bubble* ball = s.Place<CActor_Bubble>(191, vector3df(0, 0, 0), {30, 100});
        s.FeetAt(vector3df(0, 0, 0));
        s.hero->m_nInvincible = 5;
        ball->Update();
        EXPECT_TRUE(s.hero->m_Blows.empty()) << "not attackable";
        s.hero->m_nInvincible = 0;
        ball->Update();
        ASSERT_EQ(s.hero->m_Blows.size(), 1u);
        EXPECT_EQ(s.hero->m_Blows[0].Type, 0);
        EXPECT_EQ(s.hero->m_Blows[0].Damage, 10);
        EXPECT_EQ(s.hero->m_Blows[0].Reserved, 0);
        EXPECT_EQ(s.hero->m_Blows[0].Point, vector3df(0, 0, 0));
        EXPECT_EQ(s.hero->m_Blows[0].Attacker, ball);

        s.hero->m_Blows.clear();
        s.hero->m_nInvincible = 0;
        s.hero->SetState(HERO_STATE_WAIT, 0, 0);
        ball->METHOD_ACTIVATE(1);
        EXPECT_EQ(ball->m_eState, ACTOR_BUBBLE_WHOLE) << "only 0 bursts";
        ball->METHOD_ACTIVATE(0);
        EXPECT_EQ(ball->m_eState, ACTOR_BUBBLE_BURSTING);
        const int before = s.stage->m_pPhysics->m_nGeomCount;
        ball->Update(); // no clip to wait for: the burst is over
        EXPECT_TRUE(s.hero->m_Blows.empty()) << "a bursting ball does no harm";
        EXPECT_FALSE(ball->IsActivate());
        EXPECT_EQ(ball->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(s.stage->m_pPhysics->m_nGeomCount, before - 1);
        EXPECT_EQ(ball->GetBeAttackBox(), nullptr);
    }
}

TEST(CBubbleTest, ItsBlockRestoresAWholeBallOnlyWhenSavedWhole)
{
    SPadStage s(1);
    CActor_Bubble* ball = s.Place<CActor_Bubble>(191, vector3df(0, 0, 0), {30, 100});
    int size = -1;
    ball->Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    int whole[5] = {-1, -1, -1, -1, -1};
    ball->Save(whole, &size);
    EXPECT_EQ(whole[0], 30);
    EXPECT_EQ(whole[1], 0);
    EXPECT_EQ(whole[2] | whole[3] | whole[4], 0);

    ball->METHOD_ACTIVATE(0);
    ball->Update();
    ASSERT_EQ(ball->m_pPhysicsGeom, nullptr);
    int burst[5];
    ball->Save(burst, &size);
    EXPECT_EQ(burst[1], 1);

    // A block saved bursting, or with a state outside 0 and 1, changes nothing.
    int odd[5] = {40, 7, 0, 0, 0};
    for (int* block : {burst, odd})
    {
        size = -1;
        ball->Load(block, &size);
        EXPECT_EQ(size, 20);
        EXPECT_EQ(ball->m_pPhysicsGeom, nullptr);
        EXPECT_FALSE(ball->IsActivate());
    }

    int saved[5] = {55, 0, 0, 0, 0};
    ball->Load(saved, &size);
    EXPECT_EQ(ball->m_eState, ACTOR_BUBBLE_WHOLE);
    EXPECT_TRUE(ball->IsActivate());
    EXPECT_FALSE(ball->IsVisiable()) << "the camera test shows it";
    EXPECT_EQ(ball->m_bInView, 0);
    EXPECT_EQ(ball->PROPERTY_GET(0), 55);
    ASSERT_NE(ball->m_pPhysicsGeom, nullptr);
    EXPECT_NEAR(ball->GetBeAttackBox()->getExtent().Y, 1400.0f, 1e-2f);
    // A second whole restore keeps the one cylinder.
    const int geoms = s.stage->m_pPhysics->m_nGeomCount;
    ball->Load(saved, &size);
    EXPECT_EQ(s.stage->m_pPhysics->m_nGeomCount, geoms);
}

} // namespace
