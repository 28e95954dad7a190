/*
 * Carries one reusable fireball from launch through flight to its end. SetTarget fixes the start
 * and end points, wakes the actor and enters the flying state; Update then runs one straight or
 * arc step, tests the hero against the box at the new position and brings the node and the tail
 * after it. The flight steps put the fireball away themselves when the flight is over, while a
 * burst is entered through EnterState and timed out in Update. Initialize has to come before a
 * launch, since it makes the node and the shadow and leaves the fireball in the gone state.
 */
#include "game/bosses/CActor_WeaponDragonFireBall.h"

#include <cmath>

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "game/actors/ai/AIMath.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

using irr::core::vector3df;

namespace
{
SProjectileTable MakeFireBallTable()
{
    SProjectileTable t;
    t.szModel = "Actors/laveball.bdae";
    t.vBoxMin = vector3df(-CActor_WeaponDragonFireBall::HIT_HALF_SIZE, -CActor_WeaponDragonFireBall::HIT_HALF_SIZE,
                          -CActor_WeaponDragonFireBall::HIT_HALF_SIZE);
    t.vBoxMax = vector3df(CActor_WeaponDragonFireBall::HIT_HALF_SIZE, CActor_WeaponDragonFireBall::HIT_HALF_SIZE,
                          CActor_WeaponDragonFireBall::HIT_HALF_SIZE);
    t.nDamage = CActor_WeaponDragonFireBall::HIT_DAMAGE;
    return t;
}

const SProjectileTable FIREBALL_TABLE = MakeFireBallTable();

const char* const SHADOW_FILE = "Actors/shadow.bdae";
//! Where the arc's ground is searched from, above the fireball; how high its shadow sits over that ground.
constexpr float ARC_GROUND_QUERY = 4000.0f;
constexpr float SHADOW_LIFT = 60.0f;
//! The tail streams back along a straight flight, up from an arc.
constexpr float TAIL_SPEED = 0.6f;
// Fall speed per 1/15 s, scaled by FrameFactor like STRAIGHT_SPEED. SetTarget draws the random
// share once per launch, and the speed then stays constant: the fall does not accelerate.
constexpr int FALL_SPEED_BASE = 200;
constexpr int FALL_SPEED_SPREAD = 40;
// Angles are 16-bit, with 0x10000 to the full turn. The mask with 0xFFFF brings a sum back into
// range: 0xC000 + 0x8000 = 0x14000 becomes 0x4000.
constexpr int HALF_TURN = 0x8000;

vector3df Horizontal(const vector3df& v)
{
    return vector3df(v.X, 0.0f, v.Z);
}
} // namespace

CActor_WeaponDragonFireBall::CActor_WeaponDragonFireBall() : CActor_Projectile(FIREBALL_TABLE)
{
    // The destructor does not delete the tail: OwnParticle takes it over. If that is refused the
    // pointer is cleared, and the null tests before Play, Stop and SetPosition let the fireball
    // fly without a tail.
    m_pFireTail = new CSFX_FireTailParticle();
    if (!OwnParticle(m_pFireTail))
        m_pFireTail = nullptr;
}

CActor_WeaponDragonFireBall::~CActor_WeaponDragonFireBall()
{
    // The shadow is a child of the node the base drops; it goes with it, this is the fireball's own reference.
    if (m_pShadow)
    {
        // This destructor body runs before the base's, so the parent node is still there for the
        // shadow to be detached from.
        m_pShadow->remove();
        m_pShadow->drop();
        m_pShadow = nullptr;
    }
}

void CActor_WeaponDragonFireBall::Initialize()
{
    // The model and shadow are made once; a repeated Initialize keeps them and only resets the
    // rest.
    if (!m_pSceneNode)
    {
        m_pSceneNode = LoadModelNode(m_Table.szModel);
        if (m_pSceneNode && m_pSceneManager && !m_pShadow)
        {
            m_pShadow = m_pSceneManager->loadColladaScene(SHADOW_FILE);
            if (m_pShadow)
                m_pSceneNode->addChild(m_pShadow);
        }
        AddNodeToScene();
    }
    m_bNoCameraClip = 1;
    UpdateRotateAndPosition();
    LoadParticle(m_pFireTail);
    EnterState(WEAPON_DRAGONFIRE_STATE_GONE);
}

void CActor_WeaponDragonFireBall::ShowShadow(bool on)
{
    // The arc step calls this on each of its frames, so the node is touched only when the
    // visibility really changes.
    if (m_pShadow && m_pShadow->isVisible() != on)
        m_pShadow->setVisible(on);
}

