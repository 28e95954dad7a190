// The final boss's flight on a content-built stage: its way point list, the straight flight and its overshoot, the
// hover, the turns, the flight back up, the choice of the way point it keeps to, and the chain's pull against a wall.
#include "tests/game/bosses/final/FinalArenaStage.h"
#include "tests/game/bosses/final/FlightStage.h"

#include "game/common/CVectorHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace flight_test
{

using Boss = CActor_Boss_TarvikPobo;

constexpr float FLIGHT_TEST_PI = 3.14159265358979f;

float Flat(const vector3df& v)
{
    return std::sqrt(v.X * v.X + v.Z * v.Z);
}

int YawTo(const vector3df& from, const vector3df& to)
{
    return CVectorHelper::DegreeFromCoordinate(to.X - from.X, to.Z - from.Z);
}

int YawGap(int a, int b)
{
    return std::abs(CVectorHelper::DegreeDiff(a, b));
}

//! A row of the hover's cases: the phase, the clip playing and whether the boss does what the test looks for.
struct SPhaseClip
{
    int nPhase;
    int nClip;
    bool bDoes;
};

// --- the way point list --------------------------------------------------------------------------------------------

TEST(CTarvikFlightTest, TheWayPointListTakesUpToTwentyPointsOfTheChainAtTheGroundBelowThemPlus50)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    ASSERT_NE(stage.boss, nullptr);
    Boss* boss = stage.boss;

    // Initialize read the chain the boss's record names.
    ASSERT_EQ(boss->m_nWayPointCount, MAIN_COUNT);
    for (int i = 0; i < MAIN_COUNT; ++i)
    {
        SCOPED_TRACE(i);
        const float ground = i == MAIN_OVER_BLOCK ? static_cast<float>(BLOCK_TOP) : 0.0f;
        EXPECT_EQ(boss->m_aWayPoints[i],
                  vector3df(static_cast<float>(MAIN_POINTS[i][0]), ground + 50.0f, static_cast<float>(MAIN_POINTS[i][1])));
    }
    EXPECT_EQ(boss->m_fFlightHeight, static_cast<float>(BOSS_AT[1]));

    struct SChain
    {
        const char* szName;
        int nFirst;
        int nCount;
        const char* szLog; //!< the one line its reading logs, null for none
    };
    const SChain chains[] = {
        {"eight", MAIN_FIRST, MAIN_COUNT, nullptr},
        {"25: the first 20", LONG_FIRST, 20, "rest ignored"},
        {"two", PAIR_FIRST, PAIR_COUNT, "none to fly between"},
        {"none", MISSING_ID, 1, "start position"},
    };
    for (const SChain& chain : chains)
    {
        SCOPED_TRACE(chain.szName);
        CWarnings warnings;
        boss->m_vPos.set(123.0f, 777.0f, -45.0f);
        boss->m_nWayPoint1 = chain.nFirst;
        boss->LoadWayPoint();
        ASSERT_EQ(boss->m_nWayPointCount, chain.nCount);
        EXPECT_EQ(warnings.Count("final boss"), chain.szLog ? 1 : 0);
        if (chain.szLog)
        {
            EXPECT_EQ(warnings.Count(chain.szLog), 1);
        }
        if (chain.nFirst == LONG_FIRST)
        {
            for (int i = 0; i < chain.nCount; ++i)
                EXPECT_EQ(boss->m_aWayPoints[i], vector3df(static_cast<float>(LongPointX(i)), 50.0f, 2000.0f));
        }
        if (chain.nFirst == PAIR_FIRST)
        {
            EXPECT_EQ(boss->m_aWayPoints[0], vector3df(-500.0f, 50.0f, -2000.0f));
            EXPECT_EQ(boss->m_aWayPoints[1], vector3df(500.0f, 50.0f, -2000.0f));
        }
        if (chain.nFirst == MISSING_ID)
        {
            EXPECT_EQ(boss->m_aWayPoints[0], vector3df(123.0f, 777.0f, -45.0f));
        }
    }
}

// --- the straight flight -------------------------------------------------------------------------------------------

