// The enemy base: update order, distance clip, ground move and fall kill, the damage model, awards and counting, the
// default hit box, the shadow, the straight path and the shared helpers of the kinds.
#include "game/enemies/CActor_Enemy.h"

#include "game/actors/CAttackBoxHelper.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AITacticChase.h"
#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/audio/CVazManager.h"
#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/physics/CM3DXPhysics.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Bonus.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>

using irr::core::aabbox3df;
using irr::core::vector3df;

namespace
{
// Null both without a game object and without a play session; callers test the result and skip
// their counting.
CGamePlay* PlaySession()
{
    CGame* game = CGame::GetGame();
    return game ? game->GetGamePlay() : nullptr;
}

// A text too long for the 128 bytes is cut short, not overrun. A typical line reads "enemy 52: no
// actor made for spawn id 9984".
void LogEnemy(const char* text, int type, int id)
{
    char line[128];
    std::snprintf(line, sizeof line, "enemy %d: %s %d", type, text, id);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}

// ENEMY_STATE_PRE_DIE belongs to this set, though the dying test in Update leaves it out.
// ENEMY_STATE_SEIZED does not, so IsLiving still answers true for a seized enemy.
bool IsDyingState(int s)
{
    return s == ENEMY_STATE_DIE || s == ENEMY_STATE_PRE_DIE || s == ENEMY_STATE_DIE_FALL || s == ENEMY_STATE_DISAPPEAR;
}

//! Turns (x, z) about the vertical axis by the facing plus half a turn, as every enemy box does.
void TurnWithFacing(int facing, float& x, float& z)
{
    // The half turn makes local +z the forward side. Facing 0 gives 180 degrees and sends (0, 1)
    // to (0, -1), which is heading 0; facing 0x4000 gives 270 degrees and sends it to (1, 0),
    // which is heading 0x4000.
    const double a = static_cast<double>(facing + 0x8000) * 360.0 / 65536.0 * AIMath::PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Both results come from the old x and z, so neither may be written back before the other is
    // computed.
    const double nx = x * c - z * s;
    const double nz = x * s + z * c;
    x = static_cast<float>(nx);
    z = static_cast<float>(nz);
}
} // namespace

// An enemy counts as created from its construction on, and the flag lets LeaveStageCount take back
// exactly this one count. CountFinished compares the finished enemies with this counter.
CActor_Enemy::CActor_Enemy()
{
    if (CGamePlay* play = PlaySession())
    {
        ++play->m_aStartCounters[0];
        m_bCountedCreated = true;
    }
}

CActor_Enemy::~CActor_Enemy()
{
    StopDieTrail();
    if (m_pAnimator)
        m_pAnimator->drop();
    m_pAnimator = nullptr;
    // The slot is someone else's pointer to this enemy; clearing it keeps that holder from
    // reaching a deleted object.
    if (m_ppSpawnSlot)
        *m_ppSpawnSlot = nullptr;
    if (m_pShadowNode)
    {
        // remove() gives up the parent's hold on the node and drop() the reference kept since
        // LoadShadow. In this order the node is still alive while it is being detached.
        m_pShadowNode->remove();
        m_pShadowNode->drop();
        m_pShadowNode = nullptr;
    }
    RemoveCurAI();
    RemoveBodyGeom();
}

void CActor_Enemy::AddBodyGeom(const SEnemyBody& body)
{
    AddBodyGeom(body.fWidth, body.fHeight, body.fDepth, body.nKind);
}

// --- the state table ---------------------------------------------------------------------------------------------

const SEnemyStateRow* CActor_Enemy::FindStateRow(int state) const
{
    // The first row with the state wins, so a duplicate further down has no effect. A table size
    // of 0 reads nothing and gives null, on which ApplyStateRow leaves everything as it was.
    for (int i = 0; i < m_nStateTableSize; ++i)
        if (m_pStateTable[i].nState == state)
            return &m_pStateTable[i];
    return nullptr;
}

// Each column has a value meaning "leave alone", so a state without a speed, clip or sound of its
// own carries on with those of the state before it.
void CActor_Enemy::ApplyStateRow(int state)
{
    const SEnemyStateRow* row = FindStateRow(state);
    if (!row)
        return;
    if (row->nFlags & SEnemyStateRow::FACE_HERO)
        FaceToHero();
    // A speed of 0 is a real entry and stops the enemy; KEEP_SPEED is the one value that keeps the
    // old speed.
    if (row->nSpeed != SEnemyStateRow::KEEP_SPEED)
        m_nMoveSpeed = row->nSpeed;
    if (row->nClip >= 0)
        SetCurrentAnimation(row->nClip, row->bLoop);
    if (row->nSound >= 0)
        PlaySoundInRange(row->nSound, -1.0f, (row->nFlags & SEnemyStateRow::SOUND_CHANNEL) != 0);
}

// Tries every frame box of the table at once, as if the swing were already playing, and tells
// which of two swings would touch the target: 0 for entries below secondFirst, 1 for the rest, -1
// for neither. When a swing reaches, the enemy stays turned towards the target; otherwise its
// facing is put back.
int CActor_Enemy::FindReachingSwing(CActorBase* target, const SAttackBoxTable& table, int secondFirst)
{
    aabbox3df* body = target ? target->GetBeAttackBox() : nullptr;
    if (!body || !table.pFrames)
        return -1;
    const int kept = m_nAngleY;
    // The distance tested is the stored hero distance, not one measured to the target here. From
    // 400 on the boxes are tried with the present facing.
    if (m_fHeroDistance < 400.0f)
        m_nAngleY = CVectorHelper::DegreeFromCoordinate(target->m_vPos.X - m_vPos.X, target->m_vPos.Z - m_vPos.Z);
    bool first = false;
    bool second = false;
    for (int i = 0; i < table.nCount; ++i)
    {
        aabbox3df box;
        // With secondFirst 3, entry 2 marks the first swing and entry 3 the second. The loop runs
        // on after a match because the first swing is preferred when both reach.
        if (GetTableEntryBox(table, table.pFrames[i], m_nAngleY, box) && BoxesOverlap(box, *body))
            (i < secondFirst ? first : second) = true;
    }
    if (first)
        return 0;
    if (second)
        return 1;
    m_nAngleY = kept;
    return -1;
}

// Height and rise are set before the state changes, so whatever the state change runs already sees
// the body as flung. The height starts at the feet and from then on is kept apart from m_vPos.
void CActor_Enemy::FlingFromPreDie(float rise)
{
    FaceToHero();
    m_fBodyHeight = m_vPos.Y;
    m_fRiseSpeed = rise;
    SetEnemyState(ENEMY_STATE_DIE, 1);
}

void CActor_Enemy::Disappear()
{
    RemoveBodyGeom();
    StopDieTrail();
    m_bCollideWhileDying = false;
}

// BeAttacked sets m_bCountDefeat and clears it again for a roll, so an enemy that was rolled over
// vanishes here without being booked.
void CActor_Enemy::DisappearCounted()
{
    Disappear();
    if (m_bCountDefeat)
        DefeatDie();
}

// Both conditions are needed: over ground no drop is too deep, and without ground a drop of
// exactly FALL_KILL_DROP is still allowed.
bool CActor_Enemy::IsLostInFall(bool groundBelow, float fromY, float y)
{
    return !groundBelow && fromY - y > FALL_KILL_DROP;
}

