// The final boss's content-built arena (stage 18) in play: the demo bundle's stage with its hero made as the test
// hero and every other type by the game's makers.
#pragma once

#include "tests/game/bosses/BossArenaStage.h"

#include "tools/content/CDemoFinalBossArena.h"

namespace final_arena
{

struct CFinalArenaStage : boss_arena::CBossArenaStage
{
    explicit CFinalArenaStage(int mode = 1, CActorBase::Factory temporary = nullptr)
        : CBossArenaStage(content::CDemoFinalBossArena::STAGE, content::CDemoFinalBossArena::BOSS_ID, mode, temporary)
    {
    }
};

} // namespace final_arena