TEST(CTarvikFlightTest, AStraightFlightAtTwoUnitsAMsEnds300PastItsWayPointOr100InTheLastPhase)
{
    struct SCase
    {
        int nMode;
        int nPhase;
        float fOvershoot;
    };
    const SCase cases[] = {{1, 0, 300.0f}, {1, 1, 300.0f}, {1, 2, 100.0f}, {0, 0, 300.0f}, {0, 2, 100.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode << " phase " << c.nPhase);
        CFlightStage stage(c.nMode);
        ASSERT_TRUE(stage.m_bLoaded);
        Boss* boss = stage.boss;
        const float h = boss->m_fFlightHeight;
        // The way point at the flight height: the flight's length is the distance on the ground plane.
        const vector3df target(1000.0f, h, 1000.0f);
        stage.SetWayPoints({vector3df(-1500.0f, h, -1500.0f), target, vector3df(), vector3df(), vector3df()});
        boss->m_nPhase = c.nPhase;
        boss->m_nCurWayPoint = 1;
        boss->m_nPrevWayPoint = 0;
        // Below the flight height: the flight starts at it.
        boss->m_vPos.set(-1000.0f, h - 400.0f, -500.0f);
        boss->SetChaseState(Boss::CHASE_FLY);
        const vector3df start(-1000.0f, h, -500.0f);
        const vector3df dir = (target - start).normalize();
        const float length = (target - start).getLength() + c.fOvershoot;
        const float step = 2.0f * static_cast<float>(stage.FrameMs());
        const int updates = static_cast<int>(std::ceil(length / step));

        stage.Fly();
        EXPECT_NEAR(boss->m_vPos.getDistanceFrom(start + dir * step), 0.0f, 0.01f);
        stage.Fly(updates - 2);
        EXPECT_EQ(boss->GetChaseState(), Boss::CHASE_FLY);
        EXPECT_FLOAT_EQ(boss->m_vPos.Y, h);
        EXPECT_EQ(boss->m_nPrevWayPoint, 0);
        stage.Fly();
        EXPECT_EQ(boss->GetChaseState(), Boss::CHASE_HOVER);
        EXPECT_EQ(boss->m_nPrevWayPoint, 1);
        EXPECT_NEAR(boss->m_vPos.getDistanceFrom(target + dir * c.fOvershoot), 0.0f, 0.05f);
        EXPECT_NEAR(boss->m_vPos.getDistanceFrom(target), c.fOvershoot, 0.05f);
    }
}

TEST(CTarvikFlightTest, AFlightToAWayPointBelowTheFlightHeightRunsTheWholeDistancePlusTheOvershootOnTheGroundPlane)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    Boss* boss = stage.boss;
    const float h = boss->m_fFlightHeight;
    const vector3df target(800.0f, 50.0f, 0.0f);
    stage.SetWayPoints({target, vector3df(), vector3df(), vector3df()});
    boss->m_nPhase = 0;
    boss->m_nCurWayPoint = 0;
    boss->m_vPos.set(-400.0f, h, 0.0f);
    boss->SetChaseState(Boss::CHASE_FLY);
    // The length counts the drop to the way point too; the flight keeps the flight height.
    const float length = vector3df(1200.0f, 50.0f - h, 0.0f).getLength() + 300.0f;
    for (int i = 0; i < 200 && boss->GetChaseState() == Boss::CHASE_FLY; ++i)
        stage.Fly();
    ASSERT_EQ(boss->GetChaseState(), Boss::CHASE_HOVER);
    EXPECT_NEAR(boss->m_vPos.X, -400.0f + length, 0.05f);
    EXPECT_FLOAT_EQ(boss->m_vPos.Y, h);
    EXPECT_FLOAT_EQ(boss->m_vPos.Z, 0.0f);
}

// --- hovering ------------------------------------------------------------------------------------------------------

