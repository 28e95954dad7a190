// The final boss: its states as data, set-up and switching off, the per-frame update with the wing sound and music,
// the script methods and events, the hit model and the checkpoint restore. The attacks are in
// CActor_Boss_TarvikPoboAttacks.cpp, the flight in CActor_Boss_TarvikPoboFlight.cpp.
#include "game/bosses/CActor_Boss_TarvikPobo.h"

#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/audio/CVazManager.h"
#include "game/bosses/projectiles/CActor_EleCircle.h"
#include "game/bosses/projectiles/CActor_FlashEle.h"
#include "game/bosses/tables/TarvikPoboTables.h"
#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/sfx/CSFX_ButterflyParticle.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <cmath>

using irr::core::vector3df;
using namespace tarvik_tables;

namespace
{
void LogBoss(const char* line)
{
    irr::os::Printer::log(line, irr::ELL_WARNING);
}

#define TARVIK_STEP(Function) ACTOR_STATE_HANDLER(CActor_Boss_TarvikPobo, Function)

SBossStateRow Row(int state, int clip, bool loop, int sound, SActorStateRow::Handler enter,
                  SActorStateRow::Handler step)
{
    SBossStateRow r;
    r.nState = state;
    r.nClip = clip;
    r.bLoop = loop;
    r.nSound = sound;
    r.pEnter = enter;
    r.pStep = step;
    return r;
}

// The state timer is the boss's own (it pauses or runs on through a hurt by the state), so no row resets the
// skeleton's timers; the entries decide what a return from the hurt keeps.
const SBossStateRow* StateRows()
{
    using B = CActor_Boss_TarvikPobo;
    // The table is built at the first call and lives as long as the program, so the skeleton may
    // keep the pointer. StepHurt and PorcessState_Die wait for the end of CLIP_HURT and CLIP_DIE
    // by name; a different clip in those two rows would leave the boss waiting for good unless the
    // steps change too.
    static const SBossStateRow rows[B::STATE_COUNT] = {
        Row(B::STATE_CREATE, -1, false, -1, nullptr, TARVIK_STEP(StepCreate)),
        Row(B::STATE_ATTACK, CLIP_FLY, true, -1, TARVIK_STEP(EnterAttack), TARVIK_STEP(PorcessState_Attack)),
        Row(B::STATE_MAGIC_BALL, CLIP_MAGIC_BALL, true, SOUND_LAUGH, TARVIK_STEP(EnterMagicBall),
            TARVIK_STEP(StepMagicBall)),
        Row(B::STATE_WATCHING, CLIP_FLY, true, -1, TARVIK_STEP(EnterWatching), TARVIK_STEP(PorcessState_Watching)),
        Row(B::STATE_ZOOM, -1, false, -1, TARVIK_STEP(EnterZoom), TARVIK_STEP(StepZoom)),
        Row(B::STATE_BIG_LIGHT, CLIP_BIG_LIGHT, true, SOUND_BIG_LIGHT, TARVIK_STEP(EnterBigLight),
            TARVIK_STEP(PorcessState_BigLight)),
        Row(B::STATE_UNUSED, -1, false, -1, nullptr, nullptr),
        Row(B::STATE_LOCKED, CLIP_LOCKED, true, SOUND_LOCKED, TARVIK_STEP(EnterLocked),
            TARVIK_STEP(PorcessState_Locked)),
        Row(B::STATE_HURT, CLIP_HURT, false, SOUND_HURT, nullptr, TARVIK_STEP(StepHurt)),
        Row(B::STATE_DYING, CLIP_DIE, false, SOUND_DEATH, TARVIK_STEP(EnterDying), TARVIK_STEP(PorcessState_Die)),
        Row(B::STATE_OFF, -1, false, -1, TARVIK_STEP(EnterOff), nullptr),
    };
    return rows;
}

// The index is OnMessageCallback's argument: 0 and 3 are sent from the locked state (first phase
// and later ones), 1 after the death fall, 2 when big light opens a phase.
constexpr int EVENT_KEYS[4] = {8, 9, 10, 11};
} // namespace

// --- life cycle ----------------------------------------------------------------------------------------------------

