#include "tests/game/flow/CStageWalkBot.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/CActorBase.h"
#include "game/camera/CGameCamera.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_StrongBoss.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_ActorsGroup.h"
#include "game/props/CActor_Heart.h"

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
//! The roar scares what stands nearer than 500 in front of the hero.
constexpr float kRoarReach = 400.0f;
//! How far the hero's facing may be from the enemy's direction for the roar to be pressed.
constexpr int kRoarFacing = 0x1800;
//! Frames between two roars: one roar's length.
constexpr int kRoarGap = 30;
//! How near the spot under a hovering enemy the hero jumps, and for how many frames the jump is held.
constexpr float kUnderReach = 60.0f;
constexpr int kHeldJumpFrames = 20;
//! How far ahead the ground is looked at, and how deep a drop there is a pit to leap.
constexpr float kPitLook = 250.0f;
constexpr float kPitDepth = 200.0f;
//! A run faster than this a frame at the hero, from nearer than kRushClear, is got out of the way of.
constexpr float kRushSpeed = 12.0f;
constexpr float kRushClear = 900.0f;
//! How far from an enemy the hero waits while it cannot be beaten, and how far off that circle he turns fully in or
//! out.
constexpr float kStandOffDistance = 600.0f;
constexpr float kStandOffRamp = 300.0f;

} // namespace

CStageWalkBot::CStageWalkBot(CGame* game, const SMoves& moves) : m_pGame(game), m_Moves(moves), m_Fingers(game)
{
    m_Fingers.SetPace(moves.DecideFrames, moves.HoldFrames);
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

    if (m_Moves.HuntGroup)
    {
        CActorBase* target = HuntTarget(hero);
        if (!target)
        {
            m_Fingers.Steer(-1, camera);
            return;
        }
        // Getting no nearer for a while (a step, a gap) is answered with a jump; a fight is no stall.
        const float d = CTouchKeys::GroundDistance(target->m_vPos, hero->m_vPos);
        if (target != m_pHunted || d < m_fHuntBest - kProgressStep)
        {
            m_pHunted = target;
            m_fHuntBest = d;
            m_nHuntBestAt = m_Fingers.Frame();
        }
        // The key is walked to, not fought: a step short of it is jumped.
        const bool enemy = dynamic_cast<const CActor_Enemy*>(target) != nullptr;
        if (!enemy)
            m_Fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, target->m_vPos), camera);
        if (StepOff(hero, camera) || (enemy && Fight(hero, target, camera)))
            m_nHuntBestAt = m_Fingers.Frame();
        else if (PitAhead(hero, target->m_vPos))
        {
            if (m_Fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, kHeldJumpFrames))
                ++m_nJumps;
        }
        else if (m_Fingers.Frame() - m_nHuntBestAt > m_Moves.StallFrames &&
                 m_Fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, m_Moves.JumpHold))
        {
            // A press the fingers could not make yet is tried again in the next frame.
            ++m_nJumps;
            m_nHuntBestAt = m_Fingers.Frame();
        }
        return;
    }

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
    else if (m_Fingers.Frame() - m_nBestAt > m_Moves.StallFrames &&
             m_Fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, m_Moves.JumpHold))
    {
        ++m_nJumps;
        m_nBestAt = m_Fingers.Frame();
    }
}

