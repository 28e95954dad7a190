// The hero's construction, set-up, movement constants, animation bank and the services it reaches through the game.
#include "game/hero/CActor_Hero.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/flow/SettingsLayout.h"
#include "game/input/CPad.h"
#include "game/level/CActorsManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/system/CNDSFile.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <cstdio>

using irr::core::vector3df;

namespace
{
//! Movement constants of frame mode 0 (60 ms frames) and 1 (30 ms frames).
const float kConstMode0[CActor_Hero::CONST_COUNT] = {140, 100, 85, 16, 100, 150, 200, 60, 190,
                                                     80,  45,  28, 21, 160, -80, 100, 90};
// The indices match kConstMode0. CopyWorkingSpeeds takes entries 0, 1, 2, 4, 5 and 6 as speeds,
// and entry 8 is CONST_JUMP_SPEED, 190 in mode 0 and 100 here, so an inserted or moved value has
// to change in both tables.
const float kConstMode1[CActor_Hero::CONST_COUNT] = {160, 120, 85, 16, 100, 170, 180, 60, 100,
                                                     40,  18,  6,  5,  120, -80, 60,  60};

//! The slots loaded when the bank is prepared and kept through resets.
const int kResidentSlots[] = {0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 20, 23, 25, 35};

// ResetMultiAnimator asks this for each slot to decide what it may free; a slot added to the list
// is also loaded up front by Initialize.
bool IsResident(int slot)
{
    for (int s : kResidentSlots)
        if (s == slot)
            return true;
    return false;
}

//! Environment map number by stage index; -1 leaves the skin alone.
int EnvMapOfStage(int stage)
{
    // Stages 2, 14, 15 and 19 have no case and get -1, as does any index outside 0 to 23.
    switch (stage)
    {
    case 0:
    case 1:
    case 3:
        return 0;
    case 4:
    case 5:
    case 6:
    case 18:
        return 4;
    case 7:
        return 7;
    case 8:
    case 17:
        return 6;
    case 9:
    case 10:
        return 10;
    case 11:
    case 12:
        return 11;
    case 13:
        return 13;
    case 16:
        return 16;
    case 20:
        return 20;
    case 21:
        return 21;
    case 22:
        return 22;
    case 23:
        return 23;
    default:
        return -1;
    }
}

bool DefaultSlotLoader(int slot, _Actor_Animator& out)
{
    char name[64];
    // Slot 35 gives "Actors/Garvo/garvo_anim_35.bdae"; the longest name, for slot 225, fits the
    // buffer with room to spare.
    std::snprintf(name, sizeof name, "Actors/Garvo/garvo_anim_%d.bdae", slot);
    return CActor_Hero::LoadClipFile(name, out);
}

// One loader shared by all heroes, the companion forms included. It is not null at any time, which
// LoadSlot relies on when it calls through it unchecked.
CActor_Hero::SlotLoader s_pSlotLoader = &DefaultSlotLoader;

// A hero without a background gets null here, and Initialize then skips the models but still sets
// up his state.
irr::scene::ISceneManager* SceneManagerOf(const CBackGround* bg)
{
    return bg ? bg->m_pSceneManager : nullptr;
}
} // namespace

CActor_Hero::CActor_Hero()
{
    // The number equals the index and stays so: LoadSlot copies just the two pointers into a
    // record, and ReleaseClip clears just those.
    for (int i = 0; i < ANIM_SLOTS; ++i)
        m_aAnim[i].nID = i;
}

CActor_Hero::~CActor_Hero()
{
    // The apples may wait in the hero's hand: they leave before its node does.
    ReleaseFlyApples();
    // While the destructor runs, a virtual call resolves to this class, so a StopSound override in
    // a derived class is not reached from here.
    if (m_bFlyStage)
        StopSound(405);
    // The skin lets go of its animators before ReleaseBank drops the bank's references, so the
    // node is not left playing a clip the bank has given up.
    if (m_pSceneNode)
        m_pSceneNode->removeAnimators();
    ReleaseBank();
    ReleaseEffects();
    m_KeyEffect.Release();
    // Some of these may be null, such as the blob shadow of the flying hero. remove() takes the
    // node out of the scene tree and drop() gives back the hero's own reference.
    for (irr::scene::ISceneNode* node : {m_pShadowNode, m_pDizzyNode, m_pBroomNode, m_pWindNode})
        if (node)
        {
            node->remove();
            node->drop();
        }
    // The body's m_pOwner points back at this hero, so it has to leave the physics world before he
    // is gone. The background and its physics must therefore outlive the hero.
    if (m_pPhysicsGeom && m_pBackGround && m_pBackGround->m_pPhysics)
        m_pBackGround->m_pPhysics->UnRegisterGeom(m_pPhysicsGeom, true);
    m_pPhysicsGeom = nullptr;
}

