// The companion hero's set-up, bank, frame, movement, placement, hits, respawn, speed-up and dust.
#include "game/hero/CActor_HeroMule.h"

#include "game/actors/MCColladaFactory.h"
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
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CDevice.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/core/quaternion.h"
#include "engine/os/Printer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <cstdio>

using irr::core::vector3df;

namespace
{
// The slot number becomes the file name, so slot 4 reads "Actors/Mule/4.bdae". The result of
// LoadClipFile goes straight back to LoadMultiAnimator, which fills the bank entry only on true.
bool DefaultMuleSlotLoader(int slot, _Actor_Animator& out)
{
    char name[64];
    std::snprintf(name, sizeof name, "Actors/Mule/%d.bdae", slot);
    return CActor_Hero::LoadClipFile(name, out);
}

// One loader for the whole program, not one per mule: replacing it changes where every mule gets
// the clips it has yet to load.
CActor_Hero::SlotLoader s_pMuleSlotLoader = &DefaultMuleSlotLoader;

//! An effect scene built through the game's factory with its file's animator on it; its first timeline, clip 0
//! looping, in timeline. One reference for the caller; null when the file is missing.
irr::scene::ISceneNode* BuildEffect(const char* file, irr::scene::ITimelineController** timeline)
{
    *timeline = nullptr;
    irr::collada::MCColladaFactory factory;
    irr::scene::ISceneNode* node = irr::collada::CColladaDatabase::constructScene(file, false, &factory);
    if (!node)
    {
        char line[96];
        std::snprintf(line, sizeof line, "Mule: effect scene \"%s\" is missing; it does not show", file);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return nullptr;
    }
    if (irr::collada::CSceneNodeAnimator* animator =
            irr::collada::CColladaDatabase::constructAnimator(file, &irr::collada::CColladaDatabase::DefaultFactory))
    {
        // The node takes its own reference to the animator, so the one from constructAnimator is
        // dropped at once and the animator then lives as long as the node holds it.
        node->addAnimator(animator);
        animator->drop();
    }
    // A scene without animators is still returned; only its timeline stays null, so callers must
    // test the two separately.
    const auto& animators = node->getAnimators();
    irr::scene::ISceneNodeAnimator* first = animators.empty() ? nullptr : *animators.begin();
    *timeline = first ? first->getTimelineCtrl() : nullptr;
    if (*timeline)
    {
        (*timeline)->setClip(0);
        (*timeline)->setLoop(true);
    }
    return node;
}

// Gives up a node built by BuildEffect. remove() takes it off its parent, and with that goes the
// parent's reference; drop() then gives back the caller's own. The pointer is cleared, so a second
// call does nothing.
void ReleaseNode(irr::scene::ISceneNode*& node)
{
    if (!node)
        return;
    node->remove();
    node->drop();
    node = nullptr;
}
} // namespace

CActor_HeroMule::CActor_HeroMule()
{
    m_nFormFlag = 1;
    m_bManualRun = 0;
    m_bFirstUpdate = 0;
    // The id equals the bank index. LoadMultiAnimator later copies only the two clip pointers into
    // the entry, so the id set here stays.
    for (int i = 0; i < MULE_ANIM_SLOTS; ++i)
        m_aMuleAnim[i].nID = i;
}

CActor_HeroMule::~CActor_HeroMule()
{
    // The clips come off the skin before the bank releases them, so the node never holds an
    // animator whose clip is gone. The wind node is passed as the exception because its animator
    // is not from the bank.
    if (m_pSceneNode)
        RemoveAllAnimator(m_pSceneNode, nullptr, m_pWindNode);
    for (_Actor_Animator& rec : m_aMuleAnim)
        ReleaseClip(rec);
    m_pTimeline = nullptr;
    // The wind hangs under the skin, but this object holds its own reference to it and must
    // release it here. The two effect timelines belong to animators on these nodes, so their
    // pointers are cleared right after.
    ReleaseNode(m_pWindNode);
    ReleaseNode(m_pLightNode);
    m_pWindTimeline = m_pLightTimeline = nullptr;
    // The blob shadow, the effects and the collision body go with the core hero.
}

// Null brings the default loader back. Entries already loaded keep their clips; only later first
// uses go through the new loader.
void CActor_HeroMule::SetMuleSlotLoader(SlotLoader loader)
{
    s_pMuleSlotLoader = loader ? loader : &DefaultMuleSlotLoader;
}