TEST(CTarvikFlightTest, HoveringCirclesTheWayPointOnceIn3500MsOnlyWhileClipZeroPlaysAndTurnsTowardsTheHero)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    Boss* boss = stage.boss;
    const float h = boss->m_fFlightHeight;
    const vector3df centre(0.0f, 50.0f, 500.0f);
    stage.SetWayPoints({centre, vector3df(), vector3df(), vector3df()});
    const vector3df heroAt = stage.hero->m_vPos;

    // The last phase and the feather clip keep the way point, so the choice does not interfere.
    const SPhaseClip cases[] = {{2, 0, true}, {2, 19, false}, {2, 2, false}, {0, 17, false}};
    for (const SPhaseClip& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "phase " << c.nPhase << " clip " << c.nClip);
        boss->m_nPhase = c.nPhase;
        boss->m_nCurAnim = c.nClip;
        boss->m_nCurWayPoint = boss->m_nPrevWayPoint = 0;
        const vector3df start(300.0f, h, 500.0f);
        boss->m_vPos = start;
        const int facing = (YawTo(start, heroAt) + 2000 + 7000) & 0xFFFF;
        boss->m_nAngleY = facing;
        boss->SetChaseState(Boss::CHASE_HOVER);

        const int updates = 10;
        for (int i = 1; i <= updates; ++i)
        {
            const int before = boss->m_nAngleY;
            stage.Fly();
            const int target = (YawTo(boss->m_vPos, heroAt) + 2000) & 0xFFFF;
            // At most 1500 a turn, and onto the target once within it.
            EXPECT_LE(YawGap(before, boss->m_nAngleY), 1500);
            if (i == 5 && !c.bDoes)
            {
                EXPECT_EQ(boss->m_nAngleY, target);
            }
        }
        EXPECT_EQ(boss->GetChaseState(), Boss::CHASE_HOVER);
        EXPECT_EQ(boss->m_nCurWayPoint, 0);
        if (!c.bDoes)
        {
            EXPECT_EQ(boss->m_vPos, start);
            continue;
        }
        // On the circle of the start's radius about the way point, at the flight height, turned by the time flown.
        const vector3df from = start - centre;
        const vector3df to = boss->m_vPos - centre;
        EXPECT_NEAR(Flat(to), 300.0f, 0.05f);
        EXPECT_NEAR(boss->m_vPos.Y, h, 0.01f);
        const float turned = std::acos((from.X * to.X + from.Z * to.Z) / (Flat(from) * Flat(to)));
        EXPECT_NEAR(turned, updates * 30 * 0.0017952f, 0.001f);
    }

    // A whole turn takes 3500 ms.
    boss->m_nPhase = 2;
    boss->m_nCurAnim = 0;
    const vector3df start(300.0f, h, 500.0f);
    boss->m_vPos = start;
    boss->SetChaseState(Boss::CHASE_HOVER);
    float half = 0.0f;
    for (int ms = 30; ms <= 3510; ms += 30)
    {
        stage.Fly();
        if (ms == 1770)
            half = boss->m_vPos.getDistanceFrom(start);
    }
    EXPECT_NEAR(half, 600.0f, 5.0f);
    EXPECT_NEAR(boss->m_vPos.getDistanceFrom(start), 2.0f * FLIGHT_TEST_PI * 300.0f * 10.0f / 3500.0f, 1.0f);
}

// --- turning and flying back up ------------------------------------------------------------------------------------

TEST(CTarvikFlightTest, TheTurnBeforeAFlightStepsBy2000FromThePreviousWayPointsLegThenFlies)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    Boss* boss = stage.boss;
    const vector3df from(-1000.0f, 50.0f, 0.0f);
    const vector3df to(0.0f, 50.0f, 1000.0f);
    stage.SetWayPoints({from, to, vector3df(), vector3df()});
    boss->m_nPrevWayPoint = 0;
    boss->m_nCurWayPoint = 1;
    const int leg = YawTo(from, to);
    boss->m_nAngleY = (leg - 9000) & 0xFFFF;
    boss->SetChaseState(Boss::CHASE_TURN);
    const int gaps[] = {7000, 5000, 3000, 1000};
    for (int gap : gaps)
    {
        stage.Fly();
        EXPECT_EQ(boss->GetChaseState(), Boss::CHASE_TURN);
        EXPECT_EQ(YawGap(boss->m_nAngleY, leg), gap);
    }
    const vector3df before = boss->m_vPos;
    stage.Fly();
    EXPECT_EQ(boss->m_nAngleY, leg);
    EXPECT_EQ(boss->GetChaseState(), Boss::CHASE_FLY);
    EXPECT_EQ(boss->m_vPos, before);
}

