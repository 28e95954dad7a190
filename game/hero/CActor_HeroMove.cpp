// The hero's controls and ground movement: control words, the wanted facing, the ground states, the movement step
// through the collision world, placing the skin and the shadow, and the footsteps.
#include "game/hero/CActor_Hero.h"

#include "game/actors/ai/AIMath.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/input/CGamePad.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/core/quaternion.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cstdlib>

using irr::core::vector3df;

// Turns direction bits into a 16-bit angle relative to forward, in steps of 0x2000 (45 degrees).
// Diagonals are sums of two bits: 6 is 4 + 2 and lies at 0x2000, halfway between 0x0000 and
// 0x4000. No direction, or a pair without a case, gives -1, which callers must test for.
int CActor_Hero::DirectionCodeAngle(int code)
{
    switch (code)
    {
    case 4:
        return 0x0000;
    case 6:
        return 0x2000;
    case 2:
        return 0x4000;
    case 10:
        return 0x6000;
    case 8:
        return 0x8000;
    case 9:
        return 0xA000;
    case 1:
        return 0xC000;
    case 5:
        return 0xE000;
    default:
        return -1;
    }
}

namespace
{
// Matches on the actor's type number. A new wooden prop has to be added here, or SurfaceOf gives
// it the grass sounds.
bool IsWoodActor(int type)
{
    switch (type)
    {
    case 7:
    case 8:
    case 9:
    case 35:
    case 37:
    case 58:
    case 59:
    case 90:
    case 139:
    case 140:
    case 184:
        return true;
    default:
        return false;
    }
}

bool IsStoneActor(int type)
{
    switch (type)
    {
    case 83:
    case 109:
    case 110:
    case 111:
    case 115:
    case 123:
    case 171:
        return true;
    default:
        return false;
    }
}

//! Footstep and landing surfaces.
enum ESurface
{
    // The values index kWalkStep, kRunStep and kLandSound, so the order here and in those three
    // tables must change together.
    SURFACE_GRASS,
    SURFACE_DIRT,
    SURFACE_STONE,
    SURFACE_SWAMP,
    SURFACE_WATER,
    SURFACE_WOOD,
};

// An actor underfoot decides before the ground does, because MoveHero sets the ground kind to 0
// while he stands on one. Actors in neither list and unlisted ground kinds sound like grass.
int SurfaceOf(const CActorBase* stand, int groundKind)
{
    if (stand)
        return IsWoodActor(stand->m_nType)    ? SURFACE_WOOD
               : IsStoneActor(stand->m_nType) ? SURFACE_STONE
                                              : SURFACE_GRASS;
    switch (groundKind)
    {
    case 3:
        return SURFACE_WATER;
    case 8:
        return SURFACE_DIRT;
    case 9:
        return SURFACE_STONE;
    case 10:
        return SURFACE_SWAMP;
    case 11:
        return SURFACE_WOOD;
    default:
        return SURFACE_GRASS;
    }
}

//! First step sound of a surface for the walk and the run (the second is one more).
const int kWalkStep[] = {241, 239, 243, 245, 247, 249};
const int kRunStep[] = {253, 251, 255, 257, 259, 261};
//! Route node flag: no jumping on a segment whose both ends carry it.
const int kRouteNoJump = 0x20;
//! Landing sound by surface.
const int kLandSound[] = {264, 263, 265, 266, 267, 268};
} // namespace

// Null without a background, so each caller has its own fallback: an angle of 0, or no route rule.
CGameCamera* CActor_Hero::GetCamera() const
{
    return m_pBackGround ? m_pBackGround->m_pCamera : nullptr;
}

int CActor_Hero::GetCameraViewDir() const
{
    // Without a camera the hero steers relative to the stage's axes.
    const CGameCamera* camera = GetCamera();
    // This yaw feeds m_nCameraYaw through TurnCameraYaw; the wanted facing is built on
    // GetCameraControlDir instead.
    return camera ? (camera->m_nViewYaw & 0xFFFF) : 0;
}

int CActor_Hero::GetCameraControlDir() const
{
    // Forward on the pad is forward along the route segment the hero is on.
    const CGameCamera* camera = GetCamera();
    return camera ? (camera->m_nSegmentYaw & 0xFFFF) : 0;
}

bool CActor_Hero::RouteForbidsJump() const
{
    // Both nodes of the current segment must carry the no-jump flag.
    const CGameCamera* camera = GetCamera();
    // With no camera or an incomplete segment the jump is allowed.
    if (!camera || !camera->m_pCurNode || !camera->m_pNextNode)
        return false;
    return (camera->m_pCurNode->nFlags & kRouteNoJump) && (camera->m_pNextNode->nFlags & kRouteNoJump);
}

