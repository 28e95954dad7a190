// Three short special states of the hero: sliding down slippery ground, the roar that scares enemies and wakes the
// props that listen for it, and paddling a raft along from its side.
#include "game/hero/CActor_Hero.h"

#include "game/common/CVectorHelper.h"
#include "game/input/CGamePad.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/props/CActor_PlatformRaft.h"
#include "game/sfx/CSfxRoarEffect2.h"

#include <cmath>
#include <cstdlib>

using irr::core::vector3df;

namespace
{
//! Slide clips: on ground kind 1 (ice), on the other slippery kind.
constexpr int kSlideIceClip = 9;
constexpr int kSlideWetClip = 91;
constexpr int kSlideIceLoop = 273;
constexpr int kSlideWetLoop = 274;
//! The slide's speed approaches its limit by this much a frame (no time factor).
constexpr float kSlideAccel = 4.0f;
constexpr int kSlideTurn = 8000;
//! Below this the ground's normal counts as upright: no slope to slide down.
constexpr float kSlopeNormalY = 0.9999f;
//! The stick steers at most an eighth of a turn off the slope; the pad's side keys speed the slide up.
constexpr int kStickSteer = 0x2000;
constexpr float kPadSideBoost = 1.414f;

constexpr int kRoarClip = 20;
constexpr int kRoarSound = 280;
//! A roar can be cut short by moving or jumping after this long.
constexpr int kRoarCancelMs = 600;
constexpr float kRoarFaceRange = 2000.0f;
constexpr int kTrollType = 186;
constexpr int kPrisonSwitchType = 114;

//! Thrash clips by sub-state 1 to 4: paddling from the left, from the right.
constexpr int kThrashClip[5][2] = {{0, 0}, {116, 117}, {114, 115}, {118, 119}, {120, 121}};

bool IsSlippery(int kind)
{
    return kind == 1 || kind == 4;
}
} // namespace

// --- slide -----------------------------------------------------------------------------------------------------------

void CActor_Hero::EnterSlide()
{
    // Downhill; on level ground there is no downhill, and the hero slides on the way he was going.
    const vector3df& n = m_vGroundNormal;
    if (n.X != 0.0f || n.Z != 0.0f)
        m_nFacing = m_nCameraYaw = m_nTargetFacing = CVectorHelper::DegreeFromCoordinate(n.X, n.Z);
    SetCurrentAnimation(m_nGroundKind == 1 ? kSlideIceClip : kSlideWetClip, true);
}

void CActor_Hero::ProcessState_Slide()
{
    const float f = GetTimeFactor();
    // 1. the clip and the loop of the ground slid on
    const bool ice = m_nGroundKind == 1;
    const int clip = ice ? kSlideIceClip : kSlideWetClip;
    const int loop = ice ? kSlideIceLoop : kSlideWetLoop;
    if (m_nCurAnim != clip)
        SetCurrentAnimation(clip, true);
    if (!IsSoundPlaying(loop))
    {
        StopSound(ice ? kSlideWetLoop : kSlideIceLoop);
        PlaySound(loop, true);
    }
    // 2.
    bool jumped = false;
    if (m_nKeyPressed & KEY_JUMP)
    {
        SetState(HERO_STATE_JUMP, 0, 0);
        ProcessState_Jump();
        jumped = true;
    }
    if (!jumped)
    {
        // 3.
        float limit = m_fSlideSpeed * f;
        // 4. down the slope, steered off it by the stick or pulled by the pad
        const vector3df& n = m_vGroundNormal;
        if (n.Y < kSlopeNormalY)
        {
            m_nCameraYaw = m_nTargetFacing = CVectorHelper::DegreeFromCoordinate(n.X, n.Z);
            int d = CVectorHelper::DegreeDiff(m_nCameraYaw, GetCameraViewDir());
            d = d > 1000 ? 1000 : d < -1000 ? -1000 : d;
            m_nCameraYaw = (m_nCameraYaw + d) & 0xFFFF;
            CGamePad* gamePad = GetGamePad();
            const double stick = gamePad ? gamePad->GetCurrentAngle() : -1.0;
            if (stick != -1.0)
            {
                int a = (0x10000 - static_cast<int>(stick * 65535.0 / 6.2831855)) & 0xFFFF;
                // Up and down the slope steer 0, the sides a quarter turn.
                if (a > 0x8000)
                    a -= 0x10000;
                if (a >= 0x4000)
                    a = 0x8000 - a;
                else if (a <= -0x4000)
                    a = -0x8000 - a;
                a = a > kStickSteer ? kStickSteer : a < -kStickSteer ? -kStickSteer : a;
                m_nTargetFacing = (m_nTargetFacing + a) & 0xFFFF;
                // Across the slope the hero may go faster, so that his speed down it stays the same.
                limit /= std::fabs(std::cos(static_cast<float>(a) * 6.2831855f / 65536.0f));
            }
            else
            {
                const int angle = HeldDirectionAngle();
                if (angle >= 0)
                {
                    const int wanted = (GetCameraControlDir() + angle) & 0xFFFF;
                    const int away = CVectorHelper::DegreeDiff(m_nTargetFacing, wanted);
                    if (std::abs(away) > 0x1000 && std::abs(away) <= 0x6FFF)
                        m_nTargetFacing = (m_nTargetFacing + (away > 0 ? 0x2000 : -0x2000)) & 0xFFFF;
                }
                if (m_nKeyHeld & (KEY_LEFT | KEY_RIGHT))
                    limit *= kPadSideBoost;
            }
        }
        // 5.
        if (m_fSpeed < limit)
            m_fSpeed = m_fSpeed + kSlideAccel > limit ? limit : m_fSpeed + kSlideAccel;
        else if (m_fSpeed > limit)
            m_fSpeed = m_fSpeed - kSlideAccel < limit ? limit : m_fSpeed - kSlideAccel;
        TurnTowardsTarget(kSlideTurn);
    }
    // 6. off the slippery ground (a jump out of the slide goes through this too)
    if (!IsSlippery(m_nGroundKind))
    {
        StopSound(kSlideIceLoop);
        StopSound(kSlideWetLoop);
        SetState(m_nGroundKind == 2 ? HERO_STATE_HURTFEET : HERO_STATE_STOP, 0, 0);
    }
}