CActor_Boss_TarvikPobo::CActor_Boss_TarvikPobo()
    : m_Skeleton(this),
      m_BeAttackBox(vector3df(-1.0f, -1.0f, -1.0f), vector3df(1.0f, 1.0f, 1.0f)),
      m_pButterfly(new CSFX_ButterflyParticle()),
      m_pCircle(static_cast<CActor_AIRotateMove*>(IActor_AI::CreateActorAI(EAAI_ROTATE_MOVE, nullptr)))
{
    m_Skeleton.SetStates(StateRows(), STATE_COUNT, STATE_HURT);
    m_Summons.Put(SUMMON_SLOTS - 1, nullptr);
}

CActor_Boss_TarvikPobo::~CActor_Boss_TarvikPobo()
{
    delete m_pCircle;
    if (m_pButterfly)
    {
        m_pButterfly->Unload();
        delete m_pButterfly;
    }
    // The shadow node has two holders, the scene tree and the boss. Removing it ends the first
    // hold and the drop ends the second; EnterOff may already have taken it out of the tree, hence
    // the test for a parent.
    if (m_pShadowNode)
    {
        if (m_pShadowNode->getParent())
            m_pShadowNode->remove();
        m_pShadowNode->drop();
    }
    m_Weapons.Clear();
    m_Summons.Clear();
    m_Skeleton.RemoveParts();
    RemoveBodyGeom();
}

void CActor_Boss_TarvikPobo::Initialize()
{
    CActorBase::Initialize();
    // The node is loaded once and kept if set-up runs again. When loading fails, set-up goes on
    // without it: the bones stay null and BonePosition falls back to the boss's own place.
    if (m_pSceneManager && !m_pSceneNode)
    {
        m_pSceneNode = m_pSceneManager->loadColladaScene(SCENE_FILE);
        if (!m_pSceneNode)
            LogBoss("final boss: \"Actors/enemy_goose_anim.bdae\" did not load; the boss is not drawn");
    }
    AddNodeToScene();
    AddBodyGeom(BODY_SIZE[0], BODY_SIZE[1], BODY_SIZE[2], 3, 0x43);
    m_bNoCameraClip = 1;
    SetVisiable(true);

    LoadWayPoint();
    // The height is noted before any state moves the boss, since big light and the death fall both
    // lower m_vPos.Y.
    m_fFlightHeight = m_vPos.Y;

    m_bOneShot = 0;
    m_bQTE = 0;
    m_nCurWayPoint = 0;
    m_nPrevWayPoint = 0;
    for (int i = 0; i < SUMMON_SLOTS; ++i)
        m_Summons.Put(i, nullptr);
    if (m_pButterfly)
    {
        m_pButterfly->m_pGame = m_pGame;
        m_pButterfly->m_nType = 1;
        m_pButterfly->Load();
    }

    // Entering the create state makes no weapons yet; they come with its step, in the first update
    // outside a cinematic.
    EnterState(STATE_CREATE);
    SetChaseState(CHASE_HOVER);

    m_nPhase = 0;
    m_nAttackCount = 0;
    m_nSummonCount = 0;
    m_fEggIntervalA = EGG_INTERVAL_A;
    m_fEggIntervalB = EGG_INTERVAL_B;

    if (m_pButterfly)
        m_pButterfly->Play(m_vPos, vector3df(0.0f, 0.0f, 0.0f), false);

    if (m_pSceneNode)
    {
        m_pLeftHand = m_pSceneNode->getSceneNodeFromName(BONE_LEFT_HAND);
        m_pRightHand = m_pSceneNode->getSceneNodeFromName(BONE_RIGHT_HAND);
        m_pPelvis = m_pSceneNode->getSceneNodeFromName(BONE_PELVIS);
        m_pSpine = m_pSceneNode->getSceneNodeFromName(BONE_SPINE);
    }
    // The order of these rows is the part index, and the bones arrays here, in
    // UpdateRotateAndPosition and in CheckBeAttached must follow it. The pelvis is part 2: a hit
    // on it is reported as 4, and bones[4 - 2] finds the pelvis again for the hit effect.
    static const SBossPart parts[PART_COUNT] = {
        {BONE_LEFT_HAND, {PART_SIZE[0], PART_SIZE[1], PART_SIZE[2]}},
        {BONE_RIGHT_HAND, {PART_SIZE[0], PART_SIZE[1], PART_SIZE[2]}},
        {BONE_PELVIS, {PART_SIZE[0], PART_SIZE[1], PART_SIZE[2]}},
        {BONE_SPINE, {PART_SIZE[0], PART_SIZE[1], PART_SIZE[2]}},
    };
    // Parts of an earlier set-up go first, or a second run would add the four bodies on top of the
    // old ones.
    m_Skeleton.RemoveParts();
    m_Skeleton.AddParts(m_pBackGround ? m_pBackGround->m_pPhysics : nullptr, parts, PART_COUNT);
    irr::scene::ISceneNode* const bones[PART_COUNT] = {m_pLeftHand, m_pRightHand, m_pPelvis, m_pSpine};
    for (int i = 0; i < PART_COUNT; ++i)
        m_Skeleton.PlacePart(i, BonePosition(bones[i]));

    // The shadow hangs on the root node, not on the boss's, so it does not take over his turn or
    // height; UpdateRotateAndPosition places it by itself.
    if (m_pSceneManager && !m_pShadowNode)
    {
        m_pShadowNode = m_pSceneManager->loadColladaScene(SHADOW_FILE);
        if (m_pShadowNode)
        {
            m_pShadowNode->setScale(vector3df(SHADOW_SCALE, SHADOW_SCALE, SHADOW_SCALE));
            if (irr::scene::ISceneNode* root = m_pSceneManager->getRootSceneNode())
                root->addChild(m_pShadowNode);
        }
    }
    m_bMusic = 0;
    m_nHP = PROPERTY_GET(0);
    if (m_pDriver)
    {
        m_pTextureNormal = m_pDriver->getTexture(TEXTURE_NORMAL);
        m_pTextureBurnt = m_pDriver->getTexture(TEXTURE_BURNT);
    }
}

