/*
 * Runs a statue through an endless loop of waiting, swinging and recovering, with a ribbon behind
 * the blade and a shock model placed where the swing ends. Init loads the models and looks up
 * their named nodes; from then on the handlers in the state table do the work. The two weapon
 * nodes feed the ribbon, the shock's place and the hit test, so a missing node turns those parts
 * off and the loop goes on. The hero is tested against blade and shock in each step of the swing,
 * and in the recovery until its clip ends.
 */
#include "game/enemies/CEnemy_SoldierStatuary.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/camera/CGameCamera.h"
#include "game/level/CAIManager.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/IVideoDriver.h"

#include <cstdio>
#include <iterator>

using irr::core::vector3df;

namespace
{
using Statue = CEnemy_SoldierStatuary;

const SActorStateRow STATUE_STATES[] = {
    {Statue::STATE_IDLE, ACTOR_STATE_HANDLER(Statue, EnterIdle), ACTOR_STATE_HANDLER(Statue, StepIdle)},
    {Statue::STATE_SWING, ACTOR_STATE_HANDLER(Statue, EnterSwing), ACTOR_STATE_HANDLER(Statue, StepSwing)},
    {Statue::STATE_RECOVER, ACTOR_STATE_HANDLER(Statue, EnterRecover), ACTOR_STATE_HANDLER(Statue, StepRecover)},
};

constexpr int STATUARY_CLIP_IDLE = 0;
constexpr int STATUARY_CLIP_SWING = 1;
constexpr int STATUARY_CLIP_RECOVER = 3;

//! The ribbon behind the blade: width, delay, length, spacing.
const STrailStartParam SWING_TRAIL = {300, 0, 4, 40.0f};

// Null while the actor has no AI manager, so callers test the result.
CSpecialFXManager* StatueFx(const CActorBase* actor)
{
    return actor->m_pAIManager ? actor->m_pAIManager->GetSpecialFXManager() : nullptr;
}
} // namespace

CEnemy_SoldierStatuary::CEnemy_SoldierStatuary()
{
    SetStateTable(STATUE_STATES, static_cast<int>(std::size(STATUE_STATES)));
    // These are the first and last states of the enum, so the refusal spans the whole loop.
    RefuseHits(STATE_IDLE, STATE_RECOVER);
    // It keeps no checkpoint record.
    KeepRecord(RECORD_NONE);
    // Must be set before Init, which builds the geom from m_Body.
    m_Body.fHeight = 1000.0f;
}

CEnemy_SoldierStatuary::~CEnemy_SoldierStatuary()
{
    if (m_pTrail)
    {
        // The manager gives up the ribbon before this actor drops its own reference, so it is not
        // left listing a node that may be gone.
        if (CSpecialFXManager* fx = StatueFx(this))
            fx->RemoveTrailSfx(m_pTrail);
        m_pTrail->drop();
        m_pTrail = nullptr;
    }
}

