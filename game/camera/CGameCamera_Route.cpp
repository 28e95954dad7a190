// The camera routes: building them from the stage's way points, following the hero's segment along them (branches,
// merges, checkpoints), marking what is near enough to draw, and turning the view toward the look-ahead point.
#include "game/camera/CGameCamera.h"

#include "game/audio/CVazManager.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/os/Printer.h"

#include <cmath>
#include <cstdio>
#include <vector>

using irr::core::vector3df;

namespace
{
// The start value for nearest searches: a node this far away or farther is not found.
const float NEAREST_START = 10000000.0f;

vector3df Unit(vector3df v)
{
    v.normalize();
    return v;
}

//! The sideways direction of v in the ground plane.
vector3df Sideways(const vector3df& v)
{
    // A quarter turn: (0, 0, 1) gives (1, 0, 0). The height is dropped, so a sloping direction
    // comes out shorter than 1 and the users normalize their result.
    return vector3df(v.Z, 0.0f, -v.X);
}

vector3df WayPointPosition(const CGameObject_WayPoint* point)
{
    return vector3df(static_cast<float>(point->m_Record.Pos[0]), static_cast<float>(point->m_Record.Pos[1]),
                     static_cast<float>(point->m_Record.Pos[2]));
}

bool Contains(const std::vector<CGameObject_WayPoint*>& list, const CGameObject_WayPoint* point)
{
    for (const CGameObject_WayPoint* p : list)
        if (p == point)
            return true;
    return false;
}

//! Way points of one chain from first, stopping (with a log line) at one already taken: a ring in the design file.
std::vector<CGameObject_WayPoint*> WalkChain(CGameObject_WayPoint* first, const CGameObject_WayPoint* start,
                                             bool stopBeforeLast, CGameObject_WayPoint** merge)
{
    // Follows the links from first. With stopBeforeLast the final point is not taken but handed
    // out through merge, which must then not be null: a marker linking to A, B and M gives the
    // chain A, B and the merge M. A chain cut at a ring leaves merge untouched.
    std::vector<CGameObject_WayPoint*> chain;
    for (CGameObject_WayPoint* w = first; w; w = w->GetLinkWayPoint())
    {
        // A branch's start marker is not in its own chain, so it needs a test of its own. The main
        // route passes null for start, which no point equals.
        if (w == start || Contains(chain, w))
        {
            irr::os::Printer::log("camera route: way points link in a ring, the route ends before the repeat",
                                  w->m_Record.Name, irr::ELL_WARNING);
            break;
        }
        if (stopBeforeLast && !w->GetLinkWayPoint())
        {
            *merge = w;
            break;
        }
        chain.push_back(w);
    }
    return chain;
}
} // namespace

void CGameCamera::FreeRoutes()
{
    // Deleting null does nothing, so this may run before routes were ever built, as LoadWP does.
    delete[] m_pNodes;
    m_pNodes = nullptr;
    delete[] m_pNodeVisible;
    m_pNodeVisible = nullptr;
    m_nRouteCount = m_nNodeCount = 0;
    for (_CameraWayPointRoute& route : m_Routes)
        route = _CameraWayPointRoute();
    // These point into the node block just deleted and must not outlive it.
    m_pCurNode = m_pNextNode = m_pSideNode = m_pAheadNode = m_pCheckPointNode = m_pFarNode = nullptr;
}

// Walks the route and keeps the first of equally near nodes. An empty route gives null. A branch's
// last node links on into the main route, so the node count keeps the search on the branch itself
// unless throughMerge is set.
_CameraWayPointNode* CGameCamera::NearestOnRoute(int route, const vector3df& pos, bool throughMerge) const
{
    _CameraWayPointNode* best = nullptr;
    float bestDistance = NEAREST_START;
    _CameraWayPointNode* node = m_Routes[route].pFirst;
    // The main route ends, so a walk through a merge does too; the node total bounds it all the same.
    const int limit = throughMerge ? m_nNodeCount : m_Routes[route].nNodeCount;
    for (int i = 0; node && i < limit; ++i, node = node->pNext)
    {
        const float d = node->vPos.getDistanceFrom(pos);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = node;
        }
    }
    return best;
}

