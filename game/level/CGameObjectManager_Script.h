// Level scripts of a stage (design element 10), stored by script id.
#pragma once

#include "game/level/LevelRecords.h"

class CDesignReader;

//! One level script: its lines in order.
struct SLevelScript
{
    int LineCount = 0;
    _ExportDefine_Script_Line* Lines = nullptr;
};

class CGameObjectManager_Script
{
public:
    explicit CGameObjectManager_Script(int count);
    virtual ~CGameObjectManager_Script();
    CGameObjectManager_Script(const CGameObjectManager_Script&) = delete;
    CGameObjectManager_Script& operator=(const CGameObjectManager_Script&) = delete;

    //! Stores each script at its id; an id outside the container or repeated is dropped with a log line.
    bool LoadFromFile(CDesignReader& reader);
    //! The script, null for an id outside 0 to count-1 (or a dropped one).
    const SLevelScript* GetScriptFromID(int id) const;

    int m_nCount;
    SLevelScript** m_ppScripts;
};
