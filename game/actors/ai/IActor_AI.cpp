// The component factory and the header hand-over shared by every component.
#include "game/actors/ai/IActor_AI.h"

#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIAcceleratedMove.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/CActor_AIRandMove.h"
#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/actors/ai/CActor_AIWaveMove.h"
#include "game/actors/ai/CActor_AISpinMove.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"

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
    case EAAI_WAVE_MOVE:
        return new CActor_AIWaveMove();
    case EAAI_RAND_MOVE:
        return new CActor_AIRandMove();
    case EAAI_ROTATE_MOVE:
        return new CActor_AIRotateMove();
    case EAAI_SPIN_MOVE:
        return new CActor_AISpinMove();
    case EAAI_TACTIC_PATROL:
        return new CActor_AITacticPatrol();
    default:
        // Types 5, 8 to 10 and 12 to 16 are not built yet; outside 0 to 16 there is no component.
        return nullptr;
    }
}