void CGameCamera::LoadWP()
{
    // The old routes go even if the stage has no start point; the camera is then left without
    // nodes, and the methods using them test for that.
    FreeRoutes();
    CGameObjectManager_WayPoint* points = m_pGameObjectManager ? m_pGameObjectManager->m_pWayPoints : nullptr;
    CGameObject_WayPoint* start = points ? points->GetWayPointFromName("CameraStartWayPoint") : nullptr;
    if (!start)
        return;

    // The chains first, then one block of nodes for all of them.
    std::vector<CGameObject_WayPoint*> chains[MAX_ROUTES];
    CGameObject_WayPoint* branchStarts[MAX_ROUTES] = {start, nullptr, nullptr};
    CGameObject_WayPoint* merges[MAX_ROUTES] = {nullptr, nullptr, nullptr};
    chains[0] = WalkChain(start, nullptr, false, nullptr);
    for (int d = 1; d < MAX_ROUTES; ++d)
    {
        char name[40];
        std::snprintf(name, sizeof name, "CameraStartWayPoint%d", d);
        CGameObject_WayPoint* branch = points->GetWayPointFromName(name);
        if (!branch)
            continue;
        // A branch marker is not a node itself. The nodes begin at the point it links to, and the
        // last point of the chain only marks where the branch rejoins.
        chains[d] = WalkChain(branch->GetLinkWayPoint(), branch, true, &merges[d]);
        // Happens when the marker has no link or links straight to the final point. Without this a
        // branch would exist with no first node to connect.
        if (chains[d].empty())
        {
            irr::os::Printer::log("camera route: a branch without nodes is dropped", name, irr::ELL_WARNING);
            merges[d] = nullptr;
            continue;
        }
        branchStarts[d] = branch;
    }
    int total = 0;
    for (const auto& chain : chains)
        total += static_cast<int>(chain.size());
    // Allocated once at its full size, because the nodes, routes and camera keep pointers into it.
    // The main chain holds at least the start point, so total is 1 or more here.
    m_pNodes = new _CameraWayPointNode[total];
    m_pNodeVisible = new int[total]();
    m_nNodeCount = total;

    int id = 0;
    for (int r = 0; r < MAX_ROUTES; ++r)
    {
        if (chains[r].empty())
            continue;
        _CameraWayPointRoute& route = m_Routes[r];
        route.pStart = branchStarts[r];
        route.nNodeCount = static_cast<int>(chains[r].size());
        // A route's nodes lie one after another in the block and their ids equal their indexes.
        // That makes id - 1 the previous node and pFirst plus the count minus 1 the last one.
        route.pFirst = &m_pNodes[id];
        for (size_t i = 0; i < chains[r].size(); ++i, ++id)
        {
            _CameraWayPointNode& node = m_pNodes[id];
            CGameObject_WayPoint* point = chains[r][i];
            node.vPos = WayPointPosition(point);
            node.nFlags = point->m_Record.Flags;
            node.nID = id;
            // A way point whose name begins with CP is a checkpoint.
            node.bCheckPoint = point->m_Record.Name[0] == 'C' && point->m_Record.Name[1] == 'P';
            node.nRoute = r;
            node.pWayPoint = point;
            if (i > 0)
            {
                node.pPrev = &m_pNodes[id - 1];
                m_pNodes[id - 1].pNext = &node;
            }
        }
        ++m_nRouteCount;
        // The main route comes first in the loop, so it is complete when the branches search it
        // for their connecting nodes.
        if (r == 0)
            continue;
        // The branch leaves the main route at the node nearest to its start and rejoins at the one nearest to
        // its end marker.
        if (_CameraWayPointNode* from = NearestOnRoute(0, WayPointPosition(branchStarts[r])))
        {
            // The main node keeps its own pNext and gets the way into the branch in pBranch. Going
            // back from the branch's first node leads to it through pPrev.
            route.pFirst->pPrev = from;
            from->pBranch = route.pFirst;
        }
        // A branch that ended in a ring has no merge marker and stays a dead end. Otherwise its
        // last node runs on into the main route, whose node keeps its pPrev and remembers the
        // branch in pMerge for the way back.
        if (merges[r])
            if (_CameraWayPointNode* to = NearestOnRoute(0, WayPointPosition(merges[r])))
            {
                _CameraWayPointNode* last = route.pFirst + (route.nNodeCount - 1);
                last->pNext = to;
                to->pMerge = last;
            }
    }
    // Has to follow the linking: a branch's last node measures its segment to the node where it
    // rejoins.
    for (_CameraWayPointRoute& route : m_Routes)
        CalculateNodeInfo(&route);
    if (m_pBackGround && m_pBackGround->m_pSegments)
        ConnectWP2BGSegment();

    m_fSideOffset = m_fSideOffsetWanted = 0.0f;
    m_vSideOffset = vector3df();
    m_pSideNode = nullptr;
    // The camera starts in the normal mode, and the mode it had before is kept as the previous
    // one.
    m_nPrevMode = m_nMode;
    m_nMode = CAMERAMODE_NORMAL;
    m_nBlendPercent = m_nBlendPercentWanted = 100;
    m_nModeStep = 0;
    m_vShakeOffset = vector3df();
}

