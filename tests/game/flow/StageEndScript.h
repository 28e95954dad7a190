// How a test finds a stage's end among its level scripts: the line asking for the deferred stage change (or a direct
// one, or the ending).
#pragma once

#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Script.h"
#include "game/level/CGameObject_Application.h"
#include "game/level/LevelRecords.h"

//! The id of the first script with a line calling (action 0) application method `method` that `accept` takes, and
//! that line; -1 when no script has one.
template <typename Accept>
int FindApplicationScript(const CGameObjectManager* objects, int method, Accept accept,
                          const _ExportDefine_Script_Line** found = nullptr)
{
    const int count = objects->m_pScripts ? objects->m_pScripts->m_nCount : 0;
    for (int id = 0; id < count; ++id)
        if (const SLevelScript* script = objects->GetScript(id))
            for (int i = 0; i < script->LineCount; ++i)
            {
                const _ExportDefine_Script_Line& l = script->Lines[i];
                if ((l.KindAndTarget >> 16) == SCRIPT_LINE_ACTION &&
                    (l.KindAndTarget & 0xFFFF) == DESIGN_ELEMENT_APPLICATION && l.Action == 0 && l.Method == method &&
                    accept(l))
                {
                    if (found)
                        *found = &l;
                    return id;
                }
            }
    return -1;
}

//! The id of the first script with a stage change (application method 0), deferred (its third argument set: the
//! report opens first) or direct as asked, and in nextStage the stage it names; -1 when no script has one.
inline int FindStageEndScript(const CGameObjectManager* objects, int* nextStage, bool deferred = true)
{
    const _ExportDefine_Script_Line* line = nullptr;
    const int id = FindApplicationScript(
        objects, 0, [deferred](const _ExportDefine_Script_Line& l) { return (l.Args[2] != 0) == deferred; }, &line);
    if (line)
        *nextStage = line->Args[0];
    return id;
}
