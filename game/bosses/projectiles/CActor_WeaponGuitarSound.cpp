/*
 * Flies a sound wave in one of several looks, along a line that can swing about its starting
 * point. InitForCreate loads the variant's model, splits the spin into rate and axis, and enters
 * WAVE_FLYING, where StepFlying works out the position from the time since launch. Ordinary
 * variants end on a hit or at the end of their lifetime. The ground bolt instead starts and stops
 * its owner's ground effect by distance flown, using the owner and distance given through
 * SetOwnerParam.
 */
#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"

#include "game/bosses/projectiles/tables/SoundWaveTables.h"
#include "game/enemies/CEnemy_WitchAttack.h"

#include "engine/scene/ISceneNode.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

using irr::core::vector3df;
using namespace sound_wave_tables;

namespace
{
const SProjectileStateRow kWaveRows[] = {
    {CActor_WeaponGuitarSound::WAVE_FLYING, nullptr, PROJECTILE_HANDLER(CActor_WeaponGuitarSound, StepFlying)},
    {CActor_WeaponGuitarSound::WAVE_DONE, PROJECTILE_HANDLER(CActor_WeaponGuitarSound, EnterDone), nullptr},
};

bool KnownVariant(int variant)
{
    return variant >= 0 && variant < WAVE_VARIANTS;
}
} // namespace

CActor_WeaponGuitarSound::CActor_WeaponGuitarSound() : CActor_Projectile(SoundWaveTable())
{
    SetStateTable(kWaveRows, static_cast<int>(sizeof kWaveRows / sizeof kWaveRows[0]));
}

void CActor_WeaponGuitarSound::Initialize()
{
    CActorBase::Initialize();
    InitForAll(0);
    EnterState(WAVE_IDLE);
}

void CActor_WeaponGuitarSound::InitForAll(int variant)
{
    // An unknown variant falls back to row 0, so the index stays inside the table.
    const SWaveVariant& row = WAVE_VARIANT_ROWS[KnownVariant(variant) ? variant : 0];
    if (m_pSceneNode)
    {
        // A new look replaces the former one.
        m_pSceneNode->remove();
        // remove takes the node out of its parent and drop gives up this actor's own reference;
        // both pointers are then cleared, since they belong to the former model.
        m_pSceneNode->drop();
        m_pSceneNode = nullptr;
        m_pTimeline = nullptr;
    }
    m_bNoCameraClip = 1;
    m_pSceneNode = LoadModelNode(row.szModel);
    if (!m_pSceneNode)
        return;
    if (row.bScaled)
        m_pSceneNode->setScale(vector3df(row.aScale[0], row.aScale[1], row.aScale[2]));
    if (row.bAdditive)
        ModifyMaterialType(m_pSceneNode, "all_add", MATERIAL_TRANS_ADD);
    AddNodeToScene();
    SetCurrentAnimation(0, true);
}

void CActor_WeaponGuitarSound::InitForCaster(const SCasterSetup& setup)
{
    if (!AcceptCasterSetup(setup))
        return;
    vector3df position = setup.vFrom;
    vector3df velocity = setup.vTo;
    InitForCreate(position, velocity, setup.vThird, setup.nFirst);
}

void CActor_WeaponGuitarSound::InitForCreate(vector3df& position, vector3df& velocity, vector3df spin, int variant)
{
    if (!KnownVariant(variant))
    {
        char line[64];
        std::snprintf(line, sizeof line, "variant %d unknown: variant 0", variant);
        LogProjectile(line);
        // Replaced before it is stored, because m_nVariant later chooses the attack box, the
        // facing and the way the flight ends.
        variant = 0;
    }
    InitForAll(variant);
    SetActive(true);
    m_nVariant = variant;
    m_vStart = position;
    m_vVelocity = velocity;
    // The spin's length is the rate in radians per ms and its direction the axis: (0, 0.002, 0)
    // gives 0.002 about (0, 1, 0). A zero spin is not divided; its angle stays 0 and the wave
    // flies straight.
    m_fSpinRate = spin.getLength();
    m_vSpinAxis = spin;
    if (m_fSpinRate != 0.0f)
        m_vSpinAxis /= m_fSpinRate;
    m_vPos = m_vPrevPos = m_vStart;
    SetVisiable(true);
    UpdateRotateAndPosition();
    m_nElapsed = 0;
    EnterState(WAVE_FLYING);
}

