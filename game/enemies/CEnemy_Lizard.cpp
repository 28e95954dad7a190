/*
 * Moves a creature along a chain of way-point legs with a small state table. Each leg begins in a
 * pause that turns the facing to the leg's direction, then a crawl follows the line to its end and
 * either sets up the next leg or ends the route. A scare breaks this off with a falling clip, and
 * both endings take the lizard out of play in the same way. SetParam has to come before the pause
 * is entered, since the pause's entry works out its target angle from the line. The surface
 * vectors set in Init steer both that angle and the node's rotation.
 */
#include "game/enemies/CEnemy_Lizard.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using irr::core::quaternion;
using irr::core::vector3df;

namespace
{
using Lizard = CEnemy_Lizard;

// The ids have gaps (1, 4, 6, 8), so a row is known by its id and not by its place in the table.
// The end row needs no step because its entry already takes the lizard out of play.
const SActorStateRow LIZARD_STATES[] = {
    {Lizard::STATE_CRAWL, ACTOR_STATE_HANDLER(Lizard, EnterCrawl), ACTOR_STATE_HANDLER(Lizard, StepCrawl)},
    {Lizard::STATE_PAUSE, ACTOR_STATE_HANDLER(Lizard, EnterPause), ACTOR_STATE_HANDLER(Lizard, StepPause)},
    {Lizard::STATE_FALLING, ACTOR_STATE_HANDLER(Lizard, EnterFalling), ACTOR_STATE_HANDLER(Lizard, StepFalling)},
    {Lizard::STATE_END, ACTOR_STATE_HANDLER(Lizard, EnterEnd), nullptr},
};

constexpr int LIZARD_CLIP_PAUSE = 0;
constexpr int LIZARD_CLIP_CRAWL = 1;
constexpr int LIZARD_CLIP_FALL = 2;
constexpr double LIZARD_TWO_PI = 2.0 * AIMath::PI;
} // namespace

CEnemy_Lizard::CEnemy_Lizard()
{
    SetStateTable(LIZARD_STATES, static_cast<int>(std::size(LIZARD_STATES)));
    KeepRecord(RECORD_NONE);
}

void CEnemy_Lizard::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
}

// The speed sits in the record field named Disabled, which is read here as a number and not as a
// flag. No point gives speed 0.
float CEnemy_Lizard::LegSpeed(const CGameObject_WayPoint* point)
{
    return point ? static_cast<float>(point->m_Record.Disabled) : 0.0f;
}

void CEnemy_Lizard::Init()
{
    LoadEnemyScene(SCENE_FILE);
    m_nProperty1 = PROPERTY_GET(1);
    m_nFortyFive = 45;
    m_nWaitTime = PROPERTY_GET(2);
    ApplyScale(MODEL_SCALE);
    // Without a first way point the lizard stays where its record puts it; without a linked one it pauses at the
    // first for good (the pause leaves only for a leg that has an end).
    StartRoute();
    // The record's place is the fallback when there is no first way point. Without a second one
    // the leg set below starts and ends at home, so it has no length.
    m_vHome = m_vPos = m_vPrevPos = WayPointAt(m_pFromWayPoint, m_vPos);
    SetParam(m_vHome, WayPointAt(m_pToWayPoint, m_vHome), LegSpeed(m_pFromWayPoint));
    // On a new lizard m_vSide is still zero here, so SurfaceAngle cannot mirror the first leg's
    // angle. Moving this call below the surface code could change the first facing.
    EnterState(STATE_PAUSE);
    // The surface comes from the record's look (after the first pause has taken its facing).
    vector3df n;
    if (m_pLevelObject)
    {
        const _ExportDefine_Actor& r = m_pLevelObject->m_Record;
        n.set(static_cast<float>(static_cast<double>(r.LookAt[0]) - r.Pos[0]),
              static_cast<float>(static_cast<double>(r.LookAt[1]) - r.Pos[1]),
              static_cast<float>(static_cast<double>(r.LookAt[2]) - r.Pos[2]));
    }
    // The surface normal runs from the record's position to its look-at point, with the
    // differences taken in double before they are narrowed.
    n = AIMath::NormalizedUnlessZero(n);
    // X is mirrored here and SurfaceRotation negates it again for the facing's axis, so the two
    // signs must change together.
    m_vUp.set(-n.X, n.Y, n.Z);
    // This side vector is level and at right angles to m_vUp. A normal of (0, 0, 1) gives (1, 0,
    // 0), which is kept; (1, 0, 0) gives (0, 0, 1), which the test below flips to (0, 0, -1)
    // because its Z is under 0.5.
    m_vSide.set(n.Z, 0.0f, n.X);
    if (std::fabs(n.Z) < 0.5f)
        m_vSide = -m_vSide;
}

