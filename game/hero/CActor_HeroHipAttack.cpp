// The hip attack, asked for in a jump: a ground pound (wind-up, dive, impact that shakes the screen) or an aerial
// spin that lands into the spin attack, or bounces off an enemy below.
#include "game/hero/CActor_Hero.h"

#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/sfx/CSpecialFXManager.h"

namespace
{
enum
{
    HIP_WINDUP = 0,
    HIP_DIVE = 1,
    HIP_IMPACT = 2,
    HIP_SPIN = 3,
    HIP_SPIN_FALL = 4,
};
//! The clip of each sub-state.
constexpr int kHipClip[5] = {17, 18, 19, 47, 13};
//! Attack types: the dive strikes as a stomp, the rest as a jump's blow.
constexpr int kDiveAttack = 3;
constexpr int kHipAttack = 1;
//! The dive's fall and the spin's fall, and their greatest falling speed.
constexpr int CONST_DIVE_GRAVITY = 15;
constexpr int CONST_SPIN_GRAVITY = 10;
constexpr int CONST_HIP_FALL = 13;
} // namespace

void CActor_Hero::EnterHipAttack(int a)
{
    if (a < HIP_WINDUP || a > HIP_SPIN_FALL)
        a = HIP_WINDUP;
    m_nSubState = a;
    if (a <= HIP_IMPACT)
        m_fSpeed = 0.0f;
    if (a == HIP_IMPACT)
        PlaySound(276);
    else if (a == HIP_SPIN)
        PlaySound(275);
    SetCurrentAnimation(kHipClip[a], false);
}

bool CActor_Hero::HipAttackHitTest(int type)
{
    irr::core::aabbox3df* box = GetAttackBox();
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    if (!box || !actors)
        return false;
    ATTACK_PARAM param;
    param.Type = type;
    param.Damage = PROPERTY_GET(4);
    param.Point = box->getCenter();
    param.Attacker = this;
    return actors->CheckAttckByAttackBox(box, this, &param, nullptr, -1, -1) != 0;
}

void CActor_Hero::ProcessState_HipAttack()
{
    const bool slippery = (m_nGroundKind == 1 || m_nGroundKind == 4) && !m_pStandActor;
    const bool onEnemy = m_pStandActor && m_pStandActor->IsActivate() && m_pStandActor->IsEnemy();
    // The body falls by whole per-frame steps (no time factor), down to the fall limit.
    auto fall = [this](int gravity)
    {
        m_fBodyY += m_fVSpeed;
        m_fVSpeed -= m_fConst[gravity];
        if (m_fVSpeed < -m_fConst[CONST_HIP_FALL])
            m_fVSpeed = -m_fConst[CONST_HIP_FALL];
    };
    switch (m_nSubState)
    {
    case HIP_WINDUP:
        if (m_bAnimEnd)
            SetState(HERO_STATE_HIPATTACK, HIP_DIVE, 0);
        break;
    case HIP_DIVE:
        HipAttackHitTest(kDiveAttack);
        fall(CONST_DIVE_GRAVITY);
        if (m_fBodyY <= m_vPos.Y)
        {
            m_fBodyY = m_vPos.Y;
            if (slippery)
                SetState(HERO_STATE_SLIDE, 0, 0);
            else
                SetState(HERO_STATE_HIPATTACK, HIP_IMPACT, 0);
        }
        LandingDustTest(80.0f);
        break;
    case HIP_IMPACT:
        HipAttackHitTest(kHipAttack);
        m_fBodyY = m_vPos.Y;
        if (CSpecialFXManager* fx = GetEffectsManager())
            fx->OpenSfxShakeScreen(SHAKE_SCREEN_PRESET, 0, 0);
        if (m_bAnimEnd)
            SetState(HERO_STATE_WAIT, 0, 0);
        break;
    case HIP_SPIN:
        CheckInputDirection();
        TurnTowardsTarget(8000);
        if (HipAttackHitTest(kHipAttack))
            PlaySound(281);
        fall(CONST_SPIN_GRAVITY);
        if (m_fBodyY <= m_vPos.Y)
        {
            m_fBodyY = m_vPos.Y;
            if (slippery)
                SetState(HERO_STATE_SLIDE, 0, 0);
            else if (onEnemy)
                BounceTest(kHipAttack);
            else
                SetState(HERO_STATE_SPIN, 1, 0);
        }
        else if (m_bAnimEnd)
            SetState(HERO_STATE_HIPATTACK, HIP_SPIN_FALL, 0);
        break;
    case HIP_SPIN_FALL:
        m_fSpeed = m_fSpeed - 10.0f < 0.0f ? 0.0f : m_fSpeed - 10.0f;
        fall(CONST_SPIN_GRAVITY);
        if (m_fBodyY <= m_vPos.Y)
        {
            m_fBodyY = m_vPos.Y;
            if (onEnemy)
                BounceTest(kHipAttack, false);
            else if (m_bAnimEnd)
            {
                // Put straight into the jump's landing.
                SetState(HERO_STATE_JUMP, 0, 0);
                if (m_nState == HERO_STATE_JUMP)
                {
                    m_nSubState = 2;
                    PlayLandSound();
                    SetCurrentAnimation(14, false);
                    RemoveTrailEffectSoever();
                }
            }
        }
        break;
    default:
        break;
    }
}
