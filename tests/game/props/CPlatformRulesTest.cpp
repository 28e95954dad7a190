// The platforms' rules on the content-built platform stage: the way-point platform's turn, arrival, boarding and
// carrying stances, status blocks and bad input; the up-down column's timer at both frame periods; the planks' shared
// length and shorter first run; the sinking board's sunk and revived box.
#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/hero/CActor_Hero.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/physics/M3DXIntersect.h"
#include "game/props/CActor_Board.h"
#include "game/props/CActor_CompandFlat.h"
#include "game/props/CActor_Platform.h"
#include "game/props/CActor_PlatformUpDown.h"
#include "tests/game/props/PropLevel.h"
#include "tools/content/CDemoPlatforms.h"

#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

using content::CDemoPlatforms;
using irr::core::vector3df;

//! The box sits under the deck and its bounds are those its size and turn give there.
void ExpectPlatformBoxUnderDeck(const CActor_Platform& p)
{
    ASSERT_NE(p.m_pPhysicsGeom, nullptr);
    CM3DXPhysicsGeom& g = *p.m_pPhysicsGeom;
    EXPECT_EQ(g.m_vPosition, p.m_vPos - vector3df(0, 300, 0));
    const irr::core::aabbox3df kept = g.m_Box;
    g.UpdateAABB();
    EXPECT_EQ(kept.MinEdge, g.m_Box.MinEdge);
    EXPECT_EQ(kept.MaxEdge, g.m_Box.MaxEdge);
}

struct SPlatformStage
{
    explicit SPlatformStage(int mode) : s(CDemoPlatforms::STAGE, mode)
    {
        platform = dynamic_cast<CActor_Platform*>(s.Actor(CDemoPlatforms::PLATFORM_ID));
        // The hero far from every platform, so that none boards him by chance.
        s.PlaceHero(vector3df(0, 50, 1900), vector3df(0, 50, 0));
    }
    enemy_play::CEnemyPlayStage s;
    CActor_Platform* platform = nullptr;
};

TEST(CPlatformRulesTest, TheStagePlacesEachPlatformWithItsChainAndBox)
{
    SPlatformStage st(1);
    ASSERT_TRUE(st.s.m_bLoaded);
    CActor_Platform* p = st.platform;
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->m_pSceneNode, nullptr);
    EXPECT_NE(p->m_pShadowNode, nullptr);
    EXPECT_EQ(p->m_nLastWayPoint, 1);
    EXPECT_EQ(p->m_nWayPointWait[0], CDemoPlatforms::PLATFORM_WAITS[0]);
    EXPECT_EQ(p->m_nWayPointWait[1], CDemoPlatforms::PLATFORM_WAITS[1]);
    EXPECT_EQ(p->m_vPos, p->m_vWayPoint[0]);
    EXPECT_EQ(p->m_eState, CActor_Platform::STATE_IDLE);
    EXPECT_EQ(p->m_bActive, 0) << "waits for the hero";
    EXPECT_TRUE(p->IsActivate()) << "in play, its box under his feet";
    ExpectPlatformBoxUnderDeck(*p);
    auto* autoRun = dynamic_cast<CActor_Platform*>(st.s.Actor(CDemoPlatforms::AUTO_PLATFORM_ID));
    ASSERT_NE(autoRun, nullptr);
    EXPECT_EQ(autoRun->m_bAutoStart, 1);
    EXPECT_EQ(autoRun->m_eState, CActor_Platform::STATE_FORWARD);
    EXPECT_NE(dynamic_cast<CActor_PlatformUpDown*>(st.s.Actor(CDemoPlatforms::UPDOWN_ID)), nullptr);
    EXPECT_NE(dynamic_cast<CActor_Board*>(st.s.Actor(CDemoPlatforms::BOARD_ID)), nullptr);
}

