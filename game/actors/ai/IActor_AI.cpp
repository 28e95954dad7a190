// The component factory and the header hand-over shared by every component.
#include "game/actors/ai/IActor_AI.h"

#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIAcceleratedMove.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/CActor_AIRandMove.h"
#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/actors/ai/CActor_AIWaveMove.h"
#include "game/actors/ai/CActor_AISpinMove.h"
#include "game/actors/ai/CActor_AIBuoyanceSystem.h"
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/actors/ai/CActor_AIGravitySpringSystem.h"
#include "game/actors/ai/CActor_AISwayMove.h"
#include "game/actors/ai/CActor_AITacticAttack.h"
#include "game/actors/ai/CActor_AITacticChase.h"
#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/actors/ai/CActor_AITacticPatrolDecided.h"
#include "game/actors/ai/CActor_AITacticPatrolFast.h"

void IActor_AI::TakeHeader(IAIInitParam* param)
{
    for (int i = 0; i < 3; ++i)
    {
        m_nHeader[i] = param->nHeader[i];
        param->nHeader[i] = 0;
    }
}

IActor_AI* IActor_AI::CreateActorAI(int type, void* param)
{
    switch (type)
    {
    case EAAI_CONSTANT_MOVE:
        return new CActor_AIConstantMove();
    case EAAI_ACCELERATED_MOVE:
        return new CActor_AIAcceleratedMove();
    case EAAI_PARABOLA_MOVE:
        return new CActor_AIParabolaMove(param ? *static_cast<float*>(param) : CActor_AIParabolaMove::DEFAULT_GRAVITY);
    case EAAI_SWAY_MOVE:
        return new CActor_AISwayMove();
    case EAAI_WAVE_MOVE:
        return new CActor_AIWaveMove();
    case EAAI_RAND_MOVE:
        return new CActor_AIRandMove();
    case EAAI_ROTATE_MOVE:
        return new CActor_AIRotateMove();
    case EAAI_SPIN_MOVE:
        return new CActor_AISpinMove();
    case EAAI_DECIDED_TRACE_MOVE:
        return new CActor_AIDecidedTraceMove();
    case EAAI_GRAVITY_SPRING_SYSTEM:
        return new CActor_AIGravitySpringSystem();
    case EAAI_BUOYANCE_SYSTEM:
        return new CActor_AIBuoyanceSystem();
    case EAAI_TACTIC_PATROL:
        return new CActor_AITacticPatrol();
    case EAAI_TACTIC_PATROL_DECIDED:
        return new CActor_AITacticPatrolDecided();
    case EAAI_TACTIC_PATROL_FAST:
        return new CActor_AITacticPatrolFast();
    case EAAI_TACTIC_CHASE:
        return new CActor_AITacticChase();
    case EAAI_TACTIC_ATTACK:
        return new CActor_AITacticAttack();
    case EAAI_TACTIC_DIE:
        return new CActor_AITacticDie(param ? *static_cast<float*>(param) : CActor_AITacticDie::DEFAULT_GRAVITY);
    default:
        return nullptr;
    }
}