TEST(CTarvikFlightTest, FlyingBackUpEnds300FromTheWayPointAtTheFlightHeightFacingIt)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    Boss* boss = stage.boss;
    const float h = boss->m_fFlightHeight;
    const vector3df wp(200.0f, 50.0f, 300.0f);
    stage.SetWayPoints({wp, vector3df(), vector3df(), vector3df()});
    boss->m_nPhase = 2;

    struct SCase
    {
        const char* szName;
        vector3df vStart;
        vector3df vGoal;
    };
    const SCase cases[] = {
        {"aside", vector3df(1200.0f, 60.0f, 300.0f), vector3df(500.0f, h, 300.0f)},
        {"straight above", vector3df(200.0f, 60.0f, 300.0f), vector3df(200.0f, h, 300.0f)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        boss->m_nCurWayPoint = 0;
        boss->m_nPrevWayPoint = 3;
        boss->m_vPos = c.vStart;
        boss->m_nAngleY = (YawTo(c.vStart, wp) + 20000) & 0xFFFF;
        boss->SetChaseState(Boss::CHASE_FLY_BACK);
        const float length = c.vGoal.getDistanceFrom(c.vStart);
        const int updates = static_cast<int>(std::ceil(length / 60.0f));
        stage.Fly(updates - 1);
        EXPECT_EQ(boss->GetChaseState(), Boss::CHASE_FLY_BACK);
        EXPECT_NEAR(boss->m_vPos.getDistanceFrom(c.vStart), 60.0f * (updates - 1), 0.1f);
        stage.Fly();
        EXPECT_EQ(boss->GetChaseState(), Boss::CHASE_HOVER);
        EXPECT_EQ(boss->m_nPrevWayPoint, 0);
        EXPECT_NEAR(boss->m_vPos.getDistanceFrom(c.vGoal), 0.0f, 0.05f);
        // 14 updates or more: long enough to turn by 1500 an update onto the way point.
        ASSERT_GE(updates, 14);
        EXPECT_LE(YawGap(boss->m_nAngleY, YawTo(boss->m_vPos, wp)), 99);
    }
}

// --- the choice of a way point -------------------------------------------------------------------------------------

//! The camera at the hero lifted by the flight height, looking along +z level, the route along +z: a way point at
//! distance d along the ray through a layout x lies d from the hero.
struct SChoice
{
    explicit SChoice(CFlightStage& s) : stage(s), boss(s.boss)
    {
        hero = s.hero->m_vPos;
        const vector3df eye = hero + vector3df(0.0f, boss->m_fFlightHeight, 0.0f);
        s.LookFrom(eye, eye + vector3df(0.0f, 0.0f, 1000.0f));
        s.SetRoute(vector3df(0.0f, 0.0f, -3000.0f), vector3df(0.0f, 0.0f, 3000.0f));
        // Entry 0 is the current way point: off screen, behind the camera.
        points = {hero + vector3df(0.0f, 0.0f, -3000.0f)};
        boss->m_nCurWayPoint = 0;
        boss->m_nPrevWayPoint = 0;
        boss->m_Skeleton.SetStateDirect(Boss::STATE_WATCHING);
    }
    //! A candidate at a layout x (480 wide, middle 240) and distance; its index.
    int Add(int x, float d)
    {
        points.push_back(stage.WayPointOnScreen(x, d));
        return static_cast<int>(points.size()) - 1;
    }
    //! The list with the casters' three points after the candidates: each the best point there can be.
    void Use()
    {
        std::vector<vector3df> list = points;
        for (int k = 0; k < 3; ++k)
            list.push_back(stage.WayPointOnScreen(240, 400.0f + 100.0f * k));
        stage.SetWayPoints(list);
    }
    int Error(int i) const { return std::abs(stage.ScreenX(boss->m_aWayPoints[i]) - 240); }

    CFlightStage& stage;
    Boss* boss;
    vector3df hero;
    std::vector<vector3df> points;
};

