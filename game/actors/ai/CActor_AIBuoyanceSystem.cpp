// The floating body.
#include "game/actors/ai/CActor_AIBuoyanceSystem.h"

// Adds a steady drift to one vertical mover: the wave while bobbing, the accelerated dip while
// sinking or rising. Update advances the active movers, combines their offsets and velocities, and
// then makes at most one state change. Enter restarts the movers from the stored position and
// velocity, so both must be set before it is called.
void CActor_AIBuoyanceSystem::Initialize(IAIInitParam* param)
{
    TakeHeader(param);
    m_Param = *static_cast<SAIBuoyanceParam*>(param);
    m_State = IAIStateData();
    m_State.vPos = m_Param.vRest;
    m_State.vVelocity = m_Param.vDriftDirection * m_Param.fDriftSpeed;
    m_vStoredVelocity = m_State.vVelocity;
    m_bPushArrived = false;
    m_vVerticalOffset = irr::core::vector3df();
    Enter(STATE_BOB, m_Param.nWavePhase);
}

void CActor_AIBuoyanceSystem::Enter(int state, int phase)
{
    m_nState = state;
    SAIConstantMoveParam drift;
    drift.vStart = m_State.vPos;
    drift.vDirection = m_Param.vDriftDirection;
    drift.fSpeed = m_Param.fDriftSpeed;
    m_Drift.Initialize(&drift);
    if (state == STATE_BOB)
    {
        SAIWaveMoveParam wave;
        wave.vCentre = m_State.vPos;
        wave.vDirection = m_Param.vWaveDirection;
        wave.nPeriod = m_Param.nWavePeriod;
        wave.fAmplitude = m_Param.fWaveAmplitude;
        wave.nPhase = phase;
        m_Wave.Initialize(&wave);
        return;
    }
    SAIAcceleratedMoveParam dip;
    dip.vStart = m_Param.vRest;
    // Both accelerations are negative, so each dip slows, turns and comes back through its start.
    // Sinking points down and returns from below, rising points up and returns from above.
    dip.vDirection.set(0.0f, state == STATE_RISE ? 1.0f : -1.0f, 0.0f);
    dip.fSpeed = HAND_OVER * m_vStoredVelocity.getLength();
    dip.fAcceleration = state == STATE_RISE ? RISE_ACCELERATION : SINK_ACCELERATION;
    m_Dip.Initialize(&dip);
}

void CActor_AIBuoyanceSystem::Update(int ms)
{
    m_Drift.Update(ms);
    IAIStateData drift, vertical;
    m_Drift.GetAIStateData(&drift);
    if (m_nState == STATE_BOB)
    {
        m_Wave.Update(ms);
        m_Wave.GetAIStateData(&vertical);
    }
    else
    {
        m_Dip.Update(ms);
        m_Dip.GetAIStateData(&vertical);
    }
    m_vVerticalOffset = vertical.vOffset;
    m_State.vOffset = drift.vOffset + vertical.vOffset;
    m_State.vPos = m_Param.vRest + m_State.vOffset;
    m_State.vVelocity = drift.vVelocity + vertical.vVelocity;

    // A positive offset means the sinking body has come back up through its starting height.
    if (m_nState == STATE_SINK && vertical.vOffset.Y > 0.0f)
    {
        m_vStoredVelocity = m_State.vVelocity;
        // The speed here includes the drift. Without drift, a unit push of power 20 stores speed
        // 2, sinks at 1.6, rises at about 1.28, sinks at about 1.02, rises at about 0.82 and then
        // bobs.
        if (m_vStoredVelocity.getLength() < 1.0f)
            Enter(STATE_BOB, 0);
        else
            Enter(STATE_RISE, 0);
    }
    else if (m_nState == STATE_RISE && vertical.vOffset.Y < 0.0f)
    {
        m_vStoredVelocity = m_State.vVelocity;
        // Coming down from a rise, the wave starts half a period further on than after a sink.
        if (m_vStoredVelocity.getLength() < 1.0f)
            Enter(STATE_BOB, m_Param.nWavePeriod / 2);
        else
            Enter(STATE_SINK, 0);
    }
    else if (m_nState == STATE_BOB && m_bPushArrived)
    {
        // A push that arrives during a dip stays flagged until bobbing resumes; a later one
        // overwrites it.
        m_bPushArrived = false;
        m_vStoredVelocity = m_Push.vDirection * (static_cast<float>(m_Push.nPower) / 10.0f);
        Enter(STATE_SINK, 0);
    }
}

void CActor_AIBuoyanceSystem::GetAIStateData(IAIStateData* state)
{
    *state = m_State;
}

void CActor_AIBuoyanceSystem::SetExternalData(IAIExternalData* data)
{
    if (!data)
        return;
    m_Push = *static_cast<SAIBuoyancePush*>(data);
    m_bPushArrived = true;
}
