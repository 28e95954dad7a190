/*
 * Runs a shield-bearing skeleton through a table of states, each with an entry and an optional
 * step. Patrol leads to the chase, the chase to the attack, which passes straight on to the fire
 * breath, and the guard after it ends in Decide, which picks attack or patrol again. Hits come in
 * from outside this cycle: BeAttacked either starts the block, followed by the bash, or hands the
 * blow to the base class. The breath, hurt, block and death states share one flame object, so a
 * state that can interrupt the breath also stops the flame.
 */
#include "game/enemies/CEnemy_SkeletonDefender.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AITacticChase.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/tables/SkeletonDefenderAttack.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cstdio>
#include <cstdlib>

using irr::core::vector3df;

namespace
{
using Defender = CEnemy_SkeletonDefender;

// The attack row has no step because its entry already moves on to the breath; the gone row has
// none because nothing follows the removal. Bash, hurt and roar share StepToDecide, so each lasts
// as long as its clip.
const SActorStateRow DEFENDER_STATES[] = {
    {Defender::STATE_START, ACTOR_STATE_HANDLER(Defender, EnterStart), ACTOR_STATE_HANDLER(Defender, StepStart)},
    {Defender::STATE_PATROL, ACTOR_STATE_HANDLER(Defender, EnterPatrol), ACTOR_STATE_HANDLER(Defender, StepPatrol)},
    {Defender::STATE_CHASE, ACTOR_STATE_HANDLER(Defender, EnterChase), ACTOR_STATE_HANDLER(Defender, StepChase)},
    {Defender::STATE_ATTACK, ACTOR_STATE_HANDLER(Defender, EnterAttack), nullptr},
    {Defender::STATE_BASH, ACTOR_STATE_HANDLER(Defender, EnterBash), ACTOR_STATE_HANDLER(Defender, StepToDecide)},
    {Defender::STATE_BREATH, ACTOR_STATE_HANDLER(Defender, EnterBreath), ACTOR_STATE_HANDLER(Defender, StepBreath)},
    {Defender::STATE_GUARD, ACTOR_STATE_HANDLER(Defender, EnterGuard), ACTOR_STATE_HANDLER(Defender, StepGuard)},
    {Defender::STATE_HURT, ACTOR_STATE_HANDLER(Defender, EnterHurt), ACTOR_STATE_HANDLER(Defender, StepToDecide)},
    {Defender::STATE_BLOCK, ACTOR_STATE_HANDLER(Defender, EnterBlock), ACTOR_STATE_HANDLER(Defender, StepBlock)},
    {Defender::STATE_DIE, ACTOR_STATE_HANDLER(Defender, EnterDie), ACTOR_STATE_HANDLER(Defender, StepCollapse)},
    {Defender::STATE_GONE, ACTOR_STATE_HANDLER(Defender, EnterGone), nullptr},
    {Defender::STATE_ROAR, ACTOR_STATE_HANDLER(Defender, EnterRoar), ACTOR_STATE_HANDLER(Defender, StepToDecide)},
};

// Patrol and chase stand still (clip 0) or walk (clip 3); the collapse falls (6), then lies (7).
const SEnemyClipRow DEFENDER_CLIPS[] = {
    {EAAI_TACTIC_PATROL, 0, 0, 0}, {EAAI_TACTIC_PATROL, 2, 2, 0}, {EAAI_TACTIC_PATROL, 1, 1, 3},
    {EAAI_TACTIC_PATROL, 3, 3, 3}, {EAAI_TACTIC_CHASE, 0, 0, 0},  {EAAI_TACTIC_CHASE, 2, 2, 0},
    {EAAI_TACTIC_CHASE, 1, 1, 3},  {EAAI_TACTIC_CHASE, 3, 4, 3},  {EAAI_TACTIC_DIE, 0, 0, 0},
    {EAAI_TACTIC_DIE, 1, 1, 6},    {EAAI_TACTIC_DIE, 2, 6, 7},
};

// These clips are played directly by the state entries, while walking and falling clips come from
// the map above. Clip 4 serves both the block and the roar.
constexpr int CLIP_IDLE = 0;
constexpr int CLIP_BASH = 2;
constexpr int CLIP_BLOCK = 4;
constexpr int CLIP_HURT = 5;
constexpr int CLIP_BREATH = 8;
} // namespace

