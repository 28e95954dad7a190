// A boss's content-built arena in play: one stage of the demo bundle loaded through the level driver, with what the
// arena tests read of it: the records, the properties the actors took over, the ground, the way points, the scripts
// the boss's event keys name and their lines, and the level variables.
#pragma once

#include "tests/game/enemies/EnemyPlayStage.h"

#include "game/level/CGameObjectManager_Script.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/level/CGameObject_Application.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace boss_arena
{

//! A script line's parts: line kind, target kind and id, method, action and arguments.
struct SScriptLine
{
    int Kind, TargetKind, Target, Method, Action;
    std::vector<int> Args;
    bool operator==(const SScriptLine& o) const
    {
        return Kind == o.Kind && TargetKind == o.TargetKind && Target == o.Target && Method == o.Method &&
               Action == o.Action && Args == o.Args;
    }
};

struct CBossArenaStage : enemy_play::CEnemyPlayStage
{
    //! The stage in play with the boss of record id bossId; the other arguments as CEnemyPlayStage takes them.
    CBossArenaStage(int stage, int bossId, int mode = 1, CActorBase::Factory temporary = nullptr,
                    CActorBase::Factory placed = &enemy_stage::MakePlaced)
        : CEnemyPlayStage(stage, mode, temporary, nullptr, true, placed), m_nBossId(bossId)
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
    const CGameObject_WayPoint* WayPoint(int id) const
    {
        return m_AI.GetGameObjectManager()->m_pWayPoints->GetWayPointFromID(id);
    }
    //! The script the boss's record names for an event of kind 0 with key, or -1.
    int KeyScript(int key) const
    {
        const CGameObject_Actor* a = m_AI.GetGameObjectManager()->GetActorObject(m_nBossId);
        for (int i = 0; a && i < a->m_Record.EventCount; ++i)
            if (a->m_pEvents[i].Kind == 0 && a->m_pEvents[i].Key == key)
                return a->m_pEvents[i].ScriptID;
        return -1;
    }
    //! The lines of a script (none for a missing one).
    std::vector<SScriptLine> Lines(int script) const
    {
        std::vector<SScriptLine> lines;
        const SLevelScript* found = m_AI.GetGameObjectManager()->GetScript(script);
        for (int i = 0; found && i < found->LineCount; ++i)
        {
            const _ExportDefine_Script_Line& l = found->Lines[i];
            lines.push_back({static_cast<int>(static_cast<uint32_t>(l.KindAndTarget) >> 16), l.KindAndTarget & 0xFFFF,
                             l.TargetID, l.Method, l.Action, std::vector<int>(l.Args, l.Args + l.ArgCount)});
        }
        return lines;
    }
    CGameObject_Application* App() const { return m_AI.GetGameObjectManager()->GetApplication(); }
    int Variable(int i) const { return App()->GetMyProperty(i); }

    int m_nBossId;
};

} // namespace boss_arena
