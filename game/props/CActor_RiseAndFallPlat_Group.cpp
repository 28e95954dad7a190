/*
 * Builds a row of boxes at their lowest place and drives them through a climb and a fall.
 * Initialize turns the record into a box count, a step height and a line of positions, and lets
 * the first box begin. Each Update in view steps the boxes, then acts on the group state they may
 * have just changed: a cascade starts the next box, a common fall turns all of them round. The
 * boxes' positions are then copied to their collision boxes, and the camera test at the end
 * decides whether the next Update moves anything.
 */
#include "game/props/CActor_RiseAndFallPlat_Group.h"

#include "game/camera/CGameCamera.h"
#include "game/level/CAIManager.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_RiseAndFallPlat.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cstdio>

using irr::core::vector3df;
using namespace platform_tables;

CActor_RiseAndFallPlat_Group::~CActor_RiseAndFallPlat_Group()
{
    for (CActor_RiseAndFallPlat*& box : m_pBox)
    {
        if (!box)
            continue;
        if (box->m_pNode)
        {
            // Leaving the parent gives back the scene's reference; the drop below gives back the
            // one held since LoadPropScene.
            if (box->m_pNode->getParent())
                box->m_pNode->remove();
            box->m_pNode->drop();
        }
        RemoveOwnedGeom(box->m_pGeom);
        delete box;
        box = nullptr;
    }
}

int CActor_RiseAndFallPlat_Group::ClampedBoxCount(int count)
{
    // The rest of the class relies on this range: Initialize divides by the count and uses
    // m_pBox[0], and the array has STAIR_MAX_BOXES slots.
    if (count >= 1 && count <= STAIR_MAX_BOXES)
        return count;
    const int kept = count < 1 ? 1 : STAIR_MAX_BOXES;
    char line[96];
    std::snprintf(line, sizeof line, "staircase: a box count of %d is kept to %d", count, kept);
    irr::os::Printer::log(line, irr::ELL_WARNING);
    return kept;
}

void CActor_RiseAndFallPlat_Group::Initialize()
{
    CActorBase::Initialize();
    m_nBoxCount = ClampedBoxCount(ReadProperty(3));
    // Whole division, so the full climb is count times step height and may fall short of
    // STAIR_RISE: a rise of 200 over 6 boxes would give steps of 33 and a climb of 198. The
    // bottom, the collision height and ProcessFall's depth all use that product.
    m_nStepHeight = STAIR_RISE / m_nBoxCount;
    m_nSpeed = ReadProperty(4);
    if (m_nSpeed < 0)
    {
        char line[96];
        std::snprintf(line, sizeof line, "staircase: speed %d is below 0, so its boxes stand still", m_nSpeed);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        // A negative speed would make negative steps, and the boxes would drift against their
        // state.
        m_nSpeed = 0;
    }
    m_nWait = ReadProperty(5);
    m_bLoop = ReadProperty(6) != 0 ? 1 : 0;
    m_nTop = static_cast<int>(m_vPos.Y);

    const vector3df u = RecordFacing();
    const float bottom = static_cast<float>(m_nTop - m_nBoxCount * m_nStepHeight);
    irr::scene::ISceneNode* root = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr;
    for (int i = 0; i < m_nBoxCount; ++i)
    {
        // Record, node and collision box are each made only when missing, so a second Initialize
        // does not leak or double them.
        if (!m_pBox[i])
            m_pBox[i] = new CActor_RiseAndFallPlat();
        CActor_RiseAndFallPlat& box = *m_pBox[i];
        box.m_pGroup = this;
        box.m_bGoUp = 1;
        box.m_nPlace = CActor_RiseAndFallPlat::PLACE_MIDDLE;
        box.m_eState = CActor_RiseAndFallPlat::STATE_IDLE;
        if (!box.m_pNode)
        {
            box.m_pNode = LoadPropScene(STAIR_MODEL);
            if (box.m_pNode && root)
                root->addChild(box.m_pNode);
        }
        // The first box stands one spacing away from the group's position, not on it.
        const float along = STAIR_SPACING * static_cast<float>(i + 1);
        box.m_vPos.set(m_vPos.X + u.X * along, bottom, m_vPos.Z + u.Z * along);
        if (box.m_pNode)
        {
            box.m_pNode->setVisible(false);
            box.m_pNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
        }
        box.PlaceNode();
        if (!box.m_pGeom)
            box.m_pGeom = AddOwnedGeom(box.m_vPos, STAIR_BOX_HALF, static_cast<float>(m_nBoxCount * m_nStepHeight),
                                       STAIR_BOX_HALF, STAIR_BOX_KIND, STAIR_BOX_FLAG);
    }
    // Only the first box starts waiting; the others stay idle until the cascade reaches them.
    m_pBox[0]->m_nPlace = CActor_RiseAndFallPlat::PLACE_FIRST;
    m_pBox[0]->m_eState = CActor_RiseAndFallPlat::STATE_WAIT;
    m_pBox[m_nBoxCount - 1]->m_nPlace = CActor_RiseAndFallPlat::PLACE_LAST;
    m_eGroupState = STATE_RUNNING;
    SetActive(true);
}

