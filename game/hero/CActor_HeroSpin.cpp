// The spin attack: the running attack whirling across the ground with its box out. It slows down, and ends standing,
// running out, or in a finishing blow when attack is pressed again during a landed hit's stop. It also finishes the
// aerial spin once the hero lands.
#include "game/hero/CActor_Hero.h"

#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

namespace
{
//! Frames a landed spin hit holds the animation slowed.
constexpr int kSpinHitStop = 4;
//! The spin slows down and may run out from here (ms of its clip); frame mode 0 slows from kSlowMode0 on.
constexpr int kSpinLate = 800;
constexpr float kSlowMode0 = 933.3333f;
//! The finishing blow, when asked for, starts after this much of the spin (ms).
constexpr float kFinishAfter = 866.6666f;
//! The spin's clips: the spin, the finishing blow, the run-out, the aerial spin and its landings.
constexpr int kClipSpin = 25;
constexpr int kClipFinish = 34;
constexpr int kClipRunOut = 35;
constexpr int kClipAerial = 47;
constexpr int kClipLandStand = 54;
constexpr int kClipLandRun = 55;
} // namespace

void CActor_Hero::UpdateSlowDown()
{
    if (m_nHitStop > 0 && --m_nHitStop == 0)
        SetAnimSpeed(1.0f);
}

void CActor_Hero::EnterSpin(int a)
{
    m_nCombo = 0;
    if (a != 0)
    {
        // The aerial spin's clip plays on into the landing.
        m_nSubState = 3;
        return;
    }
    m_nSubState = 0;
    m_fSpeed = 0.75f * m_fRunSpeed * GetTimeFactor();
    PlaySound(275);
    SetCurrentAnimation(kClipSpin, false);
}

void CActor_Hero::ProcessState_Spin()
{
    if (m_nKeyPressed & KEY_JUMP)
    {
        SetState(HERO_STATE_JUMP, 0, 0);
        ProcessState_Jump();
        return;
    }
    const float f = GetTimeFactor();
    auto turn = [this]()
    {
        CheckInputDirection();
        TurnTowardsTarget(11000);
    };
    auto hitTest = [this]()
    {
        irr::core::aabbox3df* box = GetAttackBox();
        CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
        if (!box || !actors)
            return;
        ATTACK_PARAM param;
        param.Type = 4;
        param.Point = box->getCenter();
        param.Damage = PROPERTY_GET(5);
        param.Attacker = this;
        if (actors->CheckAttckByAttackBox(box, this, &param, nullptr, -1, -1) == 0)
            return;
        PlaySound(m_nSubState == 1 ? 282 : 281);
        m_nHitStop = kSpinHitStop;
        SetAnimSpeed(m_nCombo > 1 ? 0.1f : 0.3f);
    };
    auto slowBy = [this](float step)
    {
        m_fSpeed -= step;
        if (m_fSpeed < 0.0f)
            m_fSpeed = 0.0f;
    };
    // The finishing blow once asked for and late enough, else the run-out while a direction is held; true if taken.
    auto finishOrRunOut = [this]()
    {
        if (m_nCombo == 2)
        {
            if (static_cast<float>(m_nAnimTime) <= kFinishAfter)
                return false;
            EndTrails();
            m_nSubState = 1;
            SetCurrentAnimation(kClipFinish, false);
            return true;
        }
        if (m_nAnimTime < kSpinLate || !IsDirectionHeld())
            return false;
        EndTrails();
        m_nSubState = 2;
        SetCurrentAnimation(kClipRunOut, false);
        return true;
    };

    switch (m_nSubState)
    {
    case 0:
        turn();
        if ((m_nKeyPressed & KEY_ATTACK) && m_nHitStop > 0)
            m_nCombo = 2;
        if (GetFrameMode() == 1)
        {
            if (m_nAnimTime >= kSpinLate)
                slowBy(8.0f);
        }
        else if (static_cast<float>(m_nAnimTime) >= kSlowMode0)
            slowBy(5.0f * f);
        hitTest();
        if (finishOrRunOut())
            break;
        if (IsAnimationEnd())
            SetState(HERO_STATE_WAIT, 0, 0);
        break;
    case 1:
        hitTest();
        if (IsAnimationEnd())
            SetState(HERO_STATE_WAIT, 0, 0);
        break;
    case 2:
        turn();
        hitTest();
        if (IsAnimationEnd())
            SetState(HERO_STATE_RUN, 0, 0);
        break;
    case 3:
        turn();
        if ((m_nKeyPressed & KEY_ATTACK) && m_nHitStop > 0)
            m_nCombo = 2;
        if (m_nAnimTime >= kSpinLate)
            slowBy(8.0f);
        hitTest();
        if (finishOrRunOut())
            break;
        if (m_nCurAnim == kClipAerial)
        {
            // The aerial spin carries the dive's speed; its end decides between a run and a stop.
            if (IsAnimationEnd())
            {
                EndTrails();
                SetCurrentAnimation(IsDirectionHeld() ? kClipLandRun : kClipLandStand, false);
            }
            break;
        }
        m_fSpeed = m_nCurAnim == kClipLandRun ? m_fRunSpeed * f : 0.0f;
        if (IsAnimationEnd())
        {
            const bool run = m_nCurAnim == kClipLandRun;
            EndTrails();
            SetState(run ? HERO_STATE_RUN : HERO_STATE_WAIT, 0, 0);
        }
        break;
    default:
        break;
    }
}