// --- states --------------------------------------------------------------------------------------------------------

void CActor_Boss_TarvikPobo::EnterState(BOSS_TARVIK_POBO_STATE state, int /*arg*/)
{
    // The skeleton goes first because it starts the state's clip, and the length measured below
    // has to be that of the new clip. Without a timeline the length is 0, which sends the wing
    // timer back to 0 in each update, so no wing beat is heard.
    m_Skeleton.EnterState(state);
    m_fWingTimer = 0.0f;
    m_fClipLength = m_pTimeline
                        ? static_cast<float>(m_pTimeline->getCurrentClipEnd() - m_pTimeline->getCurrentClipStart())
                        : 0.0f;
}

// Runs the state's step, then the matters common to the states: wing sound, fight music and death.
// The clip is read after the step, as the step may have changed it. The test of the hit points at
// the end catches the script's blows, which lower them without changing the state; CheckBeAttached
// enters dying by itself.
void CActor_Boss_TarvikPobo::UpdateState()
{
    m_Skeleton.StepState();

    const int clip = m_nCurAnim;
    if (clip == CLIP_FLY || clip == CLIP_FLY_ALT || clip == CLIP_EGG || clip == CLIP_FEATHER)
    {
        // The sound belongs to the moment the timer crosses the mark, so the time before and after
        // the frame are both needed. A frame from 10 ms before the mark to 20 ms after it plays
        // the sound; the next one starts past the mark and stays silent.
        const float before = m_fWingTimer;
        m_fWingTimer += m_fFrameTime;
        if (m_fWingTimer > m_fClipLength)
            m_fWingTimer = 0.0f;
        else if (before < WING_SOUND_AT && m_fWingTimer > WING_SOUND_AT)
            if (CVazManager* vaz = CVazManager::GetVaz())
                vaz->PlaySoundChannel(SOUND_WING);
    }
    if (!m_bMusic)
    {
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlayMusic(MUSIC_FIGHT, true, 0.0f);
        // The flag is set even when there is no sound manager, so the start is not tried again in
        // each update.
        m_bMusic = 1;
    }
    // Switched off by the death's own key script in this update, it stays off.
    if (m_nHP <= 0 && GetState() != STATE_DYING && GetState() != STATE_OFF)
        EnterState(STATE_DYING);
}

// The pool is emptied first and filled in a fixed order: ring, bolts, casters. The POOL_ indices
// given to Weapon rely on that order, so a new kind of weapon has to be added with them in mind.
void CActor_Boss_TarvikPobo::StepCreate()
{
    m_Weapons.Clear();
    m_Weapons.Make(this, SPAWN_RING, 1);
    m_Weapons.Make(this, SPAWN_BOLT, BOLT_COUNT);
    m_Weapons.Make(this, SPAWN_CASTER, CASTER_COUNT);
    EnterState(STATE_ATTACK);
}