// Builds the control words that the state steps read, so it has to run before them for a press to
// count in the same frame.
void CActor_Hero::UpdateControlInfo()
{
    // The old words are saved before anything is overwritten, and also when a cinematic blanks the
    // input below.
    m_nKeyHeldPrev = m_nKeyHeld;
    m_nKeyPressedPrev = m_nKeyPressed;
    m_nKeyExtraPrev = m_nKeyExtra;
    m_nKeyExtra = 0;
    CGameCamera* camera = GetCamera();
    if (camera && camera->GetLoadSceneInCinematic())
    {
        // Both words are cleared, so no key from before the scene change goes on acting during it.
        m_nKeyHeld = m_nKeyPressed = 0;
        return;
    }
    auto word = [this](bool (CActor_Hero::*test)(int) const)
    {
        // One mapping serves both words; the test passed in decides between held and just pressed.
        // Left beats right and up beats down, so opposite directions never appear together.
        int w = 0;
        if ((this->*test)(11))
            w |= KEY_LEFT;
        else if ((this->*test)(12))
            w |= KEY_RIGHT;
        if ((this->*test)(10))
            w |= KEY_UP;
        else if ((this->*test)(13))
            w |= KEY_DOWN;
        if ((this->*test)(1))
            w |= KEY_ATTACK;
        if ((this->*test)(2))
            w |= KEY_JUMP;
        if ((this->*test)(3))
            w |= KEY_ROAR;
        // Two different keys give a dash, and either is enough.
        if ((this->*test)(8) || (this->*test)(4))
            w |= KEY_DASH;
        return w;
    };
    m_nKeyHeld = word(&CActor_Hero::IsKeyHold);
    m_nKeyPressed = word(&CActor_Hero::IsKeyPressed);
}

// The angle is relative to the route direction and not yet a world heading; -1 means that no
// direction is held.
int CActor_Hero::HeldDirectionAngle() const
{
    return DirectionCodeAngle(m_nKeyHeld & KEY_DIRECTIONS);
}

// The stored yaw follows the camera by at most cap a call. With a cap of 1000, a difference of
// 2500 is closed in steps of 1000, 1000 and 500.
void CActor_Hero::TurnCameraYaw(int cap)
{
    int diff = CVectorHelper::DegreeDiff(m_nCameraYaw, GetCameraViewDir());
    diff = diff > cap ? cap : diff < -cap ? -cap : diff;
    m_nCameraYaw = (m_nCameraYaw + diff) & 0xFFFF;
}

// Sets the wanted facing and leaves the turning to TurnTowardsTarget, which callers run next. The
// stick goes before the direction keys, and with neither in use the last wanted facing stays.
void CActor_Hero::CheckInputDirection()
{
    TurnCameraYaw(1000);

    const int control = GetCameraControlDir();
    CGamePad* gamePad = GetGamePad();
    // An angle of -1.0 stands for a stick at rest or no pad.
    const double stick = gamePad ? gamePad->GetCurrentAngle() : -1.0;
    if (stick != -1.0)
    {
        // Radians become 16-bit units and are subtracted, as the stick's angle runs the other way
        // round. A quarter turn of 1.5707963 gives 16383, so with control at 0 the result is 49153
        // (0xC001). Adding 0x10000 keeps the sum positive before the mask.
        m_nTargetFacing = (control + 0x10000 - static_cast<int>(stick * 65535.0 / 6.2831855)) & 0xFFFF;
    }
    else
    {
        const int angle = DirectionCodeAngle(m_nKeyHeld & KEY_DIRECTIONS);
        if (angle >= 0)
            m_nTargetFacing = (control + angle) & 0xFFFF;
    }

    // Jumping off a steep slippery slope forces the hero downhill. A wish between 0x1000 and
    // 0x6FFF away from that line bends the target by 0x2000 to its side: with downhill at 0x4000
    // and a wish of 0x8000, he aims for 0x6000. A wish nearly straight down or straight back up
    // leaves him going straight down.
    if (m_nState == HERO_STATE_JUMP && m_nJumpGroundKind == 1 && m_vGroundNormal.Y < 0.9f)
    {
        const int down = CVectorHelper::DegreeFromCoordinate(m_vGroundNormal.X, m_vGroundNormal.Z);
        const int wanted = m_nTargetFacing;
        m_nFacing = m_nTargetFacing = down;
        const int away = CVectorHelper::DegreeDiff(down, wanted);
        if (std::abs(away) > 0x1000 && std::abs(away) <= 0x6FFF)
            m_nTargetFacing = (down + (away > 0 ? 0x2000 : -0x2000)) & 0xFFFF;
    }
}

void CActor_Hero::TurnTowardsTarget(int rate)
{
    // The rate is per frame at a time factor of 1, so 8000 becomes 4000 at 0.5. The last step
    // lands exactly on the target, which lets the jump code test the two facings for equality.
    const int limit = static_cast<int>(static_cast<float>(rate) * GetTimeFactor());
    int diff = CVectorHelper::DegreeDiff(m_nFacing, m_nTargetFacing);
    diff = diff > limit ? limit : diff < -limit ? -limit : diff;
    m_nFacing = (m_nFacing + diff) & 0xFFFF;
}

