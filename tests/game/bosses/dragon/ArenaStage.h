// One of the dragon's content-built arenas (stages 20 and 21) in play: the demo bundle's stage with its carried hero
// (type 193) made as the test hero, every other type by the game's makers; the records, way points, scripts and
// level variables the arena tests read.
#pragma once

#include "tests/game/bosses/BossArenaStage.h"

#include "game/bosses/CBoss_Dragon.h"
#include "game/camera/CGameCamera.h"
#include "tools/content/CDemoDragonArena.h"

namespace arena_stage
{

inline CActorBase* MakeCarriedHero(int type)
{
    return type == 193 ? enemy_stage::MakePlaced(1) : nullptr;
}

struct CArenaStage : boss_arena::CBossArenaStage
{
    explicit CArenaStage(int stage, int mode = 1)
        : CBossArenaStage(stage, content::CDemoDragonArena::DRAGON_ID, mode, nullptr, &MakeCarriedHero)
    {
    }

    CBoss_Dragon* Dragon() const { return dynamic_cast<CBoss_Dragon*>(Actor(content::CDemoDragonArena::DRAGON_ID)); }
    CGameCamera* Camera() const { return m_AI.GetGameCamera(); }
};

} // namespace arena_stage