void CActor_Enemy::FallOutOfPlay()
{
    m_fRiseSpeed = 0.0f;
    m_nMoveSpeed = 0;
    SetEnemyState(ENEMY_STATE_DISAPPEAR, 0);
    // A count one past the limit goes straight to the ending branch of UpdateBlink, which
    // deactivates the enemy and hides its node without any blinking.
    UpdateBlink(BLINK_UPDATES + 1);
    SetVisiable(false);
}

void CActor_Enemy::PlayTacticAnimation(int id, bool loop)
{
    // In a cinematic the id is already a clip number. Elsewhere it is a tactic's id, which is
    // split into type and sub-type and turned into this kind's own clip by TacticClip; a negative
    // answer lets the running clip go on.
    if (m_bInCinematic)
    {
        // The qualified call goes to the base class directly and so bypasses an override of
        // SetCurrentAnimation.
        CActorBase::SetCurrentAnimation(id, loop);
        return;
    }
    int type = 0;
    int sub = 0;
    IActor_AI::CalcAITypeByAnimID(id, type, sub);
    const int clip = TacticClip(type, sub);
    if (clip >= 0)
        CActorBase::SetCurrentAnimation(clip, loop);
}

// Books the defeat whatever m_bCountDefeat says, unlike DisappearCounted, and takes the enemy out
// of play in the same call.
void CActor_Enemy::GoneCounted()
{
    RemoveBodyGeom();
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    SetActive(false);
    DefeatDie();
}

// Takes the enemy out of play without booking a defeat.
void CActor_Enemy::SeizedOutOfPlay()
{
    RemoveBodyGeom();
    m_bCollideWhileDying = false;
    SetActive(false);
    SetVisiable(false);
}

// Applies the first row whose kind matches; without one nothing changes. The order matters where
// two flags touch the same field: TURN_AWAY comes after FACE_HERO and so decides the facing when a
// row has both.
void CActor_Enemy::ApplyDeathRow(const SEnemyDeathRow* rows, int count, int kind)
{
    const SEnemyDeathRow* row = nullptr;
    for (int i = 0; i < count && !row; ++i)
        if (rows[i].nKind == kind)
            row = &rows[i];
    if (!row)
        return;
    if (row->nFlags & SEnemyDeathRow::FACE_HERO)
        FaceToHero();
    // The heading opposite to the hero's own, wherever the hero stands: a hero heading of 0x9000
    // gives 0x11000, masked to 0x1000.
    if ((row->nFlags & SEnemyDeathRow::TURN_AWAY) && m_pTarget)
        m_nAngleY = (m_pTarget->m_nAngleY + 0x8000) & 0xFFFF;
    // The flung body and the ribbon are both drawn at this height, so a row with FLING or TRAIL
    // but without BODY_HEIGHT uses whatever height was set last.
    if (row->nFlags & SEnemyDeathRow::BODY_HEIGHT)
        m_fBodyHeight = m_vPos.Y;
    if (row->nSpeed != SEnemyStateRow::KEEP_SPEED)
        m_nMoveSpeed = row->nSpeed;
    if (row->nFlags & SEnemyDeathRow::COLLIDE)
        m_bCollideWhileDying = true;
    if (row->nFlags & SEnemyDeathRow::NO_CLIP)
        m_bClipWhileDying = false;
    // A rise speed other than 0 is also the sign by which PlaceBodyAndGeom and
    // UpdateRotateAndPosition know a flung body, so a fling with a rise of 0 would be treated as a
    // body on the ground.
    if (row->nFlags & SEnemyDeathRow::FLING)
        m_fRiseSpeed = m_fMaxRiseSpeed = row->fRise;
    if (row->nFlags & SEnemyDeathRow::TRAIL)
        AddDieFlyingEffect();
    if (row->nClip >= 0)
        SetCurrentAnimation(row->nClip, row->bLoop);
}

// Returns true when the ending has been dealt with here, false when the caller still has to handle
// the state. For ENEMY_STATE_DIE, param is the death kind looked up in the rows.
bool CActor_Enemy::ApplyVillagerEnding(int state, int param, const SEnemyDeathRow* rows, int count)
{
    switch (state)
    {
    case ENEMY_STATE_DIE:
        RemoveBodyGeom();
        ApplyDeathRow(rows, count, param);
        return true;
    case ENEMY_STATE_PRE_DIE:
        // This sets ENEMY_STATE_DIE with kind 1 before it returns, so the pre-die state has
        // already been left when the caller sees true.
        FlingFromPreDie();
        return true;
    case ENEMY_STATE_DISAPPEAR:
        DisappearCounted();
        return true;
    default:
        return false;
    }
}

// The node and the physics geometry part ways during a fling: with m_vPos.Y at 0 and a body height
// of 350 the model is drawn at 350 while its geometry stays at 0. UpdateRotateAndPosition puts the
// node back on m_vPos, so this must run after it.
void CActor_Enemy::PlaceBodyAndGeom(bool refresh, EFlungBody rule)
{
    const int s = m_eEnemyState;
    // FLUNG_WHILE_RISING_IN_DEATH ends the raised drawing as soon as the speed is no longer
    // positive; the other rule keeps it through the fall too, since a negative speed also differs
    // from 0.
    const bool flung =
        rule == FLUNG_WHILE_RISING_IN_DEATH
            ? s == ENEMY_STATE_DIE && m_fRiseSpeed > 0.0f
            : (s == ENEMY_STATE_DIE || s == ENEMY_STATE_PRE_DIE || s == ENEMY_STATE_DIE_FALL) && m_fRiseSpeed != 0.0f;
    if (m_pSceneNode && flung)
        m_pSceneNode->setPosition(vector3df(m_vPos.X, m_fBodyHeight, m_vPos.Z));
    if (m_pPhysicsGeom)
    {
        m_pPhysicsGeom->m_vPosition = m_vPos;
        if (refresh)
            m_pPhysicsGeom->UpdateAABB();
    }
}

// The previous state is saved before it is overwritten, and setting the same state again makes
// both equal. The parameter has no effect here; BeAttacked passes the hit type or the death kind
// in it for overrides to use.
void CActor_Enemy::SetEnemyState(int state, int /*param*/)
{
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    ApplyStateRow(state);
}

// --- behaviour object ----------------------------------------------------------------------------------------------

void CActor_Enemy::SetEnemyAI(int type)
{
    // The old behaviour is deleted first, so two never exist for one enemy. Update and
    // RestartBehaviour test the pointer, so a type that yields no object leaves the enemy without
    // behaviour and nothing more.
    RemoveCurAI();
    CEnemyAI::CreateEnemyAI(type, this);
}

// The enemy owns its behaviour object. The pointer is cleared because the destructor, SetEnemyAI
// and Update can all come by later.
void CActor_Enemy::RemoveCurAI()
{
    delete m_pCurAI;
    m_pCurAI = nullptr;
}

// -1 stands for no attack, as in FindReachingSwing.
int CActor_Enemy::CheckAttackTo(CActorBase* /*target*/)
{
    return -1;
}

bool CActor_Enemy::IsLiving() const
{
    return !IsDyingState(m_eEnemyState);
}

// --- turning and aiming ------------------------------------------------------------------------------------------