// Shared by Wait and Stop, and returns true when the caller must end its step. The order is the
// priority: a combo or hit, then roar, jump, dash and run. Roar and dash answer to a held key, the
// jump to a fresh press.
bool CActor_Hero::LeaveStandingState(bool firstStep)
{
    if (CheckComboAndHit())
        return true;
    HERO_STATE next = HERO_STATE_WAIT;
    if (m_nKeyHeld & KEY_ROAR)
        next = HERO_STATE_ROAR;
    else if (m_nKeyPressed & KEY_JUMP)
        next = HERO_STATE_JUMP;
    else if (m_nKeyHeld & KEY_DASH)
        next = HERO_STATE_DASH;
    else if (IsDirectionHeld())
        next = HERO_STATE_RUN;
    else
        return false;
    SetState(next, 0, 0);
    // Only Wait runs the new state's first step in the same frame; Stop hands over to it for the next frame.
    if (!firstStep)
        return true;
    if (next == HERO_STATE_ROAR)
        ProcessState_Roar();
    else if (next == HERO_STATE_JUMP)
        ProcessState_Jump();
    else if (next == HERO_STATE_DASH)
        ProcessState_Dash();
    else if (next == HERO_STATE_RUN)
        ProcessState_Run();
    return true;
}

// The checks run from the most pressing to the least, and each returns once it has changed the
// state. The idle part at the end is reached when none of them did.
void CActor_Hero::ProcessState_Wait()
{
    if (m_nGroundKind == 1 || m_nGroundKind == 4)
    {
        SetState(HERO_STATE_SLIDE, 0, 0);
        return;
    }
    if (CheckHoldChest())
        return;
    // A raft that asks to be paddled takes the attack button.
    if (m_bThrash && (m_nKeyPressed & KEY_ATTACK))
    {
        // The state is read back because the change may not have taken place; if it has not, the
        // press is still open to the checks below.
        SetState(HERO_STATE_THRASH, 0, m_bThrashLeft);
        if (m_nState == HERO_STATE_THRASH)
            return;
    }
    if (CheckPickUpWeapone())
        return;
    if (LeaveStandingState(true))
        return;
    m_vVelocity.set(0, 0, 0);
    m_fSpeed = 0.0f;
    TurnCameraYaw(1000);
    if (m_nCurAnim != 0 && m_bAnimEnd)
        SetCurrentAnimation(0, true);
    else if (m_nCurAnim == 0 && m_nAnimTime > 4000)
    {
        // After 4000 of the standing clip a fidget plays, clip 11 for sub-state 0 and 23
        // otherwise. The value drawn next picks the following fidget; when the fidget ends, the
        // test above returns to clip 0.
        SetCurrentAnimation(m_nSubState == 0 ? 11 : 23, false);
        m_nSubState = CRandom::Random(1);
    }
}

// The ways out of the run are tested first, then the speed is set from the stick or, without one,
// from the direction keys. Dash and jump also run their first step in this frame, so the change
// shows no gap.
void CActor_Hero::ProcessState_Run()
{
    const float f = GetTimeFactor();
    CGamePad* gamePad = GetGamePad();
    if (m_nGroundKind == 1 || m_nGroundKind == 4)
    {
        SetState(HERO_STATE_SLIDE, 0, 0);
        return;
    }
    if (CheckHoldChest())
        return;
    if (CheckPickUpWeapone())
        return;
    if (m_nKeyHeld & KEY_DASH)
    {
        SetState(HERO_STATE_DASH, 0, 0);
        ProcessState_Dash();
        return;
    }
    if (m_nKeyPressed & KEY_ROAR)
    {
        SetState(HERO_STATE_ROAR, 0, 0);
        return;
    }
    // The spin needs a pad with its first button enabled and a held direction; otherwise the press
    // is passed over here.
    if ((m_nKeyPressed & KEY_ATTACK) && gamePad && gamePad->m_bButton1Enabled && IsDirectionHeld())
    {
        SetState(HERO_STATE_SPIN, 0, 0);
        return;
    }
    if ((m_nKeyPressed & KEY_JUMP) && !RouteForbidsJump())
    {
        SetState(HERO_STATE_JUMP, 0, 0);
        ProcessState_Jump();
        return;
    }
    // Clip 36 plays once as a lead-in and then gives way to the looping run.
    if (m_nCurAnim == 36 && m_bAnimEnd)
        SetCurrentAnimation(1, true);

    const double stick = gamePad ? gamePad->GetCurrentAngle() : -1.0;
    if (stick != -1.0)
    {
        CheckInputDirection();
        // A wanted facing 0x6000 (135 degrees) or more away goes to the Turn state instead of
        // curving round at a run.
        if (std::abs(CVectorHelper::DegreeDiff(m_nFacing, m_nTargetFacing)) >= 0x6000)
        {
            SetState(HERO_STATE_TURN, 0, 0);
            return;
        }
        if (m_bRunToggle)
        {
            m_fSpeed = m_fRunSpeed * f;
            if (m_nCurAnim != 1)
                SetCurrentAnimation(1, true);
        }
        else if (gamePad->GetCurrentLength() > 14)
        {
            // The stick's travel chooses between run and walk: above 14 he runs, at 14 or less he
            // walks. The clip is changed just when it differs, so that it is not restarted each
            // frame.
            m_fSpeed = m_fRunSpeed * f;
            if (m_nCurAnim != 1)
                SetCurrentAnimation(1, true);
        }
        else
        {
            m_fSpeed = m_fWalkSpeed * f;
            if (m_nCurAnim != 46)
                SetCurrentAnimation(46, true);
        }
        TurnTowardsTarget(8000);
    }
    else
    {
        if (DirectionCodeAngle(m_nKeyHeld & KEY_DIRECTIONS) < 0)
        {
            // Letting go late in the run clip leads to the braking state; a short tap goes
            // straight back to Wait.
            SetState(m_nAnimTime > 1333.33f ? HERO_STATE_STOP : HERO_STATE_WAIT, 0, 0);
            return;
        }
        CheckInputDirection();
        if (std::abs(CVectorHelper::DegreeDiff(m_nFacing, m_nTargetFacing)) >= 0x6000)
        {
            SetState(HERO_STATE_TURN, 0, 0);
            return;
        }
        // With keys the speed climbs over four frames. For a walk of 20 and a run of 40 it goes
        // 20, 25, 30, 35 and then 40, before the time factor; the run toggle skips the climb.
        if (m_bRunToggle || m_nRunFrames > 3)
            m_fSpeed = m_fRunSpeed;
        else
            m_fSpeed = m_fWalkSpeed + (m_fRunSpeed - m_fWalkSpeed) * static_cast<float>(m_nRunFrames) * 0.25f;
        m_fSpeed *= f;
        TurnTowardsTarget(8000);
        ++m_nRunFrames;
    }
    if ((m_nCurAnim == 1 || m_nCurAnim == 46) && m_nAnimTimer > m_nRunCycle / 2)
    {
        // This timer is separate from m_nAnimTime, so resetting it does not disturb the phase that
        // UpdateFootSound works from.
        m_nAnimTimer = 0;
        if (m_nCurAnim == 46)
            PlaySound(241);
    }
    UpdateFootSound();
}

