/*
 * Drives the heroine boss's fight as a table of states whose entries set her up and a per-update
 * switch that decides when each one ends. She alternates a series of dashes with a series of
 * jumps, and each series ends in a window where blows count. After two counted windows she goes
 * through a volley of clones, a charge and three rings before each window. Every visible update
 * steps the state, moves her, places her nodes and body geom, then tests the rings against the
 * hero. A shared attack counter ends the series and the volley, so each of them must hand it on at
 * zero.
 */
#include "game/bosses/CBoss_Corla.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/audio/CVazManager.h"
#include "game/bosses/CBoss_CorlaFlash.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/flow/SettingsLayout.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Bonus.h"
#include "game/sfx/CSfxShockWave.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>
#include <vector>

using irr::core::aabbox3df;
using irr::core::vector3df;

namespace
{
using Corla = CBoss_Corla;

// Clips of her scene.
constexpr int CLIP_STAND = 1;
constexpr int CLIP_TAKE_OFF = 2;
constexpr int CLIP_GET_UP_FLIGHT = 7;
constexpr int CLIP_WINDOW = 8;
constexpr int CLIP_HURT = 9;
constexpr int CLIP_CHARGE = 11;
constexpr int CLIP_WAVES = 12;
constexpr int CLIP_EMIT = 13;
constexpr int CLIP_DEFEATED = 15;
constexpr int CLIP_LEAP = 17;
constexpr int CLIP_WIND_UP = 18;
constexpr int CLIP_DASH = 20;
constexpr int CLIP_FLIGHT = 21;
constexpr int CLIP_FLIGHT_LAND = 22;

constexpr int SOUND_DASH = 336;
constexpr int SOUND_JUMP = 337;
constexpr int SOUND_WAVE = 338;
constexpr int CORLA_MUSIC_FIGHT = 296;
constexpr int MUSIC_DEFEAT = 297;

constexpr float BODY_WIDTH = 200.0f;
constexpr float BODY_HEIGHT = 400.0f;
// EnterCharge gives the body geom this height and only EnterWindow puts BODY_HEIGHT back, so the
// tall geom stands through the rings as well as the charge. A new way out of either state has to
// restore the size.
constexpr float CHARGE_HEIGHT = 1400.0f;
// How far below the node "Dummy02" the body geom and the aura are placed.
constexpr float GEOM_LOWER = 250.0f;
constexpr int EVENT_KEY_GONE = 4;

// The step column is null because UpdateState does the stepping, and no row resets a skeleton
// timer because the states keep clock stamps of their own. The clip starts before the entry
// handler runs, so a handler that sets the clip scale acts on the new clip.
const SBossStateRow CORLA_STATES[] = {
    {Corla::STATE_IDLE, CLIP_STAND, true, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterIdle), nullptr},
    {Corla::STATE_DORMANT, CLIP_STAND, true, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterDormant),
     nullptr},
    {Corla::STATE_JUMP, CLIP_TAKE_OFF, false, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterJump), nullptr},
    {Corla::STATE_CHARGE, CLIP_CHARGE, true, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterCharge),
     nullptr},
    {Corla::STATE_WAVES, CLIP_WAVES, false, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterWaves), nullptr},
    {Corla::STATE_WINDOW, CLIP_WINDOW, true, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterWindow),
     nullptr},
    {Corla::STATE_GET_UP, CLIP_STAND, false, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterGetUp), nullptr},
    {Corla::STATE_HURT, CLIP_HURT, false, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterHurt), nullptr},
    // The volley's clip depends on how far home is: its entry plays it.
    {Corla::STATE_EMIT, -1, false, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterEmit), nullptr},
    {Corla::STATE_DASH, CLIP_WIND_UP, false, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterDash), nullptr},
    {Corla::STATE_PAUSE, CLIP_STAND, true, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterPause), nullptr},
    {Corla::STATE_DEFEATED, CLIP_DEFEATED, false, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterDefeated),
     nullptr},
    {Corla::STATE_FLY, CLIP_FLIGHT, true, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterFly), nullptr},
    {Corla::STATE_GONE, -1, false, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(Corla, EnterGone), nullptr},
};

void LogCorla(const char* line)
{
    irr::os::Printer::log("heroine boss:", line, irr::ELL_WARNING);
}

unsigned Now()
{
    return CBossSkeleton::RealTimeMs();
}

// These waits run on the real-time clock, so they go on counting while a cinematic keeps
// UpdateState from running, and one may be over at the first step afterwards. The hurt and defeat
// times add up frame time instead and stand still then.
bool Passed(uint32_t stamp, unsigned ms)
{
    return CBossSkeleton::RealTimePassed(stamp, ms);
}

//! The first animator's timeline of a node, or null.
irr::scene::ITimelineController* TimelineOf(irr::scene::ISceneNode* node)
{
    // begin() of an empty list must not be dereferenced, so emptiness is tested first.
    if (!node || node->getAnimators().empty())
        return nullptr;
    irr::scene::ISceneNodeAnimator* first = *node->getAnimators().begin();
    return first ? first->getTimelineCtrl() : nullptr;
}

//! The ring of the fight's three releases: its growth of the inner and outer radius (per ms).
struct SRingRelease
{
    float Inner, Outer;
};
// Indexed by release number, as m_pRings is. The rates fall so that a later ring never catches the
// one before: 2000 ms after the first release the first ring's inner radius is 4000, while the
// second, 1000 ms old, reaches 1000 + 2.0 x 1000 = 3000.
constexpr SRingRelease RING_RELEASES[3] = {{2.0f, 2.5f}, {1.8f, 2.0f}, {1.5f, 1.8f}};
} // namespace

CBoss_Corla::CBoss_Corla() : m_Skeleton(this)
{
    m_Skeleton.SetStates(CORLA_STATES, static_cast<int>(std::size(CORLA_STATES)));
    // The trails are only created here. RegisterTrails hands them to the effects manager later,
    // once there is an AI manager to ask for it. Either pointer stays null without a scene
    // manager, and every use checks for that.
    m_pRedTrail = MakeTrail(RED_TRAIL_TEXTURE);
    m_pBlueTrail = MakeTrail(BLUE_TRAIL_TEXTURE);
}

