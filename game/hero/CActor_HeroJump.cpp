// The hero in the air: rising, launched and falling steps, the landing, the bounce on enemies and the barrel ahead.
#include "game/hero/CActor_Hero.h"

#include "game/common/CVectorHelper.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

// Takes the first fitting actor in list order, not the nearest, and leaves m_pAheadActor null when
// there is none. The jump and the burnt-bottom jump use it to carry the hero forward.
void CActor_Hero::CheckAheadActor()
{
    m_pAheadActor = nullptr;
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    if (!actors)
        return;
    const irr::core::vector3df ahead = m_vPos + CVectorHelper::Vec3FromDegreeAndLen(200.0f, m_nFacing);
    for (int i = 0; i < actors->m_nActorCount; ++i)
    {
        CActorBase* a = actors->m_ppActors[i];
        if (!a || a == this || !a->IsActivate() || (a->m_nType != 28 && a->m_nType != 43 && a->m_nType != 47))
            continue;
        // The distance includes height. The dot product keeps the half plane in front: with
        // toAhead at (200, 0), an offset of (100, 50) gives 20000 and passes, while (-100, 50)
        // gives -20000 and fails.
        const irr::core::vector3df d = a->m_vPos - m_vPos;
        const irr::core::vector3df toAhead = ahead - m_vPos;
        // Within 200 units and in front of the hero.
        if (d.getLength() <= 200.0f && d.X * toAhead.X + d.Z * toAhead.Z > 0.0f)
        {
            m_pAheadActor = a;
            return;
        }
    }
}

bool CActor_Hero::BounceTest(int attackType, bool sound)
{
    CActorBase* under = m_pStandActor;
    if (!under || !under->IsActivate() || !under->IsEnemy())
        return false;
    // This decides about the blow and its sound alone; an enemy that cannot be struck now still
    // bounces the hero.
    if (under->IsAttackAble(ATTACKTER_TYPE_COMBAT))
    {
        ATTACK_PARAM hit;
        hit.Type = attackType;
        hit.Point.set(0, 0, 0);
        hit.Damage = PROPERTY_GET(6);
        hit.Attacker = this;
        under->BeAttacked(&hit);
        if (sound)
            PlaySound(276);
    }
    SetState(HERO_STATE_JUMP, 0, 1);
    return true;
}

// The slide is decided first and skips the landing clip, sound and bounce. BounceTest comes last
// because on an enemy it starts a new jump, which must replace the landing set up above it.
void CActor_Hero::LandJump(int anim, int attackType)
{
    m_fBodyY = m_vPos.Y;
    if ((m_nGroundKind == 1 || m_nGroundKind == 4) && !m_pStandActor)
    {
        SetState(HERO_STATE_SLIDE, 0, 0);
        return;
    }
    m_nSubState = 2;
    PlayLandSound();
    SetCurrentAnimation(anim, false);
    BounceTest(attackType);
}