// Fills the lengths and unit directions the walks along the route rely on. The node count stops
// the loop before a branch runs on into the main route. A node without a next one gets length 0
// and a zero direction.
void CGameCamera::CalculateNodeInfo(_CameraWayPointRoute* route)
{
    _CameraWayPointNode* node = route ? route->pFirst : nullptr;
    for (int i = 0; node && i < route->nNodeCount; ++i, node = node->pNext)
    {
        // The visibility flags lie in one array indexed by id, so GetFarClipWP can clear them all
        // without walking the routes.
        node->pVisible = &m_pNodeVisible[node->nID];
        node->fSegLength = node->pNext ? node->pNext->vPos.getDistanceFrom(node->vPos) : 0.0f;
        node->vSegDir = node->pNext ? Unit(node->pNext->vPos - node->vPos) : vector3df();
        node->fBranchLength = node->pBranch ? node->pBranch->vPos.getDistanceFrom(node->vPos) : 0.0f;
        node->vBranchDir = node->pBranch ? Unit(node->pBranch->vPos - node->vPos) : vector3df();
    }
}

// Gives each node a nearby background segment, so that marking a node can mark scenery too. The
// pointer may be null, which MarkNode tests for.
void CGameCamera::ConnectWP2BGSegment()
{
    for (int i = 0; i < m_nNodeCount; ++i)
        m_pNodes[i].pBGSegment =
            m_pBackGround ? m_pBackGround->FindNearestBGSegmentNode(m_pNodes[i].vPos, 20000.0f) : nullptr;
}

_CameraWayPointNode* CGameCamera::GetCameraWayPointByIndex(int id) const
{
    for (const _CameraWayPointRoute& route : m_Routes)
    {
        // A branch's walk runs on into the main route after its merge; the main route ends, so the walk does.
        for (_CameraWayPointNode* node = route.pFirst; node; node = node->pNext)
            if (node->nID == id)
                return node;
    }
    return nullptr;
}

// An invalid route, an empty one or a nearest node at maxDist or beyond gives null.
_CameraWayPointNode* CGameCamera::FindNearestNodeFromRoute(vector3df pos, float maxDist, int route) const
{
    if (route < 0 || route >= MAX_ROUTES)
        return nullptr;
    _CameraWayPointNode* node = NearestOnRoute(route, pos);
    return node && node->vPos.getDistanceFrom(pos) < maxDist ? node : nullptr;
}

// Turns the hero and his camera yaw along the current segment. m_nSegmentYaw must already belong
// to that segment.
void CGameCamera::SetHeroAnglesToSegment()
{
    if (!m_pHero)
        return;
    m_pHero->m_nCameraYaw = m_pHero->m_nFacing = m_pHero->m_nAngleY = m_nSegmentYaw;
}

void CGameCamera::SetTargetActor(CActor_Hero* hero)
{
    m_pHero = hero;
    if (!hero)
        return;
    // Fewer than two nodes make no segment, so the hero's facing stands in for the route
    // direction. FindNextWP below then returns without changing it.
    if (m_Routes[0].nNodeCount < 2)
    {
        m_vSegDir = CVectorHelper::Vec3FromDegreeAndLen(1.0f, hero->m_nFacing);
        m_nSegmentYaw = hero->m_nFacing & 0xFFFF;
    }
    else
    {
        m_pCurNode = NearestOnRoute(0, hero->m_vPos);
        m_pNextNode = m_pCurNode ? m_pCurNode->pNext : nullptr;
    }
    // The starting node counts as the checkpoint, so a respawn before the first one passed leads
    // back here.
    m_pCheckPointNode = m_pCurNode;
    // Called for its direction and yaw: the view direction and the hero's angles set next are
    // taken from them.
    FindNextWP();
    m_vViewDir = m_vSegDir;
    SetHeroAnglesToSegment();
    SetCameraModeByCurrentNode();
}

