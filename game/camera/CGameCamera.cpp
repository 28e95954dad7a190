// The gameplay camera placeholder: what the background asks of it.
#include "game/camera/CGameCamera.h"

#include "game/actors/CActorBase.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_WayPoint.h"

bool CGameCamera::IsBGSegmentInView(const _BGSegmentNode* segment) const
{
    return segment && segment->m_bVisible != 0;
}

SCameraRouteNode* CGameCamera::GetCameraWayPointByIndex(int index)
{
    for (int r = 0; r < m_nRouteCount; ++r)
    {
        SCameraRouteNode* node = m_pRoutes[r].m_pFirst;
        for (int n = 0; node && n < m_pRoutes[r].m_nNodeCount; ++n, node = node->m_pNext)
            if (node->m_nIndex == index)
                return node;
    }
    return nullptr;
}

SCameraRouteNode* CGameCamera::FindNearestNodeFromRoute(irr::core::vector3df p, float maxDistance, int route)
{
    if (route < 0 || route >= m_nRouteCount || !m_pRoutes)
        return nullptr;
    SCameraRouteNode* best = nullptr;
    float bestDistance = maxDistance;
    SCameraRouteNode* node = m_pRoutes[route].m_pFirst;
    for (int n = 0; node && n < m_pRoutes[route].m_nNodeCount; ++n, node = node->m_pNext)
    {
        if (!node->m_pWayPoint)
            continue;
        const int32_t* w = node->m_pWayPoint->m_Record.Pos;
        const irr::core::vector3df at(static_cast<float>(w[0]), static_cast<float>(w[1]), static_cast<float>(w[2]));
        const float d = at.getDistanceFrom(p);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = node;
        }
    }
    return best;
}

bool CGameCamera::IsActorInView(const CActorBase* actor) const
{
    if (!actor)
        return false;
    for (const SCameraRouteNode* node : actor->m_pRouteNode)
        if (node && node->m_nVisible != 0)
            return true;
    return false;
}
