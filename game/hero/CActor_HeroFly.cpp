// The flying stage: the hero rides a broom along the camera's route, steered by the device's tilt, throws apples
// that home in on an enemy kept in the aiming window long enough, and speeds up while the script's boost lasts.
#include "game/hero/CActor_Hero.h"

#include "game/actors/MCColladaFactory.h"
#include "game/actors/ai/AIMath.h"
#include "game/bosses/projectiles/CActor_WeaponFlyApple.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CDevice.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
//! 15 degrees: the tilt beyond which steering is at its limit, and the pitch and roll there.
constexpr float kTiltLimit = 15.0f;
constexpr float kTiltAngle = 0.2617994f;
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr float kClimbMax = 200.0f;
constexpr float kSideMax = 100.0f;
//! Pitch and roll follow the tilt by this much a frame (times the time factor).
constexpr float kLeanRate = 0.16f;
constexpr float kSpeedStep = 10.0f;
constexpr float kAimAhead = 4000.0f;
//! The drawn broom and its rider over the ground, which the flight keeps inside the fence.
constexpr CActor_Hero::SRideBody kBroomBody = {160.0f, 265.0f, 140.0f};
//! Targets: at most this far in space, and within this many pixels of the hero on the screen.
constexpr float kTargetRange = 10000.0f;
//! A square distance whose root is surely beyond kTargetRange (10001 squared).
constexpr float kTargetRangeFar2 = 10001.0f * 10001.0f;
constexpr int kTargetPixels2 = 90000;
//! A target kept this long (ms) makes a thrown apple home in.
constexpr int kLockMs = 600;
//! The apple leaves the hand this far (ms) into the throw.
constexpr int kReleaseMs = 300;
//! The screen stays black this long (ms of real time) after a respawn.
constexpr unsigned int kRespawnBlackMs = 2000;
constexpr float kSpinUpStep = 0.32f;
constexpr int kSpinUpMs = 2500;

float StepToward(float value, float wanted, float step)
{
    if (value < wanted)
        return value + step > wanted ? wanted : value + step;
    return value - step < wanted ? wanted : value - step;
}

//! A tilt that is not a number (a broken reading) steers as the device held level.
float FiniteOr0(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}
} // namespace

// --- set-up ------------------------------------------------------------------------------------------------------

void CActor_Hero::InitFlyStage()
{
    m_bFlyStage = 1;
    m_fSpeed = 450.0f;
    irr::scene::ISceneManager* smgr = m_pBackGround ? m_pBackGround->m_pSceneManager : nullptr;
    if (smgr && m_pSceneNode && !m_pBroomNode)
    {
        m_pBroomNode = smgr->loadColladaScene("Actors/saoba.bdae");
        if (m_pBroomNode)
        {
            irr::scene::ISceneNode* holder = m_pSceneNode->getSceneNodeFromName("saoba");
            if (!holder)
            {
                irr::os::Printer::log("Hero: the skin has no \"saoba\" node; the broom hangs under the skin",
                                      irr::ELL_WARNING);
                holder = m_pSceneNode;
            }
            m_pBroomNode->setScale(vector3df(5.0f, 5.0f, 5.0f));
            m_pBroomNode->setPosition(vector3df(0.0f, -1000.0f, 0.0f));
            holder->addChild(m_pBroomNode);
        }
        else
            irr::os::Printer::log("Hero: \"Actors/saoba.bdae\" is missing; the hero flies without a broom",
                                  irr::ELL_WARNING);
    }
    if (smgr && m_pSceneNode && !m_pWindNode)
    {
        irr::collada::MCColladaFactory factory;
        m_pWindNode = irr::collada::CColladaDatabase::constructScene("Actors/wind2.bdae", false, &factory);
        if (m_pWindNode)
        {
            irr::collada::CSceneNodeAnimator* animator = irr::collada::CColladaDatabase::constructAnimator(
                "Actors/wind2.bdae", &irr::collada::CColladaDatabase::DefaultFactory);
            if (animator)
            {
                m_pWindNode->addAnimator(animator);
                if (irr::scene::ITimelineController* timeline = animator->getTimelineCtrl())
                {
                    timeline->setClip(0);
                    timeline->setLoop(true);
                }
                animator->drop();
            }
            m_pWindNode->setScale(vector3df(10.0f, 10.0f, 10.0f));
            m_pWindNode->setPosition(vector3df(0.0f, 1200.0f, 1000.0f));
            m_pWindNode->setRotation(irr::core::quaternion(1.0f, 0.0f, 0.0f, 0.0f)); // half a turn about x
            m_pSceneNode->addChild(m_pWindNode);
            m_pWindNode->setVisible(false);
            ModifyMaterialType(m_pWindNode, "all_add", 13);
        }
        else
            irr::os::Printer::log("Hero: \"Actors/wind2.bdae\" is missing; the boost shows no wind", irr::ELL_WARNING);
    }
    m_fFlyPitch = m_fFlyRoll = 0.0f;
    SetState(HERO_STATE_FLY, 0, 0);
    MakeFlyApples();
    PlaySound(405, true);
}