// A blow must not restart the attack: coming back from the hurt, the timer goes on from its old
// value. StepHurt adds no time for this state, so an attack struck at 3000 ms resumes at 3000 ms.
// Magic ball and watching keep the same rule.
void CActor_Boss_TarvikPobo::EnterAttack()
{
    if (GetPreviousState() != STATE_HURT)
        m_fStateTimer = 0.0f;
}

void CActor_Boss_TarvikPobo::EnterMagicBall()
{
    if (GetPreviousState() != STATE_HURT)
        m_fStateTimer = 0.0f;
}

void CActor_Boss_TarvikPobo::EnterWatching()
{
    if (GetPreviousState() != STATE_HURT)
        m_fStateTimer = 0.0f;
}

void CActor_Boss_TarvikPobo::EnterZoom()
{
    if (CGameCamera* camera = Camera())
        camera->EnableZoom(1, 0);
}

void CActor_Boss_TarvikPobo::StepZoom()
{
    m_fStateTimer += m_fFrameTime;
    if (m_fStateTimer > ZOOM_PAUSE)
    {
        if (CGameCamera* camera = Camera())
            camera->EnableZoom(0, 0);
        // The state returned to sees zoom, not hurt, as the one before it, so an attack or a watch
        // begins again with its timer at zero.
        EnterState(static_cast<BOSS_TARVIK_POBO_STATE>(GetPreviousState()));
    }
}

// Back from the hurt, both the timer and the step are kept, so the descent goes on where it was
// broken off. Otherwise the ring's effect starts at the last way point, except at a phase start:
// there the step sends event 2 first, and METHOD_ACTIVATE(2) is what starts the effect.
void CActor_Boss_TarvikPobo::EnterBigLight()
{
    if (GetPreviousState() == STATE_HURT)
        return;
    m_fStateTimer = 0.0f;
    m_nBigLightStep = 0;
    if (!m_bPhaseStart)
        if (CActor_EleCircle* ring = dynamic_cast<CActor_EleCircle*>(Weapon(POOL_RING)))
            ring->StartEffect(WayPointFromEnd(1));
}

// The early return also protects the chase state: a boss struck during his flight back would
// otherwise be held again.
void CActor_Boss_TarvikPobo::EnterLocked()
{
    if (GetPreviousState() == STATE_HURT)
        return;
    m_fStateTimer = 0.0f;
    SetChaseState(CHASE_HELD);
}

void CActor_Boss_TarvikPobo::EnterDying()
{
    m_Skeleton.BookDefeat();
}

void CActor_Boss_TarvikPobo::EnterOff()
{
    // The weapons are reached through the pool, so they are switched off before it is cleared. The
    // casts give null for an empty slot, which is skipped.
    if (CActor_EleCircle* ring = dynamic_cast<CActor_EleCircle*>(Weapon(POOL_RING)))
        ring->DeActive_Actor();
    for (int i = 0; i < BOLT_COUNT; ++i)
        if (CActor_FlashEle* bolt = dynamic_cast<CActor_FlashEle*>(Weapon(POOL_BOLT + i)))
            bolt->DeActive_Actor();
    HideCasters();
    // The manager deletes the deactivated members a frame later: nothing may reach them through the pool.
    m_Weapons.Clear();
    // The node only leaves the scene here; the boss's own reference is dropped in the destructor.
    if (m_pShadowNode && m_pShadowNode->getParent())
        m_pShadowNode->remove();
    if (m_pButterfly)
        m_pButterfly->Stop();
    m_Skeleton.RemoveParts();
    RemoveBodyGeom();
    SetVisiable(false);
    SetActive(false);
    RemoveSceneNode();
}

