/*
 * Runs a skeleton that fights with a ring of fireballs turning round it and a stream of flames.
 * The states decide when each begins: a noticed hero leads to the breath, which turns to the cast
 * first if no ring is up, and Decide then chooses between breath and patrol. Ring and stream
 * themselves advance in UpdateEffects, apart from the states, so they carry on through a rest, a
 * patrol or a hurt. The flags m_bRingOn and m_bBreathOn link the two sides: the states set them
 * through StartRing and StartBreath, and the effect updates clear them when the time or length is
 * used up.
 */
#include "game/enemies/CEnemy_SkeletonMage.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/audio/CVazManager.h"
#include "game/hero/CActor_Hero.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
using Mage = CEnemy_SkeletonMage;

// The gone state has no step because its entry carries out the removal. The death row uses the
// base class's StepCollapse, which enters the gone state registered in the constructor.
const SActorStateRow MAGE_STATES[] = {
    {Mage::STATE_START, ACTOR_STATE_HANDLER(Mage, EnterStart), ACTOR_STATE_HANDLER(Mage, StepStart)},
    {Mage::STATE_PATROL, ACTOR_STATE_HANDLER(Mage, EnterPatrol), ACTOR_STATE_HANDLER(Mage, StepPatrol)},
    {Mage::STATE_BREATH, ACTOR_STATE_HANDLER(Mage, EnterBreath), ACTOR_STATE_HANDLER(Mage, StepBreath)},
    {Mage::STATE_CAST, ACTOR_STATE_HANDLER(Mage, EnterCast), ACTOR_STATE_HANDLER(Mage, StepCast)},
    {Mage::STATE_REST, ACTOR_STATE_HANDLER(Mage, EnterRest), ACTOR_STATE_HANDLER(Mage, StepRest)},
    {Mage::STATE_HURT, ACTOR_STATE_HANDLER(Mage, EnterHurt), ACTOR_STATE_HANDLER(Mage, StepHurt)},
    {Mage::STATE_DIE, ACTOR_STATE_HANDLER(Mage, EnterDie), ACTOR_STATE_HANDLER(Mage, StepCollapse)},
    {Mage::STATE_GONE, ACTOR_STATE_HANDLER(Mage, EnterGone), nullptr},
};

// The patrol stands (clip 0) or walks (3); the collapse falls (7), then lies (6).
const SEnemyClipRow MAGE_CLIPS[] = {
    {EAAI_TACTIC_PATROL, 0, 0, 0}, {EAAI_TACTIC_PATROL, 2, 2, 0}, {EAAI_TACTIC_PATROL, 1, 1, 3},
    {EAAI_TACTIC_PATROL, 3, 3, 3}, {EAAI_TACTIC_DIE, 0, 0, 0},    {EAAI_TACTIC_DIE, 1, 1, 7},
    {EAAI_TACTIC_DIE, 2, 6, 6},
};

constexpr int MAGE_CLIP_IDLE = 0;
constexpr int MAGE_CLIP_BREATH = 1;
constexpr int MAGE_CLIP_CAST = 2;
constexpr int MAGE_CLIP_HURT = 4;
constexpr double PI = 3.14159265358979323846;
} // namespace

CEnemy_SkeletonMage::CEnemy_SkeletonMage()
{
    SetStateTable(MAGE_STATES, static_cast<int>(std::size(MAGE_STATES)));
    SetClipMap(MAGE_CLIPS, static_cast<int>(std::size(MAGE_CLIPS)));
    SetSkeletonStates(STATE_HURT, STATE_DIE, STATE_GONE);
    RefuseHits(STATE_HURT, STATE_GONE);
    m_Body = LARGE_BODY;
    m_pPatrolAI = OwnComponent(EAAI_TACTIC_PATROL);
    for (CSFX_FireTailParticle& flame : m_aBreathFlames)
    {
        flame.m_pGame = m_pGame;
        flame.Load();
    }
}

// Both sets of flames are members of the mage, so they are only unloaded here and not deleted.
CEnemy_SkeletonMage::~CEnemy_SkeletonMage()
{
    for (CSFX_FireTailParticle& flame : m_aBreathFlames)
        flame.Unload();
    for (CSFX_FireTailParticle& flame : m_aRingFlames)
        flame.Unload();
}