CActorBase* CStageWalkBot::HuntTarget(CActorBase* hero)
{
    CActorsManager* actors = m_pGame->GetAIManager()->GetActorsManager();
    CGameObjectManager* objects = m_pGame->GetAIManager()->GetGameObjectManager();
    if (!m_bWaitingRead)
    {
        m_bWaitingRead = true;
        // Out of play at the start and one that can be finished; its hit points are no test, since a boss may
        // take its own only when woken.
        for (int i = 0; CActorBase* a = actors->FindActor(i); ++i)
            if (dynamic_cast<const CActor_Enemy*>(a) && !a->IsActivate() && !CActor_Enemy::NeverFinishes(a->m_nType))
                m_Waiting.push_back(a);
    }
    CActorBase* nearest = nullptr;
    float nearestDistance = 0.0f;
    auto consider = [&](CActorBase* a)
    {
        const CActor_Enemy* enemy = dynamic_cast<const CActor_Enemy*>(a);
        // One on its way out is left to go. One beaten by a held jump under it falls a while in play after the
        // knock, no longer to be hit: the game's word that it is done.
        if (!a || !a->IsActivate() || (enemy && !enemy->IsLiving()) ||
            (enemy && MoveFor(a) == MOVE_HELD_JUMP_UNDER && !a->IsAttackAble(ATTACKTER_TYPE_COMBAT)))
            return;
        const float d = CTouchKeys::GroundDistance(a->m_vPos, hero->m_vPos);
        if (!nearest || d < nearestDistance)
        {
            nearest = a;
            nearestDistance = d;
        }
    };
    // The key first, as a player takes it on his way: its scene holds the controls for seconds.
    for (int i = 0; CActorBase* a = actors->FindActor(i); ++i)
        if (a->m_nType == CActor_Heart::TYPE_KEY)
            consider(a);
    if (nearest)
        return nearest;
    const CGameObjectManager_ActorsGroup* groups = objects ? objects->m_pActorsGroups : nullptr;
    for (int g = 0; groups && g < groups->m_nCount; ++g)
        if (const CGameObject_ActorsGroup* group = groups->m_ppGroups[g])
            for (int m = 0; m < group->m_Record.MemberCount; ++m)
                if (const CGameObject_Actor* member = objects->GetActorObject(group->m_Record.Members[m]))
                    consider(member->m_pActor);
    if (nearest)
        return nearest;
    // A waiting enemy is walked to while out of play (its arena wakes it) and fought once in it.
    for (const CActorBase* waiting : m_Waiting)
        for (int i = 0; CActorBase* a = actors->FindActor(i); ++i)
            if (a == waiting)
            {
                const CActor_Enemy* enemy = dynamic_cast<const CActor_Enemy*>(a);
                if (!a->IsActivate() || !enemy || enemy->IsLiving())
                    return a;
            }
    return nullptr;
}

bool CStageWalkBot::PitAhead(CActor_Hero* hero, const vector3df& to) const
{
    CBackGround* ground = hero->m_pBackGround;
    const float d = CTouchKeys::GroundDistance(hero->m_vPos, to);
    if (!ground || hero->m_nState != HERO_STATE_RUN || d < kPitLook)
        return false;
    const float x = hero->m_vPos.X + (to.X - hero->m_vPos.X) * kPitLook / d;
    const float z = hero->m_vPos.Z + (to.Z - hero->m_vPos.Z) * kPitLook / d;
    float y = 0.0f;
    if (!ground->GetHeightWithActor(x, z, hero->m_vPos.Y + 100.0f, &y, hero, 0, nullptr))
        return true;
    return y < hero->m_vPos.Y - kPitDepth;
}

CStageWalkBot::EMove CStageWalkBot::MoveFor(const CActorBase* enemy) const
{
    for (const SKindMove& k : m_Moves.KindMoves)
        if (k.Type == enemy->m_nType)
            return k.Move;
    return MOVE_STRIKE;
}

