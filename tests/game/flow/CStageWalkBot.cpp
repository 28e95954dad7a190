#include "tests/game/flow/CStageWalkBot.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/actors/CActorBase.h"
#include "game/camera/CGameCamera.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/input/CMouseEventManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
// The fingers: the touch queue tells them apart by these addresses.
int s_nStickFinger = 0;
int s_nButtonFinger = 0;
//! Frames between two strikes: the attack's swing and its combo window.
constexpr int kStrikeGap = 6;
//! How far above or below the hero an enemy may be and still be struck.
constexpr float kStrikeHeight = 250.0f;
//! Blows at one enemy before the hero walks on past it.
constexpr int kStrikesBeforeWalkingOn = 30;
//! Progress along the route that counts as getting on.
constexpr float kProgressStep = 30.0f;

float GroundDistance(const vector3df& a, const vector3df& b)
{
    return std::hypot(a.X - b.X, a.Z - b.Z);
}

} // namespace

CStageWalkBot::CStageWalkBot(CGame* game, const SMoves& moves) : m_pGame(game), m_Moves(moves)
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
        const float leg = GroundDistance(a, b);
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
        const float leg = GroundDistance(a, b);
        float t = 0.0f;
        if (leg > 0.0f)
            t = ((at.X - a.X) * (b.X - a.X) + (at.Z - a.Z) * (b.Z - a.Z)) / (leg * leg);
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        const float d = GroundDistance(at, a + (b - a) * t);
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
    ++m_nFrame;
    StepButton();
    CAIManager* ai = m_pGame->GetAIManager();
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
    CGameCamera* camera = ai ? ai->GetGameCamera() : nullptr;
    if (!hero || !camera || !camera->m_Routes[0].pFirst)
    {
        Steer(-1, nullptr);
        return;
    }
    m_fRouteLength = 0.0f;
    for (const _CameraWayPointNode* n = camera->m_Routes[0].pFirst; n && n->pNext; n = n->pNext)
        m_fRouteLength += GroundDistance(n->vPos, n->pNext->vPos);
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
        const float d = GroundDistance(a->m_vPos, hero->m_vPos);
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
        Steer(CTouchKeys::FacingTo(hero->m_vPos, enemy->m_vPos), camera);
        if (nearest <= m_Moves.StrikeReach && m_nFrame >= m_nStrikeFreeAt)
        {
            Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 1);
            m_nStrikeFreeAt = m_nFrame + kStrikeGap;
            ++m_nStrikes;
            ++m_nTargetStrikes;
        }
        // A fight is no stall.
        m_nBestAt = m_nFrame;
        return;
    }

    Steer(CTouchKeys::FacingTo(hero->m_vPos, RoutePoint(m_fProgress + m_Moves.LookAhead, camera)), camera);
    if (m_fProgress > m_fBestProgress + kProgressStep)
    {
        m_fBestProgress = m_fProgress;
        m_nBestAt = m_nFrame;
    }
    else if (m_nFrame - m_nBestAt > m_Moves.StallFrames)
    {
        Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, m_Moves.JumpHold);
        ++m_nJumps;
        m_nBestAt = m_nFrame;
    }
}

void CStageWalkBot::Steer(int facing, const CGameCamera* camera)
{
    CMouseEventManager* events = m_pGame->GetMouseEventManager();
    if (facing < 0)
    {
        if (m_nStickStep > 0)
            events->PadUntouchEvent(m_nStickX, m_nStickY, &s_nStickFinger);
        m_nStickStep = 0;
        return;
    }
    // The game lets go of the stick by itself at times (a key taken, a hint shown): the finger comes down anew.
    const CGamePad* pad = m_pGame->GetGamePad();
    if (m_nStickStep > 0 && pad && pad->m_pPadD && pad->m_pPadD->pTouch != &s_nStickFinger)
    {
        events->PadUntouchEvent(m_nStickX, m_nStickY, &s_nStickFinger);
        m_nStickStep = 0;
        return;
    }
    // One event of the stick's finger a frame, as a finger's moves reach the game.
    if (m_nStickStep == 0)
    {
        m_nStickX = CTouchKeys::STICK_X;
        m_nStickY = CTouchKeys::STICK_Y;
        events->PadTouchEvent(m_nStickX, m_nStickY, &s_nStickFinger);
        m_nStickStep = 1;
        return;
    }
    if (m_nStickStep == 1)
    {
        m_nStickX = CTouchKeys::STICK_X + 1;
        events->PadMoveEvent(m_nStickX, m_nStickY, &s_nStickFinger);
        m_nStickStep = 2;
        return;
    }
    int dx = 0, dy = 0;
    CTouchKeys::StickOffset(camera, facing, dx, dy);
    if (CTouchKeys::STICK_X + dx == m_nStickX && CTouchKeys::STICK_Y + dy == m_nStickY)
        return;
    m_nStickX = CTouchKeys::STICK_X + dx;
    m_nStickY = CTouchKeys::STICK_Y + dy;
    events->PadMoveEvent(m_nStickX, m_nStickY, &s_nStickFinger);
}

void CStageWalkBot::Press(int x, int y, int frames)
{
    // A finger lifted in this frame comes down again in the next.
    if (m_bButtonDown || m_nFrame < m_nButtonFreeAt)
        return;
    m_nButtonX = x;
    m_nButtonY = y;
    m_nButtonFrames = frames;
    m_bButtonDown = true;
    m_pGame->GetMouseEventManager()->PadTouchEvent(x, y, &s_nButtonFinger);
}

void CStageWalkBot::StepButton()
{
    if (!m_bButtonDown || --m_nButtonFrames > 0)
        return;
    m_pGame->GetMouseEventManager()->PadUntouchEvent(m_nButtonX, m_nButtonY, &s_nButtonFinger);
    m_bButtonDown = false;
    m_nButtonFreeAt = m_nFrame + 1;
}
