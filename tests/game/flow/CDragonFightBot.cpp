#include "tests/game/flow/CDragonFightBot.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/bosses/CBoss_Dragon.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"

namespace
{
//! The dragon's level type.
constexpr int kDragonType = 198;
//! Nearer a stone than this the hero stands: he is on it.
constexpr float kOnStone = 20.0f;
} // namespace

void CDragonFightBot::Drive()
{
    m_Fingers.Step();
    CAIManager* ai = m_pGame->GetAIManager();
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
    auto* dragon = actors ? dynamic_cast<CBoss_Dragon*>(actors->FindFirstActor(kDragonType)) : nullptr;
    const CGameCamera* camera = ai ? ai->GetGameCamera() : nullptr;
    if (!hero || !dragon || hero->m_bInCinematic)
    {
        m_Fingers.Steer(-1, camera);
        return;
    }
    m_nPhase = dragon->m_nPhase;
    m_nDragonHP = dragon->m_nHP;
    const int hs = hero->m_nState;
    // A stone in hand flies at the dragon by itself: he stands and throws it.
    if (hs == HERO_STATE_WAITWITHWEAPON || hs == HERO_STATE_RUNWITHWEAPON)
    {
        m_Fingers.Steer(-1, camera);
        if (hs == HERO_STATE_WAITWITHWEAPON && m_Fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 1))
            ++m_nThrows;
        return;
    }
    // A stone lying about is walked onto, the nearest first; with none he waits where he is for the ally's.
    const CActorBase* stone = nullptr;
    float nearest = 1e9f;
    for (int i = 0; hs != HERO_STATE_PICKWEAPON && hs != HERO_STATE_WEAPONATTACK && i < actors->m_nActorCount; ++i)
    {
        const CActorBase* a = actors->m_ppActors[i];
        if (!a || a == hero->m_pWeaponActor || !a->IsWeaponActor() || !a->IsActivate() || !a->IsVisiable())
            continue;
        const float d = CTouchKeys::GroundDistance(a->m_vPos, hero->m_vPos);
        if (d < nearest)
        {
            nearest = d;
            stone = a;
        }
    }
    m_Fingers.Steer(stone && nearest > kOnStone ? CTouchKeys::FacingTo(hero->m_vPos, stone->m_vPos) : -1, camera);
}

std::string CDragonFightBot::Report() const
{
    return "the dragon's phase " + std::to_string(m_nPhase) + " with " + std::to_string(m_nDragonHP) +
           " hit points, " + std::to_string(m_nThrows) + " stones thrown";
}