// Works through m_nBigLightStep: 0 waits and casts the ring, 1 sinks, 2 rests, 3 stays on the
// ground. Steps 1 and 2 take turns until the boss is near enough to the ground, so he comes down
// in stages. The timer restarts at each change of step.
void CActor_Boss_TarvikPobo::PorcessState_BigLight()
{
    // Nothing runs until the flight has settled into hovering, not even the timer, so the wait of
    // step 0 begins at the hover.
    if (m_nChaseState != CHASE_HOVER)
        return;
    if (m_bPhaseStart)
    {
        // The flag is cleared before the event is sent, so the event goes out once and the next
        // update starts with step 0.
        m_bPhaseStart = 0;
        OnMessageCallback(2);
        return;
    }
    m_fStateTimer += m_fFrameTime;
    switch (m_nBigLightStep)
    {
    case 0:
        if (m_fStateTimer > BIG_LIGHT_WAIT)
        {
            CastRing();
            m_nBigLightStep = 1;
            m_fStateTimer = 0.0f;
        }
        break;
    case 1:
    {
        m_vPos.Y -= DESCEND_SPEED * GetCurFrameUseTimeScaleFactor();
        float ground = 0.0f;
        // Height 0 stands in for missing ground, so the descent still has an end.
        if (!GroundBelow(m_vPos.X, m_vPos.Z, ground))
            ground = 0.0f;
        // Nearness to the ground is tested before the time, so a boss who arrives just as the
        // stage ends goes to step 3 and not into another rest.
        if (m_vPos.Y < ground + GROUND_CLEARANCE)
        {
            m_fStateTimer = 0.0f;
            m_nBigLightStep = 3;
        }
        else if (m_fStateTimer > DESCEND_STEP)
        {
            m_fStateTimer = 0.0f;
            m_nBigLightStep = 2;
        }
        break;
    }
    case 2:
        if (m_fStateTimer > DESCEND_PAUSE)
        {
            m_fStateTimer = 0.0f;
            m_nBigLightStep = 1;
        }
        break;
    default:
        if (m_fStateTimer > GROUNDED_TIME)
        {
            SetChaseState(CHASE_FLY_BACK);
            EnterState(STATE_ATTACK);
        }
        break;
    }
}

void CActor_Boss_TarvikPobo::PorcessState_Locked()
{
    // While the flag is up the timer stands still and the boss stays locked. The event waits until
    // the hero is back in his waiting state, and the flag is cleared before it is sent.
    if (m_bQTE)
    {
        if (HeroState() == HERO_WAIT_STATE)
        {
            m_bQTE = 0;
            OnMessageCallback(m_nPhase == 0 ? 0 : 3);
        }
        return;
    }
    m_fStateTimer += m_fFrameTime;
    // The one-shot flag lets the flight back be ordered once; ordering it in each update would
    // keep starting it anew. It is lowered again on leaving, ready for the next lock.
    if (!m_bOneShot && m_fStateTimer > LOCK_RELEASE)
    {
        SetChaseState(CHASE_FLY_BACK);
        m_bOneShot = 1;
    }
    // The entry put the boss into the held chase state, so hovering here means that the flight
    // back is over.
    if (m_nChaseState == CHASE_HOVER)
    {
        EnterState(STATE_WATCHING);
        m_bOneShot = 0;
    }
}

// Time spent hurt counts for big light and locked but not for the other states. With a hurt of 500
// ms, a lock struck at 2000 ms resumes at about 2500 ms, so blows cannot lengthen it.
void CActor_Boss_TarvikPobo::StepHurt()
{
    const int previous = GetPreviousState();
    if (previous == STATE_BIG_LIGHT || previous == STATE_LOCKED)
        m_fStateTimer += m_fFrameTime;
    if (ClipEnded(CLIP_HURT))
        EnterState(static_cast<BOSS_TARVIK_POBO_STATE>(previous));
}

// The boss sinks until he is below the ground and is then set onto it; each later update repeats
// this, so he counts as landed from then on. Where no ground is found, landed stays true and the
// event waits for the clip alone.
void CActor_Boss_TarvikPobo::PorcessState_Die()
{
    m_vPos.Y -= DIE_SPEED * GetCurFrameUseTimeScaleFactor();
    bool landed = true;
    float ground = 0.0f;
    if (GroundBelow(m_vPos.X, m_vPos.Z, ground))
    {
        landed = m_vPos.Y < ground;
        if (landed)
            m_vPos.Y = ground;
    }
    if (landed && ClipEnded(CLIP_DIE))
        OnMessageCallback(1);
}

// --- update --------------------------------------------------------------------------------------------------------