bool CActor_Hero::LoadClipFile(const char* name, _Actor_Animator& out)
{
    {
        // The file is opened just to learn whether it exists. The inner scope ends the file object
        // before the database loads the same name, and a missing file leaves out untouched.
        CNDSFile file;
        if (!file.Open(name))
            return false;
    }
    irr::collada::CSceneNodeAnimator* animator =
        irr::collada::CColladaDatabase::constructAnimator(name, &irr::collada::CColladaDatabase::DefaultFactory);
    if (!animator)
        return false;
    // The reference from constructAnimator passes to the record. A clip without a timeline still
    // counts as loaded; ReleaseClip later drops whichever of the two is set.
    out.pAnimator = animator;
    // The bank holds its own reference to the timeline beside the animator's.
    out.pTimeline = animator->getTimelineCtrl();
    if (out.pTimeline)
        out.pTimeline->grab();
    return true;
}

void CActor_Hero::SetSlotLoader(SlotLoader loader)
{
    // Slots already in the bank keep their clips; the new loader serves the loads that follow.
    s_pSlotLoader = loader ? loader : &DefaultSlotLoader;
}

void CActor_Hero::UpdateConstantWithAIFPSMode()
{
    // Any mode other than 1 takes the table of mode 0.
    const float* table = GetFrameMode() == 1 ? kConstMode1 : kConstMode0;
    for (int i = 0; i < CONST_COUNT; ++i)
        m_fConst[i] = table[i];
    // The working speeds follow the mode too, so that a mode change mid-stage does not run one mode's speeds with
    // the other's per-frame steps; the walk stays at 40.
    CopyWorkingSpeeds();
}

void CActor_Hero::CopyWorkingSpeeds()
{
    // In mode 0 this gives air 100, run 100, stop 85, dash 140, dash jump 150 and slide 200; in
    // mode 1 it gives 100, 120, 85, 160, 170 and 180.
    m_fAirSpeed = m_fConst[4];
    m_fRunSpeed = m_fConst[1];
    m_fWalkSpeed = 40.0f;
    m_fStopSpeed = m_fConst[2];
    m_fDashSpeed = m_fConst[0];
    m_fDashJumpSpeed = m_fConst[5];
    m_fSlideSpeed = m_fConst[6];
}

int CActor_Hero::GetFrameMode() const
{
    return m_pAIManager ? m_pAIManager->GetAIFPSMode() : AI_FPS_MODE_30HZ;
}

float CActor_Hero::GetTimeFactor() const
{
    // A frame of about 66.67 ms counts as 1, so a 60 ms frame gives 0.9 and a 30 ms frame 0.45.
    // Multiplying a per-frame step by this keeps movement even across frame lengths.
    return m_fFrameTime / TIME_UNIT;
}