// Brakes the hero to a halt while still letting a weapon, a combo or a new move cut in before the
// clip ends.
void CActor_Hero::ProcessState_Stop()
{
    if (CheckPickUpWeapone())
        return;
    if (LeaveStandingState(false))
        return;
    CheckInputDirection();
    TurnTowardsTarget(11000);
    // At a time factor of 1 outside frame mode 1, a speed of 30 falls to 18, then 6, then is held
    // at 0.
    m_fSpeed -= (GetFrameMode() == 1 ? 18.0f : 12.0f) * GetTimeFactor();
    if (m_fSpeed < 0.0f)
        m_fSpeed = 0.0f;
    if (m_bAnimEnd)
        SetState(HERO_STATE_WAIT, 0, 0);
}

void CActor_Hero::ProcessState_Turn()
{
    if (m_nKeyPressed & KEY_JUMP)
    {
        SetState(HERO_STATE_JUMP, 0, 0);
        ProcessState_Jump();
        return;
    }
    CheckInputDirection();
    TurnTowardsTarget(8000);
    // The limit sits just under one turning step. From a half turn (32768) at a time factor of 1
    // the gap shrinks to 24768, 16768, 8768 and 768, so the state ends on the fourth frame.
    if (std::abs(CVectorHelper::DegreeDiff(m_nFacing, m_nTargetFacing)) <= 7999)
        SetState(IsDirectionHeld() ? HERO_STATE_RUN : HERO_STATE_WAIT, 0, 0);
}

void CActor_Hero::ProcessState_Dash()
{
    if (m_nKeyPressed & KEY_JUMP)
    {
        // The 1 asks for the dash jump, where Run and Wait pass 0.
        SetState(HERO_STATE_JUMP, 1, 0);
        return;
    }
    const float f = GetTimeFactor();
    CheckInputDirection();
    TurnTowardsTarget(11000);
    m_fSpeed = m_fDashSpeed * f;
    if (m_nKeyPressed & KEY_ATTACK)
    {
        SetState(HERO_STATE_SPIN, 0, 0);
        return;
    }
    if (!(m_nKeyHeld & KEY_DASH))
    {
        // Releasing the key does not end the dash at once. The first released frame clears the
        // counter and the later ones raise it, so he leaves on the twelfth, running slower by 25
        // until then. Pressing again just pauses the count.
        if (m_bDashStart)
        {
            m_bDashStart = 0;
            m_nDashRelease = 0;
        }
        else
        {
            ++m_nDashRelease;
        }
        m_fSpeed = (m_fDashSpeed - 25.0f) * f;
        if (m_nDashRelease > 10)
        {
            SetState(IsDirectionHeld() ? HERO_STATE_RUN : HERO_STATE_DASHBRAKE, 0, 0);
            return;
        }
    }
    UpdateFootSound();
}