void CActor_Boss_TarvikPobo::Update()
{
    CActorBase::Update();
    // In a cinematic the states, the flight and the pools stand still, and the node is placed here
    // from m_vPos and m_nAngleY. The fight music is stopped when the cinematic belongs to the
    // death; clearing the flag keeps the stop from being repeated.
    if (m_bInCinematic)
    {
        if (m_bMusic && GetState() == STATE_DYING)
        {
            if (CVazManager* vaz = CVazManager::GetVaz())
                vaz->StopMusic(MUSIC_FIGHT, false, 0.0f);
            m_bMusic = 0;
        }
        CActorBase::UpdateCinematic();
        if (m_pSceneNode)
        {
            // A full turn is 65536 units and a quaternion takes half the angle, hence pi / 65536
            // and not twice that. The added 0x8000 turns the model by half a turn: for m_nAngleY =
            // 0, h is pi / 2 and the quaternion is (0, 1, 0, 0), which is 180 degrees about Y.
            const double h = static_cast<double>((m_nAngleY + 0x8000) & 0xFFFF) * 3.14159265358979 / 65536.0;
            m_pSceneNode->setRotation(
                irr::core::quaternion(0.0f, static_cast<float>(std::sin(h)), 0.0f, static_cast<float>(std::cos(h))));
            m_pSceneNode->setPosition(m_vPos);
        }
        return;
    }
    // Members the manager has let go of (or is about to delete) are forgotten before anything reaches them.
    m_Weapons.Sweep();
    m_Summons.Sweep();
    UpdateState();
    // The death step moves the boss down itself, so the flight must not move him in the same
    // update.
    if (GetState() != STATE_DYING)
        UpdateChaseState();
    UpdateRotateAndPosition();
}

void CActor_Boss_TarvikPobo::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    // During the death fall the butterflies and the shadow stay where they were last placed.
    // Before that the shadow lies at the hero's height, or at 0 without a hero, not at the ground
    // below the boss.
    if (GetState() != STATE_DYING)
    {
        if (m_pButterfly)
            m_pButterfly->SetPosition(m_vPos + vector3df(0.0f, BUTTERFLY_RISE, 0.0f));
        if (m_pShadowNode)
        {
            const CActor_Hero* hero = Hero();
            m_pShadowNode->setPosition(vector3df(m_vPos.X, hero ? hero->m_vPos.Y : 0.0f, m_vPos.Z));
        }
    }
    // The angle becomes degrees for the bodies: 16384 units give 90.
    const float yaw = static_cast<float>(m_nAngleY) * 360.0f / 65536.0f;
    PlaceBodyGeom(m_vPos + vector3df(0.0f, BODY_RISE, 0.0f), yaw);
    irr::scene::ISceneNode* const bones[PART_COUNT] = {m_pLeftHand, m_pRightHand, m_pPelvis, m_pSpine};
    // The loop goes by the skeleton's own count because Update still comes here after a step has
    // switched the boss off and removed the parts.
    for (int i = 0; i < m_Skeleton.PartCount(); ++i)
    {
        if (CM3DXPhysicsGeom* geom = m_Skeleton.PartGeom(i))
            geom->SetRotationY(yaw);
        m_Skeleton.PlacePart(i, BonePosition(bones[i]));
    }
}

// --- script, events, texture ---------------------------------------------------------------------------------------

void CActor_Boss_TarvikPobo::METHOD_ACTIVATE(int arg)
{
    CActor_Hero* hero = Hero();
    switch (arg)
    {
    case 0:
        // The restore relies on places saved by an earlier OnMessageCallback with an argument
        // other than 1.
        RestoreSavedPositions();
        PlayClip(CLIP_LOCKED, true);
        ChangeTexture(false);
        break;
    case 1:
        EnterState(STATE_OFF);
        break;
    case 2:
        if (CActor_EleCircle* ring = dynamic_cast<CActor_EleCircle*>(Weapon(POOL_RING)))
            ring->StartEffect(WayPointFromEnd(1));
        PlayClip(CLIP_BIG_LIGHT, true);
        RestoreSavedPositions();
        break;
    case 3:
        if (hero)
        {
            ATTACK_PARAM hit = MakeHit(0, HERO_HIT_DAMAGE);
            hero->BeAttacked(&hit);
        }
        break;
    case 4:
    case 5:
        PlayHitChip(BonePosition(m_pSpine));
        // The blow takes hit points without entering the hurt state; if they run out, the next
        // UpdateState starts the death.
        m_nHP -= arg == 4 ? BLOW_DAMAGE_STRONG : BLOW_DAMAGE_WEAK;
        break;
    case 6:
        DropBombBall();
        break;
    default:
        break;
    }
}