TEST(CTarvikFlightTest, TheSearchWidensItsToleranceThenItsDistanceSoANearerPointBeatsABetterCentredFartherOne)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    struct SCandidate
    {
        int nX;
        float fDistance;
    };
    struct SCase
    {
        const char* szName;
        std::vector<SCandidate> Candidates;
        int nChosen; //!< index into Candidates, -1: the current way point kept
    };
    const SCase cases[] = {
        {"nearer off-centre beats farther centred", {{360, 400.0f}, {240, 1200.0f}}, 0},
        {"farther centred alone", {{240, 1200.0f}}, 0},
        {"best centred of two in reach", {{330, 700.0f}, {250, 900.0f}}, 1},
        {"error 135 within the last tolerance", {{375, 400.0f}}, 0},
        {"error 145 past every tolerance", {{385, 400.0f}}, -1},
        {"within 200 of the hero", {{240, 150.0f}}, -1},
        {"just inside 8000", {{240, 7900.0f}}, 0},
        {"past the last limit", {{240, 8600.0f}}, -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        SChoice choice(stage);
        for (const SCandidate& k : c.Candidates)
            choice.Add(k.nX, k.fDistance);
        choice.Use();
        for (size_t i = 0; i < c.Candidates.size(); ++i)
        {
            // The premise: each candidate lies where the case says.
            const int index = static_cast<int>(i) + 1;
            EXPECT_NEAR(stage.boss->m_aWayPoints[index].getDistanceFrom(choice.hero), c.Candidates[i].fDistance, 0.5f);
            EXPECT_NEAR(choice.Error(index), std::abs(c.Candidates[i].nX - 240), 1);
        }
        const int result = stage.boss->CheckCurIfNearnest();
        EXPECT_EQ(result, c.nChosen < 0 ? 1 : 0);
        EXPECT_EQ(stage.boss->m_nCurWayPoint, c.nChosen < 0 ? 0 : c.nChosen + 1);
    }
}

TEST(CTarvikFlightTest, TheCurrentWayPointNearTheMiddleAndTheHeroIsKeptAndSoIsAnyInTheLockedOrDyingState)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    struct SCase
    {
        const char* szName;
        int nCurrentX; //!< -1: the current way point off screen
        float fCurrentDistance;
        int nState;
        bool bKept;
    };
    const SCase cases[] = {
        {"error 160, 1000 away", 400, 1000.0f, Boss::STATE_WATCHING, true},
        {"error 160, 1900 away", 400, 1900.0f, Boss::STATE_WATCHING, false},
        {"error 220, 1000 away", 460, 1000.0f, Boss::STATE_WATCHING, false},
        {"off screen, locked", -1, 0.0f, Boss::STATE_LOCKED, true},
        {"off screen, dying", -1, 0.0f, Boss::STATE_DYING, true},
        {"off screen, attacking", -1, 0.0f, Boss::STATE_ATTACK, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        SChoice choice(stage);
        // A well-placed candidate the search would take.
        const int candidate = choice.Add(240, 400.0f);
        if (c.nCurrentX >= 0)
            choice.points[0] = stage.WayPointOnScreen(c.nCurrentX, c.fCurrentDistance);
        choice.Use();
        stage.boss->m_Skeleton.SetStateDirect(c.nState);
        EXPECT_EQ(stage.boss->CheckCurIfNearnest(), c.bKept ? 1 : 0);
        EXPECT_EQ(stage.boss->m_nCurWayPoint, c.bKept ? 0 : candidate);
    }
}

