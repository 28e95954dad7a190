// Balance beams and wall ledges: stretches of the camera's route flagged 0x20. On a beam the hero keeps tipping to
// one side and is righted by the keys or the tilt; on a ledge (flag 1) he shuffles sideways, drops to hang below it,
// climbs back and hops.
#include "game/hero/CActor_Hero.h"

#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/system/CDevice.h"

#include "engine/os/Printer.h"

#include <cmath>
#include <cstdlib>

using irr::core::vector3df;

namespace
{
constexpr int kBalanceFlag = 0x20;
constexpr int kLedgeFlag = 1;
//! How close to a flagged node a moving hero steps onto its section.
constexpr float kEntryReach = 200.0f;
constexpr int kLeanLimit = 8192;
constexpr int kLeanPush = 4096;
//! Frames the lean may stay on its target before the hero falls.
constexpr int kLeanHoldFrames = 30;
//! A step shrinks with the lean: (kUpright - |lean|) / kUpright of the upright step.
constexpr float kUpright = 9000.0f;
constexpr float kBeamStep = 40.0f;
constexpr float kLedgeStep = 50.0f;
//! The hanging body's depth below the ledge.
constexpr float kHangDepth = 550.0f;
//! The height query starts this far above the hero, so that a hanging hero still finds his ledge.
constexpr float kHeightProbe = 1650.0f;

bool HasFlag(const _CameraWayPointNode* node, int flag)
{
    return node && (node->nFlags & flag);
}

//! The device's tilt, or none when there is no device or the reading is not a number (then it counts as level).
bool TiltAngles(CDevice* device, float& x, float& y)
{
    if (!device)
        return false;
    x = device->GetAngleX();
    y = device->GetAngleY();
    return std::isfinite(x) && std::isfinite(y);
}

//! A lean target of the given side (0: a random side).
int NewLeanTarget(int side)
{
    int target = CRandom::Random(4096, 8192);
    if (side < 0 || (side == 0 && CRandom::Random(1000) < 500))
        target = -target;
    return target;
}
} // namespace

CDevice* CActor_Hero::GetTiltDevice() const
{
    if (m_pTiltDevice)
        return m_pTiltDevice;
    CGame* game = m_pGame ? m_pGame : CGame::GetGame();
    return game ? game->GetDevice() : nullptr;
}

void CActor_Hero::CheckIfNeedBalance()
{
    const bool landing = m_nState == HERO_STATE_JUMP && m_nSubState == 2;
    if (m_nState != HERO_STATE_WAIT && m_nState != HERO_STATE_RUN && m_nState != HERO_STATE_DASH &&
        m_nState != HERO_STATE_SPIN && !landing)
        return;
    CGameCamera* camera = GetCamera();
    _CameraWayPointNode* a = camera ? camera->m_pCurNode : nullptr;
    _CameraWayPointNode* b = camera ? camera->m_pNextNode : nullptr;
    // A route that ends where a section would need a node has no section there.
    if (!a || !b)
        return;
    if (HasFlag(a, kLedgeFlag))
    {
        m_fBodyDrop = 0.0f;
        m_nBalanceKind = 1;
        m_nLedgeSide = 0;
    }
    else
        m_nBalanceKind = 0;

    _CameraWayPointNode* from = nullptr;
    _CameraWayPointNode* to = nullptr;
    const bool bothFlagged = HasFlag(a, kBalanceFlag) && HasFlag(b, kBalanceFlag);
    if (m_fSpeed <= 0.0f || (m_nBalanceKind == 1 && bothFlagged))
    {
        if (!bothFlagged)
            return;
        from = a;
        to = b;
    }
    else
    {
        // On a beam the reach is measured in space, on a ledge on the ground plane.
        auto within = [this](const _CameraWayPointNode* node)
        {
            vector3df d = node->vPos - m_vPos;
            if (m_nBalanceKind == 1)
                d.Y = 0.0f;
            return d.getLength() <= kEntryReach;
        };
        const vector3df seg = b->vPos - a->vPos;
        const int d = CVectorHelper::DegreeDiff(CVectorHelper::DegreeFromCoordinate(seg.X, seg.Z),
                                                CVectorHelper::DegreeFromCoordinate(m_vVelocity.X, m_vVelocity.Z));
        if (std::abs(d) < 0x4000)
        {
            if (HasFlag(b, kBalanceFlag) && b->pNext && within(b))
            {
                from = b;
                to = b->pNext;
            }
        }
        else if (HasFlag(a, kBalanceFlag) && a->pPrev && within(a))
        {
            from = a->pPrev;
            to = a;
        }
    }
    if (!from || !to)
        return;
    m_pBalanceFrom = from;
    m_pBalanceTo = to;
    m_bBalanceMet = 1;
    SetState(HERO_STATE_BALANCE, 0, 0);
}