TEST(CPlatformRulesTest, AWaitOfZeroTurnsRoundAndMovesInTheSameUpdate)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        SPlatformStage st(mode);
        ASSERT_TRUE(st.s.m_bLoaded);
        CActor_Platform* p = st.platform;
        // Back at way point 0 (wait 0) after a backward leg.
        p->m_bActive = 1;
        p->m_eState = CActor_Platform::STATE_WAIT;
        p->m_ePrevState = CActor_Platform::STATE_BACKWARD;
        p->m_nCurWayPoint = 0;
        const vector3df start = p->m_vPos;
        st.s.Frame();
        EXPECT_EQ(p->m_eState, CActor_Platform::STATE_FORWARD);
        EXPECT_EQ(p->m_ePrevState, CActor_Platform::STATE_WAIT);
        EXPECT_EQ(p->m_nWaitTime, 0);
        // 25 a 66.67 ms towards way point 1, due east.
        EXPECT_NEAR(p->m_vPos.X - start.X, mode == 1 ? 11.25f : 22.5f, 1e-3f);
        EXPECT_EQ(p->m_vPos.Z, start.Z);
        ExpectPlatformBoxUnderDeck(*p);
    }
}

TEST(CPlatformRulesTest, ALegEndsOnTheWayPointWhenLessThanATenthMoreThanAStepRemains)
{
    struct SCase
    {
        float Steps; // steps left to way point 1
        bool Arrives;
    };
    const SCase cases[] = {{1.05f, true}, {0.3f, true}, {1.15f, false}};
    for (const SCase& c : cases)
        for (int mode : {1, 0})
        {
            SCOPED_TRACE(testing::Message() << c.Steps << " steps, mode " << mode);
            SPlatformStage st(mode);
            ASSERT_TRUE(st.s.m_bLoaded);
            CActor_Platform* p = st.platform;
            const float step = mode == 1 ? 11.25f : 22.5f;
            p->m_bActive = 1;
            p->m_eState = CActor_Platform::STATE_FORWARD;
            p->m_nCurWayPoint = 0;
            p->m_vPos = p->m_vWayPoint[1] - vector3df(c.Steps * step, 0, 0);
            st.s.Frame();
            if (c.Arrives)
            {
                EXPECT_EQ(p->m_vPos, p->m_vWayPoint[1]);
                EXPECT_EQ(p->m_nCurWayPoint, 1);
                EXPECT_EQ(p->m_eState, CActor_Platform::STATE_WAIT);
                EXPECT_EQ(p->m_ePrevState, CActor_Platform::STATE_FORWARD);
            }
            else
            {
                EXPECT_NEAR(p->m_vWayPoint[1].X - p->m_vPos.X, (c.Steps - 1.0f) * step, 1e-3f);
                EXPECT_EQ(p->m_eState, CActor_Platform::STATE_FORWARD);
            }
            ExpectPlatformBoxUnderDeck(*p);
        }
}

TEST(CPlatformRulesTest, TheHeroBoardsStandingOrLandedAndIsCarriedUnlessInTheAirOrAHipAttack)
{
    struct SStance
    {
        int State, Sub;
        bool Boards, Carried;
    };
    const SStance stances[] = {
        {HERO_STATE_WAIT, 0, true, true},        {HERO_STATE_JUMP, 2, true, true},
        {HERO_STATE_JUMP, 1, false, false},      {HERO_STATE_JUMP, 0, false, false},
        {HERO_STATE_HIPATTACK, 0, false, false}, {HERO_STATE_RUN, 0, false, true},
    };
    SPlatformStage st(1);
    ASSERT_TRUE(st.s.m_bLoaded);
    CActor_Platform* p = st.platform;
    CActor_Hero* hero = st.s.hero;
    for (const SStance& c : stances)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.State << " sub " << c.Sub);
        hero->m_nState = c.State;
        hero->m_nSubState = c.Sub;
        hero->m_pStandActor = p;
        CActor_Hero* passenger = nullptr;
        p->UpdatePassenger(passenger);
        EXPECT_EQ(passenger, c.Boards ? hero : nullptr);
        // A recorded passenger stays while he stands on it, whatever he does.
        passenger = hero;
        p->UpdatePassenger(passenger);
        EXPECT_EQ(passenger, hero);
        const vector3df before = hero->m_vPos;
        CActor_Prop::CarryPassenger(hero, vector3df(10, 40, -20));
        const vector3df moved = hero->m_vPos - before;
        EXPECT_EQ(moved.X, c.Carried ? 10.0f : 0.0f);
        EXPECT_EQ(moved.Z, c.Carried ? -20.0f : 0.0f);
        EXPECT_EQ(moved.Y, 0.0f) << "his own ground following keeps him on the deck";
        hero->m_pStandActor = nullptr;
        p->UpdatePassenger(passenger);
        EXPECT_EQ(passenger, nullptr) << "off the deck";
    }
}

