#include "tests/game/flow/CDragonFightBot.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/bosses/CBoss_Dragon.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/scene/ISceneNode.h"

#include <algorithm>

using irr::core::vector3df;

namespace
{
//! The dragon's level type, and its first phase on the ground arena and the last, when it shows the part a blow
//! must mark.
constexpr int kDragonType = 198;
constexpr int kGroundPhase = 2;
constexpr int kLastPhase = 3;
//! Nearer a stone than this the hero stands: he is on it.
constexpr float kOnStone = 20.0f;
//! A swipe's blow sweeps the band from about 700 to 1900 in front of the dragon in its 18th to 23rd frames: from its
//! 10th to its 24th he stays nearer its middle than kUnderSwipe, inside the band.
constexpr int kSwipeDuckFrom = 10;
constexpr int kSwipeDuckTo = 24;
constexpr float kUnderSwipe = 620.0f;
//! Nearer than this its stomp comes down on him.
constexpr float kStompClear = 550.0f;
//! How near the nearest point of its body, and how near the part to mark, a punch is thrown from.
constexpr float kBodyReach = 200.0f;
constexpr float kPartReach = 150.0f;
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
    // A stone in hand (one he has walked onto) flies at the dragon by itself: he stands and throws it.
    if (hs == HERO_STATE_WAITWITHWEAPON || hs == HERO_STATE_RUNWITHWEAPON)
    {
        m_Fingers.Steer(-1, camera);
        if (hs == HERO_STATE_WAITWITHWEAPON && m_Fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 1))
            ++m_nThrows;
        return;
    }
    if (dragon->m_nPhase < kGroundPhase)
        DriveInTheAir(hero, camera);
    else
        DriveOnTheGround(hero, dragon, camera);
}

void CDragonFightBot::DriveInTheAir(CActor_Hero* hero, const CGameCamera* camera)
{
    // A stone lying about is walked onto, the nearest first; with none he waits where he is for the ally's.
    CActorsManager* actors = m_pGame->GetAIManager()->GetActorsManager();
    const CActorBase* stone = nullptr;
    float nearest = 1e9f;
    const int hs = hero->m_nState;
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

void CDragonFightBot::DriveOnTheGround(CActor_Hero* hero, CBoss_Dragon* dragon, const CGameCamera* camera)
{
    // Its wind-ups show what comes: he runs from under a stomp or a dive, and ducks in by its body while a swipe
    // sweeps the ground in front of it.
    const int state = dragon->GetState();
    const int frames = dragon->GetFramesInState();
    const float fromMiddle = CTouchKeys::GroundDistance(dragon->m_vPos, hero->m_vPos);
    if ((state == CBoss_Dragon::GroundHipAttack && fromMiddle < kStompClear) || state == CBoss_Dragon::GroundAirDive)
    {
        m_Fingers.Steer(CTouchKeys::FacingTo(dragon->m_vPos, hero->m_vPos), camera);
        return;
    }
    if (state == CBoss_Dragon::GroundAttack && frames >= kSwipeDuckFrom && frames <= kSwipeDuckTo)
    {
        m_Fingers.Steer(fromMiddle > kUnderSwipe ? CTouchKeys::FacingTo(hero->m_vPos, dragon->m_vPos) : -1, camera);
        return;
    }
    // Its body (the nearest point of its collision box), or in its last phase the part it shows.
    vector3df target = dragon->m_vPos;
    float reach = kBodyReach;
    if (const CM3DXPhysicsGeom* body = dragon->m_pPhysicsGeom)
    {
        target.X = std::clamp(hero->m_vPos.X, body->m_Box.MinEdge.X, body->m_Box.MaxEdge.X);
        target.Z = std::clamp(hero->m_vPos.Z, body->m_Box.MinEdge.Z, body->m_Box.MaxEdge.Z);
    }
    if (dragon->m_nPhase == kLastPhase && dragon->m_nDesignatedPart >= 0)
        if (const irr::scene::ISceneNode* part = dragon->PartBone(dragon->m_nDesignatedPart))
        {
            target = part->getAbsolutePosition();
            reach = kPartReach;
        }
    if (CTouchKeys::GroundDistance(target, hero->m_vPos) > reach)
    {
        m_Fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, target), camera);
        return;
    }
    m_Fingers.Steer(-1, camera);
    if (m_Fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 1))
        ++m_nPunches;
}

std::string CDragonFightBot::Report() const
{
    return "the dragon's phase " + std::to_string(m_nPhase) + " with " + std::to_string(m_nDragonHP) +
           " hit points, " + std::to_string(m_nThrows) + " stones thrown, " + std::to_string(m_nPunches) + " punches";
}
