// The hero with a weapon: picking a stone, the goose egg or the shackle chain up, holding it standing and running,
// and throwing it (a stone at the dragon, the egg and the chain at the final boss, when there is one); other weapons
// are swung. The weapon itself flies, hits and drops (CActor_Weapon, CActor_WeaponEgg, CActor_WeaponChain).
#include "game/hero/CActor_Hero.h"

#include "game/bosses/CActor_Weapon.h"
#include "game/bosses/CActor_WeaponChain.h"
#include "game/bosses/CActor_WeaponEgg.h"
#include "game/common/CVectorHelper.h"
#include "game/input/CGamePad.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include <cstdlib>

using irr::core::vector3df;

namespace
{
constexpr int kDragonType = 198;
constexpr int kFinalBossType = 205;
//! The chain's own throw clips: the throw, then the pull home.
constexpr int kChainThrowClip = 168;
constexpr int kChainPullClip = 169;
//! The throw speed the hero asks for.
constexpr int kThrowSpeed = 200;
//! PickWeapon's turn a frame (no time factor) and its approach a frame factor.
constexpr int kPickTurn = 4000;
constexpr float kPickStep = 60.0f;
//! The approach stops this near the weapon.
constexpr float kPickNear = 3.0f;

bool IsStoneType(int type)
{
    return type == CActor_Weapon::TYPE_AIMED_STONE || type == CActor_Weapon::TYPE_STONE;
}
} // namespace

bool CActor_Hero::IsHeavyWeapon() const
{
    return m_pWeaponActor &&
           (IsStoneType(m_pWeaponActor->m_nType) || m_pWeaponActor->m_nType == CActor_WeaponEgg::SPAWN_ID);
}

bool CActor_Hero::CheckPickUpWeapone()
{
    if (auto* egg = dynamic_cast<CActor_WeaponEgg*>(m_pWeaponActor))
    {
        // The pointer may be a frame old: an egg bursting or already in a hand is not taken up again.
        if (!egg->IsWeaponActor())
            return false;
        SetState(HERO_STATE_PICKWEAPON, 0, 0);
        if (m_nState != HERO_STATE_PICKWEAPON)
            return false;
        egg->EnterState(CActor_WeaponEgg::ACTOR_EGG_IN_HAND);
        return true;
    }
    if (auto* chain = dynamic_cast<CActor_WeaponChain*>(m_pWeaponActor))
    {
        if (!chain->IsWeaponActor())
            return false;
        SetState(HERO_STATE_PICKWEAPON, 0, 0);
        if (m_nState != HERO_STATE_PICKWEAPON)
            return false;
        chain->EnterState(CActor_WeaponChain::CHAIN_IN_HAND);
        return true;
    }
    CActor_Weapon* weapon = dynamic_cast<CActor_Weapon*>(m_pWeaponActor);
    // Only a stone lying free is taken up here; nobody else holds it then.
    if (!weapon || !IsStoneType(weapon->m_nType) || weapon->GetState() != CActor_Weapon::ACTOR_WEAPON_ON_GROUND)
        return false;
    SetState(HERO_STATE_PICKWEAPON, 0, 0);
    if (m_nState != HERO_STATE_PICKWEAPON)
        return false;
    weapon->EnterState(CActor_Weapon::ACTOR_WEAPON_IN_HAND);
    return true;
}

void CActor_Hero::EnterWeaponState(HERO_STATE state, int a)
{
    const bool heavy = IsHeavyWeapon();
    switch (state)
    {
    case HERO_STATE_PICKWEAPON:
        SetCurrentAnimation(heavy ? 82 : 67, false);
        break;
    case HERO_STATE_WAITWITHWEAPON:
        SetCurrentAnimation(heavy ? 83 : 68, true);
        break;
    case HERO_STATE_RUNWITHWEAPON:
        SetCurrentAnimation(heavy ? 84 : 74, true);
        break;
    case HERO_STATE_WEAPONATTACK:
    {
        m_fSpeed = 0.0f;
        if (auto* egg = dynamic_cast<CActor_WeaponEgg*>(m_pWeaponActor))
        {
            egg->m_pBoss = FaceThrowTarget(kFinalBossType);
            egg->SetThrowToTarget(egg->m_pBoss ? 1 : 0);
            egg->EnterState(CActor_WeaponEgg::ACTOR_EGG_THROWN);
            egg->SetThrowSpeed(static_cast<float>(a));
            SetCurrentAnimation(85, false);
            break;
        }
        if (auto* chain = dynamic_cast<CActor_WeaponChain*>(m_pWeaponActor))
        {
            chain->SetThrowToTarget(FaceThrowTarget(kFinalBossType) ? 1 : 0);
            chain->EnterState(CActor_WeaponChain::CHAIN_THROWN);
            SetCurrentAnimation(kChainThrowClip, false);
            break;
        }
        CActor_Weapon* weapon = dynamic_cast<CActor_Weapon*>(m_pWeaponActor);
        if (!weapon || !IsStoneType(weapon->m_nType))
        {
            SetCurrentAnimation(69, false);
            break;
        }
        CActorBase* dragon = FaceThrowTarget(kDragonType);
        weapon->m_pTarget = dragon;
        weapon->SetThrowToTarget(dragon ? 1 : 0);
        weapon->EnterState(CActor_Weapon::ACTOR_WEAPON_THROWN);
        weapon->SetThrowSpeed(static_cast<float>(a));
        SetCurrentAnimation(85, false);
        break;
    }
    default:
        break;
    }
}

CActorBase* CActor_Hero::FaceThrowTarget(int type)
{
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    CActorBase* target = actors ? actors->FindFirstActor(type) : nullptr;
    // A boss switched off stays in the actor table with its parts let go: it is no target.
    if (target && type == kFinalBossType && !target->IsActivate())
        target = nullptr;
    if (target)
        m_nTargetFacing = CVectorHelper::DegreeFromCoordinate(target->m_vPos.X - m_vPos.X, target->m_vPos.Z - m_vPos.Z);
    return target;
}