CEnemy_SkeletonDefender::CEnemy_SkeletonDefender()
{
    SetStateTable(DEFENDER_STATES, static_cast<int>(std::size(DEFENDER_STATES)));
    SetClipMap(DEFENDER_CLIPS, static_cast<int>(std::size(DEFENDER_CLIPS)));
    SetSkeletonStates(STATE_HURT, STATE_DIE, STATE_GONE);
    RefuseHits(STATE_HURT, STATE_GONE);
    m_Body = LARGE_BODY;
    m_pPatrolAI = OwnComponent(EAAI_TACTIC_PATROL);
    m_pChaseAI = OwnComponent(EAAI_TACTIC_CHASE);
    m_pFireTail = new CSFX_FireTailParticle();
}

// The flame is created with new in the constructor and belongs to this object, so it is unloaded
// and deleted here; the two behaviour components go through OwnComponent instead.
CEnemy_SkeletonDefender::~CEnemy_SkeletonDefender()
{
    m_pFireTail->Unload();
    delete m_pFireTail;
    m_pFireTail = nullptr;
}

void CEnemy_SkeletonDefender::Init()
{
    if (LoadSkeleton(SCENE_FILE, LARGE_SCALE))
        FindModelNodes();
    // A level value of 0 or less becomes 1, so the skeleton starts with at least one hit point.
    if (PROPERTY_GET(0) < 1)
        PROPERTY_SET(0, 1);
    // The reach has two uses: the distance at which the patrol notices the hero and the limit in
    // CheckAttackTo. A property of 0 gives 100 for both.
    m_nAttackReach = PROPERTY_GET(5);
    if (m_nAttackReach < 1)
        m_nAttackReach = DEFAULT_REACH;
    m_nPatrolRadius = PROPERTY_GET(6);
    m_nChaseLeash = PROPERTY_GET(7);
    m_nGuardTime = 0;
    m_pFireTail->m_pGame = m_pGame;
    m_pFireTail->Load();
}

void CEnemy_SkeletonDefender::FindModelNodes()
{
    m_pFireNode = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(FIRE_NODE) : nullptr;
    m_pShieldNode = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName(SHIELD_NODE) : nullptr;
    // Either node may be missing without stopping the skeleton, since Burn and FlashShield test
    // their own node. The flag keeps a repeated lookup from logging again.
    if ((m_pFireNode && m_pShieldNode) || m_bNodesLogged)
        return;
    m_bNodesLogged = true;
    char line[128];
    std::snprintf(line, sizeof line, "skeleton defender: its model lacks \"%s\" or \"%s\": no flame, no shield flash",
                  FIRE_NODE, SHIELD_NODE);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}

// --- the rows ----------------------------------------------------------------------------------------------------

void CEnemy_SkeletonDefender::EnterStart()
{
    PlayClip(CLIP_IDLE, true);
}

void CEnemy_SkeletonDefender::StepStart()
{
    EnterState(STATE_PATROL);
}

void CEnemy_SkeletonDefender::EnterPatrol()
{
    StartPatrol(m_pPatrolAI, m_nPatrolRadius, m_nAttackReach, CLIP_IDLE);
    // The breath slows its clip to 0.6 and the guard keeps that speed, so a patrol entered from
    // the guard has to set it back to normal.
    SetClipSpeed(1.0f);
}

void CEnemy_SkeletonDefender::StepPatrol()
{
    bool noticed = false;
    if (StepPatrolOf(m_pPatrolAI, STATE_PATROL, noticed) && noticed)
        EnterState(STATE_CHASE);
}

void CEnemy_SkeletonDefender::EnterChase()
{
    StartChase(m_pChaseAI, Hero(), m_vHomePos, static_cast<float>(m_nChaseLeash), CHASE_SPEED, CHASE_TURN_SPEED,
               CHASE_REACH, CHASE_GIVE_UP);
    SetClipSpeed(1.0f);
}