// --- the frame ---------------------------------------------------------------------------------------------------

void CEnemy_Lizard::Update()
{
    UpdateThenCameraClip();
}

quaternion CEnemy_Lizard::SurfaceRotation(const vector3df& up, int facing)
{
    // A 16-bit facing becomes half its angle in radians: 16384, a quarter turn, gives pi/4.
    const double half = static_cast<double>(facing) * LIZARD_TWO_PI / 65536.0 / 2.0;
    const float s = static_cast<float>(std::sin(half));
    const quaternion qf(-up.X * s, up.Y * s, up.Z * s, static_cast<float>(std::cos(half)));
    // The shortest turn carrying +z onto up.
    const vector3df u = AIMath::NormalizedUnlessZero(up);
    const float t = u.Z;
    quaternion qu;
    // Straight opposite to +z the general formula would divide by zero, so a half turn about Y,
    // (0, 1, 0, 0), is used instead. With t at 1 or above neither branch runs and qu stays the
    // identity.
    if (t <= -1.0f)
    {
        qu.set(0.0f, static_cast<float>(std::sin(AIMath::PI / 2.0)), 0.0f, static_cast<float>(std::cos(AIMath::PI / 2.0)));
    }
    else if (t < 1.0f)
    {
        // w is twice the cosine of half the angle between +z and u. For u = (0, 1, 0), t is 0 and
        // w is about 1.414, so qu is about (-0.707, 0, 0, 0.707), a quarter turn about X.
        const float w = std::sqrt(2.0f * (t + 1.0f));
        qu.set(-u.Y / w, u.X / w, 0.0f, w / 2.0f);
    }
    return AIMath::Hamilton(qu, qf);
}

void CEnemy_Lizard::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
    {
        m_pSceneNode->setRotation(SurfaceRotation(m_vUp, m_nAngleY));
        m_pSceneNode->setPosition(m_vPos);
    }
    PlaceBodyGeom(m_vPos, 0.0f);
}

// --- states ------------------------------------------------------------------------------------------------------

void CEnemy_Lizard::EnterCrawl()
{
    CActorBase::SetCurrentAnimation(LIZARD_CLIP_CRAWL, true);
}

void CEnemy_Lizard::StepCrawl()
{
    const bool ended = UpdatePos();
    // The position is copied before the end test, so the update that finishes a leg still puts the
    // lizard at the line's last point.
    m_vPos = m_vLinePos;
    if (!ended)
        return;
    if (NextLeg())
    {
        // The new line must be set before the pause is entered, or EnterPause would aim at the leg
        // just finished.
        SetParam(m_pFromWayPoint->GetPosition(), m_pToWayPoint->GetPosition(), LegSpeed(m_pFromWayPoint));
        EnterState(STATE_PAUSE);
    }
    else
    {
        EnterState(STATE_END);
    }
}