TEST(CPlatformRulesTest, StatusBlocksRestoreAnIdlePlatformToItsStartAndKeepAMovingOnesPlace)
{
    SPlatformStage st(1);
    ASSERT_TRUE(st.s.m_bLoaded);
    CActor_Platform* p = st.platform;
    int size = -1;
    p->Save(nullptr, &size);
    EXPECT_EQ(size, 20);
    auto* autoRun = dynamic_cast<CActor_Platform*>(st.s.Actor(CDemoPlatforms::AUTO_PLATFORM_ID));
    ASSERT_NE(autoRun, nullptr);
    int autoSize = -1;
    autoRun->Save(nullptr, &autoSize);
    EXPECT_EQ(autoSize, 0) << "a platform that runs from the start is not saved";
    autoRun->Load(nullptr, &autoSize);
    EXPECT_EQ(autoSize, 0);

    // Moving forward, 500 along its way.
    p->m_bActive = 1;
    p->m_eState = CActor_Platform::STATE_FORWARD;
    p->m_ePrevState = CActor_Platform::STATE_WAIT;
    p->m_vPos = p->m_vWayPoint[0] + vector3df(500, 0, 0);
    unsigned char block[20] = {};
    p->Save(block, &size);
    int words[2];
    float pos[3];
    std::memcpy(words, block, 8);
    std::memcpy(pos, block + 8, 12);
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[1], CActor_Platform::STATE_FORWARD);
    EXPECT_EQ(vector3df(pos[0], pos[1], pos[2]), p->m_vPos);

    // A moving state keeps the current place and state, whatever place the block holds.
    const vector3df here = p->m_vWayPoint[0] + vector3df(900, 0, 0);
    p->m_vPos = here;
    p->Load(block, &size);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(p->m_vPos, here);
    EXPECT_EQ(p->m_eState, CActor_Platform::STATE_FORWARD);

    // Outside data changes nothing: a state of none of its own, a position that is not finite.
    unsigned char bad[20];
    std::memcpy(bad, block, 20);
    const int foreign = 9;
    std::memcpy(bad + 4, &foreign, 4);
    p->Load(bad, &size);
    EXPECT_EQ(p->m_eState, CActor_Platform::STATE_FORWARD);
    std::memcpy(bad, block, 20);
    const int idle = 0;
    std::memcpy(bad + 4, &idle, 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(bad + 12, &nan, 4);
    p->Load(bad, &size);
    EXPECT_EQ(p->m_vPos, here);
    EXPECT_EQ(p->m_eState, CActor_Platform::STATE_FORWARD);

    // A saved idle state: back at way point 0, idle, waiting for the hero again, its box there.
    std::memcpy(block + 4, &idle, 4);
    p->m_pPassenger = st.s.hero;
    p->Load(block, &size);
    EXPECT_EQ(p->m_vPos, p->m_vWayPoint[0]);
    EXPECT_EQ(p->m_eState, CActor_Platform::STATE_IDLE);
    EXPECT_EQ(p->m_ePrevState, CActor_Platform::STATE_WAIT) << "kept";
    EXPECT_EQ(p->m_bActive, 0);
    EXPECT_EQ(p->m_nCurWayPoint, 0);
    EXPECT_EQ(p->m_pPassenger, nullptr);
    ExpectPlatformBoxUnderDeck(*p);
}

