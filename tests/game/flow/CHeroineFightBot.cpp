#include "tests/game/flow/CHeroineFightBot.h"

#include "tools/fightbot/CTouchKeys.h"

#include "game/bosses/CBossSkeleton.h"
#include "game/bosses/CBoss_Corla.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"

#include "engine/scene/ITimelineController.h"

#include <algorithm>
#include <cmath>
#include <string>

using irr::core::vector3df;
using Corla = CBoss_Corla;

namespace
{
//! Her level type.
constexpr int kHeroineType = 212;
//! Close enough for his blows to reach her body.
constexpr float kBlowReach = 260.0f;
//! Frames between two strikes: the swing and the combination's window.
constexpr int kBlowGap = 6;
//! Where he waits while her guard is up: near enough to reach her window soon, far enough to see her come.
constexpr float kWaitDistance = 700.0f;
constexpr float kWaitSlack = 150.0f;
//! Her dash closes this much in a frame or two: he leaves the ground when she is nearer.
constexpr float kDashJumpDistance = 700.0f;
//! While she sends her clones and raises her rings from home, he runs round her this far off: each clone flies
//! for where he stood when it left, and he is well past by then.
constexpr float kCircleRadius = 900.0f;
constexpr float kCircleRamp = 300.0f;
//! How long before a ring leaves he presses jump (ms): his feet leave the ground some frames after the press.
constexpr int kRingLeadMin = 180;
constexpr int kRingLeadMax = 230;
//! Where he stands while she charges her rings.
constexpr float kRingStand = 250.0f;
//! Frames the jump button is held: the highest jump.
constexpr int kHighJumpHold = 8;

} // namespace

CHeroineFightBot::CHeroineFightBot(CGame* game) : m_pGame(game), m_Fingers(game)
{
}

bool CHeroineFightBot::Open(const CBoss_Corla* boss)
{
    const int state = boss->GetState();
    if (state == Corla::STATE_DEFEATED || state == Corla::STATE_GONE)
        return false;
    if (boss->m_nRound > 3)
        return true;
    // Once the opening's blows have told, she is let up: blows without end keep her flinching and the round never
    // closes, which a player sees as her getting no weaker.
    if (boss->m_nWindowDamage >= CBoss_Corla::WINDOW_DAMAGE)
        return false;
    return state == Corla::STATE_WINDOW || (state == Corla::STATE_HURT && boss->m_fHurtTime >= 200.0f);
}

bool CHeroineFightBot::MustJump(const CBoss_Corla* boss, const CActor_Hero* hero) const
{
    const float d = CTouchKeys::GroundDistance(boss->m_vPos, hero->m_vPos);
    const int state = boss->GetState();
    if (state == Corla::STATE_DASH && boss->m_nDashPhase == 2 && d < kDashJumpDistance)
        return true;
    if ((state == Corla::STATE_JUMP || (state == Corla::STATE_EMIT && boss->m_nEmitPhase == 1)) &&
        boss->m_nSubPhase == 2 && boss->m_pTimeline && boss->m_pTimeline->CurrentTime > Corla::TAKE_OFF_MOMENT &&
        d < kDashJumpDistance)
        return true;
    // Her rings leave her (the first as her arms come down, the others a second and two after it) and sweep past
    // him near her in a frame or two: he takes off just before each leaves.
    if (state == Corla::STATE_WAVES && boss->m_nWaveCount < 3)
    {
        int due = 0;
        if (boss->m_nWaveCount == 0)
            due = boss->m_pTimeline ? Corla::RING_MOMENT - boss->m_pTimeline->CurrentTime : 0;
        else
            due = static_cast<int>(boss->m_nWaveTimer + 1000u * boss->m_nWaveCount - CBossSkeleton::RealTimeMs());
        return due >= kRingLeadMin && due <= kRingLeadMax;
    }
    return false;
}

void CHeroineFightBot::Jump()
{
    if (m_Fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, kHighJumpHold))
        ++m_nJumps;
}

void CHeroineFightBot::Drive()
{
    m_Fingers.Step();
    CAIManager* ai = m_pGame->GetAIManager();
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
    auto* boss = actors ? dynamic_cast<CBoss_Corla*>(actors->FindFirstActor(kHeroineType)) : nullptr;
    const CGameCamera* camera = ai ? ai->GetGameCamera() : nullptr;
    if (!hero || !boss || !boss->IsActivate())
    {
        m_Fingers.Steer(-1, nullptr);
        return;
    }
    if (!m_bCentreKnown)
    {
        // The arena's middle: between her home and where he came in.
        m_vCentre = (boss->HomePosition() + hero->m_vPos) * 0.5f;
        m_bCentreKnown = true;
    }
    const int state = boss->GetState();
    m_nState = state;
    m_nRound = boss->m_nRound;
    if (m_nLowestHP < 0 || hero->m_nHP < m_nLowestHP)
        m_nLowestHP = hero->m_nHP;
    const float d = CTouchKeys::GroundDistance(boss->m_vPos, hero->m_vPos);
    const int toHer = CTouchKeys::FacingTo(hero->m_vPos, boss->m_vPos);

    if (Open(boss))
    {
        m_Fingers.Steer(toHer, camera);
        if (d <= kBlowReach && m_Fingers.Frame() >= m_nStrikeFreeAt &&
            m_Fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 1))
        {
            m_nStrikeFreeAt = m_Fingers.Frame() + kBlowGap;
            ++m_nStrikes;
        }
        return;
    }
    if (state == Corla::STATE_DEFEATED || state == Corla::STATE_GONE)
    {
        m_Fingers.Steer(-1, nullptr);
        return;
    }
    // Her guard is up: he leaves the ground when her blows come.
    if (MustJump(boss, hero))
        Jump();
    if (state == Corla::STATE_CHARGE || state == Corla::STATE_WAVES)
    {
        // Near her, where her rings' band sweeps past quickest.
        if (d > kRingStand)
            m_Fingers.Steer(toHer, camera);
        else
            m_Fingers.Steer(-1, camera);
        return;
    }
    if (state == Corla::STATE_EMIT)
    {
        // Round her, so that her clones miss where he was.
        m_Fingers.Steer(CTouchKeys::RoundFacing(hero->m_vPos, boss->m_vPos, kCircleRadius, kCircleRamp), camera);
        return;
    }
    // Otherwise he waits a little way from her on the arena's middle side: her rushes carry her past him toward
    // its rim, not him into it.
    vector3df away = m_vCentre - boss->m_vPos;
    away.Y = 0.0f;
    if (away.getLength() < 1.0f)
        away = hero->m_vPos - boss->m_vPos;
    away.Y = 0.0f;
    away.normalize();
    const vector3df wait = boss->m_vPos + away * kWaitDistance;
    if (CTouchKeys::GroundDistance(wait, hero->m_vPos) > kWaitSlack)
        m_Fingers.Steer(CTouchKeys::FacingTo(hero->m_vPos, wait), camera);
    else
        m_Fingers.Steer((toHer + 0x4000) & 0xFFFF, camera);
}

std::string CHeroineFightBot::Report() const
{
    return "her state " + std::to_string(m_nState) + " in round " + std::to_string(m_nRound) + ", " +
           std::to_string(m_nStrikes) + " strikes, " + std::to_string(m_nJumps) +
           " jumps, the hero's hit points down to " + std::to_string(m_nLowestHP);
}