void CEnemy_SoldierStatuary::Init()
{
    const vector3df facing = m_vLookAt - m_vPos;
    // A look-at point equal to the position gives a zero vector, as there is nothing to normalise.
    // An offset of (0, 0, 500) gives (0, 0, 1).
    m_vFacingDir = facing.getLengthSQ() > 0.0f ? vector3df(facing).normalize() : vector3df();
    LoadEnemyScene(SCENE_FILE);
    AddBodyGeom(m_Body);
    // Comes after the facing is worked out, because the shock is turned by m_vFacingDir as it
    // loads.
    LoadEffect();
    MakeTrail();
    if (m_pSceneNode)
    {
        // Borrowed from the loaded model without a reference of their own, so they are good only
        // as long as that model is.
        m_pAttack1 = m_pSceneNode->getSceneNodeFromName("attack1");
        m_pAttack2 = m_pSceneNode->getSceneNodeFromName("attack2");
    }
    if (m_pSceneNode && (!m_pAttack1 || !m_pAttack2 || !m_pDummy1 || !m_pDummy2 || !m_pDummy3))
    {
        char line[128];
        std::snprintf(line, sizeof line, "statue %d: a weapon or shock node is missing, that part hurts nobody",
                      m_nType);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
}

void CEnemy_SoldierStatuary::LoadEffect()
{
    if (m_Effect.m_pNode || !m_pSceneManager)
        return;
    // After a failed load the three dummies stay null, and ShockCorners then answers false.
    if (!m_Effect.Load(EFFECT_FILE, &SSfx3DSprite::AnimFinished, false, m_pSceneManager))
        return;
    ModifyMaterialType(m_Effect.m_pNode, "all_add", irr::video::EMT_TRANSPARENT_ADD_COLOR);
    if (m_Effect.m_pTimeline)
        m_Effect.m_pTimeline->jumpTo(0);
    m_pDummy1 = m_Effect.m_pNode->getSceneNodeFromName("Dummy01");
    m_pDummy2 = m_Effect.m_pNode->getSceneNodeFromName("Dummy02");
    m_pDummy3 = m_Effect.m_pNode->getSceneNodeFromName("Dummy03");
    // The shock's forward axis along the statue's facing on the ground.
    m_Effect.SetRotation(
        CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, 1.0f), vector3df(m_vFacingDir.X, 0.0f, m_vFacingDir.Z)));
    // Shown once at the statue until its first clip ends (the end hides it), not at the scene's origin.
    m_Effect.m_bFinished = false;
    m_Effect.SetPosition(m_vPos);
    m_Effect.SetVisible(true);
}

// May be called again and again: the node is made once, and it is registered only if the manager
// does not have it yet.
void CEnemy_SoldierStatuary::MakeTrail()
{
    if (!m_pTrail)
    {
        m_pTrail = new CSfxTrailSceneNode(nullptr, CIrrDevice::GetSceneManager(), -1);
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        m_pTrail->getMaterial(0)->setTexture(0, driver ? driver->getTexture(TRAIL_TEXTURE) : nullptr);
    }
    // Registered once the stage's effects manager is there (a stage loads it before its actors).
    CSpecialFXManager* fx = StatueFx(this);
    if (fx && !fx->IsTrailRegistered(m_pTrail))
        fx->AddTrailSfx(m_pTrail);
}

void CEnemy_SoldierStatuary::InitEx()
{
    m_nWaitTime = 0;
}

void CEnemy_SoldierStatuary::UpdateForCameraClip()
{
    CActor_Enemy::UpdateForCameraClip();
}

// --- states ------------------------------------------------------------------------------------------------------

void CEnemy_SoldierStatuary::PlayClipAt(int clip, float speed)
{
    // Only the idle clip loops. The swing and the recovery have to end, since m_bAnimEnd is what
    // moves them on.
    CActorBase::SetCurrentAnimation(clip, clip == STATUARY_CLIP_IDLE);
    if (m_pTimeline)
        m_pTimeline->setScale(speed);
}

void CEnemy_SoldierStatuary::EnterIdle()
{
    PlayClipAt(STATUARY_CLIP_IDLE, 1.0f);
    m_nWaitTime = 0;
}

void CEnemy_SoldierStatuary::StepIdle()
{
    m_nWaitTime += FrameMs();
    const int units = PROPERTY_GET(1);
    // The test for 0 is needed because a wait of 0 ms would be over at once. With 30 units the
    // swing comes after about 2000 ms.
    if (units != 0 && m_nWaitTime >= ClampedProduct(units, WAIT_UNIT_MS))
        EnterState(STATE_SWING);
}

void CEnemy_SoldierStatuary::EnterSwing()
{
    // Registers the ribbon if the effects manager was not there at Init, and makes sure m_pTrail
    // exists for the next line.
    MakeTrail();
    m_pTrail->Start(SWING_TRAIL);
    PlayClipAt(STATUARY_CLIP_SWING, ReadClipSpeed(2));
    PlaySoundInRange(SWING_SOUND, SWING_SOUND_RANGE, false, SWING_SOUND_FADE);
}