CBoss_Corla::~CBoss_Corla()
{
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    for (CSfxTrailSceneNode* trail : {m_pRedTrail, m_pBlueTrail})
    {
        if (!trail)
            continue;
        // The effects manager must let go of the trail before her reference is dropped, or it
        // could be left with a pointer to a deleted node. A trail that was never registered skips
        // this step.
        if (fx && m_bTrailsRegistered)
            fx->RemoveTrailSfx(trail);
        trail->drop();
    }
    for (CSfxShockWave*& ring : m_pRings)
    {
        delete ring;
        ring = nullptr;
    }
    for (irr::scene::ISceneNode* node : {m_pAuraNode, m_pChargeNode})
        if (node)
        {
            // remove() detaches the node from the scene root that LoadEffectNode added it to;
            // drop() then gives up the reference held here.
            node->remove();
            node->drop();
        }
    if (m_pPhysicsGeom)
        RemoveBodyGeom();
}

CSfxTrailSceneNode* CBoss_Corla::MakeTrail(const char* texture)
{
    irr::scene::ISceneManager* scene = CIrrDevice::GetSceneManager();
    if (!scene)
        return nullptr;
    // Made without a parent; the caller owns the reference and the destructor drops it. Without a
    // video driver the trail is still made, with no texture.
    CSfxTrailSceneNode* trail = new CSfxTrailSceneNode(nullptr, scene, -1);
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    trail->getMaterial(0)->setTexture(0, driver ? driver->getTexture(texture) : nullptr);
    return trail;
}

