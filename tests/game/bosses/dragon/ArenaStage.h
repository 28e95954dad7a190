// One of the dragon's content-built arenas (stages 20 and 21) in play: the demo bundle's stage with its carried hero
// (type 193) made as the test hero, every other type by the game's makers; the records, way points, scripts and
// level variables the arena tests read.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/bosses/CBoss_Dragon.h"
#include "game/camera/CGameCamera.h"
#include "game/level/CGameObjectManager_Script.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/level/CGameObject_Application.h"
#include "tools/content/CDemoDragonArena.h"

#include <cmath>
#include <vector>

namespace arena_stage
{

inline CActorBase* MakeCarriedHero(int type)
{
    return type == 193 ? enemy_stage::MakePlaced(1) : nullptr;
}

struct CArenaStage : enemy_play::CEnemyPlayStage
{
    explicit CArenaStage(int stage, int mode = 1)
        : CEnemyPlayStage(stage, mode, nullptr, nullptr, true, &MakeCarriedHero)
    {
    }

    const _ExportDefine_Actor* Record(int id) const
    {
        const CGameObject_Actor* a = m_AI.GetGameObjectManager()->GetActorObject(id);
        return a ? &a->m_Record : nullptr;
    }
    //! The record's properties, which the actor made from it takes over.
    std::vector<int> Properties(int id) const
    {
        const CGameObject_Actor* a = m_AI.GetGameObjectManager()->GetActorObject(id);
        if (a && a->m_pActor && a->m_pActor->m_pProperty)
            return std::vector<int>(a->m_pActor->m_pProperty, a->m_pActor->m_pProperty + a->m_pActor->m_nPropertyCount);
        return a && a->m_pProperties ? std::vector<int>(a->m_pProperties, a->m_pProperties + a->m_Record.PropertyCount)
                                     : std::vector<int>();
    }
    //! The ground's height under (x, z), looked for from 5000 down; NaN where there is none.
    float Ground(float x, float z) const
    {
        float y = 0.0f;
        return m_AI.GetBackGround()->GetHeight(x, z, 5000.0f, &y, nullptr, nullptr, nullptr, 0, nullptr)
                   ? y
                   : std::nanf("");
    }
    const CGameObject_WayPoint* WayPoint(int id) const
    {
        return m_AI.GetGameObjectManager()->m_pWayPoints->GetWayPointFromID(id);
    }
    //! The script the dragon's record names for an event of kind 0 with key, or -1.
    int KeyScript(int key) const
    {
        const CGameObject_Actor* a =
            m_AI.GetGameObjectManager()->GetActorObject(content::CDemoDragonArena::DRAGON_ID);
        for (int i = 0; a && i < a->m_Record.EventCount; ++i)
            if (a->m_pEvents[i].Kind == 0 && a->m_pEvents[i].Key == key)
                return a->m_pEvents[i].ScriptID;
        return -1;
    }
    CGameObject_Application* App() const { return m_AI.GetGameObjectManager()->GetApplication(); }
    int Variable(int i) const { return App()->GetMyProperty(i); }
    CBoss_Dragon* Dragon() const { return dynamic_cast<CBoss_Dragon*>(Actor(content::CDemoDragonArena::DRAGON_ID)); }
    CGameCamera* Camera() const { return m_AI.GetGameCamera(); }
};

} // namespace arena_stage
