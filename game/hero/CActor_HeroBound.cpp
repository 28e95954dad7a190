// The hero caught on the chain witch's chain and whirling free of it, celebrating the key, and the free flight of the
// debug key; the capped turn the companion and cart heroes steer with.
#include "game/hero/CActor_Hero.h"

#include "game/common/CVectorHelper.h"
#include "game/enemies/CEnemy_WitchChain.h"
#include "game/flow/CGame.h"
#include "game/input/CPad.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/physics/M3DXIntersect.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include <cmath>
#include <cstdlib>

using irr::core::vector3df;

namespace
{
//! The whirl lets go after this much turn (16-bit units, just under 1.95 turns).
constexpr float WHIRL_TURN_END = 127793.25f;
//! One dust puff a this many ms of whirling.
constexpr int WHIRL_DUST_MS = 300;
//! Celeberate: the pause before the celebration and each turn's time.
constexpr int CELEBRATE_PAUSE_MS = 500;
constexpr int CELEBRATE_TURN_MS = 500;
constexpr int SLOT_CELEBRATE_PAUSE = 0;
constexpr int SLOT_CELEBRATE = 29;
constexpr int SLOT_CAUGHT = 88;
constexpr int SLOT_STRUGGLE = 89;
constexpr int SLOT_LET_GO = 90;
constexpr int SLOT_DEBUG_FLIGHT = 93;
//! Above the rounding of a probe from 2^31 (128) and below anything the first probe would have met first.
constexpr float DEBUG_REPROBE_ABOVE = 1000.0f;

//! The binding witch as what she is (a stand-in that is no chain witch has no chain states).
CEnemy_WitchChain* AsChainWitch(CActorBase* actor)
{
    return dynamic_cast<CEnemy_WitchChain*>(actor);
}

//! Turns facing towards target by at most step (floats), kept to 16 bits.
int TurnByStep(int facing, int target, float step)
{
    const int d = CVectorHelper::DegreeDiff(facing, target);
    if (d == 0)
        return facing;
    if (static_cast<float>(std::abs(d)) < step)
        return target & 0xFFFF;
    const float moved = static_cast<float>(facing) + (d > 0 ? step : -step);
    return static_cast<int>(moved) & 0xFFFF;
}
} // namespace

void CActor_Hero::EnterBoundState(HERO_STATE state, int a, int b)
{
    switch (state)
    {
    case HERO_STATE_BEBOUND:
        if (a == 0)
        {
            EndTrails();
            // The angle to the witch, kept to 16 bits whatever the caller passes.
            m_nFacing = b & 0xFFFF;
            SetCurrentAnimation(SLOT_CAUGHT, true);
        }
        else if (a == 1)
            SetCurrentAnimation(SLOT_STRUGGLE, true);
        else if (a == 2)
            SetCurrentAnimation(SLOT_LET_GO, false);
        m_nSubState = a;
        break;
    case HERO_STATE_WHIRL:
        // The struggle's clip goes on looping while he spins.
        m_nSubState = a;
        m_nWhirlTurn = 0;
        m_nWhirlSmokeTime = 0;
        break;
    case HERO_STATE_CELEBERATE:
        EndTrails();
        m_bCelebrate = 0;
        m_nCelebrateFacing = m_nFacing;
        SetCurrentAnimation(SLOT_CELEBRATE_PAUSE, false);
        break;
    case HERO_STATE_DEBUGMODE:
        m_fSpeed = 0.0f;
        m_fBodyY = m_vPos.Y;
        SetCurrentAnimation(SLOT_DEBUG_FLIGHT, true);
        break;
    default:
        break;
    }
}

bool CActor_Hero::IsFirstRunOver() const
{
    // A looping clip has ended its first run when its clock passes its length.
    if (m_bAnimEnd)
        return true;
    return m_bAnimLoop && m_nAnimTime >= GetCurrentClipLength();
}

void CActor_Hero::ProcessState_BeBound()
{
    switch (m_nSubState)
    {
    case 0:
        m_nBindPress = 0;
        if (IsFirstRunOver())
            SetState(HERO_STATE_BEBOUND, 1, 0);
        break;
    case 1:
        if (m_nKeyPressed & KEY_ATTACK)
        {
            // Presses count on while she does not hold him: the next one while she holds frees him.
            ++m_nBindPress;
            CEnemy_WitchChain* witch = AsChainWitch(m_pBindWitch);
            if (m_nBindPress > 2 && witch && witch->m_eState == CEnemy_WitchChain::STATE_HOLD)
            {
                int zero = 0;
                witch->EnterState(CEnemy_WitchChain::STATE_WHIRL, &zero);
                SetState(HERO_STATE_WHIRL, 0, 0);
            }
        }
        break;
    case 2:
        if (m_bAnimEnd)
        {
            SetState(HERO_STATE_WAIT, 0, 0);
            m_pBindWitch = nullptr;
        }
        break;
    default:
        break;
    }
    m_fSpeed = 0.0f;
}