CActorBase* CBoss_Corla::Hero() const
{
    return GetStageHero();
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CBoss_Corla::Initialize()
{
    CActor_Enemy::Initialize();
    // Init loads the scene and the effects and leaves her dormant; InitEx then adds the body geom.
    // The base set-up has to come before both.
    Init();
    InitEx();
}

void CBoss_Corla::Init()
{
    // Taken before anything can move her, because HomePosition falls back on it when the way point
    // is not found.
    m_vStartPos = m_vPos;
    LoadEnemyScene(SCENE_FILE);
    InitShadow();
    m_nWindowLength = WINDOW_MS;
    m_nHP = START_HP;
    m_nRound = 0;
    m_bHitInWindow = 0;
    m_nWaveCount = 0;
    SetScale(1.0f, 1.0f, 1.0f);
    m_pHome = FindWayPoint(m_nWayPoint1);
    if (!m_pHome)
        LogCorla("her home names no way point: her start position serves");

    RegisterTrails();

    // Start values only, so that the rings can be built with their textures. ProcessState_JumpHit
    // resets each ring with its real radii and growth when it releases it.
    CSfxShockWave::SInitParam ring;
    ring.Center = vector3df(0.0f, 0.0f, 0.0f);
    ring.Axis = vector3df(0.0f, -1.0f, 0.0f);
    ring.Duration = 500;
    ring.Segments = 36;
    ring.InnerStartRadius = 50;
    ring.OuterStartRadius = 300;
    ring.InnerGrowth = 0.5f;
    ring.OuterGrowth = 0.8f;
    ring.MiddleRiseFactor = 0.2f;
    ring.MiddleRadiusFactor = 0.65f;
    for (CSfxShockWave*& wave : m_pRings)
    {
        // A ring left from an earlier Init is set up again rather than replaced, so a second call
        // leaks nothing.
        if (!wave)
            wave = new CSfxShockWave();
        wave->SetVideoDriver(CIrrDevice::GetVideoDriver());
        wave->Initialize(ring, RING_TEXTURE, RING_TEXTURE, irr::video::EMT_TRANSPARENT_ADD_COLOR);
        // Keeps the ring out of play until its release sets the flag again.
        wave->m_bActive = false;
    }

    if (!m_pAuraNode)
    {
        m_pAuraNode = LoadEffectNode(AURA_FILE, 0.7f, true);
        if (m_pAuraNode)
            ModifyMaterialType(m_pAuraNode, "all_add", 13);
    }
    if (!m_pChargeNode)
        m_pChargeNode = LoadEffectNode(CHARGE_FILE, 3.0f, false);

    // She waits hidden and inactive until METHOD_ACTIVATE(1). The dormant state is entered last,
    // since its row starts a clip and the scene must be loaded by then; its entry also hides the
    // aura, which was loaded visible.
    SetVisiable(false);
    SetActive(false);
    m_nHeartGiven = 0;
    EnterState(STATE_DORMANT);
}

irr::scene::ISceneNode* CBoss_Corla::LoadEffectNode(const char* file, float scale, bool visible)
{
    irr::scene::ISceneNode* node = m_pSceneManager ? m_pSceneManager->loadColladaScene(file) : nullptr;
    if (!node)
    {
        LogCorla("an effect model is missing; it is not shown");
        return nullptr;
    }
    node->setPosition(m_vPos);
    node->setVisible(visible);
    // The node hangs under the scene root, not under her own node, because UpdateRotateAndPosition
    // gives it world positions each update.
    if (m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(node);
    if (irr::scene::ITimelineController* timeline = TimelineOf(node))
        timeline->setLoop(true);
    node->setScale(vector3df(scale, scale, scale));
    return node;
}

void CBoss_Corla::InitEx()
{
    AddBodyGeom(BODY_WIDTH, BODY_HEIGHT, BODY_WIDTH, 4, 0x43);
}

void CBoss_Corla::InitShadow()
{
    if (m_pShadowNode || !m_pSceneManager)
        return;
    m_pShadowNode = m_pSceneManager->loadColladaScene("Actors/shadow.bdae");
    if (!m_pShadowNode)
        return;
    // Her own height is the answer if there is no background or the query leaves the value alone.
    // The query starts 200 above her, so ground slightly higher than her position can still be
    // found.
    float ground = m_vPos.Y;
    if (m_pBackGround)
        m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, m_vPos.Y + 200.0f, &ground, nullptr, nullptr, nullptr, 0,
                                 nullptr);
    m_pShadowNode->setPosition(vector3df(m_vPos.X, ground + 20.0f, m_vPos.Z));
    if (m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(m_pShadowNode);
}

void CBoss_Corla::RegisterTrails()
{
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    // Safe to call every update: until the effects manager exists the flag stays clear and the
    // next call tries again, and once it is set no trail is added twice.
    if (!fx || m_bTrailsRegistered)
        return;
    if (m_pRedTrail)
        fx->AddTrailSfx(m_pRedTrail);
    if (m_pBlueTrail)
        fx->AddTrailSfx(m_pBlueTrail);
    m_bTrailsRegistered = true;
}

vector3df CBoss_Corla::HomePosition() const
{
    return m_pHome ? m_pHome->GetPosition() : m_vStartPos;
}

void CBoss_Corla::ResetCorla()
{
    // The base version is called on purpose: her own Initialize would load the scene, the effects
    // and the body geom again, while a reset keeps them and only puts position, round count,
    // effects and state back.
    CActorBase::Initialize();
    m_vPos = m_vPrevPos = HomePosition();
    m_nRound = 0;
    for (CSfxShockWave* ring : m_pRings)
        if (ring)
            ring->m_bActive = false;
    FadeTrail(m_pRedTrail);
    FadeTrail(m_pBlueTrail);
    HideEffects();
    m_nHeartGiven = 0;
    EnterState(STATE_IDLE);
    if (IsVisiable())
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlayMusic(CORLA_MUSIC_FIGHT, true, 0.0f);
}

// --- script, records -------------------------------------------------------------------------------------------------

void CBoss_Corla::METHOD_ACTIVATE(int on)
{
    // Values other than 1 are ignored, so the script cannot put her back to sleep through this
    // call.
    if (on != 1)
        return;
    SetVisiable(true);
    SetActive(true);
    EnterState(STATE_IDLE);
    // Saved after she is shown and has entered the idle state, so that a record taken now brings
    // her back awake.
    if (m_pAIManager && m_pAIManager->GetActorsManager())
        m_pAIManager->GetActorsManager()->SaveStatus();
    if (CGame* game = CGame::GetGame())
    {
        game->SetSettingByte(SETTING_BOSS2_FLAG, 1);
        game->SaveSetting();
    }
}

void CBoss_Corla::Save(void* buffer, int* size)
{
    SRecord record{};
    record.nActive = IsActivate() ? 1 : 0;
    record.nState = m_Skeleton.GetState();
    record.bVisible = IsVisiable() ? 1 : 0;
    CBossSkeleton::WriteRecord(buffer, size, record);
}

void CBoss_Corla::Load(void* buffer, int* size)
{
    SRecord record{};
    // A call without a buffer only asks for the size and must leave the running fight untouched,
    // so it returns before the reset.
    if (!CBossSkeleton::ReadRecord(buffer, size, record))
        return;
    // The reset comes first because it enters the idle state; the recorded state, activity and
    // visibility are then laid over it. The round count is not in the record and starts again from
    // 0.
    ResetCorla();
    int state = record.nState;
    if (!m_Skeleton.Row(state))
    {
        // A state she has no row for would leave her stuck in it.
        LogCorla("a recorded state outside her table: state 0 taken");
        state = STATE_IDLE;
    }
    // The state number only: its entry does not run.
    m_Skeleton.SetStateDirect(state);
    SetActive(record.nActive != 0);
    SetVisiable(record.bVisible != 0);
}

void CBoss_Corla::SetEnemyState(int state, int /*param*/)
{
    // The one outside request she obeys, and it means defeat. Any other state number is dropped,
    // so outside code cannot break the order of the fight.
    if (state == ENEMY_STATE_SCARED)
        EnterState(STATE_DEFEATED);
}

// --- frame -----------------------------------------------------------------------------------------------------------

void CBoss_Corla::Update()
{
    // While hidden she does nothing but the camera-clip step: no state runs, so the dormant state
    // lasts until a script call shows her.
    if (!IsVisiable())
    {
        UpdateForCameraClip();
        return;
    }
    CActorBase::Update();
    // A stage whose effects come after its actors: the trails join them here.
    RegisterTrails();
    // A cinematic replaces only the state step and the move. Node placement, ring growth and ring
    // hits below go on, so rings already released can still reach the hero.
    if (m_bInCinematic)
    {
        UpdateCinematic();
    }
    else
    {
        UpdateState();
        MoveEnemy();
    }
    UpdateRotateAndPosition();
    UpdateAttack2();
    if (m_pTarget)
        for (CSfxShockWave* ring : m_pRings)
            if (ring)
                ring->Update(static_cast<int>(m_pTarget->m_fFrameTime));
    UpdateForCameraClip();
}

vector3df CBoss_Corla::NodePoint(const char* name, const vector3df& fallback) const
{
    irr::scene::ISceneNode* node = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(name) : nullptr;
    // Without the model or the named node the caller's fallback stands in, so trails and geom
    // still get a usable position.
    if (!node)
        return fallback;
    // Her node and everything under it refreshed: the node's place follows this frame's pose.
    m_pSceneNode->updateAbsolutePosition(true);
    return node->getAbsolutePosition();
}

void CBoss_Corla::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    // The fallback adds the same GEOM_LOWER that is then subtracted, so without the node the
    // result is simply her position.
    const vector3df body = NodePoint("Dummy02", m_vPos + vector3df(0.0f, GEOM_LOWER, 0.0f)) -
                           vector3df(0.0f, GEOM_LOWER, 0.0f);
    if (m_pAuraNode)
    {
        // A quaternion holds the half angle: sine and cosine of 1.57 make a turn of 3.14 radians,
        // about 180 degrees, around the Y axis.
        m_pAuraNode->setRotation(
            irr::core::quaternion(0.0f, static_cast<float>(std::sin(1.57)), 0.0f, static_cast<float>(std::cos(1.57))));
        m_pAuraNode->setPosition(body);
    }
    if (m_pChargeNode)
        m_pChargeNode->setPosition(m_vPos + vector3df(0.0f, 50.0f, 0.0f));
    // A shadow attached to her own node already moves with it, and a world position set there
    // would be applied on top of hers.
    if (m_pShadowNode && m_pShadowNode->getParent() != m_pSceneNode)
        m_pShadowNode->setPosition(vector3df(m_vPos.X, m_vPos.Y + 20.0f, m_vPos.Z));
    if (m_pPhysicsGeom)
    {
        m_pPhysicsGeom->m_vPosition = body;
        m_pPhysicsGeom->UpdateAABB();
    }
}

void CBoss_Corla::MoveEnemy()
{
    const int state = m_Skeleton.GetState();
    // In flight she faces the hero but travels away from him, so the heading gets half a turn of
    // the 16-bit circle: 0xC000 + 0x8000 wraps to 0x4000.
    const int heading = state == STATE_FLY ? (m_nAngleY + 0x8000) & 0xFFFF : m_nAngleY;
    const vector3df step =
        CVectorHelper::Vec3FromDegreeAndLen(static_cast<float>(m_nMoveSpeed), heading) * GetCurFrameUseTimeScaleFactor();
    // The flight height is taken off before the move, so that the collision and ground search work
    // at ground level; it is added again at the end. Without this the height would pile up from
    // update to update.
    if (state == STATE_FLY)
        m_vPos.Y = static_cast<float>(m_nGroundY);
    if (m_pBackGround)
    {
        // The move spares the hero's geoms, not her own: her body, standing where she starts, would stop her at
        // once, so it stays out of her own move.
        const bool bodyOn = m_pPhysicsGeom && m_pPhysicsGeom->m_bEnable;
        // Switched back on afterwards only if it was on before: during a jump it is off already
        // and has to stay off.
        if (bodyOn)
            m_pPhysicsGeom->m_bEnable = false;
        _M3DXIntersect_Info info{};
        int ground = -1;
        m_pBackGround->MoveWithSpeed(m_vPos, step, Hero(), 1, &info, &ground, &m_vGroundNormal);
        if (bodyOn)
            m_pPhysicsGeom->m_bEnable = true;
    }
    else
    {
        m_vPos += step;
    }
    // The height without flight, kept for the next update. It is cut to a whole number.
    m_nGroundY = static_cast<int>(m_vPos.Y);
    if (state == STATE_FLY)
        m_vPos.Y = static_cast<float>(m_nGroundY) + m_fFlyHeight;
}

void CBoss_Corla::Render()
{
    for (CSfxShockWave* ring : m_pRings)
        if (ring)
            ring->Render();
}

// --- states ----------------------------------------------------------------------------------------------------------

void CBoss_Corla::EnterState(int state, int value)
{
    // Remembers which of the two attacks came last, so that the get-up state can choose the other.
    // It must be read before the skeleton changes the state.
    const int left = m_Skeleton.GetState();
    if (left == STATE_JUMP || left == STATE_DASH)
        m_nLastAttackState = left;
    // Set before the skeleton call because the entry handler runs inside it, and EnterWindow reads
    // the value.
    m_nEnterValue = value;
    m_Skeleton.EnterState(state);
}

void CBoss_Corla::SetClipScale(float scale)
{
    if (m_pTimeline)
        m_pTimeline->setScale(scale);
}

void CBoss_Corla::FacePoint(const vector3df& point)
{
    RotateToAim(point);
}

void CBoss_Corla::FaceTarget()
{
    if (m_pTarget)
        RotateToAim(m_pTarget->m_vPos);
}

void CBoss_Corla::StartTrail(CSfxTrailSceneNode* trail, const STrailStartParam& param)
{
    if (trail)
        trail->Start(param);
}

void CBoss_Corla::FadeTrail(CSfxTrailSceneNode* trail)
{
    if (trail)
        trail->m_bFading = true;
}

void CBoss_Corla::ResizeGeom(float height)
{
    if (!m_pPhysicsGeom)
        return;
    m_pPhysicsGeom->SetSize(BODY_WIDTH, height, BODY_WIDTH);
    m_pPhysicsGeom->UpdateAABB();
}

void CBoss_Corla::HideEffects()
{
    if (m_pAuraNode)
        m_pAuraNode->setVisible(false);
    if (m_pChargeNode)
        m_pChargeNode->setVisible(false);
}

void CBoss_Corla::EnterIdle()
{
    SetClipScale(1.0f);
    m_nMoveSpeed = 0;
    m_nIdleStart = Now();
}

void CBoss_Corla::EnterDormant()
{
    if (m_pAuraNode)
        m_pAuraNode->setVisible(false);
}

void CBoss_Corla::EnterJump()
{
    m_nSubPhase = 1;
    ++m_nAttackCount;
    m_nPhaseStart = Now();
    SetClipScale(0.6f);
    m_nMoveSpeed = 0;
    // Her body does not block or get hit as a geom while she jumps. CheckWindow switches it on
    // again when the series ends, and is the only place that does.
    if (m_pPhysicsGeom)
        m_pPhysicsGeom->m_bEnable = false;
    if (m_pAuraNode)
        m_pAuraNode->setVisible(false);
    StartTrail(m_pRedTrail, STrailStartParam::GetStrongBossHitTrailParam());
}

void CBoss_Corla::EnterCharge()
{
    SetClipScale(1.0f);
    m_nMoveSpeed = 0;
    if (m_pChargeNode)
        m_pChargeNode->setVisible(true);
    if (m_pAuraNode)
        m_pAuraNode->setVisible(true);
    m_nPhaseStart = Now();
    ResizeGeom(CHARGE_HEIGHT);
}

void CBoss_Corla::EnterWaves()
{
    m_nSubPhase = 1;
    SetClipScale(1.0f);
    m_nWaveCount = 0;
    m_nMoveSpeed = 0;
    m_nPhaseStart = Now();
}

void CBoss_Corla::EnterWindow()
{
    if (m_pAuraNode)
        m_pAuraNode->setVisible(false);
    m_nMoveSpeed = 0;
    // Value 1 means she returns from a hurt or a flight to a window already open. The clock then
    // keeps its first stamp, so blows cannot make the window longer.
    if (m_nEnterValue == 0)
        m_nWindowStart = Now();
    ResizeGeom(BODY_HEIGHT);
}

void CBoss_Corla::EnterGetUp()
{
    if (m_pAuraNode)
        m_pAuraNode->setVisible(true);
}

void CBoss_Corla::EnterHurt()
{
    m_fHurtTime = 0.0f;
    m_nMoveSpeed = 0;
}

void CBoss_Corla::EnterEmit()
{
    m_nMoveSpeed = 0;
    m_nSubPhase = 1;
    // Near home the volley starts at once (phase 2). Further away she first leaps home (phase 1),
    // at 0.6 clip speed.
    if ((m_vPos - HomePosition()).getLength() < HOME_LEAP_DISTANCE)
    {
        m_nEmitPhase = 2;
        SetClipScale(1.0f);
        SetCurrentAnimation(CLIP_EMIT, true);
    }
    else
    {
        m_nEmitPhase = 1;
        SetClipScale(0.6f);
        SetCurrentAnimation(CLIP_LEAP, true);
    }
    // Stamped once on entry and not again on landing, so time spent leaping home counts towards
    // the wait for the first clone.
    m_nEmitTimer = Now();
    StartTrail(m_pRedTrail, STrailStartParam::GetStrongHitTrailParam());
}

void CBoss_Corla::EnterDash()
{
    ++m_nAttackCount;
    m_nDashStart = Now();
    FadeTrail(m_pBlueTrail);
    FaceTarget();
    SetParam(m_vPos, m_pTarget ? m_pTarget->m_vPos : m_vPos, 160.0f);
    SetClipScale(1.0f);
    if (m_pAuraNode)
        m_pAuraNode->setVisible(false);
    m_nDashPhase = 1;
    m_nMoveSpeed = 0;
    StartTrail(m_pRedTrail, STrailStartParam{200, 0, 8, 40.0f});
}

void CBoss_Corla::EnterPause()
{
    m_nMoveSpeed = 0;
    // The pause borrows the dash stamp; EnterDash writes it afresh when the pause ends.
    m_nDashStart = Now();
}

void CBoss_Corla::EnterDefeated()
{
    DefeatDie();
    m_nDefeatTime = 0;
}

void CBoss_Corla::EnterFly()
{
    m_nMoveSpeed = 100;
    m_nFlyPhase = 0;
    m_nFlyStart = Now();
    FaceTarget();
}

void CBoss_Corla::EnterGone()
{
    m_eEnemyState = ENEMY_STATE_DISAPPEAR;
    SetVisiable(false);
    SetActive(false);
    for (CSfxShockWave* ring : m_pRings)
        if (ring)
            ring->m_bActive = false;
    FadeTrail(m_pRedTrail);
    FadeTrail(m_pBlueTrail);
    HideEffects();
    RemoveSceneNode();
    // Run last, when she is already hidden, inactive and without effects, so the level script
    // meets a finished fight.
    m_Skeleton.RunEventKey(EVENT_KEY_GONE);
}

void CBoss_Corla::UpdateState()
{
    // Stands in for the step handlers of the state table. A state without a case here would never
    // end by itself.
    switch (m_Skeleton.GetState())
    {
    case STATE_IDLE:
        if (Passed(m_nIdleStart, 3000))
        {
            // The target is first set here, before EnterDash aims at it.
            m_pTarget = Hero();
            EnterState(STATE_DASH);
        }
        break;
    case STATE_DORMANT:
        SetVisiable(false);
        break;
    case STATE_JUMP:
        ProcessState_Jump();
        break;
    case STATE_CHARGE:
        if (Passed(m_nPhaseStart, 5000))
        {
            EnterState(STATE_WAVES);
            HideEffects();
        }
        break;
    case STATE_WAVES:
        ProcessState_JumpHit();
        break;
    case STATE_WINDOW:
        // Two ways to close: time, or damage gathered over the whole window. A window counts as
        // one round however many blows landed, and one without a blow does not advance the fight.
        if (Passed(m_nWindowStart, static_cast<unsigned>(m_nWindowLength)) || m_nWindowDamage >= WINDOW_DAMAGE)
        {
            if (m_bHitInWindow)
            {
                ++m_nRound;
                m_bHitInWindow = 0;
            }
            EnterState(STATE_GET_UP);
            m_nWindowDamage = 0;
        }
        break;
    case STATE_GET_UP:
        if (IsAnimationEnd())
        {
            // From the second counted round on, the volley, charge and rings replace the plain
            // attacks. Before that she takes the attack she did not use last: jumps follow a dash
            // series and dashes follow a jump series.
            if (m_nRound >= 2)
                EnterState(STATE_EMIT);
            else if (m_nLastAttackState == STATE_JUMP)
                EnterState(STATE_DASH);
            else if (m_nLastAttackState == STATE_DASH)
                EnterState(STATE_JUMP);
        }
        break;
    case STATE_HURT:
    {
        m_fHurtTime += m_fFrameTime;
        // The blow's clip is over, so she goes back to the open window without restarting its
        // clock.
        if (IsAnimationEnd())
            EnterState(STATE_WINDOW, 1);
        CActor_Hero* hero = dynamic_cast<CActor_Hero*>(Hero());
        const bool heroStriking = hero && (hero->m_nState == HERO_STATE_HIT || hero->m_nState == HERO_STATE_SPIN) &&
                                  !hero->IsAnimationEnd();
        // Enough damage ends the window early, but not in the middle of the hero's strike: while
        // his hit or spin clip still runs she stays open. If her own clip ended in this same
        // update, the get-up replaces the window entered just above.
        if (m_nWindowDamage >= HURT_CLOSE_DAMAGE && !heroStriking)
        {
            m_nWindowDamage = 0;
            EnterState(STATE_GET_UP);
        }
        break;
    }
    case STATE_EMIT:
        ProcessState_Emit();
        break;
    case STATE_DASH:
        ProcessState_Dash();
        break;
    case STATE_FLY:
        ProcessState_Fly();
        break;
    case STATE_PAUSE:
        if (Passed(m_nDashStart, 2000))
            EnterState(STATE_DASH);
        break;
    case STATE_DEFEATED:
        // She disappears only when both are true: the clip has ended and more than 1300 ms of
        // frame time have gone by. A short clip therefore still leaves the body lying for a while.
        m_nDefeatTime += static_cast<int>(m_fFrameTime);
        if (IsAnimationEnd() && m_nDefeatTime > 1300)
            EnterState(STATE_GONE);
        break;
    case STATE_GONE:
        SetVisiable(false);
        SetActive(false);
        RemoveBodyGeom();
        RemoveSceneNode();
        break;
    default:
        break;
    }
}

void CBoss_Corla::CheckWindow()
{
    const int state = m_Skeleton.GetState();
    // The count rises on entry, so the entry over the limit is never played out. Counting from 0,
    // the fourth jump entry opens the window after three full jumps, and the sixth dash entry
    // after five full dashes.
    if ((state == STATE_JUMP && m_nAttackCount > 3) || (state == STATE_DASH && m_nAttackCount > 5))
    {
        m_nAttackCount = 0;
        FadeTrail(m_pRedTrail);
        // Undoes what EnterJump switched off; without it she would come out of the jumps with no
        // body geom.
        if (state == STATE_JUMP && m_pPhysicsGeom)
            m_pPhysicsGeom->m_bEnable = true;
        if (state == STATE_DASH)
            FadeTrail(m_pBlueTrail);
        EnterState(STATE_WINDOW);
        return;
    }
    AddDummyPoint(m_pRedTrail, "Dummy01", 0.0f, vector3df(0.0f, 1.0f, 0.0f));
}

void CBoss_Corla::AddDummyPoint(CSfxTrailSceneNode* trail, const char* node, float lower, const vector3df& normal)
{
    if (trail)
        trail->AddTrackPointWithNormal(NodePoint(node, m_vPos) - vector3df(0.0f, lower, 0.0f), normal);
}

void CBoss_Corla::ProcessState_Jump()
{
    m_pTarget = Hero();
    FaceTarget();
    if (m_nSubPhase == 1)
    {
        // The take-off clip has to end first; then the leap clip starts, and its timeline decides
        // when she moves and when she lands.
        if (IsAnimationEnd())
        {
            if (CVazManager* vaz = CVazManager::GetVaz())
                vaz->PlaySound(SOUND_JUMP, false, 0.0f);
            m_nSubPhase = 2;
            SetCurrentAnimation(CLIP_LEAP, true);
        }
    }
    else if (m_nSubPhase == 2)
    {
        const int now = m_pTimeline ? m_pTimeline->CurrentTime : 0;
        if (now > TAKE_OFF_MOMENT && m_nMoveSpeed == 0)
        {
            // The speed is an eighth of the distance to the hero: at 800 she starts with 100.
            const int d = m_pTarget ? static_cast<int>((m_pTarget->m_vPos - m_vPos).getLength()) : 0;
            m_nTakeOffDistance = d < 0 ? 0 : d;
            m_nMoveSpeed = m_nTakeOffDistance / 8;
        }
        if (m_nMoveSpeed != 0 && m_pTarget)
        {
            const float d = (m_pTarget->m_vPos - m_vPos).getLength();
            // If the hero runs further off than he was at take-off, the excess is added in each
            // update: at 850 against 800 the speed grows by 50 every time.
            if (d > static_cast<float>(m_nTakeOffDistance))
                m_nMoveSpeed += static_cast<int>(d - static_cast<float>(m_nTakeOffDistance));
        }
        // Must stay below the take-off block. After landing the speed is 0 again, so that block
        // sets a new speed in every update, and only this reset keeps her on the spot before
        // MoveEnemy runs.
        if (now > LANDING_MOMENT)
        {
            UpdateAttack();
            m_nMoveSpeed = 0;
        }
        if (IsAnimationEnd())
        {
            SetClipScale(1.0f);
            // The next jump starts in the same update. The nested call also runs CheckWindow, so a
            // finished series opens the window at once; the return keeps this outer call from
            // checking a second time.
            EnterState(STATE_JUMP);
            ProcessState_Jump();
            return;
        }
    }
    CheckWindow();
}

void CBoss_Corla::ProcessState_Dash()
{
    m_pTarget = Hero();
    if (m_nDashPhase == 1)
    {
        // One second of wind-up on the spot, then she rushes. The line to the hero is taken again
        // here because he has moved since EnterDash.
        if (Passed(m_nDashStart, 1000))
        {
            SetClipScale(1.0f);
            m_nMoveSpeed = 200;
            StartTrail(m_pBlueTrail, STrailStartParam{300, 0, 64, 40.0f});
            m_nDashPhase = 2;
            SetParam(m_vPos, m_pTarget ? m_pTarget->m_vPos : m_vPos, 200.0f);
            SetCurrentAnimation(CLIP_DASH, false);
            if (CVazManager* vaz = CVazManager::GetVaz())
                vaz->PlaySound(SOUND_DASH, false, 0.0f);
        }
    }
    else if (m_nDashPhase == 2)
    {
        // She follows the hero until 200 units before the end of the line, then keeps her heading
        // so he can step aside. With a line of 1000 she steers for the first 800; with one under
        // 200 she does not steer at all.
        if ((m_vPos - m_vLineStart).getLength() < m_fLineLength - 200.0f)
            FaceTarget();
        if (m_pBlueTrail)
            m_pBlueTrail->AddTrackPointWithNormal(m_vPos + vector3df(0.0f, 200.0f, 0.0f), vector3df(0.0f, 1.0f, 0.0f));
        if (IsAnimationEnd())
            EnterState(STATE_PAUSE);
    }
    // Contact is tested in both phases, so touching her during the wind-up hurts too.
    UpdateAttack();
    CheckWindow();
}

void CBoss_Corla::ProcessState_JumpHit()
{
    m_pTarget = Hero();
    FaceTarget();
    const int now = m_pTimeline ? m_pTimeline->CurrentTime : 0;
    if (now <= RING_MOMENT)
        return;
    int release = -1;
    if (m_nWaveCount == 0)
    {
        // All three releases are timed from this stamp: the second more than 1000 ms and the third
        // more than 2000 ms after the first, not after each other.
        m_nWaveTimer = Now();
        release = 0;
    }
    else if (m_nWaveCount == 1 && Passed(m_nWaveTimer, 1000))
    {
        release = 1;
    }
    else if (m_nWaveCount == 2 && Passed(m_nWaveTimer, 2000))
    {
        release = 2;
    }
    if (release >= 0)
    {
        CSfxShockWave::SInitParam p;
        p.Center = m_vPos + vector3df(0.0f, 250.0f, 0.0f);
        p.Axis = vector3df(0.0f, -1.0f, 0.0f);
        p.Duration = 3500;
        p.Segments = 36;
        p.InnerStartRadius = 0;
        p.OuterStartRadius = 1000;
        p.InnerGrowth = RING_RELEASES[release].Inner;
        p.OuterGrowth = RING_RELEASES[release].Outer;
        p.MiddleRiseFactor = 0.2f;
        p.MiddleRadiusFactor = 0.65f;
        if (CSfxShockWave* ring = m_pRings[release])
        {
            ring->Reset(p);
            ring->m_bActive = true;
        }
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySound(SOUND_WAVE, false, 0.0f);
        ++m_nWaveCount;
    }
    // The window opens in the update of the third release. That ring is still growing then, so the
    // hero has to get past it to use the window.
    if (m_nWaveCount >= 3)
        EnterState(STATE_WINDOW);
}

void CBoss_Corla::ProcessState_Emit()
{
    if (m_nEmitPhase == 1)
    {
        m_pTarget = Hero();
        FacePoint(HomePosition());
        if (m_nSubPhase == 1)
        {
            if (IsAnimationEnd())
            {
                const int d = static_cast<int>((HomePosition() - m_vPos).getLength());
                // A sixteenth of the way per move step: 1600 from home gives a speed of 100.
                m_nMoveSpeed = (d < 0 ? 0 : d) / 16;
                if (CVazManager* vaz = CVazManager::GetVaz())
                    vaz->PlaySound(SOUND_JUMP, false, 0.0f);
                m_nSubPhase = 2;
                SetCurrentAnimation(CLIP_LEAP, true);
            }
        }
        else if (m_nSubPhase == 2)
        {
            if (m_pTimeline && m_pTimeline->CurrentTime > LANDING_MOMENT)
            {
                UpdateAttack();
                m_nMoveSpeed = 0;
            }
            if (IsAnimationEnd())
            {
                // The whole-number speed seldom ends exactly on the spot, so she is put there
                // before the volley starts.
                m_vPos = HomePosition();
                FadeTrail(m_pRedTrail);
                m_nEmitPhase = 2;
                SetClipScale(1.0f);
                SetCurrentAnimation(CLIP_EMIT, true);
            }
        }
    }
    else if (m_nEmitPhase == 2)
    {
        m_pTarget = Hero();
        FaceTarget();
        if (Passed(m_nEmitTimer, CLONE_EVERY_MS))
        {
            // Counted whether or not Emit could make a clone, so a full actor table cannot keep
            // her in the volley for ever. The count has to start at 0, which CheckWindow and the
            // end of the last volley see to.
            ++m_nAttackCount;
            m_nEmitTimer = Now();
            Emit();
        }
        if (m_nAttackCount > VOLLEY_CLONES - 1)
        {
            m_nAttackCount = 0;
            m_nEmitPhase = 0;
            StartTrail(m_pRedTrail, STrailStartParam::GetStrongHitTrailParam());
        }
    }
    else
    {
        // Reached one update after the volley ends, when the phase was set to 0; the charge
        // follows.
        FadeTrail(m_pRedTrail);
        m_nEmitTimer = Now();
        EnterState(STATE_CHARGE);
    }
    AddDummyPoint(m_pRedTrail, "Dummy01", 0.0f, vector3df(0.0f, 1.0f, 0.0f));
}

void CBoss_Corla::ProcessState_Fly()
{
    const float t = static_cast<float>(Now() - m_nFlyStart);
    m_fFlyHeight = FlightHeight(t);
    if (m_fFlyHeight > 0.0f)
    {
        // While the curve is above the ground she keeps moving back. Once it has come down, the
        // phases below play the landing, then the getting up, and then return to the open window.
        m_nMoveSpeed = 100;
        return;
    }
    m_fFlyHeight = 0.0f;
    switch (m_nFlyPhase)
    {
    case 0:
        m_nMoveSpeed = 0;
        SetCurrentAnimation(CLIP_FLIGHT_LAND, false);
        m_nFlyPhase = 1;
        break;
    case 1:
        if (IsAnimationEnd())
        {
            SetCurrentAnimation(CLIP_GET_UP_FLIGHT, false);
            m_nFlyPhase = 2;
        }
        break;
    default:
        if (IsAnimationEnd())
            EnterState(STATE_WINDOW, 1);
        break;
    }
}

float CBoss_Corla::FlightHeight(float t)
{
    // A parabola over time in ms: 0 at the start, (-25600 + 51200) / 50 = 512 at its top at 400
    // ms, and 0 again at 800 ms, so a flight lasts 0.8 s.
    return (-0.16f * t * t + 128.0f * t) / 50.0f;
}

vector3df CBoss_Corla::CloneAim(const vector3df& boss, const vector3df& hero, int a)
{
    const double r = static_cast<double>(a) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(r));
    const float s = static_cast<float>(std::sin(r));
    const float dx = hero.X - boss.X;
    const float dz = hero.Z - boss.Z;
    // The offset to the hero is turned by a degrees in the ground plane and keeps its length. With
    // the boss at the origin, the hero at X 1000 and a = 20, the aim is about X 940, Z 342. The
    // height is not turned.
    return vector3df(boss.X + c * dx - s * dz, hero.Y + 200.0f, boss.Z + s * dx + c * dz);
}

