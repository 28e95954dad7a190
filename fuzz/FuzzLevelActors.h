// A level actor kind for the level fuzz targets: every level type but 20 is known, and each actor keeps an
// 8-byte checkpoint blob, so actor creation, scripts, groups and checkpoints all have something to work on.
#pragma once

#include "game/actors/CActorBase.h"

#include <cstring>

class CFuzzActor : public CActorBase
{
public:
    void Update() override { m_vPos.X += m_fFrameTime; }
    void Save(void* buffer, int* size) override
    {
        *size = 8;
        if (buffer)
        {
            std::memcpy(buffer, &m_nHP, 4);
            const int active = m_bActive ? 1 : 0;
            std::memcpy(static_cast<char*>(buffer) + 4, &active, 4);
        }
    }
    void Load(void* buffer, int* size) override
    {
        *size = 8;
        int active = 0;
        std::memcpy(&m_nHP, buffer, 4);
        std::memcpy(&active, static_cast<char*>(buffer) + 4, 4);
        m_bActive = active != 0;
    }

    static CActorBase* Make(int type) { return type == 20 ? nullptr : new CFuzzActor(); }
};