int CActor_Enemy::StickRotationAngleToTarget(int step)
{
    // Turns the shorter way round. From 0xF000 to a target of 0x1000 the difference wraps to
    // 0x2000, so a step of 0x800 leads to 0xF800.
    const int d = CVectorHelper::DegreeDiff(m_nAngleY, m_nTargetAngle);
    if (d == 0)
        return 0;
    const int turn = std::min(std::abs(d), step);
    m_nAngleY = (m_nAngleY + (d > 0 ? turn : -turn)) & 0xFFFF;
    // The difference from before the turn is returned, so the call that completes the turn still
    // gives a value other than 0; the next one gives 0.
    return d;
}

// Snaps round at once, target angle included. TargetToHero sets the target angle alone and leaves
// the turning to StickRotationAngleToTarget.
void CActor_Enemy::FaceToHero()
{
    if (m_pTarget)
    {
        vector3df p = m_pTarget->m_vPos;
        RotateToAim(p);
    }
}

// Asks whether the hero looks towards this enemy, not the reverse. The direction to the hero is
// turned round and compared with the hero's heading, just under a quarter turn being allowed
// either way. With the hero on the +x side the reversed direction is 0xC000: heading 0xC000 passes
// with a difference of 0, while heading 0 differs by 0x4000 and fails.
bool CActor_Enemy::IsFacedBy(const CActorBase* hero) const
{
    if (!hero)
        return false;
    const int toHero = CVectorHelper::DegreeFromCoordinate(hero->m_vPos.X - m_vPos.X, hero->m_vPos.Z - m_vPos.Z);
    return std::abs(CVectorHelper::DegreeDiff((toHero + 0x8000) & 0xFFFF, hero->m_nAngleY & 0xFFFF)) <= 0x3FFF;
}

void CActor_Enemy::TargetToHero()
{
    if (m_pTarget)
        m_nTargetAngle =
            CVectorHelper::DegreeFromCoordinate(m_pTarget->m_vPos.X - m_vPos.X, m_pTarget->m_vPos.Z - m_vPos.Z);
}

// A point straight above or below leaves a zero vector, for which the heading becomes 0 instead of
// staying as it was.
void CActor_Enemy::RotateToAim(const vector3df& point)
{
    vector3df d(point.X - m_vPos.X, 0.0f, point.Z - m_vPos.Z);
    const float len = d.getLength();
    if (len != 0.0f)
        d /= len;
    // The target angle is set as well; otherwise the next StickRotationAngleToTarget would turn
    // the enemy back towards its old aim.
    m_nAngleY = m_nTargetAngle = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
}

float CActor_Enemy::HorizontalDistSq(const vector3df& a, const vector3df& b)
{
    const float dx = a.X - b.X;
    const float dz = a.Z - b.Z;
    return dx * dx + dz * dz;
}

// True when the last step passed the point or ended within the radius of it. The first test
// catches a step long enough to jump over the circle: going from 90 to 115 with the point at 100
// gives -10 * 15, a negative product, even for a radius of 10.
bool CActor_Enemy::CheckEnemyOverDest(vector3df dest, int radius)
{
    const vector3df before = m_vPrevPos - dest;
    const vector3df now = m_vPos - dest;
    if (before.dotProduct(now) < 0.0f)
        return true;
    const float r = static_cast<float>(radius);
    // The radius is measured on the ground plane alone, while the product above also takes in the
    // height difference.
    return HorizontalDistSq(m_vPos, dest) < r * r;
}

// --- per frame -----------------------------------------------------------------------------------------------------

void CActor_Enemy::UpdateForCameraClip()
{
    // Visibility here depends on the distance to the hero, not on where the camera looks. Update
    // calls this ahead of its own visibility test, which is how an enemy hidden by distance comes
    // back.
    CalculateToHeroDistance();
    const bool seen = m_fHeroDistance <= CLIP_DISTANCE;
    SetVisiable(seen);
    m_bInView = seen ? 1 : 0;
}

// The behaviour runs before the move so that the speed and facing it sets count in the same
// update, and the node is placed after the move so that it shows the new position.
void CActor_Enemy::Update()
{
    const bool dying = m_eEnemyState == ENEMY_STATE_DIE || m_eEnemyState == ENEMY_STATE_DIE_FALL ||
                       m_eEnemyState == ENEMY_STATE_DISAPPEAR;
    // A death row with NO_CLIP clears m_bClipWhileDying, and the body then keeps its visibility
    // however far it flies.
    if (!dying || m_bClipWhileDying)
        UpdateForCameraClip();
    // A hidden enemy stands still altogether: no behaviour, no move, no ribbon. Temporary actors
    // and those in a cinematic go on regardless.
    if (!m_bVisible && !m_bTempActor && !m_bInCinematic)
        return;
    CActorBase::Update();
    if (m_pCurAI)
        m_pCurAI->Update();
    if (m_bInCinematic)
        UpdateCinematic();
    else
        MoveEnemy();
    UpdateRotateAndPosition();
    // A flung body's ribbon (and a flying-off one) gets a point every update, whatever the kind.
    UpdateDieTrail();
}

// Returns true only when the move went through the collision world; the plain steps give false,
// and MoveEnemy then skips its fall test. m_vMoveVelocity keeps the unscaled speed, while the step
// is scaled by the frame time.
bool CActor_Enemy::MoveAlongFacing(CActorBase* spared)
{
    m_vMoveVelocity = CVectorHelper::Vec3FromDegreeAndLen(static_cast<float>(m_nMoveSpeed), m_nAngleY);
    const vector3df step = m_vMoveVelocity * GetCurFrameUseTimeScaleFactor();
    // In the dying states and on the way to a point the enemy passes through the scene unless
    // m_bCollideWhileDying is set, as a death row with COLLIDE does.
    const int s = m_eEnemyState;
    if ((s == ENEMY_STATE_DIE || s == ENEMY_STATE_PRE_DIE || s == ENEMY_STATE_DIE_FALL ||
         s == ENEMY_STATE_GO_TO_POINT) &&
        !m_bCollideWhileDying)
    {
        StepFreely(m_vPos + step);
        return false;
    }
    if (!m_pBackGround)
    {
        // No collision world (tools and tests): the move is a plain step.
        m_vPos += step;
        return false;
    }
    _M3DXIntersect_Info info{};
    int ground = -1;
    // The ground normal is kept in a member because PlaceShadow tilts the shadow by it; the other
    // results are not used.
    m_pBackGround->MoveWithSpeed(m_vPos, step, spared, 1, &info, &ground, &m_vGroundNormal);
    return true;
}

void CActor_Enemy::MoveEnemy()
{
    // The fall test looks at the drop of this one move, not at a fall added up over several
    // updates. Written as a negated comparison, it also returns without a kill when the height is
    // not a number.
    const float before = m_vPos.Y;
    if (!MoveAlongFacing(m_nType == 52 ? m_pTarget : nullptr) || m_nType == 107 ||
        !(before - m_vPos.Y > FALL_KILL_DROP))
        return;
    // The fall is delivered as an ordinary hit, so the usual death follows: an enemy with 300 hit
    // points falls to -99700, is set to 0 and enters ENEMY_STATE_DIE with kind 0, awards included.
    // The enemy is its own attacker.
    ATTACK_PARAM hit;
    hit.Type = ATTACK_TYPE_NORMAL;
    hit.Point.set(-100000.0f, -100000.0f, -100000.0f);
    hit.Damage = 100000;
    hit.Attacker = this;
    BeAttacked(&hit);
    // These two types vanish at once, after the hit has done its bookkeeping.
    if (m_nType == 160 || m_nType == 219)
    {
        SetVisiable(false);
        SetActive(false);
    }
}

