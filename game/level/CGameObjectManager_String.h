// Level strings of a stage (design element 9), stored by string id.
#pragma once

class CDesignReader;

class CGameObjectManager_String
{
public:
    CGameObjectManager_String(int count, int extra);
    virtual ~CGameObjectManager_String();
    CGameObjectManager_String(const CGameObjectManager_String&) = delete;
    CGameObjectManager_String& operator=(const CGameObjectManager_String&) = delete;

    //! Stores each text at its id in a buffer zero after the text; an id outside the container or repeated is
    //! dropped with a log line.
    bool LoadFromFile(CDesignReader& reader);
    const char* GetStringFromID(int id) const;

    int m_nCount;
    int m_nExtra;
    char** m_ppStrings;
};