// Turns a step off an edge into a fall. m_vPos.Y is already the lower ground when this is called,
// so bodyY must be the height he left or he would drop there in one frame. SetState comes first so
// that these values replace the ones a normal take-off sets.
void CActor_Hero::StartLedgeFall(float bodyY)
{
    SetState(HERO_STATE_JUMP, 0, 0);
    m_nSubState = 1;
    m_fVSpeed = 0.0f;
    m_fBodyY = bodyY;
    m_bFromLedge = 1;
    SetCurrentAnimation(12, false);
}

// Carries out the frame's movement after the state step has set speed and facing. It moves through
// the collision world, settles what he stands on, and then lets the ground and nearby props change
// his state. Later steps read m_nState again because earlier ones may have altered it.
void CActor_Hero::MoveHero()
{
    m_nAngleY = m_nFacing;
    if (m_nHP <= 0)
        m_fSpeed = 0.0f;
    // Struck away, the hero is carried along the blow's direction, not his facing.
    vector3df vec =
        CVectorHelper::Vec3FromDegreeAndLen(m_fSpeed, m_nState == HERO_STATE_STRIKEOUT ? m_nStrikeDir : m_nFacing);
    // Stored before the slope's pull is added, so it holds his own movement alone.
    m_vVelocity = vec;
    const bool landing = m_nState == HERO_STATE_JUMP && m_nSubState == 2;
    const bool groundState = m_nState == HERO_STATE_WAIT || m_nState == HERO_STATE_RUN || m_nState == HERO_STATE_STOP ||
                             m_nState == HERO_STATE_DASH || m_nState == HERO_STATE_SPIN || landing;
    if (m_nGroundKind == 5 && !m_pStandActor && groundState)
    {
        // Adds a pull down the slope, worked out from the ground's normal. A normal of (0.6, 0.8,
        // 0) gives (48, -36, 0), and level ground gives nothing.
        const vector3df& n = m_vGroundNormal;
        const float m = n.Y;
        vec += vector3df(n.X * m * 100.0f, (n.Y * m - 1.0f) * 100.0f, n.Z * m * 100.0f);
    }

    CBackGround* bg = m_pBackGround;
    int report = -1;
    // The actor whose collision body the move ran into (a climbing wall is climbed).
    CActorBase* touched = nullptr;
    if (bg)
    {
        const float oldY = m_vPos.Y;
        // In the air the state step owns the height. The move runs at body height but its x and z
        // alone are kept, and m_vPos.Y becomes the ground found below him.
        if (IsAirborne())
        {
            vector3df p(m_vPos.X, m_fBodyY, m_vPos.Z);
            _M3DXIntersect_Info info;
            bg->MoveWithSpeed(p, vec, this, 0, &info, nullptr, nullptr);
            touched = info.m_pActor;
            m_vPos.X = p.X;
            m_vPos.Z = p.Z;
            float h = 0.0f;
            _M3DXIntersect_Info hi;
            if (bg->GetHeightWithActor(p.X, p.Z, m_fBodyY + 200.0f, &h, this, 0, &hi))
            {
                m_vPos.Y = h;
                m_pStandActor = hi.m_pGeom && hi.m_pGeom->m_nType != 7 ? hi.m_pGeom->m_pOwner : nullptr;
                m_vGroundPoint.set(p.X, h, p.Z);
            }
            int kind = -1;
            vector3df n;
            float gy = 0.0f;
            // A second query, for the terrain's kind and normal. If it finds nothing, report stays
            // -1 and the old ground kind is kept.
            if (bg->GetHeight(p.X, p.Z, m_fBodyY + 200.0f, &gy, this, &kind, &n, 0, nullptr))
            {
                report = kind;
                m_vGroundNormal = n;
            }
        }
        else
        {
            // On a beam or a ledge the balance step has placed the body itself (hanging, hopping).
            const float balanceY = m_vPos.Y;
            const bool onActor = m_pStandActor != nullptr;
            vector3df p = m_vPos;
            vector3df move = vec;
            // A push replaces his own step for one frame, and the flag is cleared right after.
            // Whoever pushes must set it again each frame.
            if (onActor && m_bUsePushVelocity)
                move = m_vPushVelocity;
            else if (!onActor && m_bUsePushVelocity)
                move = m_vPushVelocity;
            m_bUsePushVelocity = 0;
            _M3DXIntersect_Info info;
            bg->MoveWithSpeed(p, move, this, onActor ? 0 : 1, &info, nullptr, nullptr);
            touched = info.m_pActor;
            m_vPos.X = p.X;
            m_vPos.Z = p.Z;
            // On an actor the height is settled from the actor's top further down, not from the
            // collision move.
            if (!onActor)
                m_vPos.Y = p.Y;
            float h = 0.0f;
            _M3DXIntersect_Info hi;
            const bool found = bg->GetHeightWithActor(p.X, p.Z, m_vPos.Y + 200.0f, &h, this, 0, &hi);
            CActorBase* owner = found && hi.m_pGeom && hi.m_pGeom->m_nType != 7 ? hi.m_pGeom->m_pOwner : nullptr;
            // What he stood on has gone from under him (a porcupine rolled away) and left him above what lies there
            // now: he stands on that, and a drop to it is a fall. A chest he holds keeps him at its height while his
            // hold steps him round it.
            const bool left = onActor && m_nState != HERO_STATE_BALANCE && m_pStandActor != m_pHoldActor &&
                              (!found || ((!hi.m_pGeom || hi.m_pGeom->m_pOwner != m_pStandActor) && m_vPos.Y > h + 1.0f));
            if (left)
            {
                // Lowering m_vPos.Y here is what lets the drop test below see the difference and
                // start a fall.
                m_pStandActor = owner;
                if (found)
                {
                    m_vPos.Y = h;
                    if (!owner)
                        m_vGroundPoint.set(p.X, h, p.Z);
                }
            }
            else if (onActor)
            {
                // He is lifted when the surface rises above him. Types 90 and 37 also take him
                // down with them; on other actors he keeps his height.
                if (!found)
                    m_pStandActor = nullptr;
                else if (m_vPos.Y < h)
                    m_vPos.Y = h;
                else if (m_pStandActor->m_nType == 90 || m_pStandActor->m_nType == 37)
                    m_vPos.Y = h;
                // Clears the last terrain kind, so ice or fire he walked over earlier does not act
                // on him up here.
                m_nGroundKind = 0;
            }
            else if (owner)
            {
                // From open ground he steps onto the actor and takes its height at once.
                m_pStandActor = owner;
                m_vPos.Y = h;
            }
            else
            {
                if (found)
                {
                    m_vPos.Y = h;
                    m_vGroundPoint.set(p.X, h, p.Z);
                }
                m_pStandActor = nullptr;
            }
            // The body may stay above the ground point but not below it.
            if (m_fBodyY < m_vPos.Y)
                m_fBodyY = m_vPos.Y;
            int kind = -1;
            vector3df n;
            float gy = 0.0f;
            if (!m_pStandActor && bg->GetHeight(p.X, p.Z, m_vPos.Y + 200.0f, &gy, this, &kind, &n, 0, nullptr))
            {
                report = kind;
                m_vGroundNormal = n;
            }
            // A drop of more than 50 becomes a fall: from 300 to 240 he falls, from 300 to 260 he
            // steps down. A slide follows the ground down to a drop of 200, and balancing gets its
            // own height back.
            const float drop = oldY - m_vPos.Y;
            if (m_nState == HERO_STATE_BALANCE)
                m_vPos.Y = balanceY;
            else if (drop > 50.0f && m_nState != HERO_STATE_SLIDE)
                StartLedgeFall(oldY);
            else if (drop > 200.0f && m_nState == HERO_STATE_SLIDE)
            {
                // A slide over an edge stops dead and falls.
                m_fSpeed = 0.0f;
                StartLedgeFall(oldY);
            }
        }
    }

    // 6. pickups within reach
    if (CActorsManager* actors = bg ? bg->m_pActorsManager : nullptr)
        actors->CheckEatAble(this);
    CheckIfNeedBalance();

    // 7. ground kind
    if ((report == 1 && m_nGroundKind != 1) || (report == 4 && m_nGroundKind != 4))
    {
        // Slippery ground starts the slide when it is first met. A jump and a hip attack are left
        // to finish, as they test the ground kind themselves when they land.
        m_nGroundKind = report;
        if (m_nState != HERO_STATE_JUMP && m_nState != HERO_STATE_HIPATTACK && !m_pStandActor)
            SetState(HERO_STATE_SLIDE, 0, 0);
    }
    else if (report != -1)
    {
        m_nGroundKind = report;
    }

    // 8. dangerous ground
    const bool landed = m_nState == HERO_STATE_JUMP && m_nSubState == 2;
    if (m_nInvincible <= 0 && !m_pStandActor &&
        (m_nState == HERO_STATE_SPIN || m_nState == HERO_STATE_WAIT || m_nState == HERO_STATE_RUN ||
         m_nState == HERO_STATE_DASH || landed))
    {
        // Kind 2 hurts the feet, while 6 and 7 send him up with the burnt-bottom jump, 7 passing 1
        // and 6 passing 0. Invincibility or an actor underfoot prevents both.
        if (m_nGroundKind == 2)
            SetState(HERO_STATE_HURTFEET, 0, 0);
        else if (m_nGroundKind == 6 || m_nGroundKind == 7)
            SetState(HERO_STATE_HURTHIP, m_nGroundKind == 7 ? 1 : 0, 0);
    }

    // 9. the feet
    m_vFootPos = m_vPos;
    // In the air and on a rope the feet go with the body. UpdateRotateAndPosition places the
    // physics shape from this point, so ground height here would leave the shape behind.
    if (IsAirborne() || m_nState == HERO_STATE_ROPE)
        m_vFootPos.Y = m_fBodyY;

    // 10. the prop within reach to take hold of, kept while it is held
    if (m_nState != HERO_STATE_HOLDCHEST && m_nState != HERO_STATE_HOLDWRENCH && m_nState != HERO_STATE_HOLDMIRROR &&
        m_nState != HERO_STATE_PUSH)
    {
        CActorsManager* actors = bg ? bg->m_pActorsManager : nullptr;
        m_pHoldActor = actors && !m_pStandActor ? actors->IsHeroNearChestActor() : nullptr;
        if (CSpecialFXManager* fx = GetEffectsManager())
        {
            // Hint 0 serves both a prop within reach and a raft waiting to be paddled.
            if (m_pHoldActor || m_bThrash)
                fx->OpenHintEffect(0);
            else
                fx->CloseHintEffect(0);
        }
        CGame* game = m_pGame ? m_pGame : CGame::GetGame();
        if (m_pHoldActor && m_pHoldActor->m_nType == 136 && game)
            game->MeetMirror();
    }

    // 11. the weapon within reach, none on an actor
    if (m_nState == HERO_STATE_WAIT || m_nState == HERO_STATE_RUN || m_nState == HERO_STATE_DASH)
    {
        CActorsManager* actors = bg ? bg->m_pActorsManager : nullptr;
        // Refreshed in these three states alone, so the weapon found stays known to later states
        // such as the besom's.
        m_pWeaponActor = actors && !m_pStandActor ? actors->IsHeroNearWeaponActor() : nullptr;
    }

    // 12. a rope or swing point caught while falling; the swing actor is forgotten on the ground
    if (!CheckSwingActor() &&
        (m_nState == HERO_STATE_SLIDE || m_nState == HERO_STATE_WAIT || m_nState == HERO_STATE_RUN || landed))
        m_pSwingActor = nullptr;

    // 13. a climbing wall run or jumped into
    CheckClimbWall(touched);
    // 14. a pending celebration, once the hero is on his feet and free
    if (m_bCelebrate && (m_nState == HERO_STATE_RUN || m_nState == HERO_STATE_WAIT || m_nState == HERO_STATE_DASH ||
                         m_nState == HERO_STATE_SPIN || m_nState == HERO_STATE_TURN || m_nState == HERO_STATE_HIT))
        SetState(HERO_STATE_CELEBERATE, 0, 0);
}