void CActor_WeaponGuitarSound::SetOwnerParam(CActorBase* owner, void* distance)
{
    m_pOwner = dynamic_cast<CEnemy_WitchAttack*>(owner);
    if (owner && !m_pOwner)
        LogProjectile("the owner is no lightning witch: no ground effect");
    // The pointer is read as a 32-bit integer, copied bytewise so that its alignment does not
    // matter. Null gives a distance of 0.
    int32_t value = 0;
    if (distance)
        std::memcpy(&value, distance, sizeof value);
    m_nEffectDistance = value;
    m_bEffectStarted = 0;
}

irr::core::aabbox3df* CActor_WeaponGuitarSound::GetAttackBox()
{
    if (m_nVariant == WAVE_GROUND_BOLT)
    {
        // The velocity is per ms, so the cube's centre trails the bolt by the way flown in
        // WAVE_BOLT_BEHIND ms. Its sides are twice the reach.
        const vector3df centre = m_vPos - m_vVelocity * WAVE_BOLT_BEHIND;
        const vector3df reach(WAVE_BOLT_REACH, WAVE_BOLT_REACH, WAVE_BOLT_REACH);
        m_AttackBox = irr::core::aabbox3df(centre - reach, centre + reach);
        return &m_AttackBox;
    }
    return CActor_Projectile::GetAttackBox();
}

bool CActor_WeaponGuitarSound::CheckForAttack()
{
    return HitHeroByBox(*GetAttackBox(), m_Table.nHitType, m_Table.nDamage);
}

void CActor_WeaponGuitarSound::UpdateRotateAndPosition()
{
    if (!m_pSceneNode)
        return;
    m_pSceneNode->setPosition(m_vPos);
    // The ground bolt's model is turned to face against its velocity, the others along it.
    m_pSceneNode->setRotation(TurnFromZ(m_nVariant == WAVE_GROUND_BOLT ? -m_vVelocity : m_vVelocity));
}

void CActor_WeaponGuitarSound::StepFlying()
{
    m_nElapsed += FrameMs();
    const float t = static_cast<float>(m_nElapsed);
    irr::core::quaternion spin;
    spin.fromAngleAxis(t * m_fSpinRate, m_vSpinAxis);
    // The whole way from the start is rotated, not just the last step, so the wave swings round
    // its start as it recedes. At 0.5 units per ms and a rate of 0.001, after 1000 ms it is 500
    // units away, turned by 1 radian.
    const vector3df travel = spin * (m_vVelocity * t);
    m_vPos = m_vStart + travel;
    if (m_nVariant != WAVE_GROUND_BOLT)
    {
        // Keeps a hit in the last update from entering WAVE_DONE a second time.
        bool ended = false;
        if (m_nElapsed >= m_nLifetime)
        {
            EnterState(WAVE_DONE);
            ended = true;
        }
        // The blow is tried in the last update too.
        if (CheckForAttack() && !ended)
            EnterState(WAVE_DONE);
        return;
    }
    // Rotation keeps lengths, so this is speed times time whatever the spin. A ground bolt tries
    // no blow in this step.
    const float gone = travel.getLength();
    const float distance = static_cast<float>(m_nEffectDistance);
    if (gone >= distance && !m_bEffectStarted)
    {
        // A dead owner starts no effect, yet the flag is still set, because the end below waits
        // for it.
        if (m_pOwner && !m_pOwner->IsDead())
            m_pOwner->StartEleEffectOnGround(0);
        m_bEffectStarted = 1;
    }
    if (gone >= distance * WAVE_BOLT_END_FACTOR && m_bEffectStarted)
    {
        // Stopping does not ask whether the owner is alive, so an effect begun before its death is
        // stopped too.
        if (m_pOwner)
            m_pOwner->StopEleEffectOnGround();
        m_bEffectStarted = 0;
        EnterState(WAVE_DONE);
    }
}

void CActor_WeaponGuitarSound::EnterDone()
{
    EndProjectile();
}
