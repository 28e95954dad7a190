// How a test finds a stage's end among its level scripts: the line asking for the deferred stage change.
#pragma once

#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Script.h"
#include "game/level/CGameObject_Application.h"
#include "game/level/LevelRecords.h"

//! The id of the first script with a deferred stage change (application method 0, its third argument set), and in
//! nextStage the stage it names; -1 when no script has one.
inline int FindStageEndScript(const CGameObjectManager* objects, int* nextStage)
{
    const int count = objects->m_pScripts ? objects->m_pScripts->m_nCount : 0;
    for (int id = 0; id < count; ++id)
        if (const SLevelScript* script = objects->GetScript(id))
            for (int i = 0; i < script->LineCount; ++i)
            {
                const _ExportDefine_Script_Line& l = script->Lines[i];
                if ((l.KindAndTarget >> 16) == SCRIPT_LINE_ACTION &&
                    (l.KindAndTarget & 0xFFFF) == DESIGN_ELEMENT_APPLICATION && l.Method == 0 && l.Args[2] != 0)
                {
                    *nextStage = l.Args[0];
                    return id;
                }
            }
    return -1;
}