void CActor_WeaponDragonFireBall::SetVisiable(bool visible)
{
    CActorBase::SetVisiable(visible);
    // EnterState calls CActorBase::SetVisiable directly for a burst, precisely to avoid this stop.
    if (!visible && m_pFireTail && !m_pFireTail->m_bStopped)
        m_pFireTail->Stop();
}

void CActor_WeaponDragonFireBall::SetTarget(vector3df target, vector3df origin, WEAPON_DRAGONFIRE_TYPE type)
{
    m_nFlightType = type;
    m_fFlightTime = 0.0f;
    m_bGroundFound = 0;
    m_vStartPoint = origin;
    m_vPos = origin;
    m_vPrevPos = origin;
    if (type == WEAPON_DRAGONFIRE_TYPE_STRAIGHT)
    {
        const vector3df dir = AIMath::NormalizedUnlessZero(target - origin);
        // For a target 1000 away the end point lies 3000 from the origin, ten steps of 300 at a
        // frame factor of 1. With target and origin equal, dir is zero and the first Update ends
        // the flight.
        m_vEndPoint = target + dir * STRAIGHT_OVERSHOOT;
        SetActive(true);
        SetVisiable(true);
        m_nAngleY = (CVectorHelper::DegreeFromCoordinate(dir.X, dir.Z) + HALF_TURN) & 0xFFFF;
        UpdateRotateAndPosition();
        ShowShadow(false);
        if (m_pFireTail)
            m_pFireTail->Play(m_vPos, dir * -TAIL_SPEED, true);
    }
    else
    {
        m_vEndPoint = target;
        // The heading of an arc ignores the height difference. The target's height plays no part
        // in the path either: Update_Curve uses the end point's X and Z alone.
        const vector3df flat = Horizontal(target - origin);
        m_nAngleY = (CVectorHelper::DegreeFromCoordinate(flat.X, flat.Z) + HALF_TURN) & 0xFFFF;
        SetActive(true);
        SetVisiable(true);
        m_nArcPhase = 0;
        m_fFallSpeed = static_cast<float>(CRandom::Random(FALL_SPEED_SPREAD) + FALL_SPEED_BASE);
        UpdateRotateAndPosition();
        ShowShadow(true);
        if (m_pFireTail)
            m_pFireTail->Play(m_vPos, vector3df(0.0f, TAIL_SPEED, 0.0f), true);
    }
    // Flying has no branch of its own in EnterState, so the actor must already be active and
    // visible here; the gone state left it neither.
    EnterState(WEAPON_DRAGONFIRE_STATE_FLY);
}

void CActor_WeaponDragonFireBall::EnterState(int state)
{
    if (state == WEAPON_DRAGONFIRE_STATE_BURST)
    {
        // Only the node hides: the tail burns on where the fireball burst.
        CActorBase::SetVisiable(false);
        CSpecialFXManager* fx = GetEffects();
        if (SSfx3DSprite* chip = fx ? fx->GetHitChipSprite() : nullptr)
        {
            // The sprite is turned to the camera before it starts; without a camera it keeps the
            // rotation it had.
            if (CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr)
                chip->SetRotation(camera->GetRationByBillboard(m_vPos));
            chip->Restart(m_vPos, false);
        }
    }
    else if (state == WEAPON_DRAGONFIRE_STATE_GONE)
    {
        SetActive(false);
        SetVisiable(false);
    }
    m_nState = state;
    m_nFramesInState = 0;
}

void CActor_WeaponDragonFireBall::Update_Direct()
{
    m_vPrevPos = m_vPos;
    // The step is not cut short at the end point. With 100 left and a step of 300 the fireball
    // lands 200 beyond it; the next step points back, its dot product with the flight direction is
    // negative, and the flight ends.
    const vector3df step = AIMath::NormalizedUnlessZero(m_vEndPoint - m_vPos) * (STRAIGHT_SPEED * FrameFactor());
    m_vPos += step;
    const float along = step.dotProduct(AIMath::NormalizedUnlessZero(m_vEndPoint - m_vStartPoint));
    // A step that turned back has passed the end point; no step at all (launched at its own origin, or standing on
    // the end point) would never pass it and hang there burning the hero.
    if (along < 0.0f || step.getLengthSQ() == 0.0f)
        EnterState(WEAPON_DRAGONFIRE_STATE_GONE);
}