// Carries the hero by a given step instead of his own speed, and tells whether x or z changed. The
// collision move starts 50 above the body and its height is dropped. Speed and velocity record the
// step asked for, even when a wall cut it short.
bool CActor_Hero::MoveHero(vector3df delta, int flag)
{
    vector3df p(m_vPos.X, m_fBodyY + 50.0f, m_vPos.Z);
    if (m_pBackGround)
        m_pBackGround->MoveWithSpeed(p, delta, this, 0, nullptr, nullptr, nullptr);
    else
        p += delta;
    const bool changed = p.X != m_vPos.X || p.Z != m_vPos.Z;
    m_vPos.X = p.X;
    m_vPos.Z = p.Z;
    m_vVelocity = delta;
    m_fSpeed = delta.getLength();
    m_vGroundPoint = m_vPos;
    // A carry that can take the hero off its route segment puts the camera on the route again.
    if (flag)
        if (CGameCamera* camera = GetCamera())
            camera->UpdateWPInCinematic();
    return changed;
}

// Searches from 1000 above, so a hero placed somewhat below the ground is still lifted onto it. If
// no ground is found he keeps his height. Body, feet and ground point are all brought to the same
// place and the vertical speed is cleared, so no fall carries over.
bool CActor_Hero::PutOnGround()
{
    float y = 0.0f;
    _M3DXIntersect_Info info;
    if (m_pBackGround && m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, m_vPos.Y + 1000.0f, &y, this, 0, &info))
    {
        m_vPos.Y = y;
        int kind = -1;
        vector3df n(0, 1, 0);
        float gy = 0.0f;
        if (m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, m_vPos.Y + 1000.0f, &gy, this, &kind, &n, 0, nullptr))
            m_vGroundNormal = n;
    }
    m_vFootPos = m_vPos;
    m_vGroundPoint = m_vPos;
    m_fBodyY = m_vPos.Y;
    m_fVSpeed = 0.0f;
    return true;
}