// A second call on the same hero resets his working members but keeps the skin, shadow, stars, key
// effect, body and loaded slots, because their steps first test whether they are there.
void CActor_Hero::Initialize()
{
    // 1. constants, the base, and every working member back to zero
    UpdateConstantWithAIFPSMode();
    // The base runs before the facing, ground point, foot positions and start place are copied
    // from m_nAngleY and m_vPos, so these pick up whatever it sets there.
    CActorBase::Initialize();
    m_nFacing = m_nAngleY;
    m_vVelocity.set(0, 0, 0);
    m_fSpeed = 0.0f;
    m_vPushVelocity.set(0, 0, 0);
    m_bUsePushVelocity = 0;
    m_nSubState = m_nState = m_nLastState = m_nStateFrames = 0;
    m_nKeyPressed = m_nKeyPressedPrev = m_nKeyHeld = m_nKeyHeldPrev = m_nKeyExtra = m_nKeyExtraPrev = 0;
    m_nCameraYaw = 0;
    m_fBodyY = m_fVSpeed = 0.0f;
    m_bDeathHandled = 0;
    m_nJumpType = m_nHipRequest = m_nJumpKind = m_bFromLedge = 0;
    m_nCombo = m_nStateTime = 0;
    m_bAttackQueued = m_bHitLanded = m_bSwingSound = m_bFaceTarget = 0;
    m_bDashStart = 0;
    m_nDashRelease = 0;
    m_pStandActor = m_pFaceTarget = m_pLastAttacker = m_pAheadActor = nullptr;
    m_fAheadRun = 0.0f;
    m_vGroundPoint = m_vPos;
    m_vGroundNormal.set(0, 1, 0);
    m_nGroundKind = m_nJumpGroundKind = 0;
    m_vFootPos = m_vPrevFootPos = m_vPos;
    m_nHitStop = 0;
    m_nInvincible = 0;
    m_bRunToggle = 0;
    m_nRunFrames = 0;
    m_nFaintStart = 0;
    m_fRunHold = 0.0f;
    m_nStep1 = m_nStep2 = m_nStepCycle = 0;
    // The cast cuts towards zero: 12.9 is kept as 12 and -12.9 as -12.
    m_nStartX = static_cast<int>(m_vPos.X);
    m_nStartY = static_cast<int>(m_vPos.Y);
    m_nStartZ = static_cast<int>(m_vPos.Z);
    m_nStartFacing = m_nFacing;

    // 2. the skin and the bank
    irr::scene::ISceneManager* smgr = SceneManagerOf(m_pBackGround);
    if (smgr && !m_pSceneNode)
    {
        m_pSceneNode = smgr->loadColladaScene("Actors/garvo_skin.bdae");
        if (m_pSceneNode)
        {
            smgr->getRootSceneNode()->addChild(m_pSceneNode);
            m_pSceneNode->setScale(vector3df(0.2f, 0.2f, 0.2f));
        }
    }
    m_nCurAnim = -1;
    // A slot that fails to load is logged and passed over; the hero still starts.
    for (int slot : kResidentSlots)
        LoadSlot(slot);
    // Read after the resident slots are loaded, since slot 1 has no timeline before that; it stays
    // 0 when the clip is missing.
    m_nRunCycle = m_aAnim[1].pTimeline ? m_aAnim[1].pTimeline->getClipLength(0) : 0;

    // 3. the collision body
    AddCollisionBody(4, 150.0f, 400.0f, 150.0f);

    // 4.-6. the blob shadow and the dizzy stars (the key effect waits for the effects)
    if (smgr && !m_pShadowNode && m_nType != 157)
    {
        m_pShadowNode = smgr->loadColladaScene("Actors/shadow.bdae");
        if (m_pShadowNode)
            smgr->getRootSceneNode()->addChild(m_pShadowNode);
    }
    // The companion and the cart set the level's companion flag; the ordinary hero clears it.
    if (CGameObjectManager* objects = GetGameObjectManager())
        objects->m_bCompanion = 0;
    if (smgr && !m_pDizzyNode)
    {
        m_pDizzyNode = smgr->loadColladaScene("Actors/dizzy.bdae");
        if (m_pDizzyNode)
        {
            m_pDizzyNode->setPosition(m_vPos);
            m_pDizzyNode->setVisible(false);
            smgr->getRootSceneNode()->addChild(m_pDizzyNode);
            // The stars' spin: its first clip, played once and restarted at its end while they show.
            const auto& animators = m_pDizzyNode->getAnimators();
            irr::scene::ISceneNodeAnimator* first = animators.empty() ? nullptr : *animators.begin();
            // No reference is grabbed here, unlike for the bank's timelines, so this pointer is
            // good only while the dizzy node keeps its animator.
            m_pDizzyTimeline = first ? first->getTimelineCtrl() : nullptr;
            if (m_pDizzyTimeline)
            {
                m_pDizzyTimeline->setClip(0);
                m_pDizzyTimeline->setLoop(false);
            }
        }
    }
    m_bDizzyShown = 0;
    // The tests run left to right: an effect that already has its node is not loaded again, and
    // the scale is set only after a load that succeeded.
    if (smgr && !m_KeyEffect.m_pNode &&
        m_KeyEffect.Load("Actors/key_eff.bdae", &SSfx3DSprite::AnimFinishedNew, false, smgr))
        m_KeyEffect.SetScale(vector3df(0.5f, 0.5f, 0.5f));
    m_nKeyEffectTime = 0;
    InitGiftEffect();

    // 8. the trail nodes and slots
    m_pTraceR = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("Trace_R") : nullptr;
    m_pTraceL = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("Trace_L") : nullptr;
    for (int& s : m_nTrailSlot)
        s = -1;
    m_nRoarFrames = -1;
    m_nTrailEffect[0] = m_nTrailEffect[1] = -1;
    m_pTrail[0] = m_pTrail[1] = nullptr;
    m_nHitSmokeTimer = m_nHitSmokeAccum = -1;
    m_nRunSmokeCount = 0;
    m_bDustPuff = m_bDustPuffDone = m_bRunSmoke = m_bRunSmokeSide = 0;

    // 9. placed, idle clip
    m_fBodyY = m_vPos.Y;
    UpdateRotateAndPosition();
    SetCurrentAnimation(0, true);

    // 10. by level type
    if (m_nType == 157)
        InitFlyStage();
    else
    {
        if (m_nType == 193)
        {
            // Property 7 has a floor of 1000: a record of 400 gives length 1000 and half 500,
            // while 2600 gives 2600 and 1300.
            m_fRopeLength = static_cast<float>(PROPERTY_GET(7) < 1000 ? 1000 : PROPERTY_GET(7));
            m_fRopeHalf = m_fRopeLength * 0.5f;
            SetUpRope();
        }
        m_bFlyStage = 0;
        SetState(HERO_STATE_WAIT, 0, 0);
    }

    // 11. hit points (property 0, read through the checked access) and the working speeds
    if (m_nPropertyCount < 1)
        irr::os::Printer::log("Hero: the level record has no hit points; the hero starts with 0", irr::ELL_WARNING);
    m_nHP = PROPERTY_GET(0);
    CopyWorkingSpeeds();

    // 12.
    SetVisiable(true);
    m_bPadLaunch = 0;
    m_bNearGround[0] = m_bNearGround[1] = m_bNearGround[2] = 0;
    m_bJumpSpare = 0;
    // Both angles get the placed yaw after the state entry above, so TurnTowardsTarget has no
    // difference to close and the hero does not start by turning.
    m_nFacing = m_nTargetFacing = m_nAngleY;
    m_bCelebrate = 0;
    m_bCompanion = 0;
}

