/*
 * Lets a statue be pushed with collision against the background. BePushMove changes only m_vPos;
 * node and geom catch up at the next Update.
 */
#include "game/props/CActor_StautePush.h"

#include "game/level/CBackGround.h"
#include "game/physics/M3DXIntersect.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

void CActor_StautePush::Initialize()
{
    SetUpBreakable();
    m_nHoldKind = prop_tables::HOLD_KIND_PUSH;
}

void CActor_StautePush::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

void CActor_StautePush::Update()
{
    UpdateRotateAndPosition();
    UpdateForCameraClip();
    // Comes after the camera test, so its result cannot leave the node hidden.
    if (m_pSceneNode)
        m_pSceneNode->setVisible(true);
}

vector3df CActor_StautePush::BePushMove(vector3df step)
{
    if (!m_pBackGround)
        return vector3df();
    vector3df at(m_vPos.X, prop_tables::PUSHED_STATUE_TOP, m_vPos.Z);
    _M3DXIntersect_Info info;
    int ground = 0;
    vector3df normal;
    m_pBackGround->MoveWithSpeed(at, step, this, 1, &info, &ground, &normal);
    // Worked out before m_vPos changes: from x 100, a step of 10 stopped at 104 returns 4.
    const vector3df moved(at.X - m_vPos.X, 0.0f, at.Z - m_vPos.Z);
    m_vPos.X = at.X;
    m_vPos.Z = at.Z;
    return moved;
}
