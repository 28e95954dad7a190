// The cart hero's set-up, riders, frame, movement, placement, hits, the whirlwind's float, death and smoke.
#include "game/hero/CActor_HeroCart.h"

#include "game/actors/CFakeShadowSceneNode.h"
#include "game/actors/ai/CActor_AIAcceleratedMove.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CDevice.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <cstdio>

using irr::core::quaternion;
using irr::core::vector3df;

namespace
{

//! The timeline of a scene's first animator, or null.
irr::scene::ITimelineController* FirstTimeline(irr::scene::ISceneNode* node)
{
    // Accepts null, so callers can pass a scene that failed to load. A node without animators also
    // gives null, and the first animator's timeline stands for the whole scene.
    if (!node)
        return nullptr;
    const auto& animators = node->getAnimators();
    irr::scene::ISceneNodeAnimator* first = animators.empty() ? nullptr : *animators.begin();
    return first ? first->getTimelineCtrl() : nullptr;
}

//! The rotation carrying the up axis onto n (normalised): identity when they coincide, a half turn about z when
//! they are opposite.
quaternion UpOnto(vector3df n)
{
    // n arrives by value, so normalising it leaves the caller's vector alone. After this n.Y is
    // the cosine of the angle between n and the up axis.
    n.normalize();
    const float d = n.Y;
    // The two ends are taken out first because the cross product below shrinks to nothing there
    // and would give no usable axis. The cut also keeps the argument of acos inside -1 to 1.
    if (d >= 0.999999f)
        return quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    if (d <= -0.999999f)
        return quaternion(0.0f, 0.0f, 1.0f, 0.0f);
    // axis = up x n
    vector3df axis(n.Z, 0.0f, -n.X);
    axis.normalize();
    // A quaternion holds half the turn. For n = (0.7071, 0.7071, 0) the axis is (0, 0, -1), the
    // angle 45 degrees and half 22.5 degrees, which gives about (0, 0, -0.383, 0.924).
    const float half = std::acos(d) * 0.5f;
    const float s = std::sin(half);
    return quaternion(axis.X * s, axis.Y * s, axis.Z * s, std::cos(half));
}
} // namespace

CActor_HeroCart::CActor_HeroCart()
{
    m_nFormFlag = 1;
    // One mover serves every float: BeAttacked restarts it at each lift and UpdateFolatEffect
    // steps it. Both test it for null before use, and the destructor deletes it.
    m_pFloatMove = IActor_AI::CreateActorAI(EAAI_ACCELERATED_MOVE, nullptr);
}

CActor_HeroCart::~CActor_HeroCart()
{
    delete m_pFloatMove;
    m_pFloatMove = nullptr;
    // remove takes the shadow out of the scene tree, and drop gives up the reference kept since
    // InitShadow created it. Both are needed for the node to go.
    if (m_pPlanarShadow)
    {
        m_pPlanarShadow->remove();
        m_pPlanarShadow->drop();
        m_pPlanarShadow = nullptr;
    }
    ReleaseRiders();
}

// Detaches and drops the riders that exist and nulls their pointers, so a second call does nothing
// and Initialize would load them afresh.
void CActor_HeroCart::ReleaseRiders()
{
    for (irr::scene::ISceneNode** rider : {&m_pCatRider, &m_pGarvoRider, &m_pCorlaRider})
        if (*rider)
        {
            (*rider)->remove();
            (*rider)->drop();
            *rider = nullptr;
        }
    // The timelines were read out of the riders' animators without a reference of their own, so
    // they must not outlive the riders.
    m_pGarvoRiderTimeline = m_pCorlaRiderTimeline = m_pCatRiderTimeline = nullptr;
}

// --- set-up -------------------------------------------------------------------------------------------------------

irr::scene::ISceneNode* CActor_HeroCart::AddRider(const char* file, const char* node,
                                                  irr::scene::ITimelineController*& timeline)
{
    // Cleared before anything can fail: a skipped rider leaves a null timeline, which
    // SetCurrentAnimation_Part passes over.
    timeline = nullptr;
    irr::scene::ISceneManager* smgr = m_pBackGround ? m_pBackGround->m_pSceneManager : nullptr;
    irr::scene::ISceneNode* seat = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(node) : nullptr;
    // The file is loaded only when there is a scene manager and the body has the named node, so a
    // missing seat costs no load.
    irr::scene::ISceneNode* rider = smgr && seat ? smgr->loadColladaScene(file) : nullptr;
    irr::scene::ITimelineController* clock = FirstTimeline(rider);
    if (!rider || !clock)
    {
        // A body without the seat, or a rider without its clips, leaves that rider out.
        char line[160];
        std::snprintf(line, sizeof line, "Cart: rider \"%s\" on \"%s\" is skipped (%s)", file, node,
                      !seat ? "no such node" : !rider ? "no scene" : "no animation");
        irr::os::Printer::log(line, irr::ELL_WARNING);
        // A scene that loaded but has no clips was never attached, so dropping the loader's
        // reference is enough here.
        if (rider)
            rider->drop();
        return nullptr;
    }
    timeline = clock;
    timeline->setClip(0);
    timeline->setLoop(true);
    // This is already the half angle: sin is 1 and cos about 0, so the rider is turned half a turn
    // about Y relative to its seat.
    const float half = 3.1415927f * 0.5f;
    rider->setRotation(quaternion(0.0f, std::sin(half), 0.0f, std::cos(half)));
    // As a child of the seat node the rider follows the cart's motion and lean without being
    // placed each frame. The reference from loading stays with the member pointer until
    // ReleaseRiders.
    seat->addChild(rider);
    return rider;
}