// --- hits ----------------------------------------------------------------------------------------------------------

bool CActor_Enemy::IsAttackAble(ATTACKTER_TYPE type)
{
    // The order of the tests sets the rule: nothing hits a dying enemy, a mechanism hits any
    // other, and the rest must wait until HURT_GUARD_MS has gone by in the hurt state.
    if (IsDyingState(m_eEnemyState))
        return false;
    if (type == ATTACKTER_TYPE_MECHANISM)
        return true;
    return !(m_eEnemyState == ENEMY_STATE_HURT && m_fHurtTime < HURT_GUARD_MS);
}

// Returns 1 when the enemy survives or there was no hit, and 0 when the hit finished it.
int CActor_Enemy::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 1;
    // Set for each hit; the roll case below takes it back.
    m_bCountDefeat = true;
    AddAttackEffect();
    if (m_pProperty && m_nPropertyCount > 0)
        m_pProperty[0] -= hit->Damage;
    // Without properties the hit points count as 0, so any hit is deadly.
    const int hp = m_pProperty && m_nPropertyCount > 0 ? m_pProperty[0] : 0;
    if (hp > 0)
    {
        SetEnemyState(ENEMY_STATE_HURT, hit->Type);
        // Starts the guard time that IsAttackAble checks.
        m_fHurtTime = 0.0f;
        return 1;
    }
    // Damage beyond the remaining hit points is cut to 0, and that is the value a later SaveRecord
    // writes.
    if (m_pProperty && m_nPropertyCount > 0)
        m_pProperty[0] = 0;
    // The second argument is the death kind: 1 after a third punch (by way of the pre-die state),
    // 2 for the hip, 3 for the spin, 5 for a roll and 0 for the rest. Tables of death rows are
    // searched by this number, so a new kind needs a number of its own.
    switch (hit->Type)
    {
    case ATTACK_TYPE_HERO_PUNCH_THIRD:
        SetEnemyState(ENEMY_STATE_PRE_DIE, 1);
        break;
    case ATTACK_TYPE_HERO_HIP:
        SetEnemyState(ENEMY_STATE_DIE, 2);
        break;
    case ATTACK_TYPE_HERO_SPIN:
        SetEnemyState(ENEMY_STATE_DIE, 3);
        break;
    case ATTACK_TYPE_ROLL:
        if (hit->Attacker)
            RotateToAim(hit->Attacker->m_vPos);
        // DisappearCounted will not book this defeat, though the awards below are still given.
        m_bCountDefeat = false;
        SetEnemyState(ENEMY_STATE_DIE, 5);
        break;
    case ATTACK_TYPE_REMOVE:
        SetEnemyState(ENEMY_STATE_SEIZED, 0);
        // Returns ahead of the awards: a removed enemy leaves none.
        return 0;
    default:
        SetEnemyState(ENEMY_STATE_DIE, 0);
        break;
    }
    AddAwardBouns();
    return 0;
}

void CActor_Enemy::AddAttackEffect()
{
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    // The offset is fixed in the scene and does not turn with the enemy's facing.
    if (CSfxHitChipParticle* chip = fx ? fx->GetHitChipParticle() : nullptr)
        chip->Play(vector3df(m_vPos.X, m_vPos.Y + 250.0f, m_vPos.Z + 100.0f), vector3df(0.0f, 0.0f, 0.0f), false);
}

void CActor_Enemy::AddDieSmokeEffect()
{
    if (m_bDieSmokeDone)
        return;
    // Marked as done before the effect is looked up, so the one attempt is spent even when there
    // is no effects manager.
    m_bDieSmokeDone = true;
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    if (CSfxJumpSmokeParticle* smoke = fx ? fx->GetJumpSmokeParticle() : nullptr)
        smoke->Play(m_vPos, vector3df(0.0f, 0.0f, 0.0f), false);
}

void CActor_Enemy::AddAwardBouns()
{
    // Property 0 holds the hit points; the awards come from the four after it.
    CActor_Bonus::CreateAwardPairs(this, PROPERTY_GET(1), PROPERTY_GET(2), PROPERTY_GET(3), PROPERTY_GET(4));
}

// The parameter block is a local that ends with this call, so Initialize must not keep the pointer
// to it. The same holds for StartPatrolAbout and StartChase.
void CActor_Enemy::StartFlightFrom(IActor_AI* die, const vector3df& from, const vector3df& direction, float strength,
                                   int kind, bool blink, bool clipFirst)
{
    if (!die)
        return;
    SAITacticDieParam p;
    p.vPos = from;
    p.vFlyDirection = direction;
    p.fFlyDistance = strength;
    p.nDeathKind = kind;
    p.bBlink = blink ? 1 : 0;
    p.pOwner = this;
    p.bPrepare = clipFirst ? 1 : 0;
    die->Initialize(&p);
}

// 200 wide, 80 deep and 400 high before the minimum span applies: at facing 0 the depth of 80 is
// widened to 100.
irr::core::aabbox3df* CActor_Enemy::GetBeAttackBox()
{
    return FacingBeAttackBox(100.0f, 40.0f, 400.0f);
}

// The patrol starts where the enemy stands and faces now, while its home is given separately, so
// the two may differ.
void CActor_Enemy::StartPatrolAbout(IActor_AI* patrol, CActorBase* target, const vector3df& home, int kind,
                                    float radius, float walk, float turn, float notice)
{
    if (!patrol)
        return;
    SAITacticPatrolParam p;
    p.vStart = m_vPos;
    p.vHome = home;
    p.nPatrolKind = kind;
    p.nStartFacing = m_nAngleY;
    p.fRadius = radius;
    p.fWalkSpeed = walk;
    p.fTurnSpeed = turn;
    p.pOwner = this;
    p.pTarget = target;
    p.fNoticeDistance = notice;
    patrol->Initialize(&p);
}

// vHome becomes the place where the chase begins, not m_vHomePosition; the territory has a centre
// of its own.
void CActor_Enemy::StartChase(IActor_AI* chase, CActorBase* target, const vector3df& territory, float radius,
                              float speed, float turn, float reach, float giveUp)
{
    if (!chase)
        return;
    SAITacticChaseParam p;
    p.vHome = m_vPos;
    p.vTerritory = territory;
    p.nStartFacing = m_nAngleY;
    p.fTerritoryRadius = radius;
    p.fRunSpeed = speed;
    p.fTurnSpeed = turn;
    p.pOwner = this;
    p.pTarget = target;
    p.fStopDistance = reach;
    p.fGiveUpDistance = giveUp;
    chase->Initialize(&p);
}

// While a chase runs, its state decides where the enemy is: position and facing are overwritten on
// each call, so a change made to m_vPos in between is lost. Without a chase, out stays untouched.
void CActor_Enemy::FollowChase(IActor_AI* chase, int ms, SAITacticChaseState& out)
{
    if (!chase)
        return;
    chase->Update(ms);
    chase->GetAIStateData(&out);
    m_vPos = out.vPos;
    m_nAngleY = out.nFacing;
}

// The result lives in m_BeAttackBox, so the pointer stays the same and the next call changes the
// box behind it.
irr::core::aabbox3df* CActor_Enemy::FacingBeAttackBox(float halfWidth, float halfDepth, float height)
{
    const float lo[3] = {-halfWidth, 0.0f, -halfDepth};
    const float hi[3] = {halfWidth, height, halfDepth};
    m_BeAttackBox = TurnedFootprintBox(lo, hi, 100.0f, 100.0f, m_vPos);
    return &m_BeAttackBox;
}

