/*
 * Moves a hole through growing, pulling, shrinking and bursting to its end, dragging the hero
 * along on the way. Each update adds the frame time to the state timer, runs the current state's
 * step from the row table and then places the node and the body. The steps choose the next state
 * themselves: by size while growing or shrinking, by time while pulling, by the burst clip's end
 * while bursting. A pause cuts across this path, remembering the interrupted state and handing
 * control straight back to it. Once IsEnded holds, placing, state changes and updates do nothing.
 */
#include "game/bosses/CActor_BlackHole.h"

#include "engine/scene/ISceneNode.h"
#include "game/actors/ai/AIMath.h"
#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/sfx/SSfx3DSprite.h"

using irr::core::vector3df;

namespace
{
SProjectileTable MakeHoleTable()
{
    SProjectileTable t;
    t.szModel = CActor_BlackHole::MODEL;
    t.fScale = CActor_BlackHole::START_SIZE;
    t.nHitType = ATTACK_TYPE_NORMAL;
    t.nDamage = CActor_BlackHole::BURST_DAMAGE;
    return t;
}

const SProjectileTable HOLE_TABLE = MakeHoleTable();

using Hole = CActor_BlackHole;
// The dormant state has no row, so no step here leads out of it: growing has to be entered from
// outside. From there the steps lead on by themselves.
const SProjectileStateRow kHoleRows[] = {
    {ACTOR_BLACKHOLE_STATE_GROWING, nullptr, PROJECTILE_HANDLER(Hole, StepGrowing)},
    {ACTOR_BLACKHOLE_STATE_PULLING, nullptr, PROJECTILE_HANDLER(Hole, StepPulling)},
    {ACTOR_BLACKHOLE_STATE_SHRINKING, nullptr, PROJECTILE_HANDLER(Hole, StepShrinking)},
    {ACTOR_BLACKHOLE_STATE_BURSTING, PROJECTILE_HANDLER(Hole, EnterBursting), PROJECTILE_HANDLER(Hole, StepBursting)},
    {ACTOR_BLACKHOLE_STATE_PAUSED, nullptr, PROJECTILE_HANDLER(Hole, StepPaused)},
    {ACTOR_BLACKHOLE_STATE_GONE, PROJECTILE_HANDLER(Hole, EnterGone), nullptr},
};

//! The frame mode of 30-ms frames.
constexpr int FRAME_MODE_30MS = 1;
} // namespace

CActor_BlackHole::CActor_BlackHole() : CActor_Projectile(HOLE_TABLE)
{
    SetStateTable(kHoleRows, static_cast<int>(sizeof kHoleRows / sizeof kHoleRows[0]));
}

CActor_BlackHole::~CActor_BlackHole() = default;

void CActor_BlackHole::InitForAll()
{
    // The model comes first because TakeSize can scale only a node that exists. The burst sprite
    // is added once, so a repeated set-up keeps the one already held.
    InitModel();
    TakeSize(START_SIZE);
    AddBodyGeom(BODY_SIZE, BODY_SIZE, BODY_SIZE, 3, 0x43);
    if (!m_pBurst)
        m_pBurst = AddSprite(BURST_MODEL);
    UpdateRotateAndPosition();
}

void CActor_BlackHole::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
}

void CActor_BlackHole::InitForTemp()
{
    InitForAll();
    SetActive(true);
}

void CActor_BlackHole::InitForCreate(const vector3df& p)
{
    if (IsEnded())
        return;
    if (!IsFinitePlace(p))
    {
        LogProjectile("a hole placed off the float range is not made");
        EnterState(ACTOR_BLACKHOLE_STATE_GONE);
        return;
    }
    m_bNoCameraClip = 1;
    // The previous place is set along with the new one, so no leap from an old place is left
    // between them. With p at height 100 the hole hangs at 700.
    m_vPos = m_vPrevPos = p + vector3df(0.0f, HANG_HEIGHT, 0.0f);
    if (m_pSceneNode)
        m_pSceneNode->setVisible(true);
    UpdateRotateAndPosition();
    SetCurrentAnimation(0, true);
    EnterState(ACTOR_BLACKHOLE_STATE_DORMANT);
}

void CActor_BlackHole::TakeSize(float size)
{
    m_fSize = size;
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(size, size, size));
}

void CActor_BlackHole::EnterState(int s)
{
    if (IsEnded())
        return;
    if (s == ACTOR_BLACKHOLE_STATE_PAUSED)
    {
        // A second restore within the pause starts the pause over; the state to resume stays the one before it,
        // or the pause would resume into itself for good.
        if (m_nState != ACTOR_BLACKHOLE_STATE_PAUSED)
            m_nPrevState = m_nState;
        m_fPauseTimer = 0.0f;
    }
    else
    {
        m_nPrevState = m_nState;
        m_fStateTimer = 0.0f;
    }
    CActor_Projectile::EnterState(s);
}

void CActor_BlackHole::UpdateState()
{
    // The time is added before the step, so a step tests its limits with this frame counted in.
    // This holds in every state, the pause included.
    m_fStateTimer += m_fFrameTime;
    CActor_Projectile::UpdateState();
}