void CActor_Hero::SetPosition(int x, int y, int z, bool apply)
{
    CActorBase::SetPosition(x, y, z, apply);
    // A cinematic that moves the hero takes the camera's route position along.
    if (m_bInCinematic)
        if (CGameCamera* camera = GetCamera())
            camera->UpdateWPInCinematic();
}

// Facing and target are set together, so the hero snaps round without the usual gradual turn. A
// positive angle lowers the heading.
void CActor_Hero::RotateHero(int angle)
{
    m_nTargetFacing = (m_nTargetFacing - angle) & 0xFFFF;
    m_nFacing = m_nTargetFacing;
}

void CActor_Hero::UpdateRotateAndPosition()
{
    if (m_pDizzyNode && m_bDizzyShown)
    {
        m_pDizzyNode->setPosition(m_vPos + vector3df(0, 360, 0));
        // The clip is started again by hand once it has run out, so the effect keeps going while
        // it is shown.
        if (m_pDizzyTimeline && m_pDizzyTimeline->CurrentTime >= m_pDizzyTimeline->getCurrentClipEnd())
            m_pDizzyTimeline->jumpTo(m_pDizzyTimeline->getCurrentClipStart());
    }
    // In a cinematic the body follows m_vPos even in a jump-like state, so a scripted height is
    // not overruled by the jump's.
    const bool airborne = IsCurrentJumpLikeState() && !m_bInCinematic;
    m_vBodyPosition = m_vPos;
    if (airborne)
        m_vBodyPosition.Y = m_fBodyY;
    if (m_pSceneNode)
    {
        // The model is turned half a circle from the heading: 0x4000 becomes 0xC000, or about
        // 4.712 radians.
        float turn = static_cast<float>((m_nAngleY + 0x8000) & 0xFFFF) * 6.2831855f / 65536.0f;
        if (m_nState == HERO_STATE_SPINUP)
            turn += m_fSpinUpAngle;
        irr::core::quaternion q;
        q.fromAngleAxis(turn, vector3df(0, 1, 0));
        // Balancing on a beam the body rolls with the lean.
        if (m_nState == HERO_STATE_BALANCE && (m_nSubState == 2 || m_nSubState == 4))
        {
            irr::core::quaternion roll;
            // The body shows 0.4 of the lean, in the opposite sense: a lean of 0x2000 (45 degrees)
            // rolls it by about -0.314 radians (18 degrees).
            roll.fromAngleAxis(-0.4f * static_cast<float>(m_nLean) * 6.2831855f / 65536.0f, vector3df(0, 0, 1));
            q = AIMath::Hamilton(roll, q);
        }
        if (m_bFlyStage)
        {
            // The broom leans with the tilt: the pitch about the hero's x, the roll about his z.
            irr::core::quaternion pitch, roll;
            pitch.fromAngleAxis(m_fFlyPitch, vector3df(1, 0, 0));
            roll.fromAngleAxis(m_fFlyRoll, vector3df(0, 0, 1));
            q = roll * pitch * q;
        }
        m_pSceneNode->setRotation(q);
        m_pSceneNode->setPosition(m_vBodyPosition);
    }
    if (m_pPhysicsGeom)
    {
        // The bounding box is derived from the position, so it has to be updated after each move.
        m_pPhysicsGeom->m_vPosition = m_vFootPos;
        m_pPhysicsGeom->UpdateAABB();
    }
    if (m_pShadowNode)
    {
        // Flying free, the hero's own height is not the ground's: the shadow stays on the ground below.
        const vector3df under = m_nState == HERO_STATE_DEBUGMODE ? m_vGroundPoint : m_vPos;
        m_pShadowNode->setPosition(under + vector3df(0, 20, 0));
        float s = 1.2f;
        // The shadow shrinks with height: 1.2 on the ground, 0.9 with the body 500 above it, and 0
        // at 2000.
        if (airborne)
            s = 1.2f * (2000.0f - (m_fBodyY - m_vPos.Y)) / 2000.0f;
        m_pShadowNode->setScale(vector3df(s, s, s));
        m_pShadowNode->setVisible(m_nState != HERO_STATE_BALANCE);
    }
}