// Gives the upright box around the turned footprint, so its size changes with the facing. Half
// sizes of 100 and 40 turned by 45 degrees reach (100 + 40) * 0.707, about 99, along both axes.
aabbox3df CActor_Enemy::TurnedFootprintBox(const float lo[3], const float hi[3], float minSpanX, float minSpanZ,
                                           const vector3df& at) const
{
    // All four corners of the footprint: two would collapse the box at a diagonal facing.
    float xs[4] = {lo[0], hi[0], hi[0], lo[0]};
    // Paired by index with xs, these walk round the rectangle; changing the order of one array
    // alone would lose corners.
    float zs[4] = {lo[2], lo[2], hi[2], hi[2]};
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (int i = 0; i < 4; ++i)
    {
        TurnWithFacing(m_nAngleY, xs[i], zs[i]);
        // The first corner seeds the limits. Starting from 0 would stretch a footprint lying
        // wholly to one side back to the enemy's centre.
        minX = i == 0 ? xs[i] : std::min(minX, xs[i]);
        maxX = i == 0 ? xs[i] : std::max(maxX, xs[i]);
        minZ = i == 0 ? zs[i] : std::min(minZ, zs[i]);
        maxZ = i == 0 ? zs[i] : std::max(maxZ, zs[i]);
    }
    // The widened span is centred on the given place and not on the footprint: a turned span of
    // 60..90 with a minimum of 100 becomes -50..50.
    if (maxX - minX < minSpanX)
    {
        minX = -minSpanX / 2.0f;
        maxX = minSpanX / 2.0f;
    }
    if (maxZ - minZ < minSpanZ)
    {
        minZ = -minSpanZ / 2.0f;
        maxZ = minSpanZ / 2.0f;
    }
    return aabbox3df(minX + at.X, lo[1] + at.Y, minZ + at.Z, maxX + at.X, hi[1] + at.Y, maxZ + at.Z);
}

// The box for the present moment of the running clip, or null when there is no timeline or the
// table has none for that time. m_AttackBox then keeps the last box found, because the lookup
// works on a local.
aabbox3df* CActor_Enemy::GetTableAttackBox(const SAttackBoxTable& table)
{
    if (!m_pTimeline)
        return nullptr;
    aabbox3df box;
    if (!CAttackBoxHelper::GetAttackBox(table, m_pTimeline->CurrentTime, m_nAngleY, m_vPos, box))
        return nullptr;
    m_AttackBox = box;
    return &m_AttackBox;
}

// Takes a frame number instead of the clip's clock, so FindReachingSwing can ask where a swing
// would land before it plays. The position is the present one; the facing is the caller's.
bool CActor_Enemy::GetTableEntryBox(const SAttackBoxTable& table, int frame, int facing, aabbox3df& out) const
{
    // A time inside the frame at 30 frames a second: the helper's rounding gives the frame back.
    return CAttackBoxHelper::GetAttackBox(table, frame * 1000 / 30, facing, m_vPos, out);
}

// A separating axis test: c and e are the box's centre and half sizes, m is the segment's middle
// seen from c, and h is half the segment. One axis with a gap proves a miss. For a box of -50..50,
// a segment from x = 60 to 100 has 80 > 50 + 20 and misses; from 40 to 100 it has 70 against 80
// and goes on to the next test. Touching counts as a hit, and a segment of no length becomes a
// point test.
bool CActor_Enemy::SegmentHitsBox(const vector3df& a, const vector3df& b, const aabbox3df& box)
{
    const vector3df c = (box.MinEdge + box.MaxEdge) * 0.5f;
    const vector3df e = (box.MaxEdge - box.MinEdge) * 0.5f;
    const vector3df m = (a + b) * 0.5f - c;
    const vector3df h = (b - a) * 0.5f;
    const float ax = std::fabs(h.X), ay = std::fabs(h.Y), az = std::fabs(h.Z);
    // The box's three axes.
    if (std::fabs(m.X) > e.X + ax || std::fabs(m.Y) > e.Y + ay || std::fabs(m.Z) > e.Z + az)
        return false;
    // The crosses of the segment with the box's axes.
    if (std::fabs(m.Y * h.Z - m.Z * h.Y) > e.Y * az + e.Z * ay)
        return false;
    if (std::fabs(m.Z * h.X - m.X * h.Z) > e.X * az + e.Z * ax)
        return false;
    // Needed for a segment that cuts past a corner. From (0, 120) to (120, 0) against -50..50 all
    // three box axes overlap, but here 7200 > 6000 shows the gap.
    if (std::fabs(m.X * h.Y - m.Y * h.X) > e.X * ay + e.Y * ax)
        return false;
    return true;
}

// --- awards and counting -------------------------------------------------------------------------------------------

void CActor_Enemy::Initialize()
{
    // Two separate tallies are involved: the play session's created counter, raised in the
    // constructor, and the stage total, raised here. Kinds that cannot finish leave both.
    CActorBase::Initialize();
    if (NeverFinishes(m_nType))
    {
        LeaveStageCount();
        return;
    }
    if (CGame* game = CGame::GetGame())
        if (int* totals = game->GetStageTotal(GetCurrentStage()))
        {
            ++totals[2];
            // Set only when the total really went up, so that LeaveStageCount never lowers a count
            // this enemy did not raise.
            m_bCountedInTotal = true;
        }
}

// A temporary actor was counted as created by the constructor, but unlike Initialize this path
// does not itself add to the stage total.
void CActor_Enemy::InitForTemp()
{
    if (NeverFinishes(m_nType))
        LeaveStageCount();
    Init();
    SetActive(true);
}

bool CActor_Enemy::NeverFinishes(int type)
{
    // Level types of the wheel, the statue, the bats, the lizard and the rolling stone; spawn ids of the heads, the
    // scissors, the heroine's clones and the spit. Counted as created, any of them would keep the every-enemy mission
    // from completing.
    static constexpr int NEVER_FINISHING[] = {65, 119, 177, 204, 221, 9980, 9981, 9982, 9987};
    for (int t : NEVER_FINISHING)
        if (t == type)
            return true;
    return false;
}

// Takes back what this enemy added, guided by the two flags. They are cleared at the end, so a
// second call, say from LoadEnemyScene after Initialize, changes nothing.
void CActor_Enemy::LeaveStageCount()
{
    if (m_bCountedCreated)
        if (CGamePlay* play = PlaySession())
            --play->m_aStartCounters[0];
    if (m_bCountedInTotal)
        if (CGame* game = CGame::GetGame())
            if (int* totals = game->GetStageTotal(GetCurrentStage()))
                --totals[2];
    m_bCountedCreated = m_bCountedInTotal = false;
}

void CActor_Enemy::InitForCreate(vector3df pos)
{
    if (m_pSceneNode && m_nType != 66)
        m_pSceneNode->setVisible(true);
    m_vPos = pos;
    // The previous position moves along; otherwise CheckEnemyOverDest could take the jump to the
    // new place for a step past its point.
    m_vPrevPos = pos;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(pos);
}