TEST(CTarvikFlightTest, WayPointsBehindTheHeroAlongTheRouteThePreviousOneAndTheCastersPointsAreNeverChosen)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    Boss* boss = stage.boss;

    // The camera 2500 behind the hero: along one ray some points lie before him, some past him.
    {
        SChoice choice(stage);
        const vector3df eye = choice.hero + vector3df(0.0f, boss->m_fFlightHeight, -2500.0f);
        stage.LookFrom(eye, eye + vector3df(0.0f, 0.0f, 1000.0f));
        const int behind = choice.Add(240, 2000.0f);
        const int ahead = choice.Add(330, 3500.0f);
        choice.Use();
        // Farther from the hero than the point behind him: were that one not skipped, it would win.
        ASSERT_LT(boss->m_aWayPoints[behind].getDistanceFrom(choice.hero),
                  boss->m_aWayPoints[ahead].getDistanceFrom(choice.hero));
        const vector3df route(0.0f, 0.0f, 1.0f);
        ASSERT_LT((boss->m_aWayPoints[behind] - choice.hero).dotProduct(route), 0.0f);
        ASSERT_GT((boss->m_aWayPoints[ahead] - choice.hero).dotProduct(route), 0.0f);
        ASSERT_LT(choice.Error(behind), choice.Error(ahead));
        EXPECT_EQ(boss->CheckCurIfNearnest(), 0);
        EXPECT_EQ(boss->m_nCurWayPoint, ahead);

        // Alone, the point behind him is never taken...
        choice.points.pop_back();
        choice.Use();
        boss->m_nCurWayPoint = 0;
        EXPECT_EQ(boss->CheckCurIfNearnest(), 1);
        EXPECT_EQ(boss->m_nCurWayPoint, 0);

        // ...unless the camera keeps no route: then nothing counts as behind.
        stage.ClearRoute();
        EXPECT_EQ(boss->CheckCurIfNearnest(), 0);
        EXPECT_EQ(boss->m_nCurWayPoint, behind);
    }

    // The previous way point as the best keeps the current one, though another one would do.
    {
        SChoice choice(stage);
        const int best = choice.Add(240, 400.0f);
        choice.Add(300, 450.0f);
        choice.Use();
        boss->m_nPrevWayPoint = best;
        EXPECT_EQ(boss->CheckCurIfNearnest(), 1);
        EXPECT_EQ(boss->m_nCurWayPoint, 0);
    }

    // The casters' points, the best of all, are left to them.
    {
        SChoice choice(stage);
        choice.Use();
        EXPECT_EQ(boss->CheckCurIfNearnest(), 1);
        EXPECT_EQ(boss->m_nCurWayPoint, 0);
        const int other = choice.Add(300, 600.0f);
        choice.Use();
        EXPECT_EQ(boss->CheckCurIfNearnest(), 0);
        EXPECT_EQ(boss->m_nCurWayPoint, other);
    }
}

TEST(CTarvikFlightTest, AHoverThatFindsABetterWayPointTurnsTowardsItUnlessTheFeatherClipPlaysOrThePhaseIsTheLast)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    Boss* boss = stage.boss;
    const SPhaseClip cases[] = {{0, 0, true}, {1, 2, true}, {0, 17, false}, {2, 0, false}};
    for (const SPhaseClip& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "phase " << c.nPhase << " clip " << c.nClip);
        SChoice choice(stage);
        const int candidate = choice.Add(240, 400.0f);
        choice.Use();
        boss->m_nPhase = c.nPhase;
        boss->m_nCurAnim = c.nClip;
        boss->m_vPos = boss->m_aWayPoints[0] + vector3df(300.0f, boss->m_fFlightHeight, 0.0f);
        boss->SetChaseState(Boss::CHASE_HOVER);
        stage.Fly();
        EXPECT_EQ(boss->GetChaseState(), c.bDoes ? Boss::CHASE_TURN : Boss::CHASE_HOVER);
        EXPECT_EQ(boss->m_nCurWayPoint, c.bDoes ? candidate : 0);
    }
}

// --- the chain's pull ----------------------------------------------------------------------------------------------