void CBoss_Corla::Emit()
{
    m_pTarget = Hero();
    if (!m_pTarget)
        return;
    // The spread in degrees to either side, so that clones of one volley do not all take the same
    // line.
    const int a = CRandom::Random(-20, 20);
    const vector3df aim = CloneAim(m_vPos, m_pTarget->m_vPos, a);
    CBoss_CorlaFlash* clone = CBoss_CorlaFlash::CreateTempActor(m_pGame, m_pAIManager);
    if (!clone)
    {
        LogCorla("no clone could be made (the actor table is full): skipped");
        return;
    }
    const int mode = m_pAIManager ? m_pAIManager->GetAIFPSMode() : 0;
    clone->InitForTemp(m_vPos + vector3df(0.0f, 200.0f, 0.0f), aim, CloneSpeed(mode));
}

// --- hits ------------------------------------------------------------------------------------------------------------

aabbox3df* CBoss_Corla::GetAttackBox()
{
    const int state = m_Skeleton.GetState();
    if (state == STATE_JUMP || state == STATE_DASH)
    {
        // The box reaches 300 below and above her position, so she hits on the way up and down as
        // well as on the ground.
        m_AttackBox.MinEdge = m_vPos - vector3df(120.0f, 300.0f, 120.0f);
        m_AttackBox.MaxEdge = m_vPos + vector3df(120.0f, 300.0f, 120.0f);
    }
    // Points to a member that the next box call may overwrite; use the answer before asking for
    // the other box.
    return &m_AttackBox;
}

