/*
 * Keeps a plank in one of two states, with its clip and its collision geom changed together.
 * Scripts change the state through METHOD_ACTIVATE and checkpoints through Load, and both go
 * through SetState. SetState lowers the geom for a fallen plank but does not raise it again, so a
 * caller that restores the plank runs UpdateRotateAndPosition first.
 */
#include "game/props/CActor_BridgePiece.h"

#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

void CActor_BridgePiece::Initialize()
{
    SetUpBreakable();
    m_nPlankState = 0;
}

vector3df CActor_BridgePiece::TurnedGeomOffset(const irr::core::quaternion& q)
{
    // For a quarter turn about Y, q = (0, 0.707, 0, 0.707), an offset of (1, 0, 0) gives c = (0,
    // 0, 0.707) and the result (0, 0, 1).
    const vector3df o(prop_tables::PLANK_GEOM_OFFSET[0], prop_tables::PLANK_GEOM_OFFSET[1],
                      prop_tables::PLANK_GEOM_OFFSET[2]);
    const vector3df v(q.X, q.Y, q.Z);
    const vector3df c = o.crossProduct(v);
    return o + c * (2.0f * q.W) + c.crossProduct(v) * 2.0f;
}

void CActor_BridgePiece::UpdateRotateAndPosition()
{
    const vector3df d = RecordFacing();
    const irr::core::quaternion q = CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, 1.0f), vector3df(d.X, d.Y, -d.Z));
    if (m_pSceneNode)
    {
        m_pSceneNode->setRotation(q);
        m_pSceneNode->setPosition(m_vPos);
    }
    PlaceBodyGeom(m_vPos + TurnedGeomOffset(q), FacingDegrees(m_nAngleY));
}

void CActor_BridgePiece::SetState(int state, int silent)
{
    m_nPlankState = state;
    if (state == 0)
        SetCurrentAnimation(0, true);
    else if (state == 1)
    {
        SetCurrentAnimation(1, false);
        PlaceBodyGeom(vector3df(m_vPos.X, m_vPos.Y - prop_tables::PLANK_FALLEN_DROP, m_vPos.Z),
                      FacingDegrees(m_nAngleY));
        if (silent != 1)
            PlaySoundInRange(CRandom::Random(0, 1) == 1 ? prop_tables::SOUND_BRIDGE_BREAK_1
                                                        : prop_tables::SOUND_BRIDGE_BREAK_2,
                             -1.0f, false);
    }
}

void CActor_BridgePiece::METHOD_ACTIVATE(int n)
{
    // Zero or less only deactivates the plank and a value above 2 only activates it; neither
    // touches the state or the geom.
    SetActive(n > 0);
    if (n == 1)
        SetState(1, 0);
    else if (n == 2)
    {
        UpdateRotateAndPosition();
        SetState(0, 0);
    }
}

void CActor_BridgePiece::Update()
{
    UpdateForCameraClip();
    if (m_bVisible)
        CActor_DestoryAble::Update();
}

void CActor_BridgePiece::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, 8))
        return;
    PutInt(buffer, 0, m_nPlankState != 1 ? 1 : 0);
    PutInt(buffer, 4, m_nPlankState);
}

void CActor_BridgePiece::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, 8))
        return;
    const int state = ClampedCount(GetInt(buffer, 4), 1);
    if (state == 0)
        UpdateRotateAndPosition();
    // The 1 keeps a plank restored as fallen from playing its breaking sound again.
    SetState(state, 1);
}
