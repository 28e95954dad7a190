// The base of the level objects the level script addresses: placed-actor records, actor groups, way points,
// triggers and the application object.
#pragma once

//! Script target kinds, the same numbers as m_nKind.
enum SCRIPT_OBJECT_KIND
{
    SCRIPT_OBJECT_ACTOR = 0,
    SCRIPT_OBJECT_GROUP = 1,
    SCRIPT_OBJECT_WAYPOINT = 2,
    SCRIPT_OBJECT_TRIGGER = 3,
    SCRIPT_OBJECT_APPLICATION = 7,
};

class CGameObjectBase
{
public:
    explicit CGameObjectBase(int kind) : m_nKind(kind) {}
    virtual ~CGameObjectBase() = default;
    CGameObjectBase(const CGameObjectBase&) = delete;
    CGameObjectBase& operator=(const CGameObjectBase&) = delete;

    virtual void ExecuteMethod(int /*method*/, int /*argc*/, int* /*args*/) {}
    virtual void SetMyProperty(int /*index*/, int /*value*/) {}
    virtual int GetMyProperty(int /*index*/) { return 0; }

    int m_nKind;
    int m_nID = 0;
    int m_nType = 0;
};