int CEnemy_Lizard::SurfaceAngle(const vector3df& d, const vector3df& side)
{
    // The clamp keeps rounding slightly past 1 or -1 from turning acos into NaN.
    double a = std::acos(std::clamp(static_cast<double>(d.Y), -1.0, 1.0));
    // acos covers only half a turn, so the side vector picks the other half. A level d on the
    // positive side goes from a quarter to three quarters of a turn and ends as 16383; on the
    // other side it ends as 49151. Straight down gives 32767 either way.
    if (d.dotProduct(side) > 0.0f && a < AIMath::PI)
        a = LIZARD_TWO_PI - a;
    // The share of a turn first, so that whole shares come out whole.
    const double turn = (LIZARD_TWO_PI - a) / LIZARD_TWO_PI * 65535.0;
    return static_cast<int>(turn) & 0xFFFF;
}

void CEnemy_Lizard::EnterPause()
{
    m_nTargetAngle = SurfaceAngle(AIMath::NormalizedUnlessZero(m_vLineEnd - m_vLineStart), m_vSide);
    // The wait is counted from the pause's entry, so turning time is part of it and does not come
    // on top.
    m_nTurnStart = RealTimeMs();
    CActorBase::SetCurrentAnimation(LIZARD_CLIP_PAUSE, true);
}

void CEnemy_Lizard::StepPause()
{
    // Only a leg with an end to crawl to is taken.
    if (m_pToWayPoint && ClipEnded() && CVectorHelper::DegreeDiff(m_nAngleY, m_nTargetAngle) == 0 &&
        RealTimeMs() - m_nTurnStart > static_cast<unsigned int>(std::max(m_nWaitTime, 0)))
        EnterState(STATE_CRAWL);
    // The turn comes after the test, so the update that completes it does not leave the pause; the
    // crawl starts on a later one. The test wants the exact target angle and more than the wait
    // time, with a negative wait counted as 0.
    StickRotationAngleToTarget(TURN_STEP);
}

void CEnemy_Lizard::EnterFalling()
{
    m_eEnemyState = ENEMY_STATE_DIE;
    RemoveBodyGeom();
    // The clip must not loop, since StepFalling waits for its end before leaving play.
    CActorBase::SetCurrentAnimation(LIZARD_CLIP_FALL, false);
}

void CEnemy_Lizard::StepFalling()
{
    if (ClipEnded())
        LeavePlay();
}

void CEnemy_Lizard::EnterEnd()
{
    m_eEnemyState = ENEMY_STATE_DISAPPEAR;
    LeavePlay();
}

void CEnemy_Lizard::LeavePlay()
{
    SetVisiable(false);
    SetActive(false);
    RemoveSceneNode();
}

// --- hits --------------------------------------------------------------------------------------------------------

void CEnemy_Lizard::UpdateAttack()
{
    CActor_Hero* hero = dynamic_cast<CActor_Hero*>(Hero());
    const irr::core::aabbox3df* heroBox = hero ? hero->GetBeAttackBox() : nullptr;
    // The attack box can be dereferenced unchecked because GetAttackBox returns the address of a
    // member. A hero without hit points or with m_nInvincible set is left alone, with no sound
    // either.
    if (!heroBox || !BoxesOverlap(*GetAttackBox(), *heroBox) || hero->m_nHP <= 0 || hero->m_nInvincible != 0)
        return;
    PlaySoundUnlessPlaying(SOUND_BITE);
    HitTarget(hero, ATTACK_TYPE_NORMAL, BITE_DAMAGE);
}

irr::core::aabbox3df* CEnemy_Lizard::GetAttackBox()
{
    // The box follows the world axes whatever the surface or facing. At (1000, 500, 0) it runs
    // from (700, 400, -200) to (1300, 600, 200).
    m_AttackBox.MinEdge.set(m_vPos.X - 300.0f, m_vPos.Y - 100.0f, m_vPos.Z - 200.0f);
    m_AttackBox.MaxEdge.set(m_vPos.X + 300.0f, m_vPos.Y + 100.0f, m_vPos.Z + 200.0f);
    return &m_AttackBox;
}

void CEnemy_Lizard::SetEnemyState(int state, int /*param*/)
{
    if (state == ENEMY_STATE_SCARED)
        EnterState(STATE_FALLING);
}
