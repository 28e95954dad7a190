/*
 * Takes a stone from launch to burst on the base's state machine. InitForCreate keeps a ready-made
 * velocity and gravity and enters flight, the base's step then moves the stone and tests for hits,
 * and UpdateState adds the tail's following and the landed timing. A hit in flight goes straight
 * to the gone state, so the landed blow is left to a stone that came down without one.
 */
#include "game/bosses/projectiles/IActor_WeaponFireStone.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/bosses/projectiles/tables/ParabolaTables.h"
#include "game/camera/CGameCamera.h"
#include "game/level/CAIManager.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

namespace
{
using Parabola = IActor_WeaponParabola;

// The landed stone's grace and blow are timed in UpdateState: the update it lands in counts.
const SProjectileStateRow FIRE_STONE_ROWS[] = {
    {Parabola::STATE_FLYING, PROJECTILE_HANDLER(IActor_WeaponFireStone, EnterFlyingStone),
     PROJECTILE_HANDLER(Parabola, StepFlying)},
    {Parabola::STATE_LANDED, PROJECTILE_HANDLER(IActor_WeaponFireStone, EnterLandedStone), nullptr},
    {Parabola::STATE_GONE, PROJECTILE_HANDLER(Parabola, EnterGone), nullptr},
};
} // namespace

IActor_WeaponFireStone::IActor_WeaponFireStone()
    : IActor_WeaponParabola(parabola_tables::FIRE_STONE, parabola_tables::AIM_GRAVITY, LANDING_LANDED)
{
    // Replaces the rows the base constructor has just set.
    SetStateTable(FIRE_STONE_ROWS, static_cast<int>(sizeof FIRE_STONE_ROWS / sizeof FIRE_STONE_ROWS[0]));
}

void IActor_WeaponFireStone::InitForAll()
{
    InitModel();
    if (m_pSceneNode)
        m_pSceneNode->setScale(m_vSize);
    m_pFireTail = static_cast<CSFX_FireTailParticle*>(AddParticle(new CSFX_FireTailParticle()));
    // Only X scales the box: a size of 1.5 turns the table's half side of 40 into 60 on each axis,
    // even when Y and Z differ.
    m_vBoxMin = m_Table.vBoxMin * m_vSize.X;
    m_vBoxMax = m_Table.vBoxMax * m_vSize.X;
}

void IActor_WeaponFireStone::InitForCreate(vector3df& start, vector3df& velocity, vector3df gravity)
{
    // Both must be kept before Begin, which ends by entering the flying state, whose handler
    // launches from them.
    m_vVelocity = velocity;
    m_vGravity = gravity;
    // It lands when it falls back to the height it left from.
    Begin(start, start, vector3df(), start, STATE_FLYING);
}

void IActor_WeaponFireStone::EnterFlyingStone()
{
    CalculateToHeroDistance();
    // The motion was made with the aiming gravity, so the stone's own goes in before the launch.
    // Only the vector's length counts; its direction is dropped.
    if (auto* motion = static_cast<CActor_AIParabolaMove*>(m_pMotion))
        motion->m_fGravity = m_vGravity.getLength();
    LaunchParabola(m_vStart, m_vVelocity);
    if (m_pFireTail)
        m_pFireTail->Play(m_vPos, AIMath::NormalizedUnlessZero(m_vVelocity) * parabola_tables::STONE_TAIL_BACK, true);
    PlaySoundInRange(parabola_tables::STONE_SOUND, parabola_tables::STONE_SOUND_RANGE, true);
}

bool IActor_WeaponFireStone::CheckForAttack()
{
    // Runs first because it also refreshes m_AttackBox, which the test of the others reuses. A
    // hero hit leaves the others untried in that update.
    if (IActor_WeaponParabola::CheckForAttack())
        return true;
    return HitOthersByBox(m_AttackBox, parabola_tables::STONE_OTHERS_HIT_TYPE, parabola_tables::STONE_OTHERS_DAMAGE);
}

void IActor_WeaponFireStone::Burst(bool faceCamera)
{
    CSpecialFXManager* fx = GetEffects();
    SSfx3DSprite* burst = fx ? fx->GetLavaBombEffectSprite() : nullptr;
    if (!burst)
        return;
    if (CGameCamera* camera = faceCamera && m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr)
        burst->SetRotation(camera->GetRationByBillboard(m_vPos));
    burst->Restart(m_vPos, false);
}

void IActor_WeaponFireStone::ProcessAttacking()
{
    Burst(false);
}

void IActor_WeaponFireStone::EnterLandedStone()
{
    // StepFlying has already raised m_vPos to its resting height, so the burst below plays there.
    EnterLanded();
    SetVisiable(false);
    if (m_pFireTail)
        m_pFireTail->Stop();
    Burst(true);
}

void IActor_WeaponFireStone::UpdateState()
{
    IActor_WeaponParabola::UpdateState();
    CalculateToHeroDistance();
    if (m_nState == STATE_FLYING)
    {
        if (m_pFireTail)
            m_pFireTail->SetPosition(m_vPos);
        return;
    }
    if (m_nState != STATE_LANDED)
        return;
    m_fLandedTime += m_fFrameTime;
    // With 40 ms updates the timer reads 40 and 80 without harm, tests the hero from 120 to 1000,
    // and ends the stone at 1040. The end is checked first, so an update that passes it deals no
    // blow.
    if (m_fLandedTime > parabola_tables::STONE_LANDED_END_MS)
    {
        EnterState(STATE_GONE);
        return;
    }
    if (m_fLandedTime <= parabola_tables::STONE_LANDED_GRACE_MS)
        return;
    if (HitHeroWithin(m_vPos, parabola_tables::STONE_LANDED_REACH, false, ATTACK_TYPE_NORMAL,
                      parabola_tables::STONE_LANDED_DAMAGE))
        EnterState(STATE_GONE);
}
