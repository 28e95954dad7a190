// Placed-actor records and their container.
#include "game/level/CGameObjectManager_Actor.h"

#include "game/actors/CActorBase.h"
#include "game/level/CDesignReader.h"

// Loads a stage's placed-actor records and forwards script calls, updates and drawing to the live
// actor attached to each one. The container fills its slots in file order and looks an actor up by
// slot, so an id finds its own record when ids match file positions. A record whose m_pActor is
// null stays valid: calls on it do nothing and property reads give 0. Freezing is held in the
// container and applied at each update.
CGameObject_Actor::~CGameObject_Actor()
{
    delete[] m_pEvents;
    delete[] m_pProperties;
}

bool CGameObject_Actor::LoadFromFile(CDesignReader& reader)
{
    if (!reader.ReadRecord(m_Record))
        return false;
    // The count is checked against the remaining bytes before it sizes the allocation, so a bad
    // count ends the load here.
    if (!reader.Fits(m_Record.EventCount, sizeof(_ExportDefine_Event)))
        return reader.Fail("has more actor events than bytes left");
    if (m_Record.EventCount > 0)
    {
        m_pEvents = new _ExportDefine_Event[m_Record.EventCount];
        for (int i = 0; i < m_Record.EventCount; ++i)
            reader.ReadRecord(m_pEvents[i]);
    }
    if (!reader.Fits(m_Record.PropertyCount, 4))
        return reader.Fail("has more actor properties than bytes left");
    if (m_Record.PropertyCount > 0)
    {
        m_pProperties = new int[m_Record.PropertyCount];
        for (int i = 0; i < m_Record.PropertyCount; ++i)
            reader.ReadInt(m_pProperties[i]);
    }
    m_Record.Pos[2] = NegateZ(m_Record.Pos[2]);
    m_Record.LookAt[2] = NegateZ(m_Record.LookAt[2]);
    m_nID = m_Record.ID;
    m_nType = m_Record.Type;
    // The read loops ignore individual results, so a failed read is reported through the reader's
    // own failure state.
    return !reader.Failed();
}

void CGameObject_Actor::ExecuteMethod(int method, int argc, int* args)
{
    if (m_pActor)
        m_pActor->ExecuteMethod(method, argc, args);
}

void CGameObject_Actor::SetMyProperty(int index, int value)
{
    if (m_pActor)
        m_pActor->PROPERTY_SET(index, value);
}

int CGameObject_Actor::GetMyProperty(int index)
{
    return m_pActor ? m_pActor->PROPERTY_GET(index) : 0;
}

void CGameObject_Actor::Update(float ms)
{
    if (m_pActor && m_pActor->IsActivate())
    {
        m_pActor->m_fFrameTime = ms;
        m_pActor->Update();
    }
}

void CGameObject_Actor::Render()
{
    if (m_pActor && m_pActor->IsVisiable())
        m_pActor->Render();
}

void CGameObject_Actor::METHOD_ACTIVATE(int on)
{
    if (m_pActor)
        m_pActor->METHOD_ACTIVATE(on);
}

CGameObjectManager_Actor::CGameObjectManager_Actor(int count, CGameObjectManager* manager)
    : m_nCount(count), m_ppObjects(new CGameObject_Actor*[count > 0 ? count : 1]()), m_pManager(manager)
{
}

CGameObjectManager_Actor::~CGameObjectManager_Actor()
{
    for (int i = 0; i < m_nCount; ++i)
        delete m_ppObjects[i];
    delete[] m_ppObjects;
}

bool CGameObjectManager_Actor::LoadFromFile(CDesignReader& reader)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        // The object enters its slot before it is read, so the destructor frees it even when
        // loading stops halfway.
        m_ppObjects[i] = new CGameObject_Actor();
        m_ppObjects[i]->m_pManager = m_pManager;
        if (!m_ppObjects[i]->LoadFromFile(reader))
            return false;
    }
    m_bFreeze = 0;
    m_pFreezeActor = nullptr;
    return true;
}

CGameObject_Actor* CGameObjectManager_Actor::GetActorFromID(int id) const
{
    return id >= 0 && id < m_nCount ? m_ppObjects[id] : nullptr;
}

void CGameObjectManager_Actor::Update(float ms)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        CGameObject_Actor* object = m_ppObjects[i];
        if (!object)
            continue;
        // Frozen actors are still updated, but with a frame time of 0. With Update(33) and a
        // freeze on, the exempt actor gets 33 and the others get 0; a null m_pFreezeActor exempts
        // no live actor.
        if (!m_bFreeze || object->m_pActor == m_pFreezeActor)
            object->Update(ms);
        else
            object->Update(0.0f);
    }
}

void CGameObjectManager_Actor::Render()
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_ppObjects[i])
            m_ppObjects[i]->Render();
}

void CGameObjectManager_Actor::EnableFreeze(int on, CActorBase* actor)
{
    m_bFreeze = on;
    m_pFreezeActor = actor;
}
