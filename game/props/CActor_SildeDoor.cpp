/*
 * Runs the door one way through closed, opening and open. A positive METHOD_ACTIVATE starts the
 * opening clip, Update goes on to the looped open clip once that has ended, and Load puts the door
 * back to closed. Update returns early beyond the show distance, so an opening door cannot become
 * open until the hero is near again.
 */
#include "game/props/CActor_SildeDoor.h"

#include "engine/scene/ISceneNode.h"

using namespace door_tables;

void CActor_SildeDoor::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(SLIDING_DOOR.pModel);
    CActorBase::AddNodeToScene();
    m_pDummy = FindDoorNode(SLIDING_DOOR.pNode);
    m_pPhysicsGeom = AddDoorGeom(SLIDING_DOOR.fWidth, SLIDING_DOOR.fHeight, SLIDING_DOOR.fDepth);
    EnterState(ACTOR_STATE_CLOSED);
}

void CActor_SildeDoor::EnterState(ACTOR_STATE state)
{
    m_eState = state;
    // Property 1 set: clips 1 and 2 open it; otherwise 3 and 4.
    const bool first = ReadProperty(1) != 0;
    switch (state)
    {
    case ACTOR_STATE_CLOSED:
        PlayClip(0, true);
        break;
    case ACTOR_STATE_OPENING:
        PlayClip(first ? 1 : 3, false);
        break;
    case ACTOR_STATE_OPEN:
        PlayClip(first ? 2 : 4, true);
        break;
    }
}

void CActor_SildeDoor::METHOD_ACTIVATE(int n)
{
    if (n > 0)
        EnterState(ACTOR_STATE_OPENING);
}

void CActor_SildeDoor::Update()
{
    CalculateToHeroDistance();
    // Written as a negated comparison, so a distance exactly at the limit still shows the door.
    const bool shown = !(m_fHeroDistance > SLIDING_SHOW_DISTANCE);
    SetVisiable(shown);
    m_bInView = shown ? 1 : 0;
    if (!shown)
        return;
    if (m_eState == ACTOR_STATE_OPENING && IsAnimationEnd())
        EnterState(ACTOR_STATE_OPEN);
    UpdateRotateAndPosition();
}

void CActor_SildeDoor::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    // The geom follows the model's node rather than m_vPos, so it moves with whatever clip moves
    // that node.
    FollowNode(m_pPhysicsGeom, m_pDummy, false);
}

void CActor_SildeDoor::Save(void* buffer, int* size)
{
    BlockSize(buffer, size, SLIDING_BLOCK_SIZE);
}

void CActor_SildeDoor::Load(void* buffer, int* size)
{
    BlockSize(buffer, size, SLIDING_BLOCK_SIZE);
    EnterState(ACTOR_STATE_CLOSED);
}