// --- set-up -------------------------------------------------------------------------------------------------------

void CActor_HeroMule::Initialize()
{
    // 1.-2.
    UpdateConstantWithAIFPSMode();
    // The base set-up must come first: the lines below copy m_nAngleY and m_vPos into the facing,
    // foot, body and start fields.
    CActorBase::Initialize();
    m_nFacing = m_nTargetFacing = m_nCameraYaw = m_nAngleY;
    m_vVelocity.set(0, 0, 0);
    m_fSpeed = 0.0f;
    m_vPushVelocity.set(0, 0, 0);
    m_bUsePushVelocity = 0;
    m_nSubState = m_nState = m_nLastState = m_nStateFrames = m_nStateTime = 0;
    m_nKeyPressed = m_nKeyPressedPrev = m_nKeyHeld = m_nKeyHeldPrev = m_nKeyExtra = m_nKeyExtraPrev = 0;
    m_fBodyY = m_vPos.Y;
    m_fVSpeed = 0.0f;
    m_bDeathHandled = 0;
    m_nJumpType = m_nJumpKind = 0;
    m_pStandActor = m_pFaceTarget = m_pLastAttacker = m_pAheadActor = nullptr;
    m_vGroundPoint = m_vPos;
    m_vGroundNormal.set(0, 1, 0);
    m_nGroundKind = 0;
    m_vFootPos = m_vPrevFootPos = m_vPos;
    m_nHitStop = m_nInvincible = 0;
    m_nStartX = static_cast<int>(m_vPos.X);
    m_nStartY = static_cast<int>(m_vPos.Y);
    m_nStartZ = static_cast<int>(m_vPos.Z);
    m_nStartFacing = m_nFacing;
    m_bSliding = m_nSlideFrames = m_nSlideStep = 0;
    m_bSlideEnd = 0;
    m_nSideSpeed = m_nSpeedUpTime = 0;
    m_fRoll = m_fSideHold = 0.0f;
    m_bBoostJump = m_bBoostJumpScale = 0;
    m_nBoostJumpCount = 0;
    m_nBoostJumpTime = 0;
    m_bReadyGoStarted = 0;
    m_nFootStep = 0;
    m_bSpeedUp = 0;

    // 3. the skin, without the file's own animators
    irr::scene::ISceneManager* smgr = m_pBackGround ? m_pBackGround->m_pSceneManager : nullptr;
    // The node is loaded only when there is none yet, so a second Initialize keeps the skin it
    // has. The shadow, light and wind below follow the same rule.
    if (smgr && !m_pSceneNode)
    {
        m_pSceneNode = smgr->loadColladaScene("Actors/mule_skin.bdae");
        if (m_pSceneNode)
        {
            m_pSceneNode->removeAnimators();
            smgr->getRootSceneNode()->addChild(m_pSceneNode);
        }
        else
            irr::os::Printer::log("Mule: skin \"Actors/mule_skin.bdae\" is missing", irr::ELL_WARNING);
    }
    // No bank entry has the index -1, so this marks that no clip is current.
    m_nCurAnim = -1;

    // 4. the bank: entry 0 now, the others on first use
    LoadMultiAnimator(0);

    // 5.-6. the record's scale in hundredths, the level's companion flag
    ApplyCompanionRecord();

    // 7. the collision body
    AddCollisionBody(3, 130.0f, 500.0f, 80.0f);

    // 8.-9.
    if (smgr && !m_pShadowNode)
    {
        m_pShadowNode = smgr->loadColladaScene("Actors/shadow.bdae");
        if (m_pShadowNode)
            smgr->getRootSceneNode()->addChild(m_pShadowNode);
    }
    InitGiftEffect();

    // 10.-11.
    SetCurrentAnimation(0, true);
    SetState(HERO_STATE_PREWAIT, 0, 0);
    if (!m_bReadyGoStarted)
        if (HUD* hud = GetHUD())
            hud->SetTextOutActive(true, 21, -1, -1, 30);

    // 12.
    WriteHp(PROPERTY_GET(0));
    m_fRunSpeed = BaseRunSpeed();
    m_bCompanion = 1;

    // 13.
    SetVisiable(true);

    // 14.-15. the light and the wind (they need the scene)
    if (smgr && !m_pLightNode)
    {
        // BuildEffect hands over one reference, which m_pLightNode keeps until the destructor. The
        // scene root takes another through addChild, so the two are released separately.
        m_pLightNode = BuildEffect("Actors/mule_light.bdae", &m_pLightTimeline);
        if (m_pLightNode)
        {
            m_pLightNode->setScale(vector3df(13.0f, 13.0f, 13.0f));
            smgr->getRootSceneNode()->addChild(m_pLightNode);
            m_pLightNode->setVisible(false);
        }
    }
    if (smgr && !m_pWindNode)
    {
        // Built after the skin because it is attached to it: as a child it follows the mule's
        // position and turn, and the 250 is a height above the mule. Without a skin it hangs on
        // the scene root and that offset is a world position.
        m_pWindNode = BuildEffect("Actors/wind2.bdae", &m_pWindTimeline);
        if (m_pWindNode)
        {
            m_pWindNode->setScale(vector3df(2.0f, 2.0f, 2.0f));
            m_pWindNode->setPosition(vector3df(0.0f, 250.0f, 0.0f));
            if (m_pSceneNode)
                m_pSceneNode->addChild(m_pWindNode);
            else
                smgr->getRootSceneNode()->addChild(m_pWindNode);
            m_pWindNode->setVisible(false);
            ModifyMaterialType(m_pWindNode, "all_add", 13);
        }
    }

    // 16. the dust bookkeeping
    m_nRunSmokeCount = 0;
    m_nHitSmokeTimer = m_nHitSmokeAccum = -1;
    m_bDustPuff = m_bDustPuffDone = m_bRunSmoke = m_bRunSmokeSide = 0;
    // Places the nodes now, so they do not wait for the first Update to reach the start position.
    UpdateRotateAndPosition();
}