void CActor_Hero::METHOD_SETACCELERATE(int on)
{
    if (on)
    {
        PlaySound(329);
        m_fBoostTime = FLY_BOOST_TIME;
        if (m_pWindNode)
            m_pWindNode->setVisible(true);
    }
    else
    {
        m_fBoostTime = 0.0f;
        if (m_pWindNode)
            m_pWindNode->setVisible(false);
    }
}

// --- states ------------------------------------------------------------------------------------------------------

void CActor_Hero::EnterFlyState(HERO_STATE state, int b)
{
    switch (state)
    {
    case HERO_STATE_SPINUP:
        m_fSpeed = FLY_SPEED;
        m_fSpinUpAngle = 0.0f;
        m_bFlyStage = 1;
        m_nSpinUpTime = 0;
        SetCurrentAnimation(142, true);
        if (m_pWindNode)
            m_pWindNode->setVisible(false);
        break;
    case HERO_STATE_FLY:
        if (b == 1)
        {
            m_bRespawnBlack = 1;
            m_nRespawnTime = GetRealTimeMs();
            if (m_pGame)
                m_pGame->SetBlackScreenFlag(1);
        }
        m_fSpeed = FLY_SPEED;
        m_fBoostTime = 0.0f;
        m_bFlyStage = 1;
        SetCurrentAnimation(104, true);
        break;
    case HERO_STATE_THROWAPPLE:
    {
        m_pHandNode = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("Bip01_R_Hand") : nullptr;
        if (m_nAppleIndex < 0 || m_nAppleIndex >= FLY_APPLES)
            m_nAppleIndex = 0;
        if (CActor_WeaponFlyApple* apple = m_pFlyApple[m_nAppleIndex])
            apple->EnterState(CActor_WeaponFlyApple::STATE_HAND);
        m_bAppleThrown = 0;
        SetCurrentAnimation(181, false);
        PlaySound(284);
        break;
    }
    default:
        break;
    }
}

void CActor_Hero::ProcessState_SpinUp()
{
    m_fSpinUpAngle += kSpinUpStep;
    if (m_fSpinUpAngle > AIMath::TWO_PI_F)
        m_fSpinUpAngle = 0.0f;
    m_nSpinUpTime = static_cast<int>(static_cast<float>(m_nSpinUpTime) + m_fFrameTime);
    if (m_nSpinUpTime > kSpinUpMs && m_fSpinUpAngle + kSpinUpStep > AIMath::TWO_PI_F)
    {
        m_fSpinUpAngle = 0.0f;
        m_nSpinUpTime = 0;
        SetState(HERO_STATE_FLY, 0, 0);
    }
}

void CActor_Hero::ProcessState_Fly()
{
    // 1. the black screen after a respawn lifts after 2 s of real time
    if (m_bRespawnBlack && GetRealTimeMs() - m_nRespawnTime > kRespawnBlackMs)
    {
        if (m_pGame)
            m_pGame->SetBlackScreenFlag(0);
        m_bRespawnBlack = 0;
    }
    // 2. the boost (per frame, not scaled by the frame time)
    if (m_fBoostTime > 0.0f)
    {
        m_fSpeed = m_fSpeed + kSpeedStep > FLY_BOOST_SPEED ? FLY_BOOST_SPEED : m_fSpeed + kSpeedStep;
        m_fBoostTime -= m_fFrameTime;
        if (m_fBoostTime <= 0.0f)
        {
            m_fBoostTime = 0.0f;
            if (m_pWindNode)
                m_pWindNode->setVisible(false);
        }
    }
    else
    {
        if (m_pWindNode && m_pWindNode->isVisible())
            m_pWindNode->setVisible(false);
        m_fSpeed = m_fSpeed - kSpeedStep < FLY_SPEED ? FLY_SPEED : m_fSpeed - kSpeedStep;
    }
    // 3.
    if (m_nKeyPressed & KEY_ATTACK)
        SetState(HERO_STATE_THROWAPPLE, 0, 0);
    else
        UpdateControlInFlyStage();
}