// Brings back the places but not the facing, which is turned by half a turn from its present
// value. The mask keeps it within one turn: 0xC000 becomes 0x4000. Two calls in a row would cancel
// the turn.
void CActor_Boss_TarvikPobo::RestoreSavedPositions()
{
    if (CActor_Hero* hero = Hero())
        hero->m_vPos = m_vSavedHeroPos;
    m_vPos = m_vSavedBossPos;
    m_nAngleY = (m_nAngleY + 0x8000) & 0xFFFF;
}

// Without a script for the key nothing happens at all: no places are saved and no bolts reset. The
// places are saved before the script is triggered, since it may move both figures. The death event
// leaves the earlier saved places as they are.
void CActor_Boss_TarvikPobo::OnMessageCallback(int arg)
{
    if (arg < 0 || arg > 3)
        return;
    const int script = GetEventScriptID(0, EVENT_KEYS[arg], nullptr);
    if (script == -1)
        return;
    if (arg != 1)
    {
        m_vSavedHeroPos = HeroPosition();
        m_vSavedBossPos = m_vPos;
    }
    ResetBolts();
    OnTriggerEvent(script);
}

void CActor_Boss_TarvikPobo::ResetBolts()
{
    for (int i = 0; i < BOLT_COUNT - 1; ++i)
        if (CActor_FlashEle* bolt = dynamic_cast<CActor_FlashEle*>(Weapon(POOL_BOLT + i)))
            bolt->EnterState(BOLT_RESET_STATE);
}

void CActor_Boss_TarvikPobo::ChangeTexture(bool burnt)
{
    if (m_pSceneNode)
        ModifyMaterialTexture(m_pSceneNode, SKIN_MATERIAL, burnt ? m_pTextureBurnt : m_pTextureNormal);
}

// The slot is emptied and not taken out, so the other summons keep their indices.
void CActor_Boss_TarvikPobo::ClearSummonSlot(CActorBase* witch)
{
    if (!witch)
        return;
    for (int i = 0; i < m_Summons.Size(); ++i)
        if (m_Summons.Get(i) == witch)
            m_Summons.Put(i, nullptr);
}

// --- hits ----------------------------------------------------------------------------------------------------------

irr::core::aabbox3df* CActor_Boss_TarvikPobo::GetBeAttackBox()
{
    // The body's box may have its edges swapped on an axis, which would spoil an overlap test; an
    // X pair of 40 and -40 becomes -40 and 40. The result lies in a member, so a later call
    // overwrites what the returned pointer shows.
    if (!m_pPhysicsGeom)
        return nullptr;
    const irr::core::aabbox3df& box = m_pPhysicsGeom->m_Box;
    m_BeAttackBox.MinEdge.set(std::min(box.MinEdge.X, box.MaxEdge.X), std::min(box.MinEdge.Y, box.MaxEdge.Y),
                              std::min(box.MinEdge.Z, box.MaxEdge.Z));
    m_BeAttackBox.MaxEdge.set(std::max(box.MinEdge.X, box.MaxEdge.X), std::max(box.MinEdge.Y, box.MaxEdge.Y),
                              std::max(box.MinEdge.Z, box.MaxEdge.Z));
    return &m_BeAttackBox;
}

