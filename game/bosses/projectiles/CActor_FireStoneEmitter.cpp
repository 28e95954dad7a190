/*
 * Launches a stone along a fixed direction each time a millisecond count reaches the period.
 * Initialize reads direction and period once, whereas EmitFireBottle reads speed, size and gravity
 * anew for each stone. Both state rows enter through EnterEmitting, which fills the count, so the
 * first step after an entry throws.
 */
#include "game/bosses/projectiles/CActor_FireStoneEmitter.h"

#include "game/actors/ai/AIMath.h"
#include "game/bosses/projectiles/IActor_WeaponFireStone.h"
#include "game/bosses/projectiles/tables/ParabolaTables.h"

using irr::core::vector3df;

namespace
{
using Emitter = CActor_FireStoneEmitter;

const SProjectileStateRow FIRE_STONE_EMITTER_ROWS[] = {
    {Emitter::STATE_IDLE, PROJECTILE_HANDLER(Emitter, EnterEmitting), nullptr},
    {Emitter::STATE_EMITTING, PROJECTILE_HANDLER(Emitter, EnterEmitting), PROJECTILE_HANDLER(Emitter, StepEmitting)},
};
} // namespace

CActor_FireStoneEmitter::CActor_FireStoneEmitter() : CActor_Projectile(parabola_tables::FIRE_STONE_EMITTER)
{
    SetStateTable(FIRE_STONE_EMITTER_ROWS,
                  static_cast<int>(sizeof FIRE_STONE_EMITTER_ROWS / sizeof FIRE_STONE_EMITTER_ROWS[0]));
}

void CActor_FireStoneEmitter::Initialize()
{
    CActorBase::Initialize();
    m_vDirection = AIMath::NormalizedUnlessZero(m_vLookAt - m_vPos);
    m_nPeriod = PROPERTY_GET(parabola_tables::EMITTER_PROPERTY_PERIOD);
    m_nTimer = 0;
    // Needs m_nPeriod already read, because the entry copies it into the timer in place of the 0
    // above.
    EnterState(STATE_EMITTING);
}

void CActor_FireStoneEmitter::METHOD_ACTIVATE(int on)
{
    if (on == 0 || on == 1)
        EnterState(STATE_EMITTING);
}

void CActor_FireStoneEmitter::EnterEmitting()
{
    // Written directly so that an entry through the STATE_IDLE row also ends in the state that has
    // a step.
    m_nState = STATE_EMITTING;
    m_nTimer = m_nPeriod;
}

void CActor_FireStoneEmitter::StepEmitting()
{
    // A period of 0 or less throws in every update.
    if (m_nTimer >= m_nPeriod)
    {
        m_nTimer = 0;
        EmitFireBottle();
    }
    else
        AIMath::AddMs(m_nTimer, FrameMs());
}

void CActor_FireStoneEmitter::EmitFireBottle()
{
    CActorBase* made = SpawnProjectile(parabola_tables::SPAWN_FIRE_STONE, "lava-stone emitter");
    auto* stone = dynamic_cast<IActor_WeaponFireStone*>(made);
    if (!stone)
    {
        if (made)
            LogProjectile("the lava-stone spawn id made no lava stone");
        return;
    }
    float size =
        static_cast<float>(PROPERTY_GET(parabola_tables::EMITTER_PROPERTY_SIZE)) / parabola_tables::EMITTER_SIZE_UNIT;
    // A property equal to EMITTER_SIZE_UNIT gives 1, the same size that 0 or a negative value
    // falls back to.
    if (!(size > 0.0f))
        size = 1.0f;
    float gravity = static_cast<float>(PROPERTY_GET(parabola_tables::EMITTER_PROPERTY_GRAVITY)) /
                    parabola_tables::EMITTER_GRAVITY_UNIT;
    if (!(gravity > 0.0f))
        gravity = parabola_tables::AIM_GRAVITY;
    // Speed has no fallback: 0 launches the stone without velocity and a negative value reverses
    // it.
    vector3df velocity = m_vDirection * (static_cast<float>(PROPERTY_GET(parabola_tables::EMITTER_PROPERTY_SPEED)) *
                                         parabola_tables::EMITTER_SPEED_UNIT);
    vector3df start = m_vPos;
    stone->m_vSize.set(size, size, size);
    stone->InitForCreate(start, velocity, vector3df(0.0f, gravity, 0.0f));
}