void CActor_Hero::SetUpActor()
{
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    // The hero keeps a plain pointer to the first actor of type 198 and does not own it; levels
    // without one leave it null.
    m_pDragon = actors ? actors->FindFirstActor(198) : nullptr;
}

void CActor_Hero::SetUpActorByStageIndex(int stage)
{
    // Environment maps are a device-specific look that this platform does not give; the choice is kept for it.
    const int map = EnvMapOfStage(stage);
    (void)map;
}

// --- animation bank -----------------------------------------------------------------------------------------------

bool CActor_Hero::LoadSlot(int slot)
{
    if (slot < 0 || slot >= ANIM_SLOTS)
        return false;
    _Actor_Animator& rec = m_aAnim[slot];
    // Either pointer marks the slot as loaded, so repeated calls cost nothing and do not take a
    // second reference.
    if (rec.pAnimator || rec.pTimeline)
        return true;
    // The loader fills a temporary record, so a failed load leaves the bank's entry empty and its
    // number unchanged.
    _Actor_Animator loaded;
    loaded.nID = slot;
    if (!s_pSlotLoader(slot, loaded) || (!loaded.pAnimator && !loaded.pTimeline))
    {
        // The flag silences the log, not the retry: three failing requests for slot 50 call the
        // loader three times and log one line. A later success clears it.
        if (!m_bSlotMissing[slot])
        {
            char line[96];
            std::snprintf(line, sizeof line, "Hero: animation slot %d has no clip; it plays nothing", slot);
            irr::os::Printer::log(line, irr::ELL_WARNING);
            m_bSlotMissing[slot] = 1;
        }
        return false;
    }
    rec.pAnimator = loaded.pAnimator;
    rec.pTimeline = loaded.pTimeline;
    m_bSlotMissing[slot] = 0;
    return true;
}

