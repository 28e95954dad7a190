/*
 * Drives a gate through a cycle of clips, each state being started by EnterState and left by
 * UpdateState once its clip ends or its wait runs out. The gate's geom follows a node inside the
 * model, and GetAttackBox takes the crush box from that geom. Modes other than 0 stop the cycle in
 * the raised and closed states, where SetCinematicActorState can move it on. Everything but the
 * distance test rests while the hero is too far away.
 */
#include "game/props/CActor_CastleDoor.h"

#include "game/sfx/CSfxCastleDoorParticle.h"
#include "game/sfx/CSpecialFXManager.h"

using namespace door_tables;
using irr::core::vector3df;

CActor_CastleDoor::CActor_CastleDoor() : m_CrushBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f) {}

void CActor_CastleDoor::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(CASTLE_DOOR.pModel);
    CActorBase::AddNodeToScene();
    // The node is searched for in the model loaded above, and both it and the geom must be set
    // before UpdateRotateAndPosition joins them.
    m_pDummy = FindDoorNode(CASTLE_DOOR.pNode);
    m_pPhysicsGeom = AddDoorGeom(CASTLE_DOOR.fWidth, CASTLE_DOOR.fHeight, CASTLE_DOOR.fDepth);
    UpdateRotateAndPosition();
    PlaceDoorShadow(CASTLE_SHADOW_SCALE, false);
    const int mode = ReadProperty(1);
    // A property value other than 0 or 1 counts as 0, the mode that cycles.
    m_nMode = mode == 0 || mode == 1 ? mode : 0;
    m_nOpenWait = ReadProperty(2);
    m_nClosedWait = ReadProperty(3);
    EnterState(ACTOR_STATE_RAISED);
    m_bNoCameraClip = 1;
    SetActive(true);
    SetVisiable(true);
}

void CActor_CastleDoor::EnterState(ACTOR_STATE state)
{
    m_eState = state;
    switch (state)
    {
    case ACTOR_STATE_RAISED:
        PlayClip(0, false);
        PlayDoorSound(SOUND_HEAVY_GATE_FALL, CASTLE_SOUND_DISTANCE, HEAVY_GATE_FALL_FADE);
        break;
    case ACTOR_STATE_WAIT_RAISED:
        PlayClip(1, true);
        break;
    case ACTOR_STATE_CLOSING:
    {
        PlayClip(2, false);
        CSpecialFXManager* fx = GetEffects();
        if (CSfxCastleDoorParticle* dust = fx ? fx->GetCastleDoorParticle() : nullptr)
            dust->Play(m_vPos, vector3df(0.0f, 0.0f, 1.0f), false);
        // Measured again here because EnterState can also be called from outside Update, when the
        // stored distance may be old.
        CalculateToHeroDistance();
        if (fx && GetStageHero() && m_fHeroDistance < CASTLE_SHAKE_DISTANCE)
        {
            SShakeScreenNewStartPrarm shake;
            shake.Direction.set(0.0f, 1.0f, 0.0f);
            shake.Peak = CASTLE_SHAKE[0];
            shake.Base = CASTLE_SHAKE[1];
            shake.Rise = CASTLE_SHAKE[2];
            shake.Hold = CASTLE_SHAKE[3];
            shake.Fall = CASTLE_SHAKE[4];
            fx->OpenSfxShakeScreenNew(shake);
        }
        break;
    }
    case ACTOR_STATE_CLOSED:
        PlayClip(3, false);
        break;
    case ACTOR_STATE_OPENING:
        PlayClip(4, false);
        PlayDoorSound(SOUND_HEAVY_GATE_OPEN, CASTLE_SOUND_DISTANCE, HEAVY_GATE_OPEN_FADE);
        break;
    }
}

void CActor_CastleDoor::UpdateState()
{
    switch (m_eState)
    {
    case ACTOR_STATE_RAISED:
        if (m_nMode == 0 && IsAnimationEnd())
            EnterState(ACTOR_STATE_WAIT_RAISED);
        break;
    case ACTOR_STATE_WAIT_RAISED:
        // The wait counts updates, not milliseconds: with a wait of 3, three updates raise the
        // count to 3 and the fourth starts the closing. A wait of 0 closes on the first update.
        if (m_nOpenCount < m_nOpenWait)
            ++m_nOpenCount;
        else
        {
            m_nOpenCount = 0;
            EnterState(ACTOR_STATE_CLOSING);
        }
        break;
    case ACTOR_STATE_CLOSING:
        ProcessStateClosing();
        break;
    case ACTOR_STATE_CLOSED:
        if (m_nMode != 0)
            break;
        if (m_nClosedCount < m_nClosedWait)
            ++m_nClosedCount;
        else
        {
            m_nClosedCount = 0;
            EnterState(ACTOR_STATE_OPENING);
        }
        break;
    case ACTOR_STATE_OPENING:
        if (IsAnimationEnd())
            EnterState(ACTOR_STATE_RAISED);
        break;
    }
}

void CActor_CastleDoor::ProcessStateClosing()
{
    if (IsAnimationEnd())
        EnterState(ACTOR_STATE_CLOSED);
    // The test still runs on the update that ends the clip, although the state is already closed
    // by then.
    CrushHeroInBox(GetAttackBox());
}

void CActor_CastleDoor::Update()
{
    CalculateToHeroDistance();
    const bool shown = !(m_fHeroDistance > CASTLE_SHOW_DISTANCE);
    SetVisiable(shown);
    m_bInView = shown ? 1 : 0;
    // Leaving here freezes the state and both wait counts, so a gate out of range goes on later
    // from where it stood.
    if (!shown)
        return;
    CActorBase::Update();
    UpdateState();
    // Done after the state step on each shown update, so the geom keeps up with the node as the
    // gate moves.
    UpdateRotateAndPosition();
    if (m_bInCinematic)
        UpdateCinematic();
}

void CActor_CastleDoor::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    FollowNode(m_pPhysicsGeom, m_pDummy, true);
}

void CActor_CastleDoor::SetCinematicActorState(int state)
{
    if (state == 0)
        EnterState(ACTOR_STATE_WAIT_RAISED);
    else if (state == 1)
        EnterState(ACTOR_STATE_OPENING);
}