void CGameCamera::SetCameraModeByCurrentNode()
{
    m_fLookAhead = 5000.0f;
    const int flags = CurFlags();
    const int type = m_pHero ? m_pHero->m_nType : 0;
    int mode = CAMERAMODE_NORMAL;
    // The order decides: REVERSE before SIDEVIEW before SHORT, and the node's flags before the
    // hero's type. A hero of type 174 on a SHORT node therefore gets the normal mode, not the cart
    // mode.
    if (flags & CAMNODE_REVERSE)
    {
        SetHeroAnglesToSegment();
        m_fBackDistance = 2200.0f;
        mode = CAMERAMODE_REVERSEVIEW;
    }
    else if (flags & CAMNODE_SIDEVIEW)
    {
        SetHeroAnglesToSegment();
        m_fBackDistance = 1700.0f;
        mode = CAMERAMODE_SIDEVIEW;
    }
    else if (flags & CAMNODE_SHORT)
        m_fBackDistance = type == 116 ? 1900.0f : 500.0f;
    else if (type == 174)
    {
        m_fLookAhead = 2500.0f;
        m_fBackDistance = 1300.0f;
        mode = CAMERAMODE_CART;
    }
    else if (type == 157)
        mode = CAMERAMODE_FLY;
    else
        m_fBackDistance = type == 116 ? 1900.0f : 1300.0f;
    m_bFreeze = 0;
    SwitchMode(mode);
}

void CGameCamera::InitBackDis()
{
    if (CurFlags() & CAMNODE_SHORT)
        m_fBackDistance = 2200.0f;
}

// Picks the mode from the current node's flags. FindNextWP and FindPrevWP call it after a change
// of node, so the pointers must be set before. What counts as a reason to change depends on the
// mode the camera is in.
void CGameCamera::CheckNeedChangeCameraMode()
{
    const int flags = CurFlags();
    switch (m_nMode)
    {
    case CAMERAMODE_NORMAL:
        // The wanted blend follows the node in either case, also into the side view.
        if (flags & CAMNODE_SIDEVIEW)
            SwitchMode(CAMERAMODE_SIDEVIEW);
        // 0 centres the picture on the route and 100 on the hero. UpdateCentreBlend moves there in
        // steps.
        m_nBlendPercentWanted = (flags & CAMNODE_CENTRE_ROUTE) ? 0 : 100;
        break;
    case CAMERAMODE_REVERSEVIEW:
        if (flags & CAMNODE_SIDEVIEW)
            SwitchMode(CAMERAMODE_SIDEVIEW);
        else if (!(flags & CAMNODE_REVERSE))
            SwitchMode(CAMERAMODE_NORMAL);
        break;
    case CAMERAMODE_BALANCE:
        // Balance depends on the hero's state, not on the nodes. The up vector is set upright as
        // the mode ends, because the balance camera rolls it.
        if (!m_pHero || m_pHero->m_nState != 21)
        {
            SetUpVector(vector3df(0, 1, 0));
            SwitchMode(CAMERAMODE_NORMAL);
        }
        break;
    case CAMERAMODE_CART:
    case CAMERAMODE_FLY:
        break;
    // The side view lands here as well. A SIDEVIEW node keeps the mode that is running; other
    // nodes end it.
    default:
        if (flags & CAMNODE_SIDEVIEW)
            break;
        if (flags & CAMNODE_REVERSE)
            SwitchMode(CAMERAMODE_REVERSEVIEW);
        else
            SwitchMode(CAMERAMODE_NORMAL);
        break;
    }
}

// bReached keeps FindNextWP from saving again when the hero walks back and crosses the same
// checkpoint a second time.
void CGameCamera::PassCheckPoint(_CameraWayPointNode* node)
{
    m_pCheckPointNode = node;
    node->bReached = 1;
    if (m_pActorsManager)
        m_pActorsManager->SaveStatus();
}

// Moves the segment forward by at most one node per call once the hero has passed its end. The
// direction and yaw are computed again even without a step, and some callers need just that. On a
// route's last segment there is nowhere to step.
void CGameCamera::FindNextWP()
{
    _CameraWayPointNode* a = m_pCurNode;
    _CameraWayPointNode* b = m_pNextNode;
    if (!a || !b || !m_pHero)
        return;
    if (_CameraWayPointNode* n = b->pNext)
    {
        _CameraWayPointNode* chosen = n;
        if (_CameraWayPointNode* s = b->pBranch)
        {
            // Decides at a branch by sides: the first cross product tells on which side of the
            // main route the branch lies, the second on which side of the line the hero is. On the
            // branch's side the product is negative and the branch is taken. A hero exactly on the
            // line gives 0 and takes it too.
            const vector3df va = Unit(s->vPos - n->vPos);
            const vector3df vb = Unit(n->vPos - b->vPos);
            const vector3df vc = Unit(m_vRouteProj - (a->pPrev ? a->pPrev : a)->vPos);
            const vector3df vh = Unit(m_vRouteProj - m_pHero->m_vPos);
            if (!(va.crossProduct(vb).dotProduct(vh.crossProduct(vc)) > 0.0f))
                chosen = s;
        }
        // Negative once the hero is beyond b. With a at Z 0, b at 1000 and the hero at 1010, the
        // way to b points back against the segment, so the segment moves on.
        if (Unit(b->vPos - m_pHero->m_vPos).dotProduct(Unit(b->vPos - a->vPos)) < 0.0f)
        {
            m_pCurNode = a = b;
            m_pNextNode = b = chosen;
            // Must look at the new current node, the one just passed. The node already stored as
            // the checkpoint is left out, so the starting node does not save.
            if (a->bCheckPoint && !a->bReached && a != m_pCheckPointNode)
                PassCheckPoint(a);
            CheckNeedChangeCameraMode();
        }
    }
    m_vSegDir = Unit(b->vPos - a->vPos);
    m_nSegmentYaw = CVectorHelper::DegreeFromCoordinate(m_vSegDir.X, m_vSegDir.Z);
}

