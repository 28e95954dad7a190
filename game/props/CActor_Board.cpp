/*
 * Cycles a board by a timer: a first wait, then afloat, sinking, sunk and afloat again without
 * end. Three of the times come from the level's properties, the sinking time from a table. Update
 * advances the timer only while the board is in view, and EnterState makes the changes that belong
 * to each state. The sand effect is a separate scene node, so it has to be placed, shown and
 * released apart from the board's own node.
 */
#include "game/props/CActor_Board.h"

#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/tables/PlatformTables.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>

using irr::core::vector3df;
using namespace platform_tables;

CActor_Board::~CActor_Board()
{
    // The scene's hold on the node ends with remove(), the board's own reference with drop(); both
    // are needed to free it.
    if (m_pSandEffect)
    {
        m_pSandEffect->remove();
        m_pSandEffect->drop();
    }
}

void CActor_Board::Initialize()
{
    CActorBase::Initialize();
    LoadPropModel(BOARD_MODEL);
    CActorBase::AddNodeToScene();
    const vector3df at = m_vPos;
    AddBodyGeom(BOARD_BOX[0], BOARD_BOX[1], BOARD_BOX[2], 3);
    // Whole degrees, as the board's box is turned.
    PlaceBodyGeom(vector3df(at.X, at.Y, at.Z + BOARD_BOX_OFFSET_Z),
                  static_cast<float>(static_cast<int>(FacingDegrees(m_nAngleY))));
    m_pSandEffect = LoadPropScene(BOARD_SAND_MODEL);
    if (m_pSandEffect)
    {
        m_pSandEffect->setPosition(m_vPos);
        m_pSandEffect->setVisible(false);
        if (m_pSceneManager && m_pSceneManager->getRootSceneNode())
            m_pSceneManager->getRootSceneNode()->addChild(m_pSandEffect);
        // Only the first animator is set to loop, and only if it has a length and a timeline.
        const auto& animators = m_pSandEffect->getAnimators();
        irr::scene::ISceneNodeAnimator* first = animators.empty() ? nullptr : *animators.begin();
        if (first && first->getLength() > 0 && first->getTimelineCtrl())
            first->getTimelineCtrl()->setLoop(true);
    }
    // Properties 1 to 3 fill indexes 0 to 2, before the first state is entered.
    for (int i = 0; i < 3; ++i)
        m_nTime[i] = ReadProperty(i + 1);
    EnterState(STATE_START);
}

void CActor_Board::EnterState(int state)
{
    m_eState = state;
    m_nTimer = 0;
    switch (state)
    {
    case STATE_AFLOAT:
        SetCurrentAnimation(BOARD_CLIP_AFLOAT, false);
        // Takes back the switch-off of the sunk state. Sinking leaves the box as it is, so the
        // board still bears the hero until it has sunk.
        if (m_pPhysicsGeom)
            m_pPhysicsGeom->m_bEnable = true;
        break;
    case STATE_SINKING:
        if (m_pSandEffect)
            m_pSandEffect->setVisible(true);
        SetCurrentAnimation(BOARD_CLIP_SINKING, true);
        break;
    case STATE_SUNK:
        if (m_pSandEffect)
            m_pSandEffect->setVisible(false);
        SetCurrentAnimation(BOARD_CLIP_SUNK, false);
        // The hero falls through the sunk board.
        if (m_pPhysicsGeom)
            m_pPhysicsGeom->m_bEnable = false;
        break;
    default:
        break;
    }
}

void CActor_Board::UpdateState()
{
    const float t = static_cast<float>(m_nTimer) + m_fFrameTime;
    // The limit is the largest float below 2^31; from there on the timer stays at the int maximum
    // instead of overflowing the cast. Fractions are lost: 1000 + 33.3 gives 1033.
    m_nTimer = t < 2147483520.0f ? static_cast<int>(t) : 2147483647;
    switch (m_eState)
    {
    case STATE_START:
        // The time must be exceeded: with a wait of 500 the state ends at 501 or later, and the
        // surplus is not carried over.
        if (m_nTimer > m_nTime[0])
            EnterState(STATE_AFLOAT);
        break;
    case STATE_AFLOAT:
        if (m_nTimer > m_nTime[1])
            EnterState(STATE_SINKING);
        break;
    case STATE_SINKING:
        if (m_nTimer > BOARD_SINK_MS)
            EnterState(STATE_SUNK);
        break;
    case STATE_SUNK:
        if (m_nTimer > m_nTime[2])
            EnterState(STATE_AFLOAT);
        break;
    default:
        break;
    }
}

void CActor_Board::Update()
{
    // CActorBase's camera test skips itself while the skip-camera flag is set.
    CActorBase::UpdateForCameraClip();
    CalculateToHeroDistance();
    if (!IsVisiable())
        return;
    UpdateState();
    UpdateRotateAndPosition();
}

void CActor_Board::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    if (!m_pSandEffect)
        return;
    // A full turn is 65536 units. 16384 gives a quarter turn, which puts the sand at +X of the
    // board; 0 puts it at -Z. The quaternion below takes half the angle, about the Y axis.
    const float theta = static_cast<float>(m_nAngleY) * 2.0f * 3.14159265f / 65536.0f;
    m_pSandEffect->setPosition(vector3df(m_vPos.X + BOARD_SAND_REACH * std::sin(theta), m_vPos.Y,
                                         m_vPos.Z - BOARD_SAND_REACH * std::cos(theta)));
    m_pSandEffect->setRotation(
        irr::core::quaternion(0.0f, std::sin(theta / 2.0f), 0.0f, std::cos(theta / 2.0f)));
}
