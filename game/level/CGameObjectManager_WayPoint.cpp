// Way points and their container.
#include "game/level/CGameObjectManager_WayPoint.h"

#include "game/level/CDesignReader.h"

#include <cstring>

// Loads way points with their extra point entries and joins them into chains. Links are kept as
// ids and resolved through the owning container on each request, so a point must not outlive its
// container. Loading stores the points in file order and then derives the backward links; both id
// lookup and chain walking index that order.
CGameObject_WayPoint::~CGameObject_WayPoint()
{
    delete[] m_pPoints;
}

void CGameObject_WayPoint::ExecuteMethod(int method, int argc, int* args)
{
    if (method == 0 && argc > 0)
        m_Record.Disabled = DisabledFlagFromSwitch(args[0]);
}

CGameObject_WayPoint* CGameObject_WayPoint::GetLinkWayPoint() const
{
    // A link of -1 ends the chain; any other id outside the container also yields null.
    return m_pManager && m_Record.Link != -1 ? m_pManager->GetWayPointFromID(m_Record.Link) : nullptr;
}

CGameObject_WayPoint* CGameObject_WayPoint::GetPreWayPoint() const
{
    return m_pManager ? m_pManager->GetWayPointFromID(m_nPrevID) : nullptr;
}

irr::core::vector3df CGameObject_WayPoint::GetPosition() const
{
    return irr::core::vector3df(static_cast<float>(m_Record.Pos[0]), static_cast<float>(m_Record.Pos[1]),
                                static_cast<float>(m_Record.Pos[2]));
}

CGameObjectManager_WayPoint::CGameObjectManager_WayPoint(int count)
    : m_nCount(count), m_ppWayPoints(new CGameObject_WayPoint*[count > 0 ? count : 1]())
{
}

CGameObjectManager_WayPoint::~CGameObjectManager_WayPoint()
{
    for (int i = 0; i < m_nCount; ++i)
        delete m_ppWayPoints[i];
    delete[] m_ppWayPoints;
}

bool CGameObjectManager_WayPoint::LoadFromFile(CDesignReader& reader)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        CGameObject_WayPoint* point = new CGameObject_WayPoint();
        m_ppWayPoints[i] = point;
        point->m_pManager = this;
        _ExportDefine_WayPoint& record = point->m_Record;
        if (!reader.ReadRecord(record))
            return false;
        // A name without its zero ends at the field's end.
        record.Name[sizeof record.Name - 1] = 0;
        // Each entry is four 32-bit integers, 16 bytes, and the count must pass this check before
        // it sizes the array.
        if (!reader.Fits(record.PointCount, 16))
            return reader.Fail("has more point entries than bytes left");
        if (record.PointCount > 0)
        {
            point->m_pPoints = new int32_t[record.PointCount][4];
            for (int k = 0; k < record.PointCount; ++k)
            {
                for (int v = 0; v < 4; ++v)
                    reader.ReadInt(point->m_pPoints[k][v]);
                // The last integer of an entry gets the same sign flip as the z of the point's own
                // position.
                point->m_pPoints[k][3] = NegateZ(point->m_pPoints[k][3]);
            }
        }
        record.Pos[2] = NegateZ(record.Pos[2]);
        point->m_nID = record.ID;
    }
    // This needs a second pass because a link may name a point later in the file. If point 0 links
    // to 3, point 3 gets previous id 0; when several points link to one, the last in file order
    // wins.
    for (int i = 0; i < m_nCount; ++i)
        if (CGameObject_WayPoint* next = GetWayPointFromID(m_ppWayPoints[i]->m_Record.Link))
            next->m_nPrevID = m_ppWayPoints[i]->m_nID;
    return !reader.Failed();
}

CGameObject_WayPoint* CGameObjectManager_WayPoint::GetWayPointFromID(int id) const
{
    return id >= 0 && id < m_nCount ? m_ppWayPoints[id] : nullptr;
}

CGameObject_WayPoint* CGameObjectManager_WayPoint::GetWayPointFromName(const char* name) const
{
    if (!name)
        return nullptr;
    // strcmp depends on the terminator that LoadFromFile forces into each name.
    for (int i = 0; i < m_nCount; ++i)
        if (m_ppWayPoints[i] && std::strcmp(m_ppWayPoints[i]->m_Record.Name, name) == 0)
            return m_ppWayPoints[i];
    return nullptr;
}