// Times two steps to each loop of a walking or running clip; other clips make no sound here.
void CActor_Hero::UpdateFootSound()
{
    const int anim = m_nCurAnim;
    if (anim != 46 && anim != 1 && anim != 2 && anim != 84 && anim != 74)
        return;
    const int len = GetCurrentClipLength();
    if (len <= 0)
        return; // a clip without length has no steps
    const int t = m_nAnimTime;
    // A higher loop count means the clip has started over, so both steps may sound again. With a
    // length of 800 they fall at 100 and 500, and from 800 on the marks are cleared for the next
    // pair.
    if (t / len > m_nStepCycle)
    {
        m_nStepCycle = t / len;
        m_nStep1 = m_nStep2 = 0;
    }
    const int surface = SurfaceOf(m_pStandActor, m_nGroundKind);
    // Clip 46 takes the walk's sounds and the other listed clips take the run's.
    const int first = anim == 46 ? kWalkStep[surface] : kRunStep[surface];
    const int phase = t % len;
    if (!m_nStep1 && phase > 99)
    {
        m_nStep1 = 1;
        PlaySound(first);
    }
    if (!m_nStep2 && phase >= len / 2 + 100)
    {
        m_nStep2 = 1;
        PlaySound(first + 1);
    }
}

void CActor_Hero::PlayLandSound()
{
    // Uses the same surface choice as the footsteps, so landing on an actor sounds like its
    // material and not like the ground below.
    PlaySound(kLandSound[SurfaceOf(m_pStandActor, m_nGroundKind)]);
}
