// The catch of the flying stage: the hero grabs the standing witch in front of him, draws her into his right hand
// over half a second and flings her away, then flies on. Nothing in play enters it; it is entered directly.
#include "game/hero/CActor_Hero.h"

#include "game/enemies/CEnemy_WitchStand.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

namespace
{
constexpr int kCatchClip = 180;
constexpr int kFlingClip = 181;
//! Where the hands are at the catch, from the feet.
const vector3df kGripOffset(-221.68f, 264.86f, -41.48f);
//! The witch hangs this far below what holds her; flung, a little less.
constexpr float kHoldDrop = 600.0f;
constexpr float kFlingDrop = 500.0f;
//! The offset closes over the first 500 ms of the catch clip.
constexpr int kDrawInMs = 500;
} // namespace

vector3df CActor_Hero::CatchGripPoint() const
{
    return m_vFootPos + kGripOffset;
}

void CActor_Hero::EnterCatch()
{
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    m_pCaughtWitch = actors ? actors->IsHeroNearWitchStandActor() : nullptr;
    if (m_pCaughtWitch)
    {
        m_pHandNode = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("Bip01_R_Hand") : nullptr;
        m_vCatchOffset = m_vCatchOffsetNow = m_pCaughtWitch->m_vPos + vector3df(0.0f, kHoldDrop, 0.0f) - CatchGripPoint();
        if (auto* witch = dynamic_cast<CEnemy_WitchStand*>(m_pCaughtWitch))
            witch->EnterState(CEnemy_WitchStand::STATE_HELD, 0, nullptr);
    }
    SetCurrentAnimation(kCatchClip, false);
}

void CActor_Hero::ProcessState_Catch()
{
    // The catch happens on the broom: the tilt keeps steering it.
    UpdateControlInFlyStage();
    if (m_nCurAnim == kCatchClip && m_pCaughtWitch)
    {
        const int t = m_nAnimTime;
        vector3df anchor;
        if (t < kDrawInMs)
        {
            anchor = CatchGripPoint();
            m_vCatchOffsetNow = m_vCatchOffset * (static_cast<float>(kDrawInMs - t) * 0.002f);
        }
        else
        {
            // The hand holds her now; without the hand node the grip point stands in for it.
            anchor = m_pHandNode ? m_pHandNode->getAbsolutePosition() : CatchGripPoint();
            m_vCatchOffsetNow.set(0.0f, 0.0f, 0.0f);
        }
        m_pCaughtWitch->m_vPos = anchor + m_vCatchOffsetNow + m_vVelocity * 2.0f - vector3df(0.0f, kHoldDrop, 0.0f);
        m_pCaughtWitch->UpdateRotateAndPosition();
        if (m_bAnimEnd)
        {
            SetCurrentAnimation(kFlingClip, false);
            m_pCaughtWitch->m_vPos = anchor - vector3df(0.0f, kFlingDrop, 0.0f);
            if (auto* witch = dynamic_cast<CEnemy_WitchStand*>(m_pCaughtWitch))
                witch->EnterState(CEnemy_WitchStand::STATE_THROWN, 0, nullptr);
        }
        return;
    }
    // The fling (or a catch that caught nobody, or whose witch has gone) ends with its clip.
    if (m_bAnimEnd)
    {
        m_pCaughtWitch = nullptr;
        SetState(HERO_STATE_FLY, 0, 0);
    }
}
