// Way points of a stage (design element 2): chains by link, names the camera and effects look up, and the
// disabled flag scripts switch.
#pragma once

#include "game/level/CGameObjectBase.h"
#include "game/level/LevelRecords.h"

#include "engine/core/vector3d.h"

class CDesignReader;
class CGameObjectManager_WayPoint;
class CGameObject_Actor;

class CGameObject_WayPoint : public CGameObjectBase
{
public:
    CGameObject_WayPoint() : CGameObjectBase(SCRIPT_OBJECT_WAYPOINT) {}
    ~CGameObject_WayPoint() override;

    void ExecuteMethod(int method, int argc, int* args) override;
    CGameObject_WayPoint* GetLinkWayPoint() const;
    CGameObject_WayPoint* GetPreWayPoint() const;
    //! The point's integer position as floats.
    irr::core::vector3df GetPosition() const;
    //! Way-point events never fire.
    bool IsActorEventTriggered(CGameObject_Actor*, int) const { return false; }

    _ExportDefine_WayPoint m_Record = {};
    int32_t (*m_pPoints)[4] = nullptr;
    CGameObjectManager_WayPoint* m_pManager = nullptr;
    int m_nPrevID = -1;
};

class CGameObjectManager_WayPoint
{
public:
    explicit CGameObjectManager_WayPoint(int count);
    virtual ~CGameObjectManager_WayPoint();
    CGameObjectManager_WayPoint(const CGameObjectManager_WayPoint&) = delete;
    CGameObjectManager_WayPoint& operator=(const CGameObjectManager_WayPoint&) = delete;

    bool LoadFromFile(CDesignReader& reader);
    CGameObject_WayPoint* GetWayPointFromID(int id) const;
    //! The first way point whose name equals name exactly; null if none.
    CGameObject_WayPoint* GetWayPointFromName(const char* name) const;

    int m_nCount;
    CGameObject_WayPoint** m_ppWayPoints;
};

//! The disabled flag a switch method gives: 1 enables (0), 0 disables (1), any other value enables.
inline int DisabledFlagFromSwitch(int value)
{
    return value == 0 ? 1 : 0;
}

//! The id a saved record keeps for a way point; -1 for none.
inline int WayPointId(const CGameObject_WayPoint* point)
{
    return point ? point->m_nID : -1;
}