namespace
{
//! One more enemy finished in the play session; reaching the stage's target completes its mission. At or past it:
//! a boss beaten on a stage that created nothing finishes more than were created.
void CountFinished(int stage)
{
    CGamePlay* play = PlaySession();
    if (!play)
        return;
    ++play->m_aStartCounters[1];
    // With 12 created and one that has left the count the target is 11, and the eleventh finish
    // completes the mission.
    if (play->m_aStartCounters[1] >= play->m_aStartCounters[0])
        CAchievementManager::GetInstance()->CompleteStageMission(0, stage);
}
} // namespace

void CActor_Enemy::DefeatDie()
{
    BookDefeat(GetCurrentStage());
}

void CActor_Enemy::BookDefeat(int stage)
{
    CAchievementManager::GetInstance()->CompleteOne(0);
    CountFinished(stage);
    if (CGame* game = CGame::GetGame())
        if (int* results = game->GetStageResult(stage))
            ++results[2];
}

// Being scared off counts towards the stage mission just as a defeat does, but it goes to
// achievement counter 1 instead of 0 and is not added to the stage result.
void CActor_Enemy::ScareDie()
{
    CAchievementManager::GetInstance()->CompleteOne(1);
    CountFinished(GetCurrentStage());
}

// --- casters -------------------------------------------------------------------------------------------------------

namespace
{
//! The words GetCasterSetup reads of each spawn id's block; ids it reads none of (or only a target for) are absent.
constexpr SCasterBlockLayout CASTER_BLOCKS[] = {
    {9979, 11, 0, (1u << 9) | (1u << 10)},
    {9983, 2, 1u << 0},
    {9984, 9, 0},
    {9988, 9, 0},
    {9989, 10, 1u << 9},
    {9990, 9, 0},
    {9991, 9, 0},
    {9995, 6, 0},
    {9999, 3, 0},
};
} // namespace

// Gives a pointer into a constant table, valid for the whole run, or null for an id whose block is
// not read.
const SCasterBlockLayout* CActor_Enemy::GetCasterBlockLayout(int spawnId)
{
    for (const SCasterBlockLayout& layout : CASTER_BLOCKS)
        if (layout.nSpawnId == spawnId)
            return &layout;
    return nullptr;
}

// Turns the spawn id, the optional block and the enemy's own place into a start set-up. False
// means that the id is unknown or that the block or target it needs is missing. The block's length
// is not checked here: it must hold as many words as its row in CASTER_BLOCKS says, for example 11
// for id 9979.
bool CActor_Enemy::GetCasterSetup(int spawnId, const float* block, SCasterSetup& out)
{
    out = SCasterSetup();
    out.nSpawnId = spawnId;
    auto vec = [block](int word) { return vector3df(block[word], block[word + 1], block[word + 2]); };
    // Block words convert to ints through a clamp: outside data must not overflow. The set-up tells a clamped word.
    auto word = [block, &out](int i)
    {
        const float f = block[i];
        // Negated so that a value that is no number fails as well. Anything outside the range
        // gives 0 and clears bIntsInRange, 2147483648 itself included.
        if (!(f > -2147483648.0f && f < 2147483648.0f))
        {
            out.bIntsInRange = false;
            return 0;
        }
        return static_cast<int>(f);
    };
    // The whole numbers a block holds as such (the lava ball's times).
    auto whole = [block](int i)
    {
        int32_t v = 0;
        // Copies the word's bits unchanged, where word() converts a float's value. Using one in
        // place of the other would give a quite different number.
        std::memcpy(&v, block + i, sizeof v);
        return static_cast<int>(v);
    };
    const bool target = m_pTarget != nullptr;
    auto blockPoints = [&out, &vec]()
    {
        out.vFrom = vec(0);
        out.vTo = vec(3);
        out.vThird = vec(6);
    };
    switch (spawnId)
    {
    case 9979:
        if (!block)
            return false;
        blockPoints();
        // The two times are taken in reverse order: word 10 is the first and word 9 the second.
        out.nFirst = whole(10);
        out.nSecond = whole(9);
        return true;
    case 9983:
        if (!block)
            return false;
        out.nFirst = word(0);
        out.vThird.X = block[1];
        return true;
    case 9984:
    case 9990:
    case 9991:
        // A block takes precedence; the target is needed only when there is none.
        if (block)
        {
            blockPoints();
            return true;
        }
        if (!target)
            return false;
        out.vFrom = m_vPos;
        out.vTo = m_pTarget->m_vPos;
        out.vThird.set(10.0f, 10.0f, 10.0f);
        return true;
    case 9988:
    case 9989:
        if (block)
        {
            blockPoints();
            // The block of 9988 ends at word 8, so word 9 may be read for 9989 alone.
            out.nFirst = spawnId == 9989 ? word(9) : 0;
            return true;
        }
        // Without a block the direction is a fixed +x, so these two ids work even without a
        // target.
        out.vFrom = m_vPos;
        out.vTo.set(1.0f, 0.0f, 0.0f);
        return true;
    case 9995:
        if (!block)
            return false;
        out.vFrom = vec(0);
        out.vTo = vec(3);
        return true;
    case 9997:
        if (!target)
            return false;
        out.vFrom = m_vPos + vector3df(0.0f, 200.0f, 0.0f);
        out.vTo = m_pTarget->m_vPos;
        return true;
    case 9998:
        if (!target)
            return false;
        // The body's height is a height of the scene, not one above the feet: the weapon leaves the flung body.
        out.vFrom = vector3df(m_vPos.X, m_fBodyHeight, m_vPos.Z);
        out.vTo = m_pTarget->m_vPos;
        return true;
    case 9999:
        if (!target)
            return false;
        // Uses the last attack box stored, which is why CreateCaster calls GetAttackBox before
        // asking for the set-up.
        out.vFrom = m_AttackBox.getCenter();
        out.vTo = m_pTarget->m_vPos;
        out.vThird = block ? vec(0) : vector3df(10.0f, 10.0f, 10.0f);
        return true;
    default:
        return false;
    }
}

CActorsManager* CActor_Enemy::StageActors() const
{
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    // The background carries the same level context (the hero reaches the actors through it).
    if (!actors && m_pBackGround)
        actors = m_pBackGround->m_pActorsManager;
    return actors;
}

// Null when there is no such actor, when it is of another class, or when it is not active yet;
// callers have one test to make.
CActor_Boss_TarvikPobo* CActor_Enemy::ActiveFinalBoss() const
{
    CActorsManager* actors = StageActors();
    auto* boss = dynamic_cast<CActor_Boss_TarvikPobo*>(actors ? actors->FindFirstActor(TYPE_FINAL_BOSS) : nullptr);
    return boss && boss->IsActivate() ? boss : nullptr;
}

// Unlike ActiveFinalBoss this does not ask whether the boss is active, so an inactive one lets go
// of this enemy too.
void CActor_Enemy::LeaveFinalBossSlots()
{
    CActorsManager* actors = StageActors();
    if (auto* boss = dynamic_cast<CActor_Boss_TarvikPobo*>(actors ? actors->FindFirstActor(TYPE_FINAL_BOSS) : nullptr))
        boss->ClearSummonSlot(this);
}