void CActor_Hero::EnterBalance()
{
    if (m_nBalanceKind == 0 && m_pGame)
        m_pGame->MeetBalance();
    EndTrails();
    m_nSubState = 1;
    m_fSpeed = 0.0f;
    m_nLean = 0;
    m_nLeanTarget = NewLeanTarget(0);
    m_nLeanHold = 0;
    SetCurrentAnimation(m_nBalanceKind == 1 ? 148 : 57, true);
    if (!m_pBalanceFrom || !m_pBalanceTo)
    {
        m_vBalanceEntry = m_vPos;
        m_bForward = 1;
        return;
    }
    const vector3df& first = m_pBalanceFrom->vPos;
    const vector3df& last = m_pBalanceTo->vPos;
    const vector3df p = CVectorHelper::GetShadowPosition(&m_vPos, &first, &last);
    switch (CVectorHelper::CheckPositionAtLeftOrRight(&p, &first, &last))
    {
    case -1:
        m_vBalanceEntry = first;
        m_bForward = 1;
        break;
    case 1:
        m_vBalanceEntry = last;
        m_bForward = 0;
        if (m_nBalanceKind == 1)
        {
            m_nAngleY = (m_nAngleY + 0x8000) & 0xFFFF;
            SetCurrentAnimation(149, true);
        }
        break;
    default:
    {
        m_vBalanceEntry = p;
        const vector3df d = last - first;
        const int along = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
        if (std::abs(CVectorHelper::DegreeDiff(m_nAngleY, along)) <= 0x4000)
            m_bForward = 1;
        else
        {
            m_bForward = 0;
            m_nAngleY = (m_nAngleY + 0x8000) & 0xFFFF;
            SetCurrentAnimation(149, true);
        }
        break;
    }
    }
}

namespace
{
//! The section's end as the camera's route tells it: walking forward off the last flagged node, or backward off the
//! first. A missing node counts as an end.
bool LeavesSection(const _CameraWayPointNode* a, bool forward)
{
    if (!a || !a->pNext)
        return true;
    const bool here = HasFlag(a, kBalanceFlag);
    const bool next = HasFlag(a->pNext, kBalanceFlag);
    return forward ? here && !next : !here && next;
}
} // namespace

