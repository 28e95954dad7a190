/*
 * Blows a column of fire from a vent when activated, once or repeatedly. UpdateState counts the
 * start delay, waits for the particle effect to stop playing, then returns to idle or counts a
 * pause before the next burst. One timer serves both the delay and the pause, and EnterState
 * zeroes it for each.
 */
#include "game/props/CActor_FireHole.h"

#include "game/props/tables/SwingTables.h"
#include "game/sfx/CSfxBaleFireParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

void CActor_FireHole::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(swing_tables::MODEL_FIRE_HOLE);
    AddNodeToScene();
    m_bRepeat = 0;
    // The record gives a percentage: 150 makes a scale of 1.5, used for the model and the attack
    // box alike.
    m_fScale = static_cast<float>(ReadProperty(1)) / 100.0f;
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(m_fScale, m_fScale, m_fScale));
    m_nStartDelay = ReadProperty(2);
    m_nPauseUnit = ReadProperty(4);
    EnterState(STATE_IDLE);
}

void CActor_FireHole::METHOD_ACTIVATE(int n)
{
    m_bRepeat = n > 0 ? 1 : 0;
    EnterState(STATE_DELAY);
}

void CActor_FireHole::EnterState(ACTOR_STATE s)
{
    m_eState = s;
    switch (s)
    {
    case STATE_IDLE:
        SetCurrentAnimation(0, true);
        break;
    case STATE_DELAY:
        m_nTimer = 0;
        break;
    case STATE_BURN:
        // Cleared first, so that without an effects manager STATE_BURN does not go on watching the
        // previous burst's effect.
        m_pFire = nullptr;
        if (CSpecialFXManager* effects = GetEffects())
            m_pFire = effects->GetBaleFireParticle();
        if (m_pFire)
            m_pFire->Play(m_vPos, vector3df(0.0f, 1.0f, 0.0f), true);
        // A channel of its own, its handle let go at once: the burst's roar plays out by itself.
        PlaySoundInRange(swing_tables::SOUND_FIRE_HOLE, swing_tables::FIRE_HOLE_SOUND_RANGE, true);
        break;
    case STATE_BURNT:
        break;
    case STATE_PAUSE:
        m_nTimer = 0;
        m_pFire = nullptr;
        break;
    }
}

void CActor_FireHole::UpdateState()
{
    switch (m_eState)
    {
    case STATE_DELAY:
        // The test comes before the time is added: a delay of 0 burns at the first update, and a
        // delay of 100 with 40 ms frames at the fourth, when the timer holds 120.
        if (m_nTimer >= m_nStartDelay)
            EnterState(STATE_BURN);
        m_nTimer += static_cast<int>(m_fFrameTime);
        break;
    case STATE_BURN:
        // Without an effects manager there is no fire to wait for.
        if (!m_pFire || !m_pFire->m_bPlaying)
            EnterState(STATE_BURNT);
        break;
    case STATE_BURNT:
        // The repeat flag is read when the burst has ended, one update after the fire stops.
        EnterState(m_bRepeat ? STATE_PAUSE : STATE_IDLE);
        break;
    case STATE_PAUSE:
        if (m_nTimer >= swing_tables::FIRE_HOLE_PAUSE_UNITS * m_nPauseUnit)
            EnterState(STATE_BURN);
        m_nTimer += static_cast<int>(m_fFrameTime);
        break;
    case STATE_IDLE:
        break;
    }
}

void CActor_FireHole::Update()
{
    UpdateForCameraClip();
    // The timers stand still while the vent is not visible.
    if (!m_bVisible)
        return;
    UpdateState();
    CActorBase::UpdateRotateAndPosition();
}

irr::core::aabbox3df* CActor_FireHole::GetAttackBox()
{
    const float s = m_fScale;
    // At scale 2 the box reaches 100 to either side in X, from 100 below to 300 above in Y, and
    // 200 each way in Z. The state is not consulted, so the box does not tell whether fire is
    // burning.
    m_AttackBox = irr::core::aabbox3df(m_vPos.X - 50.0f * s, m_vPos.Y - 50.0f * s, m_vPos.Z - 100.0f * s,
                                       m_vPos.X + 50.0f * s, m_vPos.Y + 150.0f * s, m_vPos.Z + 100.0f * s);
    return &m_AttackBox;
}