// Can run again on the same cart: the working members are reset, while the body, the riders and
// the shadow are created only if absent. The order matters, since the riders need the body's nodes
// and the first placement needs all of them.
void CActor_HeroCart::Initialize()
{
    // 1. constants, the base, and the working members back to zero
    UpdateConstantWithAIFPSMode();
    CActorBase::Initialize();
    // Taken after the base has initialised, so that all three angles start from the heading it
    // leaves.
    m_nFacing = m_nTargetFacing = m_nAngleY;
    m_vVelocity.set(0, 0, 0);
    m_vPushVelocity.set(0, 0, 0);
    m_fSpeed = m_fBodyY = m_fVSpeed = 0.0f;
    m_bUsePushVelocity = m_nSubState = m_nState = m_nLastState = m_nStateFrames = m_nStateTime = 0;
    m_nKeyPressed = m_nKeyPressedPrev = m_nKeyHeld = m_nKeyHeldPrev = m_nKeyExtra = m_nKeyExtraPrev = 0;
    m_nCameraYaw = m_nJumpType = m_nJumpKind = m_nHitStop = m_nInvincible = 0;
    m_bDeathHandled = 0;
    m_pStandActor = m_pFaceTarget = m_pLastAttacker = m_pAheadActor = nullptr;
    m_vGroundPoint = m_vFootPos = m_vPrevFootPos = m_vPos;
    m_vGroundNormal.set(0, 1, 0);
    m_nGroundKind = 0;
    // The start point is kept in whole units: the cast cuts toward zero, so 1234.7 is stored as
    // 1234.
    m_nStartX = static_cast<int>(m_vPos.X);
    m_nStartY = static_cast<int>(m_vPos.Y);
    m_nStartZ = static_cast<int>(m_vPos.Z);
    m_nStartFacing = m_nFacing;
    m_nSideSpeed = m_nPartClip = m_bReadyGoStarted = 0;
    m_fCartSpeed = m_fLeanAngle = m_fTargetLean = m_fLean = 0.0f;

    // 2. the body
    irr::scene::ISceneManager* smgr = m_pBackGround ? m_pBackGround->m_pSceneManager : nullptr;
    if (smgr && !m_pSceneNode)
    {
        m_pSceneNode = smgr->loadColladaScene("Actors/mule_cart_anim.bdae");
        if (m_pSceneNode)
            smgr->getRootSceneNode()->addChild(m_pSceneNode);
        else
            irr::os::Printer::log("Cart: no \"Actors/mule_cart_anim.bdae\"; the cart runs unseen", irr::ELL_WARNING);
    }
    // A null body gives a null timeline. The cart then still drives, and the clip code below copes
    // without one.
    m_pTimeline = FirstTimeline(m_pSceneNode);
    SetAnimSpeed(1.5f);

    // 3. scale and the level's companion flag
    ApplyCompanionRecord();

    // 4.-5. the riders and their clip
    if (!m_pGarvoRider && !m_pCorlaRider && !m_pCatRider)
    {
        // Tried only while all three are missing. If some loaded and one was skipped, a later
        // Initialize does not try that one again.
        m_pGarvoRider = AddRider("Actors/mule_cart_anim_garvo.bdae", "garvo01", m_pGarvoRiderTimeline);
        m_pCorlaRider = AddRider("Actors/mule_cart_anim_corla.bdae", "corla01", m_pCorlaRiderTimeline);
        m_pCatRider = AddRider("Actors/mule_cart_anim_mao.bdae", "cat01", m_pCatRiderTimeline);
    }
    // Has to follow the loading, because it sets the clip and the end callback on whatever rider
    // timelines exist by now.
    SetCurrentAnimation_Part(0, true);

    // 6. the collision body
    AddCollisionBody(3, 150.0f, 500.0f, 100.0f);

    // 7.
    InitShadow();
    InitGiftEffect();
    m_fBodyY = m_vPos.Y;
    // Puts the drawn body, the collision body and the shadow in place before the first frame.
    // m_fBodyY is set just before, since a jump-like state would take the height from it.
    UpdateRotateAndPosition();
    SetCurrentAnimation(0, true);
    SetState(HERO_STATE_PREWAIT, 0, 0);

    // 8.
    if (!m_bReadyGoStarted)
        if (HUD* hud = GetHUD())
            hud->SetTextOutActive(true, 20, -1, -1, 30);

    // 9.
    m_fCartSpeed = CART_SPEED_MIN;
    if (m_nPropertyCount < 1)
        irr::os::Printer::log("Cart: the level record has no hit points; the cart starts with 0", irr::ELL_WARNING);
    m_nHP = PROPERTY_GET(0);
    CopyWorkingSpeeds();
    // Written after CopyWorkingSpeeds, so the cart starts at its minimum speed whatever that call
    // leaves in the member.
    m_fRunSpeed = CART_SPEED_MIN;
    m_bCompanion = 1;
    SetVisiable(true);
    m_nRunSmokeCount = 0;
    m_nHitSmokeTimer = m_nHitSmokeAccum = -1;
    m_bDustPuff = m_bDustPuffDone = m_bRunSmoke = m_bRunSmokeSide = 0;
    m_fLean = 0.0f;
    m_nAccelerateTime = 0;
    m_bSpeedUp = 0;
    m_nFloatState = 0;
    m_vFloatOffset.set(0, 0, 0);
    m_vFloatSaved.set(0, 0, 0);
}