TEST(CPlatformRulesTest, ASpeedOfZeroOrAShortChainLeavesThePlatformWhereItStands)
{
    SPlatformStage st(1);
    ASSERT_TRUE(st.s.m_bLoaded);
    CActor_Platform* p = st.platform;
    p->m_bActive = 1;
    p->m_eState = CActor_Platform::STATE_FORWARD;
    p->PROPERTY_SET(3, 0);
    const vector3df start = p->m_vPos;
    st.s.Frame();
    EXPECT_EQ(p->m_vPos, start);
    p->PROPERTY_SET(3, CDemoPlatforms::PLATFORM_SPEED);
    p->m_nLastWayPoint = 0;
    st.s.Frame();
    EXPECT_EQ(p->m_vPos, start);
    p->m_nLastWayPoint = 1;
    st.s.Frame();
    EXPECT_NE(p->m_vPos, start);
}

TEST(CPlatformRulesTest, TheUpDownColumnCountsSixtyAnUpdateAtEitherFramePeriod)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoPlatforms::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* column = dynamic_cast<CActor_PlatformUpDown*>(s.Actor(CDemoPlatforms::UPDOWN_ID));
        ASSERT_NE(column, nullptr);
        const vector3df base(static_cast<float>(CDemoPlatforms::UPDOWN_AT[0]),
                             static_cast<float>(CDemoPlatforms::UPDOWN_AT[1] - 1200), column->m_vPos.Z);
        EXPECT_EQ(column->m_vPos, base);
        // A start delay of 600: 10 updates, 300 ms at 30 ms and 600 ms at 60 ms.
        for (int f = 0; f < 9; ++f)
            s.Frame();
        EXPECT_EQ(column->m_eState, CActor_PlatformUpDown::STATE_START);
        EXPECT_EQ(column->m_nTimer, 540);
        s.Frame();
        EXPECT_EQ(column->m_eState, CActor_PlatformUpDown::STATE_RISE);
        // 30 per 66.67 ms, whole units an update: 13 (13.5) at 30 ms, 27 at 60 ms.
        const int rise = mode == 1 ? 13 : 27;
        s.Frame();
        EXPECT_EQ(column->m_nHeight, rise);
        EXPECT_EQ(column->m_vPos, base + vector3df(0, static_cast<float>(rise), 0));
        ASSERT_NE(column->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(column->m_pPhysicsGeom->m_vPosition, column->m_vPos);
        // Up to 1200 and over: ceil(1200 / rise) rising updates, then a wait of 1200 = 20 updates either way.
        int updates = 1;
        while (column->m_eState == CActor_PlatformUpDown::STATE_RISE && updates < 200)
        {
            s.Frame();
            ++updates;
        }
        EXPECT_EQ(updates, (1200 + rise - 1) / rise);
        EXPECT_EQ(column->m_eState, CActor_PlatformUpDown::STATE_TOP);
        int waited = 0;
        while (column->m_eState == CActor_PlatformUpDown::STATE_TOP && waited < 200)
        {
            s.Frame();
            ++waited;
        }
        EXPECT_EQ(waited, 20);
        EXPECT_EQ(column->m_eState, CActor_PlatformUpDown::STATE_SINK);
    }
}

TEST(CPlatformRulesTest, ANegativeSpeedLeavesTheColumnWhereItStands)
{
    // A speed below 0 would drive the column down while rising (and up while sinking) for ever, its height
    // overflowing: the column stays where it stands.
    prop_test::CPropLevel level(30.0f);
    CGameObject_Actor record;
    record.m_pManager = level.Objects();
    record.m_Record.Type = 171;
    record.m_Record.Active = 1;
    record.m_Record.PropertyCount = 5;
    record.m_pProperties = new int[5]{0, 0, 0, -272856768, 0}; // the actor takes them over
    CActor_PlatformUpDown column;
    column.m_pLevelObject = &record;
    column.m_pAIManager = &level.m_AI;
    column.Initialize();
    column.m_fFrameTime = 30.0f;
    const vector3df start = column.m_vPos;
    for (int update = 0; update < 200; ++update)
        column.Update();
    EXPECT_NE(column.m_eState, CActor_PlatformUpDown::STATE_START) << "it went on through its states";
    EXPECT_EQ(column.m_nHeight, 0);
    EXPECT_EQ(column.m_vPos, start);
}

