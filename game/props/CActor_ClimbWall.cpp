/*
 * Places a box from two level properties, works out the ends of its climbable edge once at setup,
 * and on each update refreshes the in-view flag and hero distance.
 */
#include "game/props/CActor_ClimbWall.h"

#include "game/common/CVectorHelper.h"
#include "game/level/CAIManager.h"
#include "game/camera/CGameCamera.h"
#include "game/props/tables/PadTables.h"

void CActor_ClimbWall::Initialize()
{
    CActorBase::Initialize();
    m_fWidth = static_cast<float>(ReadProperty(1));
    m_fHeight = static_cast<float>(ReadProperty(2));
    AddBodyGeom(m_fWidth, m_fHeight, prop_tables::CLIMB_WALL_DEPTH, 3, 0x43);
    SetCurrentAnimation(0, true);
    // 0x4000 is a quarter of the 0x10000 angle units in a turn. The ends lie 2 * (width - inset)
    // apart and don't follow later moves of the wall.
    const irr::core::vector3df v =
        CVectorHelper::Vec3FromDegreeAndLen(m_fWidth - prop_tables::CLIMB_WALL_EDGE_INSET, m_nAngleY + 0x4000);
    m_vLeftEnd = m_vPos - v;
    m_vRightEnd = m_vPos + v;
    UpdateRotateAndPosition();
}

void CActor_ClimbWall::UpdateRotateAndPosition()
{
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

void CActor_ClimbWall::Update()
{
    if (!m_bNoCameraClip)
    {
        CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
        m_bInView = camera && camera->IsActorInView(this) ? 1 : 0;
    }
    CalculateToHeroDistance();
    CActorBase::Update();
}