// Creates the flattened shadow once; a second call finds m_pPlanarShadow set and returns. The node
// hangs from the scene root, not from the cart, so UpdateRotateAndPosition has to refresh its
// plane itself.
void CActor_HeroCart::InitShadow()
{
    irr::scene::ISceneManager* smgr = m_pBackGround ? m_pBackGround->m_pSceneManager : nullptr;
    if (!smgr || m_pPlanarShadow)
        return;
    CFakeShadowSceneNode* shadow = new CFakeShadowSceneNode(smgr->getRootSceneNode(), smgr, -1);
    shadow->SetSource(m_pSceneNode);
    shadow->SetColor(0x202020);
    // A direction of unit length (0.128 + 0.8 + 0.072 = 1) that points mostly downward, so the
    // shadow falls a little toward +X and +Z.
    shadow->m_vLightDir.set(0.3577709f, -0.8944272f, 0.2683282f);
    m_pPlanarShadow = shadow;
}

// --- clips --------------------------------------------------------------------------------------------------------

int CActor_HeroCart::GetClipCount() const
{
    return m_pTimeline ? m_pTimeline->getClipCount() : 0;
}

void CActor_HeroCart::SetCurrentAnimation(int clip, bool loop)
{
    // An unknown clip is refused before any clock is touched, so the running clip carries on. With
    // nine clips 8 is accepted and 9 refused. Without a timeline there is no count to check
    // against and any number passes.
    if (m_pTimeline && (clip < 0 || clip >= GetClipCount()))
    {
        char line[80];
        std::snprintf(line, sizeof line, "Cart: the cart scene has no clip %d; nothing plays", clip);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    CActorBase::SetCurrentAnimation(clip, loop);
    // Without a timeline the clip's clocks still restart, so that its end comes at once.
    m_bAnimEnd = 0;
    m_nAnimTime = 0;
    m_nAnimTimer = 0;
}

// Sets the same clip on the riders. Each timeline is checked against its own clip count, so a
// rider lacking the clip keeps what he was playing, while m_nPartClip records the request either
// way.
void CActor_HeroCart::SetCurrentAnimation_Part(int clip, bool loop)
{
    for (irr::scene::ITimelineController* t : {m_pGarvoRiderTimeline, m_pCorlaRiderTimeline, m_pCatRiderTimeline})
        if (t && clip >= 0 && clip < t->getClipCount())
        {
            t->setClip(clip);
            t->setLoop(loop);
        }
    m_nPartClip = clip;
    m_bPartEnd = 0;
    // Garvo's timeline alone reports the end for all riders. When he was skipped no callback is
    // installed, so code waiting on m_bPartEnd must allow for it staying 0.
    if (m_pGarvoRiderTimeline)
    {
        m_pGarvoRiderTimeline->EndCallback = &CActor_HeroCart::AnimFinished_Part;
        m_pGarvoRiderTimeline->UserData = this;
    }
}

// Called by the timeline, with the cart passed back through UserData. It just raises a flag, so no
// clip is changed from inside the timeline's own update.
void CActor_HeroCart::AnimFinished_Part(irr::scene::ITimelineController*, void* user)
{
    if (user)
        static_cast<CActor_HeroCart*>(user)->m_bPartEnd = 1;
}

// --- scripts ------------------------------------------------------------------------------------------------------

void CActor_HeroCart::ExecuteMethod(int method, int argc, int* args)
{
    // Methods 8 (hit points) and 16 (acceleration) belong to the cart; any other number goes to
    // the base with its arguments untouched.
    if (method != 8 && method != 16)
    {
        CActorBase::ExecuteMethod(method, argc, args);
        return;
    }
    // Both methods read args[0], so a call without it is dropped here. Further arguments are
    // ignored.
    if (argc < 1 || !args)
    {
        irr::os::Printer::log("Cart: a script method without its argument is ignored", irr::ELL_WARNING);
        return;
    }
    if (method == 8)
        METHOD_SETHP(args[0]);
    else
        METHOD_SETACCELERATE(args[0]);
}

// Switches the boost on or off together with the camera's field-of-view animation. Switching on
// while it already runs sets the timer back to the full ACCELERATE_MS instead of adding to it.
void CActor_HeroCart::METHOD_SETACCELERATE(int on)
{
    CGameCamera* camera = GetCamera();
    if (on)
    {
        m_bSpeedUp = 1;
        m_nAccelerateTime = ACCELERATE_MS;
        if (camera)
            camera->EnableFOVAnimation(1);
        PlaySound(329);
    }
    else
    {
        m_bSpeedUp = 0;
        m_nAccelerateTime = 0;
        if (camera)
            camera->EnableFOVAnimation(0);
    }
}

void CActor_HeroCart::METHOD_SETHP(int hp)
{
    // Both the write and the test for zero use the value ScriptHp returns, not the script's raw
    // number.
    hp = ScriptHp(hp);
    WriteHp(hp);
    if (hp <= 0)
    {
        PlaySound(369);
        if (CAchievementManager* achievements = CAchievementManager::GetInstance())
            achievements->CompleteOne(3);
    }
}

// --- services -----------------------------------------------------------------------------------------------------

float CActor_HeroCart::GetTiltAngle()
{
    // The cart's own device goes before the game's. With neither, the answer is 90, the same value
    // used for a level reading.
    CDevice* device = m_pDevice ? m_pDevice : (m_pGame ? m_pGame->GetDevice() : nullptr);
    if (!device)
        return 90.0f;
    const float angle = device->GetAngleY();
    if (!std::isfinite(angle))
    {
        // Static, so the warning appears once for the whole run, not once a frame or once a cart.
        static bool s_bLogged = false;
        if (!s_bLogged)
            irr::os::Printer::log("Cart: a tilt reading that is not a number counts as level", irr::ELL_WARNING);
        s_bLogged = true;
        return 90.0f;
    }
    return angle;
}

bool CActor_HeroCart::IsReadyGoRunning()
{
    CGamePlay* play = m_pGame ? m_pGame->GetGamePlay() : nullptr;
    return play && play->IsCountdownShowing();
}

void CActor_HeroCart::StartReadyGo()
{
    if (CGamePlay* play = m_pGame ? m_pGame->GetGamePlay() : nullptr)
        play->StartReadyGO();
}

// --- the frame ----------------------------------------------------------------------------------------------------

void CActor_HeroCart::Update()
{
    // 1.
    CActorBase::Update();
    // Saved before MoveHero writes the new foot position, so for the rest of the frame it holds
    // where the cart stood on the last one.
    m_vPrevFootPos = m_vFootPos;
    m_bInView = 1;
    // 2.
    if (m_bInCinematic)
    {
        // During a cinematic the input, state and movement steps are all skipped, so the rolling
        // sound has to be ended here.
        if (IsSoundPlaying(SOUND_ROLL))
            StopSound(SOUND_ROLL);
        UpdateCinematic();
        for (irr::scene::ISceneNode* rider : {m_pGarvoRider, m_pCorlaRider, m_pCatRider})
            if (rider)
                rider->setVisible(false);
    }
    else
    {
        // The riders hidden by a cinematic come back with play.
        for (irr::scene::ISceneNode* rider : {m_pGarvoRider, m_pCorlaRider, m_pCatRider})
            if (rider && !rider->isVisible())
                rider->setVisible(true);
        UpdateControlInfo();
        UpdateState();
        // Counts one down per frame and resets the clip speed on the frame that reaches 0. The
        // first test keeps a finished count from going negative and resetting it again.
        if (m_nHitStop > 0 && --m_nHitStop == 0)
            SetAnimSpeed(1.0f);
        // Comes after UpdateState, because it moves the cart by the speeds, state and push request
        // that stand once the state has been processed.
        MoveHero();
    }
    // 3. the respawn once the black screen has closed
    if (TakeRespawnDue())
        Die(m_nState == HERO_STATE_DIE ? 0 : 1, 1);
    // 4.
    UpdateRotateAndPosition();
    // Must follow UpdateRotateAndPosition: while floating it overwrites the scene node's position
    // with the lifted one, and in the other order the lift would be lost.
    UpdateFolatEffect();
    AddSmokeEffect();
}

// --- movement -----------------------------------------------------------------------------------------------------

bool CActor_HeroCart::QueryGround(float x, float z, float top, float& y, CActorBase*& owner, vector3df& point,
                                  vector3df& normal, int& kind)
{
    // When no surface is found the caller's outputs stay untouched, so they may be read only after
    // a true result.
    _M3DXIntersect_Info hit;
    float h = 0.0f;
    if (!m_pBackGround || !m_pBackGround->GetHeightWithActor(x, z, top, &h, this, 2, &hit))
        return false;
    y = h;
    // A geom of type 7 counts as plain ground even if it has an owner. Any other owner is reported
    // as an actor the cart may be standing on.
    owner = hit.m_pGeom && hit.m_pGeom->m_nType != 7 ? hit.m_pGeom->m_pOwner : nullptr;
    point.set(x, h, z);
    normal = owner ? hit.m_vShapeNormal : hit.m_vMeshNormal;
    // A normal shorter than 0.001 has no usable direction, and UpOnto later normalises this one to
    // tilt the cart, so straight up takes its place.
    if (normal.getLengthSQ() < 1.0e-6f)
        normal.set(0, 1, 0);
    // On an actor the kind is 0 whatever the surface says, so an actor lying over burning ground
    // does not burn the cart.
    kind = owner ? 0 : hit.m_nGroundType;
    return true;
}

void CActor_HeroCart::MoveWithRetry(vector3df& p, const vector3df& move, const vector3df& forward, int flag)
{
    // Kept for the stop test and the second attempt. m_pBackGround is used below without a check,
    // so callers must make sure it exists, as MoveHero does.
    const vector3df start = p;
    // The lean turns the drawn cart after the move, on toward the lean asked for: the move keeps clear at both.
    const float leans[2] = {m_fLeanAngle, m_fTargetLean > 0.0f ? 0.6f : m_fTargetLean < 0.0f ? -0.6f : 0.0f};
    vector3df way = move, ahead = forward;
    for (float lean : leans)
    {
        ClipRideMove(start, way, BODY, m_nAngleY, lean);
        ClipRideMove(start, ahead, BODY, m_nAngleY, lean);
    }
    _M3DXIntersect_Info info;
    m_pBackGround->MoveWithSpeed(p, way, this, flag, &info, nullptr, nullptr);
    // Stopped by a wall while swerving, the cart still runs on along it.
    if (m_fSpeed > 0.0f && p.X == start.X && p.Z == start.Z)
    {
        // The first attempt may have changed the height even though X and Z stayed, so the whole
        // point is put back. The second run uses the forward part alone: the sideways push into
        // the wall is what held the cart.
        p = start;
        m_pBackGround->MoveWithSpeed(p, ahead, this, flag, &info, nullptr, nullptr);
    }
    // Done last, after whichever attempt counted, so the final point is corrected for the present
    // lean and for the full lean on the target side.
    for (float lean : leans)
        KeepRideInside(p, BODY, m_nAngleY, lean);
}

void CActor_HeroCart::MoveHero()
{
    // 1. the cart faces along the camera route
    m_nTargetFacing = m_nFacing = GetCameraControlDir();
    m_nAngleY = m_nFacing & 0xFFFF;
    // 2.
    if (m_nHP <= 0)
        m_fSpeed = 0.0f;
    // m_fSpeed is used as the length of this frame's step. The side speed is scaled by the time
    // factor further down, so code that sets m_fSpeed must already have allowed for the frame
    // time.
    m_vForward = CVectorHelper::Vec3FromDegreeAndLen(m_fSpeed, m_nAngleY);
    // 0x4000 is a quarter turn in 16-bit units, and the mask handles the wrap: heading 0xE000
    // gives 0x12000, kept as 0x2000. A negative side speed points the other way.
    const vector3df side =
        CVectorHelper::Vec3FromDegreeAndLen(static_cast<float>(m_nSideSpeed), (m_nAngleY + 0x4000) & 0xFFFF);
    m_vVelocity = m_vForward + side * GetTimeFactor();

    CBackGround* bg = m_pBackGround;
    // -1 means no ground was read this frame; m_nGroundKind then keeps its last value.
    int kind = -1;
    if (bg)
    {
        float h = 0.0f;
        CActorBase* owner = nullptr;
        vector3df point, normal;
        int hitKind = -1;
        if (m_nState == HERO_STATE_JUMP)
        {
            // 3.
            vector3df p(m_vPos.X, m_fBodyY, m_vPos.Z);
            // In a jump m_vPos.Y follows the ground below while m_fBodyY is the height of flight,
            // so walls are tested at the body's height. A push velocity is neither used nor
            // cleared in this branch.
            MoveWithRetry(p, m_vVelocity, m_vForward, 0);
            m_vPos.X = p.X;
            m_vPos.Z = p.Z;
            if (QueryGround(p.X, p.Z, p.Y + 200.0f, h, owner, point, normal, hitKind))
            {
                m_vPos.Y = h;
                m_pStandActor = owner;
                m_vGroundPoint = point;
                m_vGroundNormal = normal;
                kind = hitKind;
            }
            else
                m_pStandActor = nullptr;
        }
        else if (m_pStandActor)
        {
            // 4.
            vector3df p = m_vPos;
            const vector3df move = m_bUsePushVelocity ? m_vPushVelocity : m_vVelocity;
            // A push replaces the cart's own velocity for a single frame; it has to be asked for
            // again to last longer.
            m_bUsePushVelocity = 0;
            MoveWithRetry(p, move, m_vForward, 0);
            m_vPos.X = p.X;
            m_vPos.Z = p.Z;
            // The frame spent leaving an actor still counts as kind 0. The kind of the ground
            // reached is read on the next frame, by the branch for plain ground.
            m_nGroundKind = 0;
            kind = 0;
            if (QueryGround(p.X, p.Z, m_vPos.Y + 200.0f, h, owner, point, normal, hitKind))
            {
                m_vPos.Y = h;
                m_pStandActor = owner;
                m_vGroundPoint = point;
                m_vGroundNormal = normal;
            }
            else
                m_pStandActor = nullptr;
        }
        else
        {
            // 5.
            const float oldY = m_vPos.Y;
            vector3df p = m_vPos;
            const vector3df move = m_bUsePushVelocity ? m_vPushVelocity : m_vVelocity;
            m_bUsePushVelocity = 0;
            MoveWithRetry(p, move, m_vForward, 1);
            m_vPos = p;
            m_pStandActor = nullptr;
            if (QueryGround(p.X, p.Z, m_vPos.Y + 200.0f, h, owner, point, normal, hitKind))
            {
                m_vPos.Y = h;
                m_vGroundPoint = point;
                m_vGroundNormal = normal;
                // From plain ground only actors of types 108 and 37 become something to stand on.
                // Over any other actor the cart takes its height but stays in this branch, with
                // kind 0.
                if (owner && (owner->m_nType == 108 || owner->m_nType == 37))
                    m_pStandActor = owner;
                else
                    kind = hitKind;
            }
            // A drop of more than 100 in one frame starts a fall. From 500 to 380 the difference
            // is 120, so the cart goes into the jump; to 420 it is 80 and the cart simply follows
            // the ground. A slide is exempt, so that it can run down steep ground.
            if (oldY - m_vPos.Y > 100.0f && m_nState != HERO_STATE_SLIDE)
            {
                // The fields below are written after SetState so that they replace what entering
                // the jump set up. m_fBodyY keeps the old height, so the cart falls from the edge
                // instead of snapping to the ground already stored in m_vPos.Y.
                SetState(HERO_STATE_JUMP, 0, 0);
                m_nSubState = 1;
                m_fVSpeed = m_nAccelerateTime > 0 ? 80.0f : 0.0f;
                m_fBodyY = oldY;
                SetCurrentAnimation(8, false);
            }
        }
    }

    // 6.
    if (CActorsManager* actors = bg ? bg->m_pActorsManager : nullptr)
        actors->CheckEatAble(this);
    if (kind != -1)
        m_nGroundKind = kind;

    // 7. burning ground
    const bool exposed = m_nState == HERO_STATE_WAIT || m_nState == HERO_STATE_RUN || m_nState == HERO_STATE_DASH ||
                         m_nState == HERO_STATE_CART_SWERVE_L || m_nState == HERO_STATE_CART_SWERVE_R ||
                         (m_nState == HERO_STATE_JUMP && m_nSubState == 3);
    // The blow puts the cart into HURT, which is not among the exposed states, so it is not burnt
    // again on every following frame.
    if (m_nInvincible == 0 && !m_pStandActor && m_nGroundKind == 2 && exposed)
    {
        // Ten points a time, stopping at 0: with 7 left the result is 0, not -3.
        WriteHp(m_nHP - 10 < 0 ? 0 : m_nHP - 10);
        PlaySound(272);
        SetState(HERO_STATE_HURT, 0, 0);
    }

    // 8.
    m_vFootPos = m_vPos;
    // Tests the state as it is now, so a fall begun earlier in this same call already puts the
    // feet at the body's height.
    if (m_nState == HERO_STATE_JUMP)
        m_vFootPos.Y = m_fBodyY;
    UpdateGiftCircle();
}

// --- placement ----------------------------------------------------------------------------------------------------

void CActor_HeroCart::UpdateRotateAndPosition()
{
    // 1. the lean moves toward its target, faster while it is still on the other side
    const bool mode1 = GetFrameMode() == 1;
    // Frame mode 1 halves all three steps. fast applies while the lean is on the wrong side of
    // zero, slow once it is on the target's side, and home when the target is zero.
    const float fast = mode1 ? 20.0f : 40.0f, slow = mode1 ? 10.0f : 20.0f, home = mode1 ? 5.0f : 10.0f;
    if (m_fTargetLean == 0.0f)
    {
        if (m_fLean > 0.0f)
            m_fLean = m_fLean - home < 0.0f ? 0.0f : m_fLean - home;
        else if (m_fLean < 0.0f)
            m_fLean = m_fLean + home > 0.0f ? 0.0f : m_fLean + home;
    }
    else if (m_fLean > m_fTargetLean)
    {
        // In mode 1, from 30 toward -60: 10, -10, then by tens -20, -30 and on to -60. The clamp
        // after the step stops it at the target, so it cannot swing back and forth around it.
        m_fLean -= m_fLean > 0.0f ? fast : slow;
        if (m_fLean < m_fTargetLean)
            m_fLean = m_fTargetLean;
    }
    else if (m_fLean < m_fTargetLean)
    {
        m_fLean += m_fLean < 0.0f ? fast : slow;
        if (m_fLean > m_fTargetLean)
            m_fLean = m_fTargetLean;
    }
    // The angle grows in proportion up to a lean of 120 and stays at 0.6 beyond: a lean of 60
    // gives 0.3, one of 200 still 0.6. The sign is put back afterwards.
    const float lean = std::fabs(m_fLean);
    m_fLeanAngle = lean > 120.0f ? 0.6f : lean * 0.6f / 120.0f;
    if (m_fLean < 0.0f)
        m_fLeanAngle = -m_fLeanAngle;

    // 2.-3.
    m_vBodyPosition = m_vPos;
    if (IsCurrentJumpLikeState())
        m_vBodyPosition.Y = m_fBodyY;
    if (m_pSceneNode)
    {
        if (m_bInCinematic)
            m_pSceneNode->setRotation(CVectorHelper::TurnFromDegree(m_nAngleY, 0.0f));
        else
        {
            const quaternion q1 = CVectorHelper::TurnFromDegree(m_nAngleY, m_fLeanAngle);
            // On flat ground the normal is (0, 1, 0), UpOnto returns identity and the product
            // below comes out as q1 alone.
            const quaternion q2 = UpOnto(vector3df(-m_vGroundNormal.X, m_vGroundNormal.Y, -m_vGroundNormal.Z));
            quaternion q;
            // Written out, this is q1 times q2 in the usual Hamilton order. Swapping the two flips
            // the sign of the cross terms, and heading and slope would combine differently.
            q.W = q2.W * q1.W - q2.X * q1.X - q2.Y * q1.Y - q2.Z * q1.Z;
            q.X = q2.X * q1.W + q2.W * q1.X + q2.Z * q1.Y - q2.Y * q1.Z;
            q.Y = q2.Y * q1.W + q2.W * q1.Y + q2.X * q1.Z - q2.Z * q1.X;
            q.Z = q2.Z * q1.W + q2.W * q1.Z + q2.Y * q1.X - q2.X * q1.Y;
            m_pSceneNode->setRotation(q);
        }
        m_pSceneNode->setPosition(m_vBodyPosition);
    }
    // 4.
    if (m_pPhysicsGeom)
    {
        // The collision body follows the feet, which are at flight height during a jump. Its box
        // is derived from the position, so it has to be refreshed after each write.
        m_pPhysicsGeom->m_vPosition = m_vFootPos;
        m_pPhysicsGeom->UpdateAABB();
    }
    // 5.
    if (CFakeShadowSceneNode* shadow = static_cast<CFakeShadowSceneNode*>(m_pPlanarShadow))
    {
        // Uses m_vPos.Y, not the body's height, so the shadow stays on the ground while the cart
        // jumps. The plane lies 20 above the surface.
        const vector3df at(m_vPos.X, m_vPos.Y + 20.0f, m_vPos.Z);
        shadow->SetupGroundPlane(&at, &m_vGroundNormal);
        shadow->setVisible(true);
    }
}

// The box is 400 wide and deep, from 100 below the feet to 500 above, and does not turn with the
// cart. The pointer leads to a member rewritten on every call, so copy the box to keep it.
irr::core::aabbox3df* CActor_HeroCart::GetBeAttackBox()
{
    const vector3df& p = m_vFootPos;
    m_BeAttackBox = irr::core::aabbox3df(p.X - 200.0f, p.Y - 100.0f, p.Z - 200.0f, p.X + 200.0f, p.Y + 500.0f,
                                         p.Z + 200.0f);
    m_BeAttackBox.repair();
    return &m_BeAttackBox;
}

// --- hits and the float -------------------------------------------------------------------------------------------

int CActor_HeroCart::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 1;
    // The cart has neither a faint nor a burnt-bottom state: such blows hurt it as ordinary ones.
    ATTACK_PARAM blow = *hit;
    // The change is made on the local copy, so the attacker's own parameters keep their type.
    if (blow.Type == 17 || blow.Type == 14)
        blow.Type = 0;
    const int result = CActor_Hero::BeAttacked(&blow) ? 1 : 0;
    // The whirlwind lifts the cart whatever the base made of the blow. The state counts the lifts,
    // at most two at once; a further hit is ignored until one has landed.
    if (hit->Attacker && hit->Attacker->m_nType == WHIRLWIND_TYPE && m_nFloatState < 2 && m_pFloatMove)
    {
        ++m_nFloatState;
        // The mover restarts from zero on the second lift, so the height already gained is set
        // aside and added back. Hit at 150 up, the cart goes on from 150 and not from the ground.
        if (m_nFloatState == 2)
            m_vFloatSaved = m_vFloatOffset;
        SAIAcceleratedMoveParam param;
        param.vStart.set(0, 0, 0);
        param.vDirection.set(0, 1, 0);
        param.fSpeed = 0.9f;
        // Points against the upward start speed and brings the cart down again. This matters
        // because the float ends only by meeting the ground.
        param.fAcceleration = -0.00098f;
        m_pFloatMove->Initialize(&param);
    }
    return result;
}