//! Runs a plank until it enters state, at most 20 s of play; the displacement along x meanwhile.
float RunPlankUntil(enemy_play::CEnemyPlayStage& s, CActor_CompandFlat* plank, int state)
{
    const float from = plank->m_vPos.X;
    for (int f = 0; f < 20000 / s.FrameMs() && plank->m_eState != state; ++f)
        s.Frame();
    EXPECT_EQ(plank->m_eState, state);
    return plank->m_vPos.X - from;
}

TEST(CPlatformRulesTest, PlanksShareTheLastLengthAndTheFirstRunOutIsShorter)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoPlatforms::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* shortPlank = dynamic_cast<CActor_CompandFlat*>(s.Actor(CDemoPlatforms::SHORT_PLANK_ID));
        auto* scripted = dynamic_cast<CActor_CompandFlat*>(s.Actor(CDemoPlatforms::SCRIPT_PLANK_ID));
        ASSERT_NE(shortPlank, nullptr);
        ASSERT_NE(scripted, nullptr);
        // The long plank, set up last, decides the length for all.
        EXPECT_EQ(COMPANDFLAT_LENGTH, 1600);
        for (CActor_CompandFlat* p : {shortPlank, scripted})
        {
            p->m_bNoCameraClip = 1;
            p->SetVisiable(true);
        }
        // Kind 1 with an initial extension of 300: out 1300, back 1600, out 1600.
        EXPECT_EQ(shortPlank->m_eState, CActor_CompandFlat::STATE_EXTEND);
        EXPECT_FLOAT_EQ(RunPlankUntil(s, shortPlank, CActor_CompandFlat::STATE_EXTENDED), 1300.0f);
        EXPECT_EQ(shortPlank->m_bFirstExtended, 1);
        EXPECT_FLOAT_EQ(RunPlankUntil(s, shortPlank, CActor_CompandFlat::STATE_RETRACT), 0.0f) << "waits";
        EXPECT_FLOAT_EQ(RunPlankUntil(s, shortPlank, CActor_CompandFlat::STATE_RETRACTED), -1600.0f);
        RunPlankUntil(s, shortPlank, CActor_CompandFlat::STATE_EXTEND);
        EXPECT_FLOAT_EQ(RunPlankUntil(s, shortPlank, CActor_CompandFlat::STATE_EXTENDED), 1600.0f);
        // The box follows the model's Dummy01: 150 west, 50 up and 230 north of the plank as the model places it.
        ASSERT_NE(shortPlank->m_pDummy, nullptr);
        ASSERT_NE(shortPlank->m_pPhysicsGeom, nullptr);
        EXPECT_EQ(shortPlank->m_pPhysicsGeom->m_vPosition, shortPlank->m_pDummy->getAbsolutePosition());
        // Turned with the plank's facing: sqrt(150^2 + 230^2) = 274.59 from it across, 50 up.
        const vector3df off = shortPlank->m_pPhysicsGeom->m_vPosition - shortPlank->m_vPos;
        EXPECT_NEAR(std::sqrt(off.X * off.X + off.Z * off.Z), 274.59f, 0.01f);
        EXPECT_FLOAT_EQ(off.Y, 50.0f);

        // Kind 2 waits for a script before each run: out 1600, back 1600, idle again.
        EXPECT_EQ(scripted->m_eState, CActor_CompandFlat::STATE_IDLE);
        const float at = scripted->m_vPos.X;
        scripted->METHOD_ACTIVATE(0);
        EXPECT_EQ(scripted->m_eState, CActor_CompandFlat::STATE_EXTEND);
        EXPECT_FLOAT_EQ(RunPlankUntil(s, scripted, CActor_CompandFlat::STATE_EXTENDED), 1600.0f);
        RunPlankUntil(s, scripted, CActor_CompandFlat::STATE_IDLE);
        EXPECT_FLOAT_EQ(scripted->m_vPos.X, at);
    }
}