void CActor_Hero::ProcessState_PickWeapon()
{
    if (!m_pWeaponActor)
    {
        SetState(HERO_STATE_WAIT, 0, 0);
        return;
    }
    const CActorBase* weapon = m_pWeaponActor;
    vector3df to = weapon->m_vPos - m_vPos;
    to.Y = 0.0f;
    const float distance = to.getLength();
    // From any side: face the weapon (standing on it, no way is towards it: the facing stays); otherwise stand at
    // its back, facing its way.
    int wanted = (weapon->m_nAngleY + 0x8000) & 0xFFFF;
    if (weapon->GetWeaponDirection() == -1)
        wanted = distance > kPickNear ? CVectorHelper::DegreeFromCoordinate(to.X, to.Z) : m_nAngleY;
    int diff = CVectorHelper::DegreeDiff(m_nAngleY, wanted);
    diff = diff > kPickTurn ? kPickTurn : diff < -kPickTurn ? -kPickTurn : diff;
    m_nAngleY = (m_nAngleY + diff) & 0xFFFF;
    m_nFacing = m_nAngleY;

    if (distance > kPickNear)
    {
        const float limit = kPickStep * GetTimeFactor();
        if (distance > limit)
            to *= limit / distance;
        MoveHero(to, 0);
        // The approach is the whole move: the movement step must not carry the hero on by the same speed.
        m_fSpeed = 0.0f;
    }
    if (m_bAnimEnd)
    {
        m_nAngleY = m_nFacing = wanted;
        m_vPos = weapon->m_vPos;
        SetState(HERO_STATE_WAITWITHWEAPON, 0, 0);
    }
}

bool CActor_Hero::LeaveWithWeapon()
{
    // The attack button held counts as well as pressed.
    if ((m_nKeyPressed | m_nKeyHeld) & KEY_ATTACK)
    {
        SetState(HERO_STATE_WEAPONATTACK, kThrowSpeed, 0);
        ProcessState_WeaponAttack();
        return true;
    }
    if (m_nKeyPressed & KEY_JUMP)
    {
        SetState(HERO_STATE_JUMP, 0, 0);
        ProcessState_Jump();
        return true;
    }
    return false;
}

void CActor_Hero::ProcessState_WaitWithWeapon()
{
    m_nTargetFacing = m_nAngleY;
    if (LeaveWithWeapon())
        return;
    if (IsDirectionHeld())
    {
        SetState(HERO_STATE_RUNWITHWEAPON, 0, 0);
        ProcessState_RunWithWeapon();
        return;
    }
    m_vVelocity.set(0, 0, 0);
    m_fSpeed = 0.0f;
    int d = CVectorHelper::DegreeDiff(m_nCameraYaw, GetCameraViewDir());
    d = d > 1000 ? 1000 : d < -1000 ? -1000 : d;
    m_nCameraYaw = (m_nCameraYaw + d) & 0xFFFF;
}

void CActor_Hero::ProcessState_RunWithWeapon()
{
    if (LeaveWithWeapon())
        return;
    const float f = GetTimeFactor();
    CGamePad* gamePad = GetGamePad();
    const double stick = gamePad ? gamePad->GetCurrentAngle() : -1.0;
    if (stick != -1.0)
    {
        CheckInputDirection();
        m_fSpeed = (gamePad->GetCurrentLength() < 30 ? m_fWalkSpeed : m_fRunSpeed) * f;
    }
    else
    {
        if (!IsDirectionHeld())
        {
            SetState(HERO_STATE_WAITWITHWEAPON, 0, 0);
            return;
        }
        CheckInputDirection();
        // Turned more than a quarter away, the hero first turns on the spot.
        m_fSpeed = std::abs(CVectorHelper::DegreeDiff(m_nFacing, m_nTargetFacing)) > 0x3FFF ? 0.0f : m_fRunSpeed * f;
    }
    TurnTowardsTarget(8000);
    UpdateFootSound();
}

void CActor_Hero::ProcessState_WeaponAttack()
{
    TurnTowardsTarget(4000);
    if (irr::core::aabbox3df* box = GetAttackBox())
    {
        ATTACK_PARAM param = MakeHit(m_nCombo == 2 ? 2 : 1, PROPERTY_GET(m_nCombo + 1), box->getCenter());
        if (CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr)
            actors->CheckAttckByAttackBox(box, this, &param, nullptr, -1, -1);
    }
    if (auto* chain = dynamic_cast<CActor_WeaponChain*>(m_pWeaponActor))
    {
        // The chain's throw ends with its pull home, and only once the chain reports that it is done.
        if (chain->GetState() == CActor_WeaponChain::CHAIN_PULLING && m_nCurAnim != kChainPullClip)
            SetCurrentAnimation(kChainPullClip, false);
        if (m_nCurAnim != kChainPullClip || !m_bAnimEnd)
            return;
        if (chain->GetState() == CActor_WeaponChain::CHAIN_DONE)
        {
            chain->EnterState(CActor_WeaponChain::CHAIN_REMOVED);
            m_pWeaponActor = nullptr;
            SetState(HERO_STATE_WAIT, 0, 0);
        }
        else if (chain->GetState() == CActor_WeaponChain::CHAIN_IN_HAND)
            SetState(HERO_STATE_WAITWITHWEAPON, 0, 0);
        return;
    }
    if (!m_bAnimEnd)
        return;
    SetState(m_pWeaponActor ? HERO_STATE_WAITWITHWEAPON : HERO_STATE_WAIT, 0, 0);
}