void CActor_HeroCart::UpdateFolatEffect()
{
    if (m_nFloatState != 1 && m_nFloatState != 2)
    {
        m_vFloatOffset.set(0, 0, 0);
        return;
    }
    if (m_pFloatMove)
    {
        m_pFloatMove->Update(static_cast<int>(m_fFrameTime));
        IAIStateData state;
        m_pFloatMove->GetAIStateData(&state);
        m_vFloatOffset = state.vPos;
    }
    // Only the drawn node is lifted. m_vPos, the feet and the collision body stay where MoveHero
    // put them, so the cart goes on driving and being hit on the ground.
    vector3df at = m_vPos + m_vFloatOffset;
    if (m_nFloatState == 2)
        at += m_vFloatSaved;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(at);
    float ground = 0.0f;
    _M3DXIntersect_Info info;
    // The probe starts 1000 above the lifted point, so the ground is still found once the arc has
    // dipped below it. A landing takes one off the state, so after two lifts the test must pass on
    // two frames before the float is over.
    if (m_pBackGround && m_pBackGround->GetHeightWithActor(at.X, at.Z, at.Y + 1000.0f, &ground, this, 2, &info) &&
        ground >= at.Y)
        --m_nFloatState;
}

// --- death and respawn --------------------------------------------------------------------------------------------