// The mirror of FindNextWP for walking back, where pMerge offers the second way instead of
// pBranch. Checkpoints are not taken in this direction.
void CGameCamera::FindPrevWP()
{
    _CameraWayPointNode* a = m_pCurNode;
    _CameraWayPointNode* b = m_pNextNode;
    if (!a || !b || !m_pHero)
        return;
    if (_CameraWayPointNode* p = a->pPrev)
    {
        _CameraWayPointNode* chosen = p;
        if (_CameraWayPointNode* s = a->pMerge)
        {
            const vector3df va = Unit(s->vPos - p->vPos);
            const vector3df vb = Unit(p->vPos - a->vPos);
            const vector3df vc = Unit(m_vRouteProj - (a->pNext ? a->pNext : a)->vPos);
            const vector3df vh = Unit(m_vRouteProj - m_pHero->m_vPos);
            // The same comparison of sides, but a hero exactly on the line stays on the main route
            // here.
            if (va.crossProduct(vb).dotProduct(vh.crossProduct(vc)) < 0.0f)
                chosen = s;
        }
        // Tests the route projection instead of the hero's position: the segment moves back once
        // the projection lies before a, on the side of its previous node.
        if (Unit(a->vPos - m_vRouteProj).dotProduct(Unit(a->vPos - p->vPos)) > 0.0f)
        {
            // The old start becomes the new end, so it has to be copied before a is replaced.
            m_pNextNode = b = a;
            m_pCurNode = a = chosen;
            CheckNeedChangeCameraMode();
        }
    }
    m_vSegDir = Unit(b->vPos - a->vPos);
    m_nSegmentYaw = CVectorHelper::DegreeFromCoordinate(m_vSegDir.X, m_vSegDir.Z);
}

void CGameCamera::UpdateWPInCinematic()
{
    // While the current way point's zone is on, the segment stays fixed on it.
    if (!m_pHero || (m_pCurNode && m_pCurNode->pWayPoint && m_pCurNode->pWayPoint->m_Record.Disabled != 0))
        return;
    const int route = m_pCurNode ? m_pCurNode->nRoute : 0;
    if (m_Routes[route].nNodeCount < 2)
    {
        m_vSegDir = CVectorHelper::Vec3FromDegreeAndLen(1.0f, m_pHero->m_nFacing);
        return;
    }
    // Searches for the nearest node instead of stepping, so the hero may have moved any distance
    // in the cinematic. From a branch the search runs on into the main route; from the main route
    // it does not enter a branch.
    m_pCurNode = NearestOnRoute(route, m_pHero->m_vPos, true);
    m_pNextNode = m_pCurNode ? m_pCurNode->pNext : nullptr;
    if (m_pNextNode)
        FindNextWP();
}

void CGameCamera::RespawnAtCP()
{
    // A checkpoint file can leave the checkpoint node empty: the camera then stays on its segment.
    if (m_pCheckPointNode)
        PutOnNode(m_pCheckPointNode);
    // Together these compute the direction and yaw for the segment just set and correct it by a
    // node if needed, before the mode is chosen.
    FindNextWP();
    FindPrevWP();
    CheckNeedChangeCameraMode();
    if (m_nMode == CAMERAMODE_BALANCE)
    {
        SetUpVector(vector3df(0, 1, 0));
        SwitchMode(CAMERAMODE_NORMAL);
    }
    // The distance is set outright, not approached, and depends on the mode just settled, so it
    // has to come after the changes above.
    if (m_nMode != CAMERAMODE_NORMAL)
        m_fBackDistance = 1700.0f;
    else
        m_fBackDistance = m_pHero && m_pHero->m_nType == 116 ? 2200.0f : 1300.0f;
    // Snaps the view, so the camera does not swing over from where the hero was lost. The eye is
    // placed afterwards because it builds on the new direction.
    StickCameraDirToWPDir(1);
    InterpolateEyePositionToTarget(1, 0);
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->StopAllSound();
    if (m_pActorsManager)
        m_pActorsManager->LoadStatus();
    EnableZoom(1, 1);
}