TEST(CTarvikFlightTest, ThePullSlidesTheBossThroughTheCollisionWorldAtThePullsOwnHeightAndStopsAtAWall)
{
    CFlightStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    Boss* boss = stage.boss;
    const vector3df heroAt = stage.hero->m_vPos;

    // In the open it moves by the whole offset and turns towards the hero by at most 6000.
    boss->m_vPos.set(0.0f, 300.0f, 0.0f);
    const int target = (YawTo(boss->m_vPos + vector3df(50.0f, 0.0f, 0.0f), heroAt) + 2000) & 0xFFFF;
    boss->m_nAngleY = (target + 20000) & 0xFFFF;
    EXPECT_TRUE(boss->MoveByPull(vector3df(50.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(boss->m_vPos.X, 50.0f, 0.01f);
    EXPECT_NEAR(boss->m_vPos.Z, 0.0f, 0.01f);
    EXPECT_EQ(YawGap(boss->m_nAngleY, target), 14000);

    // Straight up it moves, but not on the ground plane.
    EXPECT_FALSE(boss->MoveByPull(vector3df(0.0f, 40.0f, 0.0f)));
    EXPECT_NEAR(boss->m_vPos.Y, 340.0f, 0.01f);

    // Dragged down and along, it sinks by the pull's own height each time (the air move's probe never lifts it).
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(boss->MoveByPull(vector3df(30.0f, -20.0f, 0.0f)));
    EXPECT_NEAR(boss->m_vPos.X, 350.0f, 0.05f);
    EXPECT_NEAR(boss->m_vPos.Y, 140.0f, 0.05f);

    // Towards the east wall until it stops there; further pulls into it are refused.
    boss->m_vPos.set(WALL_X - 400.0f, 300.0f, 0.0f);
    bool moved = true;
    int pulls = 0;
    for (; pulls < 40 && moved; ++pulls)
        moved = boss->MoveByPull(vector3df(50.0f, 0.0f, 0.0f));
    EXPECT_FALSE(moved);
    EXPECT_GE(pulls, 8);
    EXPECT_LE(boss->m_vPos.X, WALL_X);
    EXPECT_GT(boss->m_vPos.X, WALL_X - 60.0f);
    EXPECT_NEAR(boss->m_vPos.Z, 0.0f, 0.01f);
    EXPECT_NEAR(boss->m_vPos.Y, 300.0f, 0.01f);
    const vector3df stopped = boss->m_vPos;
    EXPECT_FALSE(boss->MoveByPull(vector3df(50.0f, 0.0f, 0.0f)));
    EXPECT_EQ(boss->m_vPos, stopped);
}

// --- on the content-built arena ------------------------------------------------------------------------------------

TEST(CTarvikFlightTest, OnTheArenaTheBossReadsItsEightWayPointsAndCirclesTheFirstWithoutTakingACastersPoint)
{
    using Arena = content::CDemoFinalBossArena;
    final_arena::CFinalArenaStage stage;
    ASSERT_TRUE(stage.m_bLoaded);
    Boss* boss = dynamic_cast<Boss*>(stage.Actor(Arena::BOSS_ID));
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->m_nWayPointCount, Arena::BOSS_POINTS);
    for (int k = 0; k < Arena::BOSS_POINTS; ++k)
        EXPECT_EQ(boss->m_aWayPoints[k], vector3df(static_cast<float>(Arena::BOSS_CHAIN[k][0]), Arena::GROUND_Y + 50.0f,
                                                   static_cast<float>(Arena::BOSS_CHAIN[k][1])));
    EXPECT_EQ(boss->m_fFlightHeight, static_cast<float>(Arena::BOSS_AT[1]));

    // The level's own frames for 9 s of the first phase, the hero waiting where the arena puts him.
    const vector3df heroAt(static_cast<float>(Arena::HERO_AT[0]), 0.0f, static_cast<float>(Arena::HERO_AT[2]));
    const vector3df centre = boss->m_aWayPoints[0];
    const float radius = Flat(boss->m_vPos - centre);
    bool circled = false;
    for (int f = 0; f < 300; ++f)
    {
        stage.HoldHero(heroAt, vector3df(0.0f, 0.0f, 1.0f));
        const vector3df before = boss->m_vPos;
        stage.Frame();
        ASSERT_EQ(boss->m_nPhase, 0);
        EXPECT_LE(boss->m_nCurWayPoint, Arena::BOSS_POINTS - 4);
        EXPECT_FLOAT_EQ(boss->m_vPos.Y, boss->m_fFlightHeight);
        if (boss->GetChaseState() == Boss::CHASE_HOVER && boss->m_nCurWayPoint == 0)
        {
            EXPECT_NEAR(Flat(boss->m_vPos - centre), radius, 0.5f);
            circled = circled || boss->m_vPos != before;
        }
    }
    EXPECT_TRUE(circled);
}

} // namespace flight_test
