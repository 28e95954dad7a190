// Areas (design element 4) and scene objects (element 5): fixed-size int records kept for the life of the stage.
#pragma once

#include "game/level/CDesignReader.h"
#include "game/level/LevelRecords.h"

#include <initializer_list>
#include <vector>

//! Count records of N int32 each; the fields named in negated are negated on load.
template <int N> class CGameObjectManager_Records
{
public:
    explicit CGameObjectManager_Records(int count) : m_nCount(count) {}
    virtual ~CGameObjectManager_Records() = default;

    bool LoadFromFile(CDesignReader& reader, std::initializer_list<int> negated)
    {
        if (!reader.Fits(m_nCount, N * 4u))
            return reader.Fail("has more records than bytes left");
        m_Records.resize(static_cast<size_t>(m_nCount) * N);
        for (int32_t& v : m_Records)
            reader.ReadInt(v);
        for (int i = 0; i < m_nCount; ++i)
            for (int field : negated)
                m_Records[static_cast<size_t>(i) * N + field] = NegateZ(m_Records[static_cast<size_t>(i) * N + field]);
        return !reader.Failed();
    }

    int m_nCount;
    std::vector<int32_t> m_Records;
};

using CGameObjectManager_Area = CGameObjectManager_Records<AREA_RECORD_INTS>;
using CGameObjectManager_SceneObject = CGameObjectManager_Records<SCENEOBJECT_RECORD_INTS>;
