// Climbing walls: the entry from the movement step, clinging, climbing up, down and sideways within the wall's span,
// jumping off, climbing down to the ground and pulling over the top edge.
#include "game/hero/CActor_Hero.h"

#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/input/CGamePad.h"
#include "game/props/CActor_ClimbWall.h"

using irr::core::vector3df;

namespace
{
//! How far below the wall's top the hands stop and the pull over the edge starts.
constexpr float HANDS_BELOW_TOP = 550.0f;
} // namespace

bool CActor_Hero::IsInClimbSpan(const vector3df& p) const
{
    const auto* wall = dynamic_cast<const CActor_ClimbWall*>(m_pClimbWall);
    if (!wall)
        return false;
    const vector3df& a = wall->m_vLeftEnd;
    const vector3df& b = wall->m_vRightEnd;
    const float span = (b - a).getLengthSQ();
    // P's height counts as A's in both distances: only the ground plane decides, but B's height still weighs in.
    const vector3df q(p.X, a.Y, p.Z);
    return (q - a).getLengthSQ() <= span && (q - b).getLengthSQ() <= span;
}

bool CActor_Hero::CheckClimbWall(CActorBase* touched)
{
    auto* wall = dynamic_cast<CActor_ClimbWall*>(touched);
    if (!wall || wall->m_nType != 106 || m_nState == HERO_STATE_CLIMBWALL)
        return false;
    if (m_nState == HERO_STATE_JUMP && m_nStateFrames <= (GetFrameMode() == 1 ? 10 : 5))
        return false;
    if (m_vFootPos.Y >= wall->m_vPos.Y + wall->m_fHeight - HANDS_BELOW_TOP)
        return false;
    CActorBase* before = m_pClimbWall;
    m_pClimbWall = wall;
    if (!IsInClimbSpan(m_vPos))
    {
        m_pClimbWall = before;
        return false;
    }
    SetState(HERO_STATE_CLIMBWALL, 0, 0);
    return true;
}

void CActor_Hero::EnterClimbWall()
{
    if (m_pGame)
        m_pGame->MeetClimbing();
    SetCurrentAnimation(87, false);
    if (m_nState != HERO_STATE_HIPATTACK && m_nState != HERO_STATE_JUMP && m_nState != HERO_STATE_SWING)
        m_fBodyY = m_vPos.Y;
    m_fSpeed = 0.0f;
    const int facing = m_pClimbWall ? (m_pClimbWall->m_nAngleY & 0xFFFF) : m_nFacing;
    m_nAngleY = m_nTargetFacing = m_nFacing = facing;
    m_nSubState = 2;
}

void CActor_Hero::ProcessState_ClimbWall()
{
    // The HUD shows the climbing prompt for every frame of the state, the one of a jump off included.
    if (CGamePad* pad = GetGamePad())
        pad->m_bButton1Prompt = 1;
    const auto* wall = dynamic_cast<const CActor_ClimbWall*>(m_pClimbWall);
    if (!wall)
    {
        // The wall went away under the hero: on the ground he stands, in the air he falls.
        m_pClimbWall = nullptr;
        m_fSpeed = 0.0f;
        if (m_fBodyY <= m_vPos.Y + 10.0f)
        {
            m_fBodyY = m_vPos.Y;
            SetState(HERO_STATE_WAIT, 0, 0);
        }
        else
        {
            StartLedgeFall(m_fBodyY);
        }
        return;
    }
    const float f = GetTimeFactor();
    const float top = wall->m_vPos.Y + wall->m_fHeight;
    auto restart = [this](int slot)
    {
        if (m_nCurAnim != slot || IsAnimationEnd())
            SetCurrentAnimation(slot, false);
    };
    switch (m_nSubState)
    {
    case 2:
    case 3:
        if (IsAnimationEnd())
        {
            SetCurrentAnimation(64, true);
            m_nSubState = 0;
        }
        return;
    case 1:
        m_fSpeed = 40.0f * f;
        m_fBodyY += 100.0f * f;
        if (m_fBodyY > top + 100.0f)
        {
            m_pClimbWall = nullptr;
            m_fSpeed = 0.0f;
            // Over the edge straight into a jump's fall.
            StartLedgeFall(m_fBodyY);
        }
        return;
    case 0:
        break;
    default:
        return;
    }

    if (m_nKeyPressed & KEY_JUMP)
    {
        SetState(HERO_STATE_JUMP, 0, 0);
        return;
    }
    if (!IsDirectionHeld())
    {
        if (m_nCurAnim != 64)
            SetCurrentAnimation(64, true);
        return;
    }
    if (IsAnimationEnd())
    {
        PlaySound(419);
        m_nStep1 = 0;
    }
    const bool fast = (m_nKeyHeld & KEY_ATTACK) != 0;
    const float rate = fast ? 2.0f : 1.0f;
    // The rate is set after the restart: starting a clip resets it.
    if (m_nKeyHeld & KEY_UP)
    {
        m_fBodyY += (fast ? 80.0f : 40.0f) * f;
        restart(65);
        SetAnimSpeed(rate);
        if (m_fBodyY >= top - HANDS_BELOW_TOP)
        {
            m_nSubState = 1;
            SetCurrentAnimation(42, false);
            return;
        }
    }
    else if (m_nKeyHeld & KEY_DOWN)
    {
        m_fBodyY -= (fast ? 80.0f : 40.0f) * f;
        restart(66);
        SetAnimSpeed(rate);
        if (m_fBodyY <= m_vPos.Y + 10.0f)
        {
            // Down at the ground: Wait, and this frame's sideways step and sounds still run.
            m_fBodyY = m_vPos.Y;
            SetAnimSpeed(1.0f);
            SetState(HERO_STATE_WAIT, 0, 0);
        }
    }
    const int side = m_nKeyHeld & (KEY_LEFT | KEY_RIGHT);
    if (side)
    {
        const float length = (fast ? 40.0f : 20.0f) * f * (side == KEY_LEFT ? -1.0f : 1.0f);
        const int directions = m_nKeyHeld & KEY_DIRECTIONS;
        if (directions == KEY_LEFT)
            restart(79);
        else if (directions == KEY_RIGHT)
            restart(80);
        else
            restart((m_nKeyHeld & KEY_DOWN) ? 66 : 65);
        SetAnimSpeed(rate);
        const vector3df step = CVectorHelper::Vec3FromDegreeAndLen(length, (m_nAngleY + 0x4000) & 0xFFFF);
        // A step that would leave the span is dropped whole.
        if (IsInClimbSpan(m_vPos + step))
            MoveHero(step, 1);
        m_fSpeed = 0.0f;
    }
    const float half = static_cast<float>(GetCurrentClipLength()) / (2.0f * m_fAnimSpeed);
    if (static_cast<float>(m_nAnimTime) >= half && m_nStep1 == 0)
    {
        m_nStep1 = 1;
        PlaySound(420);
    }
}