// A finished chase goes back to patrol and clears the time spent in range. Otherwise that time
// grows only in updates where the target is in range, and the attack starts as soon as it is above
// 0.
void CEnemy_SkeletonDefender::StepChase()
{
    SAITacticChaseState state;
    FollowChase(m_pChaseAI, FrameMs(), state);
    if (state.bFinished)
    {
        m_nReachTime = 0;
        EnterState(STATE_PATROL);
        return;
    }
    if (!state.bInRange)
        return;
    AIMath::AddMs(m_nReachTime, FrameMs());
    if (m_nReachTime > 0)
        EnterState(STATE_ATTACK);
}

void CEnemy_SkeletonDefender::EnterAttack()
{
    EnterState(STATE_BREATH);
}

void CEnemy_SkeletonDefender::EnterBash()
{
    PlayClip(CLIP_BASH, false);
}

void CEnemy_SkeletonDefender::StepToDecide()
{
    if (m_bAnimEnd)
        Decide();
}

void CEnemy_SkeletonDefender::Decide()
{
    EnterState(CheckAttackTo(m_pTarget) >= 0 ? STATE_ATTACK : STATE_PATROL);
}

// The distance is measured in a straight line, height included, and the limit itself is outside:
// with a reach of 100, a target at 99 gives 0 and one at 100 gives -1. No target gives -1 as well,
// which sends Decide to patrol.
int CEnemy_SkeletonDefender::CheckAttackTo(CActorBase* target)
{
    return target && (target->m_vPos - m_vPos).getLength() < static_cast<float>(m_nAttackReach) ? 0 : -1;
}

void CEnemy_SkeletonDefender::EnterBreath()
{
    FaceToHero();
    PlayClip(CLIP_BREATH, false, BREATH_CLIP_SPEED);
    // The direction is level and fixed for the whole breath, so the hero can step out of the jet.
    // It stays zero without a target or with one exactly above or below.
    m_vFireDir = vector3df();
    if (m_pTarget)
        m_vFireDir = AIMath::NormalizedUnlessZero(
            vector3df(m_pTarget->m_vPos.X - m_vPos.X, 0.0f, m_pTarget->m_vPos.Z - m_vPos.Z));
}

void CEnemy_SkeletonDefender::StepBreath()
{
    // The end of the clip is tested first, so the flame is put out before the guard begins. The
    // update that lights the flame returns early, and Burn takes over from the one after.
    if (m_bAnimEnd)
    {
        m_bFireOn = false;
        m_pFireTail->Stop();
        EnterState(STATE_GUARD);
        return;
    }
    if (IsCurrentAnimPlayToTime(FLAME_START_MS))
    {
        // Lit out of sight: the next update moves it to the fire node.
        m_pFireTail->Play(vector3df(m_vPos.X, m_vPos.Y - FLAME_HIDDEN_DEPTH, m_vPos.Z), m_vFireDir * 0.5f, true);
        m_bFireOn = true;
        PlayNearSound(SOUND_FIRE);
        return;
    }
    if (m_bFireOn)
        Burn();
}

void CEnemy_SkeletonDefender::Burn()
{
    // Without the fire node the flame stays where it was lit, out of sight, and hurts no one.
    if (!m_pFireNode)
        return;
    // The node's absolute position is a stored value, so it is refreshed before it is read;
    // otherwise the flame would trail behind the animated model.
    m_pFireNode->updateAbsolutePosition(true);
    // With the node at X 1000 and the fire directed along +X, the centre lies at 1200 and the box
    // runs from 1000 to 1400 in X, and 100 up and down from the centre.
    const vector3df point = m_pFireNode->getAbsolutePosition() + m_vFireDir * FLAME_AHEAD;
    m_pFireTail->SetPosition(point);
    const vector3df half(FLAME_HALF_WIDTH, FLAME_HALF_HEIGHT, FLAME_HALF_WIDTH);
    const irr::core::aabbox3df flame(point - half, point + half);
    irr::core::aabbox3df* body = m_pTarget ? m_pTarget->GetBeAttackBox() : nullptr;
    if (body && BoxesOverlap(flame, *body))
        HitTarget(m_pTarget, ATTACK_TYPE_FIRE_AT_HERO, FLAME_DAMAGE);
}

void CEnemy_SkeletonDefender::EnterGuard()
{
    m_nGuardTime = 0;
    // At the speed the breath left: its idle clip ends later.
    CActorBase::SetCurrentAnimation(CLIP_IDLE, true);
}