void CEnemy_SkeletonMage::Init()
{
    LoadSkeleton(m_nType == TYPE_LARGE ? SCENE_FILE_LARGE : SCENE_FILE, LARGE_SCALE);
    m_nPatrolRadius = PROPERTY_GET(6);
    m_nAttackRange = PROPERTY_GET(7);
    for (int k = 0; k < RING_FIREBALLS; ++k)
    {
        SSfx3DSprite& ball = m_aFireballs[k];
        // A fireball whose model fails to load is skipped without stopping the rest, and its ring
        // flame is still set up.
        if (ball.Load(FIREBALL_FILE, nullptr, false, m_pSceneManager))
        {
            ball.SetScale(vector3df(FIREBALL_SCALE, FIREBALL_SCALE, FIREBALL_SCALE));
            if (ball.m_pTimeline)
                ball.m_pTimeline->jumpTo(0);
        }
        m_aRingFlames[k].m_pGame = m_pGame;
        m_aRingFlames[k].Load();
    }
}

void CEnemy_SkeletonMage::UpdateEffects()
{
    UpdateFireAttack();
    UpdateForMagic();
}

// --- the rows ----------------------------------------------------------------------------------------------------

void CEnemy_SkeletonMage::EnterStart()
{
    PlayClip(MAGE_CLIP_IDLE, true);
}

void CEnemy_SkeletonMage::StepStart()
{
    EnterState(STATE_PATROL);
}

void CEnemy_SkeletonMage::EnterPatrol()
{
    StartPatrol(m_pPatrolAI, m_nPatrolRadius, m_nAttackRange, MAGE_CLIP_IDLE);
}

void CEnemy_SkeletonMage::StepPatrol()
{
    bool noticed = false;
    if (StepPatrolOf(m_pPatrolAI, STATE_PATROL, noticed) && noticed)
        EnterState(STATE_BREATH);
}

void CEnemy_SkeletonMage::EnterBreath()
{
    // Without a ring turning it casts one first.
    if (!m_bRingOn)
    {
        EnterState(STATE_CAST);
        return;
    }
    FaceToHero();
    PlayClip(MAGE_CLIP_BREATH, false);
}

void CEnemy_SkeletonMage::StepBreath()
{
    // The mage keeps turning to the target during the whole clip, but the stream takes its
    // direction once, in StartBreath, and does not bend afterwards.
    if (m_pTarget)
        RotateToAim(m_pTarget->m_vPos);
    if (IsCurrentAnimPlayToTime(BREATH_START_MS))
        StartBreath();
    if (m_bAnimEnd)
        EnterState(STATE_REST);
}

void CEnemy_SkeletonMage::EnterCast()
{
    FaceToHero();
    PlayClip(MAGE_CLIP_CAST, false);
    // The time starts from 0 for the new ring, but it does not run during the cast: UpdateForMagic
    // counts only once StartRing has set the flag.
    m_nRingTime = 0;
    m_nRingDuration = RING_MS;
    PlayNearSound(SOUND_CAST);
}

void CEnemy_SkeletonMage::StepCast()
{
    if (!m_bAnimEnd)
        return;
    // The ring must be on before Decide runs. In the other order EnterBreath would find no ring
    // and send the mage back to the cast.
    StartRing();
    Decide();
}

void CEnemy_SkeletonMage::EnterRest()
{
    PlayClip(MAGE_CLIP_IDLE, true);
}

void CEnemy_SkeletonMage::StepRest()
{
    // The rests' time adds up and is never cleared: only the first rest waits its full time.
    AIMath::AddMs(m_nIdleTime, FrameMs());
    if (m_bAnimEnd && m_nIdleTime > REST_MS)
        Decide();
}

void CEnemy_SkeletonMage::EnterHurt()
{
    PlayClip(MAGE_CLIP_HURT, false);
}

void CEnemy_SkeletonMage::StepHurt()
{
    if (m_bAnimEnd)
        Decide();
}

void CEnemy_SkeletonMage::EnterDie()
{
    EnterCollapse();
    // The level script hears of it.
    ExecuteMethod(6, 0, nullptr);
    if (const CActorBase* hero = Hero())
        RotateToAim(hero->m_vPos);
}

