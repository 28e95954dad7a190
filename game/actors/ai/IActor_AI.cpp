// The component factory and the header hand-over shared by every component.
#include "game/actors/ai/IActor_AI.h"

#include "game/actors/ai/CActor_AIRotateMove.h"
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
    (void)param;
    switch (type)
    {
    case EAAI_ROTATE_MOVE:
        return new CActor_AIRotateMove();
    case EAAI_SPIN_MOVE:
        return new CActor_AISpinMove();
    case EAAI_TACTIC_PATROL:
        return new CActor_AITacticPatrol();
    default:
        return nullptr;
    }
}
