// The jumpers' shared body.
#include "game/enemies/CEnemy_Jumper.h"

#include "game/actors/CAttackBoxHelper.h"
#include "game/actors/ai/AIMath.h"
#include "game/common/CVectorHelper.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"

#include <cmath>

CEnemy_Jumper::~CEnemy_Jumper()
{
    // The animator is reference-counted: drop() gives back this object's hold, and the null check
    // covers a jumper whose model never loaded.
    if (m_pAnimator)
        m_pAnimator->drop();
    m_pAnimator = nullptr;
}

bool CEnemy_Jumper::LoadModel(const char* file, float scale)
{
    // The facing between the design points, taken before anything turns the actor.
    m_nModelYaw = m_nAngleY;
    // On failure the scale is left alone, but m_nModelYaw has already been taken.
    if (!LoadEnemyScene(file))
        return false;
    if (scale != 1.0f)
        SetScale(scale, scale, scale);
    return true;
}

CGameObject_WayPoint* CEnemy_Jumper::FindStartWayPoint() const
{
    CGameObjectManager* objects = GetGameObjectManager();
    return objects && objects->m_pWayPoints ? objects->m_pWayPoints->GetWayPointFromID(m_nWayPoint1) : nullptr;
}

void CEnemy_Jumper::InitForCreate(irr::core::vector3df pos)
{
    if (m_pSceneNode)
    {
        m_pSceneNode->setVisible(true);
        m_pSceneNode->setPosition(pos);
    }
    // Current and previous place are set together, so the jump to pos does not look like movement.
    m_vPos = m_vPrevPos = pos;
    LoadShadow();
}

float CEnemy_Jumper::BodyHeight() const
{
    return m_eEnemyState == ENEMY_STATE_WALK ? m_fBodyHeight : m_vPos.Y;
}

// The result points at m_AttackBox, which the next successful call overwrites; copy it to keep it.
// On null the member keeps its last box.
irr::core::aabbox3df* CEnemy_Jumper::GetJumperBox(const SAttackBoxTable& table, int turn)
{
    // The helper turns by the facing plus half a turn; all four corners, so a diagonal keeps the box's size.
    const irr::core::vector3df at(m_vPos.X, BodyHeight(), m_vPos.Z);
    irr::core::aabbox3df box;
    if (!CAttackBoxHelper::GetAttackBox(table, 0, m_nAngleY + turn - 0x8000, at, box))
        return nullptr;
    m_AttackBox = box;
    return &m_AttackBox;
}

void CEnemy_Jumper::UpdateRotateAndPosition()
{
    const bool inAir = m_eEnemyState == ENEMY_STATE_WALK;
    if (m_pSceneNode)
    {
        // Half the angle, as a quaternion needs: a yaw of 0 gives 0x8000, then pi/2, so the
        // rotation is (0, 1, 0, 0), half a turn about Y. The yaw is the stored one, so changes of
        // m_nAngleY do not turn the model.
        const double h = static_cast<double>(m_nModelYaw + 0x8000) * 2.0 * AIMath::PI / 65536.0 * 0.5;
        m_pSceneNode->setRotation(
            irr::core::quaternion(0.0f, static_cast<float>(std::sin(h)), 0.0f, static_cast<float>(std::cos(h))));
        m_pSceneNode->setPosition(inAir ? irr::core::vector3df(m_vPos.X, m_fBodyHeight, m_vPos.Z) : m_vPos);
    }
    if (!m_pShadowNode)
        return;
    if (inAir)
    {
        // Without a background m_fGroundHeight keeps its last value, and the shadow is measured
        // from that.
        if (m_pBackGround)
            m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, 65535.0f, &m_fGroundHeight, nullptr, nullptr, nullptr, 0,
                                     nullptr);
        PlaceShadow(m_fBodyHeight - m_fGroundHeight, m_fShadowFade);
    }
    else
    {
        PlaceShadow(0.0f, m_fShadowFade);
    }
}

void CEnemy_Jumper::MoveEnemy()
{
    // m_vMoveVelocity stays unscaled; the frame's time factor goes only into the step, so the
    // distance covered follows the frame time.
    m_vMoveVelocity = CVectorHelper::Vec3FromDegreeAndLen(static_cast<float>(m_nMoveSpeed), m_nAngleY);
    StepFreely(m_vPos + m_vMoveVelocity * GetCurFrameUseTimeScaleFactor());
}
