#include "tests/game/flow/CStoneThrowBot.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/CActorBase.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"

#include <string>
#include <utility>

using irr::core::vector3df;

namespace
{
//! Nearer a route's place than this the hero has reached it.
constexpr float kStoneBotReached = 120.0f;
//! A stone flies about 1700 (its flight, then its slide) and hits what is within 400 of it all the way: thrown from
//! no farther than this, it passes over the enemy.
constexpr float kStoneBotThrowFrom = 900.0f;
//! How far off the way to the enemy the hero may face when he throws (a stone flies the way he faces).
constexpr int kStoneBotAim = 0x600;
//! Nearer a stone than this the hero stands on it: he lets go of the stick, and standing he takes it up.
constexpr float kStoneBotOnStone = 20.0f;
//! Getting no nearer by this in this many frames is a stall, answered with a jump held this many frames.
constexpr float kStoneBotProgress = 30.0f;
constexpr int kStoneBotStallFrames = 15;
constexpr int kStoneBotJumpHold = 8;
} // namespace

CStoneThrowBot::CStoneThrowBot(CGame* game, std::vector<vector3df> route, CActorBase* target)
    : m_pGame(game), m_Route(std::move(route)), m_pTarget(target), m_Fingers(game)
{
}

void CStoneThrowBot::Drive()
{
    m_Fingers.Step();
    CAIManager* ai = m_pGame->GetAIManager();
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
    const CGameCamera* camera = ai ? ai->GetGameCamera() : nullptr;
    if (!hero || hero->m_bInCinematic)
    {
        m_Fingers.Steer(-1, camera);
        return;
    }
    const int hs = hero->m_nState;
    if (hs == HERO_STATE_PICKWEAPON && m_nLastHeroState != HERO_STATE_PICKWEAPON)
        ++m_nPickups;
    m_nLastHeroState = hs;
    // Taking a stone up and throwing it play out by themselves; so does the enemy's fall once a stone has hit it.
    const bool open = m_pTarget->IsActivate() && m_pTarget->IsAttackAble(ATTACKTER_TYPE_COMBAT);
    if (hs == HERO_STATE_PICKWEAPON || hs == HERO_STATE_WEAPONATTACK || !open)
    {
        m_Fingers.Steer(-1, camera);
        return;
    }
    // A stone in hand: towards the enemy, thrown once it is in reach and he faces it.
    if (hs == HERO_STATE_WAITWITHWEAPON || hs == HERO_STATE_RUNWITHWEAPON)
    {
        const int way = CTouchKeys::FacingTo(hero->m_vPos, m_pTarget->m_vPos);
        if (CTouchKeys::GroundDistance(hero->m_vPos, m_pTarget->m_vPos) > kStoneBotThrowFrom)
        {
            HeadFor(hero, m_pTarget->m_vPos, false, camera);
            return;
        }
        m_Fingers.Steer(way, camera);
        if (CTouchKeys::AngleApart(hero->m_nAngleY & 0xFFFF, way) <= kStoneBotAim &&
            m_Fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 1))
            ++m_nThrows;
        return;
    }
    // The route first, then the nearest stone lying free.
    while (m_nReached < m_Route.size() &&
           CTouchKeys::GroundDistance(hero->m_vPos, m_Route[m_nReached]) < kStoneBotReached)
        ++m_nReached;
    if (m_nReached < m_Route.size())
    {
        HeadFor(hero, m_Route[m_nReached], true, camera);
        return;
    }
    const CActorBase* stone = NearestFreeStone(hero);
    if (stone && CTouchKeys::GroundDistance(hero->m_vPos, stone->m_vPos) > kStoneBotOnStone)
        HeadFor(hero, stone->m_vPos, true, camera);
    else
        m_Fingers.Steer(-1, camera);
}

void CStoneThrowBot::HeadFor(const CActor_Hero* hero, const vector3df& to, bool mayJump, const CGameCamera* camera)
{
    const float d = CTouchKeys::GroundDistance(hero->m_vPos, to);
    if (CTouchKeys::GroundDistance(to, m_vHeading) > 1.0f || d < m_fBest - kStoneBotProgress)
    {
        m_vHeading = to;
        m_fBest = d;
        m_nBestAt = m_Fingers.Frame();
    }
    m_Fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, to), camera);
    if (mayJump && m_Fingers.Frame() - m_nBestAt > kStoneBotStallFrames &&
        m_Fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, kStoneBotJumpHold))
    {
        ++m_nJumps;
        m_nBestAt = m_Fingers.Frame();
    }
}

const CActorBase* CStoneThrowBot::NearestFreeStone(const CActor_Hero* hero) const
{
    CActorsManager* actors = m_pGame->GetAIManager()->GetActorsManager();
    const CActorBase* nearest = nullptr;
    float best = 0.0f;
    for (int i = 0; i < actors->m_nActorCount; ++i)
    {
        const CActorBase* a = actors->m_ppActors[i];
        if (!a || !a->IsActivate() || !a->IsWeaponActor())
            continue;
        const float d = CTouchKeys::GroundDistance(a->m_vPos, hero->m_vPos);
        if (!nearest || d < best)
        {
            nearest = a;
            best = d;
        }
    }
    return nearest;
}

std::string CStoneThrowBot::Report() const
{
    return std::to_string(m_nReached) + " of " + std::to_string(m_Route.size()) + " route places reached, " +
           std::to_string(m_nPickups) + " stones taken up, " + std::to_string(m_nThrows) + " thrown, " +
           std::to_string(m_nJumps) + " jumps";
}
