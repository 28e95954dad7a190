// Level strings.
#include "game/level/CGameObjectManager_String.h"

#include "game/level/CDesignReader.h"

#include "engine/os/Printer.h"

#include <cstdio>

// Reads length-prefixed level strings into separately owned buffers indexed by string id. Lookup
// returns a pointer into the container, valid as long as the container lives, or null when the id
// is out of range or its slot was never filled.
CGameObjectManager_String::CGameObjectManager_String(int count, int extra)
    : m_nCount(count), m_nExtra(extra), m_ppStrings(new char*[count > 0 ? count : 1]())
{
}

CGameObjectManager_String::~CGameObjectManager_String()
{
    for (int i = 0; i < m_nCount; ++i)
        delete[] m_ppStrings[i];
    delete[] m_ppStrings;
}

bool CGameObjectManager_String::LoadFromFile(CDesignReader& reader)
{
    for (int i = 0; i < m_nCount; ++i)
    {
        int32_t id = 0;
        uint8_t lengthBytes[2] = {};
        if (!reader.ReadInt(id) || !reader.ReadBytes(lengthBytes, 2))
            return false;
        // The length is stored low byte first: bytes 44 and 1 give 44 + 256 = 300.
        const int length = lengthBytes[0] | (lengthBytes[1] << 8);
        if (!reader.Fits(length, 1))
            return reader.Fail("has more string bytes than bytes left");
        if (id < 0 || id >= m_nCount || m_ppStrings[id])
        {
            char line[96];
            std::snprintf(line, sizeof line, "level string record %d (id %d) outside or repeated: dropped", i, id);
            irr::os::Printer::log(line, irr::ELL_WARNING);
            // Skips the text of the dropped record so that the next read starts at an id.
            reader.Skip(static_cast<size_t>(length));
            continue;
        }
        // The four extra zeroed bytes terminate the text, since the stored length brings no
        // terminator of its own.
        char* text = new char[length + 4]();
        reader.ReadBytes(text, static_cast<size_t>(length));
        m_ppStrings[id] = text;
    }
    return true;
}

const char* CGameObjectManager_String::GetStringFromID(int id) const
{
    return id >= 0 && id < m_nCount ? m_ppStrings[id] : nullptr;
}