aabbox3df* CBoss_Corla::GetBeAttackBox()
{
    // Both boxes share one storage, as the attack box's last answer shows.
    m_AttackBox.MinEdge = vector3df(m_vPos.X - 120.0f, m_vPos.Y, m_vPos.Z - 120.0f);
    m_AttackBox.MaxEdge = vector3df(m_vPos.X + 120.0f, m_vPos.Y + 400.0f, m_vPos.Z + 120.0f);
    return &m_AttackBox;
}

void CBoss_Corla::HitHero(CActorBase* hero)
{
    HitTarget(hero, ATTACK_TYPE_NORMAL, CONTACT_DAMAGE);
}

void CBoss_Corla::UpdateAttack()
{
    CActorBase* hero = Hero();
    if (!hero)
        return;
    aabbox3df* heroBox = hero->GetBeAttackBox();
    aabbox3df* own = GetAttackBox();
    // A hero without hit points left is not struck again.
    if (heroBox && own && BoxesOverlap(*heroBox, *own) && hero->m_nHP > 0)
        HitHero(hero);
}

void CBoss_Corla::UpdateAttack2()
{
    if (!(m_pRings[0] && m_pRings[0]->m_bActive) && !(m_pRings[1] && m_pRings[1]->m_bActive) &&
        !(m_pRings[2] && m_pRings[2]->m_bActive))
        return;
    CActorBase* hero = Hero();
    const CActor_Hero* real = dynamic_cast<const CActor_Hero*>(hero);
    if (!hero)
        return;
    // For a target that is not a CActor_Hero both heights are the same, so the jump test below
    // always finds it on the ground.
    const float groundY = real ? real->m_vGroundPoint.Y : hero->m_vPos.Y;
    // In a jump the hero's position stays on the ground below him; his feet are where he really is.
    const float feetY = real ? real->m_vFootPos.Y : hero->m_vPos.Y;
    for (CSfxShockWave* ring : m_pRings)
    {
        if (!ring)
            continue;
        const int inner = ring->GetInnerRadius();
        // The inner 300 of a ring do no harm once its inner radius reaches 300. With radii 1000
        // and 2250 the hero is hit between 1300 and 2250. The test on his feet lets him jump over:
        // 10 or more above the ground and the ring passes.
        const int edge = inner >= 300 ? inner + 300 : inner;
        // The distance her camera-clip step last measured.
        const float d = m_fHeroDistance;
        if (d >= static_cast<float>(edge) && d <= static_cast<float>(ring->GetOuterRadius()) &&
            std::fabs(feetY - groundY) < 10.0f)
            HitHero(hero);
    }
}