void CActor_HeroCart::Die(int keepLife, int showLifeHint)
{
    // 1. the checkpoint, else where the level record placed the cart
    if (CGameCamera* camera = GetCamera())
        camera->RespawnAtCP();
    PlaceAtRespawnPoint();
    // 2.
    if (!keepLife)
        WriteHp(100);
    // Comes after the placement, since the height has to be found under the new position.
    PutOnGround();
    m_nGroundKind = 0;
    // These point to actors around the place of death, and a stale stand actor would send the next
    // MoveHero down the wrong branch.
    m_pStandActor = m_pAheadActor = m_pFaceTarget = m_pLastAttacker = nullptr;
    m_pWitchStand = nullptr;
    SetState(HERO_STATE_WAIT, 0, 0);
    // 3.-4.
    RunDeathEvent();
    // With keepLife set neither the hit points are refilled nor a life taken. Update passes 0 when
    // the cart was in the death state and 1 for any other respawn.
    if (!keepLife)
        LoseLife();
    // 5.
    UpdateRotateAndPosition();
    HUD* hud = GetHUD();
    // The countdown is held back while the HUD shows a hint animation; without a HUD it starts at
    // once.
    if (!hud || !hud->m_bHintAnimation)
        StartReadyGo();
    // 6.
    m_nAccelerateTime = 0;
    m_bSpeedUp = 0;
    // Read again because the camera has been sent back to the checkpoint and its route may run
    // another way there.
    m_nTargetFacing = m_nFacing = GetCameraControlDir();
    m_fLean = 0.0f;
    // 7.
    SetState(HERO_STATE_PREWAIT, 0, 0);
    // Runs the first step of the new state right away, so it does not wait for the next Update.
    ProcessState_PreWait();
    if (showLifeHint)
        if (CGamePlay* play = m_pGame ? m_pGame->GetGamePlay() : nullptr)
            play->EnableLifeHint();
    m_nDeathOutcome = 0;
}