// --- roar ------------------------------------------------------------------------------------------------------------

void CActor_Hero::EnterRoar()
{
    m_fSpeed = 0.0f;
    SetCurrentAnimation(kRoarClip, false);
    PlaySound(kRoarSound);
    // Only the roar button enters Roar: its mouth burst and shake come six frames on.
    m_nRoarFrames = 0;
    int angle = 0;
    if (CheckForceFaceForRoar(&angle))
        m_nAngleY = m_nCameraYaw = m_nFacing = m_nTargetFacing = angle;
}

bool CActor_Hero::CheckForceFaceForRoar(int* angle)
{
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    if (!actors)
        return false;
    CActorBase* nearest = nullptr;
    for (int i = 0; i < actors->m_nActorCount; ++i)
    {
        CActorBase* actor = actors->m_ppActors[i];
        if (!actor || actor == this || !actor->IsActivate() || !actor->IsVisiable())
            continue;
        const bool listens = actor->m_nType == kTrollType || actor->m_nType == kPrisonSwitchType;
        if (!listens && !(actor->IsEnemy() && actor->IsCanbeScare()))
            continue;
        if (!nearest || actor->m_fHeroDistance < nearest->m_fHeroDistance)
            nearest = actor;
    }
    if (!nearest || !(nearest->m_fHeroDistance < kRoarFaceRange))
        return false;
    if (angle)
        *angle = CVectorHelper::DegreeFromCoordinate(nearest->m_vPos.X - m_vPos.X, nearest->m_vPos.Z - m_vPos.Z);
    return true;
}

void CActor_Hero::ProcessState_Roar()
{
    // 1.
    if (CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr)
        actors->CheckRoarByHero();
    CheckInputDirection();
    // 2. cut short by moving or jumping
    if (m_nAnimTime > kRoarCancelMs && (IsDirectionHeld() || (m_nKeyHeld & KEY_JUMP)))
    {
        if (m_pRoarEffect)
            m_pRoarEffect->Stop();
        SetState(IsDirectionHeld() ? HERO_STATE_RUN : HERO_STATE_JUMP, 0, 0);
        return;
    }
    // 3.
    if (m_bAnimEnd)
    {
        if (m_pRoarEffect)
            m_pRoarEffect->Stop();
        SetState(HERO_STATE_WAIT, 0, 0);
    }
}

// --- raft thrash -----------------------------------------------------------------------------------------------------

CActor_PlatformRaft* CActor_Hero::GetThrashRaft() const
{
    return dynamic_cast<CActor_PlatformRaft*>(m_pStandActor);
}

bool CActor_Hero::CanEnterThrash()
{
    if (GetThrashRaft())
        return true;
    m_bThrash = 0;
    return false;
}

void CActor_Hero::EnterThrash(int a, int b)
{
    CActor_PlatformRaft* raft = GetThrashRaft();
    if (!raft)
        return;
    if (a == 0)
    {
        // Beside the raft's front third, on the side asked for, turned outwards by an eighth of a turn.
        const vector3df size = CActor_PlatformRaft::GetSize();
        const vector3df& ahead = raft->m_vFloatAxis;
        const vector3df& side = raft->m_vSide;
        const float sign = b <= 0 ? 1.0f : -1.0f;
        m_vHoldPoint = raft->m_vPos + side * (sign * size.X) + ahead * (size.Z / 3.0f);
        m_vHoldDir = (ahead + side * sign) * 0.70710677f;
        m_bThrash = 0;
    }
    else if (a >= 1 && a <= 4)
        SetCurrentAnimation(kThrashClip[a][m_bThrashLeft ? 0 : 1], false);
    m_nSubState = a;
    raft->m_bThrashing = 1;
}

void CActor_Hero::ProcessState_Thrash()
{
    CActor_PlatformRaft* raft = GetThrashRaft();
    if (!raft)
    {
        // The raft has gone from under him: the paddling ends as its own end does.
        SetState(HERO_STATE_WAIT, 0, 0);
        m_fSpeed = 0.0f;
        return;
    }
    switch (m_nSubState)
    {
    case 0:
        if (WalkToHoldPoint())
            SetState(HERO_STATE_THRASH, 1, 0);
        break;
    case 1:
    case 3:
        if (m_nKeyHeld & KEY_ATTACK)
            SetState(HERO_STATE_THRASH, 2, 0);
        else if (IsDirectionHeld())
            SetState(HERO_STATE_THRASH, 4, 0);
        break;
    case 2:
        raft->PlatformBeThrash(m_bThrashLeft != 0, 0.0f);
        if (m_bAnimEnd)
            SetState(HERO_STATE_THRASH, 3, 0);
        break;
    case 4:
        if (m_bAnimEnd)
        {
            SetState(HERO_STATE_WAIT, 0, 0);
            raft->m_bThrashing = 0;
        }
        break;
    default:
        break;
    }
    m_fSpeed = 0.0f;
}