void CActor_Hero::ProcessState_Whirl()
{
    const int e = static_cast<int>(m_fFrameTime * 100.0f);
    m_nWhirlTurn += e;
    m_nFacing = (m_nFacing - e) & 0xFFFF;
    if (static_cast<float>(m_nWhirlTurn) >= WHIRL_TURN_END)
    {
        m_nWhirlTurn = 0;
        SetState(HERO_STATE_BEBOUND, 2, 0);
        // A witch that has left the whirl is told nothing; she stays his until the let-go ends.
        CEnemy_WitchChain* witch = AsChainWitch(m_pBindWitch);
        if (witch && witch->m_eState == CEnemy_WitchChain::STATE_WHIRL)
        {
            witch->EnterState(CEnemy_WitchChain::STATE_WHIRL_LET_GO, nullptr);
            m_pBindWitch = nullptr;
        }
        return;
    }
    m_nWhirlSmokeTime = static_cast<int>(static_cast<float>(m_nWhirlSmokeTime) + m_fFrameTime);
    if (m_nWhirlSmokeTime <= WHIRL_DUST_MS)
        return;
    m_nWhirlSmokeTime -= WHIRL_DUST_MS;
    if (!m_pBindWitch)
        return;
    CSpecialFXManager* fx = GetEffectsManager();
    CSfxFootSmokeParticle* smoke = fx ? fx->GetFootSmokeParticle() : nullptr;
    if (!smoke)
        return;
    smoke->SetStrategy(CSfxFootSmokeParticle::FOOTSMOKE_LAND);
    smoke->SetType(CSfxFootSmokeParticle::FOOTSMOKE_TYPE_1);
    vector3df away = m_vPos - m_pBindWitch->m_vPos;
    if (away.X != 0.0f || away.Y != 0.0f || away.Z != 0.0f)
        away.normalize();
    smoke->Play(m_vPos, away, false);
}

void CActor_Hero::ProcessState_Celeberate()
{
    m_fSpeed = 0.0f;
    if (m_nCurAnim == SLOT_CELEBRATE_PAUSE)
    {
        // The pause's own clock: a pause clip shorter than the pause must not hold the hero (and the frozen
        // stage) for ever.
        if (m_nAnimTimer < CELEBRATE_PAUSE_MS)
            return;
        SetCurrentAnimation(SLOT_CELEBRATE, false);
    }
    const int camera = (GetCameraControlDir() + 0x8000) & 0xFFFF;
    const int length = GetCurrentClipLength();
    const float step = static_cast<float>(std::abs(CVectorHelper::DegreeDiff(m_nCelebrateFacing, camera))) *
                       m_fFrameTime / static_cast<float>(CELEBRATE_TURN_MS);
    const int t = m_nAnimTime;
    const bool turningTo = t < CELEBRATE_TURN_MS;
    const bool turningBack = t > length - CELEBRATE_TURN_MS;
    // A clip shorter than both turns runs both in one frame, each by the same step.
    if (turningTo)
    {
        m_nTargetFacing = camera;
        m_nFacing = TurnByStep(m_nFacing, camera, step);
    }
    if (turningBack)
    {
        m_nTargetFacing = m_nCelebrateFacing;
        m_nFacing = TurnByStep(m_nFacing, m_nCelebrateFacing, step);
    }
    if (!turningTo && !turningBack)
        m_nTargetFacing = m_nFacing = camera;
    if (m_bAnimEnd)
        SetState(HERO_STATE_WAIT, 0, 0);
}

void CActor_Hero::ProcessState_DebugMode()
{
    const float f = GetTimeFactor();
    const int angle = DirectionCodeAngle(m_nKeyHeld & KEY_DIRECTIONS);
    if (angle >= 0)
    {
        TurnCameraYaw(1000);
        m_nTargetFacing = m_nFacing = m_nAngleY = (GetCameraControlDir() + angle) & 0xFFFF;
        m_fSpeed = m_fRunSpeed * f * 3.0f;
        ++m_nRunFrames;
        m_vVelocity = CVectorHelper::Vec3FromDegreeAndLen(m_fSpeed, m_nAngleY);
        m_vPos += m_vVelocity;
    }
    if (m_nKeyHeld & KEY_JUMP)
        m_fBodyY += m_fRunSpeed * f;
    else if (m_nKeyHeld & KEY_ATTACK)
        m_fBodyY -= m_fRunSpeed * f;

    float height = 0.0f;
    _M3DXIntersect_Info info;
    if (m_pBackGround && m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, 2147483648.0f, &height, this, 2, &info))
    {
        // From so high the float probe rounds the height by up to 128: it is measured again from just above the
        // surface found (nothing lies between, or the first probe would have met it).
        _M3DXIntersect_Info exact;
        float refined = 0.0f;
        if (m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, height + DEBUG_REPROBE_ABOVE, &refined, this, 2,
                                              &exact))
        {
            height = refined;
            info = exact;
        }
        CM3DXPhysicsGeom* body = info.m_pGeom;
        m_pStandActor = body && body->m_nType != 7 ? body->m_pOwner : nullptr;
        if (body)
        {
            m_vGroundPoint = info.m_vPoint;
            m_vGroundNormal = m_pStandActor || !info.m_pMeshGeom ? info.m_vNormal : info.m_vMeshNormal;
        }
        m_vPos.Y = height;
    }
    else
    {
        m_vGroundPoint.X = m_vPos.X;
        m_vGroundPoint.Z = m_vPos.Z;
        m_pStandActor = nullptr;
    }
    m_vFootPos.set(m_vPos.X, m_fBodyY, m_vPos.Z);

    if (IsKeyPressed(22))
    {
        // Back to Wait without its entry: the flight's clip and clocks stay until Wait's step changes them.
        if (m_pPad)
            m_pPad->ClearKeyPress();
        else if (m_pGame)
            m_pGame->ClearKeyPress();
        m_nState = HERO_STATE_WAIT;
    }
}

int CActor_Hero::StickRotationAngleToTarget(int rate)
{
    // The actor's own time scale: the mule's boosted jumps slow its turn with the rest of its motion.
    const int e = static_cast<int>(GetCurFrameUseTimeScaleFactor() * static_cast<float>(rate));
    const int d = CVectorHelper::DegreeDiff(m_nFacing, m_nTargetFacing);
    if (d > 0)
        m_nFacing += e <= d ? e : d;
    else if (d < 0)
        m_nFacing += e <= -d ? -e : d;
    m_nFacing &= 0xFFFF;
    return d;
}