void CActor_Hero::ProcessState_ThrowApple()
{
    if (m_nAnimTime > kReleaseMs && !m_bAppleThrown)
    {
        m_bAppleThrown = 1;
        if (CActor_WeaponFlyApple* apple = m_pFlyApple[m_nAppleIndex])
        {
            if (m_pFaceTarget && m_nTargetLockTime >= kLockMs)
                apple->SetTarget(m_pFaceTarget, m_vFlyAim, CActor_WeaponFlyApple::TYPE_HOMING);
            else
                apple->SetTarget(nullptr, m_vFlyAim, CActor_WeaponFlyApple::TYPE_STRAIGHT);
        }
        m_nAppleIndex = m_nAppleIndex >= FLY_APPLES - 1 ? 0 : m_nAppleIndex + 1;
    }
    if (m_bAnimEnd)
    {
        m_pFaceTarget = nullptr;
        SetState(HERO_STATE_FLY, 0, 0);
    }
    UpdateControlInFlyStage();
}

// --- steering and movement ---------------------------------------------------------------------------------------

void CActor_Hero::UpdateControlInFlyStage()
{
    const float f = GetTimeFactor();
    CDevice* device = GetTiltDevice();
    const float t = device ? FiniteOr0(device->GetAngelXFrom120()) : 0.0f;
    const float s = device ? FiniteOr0(device->GetAngleY() - 90.0f) : 0.0f;

    // 1. up and down
    float c, p;
    if (t > kTiltLimit)
    {
        c = kClimbMax;
        p = kTiltAngle;
    }
    else if (t < -kTiltLimit)
    {
        c = -kClimbMax;
        p = -kTiltAngle;
    }
    else
    {
        c = kClimbMax * t / kTiltLimit;
        p = t * kDegToRad;
    }
    m_fFlyClimb = c;
    m_fFlyHeight += c * f;
    m_fFlyHeight = m_fFlyHeight < 0.0f ? 0.0f : (m_fFlyHeight > FLY_HEIGHT_MAX ? FLY_HEIGHT_MAX : m_fFlyHeight);
    m_fFlyPitch = StepToward(m_fFlyPitch, p, kLeanRate * f);

    // 2. sideways
    float r;
    if (s > kTiltLimit)
    {
        r = -kTiltAngle;
        m_fFlySide = kSideMax;
    }
    else if (s < -kTiltLimit)
    {
        r = kTiltAngle;
        m_fFlySide = -kSideMax;
    }
    else
    {
        r = -s * kDegToRad;
        m_fFlySide = 0.5f * s * 200.0f / kTiltLimit;
    }
    m_fFlyRoll = StepToward(m_fFlyRoll, r, kLeanRate * f);
}

void CActor_Hero::MoveHero_Fly()
{
    const float f = GetTimeFactor();
    // 1. the direction: towards a point 4000 ahead along the camera's route
    CGameCamera* camera = GetCamera();
    int facing = m_nFacing;
    const _CameraWayPointNode* a = camera ? camera->m_pCurNode : nullptr;
    const _CameraWayPointNode* b = camera ? camera->m_pNextNode : nullptr;
    if (camera && (!a || !a->pNext || !b))
    {
        facing = camera->m_nViewYaw & 0xFFFF;
        m_vFlyAim = CVectorHelper::Vec3FromDegreeAndLen(1.0f, facing);
    }
    else if (camera)
    {
        const vector3df p = camera->m_vRouteProj;
        const float m = (b->vPos - p).getLength();
        vector3df aim = p;
        if (m >= kAimAhead)
            aim = p + a->vSegDir * kAimAhead;
        else if (b->pNext)
        {
            float o = kAimAhead - m;
            const _CameraWayPointNode* node = a->pNext;
            while (o > node->fSegLength && node->pNext && node->pNext->pNext)
            {
                o -= node->fSegLength;
                node = node->pNext;
            }
            aim = o < node->fSegLength ? node->vPos + node->vSegDir * o : node->vPos;
        }
        vector3df dir = aim - p;
        // At the route's end the aim point is the camera's own: the broom flies on as it was heading rather than
        // turning to the zero vector's heading.
        if (dir.getLengthSQ() > 0.0f)
        {
            dir.normalize();
            facing = CVectorHelper::DegreeFromCoordinate(dir.X, dir.Z);
        }
        else
            dir = CVectorHelper::Vec3FromDegreeAndLen(1.0f, facing);
        m_vFlyAim = dir;
    }
    // 2.
    m_nFacing = m_nTargetFacing = m_nCameraYaw = m_nAngleY = facing;
    // 3. forward scaled by the frame time, the side drift a fixed amount a frame
    const vector3df forward = CVectorHelper::Vec3FromDegreeAndLen(m_fSpeed * f, facing);
    m_vVelocity = forward + CVectorHelper::Vec3FromDegreeAndLen(m_fFlySide, (facing + 0x4000) & 0xFFFF);
    // 4.
    m_fBodyY = m_vPos.Y + m_fFlyHeight + 500.0f;
    // 5. the move from 600 above, then the ground below
    if (CBackGround* bg = m_pBackGround)
    {
        vector3df pos(m_vPos.X, m_vPos.Y + 600.0f, m_vPos.Z);
        vector3df moved = pos;
        ClipRideMove(pos, m_vVelocity, kBroomBody, facing, 0.0f);
        _M3DXIntersect_Info info;
        bg->MoveWithSpeed(moved, m_vVelocity, this, 0, &info, nullptr, &m_vGroundNormal);
        if (moved.X == pos.X && moved.Z == pos.Z && m_fSpeed > 0.0f)
        {
            moved = pos;
            vector3df ahead = forward;
            ClipRideMove(pos, ahead, kBroomBody, facing, 0.0f);
            bg->MoveWithSpeed(moved, ahead, this, 0, &info, nullptr, &m_vGroundNormal);
        }
        KeepRideInside(moved, kBroomBody, facing, 0.0f);
        m_vPos.X = moved.X;
        m_vPos.Z = moved.Z;
        float h = 0.0f;
        _M3DXIntersect_Info hi;
        if (bg->GetHeightWithActor(moved.X, moved.Z, moved.Y + 200.0f, &h, this, 0, &hi))
        {
            m_pStandActor = hi.m_pGeom && hi.m_pGeom->m_nType != 7 ? hi.m_pGeom->m_pOwner : nullptr;
            m_vGroundPoint.set(moved.X, h, moved.Z);
            int kind = -1;
            float gy = 0.0f;
            bg->GetHeight(moved.X, moved.Z, moved.Y + 200.0f, &gy, this, &kind, &m_vGroundNormal, 0, nullptr);
            m_vPos.Y = h;
        }
        else
            // Over no ground the hero keeps his height rather than climbing by the move's lift every frame.
            m_pStandActor = nullptr;
    }
    // 6.
    m_fBodyY = m_fFlyHeight + m_vPos.Y + 500.0f;
    if (CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr)
        actors->CheckEatAble(this);
    m_vFootPos.set(m_vPos.X, m_fBodyY, m_vPos.Z);
    // 8.-9. the aiming and the apples in flight
    CheckTargetInFly();
    for (CActor_WeaponFlyApple* apple : m_pFlyApple)
        if (apple && apple->IsActivate())
        {
            apple->m_fFrameTime = m_fFrameTime;
            apple->Update();
        }
    // 10.
    if (m_bThrash)
        if (CSpecialFXManager* fx = GetEffectsManager())
            fx->OpenHintEffect(0);
}