bool CActor_Hero::IsSlotLoaded(int slot) const
{
    return slot >= 0 && slot < ANIM_SLOTS && (m_aAnim[slot].pAnimator || m_aAnim[slot].pTimeline);
}

void CActor_Hero::AddCollisionBody(int kind, float width, float height, float depth)
{
    // The first body made stays: another call with a different kind or size changes nothing while
    // m_pPhysicsGeom is set.
    if (!m_pPhysicsGeom && m_pBackGround && m_pBackGround->m_pPhysics)
    {
        m_pPhysicsGeom = m_pBackGround->m_pPhysics->AddOnePhysicsGeom(m_vPos, 0.0f, kind, width, height, depth);
        if (m_pPhysicsGeom)
        {
            m_pPhysicsGeom->SetMask(0x43);
            m_pPhysicsGeom->m_pOwner = this;
        }
    }
}

void CActor_Hero::ApplyCompanionRecord()
{
    // Initialize sets the skin to 0.2 and clears the companion flag, so this has to come after it.
    // A property of 35 scales the model to 0.35.
    const int scale = PROPERTY_GET(1);
    if (scale != 0 && m_pSceneNode)
    {
        const float s = static_cast<float>(scale) / 100.0f;
        m_pSceneNode->setScale(vector3df(s, s, s));
    }
    if (CGameObjectManager* objects = GetGameObjectManager())
        objects->m_bCompanion = 1;
}

void CActor_Hero::ReleaseClip(_Actor_Animator& rec)
{
    if (rec.pAnimator)
        rec.pAnimator->drop();
    if (rec.pTimeline)
        rec.pTimeline->drop();
    // With both pointers cleared, a second release does nothing and LoadSlot sees the slot as free
    // to load again.
    rec.pAnimator = nullptr;
    rec.pTimeline = nullptr;
}

void CActor_Hero::ReleaseBank()
{
    for (_Actor_Animator& rec : m_aAnim)
        ReleaseClip(rec);
    // The playing timeline may belong to a clip just dropped, so the pointer is forgotten with the
    // bank.
    m_pTimeline = nullptr;
}

void CActor_Hero::ResetMultiAnimator()
{
    // The order matters: the node releases its animators first, then the clips are dropped, then
    // the current slot and timeline are forgotten. Whatever played before, the hero ends on slot
    // 0, not looping.
    if (m_pSceneNode)
        m_pSceneNode->removeAnimators();
    for (int i = 0; i < ANIM_SLOTS; ++i)
        if (!IsResident(i))
            ReleaseClip(m_aAnim[i]);
    m_nCurAnim = -1;
    m_pTimeline = nullptr;
    SetCurrentAnimation(0, false);
}