// --- states ------------------------------------------------------------------------------------------------------

float CActor_BlackHole::PullFactor() const
{
    // At 4000 ms the middle factor 0.7 applies; in the 30-ms mode it becomes 0.7 * 1.2 / 2.3,
    // about 0.37.
    float k = m_fStateTimer < PULL_STEP1_MS ? PULL_K1 : (m_fStateTimer < PULL_STEP2_MS ? PULL_K2 : PULL_K3);
    if (m_pAIManager && m_pAIManager->GetAIFPSMode() == FRAME_MODE_30MS)
        k *= FRAME_MODE1_SCALE;
    return k;
}

bool CActor_BlackHole::Pull(float k)
{
    CActor_Hero* hero = GetHero();
    if (!hero || hero->m_nState == HERO_STATE_HURT)
        return false;
    // The height difference is left out, so the pull is level although the hole hangs above the
    // hero. With the hero straight below it the direction stays zero.
    const vector3df d = AIMath::NormalizedUnlessZero(vector3df(m_vPos.X - hero->m_vPos.X, 0.0f, m_vPos.Z - hero->m_vPos.Z));
    hero->MoveHero(d * (hero->m_fRunSpeed * k), 1);
    return true;
}

void CActor_BlackHole::StepGrowing()
{
    // The growth goes by updates, not by time: from 0.4 in steps of 0.1 it takes about seventeen
    // updates to pass 2.0.
    TakeSize(m_fSize + GROW_STEP);
    if (m_fSize > FULL_SIZE)
        EnterState(ACTOR_BLACKHOLE_STATE_PULLING);
}

void CActor_BlackHole::StepPulling()
{
    Pull(PullFactor());
    if (m_fStateTimer > PULL_MS)
        EnterState(ACTOR_BLACKHOLE_STATE_SHRINKING);
}

void CActor_BlackHole::StepShrinking()
{
    Pull(SHRINK_K);
    TakeSize(m_fSize - SHRINK_STEP);
    if (m_fSize < START_SIZE)
        EnterState(ACTOR_BLACKHOLE_STATE_BURSTING);
}

void CActor_BlackHole::EnterBursting()
{
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    StartBombEffect();
    PlayProjectileSound(BURST_SOUND);
}

void CActor_BlackHole::StepBursting()
{
    // The hit test comes before the end test, so a hole without a burst model still gets one
    // chance to hurt the hero.
    CheckAttack();
    // Without a burst model, or one without a clip, there is nothing to wait for.
    if (!m_pBurst || m_pBurst->m_bFinished)
        EnterState(ACTOR_BLACKHOLE_STATE_GONE);
}

// Going back through EnterState would zero the state timer and, for a hole caught bursting, start
// the burst and its sound again.
void CActor_BlackHole::StepPaused()
{
    m_fPauseTimer += m_fFrameTime;
    // Straight back, without entering: the state's timer runs on from where it stood.
    if (m_fPauseTimer > PAUSE_MS)
        m_nState = m_nPrevState;
}

void CActor_BlackHole::EnterGone()
{
    EndProjectile();
    if (m_pBurst)
        m_pBurst->Release();
}

void CActor_BlackHole::StartBombEffect()
{
    if (!m_pBurst)
        return;
    PlaySprite(m_pBurst, m_vPos);
    if (m_pBurst->m_pTimeline)
        m_pBurst->m_pTimeline->setClip(0);
    m_pBurst->SetScale(vector3df(BURST_SCALE, BURST_SCALE, BURST_SCALE));
    if (CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr)
        m_pBurst->SetRotation(camera->GetRationByBillboard(m_vPos));
}

int CActor_BlackHole::CheckAttack()
{
    // The reach is measured from near the ground, as the hole itself hangs too high for it. With
    // ground at 100 the centre is at 150; where no ground is found, height 0 stands in and the
    // centre is at 50.
    float ground = 0.0f;
    if (!GroundBelow(m_vPos.X, m_vPos.Z, &ground))
        ground = 0.0f;
    const vector3df at(m_vPos.X, ground + BURST_LIFT, m_vPos.Z);
    return HitHeroWithin(at, BURST_REACH, false, m_Table.nHitType, m_Table.nDamage) ? 1 : 0;
}

void CActor_BlackHole::PlayProjectileSound(int id)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySoundChannel(id, false, 0.0f);
}

// --- frame -------------------------------------------------------------------------------------------------------

void CActor_BlackHole::Update()
{
    if (IsEnded())
        return;
    CalculateToHeroDistance();
    CActorBase::Update();
    UpdateState();
    UpdateRotateAndPosition();
}

void CActor_BlackHole::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    if (m_pSceneNode)
        if (CGameCamera* camera = m_pAIManager ? m_pAIManager->GetGameCamera() : nullptr)
            m_pSceneNode->setRotation(camera->GetRationByBillboard(m_vPos));
    PlaceBodyGeom(m_vPos, 0.0f);
}