void CEnemy_SkeletonDefender::StepGuard()
{
    AIMath::AddMs(m_nGuardTime, FrameMs());
    // Both conditions must hold in the same update. After 2500 ms a draw of 2700 keeps the guard
    // up while a draw of 2300 ends it; past 3000 ms no draw can hold it any longer.
    if (m_bAnimEnd && m_nGuardTime > CRandom::Random(GUARD_MIN_MS, GUARD_MAX_MS))
        Decide();
}

void CEnemy_SkeletonDefender::EnterHurt()
{
    PlayClip(CLIP_HURT, false);
    // A hit can cut the breath short before StepBreath reaches its own stop, so the flame is put
    // out here.
    StopFire();
}

void CEnemy_SkeletonDefender::EnterBlock()
{
    PlayClip(CLIP_BLOCK, false);
    StopFire();
    FlashShield();
    PlayNearSound(SOUND_BLOCK);
}

void CEnemy_SkeletonDefender::StepBlock()
{
    if (!m_bAnimEnd)
        return;
    EnterState(STATE_BASH);
    // The cast gives null for a missing target or one that is not the hero, and then the bash goes
    // ahead without the recoil.
    if (CActor_Hero* hero = dynamic_cast<CActor_Hero*>(m_pTarget))
        hero->SetState(HERO_STATE_RECOIL, 0, 0);
}

// Shows nothing when the node, the effects manager or the sprite is missing. The camera is
// optional: without one the flash still plays, in the rotation it already has.
void CEnemy_SkeletonDefender::FlashShield()
{
    if (!m_pShieldNode)
        return;
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    SSfx3DSprite* flash = fx ? fx->GetDefendEffectSprite() : nullptr;
    if (!flash)
        return;
    m_pShieldNode->updateAbsolutePosition(true);
    if (CGameCamera* camera = m_pAIManager->GetGameCamera())
        flash->SetRotation(camera->GetRationByBillboard(m_vPos));
    flash->Restart(m_pShieldNode->getAbsolutePosition(), false);
}

void CEnemy_SkeletonDefender::StopFire()
{
    m_pFireTail->Stop();
}

void CEnemy_SkeletonDefender::EnterDie()
{
    EnterCollapse();
    StopFire();
}

void CEnemy_SkeletonDefender::EnterRoar()
{
    CActorBase::SetCurrentAnimation(CLIP_BLOCK, false);
}

// The base class decides about the home position; the rest is cleared whether or not the skeleton
// is alive, so no flame from before the load keeps playing.
void CEnemy_SkeletonDefender::OnRecordLoaded(bool alive)
{
    CEnemy_SkeletonBody::OnRecordLoaded(alive);
    m_nGuardTime = 0;
    m_bFireOn = false;
    StopFire();
}

// --- hits --------------------------------------------------------------------------------------------------------

bool CEnemy_SkeletonDefender::Blocks(const vector3df& from, int type) const
{
    // This type of blow passes the shield from any direction.
    if (type == ATTACK_TYPE_HERO_HIP)
        return false;
    // A full turn is 65536 units, so the half angle of 16383 is just under a quarter turn. Facing
    // 65000 with the hero at 500, the two are 1036 apart across the wrap and the blow is blocked.
    const int towards = CVectorHelper::DegreeFromCoordinate(from.X - m_vPos.X, from.Z - m_vPos.Z);
    // Across the wrap too: a blow from straight ahead is blocked whichever side of 0 the two angles lie.
    return std::abs(CVectorHelper::DegreeDiff(m_nAngleY & 0xFFFF, towards)) <= BLOCK_HALF_ANGLE;
}

// States that refuse hits are tested before the shield, so a refused blow cannot restart the
// block. A blocked blow costs no hit points and returns 0, the value the base class returns for a
// collapse; a blow without an attacker, or from one that is not the hero, goes straight to the
// base class.
int CEnemy_SkeletonDefender::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit || !IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return 1;
    if (hit->Attacker && hit->Attacker->IsHero() && Blocks(hit->Attacker->m_vPos, hit->Type))
    {
        EnterState(STATE_BLOCK);
        return 0;
    }
    return CEnemy_SkeletonBody::BeAttacked(hit);
}

irr::core::aabbox3df* CEnemy_SkeletonDefender::GetAttackBox()
{
    return GetTableAttackBox(SkeletonDefenderAttackTable());
}