// Makes the node the checkpoint and the start of the current segment. For a route's last node the
// segment before it is used, since the camera needs two nodes, but the checkpoint remains the node
// itself.
void CGameCamera::PutOnNode(_CameraWayPointNode* node)
{
    if (!node)
        return;
    m_pCheckPointNode = node;
    m_pCurNode = node;
    m_pNextNode = node->pNext;
    // A checkpoint at a route's end: the segment leading to it.
    if (!m_pNextNode && node->pPrev)
    {
        m_pCurNode = node->pPrev;
        m_pNextNode = node;
    }
}

void CGameCamera::MarkNode(_CameraWayPointNode* node)
{
    if (node->pVisible)
        *node->pVisible = 1;
    if (_BGSegmentNode* segment = node->pBGSegment)
    {
        // The segment's mark is a counter, so nodes sharing a segment or its neighbours add up.
        // GetFarClipWP clears the background's marks before a new round.
        ++segment->m_bVisible;
        if (segment->m_pPrev)
            ++segment->m_pPrev->m_bVisible;
        if (segment->m_pNext)
            ++segment->m_pNext->m_bVisible;
    }
}

void CGameCamera::GetFarClipWP()
{
    GetFarClipDistance();
    // Cleared before the test for a segment, so no old marks remain when there is none.
    for (int i = 0; i < m_nNodeCount; ++i)
        m_pNodeVisible[i] = 0;
    if (m_pBackGround)
        m_pBackGround->ClearBackGroundVisible();
    _CameraWayPointNode* a = m_pCurNode;
    _CameraWayPointNode* b = m_pNextNode;
    if (!a || !b)
        return;

    // The side the camera looks toward gets the full far clip distance and the other half of it.
    // With 20000 that is 10000 behind and 20000 ahead, and the reverse view swaps them.
    float budget = m_nMode == CAMERAMODE_REVERSEVIEW ? m_fFarClip : m_fFarClip * 0.5f;
    float d = a->vPos.getDistanceFrom(m_vRouteProj);
    // Walks back while the budget exceeds the distance to the next node. With 10000 and the
    // current node 3000 away, it is marked and 7000 remain; a node 5000 farther back is marked too
    // and leaves 2000.
    for (_CameraWayPointNode* x = a; budget > d;)
    {
        MarkNode(x);
        if (!x->pPrev)
            break;
        x = x->pPrev;
        budget -= d;
        d = x->fSegLength;
    }

    budget = m_nMode == CAMERAMODE_REVERSEVIEW ? m_fFarClip * 0.5f : m_fFarClip;
    // The current node is marked even when the budget behind was too small to reach it.
    MarkNode(a);
    float t = b->vPos.getDistanceFrom(m_vRouteProj);
    _CameraWayPointNode* x = a;
    while (budget > t && x->pNext && x->pNext->pNext)
    {
        x = x->pNext;
        MarkNode(x);
        budget -= t;
        t = x->fSegLength;
    }
    // The walk above stops short of a route's last node; it counts when the budget reaches it.
    if (budget > t && x->pNext && !x->pNext->pNext)
    {
        x = x->pNext;
        MarkNode(x);
    }
    // The farthest node marked ahead, or the current node if none was reached.
    m_pFarNode = x;
}