// Null means that no actor was made. An actor whose set-up failed is still returned, with a log
// line, so a result alone does not prove that it was set up.
CActorBase* CActor_Enemy::CreateCaster(int spawnId, void* block)
{
    CActorsManager* actors = StageActors();
    CActorBase* made = actors ? actors->CreateTempActor(spawnId) : nullptr;
    if (!made)
    {
        LogEnemy("no actor made for spawn id", m_nType, spawnId);
        return nullptr;
    }
    // Called for its effect on m_AttackBox; the returned pointer is not needed.
    GetAttackBox();
    SCasterSetup setup;
    if (!GetCasterSetup(spawnId, static_cast<const float*>(block), setup))
    {
        LogEnemy("no set-up for spawn id", m_nType, spawnId);
        return made;
    }
    if (ICasterSetup* caster = dynamic_cast<ICasterSetup*>(made))
        caster->InitForCaster(setup);
    else
        LogEnemy("not a caster: spawn id", m_nType, spawnId);
    return made;
}

// --- straight path -------------------------------------------------------------------------------------------------

void CActor_Enemy::SetParam(vector3df from, vector3df to, float speed)
{
    // Only the line's own position is set up and moved by these methods; copying it to m_vPos is
    // left to the caller.
    m_vLineStart = m_vLinePos = from;
    m_vLineEnd = to;
    m_fLineSpeed = speed;
    const vector3df d = to - from;
    m_fLineLength = d.getLength();
    // One step covers `speed` units. A line of no length keeps a zero step, and the first StepLine
    // then reports arrival at once, as 0 >= 0.
    m_vLineStep = m_fLineLength != 0.0f ? d / m_fLineLength * speed : d;
    m_fLineTravelled = 0.0f;
}

// A full step per call, without frame time scaling; StepLine takes the factor for that.
bool CActor_Enemy::UpdatePos()
{
    return StepLine(1.0f);
}

bool CActor_Enemy::StepLine(float factor)
{
    m_vLinePos += m_vLineStep * factor;
    m_fLineTravelled = (m_vLinePos - m_vLineStart).getLength();
    // Overshoot is pulled back to the end: on a line of 300 with speed 40 the eighth step reaches
    // 320 and is set to 300.
    if (m_fLineTravelled >= m_fLineLength)
    {
        m_vLinePos = m_vLineEnd;
        return true;
    }
    return false;
}

// --- node, shadow, blink -------------------------------------------------------------------------------------------

bool CActor_Enemy::LoadEnemyScene(const char* file)
{
    // False here means that a node already existed, not that loading failed; true is given only
    // for a node newly loaded.
    if (m_pSceneNode)
        return false;
    if (m_pSceneManager)
        m_pSceneNode = m_pSceneManager->loadColladaScene(file);
    if (!m_pSceneNode)
    {
        // Out of play for good: it could never be beaten, so it leaves the stage's count.
        irr::os::Printer::log("enemy: no model", file, irr::ELL_WARNING);
        SetActive(false);
        LeaveStageCount();
        return false;
    }
    AddNodeToScene();
    return true;
}

// Takes the present place and facing as home, so the enemy must be positioned before this call.
void CActor_Enemy::StartHomeBehaviour(int aiType, int flag)
{
    m_nTargetAngle = m_nHomeAngle = m_nAngleY;
    m_vHomePosition = m_vPos;
    StartBehaviour(aiType, flag);
}

void CActor_Enemy::StartBehaviour(int aiType, int flag)
{
    SetEnemyAI(aiType);
    // Remembered so that RestartBehaviour can start the same behaviour again after a record is
    // restored.
    m_nBehaviourFlag = flag;
    RestartBehaviour();
}

void CActor_Enemy::RestartBehaviour()
{
    if (m_pCurAI)
        m_pCurAI->Init(m_pProperty, m_nBehaviourFlag);
}

void CActor_Enemy::LoadShadow()
{
    // Needs the enemy's own node first, because the shadow is hung under it. A second call does
    // nothing while a shadow exists.
    if (m_pShadowNode || !m_pSceneManager || !m_pSceneNode)
        return;
    m_pShadowNode = m_pSceneManager->loadColladaScene("Actors/shadow.bdae");
    if (m_pShadowNode)
        m_pSceneNode->addChild(m_pShadowNode);
}

// Shrinks evenly with height: with a fade height of 1000, a body at 250 gets 0.75 and one at 1000
// gets 0. The fade height must be above 0.
float CActor_Enemy::ShadowScale(float h, float fade)
{
    // Above the fade height the scale would turn negative and mirror the shadow.
    return std::max(0.0f, (fade - h) / fade);
}

void CActor_Enemy::PlaceShadow(float h, float fade)
{
    if (!m_pShadowNode)
        return;
    const float scale = ShadowScale(h, fade);
    m_pShadowNode->setScale(vector3df(scale, scale, scale));
    // The offset is relative to the enemy's node, which a flung body carries upwards. At 300 above
    // the ground the shadow sits at -280, which is 20 above the ground again.
    m_pShadowNode->setPosition(vector3df(0.0f, 20.0f - h, 0.0f));
    m_pShadowNode->setRotation(ShadowTilt(m_vGroundNormal));
}

void CActor_Enemy::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
    {
        // The closing 0.5 is the half angle a quaternion needs. Facing 0 gives a sine of 1 and a
        // cosine of 0, a half turn about the vertical axis.
        const double h = static_cast<double>(m_nAngleY + 0x8000) * 2.0 * AIMath::PI / 65536.0 * 0.5;
        m_pSceneNode->setRotation(
            irr::core::quaternion(0.0f, static_cast<float>(std::sin(h)), 0.0f, static_cast<float>(std::cos(h))));
        m_pSceneNode->setPosition(m_vPos);
    }
    if (!m_pShadowNode)
        return;
    const int s = m_eEnemyState;
    // A flung body has its shadow sized by its height above the ground. Where no ground is found,
    // the fade height itself is passed, which makes the scale 0.
    if ((s == ENEMY_STATE_DIE || s == ENEMY_STATE_PRE_DIE || s == ENEMY_STATE_DIE_FALL) && m_fRiseSpeed != 0.0f)
    {
        FindGroundBelow();
        // Over no ground the shadow has nothing to lie on.
        PlaceShadow(m_bGroundBelow ? m_fBodyHeight - m_fGroundHeight : SHADOW_FADE_HEIGHT, SHADOW_FADE_HEIGHT);
    }
    else
    {
        PlaceShadow(0.0f, SHADOW_FADE_HEIGHT);
    }
}

void CActor_Enemy::FindGroundBelow()
{
    // This normal is thrown away; the shadow is tilted by the one from the last move.
    vector3df normal;
    // Without a background there is nothing to look in: the ground stays where it was set.
    m_bGroundBelow = !m_pBackGround || m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, 65535.0f, &m_fGroundHeight,
                                                                nullptr, nullptr, &normal, 0, nullptr);
}

void CActor_Enemy::UpdateShadowInDie()
{
    if (!m_pShadowNode)
        return;
    // Starts from the enemy's own height, so that without ground the shadow lies 20 above the
    // feet.
    float y = m_vPos.Y;
    _M3DXIntersect_Info info{};
    const bool found = m_pBackGround && m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, m_vPos.Y - 100.0f, &y,
                                                                          GetStageHero(), 1, &info);
    m_pShadowNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
    const vector3df point(m_vPos.X, y + 20.0f, m_vPos.Z);
    if (m_pShadowNode->getParent() == m_pSceneNode && m_pSceneNode)
    {
        // Under the enemy's node: the scene point less the node's position, turned back by the node's facing.
        vector3df local = point - m_pSceneNode->getPosition();
        // TurnWithFacing adds half a turn itself, so it is taken off beforehand. For facing 0x1000
        // the argument is -0x11000 and the angle used is -0x9000, the opposite of the node's
        // 0x9000.
        TurnWithFacing(-(m_nAngleY + 0x8000) - 0x8000, local.X, local.Z);
        m_pShadowNode->setPosition(local);
    }
    else
    {
        m_pShadowNode->setPosition(point);
    }
    m_pShadowNode->setVisible(true);
    // Without ground the shadow keeps its last tilt.
    if (found)
        m_pShadowNode->setRotation(ShadowTilt(info.m_vNormal));
}

