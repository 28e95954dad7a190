#include "game/props/CActor_DestoryAble.h"

#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Bonus.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

void CActor_DestoryAble::Initialize()
{
    CActorBase::Initialize();
    SetDestoryState(DESTROY_ACTOR_NORMAL);
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
}

void CActor_DestoryAble::SetDestoryState(DESTROY_ACTOR_STATE state)
{
    m_eDestroyState = state;
    if (state == DESTROY_ACTOR_SHAKE)
        m_nShakeCount = m_nShakeUpdates;
    else if (state == DESTROY_ACTOR_DESTROYED)
    {
        SetActive(false);
        SetVisiable(false);
        RemoveBodyGeom();
        RemoveSceneNode();
    }
}

void CActor_DestoryAble::SetCinematicState(int state)
{
    if (state < DESTROY_ACTOR_NORMAL || state > DESTROY_ACTOR_DESTROYED)
    {
        irr::os::Printer::log("destructible prop: a cinematic state outside 0 to 2 is refused", irr::ELL_WARNING);
        return;
    }
    SetDestoryState(static_cast<DESTROY_ACTOR_STATE>(state));
    if (state == DESTROY_ACTOR_DESTROYED)
        AddDestoryEffect();
}

irr::core::aabbox3df* CActor_DestoryAble::GetBeAttackBox()
{
    return m_pPhysicsGeom ? &m_pPhysicsGeom->m_Box : nullptr;
}

bool CActor_DestoryAble::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    switch (m_eDestroyState)
    {
    case DESTROY_ACTOR_NORMAL:
        return true;
    case DESTROY_ACTOR_SHAKE:
        return m_nShakeCount <= 0;
    default:
        return false;
    }
}

int CActor_DestoryAble::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 1;
    // In 64 bits and clamped: hit points and damage come from outside data.
    long long left = static_cast<long long>(ReadProperty(0)) - hit->Damage;
    if (left < -2147483647LL)
        left = -2147483647LL;
    if (left > 2147483647LL)
        left = 2147483647LL;
    PROPERTY_SET(0, static_cast<int>(left));
    if (left > 0)
    {
        SetDestoryState(DESTROY_ACTOR_SHAKE);
        if (hit->Type != ATTACK_TYPE_ROLL)
            AddAttackEffect(hit);
        return 1;
    }
    PROPERTY_SET(0, 0);
    SetDestoryState(DESTROY_ACTOR_DESTROYED);
    AddDestoryEffect();
    if (hit->Type == ATTACK_TYPE_ROLL || hit->Type == ATTACK_TYPE_CRUSH)
        return 0;
    AddAttackEffect(hit);
    m_nDestroyAttackType = hit->Type;
    if (hit->Type != ATTACK_TYPE_NORMAL)
        AddAwardBonus();
    return 0;
}

int CActor_DestoryAble::ShakeOffset(int count)
{
    const int offset = count / 2 * 3;
    return count % 2 != 0 ? -offset : offset;
}

void CActor_DestoryAble::Update()
{
    UpdateCinematic();
    if (!m_bVisible)
        return;
    if (m_eDestroyState == DESTROY_ACTOR_NORMAL)
    {
        if (m_pSceneNode)
            m_pSceneNode->setPosition(m_vPos);
    }
    else if (m_eDestroyState == DESTROY_ACTOR_SHAKE)
    {
        if (m_pSceneNode)
            m_pSceneNode->setPosition(
                vector3df(m_vPos.X + static_cast<float>(ShakeOffset(m_nShakeCount)), m_vPos.Y, m_vPos.Z));
        if (--m_nShakeCount <= 0)
            SetDestoryState(DESTROY_ACTOR_NORMAL);
    }
}

void CActor_DestoryAble::METHOD_ACTIVATE(int on)
{
    if (on == 0 || m_eDestroyState != DESTROY_ACTOR_DESTROYED)
        return;
    const bool wasActive = IsActivate();
    SetActive(true);
    SetVisiable(false);
    m_bInView = 0;
    SetDestoryState(DESTROY_ACTOR_NORMAL);
    if (!wasActive)
        CActorBase::AddNodeToScene();
    ResetPhysics();
    UpdateRotateAndPosition();
}

void CActor_DestoryAble::AddAttackEffect(ATTACK_PARAM* hit)
{
    const prop_tables::SDestroyChipPoint* row = nullptr;
    for (const prop_tables::SDestroyChipPoint& r : prop_tables::DESTROY_CHIP_POINTS)
        if (r.nType == m_nType)
            row = &r;
    CSpecialFXManager* fx = GetEffects();
    CSfxHitChipParticle* chips = row && fx ? fx->GetHitChipParticle() : nullptr;
    if (!chips)
        return;
    const vector3df at(m_vPos.X + row->fX, m_vPos.Y + row->fY,
                       row->bHitZ && hit ? hit->Point.Z : m_vPos.Z + row->fZ);
    chips->m_nPlaceMode = hit && hit->Type == ATTACK_TYPE_HERO_PUNCH_THIRD ? 1 : 0;
    chips->Play(at, vector3df(0.0f, 0.0f, 0.0f), false);
}

void CActor_DestoryAble::AddDestoryEffect()
{
    CSpecialFXManager* fx = GetEffects();
    PlayPooledSprite(fx ? fx->GetDestroySprite() : nullptr, m_vPos, true);
}

void CActor_DestoryAble::AddAwardBonus()
{
    CActor_Bonus::CreateAwardPairs(this, ReadProperty(1), ReadProperty(2), ReadProperty(3), ReadProperty(4));
}
