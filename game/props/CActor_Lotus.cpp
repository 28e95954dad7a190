/*
 * Steps a leaf through four states that run in a ring, two of them ended by the hero's jump and
 * two by the end of a clip. Update finds who stands on the leaf, UpdateState reads his jump
 * sub-state, and the node and its cylinder are placed last. EnterState changes state and clip
 * together, so the clip-end tests refer to the current state's clip.
 */
#include "game/props/CActor_Lotus.h"

#include "game/hero/CActor_Hero.h"
#include "game/props/tables/BoatTables.h"

using namespace boat_tables;

void CActor_Lotus::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(LOTUS_MODEL);
    CActorBase::AddNodeToScene();
    // Made before the first placement below, which moves this cylinder as well as the node.
    AddBodyGeom(LOTUS_CYLINDER[0], LOTUS_CYLINDER[1], LOTUS_CYLINDER[2], LOTUS_GEOM_KIND);
    UpdateRotateAndPosition();
    EnterState(STATE_IDLE, LOTUS_CLIP_IDLE, true);
}

void CActor_Lotus::EnterState(int state, int clip, bool loop)
{
    m_eState = state;
    SetCurrentAnimation(clip, loop);
}

void CActor_Lotus::Update()
{
    CActorBase::UpdateForCameraClip();
    // Out of view, the passenger, the state and the placement stay as the last visible update left
    // them.
    if (!IsVisiable())
        return;
    // Whoever stands on it, in any stance: the states read how he came and goes.
    m_pPassenger = HeroStandsOnThis() ? GetHero() : nullptr;
    UpdateState();
    UpdateRotateAndPosition();
}

void CActor_Lotus::UpdateState()
{
    // A jump's sub-state 2 counts as landing and 0 as taking off. A hero who merely walks onto an
    // idle leaf matches neither, so it stays up.
    const bool landed = m_pPassenger && m_pPassenger->m_nState == HERO_STATE_JUMP && m_pPassenger->m_nSubState == 2;
    const bool takingOff =
        m_pPassenger && m_pPassenger->m_nState == HERO_STATE_JUMP && m_pPassenger->m_nSubState == 0;
    switch (m_eState)
    {
    case STATE_IDLE:
        if (landed)
            EnterState(STATE_SAGGING, LOTUS_CLIP_SAG, false);
        break;
    case STATE_SAGGING:
        if (IsAnimationEnd())
            EnterState(STATE_HOLDING, LOTUS_CLIP_HOLD, true);
        break;
    case STATE_HOLDING:
        if (takingOff)
            EnterState(STATE_SPRINGING, LOTUS_CLIP_SPRING, false);
        break;
    case STATE_SPRINGING:
        if (IsAnimationEnd())
            EnterState(STATE_IDLE, LOTUS_CLIP_IDLE, true);
        break;
    default:
        break;
    }
}

void CActor_Lotus::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}