// --- smoke --------------------------------------------------------------------------------------------------------

void CActor_HeroCart::AddSmokeEffect()
{
    // A floating cart is off the ground and raises no smoke. The return comes before m_bCartSmoke
    // is written, so the flag keeps its last value meanwhile.
    if (m_nFloatState == 1 || m_nFloatState == 2)
        return;
    CSpecialFXManager* fx = GetEffectsManager();
    // A lean of 60 is half of the 120 at which the angle reaches its limit, so hard swerves smoke
    // as slides do.
    if (fx)
        fx->m_bCartSmoke = m_nState == HERO_STATE_SLIDE || std::fabs(m_fLean) > 60.0f;
    // The landing puff the jump asked for.
    PlayDustPuff(false);
    const int every = GetFrameMode() == 1 ? 6 : 3;
    // One puff every 3 frames, or every 6 in frame mode 1. Written as a negated comparison, the
    // speed test also turns away a value that is not a number.
    if (m_nStateFrames % every != 0 || !(m_fSpeed > 5.0f) || !fx)
        return;
    // One frame's step ahead of the cart; the puff itself is sent backward, against the motion.
    const vector3df at = m_vPos + m_vVelocity;
    if (CSfxFootSmokeParticle* smoke = fx->GetFootSmokeParticle())
    {
        smoke->SetStrategy(CSfxFootSmokeParticle::FOOTSMOKE_LAND);
        smoke->Play(at, -m_vVelocity, false);
    }
    ShowMuleSmokeSprite(at);
}
