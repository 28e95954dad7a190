// Actor groups and their container.
#include "game/level/CGameObjectManager_ActorsGroup.h"

#include "game/actors/CActorBase.h"
#include "game/level/CDesignReader.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObject_Application.h"

#include "engine/os/Printer.h"

#include <cstdio>

// Runs a group's event script once its members have all stopped being active, and lets scripts
// switch the members or fire the event directly. Members are ids resolved through the manager at
// each use, so the group owns no actors. The container's update polls each group until its done
// flag is set; the script itself runs through the application object.
void CGameObject_ActorsGroup::ExecuteMethod(int method, int argc, int* args)
{
    if (method == 0 && argc > 0)
    {
        for (int i = 0; i < m_Record.MemberCount; ++i)
            if (CGameObject_Actor* member = m_pManager ? m_pManager->GetActorObject(m_Record.Members[i]) : nullptr)
                member->METHOD_ACTIVATE(args[0]);
    }
    else if (method == 1)
        RunEvent();
}

void CGameObject_ActorsGroup::RunEvent()
{
    CGameObject_Application* application = m_pManager ? m_pManager->GetApplication() : nullptr;
    if (!application)
        return;
    // The first event of kind 1 wins; later ones are ignored, and a group without one runs
    // nothing.
    for (int i = 0; i < m_Record.EventCount; ++i)
        if (m_Record.Events[i][0] == 1)
        {
            application->METHOD_EXECUTESCRIPT(m_Record.Events[i][1]);
            return;
        }
}

void CGameObject_ActorsGroup::Update()
{
    if (m_bDone)
        return;
    for (int i = 0; i < m_Record.MemberCount; ++i)
    {
        CGameObject_Actor* member = m_pManager ? m_pManager->GetActorObject(m_Record.Members[i]) : nullptr;
        // One active member keeps the group waiting. Members that can't be resolved or have no
        // live actor count as inactive, so an empty group finishes on its first update.
        if (member && member->m_pActor && member->m_pActor->IsActivate())
            return;
    }
    // The flag is set before the script runs, and a member activated later does not rearm the
    // group. Method 1 calls RunEvent directly and neither reads nor sets this flag.
    m_bDone = 1;
    RunEvent();
}

CGameObjectManager_ActorsGroup::CGameObjectManager_ActorsGroup(int count, CGameObjectManager* manager)
    : m_nCount(count), m_ppGroups(new CGameObject_ActorsGroup*[count > 0 ? count : 1]()), m_pManager(manager)
{
}

CGameObjectManager_ActorsGroup::~CGameObjectManager_ActorsGroup()
{
    for (int i = 0; i < m_nCount; ++i)
        delete m_ppGroups[i];
    delete[] m_ppGroups;
}

bool CGameObjectManager_ActorsGroup::LoadFromFile(CDesignReader& reader)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        _ExportDefine_ActorsGroup record;
        if (!reader.ReadRecord(record))
            return false;
        const char* problem = nullptr;
        // With 4 groups the valid ids are 0 to 3. The counts are checked here because the loops
        // above index the fixed member and event arrays by them.
        if (record.ID < 0 || record.ID >= m_nCount)
            problem = "has an id outside its element";
        else if (m_ppGroups[record.ID])
            problem = "repeats an id";
        else if (record.MemberCount < 0 || record.MemberCount > MAX_GROUP_MEMBERS || record.EventCount < 0 ||
                 record.EventCount > MAX_GROUP_EVENTS)
            problem = "has more than 32 members or events";
        if (problem)
        {
            char line[128];
            std::snprintf(line, sizeof line, "actor group record %d (id %d) %s: dropped", i, record.ID, problem);
            irr::os::Printer::log(line, irr::ELL_WARNING);
            // The whole record has been read already, so dropping it leaves the reader at the next
            // one.
            continue;
        }
        CGameObject_ActorsGroup* group = new CGameObject_ActorsGroup();
        group->m_Record = record;
        group->m_nID = record.ID;
        group->m_pManager = m_pManager;
        m_ppGroups[record.ID] = group;
    }
    return true;
}

CGameObject_ActorsGroup* CGameObjectManager_ActorsGroup::GetActorsGroupFromID(int id) const
{
    return id >= 0 && id < m_nCount ? m_ppGroups[id] : nullptr;
}

void CGameObjectManager_ActorsGroup::Update()
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_ppGroups[i])
            m_ppGroups[i]->Update();
}
