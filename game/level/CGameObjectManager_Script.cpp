// Level scripts.
#include "game/level/CGameObjectManager_Script.h"

#include "game/level/CDesignReader.h"

#include "engine/os/Printer.h"

#include <cstdio>

// Reads the level scripts and files each under its own id rather than its file position, so lookup
// is a bounds check and an index. Slots start null and stay null for ids that were dropped or
// absent from the data, so callers must test the result.
CGameObjectManager_Script::CGameObjectManager_Script(int count)
    : m_nCount(count), m_ppScripts(new SLevelScript*[count > 0 ? count : 1]())
{
}

CGameObjectManager_Script::~CGameObjectManager_Script()
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_ppScripts[i])
        {
            // SLevelScript has no destructor, so its line array must be freed before the struct.
            delete[] m_ppScripts[i]->Lines;
            delete m_ppScripts[i];
        }
    delete[] m_ppScripts;
}

bool CGameObjectManager_Script::LoadFromFile(CDesignReader& reader)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        int32_t id = 0, lines = 0;
        if (!reader.ReadInt(id) || !reader.ReadInt(lines))
            return false;
        if (!reader.Fits(lines, sizeof(_ExportDefine_Script_Line)))
            return reader.Fail("has more script lines than bytes left");
        if (id < 0 || id >= m_nCount || m_ppScripts[id])
        {
            char line[96];
            std::snprintf(line, sizeof line, "level script record %d (id %d) outside or repeated: dropped", i, id);
            irr::os::Printer::log(line, irr::ELL_WARNING);
            // The dropped record's lines must still be passed over, or the next id would be read
            // from the middle of them.
            reader.Skip(static_cast<size_t>(lines) * sizeof(_ExportDefine_Script_Line));
            continue;
        }
        SLevelScript* script = new SLevelScript();
        script->LineCount = lines;
        // A script without lines still gets an array and a non-null slot, so it is found and runs
        // as a no-op.
        script->Lines = new _ExportDefine_Script_Line[lines > 0 ? lines : 1]();
        for (int l = 0; l < lines; ++l)
            reader.ReadRecord(script->Lines[l]);
        m_ppScripts[id] = script;
    }
    return true;
}

const SLevelScript* CGameObjectManager_Script::GetScriptFromID(int id) const
{
    return id >= 0 && id < m_nCount ? m_ppScripts[id] : nullptr;
}