// Finds the point m_fLookAhead along the route from the hero's projection and the direction to
// look in. m_vRouteProj must be up to date. It also leaves m_pAheadNode and m_pSideNode, by which
// the modes choose their back distance.
void CGameCamera::GetAheadPositionInWP()
{
    _CameraWayPointNode* a = m_pCurNode;
    _CameraWayPointNode* b = m_pNextNode;
    if (!a || !b)
        return;
    float wanted = (m_nMode == CAMERAMODE_NORMAL || m_nMode == CAMERAMODE_REVERSEVIEW) ? 5000.0f : 2500.0f;
    if (a->nFlags & CAMNODE_SHORT)
        wanted = 500.0f;
    // Changes by 200 per call, so going from 5000 to 2500 takes 13 calls and the look-ahead point
    // does not jump.
    m_fLookAhead = StepToward(m_fLookAhead, wanted, 200.0f);

    float remaining = m_fLookAhead;
    _CameraWayPointNode* x = nullptr;
    const float toB = b->vPos.getDistanceFrom(m_vRouteProj);
    if (toB < remaining && b->pNext)
    {
        remaining -= toB;
        x = b;
        // With 5000 to go, b 2000 away and the next segment 1500 long, 1500 remain past the node
        // after b. The walk stops at the last node but one, because the last has no direction. The
        // point may then lie beyond the route's end, on the extended last segment.
        while (remaining > x->fSegLength && x->pNext && x->pNext->pNext)
        {
            remaining -= x->fSegLength;
            x = x->pNext;
        }
    }
    // Without a step the current segment's own direction: on a branch point it leads into the branch.
    m_vAheadPos = x ? x->vPos + x->vSegDir * remaining : m_vRouteProj + m_vSegDir * remaining;
    m_pAheadNode = x ? x : b;
    _CameraWayPointNode* n = m_pAheadNode;
    if (n->nFlags & CAMNODE_KEEP_HEIGHT)
        m_vAheadPos.Y = m_vRouteProj.Y;
    m_vLookDir = Unit(m_vAheadPos - m_vRouteProj);
    // Cleared first, so it is set just while the look-ahead spans a change into or out of the side
    // view.
    m_pSideNode = nullptr;

    const bool aSide = (a->nFlags & CAMNODE_SIDEVIEW) != 0;
    const bool nSide = (n->nFlags & CAMNODE_SIDEVIEW) != 0;
    // The blend divides by m_fLookAhead, so it must be above 0.
    const bool blend = !(a->nFlags & CAMNODE_NO_SIDE_BLEND) && m_fLookAhead > 0.0f;
    // Directions past a route's ends fall back on the current segment's.
    auto after = [this](const _CameraWayPointNode* node)
    { return node->pNext ? Unit(node->pNext->vPos - node->vPos) : m_vSegDir; };
    // Leaving the side view: e is the last side node before the change. The sideways direction
    // counts by the length up to e and the forward one by the length after it, so 1000 and 3000 on
    // a straight route give mostly forward. As the hero advances the side share shrinks to 0 and
    // the view turns round gradually.
    if (aSide && !nSide)
    {
        _CameraWayPointNode* e = a;
        while (e != n && e->pNext && (e->pNext->nFlags & CAMNODE_SIDEVIEW))
            e = e->pNext;
        m_pSideNode = e;
        vector3df u = e == a ? (a->pPrev ? Unit(a->vPos - a->pPrev->vPos) : m_vSegDir) : Unit(e->vPos - a->vPos);
        const float lu = e == a ? 0.0f : e->vPos.getDistanceFrom(a->vPos);
        vector3df v = e == n ? after(n) : Unit(n->vPos - e->vPos);
        const float lv = e == n ? 0.0f : n->vPos.getDistanceFrom(e->vPos);
        if (n->nFlags & CAMNODE_REVERSE)
            v = -v;
        m_vLookDir = Unit(Sideways(u) * lu + v * lv);
        if (blend)
            m_vLookDir = Unit(m_vLookDir + u * (0.2f * lv / m_fLookAhead));
    }
    else if (!aSide && nSide)
    {
        // Entering the side view: f is the first side node ahead. The part up to it is looked
        // along, the part after it sideways, again weighted by length.
        _CameraWayPointNode* f = a->pNext;
        while (f && f != n && !(f->nFlags & CAMNODE_SIDEVIEW))
            f = f->pNext;
        if (!f)
            f = n;
        m_pSideNode = f;
        const vector3df u = Unit(f->vPos - a->vPos);
        const float lu = f->vPos.getDistanceFrom(a->vPos);
        const vector3df v = f == n ? after(n) : Unit(n->vPos - f->vPos);
        const float lv = f == n ? 0.0f : n->vPos.getDistanceFrom(f->vPos);
        vector3df side = Sideways(v);
        // In the reverse view StickCameraDirToWPDir negates the whole look direction. Negating the
        // side part here cancels that, so it comes out on the right side.
        if (a->nFlags & CAMNODE_REVERSE)
            side = -side;
        m_vLookDir = Unit(u * lu + side * lv);
        if (blend)
            m_vLookDir = Unit(m_vLookDir + v * (0.2f * lv / m_fLookAhead));
    }
    else if (aSide && nSide)
    {
        // Within the side view the look is straight across the line from a to n. The added 0.2 of
        // that line leans it about 11 degrees toward the way ahead.
        const vector3df w = n == a ? m_vSegDir : Unit(n->vPos - a->vPos);
        m_vLookDir = Unit(Sideways(w));
        if (!(a->nFlags & CAMNODE_NO_SIDE_BLEND))
            m_vLookDir = Unit(m_vLookDir + w * 0.2f);
    }
    else
    {
        // Not down either branch before the hero reaches the branch point.
        _CameraWayPointNode* x2 = a;
        while (x2 && x2 != n && !(x2->pBranch && x2->pNext))
            x2 = x2->pNext;
        // A branch point between a and n becomes the look-ahead point. If a itself is the branch
        // point the way is already chosen, and m_vSegDir leads along it.
        if (x2 && x2 != n && x2 != a)
        {
            m_vAheadPos = x2->vPos;
            m_vLookDir = Unit(x2->vPos - m_vRouteProj);
        }
    }
}

