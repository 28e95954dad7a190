// Camera routes on stages from the content builder: building (branches, rings, lone nodes), following the hero's
// segment, checkpoints, the look-ahead and the far-clip marks.
#include "tests/game/camera/CameraRig.h"

#include "tests/engine/os/CCaptureLogger.h"

#include "game/common/CVectorHelper.h"

#include <cmath>

using content::CDemoCameraRoutes;
using irr::core::vector3df;
using namespace cameratest;

namespace
{
// The text and the hint are joined with a space before the search, so a match may lie in either of
// them. It is a plain, case-sensitive substring search.
bool Logged(const irr::test::CScopedCaptureLogger& logger, const std::string& text)
{
    for (const auto& e : logger->entries)
        if ((e.text + " " + e.hint).find(text) != std::string::npos)
            return true;
    return false;
}

//! Runs the hero from its place to p in steps of at most 100 units.
void RunTo(CameraRig& rig, const vector3df& p)
{
    // Each pass is one camera frame, so the camera sees the hero cross every stretch instead of
    // jumping over nodes. The cap of 1000 steps ends the loop after at most 100000 units. A hero
    // already within 0.5 of p gets no frame at all.
    for (int i = 0; i < 1000 && rig.m_Hero.m_vPos.getDistanceFrom(p) > 0.5f; ++i)
    {
        vector3df d = p - rig.m_Hero.m_vPos;
        // Only longer remainders are shortened, so the last step covers exactly what is left: 250
        // units are run as 100, 100 and 50.
        if (d.getLength() > 100.0f)
            d.setLength(100.0f);
        rig.Run(d);
    }
}
} // namespace

