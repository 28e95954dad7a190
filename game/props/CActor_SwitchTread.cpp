/*
 * Runs a floor plate built from two models: the base, which is the actor's own node, and a moving
 * plate hung separately under the scene root. Each update asks the actors manager whether
 * something presses the plate and steps the state, and the states that start a movement run the
 * level script's events. Because the plate node is no child of the base, its visibility, placement
 * and release are handled here by hand.
 */
#include "game/props/CActor_SwitchTread.h"

#include "game/camera/CGameCamera.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/props/tables/DoorTables.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

using namespace door_tables;
using irr::core::vector3df;

CActor_SwitchTread::~CActor_SwitchTread()
{
    if (!m_pPlateNode)
        return;
    // Leaving the parent gives up the scene's hold on the node; the drop after it gives up this
    // actor's own reference.
    if (m_pPlateNode->getParent())
        m_pPlateNode->remove();
    m_pPlateNode->drop();
    m_pPlateNode = nullptr;
}

void CActor_SwitchTread::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(PLATE_BASE_MODEL);
    CActorBase::AddNodeToScene();
    m_pPlateNode = LoadPropScene(PLATE_MODEL);
    if (m_pPlateNode)
    {
        // Starts hidden to match an actor not yet in view; UpdateForCameraClip shows it when the
        // camera first sees the actor.
        m_pPlateNode->setVisible(false);
        if (m_pSceneManager && m_pSceneManager->getRootSceneNode())
            m_pSceneManager->getRootSceneNode()->addChild(m_pPlateNode);
    }
    UpdateRotateAndPosition();
    EnterState(ACTOR_STATE_UP);
}

void CActor_SwitchTread::EnterState(int state)
{
    m_eState = static_cast<ACTOR_STATE>(state);
    switch (state)
    {
    case ACTOR_STATE_UP:
    case ACTOR_STATE_UP_AGAIN:
        SetCurrentAnimation(1, true);
        break;
    case ACTOR_STATE_GOING_DOWN:
        EVENT_ONACTIVATE();
        SetCurrentAnimation(3, false);
        PlaySoundInRange(SOUND_LEVER_SWITCH, -1.0f, false);
        break;
    case ACTOR_STATE_DOWN:
        SetCurrentAnimation(2, true);
        break;
    case ACTOR_STATE_COMING_UP:
        EVENT_ONDEACTIVATE();
        SetCurrentAnimation(0, false);
        break;
    default:
        break;
    }
}

void CActor_SwitchTread::UpdateState()
{
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    switch (m_eState)
    {
    case ACTOR_STATE_UP:
    case ACTOR_STATE_UP_AGAIN:
        if (actors && actors->CheckTriggerForSwitchTread(this))
            EnterState(ACTOR_STATE_GOING_DOWN);
        break;
    case ACTOR_STATE_GOING_DOWN:
        // The trigger isn't asked during a movement, so a hero who steps off early still gets the
        // full way down, then the deactivation script on the way up.
        if (IsAnimationEnd())
            EnterState(ACTOR_STATE_DOWN);
        break;
    case ACTOR_STATE_DOWN:
        if (!actors || !actors->CheckTriggerForSwitchTread(this))
            EnterState(ACTOR_STATE_COMING_UP);
        break;
    case ACTOR_STATE_COMING_UP:
        if (IsAnimationEnd())
            EnterState(ACTOR_STATE_UP_AGAIN);
        break;
    }
}

void CActor_SwitchTread::UpdateForCameraClip()
{
    if (m_bNoCameraClip)
        return;
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    const bool seen = camera && camera->IsActorInView(this);
    // Visibility is written just on a change, so m_bInView must stay in step with both nodes.
    if (seen != (m_bInView != 0))
    {
        SetVisiable(seen);
        if (m_pPlateNode)
            m_pPlateNode->setVisible(seen);
        m_bInView = seen ? 1 : 0;
    }
    CalculateToHeroDistance();
}

void CActor_SwitchTread::Update()
{
    // Runs before the camera test and whatever its result, so a plate out of view can still be
    // pressed, as by the statue.
    UpdateState();
    UpdateForCameraClip();
}

void CActor_SwitchTread::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    if (!m_pPlateNode)
        return;
    // A full turn is 65536 units and a quaternion takes half the angle, hence pi and not two pi:
    // 16384 gives pi/4, sine and cosine 0.7071, a quarter turn about Y.
    const double h = static_cast<double>(m_nAngleY) * 3.14159265358979323846 / 65536.0;
    m_pPlateNode->setRotation(
        irr::core::quaternion(0.0f, static_cast<float>(std::sin(h)), 0.0f, static_cast<float>(std::cos(h))));
    m_pPlateNode->setPosition(m_vPos);
}

const irr::core::aabbox3df& CActor_SwitchTread::GetTriggerBox()
{
    const vector3df reach(PLATE_REACH[0], PLATE_REACH[1], PLATE_REACH[2]);
    m_TriggerBox = irr::core::aabbox3df(m_vPos - reach, m_vPos + reach);
    return m_TriggerBox;
}