void CEnemy_SkeletonMage::Decide()
{
    EnterState(CheckAttackTo(m_pTarget) >= 0 ? STATE_BREATH : STATE_PATROL);
}

int CEnemy_SkeletonMage::CheckAttackTo(CActorBase* target)
{
    // A range below 0 reaches no one.
    return target && (target->m_vPos - m_vPos).getLength() < static_cast<float>(m_nAttackRange) ? 0 : -1;
}

// --- the ring ----------------------------------------------------------------------------------------------------

void CEnemy_SkeletonMage::StartRing()
{
    m_bRingOn = true;
    m_vRingCastPos = m_vPos;
    // Turns the facing from 65536 units a turn into radians: 16384 becomes a quarter turn, about
    // 1.571.
    const double facing = static_cast<double>(m_nAngleY) * 2.0 * PI / 65536.0;
    for (int k = 0; k < RING_FIREBALLS; ++k)
    {
        // The fireballs stand a third of a turn apart, starting from the facing: at facing 0 they
        // are at 0, 120 and 240 degrees for k of 0, 1 and 2.
        const double b = facing + static_cast<double>(k) * 2.0 * PI / 3.0;
        SSfx3DSprite& ball = m_aFireballs[k];
        ball.SetVisible(true);
        if (ball.m_pTimeline)
            ball.m_pTimeline->jumpTo(0);
        m_aRingFlames[k].Play(m_vPos, vector3df(0.0f, RING_FLAME_RISE, 0.0f), true);
        SAIRotateMoveParam p;
        // Angle 0 points along +Z and a quarter turn along -X, so at facing 0 the first fireball
        // starts at the mage's own X and one radius further in Z.
        p.vPoint = vector3df(m_vPos.X - RING_RADIUS * static_cast<float>(std::sin(b)), m_vPos.Y + RING_RISE,
                             m_vPos.Z + RING_RADIUS * static_cast<float>(std::cos(b)));
        p.vCentre = m_vPos;
        p.vAxis = vector3df(0.0f, 1.0f, 0.0f);
        p.fSpeed = RING_TURN_SPEED;
        m_aRingMoves[k].Initialize(&p);
    }
}

// Hides and stops everything without asking whether a ring was up, so OnRecordLoaded can call it
// at any time.
void CEnemy_SkeletonMage::EndRing()
{
    m_bRingOn = false;
    for (int k = 0; k < RING_FIREBALLS; ++k)
    {
        m_aFireballs[k].SetVisible(false);
        m_aRingFlames[k].Stop();
    }
}

