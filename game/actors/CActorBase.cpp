// The actor base: the factories, record initialisation and int properties.
#include "game/actors/CActorBase.h"

#include "game/common/CVectorHelper.h"
#include "game/level/CGameObjectManager_Actor.h"

CActorBase::Factory CActorBase::s_pPlacedFactory = nullptr;
CActorBase::Factory CActorBase::s_pTempFactory = nullptr;

CActorBase::~CActorBase()
{
    delete[] m_pProperties;
}

void CActorBase::SetFactories(Factory placed, Factory temporary)
{
    s_pPlacedFactory = placed;
    s_pTempFactory = temporary;
}

CActorBase* CActorBase::CreateActor(CGameObject_Actor* record)
{
    if (!record || !s_pPlacedFactory)
        return nullptr;
    CActorBase* actor = s_pPlacedFactory(record->m_nType);
    if (!actor)
        return nullptr;
    record->m_pActor = actor;
    actor->m_pRecord = record;
    actor->Initialize(record);
    return actor;
}

CActorBase* CActorBase::CreateTempActor(int id)
{
    return s_pTempFactory ? s_pTempFactory(id) : nullptr;
}

int CActorBase::GetActorPropertyCount(int /*id*/)
{
    return 0;
}

void CActorBase::Initialize(CGameObject_Actor* record)
{
    const _ExportDefine_Actor& r = record->m_Record;
    m_nType = r.Type;
    m_vPos.set(static_cast<float>(r.Pos[0]), static_cast<float>(r.Pos[1]), static_cast<float>(r.Pos[2]));
    m_vPrevPos = m_vPos;
    m_nFacing = CVectorHelper::DegreeFromCoordinate(static_cast<float>(r.LookAt[0]) - static_cast<float>(r.Pos[0]),
                                                    static_cast<float>(r.LookAt[2]) - static_cast<float>(r.Pos[2]));
    m_bActive = r.Active != 0;
    AllocateProperties(r.PropertyCount > 0 ? r.PropertyCount : 0);
    for (int i = 0; i < m_nPropertyCount; ++i)
        m_pProperties[i] = record->m_pProperties[i];
}

void CActorBase::AllocateProperties(int count)
{
    delete[] m_pProperties;
    m_pProperties = count > 0 ? new int[count]() : nullptr;
    m_nPropertyCount = count > 0 ? count : 0;
}

void CActorBase::PROPERTY_SET(int index, int value)
{
    if (index >= 0 && index < m_nPropertyCount)
        m_pProperties[index] = value;
}

int CActorBase::PROPERTY_GET(int index)
{
    return index >= 0 && index < m_nPropertyCount ? m_pProperties[index] : 0;
}
