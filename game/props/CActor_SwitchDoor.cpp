/*
 * Runs a stone door through four states, moved on by the end of a clip, a script call or a running
 * clock. State changes go through EnterState, which keeps clip, clock and rolling sound in step.
 * METHOD_ACTIVATE either acts at once or leaves a flag that UpdateState reads later. Each visible
 * update steps the state, tests for crushing, then moves the leaf boxes to their nodes.
 */
#include "game/props/CActor_SwitchDoor.h"

#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysics.h"

using namespace door_tables;

CActor_SwitchDoor::CActor_SwitchDoor() : m_CrushBox(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f) {}

CActor_SwitchDoor::~CActor_SwitchDoor()
{
    StopLoopSound(SOUND_BOULDER_ROLL, m_bRollSound);
    if (m_pGeom2 && m_pBackGround && m_pBackGround->m_pPhysics)
        m_pBackGround->m_pPhysics->UnRegisterGeom(m_pGeom2, true);
    m_pGeom2 = nullptr;
}

void CActor_SwitchDoor::Initialize()
{
    CActorBase::Initialize();
    const bool twoLeaves = m_nType == STONE_DOOR_DOUBLE.nType;
    const SDoorKind& kind = twoLeaves ? STONE_DOOR_DOUBLE : STONE_DOOR;
    if (!twoLeaves)
    {
        // Property 1 chooses the clip set: 1 the third, 2 the first, 0 the second; other values none.
        const int set = ReadProperty(1);
        // Property 2 gives variant 1, which ClipOf reads as STONE_CLIPS[0]; this must be settled
        // before EnterState below asks for the closed clip.
        m_nVariant = set == 1 ? 3 : set == 2 ? 1 : set == 0 ? 2 : 0;
    }
    LoadPropModel(kind.pModel);
    CActorBase::AddNodeToScene();
    m_pDummy1 = FindDoorNode(kind.pNode);
    if (twoLeaves)
        m_pDummy2 = FindDoorNode(STONE_DOOR_SECOND_NODE);
    m_pPhysicsGeom = AddDoorGeom(kind.fWidth, kind.fHeight, kind.fDepth);
    if (twoLeaves)
        m_pGeom2 = AddDoorGeom(kind.fWidth, kind.fHeight, kind.fDepth);
    m_nCloseTime = 0;
    m_nCloseDelay = -1;
    EnterState(ACTOR_STATE_CLOSED);
}

int CActor_SwitchDoor::ClipOf(ACTOR_STATE state) const
{
    // States count from 1 and table rows from 0, so opening (1) reads row 0 and closed (4) row 3.
    const int row = static_cast<int>(state) - 1;
    if (m_nType == STONE_DOOR_DOUBLE.nType)
        return STONE_DOUBLE_CLIPS[row];
    return m_nVariant >= 1 && m_nVariant <= 3 ? STONE_CLIPS[m_nVariant - 1][row] : -1;
}

void CActor_SwitchDoor::EnterState(ACTOR_STATE state)
{
    m_eState = state;
    m_nCloseTime = 0;
    PlayClip(ClipOf(state), false);
    if (state == ACTOR_STATE_OPENING || state == ACTOR_STATE_CLOSING)
        StartLoopSound(SOUND_BOULDER_ROLL, m_bRollSound);
    else
        StopLoopSound(SOUND_BOULDER_ROLL, m_bRollSound);
}

void CActor_SwitchDoor::METHOD_ACTIVATE(int n)
{
    if (n == STONE_OPEN)
    {
        // A closing leaf isn't turned back midway: the request waits in m_bReopen until the
        // closing clip has ended and UpdateState finds the door closed.
        if (m_eState == ACTOR_STATE_CLOSED)
            EnterState(ACTOR_STATE_OPENING);
        else if (m_eState == ACTOR_STATE_CLOSING)
            m_bReopen = true;
    }
    else if (n > STONE_TIMED_ABOVE)
    {
        // Counting starts in the open state, so a script may give the time before, during or after
        // the opening.
        m_nCloseDelay = n;
        m_bTimed = true;
    }
}

void CActor_SwitchDoor::UpdateState()
{
    switch (m_eState)
    {
    case ACTOR_STATE_OPENING:
        if (IsAnimationEnd())
            EnterState(ACTOR_STATE_OPEN);
        break;
    case ACTOR_STATE_OPEN:
        if (!m_bTimed)
            break;
        // The fraction of a frame time is dropped: at 33.3 ms an update adds 33, so a delay of
        // 2000 is reached on update 61 (2013).
        m_nCloseTime += static_cast<int>(m_fFrameTime);
        if (m_nCloseTime >= m_nCloseDelay)
        {
            EnterState(ACTOR_STATE_CLOSING);
            m_bTimed = false;
        }
        break;
    case ACTOR_STATE_CLOSING:
        if (IsAnimationEnd())
            EnterState(ACTOR_STATE_CLOSED);
        break;
    case ACTOR_STATE_CLOSED:
        if (m_bReopen)
        {
            EnterState(ACTOR_STATE_OPENING);
            m_bReopen = false;
        }
        break;
    }
}

void CActor_SwitchDoor::UpdateAttack()
{
    if (m_eState != ACTOR_STATE_CLOSING)
        return;
    CrushHeroAtPosition(GetAttackBox());
    if (m_nType == STONE_DOOR_DOUBLE.nType)
        CrushHeroAtPosition(OrderedGeomBox(m_pGeom2, m_CrushBox));
}

void CActor_SwitchDoor::Update()
{
    UpdateForCameraClip();
    // While the door is hidden its clock, clip-end tests and crush all wait, so the camera test
    // has to come first.
    if (!IsVisiable())
        return;
    UpdateState();
    UpdateAttack();
    UpdateRotateAndPosition();
}

void CActor_SwitchDoor::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    FollowNode(m_pPhysicsGeom, m_pDummy1, true);
    FollowNode(m_pGeom2, m_pDummy2, true);
}

void CActor_SwitchDoor::Save(void* buffer, int* size)
{
    SaveStateBlock(buffer, size, m_eState);
}

void CActor_SwitchDoor::Load(void* buffer, int* size)
{
    int saved = 0;
    if (!LoadStateBlock(buffer, size, saved) ||
        !SavedStateKnown(m_nType, saved, ACTOR_STATE_OPENING, ACTOR_STATE_CLOSED) || saved != ACTOR_STATE_CLOSED)
        return;
    m_nCloseDelay = -1;
    m_nCloseTime = 0;
    m_bInView = 0;
    SetVisiable(false);
    SetActive(true);
    EnterState(ACTOR_STATE_CLOSED);
}
