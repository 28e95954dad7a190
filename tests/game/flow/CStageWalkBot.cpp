#include "tests/game/flow/CStageWalkBot.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/actors/CActorBase.h"
#include "game/camera/CGameCamera.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
//! Frames between two strikes: the attack's swing and its combo window.
constexpr int kStrikeGap = 6;
//! How far above or below the hero an enemy may be and still be struck.
constexpr float kStrikeHeight = 250.0f;
//! Blows at one enemy before the hero walks on past it.
constexpr int kStrikesBeforeWalkingOn = 30;
//! Progress along the route that counts as getting on.
constexpr float kProgressStep = 30.0f;

} // namespace

CStageWalkBot::CStageWalkBot(CGame* game, const SMoves& moves) : m_pGame(game), m_Moves(moves), m_Fingers(game)
{
}

vector3df CStageWalkBot::RoutePoint(float along, CGameCamera* camera) const
{
    const _CameraWayPointNode* node = camera->m_Routes[0].pFirst;
    if (!node)
        return vector3df();
    float at = 0.0f;
    for (; node->pNext; node = node->pNext)
    {
        const vector3df a = node->vPos, b = node->pNext->vPos;
        const float leg = CTouchKeys::GroundDistance(a, b);
        if (at + leg >= along || !node->pNext->pNext)
        {
            // Past the route's end the point runs on along the last leg, through the end band.
            const float t = leg > 0.0f ? (along - at) / leg : 0.0f;
            return a + (b - a) * t;
        }
        at += leg;
    }
    return node->vPos;
}

float CStageWalkBot::RouteProgress(const vector3df& at, CGameCamera* camera) const
{
    float best = -1.0f, bestDistance = 0.0f, along = 0.0f;
    for (const _CameraWayPointNode* node = camera->m_Routes[0].pFirst; node && node->pNext; node = node->pNext)
    {
        const vector3df a = node->vPos, b = node->pNext->vPos;
        const float leg = CTouchKeys::GroundDistance(a, b);
        float t = 0.0f;
        if (leg > 0.0f)
            t = ((at.X - a.X) * (b.X - a.X) + (at.Z - a.Z) * (b.Z - a.Z)) / (leg * leg);
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        const float d = CTouchKeys::GroundDistance(at, a + (b - a) * t);
        if (best < 0.0f || d < bestDistance)
        {
            best = along + leg * t;
            bestDistance = d;
        }
        along += leg;
    }
    return best < 0.0f ? 0.0f : best;
}

void CStageWalkBot::Drive()
{
    m_Fingers.Step();
    CAIManager* ai = m_pGame->GetAIManager();
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
    CGameCamera* camera = ai ? ai->GetGameCamera() : nullptr;
    if (!hero || !camera || !camera->m_Routes[0].pFirst)
    {
        m_Fingers.Steer(-1, nullptr);
        return;
    }
    m_fRouteLength = 0.0f;
    for (const _CameraWayPointNode* n = camera->m_Routes[0].pFirst; n && n->pNext; n = n->pNext)
        m_fRouteLength += CTouchKeys::GroundDistance(n->vPos, n->pNext->vPos);
    m_fProgress = RouteProgress(hero->m_vPos, camera);

    // The nearest enemy within reach is struck first; a hunt goes for the nearest anywhere.
    CActorBase* enemy = nullptr;
    float nearest = m_Moves.Hunt ? 1e9f : m_Moves.StrikeReach;
    for (int i = 0; m_Moves.StrikeReach > 0.0f; ++i)
    {
        CActorBase* a = actors->FindActor(i);
        if (!a)
            break;
        const CActor_Enemy* living = dynamic_cast<const CActor_Enemy*>(a);
        if (!living || !living->IsActivate() || !living->IsLiving() || a == m_pIgnored ||
            std::fabs(a->m_vPos.Y - hero->m_vPos.Y) > kStrikeHeight)
            continue;
        const float d = CTouchKeys::GroundDistance(a->m_vPos, hero->m_vPos);
        if (d < nearest)
        {
            nearest = d;
            enemy = a;
        }
    }
    // One that outlasts many blows (the wheel no blow hurts) is walked past.
    if (enemy != m_pTarget)
    {
        m_pTarget = enemy;
        m_nTargetStrikes = 0;
    }
    if (enemy && m_nTargetStrikes > kStrikesBeforeWalkingOn)
    {
        m_pIgnored = enemy;
        enemy = nullptr;
    }
    if (enemy)
    {
        m_Fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, enemy->m_vPos), camera);
        if (nearest <= m_Moves.StrikeReach && m_Fingers.Frame() >= m_nStrikeFreeAt)
        {
            m_Fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 1);
            m_nStrikeFreeAt = m_Fingers.Frame() + kStrikeGap;
            ++m_nStrikes;
            ++m_nTargetStrikes;
        }
        // A fight is no stall.
        m_nBestAt = m_Fingers.Frame();
        return;
    }

    m_Fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, RoutePoint(m_fProgress + m_Moves.LookAhead, camera)), camera);
    if (m_fProgress > m_fBestProgress + kProgressStep)
    {
        m_fBestProgress = m_fProgress;
        m_nBestAt = m_Fingers.Frame();
    }
    else if (m_Fingers.Frame() - m_nBestAt > m_Moves.StallFrames)
    {
        m_Fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, m_Moves.JumpHold);
        ++m_nJumps;
        m_nBestAt = m_Fingers.Frame();
    }
}

std::string CStageWalkBot::Report() const
{
    return std::to_string(static_cast<int>(m_fProgress)) + " of the route's " +
           std::to_string(static_cast<int>(m_fRouteLength)) + ", " + std::to_string(m_nJumps) + " jumps, " +
           std::to_string(m_nStrikes) + " strikes";
}