void CEnemy_SoldierStatuary::StepSwing()
{
    if (m_bAnimEnd)
    {
        // The shock is placed while the blade is still at the end of its swing, before the
        // recovery clip takes over the weapon nodes.
        ShowShock();
        EnterState(STATE_RECOVER);
    }
    vector3df grip, tip;
    // The state is tested again because the block above may just have moved on to the recovery,
    // where the ribbon is fading and must get no new points.
    if (m_eState == STATE_SWING && m_pTrail && IsVisiable() && WeaponEnds(grip, tip))
        m_pTrail->AddTrackPointWithNormal(tip, vector3df(0.0f, 1.0f, 0.0f));
    UpdateAttack();
}

void CEnemy_SoldierStatuary::EnterRecover()
{
    if (m_pTrail)
    {
        m_pTrail->Reset();
        m_pTrail->m_bFading = true;
    }
    PlayClipAt(STATUARY_CLIP_RECOVER, ReadClipSpeed(2));
}

void CEnemy_SoldierStatuary::StepRecover()
{
    if (m_bAnimEnd)
    {
        EnterState(STATE_IDLE);
        // Leaves before the hit test, so the blade hurts nobody once the statue is idle.
        return;
    }
    UpdateAttack();
}

void CEnemy_SoldierStatuary::ShowShock()
{
    vector3df grip;
    // WeaponEnds writes the blade's tip straight into m_vEffectPos. On false it writes nothing,
    // and the statue's own position is used.
    if (!WeaponEnds(grip, m_vEffectPos))
        m_vEffectPos = m_vPos;
    if (!m_Effect.m_pNode)
        return;
    m_Effect.SetVisible(true);
    m_Effect.SetPosition(m_vEffectPos);
    if (irr::scene::ITimelineController* timeline = m_Effect.m_pTimeline)
    {
        timeline->setClip(0);
        timeline->setLoop(false);
        // After its clip the shock stays where it is, shown.
        timeline->EndCallback = &SSfx3DSprite::AnimFinishedNew;
        // Goes with the callback set above, which needs to know the record whose clip has ended.
        timeline->UserData = &m_Effect;
    }
    m_Effect.m_bFinished = false;
}

// --- the blow ----------------------------------------------------------------------------------------------------

bool CEnemy_SoldierStatuary::WeaponEnds(vector3df& grip, vector3df& tip) const
{
    if (!m_pAttack1 || !m_pAttack2)
        return false;
    grip = m_pAttack1->getAbsolutePosition();
    tip = m_pAttack2->getAbsolutePosition();
    return true;
}

bool CEnemy_SoldierStatuary::ShockCorners()
{
    // A hidden shock (before the first blow) hurts nobody.
    if (!m_pDummy1 || !m_pDummy2 || !m_pDummy3 || !m_Effect.m_pNode || !m_Effect.m_pNode->isVisible())
        return false;
    // Read afresh on each call, as the nodes can move with the shock's clip. The three points are
    // current only after a true result.
    m_vDummy1 = m_pDummy1->getAbsolutePosition();
    m_vDummy2 = m_pDummy2->getAbsolutePosition();
    m_vDummy3 = m_pDummy3->getAbsolutePosition();
    return true;
}

void CEnemy_SoldierStatuary::UpdateAttack()
{
    CActorBase* hero = Hero();
    if (!hero || !hero->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return;
    const irr::core::aabbox3df* box = hero->GetBeAttackBox();
    if (!box)
        return;
    vector3df grip, tip;
    bool hit = WeaponEnds(grip, tip) && SegmentHitsBox(grip, tip, *box);
    // The shock is a triangle tested by its three sides, and only if the blade missed, so one call
    // deals at most one blow.
    if (!hit && ShockCorners())
        hit = SegmentHitsBox(m_vDummy1, m_vDummy2, *box) || SegmentHitsBox(m_vDummy1, m_vDummy3, *box) ||
              SegmentHitsBox(m_vDummy2, m_vDummy3, *box);
    // No earlier blow is remembered here; the check against striking the hero again in the next
    // step is IsAttackAble above.
    if (hit)
        HitTarget(hero, BLOW_TYPE, BLOW_DAMAGE);
}
