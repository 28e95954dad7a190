// The gameplay camera placeholder: what the background asks of it.
#include "game/camera/CGameCamera.h"

#include "game/level/CBackGround.h"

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