// Returns 0 for a miss, 1 for the body and 2 plus the part index for a part. The parts are asked
// only when the body was missed, so one call takes damage once.
int CActor_Boss_TarvikPobo::CheckBeAttached(irr::core::aabbox3df* box, CActorBase* /*attacker*/, ATTACK_PARAM* hit)
{
    // Blows during the hurt are refused, which also keeps hurt from becoming its own previous
    // state; StepHurt would then return into it again and again.
    const int state = GetState();
    if (state == STATE_HURT || state == STATE_DYING || !box)
        return 0;
    int result = 0;
    const irr::core::aabbox3df* body = GetBeAttackBox();
    if (body && BoxesOverlap(*body, *box))
        result = 1;
    else
    {
        const int part = m_Skeleton.HitPart(*box);
        if (part >= 0)
            result = 2 + part;
    }
    if (!result)
        return 0;
    // A contact without attack data costs no hit points but still brings on the hurt. With 20
    // points left, a blow of 20 leaves 0 and starts the death, in line with the test in
    // UpdateState.
    m_nHP -= hit ? hit->Damage : 0;
    if (m_nHP >= 1)
    {
        irr::scene::ISceneNode* const bones[PART_COUNT] = {m_pLeftHand, m_pRightHand, m_pPelvis, m_pSpine};
        PlayHitChip(result == 1 ? m_vPos + vector3df(0.0f, 250.0f, 100.0f) : BonePosition(bones[result - 2]));
        EnterState(STATE_HURT);
    }
    else
        EnterState(STATE_DYING);
    return result;
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CActor_Boss_TarvikPobo::Save(void* /*buffer*/, int* size)
{
    // The boss writes nothing into the checkpoint, and Load likewise reports 0 bytes read.
    if (size)
        *size = 0;
}

void CActor_Boss_TarvikPobo::Load(void* /*buffer*/, int* size)
{
    if (size)
        *size = 0;
    // The fight is not rewound: a restore just pauses the black hole and resets bolts, giving the
    // hero a respite from them.
    PauseBlackHole();
    ResetBolts();
}

// --- helpers -------------------------------------------------------------------------------------------------------

const vector3df& CActor_Boss_TarvikPobo::WayPointFromEnd(int k) const
{
    // Without way points the result refers to m_vPos itself, so it moves with the boss; copy it if
    // a fixed place is needed.
    if (m_nWayPointCount <= 0)
        return m_vPos;
    // With five points, k = 1 gives index 4, the last one, and k = 7 is held at index 0. k = 0 is
    // held at 4 too.
    const int i = std::min(std::max(m_nWayPointCount - k, 0), m_nWayPointCount - 1);
    return m_aWayPoints[i];
}

vector3df CActor_Boss_TarvikPobo::WayPoint(int i) const
{
    if (m_nWayPointCount <= 0)
        return m_vPos;
    return m_aWayPoints[std::min(std::max(i, 0), m_nWayPointCount - 1)];
}

CActorsManager* CActor_Boss_TarvikPobo::Actors() const
{
    return CBossSkeleton::ActorsOf(this);
}

CGameCamera* CActor_Boss_TarvikPobo::Camera() const
{
    return CBossSkeleton::CameraOf(this);
}

CActor_Hero* CActor_Boss_TarvikPobo::Hero() const
{
    return dynamic_cast<CActor_Hero*>(GetStageHero());
}

vector3df CActor_Boss_TarvikPobo::HeroPosition() const
{
    const CActor_Hero* hero = Hero();
    return hero ? hero->m_vPos : vector3df();
}

int CActor_Boss_TarvikPobo::HeroState() const
{
    const CActor_Hero* hero = Hero();
    return hero ? hero->m_nState : -1;
}

bool CActor_Boss_TarvikPobo::GroundBelow(float x, float z, float& height) const
{
    float y = 0.0f;
    // On failure height is left untouched, so a caller has to bring its own default.
    if (!m_pBackGround || !m_pBackGround->GetHeight(x, z, GROUND_SEARCH_FROM, &y, nullptr, nullptr, nullptr, 0, nullptr))
        return false;
    height = y;
    return true;
}

vector3df CActor_Boss_TarvikPobo::BonePosition(irr::scene::ISceneNode* bone) const
{
    return bone ? bone->getAbsolutePosition() : m_vPos;
}

bool CActor_Boss_TarvikPobo::ClipEnded(int clip)
{
    // The clip is compared as well, because the end of some other clip, such as one started by the
    // script through PlayClip, must not count.
    return m_nCurAnim == clip && IsAnimationEnd();
}

void CActor_Boss_TarvikPobo::PlayClip(int clip, bool loop)
{
    SetCurrentAnimation(clip, loop);
}

void CActor_Boss_TarvikPobo::PlayHitChip(const vector3df& at)
{
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    if (CSfxHitChipParticle* chip = fx ? fx->GetHitChipParticle() : nullptr)
        chip->Play(at, vector3df(0.0f, 0.0f, 0.0f), false);
}