void CActor_Hero::CheckTargetInFly()
{
    irr::scene::ISceneManager* smgr = m_pBackGround ? m_pBackGround->m_pSceneManager : nullptr;
    irr::scene::ISceneCollisionManager* screen = smgr ? smgr->getSceneCollisionManager() : nullptr;
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    // 1. the hero's screen point, 40 pixels raised
    irr::core::position2di heroAt(0, 0);
    if (screen)
    {
        heroAt = screen->getScreenCoordinatesFrom3DPosition(m_vFootPos);
        heroAt.Y -= 40;
    }
    // 2. the nearest candidate in space
    CActorBase* best = nullptr;
    float bestDistance = 0.0f;
    irr::core::position2di bestAt(0, 0);
    for (int i = 0; screen && actors && i < actors->m_nActorCount; ++i)
    {
        CActorBase* actor = actors->m_ppActors[i];
        if (!actor || actor == this || !actor->IsActivate() || !actor->IsAttackAble(ATTACKTER_TYPE_COMBAT) ||
            !actor->IsVisiable())
            continue;
        irr::core::aabbox3df* box = actor->GetBeAttackBox();
        if (!box)
            continue;
        const vector3df centre = box->getCenter();
        // Most actors lie far off: the square rules them out without the root (the margin keeps the root's
        // rounding at the border deciding as before).
        if (centre.getDistanceFromSQ(m_vFootPos) > kTargetRangeFar2)
            continue;
        const float distance = centre.getDistanceFrom(m_vFootPos);
        if (distance > kTargetRange)
            continue;
        const irr::core::position2di at = screen->getScreenCoordinatesFrom3DPosition(centre);
        const long long dx = at.X - heroAt.X, dy = at.Y - heroAt.Y;
        if (dx * dx + dy * dy >= kTargetPixels2)
            continue;
        if (!best || distance < bestDistance)
        {
            best = actor;
            bestDistance = distance;
            bestAt = at;
        }
    }
    // 3. a new target restarts the lock
    if (best != m_pFaceTarget)
    {
        m_nTargetLockTime = 0;
        m_pFaceTarget = best;
    }
    m_nHeroScreenX = heroAt.X;
    m_nHeroScreenY = heroAt.Y;
    m_nTargetScreenX = best ? bestAt.X : 0;
    m_nTargetScreenY = best ? bestAt.Y : 0;
    if (m_pFaceTarget)
        m_nTargetLockTime = static_cast<int>(static_cast<float>(m_nTargetLockTime) + m_fFrameTime);
}