// --- the bank -----------------------------------------------------------------------------------------------------

void CActor_HeroMule::LoadMultiAnimator(int index)
{
    if (index < 0 || index >= MULE_ANIM_SLOTS)
        return;
    _Actor_Animator& rec = m_aMuleAnim[index];
    // Either pointer counts as loaded. After a failed load both stay null, so the next request for
    // the slot tries the loader again.
    if (rec.pAnimator || rec.pTimeline)
        return;
    // The loader fills a temporary record, so a failure part of the way through leaves the bank
    // entry untouched.
    _Actor_Animator loaded;
    loaded.nID = index;
    if (s_pMuleSlotLoader(index, loaded))
    {
        rec.pAnimator = loaded.pAnimator;
        rec.pTimeline = loaded.pTimeline;
    }
}

// Answers without loading, unlike SetCurrentAnimation; an index outside the bank counts as not
// loaded.
bool CActor_HeroMule::IsMuleSlotLoaded(int index) const
{
    return index >= 0 && index < MULE_ANIM_SLOTS && (m_aMuleAnim[index].pAnimator || m_aMuleAnim[index].pTimeline);
}

void CActor_HeroMule::SetCurrentAnimation(int index, bool loop)
{
    // Cinematic files name entries too: one outside the bank plays nothing.
    if (index < 0 || index >= MULE_ANIM_SLOTS)
    {
        char line[80];
        std::snprintf(line, sizeof line, "Mule: animation %d is outside the bank; nothing plays", index);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    // Loads on first use, so a clip's file may be read in the middle of play. If it fails, the
    // empty record is still passed on to the base class.
    LoadMultiAnimator(index);
    // The wind under the skin keeps its own animator.
    CActorBase::SetCurrentAnimation(&m_aMuleAnim[index], loop, m_pWindNode);
    // A missing clip still restarts the clocks, so that its end comes at once.
    m_bAnimEnd = 0;
    m_nAnimTime = 0;
    m_nAnimTimer = 0;
    // Every clip starts at normal speed. MoveHero sets the run clip's faster rate again each
    // frame, so that rate does not carry over to the next clip.
    m_fAnimSpeed = 1.0f;
}

// Empties the bank except entry 0, which is played again at once. The others come back through
// LoadMultiAnimator when they are next asked for.
void CActor_HeroMule::ResetMultiAnimator()
{
    // The animators must leave the skin before the loop releases their clips.
    if (m_pSceneNode)
        RemoveAllAnimator(m_pSceneNode, nullptr, m_pWindNode);
    for (int i = 1; i < MULE_ANIM_SLOTS; ++i)
        ReleaseClip(m_aMuleAnim[i]);
    m_nCurAnim = -1;
    // The timeline may belong to a clip just released, so it is cleared before entry 0 sets up its
    // own.
    m_pTimeline = nullptr;
    SetCurrentAnimation(0, true);
}

void CActor_HeroMule::EndCinematic()
{
    ResetMultiAnimator();
    SetState(HERO_STATE_PREWAIT, 0, 0);
}

float CActor_HeroMule::GetCurFrameUseTimeScaleFactor()
{
    // A boost jump uses a fixed factor chosen by the frame mode, 0.9 in mode 1 and 1.2 otherwise,
    // in place of the usual time factor.
    if (m_bBoostJumpScale)
        return GetFrameMode() == 1 ? 0.9f : 1.2f;
    return GetTimeFactor();
}

double CActor_HeroMule::GetTilt() const
{
    CDevice* device = GetTiltDevice();
    if (!device)
        return 0.0;
    const double tilt = device->GetGameY();
    // One NaN or infinity would spread through all the arithmetic of the steering, so such a
    // reading counts as level.
    if (!std::isfinite(tilt))
    {
        irr::os::Printer::log("Mule: the tilt reading is not finite; steering by it as level", irr::ELL_WARNING);
        return 0.0;
    }
    return tilt;
}

// The mule's own pointer comes first, then the game's. The result can be null, and callers such as
// Die test it.
CGamePlay* CActor_HeroMule::GetPlay() const
{
    if (m_pPlay)
        return m_pPlay;
    return m_pGame ? m_pGame->GetGamePlay() : nullptr;
}

// --- the frame ----------------------------------------------------------------------------------------------------

void CActor_HeroMule::Update()
{
    // 1.-2.
    m_bFirstUpdate = 1;
    // Key 15 is a toggle: one press turns manual running on, the next turns it off.
    if (IsKeyPressed(15))
        m_bManualRun = m_bManualRun ? 0 : 1;
    // 3.
    CActorBase::Update();
    m_bInView = 1;
    // Saved before MoveHero writes the new foot position, so it holds where the feet were last
    // frame.
    m_vPrevFootPos = m_vFootPos;
    // 4. the speed-up runs on frame time
    if (m_bSpeedUp)
    {
        m_nSpeedUpTime = static_cast<int>(static_cast<float>(m_nSpeedUpTime) + m_fFrameTime);
        // SpeedUp does not show the wind itself; it appears here on the next Update and is hidden
        // again by EndSpeedUp.
        if (m_pWindNode && !m_pWindNode->isVisible())
            m_pWindNode->setVisible(true);
        if (m_nSpeedUpTime > SPEED_UP_MS)
        {
            EndSpeedUp();
            if (CGameCamera* camera = GetCamera())
                camera->EnableFOVAnimation(0);
        }
    }
    // 5.
    UpdateFootSteps();
    // 6.
    if (m_bInCinematic)
        UpdateCinematic();
    else
    {
        // MoveHero comes last, so it moves with the state and speeds that the three calls before
        // it leave behind. In a cinematic none of the four runs.
        UpdateControlInfo();
        UpdateState();
        UpdateSlowDown();
        MoveHero();
    }
    // 7. the respawn once the black screen has closed
    if (TakeRespawnDue())
        Die(m_nState == HERO_STATE_DIE ? 0 : 1, 1);
    // 8.
    UpdateRotateAndPosition();
    // The dust follows the placement, so it starts from this frame's position.
    AddSmokeEffect();
}

// Plays four step sounds as a chain. m_nFootStep is the number already started: 0 waits for the
// run clip, 1 to 3 wait for the last sound to finish, and 4 waits for the fourth before starting
// over.
void CActor_HeroMule::UpdateFootSteps()
{
    static const int kSteps[4] = {320, 321, 322, 323};
    if (m_nFootStep == 0)
    {
        // Only the start of the chain looks at the clip, and only once its time has moved past the
        // clip's beginning. A chain under way plays to its end even if the mule stops running.
        if (m_nCurAnim == 4 && m_pTimeline && m_pTimeline->CurrentTime > m_pTimeline->getCurrentClipStart())
        {
            PlaySound(kSteps[0]);
            m_nFootStep = 1;
        }
    }
    else if (m_nFootStep < 4)
    {
        // With m_nFootStep at 2, for example, this waits for sound 321 to end, then plays 322 and
        // moves on to 3.
        if (!IsSoundPlaying(kSteps[m_nFootStep - 1]))
        {
            PlaySound(kSteps[m_nFootStep]);
            ++m_nFootStep;
        }
    }
    else if (!IsSoundPlaying(kSteps[3]))
        m_nFootStep = 0;
}

// Also called when no speed-up is active, as in Die, where it just restores the normal values. The
// camera's view animation is not touched here; Update turns that off itself when the time runs
// out.
void CActor_HeroMule::EndSpeedUp()
{
    m_nSpeedUpTime = 0;
    m_bSpeedUp = 0;
    m_fRunSpeed = BaseRunSpeed();
    if (m_pWindNode)
        m_pWindNode->setVisible(false);
}

void CActor_HeroMule::SpeedUp()
{
    PlaySound(329);
    m_fRunSpeed = 290.0f;
    m_bSpeedUp = 1;
    // A second speed-up during the first restarts the full time rather than adding to it.
    m_nSpeedUpTime = 0;
    if (CGameCamera* camera = GetCamera())
        camera->EnableFOVAnimation(1);
}

// --- movement -----------------------------------------------------------------------------------------------------

bool CActor_HeroMule::QueryHeight(float x, float z, float fromY, float* height, bool onlyPartners)
{
    _M3DXIntersect_Info hit;
    // On a miss only the stand actor is cleared; the ground point and normal keep their last
    // values and the caller keeps its old height.
    if (!m_pBackGround->GetHeightWithActor(x, z, fromY, height, this, 2, &hit))
    {
        m_pStandActor = nullptr;
        return false;
    }
    // A shape of type 7 is treated as plain ground even when it has an owner.
    CActorBase* owner = hit.m_pGeom && hit.m_pGeom->m_nType != 7 ? hit.m_pGeom->m_pOwner : nullptr;
    // On the ground the mule stands only on the carriages and platforms it rides (types 108 and 37).
    if (onlyPartners && owner && owner->m_nType != 108 && owner->m_nType != 37)
        owner = nullptr;
    // This decides which branch MoveHero takes on the next frame: the carriage one with an owner,
    // the ground one without. An owner discarded above still leaves the height that was found in
    // place.
    m_pStandActor = owner;
    if (owner)
    {
        m_vGroundPoint = hit.m_vShapePoint;
        m_vGroundNormal = hit.m_vShapeNormal;
    }
    else
    {
        m_vGroundPoint = hit.m_vMeshPoint;
        m_vGroundNormal = hit.m_vMeshNormal;
    }
    // A zero vector has no direction and could not tilt the shadow, so straight up stands in for
    // it.
    if (m_vGroundNormal.getLengthSQ() == 0.0f)
        m_vGroundNormal.set(0, 1, 0);
    return true;
}

void CActor_HeroMule::MoveHero()
{
    // 1.
    m_nAngleY = m_nFacing & 0xFFFF;
    if (m_nHP <= 0)
        m_fSpeed = 0.0f;
    // 2. the run clip quickens with the sideways speed
    if (m_nState != HERO_STATE_SLIDE && m_nState != HERO_STATE_JUMP && m_nCurAnim == 4)
    {
        const int s = m_nSideSpeed < 0 ? -m_nSideSpeed : m_nSideSpeed;
        float scale = 1.5f;
        if (s > 10)
        {
            // A sideways speed of 30 gives 10 / 50 + 1.5 = 1.7; 35 reaches 1.8, and anything
            // faster is held there.
            scale = static_cast<float>(s - 20) / 50.0f + 1.5f;
            scale = scale > 1.8f ? 1.8f : scale;
        }
        SetAnimSpeed(scale);
    }
    // 3.
    m_vVelocity = CVectorHelper::Vec3FromDegreeAndLen(m_fSpeed, m_nAngleY) +
                  CVectorHelper::Vec3FromDegreeAndLen(static_cast<float>(m_nSideSpeed), (m_nAngleY + 0x4000) & 0xFFFF);
    CBackGround* bg = m_pBackGround;
    if (bg)
    {
        int kind = 0;
        float h = 0.0f;
        if (m_nState == HERO_STATE_JUMP)
        {
            // 4. in the air: the body moves, the feet follow the ground under it
            vector3df p(m_vPos.X, m_fBodyY, m_vPos.Z);
            ClipRideMove(m_vPos, m_vVelocity, BODY, m_nAngleY, DrawnTurn());
            _M3DXIntersect_Info info;
            bg->MoveWithSpeed(p, m_vVelocity, this, 0, &info, &kind, &m_vGroundNormal);
            // In a jump m_vPos.Y is the ground height and m_fBodyY the body's, so only X and Z are
            // taken from the move. The query below then updates the ground height alone.
            m_vPos.X = p.X;
            m_vPos.Z = p.Z;
            if (QueryHeight(m_vPos.X, m_vPos.Z, m_vPos.Y + 200.0f, &h, false))
                m_vPos.Y = h;
        }
        else
        {
            // A push replaces the mule's own velocity for one frame, and the flag is cleared as it
            // is used. The jump branch never reads it, so a push given in the air waits for the
            // landing.
            vector3df move = m_bUsePushVelocity ? m_vPushVelocity : m_vVelocity;
            m_bUsePushVelocity = 0;
            ClipRideMove(m_vPos, move, BODY, m_nAngleY, DrawnTurn());
            _M3DXIntersect_Info info;
            if (m_pStandActor)
            {
                // 5. on a carriage or a platform
                // The move off the ground lifts its probe above the feet: only its way across is taken.
                vector3df p = m_vPos;
                bg->MoveWithSpeed(p, move, this, 0, &info, &kind, &m_vGroundNormal);
                m_vPos.X = p.X;
                m_vPos.Z = p.Z;
                // The ride only lifts the mule: a height below the feet is ignored here. The query
                // also renews m_pStandActor, so leaving the carriage switches to the ground branch
                // on the next frame.
                if (QueryHeight(m_vPos.X, m_vPos.Z, m_vPos.Y + 200.0f, &h, false) && m_vPos.Y < h)
                    m_vPos.Y = h;
            }
            else
            {
                // 6. on the ground
                const float oldY = m_vPos.Y;
                vector3df p = m_vPos;
                bg->MoveWithSpeed(p, move, this, 1, &info, &kind, &m_vGroundNormal);
                m_vPos = p;
                if (QueryHeight(m_vPos.X, m_vPos.Z, m_vPos.Y + 200.0f, &h, true))
                    m_vPos.Y = h;
                m_vGroundPoint = m_vPos;
                // A drop of more than 50 in one frame becomes a fall. From 300 to 260 the mule
                // simply follows the ground; from 300 to 240 it goes into the jump state. A slide
                // follows the ground however steep the drop.
                if (oldY - m_vPos.Y > 50.0f && m_nState != HERO_STATE_SLIDE)
                {
                    SetState(HERO_STATE_JUMP, 0, 0);
                    m_fVSpeed = 0.0f;
                    // m_vPos.Y is already on the lower ground, so the body is put back at the old
                    // height and falls from there with no vertical speed. These fields are set
                    // after SetState so that entering the state cannot overwrite them.
                    m_fBodyY = oldY;
                    m_nSubState = 1;
                    SetCurrentAnimation(12, false);
                }
            }
        }
        KeepRideInside(m_vPos, BODY, m_nAngleY, DrawnTurn());
        // The mule keeps no ground kind: the core hero's ground effects do not reach it.
        m_nGroundKind = 0;
        // 7.
        if (bg->m_pActorsManager)
            bg->m_pActorsManager->CheckEatAble(this);
    }
    // 8.
    m_vFootPos = m_vPos;
    // In the air the feet belong to the body, not to the ground below; the collision body and the
    // attack box both use this position.
    if (m_nState == HERO_STATE_JUMP)
        m_vFootPos.Y = m_fBodyY;
    // 9.
    UpdateGiftCircle();
}

// --- placement ----------------------------------------------------------------------------------------------------

void CActor_HeroMule::UpdateRotateAndPosition()
{
    // In a cinematic the body is drawn at m_vPos even in a jump state, because MoveHero does not
    // run then.
    const bool airborne = IsCurrentJumpLikeState() && !m_bInCinematic;
    m_vBodyPosition = m_vPos;
    if (airborne)
        m_vBodyPosition.Y = m_fBodyY;
    // 1.-2. the heading turned further into the tilt (up to 30 degrees), as the cart turns into its lean
    if (m_pSceneNode)
    {
        m_pSceneNode->setRotation(CVectorHelper::TurnFromDegree(m_nAngleY, DrawnTurn()));
        m_pSceneNode->setPosition(m_vBodyPosition);
    }
    // 3.
    if (m_pPhysicsGeom)
    {
        // The bounds are worked out from the position, so UpdateAABB must follow the change.
        m_pPhysicsGeom->m_vPosition = m_vFootPos;
        m_pPhysicsGeom->UpdateAABB();
    }
    // 4. the blob shadow shrinks with the height; above 2000 it stays at nothing rather than mirroring
    if (m_pShadowNode)
    {
        float f = 1.0f;
        if (IsCurrentJumpLikeState())
        {
            // With the body 500 above the ground, f is 0.75 and the shadow's scale 1.2; on the
            // ground it is 1.6.
            f = 1.0f - (m_fBodyY - m_vPos.Y) / 2000.0f;
            f = f < 0.0f ? 0.0f : f;
        }
        const float s = 1.6f * f;
        m_pShadowNode->setScale(vector3df(s, s, s));
        m_pShadowNode->setPosition(vector3df(m_vPos.X, m_vPos.Y + 20.0f, m_vPos.Z));
        const vector3df up(0, 1, 0);
        vector3df n(-m_vGroundNormal.X, m_vGroundNormal.Y, -m_vGroundNormal.Z);
        n.normalize();
        irr::core::quaternion q;
        // When the normal points almost straight down, the shortest arc from up has no definite
        // axis, so a half turn about Z is used.
        if (n.dotProduct(up) < -0.9999f)
            q.fromAngleAxis(3.1415927f, vector3df(0, 0, 1));
        else
            q = CGameCamera::ShortestArc(up, n);
        m_pShadowNode->setRotation(q);
    }
    // 5. the light a little way in front of the camera
    if (m_pLightNode && m_pLightNode->isVisible() && m_pBackGround && m_pBackGround->m_pSceneManager)
    {
        irr::scene::ISceneCollisionManager* collision = m_pBackGround->m_pSceneManager->getSceneCollisionManager();
        if (collision)
        {
            const irr::core::line3d<float> ray =
                collision->getRayFromScreenCoordinates(irr::core::position2d<irr::s32>(260, 260));
            // The weights put the light 2/46 of the way along the ray, about 4 percent: on a ray
            // 4600 long it sits 200 from the start.
            m_pLightNode->setPosition((ray.start * 44.0f + ray.end * 2.0f) / 46.0f);
        }
        if (CGameCamera* camera = GetCamera())
            m_pLightNode->setRotation(camera->GetCameraRationYFromInit());
    }
}

// --- hits and death -----------------------------------------------------------------------------------------------

irr::core::aabbox3df* CActor_HeroMule::GetBeAttackBox()
{
    const double a = static_cast<double>(m_nAngleY & 0xFFFF) * 360.0 / 65536.0 * 3.141592653589793 / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Two opposite corners of a 160 by 340 footprint, turned with the heading. The box stays
    // aligned with the world axes, so it only approximates the turned body.
    const float corners[2][2] = {{-80.0f, -170.0f}, {80.0f, 170.0f}};
    float x[2], z[2];
    for (int i = 0; i < 2; ++i)
    {
        x[i] = static_cast<float>(corners[i][0] * c - corners[i][1] * s);
        z[i] = static_cast<float>(corners[i][0] * s + corners[i][1] * c);
    }
    // Turning can swap which corner is smaller, so each axis is sorted again.
    float x0 = x[0] < x[1] ? x[0] : x[1], x1 = x[0] < x[1] ? x[1] : x[0];
    float z0 = z[0] < z[1] ? z[0] : z[1], z1 = z[0] < z[1] ? z[1] : z[0];
    // No side is narrower than 200. At heading 0 the width of 160 becomes -100 to 100 while the
    // length stays -170 to 170; after a quarter turn the axes trade places. At 45 degrees the two
    // corners nearly line up, and X would otherwise shrink to about 127.
    if (x1 - x0 < 200.0f)
        x0 = -100.0f, x1 = 100.0f;
    if (z1 - z0 < 200.0f)
        z0 = -100.0f, z1 = 100.0f;
    // The box reaches from 100 below the feet to 500 above them. The caller gets a pointer to the
    // member, which the next call overwrites.
    m_BeAttackBox = irr::core::aabbox3df(vector3df(x0, -100.0f, z0) + m_vFootPos, vector3df(x1, 500.0f, z1) + m_vFootPos);
    return &m_BeAttackBox;
}

// Returns 0 only when the hit kills. A null hit, or one while the mule is invincible, returns 1
// just like a hit it survives.
int CActor_HeroMule::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || m_nInvincible != 0)
        return 1;
    SetAnimSpeed(1.0f);
    // A hit of type 11 costs 10 points whatever damage it carries.
    const int damage = hit->Type == 11 ? 10 : hit->Damage;
    m_pLastAttacker = hit->Attacker;
    if (CSpecialFXManager* fx = GetEffectsManager())
        if (CSfxHitChipParticle* chip = fx->GetHitChipParticle())
            chip->Play(m_vPos + vector3df(0.0f, 500.0f, 100.0f), vector3df(0.0f, 0.0f, 0.0f), false);
    WriteHp(m_nHP - damage);
    PlaySound(325);
    if (m_nHP <= 0)
    {
        // Damage can take the points below zero: 15 less 20 gives -5, which is raised to 0 before
        // the death state starts.
        WriteHp(0);
        SetState(HERO_STATE_DIE, 0, 0);
        return 0;
    }
    m_nInvincible = GetFrameMode() == 1 ? 40 : 20;
    SetState(HERO_STATE_HURT, hit->Type == 5 ? 1 : 0, 0);
    // Set after SetState, so that entering the hurt state cannot replace it.
    m_nSlideStep = 2;
    return 1;
}