// Updates projection, look-ahead and visible nodes, then turns the view toward the look direction,
// at once with snap and otherwise by a limited angle. The camera modes call it before placing the
// eye, which is built from m_vRouteProj and m_vViewDir.
void CGameCamera::StickCameraDirToWPDir(int snap)
{
    _CameraWayPointNode* a = m_pCurNode;
    _CameraWayPointNode* b = m_pNextNode;
    if (!m_pHero)
        return;
    if (!a || !b)
    {
        // No route to ride: the camera looks along the segment direction from the hero's facing.
        m_vRouteProj = m_pHero->m_vFootPos;
        m_vLookDir = m_nMode == CAMERAMODE_REVERSEVIEW ? -m_vSegDir : m_vSegDir;
        GetFarClipWP();
    }
    else
    {
        switch (m_nMode)
        {
        case CAMERAMODE_BATTLEZONE:
            m_vRouteProj = a->vPos;
            break;
        case CAMERAMODE_CART:
        {
            // Finds the point on the segment level with the hero as measured on the ground, with
            // the slope giving its height. On a segment rising 500 over 1000, a hero 400 along
            // gets a height of 200. The result may lie beyond the segment's ends.
            const vector3df ab = b->vPos - a->vPos;
            const vector3df h(ab.X, 0.0f, ab.Z);
            const float denom = ab.dotProduct(h);
            m_vRouteProj =
                denom == 0.0f ? vector3df() : a->vPos + ab * ((m_pHero->m_vPos - a->vPos).dotProduct(h) / denom);
            break;
        }
        case CAMERAMODE_FLY:
        {
            const vector3df ab = b->vPos - a->vPos;
            const float len = ab.getLengthSQ();
            float t = len == 0.0f ? 0.0f : (m_pHero->m_vPos - a->vPos).dotProduct(ab) / len;
            // Measured with the height included and held between the two nodes.
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            m_vRouteProj = a->vPos + ab * t;
            break;
        }
        default:
            m_vRouteProj = CVectorHelper::GetShadowPosition(&m_pHero->m_vFootPos, &a->vPos, &b->vPos);
            break;
        }
        // Both calls need the projection from above. The reversal has to wait until the look
        // direction is made, and it leaves the look-ahead point itself unchanged.
        GetAheadPositionInWP();
        GetFarClipWP();
        if (m_nMode == CAMERAMODE_REVERSEVIEW)
            m_vLookDir = -m_vLookDir;
    }

    // A zero view direction has no angle to turn from, so it takes the look direction directly.
    if (snap || m_vViewDir.getLengthSQ() == 0.0f)
        m_vViewDir = m_vLookDir;
    else
    {
        // Radians per 66.7 of frame time: 0.02 is about 17 degrees a second, and the cart and fly
        // modes turn twice as fast.
        const float rate = (m_nMode == CAMERAMODE_CART || m_nMode == CAMERAMODE_FLY) ? 0.04f : 0.02f;
        const float step = HeroFrameTime() / 66.666664f * rate;
        float dot = m_vViewDir.dotProduct(m_vLookDir);
        // Rounding can carry the product of two unit vectors just past 1, where acos has no
        // result.
        dot = dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot);
        const float between = std::acos(dot);
        // The last step lands exactly on the look direction, so the view does not swing past it
        // and back.
        if (between <= step)
            m_vViewDir = m_vLookDir;
        else if (step > 0.0f)
        {
            // Turning the view about view x look moves it toward the look direction.
            vector3df axis = m_vViewDir.crossProduct(m_vLookDir);
            // Exactly opposite directions have no cross product to turn about, so the view turns
            // about the vertical.
            if (axis.getLengthSQ() < 1e-12f)
                axis.set(0, 1, 0);
            axis.normalize();
            const float c = std::cos(step);
            const float s = std::sin(step);
            const vector3df v = m_vViewDir;
            m_vViewDir = v * c + axis.crossProduct(v) * s + axis * (axis.dotProduct(v) * (1.0f - c));
        }
    }
    // Taken from the view as actually turned, not from the direction it is heading for.
    m_nViewYaw = CVectorHelper::DegreeFromCoordinate(m_vViewDir.X, m_vViewDir.Z);
}