void CActor_RiseAndFallPlat_Group::Update()
{
    CActorBase::Update();
    // m_bInView is the answer from the end of the previous update. Out of view the waits stop as
    // well as the movement, so the row resumes where it was.
    if (m_bInView && m_eGroupState != STATE_STOPPED)
    {
        // Units a second times milliseconds: a speed of 60 over a 50 ms frame gives a step of 3.
        const float step = static_cast<float>(m_nSpeed) * m_fFrameTime / 1000.0f;
        for (int i = 0; i < m_nBoxCount; ++i)
        {
            CActor_RiseAndFallPlat& box = *m_pBox[i];
            // One branch a box, so a box whose wait ends in this update starts to move in the
            // next.
            if (box.m_eState == CActor_RiseAndFallPlat::STATE_WAIT)
                box.ProcessWait(m_fFrameTime);
            else if (box.m_eState == CActor_RiseAndFallPlat::STATE_RISE)
                box.ProcessRise(step);
            else if (box.m_eState == CActor_RiseAndFallPlat::STATE_FALL)
                box.ProcessFall(step);
        }
        // Runs after the boxes have stepped. A box that has just finished its first step starts
        // its wait together with the next box's, so the two then rise side by side, one step
        // apart.
        if (m_eGroupState == STATE_CASCADE)
        {
            // Each box sets off one step behind the one before it.
            for (int i = 1; i < m_nBoxCount; ++i)
                if (m_pBox[i]->m_eState == CActor_RiseAndFallPlat::STATE_IDLE && m_pBox[i - 1]->m_nSteps == 1)
                    m_pBox[i]->StartWaiting();
        }
        else if (m_eGroupState == STATE_ALL_FALL)
        {
            for (int i = 0; i < m_nBoxCount; ++i)
            {
                m_pBox[i]->m_eState = CActor_RiseAndFallPlat::STATE_FALL;
                m_pBox[i]->m_nMoved = 0;
                m_pBox[i]->m_bGoUp = 0;
            }
            // Back to running, so that boxes reaching the bottom stay idle. The cascade returns
            // when the first box completes the first step of its new climb.
            m_eGroupState = STATE_RUNNING;
        }
    }
    UpdateRotateAndPosition();
    UpdateForCameraClip();
}

void CActor_RiseAndFallPlat_Group::UpdateRotateAndPosition()
{
    for (int i = 0; i < m_nBoxCount; ++i)
        if (CM3DXPhysicsGeom* geom = m_pBox[i]->m_pGeom)
        {
            geom->m_vPosition = m_pBox[i]->m_vPos;
            geom->UpdateAABB();
        }
}

void CActor_RiseAndFallPlat_Group::UpdateForCameraClip()
{
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    // Without a camera the group counts as unseen and stands still.
    const int seen = camera && camera->IsActorInView(this) ? 1 : 0;
    if (seen != m_bInView)
    {
        SetVisiable(seen != 0);
        m_bInView = seen;
    }
    // The boxes follow the answer however it last changed (the actors manager's first camera test is the base's).
    if (m_bBoxesShown != m_bInView)
    {
        m_bBoxesShown = m_bInView;
        for (int i = 0; i < m_nBoxCount; ++i)
            if (m_pBox[i]->m_pNode)
                m_pBox[i]->m_pNode->setVisible(m_bBoxesShown != 0);
    }
    CalculateToHeroDistance();
}