// Respawns the mule. Update passes keepLife 0 when it is in the death state, which refills the
// points to 100 and costs a life, and 1 for other respawns, which leave both alone.
void CActor_HeroMule::Die(int keepLife, int showLifeHint)
{
    // 1. the camera's checkpoint, or the level record's place without one
    PlaceAtRespawnPoint();
    PutOnGround();
    // 2.
    m_fRoll = 0.0f;
    m_nSideSpeed = 0;
    m_nGroundKind = 0;
    // These actors belong to the place the mule has left; the next height query finds what it
    // stands on now.
    m_pStandActor = m_pAheadActor = m_pFaceTarget = m_pLastAttacker = nullptr;
    m_pWitchStand = nullptr;
    SetState(HERO_STATE_WAIT, 0, 0);
    // 3.
    EndSpeedUp();
    // 4.
    if (!keepLife)
        WriteHp(100);
    // 5.
    RunDeathEvent();
    // 6.
    if (!keepLife)
        LoseLife();
    // 7.
    UpdateRotateAndPosition();
    // The ready-go waits only while the hint animation is on; without a HUD it starts as well.
    HUD* hud = GetHUD();
    if (!(hud && hud->m_bHintAnimation))
        if (CGamePlay* play = GetPlay())
            play->StartReadyGO();
    // 8.
    EndSpeedUp();
    // The waiting state is set last, so it holds whatever the death event or the ready-go did to
    // the state before it.
    SetState(HERO_STATE_PREWAIT, 0, 0);
    if (showLifeHint)
        if (CGamePlay* play = GetPlay())
            play->EnableLifeHint();
    m_nDeathOutcome = 0;
}