int CBoss_Corla::BeAttacked(ATTACK_PARAM* hit)
{
    // One bonus for the whole fight, given on the first blow after the second counted round. The
    // flag is cleared only by Init and ResetCorla.
    if (m_nRound > 1 && m_nHeartGiven == 0)
    {
        vector3df direction;
        if (m_pLevelObject)
        {
            const auto& r = m_pLevelObject->m_Record;
            vector3df d(static_cast<float>(r.LookAt[0] - r.Pos[0]), static_cast<float>(r.LookAt[1] - r.Pos[1]),
                        static_cast<float>(r.LookAt[2] - r.Pos[2]));
            d.normalize();
            // The level object's look direction turned a quarter in the ground plane, so the bonus
            // goes off to her side: looking along X gives minus Z. Without a level object the
            // direction stays zero.
            direction.set(d.Z, 0.0f, -d.X);
        }
        CActor_Bonus::CreateAwardBouns(m_pGame, 1, 1, m_vPos, direction, 40, m_pAIManager);
        m_nHeartGiven = 1;
    }
    const int state = m_Skeleton.GetState();
    const int damage = hit ? hit->Damage : 0;
    // A blow counts in the open window, or again once 200 ms of the last hurt have passed, which
    // keeps one swing from counting in every update. After HURT_CLOSE_DAMAGE is reached more blows
    // add nothing until the sum is cleared.
    if (state == STATE_WINDOW || (state == STATE_HURT && m_fHurtTime >= 200.0f))
    {
        if (m_nWindowDamage < HURT_CLOSE_DAMAGE)
        {
            m_nWindowDamage += damage;
            m_bHitInWindow = 1;
            const CActor_Hero* hero = dynamic_cast<const CActor_Hero*>(Hero());
            // The blow at combo count 2 throws her into the air; any other staggers her on the
            // spot. Both lead back to the same window.
            EnterState(hero && hero->m_nCombo == 2 ? STATE_FLY : STATE_HURT);
            AddAttackEffect();
        }
    }
    else if (state == STATE_JUMP || state == STATE_WAVES || state == STATE_GET_UP || state == STATE_EMIT ||
             state == STATE_DASH)
    {
        // In these states her guard holds: the blow does no damage to the window sum and the hero
        // is thrown into his recoil state.
        if (CActor_Hero* hero = dynamic_cast<CActor_Hero*>(Hero()))
            hero->SetState(HERO_STATE_RECOIL, 0, 0);
    }
    // Blows on the falling body book no second defeat.
    const bool defeated = state == STATE_DEFEATED || state == STATE_GONE;
    // Defeat hangs on the round count, not on hit points: with four rounds counted the next blow
    // ends the fight in whatever state she is. A single blow above 5000 does so at any time.
    if (!defeated && (m_nRound > 3 || damage > 5000))
    {
        EnterState(STATE_DEFEATED);
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySound(MUSIC_DEFEAT, false, 0.0f);
    }
    return 1;
}
