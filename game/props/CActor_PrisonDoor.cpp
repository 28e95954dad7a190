/*
 * Runs a gate through opening, open, closing and closed, playing the clip its table gives on
 * entering each state. A script call starts a move and the update ends it once the clip has run
 * out. The collision box follows a node of the model, so Initialize has to load the model before
 * it looks for that node, and read the open flag before it picks the first state.
 */
#include "game/props/CActor_PrisonDoor.h"

using namespace door_tables;

CActor_PrisonDoor::CActor_PrisonDoor() : m_CrushBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f) {}

void CActor_PrisonDoor::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(PRISON_DOOR.pModel);
    CActorBase::AddNodeToScene();
    m_pDummy = FindDoorNode(PRISON_DOOR.pNode);
    m_pPhysicsGeom = AddDoorGeom(PRISON_DOOR.fWidth, PRISON_DOOR.fHeight, PRISON_DOOR.fDepth);
    UpdateRotateAndPosition();
    PlaceDoorShadow(PRISON_SHADOW_SCALE, true);
    m_nProp1 = ReadProperty(1);
    m_nOpenFlag = ReadProperty(2);
    EnterState(m_nOpenFlag == PRISON_STARTS_OPEN ? ACTOR_PRISONDOOR_OPEN : ACTOR_PRISONDOOR_CLOSED);
    m_bNoCameraClip = 1;
    SetActive(true);
    SetVisiable(true);
}

void CActor_PrisonDoor::EnterState(ACTOR_PRISONDOOR_STATE state)
{
    m_eState = state;
    PlayClip(PRISON_CLIP[state], false);
}

void CActor_PrisonDoor::METHOD_ACTIVATE(int n)
{
    if (n == PRISON_CLOSE)
    {
        EnterState(ACTOR_PRISONDOOR_CLOSING);
        return;
    }
    EnterState(ACTOR_PRISONDOOR_OPENING);
    PlayDoorSound(SOUND_LIGHT_GATE_OPEN, -1.0f, 0.0f);
}

void CActor_PrisonDoor::UpdateState()
{
    if (m_eState == ACTOR_PRISONDOOR_OPENING)
    {
        if (IsAnimationEnd())
            EnterState(ACTOR_PRISONDOOR_OPEN);
    }
    else if (m_eState == ACTOR_PRISONDOOR_CLOSING)
    {
        if (IsAnimationEnd())
        {
            // The crush test below still runs on the update that reaches closed. The event belongs
            // to a finished closing move: Load enters the closed state directly and sends none.
            EnterState(ACTOR_PRISONDOOR_CLOSED);
            EVENT_ONDEACTIVATE();
        }
        CrushHeroInBox(GetAttackBox());
    }
}

void CActor_PrisonDoor::Update()
{
    UpdateForCameraClip();
    if (!IsVisiable())
        return;
    CActorBase::Update();
    UpdateState();
    UpdateRotateAndPosition();
}

void CActor_PrisonDoor::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    FollowNode(m_pPhysicsGeom, m_pDummy, true);
}

void CActor_PrisonDoor::Save(void* buffer, int* size)
{
    SaveStateBlock(buffer, size, m_eState);
}

void CActor_PrisonDoor::Load(void* buffer, int* size)
{
    int saved = 0;
    if (!LoadStateBlock(buffer, size, saved) ||
        !SavedStateKnown(m_nType, saved, ACTOR_PRISONDOOR_OPENING, ACTOR_PRISONDOOR_CLOSED))
        return;
    ACTOR_PRISONDOOR_STATE state;
    // A door saved while moving (0 or 3) passes the range check but matches neither case, so it
    // keeps the state it has now.
    if (saved == ACTOR_PRISONDOOR_CLOSED)
        state = ACTOR_PRISONDOOR_CLOSED;
    else if (saved == ACTOR_PRISONDOOR_OPEN && m_nOpenFlag == PRISON_STARTS_OPEN)
        state = ACTOR_PRISONDOOR_OPEN;
    else
        return;
    m_bInView = 0;
    SetVisiable(true);
    SetActive(true);
    EnterState(state);
}
