// The records of a stage design file as they lie in the file (little-endian int32 fields), shared by the loader,
// the level objects and the content builder's writer.
#pragma once

#include <cstdint>

//! Element types of a design file.
enum DESIGN_ELEMENT
{
    DESIGN_ELEMENT_ACTOR = 0,
    DESIGN_ELEMENT_GROUP = 1,
    DESIGN_ELEMENT_WAYPOINT = 2,
    DESIGN_ELEMENT_TRIGGER = 3,
    DESIGN_ELEMENT_AREA = 4,
    DESIGN_ELEMENT_SCENEOBJECT = 5,
    DESIGN_ELEMENT_CINEMATIC = 6,
    DESIGN_ELEMENT_APPLICATION = 7,
    DESIGN_ELEMENT_STRING = 9,
    DESIGN_ELEMENT_SCRIPT = 10,
};

struct _ExportDefine_Element
{
    int32_t Type;
    int32_t Count;
    int32_t Extra;
};

struct _ExportDefine_Event
{
    int32_t Kind;
    int32_t ObjectID;
    int32_t ScriptID;
    int32_t Key;
};

struct _ExportDefine_Actor
{
    int32_t ID;
    int32_t Type;
    int32_t Pos[3];
    int32_t LookAt[3];
    int32_t Active;
    int32_t WayPoint[2];
    int32_t EventCount;
    int32_t PropertyCount;
    int32_t Animation;
};

constexpr int MAX_GROUP_MEMBERS = 32;
constexpr int MAX_GROUP_EVENTS = 32;

struct _ExportDefine_ActorsGroup
{
    int32_t ID;
    int32_t MemberCount;
    int32_t Members[MAX_GROUP_MEMBERS];
    int32_t EventCount;
    int32_t Events[MAX_GROUP_EVENTS][2]; //!< kind, script id
};

struct _ExportDefine_WayPoint
{
    int32_t ID;
    int32_t Pos[3];
    int32_t Link;
    char Name[32];
    int32_t Disabled;
    //! The camera route flags, the last four bytes of the 40-byte name field.
    int32_t Flags;
    int32_t PointCount;
};

struct _ExportDefine_Trigger
{
    int32_t ID;
    int32_t Shape;
    int32_t Pos[3];
    int32_t Size[3];
    int32_t Disabled;
};

constexpr int MAX_APPLICATION_PAIRS = 32;

struct _ExportDefine_Application
{
    int32_t PairCount;
    int32_t Pairs[MAX_APPLICATION_PAIRS][2]; //!< slot number, script id
};

constexpr int SCRIPT_LINE_ARGS = 16;

struct _ExportDefine_Script_Line
{
    int32_t KindAndTarget; //!< upper 16 bits line kind, lower 16 bits target kind
    int32_t TargetID;
    int32_t Method;        //!< method number or property index
    int32_t Action;        //!< action, or the comparison operator of a condition
    int32_t OperandSource; //!< 0 literal, 1 property of another object
    int32_t ArgCount;      //!< argument count, or the operand object's kind
    int32_t Args[SCRIPT_LINE_ARGS];
};

static_assert(sizeof(_ExportDefine_Element) == 12, "element header");
static_assert(sizeof(_ExportDefine_Event) == 16, "event entry");
static_assert(sizeof(_ExportDefine_Actor) == 56, "actor record");
static_assert(sizeof(_ExportDefine_ActorsGroup) == 396, "group record");
static_assert(sizeof(_ExportDefine_WayPoint) == 64, "way-point record");
static_assert(sizeof(_ExportDefine_Trigger) == 36, "trigger record");
static_assert(sizeof(_ExportDefine_Application) == 260, "application record");
static_assert(sizeof(_ExportDefine_Script_Line) == 88, "script line");

constexpr int AREA_RECORD_INTS = 7;
constexpr int SCENEOBJECT_RECORD_INTS = 9;

//! A stored z made a scene z; wraps instead of overflowing for the most negative value.
inline int32_t NegateZ(int32_t z)
{
    return static_cast<int32_t>(0u - static_cast<uint32_t>(z));
}