void CEnemy_SkeletonMage::UpdateForMagic()
{
    if (!m_bRingOn)
        return;
    // The fraction is dropped at each update: 100 plus a frame of 16.7 ms is stored as 116. The
    // ring can therefore last a little longer than its duration.
    m_nRingTime = static_cast<int>(static_cast<float>(m_nRingTime) + m_fFrameTime);
    if (m_nRingTime >= m_nRingDuration)
    {
        EndRing();
        return;
    }
    // The ring follows the mage from where it was cast.
    const vector3df moved = m_vPos - m_vRingCastPos;
    for (int k = 0; k < RING_FIREBALLS; ++k)
    {
        // The rotation always runs about the place of the cast, and the mage's own movement is
        // added to the result. If it has walked 50 along X since, each fireball and its flame
        // shift by the same 50.
        m_aRingMoves[k].Update(FrameMs());
        SAIRotateMoveState state;
        m_aRingMoves[k].GetAIStateData(&state);
        const vector3df at = state.vPos + moved;
        m_aFireballs[k].SetPosition(at);
        m_aRingFlames[k].SetPosition(at);
    }
    CActorBase* target = m_pTarget;
    if (!target)
        return;
    // The burn is a test against a band round the mage, not against the single fireballs: the
    // target must be farther than BURN_NEAR and nearer than BURN_FAR, and its body less than
    // BURN_ABOVE over the mage's feet. For the hero the body's height counts, for another target
    // its position.
    const float d = target->m_vPos.getDistanceFrom(m_vPos);
    const CActor_Hero* hero = dynamic_cast<const CActor_Hero*>(target);
    const float bodyY = hero ? hero->GetBodyPosition().Y : target->m_vPos.Y;
    if (d > BURN_NEAR && d < BURN_FAR && bodyY - m_vPos.Y < BURN_ABOVE &&
        target->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        HitTarget(target, ATTACK_TYPE_FIRE_AT_HERO, BURN_DAMAGE);
}

// --- the breath --------------------------------------------------------------------------------------------------

void CEnemy_SkeletonMage::StartBreath()
{
    // Without a target, or with one at the same spot, the direction is zero and the stream starts
    // at the mage's own position.
    m_vBreathDir = m_pTarget ? AIMath::NormalizedUnlessZero(m_pTarget->m_vPos - m_vPos) : vector3df();
    m_vBreathStart = m_vPos + m_vBreathDir * BREATH_AHEAD;
    m_bBreathOn = true;
    PlayNearSound(SOUND_BREATH);
}

// Clears the distance and the marks for the next breath but leaves m_nBreathIndex alone, so the
// next stream goes on with the slot after the last one lit.
void CEnemy_SkeletonMage::EndBreath()
{
    m_bBreathOn = false;
    m_fBreathTime = 0.0f;
    for (int i = 0; i < BREATH_FLAMES; ++i)
    {
        m_aBreathFlames[i].Stop();
        m_abBreathEmitted[i] = false;
    }
}

void CEnemy_SkeletonMage::UpdateFireAttack()
{
    if (!m_bBreathOn)
        return;
    // Despite its name this value is a distance, speed times frame time, and is compared with the
    // stream's length. Once it is past that length, the sound and all the flames stop in the same
    // update.
    m_fBreathTime += BREATH_SPEED * m_fFrameTime;
    if (m_fBreathTime > BREATH_LENGTH)
    {
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->StopSoundChannel(SOUND_BREATH, false, 0.0f);
        EndBreath();
        return;
    }
    // The next flame of the five is lit where the stream has run to.
    CSFX_FireTailParticle& lit = m_aBreathFlames[m_nBreathIndex];
    m_abBreathEmitted[m_nBreathIndex] = true;
    // One flame is lit per update and the slots are used in turn, so this one may still be burning
    // from the round before; it is stopped before it starts at the new point.
    lit.Stop();
    lit.Play(BreathPoint(), vector3df(0.0f, BREATH_FLAME_RISE, 0.0f), true);
    m_nBreathIndex = (m_nBreathIndex + 1) % BREATH_FLAMES;
    // The stream looks up the stage's hero itself instead of using m_pTarget, so it can burn him
    // whatever the mage's current target is.
    CActorBase* hero = GetStageHero();
    for (int i = 0; i < BREATH_FLAMES; ++i)
    {
        CSFX_FireTailParticle& flame = m_aBreathFlames[i];
        flame.Update();
        // A flame hurts only while it plays, has not been stopped and was lit during this breath;
        // slots not yet used are passed over.
        if (!flame.m_bPlaying || flame.m_bStopped || !m_abBreathEmitted[i])
            continue;
        const irr::core::aabbox3df* box = flame.GetBoundingBox();
        if (!hero || !box || !TargetTouches(hero, *box, ATTACKTER_TYPE_COMBAT))
            continue;
        ATTACK_PARAM hit = MakeHit(ATTACK_TYPE_FIRE_AT_HERO, BREATH_DAMAGE, box->getCenter());
        // The stream burns without an attacker.
        hit.Attacker = nullptr;
        hero->BeAttacked(&hit);
    }
}

// --- hits and the record -----------------------------------------------------------------------------------------

irr::core::aabbox3df* CEnemy_SkeletonMage::GetAttackBox()
{
    // Both corners are the mage's position, so the box has no size; the damage comes from the ring
    // and the stream, which make their own tests.
    m_AttackBox = irr::core::aabbox3df(m_vPos, m_vPos);
    return &m_AttackBox;
}

void CEnemy_SkeletonMage::OnRecordLoaded(bool alive)
{
    CEnemy_SkeletonBody::OnRecordLoaded(alive);
    // A ring or breath running when the record was taken ends here: hidden fireballs must not burn on.
    EndBreath();
    EndRing();
    // EndBreath does not touch the sound, which UpdateFireAttack normally stops when the stream
    // runs out, so it is stopped separately here.
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->StopSoundChannel(SOUND_BREATH, false, 0.0f);
}