TEST(CPlatformRulesTest, TheSunkBoardsBoxLetsTheGroundQueryThroughAndComesBackSolid)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        enemy_play::CEnemyPlayStage s(CDemoPlatforms::STAGE, mode);
        ASSERT_TRUE(s.m_bLoaded);
        auto* board = dynamic_cast<CActor_Board*>(s.Actor(CDemoPlatforms::BOARD_ID));
        ASSERT_NE(board, nullptr);
        board->m_bNoCameraClip = 1;
        board->SetVisiable(true);
        ASSERT_NE(board->m_pPhysicsGeom, nullptr);
        ASSERT_NE(board->m_pSandEffect, nullptr);
        // Its box 65 north of its place, 40 thick to either side: its top 80 above the ground.
        const vector3df at = board->m_vPos;
        EXPECT_EQ(board->m_pPhysicsGeom->m_vPosition, at + vector3df(0, 0, 65));
        s.PlaceHero(at + vector3df(0, 200, 65), at + vector3df(0, 200, 1065));
        int sinkingAt = -1, sunkAt = -1, revivedAt = -1;
        bool stoodAfloat = false, sandWhileSinking = true, throughWhileSunk = true;
        for (int f = 0; f < 6000 / s.FrameMs() && revivedAt < 0; ++f)
        {
            const int before = board->m_eState;
            s.Frame();
            const int now = board->m_eState;
            if (now == CActor_Board::STATE_AFLOAT && before == CActor_Board::STATE_AFLOAT)
                stoodAfloat = stoodAfloat || s.hero->m_pStandActor == board;
            if (now == CActor_Board::STATE_SINKING)
                sandWhileSinking = sandWhileSinking && board->m_pSandEffect->isVisible();
            if (now == CActor_Board::STATE_SINKING && before != now)
                sinkingAt = f;
            if (now == CActor_Board::STATE_SUNK && before != now)
            {
                sunkAt = f;
                EXPECT_FALSE(board->m_pPhysicsGeom->m_bEnable);
                EXPECT_FALSE(board->m_pSandEffect->isVisible());
            }
            // The ground under the sunk board is the sand, 80 below its top.
            if (now == CActor_Board::STATE_SUNK)
            {
                float ground = -1.0f;
                _M3DXIntersect_Info hit;
                const bool found = s.m_AI.GetBackGround()->GetHeightWithActor(at.X, at.Z + 65.0f, at.Y + 200.0f,
                                                                              &ground, nullptr, 0, &hit);
                throughWhileSunk = throughWhileSunk && found && ground == 0.0f && hit.m_pGeom != board->m_pPhysicsGeom;
            }
            if (now == CActor_Board::STATE_AFLOAT && before == CActor_Board::STATE_SUNK)
                revivedAt = f;
        }
        EXPECT_TRUE(stoodAfloat);
        EXPECT_TRUE(sandWhileSinking);
        EXPECT_TRUE(throughWhileSunk) << "the ground query passes through the sunk board";
        ASSERT_GE(revivedAt, 0);
        EXPECT_TRUE(board->m_pPhysicsGeom->m_bEnable) << "solid again once it comes back up";
        // Afloat for more than 1500 ms, sinking for more than 1000, sunk for more than 1200: whole frames.
        const int ms = s.FrameMs();
        EXPECT_EQ(sunkAt - sinkingAt, 1000 / ms + 1);
        EXPECT_EQ(revivedAt - sunkAt, 1200 / ms + 1);
    }
}

} // namespace