void CActor_Hero::SetCurrentAnimation(int slot, bool loop)
{
    if (slot < 0 || slot >= ANIM_SLOTS)
    {
        char line[80];
        std::snprintf(line, sizeof line, "Hero: animation slot %d is outside the bank; nothing plays", slot);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    // The result is not needed: an empty record is handed on as it is, and UpdateAnim then ends it
    // at once if it does not loop.
    LoadSlot(slot);
    // A weapon in the hand keeps its own clip; so does the flying hero's wind.
    CActorBase::SetCurrentAnimation(&m_aAnim[slot], loop,
                                    m_pWeaponActor ? m_pWeaponActor->m_pSceneNode : m_pWindNode);
    // A slot without a clip still restarts the clocks, so that its end comes at once.
    m_bAnimEnd = 0;
    m_nAnimTime = 0;
    m_nAnimTimer = 0;
    // Each new clip starts at normal speed, so SetAnimSpeed has to be called after this method; a
    // speed set before it is lost.
    m_fAnimSpeed = 1.0f;
}

int CActor_Hero::GetCurrentClipLength() const
{
    return m_pTimeline ? m_pTimeline->getCurrentClipLength() : 0;
}

void CActor_Hero::SetAnimSpeed(float speed)
{
    // The speed is kept twice: UpdateAnim scales the hero's own clocks by the member, and the
    // timeline has its own scale. Writing one alone would let them differ.
    m_fAnimSpeed = speed;
    if (m_pTimeline)
        m_pTimeline->setScale(speed);
}

void CActor_Hero::UpdateAnim()
{
    m_nPrevAnimTime = m_nAnimTime;
    m_bAnimJustSet = 0;
    // The step is cut to whole milliseconds: a 33.3 ms frame advances 33 at speed 1 and 16 at
    // speed 0.5. Speed 0 holds the clip still.
    const int step = static_cast<int>(m_fFrameTime * m_fAnimSpeed);
    m_nAnimTime += step;
    // This clock is neither clamped nor wrapped below, so it runs on after a clip has ended.
    m_nAnimTimer += step;
    const int len = GetCurrentClipLength();
    // With a clip of 500 ms, time 490 and a step of 33, the clock reaches 523, is set back to 500
    // and the end is flagged. The flag stays until the next SetCurrentAnimation.
    if (!m_bAnimLoop && m_nAnimTime >= len)
    {
        // A clip that is missing ends at once, so that no state waits for an end that never comes.
        m_nAnimTime = len;
        m_bAnimEnd = 1;
    }
    if (m_pTimeline)
    {
        // A looping clip lets m_nAnimTime grow and wraps just the local time: 1250 in a clip of
        // 500 gives 250. The test on len also keeps the remainder from dividing by zero.
        const int local = len > 0 ? (m_bAnimLoop ? m_nAnimTime % len : m_nAnimTime) : 0;
        // Timeline times count from the start of the whole track, so a clip starting at 2000 with
        // local time 250 jumps to 2250.
        m_pTimeline->jumpTo(m_pTimeline->getCurrentClipStart() + local);
    }
}

// --- services -----------------------------------------------------------------------------------------------------

void CActor_Hero::PlaySound(int id, bool loop)
{
    // Without a sound manager the request is dropped, so states can ask for sounds
    // unconditionally.
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySound(id, loop);
}

void CActor_Hero::StopSound(int id)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->StopSound(id, false, 0.0f);
}

bool CActor_Hero::IsSoundPlaying(int id)
{
    CVazManager* vaz = CVazManager::GetVaz();
    return vaz && vaz->IsSoundPlaying(id);
}

unsigned int CActor_Hero::GetRealTimeMs() const
{
    return irr::os::Timer::getRealTime();
}

bool CActor_Hero::IsKeyHold(int key) const
{
    // A pad given to the hero replaces the game's keys entirely: a key it does not report as held
    // is not looked for in the game.
    if (m_pPad)
        return m_pPad->IsKeyHold(key);
    return m_pGame && m_pGame->IsKeyHold(key);
}

bool CActor_Hero::IsKeyPressed(int key) const
{
    if (m_pPad)
        return m_pPad->IsKeyPressed(key);
    return m_pGame && m_pGame->IsKeyPressed(key);
}

HUD* CActor_Hero::GetHUD() const
{
    if (m_pHUD)
        return m_pHUD;
    CGamePlay* play = m_pGame ? m_pGame->GetGamePlay() : nullptr;
    return play ? play->GetHUD() : nullptr;
}

CGamePad* CActor_Hero::GetGamePad() const
{
    if (m_pGamePad)
        return m_pGamePad;
    return m_pGame ? m_pGame->GetGamePad() : nullptr;
}

int CActor_Hero::GetDifficulty() const
{
    // Without a game the difficulty is 1, not the lowest value 0.
    return m_pGame ? m_pGame->GetSettingInt(SETTING_DIFFICULTY) : 1;
}

int CActor_Hero::GetLives() const
{
    return m_pGame ? m_pGame->GetSettingInt(SETTING_LIVES) : 0;
}

void CActor_Hero::SetLives(int lives)
{
    // The count is stored as given, with no limits applied, and without a game it is not kept at
    // all.
    if (m_pGame)
        m_pGame->SetSettingInt(SETTING_LIVES, lives);
}

void CActor_Hero::LoseLife()
{
    // Three lives become two. The achievement below does not depend on the count, so it is
    // reported at each loss.
    SetLives(GetLives() - 1);
    if (CAchievementManager* achievements = CAchievementManager::GetInstance())
        achievements->Complete(0);
}