// Sub-state 0 is the rise, 1 the fall or a launched flight, 2 the landing. The steps change
// m_fBodyY, while m_vPos.Y is the ground height that MoveHero keeps up to date below him.
void CActor_Hero::ProcessState_Jump()
{
    const float f = GetTimeFactor();
    const bool mode1 = GetFrameMode() == 1;
    // g scales gravity and r the climb. At a time factor of 1, frame mode 1 gives g = 2 and r =
    // 1.8, other modes 1 and 0.9.
    const float g = mode1 ? 2.0f * f : f;
    const float r = mode1 ? (2.0f * f - 1.0f) * 0.8f + 1.0f : 0.9f * f;
    const bool slippery = m_nGroundKind == 1 || m_nGroundKind == 4;

    CheckInputDirection();
    TurnTowardsTarget(11000);
    // Air speed is gained once the facing has fully reached the wanted one, so a turn in mid-air
    // costs distance.
    const bool turned = IsDirectionHeld() && m_nFacing == m_nTargetFacing;

    auto barrelRule = [this]()
    {
        if (!m_pAheadActor)
            return;
        // Five calls of 50 use up the 250 units, and the sixth sets the speed to zero.
        if (m_fAheadRun < 250.0f)
        {
            m_fSpeed = 50.0f;
            m_fAheadRun += 50.0f;
        }
        else
        {
            m_fSpeed = 0.0f;
        }
    };

    if (m_nSubState == 0)
    {
        if (m_nJumpType)
        {
            m_fVSpeed -= g * m_fConst[12];
            m_fSpeed = m_fDashJumpSpeed * f;
        }
        else
        {
            if (turned)
            {
                // Speed is added below the air limit, but a faster run-up is not cut back to it
                // here.
                if (m_fSpeed < m_fAirSpeed * f)
                    m_fSpeed += 10.0f;
            }
            else
            {
                barrelRule();
                if (!slippery)
                {
                    // This follows the barrel's push, so at a time factor of 1 its 50 becomes 20
                    // during the rise.
                    m_fSpeed -= 30.0f * f;
                    if (m_fSpeed < 0.0f)
                        m_fSpeed = 0.0f;
                }
            }
            // Holding Jump swaps the gravity constant, which lets the length of the press shape
            // the jump; a pad launch ignores the button.
            const bool held = (m_nKeyHeld & KEY_JUMP) && !m_bPadLaunch;
            m_fVSpeed -= g * (held ? m_fConst[11] : m_fConst[10]);
        }
        m_fBodyY += r * m_fVSpeed;
        m_bDustPuffDone = 0;
        if (m_fVSpeed < m_fConst[16] || (m_nJumpType && m_bAnimEnd))
        {
            m_nSubState = 1;
            if (m_nJumpType)
                SetCurrentAnimation(16, true);
            else
                SetCurrentAnimation(m_fSpeed > (mode1 ? 15.0f : 30.0f) ? 42 : 13, false);
        }
        // The spin can be asked for while he still moves upward. The request mark stops the later
        // checks that test it from firing again.
        if (!m_nHipRequest && m_fVSpeed >= 0.0f && (m_nKeyPressed & KEY_ATTACK))
        {
            m_nHipRequest = 2;
            SetState(HERO_STATE_HIPATTACK, 3, 0);
        }
        return;
    }

    // A launched flight takes no steering or attacks and lands with its own clip and attack type.
    if (m_nSubState == 1 && m_nJumpKind)
    {
        m_fBodyY += mode1 ? m_fVSpeed * r : m_fVSpeed;
        m_fVSpeed -= g * m_fConst[12];
        if (m_fVSpeed < -m_fConst[8])
            m_fVSpeed = -m_fConst[8];
        if (m_fBodyY <= m_vPos.Y)
            LandJump(19, 1);
        return;
    }

    if (m_nSubState == 1)
    {
        // Shortly after running off a ledge a press still gives a full jump. StartLedgeFall sets
        // the flag.
        if (m_bFromLedge && m_nAnimTime < 500 && (m_nKeyPressed & KEY_JUMP))
        {
            SetState(HERO_STATE_JUMP, 0, 0);
            return;
        }
        if (m_nJumpType)
        {
            m_fSpeed = m_fDashJumpSpeed * f;
        }
        else if (turned)
        {
            const float limit = m_fAirSpeed * f;
            if (m_nAnimTime > 500)
                m_fSpeed = limit;
            else
            {
                // The gain shrinks as the clip runs, in whole numbers: 83 at time 0, 13 at 300,
                // and 0 at 450.
                const int left = 500 - m_nAnimTime;
                m_fSpeed += static_cast<float>(left * left / 3000);
            }
            if (m_fSpeed > limit)
                m_fSpeed = limit;
            if (m_fSpeed > (mode1 ? 30.0f : 50.0f) && !m_bFromLedge && m_fVSpeed > 0.0f && m_nCurAnim != 42)
                SetCurrentAnimation(42, false);
        }
        else
        {
            barrelRule();
            // Plain ground below brakes him quickly and slippery ground slowly; other kinds leave
            // his speed alone.
            if (m_nGroundKind == 0)
            {
                m_fSpeed -= 30.0f;
                if (m_fSpeed < 0.0f)
                    m_fSpeed = 0.0f;
            }
            else if (slippery)
            {
                m_fSpeed -= 5.0f * f;
                if (m_fSpeed < 0.0f)
                    m_fSpeed = 0.0f;
            }
        }
        if (RouteForbidsJump())
            m_fSpeed = 0.0f;
        m_fBodyY += mode1 ? m_fVSpeed * r : m_fVSpeed;
        // Gravity is halved once he is falling, and the fall speed is capped below.
        m_fVSpeed -= m_fVSpeed > 0.0f ? g * m_fConst[10] : g * m_fConst[10] * 0.5f;
        if (m_fVSpeed < -m_fConst[8])
            m_fVSpeed = -m_fConst[8];
        if (!m_nHipRequest)
            LandingDustTest(10.0f);
        if (m_fBodyY <= m_vPos.Y)
        {
            LandJump(14, 3);
            return;
        }
        if (m_fBodyY - m_vPos.Y <= 10.0f)
            m_bNearGround[0] = 1;
        if (!m_nHipRequest && (m_nKeyPressed & KEY_DASH) && m_fVSpeed > m_fConst[14])
            m_nHipRequest = 1;
        // A dive asked for on the way up waits here for the top of the jump, then starts at the
        // dive without the wind-up.
        if (m_nHipRequest == 1 && m_fVSpeed <= 0.0f)
            SetState(HERO_STATE_HIPATTACK, 1, 0);
        else if (m_nKeyPressed & KEY_ATTACK)
        {
            m_nHipRequest = 2;
            SetState(HERO_STATE_HIPATTACK, 3, 0);
        }
        return;
    }

    // Sub-state 2: landed.
    if (!IsDirectionHeld())
        m_fSpeed = 0.0f;
    if (CheckComboAndHit())
        return;
    m_fBodyY = m_vPos.Y;
    // On the first landed frame a jump or run is not accepted, but a dash jump with Dash still
    // held goes straight on.
    const bool firstFrame = m_nAnimTime <= 0;
    if (!firstFrame)
    {
        if ((m_nKeyPressed & KEY_JUMP) && !RouteForbidsJump())
        {
            SetState(HERO_STATE_JUMP, 0, 0);
            return;
        }
        if (m_nJumpType && (m_nKeyHeld & KEY_DASH))
        {
            SetState(HERO_STATE_DASH, 0, 0);
            return;
        }
        if (IsDirectionHeld())
        {
            SetState(HERO_STATE_RUN, 0, 0);
            return;
        }
        if (m_bAnimEnd)
            SetState(HERO_STATE_WAIT, 0, 0);
    }
    else
    {
        if (m_nJumpType && (m_nKeyHeld & KEY_DASH))
            SetState(HERO_STATE_DASH, 0, 0);
        else if (m_bAnimEnd)
            SetState(HERO_STATE_WAIT, 0, 0);
    }
    // The airborne branches return before this point, so a hero who runs out of hit points in the
    // air lands first.
    if (m_nHP <= 0)
        CheckNeedDie(1);
}