void CActor_HeroMule::METHOD_SETHP(int hp)
{
    // From here on only the value ScriptHp returns counts, both for the write and for the test
    // against zero.
    hp = ScriptHp(hp);
    WriteHp(hp);
    if (hp <= 0)
    {
        PlaySound(369);
        if (CAchievementManager* achievements = CAchievementManager::GetInstance())
            achievements->CompleteOne(3);
    }
}

void CActor_HeroMule::ExecuteMethod(int method, int argc, int* args)
{
    // Method 8 is dealt with here entirely: without its value it is refused and not passed to the
    // base class, and any arguments after the first are ignored.
    if (method == 8)
    {
        if (argc < 1 || !args)
        {
            irr::os::Printer::log("Mule: hit points method without its value; refused", irr::ELL_WARNING);
            return;
        }
        METHOD_SETHP(args[0]);
        return;
    }
    CActorBase::ExecuteMethod(method, argc, args);
}

// --- dust ---------------------------------------------------------------------------------------------------------

void CActor_HeroMule::AddSmokeEffect()
{
    // Never the water's dust; twice as often as the hero's, every puff of the second kind, 100 back, with the
    // mule-smoke sprite beside it.
    AddDust(false, {6, 3, CSfxFootSmokeParticle::FOOTSMOKE_TYPE_2, 100.0f, true});
}