bool CStageWalkBot::Fight(CActorBase* hero, CActorBase* enemy, const CGameCamera* camera)
{
    const float d = CTouchKeys::GroundDistance(enemy->m_vPos, hero->m_vPos);
    const int facing = CTouchKeys::FacingTo(hero->m_vPos, enemy->m_vPos);
    m_Fingers.Steer(facing, camera);
    EMove move = MoveFor(enemy);
    if (move == MOVE_HELD_JUMP_UNDER)
    {
        if (d > kUnderReach)
            return false;
        if (m_Fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, kHeldJumpFrames))
            ++m_nJumps;
        return true;
    }
    if ((move == MOVE_STRIKE_BETWEEN_RUSHES || move == MOVE_ROAR_THEN_STRIKE) && Dodge(hero, enemy, camera))
        return true;
    if (move == MOVE_STRIKE_BETWEEN_RUSHES)
    {
        // Its wind-up shows, and so does its rest after a run, when a blow tells. Winding up it aims at him: he
        // keeps moving round it, so the run goes where he was.
        const CActor_Enemy* rusher = dynamic_cast<const CActor_Enemy*>(enemy);
        if ((rusher && CEnemy_StrongBoss::IsRushing(rusher->m_eEnemyState)) ||
            !enemy->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        {
            KeepAt(hero, enemy, kStandOffDistance, camera);
            return true;
        }
        move = MOVE_STRIKE;
    }
    // The dizzy stars show when a blow would tell.
    if (move == MOVE_ROAR_THEN_STRIKE && enemy->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        move = MOVE_STRIKE;
    // It rolls at the hero until it stands up, when the roar key shows: he waits off its way till then.
    const CGamePad* roarPad = m_pGame->GetGamePad();
    if (move == MOVE_ROAR_THEN_STRIKE && !(roarPad && roarPad->m_bButton3Enabled))
    {
        KeepAt(hero, enemy, kStandOffDistance, camera);
        return true;
    }
    if (move != MOVE_STRIKE)
    {
        // The roar key shows only near an enemy it is for.
        const CGamePad* pad = m_pGame->GetGamePad();
        if (d <= kRoarReach && pad && pad->m_bButton3Enabled && m_Fingers.Frame() >= m_nStrikeFreeAt &&
            CTouchKeys::AngleApart(hero->m_nAngleY & 0xFFFF, facing) < kRoarFacing)
        {
            if (m_Fingers.Press(CTouchKeys::ROAR_X, CTouchKeys::ROAR_Y, 1))
                m_nStrikeFreeAt = m_Fingers.Frame() + kRoarGap;
        }
        return d <= kRoarReach;
    }
    // A hovering one is struck when it comes down within the blow's box: the height is the game's to judge.
    if (d > m_Moves.StrikeReach)
        return false;
    if (m_Fingers.Frame() >= m_nStrikeFreeAt && m_Fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 1))
    {
        m_nStrikeFreeAt = m_Fingers.Frame() + kStrikeGap;
        ++m_nStrikes;
    }
    return true;
}

bool CStageWalkBot::Dodge(CActorBase* hero, const CActorBase* enemy, const CGameCamera* camera)
{
    vector3df run = enemy->m_vPos - enemy->m_vPrevPos;
    run.Y = 0.0f;
    vector3df toHero = hero->m_vPos - enemy->m_vPos;
    toHero.Y = 0.0f;
    if (run.getLength() < kRushSpeed || toHero.getLength() > kRushClear || run.dotProduct(toHero) <= 0.0f)
        return false;
    // Across the run, on the side of its line he already stands.
    vector3df across(run.Z, 0.0f, -run.X);
    if (across.dotProduct(toHero) < 0.0f)
        across = -across;
    m_Fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, hero->m_vPos + across), camera);
    return true;
}

void CStageWalkBot::KeepAt(CActorBase* hero, const CActorBase* enemy, float distance, const CGameCamera* camera)
{
    // Round it, never standing where an aim or a mark on the ground was taken.
    m_Fingers.Steer(CTouchKeys::RoundFacing(hero->m_vPos, enemy->m_vPos, distance, kStandOffRamp), camera);
}

bool CStageWalkBot::StepOff(CActor_Hero* hero, const CGameCamera* camera)
{
    const CActorBase* under = hero->m_pStandActor;
    if (!under || !dynamic_cast<const CActor_Enemy*>(under) || hero->m_nState == HERO_STATE_JUMP)
        return false;
    // A body that moves carries him along whatever the stick says: he jumps off, away from its middle (any way
    // from right over it).
    const bool centred = CTouchKeys::GroundDistance(under->m_vPos, hero->m_vPos) < 1.0f;
    m_Fingers.Steer(centred ? 0 : CTouchKeys::FacingTo(under->m_vPos, hero->m_vPos), camera);
    if (m_Fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, m_Moves.JumpHold))
        ++m_nJumps;
    return true;
}

std::string CStageWalkBot::Report() const
{
    return std::to_string(static_cast<int>(m_fProgress)) + " of the route's " +
           std::to_string(static_cast<int>(m_fRouteLength)) + ", " + std::to_string(m_nJumps) + " jumps, " +
           std::to_string(m_nStrikes) + " strikes";
}
