// The interface of the motion, body and tactic components: created by type, started from a parameter record,
// advanced by the frame time and read back through a state record.
#pragma once

#include "engine/core/vector3d.h"

//! Component types; CreateActorAI makes one of each.
enum EAAI_TYPE
{
    EAAI_CONSTANT_MOVE = 0,
    EAAI_ACCELERATED_MOVE = 1,
    EAAI_PARABOLA_MOVE = 2,
    EAAI_ROTATE_MOVE = 3,
    EAAI_SPIN_MOVE = 4,
    EAAI_SWAY_MOVE = 5,
    EAAI_WAVE_MOVE = 6,
    EAAI_RAND_MOVE = 7,
    EAAI_DECIDED_TRACE_MOVE = 8,
    EAAI_GRAVITY_SPRING_SYSTEM = 9,
    EAAI_BUOYANCE_SYSTEM = 10,
    EAAI_TACTIC_PATROL = 11,
    EAAI_TACTIC_PATROL_DECIDED = 12,
    EAAI_TACTIC_PATROL_FAST = 13,
    EAAI_TACTIC_CHASE = 14,
    EAAI_TACTIC_ATTACK = 15,
    EAAI_TACTIC_DIE = 16,
    EAAI_TYPE_COUNT = 17,
};

//! Parameter record: three header words every component copies and then clears; each component's own fields
//! follow in a record derived from this one.
struct IAIInitParam
{
    int nHeader[3] = {};
};

//! State record of the moves: the done flag of a finite path, position, offset from the start and velocity;
//! components with more state derive from it.
struct IAIStateData
{
    unsigned char bDone = 0;
    irr::core::vector3df vPos;
    irr::core::vector3df vOffset;
    irr::core::vector3df vVelocity;
};

//! An outside push fed to a component (only the buoyancy body reads one).
struct IAIExternalData
{
    int nHeader[3] = {};
};

class IActor_AI
{
public:
    IActor_AI() = default;
    virtual ~IActor_AI() = default;
    IActor_AI(const IActor_AI&) = delete;
    IActor_AI& operator=(const IActor_AI&) = delete;

    //! Starts (or restarts) the component; param is the component's own record type.
    virtual void Initialize(IAIInitParam* param) = 0;
    virtual void Update(int ms) = 0;
    //! Copies the current state into the caller's record, which is the component's own state type.
    virtual void GetAIStateData(IAIStateData* state) = 0;
    virtual void SetExternalData(IAIExternalData* /*data*/) {}
    virtual void Reset() {}

    //! A new component of the type, owned by the caller; null outside 0 to 16. For types 2 and 16 a non-null param
    //! points to the gravity (units per ms squared); without it 0.0098 and 0.0049.
    static IActor_AI* CreateActorAI(int type, void* param);
    static int CalcAIAnimIDByType(int type, int index) { return type * 1000 + index; }
    static void CalcAITypeByAnimID(int id, int& type, int& index)
    {
        type = id / 1000;
        index = id % 1000;
    }

    //! The header words of the last Initialize.
    int m_nHeader[3] = {};

protected:
    //! Keeps the header words and clears them in the caller's record.
    void TakeHeader(IAIInitParam* param);
};
