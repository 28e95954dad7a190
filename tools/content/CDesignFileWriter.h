// Writes stage design files ("Design.lev") from a description in code: every element type, scripts as lines and
// cinematics as raw bytes.
#pragma once

#include "game/level/LevelRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content
{

struct SDesignActor
{
    _ExportDefine_Actor Record = {}; //!< z as the scene sees it; the writer stores it negated
    std::vector<_ExportDefine_Event> Events;
    std::vector<int32_t> Properties;
};

struct SDesignWayPoint
{
    _ExportDefine_WayPoint Record = {};
    std::vector<std::array<int32_t, 4>> Points;
};

struct SDesignString
{
    int32_t ID = 0;
    std::string Text;
};

struct SDesignScript
{
    int32_t ID = 0;
    std::vector<_ExportDefine_Script_Line> Lines;
};

//! One element in file order; which vector is used depends on Type.
struct SDesignElement
{
    int32_t Type = 0;
    int32_t Count = -1; //!< -1: the number of records given
    int32_t Extra = 0;
    std::vector<SDesignActor> Actors;
    std::vector<_ExportDefine_ActorsGroup> Groups;
    std::vector<SDesignWayPoint> WayPoints;
    std::vector<_ExportDefine_Trigger> Triggers;
    std::vector<int32_t> Ints; //!< areas and scene objects, flat
    _ExportDefine_Application Application = {};
    std::vector<SDesignString> Strings;
    std::vector<SDesignScript> Scripts;
    std::vector<uint8_t> Raw; //!< cinematics
};

class CDesignFileWriter
{
public:
    //! The design file: header {0, element count}, then the elements.
    static std::vector<uint8_t> write(const std::vector<SDesignElement>& elements);
    //! A script line: kind in the upper 16 bits, target kind in the lower.
    static _ExportDefine_Script_Line line(int kind, int targetKind, int targetID, int method, int action,
                                          std::vector<int32_t> args = {});
};

} // namespace content