void CActor_Hero::ProcessState_Balance()
{
    const float f = GetTimeFactor();
    CGameCamera* camera = GetCamera();
    const _CameraWayPointNode* a = camera ? camera->m_pCurNode : nullptr;
    const _CameraWayPointNode* b = camera ? camera->m_pNextNode : nullptr;
    vector3df v;
    if (a && b)
    {
        v = b->vPos - a->vPos;
        if (v.getLength() > 0.0f)
            v.normalize();
    }
    const bool ledge = m_nBalanceKind == 1;
    const bool hanging = m_nLedgeSide == 1;
    const float lean = static_cast<float>(std::abs(m_nLean));
    const float ledgeStep = kLedgeStep * f * (kUpright - lean) / kUpright;

    // The height follows the ground between 400 above and 2000 below the hero.
    auto followGround = [this]()
    {
        float h = 0.0f;
        _M3DXIntersect_Info info;
        if (m_pBackGround &&
            m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, m_vPos.Y + 400.0f, m_vPos.Y - 2000.0f, &h, this, 0,
                                              &info))
            m_vPos.Y = h;
    };
    // Restarts a shuffle clip at its end, its sound with each start.
    auto restart = [this](int slot, int sound)
    {
        if (m_nCurAnim != slot || IsAnimationEnd())
        {
            SetCurrentAnimation(slot, false);
            PlaySound(sound);
        }
    };
    // One step along the ledge (dir 1 along v, -1 against); a step off the section is taken back. True when it left.
    auto ledgeStepOff = [&](int dir)
    {
        const vector3df before = m_vPos;
        m_vPos += v * (ledgeStep * static_cast<float>(dir));
        if (!LeavesSection(camera ? camera->m_pCurNode : nullptr, dir > 0))
            return false;
        if (hanging || m_nSubState != 9)
            m_vPos = before;
        return true;
    };

    switch (m_nSubState)
    {
    case 1:
    {
        int w = 0;
        if (m_pBalanceFrom && m_pBalanceTo)
        {
            const vector3df d = m_pBalanceTo->vPos - m_pBalanceFrom->vPos;
            w = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
        }
        if (!ledge && !m_bForward)
            w = (w + 0x8000) & 0xFFFF;
        int diff = CVectorHelper::DegreeDiff(m_nAngleY, w);
        diff = diff > 1000 ? 1000 : diff < -1000 ? -1000 : diff;
        m_nAngleY = (m_nAngleY + diff) & 0xFFFF;
        m_nFacing = m_nAngleY;
        vector3df to = m_vBalanceEntry - m_vPos;
        to.Y = 0.0f;
        const float dist = to.getLength();
        if (dist > 10.0f)
            m_vPos += to * (10.0f / dist);
        else
        {
            m_vPos = m_vBalanceEntry;
            if (dist > 0.0f)
                m_vPos += to * (15.0f / dist);
            m_nAngleY = m_nFacing = m_nTargetFacing = w;
            m_fSpeed = 0.0f;
            m_nStateFrames = 0;
            m_nSubState = ledge ? 9 : 4;
        }
        followGround();
        break;
    }
    case 3:
        m_fSpeed = 0.0f;
        TurnTowardsTarget(8000);
        if (m_nFacing == m_nTargetFacing)
        {
            m_nSubState = ledge ? 9 : 4;
            m_nStateFrames = 0;
        }
        break;
    case 4:
    {
        float tiltX = 90.0f, tiltY = 90.0f;
        const bool tilt = TiltAngles(GetTiltDevice(), tiltX, tiltY);
        const bool left = (m_nKeyHeld & KEY_LEFT) || (tilt && tiltY < 90.0f);
        const bool right = !left && ((m_nKeyHeld & KEY_RIGHT) || (tilt && tiltY > 90.0f));
        // 1. the lean
        if (left || right)
        {
            const int push = static_cast<int>(500.0f * f);
            m_nLean += (left == (m_bForward != 0)) ? -push : push;
            if (m_nLean < -kLeanLimit)
                m_nLean = -kLeanLimit;
            if (m_nLean > kLeanLimit)
                m_nLean = kLeanLimit;
            if (m_nLean < -kLeanPush)
                m_nLeanTarget = -kLeanLimit;
            else if (m_nLean > kLeanPush)
                m_nLeanTarget = kLeanLimit;
        }
        else
        {
            const int drift = static_cast<int>(400.0f * f);
            const int gap = m_nLeanTarget - m_nLean;
            m_nLean += gap > drift ? drift : gap < -drift ? -drift : gap;
        }
        // 2. walking
        const bool up = (m_nKeyHeld & KEY_UP) != 0;
        const bool down = (m_nKeyHeld & KEY_DOWN) != 0;
        if (up || down || (tilt && tiltX < 90.0f))
        {
            const float step = kBeamStep * f * (kUpright - static_cast<float>(std::abs(m_nLean))) / kUpright;
            m_vPos += v * (m_bForward ? step : -step);
            if (m_nCurAnim != 57)
                SetCurrentAnimation(57, true);
            followGround();
            if (LeavesSection(camera ? camera->m_pCurNode : nullptr, m_bForward != 0))
            {
                SetState(HERO_STATE_WAIT, 0, 0);
                return;
            }
        }
        else if (m_nCurAnim != 56)
            SetCurrentAnimation(56, true);
        // 3. through the middle: a new push to the same side, and the turn around
        if (std::abs(m_nLean) <= 200)
        {
            m_nLeanTarget = NewLeanTarget(m_nLean > 0 ? 1 : m_nLean < 0 ? -1 : 0);
            StopSound(m_nLeanTarget > 0 ? 416 : 415);
            PlaySound(m_nLeanTarget > 0 ? 415 : 416);
            if ((m_bForward && down) || (!m_bForward && up))
            {
                m_nTargetFacing = (m_nTargetFacing + 0x8000) & 0xFFFF;
                m_bForward = !m_bForward;
                m_nSubState = 3;
            }
        }
        // 4. held at the push too long: the fall
        else if (m_nLean == m_nLeanTarget)
        {
            if (++m_nLeanHold > kLeanHoldFrames)
            {
                m_nSubState = 6;
                SetCurrentAnimation(m_nLean < 0 ? 63 : 62, false);
            }
        }
        else
            m_nLeanHold = 0;
        break;
    }
    case 5:
        if (IsAnimationEnd())
            m_nSubState = 4;
        break;
    case 6:
        if (IsAnimationEnd())
        {
            float h = 0.0f;
            _M3DXIntersect_Info info;
            if (m_pBackGround && m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, m_vPos.Y - 400.0f,
                                                                   m_vPos.Y - 4000.0f, &h, this, 0, &info))
                m_vPos.Y = h;
            m_vGroundPoint = m_vPos;
            // Dying goes through Die, whose end decides between the respawn and the game over.
            WriteHp(0);
            SetState(HERO_STATE_DIE, 0, 0);
            return;
        }
        break;
    case 9:
    {
        // 1. the hop
        if (!hanging && (m_nKeyPressed & KEY_JUMP))
        {
            m_fHopTime = m_fHop = m_fBodyDrop = 0.0f;
            m_nSubState = 12;
            SetCurrentAnimation(157, false);
            PlaySound(269);
            break;
        }
        // 2.-4. shuffling: a key against the way he faces turns him first
        const float drop = hanging ? kHangDepth : 0.0f;
        if (m_nKeyHeld & (KEY_LEFT | KEY_RIGHT))
        {
            const bool left = (m_nKeyHeld & KEY_LEFT) != 0;
            if (left == (m_bForward != 0))
            {
                m_bForward = left ? 0 : 1;
                m_nStateFrames = 0;
            }
            else
            {
                if (left)
                    restart(hanging ? 153 : 149, 418);
                else
                    restart(hanging ? 152 : 148, 417);
                m_fBodyDrop = drop;
                if (ledgeStepOff(left ? -1 : 1) && !hanging)
                {
                    if (left)
                        m_nAngleY = m_nFacing = m_nTargetFacing = (m_nFacing + 0x8000) & 0xFFFF;
                    SetState(HERO_STATE_WAIT, 0, 0);
                    return;
                }
            }
        }
        else
        {
            const int idle = hanging ? 151 : 147;
            if (m_nCurAnim != idle)
                SetCurrentAnimation(idle, true);
            m_fBodyDrop = drop;
        }
        // 5. down off the ledge, up onto it
        if (!hanging && (m_nKeyPressed & KEY_DOWN))
        {
            m_nSubState = 7;
            SetCurrentAnimation(150, false);
        }
        else if (hanging && (m_nKeyPressed & KEY_UP))
        {
            m_nSubState = 8;
            SetCurrentAnimation(154, false);
        }
        break;
    }
    case 7:
    case 8:
    {
        const float length = static_cast<float>(GetCurrentClipLength());
        float t = static_cast<float>(m_nAnimTime);
        t = t < 0.0f ? 0.0f : t > length ? length : t;
        const float part = length > 0.0f ? t / length : 1.0f;
        m_fBodyDrop = hanging ? kHangDepth * (1.0f - part) : kHangDepth * part;
        if (IsAnimationEnd())
        {
            m_nSubState = 9;
            m_nLedgeSide = hanging ? 0 : 1;
            m_fBodyDrop = m_nLedgeSide == 1 ? kHangDepth : 0.0f;
        }
        break;
    }
    case 10:
    case 11:
    case 14:
        if (IsAnimationEnd() || (m_nSubState == 14 && IsDirectionHeld()))
            m_nSubState = 9;
        break;
    case 12:
    case 13:
    case 15:
        if (m_nSubState != 15)
        {
            if (m_nKeyHeld & KEY_RIGHT)
                ledgeStepOff(1);
            else if (m_nKeyHeld & KEY_LEFT)
                ledgeStepOff(-1);
        }
        m_fHopTime += m_fFrameTime;
        m_fHop = 320.0f * m_fHopTime - 0.4f * m_fHopTime * m_fHopTime;
        m_fBodyDrop = m_fHop / -150.0f;
        if (m_nSubState == 12)
        {
            if (IsAnimationEnd())
            {
                m_nSubState = 13;
                SetCurrentAnimation(158, false);
            }
        }
        else if (m_nSubState == 13)
        {
            if (m_fHop < 0.0f)
            {
                m_fHop = m_fBodyDrop = 0.0f;
                m_nSubState = 14;
                SetCurrentAnimation(160, false);
                PlaySound(268);
            }
        }
        else
        {
            if (m_fHop < 0.0f)
                m_fHop = m_fBodyDrop = 0.0f;
            if (IsAnimationEnd())
            {
                m_nSubState = 13;
                SetCurrentAnimation(158, false);
            }
        }
        break;
    default:
        break;
    }

    // The body sits on the ground found from well above the hero, lowered by the drop.
    float h = 0.0f;
    int kind = -1;
    vector3df n;
    if (m_pBackGround && m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, m_vPos.Y + kHeightProbe, &h, this, &kind, &n, 0,
                                                  nullptr))
        m_vPos.Y = h;
    m_vPos.Y -= m_fBodyDrop;
}

void CActor_Hero::BeAttackedOnBalance()
{
    switch (m_nSubState)
    {
    case 5:
    case 7:
    case 8:
    case 10:
    case 11:
    case 15:
        return;
    default:
        break;
    }
    if (m_nBalanceKind == 0)
    {
        m_nSubState = 5;
        SetCurrentAnimation(10, false);
    }
    else if (m_nSubState == 12 || m_nSubState == 13)
    {
        m_nSubState = 15;
        SetCurrentAnimation(155, false);
    }
    else
    {
        m_nSubState = 10;
        SetCurrentAnimation(m_nLedgeSide == 1 ? 156 : 155, false);
    }
}