TEST(CGameCameraRoutes, DemoRoutesBuildAMainRouteAndABranchThatRejoins)
{
    CameraRig rig(CDemoCameraRoutes::build());
    ASSERT_TRUE(rig.m_bLoaded);
    rig.SetUp(vector3df(600, 200, 1200), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    EXPECT_EQ(camera.m_nRouteCount, 2);
    EXPECT_EQ(camera.m_Routes[0].nNodeCount, 7);
    // The two nodes are linked into the main route at both ends: the branch point's pBranch leads
    // to the first, the last one's pNext leads on to the merge node, and pMerge leads from there
    // back to the last one.
    EXPECT_EQ(camera.m_Routes[1].nNodeCount, 2); // its start and end way points make no node
    EXPECT_EQ(camera.m_Routes[2].pFirst, nullptr);
    _CameraWayPointNode* branchPoint = camera.GetCameraWayPointByIndex(1);
    _CameraWayPointNode* first = camera.m_Routes[1].pFirst;
    _CameraWayPointNode* merge = camera.GetCameraWayPointByIndex(3);
    EXPECT_EQ(branchPoint->pBranch, first);
    EXPECT_EQ(first->pPrev, branchPoint);
    EXPECT_EQ(first->nRoute, 1);
    EXPECT_EQ(first->pNext->pNext, merge);
    EXPECT_EQ(merge->pMerge, first->pNext);
    EXPECT_EQ(camera.GetCameraWayPointByIndex(2)->bCheckPoint, 1);
    EXPECT_EQ(camera.GetCameraWayPointByIndex(3)->nFlags, 0x40);
    EXPECT_EQ(camera.GetCameraWayPointByIndex(4)->nFlags, 0x1);
    // Node 6 is the last of the seven main nodes, so no segment starts there and its length stays
    // 0.
    EXPECT_EQ(camera.GetCameraWayPointByIndex(6)->fSegLength, 0.0f);
    // The expected length is sqrt(600² + 1000²), about 1166.19. The tolerance allows for float
    // rounding.
    EXPECT_NEAR(branchPoint->fBranchLength, vector3df(600, 0, 1000).getLength(), 1e-2f);
    EXPECT_EQ(camera.GetCameraWayPointByIndex(9), nullptr);
    EXPECT_EQ(camera.FindNearestNodeFromRoute(vector3df(2600, 200, 2100), 10000.0f, 1), first->pNext);
    // The same point finds a node within 10000 units but none within 50, so the second argument
    // limits the distance. A route number without a route, here 7 of 2, also gives null.
    EXPECT_EQ(camera.FindNearestNodeFromRoute(vector3df(2600, 200, 2100), 50.0f, 1), nullptr);
    EXPECT_EQ(camera.FindNearestNodeFromRoute(vector3df(), 10000.0f, 7), nullptr);
    // Set up on the first segment, facing along it.
    EXPECT_EQ(camera.m_pCurNode, camera.GetCameraWayPointByIndex(0));
    EXPECT_EQ(camera.m_pNextNode, branchPoint);
    // Heading 0x4000 faces along +X, the direction of the first segment, so set-up leaves the
    // segment's yaw and the hero's camera yaw equal.
    EXPECT_EQ(camera.m_nSegmentYaw, CVectorHelper::DegreeFromCoordinate(1, 0));
    EXPECT_EQ(rig.m_Hero.m_nCameraYaw, camera.m_nSegmentYaw);
    EXPECT_EQ(camera.m_nMode, CAMERAMODE_NORMAL);
}

namespace
{
struct SBranchCase
{
    const char* name;
    float sideZ;     // where the hero runs past the branch point
    bool takeBranch; // whether the camera leaves the main route there
};
// The hero passes the branch point at X 1300 while the main route runs at Z 1200. Z 1500 is 300
// units to the branch's side, 1150 is 50 units to the other side and 900 is 300 units to it.
const SBranchCase BRANCH_CASES[] = {
    {"toward the branch", 1500.0f, true},
    {"just off the main route, away from the branch", 1150.0f, false},
    {"away from the branch", 900.0f, false},
};
} // namespace

TEST(CGameCameraRoutes, BranchIsTakenOnItsSideAndRejoinsAtTheMerge)
{
    for (const SBranchCase& c : BRANCH_CASES)
    {
        CameraRig rig(CDemoCameraRoutes::build());
        rig.SetUp(vector3df(600, 200, 1200), 0x4000);
        CGameCamera& camera = rig.m_Camera;
        RunTo(rig, vector3df(1100, 200, 1200));
        RunTo(rig, vector3df(1300, 200, c.sideZ));
        // The current node is the branch point in all three cases. The choice shows only in the
        // next node, which is the branch's first node or main node 2.
        EXPECT_EQ(camera.m_pCurNode, camera.GetCameraWayPointByIndex(1)) << c.name;
        EXPECT_EQ(camera.m_pNextNode, c.takeBranch ? camera.m_Routes[1].pFirst : camera.GetCameraWayPointByIndex(2))
            << c.name;
        if (!c.takeBranch)
            continue;
        // These legs trace the branch: out to Z 2200, along X to 2600, then back toward the main
        // route. Cutting straight across would not lead the hero along the branch's nodes.
        RunTo(rig, vector3df(1800, 200, 2200));
        RunTo(rig, vector3df(2600, 200, 2200));
        RunTo(rig, vector3df(2700, 200, 1700));
        EXPECT_EQ(camera.m_pCurNode->nRoute, 1) << c.name;
        EXPECT_EQ(camera.m_pNextNode, camera.GetCameraWayPointByIndex(3)) << c.name;
        RunTo(rig, vector3df(3000, 200, 1200));
        EXPECT_EQ(camera.m_pCurNode, camera.GetCameraWayPointByIndex(3)) << c.name;
        EXPECT_EQ(camera.m_pNextNode, camera.GetCameraWayPointByIndex(4)) << c.name;
        // Walking back from the main route re-enters the branch through the merge on the hero's side.
        RunTo(rig, vector3df(2700, 200, 1700));
        EXPECT_EQ(camera.m_pCurNode->nRoute, 1) << c.name;
    }
}

TEST(CGameCameraRoutes, CheckpointSavesOnceWhenWalkedBackAndForth)
{
    CameraRig rig(CDemoCameraRoutes::build());
    // The hero starts short of checkpoint node 2, so no status file may exist until the run below
    // carries it past that node.
    rig.SetUp(vector3df(1300, 200, 1100), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    _CameraWayPointNode* cp = camera.GetCameraWayPointByIndex(2);
    EXPECT_FALSE(rig.StatusFileExists());
    RunTo(rig, vector3df(2100, 200, 1200));
    EXPECT_EQ(camera.m_pCurNode, cp);
    EXPECT_EQ(camera.m_pCheckPointNode, cp);
    EXPECT_EQ(cp->bReached, 1);
    ASSERT_TRUE(rig.StatusFileExists());
    // With the first save deleted, a file found at the end can only come from a second save.
    rig.RemoveStatusFile();
    // Each round steps back to the segment before the checkpoint and crosses it again. The current
    // node follows both ways, while bReached, set by the first crossing, has to hold back another
    // save.
    for (int i = 0; i < 3; ++i)
    {
        RunTo(rig, vector3df(1800, 200, 1200));
        EXPECT_EQ(camera.m_pCurNode, camera.GetCameraWayPointByIndex(1));
        RunTo(rig, vector3df(2200, 200, 1200));
        EXPECT_EQ(camera.m_pCurNode, cp);
    }
    EXPECT_FALSE(rig.StatusFileExists());
}

TEST(CGameCameraRoutes, LastSegmentKeepsItsNodesAndRenewsTheDirection)
{
    CameraRig rig(straightRoute(3, 2000));
    rig.SetUp(vector3df(3000, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    _CameraWayPointNode* a = camera.GetCameraWayPointByIndex(1);
    _CameraWayPointNode* b = camera.GetCameraWayPointByIndex(2);
    // The nodes lie at X 0, 2000 and 4000, so this runs 2000 units past the end. The pair 1 and 2
    // must stay, since no segment follows it.
    RunTo(rig, vector3df(6000, 0, 0));
    EXPECT_EQ(camera.m_pCurNode, a);
    EXPECT_EQ(camera.m_pNextNode, b);
    // Clearing the direction proves that FindNextWP computes it anew even when the nodes do not
    // change. A leftover value could pass unnoticed.
    camera.m_vSegDir = vector3df();
    camera.FindNextWP();
    EXPECT_EQ(camera.m_vSegDir, vector3df(1, 0, 0));
    EXPECT_EQ(camera.m_pCurNode, a);
}

TEST(CGameCameraRoutes, LookAheadRampsByTwoHundredAndFallsOnAShortNode)
{
    std::vector<content::SDesignWayPoint> points = straightRoute(6, 3000);
    // Nodes lie every 3000 units, so X 6100 stands just past node 2, the one node given the short
    // flag.
    points[2].Record.Flags = 0x40;
    CameraRig rig(points);
    rig.SetUp(vector3df(6100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    ASSERT_EQ(camera.m_pCurNode, camera.GetCameraWayPointByIndex(2));
    // Set-up leaves 5000; standing on the short node it falls 200 a frame to 500.
    float expected = camera.m_fLookAhead;
    // From 5000, 22 frames lead to 600 and the 23rd is held at 500 instead of reaching 400. The
    // remaining frames check that it stays there.
    for (int i = 0; i < 30; ++i)
    {
        rig.Run(vector3df(0, 0, 0), 0.0f);
        expected = expected - 200.0f < 500.0f ? 500.0f : expected - 200.0f;
        EXPECT_EQ(camera.m_fLookAhead, expected) << i;
    }
    EXPECT_EQ(camera.m_fLookAhead, 500.0f);
    RunTo(rig, vector3df(9100, 0, 0));
    ASSERT_EQ(camera.m_pCurNode, camera.GetCameraWayPointByIndex(3));
    // The run past X 9000 may already have raised the value, so the next step is measured from
    // here and not from 500.
    const float before = camera.m_fLookAhead;
    rig.Run(vector3df(0, 0, 0), 0.0f);
    EXPECT_EQ(camera.m_fLookAhead, std::min(before + 200.0f, 5000.0f));
    // Thirty frames could add 6000, more than the 4500 between the two limits, so the upper limit
    // is surely reached.
    for (int i = 0; i < 30; ++i)
        rig.Run(vector3df(0, 0, 0), 0.0f);
    EXPECT_EQ(camera.m_fLookAhead, 5000.0f);
    // The ahead point lies that far along the route from the hero's projection.
    EXPECT_TRUE(camera.m_vAheadPos.equals(vector3df(9100 + 5000, 0, 0), 0.5f));
}

TEST(CGameCameraRoutes, MarksReachBothRouteEnds)
{
    CameraRig rig(straightRoute(4, 1000));
    rig.SetUp(vector3df(1500, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    rig.Run(vector3df(0, 0, 0), 0.0f);
    // The nodes span X 0 to 3000 around a hero at 1500, well inside the marked range, so all four
    // are marked. pVisible is a pointer, and the mark is what it points to.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*camera.GetCameraWayPointByIndex(i)->pVisible, 1) << i;
    // An actor by the route's last node counts as in view.
    CTestHero actor;
    actor.m_pRouteNode[0] = camera.GetCameraWayPointByIndex(3);
    EXPECT_TRUE(camera.IsActorInView(&actor));
    actor.m_pRouteNode[0] = nullptr;
    EXPECT_FALSE(camera.IsActorInView(&actor));
    EXPECT_FALSE(camera.IsActorInView(nullptr));
}

TEST(CGameCameraRoutes, FarClipLimitsTheMarks)
{
    CameraRig rig(straightRoute(40, 1000));
    rig.SetUp(vector3df(20100, 0, 0), 0x4000);
    rig.Run(vector3df(0, 0, 0), 0.0f);
    CGameCamera& camera = rig.m_Camera;
    // 10500 ahead, 5250 behind from the projection at 20100.
    int first = -1, last = -1;
    // Only the outermost marked nodes are kept; the loop does not check for gaps between them.
    for (int i = 0; i < 40; ++i)
        if (*camera.GetCameraWayPointByIndex(i)->pVisible)
        {
            if (first < 0)
                first = i;
            last = i;
        }
    // The range is 20100 - 5250 = 14850 to 20100 + 10500 = 30600. With a node every 1000 units,
    // the first inside is 15 at 15000 and the last is 30 at 30000.
    EXPECT_EQ(first, 15);
    EXPECT_EQ(last, 30);
    EXPECT_EQ(camera.m_pFarNode, camera.GetCameraWayPointByIndex(30));
}

TEST(CGameCameraRoutes, RingEndsBeforeTheRepeatWithALogLine)
{
    std::vector<content::SDesignWayPoint> points = straightRoute(4, 1000);
    points[3].Record.Link = 1; // back to the second
    points.push_back(CDemoCameraRoutes::point(4, 500, 0, 500, 5, "CameraStartWayPoint1"));
    // The start point 4 links to 5 and 5 links back to 4. The start makes no node, so the branch
    // ends up with a single node and a null pNext.
    points.push_back(CDemoCameraRoutes::point(5, 1500, 0, 500, 4, "ring")); // a branch ring without an end
    CameraRig rig(points);
    // The logger must exist before SetUp, because the routes are built by LoadWP inside it.
    irr::test::CScopedCaptureLogger logger;
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    EXPECT_EQ(camera.m_Routes[0].nNodeCount, 4);
    EXPECT_EQ(camera.m_Routes[1].nNodeCount, 1);
    EXPECT_EQ(camera.m_Routes[1].pFirst->pNext, nullptr);
    EXPECT_TRUE(Logged(logger, "ring"));
    // The last node lies at X 3000. Running beyond it must keep node 3 as the next node and not
    // follow its link round to node 1.
    RunTo(rig, vector3df(5000, 0, 0));
    EXPECT_EQ(camera.m_pNextNode, camera.GetCameraWayPointByIndex(3));
}

TEST(CGameCameraRoutes, BranchWithoutNodesIsDropped)
{
    std::vector<content::SDesignWayPoint> points = straightRoute(3, 1000);
    // This start point has no link at all, while the next one links only to an end marker. Neither
    // yields a node, so just the main route and its three nodes count, and node 0 gets no branch.
    points.push_back(CDemoCameraRoutes::point(3, 500, 0, 500, -1, "CameraStartWayPoint2"));
    points.push_back(CDemoCameraRoutes::point(4, 500, 0, 500, 5, "CameraStartWayPoint1"));
    points.push_back(CDemoCameraRoutes::point(5, 500, 0, 900, -1, "end")); // only the merge marker
    CameraRig rig(points);
    irr::test::CScopedCaptureLogger logger;
    rig.SetUp(vector3df(100, 0, 0), 0x4000);
    EXPECT_EQ(rig.m_Camera.m_nRouteCount, 1);
    EXPECT_EQ(rig.m_Camera.m_nNodeCount, 3);
    EXPECT_EQ(rig.m_Camera.GetCameraWayPointByIndex(0)->pBranch, nullptr);
    EXPECT_TRUE(Logged(logger, "without nodes"));
}

namespace
{
// One stage whose way points form no segment. The name is printed with a failed check to tell the
// cases apart.
struct SLoneCase
{
    const char* name;
    std::vector<content::SDesignWayPoint> points;
};
} // namespace

TEST(CGameCameraRoutes, StageWithoutASegmentStillFollowsTheHero)
{
    const SLoneCase cases[] = {
        {"a lone node", {CDemoCameraRoutes::point(0, 0, 0, 0, -1, "CameraStartWayPoint")}},
        {"no route at all", {CDemoCameraRoutes::point(0, 0, 0, 0, -1, "elsewhere")}},
    };
    for (const SLoneCase& c : cases)
    {
        CameraRig rig(c.points);
        rig.SetUp(vector3df(500, 0, 500), 0x4000);
        CGameCamera& camera = rig.m_Camera;
        EXPECT_EQ(camera.m_pNextNode, nullptr) << c.name;
        // With no segment to take a direction from, the camera uses the hero's facing, +X for
        // heading 0x4000.
        EXPECT_TRUE(camera.m_vSegDir.equals(vector3df(1, 0, 0), 1e-3f)) << c.name;
        // Sixty frames of 50 units carry the hero 3000 units, enough for the smoothed camera to
        // settle into its steady lag.
        for (int i = 0; i < 60; ++i)
            rig.Run(vector3df(50, 0, 0));
        // Behind the hero along the facing, looking at it.
        const vector3df target = camera.m_pCameraNode->getTarget();
        // The smoothing trails a hero running 50 a frame by about 250.
        EXPECT_NEAR(target.X, rig.m_Hero.m_vPos.X, 300.0f) << c.name;
        EXPECT_NEAR(target.Z, 500.0f, 1.0f) << c.name;
        EXPECT_LT(camera.m_pCameraNode->getPosition().X, target.X - 1000.0f) << c.name;
        // These calls have no expectations. They pass by returning on a camera that has no next
        // node.
        camera.RespawnAtCP();
        camera.EndCameracinematic();
        camera.UpdateWPInCinematic();
    }
}

TEST(CGameCameraRoutes, RespawnWithoutACheckpointKeepsTheSegment)
{
    CameraRig rig(straightRoute(4, 1000));
    rig.SetUp(vector3df(1500, 0, 0), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    camera.m_pCheckPointNode = nullptr; // a checkpoint file naming a node the stage lacks
    camera.RespawnAtCP();
    EXPECT_EQ(camera.m_pCurNode, camera.GetCameraWayPointByIndex(1));
    EXPECT_EQ(camera.m_nZoomState, 2);
    // With a checkpoint the camera goes back to it.
    camera.m_pCheckPointNode = camera.GetCameraWayPointByIndex(0);
    // Place moves the hero without a camera frame, so the change to node 0 below comes from
    // RespawnAtCP and not from following the hero.
    rig.Place(vector3df(100, 0, 0));
    camera.RespawnAtCP();
    EXPECT_EQ(camera.m_pCurNode, camera.GetCameraWayPointByIndex(0));
    EXPECT_EQ(camera.m_fBackDistance, 1300.0f);
}

TEST(CGameCameraRoutes, SideViewBlendsAtRouteEndsUseTheCurrentSegment)
{
    // A side-view stretch that starts at the route's first node (leaving it looks before the route) and one that
    // is only the route's last node (entering it looks past the route).
    struct SCase
    {
        const char* name;
        int sideNode;
        vector3df hero;
    };
    // Nodes lie at X 0, 2000 and 4000. The first hero stands on the segment leaving side node 0,
    // the second on the segment leading to side node 2, which has no segment after it.
    const SCase cases[] = {{"leaving at the first node", 0, vector3df(100, 0, 0)},
                           {"entering at the last node", 2, vector3df(2100, 0, 0)}};
    for (const SCase& c : cases)
    {
        std::vector<content::SDesignWayPoint> points = straightRoute(3, 2000);
        points[static_cast<size_t>(c.sideNode)].Record.Flags = 0x1;
        CameraRig rig(points);
        rig.SetUp(c.hero, 0x4000);
        CGameCamera& camera = rig.m_Camera;
        camera.SetCameraMode(CAMERAMODE_NORMAL);
        rig.Run(vector3df(0, 0, 0), 0.0f);
        const vector3df look = camera.m_vLookDir;
        // A look direction built from a missing neighbour segment would have zero length or be
        // NaN; either fails this check.
        EXPECT_NEAR(look.getLength(), 1.0f, 1e-4f) << c.name;
        EXPECT_EQ(camera.m_pSideNode, camera.GetCameraWayPointByIndex(c.sideNode)) << c.name;
        EXPECT_TRUE(std::isfinite(camera.m_pCameraNode->getPosition().X)) << c.name;
    }
}

TEST(CGameCameraRoutes, CinematicMoveFindsTheNearestNodePastABranchsMerge)
{
    // The camera follows the branch; a cinematic puts the hero on the main route beyond the merge.
    CameraRig rig(CDemoCameraRoutes::build());
    rig.SetUp(vector3df(600, 200, 1200), 0x4000);
    CGameCamera& camera = rig.m_Camera;
    // The camera is put on the branch by hand, with both nodes set so that they form a valid
    // segment, since no hero walks there.
    camera.m_pCurNode = camera.m_Routes[1].pFirst;
    camera.m_pNextNode = camera.m_pCurNode->pNext;
    rig.Place(vector3df(3300, 200, 1200));
    camera.UpdateWPInCinematic();
    EXPECT_EQ(camera.m_pCurNode, camera.GetCameraWayPointByIndex(4));
    EXPECT_EQ(camera.m_pNextNode, camera.GetCameraWayPointByIndex(5));
    // The stage's own nearest-node search stays on the branch's nodes.
    EXPECT_EQ(camera.FindNearestNodeFromRoute(vector3df(3300, 200, 1200), 10000.0f, 1),
              camera.m_Routes[1].pFirst->pNext);
}