// The caller keeps the count. Up to BLINK_UPDATES the node shows for counts ending in 0 to 5 and
// hides for 6 to 9; past that the enemy is deactivated and true is returned.
bool CActor_Enemy::UpdateBlink(int count)
{
    if (count > BLINK_UPDATES)
    {
        SetActive(false);
        if (m_pSceneNode)
            m_pSceneNode->setVisible(false);
        return true;
    }
    if (m_pSceneNode)
        m_pSceneNode->setVisible(count % 10 <= 5);
    return false;
}

void CActor_Enemy::RemoveSceneNode()
{
    // A shadow under the enemy's node goes with it. One hung on the scene's root would stay
    // behind, so it is detached here; the pointer stays set for the destructor to drop.
    if (m_pShadowNode && m_pShadowNode->getParent() && m_pSceneManager &&
        m_pShadowNode->getParent() == m_pSceneManager->getRootSceneNode())
        m_pShadowNode->remove();
    CActorBase::RemoveSceneNode();
}

// --- the die ribbon ------------------------------------------------------------------------------------------------

void CActor_Enemy::AddDieFlyingEffect()
{
    // One ribbon at a time. The flag is set only once a node has been obtained, so a call that
    // found none can be repeated.
    if (m_bDieTrailOn)
        return;
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    CSfxTrailSceneNode* node = fx ? fx->GetTrailNode() : nullptr;
    if (!node)
        return;
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    node->getMaterial(0)->setTexture(0, driver ? driver->getTexture("sfx/white_trace.tga") : nullptr);
    node->Start(STrailStartParam::GetEnemyDueFlyingTrailParam());
    m_pDieTrail = node;
    m_bDieTrailOn = true;
}

// The ribbon is told to fade, not deleted, since the node came from the effects manager.
// Forgetting the pointer stops UpdateDieTrail from adding points to it.
void CActor_Enemy::StopDieTrail()
{
    if (m_pDieTrail && m_bDieTrailOn)
        m_pDieTrail->m_bFading = true;
    m_pDieTrail = nullptr;
    m_bDieTrailOn = false;
}

void CActor_Enemy::UpdateDieTrail()
{
    if (!m_bVisible || !m_pDieTrail)
        return;
    CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr;
    const vector3df v = camera ? camera->GetCameraCurView() : vector3df(0.0f, 0.0f, 1.0f);
    // The normal is the view direction turned a quarter on the ground plane, so it stands at right
    // angles to the view: a view of (0, 0, 1) gives (-1, 0, 0).
    m_pDieTrail->AddTrackPointWithNormal(vector3df(m_vPos.X, m_fBodyHeight + 100.0f, m_vPos.Z),
                                         vector3df(-v.Z, 0.0f, v.X));
}

// --- checkpoint record ---------------------------------------------------------------------------------------------

void CActor_Enemy::SaveRecord(void* buffer, int* size, bool withActive)
{
    // The size is given even without a buffer, so a caller can ask for it first.
    if (size)
        *size = RECORD_SIZE;
    if (!buffer)
        return;
    // The block holds the hit points at byte 0, the second word at 4 and the position from 8 on.
    // The position is not written here but by RecordSetUpPosition, which must have run before.
    const int hp = PROPERTY_GET(0);
    std::memcpy(m_aSaveBlock, &hp, 4);
    // The second word is the active flag for the kinds that keep it, else reserved and always 0.
    const int second = withActive ? m_bActive : 0;
    std::memcpy(m_aSaveBlock + 4, &second, 4);
    std::memcpy(buffer, m_aSaveBlock, RECORD_SIZE);
}

void CActor_Enemy::RecordSetUpPosition()
{
    // Copies 12 bytes from X on, so X, Y and Z must stay three floats in a row.
    std::memcpy(m_aSaveBlock + 8, &m_vPos.X, 12);
}

// Also replaces the stored block, from which PlaceAtRecord then takes the position, so the two
// must be called in this order. Without a buffer hp and active are left as they were.
bool CActor_Enemy::ReadRecord(void* buffer, int* size, int& hp, int& active)
{
    if (size)
        *size = RECORD_SIZE;
    if (!buffer)
        return false;
    std::memcpy(m_aSaveBlock, buffer, RECORD_SIZE);
    std::memcpy(&hp, m_aSaveBlock, 4);
    std::memcpy(&active, m_aSaveBlock + 4, 4);
    return true;
}

void CActor_Enemy::PlaceAtRecord(int hp)
{
    PROPERTY_SET(0, hp);
    // A damaged record's place that is no number keeps the enemy where it was set up.
    vector3df place;
    std::memcpy(&place.X, m_aSaveBlock + 8, 12);
    if (std::isfinite(place.X) && std::isfinite(place.Y) && std::isfinite(place.Z))
        m_vPos = place;
    else
        RecordSetUpPosition();
    // Previous and home position follow, so the restored enemy neither seems to have made a huge
    // step nor heads for its old home.
    m_vPrevPos = m_vHomePosition = m_vPos;
    // Hidden until the distance check in Update decides again.
    SetVisiable(false);
    m_bInView = 0;
}

// A missing buffer returns false and leaves the enemy as it is. A record without hit points also
// returns false but takes the enemy out of play. The one exception is -100 with the active word
// set, accepted when acceptRestored is true.
bool CActor_Enemy::LoadRecord(void* buffer, int* size, bool acceptRestored)
{
    int hp = 0;
    int active = 0;
    if (!ReadRecord(buffer, size, hp, active))
        return false;
    if (!(hp > 0 || (acceptRestored && hp == -100 && active)))
    {
        PROPERTY_SET(0, 0);
        SetVisiable(false);
        SetActive(false);
        return false;
    }
    PlaceAtRecord(hp);
    SetActive(true);
    // A ribbon from a death before the load must not follow the restored enemy.
    StopDieTrail();
    return true;
}

bool CActor_Enemy::RestoreFromRecord(void* buffer, int* size, const SEnemyBody& body)
{
    // On false neither behaviour nor body geometry is set up. On success the hit points are
    // already in place when RestartBehaviour hands the properties over.
    if (!LoadRecord(buffer, size, m_bRecordKeepsActive))
        return false;
    RestartBehaviour();
    AddBodyGeom(body);
    return true;
}

void CActor_Enemy::Save(void* buffer, int* size)
{
    // A size of 0 tells the caller that this enemy has nothing to store.
    if (!m_bKeepsRecord)
    {
        if (size)
            *size = 0;
        return;
    }
    // Refreshes the stored place only when a record is really written; a mere question for the
    // size leaves the block alone.
    if (m_bRecordWhereStanding && buffer)
        RecordSetUpPosition();
    SaveRecord(buffer, size, m_bRecordKeepsActive);
}

// Reads nothing back, even for a kind whose Save writes a record; such a kind restores itself
// through LoadRecord or RestoreFromRecord.
void CActor_Enemy::Load(void* /*buffer*/, int* size)
{
    if (size)
        *size = 0;
}