void CActor_WeaponDragonFireBall::Update_Curve()
{
    m_vPrevPos = m_vPos;
    // The path is an upright half circle over the middle of the two points. Its radius is half
    // their horizontal distance, so points 3000 apart give a radius of 1500, a period of 800 ms
    // and a peak 1500 above the start at 400 ms.
    const vector3df flat = Horizontal(m_vEndPoint - m_vStartPoint);
    const float radius = flat.getLength() / 2.0f;
    // Points from the end back to the start, so cos(0) = 1 gives the start and cos(PI) = -1 the
    // end. The fall subtracts it to keep drifting forward.
    const vector3df n = AIMath::NormalizedUnlessZero(Horizontal(m_vStartPoint - m_vEndPoint));
    const float period = radius / ARC_RADIUS_PER_PERIOD * ARC_PERIOD_MS;
    const vector3df mid = Horizontal(m_vStartPoint + m_vEndPoint) / 2.0f;
    const float f = FrameFactor();
    if (m_nArcPhase == 0)
    {
        // An arc of no length has no time to fly: the fireball stays at its origin and falls from the next frame.
        const float a = period > 0.0f ? m_fFlightTime * AIMath::PI / period : 0.0f;
        m_vPos.X = mid.X + radius * std::cos(a) * n.X;
        m_vPos.Z = mid.Z + radius * std::cos(a) * n.Z;
        m_vPos.Y = m_vStartPoint.Y + radius * std::sin(a);
        float ground = 0.0f;
        if (m_pBackGround && m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, m_vPos.Y + ARC_GROUND_QUERY, &ground, this,
                                                      nullptr, nullptr, 0, nullptr))
        {
            m_bGroundFound = 1;
            m_vGroundPoint.set(m_vPos.X, ground, m_vPos.Z);
            ShowShadow(true);
            // The shadow is a child of the fireball's node, so its offset is relative. With an
            // unscaled node at height 1500 over ground at 100, the offset is -1340 and the shadow
            // sits at 160.
            if (m_pShadow)
                m_pShadow->setPosition(vector3df(0.0f, ground + SHADOW_LIFT - m_vPos.Y, 0.0f));
        }
        else
        {
            m_bGroundFound = 0;
            ShowShadow(false);
        }
    }
    else
    {
        // The fall makes no new ground query: the shadow keeps to the last ground height the arc
        // found, or stays hidden if the last query found none.
        m_vPos.Y -= m_fFallSpeed * f;
        m_vPos.X -= FALL_DRIFT * f * n.X;
        m_vPos.Z -= FALL_DRIFT * f * n.Z;
        if (m_bGroundFound && m_pShadow)
            m_pShadow->setPosition(vector3df(0.0f, m_vGroundPoint.Y + SHADOW_LIFT - m_vPos.Y, 0.0f));
        if (m_vPos.Y < FALL_FLOOR)
            EnterState(WEAPON_DRAGONFIRE_STATE_GONE);
    }
    // Time advances after the position is worked out, so the first frame shows the fireball
    // exactly at its origin. The fall continues from the last arc position rather than from the
    // exact end of the half circle.
    m_fFlightTime += m_fFrameTime;
    if (m_nArcPhase == 0 && m_fFlightTime >= period)
        m_nArcPhase = 1;
}

void CActor_WeaponDragonFireBall::UpdateState_Fly()
{
    if (m_nFlightType == WEAPON_DRAGONFIRE_TYPE_STRAIGHT)
        Update_Direct();
    else
        Update_Curve();
    // It flies on through the hero: whether a later touch counts again is the hero's business.
    HitHeroByBox(BoxAt(m_vPos), m_Table.nHitType, m_Table.nDamage);
}

void CActor_WeaponDragonFireBall::Update()
{
    if (!m_bActive)
        return;
    if (m_nState == WEAPON_DRAGONFIRE_STATE_FLY)
        UpdateState_Fly();
    else if (m_nState == WEAPON_DRAGONFIRE_STATE_BURST)
    {
        const int mode = m_pAIManager ? m_pAIManager->GetAIFPSMode() : 0;
        // The count is tested before it is raised. A burst entered between two Updates reads 0 on
        // the first and 31 on the 32nd, which ends it; in mode 1 it is the 62nd.
        if (m_nFramesInState > (mode == 1 ? BURST_FRAMES * 2 : BURST_FRAMES))
            EnterState(WEAPON_DRAGONFIRE_STATE_GONE);
    }
    ++m_nFramesInState;
    // These follow the state step so that the node, the hero distance and the tail all use this
    // frame's position.
    UpdateRotateAndPosition();
    CalculateToHeroDistance();
    UpdateAnim();
    if (m_pFireTail)
        m_pFireTail->SetPosition(m_vPos);
}
